// The main window's part of the new-measurement screen: the form's new-file and settings frames
// wired to the services, the module buttons, the settings and start buttons, and the fresh
// set-up of both pages.

#include "shell/Tracelon8_3D.h"

#include "shell/Guarded.h"
#include "shell/ModuleOffers.h"
#include "shell/NewMeasurement.h"

#include "commands/CmdStack.h"
#include "commands/CommandSurvey.h"
#include "core/PageId.h"
#include "drawing/DrawingFrame.h"
#include "drawing/MeasurementSettings.h"
#include "kit/PopupMenu.h"
#include "measuring/NewMsrFrame.h"
#include "projects/NewFileFrame.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtWidgets/QAbstractButton>

#include <optional>

namespace FieldShell {

void Tracelon8_3D::setUpNewMeasurement()
{
    m_newFileFrame = m_ui.newFileFrame;
    m_newMsrFrame = m_ui.newMsrFrame;
    m_newFileFrame->setServiceProxies(m_services);
    m_newMsrFrame->setServiceProxies(m_services);
    connect(m_newMsrFrame, &FieldMeasuring::NewMsrFrame::planeModeChanged, m_newFileFrame,
        &FieldProjects::NewFileFrame::setPlaneMode);
    m_newMeasurement = std::make_unique<NewMeasurement>(
        *m_newFileFrame, *m_newMsrFrame, findModuleButtons(*this), [this] { return isLeveled(); });
    updateModuleButtons();
}

bool Tracelon8_3D::isLeveled()
{
    // Levelling needs a calibration that is not the default one; the host is asked once.
    if (!m_leveled) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration
            = m_services ? m_services->encoders->loadCalibration(true) : nullptr;
        m_leveled = calibration && !calibration->isDefault();
    }
    return *m_leveled;
}

void Tracelon8_3D::updateModuleButtons()
{
    // 1. The joints where contours run on tangentially are marked in the drawing.
    m_ui.drawingFrame->setTangentMarks(true);
    // 2. A line from the level needs an arm that can level.
    if (!isLeveled()) {
        if (Kit::PopupMenu* create = popupMenu("CreatePopupMenu"))
            create->hideItem(create->findChild<QAbstractButton*>(QStringLiteral("lineGravHorButton")));
    }
    // 3 and 4: the module buttons and the settings of the new-measurement page.
    m_newMeasurement->updateModuleButtons();
    // 7. The reference command of the survey offers every method.
    if (auto* reference = dynamic_cast<FieldCommands::SurveyCommand*>(command("CommandReferenceModel")))
        reference->setMethodOptions(surveyOptionsOf(surveyMethodOptions(false)));
    // 8. The connection by two reference points and the layer transformation are not offered.
    if (Kit::PopupMenu* connect = popupMenu("ConnectMsrPopupMenu"))
        connect->hideItem(connect->findChild<QAbstractButton*>(QStringLiteral("twoRefPntsButton")));
    blankToolButton(findChild<QAbstractButton*>(QStringLiteral("transformLayerButton")));
}

void Tracelon8_3D::enterNewMeasurementPage(int page, bool initialise)
{
    if (!initialise)
        return;
    m_newMeasurement->resetSettings();
    // A window without a device (a form test) shows the page unfilled: there are no projects to
    // list and no arm to prepare a measurement for.
    if (page == FieldCore::kNewFilePage && m_newFileFrame->hasDevice()) {
        const bool singlePlane
            = m_newMsrFrame->projectionKind() != int32_t(FieldMeasuring::ProjectionKind::MultiplePlanes);
        // Settings handed over by the workshop program are not to be made the device's defaults.
        m_newFileFrame->prepare(singlePlane, m_newMsrFrame->planeMode(), !FieldDrawing::externalInfoConfigLoaded());
    }
}

void Tracelon8_3D::chooseMeasuringModule(int module)
{
    guarded([this, module] {
        m_cmdStack->cancelAll();
        if (module != FieldCore::kDoorMsrPage) {
            m_newMeasurement->chooseModule(module);
            return;
        }
        m_newMeasurement->chooseDoor();
        if (m_currentPage == FieldCore::kNewMsrPage)
            showPage(FieldCore::kNewFilePage, false);
    });
}

void Tracelon8_3D::on_stdMsrModeButton_clicked()
{
    chooseMeasuringModule(FieldCore::kStandardMsrPage);
}

void Tracelon8_3D::on_doorMsrModeButton_clicked()
{
    chooseMeasuringModule(FieldCore::kDoorMsrPage);
}

void Tracelon8_3D::on_tubeMsrModeButton_clicked()
{
    chooseMeasuringModule(FieldCore::kTubeMsrPage);
}

void Tracelon8_3D::on_stairsMsrModeButton_clicked()
{
    chooseMeasuringModule(FieldCore::kStairsMsrPage);
}

void Tracelon8_3D::on_surveyMsrModeButton_clicked()
{
    chooseMeasuringModule(FieldCore::kSurveyMsrPage);
}

void Tracelon8_3D::on_msrNewSettingsButton_clicked()
{
    guarded([this] {
        m_cmdStack->cancelAll();
        auto* settings = findChild<QAbstractButton*>(QStringLiteral("msrNewSettingsButton"));
        const bool accepted = m_newFileFrame->checkNewFile();
        if (settings)
            settings->setChecked(accepted);
        if (accepted)
            showPage(FieldCore::kNewMsrPage, false);
    });
}

void Tracelon8_3D::on_msrNewStartButton_clicked()
{
    guarded([this] {
        m_cmdStack->cancelAll();
        // The start page let the last measurement go before the new one was asked for; one still
        // open here whose save fails stays, and no new one takes its place.
        if (m_measurement && !closeMeasurement())
            return;
        // A window without a device (a form test) shows the page of a measurement whose settings
        // were written, without a measuring run.
        StartedMeasurement started = m_newMeasurement->start([this] { (void)closeMeasurement(); },
            [this](TqnSD::MsrDataModel& model, int module) { return !hasHost() || prepareMeasuring(model, module); });
        if (!started.model)
            return;
        setMeasurement(std::move(started.model));
        showPage(started.module, true);
    });
}

} // namespace FieldShell
