// The main window's report pages (sketch, information, preview) and how they are left, the start
// menu's open and transfer buttons, and the tube, stairs and survey pages: how measuring turns
// into each mode's result page and back, and how those pages close. The modes' frames and states
// are reached through the special-mode entries; buttons that need a missing entry stay disabled.

#include "shell/Tracelon8_3D.h"
#include "transfer/ReportInfoFrame.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/CommandSelect.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "measurement/MsrAttrList.h"
#include "measuring/MsrDoorFrame.h"
#include "settings/DialogRunner.h"
#include "settings/PdfSettingsWidget.h"
#include "settings/SetupFrame.h"
#include "shell/Guarded.h"
#include "transfer/PrintPreviewFrame.h"
#include "transfer/TransferFileFrame.h"
#include "transfer/TransferRun.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace FieldShell {

namespace {
namespace window_pages {

// Takes the window from measuring to the result pages of the tube, stairs and survey modes, on to
// the report pages, and back or out to the start page. The modes' own work is reached through
// m_specialModes, and a table of needed entries decides both which buttons are enabled and whether
// their handlers may run. Handlers that move on to a result page end measuring before they show
// it. The report pages find their way back through the page history and m_reportReturn. On the
// stairs pages a measured and a fitted model exist side by side, and exchangeStairsModels settles
// which of them m_measurement holds.
constexpr char kLastSketchIndex[] = "LastSketchIndex";

// Contours alone make a layer count as filled, even when it has no points.
bool isEmptyLayer(const TqnSD::MsrLayer& layer)
{
    return layer.pointCount(false) == 0 && !layer.hasContours();
}

// Which entries a page button needs; the button stays disabled while one of them is empty.
struct ButtonNeeds {
    const char* button;
    // An initializer_list does not own its elements. The rows below are static, so the arrays
    // behind their lists live as long as the table; a row built in a function and kept longer
    // would dangle.
    std::initializer_list<bool (*)(const SpecialModeEntries&)> needs;
};

// The entries have different types. Each instantiation turns the question whether one of them is
// set into the same plain function pointer, so that they fit into one list.
template <auto Member> bool has(const SpecialModeEntries& e)
{
    return bool(e.*Member);
}

using E = SpecialModeEntries;
// The rows serve updateSpecialModeButtons and the handlers alike. A handler that relies on its row
// calls the listed entries without testing them again, so a new unguarded call in it needs a new
// item here.
const ButtonNeeds kButtonNeeds[] = {
    { "msrTubeDeleteButton", { has<&E::isTubeState>, has<&E::prepareTubeCommand> } },
    { "msrTubeSetOrderButton", { has<&E::isTubeState>, has<&E::prepareTubeCommand> } },
    { "msrTubeNextButton",
        { has<&E::isTubeState>, has<&E::tubeNextSection>, has<&E::updateTubeCheckData>, has<&E::showTubeCheck> } },
    { "msrStairsWalklineButton", { has<&E::prepareWalklineCommand> } },
    { "msrStairsEditButton", { has<&E::incrementStairsModCount> } },
    { "msrStairsNextButton", { has<&E::fitStairs>, has<&E::showStairsModelPage> } },
    { "stairsMeasureButton", { has<&E::fitStairs>, has<&E::fittedStairs>, has<&E::exchangeStairsModels> } },
    { "stairsCheckButton",
        { has<&E::checkParameterLimits>, has<&E::showStairsCheckPage>, has<&E::stairsCheckTabShown> } },
    { "stairsFinishButton",
        { has<&E::checkParameterLimits>, has<&E::storeStepAttributes>, has<&E::checkStoneMargins>,
            has<&E::buildTreadsAndRisers>, has<&E::exchangeStairsModels>, has<&E::stairsCheckTabShown> } },
    { "stairsReportButton",
        { has<&E::checkParameterLimits>, has<&E::storeStepAttributes>, has<&E::checkStoneMargins>,
            has<&E::buildTreadsAndRisers>, has<&E::generateStepSketches>, has<&E::writeFittingReport>,
            has<&E::stairsCheckTabShown> } },
    { "stairsCloseButton",
        { has<&E::fitStairs>, has<&E::fittedStairs>, has<&E::exchangeStairsModels>, has<&E::stairsCheckTabShown> } },
    { "msrSurveyNextButton", { has<&E::surveyTargetsComplete>, has<&E::showSurveyStatistics> } },
};

// One empty entry is enough for false. A name without a row needs nothing and is usable.
bool buttonUsable(const char* name, const SpecialModeEntries& entries)
{
    for (const ButtonNeeds& b : kButtonNeeds) {
        // The string_view makes this a comparison of text; two char pointers would be compared by
        // address.
        if (std::string_view(b.button) != name)
            continue;
        for (auto need : b.needs) {
            if (!need(entries))
                return false;
        }
    }
    return true;
}

} // namespace window_pages
} // namespace

