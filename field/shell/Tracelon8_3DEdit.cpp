// The edit page of the window and the tools it starts: undo, redo, continue, close and capture
// sketch; every entry of the drawing menus and the view tools started through the command stack,
// with the raw-data question, the base commands fed by a selection, the selection modes and the
// window's reaction when a command starts or is cancelled.

#include "shell/Guarded.h"
#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/CommandSelect.h"
#include "core/PageId.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/ExternalDevicesController.h"
#include "projects/MeasurementSaving.h"

#include "base/Exceptions.h"
#include "base/files/FileTypes.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrUndo.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>

#include <array>
#include <cstring>
#include <memory>
#include <optional>

namespace FieldShell {

namespace {
namespace window_edit {

// The select menu's entry of each selection kind 2 to 6.
constexpr std::array<const char*, 5> kSelectEntries
    = { "elementButton", "contourButton", "layerButton", "freeButton", "allButton" };

// The view commands run over the drawing commands; their cancellation changes nothing else.
constexpr std::array<const char*, 5> kViewCommands
    = { "CommandRotate", "CommandPan", "CommandZoom", "CommandZoomAll", "CommandSelPlane" };

// The measurement as stored; none when it cannot be written.
std::optional<QByteArray> storedBytes(const TqnSD::MsrDataModel& model)
{
    Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(model);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

} // namespace window_edit
} // namespace

namespace we = window_edit;

void Tracelon8_3D::setUpEditPage()
{
    connect(m_cmdStack.get(), &FieldCommands::CmdStack::startingCommand, this,
        [this](FieldCommands::Command* c) { guarded([&] { commandStarting(c); }); });
    connect(m_cmdStack.get(), &FieldCommands::CmdStack::commandCancelled, this,
        [this](FieldCommands::Command* c) { guarded([&] { commandCancelled(c); }); });
    // The tube page's undo and redo are the edit page's.
    if (QAbstractButton* undo = windowButton("msrTubeUndoButton"))
        connect(undo, &QAbstractButton::clicked, this, [this] { guarded([this] { on_editUndoButton_clicked(); }); });
    if (QAbstractButton* redo = windowButton("msrTubeRedoButton"))
        connect(redo, &QAbstractButton::clicked, this, [this] { guarded([this] { on_editRedoButton_clicked(); }); });
    // The edit page's information is the measuring pages' one.
    if (QAbstractButton* info = windowButton("editInfoButton"))
        connect(info, &QAbstractButton::clicked, this, [this] { guarded([this] { showMeasurementInfo(); }); });
}

// ---- the ways of starting

void Tracelon8_3D::startTool(FieldCommands::Command* command)
{
    if (command)
        m_cmdStack->startCommand(command, true);
}

void Tracelon8_3D::startToolWithMeasurement(FieldCommands::Command* command)
{
    if (m_measurement)
        startTool(command);
}

void Tracelon8_3D::startBaseWithSelection(FieldCommands::Command* base)
{
    if (!base || !m_cmdStack->startBaseCommand(base))
        return;
    FieldCommands::CommandSelect* selection = nullptr;
    if (base == command("CommandMinRect")) {
        // A rectangle round single elements or a free area makes no sense: contours at least.
        selection = getLastSelectionMode(
            { FieldCommands::CommandSelect::ElementMode, FieldCommands::CommandSelect::FreeMode });
        disableSelectMode(FieldCommands::CommandSelect::ElementMode);
        disableSelectMode(FieldCommands::CommandSelect::FreeMode);
    }
    else {
        // The colour and profile commands ask their choice on activation; a cancelled choice
        // ends them before anything is selected.
        if ((base == command("CommandColor") || base == command("CommandCtProfile"))
            && base->property("cancelled").toBool()) {
            m_cmdStack->cancelBaseCommand();
            return;
        }
        selection = lastSelectionCommand();
    }
    if (selection)
        m_cmdStack->startCommand(selection, false);
}

void Tracelon8_3D::startSelection(int kind)
{
    if (!m_measurement)
        return;
    FieldCommands::Command* selection = command("CommandSelect", kind);
    if (!selection)
        return;
    // The flatness check takes its points from a selection and ends with a new one.
    FieldCommands::Command* flatness = command("CommandQcFlatness");
    const bool cancelBase
        = flatness && (m_cmdStack->baseCommand() == flatness || m_cmdStack->suspendedBaseCommand() == flatness);
    m_cmdStack->startCommand(selection, cancelBase);
    if (kind == FieldCommands::CommandSelect::AllMode)
        m_cmdStack->cancelBaseCommand();
}

void Tracelon8_3D::startView(FieldCommands::Command* view)
{
    if (!view)
        return;
    if (m_measurement)
        m_measurement->updateProjection();
    m_cmdStack->startCommand(view, true);
}

bool Tracelon8_3D::rawDataAgrees(FieldCommands::Command* command, const QString& what)
{
    // Pressed again while it runs: it ends, without the question.
    if (command && m_cmdStack->topCommand() == command)
        return true;
    return checkRawData(what);
}

void Tracelon8_3D::startAfterRawDataCheck(FieldCommands::Command* command, const QString& what)
{
    if (rawDataAgrees(command, what) && command)
        m_cmdStack->startCommand(command, true);
}

// ---- the edit page

void Tracelon8_3D::clearDrawingSelection()
{
    if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
        selection->clear();
    m_ui.drawingFrame->update();
}

void Tracelon8_3D::applyUndoRecord(bool undo)
{
    // A running command (a measuring one too) may hold parts of the state the record replaces;
    // a command that steps through its own records while it runs keeps running.
    if (m_cmdStack->undoCancelsCommands())
        m_cmdStack->cancelAll();
    if (!m_measurement)
        return;
    TqnSD::MsrUndoStack& records = m_measurement->undoStack();
    if (undo ? !records.canUndo() : !records.canRedo())
        return;
    clearDrawingSelection();
    // The pending record goes first; the record exchanges the measurement's state with its own.
    if (undo)
        (void)records.undo();
    else
        (void)records.redo();
    settleModifiedWithStoredFile();
    // The measuring states read the current contour from the measurement at every point, so
    // nothing of the state before the exchange is kept; the panels and the drawing read it anew.
    updateEditButtons();
    onModelChanged();
    m_ui.drawingFrame->update();
}

void Tracelon8_3D::settleModifiedWithStoredFile()
{
    // The history gives the measurement back the change flag of its step's start, but not the
    // information's flag that every edit sets too: undone back to the state the device's file
    // holds, it would still count as unsaved. Where the history says the start was clean, the
    // file tells: the same content is no change; another (an edit saved, then undone) is one.
    if (!m_measurement || m_handOver || m_measurement->isChanged())
        return;
    const QString file = FieldProjects::findMeasurementFile(
        QString::fromUtf16(m_measurement->project()), QString::fromUtf16(m_measurement->name()));
    if (file.isEmpty() || Tqn::fileKindOfName(QFileInfo(file).fileName()) != Tqn::FileKind::Measurement)
        return;
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> stored = TqnSD::loadMsrDataModel(QFileInfo(file));
    if (!stored)
        return;
    const std::optional<QByteArray> saved = we::storedBytes(**stored);
    const std::optional<QByteArray> shown = we::storedBytes(*m_measurement);
    if (!saved || !shown)
        return;
    if (*saved == *shown)
        m_measurement->clearModified();
    else
        m_measurement->setChanged(true);
}

void Tracelon8_3D::on_editUndoButton_clicked()
{
    applyUndoRecord(true);
}

void Tracelon8_3D::on_editRedoButton_clicked()
{
    applyUndoRecord(false);
}

void Tracelon8_3D::on_editContinueButton_clicked()
{
    const std::optional<int> page = popPage();
    if (!page) {
        // As the opened measurement's continue: its slot when the open page has one.
        if (metaObject()->indexOfSlot("on_openContinueButton_clicked()") >= 0)
            QMetaObject::invokeMethod(this, "on_openContinueButton_clicked", Qt::DirectConnection);
        else
            showPage(FieldCore::kOpenedMsrPage, true);
        return;
    }
    // Back from the treads that Finish handed out: they go back to the stairs frame and the
    // staircase is the window's again, so that Report, Finish and the settings work on the
    // staircase and take the treads up with their edits instead of building them anew.
    const SpecialModeEntries& e = m_specialModes;
    if (*page == FieldCore::kStairsPage && m_measurement && e.fittedStairs && e.exchangeStairsModels
        && e.fittedStairs(*this) == nullptr)
        exchangeStairsMeasurement();
    showPage(*page, false);
}

bool Tracelon8_3D::on_editCloseButton_clicked()
{
    m_cmdStack->cancelAll();
    if (m_measurement) {
        if (m_measurement->isModified()) {
            // What the workshop handed over cannot stay open here: it is saved or dropped.
            const int answer = Kit::MsgBox::warning(this, tr("Model Modified"),
                tr("The measurement has not been saved.\nSave it now?"), Kit::MsgBox::Yes, Kit::MsgBox::No,
                m_handOver ? 0 : int(Kit::MsgBox::Cancel));
            if (answer == Kit::MsgBox::Cancel)
                return false;
            if (answer == Kit::MsgBox::Yes && !saveCurrentMeasurement())
                return false;
        }
        if (m_ui.drawingFrame->model() == m_measurement.get()) {
            (void)m_ui.drawingFrame->clearHighlight();
            if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
                selection->clear();
            m_ui.drawingFrame->setModel(nullptr);
            m_ui.drawingFrame->update();
        }
        setMeasurement(nullptr);
    }
    (void)popPage();
    if (QAbstractButton* stairsClose = windowButton("stairsCloseButton"))
        stairsClose->setChecked(true);
    showPage(FieldCore::kSplashPage, true);
    return true;
}

void Tracelon8_3D::on_editCaptureSketchButton_clicked()
{
    FieldCommands::Command* capture = command("CommandCaptureSketch");
    if (!capture) {
        // Until the capture exists the button leads to the sketch page, as the report pages are
        // entered: the edit page kept to return to.
        enterReportPages(FieldCore::kReportSketchPage);
        return;
    }
    FieldCommands::Command* before = m_cmdStack->topCommand();
    // The capture does its work on activation and ends itself; the tool it interrupted resumes.
    if (m_cmdStack->startCommand(capture, true) && before && before != capture)
        m_cmdStack->startCommand(before, true);
}

void Tracelon8_3D::on_editDeleteButton_clicked()
{
    startBaseWithSelection(command("CommandDelete"));
}

void Tracelon8_3D::transformLayer_clicked()
{
    startToolWithMeasurement(command("CommandTransformLayer"));
}

// ---- reactions to the stack

void Tracelon8_3D::commandStarting(FieldCommands::Command* command)
{
    if (command && command->clearsSelectionOnStart())
        clearDrawingSelection();
}

void Tracelon8_3D::commandCancelled(FieldCommands::Command* cancelled)
{
    for (const char* name : we::kViewCommands) {
        FieldCommands::Command* view = command(name);
        if (view && view == cancelled)
            return;
    }
    FieldCommands::Command* top = m_cmdStack->topCommand();
    // The stack signals a base command's cancellation before it lets it go.
    if ((top && top != command("CommandMinRect")) || (cancelled && cancelled == m_cmdStack->baseCommand()))
        enableSelectModes();
}

// ---- selection modes

FieldCommands::CommandSelect* Tracelon8_3D::getLastSelectionMode(const QList<int>& excluded) const
{
    int mode
        = QSettings().value(QStringLiteral("LastSelectMode"), int(FieldCommands::CommandSelect::ElementMode)).toInt();
    if (excluded.contains(mode)) {
        mode = -1;
        for (int candidate : { int(FieldCommands::CommandSelect::ElementMode),
                 int(FieldCommands::CommandSelect::ContourMode), int(FieldCommands::CommandSelect::LayerMode) }) {
            if (!excluded.contains(candidate)) {
                mode = candidate;
                break;
            }
        }
        if (mode < 0)
            throw Ulv::IllegalStateException("Tracelon8_3D::getLastSelectionMode");
    }
    switch (mode) {
    case FieldCommands::CommandSelect::ContourMode:
    case FieldCommands::CommandSelect::LayerMode:
    case FieldCommands::CommandSelect::FreeMode:
        break;
    default:
        mode = FieldCommands::CommandSelect::ElementMode;
        break;
    }
    return static_cast<FieldCommands::CommandSelect*>(command("CommandSelect", mode));
}

FieldCommands::CommandSelect* Tracelon8_3D::lastSelectionCommand() const
{
    return getLastSelectionMode({});
}

void Tracelon8_3D::disableSelectMode(int kind)
{
    if (kind < FieldCommands::CommandSelect::ElementMode || kind > FieldCommands::CommandSelect::AllMode)
        throw Ulv::IllegalStateException("Tracelon8_3D::disableSelectMode");
    Kit::PopupMenu* menu = popupMenu("SelectPopupMenu");
    const char* name = we::kSelectEntries[static_cast<size_t>(kind - FieldCommands::CommandSelect::ElementMode)];
    if (QAbstractButton* entry = menu ? menu->findChild<QAbstractButton*>(QLatin1StringView(name)) : nullptr)
        menu->setItemEnabled(entry, false);
}

void Tracelon8_3D::enableSelectModes()
{
    Kit::PopupMenu* menu = popupMenu("SelectPopupMenu");
    if (!menu)
        return;
    for (const char* name : we::kSelectEntries) {
        if (QAbstractButton* entry = menu->findChild<QAbstractButton*>(QLatin1StringView(name)))
            menu->setItemEnabled(entry, true);
    }
}

// ---- the menus' entries

void Tracelon8_3D::editTrimButton_clicked()
{
    startTool(command("CommandTrim"));
}

void Tracelon8_3D::editExtendButton_clicked()
{
    startTool(command("CommandExtend"));
}

void Tracelon8_3D::editFilletButton_clicked()
{
    startTool(command("CommandFillet"));
}

void Tracelon8_3D::editImperfectTrimButton_clicked()
{
    startTool(command("CommandImperfectTrim"));
}

void Tracelon8_3D::editBreakButton_clicked()
{
    startTool(command("CommandBreak"));
}

void Tracelon8_3D::editOffsetButton_clicked()
{
    startTool(command("CommandOffset"));
}

void Tracelon8_3D::editSplitButton_clicked()
{
    startTool(command("CommandSplit"));
}

void Tracelon8_3D::editSplitPosButton_clicked()
{
    startTool(command("CommandSplitPos"));
}

void Tracelon8_3D::editAdjRadiusButton_clicked()
{
    startTool(command("CommandAdjRadius"));
}

void Tracelon8_3D::editColorButton_clicked()
{
    startBaseWithSelection(command("CommandColor"));
}

void Tracelon8_3D::editLayerButton_clicked()
{
    startTool(command("CommandLayer"));
}

void Tracelon8_3D::editTangentFilletButton_clicked()
{
    startToolWithMeasurement(command("CommandTangentFillet"));
}

void Tracelon8_3D::editCtProfileButton_clicked()
{
    startBaseWithSelection(command("CommandCtProfile"));
}

void Tracelon8_3D::editSeamButton_clicked()
{
    startToolWithMeasurement(command("CommandSeam"));
}

void Tracelon8_3D::createArcButton_clicked()
{
    startTool(command("CommandArc"));
}

void Tracelon8_3D::createCircleButton_clicked()
{
    startTool(command("CommandCircle"));
}

void Tracelon8_3D::createLineHorButton_clicked()
{
    startTool(command("CommandLine", 0));
}

void Tracelon8_3D::createLineVerButton_clicked()
{
    startTool(command("CommandLine", 1));
}

void Tracelon8_3D::createLineDiagButton_clicked()
{
    startTool(command("CommandLine", 2));
}

void Tracelon8_3D::createLinePerpButton_clicked()
{
    startTool(command("CommandLinePerp"));
}

void Tracelon8_3D::createLineAngleButton_clicked()
{
    startTool(command("CommandLineAngle"));
}

void Tracelon8_3D::createGravLineHorButton_clicked()
{
    startTool(command("CommandGravHorLine"));
}

void Tracelon8_3D::createRectButton_clicked()
{
    startTool(command("CommandRect"));
}

void Tracelon8_3D::createMinRectButton_clicked()
{
    startBaseWithSelection(command("CommandMinRect"));
}

void Tracelon8_3D::createBackSplashButton_clicked()
{
    startToolWithMeasurement(command("CommandCtBackSplash"));
}

void Tracelon8_3D::createGenRadiusButton_clicked()
{
    startToolWithMeasurement(command("CommandGenRadius"));
}

void Tracelon8_3D::createApproxCircleButton_clicked()
{
    startTool(command("CommandApproxCircle"));
}

void Tracelon8_3D::calcProjectionButton_clicked()
{
    startAfterRawDataCheck(command("CommandProjection"), tr("Cannot change Projection"));
}

void Tracelon8_3D::calcCompensationButton_clicked()
{
    startAfterRawDataCheck(command("CommandCompensation"), tr("Cannot change Compensation"));
}

void Tracelon8_3D::calcToleranceButton_clicked()
{
    startAfterRawDataCheck(command("CommandTolerance"), tr("Cannot change Tolerance"));
}

void Tracelon8_3D::calcOriginButton_clicked()
{
    startTool(command("CommandOrigin"));
}

void Tracelon8_3D::msrHorButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrDist", 0));
}

void Tracelon8_3D::msrVerButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrDist", 1));
}

