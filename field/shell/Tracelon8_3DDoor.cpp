// The door page of the window: the door frame with the page's buttons, a new door job for the
// measurement the new-measurement page started, a stored door job opened from the open page,
// and the page's Close, which keeps the job only when the frame lets the page go.

#include "shell/Tracelon8_3D.h"

#include "measuring/MsrDoorFrame.h"
#include "measuring/MsrDoorMsrWidget.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "drawing/MeasurementSettings.h"
#include "kit/MsgBox.h"
#include "projects/NewFileFrame.h"
#include "shell/Guarded.h"

#include "base/Exceptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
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
    // While a stored job is being opened its measurement is not the window's yet.
    frame->setWorkingModelSource(
        [this] { return m_openingDoorModel != nullptr ? m_openingDoorModel : m_measurement.get(); });
    const auto wire = [this](QAbstractButton* b, auto work) {
        if (b != nullptr)
            connect(b, &QAbstractButton::clicked, this, [work] { guarded(work); });
    };
    wire(start, [frame] { frame->onStartClicked(); });
    wire(settings, [frame] { (void)frame->onSettingsClicked(); });
    wire(interior, [frame] { frame->onInteriorClicked(); });
    wire(interiorDbl, [frame] { frame->onInteriorDblClicked(); });
    if (m_services && m_services->encoders)
        connect(m_services->encoders.get(), &Tqn::Ipc::Encoders::linkLost, this, &Tracelon8_3D::onDoorLinkLost);
}

void Tracelon8_3D::onDoorLinkLost()
{
    FieldMeasuring::MsrDoorFrame* frame = m_ui.msrDoorFrame;
    if (m_currentPage != FieldCore::kDoorMsrPage || !frame->measuringWidget()->isMeasuring() || m_askingLostConnection)
        return;
    guarded([this, frame] {
        m_askingLostConnection = true;
        // What went is the arm's link, as on the measuring page.
        const bool save = Kit::MsgBox::warning(this, tr("Connection Lost"),
                              tr("The connection to the Tracelon arm has been lost.\nSave measurement before closing?"),
                              Kit::MsgBox::Yes, Kit::MsgBox::No)
            == Kit::MsgBox::Yes;
        m_askingLostConnection = false;
        // A job that could not be written stays on the page with its points (the frame said why),
        // for the page's Close to save again.
        if (save && !saveDoorJob())
            return;
        frame->measuringWidget()->stopMeasuring();
        // As the page's Close leaves it, without asking again what was just answered.
        m_cmdStack->cancelAll();
        if (m_ui.drawingFrame->model() == m_measurement.get())
            m_ui.drawingFrame->setModel(nullptr);
        m_ui.printPreviewFrame->clear();
        frame->release();
        releaseInfoScreen();
        setMeasurement(nullptr);
        showPage(FieldCore::kSplashPage, true);
    });
}

void Tracelon8_3D::enterDoorPage(bool initialise)
{
    // A window without a device (a form test) has no calibration to make a door job from.
    if (!initialise || !hasHost() || !m_measurement)
        return;
    (void)m_ui.msrDoorFrame->newOpening(m_measurement.get());
}

void Tracelon8_3D::initMsrDoorPage(const QString& path)
{
    // The job is read into a measurement of its own first: a file that does not read leaves the
    // window's measurement and pages as they were.
    m_newFileFrame->prepare(true, TqnSD::PlaneMode2, !FieldDrawing::externalInfoConfigLoaded());
    const TqnSD::MsrDataModel* prepared = m_newFileFrame->model();
    if (prepared == nullptr)
        throw Ulv::NullPointerException("Tracelon8_3D::initMsrDoorPage");
    auto model = std::make_unique<TqnSD::MsrDataModel>(*prepared);
    bool opened = false;
    {
        struct Pending {
            TqnSD::MsrDataModel*& slot;
            ~Pending() { slot = nullptr; }
        } pending { m_openingDoorModel };
        m_openingDoorModel = model.get();
        opened = m_ui.msrDoorFrame->activate(path);
    }
    if (!opened) {
        Kit::MsgBox::critical(this, tr("Error loading file"),
            tr("Cannot load file:\n%1").arg(QFileInfo(path).completeBaseName()), Kit::MsgBox::Ok);
        return;
    }
    setMeasurement(std::move(model));
    QSettings settings;
    settings.setValue(QStringLiteral("LastUsedProject"), QString::fromUtf16(m_measurement->project()));
    settings.setValue(QStringLiteral("LastUsedFile"), QString::fromUtf16(m_measurement->name()));
    // Entering the page afresh would start a new job in place of the one just opened.
    showPage(FieldCore::kDoorMsrPage, false);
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
        m_ui.printPreviewFrame->clear();
        m_ui.msrDoorFrame->release();
        releaseInfoScreen();
        setMeasurement(nullptr);
        showPage(FieldCore::kSplashPage, true);
    });
}

} // namespace FieldShell
