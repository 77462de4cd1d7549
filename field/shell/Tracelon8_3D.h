#pragma once
// The field program's one main window: its form, the popup menus and the command objects it
// owns and wires to their buttons, the page switch with each page's entry actions, the layer
// list beside the drawing, the end-user agreement, and the window slots the buttons reach.

#include "commands/CommandWindow.h"
#include "core/FieldWindow.h"
#include "drawing/DrawingFrame.h"
#include "kit/MainWindow.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPick.h"
#include "projects/InformationWindow.h"
#include "settings/SettingsWindow.h"
#include "shell/FieldHooks.h"
#include "shell/MainWindowForm.h"
#include "shell/SpecialModes.h"
#include "transfer/PdfDataItem.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QPixmap>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QPushButton;
class QTranslator;
class QTreeWidgetItem;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Kit {
class BlueToothPen;
class DisclaimerDlg;
class PopupMenu;
} // namespace Kit

namespace TqnSD {
class AppNetProfileList;
class MsrAttrList;
} // namespace TqnSD

namespace FieldTransfer {
class TransferFileFrame;
} // namespace FieldTransfer

namespace FieldMeasuring {
class CoordinateDisplayController;
class ExternalDevicesController;
class NewMsrFrame;
} // namespace FieldMeasuring
namespace FieldProjects {
class NewFileFrame;
}
namespace FieldCore {
struct DeviceBaseFolders;
}

namespace FieldCommands {
class CmdStack;
class Command;
class CommandSelect;
struct CommandRow;
} // namespace FieldCommands

namespace FieldShell {

class NewMeasurement;
class RemoteCtrlDlg;
class ScreenPlacement;

// What the workshop program handed over; its presence means the window edits for the workshop.
struct HandOverRecord {
    HandOverRecord();
    ~HandOverRecord();
    // The project information of the handed-over measurement, every definition immutable.
    std::unique_ptr<TqnSD::MsrAttrList> projectAttributes;
    // True: saving goes to the workshop's project; false: the bytes go back to the workshop.
    bool saveAllowed = false;
};

// The dimension look the view-mode page and the settings hand over.
struct DimensionSettings {
    int32_t arrowSize = 3;
    int32_t fontSize = 5;
    int32_t color = int32_t(0xFFFF0000u);
    int32_t decimals = 1;
    int32_t angleDecimals = 2;
};

// The dimension look of the workshop's dimension font size (points): font size (p - 2) / 2, at
// least 1 so that the text stays readable, and arrow size (font + 1) / 2 of the unclamped font.
DimensionSettings handedOverDimensions(int color, int fontPoints, int decimals, int angleDecimals);

// The host's network-share profiles, shares only; null when the host sent no list.
std::unique_ptr<TqnSD::AppNetProfileList> networkProfiles();
// "DimArrowSize", "DimFontSize", "DimColor" and "DimDecimals"; angles always with 2 decimals.
DimensionSettings readDimensionSettings();
// Unchecked, disabled, without icon and text.
void blankToolButton(QAbstractButton* button);
// Unchecks every button below the widget; nothing for null.
void uncheckChildButtons(QWidget* widget);
void setPanelBackground(QWidget* widget);
// Sets the program-wide dimension colour, number format (decimals, or inch fractions for -1
// unless the lengths are metric, which keep one decimal) and font size (2 x step + 2 points,
// within 8 to 18).
void applyDimensionSettings(const DimensionSettings& settings);
// The module an opened measurement is measured on in: tube (22) with tube-check data or a "tube
// radius" attribute that has a value, else stairs (24) with a "Stairs Floor" layer, else the
// standard module (20).
int continuingModule(const TqnSD::MsrDataModel& model);
// The open page's preview on a white picture of size: scaled to fit inside a 5-pixel margin.
QPixmap drawPreview(const QPixmap& preview, const QSize& size);

class Tracelon8_3D : public Kit::TracelonApplication::MainWindow,
                     public FieldCore::FieldWindow,
                     public FieldCommands::CommandWindow,
                     public Field::SettingsWindow,
                     public FieldProjects::InformationWindow,
                     public FieldTransfer::ProjectInformationSource {
    Q_OBJECT
public:
    // The reports' project information: what the workshop handed over, else the project's file
    // (an empty name: the open measurement's project).
    std::unique_ptr<TqnSD::MsrAttrList> projectInformationCopy(const QString& project) const override;
    // Without services (a form test) nothing is asked of the device host.
    Tracelon8_3D(Tqn::Ipc::ServiceProxies* services, QTranslator* translator, FieldHooks hooks = {});
    ~Tracelon8_3D() override;

    void showPage(int page, bool initialise) override;
    // The drawing a page shows: the leap pick pages' own, else the main drawing.
    FieldDrawing::DrawingFrame* drawingViewOf(int page) const;
    FieldDrawing::DrawingFrame* currentDrawingView() const;
    // The module and tool buttons as the arm and the program allow them (see the steps inside).
    void updateModuleButtons();
    // Whether the arm can level: its calibration is not the default one; asked of the host once.
    bool isLeveled();
    int currentPage() const override { return m_currentPage; }
    int previousPage() const { return m_previousPage; }
    void onModelChanged() override;
    void updateEditButtons() override;

    const Tracelon8_3DForm& form() const { return m_ui; }
    FieldCommands::CmdStack* commandStack() const { return m_cmdStack.get(); }
    // The command objects in creation order; null where the command is not built.
    const std::vector<std::unique_ptr<FieldCommands::Command>>& commands() const { return m_commands; }
    FieldCommands::Command* command(const char* name, int32_t kind = -1) const;
    // The popup menu of that class name; null when the program has none yet.
    Kit::PopupMenu* popupMenu(const char* className) const;

    // The measurement the window shows and owns; replacing it empties the layer visibility.
    TqnSD::MsrDataModel* measurement() const { return m_measurement.get(); }
    void setMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model);
    bool layerListDirty() const { return m_layerListDirty; }
    const QHash<QString, bool>& layerVisibility() const { return m_layerVisibility; }