void Tracelon8_3D::msrAlignedButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrDist", 2));
}

void Tracelon8_3D::msrRadiusButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrRadius"));
}

void Tracelon8_3D::msrLineAngleButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrAngleLines"));
}

void Tracelon8_3D::msrPlaneAngleButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrAnglePlanes"));
}

void Tracelon8_3D::msrAreaButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrArea"));
}

void Tracelon8_3D::msrLengthButton_clicked()
{
    startToolWithMeasurement(command("CommandMsrLength"));
}

void Tracelon8_3D::msrZLineButton_clicked()
{
    if (!m_measurement)
        return;
    FieldCommands::Command* zLines = command("CommandMsrZLine");
    if (rawDataAgrees(zLines, tr("Cannot check Z Lines")) && zLines)
        m_cmdStack->startCommand(zLines, true);
}

void Tracelon8_3D::dimAlignedButton_clicked()
{
    startToolWithMeasurement(command("CommandDimLinear", 2));
}

void Tracelon8_3D::dimHorButton_clicked()
{
    startToolWithMeasurement(command("CommandDimLinear", 0));
}

void Tracelon8_3D::dimVerButton_clicked()
{
    startToolWithMeasurement(command("CommandDimLinear", 1));
}

void Tracelon8_3D::dimRadiusButton_clicked()
{
    startToolWithMeasurement(command("CommandDimRadius"));
}

