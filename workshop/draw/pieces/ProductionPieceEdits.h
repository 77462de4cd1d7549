#pragma once
// The document changes and texts that the pieces panel makes of its table's requests: the Use
// switch, the duplicate-name check of a rename, and the warnings menu of the used pieces.
// Kept apart from the panel so that each rule is one function the panel and tests share.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "sketch/SketchList.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

class ProductionPiecesWarnings;

// Use sets the export, page and used bits together; clearing Use clears all three.
inline constexpr uint32_t kPieceUseMask
    = Tqn::SketchList::Element::Export | Tqn::SketchList::Element::PdfPage | Tqn::SketchList::Element::ExplodedView;

void setPieceUsed(Tqn::SketchList::Element& piece, bool used);
bool isPieceUsed(const Tqn::SketchList::Element& piece);

// Whether a piece other than the one at index already has the name, letter case ignored
// (the piece itself may take its own name in another case).
bool isPieceNameTaken(const Tqn::SketchList& pieces, int index, const QString& name);
// The message that refuses such a rename (context "DrawingModule::ProductionPiecesWidget").
QString duplicatePieceNameMessage(const QString& name);

// One entry of the warnings menu: the piece and its (plain) warning text.
struct PieceWarning {
    int piece = -1;
    QString text;
};
// The warnings of the used pieces, in piece order.
std::vector<PieceWarning> usedPieceWarnings(const Tqn::SketchList& pieces, const ProductionPiecesWarnings& warnings);
// "1 Warning" or "%1 Warnings" (context "DrawingModule::ProductionPiecesWidget").
QString warningsTitle(int count);

// The recompute test for the warnings after the current entry changed from previous: true
// for a drawing that is not one of previous's drawing objects, every drawing when previous
// had none. It holds its own answers, not the documents.
std::function<bool(int drawingIndex)> changedDrawingsTest(const DrawingData& previous, const DrawingData& current);

// The pieces of current without an equal piece in previous (same sketch object, name and
// flags, placements equal within a relative 1e-12): what the panel selects after a change.
std::vector<int> newOrChangedPieces(const Tqn::SketchList& previous, const Tqn::SketchList& current);

} // namespace DrawingModule