    // The two top-bar labels of a page; "Tracelon" and nothing for an unknown one.
    static std::pair<QString, QString> pageLabels(int page);

    bool checkRawData(const QString& what);
    bool isLayerVisible(int layerIndex) const;
    void setLengthUnit(int unit) override;
    // What the settings screen's pages change in the running program.
    void setFlashScreen(bool on) override;
    bool flashScreen() const { return m_flashScreen; }
    void updateLanguage(const QString& language) override;
    void reloadMeasuringSettings() override;
    void endProgram(int code) override;
    void applyDisplayFormats(const QString& currency) override;
    bool hasNoValidCalibration() const override;
    QString disclaimerText() const;
    void showDisclaimer();
    // Lets the measurement go for the start page, after it was saved when changed; false, with
    // the measurement and everything else kept, when that save failed or was cancelled.
    [[nodiscard]] bool closeMeasurement();
    void updateLayerListVisibility();
    void updatePlanesMirroredWarning();
    void setMenuPage(int index, bool enabled);
    void setButtonPages(int viewIndex, int customIndex);
    // The measuring pages' link of the pen before they measure: the one caller of the linkPen
    // hook, kept for the pages that measure through it. While measuring, an inverted-pen tip
    // gets its state in the chain and loses it with a pen without one.
    bool applyCurrentPen();

    // Builds the measuring controller and its state chain for the module on the model (which
    // the window then shows), or refuses: the question about edited contours answered No, or
    // the index run cancelled. A refused start leaves the model and the window as they were.
    bool prepareMeasuring(TqnSD::MsrDataModel& model, int module);
    // The same for the window's own measurement, then its page.
    bool startMeasuring(int module);
    // Deletes the controller (which stops the point stream); nothing when none runs.
    void endMeasuring();
    // The device host ended under the running program: the measuring run ends, a changed
    // measurement is saved into the folders the host named last, the templater is told once what
    // was saved, and the program ends. Nothing more is asked of the host on the way.
    void deviceHostStopped(const FieldCore::DeviceBaseFolders& lastFolders);
    bool hostStopped() const { return m_hostStopped; }
    FieldMeasuring::ExternalDevicesController* measuringController() const { return m_controller.get(); }
    RemoteCtrlDlg* remoteControl() const { return m_remoteCtrlDlg; }
    // The smart pen of this measuring run; null when the pen in use has none or it failed.
    Kit::BlueToothPen* smartPen() const { return m_smartPen.get(); }