void Tracelon8_3D::dimAngleButton_clicked()
{
    startToolWithMeasurement(command("CommandDimAngle"));
}

void Tracelon8_3D::insertCutoutFromBaselineButton_clicked()
{
    startToolWithMeasurement(command("CommandInsertCutoutFromBaseline"));
}

void Tracelon8_3D::insertCutoutFromCenterlineButton_clicked()
{
    startToolWithMeasurement(command("CommandInsertCutoutFromCenterline"));
}

void Tracelon8_3D::insertFileButton_clicked()
{
    startToolWithMeasurement(command("CommandInsertFile"));
}

void Tracelon8_3D::on_connectTubeSectionsButton_clicked()
{
    startToolWithMeasurement(command("CommandConnectTubeSections"));
}

void Tracelon8_3D::on_extend3dLineButton_clicked()
{
    startToolWithMeasurement(command("CommandExtend3dLine"));
}

void Tracelon8_3D::on_tubeCenterLineButton_clicked()
{
    FieldCommands::Command* centreLine = command("CommandTubeCenterLine");
    if (!centreLine || !m_cmdStack->startBaseCommand(centreLine))
        return;
    if (FieldCommands::CommandSelect* selection = lastSelectionCommand())
        m_cmdStack->startCommand(selection, false);
}

