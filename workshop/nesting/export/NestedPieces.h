#pragma once
// Whether the pieces of a nesting are still the pieces of the drawings they were taken from. A
// nesting keeps a copy of every piece; when the drawing is changed afterwards (a seam moved, the
// pieces cut again under other names), the nesting would go on cutting the old pieces, so its
// pieces are checked against their drawings when it is opened and before it is published.
//
// Only pieces taken from drawings (".tqnsketch") are checked. A drawing whose folder cannot be
// reached now (a share not mounted, another shop's root), one no longer there (a job's drawing
// removed once it was nested) and one that cannot be read are passed by: they say nothing of
// the pieces, which the nesting keeps as it was made of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "sketch/Sketch.h"
#include "workshop/nesting/model/NestingRecords.h"

namespace DrawingModule {
class DrawingData;
}

namespace NestingModule {

// What a drawing offers to a nesting, as the add-piece dialog offers it: every production piece
// with the material it is made of and the solid of its drawing, then every drawing laid out as
// one piece.
struct DrawingShape {
    std::string name;
    Tqn::Sketch sketch;
    std::optional<Tqn::NestingSolidInfo> solid;
    // A production piece marked for use (what the add-piece dialog checks at first).
    bool inUse = false;
    // A production piece, not a drawing laid out as one.
    bool isPiece = true;
    // The production piece's drawing; -1 for none.
    int32_t drawing = -1;
    // The production piece's position in the drawing's list; -1 for a drawing laid out.
    int32_t piece = -1;
};
std::vector<DrawingShape> drawingShapes(const DrawingModule::DrawingData& document);

// The solid of a drawing's pieces: the map onto its back plane and its thickness.
Tqn::NestingSolidInfo drawingSolidInfo(const DrawingModule::DrawingData& document, size_t drawing);

// Whether two piece sketches hold the same curves with the same edge profiles and the same
// cutouts, however their contours are joined.
bool samePieceGeometry(const Tqn::Sketch& a, const Tqn::Sketch& b);

// The absolute path of an input file (a nesting names it "root/project/file"); none when its
// folder cannot be reached now.
using DrawingLocator = std::function<std::optional<QString>(const std::string& inputFile)>;

struct NestedPieceCheck {
    struct Piece {
        enum class Why {
            PieceGone, // the drawing holds no piece of that name
            PieceChanged, // the drawing's piece of that name is another than the one nested
            DrawingChanged, // the piece is the drawing's, but the drawing was changed after it was made
        };
        Why why = Why::PieceGone;
        std::string name;
        std::string file;
        // The nesting's items of the piece (a piece nested twice has two).
        std::vector<int32_t> items;
        // The piece as the drawing now holds it, for PieceChanged.
        std::optional<DrawingShape> now;
        // What the user reads of it: which piece, which drawing, what changed.
        QString text;
    };
    std::vector<Piece> changed;
    // Per drawing that lost a piece: the pieces in use that the nesting does not hold (what the
    // drawing cuts instead), in the drawing's order.
    std::vector<std::pair<std::string, std::vector<DrawingShape>>> notNested;

    bool empty() const { return changed.empty(); }
    // One line per piece, " - " and its text.
    QString lines() const;
    // Whether taking the pieces again changes anything (a piece changed, or one gone).
    bool canTakeAgain() const;
};

NestedPieceCheck checkNestedPieces(const Tqn::Nesting& nesting, const DrawingLocator& locate);

} // namespace NestingModule