    // Saving (the save menus, the pages that leave the measurement, the close of the window).
    // Each answers whether the measurement is saved, or for saveIfModified whether the caller
    // may go on; failures have been told to the user.
    bool saveCurrentMeasurement();
    // The measurement written under the names; SaveAs where the question about another copy of
    // its file on the device was answered Save As: nothing is written, and the caller runs Save
    // As once.
    enum class FileWrite { Written, NotWritten, SaveAs };
    [[nodiscard]] FileWrite writeMeasurementFile(const QString& project, const QString& name);
    // Always false, after the error beep and "Save Failed", with the failure and what was saved
    // (target "<project>/<name>"; empty: the measurement's names) in the device's log.
    bool reportSaveFailure(const QString& text, const QString& target = QString());
    // True when nothing of that base name is in the project, or the user agreed to replace it
    // (the old files then go with the next write of that name).
    bool confirmReplaceFile(const QString& project, const QString& name, const QString& title);
    // Save As's dialog until a name is written or the dialog is cancelled; the measurement takes
    // the names written. "The measurement has been saved." only when tell is set.
    bool saveUnderAnotherName(bool tell);
    // The project's information file under "new"; an empty project is the measurement's.
    bool saveProjectInformation(TqnSD::MsrAttrList* list, const QString& project) override;
    // The information dialog over caller (the window when null), on a copy of the list.
    bool editInformation(QWidget* caller, TqnSD::MsrAttrList& list, bool isProjectInfo, bool allowSaveAsDefault,
        const QString& title) override;
    void setMenuAreaEnabled(bool enabled) override;

    // Adopts a measurement the open page loaded: remembered as the last used, given the device's
    // pens, then shown (a survey goes straight to measuring). Null does nothing.
    void openMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model);
    // Opens a stored door job on the door page with a new measurement carrying its names, and
    // remembers it as the last used; a job that does not read is reported and changes nothing.
    void initMsrDoorPage(const QString& path);

    // The selection command of the stored selection mode ("LastSelectMode", default element),
    // or of the first of element, contour and layer that is not excluded;
    // Ulv::IllegalStateException when all three are.
    FieldCommands::CommandSelect* getLastSelectionMode(const QList<int>& excluded) const;
    FieldCommands::CommandSelect* lastSelectionCommand() const;
    // The tube menu's tools; they become slots, connected by name, with the menu that holds
    // their buttons.
    void on_connectTubeSectionsButton_clicked();
    void on_extend3dLineButton_clicked();
    void on_tubeCenterLineButton_clicked();
    // One entry of the select menu (kind 2 to 6) disabled; Ulv::IllegalStateException for others.
    void disableSelectMode(int kind);
    void enableSelectModes();
    // The view-mode page filled from the drawing view, after the page left is pushed; nothing
    // without a measurement.
    void initViewModePage();
    // The workshop program decides the dimension look from now on: the view-mode page hides its
    // dimension fields and its OK no longer applies them.
    void handDimensionLookToWorkshop();

    // The report pages' excursion: the window they return to (null: none set) and whether
    // they were left.
    struct ReportReturn {
        Tracelon8_3D* window = nullptr;
        bool done = false;
    };
    const ReportReturn& reportReturn() const { return m_reportReturn; }
    // Pushes the current page and makes this window the report pages' return.
    void enterReportPages(int page);
    // Leaves the report pages for the page pushed on entry (standard measuring restarts first).
    void closeReportScreen();
    // The report pages of the measurement, after every command and the measuring ended; nothing
    // without a measurement.
    void showMeasurementInfo();
    // The Info screen lets go of the measurement it shows, its edits written into it.
    void releaseInfoScreen();
    // The sketch screen lets go of the measurement and of its undo history.
    void releaseSketchScreen();
    // The tube check page lets go of the tube data of the measurement it showed.
    void releaseTubeCheckPage();
    // Ends the run and closes the measurement after the save question; false when the user
    // cancelled or the save failed, and nothing was closed.
    bool closeMeasuring();

    // The frames and states of the tube, stairs and survey modes; buttons needing an entry that
    // is not filled stay disabled.
    void setSpecialModes(SpecialModeEntries entries);
    const SpecialModeEntries& specialModes() const { return m_specialModes; }

    // Null until the workshop program handed its settings over.
    const HandOverRecord* handOver() const { return m_handOver.get(); }
    // The "Continue in Draw" buttons the settings hand-overs created, oldest first.
    const std::vector<QPushButton*>& continueInHostButtons() const { return m_continueButtons; }