void Tracelon8_3D::qcFlatnessButton_clicked()
{
    FieldCommands::Command* flatness = command("CommandQcFlatness");
    if (!rawDataAgrees(flatness, tr("Cannot check Flatness")) || !flatness)
        return;
    if (!m_cmdStack->startBaseCommand(flatness))
        return;
    if (FieldCommands::Command* pick = command("CommandSelect", FieldCommands::CommandSelect::RawPointMode))
        m_cmdStack->startCommand(pick, false);
}

void Tracelon8_3D::qcRelativePositionButton_clicked()
{
    // Whether tube bends may be checked is the command's own input, given when it exists.
    startTool(command("CommandQcRelativePosition"));
}

void Tracelon8_3D::selElementButton_clicked()
{
    startSelection(FieldCommands::CommandSelect::ElementMode);
}

void Tracelon8_3D::selContourButton_clicked()
{
    startSelection(FieldCommands::CommandSelect::ContourMode);
}

void Tracelon8_3D::selLayerButton_clicked()
{
    startSelection(FieldCommands::CommandSelect::LayerMode);
}

void Tracelon8_3D::selFreeButton_clicked()
{
    startSelection(FieldCommands::CommandSelect::FreeMode);
}

void Tracelon8_3D::selAllButton_clicked()
{
    startSelection(FieldCommands::CommandSelect::AllMode);
}

