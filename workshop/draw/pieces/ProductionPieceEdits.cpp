#include "workshop/draw/pieces/ProductionPieceEdits.h"

#include <QtCore/QCoreApplication>

#include "workshop/draw/pieces/ProductionPiecesWarnings.h"

namespace DrawingModule {

namespace {

QString trPanel(const char* text)
{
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
    return (piece.flags & Tqn::SketchList::Element::ExplodedView) != 0;
}

bool isPieceNameTaken(const Tqn::SketchList& pieces, int index, const QString& name)
{
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        if (static_cast<int>(i) == index)
            continue;
        if (QString::fromStdString(pieces.elements[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString duplicatePieceNameMessage(const QString& name)
{
    return trPanel("A piece with the name \"%1\" already exists.").arg(name);
}

std::vector<PieceWarning> usedPieceWarnings(const Tqn::SketchList& pieces, const ProductionPiecesWarnings& warnings)
{
    std::vector<PieceWarning> result;
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        if (!isPieceUsed(pieces.elements[i]))
            continue;
        QString text = warnings.warningText(static_cast<int>(i));
        if (!text.isEmpty())
            result.push_back(PieceWarning { static_cast<int>(i), std::move(text) });
    }
    return result;
}

QString warningsTitle(int count)
{
    return count == 1 ? trPanel("1 Warning") : trPanel("%1 Warnings").arg(count);
}

} // namespace DrawingModule