public slots:
    // Brings the stairs page in line with settings just saved: fits again and redoes what the
    // checked stairs page button did; the Check button shows only with fitting to the ideal.
    void applyStairsSettings();
    void updateLayerList();
    void updatePreview(const QPixmap& preview);
    void updateDimParams(const DimensionSettings& settings);
    void updateDimParams();
    void onUsbDiskEvent(bool mounted);
    void onNetItfEvent(int itf, uchar type, uchar state, uchar error, int up);
    bool saveIfModified();
    void saveButton_clicked();
    bool saveAsButton_clicked();
    void saveSelectionButton_clicked();
    void disclaimerLinkActivated();
    void disclaimerFrameClosed();
    void showSplashPage();

    // The workshop program's hand-over: its settings, a measurement, raising the window, and the
    // return of the measurement to it.
    void loadExternalSettings(int unit, int currency, bool euDateFormat, int dimensionColor, int dimensionFontSize,
        int dimensionDecimals, int angleDecimals, bool saveAllowed, QByteArray icon, QByteArray infoConfig,
        QString libraryFile, QByteArray libraryFilter);
    void onLoadExternalMeasurement(QString projectName, QString fileName, QByteArray contents, QByteArray projectInfo);
    void onActivateWindow();
    void onActivateWindow(bool flash);
    void onContinueInHostButtonClicked();
    // The survey state's target points changed: Next only once every target point is measured.
    void onMsrSurveyDataChanged();

    // The command stack's announcements.
    void commandStarting(FieldCommands::Command* command);
    void commandCancelled(FieldCommands::Command* command);

    // The edit page.
    void on_editUndoButton_clicked();
    void on_editRedoButton_clicked();
    void on_editContinueButton_clicked();
    // False when closing was refused (Cancel, or a failed save).
    bool on_editCloseButton_clicked();
    void on_editCaptureSketchButton_clicked();
    void on_editDeleteButton_clicked();
    void transformLayer_clicked();

    // The entries of the edit, create, calculation, measure, dimension, insert, tube,
    // quality-check and select menus, and the view tools.
    void editTrimButton_clicked();
    void editExtendButton_clicked();
    void editFilletButton_clicked();
    void editImperfectTrimButton_clicked();
    void editBreakButton_clicked();
    void editOffsetButton_clicked();
    void editSplitButton_clicked();
    void editSplitPosButton_clicked();
    void editAdjRadiusButton_clicked();
    void editColorButton_clicked();
    void editLayerButton_clicked();
    void editTangentFilletButton_clicked();
    void editCtProfileButton_clicked();
    void editSeamButton_clicked();
    void createArcButton_clicked();
    void createCircleButton_clicked();
    void createLineHorButton_clicked();
    void createLineVerButton_clicked();
    void createLineDiagButton_clicked();
    void createLinePerpButton_clicked();
    void createLineAngleButton_clicked();
    void createGravLineHorButton_clicked();
    void createRectButton_clicked();
    void createMinRectButton_clicked();
    void createBackSplashButton_clicked();
    void createGenRadiusButton_clicked();
    // No button leads here.
    void createApproxCircleButton_clicked();
    void calcProjectionButton_clicked();
    void calcCompensationButton_clicked();
    void calcToleranceButton_clicked();
    void calcOriginButton_clicked();
    void msrHorButton_clicked();
    void msrVerButton_clicked();
    void msrAlignedButton_clicked();
    void msrRadiusButton_clicked();
    void msrLineAngleButton_clicked();
    void msrPlaneAngleButton_clicked();
    void msrAreaButton_clicked();
    void msrLengthButton_clicked();
    void msrZLineButton_clicked();
    void dimAlignedButton_clicked();
    void dimHorButton_clicked();
    void dimVerButton_clicked();
    void dimRadiusButton_clicked();
    void dimAngleButton_clicked();
    void insertCutoutFromBaselineButton_clicked();
    void insertCutoutFromCenterlineButton_clicked();
    void insertFileButton_clicked();
    void qcFlatnessButton_clicked();
    void qcRelativePositionButton_clicked();
    void selElementButton_clicked();
    void selContourButton_clicked();
    void selLayerButton_clicked();
    void selFreeButton_clicked();
    void selAllButton_clicked();
    // No button leads here.
    void selClearButton_clicked();
    void viewRotateButton_clicked();
    void viewPanButton_clicked();
    void viewZoomButton_clicked();
    void viewPlaneButton_clicked();
    void viewZoomFitButton_clicked();
    // The view-mode page, on the measurement's current planes.
    void viewDisplayButton_clicked();
    void on_pickPointButton_clicked();
    void on_selRelPtButton_clicked();
    // The leap entry of the measuring page's Leap menu: the leap page.
    void leapButton_clicked();
    // The opened measurement measured on, in the module its data call for.
    void on_openContinueButton_clicked();

