#include "commands/CommandSelect.h"

#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

using TqnSD::MsrAbstractPickResult;

namespace {

bool inside(const Ulv::Vec3& p, const QPoint& lo, const QPoint& hi)
{
    return p.x >= lo.x() && p.x <= hi.x() && p.y >= lo.y() && p.y <= hi.y();
}

} // namespace

CommandSelect::CommandSelect(CmdStack* stack, int32_t mode, Tqn::Ipc::ServiceProxies* services)
    : Command(stack)
    , m_services(services)
    , m_mode(mode)
{
}

BgCommand* CommandSelect::runningBase() const
{
    return dynamic_cast<BgCommand*>(stack()->baseCommand());
}

void CommandSelect::warnBeep()
{
    if (m_services && m_services->sound)
        m_services->sound->warnBeep();
}

void CommandSelect::activate()
{
    m_view = stack()->drawingView();
    if (!m_view || !m_view->model()) {
        stack()->commandFinished(this);
        return;
    }
    m_band.reset();
    m_savedDisplayContours = m_view->options().displayCompensatedContour;
    m_savedDisplaySelection = m_view->options().displaySelection;
    BgCommand* base = runningBase();
    m_recordsPicks = base ? base->recordsPicks() : true;
    disconnectOwnReceivers();
    if (!base) {
        if (PromptSink* panel = stack()->promptPanel())
            m_clearConnection = panel->connectButtonClicked(this, [this] { clearAll(); });
    }
    else {
        m_pickConnection = connect(this, &CommandSelect::picked, base, &BgCommand::processPick);
    }

    if (m_mode == AllMode) {
        TqnSD::MsrPickContResult all;
        all.setModel(m_view->model());
        all.setKind(MsrAbstractPickResult::ModelKind);
        emitPick(all);
        // It ends without deactivate: what it connected for this one pick goes now, or the next
        // run would hand every pick to its receivers twice.
        disconnectOwnReceivers();
        m_view->setDisplaySelection(true);
        m_view->update();
        stack()->commandFinished(this);
        return;
    }
    if (m_mode >= ElementMode && m_mode <= FreeMode)
        QSettings().setValue(QStringLiteral("LastSelectMode"), m_mode);
    updatePrompt();
    m_view->setDisplaySelection(true);
    if (m_mode != RawPointMode)
        m_view->setDisplayCompensatedContour(true);
    m_view->update();
}

void CommandSelect::updatePrompt()
{
    BgCommand* base = runningBase();
    if (base && base->ownsPrompt())
        return;
    PromptSink* panel = stack()->promptPanel();
    if (!panel)
        return;
    if (m_mode == RelativePointMode || m_mode == AllMode) {
        panel->setPanelVisible(false);
        return;
    }
    panel->setCmdMode(true, true);
    panel->setItemVisible(PromptValue, false);
    panel->setItemVisible(PromptValueLabel, false);
    panel->setItemVisible(PromptUnits, false);
    panel->setText(PromptButton, tr("Clear"));
    panel->setItemVisible(PromptButton, true);
    const FieldDrawing::SelectionModel* selection = m_view ? m_view->selection() : nullptr;
    panel->setItemEnabled(PromptButton, selection && (selection->contCount() > 0 || selection->dimCount() > 0));
    switch (m_mode) {
    case ContourMode:
        setPromptMessage(tr("Select contours"));
        break;
    case LayerMode:
        setPromptMessage(tr("Select layers"));
        break;
    case FreeMode:
        setPromptMessage(tr("Drag on screen to select elements"));
        break;
    default:
        setPromptMessage(tr("Select elements"));
        break;
    }
}

void CommandSelect::emitPick(const MsrAbstractPickResult& pick)
{
    if (m_recordsPicks && m_view)
        m_view->selection()->addOrRemove(pick);
    emit picked(&pick);
}