namespace wp = window_pages;

// ---------------------------------------------------------------- report pages

void Tracelon8_3D::enterReportPages(int page)
{
    // The page being left is pushed before showPage changes the current one; closeReportScreen
    // later returns to it through the window noted here.
    pushPage(m_currentPage);
    m_reportReturn = { this, false };
    // The stored index is reset before the page opens, so that the sketches begin with the first
    // one and not with the one seen last.
    if (page == FieldCore::kReportSketchPage)
        QSettings().setValue(QLatin1String(wp::kLastSketchIndex), 0);
    showPage(page, true);
}

void Tracelon8_3D::showMeasurementInfo()
{
    // Commands and measuring end even when no measurement is open; the report pages are then not
    // entered.
    m_cmdStack->cancelAll();
    endMeasuring();
    if (!m_measurement)
        return;
    // Brought up to date before the report pages take their content from the measurement.
    m_measurement->updateProjection();
    // From the door page the report pages start at the information page; elsewhere at the
    // sketches, from the first.
    enterReportPages(
        m_currentPage == FieldCore::kDoorMsrPage ? FieldCore::kReportInfoPage : FieldCore::kReportSketchPage);
}

void Tracelon8_3D::on_msrCloseButton_clicked()
{
    guarded([this] { (void)closeMeasuring(); });
}

void Tracelon8_3D::on_msrAllInfoButton_clicked()
{
    showMeasurementInfo();
}

void Tracelon8_3D::on_msrDoorInfoButton_clicked()
{
    showMeasurementInfo();
}

void Tracelon8_3D::releaseInfoScreen()
{
    // Does nothing when the frame holds no measurement, so repeated calls are harmless. The second
    // argument is true just when no hand-over exists.
    if (m_ui.reportInfoFrame && m_ui.reportInfoFrame->measurement())
        m_ui.reportInfoFrame->setMeasurement(nullptr, !m_handOver);
}

void Tracelon8_3D::releaseSketchScreen()
{
    // The screen and its undo history point into the measurement's sketches.
    if (m_ui.reportSketchFrame && m_ui.reportSketchFrame->measurement())
        m_ui.reportSketchFrame->attachMeasurement(nullptr);
}

void Tracelon8_3D::closeReportScreen()
{
    // Reports opened from standard measuring lead back into it, so measuring has to run again
    // first. If it does not start, the report page stays and m_reportReturn is not marked done.
    if (lastHistoryPage() == FieldCore::kStandardMsrPage && !startMeasuring(FieldCore::kStandardMsrPage))
        return;
    m_reportReturn.done = true;
    // The pages may have been entered from another window; the return then happens there, and this
    // window stands in when none was noted.
    Tracelon8_3D* target = m_reportReturn.window ? m_reportReturn.window : this;
    if (!target->returnToPreviousPage()) {
        // Entered without a page to return to: the measurement's editing, or the start page.
        target->showPage(target->measurement() ? FieldCore::kEditPage : FieldCore::kSplashPage, false);
    }
    // Done last, when the target window has settled on its page.
    target->updateEditButtons();
}

void Tracelon8_3D::on_sketchEditBackButton_clicked()
{
    closeReportScreen();
}

void Tracelon8_3D::on_sketchEditCloseButton_clicked()
{
    closeReportScreen();
}

void Tracelon8_3D::on_sketchEditContinueButton_clicked()
{
    showPage(FieldCore::kReportInfoPage, true);
}

void Tracelon8_3D::on_sketchBackButton_clicked()
{
    // Opened from the door page the report pages start at the information page.
    if (lastHistoryPage() == FieldCore::kDoorMsrPage) {
        closeReportScreen();
        return;
    }
    showPage(FieldCore::kReportSketchPage, true);
}

void Tracelon8_3D::on_sketchContinueButton_clicked()
{
    showPage(FieldCore::kPrintPreviewPage, true);
}

void Tracelon8_3D::on_sketchCloseButton_clicked()
{
    closeReportScreen();
}

void Tracelon8_3D::on_previewBackButton_clicked()
{
    showPage(FieldCore::kReportInfoPage, true);
}

void Tracelon8_3D::on_previewCloseButton_clicked()
{
    closeReportScreen();
}

void Tracelon8_3D::showPrintPreview(bool fromDoorPage)
{
    FieldTransfer::PrintPreviewFrame* preview = m_ui.printPreviewFrame;
    // The door job comes first, but only for a call from the door page whose frame has an opening.
    // Without one the open measurement is shown, and without that the preview is emptied.
    if (const TqnSD::Opening* job = fromDoorPage ? m_ui.msrDoorFrame->opening() : nullptr)
        preview->showDoorJob(*job);
    else if (m_measurement)
        preview->showMeasurement(*m_measurement);
    else
        preview->clear();
    // Fitting follows the content, since the scale depends on what is shown. The fit-screen button
    // is then checked to match, and whether fitting to the width is useful is asked for the same
    // content.
    preview->fitScreen();
    const auto button = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1StringView(name)); };
    if (QAbstractButton* fitScreen = button("previewFitScreenButton"))
        fitScreen->setChecked(true);
    if (QAbstractButton* fitWidth = button("previewFitWidthButton"))
        fitWidth->setEnabled(preview->fitWidthUseful());
}

