/*
 * Collects points tapped in the drawing and hands them to a report callback once enough are held.
 * A press adds or removes an entry in m_points, and the size of that list decides whether the
 * button is enabled, whether a click is accepted and which marks paint draws. Activation empties
 * the list and then runs the resume path, which sets up the prompt and the button connection.
 */
#include "commands/CommandQcRelativePosition.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "paint/PreviewPens.h"

Q_LOGGING_CATEGORY(lcRelativePosition, "tracelon.commands.relativeposition")

namespace FieldCommands {

CommandQcRelativePosition::CommandQcRelativePosition(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandQcRelativePosition::onActivate()
{
    m_view = stack()->drawingView();
    if (!panel() || !m_view) {
        finish();
        return;
    }
    // The list is emptied before onResume, because updatePrompt there enables the button from its
    // size.
    m_points.clear();
    onResume();
}

void CommandQcRelativePosition::onResume()
{
    if (PromptSink* p = panel()) {
        updatePrompt();
        // Dropping the old connection first keeps a repeated resume from running the report twice
        // for one click.
        QObject::disconnect(m_connection);
        m_connection = p->connectButtonClicked(this, [this] { on_promptPanelButton_clicked(); });
    }
    if (m_view) {
        clearHighlight();
        repaint();
    }
}

// The held points stay, so a resumed command continues with the same list and marks.
void CommandQcRelativePosition::onSuspend()
{
    QObject::disconnect(m_connection);
}

void CommandQcRelativePosition::onDeactivate()
{
    QObject::disconnect(m_connection);
    m_points.clear();
    if (PromptSink* p = panel()) {
        p->setPanelVisible(false);
        p->setText(PromptMessage, QString());
    }
    if (clearHighlight())
        repaint();
}

void CommandQcRelativePosition::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    setPromptMessage(tr("Select 3 or more points for quality control."));
    p->setText(PromptButton, tr("Done"));
    p->setCmdMode(true, true);
    for (int32_t item = 1; item < (1 << kPromptItemCount); item <<= 1)
        p->setItemVisible(item, (item & (PromptButton | PromptMessage)) != 0);
    p->setItemEnabled(PromptButton, static_cast<int32_t>(m_points.size()) >= kMinimumPoints);
}

void CommandQcRelativePosition::press(const QPoint& at)
{
    if (!m_view)
        return;
    TqnSD::MsrPickContResult pick;
    if (!model() || !pickAt(pick, at, TqnSD::MsrAbstractPickResult::EndPointKind)) {
        warnBeep();
        return;
    }
    const Ulv::Vec3 p = pick.pickedPoint();
    // Two picks count as the same point when their 3D distance is at most 0.0001 mm.
    const auto same = [&](const QcPointPick& held) {
        const Ulv::Vec3 d = held.point - p;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.0001;
    };
    // A repeated pick toggles the point and so changes the order: with A, B, C held, picking B
    // leaves A, C and disables the button; picking B again appends it, giving A, C, B.
    const auto found = std::find_if(m_points.begin(), m_points.end(), same);
    if (found == m_points.end())
        m_points.push_back({ pick, p });
    else
        m_points.erase(found);
    if (PromptSink* panelSink = panel())
        panelSink->setItemEnabled(PromptButton, static_cast<int32_t>(m_points.size()) >= kMinimumPoints);
    repaint();
}

void CommandQcRelativePosition::on_promptPanelButton_clicked()
{
    guarded([&] {
        // The count is tested again here because this public slot can be called without the button
        // being enabled.
        if (stack()->topCommand() != this || static_cast<int32_t>(m_points.size()) < kMinimumPoints || !m_view)
            return;
        std::vector<Ulv::Vec3> points;
        points.reserve(m_points.size());
        for (const QcPointPick& held : m_points)
            points.push_back(held.point);
        if (!m_report) {
            qCWarning(lcRelativePosition) << "no relative-position report to hand" << points.size() << "points to";
            return;
        }
        const TqnSD::MsrDataModel* m = model();
        const QString title = m && m->project() ? QString::fromUtf16(m->project()) : QString();
        m_report(m_services, title, m_view, points);
    });
}

void CommandQcRelativePosition::paint(QPainter* painter)
{
    if (!painter || !m_view)
        return;
    const Ulv::Trf3& view = m_view->display().composite();
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
    for (const QcPointPick& held : m_points) {
        const Ulv::Vec3 s = view * held.point;
        // A point whose projection is not finite gets no mark but stays in the list.
        if (std::isfinite(s.x) && std::isfinite(s.y))
            painter->drawEllipse(QPointF(s.x, s.y), 6.0, 6.0);
    }
    painter->setPen(saved);
}

} // namespace FieldCommands