void CommandSelect::mousePressEvent(QMouseEvent* event)
{
    if (!event)
        return;
    if (!m_view || !m_view->model()) {
        stack()->commandFinished(this);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (m_mode == FreeMode) {
        m_band = std::make_pair(at, at);
        return;
    }
    pickAt(at);
}

void CommandSelect::pickAt(const QPoint& at)
{
    TqnSD::MsrDataModel* model = m_view->model();
    const Ulv::Trf3& view = m_view->display().composite();
    // A view that cannot be inverted or holds no finite numbers finds nothing under the finger.
    const bool usable = isFiniteTransform(view);
    const MsrAbstractPickResult::Filter* filter = stack()->pickFilter();
    if (m_mode == RawPointMode) {
        TqnSD::MsrPickResult pick(model);
        if (usable && pick.pick(at.x(), at.y(), view, true, false, kPickRadius, filter)) {
            emitPick(pick);
            updatePrompt();
            m_view->update();
        }
        else {
            warnBeep();
        }
        return;
    }
    // The kind is set before the search: a point pick looks for element ends only.
    TqnSD::MsrPickContResult contour;
    contour.setModel(model);
    contour.setKind(m_mode);
    const bool contourHit = usable && m_view->options().displayCompensatedContour
        && contour.pick(at.x(), at.y(), view, false, kPickRadius, filter) && contour.isValid();
    TqnSD::MsrPickDimResult dimension(model);
    bool dimensionHit = false;
    if (usable && m_mode == ElementMode && m_view->options().displayDimensions)
        dimensionHit = dimension.pick(at.x(), at.y(), view, kPickRadius) && dimension.dimensionIndex() >= 0
            && dimension.distance() >= 0.0;
    if (dimensionWins(contourHit, contour.distance(), dimensionHit, dimension.distance()))
        emitPick(dimension);
    else if (contourHit)
        emitPick(contour);
    else {
        warnBeep();
        return;
    }
    updatePrompt();
    m_view->update();
}

bool CommandSelect::dimensionWins(bool contourHit, double contourDistance, bool dimensionHit, double dimensionDistance)
{
    return dimensionHit && (!contourHit || std::fabs(contourDistance) > std::fabs(dimensionDistance));
}

void CommandSelect::mouseMoveEvent(QMouseEvent* event)
{
    if (!event || m_mode != FreeMode || !m_band)
        return;
    m_band->second = event->position().toPoint();
    if (m_view)
        m_view->update();
}

void CommandSelect::mouseReleaseEvent(QMouseEvent* event)
{
    if (!event)
        return;
    mouseMoveEvent(event);
    if (m_mode != FreeMode || !m_band)
        return;
    if (m_view && m_view->model())
        selectInBand();
    m_band.reset();
    updatePrompt();
    if (m_view)
        m_view->update();
}

// The picks of a contour go out after the whole contour was looked at, highest element first, as
// the selection orders them: a base command that removes what it gets then never shifts the
// elements still to come. Layers, polys and dimensions are looked up afresh after every emission,
// since a receiver may have removed some.
void CommandSelect::selectInBand()
{
    if (!m_band || !m_view)
        return;
    const QPoint lo(std::min(m_band->first.x(), m_band->second.x()), std::min(m_band->first.y(), m_band->second.y()));
    const QPoint hi(std::max(m_band->first.x(), m_band->second.x()), std::max(m_band->first.y(), m_band->second.y()));
    const MsrAbstractPickResult::Filter* filter = stack()->pickFilter();
    if (m_view->options().displayCompensatedContour) {
        for (int32_t i = m_view->model() ? m_view->model()->layers().count() - 1 : -1; i >= 0; --i) {
            TqnSD::MsrDataModel* model = m_view->model();
            if (!model || i >= model->layers().count())
                continue;
            TqnSD::MsrLayer& layer = model->layers()[i];
            Ulv::Trf3 toScreen;
            if (!m_view->layerToScreen(layer.planeTransformation(), toScreen) || !isFiniteTransform(toScreen))
                continue;
            for (int32_t j = layer.count() - 1; j >= 0; --j) {
                if (i >= model->layers().count() || j >= model->layers()[i].count())
                    continue;
                if (filter && filter->skip(i, j))
                    continue;
                TqnSD::MsrPoly* poly = model->layers()[i].polyAt(j);
                Ulv::Contour* c = poly ? poly->contour() : nullptr;
                if (!c)
                    continue;
                std::vector<TqnSD::MsrPickContResult> picks;
                for (auto it = c->begin(); it.isValid(); it.next()) {
                    const Ulv::Elem& e = **it;
                    if (!inside(toScreen * e.getStartPnt(), lo, hi) || !inside(toScreen * e.getEndPnt(), lo, hi))
                        continue;
                    TqnSD::MsrPickContResult pick(model, i, j, it);
                    pick.setKind(MsrAbstractPickResult::ElementKind);
                    if (m_recordsPicks)
                        m_view->selection()->addOrRemove(pick);
                    picks.push_back(pick);
                }
                std::reverse(picks.begin(), picks.end());
                for (const TqnSD::MsrPickContResult& pick : picks)
                    emit picked(&pick);
            }
        }
    }
    if (!m_view->options().displayDimensions)
        return;
    const Ulv::Trf3& view = m_view->display().composite();
    if (!isFiniteTransform(view))
        return;
    for (int32_t k = m_view->model() ? m_view->model()->getDimList().count() - 1 : -1; k >= 0; --k) {
        TqnSD::MsrDataModel* model = m_view->model();
        if (!model || k >= model->getDimList().count())
            continue;
        const TqnSD::MsrDim* dim = model->getDimList().at(k);
        if (!dim)
            continue;
        const Ulv::Trf3 own = dim->getTransform();
        auto shown = [&](const Ulv::Vec2& p) { return inside(view * (own * Ulv::Vec3(p.x, p.y, 0.0)), lo, hi); };
        bool counts = false;
        if (const auto* linear = dynamic_cast<const TqnSD::MsrDimLinear*>(dim))
            counts = shown(linear->geometry().p1) && shown(linear->geometry().p2);
        else if (const auto* angle = dynamic_cast<const TqnSD::MsrDimAngle*>(dim))
            counts = shown(angle->geometry().p1) && shown(angle->geometry().p2);
        else if (const auto* radius = dynamic_cast<const TqnSD::MsrDimRadius*>(dim))
            counts = shown(radius->geometry().point);
        if (!counts)
            continue;
        const TqnSD::MsrPickDimResult pick(model, k, 0.0);
        emitPick(pick);
    }
}

void CommandSelect::paint(QPainter* painter)
{
    if (!painter || m_mode != FreeMode || !m_band)
        return;
    const QPen before = painter->pen();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickBand));
    painter->drawRect(QRect(m_band->first, m_band->second).normalized());
    painter->setPen(before);
}

void CommandSelect::disconnectOwnReceivers()
{
    if (m_clearConnection)
        disconnect(m_clearConnection);
    if (m_pickConnection)
        disconnect(m_pickConnection);
    m_clearConnection = {};
    m_pickConnection = {};
}

void CommandSelect::deactivate()
{
    disconnectOwnReceivers();
    disconnect(this, &CommandSelect::picked, nullptr, nullptr);
    m_band.reset();
    if (!m_view)
        return;
    m_view->setDisplaySelection(m_savedDisplaySelection);
    m_view->setDisplayCompensatedContour(m_savedDisplayContours);
}

void CommandSelect::resume()
{
    updatePrompt();
    if (m_view)
        m_view->update();
}

void CommandSelect::clearAll()
{
    if (!m_view)
        return;
    m_view->selection()->clear();
    updatePrompt();
    m_view->update();
}

} // namespace FieldCommands