void Tracelon8_3D::selClearButton_clicked()
{
    clearDrawingSelection();
}

void Tracelon8_3D::viewRotateButton_clicked()
{
    startView(command("CommandRotate"));
}

void Tracelon8_3D::viewPanButton_clicked()
{
    startView(command("CommandPan"));
}

void Tracelon8_3D::viewZoomButton_clicked()
{
    startView(command("CommandZoom"));
}

void Tracelon8_3D::viewPlaneButton_clicked()
{
    startView(command("CommandSelPlane"));
}

void Tracelon8_3D::viewZoomFitButton_clicked()
{
    startView(command("CommandZoomAll"));
}

void Tracelon8_3D::viewDisplayButton_clicked()
{
    if (m_measurement)
        m_measurement->updateProjection();
    m_cmdStack->cancelAll();
    showPage(FieldCore::kViewModePage, true);
}

void Tracelon8_3D::on_pickPointButton_clicked()
{
    FieldCommands::Command* pick = command("CommandSelect", FieldCommands::CommandSelect::RawPointMode);
    if (!pick)
        return;
    if (m_cmdStack->topCommand() == pick) {
        // The pick stays on: the button does not turn it off.
        if (QAbstractButton* button = windowButton("pickPointButton"))
            button->setChecked(true);
        return;
    }
    while (FieldCommands::Command* top = m_cmdStack->topCommand()) {
        if (top == pick)
            break;
        m_cmdStack->finishTopCommand();
        // A finish that leaves the same command on top would loop for ever.
        if (m_cmdStack->topCommand() == top)
            break;
    }
}

void Tracelon8_3D::on_selRelPtButton_clicked()
{
    if (!m_measurement || !m_controller)
        return;
    auto* display = m_controller->findState<FieldMeasuring::CoordinateDisplayController>();
    auto* origin = static_cast<FieldCommands::CommandSelect*>(
        command("CommandSelect", FieldCommands::CommandSelect::RelativePointMode));
    if (!display || !origin)
        return;
    m_cmdStack->startCommand(origin, true);
    connect(origin, &FieldCommands::CommandSelect::picked, display,
        &FieldMeasuring::CoordinateDisplayController::setOrigin, Qt::UniqueConnection);
}

} // namespace FieldShell
