/*
 * Turns the named preview looks into Qt pens from one fixed table, and sets up painters for
 * previews and handles. Callers either take a whole pen, recolour a pen of their own, or let a
 * helper set pen and brush together.
 */
#include "paint/PreviewPens.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

#include <iterator>

#include "paint/SketchColours.h"
#include "sketch/SketchPainter.h"

namespace Tqn {

namespace {

// Rows that give only colour and width get a solid line with square caps from these defaults.
struct PenLook {
    uint32_t argb;
    double width;
    Qt::PenStyle style = Qt::SolidLine;
    Qt::PenCapStyle cap = Qt::SquareCap;
};

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kHalfWhite = 0x80FFFFFFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kDarkGreen = 0xFF008000u;

// In the order of PreviewPen.
constexpr PenLook kPenLooks[] = {
    { kSelectedColor, kPreviewWidth }, // Shape
    { kSelectedColor, kPreviewWidth, Qt::DashLine }, // ShapeDashed
    { kSelectedColor, 1.0, Qt::DashLine }, // Frame
    { kSelectedColor, 1.0 }, // Hairline
    { kSelectedColor, 1.0, Qt::SolidLine, Qt::RoundCap }, // Outline
    { kGuideColor, 1.0, Qt::DashLine }, // Guide
    { kGuideColor, 1.0, Qt::SolidLine, Qt::RoundCap }, // GuideMark
    { kGuideColor, 1.0 }, // Reference
    { kGuideColor, 2.0 }, // PickedReference
    { kPickedPointColor, 2.0 }, // PickedPoint
    { kBlack, 1.0 }, // Handle
    { kBlack, 2.0, Qt::SolidLine, Qt::RoundCap }, // Cut
    { kPickedPointColor, 3.0 }, // PickedMark
    { kGreen, 3.0 }, // SecondPickedMark
    { kDarkGreen, 3.0 }, // SecondGroupMark
    { kGuideColor, 3.0 }, // DirectionArrow
    { kPickedPointColor, 1.0 }, // PickBand
    { kWhite, 4.0, Qt::SolidLine, Qt::RoundCap }, // PhotoMarkHalo
    { kPickedPointColor, 2.0, Qt::SolidLine, Qt::RoundCap }, // PhotoMark
    { kHalfWhite, 2.0 }, // LabelRim
    { kBlack, 2.0 }, // MarkedOutline
};
// Stops the build when a look is added to the enumeration's end without a row, or the other way
// round. It compares counts only, so the order of the rows must be kept by hand.
static_assert(std::size(kPenLooks) == static_cast<size_t>(PreviewPen::MarkedOutline) + 1);

} // namespace

QPen previewPen(PreviewPen which)
{
    const auto index = static_cast<size_t>(which);
    // A value outside the enumeration falls back to the first row, Shape. A negative one becomes a
    // huge index in the cast and ends there too.
    const PenLook& look = index < std::size(kPenLooks) ? kPenLooks[index] : kPenLooks[0];
    return QPen(QColor::fromRgba(look.argb), look.width, look.style, look.cap, Qt::BevelJoin);
}

// Only colour and width are replaced; dashes, caps and joins stay those of the base pen.
QPen previewPenOn(QPen base, PreviewPen which)
{
    const QPen pen = previewPen(which);
    base.setColor(pen.color());
    base.setWidthF(pen.widthF());
    return base;
}

QBrush handleBrush()
{
    return QBrush(Qt::white);
}

void setPreviewPen(QPainter& painter)
{
    painter.setPen(previewPen(PreviewPen::Shape));
    // Clearing the brush keeps closed preview shapes from being filled with one set earlier.
    painter.setBrush(Qt::NoBrush);
}

void setHandlePen(QPainter& painter)
{
    painter.setPen(previewPen(PreviewPen::Handle));
    painter.setBrush(handleBrush());
}

// A SketchPainter takes its pen as colour, width and dashes, so this overload goes past the table
// and shares only the colour with Shape.
void setPreviewPen(SketchPainter& painter, double width)
{
    painter.setupPen(kSelectedColor, width, {});
}

} // namespace Tqn