void Tracelon8_3D::on_previewFitScreenButton_clicked()
{
    m_ui.printPreviewFrame->fitScreen();
}

void Tracelon8_3D::on_previewFitWidthButton_clicked()
{
    m_ui.printPreviewFrame->fitWidth();
}

void Tracelon8_3D::on_pdfPreviewSettingsButton_clicked()
{
    Field::PdfSettingsDialog dialog(this);
    // A cancelled dialog leaves the preview as it is.
    if (Field::runDialog(dialog) == QDialog::Accepted)
        m_ui.printPreviewFrame->applyProfileEndingSettings();
}

void Tracelon8_3D::on_fileOpenButton_clicked()
{
    m_cmdStack->cancelAll();
    showPage(FieldCore::kOpenFilePage, true);
}

void Tracelon8_3D::on_fileTransferButton_clicked()
{
    m_cmdStack->cancelAll();
    // The screen is built before its page is shown and filled afterwards, so init finds it in
    // place.
    setUpTransferScreen();
    showPage(FieldCore::kTransferPage, true);
    // A form test's window has no device projects to list, and a window without the device host
    // no services that the screen needs.
    if (FieldCore::hasDeviceFolders() && hasHost())
        m_transferScreen->init();
}

std::unique_ptr<TqnSD::MsrAttrList> Tracelon8_3D::projectInformationCopy(const QString& project) const
{
    // The sources are tried in order: attributes handed over, then the named project, then the
    // project of the open measurement when the name is empty. The caller owns the result, and
    // changing it does not touch the handed-over list.
    if (m_handOver && m_handOver->projectAttributes)
        return std::make_unique<TqnSD::MsrAttrList>(*m_handOver->projectAttributes);
    QString name = project;
    if (name.isEmpty() && m_measurement && m_measurement->project())
        name = QString::fromUtf16(m_measurement->project());
    return FieldTransfer::loadProjectAttributes(name);
}

void Tracelon8_3D::setUpTransferScreen()
{
    // Built at the first visit and kept. Running the rest twice would add a second screen and
    // connect the device events again.
    if (m_transferScreen)
        return;
    // A layout already on the frame is used again, because a widget takes just one; the new one
    // installs itself through its parent argument.
    auto* layout
        = m_ui.transferFileFrame->layout() ? m_ui.transferFileFrame->layout() : new QVBoxLayout(m_ui.transferFileFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    m_transferScreen = new FieldTransfer::TransferFileFrame(m_ui.transferFileFrame);
    layout->addWidget(m_transferScreen);
    m_transferScreen->closed = [this] { showPage(FieldCore::kSplashPage, true); };
    m_transferScreen->openSettings = [this] { guarded([this] { openSetupOn(Field::kTransferSettings); }); };
    if (hasHost()) {
        m_transferScreen->setServices(m_services);
        // The screen is the receiver, so Qt cuts these connections when it is destroyed.
        if (m_services->devNotifier)
            connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbDiskEvent, m_transferScreen,
                &FieldTransfer::TransferFileFrame::diskMounted);
        if (m_services->cifsMount)
            connect(m_services->cifsMount.get(), &Tqn::Ipc::CifsMount::mntEvent, m_transferScreen,
                &FieldTransfer::TransferFileFrame::netMntEvent);
    }
}

// ---------------------------------------------------------------- closing a measurement