private slots:
    void on_fileOpenLocal_clicked();
    void on_fileOpenUSBStick_clicked();
    void on_fileOpenNetworkShare_clicked();
    void on_fileOpenSelection_clicked();
    void on_mainAboutButton_clicked();
    void on_mainSetupButton_clicked();
    // After the save question, "Exit the Tracelon?"; Yes ends the program.
    void on_mainExitButton_clicked();
    void on_mainSettingsButton_clicked();
    void on_showLayerListButton_clicked();
    void on_activeLayerTreeWidget_itemPressed(QTreeWidgetItem* item);
    void on_changeLayerVisibilityButton_clicked();
    void on_stdMsrModeButton_clicked();
    void on_doorMsrModeButton_clicked();
    void on_tubeMsrModeButton_clicked();
    void on_stairsMsrModeButton_clicked();
    void on_surveyMsrModeButton_clicked();
    void on_msrNewSettingsButton_clicked();
    void on_msrNewStartButton_clicked();
    void on_msrDoorCloseButton_clicked();
    // The save question of a changed measurement, then the start page.
    void on_msrCloseButton_clicked();
    void on_msrAllInfoButton_clicked();
    void on_msrDoorInfoButton_clicked();
    // Report pages and the start menu's open and transfer buttons.
    void on_sketchEditBackButton_clicked();
    void on_sketchEditCloseButton_clicked();
    void on_sketchEditContinueButton_clicked();
    void on_sketchBackButton_clicked();
    void on_sketchContinueButton_clicked();
    void on_sketchCloseButton_clicked();
    void on_previewBackButton_clicked();
    void on_previewCloseButton_clicked();
    void on_previewFitScreenButton_clicked();
    void on_previewFitWidthButton_clicked();
    // The profile-end marks of the report; the preview shows new ones at once.
    void on_pdfPreviewSettingsButton_clicked();
    void on_fileOpenButton_clicked();
    void on_fileTransferButton_clicked();
    void setUpTransferScreen();
    // Tube, stairs and survey pages.
    void on_msrTubeDeleteButton_clicked();
    void on_msrTubeSetOrderButton_clicked();
    void on_msrTubeNextButton_clicked();
    void on_msrTubeCloseButton_clicked();
    void on_tubeCheckMeasureButton_clicked();
    void on_tubeCheckReportButton_clicked();
    void on_tubeCheckCloseButton_clicked();
    void on_msrStairsLeapButton_clicked();
    void on_msrStairsIdentifyButton_clicked();
    void on_msrStairsWalklineButton_clicked();
    void on_msrStairsSettingsButton_clicked();
    void on_msrStairsEditButton_clicked();
    void on_msrStairsNextButton_clicked();
    void on_msrStairsCloseButton_clicked();
    void on_stairsMeasureButton_clicked();
    void on_stairsCheckButton_clicked();
    void on_stairsFinishButton_clicked();
    void on_stairsReportButton_clicked();
    void on_stairsCloseButton_clicked();
    void on_msrReferenceButton_clicked(bool checked);
    void on_msrTargetButton_clicked();
    void on_msrSurveyLeapButton_clicked();
    void on_msrSurveySettingsButton_clicked();
    void on_msrSurveyNextButton_clicked();
    void on_msrSurveyCloseButton_clicked();
    void on_surveyStatisticsBackButton_clicked();
    void on_surveyStatisticsCloseButton_clicked();
    void on_penConnectionLost();
    void on_blueToothButton_clicked();
    void onSamplingModeChanged(bool enable);

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Both setup buttons: the page left is kept in the history and the screen opens on the tab.
    void openSetupOn(int tab);
    // The window's place and size of the last accepted close ("WindowGeometry"), kept inside the
    // screen from then on: each time the window is shown, once the desktop has framed it.
    void restoreWindowGeometry();

    class ModelHook : public TqnSD::MsrChangeObserver {
    public:
        explicit ModelHook(Tracelon8_3D* window)
            : m_window(window)
        {
        }
        void modelChanged() override { m_window->m_layerListDirty = true; }

    private:
        Tracelon8_3D* m_window;
    };
    class PickFilter : public TqnSD::MsrAbstractPickResult::Filter {
    public:
        explicit PickFilter(const Tracelon8_3D* window)
            : m_window(window)
        {
        }
        bool skip(int32_t layer, int32_t /*poly*/) const override { return !m_window->isLayerVisible(layer); }

    private:
        const Tracelon8_3D* m_window;
    };
    class DrawingFrameLayerVisibility : public FieldDrawing::DrawingFrame::LayerVisibility {
    public:
        explicit DrawingFrameLayerVisibility(const Tracelon8_3D* window)
            : m_window(window)
        {
        }
        // 0 draws the layer in the normal pass; -1 not at all.
        int32_t pass(int32_t layer, int32_t /*object*/) const override
        {
            return m_window->isLayerVisible(layer) ? 0 : -1;
        }

    private:
        const Tracelon8_3D* m_window;
    };

    void createPopupMenus();
    void createCommands();
    // Connects the smart pen of that name and feeds it the run's coordinates; false, after
    // telling the user why, when it cannot be used.
    bool linkSmartPen(FieldMeasuring::CoordinateDisplayController& display, const QString& penName);
    void wirePopupMenus();
    void wireCommandButtons();
    QAbstractButton* commandButton(const char* menu, const char* button) const;
    // The window slot when it exists, else the row's command (nothing for none).
    void runMenuEntry(const char* slot, const FieldCommands::CommandRow* row);
    FieldCommands::Command* commandOf(const FieldCommands::CommandRow* row) const;
    // The buttons of commands not built yet, found once: a menu's enableAll on a model change
    // enables them again, so disableUnbuiltEntries runs after it.
    void findUnbuiltEntries();
    void disableUnbuiltEntries();
    void restoreLastMeasuringMode();
    void setUpMeasuring();
    void updatePenSettingsBar();
    void updateRemoteControl(int page);
    void setUpNewMeasurement();
    void setUpLeapPages();
    void setUpLayerPage();
    // Opens the layer page on the measurement's reference layer, as the page left offers.
    void enterLayerPage(bool initialise);
    void setUpOpenPage();
    void setUpSaving();
    void setUpViewModePage();
    void setUpSpecialPages();
    // Enables the special pages' buttons whose entries are all filled.
    void updateSpecialModeButtons();
    // Removes the measurement's empty layers from the last down; the first only while others stay.
    void removeEmptyLayers(bool lastOnly);
    // Checks the stairs page's button of the frame's current tab again.
    void recheckStairsTab();
    // Swaps the window's measurement with the stairs frame's other one (the measured and the
    // fitted model), every command ended and the picks into the leaving one cleared first.
    void exchangeStairsMeasurement();
    // Saves the stairs frame's fitted measurement made current for the save; false when it failed.
    bool saveFittedStairs();
    // Finish and Report: the limits check, the parameter changes into the measured staircase, its
    // save, then the treads and risers; false at the first that refuses or fails (each has told
    // the user).
    bool buildStairsStone();
    void setUpHandOver();
    void setUpEditPage();
    // The ways the edit page's tools start their commands; a command not built does nothing.
    void startTool(FieldCommands::Command* command);
    void startToolWithMeasurement(FieldCommands::Command* command);
    void startBaseWithSelection(FieldCommands::Command* command);
    void startSelection(int kind);
    void startView(FieldCommands::Command* command);
    // Whether a tool that needs measured points may start: it runs already (and so ends), the
    // measurement has them, or the user ignores their absence.
    bool rawDataAgrees(FieldCommands::Command* command, const QString& what);
    void startAfterRawDataCheck(FieldCommands::Command* command, const QString& what);
    // The contour, dimension and raw-point picks of the drawing, and its repaint.
    void clearDrawingSelection();
    // Undo (true) or redo: the record applied with every command cancelled first.
    void applyUndoRecord(bool undo);
    // After the history moved: whether the measurement is changed, as its stored file tells.
    void settleModifiedWithStoredFile();
    // The door page: the frame's buttons and services; a new door job for the new measurement.
    void setUpDoorModule();
    void enterDoorPage(bool initialise);
    // The report of the door job when the report pages were opened from the door page, else of
    // the measurement, fitted to the screen.
    void showPrintPreview(bool fromDoorPage);
    bool saveDoorJob();
    // The arm's link broke while the door page measures: "Connection Lost" at once, the job saved
    // when asked, and the page closed, as the measuring page does.
    void onDoorLinkLost();
    // The measurement's bytes to the workshop, which stores them; false after "Save Failed".
    bool handMeasurementBack();
    // Runs the dialog that saves the model into the workshop's project; true when it was stored.
    // The selection's form warns that only contours go, and about lost dimensions.
    bool saveToHost(TqnSD::MsrDataModel& model, const QString& title, bool selection, bool dimensionsLost);
    QAbstractButton* windowButton(const char* name) const;
    // Opens a leap page on the measurement when it is not open yet.
    void enterLeapPage(int page);
    // The same for a pick page, and the picks of its drawing handed to it while it is open.
    void enterLeapPickPage(int page);
    void enterNewMeasurementPage(int page, bool initialise);
    void chooseMeasuringModule(int module);
    void runEntryActions(int page, bool initialise);
    void attachMenu(const char* menuClass, const char* buttonName);
    bool pointerCheckPasses();
    void retranslateButtons();
    void setLayerItemIcon(QTreeWidgetItem* item, bool visible) const;
    bool hasHost() const { return m_services != nullptr; }
    // The confirm or error beep, while the sound is not locked and the host is there.
    void beep(bool confirm);
    // The measurement's names, "Unknown" for a missing one.
    QString projectNameOrDefault() const;
    QString fileNameOrDefault() const;

    Tracelon8_3DForm m_ui;
    // The transfer screen, made inside the transfer page when it is first shown.
    FieldTransfer::TransferFileFrame* m_transferScreen = nullptr;
    FieldHooks m_hooks;
    std::vector<std::pair<const char*, Kit::PopupMenu*>> m_menus;
    std::unique_ptr<FieldCommands::CmdStack> m_cmdStack;
    std::vector<std::unique_ptr<FieldCommands::Command>> m_commands;
    // A menu entry (menu set) or a window button; both live as long as the window.
    struct UnbuiltEntry {
        Kit::PopupMenu* menu;
        QAbstractButton* button;
    };
    std::vector<UnbuiltEntry> m_unbuiltEntries;
    int m_currentPage = 0;
    int m_previousPage = 0;
    std::unique_ptr<TqnSD::MsrDataModel> m_measurement;
    FieldProjects::NewFileFrame* m_newFileFrame = nullptr;
    // The measurement of a door job being opened, until the job reads; not owned.
    TqnSD::MsrDataModel* m_openingDoorModel = nullptr;
    FieldMeasuring::NewMsrFrame* m_newMsrFrame = nullptr;
    std::unique_ptr<NewMeasurement> m_newMeasurement;
    std::unique_ptr<ModelHook> m_modelHook;
    QHash<QString, bool> m_layerVisibility;
    bool m_layerListDirty = false;
    std::unique_ptr<DrawingFrameLayerVisibility> m_drawingVisibility;
    std::unique_ptr<PickFilter> m_pickFilter;
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
    RemoteCtrlDlg* m_remoteCtrlDlg = nullptr;
    bool m_askingLostConnection = false;
    bool m_hostStopped = false;
    std::unique_ptr<Kit::BlueToothPen> m_smartPen;
    // The base name the user agreed to replace, for the write that follows the question.
    bool m_replaceOnWrite = false;
    QString m_replaceProject;
    QString m_replaceName;
    // Set once a declined agreement ends the run: the host is not told the program is up.
    bool m_quitting = false;
    bool m_flashScreen = false;
    std::optional<bool> m_leveled;
    // The end-user agreement while it is asked.
    QPointer<Kit::DisclaimerDlg> m_disclaimer;
    std::unique_ptr<HandOverRecord> m_handOver;
    // A child of the window.
    ScreenPlacement* m_screenPlacement = nullptr;
    std::vector<QPushButton*> m_continueButtons;
    ReportReturn m_reportReturn;
    SpecialModeEntries m_specialModes;
};

} // namespace FieldShell
