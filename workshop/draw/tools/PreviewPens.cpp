/*
 * Turns each preview role into a ready QPen through one switch, so a role's colour, width, dash
 * and cap are decided in a single place. The painter helpers build on that switch, except the
 * sketch painter one, which passes the colour and width straight to setupPen.
 */
#include "workshop/draw/tools/PreviewPens.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

namespace {

QPen makePreviewPen(
    uint32_t argb, double width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap)
{
    // The alpha byte counts here, which is why the colour constants start with FF; a colour
    // written as 0x0000FF would paint nothing.
    return QPen(QColor::fromRgba(argb), width, style, cap, Qt::BevelJoin);
}

} // namespace

QPen previewPen(PreviewPen which)
{
    constexpr uint32_t kBlack = 0xFF000000u;
    switch (which) {
    case PreviewPen::Shape:
        return makePreviewPen(kSelectedColor, kPreviewWidth);
    case PreviewPen::ShapeDashed:
        return makePreviewPen(kSelectedColor, kPreviewWidth, Qt::DashLine);
    case PreviewPen::Frame:
        return makePreviewPen(kSelectedColor, 1.0, Qt::DashLine);
    case PreviewPen::Hairline:
        return makePreviewPen(kSelectedColor, 1.0);
    case PreviewPen::Outline:
        return makePreviewPen(kSelectedColor, 1.0, Qt::SolidLine, Qt::RoundCap);
    case PreviewPen::Guide:
        return makePreviewPen(kGuideColor, 1.0, Qt::DashLine);
    case PreviewPen::GuideMark:
        return makePreviewPen(kGuideColor, 1.0, Qt::SolidLine, Qt::RoundCap);
    case PreviewPen::Reference:
        return makePreviewPen(kGuideColor, 1.0);
    case PreviewPen::PickedReference:
        return makePreviewPen(kGuideColor, 2.0);
    case PreviewPen::PickedPoint:
        return makePreviewPen(kPickedPointColor, 2.0);
    case PreviewPen::Handle:
        return makePreviewPen(kBlack, 1.0);
    case PreviewPen::Cut:
        return makePreviewPen(kBlack, 2.0, Qt::SolidLine, Qt::RoundCap);
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it then gets the
    // Shape pen.
    return makePreviewPen(kSelectedColor, kPreviewWidth);
}

QBrush handleBrush()
{
    return QBrush(Qt::white);
}

void setPreviewPen(QPainter& painter)
{
    painter.setPen(previewPen(PreviewPen::Shape));
    // Without this, a closed shape would be filled with whatever brush the painter last had.
    painter.setBrush(Qt::NoBrush);
}

void setHandlePen(QPainter& painter)
{
    painter.setPen(previewPen(PreviewPen::Handle));
    painter.setBrush(handleBrush());
}

void setPreviewPen(Tqn::SketchPainter& painter, double width)
{
    painter.setupPen(kSelectedColor, width, {});
}

} // namespace DrawingModule