bool Tracelon8_3D::closeMeasuring()
{
    // True means that no measurement is open any more, also when there was none to begin with.
    // False means that the user cancelled or the save failed, and the measurement stays open on
    // its page.
    m_cmdStack->cancelAll();
    if (!m_measurement)
        return true;
    if (m_measurement->isModified()) {
        const int answer
            = Kit::MsgBox::warning(this, tr("Model Modified"), tr("The measurement has not been saved.\nSave it now?"),
                Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
        // Anything but Yes or No counts as a cancel, also a box closed without an answer.
        if (answer != Kit::MsgBox::Yes && answer != Kit::MsgBox::No)
            return false;
        if (answer == Kit::MsgBox::Yes && !saveCurrentMeasurement())
            return false;
    }
    endMeasuring();
    // The drawing holds a plain pointer to the model, so highlight, selection and model are taken
    // from it before the measurement is dropped below. A drawing that shows another model keeps
    // it.
    if (m_ui.drawingFrame->model() == m_measurement.get()) {
        (void)m_ui.drawingFrame->clearHighlight();
        if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
            selection->clear();
        m_ui.drawingFrame->setModel(nullptr);
    }
    m_ui.drawingFrame->update();
    setMeasurement(nullptr);
    showPage(FieldCore::kSplashPage, true);
    return true;
}

// ---------------------------------------------------------------- special pages

void Tracelon8_3D::setUpSpecialPages()
{
    // The entries may still be empty at this point; the buttons that need them then start out
    // disabled.
    updateSpecialModeButtons();
}

void Tracelon8_3D::setSpecialModes(SpecialModeEntries entries)
{
    // The whole set is replaced: an entry missing from the new one disables its buttons again,
    // even if the old set had it.
    m_specialModes = std::move(entries);
    updateSpecialModeButtons();
}

void Tracelon8_3D::updateSpecialModeButtons()
{
    for (const wp::ButtonNeeds& b : wp::kButtonNeeds) {
        if (auto* button = findChild<QAbstractButton*>(QLatin1StringView(b.button)))
            button->setEnabled(wp::buttonUsable(b.button, m_specialModes));
    }
    // The survey's next button also depends on the measured targets, so the state the loop gave it
    // is decided again here.
    onMsrSurveyDataChanged();
    // Buttons of commands not built yet stay off whatever their page offers.
    disableUnbuiltEntries();
}

void Tracelon8_3D::removeEmptyLayers(bool lastOnly)
{
    if (!m_measurement)
        return;
    TqnSD::MsrLayerList& layers = m_measurement->layers();
    // Runs from the back, so that a removal does not shift the layers still to be looked at. With
    // A empty, B filled and C empty, C goes, B stays and A goes.
    for (int32_t i = layers.count() - 1; i >= 0; --i) {
        // The count is read anew each time, which keeps one layer in the measurement: of three
        // empty ones the last two go and the first stays.
        if (layers.count() > 1 && wp::isEmptyLayer(layers[i]))
            (void)m_measurement->removeLayer(i);
        // With lastOnly the loop ends after the last layer, whether it was removed or not.
        if (lastOnly)
            break;
    }
}

// Tube measuring.

void Tracelon8_3D::on_msrTubeDeleteButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    FieldCommands::Command* c = command("CommandTubeDelete");
    if (!c || !e.isTubeState || !e.prepareTubeCommand)
        return;
    if (e.isTubeState(*this))
        e.prepareTubeCommand(*this, *c);
    // Started whatever the state: the command keeps what it was given before.
    m_cmdStack->startCommand(c, false);
}

// Unlike deleting, setting the order starts nothing outside the tube state. The command is
// prepared before it starts, since it works with what it was given.
void Tracelon8_3D::on_msrTubeSetOrderButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    FieldCommands::Command* c = command("CommandTubeOrder");
    if (!c || !e.isTubeState || !e.prepareTubeCommand || !e.isTubeState(*this))
        return;
    e.prepareTubeCommand(*this, *c);
    m_cmdStack->startCommand(c, false);
}

void Tracelon8_3D::on_msrTubeCloseButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    // The check data is updated first, so that closeMeasuring asks about and saves a measurement
    // that already contains it.
    if (e.isTubeState && e.updateTubeCheckData && e.isTubeState(*this))
        e.updateTubeCheckData(*this);
    (void)closeMeasuring();
}

void Tracelon8_3D::on_msrTubeNextButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    // Asks the table again, so the entries called below are known to be set however the handler is
    // reached.
    if (!wp::buttonUsable("msrTubeNextButton", e))
        return;
    if (e.isTubeState(*this)) {
        // A refused section keeps the user in measuring: nothing has been ended or saved yet.
        if (!e.tubeNextSection(*this))
            return;
        e.updateTubeCheckData(*this);
    }
    m_cmdStack->cancelAll();
    endMeasuring();
    // Empty layers go before the save, so the file does not contain them.
    removeEmptyLayers(false);
    if (!saveIfModified())
        return;
    // The history ends with the saved measurement, so steps of measuring cannot be undone from the
    // check page. The edit buttons are updated afterwards to reflect that.
    if (m_measurement)
        m_measurement->undoStack().clear();
    updateEditButtons();
    showPage(FieldCore::kTubeCheckPage, true);
    // The page is shown first and then filled. The entry returns the number of sections, and
    // comparing needs two: 1 disables the compare button, 2 enables it.
    const int sections = e.showTubeCheck(*this, true);
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("tubeCheckInspectButton")))
        b->setChecked(true);
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("tubeCheckCompareButton")))
        b->setEnabled(sections > 1);
}

// Tube check page.

