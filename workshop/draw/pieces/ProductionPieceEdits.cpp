/*
 * Holds the rules for using, naming and comparing production pieces as free functions without
 * state of their own. The Use switch is written as a group of flag bits and read back from one of
 * them, and the warnings list is filtered by that same reading. The two comparisons of documents
 * work differently: drawings count as unchanged by object identity, pieces by value with a small
 * tolerance.
 */
#include "workshop/draw/pieces/ProductionPieceEdits.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <memory>
#include <unordered_set>

#include "workshop/draw/model/ProductionPiecesWarnings.h"

namespace DrawingModule {

namespace {

// Serves as the relative limit for values above it in size and as the absolute limit for values at
// or below it.
constexpr double kPieceTolerance = 1e-12;

// a from the previous piece, b from the current one.
bool samePieceValue(double a, double b)
{
    // The difference is measured relative to a, so a must be clear of zero before it divides. With
    // a = 100 and b = 100.00000000005 the quotient is off by 5e-13 and the values count as equal;
    // with a = 0 the second test takes over and b = 1e-13 still passes.
    if (std::fabs(a) > kPieceTolerance)
        return std::fabs(1.0 - b / a) <= kPieceTolerance;
    return std::fabs(b) <= kPieceTolerance;
}

bool samePiece(const Tqn::SketchList::Element& a, const Tqn::SketchList::Element& b)
{
    const Tqn::Transformation2D& s = a.transformation;
    const Tqn::Transformation2D& t = b.transformation;
    return a.sketch == b.sketch && a.name == b.name && a.flags == b.flags && samePieceValue(s.m00, t.m00)
        && samePieceValue(s.m01, t.m01) && samePieceValue(s.m02, t.m02) && samePieceValue(s.m10, t.m10)
        && samePieceValue(s.m11, t.m11) && samePieceValue(s.m12, t.m12);
}

QString trPanel(const char* text)
{
    // This context must stay the same as the one in the QT_TRANSLATE_NOOP marks below, or the
    // marked texts are not found in the translations.
    return QCoreApplication::translate("DrawingModule::ProductionPiecesWidget", text);
}

} // namespace

void setPieceUsed(Tqn::SketchList::Element& piece, bool used)
{
    if (used)
        piece.flags |= kPieceUseMask;
    else
        piece.flags &= ~kPieceUseMask;
}

bool isPieceUsed(const Tqn::SketchList::Element& piece)
{
    // One bit of the mask decides: a piece that carries just Export or PdfPage does not count as
    // used.
    return (piece.flags & Tqn::SketchList::Element::ExplodedView) != 0;
}

bool isPieceNameTaken(const Tqn::SketchList& pieces, int index, const QString& name)
{
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        // An index of -1 matches no piece, so the name is then checked against the whole list.
        if (static_cast<int>(i) == index)
            continue;
        if (QString::fromStdString(pieces.elements[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString duplicatePieceNameMessage(const QString& name)
{
    return trPanel(
        QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "A piece with the name \"%1\" already exists."))
        .arg(name);
}

std::vector<PieceWarning> usedPieceWarnings(const Tqn::SketchList& pieces, const ProductionPiecesWarnings& warnings)
{
    std::vector<PieceWarning> result;
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        if (!isPieceUsed(pieces.elements[i]))
            continue;
        QString text = warnings.warningText(static_cast<int>(i));
        // The entry keeps the index in the full list, not its place in the menu: if pieces 0 and 2
        // are used and just 2 has a warning, the single entry names piece 2.
        if (!text.isEmpty())
            result.push_back(PieceWarning { static_cast<int>(i), std::move(text) });
    }
    return result;
}

QString warningsTitle(int count)
{
    return count == 1 ? trPanel(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "1 Warning"))
                      : trPanel(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "%1 Warnings")).arg(count);
}

std::function<bool(int drawingIndex)> changedDrawingsTest(const DrawingData& previous, const DrawingData& current)
{
    if (previous.drawings.empty())
        return [](int) { return true; };
    // The addresses are compared here, while both documents are at hand; a drawing object shared
    // by both counts as unchanged.
    std::unordered_set<const DrawingData::Drawing*> known;
    for (const DrawingData::DrawingPtr& drawing : previous.drawings)
        known.insert(drawing.get());
    auto changed = std::make_shared<std::vector<bool>>();
    changed->reserve(current.drawings.size());
    for (const DrawingData::DrawingPtr& drawing : current.drawings)
        changed->push_back(known.count(drawing.get()) == 0);
    // The answers are shared by the copies of the function. An index outside the drawings seen
    // here answers true, so an unknown drawing is computed rather than skipped.
    return [changed](int d) {
        return d < 0 || static_cast<size_t>(d) >= changed->size() || (*changed)[static_cast<size_t>(d)];
    };
}

std::vector<int> newOrChangedPieces(const Tqn::SketchList& previous, const Tqn::SketchList& current)
{
    std::vector<int> result;
    for (size_t i = 0; i < current.elements.size(); ++i) {
        bool found = false;
        // The search ignores positions, so a piece that merely moved within the list is not
        // reported.
        for (const Tqn::SketchList::Element& old : previous.elements) {
            if (samePiece(old, current.elements[i])) {
                found = true;
                break;
            }
        }
        if (!found)
            result.push_back(static_cast<int>(i));
    }
    return result;
}

} // namespace DrawingModule
