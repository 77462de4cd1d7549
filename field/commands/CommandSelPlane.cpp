#include "commands/CommandSelPlane.h"

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

CommandSelPlane::CommandSelPlane(CmdStack* stack)
    : DrawingCommand(stack, nullptr)
{
}

void CommandSelPlane::onActivate()
{
    if (!takeViewWithModel())
        return;
    setPromptMessage(tr("Select a layer"));
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
}

std::optional<int32_t> CommandSelPlane::findLayer(const QPoint& at) const
{
    TqnSD::MsrDataModel* m = model();
    if (!m)
        return std::nullopt;
    const Ulv::Trf3& view = m_view->display().composite();
    if (!isFiniteTransform(view))
        return std::nullopt;
    const TqnSD::MsrDisplay2::Options& shown = m_view->options();
    const TqnSD::MsrAbstractPickResult::Filter* filter = stack()->pickFilter();
    std::optional<int32_t> layer;
    double taken = 0.0;
    if (shown.displayCompensatedContour) {
        TqnSD::MsrPickContResult contour;
        contour.setModel(m);
        contour.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
        if (contour.pick(at.x(), at.y(), view, false, kPickRadius, filter) && contour.isValid()) {
            layer = contour.layerIndex();
            taken = std::fabs(contour.distance());
        }
    }
    if (shown.displayRawData) {
        TqnSD::MsrPickResult point(m);
        if (point.pick(at.x(), at.y(), view, true, shown.displayZLines, kPickRadius, filter)
            && (!layer || taken > std::fabs(point.distance()))) {
            layer = point.layerIndex();
            taken = std::fabs(point.distance());
        }
    }
    if (shown.displayDimensions) {
        TqnSD::MsrPickDimResult dimension(m);
        if (dimension.pick(at.x(), at.y(), view, kDimensionPickRadius)
            && (!layer || taken > std::fabs(dimension.distance())))
            if (const TqnSD::MsrDim* dim = dimension.getDim())
                layer = dim->layIdx1();
    }
    if (layer && (*layer < 0 || *layer >= m->layers().count()))
        return std::nullopt;
    return layer;
}

void CommandSelPlane::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    if (const std::optional<int32_t> layer = findLayer(at)) {
        m_view->display().zoomToLayer(*layer);
        repaint();
        finish();
    }
}

} // namespace FieldCommands