void Tracelon8_3D::on_tubeCheckMeasureButton_clicked()
{
    m_cmdStack->cancelAll();
    // The check page's data is let go once measuring has started; if it does not start, the page
    // keeps what it shows.
    if (startMeasuring(FieldCore::kTubeMsrPage) && m_specialModes.showTubeCheck)
        (void)m_specialModes.showTubeCheck(*this, false);
}

void Tracelon8_3D::on_tubeCheckReportButton_clicked()
{
    enterReportPages(FieldCore::kReportSketchPage);
}

void Tracelon8_3D::on_tubeCheckCloseButton_clicked()
{
    // Whatever the answer, the frame lets go of the data it showed: a closed measurement has done
    // so as it went.
    if (!closeMeasuring() || m_measurement)
        releaseTubeCheckPage();
}

void Tracelon8_3D::releaseTubeCheckPage()
{
    // One entry serves both ways: true fills the check page, false lets its data go. The returned
    // number matters just when filling.
    if (m_specialModes.showTubeCheck)
        (void)m_specialModes.showTubeCheck(*this, false);
}

// Stairs measuring.

void Tracelon8_3D::on_msrStairsLeapButton_clicked()
{
    m_cmdStack->cancelAll();
    showPage(FieldCore::kLeapPage, true);
}

void Tracelon8_3D::on_msrSurveyLeapButton_clicked()
{
    m_cmdStack->cancelAll();
    showPage(FieldCore::kLeapPage, true);
}

void Tracelon8_3D::on_msrStairsSettingsButton_clicked()
{
    // The layer page works on a measurement, so without one the running command is not cancelled
    // either.
    if (!m_measurement)
        return;
    m_cmdStack->cancelAll();
    showPage(FieldCore::kLayerPage, true);
}

void Tracelon8_3D::on_msrSurveySettingsButton_clicked()
{
    // Both modes set their layers on the same page.
    on_msrStairsSettingsButton_clicked();
}

void Tracelon8_3D::on_msrStairsIdentifyButton_clicked()
{
    FieldCommands::Command* identify = command("CommandStairsIdentify");
    // Two commands work together: identifying runs as the base, and a selection on top of it
    // supplies the picks. Without a selection command the base is taken back, as it would
    // otherwise wait for picks that nobody makes.
    if (!identify || !m_cmdStack->startBaseCommand(identify))
        return;
    if (FieldCommands::Command* select = lastSelectionCommand())
        m_cmdStack->startCommand(select, false);
    else
        m_cmdStack->cancelBaseCommand();
}

void Tracelon8_3D::on_msrStairsWalklineButton_clicked()
{
    FieldCommands::Command* c = command("CommandStairsWalkline");
    if (!c || !m_specialModes.prepareWalklineCommand)
        return;
    // The preparation needs a controller; the command is started with or without one.
    if (m_controller)
        m_specialModes.prepareWalklineCommand(*this, *c);
    m_cmdStack->startCommand(c, false);
}

void Tracelon8_3D::on_msrReferenceButton_clicked(bool checked)
{
    m_cmdStack->cancelAll();
    // Unchecking the button means stopping, and the cancel above has done that.
    if (!checked)
        return;
    const SpecialModeEntries& e = m_specialModes;
    // 0 picks points and 1 uses a reference model. -1, given here for a missing entry, matches
    // neither branch, so the button is released below.
    const int method = e.chooseReferenceMethod ? e.chooseReferenceMethod(*this) : -1;
    FieldCommands::Command* c = nullptr;
    if (method == 0)
        c = command("CommandReferenceSelectPoints");
    else if (method == 1 && e.prepareSurveyCommand) {
        c = command("CommandReferenceModel");
        if (c)
            e.prepareSurveyCommand(*this, *c, m_services);
    }
    // Nothing runs after a cancel or with neither method: the button must not stay checked.
    if (!c || !m_cmdStack->startCommand(c, false))
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("msrReferenceButton")))
            b->setChecked(false);
}

void Tracelon8_3D::on_msrTargetButton_clicked()
{
    FieldCommands::Command* c = command("CommandTargetPoints");
    if (!c || !m_specialModes.prepareSurveyCommand)
        return;
    // The command receives the window and the services before it starts, which is why a missing
    // entry stops the handler earlier.
    m_specialModes.prepareSurveyCommand(*this, *c, m_services);
    m_cmdStack->startCommand(c, false);
}

void Tracelon8_3D::on_msrStairsEditButton_clicked()
{
    m_cmdStack->cancelAll();
    endMeasuring();
    if (m_measurement && m_specialModes.incrementStairsModCount) {
        // Counted before the save, so that the saved measurement contains the new number.
        m_specialModes.incrementStairsModCount(*m_measurement);
        // A last layer without points is the one measuring opened next; it goes before editing.
        removeEmptyLayers(true);
        (void)saveIfModified();
    }
    showPage(FieldCore::kEditPage, false);
}

