// The door page of the window: the door frame with the page's buttons, a new door job for the
// measurement the new-measurement page started, and the page's Close, which keeps the job only
// when the frame lets the page go.

#include "shell/Tracelon8_3D.h"

#include "measuring/MsrDoorFrame.h"

#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "shell/Guarded.h"

#include <QtWidgets/QAbstractButton>

namespace FieldShell {

void Tracelon8_3D::setUpDoorModule()
{
    FieldMeasuring::MsrDoorFrame* frame = m_ui.msrDoorFrame;
    const auto button = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1StringView(name)); };
    QAbstractButton* start = button("msrDoorStartButton");
    QAbstractButton* settings = button("msrDoorSettingsButton");
    QAbstractButton* interior = button("msrDoorInt");
    QAbstractButton* interiorDbl = button("msrDoorIntDbl");
    frame->setServiceProxies(m_services);
    frame->setButtons(start, settings, interior, interiorDbl);
    frame->setWorkingModelSource([this] { return m_measurement.get(); });
    const auto wire = [this](QAbstractButton* b, auto work) {
        if (b != nullptr)
            connect(b, &QAbstractButton::clicked, this, [work] { guarded(work); });
    };
    wire(start, [frame] { frame->onStartClicked(); });
    wire(settings, [frame] { (void)frame->onSettingsClicked(); });
    wire(interior, [frame] { frame->onInteriorClicked(); });
    wire(interiorDbl, [frame] { frame->onInteriorDblClicked(); });
}

void Tracelon8_3D::enterDoorPage(bool initialise)
{
    // A window without a device (a form test) has no calibration to make a door job from.
    if (!initialise || !hasHost() || !m_measurement)
        return;
    (void)m_ui.msrDoorFrame->newOpening(m_measurement.get());
}

bool Tracelon8_3D::saveDoorJob()
{
    return m_ui.msrDoorFrame->save();
}

void Tracelon8_3D::on_msrDoorCloseButton_clicked()
{
    guarded([this] {
        m_cmdStack->cancelAll();
        if (!m_ui.msrDoorFrame->onCloseClicked())
            return;
        // The measurement only carried the job's names; it is not saved on its own.
        if (m_ui.drawingFrame->model() == m_measurement.get())
            m_ui.drawingFrame->setModel(nullptr);
        m_measurement.reset();
        showPage(FieldCore::kSplashPage, true);
    });
}

} // namespace FieldShell