void Tracelon8_3D::on_msrStairsNextButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("msrStairsNextButton", e))
        return;
    m_cmdStack->cancelAll();
    if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
        selection->clear();
    // Saving comes before fitting, and either one failing leaves the user on the measuring page
    // with measuring still running, because it is ended just below.
    if (!saveIfModified() || !e.fitStairs(*this, m_measurement.get()))
        return;
    endMeasuring();
    e.showStairsModelPage(*this);
    showPage(FieldCore::kStairsPage, true);
}

void Tracelon8_3D::on_msrStairsCloseButton_clicked()
{
    m_cmdStack->cancelAll();
    if (!m_measurement)
        return;
    // applyStairsSettings reads the checked stairs button to learn which result is in use; the
    // close button is not among the four it asks about.
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("stairsCloseButton")))
        b->setChecked(true);
    (void)closeMeasuring();
}

// Stairs page.

void Tracelon8_3D::recheckStairsTab()
{
    // Used when a pressed button led nowhere: the check mark returns to the tab that is really on
    // view. If the entry is missing, that is taken to be the model tab.
    const bool check = m_specialModes.stairsCheckTabShown && m_specialModes.stairsCheckTabShown(*this);
    if (auto* b = findChild<QAbstractButton*>(
            check ? QStringLiteral("stairsCheckButton") : QStringLiteral("stairsModelButton")))
        b->setChecked(true);
}

bool Tracelon8_3D::saveFittedStairs()
{
    const SpecialModeEntries& e = m_specialModes;
    // The fitted measurement is made current for the save, then the measured one again.
    // The save shows what it writes; the drawing goes back to what it showed, so that it never
    // keeps the fitted measurement the frame may delete.
    TqnSD::MsrDataModel* shown = m_ui.drawingFrame->model();
    std::unique_ptr<TqnSD::MsrDataModel> measured = std::move(m_measurement);
    // Assigned directly and not through setMeasurement, because the exchange lasts just for the
    // save and the window is not to adopt the fitted model.
    m_measurement = e.exchangeStairsModels(*this, std::move(measured));
    // Put back on every way out, a throw of the save too: otherwise the window would keep the
    // fitted measurement as its own and a later save would write it.
    struct Restore {
        Tracelon8_3D& window;
        TqnSD::MsrDataModel* shown;
        ~Restore()
        {
            std::unique_ptr<TqnSD::MsrDataModel> back
                = window.m_specialModes.exchangeStairsModels(window, std::move(window.m_measurement));
            window.m_measurement = std::move(back);
            if (window.m_ui.drawingFrame->model() != shown)
                window.m_ui.drawingFrame->setModel(shown);
        }
    } restore { *this, shown };
    // The result is settled before Restore's destructor exchanges the models back, so the caller
    // gets the outcome of saving the fitted one.
    return saveCurrentMeasurement();
}

namespace {

// The page history up to its last entry of the page, with that entry replaced (or kept when
// replacement is the page itself); everything after it dropped. No entry: unchanged.
void cutHistoryAt(FieldCore::FieldWindow& window, int page, int replacement)
{
    // Works on a copy, which is written back below by clearing the history and pushing the pages
    // in their old order.
    std::vector<int> history = window.pageHistory();
    const auto last = std::find(history.rbegin(), history.rend(), page);
    if (last == history.rend())
        return;
    // base() of a reverse iterator points one past the element found. For pages 1, 5, 7, 9 and
    // page 7 it points at 9: 9 is erased, and 7, now the last, takes the replacement.
    history.erase(last.base(), history.end());
    history.back() = replacement;
    window.clearPageHistory();
    for (int p : history)
        window.pushPage(p);
}

} // namespace

void Tracelon8_3D::applyStairsSettings()
{
    const SpecialModeEntries& e = m_specialModes;
    // A setting never stored counts as true.
    const bool fitIdeal = QSettings().value(QLatin1String(Field::Keys::kStairsFitIdeal), true).toBool();
    auto stairsButton = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1String(name)); };
    auto isChecked = [&](const char* name) {
        QAbstractButton* b = stairsButton(name);
        return b != nullptr && b->isChecked();
    };
    auto check = [&](const char* name) {
        if (QAbstractButton* b = stairsButton(name))
            b->setChecked(true);
    };
    // All states are read before anything is changed, since the branches below check other buttons
    // and the decision must rest on what was in use at the start.
    const bool finish = isChecked("stairsFinishButton");
    const bool report = isChecked("stairsReportButton");
    const bool checkPage = isChecked("stairsCheckButton");
    const bool inUse = finish || report || checkPage || isChecked("stairsModelButton");
    // The branches below borrow from three handlers, so the needs of all three must be met. With
    // no stairs button checked nothing is fitted, and just the visibility at the end is updated.
    if (inUse && wp::buttonUsable("stairsFinishButton", e) && wp::buttonUsable("stairsReportButton", e)
        && wp::buttonUsable("stairsMeasureButton", e)) {
        // Finish: the window edits the treads model; it goes back to the frame for the fit.
        const TqnSD::MsrDataModel* edited = finish ? m_measurement.get() : nullptr;
        // After this m_measurement is the measured staircase, which the fit needs. The address of
        // the treads was noted before, because the exchange takes them out of the window.
        if (finish)
            exchangeStairsMeasurement();
        if (!e.fitStairs(*this, m_measurement.get())) {
            // Without a fit no stairs result can be shown, so measuring takes over. The stairs
            // entry in the history becomes the measuring page, otherwise going back would lead to
            // a result that is gone.
            check("stairsMeasureButton");
            on_stairsMeasureButton_clicked();
            cutHistoryAt(*this, FieldCore::kStairsPage, FieldCore::kStairsMsrPage);
        }
        else if (!checkPage) {
            if (finish) {
                // Not built again (the user kept the edited treads, or the build stopped): the
                // treads are edited on as they were.
                if (buildStairsStone() || (edited != nullptr && e.fittedStairs(*this) == edited)) {
                    // The second exchange brings the treads back into the window. The noted
                    // address is compared and not followed, as a new build may have replaced the
                    // model behind it.
                    exchangeStairsMeasurement();
                }
                else {
                    // There are no treads to edit, so the model tab takes their place. The history
                    // keeps its stairs entry and loses what came after it.
                    check("stairsModelButton");
                    e.showStairsModelPage(*this);
                    cutHistoryAt(*this, FieldCore::kStairsPage, FieldCore::kStairsPage);
                }
            }
            else if (report && buildStairsStone()) {
                // The same two steps as behind the report button, so that sketches and report
                // match the stone just built. If the build stops, neither is written.
                e.generateStepSketches(*this);
                e.writeFittingReport(*this);
            }
        }
        else if (!fitIdeal || !e.checkParameterLimits(*this)) {
            // The check tab needs the ideal fit and values within the limits; when either is
            // missing the model tab replaces it.
            check("stairsModelButton");
            e.showStairsModelPage(*this);
        }
    }
    // Applied even when no stairs result is in use, so the button follows the setting in any case.
    if (QAbstractButton* b = stairsButton("stairsCheckButton"))
        b->setVisible(fitIdeal);
}

void Tracelon8_3D::on_stairsCheckButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("stairsCheckButton", e))
        return;
    if (e.checkParameterLimits(*this)) {
        e.showStairsCheckPage(*this);
        return;
    }
    // Values outside the limits keep the check page closed, and the check mark goes from the
    // pressed button to the model tab.
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("stairsModelButton")))
        b->setChecked(true);
}

void Tracelon8_3D::on_stairsMeasureButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("stairsMeasureButton", e))
        return;
    const TqnSD::MsrDataModel* fitted = e.fittedStairs(*this);
    // Just the fitted model is asked about, since measuring goes on with the measured one. An
    // answer of No continues without saving.
    if (fitted && fitted->isModified()) {
        const int answer = Kit::MsgBox::question(this, tr("Save changes"),
            tr("Would you like to save the changes you have made to the finished model?"), Kit::MsgBox::Yes,
            Kit::MsgBox::No, Kit::MsgBox::Cancel);
        if (answer != Kit::MsgBox::Yes && answer != Kit::MsgBox::No) {
            recheckStairsTab();
            return;
        }
        // A failed save is treated like a cancel: the fitted model stays, with the tab on view
        // checked again.
        if (answer == Kit::MsgBox::Yes && !saveFittedStairs()) {
            recheckStairsTab();
            return;
        }
    }
    m_cmdStack->cancelAll();
    // The fit is called with null once measuring has started. If it does not start, the fitted
    // stairs are left as they are for the tab that is checked again.
    if (startMeasuring(FieldCore::kStairsMsrPage))
        (void)e.fitStairs(*this, nullptr);
    else
        recheckStairsTab();
}

void Tracelon8_3D::exchangeStairsMeasurement()
{
    // Each call swaps the two sides: after the first the window holds the other model, after the
    // second its former one. Applying the settings to finished stairs relies on this, calling it
    // before the fit and again after the build.
    m_cmdStack->cancelAll();
    // The picks point into the model that leaves the window here.
    (void)m_ui.drawingFrame->clearHighlight();
    clearDrawingSelection();
    std::unique_ptr<TqnSD::MsrDataModel> leaving = std::move(m_measurement);
    // The observer belongs to the window, and changes to a model it no longer holds are not to
    // reach it.
    if (leaving)
        leaving->setChangeObserver(nullptr);
    setMeasurement(m_specialModes.exchangeStairsModels(*this, std::move(leaving)));
}

bool Tracelon8_3D::buildStairsStone()
{
    const SpecialModeEntries& e = m_specialModes;
    // The steps stop at the first refusal. The limits come first, so values outside them are never
    // stored in the steps.
    if (!e.checkParameterLimits(*this))
        return false;
    // Stored before the margins are checked and before the save, so both work with the values
    // typed last.
    e.storeStepAttributes(*this);
    // The margins are those the stone gets: none of it is built inside the concrete unasked.
    if (!e.checkStoneMargins(*this))
        return false;
    // What was typed on the stairs page is now in the measured staircase only: it is saved before
    // the stone is built, so that its file holds the values the stone has (Finish then edits the
    // treads model in its place) and the treads are kept beside that file.
    if (!saveIfModified())
        return false;
    // The callers go on to editing or to the report just on true; the two button handlers
    // otherwise put the check mark back.
    return e.buildTreadsAndRisers(*this);
}

void Tracelon8_3D::on_stairsFinishButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("stairsFinishButton", e))
        return;
    // The window still holds the measured staircase here, so after a refusal there is nothing to
    // exchange back.
    if (!buildStairsStone()) {
        recheckStairsTab();
        return;
    }
    exchangeStairsMeasurement();
    // The stairs page goes into the history before editing opens. It is the way back from there,
    // and the entry that cutHistoryAt looks for when the settings change meanwhile.
    pushPage(m_currentPage);
    showPage(FieldCore::kEditPage, true);
}

void Tracelon8_3D::on_stairsReportButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("stairsReportButton", e))
        return;
    if (!buildStairsStone()) {
        recheckStairsTab();
        return;
    }
    // Sketches and report are made before the report pages open, since those show the measurement
    // as it stands.
    e.generateStepSketches(*this);
    e.writeFittingReport(*this);
    enterReportPages(FieldCore::kReportSketchPage);
}

void Tracelon8_3D::on_stairsCloseButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!wp::buttonUsable("stairsCloseButton", e))
        return;
    // closeMeasuring looks at m_measurement alone. Here the fitted model may have unsaved changes
    // too, so this handler asks once for both.
    const TqnSD::MsrDataModel* fitted = e.fittedStairs(*this);
    if ((m_measurement && m_measurement->isModified()) || (fitted && fitted->isModified())) {
        const int answer
            = Kit::MsgBox::warning(this, tr("Model Modified"), tr("The measurement has not been saved.\nSave it now?"),
                Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
        if (answer != Kit::MsgBox::Yes && answer != Kit::MsgBox::No) {
            recheckStairsTab();
            return;
        }
        // Yes saves what changed: an unchanged staircase or treads file is left as it is.
        if (answer == Kit::MsgBox::Yes) {
            // The measured staircase is saved first, then the fitted one. If either save fails,
            // nothing is closed.
            if (m_measurement && m_measurement->isModified() && !saveCurrentMeasurement())
                return;
            if (fitted && fitted->isModified() && !saveFittedStairs())
                return;
        }
    }
    endMeasuring();
    // The drawing lets go of its model before the fit and the measurement are given up, as it
    // would otherwise point at a model that is gone.
    m_ui.drawingFrame->setModel(nullptr);
    (void)e.fitStairs(*this, nullptr);
    setMeasurement(nullptr);
    showPage(FieldCore::kSplashPage, true);
}

// Survey.

void Tracelon8_3D::onMsrSurveyDataChanged()
{
    auto* next = findChild<QAbstractButton*>(QStringLiteral("msrSurveyNextButton"));
    if (!next)
        return;
    const SpecialModeEntries& e = m_specialModes;
    // The order of the tests matters: surveyTargetsComplete is called once the table has shown
    // that it is set and a measurement exists. Without one of these the button is disabled.
    next->setEnabled(wp::buttonUsable("msrSurveyNextButton", e) && m_measurement && e.surveyTargetsComplete(*this));
}

void Tracelon8_3D::on_msrSurveyNextButton_clicked()
{
    const SpecialModeEntries& e = m_specialModes;
    if (!m_measurement || !wp::buttonUsable("msrSurveyNextButton", e) || !e.surveyTargetsComplete(*this))
        return;
    // This entry is optional and not in the table, hence its own test. The deviations are stored
    // before measuring ends and the statistics are shown.
    if (e.storeTargetPointDeviations)
        e.storeTargetPointDeviations(*this);
    endMeasuring();
    showPage(FieldCore::kSurveyPage, true);
    // Filled after the page is shown, as with the tube check.
    e.showSurveyStatistics(*this);
}

void Tracelon8_3D::on_surveyStatisticsBackButton_clicked()
{
    (void)startMeasuring(FieldCore::kSurveyMsrPage);
}

void Tracelon8_3D::on_msrSurveyCloseButton_clicked()
{
    (void)closeMeasuring();
}

void Tracelon8_3D::on_surveyStatisticsCloseButton_clicked()
{
    (void)closeMeasuring();
}

} // namespace FieldShell
