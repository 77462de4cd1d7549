/*
 * Runs the program's main window: it builds the form, the popup menus and the commands, moves
 * between the pages and owns the open measurement. A button reaches its work through name tables,
 * either as a window slot found by name or as a row of the command catalogue started on the
 * command stack. Page changes go through showPage(), which may refuse, then lets runEntryActions()
 * prepare the new page, then turns the stacks to it and records it. The drawing, the information
 * and sketch screens, the tube check, the door frame and the leap pages point at the window's
 * single measurement, so setMeasurement() and closeMeasurement() make them let go before it is
 * destroyed. Menus and commands must exist before the wiring, and the wiring before the first
 * showPage().
 */
#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandQcRelativePosition.h"
#include "commands/PromptPanel.h"
#include "core/AboutFrame.h"
#include "core/DeviceFolders.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "core/TotalsPanel.h"
#include "core/menus/IconPopupMenus.h"
#include "core/menus/TextPopupMenus.h"
#include "drawing/DimPopupMenu.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SeamPromptPanel.h"
#include "drawing/SelectPopupMenu.h"
#include "drawing/SelectionModel.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"
#include "kit/TouchWidgets.h"
#include "kit/TracelonApp.h"
#include "kit/TracelonStyle.h"
#include "library/FieldKeys.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapPickFrames.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MsrDoorFrame.h"
#include "modes/stairs/StairsMeasurementState.h"
#include "modes/survey/ReferenceModelDialog.h"
#include "modes/tube/TubeSettings.h"
#include "projects/StoppedSaves.h"
#include "settings/SetupFrame.h"
#include "shell/Guarded.h"
#include "shell/NewMeasurement.h"
#include "shell/QualityReports.h"
#include "shell/RemoteCtrlDlg.h"
#include "shell/SaveMenus.h"
#include "shell/Startup.h"
#include "transfer/ReportInfoFrame.h"
#include "transfer/TransferFileFrame.h"
#include "transfer/TransferSettingsWidget.h"

#include "base/files/LogFile.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "ipc/MessageIds.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrUndo.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringDecoder>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMoveEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

#include <array>
#include <cstring>

namespace FieldShell {

namespace {

// Has to equal the context spelled out in the QT_TRANSLATE_NOOP rows below. A row is only marked
// for translation there and is looked up at run time under this name, so a difference would leave
// the labels untranslated.
constexpr char kLabelContext[] = "FieldShell::Tracelon8_3D";

// What a page shows: its page of the page stack, its button column page (enabled or not), the
// two button bars (-1: as they were) and the top-bar labels.
struct PageRow {
    // Index into mainStack, not the page id. Six page ids share index 3, the drawing, and differ
    // only in their button bars and labels.
    int mainIndex;
    int menuIndex;
    // False greys the whole button column, not single buttons. Only the Disclaimer row uses it, so
    // nothing in the column can be pressed while the agreement fills the page.
    bool menuEnabled;
    int viewIndex;
    int customIndex;
    const char* mainLabel;
    const char* subLabel;
    // Goes to the translator with the sub label only, so that one English text can have two
    // translations, as "Tube Check" has in its measuring row and in its results row.
    const char* disambiguation;
};

// The row number is the page id: showPage() and pageLabels() index the table directly, so a row
// must stand at the place of its id in PageId.h and the size must follow the ids. The fourth row,
// for example, is page 3: stack page 3, button column 3, view bar 2, custom bar 4, labelled
// "Tracelon:" and "Edit". A row with a view bar also names a custom bar and uses button column 3.
constexpr std::array<PageRow, 28> kPages { {
    { 0, 1, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon"), "", nullptr },
    { 1, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "About"), nullptr },
    { 2, 1, false, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Disclaimer"), nullptr },
    { 3, 3, true, 2, 4, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Edit"), nullptr },
    { 4, 2, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 5, 2, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Settings"), nullptr },
    { 6, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Select"), nullptr },
    { 7, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 8, 3, true, 2, 8, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "New"), nullptr },
    { 9, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Connect"), nullptr },
    { 10, 3, true, 2, 8, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Leap"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Connect"), nullptr },
    // The source buttons (the device, a USB disk, a share) and the preview stand beside the list.
    { 11, 3, true, 1, 1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Open"), nullptr },
    { 3, 3, true, 2, 2, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Open"), nullptr },
    { 12, 5, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Transfer"), nullptr },
    { 13, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Setup"), nullptr },
    { 14, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "View Mode"), nullptr },
    { 15, 0, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Edit:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Layer"), nullptr },
    { 16, 8, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Sketch"), nullptr },
    { 17, 3, true, 0, 5, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Info"), nullptr },
    { 18, 3, true, 0, 6, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Report:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Preview"), nullptr },
    { 3, 3, true, 2, 3, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure"), nullptr },
    { 19, 4, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Door"), nullptr },
    { 3, 3, true, 2, 9, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tube Check"), "Measure tube" },
    { 20, 6, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tube Check"), nullptr },
    { 3, 3, true, 2, 10, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Stairs"), "Measure stairs" },
    { 21, 7, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Stairs"), nullptr },
    { 3, 3, true, 2, 11, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Measure:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Survey QC"), "Survey Quality Control" },
    { 22, 9, true, -1, -1, QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Tracelon:"),
        QT_TRANSLATE_NOOP("FieldShell::Tracelon8_3D", "Survey QC"), "Survey Quality Control" },
} };

QString labelText(const char* text, const char* disambiguation = nullptr)
{
    // The start page has an empty sub label, and it must come out as an empty string without being
    // looked up in the translations.
    if (!text || !*text)
        return QString();
    return QCoreApplication::translate(kLabelContext, text, disambiguation);
}

// The button column page that holds the view and custom bars. setButtonPages() turns to it before
// choosing the bars.
constexpr int kMsrMenuPage = 3;
constexpr int kDrawingStackPage = 3;

// The pages the arm measures on, and those that show the drawing.
bool isMeasuringPage(int page)
{
    return page == FieldCore::kStandardMsrPage || page == FieldCore::kTubeMsrPage || page == FieldCore::kStairsMsrPage
        || page == FieldCore::kSurveyMsrPage;
}

// A button and the window slot its clicked() reaches; the command it starts is the one the
// command table gives it.
struct SlotEntry {
    // Null means the button belongs to the window itself and is searched for among the window's
    // children. Otherwise this is a key of m_menus.
    const char* menu;
    const char* button;
    const char* slot;
};

// The entries of the menus whose form has no entries() table.
constexpr SlotEntry kLocalEntries[] = {
    { "DimPopupMenu", "alignedButton", "dimAlignedButton_clicked()" },
    { "DimPopupMenu", "horButton", "dimHorButton_clicked()" },
    { "DimPopupMenu", "verButton", "dimVerButton_clicked()" },
    { "DimPopupMenu", "radiusButton", "dimRadiusButton_clicked()" },
    { "DimPopupMenu", "angleButton", "dimAngleButton_clicked()" },
    { "SelectPopupMenu", "elementButton", "selElementButton_clicked()" },
    { "SelectPopupMenu", "contourButton", "selContourButton_clicked()" },
    { "SelectPopupMenu", "layerButton", "selLayerButton_clicked()" },
    { "SelectPopupMenu", "freeButton", "selFreeButton_clicked()" },
    { "SelectPopupMenu", "allButton", "selAllButton_clicked()" },
};

// Window buttons that start a command of their own. The tube and stairs pages' command buttons
// reach their window slots by name alone.
constexpr SlotEntry kWindowCommandButtons[] = {
    { nullptr, "viewRotateButton", "viewRotateButton_clicked()" },
    { nullptr, "viewPanButton", "viewPanButton_clicked()" },
    { nullptr, "viewZoomButton", "viewZoomButton_clicked()" },
    { nullptr, "viewPlaneButton", "viewPlaneButton_clicked()" },
    { nullptr, "viewZoomFitButton", "viewZoomFitButton_clicked()" },
    { nullptr, "viewDisplayButton", "viewDisplayButton_clicked()" },
    { nullptr, "pickPointButton", "on_pickPointButton_clicked()" },
    { nullptr, "selRelPtButton", "on_selRelPtButton_clicked()" },
    { nullptr, "editDeleteButton", "on_editDeleteButton_clicked()" },
    { nullptr, "transformLayerButton", "transformLayer_clicked()" },
    { nullptr, "msrOriginButton", "on_msrOriginButton_clicked()" },
    { nullptr, "msrTubeMsrButton", "msrAlignedButton_clicked()" },
    { nullptr, "msrReferenceButton", "on_msrReferenceButton_clicked(bool)" },
    { nullptr, "msrTargetButton", "on_msrTargetButton_clicked()" },
};

// Until the screens' own slots exist, these buttons move between pages directly: the target
// page (kBack: the page to return to) entered afresh. A slot of the window named after the
// button takes over from its row.
constexpr int kBack = -1;
// The target is not fixed: the click handler reads which measuring mode button is checked at that
// moment and picks the page from it.
constexpr int kModulePage = -2;
struct Navigation {
    const char* button;
    int target;
};

// The handler calls showPage(), so its checks apply to these buttons too. A Close or Cancel row
// that leads to the start page saves and lets go of the measurement on the way, and the window
// stays on its page if that save does not succeed.
constexpr Navigation kStandInNavigation[] = {
    { "fileNewButton", FieldCore::kNewFilePage },
    { "fileOpenButton", FieldCore::kOpenFilePage },
    { "fileTransferButton", FieldCore::kTransferPage },
    { "mainSetupButton", FieldCore::kSetupPage },
    { "msrNewSettingsButton", FieldCore::kNewMsrPage },
    { "msrNewStartButton", kModulePage },
    { "msrNewCancelButton", FieldCore::kSplashPage },
    { "msrDoorCloseButton", FieldCore::kSplashPage },
    { "tubeCheckMeasureButton", FieldCore::kTubeMsrPage },
    { "tubeCheckReportButton", FieldCore::kReportInfoPage },
    { "tubeCheckCloseButton", FieldCore::kSplashPage },
    { "stairsMeasureButton", FieldCore::kStairsMsrPage },
    { "stairsReportButton", FieldCore::kReportInfoPage },
    { "stairsCloseButton", FieldCore::kSplashPage },
    { "sketchEditBackButton", kBack },
    { "sketchEditContinueButton", FieldCore::kPrintPreviewPage },
    { "sketchEditCloseButton", FieldCore::kSplashPage },
    { "surveyStatisticsBackButton", FieldCore::kSurveyMsrPage },
    { "surveyStatisticsCloseButton", FieldCore::kSplashPage },
    { "openContinueButton", FieldCore::kOpenedMsrPage },
    { "openEditButton", FieldCore::kEditPage },
    { "openCancelButton", FieldCore::kSplashPage },
    { "msrLayerButton", FieldCore::kLayerPage },
    { "msrEditButton", FieldCore::kEditPage },
    { "msrCloseButton", FieldCore::kSplashPage },
    { "editCaptureSketchButton", FieldCore::kReportSketchPage },
    { "editContinueButton", FieldCore::kReportInfoPage },
    { "editCloseButton", FieldCore::kSplashPage },
    { "sketchBackButton", kBack },
    { "sketchContinueButton", FieldCore::kPrintPreviewPage },
    { "sketchCloseButton", FieldCore::kSplashPage },
    { "previewBackButton", kBack },
    { "previewCloseButton", FieldCore::kSplashPage },
    { "msrTubeLeapButton", FieldCore::kLeapPage },
    { "msrTubeNextButton", FieldCore::kTubeCheckPage },
    { "msrTubeCloseButton", FieldCore::kSplashPage },
    { "msrStairsLeapButton", FieldCore::kLeapPage },
    { "msrStairsEditButton", FieldCore::kEditPage },
    { "msrStairsNextButton", FieldCore::kStairsPage },
    { "msrStairsCloseButton", FieldCore::kSplashPage },
    { "msrSurveyLeapButton", FieldCore::kLeapPage },
    { "msrSurveyNextButton", FieldCore::kSurveyPage },
    { "msrSurveyCloseButton", FieldCore::kSplashPage },
};

// The popup menus the window owns: class name and the tool buttons that open them.
struct MenuOpeners {
    const char* menu;
    std::array<const char*, 3> buttons;
};

// Several buttons may open the same menu object, so enabling or disabling an entry shows wherever
// the menu is opened. Places left empty in the array are null and are skipped by the wiring.
constexpr MenuOpeners kMenuOpeners[] = {
    { "EditPopupMenu", { "editButton" } },
    { "CreatePopupMenu", { "createButton" } },
    { "MsrPopupMenu", { "msrButton", "msrStairsMsrButton" } },
    { "DimPopupMenu", { "dimButton" } },
    { "CalcPopupMenu", { "calcButton" } },
    { "SelectPopupMenu", { "selectButton", "msrStairsSelectButton" } },
    { "ConnectMsrPopupMenu", { "connectMsrButton" } },
    { "SavePopupMenu", { "editSaveButton", "msrTubeSaveButton", "msrStairsSaveButton" } },
    { "SaveSketchPopupMenu", { "sketchEditSaveButton", "sketchSaveButton", "previewSaveButton" } },
    { "QcPopupMenu", { "qcButton" } },
    { "TubePopupMenu", { "tubeButton" } },
    { "InsertPopupMenu", { "insertButton" } },
};

// What a menu of only planar tools keeps usable with a measurement of 3D layers alone.
struct PlanarOnly {
    const char* menu;
    // onModelChanged() disables exactly these buttons when hasLayerOtherThanKind6() is false, and
    // the menu's other entries stay as they are. Unused places are null and skipped.
    // CreatePopupMenu already fills all eleven, so a further button there needs a larger array.
    std::array<const char*, 11> buttons;
};

constexpr PlanarOnly kPlanarOnly[] = {
    { "CalcPopupMenu", { "compensationButton", "toleranceButton", "originButton" } },
    { "CreatePopupMenu",
        { "arcButton", "circleButton", "lineHorButton", "lineVerButton", "linePerpButton", "lineAngleButton",
            "lineGravHorButton", "backSplashButton", "bumpOutButton", "minRectButton", "rectButton" } },
    { "EditPopupMenu",
        { "trimButton", "extendButton", "filletButton", "imperfectTrimButton", "offsetButton", "breakButton",
            "adjRadiusButton", "tangentButton", "ctProfileButton", "seamButton" } },
    { "MsrPopupMenu",
        { "horButton", "verButton", "radiusButton", "lineAngleButton", "planeAngleButton", "areaButton", "lengthButton",
            "zLineButton" } },
    { "QcPopupMenu", { "flatnessButton" } },
};

QString layerName(const TqnSD::MsrLayer& layer)
{
    // A layer without a name gives an empty string. The result is the key of m_layerVisibility, so
    // layers with equal names, or with none, are shown and hidden together.
    return layer.objectName() ? QString::fromUtf16(layer.objectName()) : QString();
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Returns null when no list can be had from the host, which callers have to tell apart from an
// empty list. Of the profiles received only those of kind Cifs are kept.
std::unique_ptr<TqnSD::AppNetProfileList> networkProfiles()
{
    std::unique_ptr<TqnSD::AppNetProfileList> list = Tqn::Ipc::getNetProfiles();
    if (!list)
        return nullptr;
    // Only network shares can be opened from; a removal closes the gap.
    for (int32_t i = 0; i < list->count();) {
        // The index advances only past an entry that is kept. With the kinds share, other, other,
        // index 0 is kept, index 1 is removed twice because the last entry moves into its place,
        // and the loop ends at a count of 1.
        if (list->get(i).kind() != TqnSD::AppNetProfile::Cifs)
            (void)list->remove(i);
        else
            ++i;
    }
    return list;
}

DimensionSettings readDimensionSettings()
{
    const QSettings settings;
    DimensionSettings d;
    d.arrowSize = settings.value(QLatin1String(Field::Keys::kDimArrowSize), 3).toInt();
    d.fontSize = settings.value(QLatin1String(Field::Keys::kDimFontSize), 5).toInt();
    // The default exceeds the range of a signed 32-bit number, so the value is read as unsigned
    // and converted afterwards. Read with toInt(), a stored text of that size would not convert
    // and would give 0.
    d.color = int32_t(settings.value(QLatin1String(Field::Keys::kDimColor), uint(0xFFFF0000u)).toUInt());
    d.decimals = settings.value(QLatin1String(Field::Keys::kDimDecimals), 1).toInt();
    d.angleDecimals = 2;
    return d;
}

// Empties the button but does not hide it, so the buttons beside it keep their places. Null is
// accepted, so a findChild() result can be passed unchecked.
void blankToolButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->setChecked(false);
    button->setEnabled(false);
    button->setIcon(QIcon());
    button->setText(QString());
}

void uncheckChildButtons(QWidget* widget)
{
    if (!widget)
        return;
    for (QAbstractButton* b : widget->findChildren<QAbstractButton*>())
        b->setChecked(false);
}

// The palette is a copy: the change takes effect only once it is set back on the widget. The
// widget must not be null here, unlike in the two helpers above.
void setPanelBackground(QWidget* widget)
{
    QPalette palette = widget->palette();
    Kit::setPanelBackground(palette);
    widget->setPalette(palette);
}

Tracelon8_3D::Tracelon8_3D(Tqn::Ipc::ServiceProxies* services, QTranslator* translator, FieldHooks hooks)
    : MainWindow(services, translator)
    , m_hooks(std::move(hooks))
{
    // Both come before the form and the wiring. wireCommandButtons() and findUnbuiltEntries() look
    // menus up by name and index m_commands by catalogue row, so both lists have to be complete by
    // then.
    createPopupMenus();
    createCommands();
    // Made before any measurement can be set, because setMeasurement() hands this object to each
    // measurement as its change observer.
    m_modelHook = std::make_unique<ModelHook>(this);
    FieldCore::setProgramServices(services);
    if (hasHost())
        applyLengthUnit(Tqn::currentUnitIndex(), services->settings->getEuDateFormat());

    // The Transfer tab's page lies above the settings screen's library: the screen takes it
    // from here when the form builds it.
    Field::setSettingsPageFactory(Field::kTransferSettings, [](QWidget* parent) -> Field::AbstractSettingsWidget* {
        // The factory captures nothing of this window, so it stays callable whatever becomes of
        // the window.
        return new FieldTransfer::TransferSettingsWidget(parent);
    });
    m_ui.setupUi(this);
    // The program's own clock reads dates as the device is set, day or month first, as every
    // date the program writes does (a hand-over sets it again).
    if (hasHost()) {
        m_ui.dateTimeField->m_euDateFormat = Tqn::ValueFormatter::current().dateFormat == 0;
        m_ui.dateTimeField->tick();
    }
    initMainWindow(m_ui.batteryBar, m_ui.flipScreenButton);
    updateDimParams();

    m_drawingVisibility = std::make_unique<DrawingFrameLayerVisibility>(this);
    m_ui.drawingFrame->setLayerVisibility(m_drawingVisibility.get());
    m_pickFilter = std::make_unique<PickFilter>(this);

    m_ui.blueToothButton->hide();
    m_ui.activeLayerTreeWidget->hide();
    m_ui.activeLayerButtonsGroupBox->hide();
    // The menus were created before the form, when the drawing did not exist yet, so their parent
    // window can be given only now.
    for (auto& [name, menu] : m_menus) {
        if (menu)
            menu->setParentWindow(m_ui.drawingFrame);
    }
    setPanelBackground(this);
    setPanelBackground(m_ui.cannotMeasureWarningLabel);
    setPanelBackground(m_ui.penSettingsBar);

    connect(m_cmdStack.get(), &FieldCommands::CmdStack::startingCommand, this,
        [this](FieldCommands::Command*) { guarded([this] { updateEditButtons(); }); });
    connect(m_ui.disclaimerLabel, &QLabel::linkActivated, this, &Tracelon8_3D::disclaimerLinkActivated);
    connect(m_ui.disclaimerFrame, &Kit::DisclaimerFrame::accepted, this, &Tracelon8_3D::disclaimerFrameClosed);
    m_ui.aboutFrame->setVersion(QCoreApplication::applicationVersion());
    m_ui.setupFrame->setServices(services);
    if (hasHost()) {
        m_ui.aboutFrame->setSerialNr(services->encoders->calibrationName());
        // A null list and a list without shares are treated alike: with nothing to mount, the
        // network share button is blanked and disabled.
        const std::unique_ptr<TqnSD::AppNetProfileList> profiles = networkProfiles();
        if (!profiles || profiles->count() == 0)
            blankToolButton(findChild<QAbstractButton*>(QStringLiteral("fileOpenNetworkShare")));
    }
    wireCommandButtons();
    wirePopupMenus();
    restoreLastMeasuringMode();
    setUpNewMeasurement();
    setUpLeapPages();
    setUpLayerPage();
    setUpOpenPage();
    setUpSaving();
    setUpHandOver();
    setUpMeasuring();
    setUpEditPage();
    setUpDoorModule();
    setUpViewModePage();
    setUpSpecialPages();

    // The four panels start hidden although the form contains them.
    for (QWidget* panel : { static_cast<QWidget*>(m_ui.promptPanel), static_cast<QWidget*>(m_ui.insertCutoutPanel),
             static_cast<QWidget*>(m_ui.insertFilePanel), static_cast<QWidget*>(m_ui.seamPromptPanel) })
        panel->hide();
    m_cmdStack->setPromptPanel(m_ui.promptPanel);
    m_cmdStack->setDefaultCommand(command("CommandRotate"));
    m_cmdStack->setPickFilter(m_pickFilter.get());
    m_cmdStack->setDrawingView(m_ui.drawingFrame);
    // The drawing may still have a stack of its own from its construction. Commands running there
    // are cancelled before the window's stack takes over, since nothing would drive them
    // afterwards.
    if (auto* old = dynamic_cast<FieldCommands::CmdStack*>(m_ui.drawingFrame->commandStack()))
        old->cancelAll();
    m_ui.drawingFrame->setCommandStack(m_cmdStack.get());
    // The sketch screen drives the sketch toolbar's buttons itself: it finds them by name.
    m_ui.reportSketchFrame->bindToolButtons(m_ui.menuStack->findChild<QWidget*>(QStringLiteral("sketchEditMenuPage")));
    m_ui.reportSketchFrame->form().sketchWidget->m_services = services;

    // The device log opens at the end of the construction; what the clean-up did is written then.
    // The survey's remembered reference model stays wherever the shop put it: the survey opens
    // with it.
    std::vector<std::pair<QString, QString>> cleanUpLog;
    // What a save stopped before its rename left comes back first: the clean-up would otherwise
    // take it for a broken save's remains, and the project would be listed without it.
    FieldProjects::StoppedSavesFound stopped;
    // Empty in a window with neither a host nor device folders, as in a form test. The recovery of
    // stopped saves is then skipped, and the clean-up below runs only with a host.
    const QString projectDir = hasHost() || FieldCore::hasDeviceFolders() ? FieldCore::deviceProjectDir() : QString();
    if (!projectDir.isEmpty())
        stopped = FieldProjects::recoverStoppedSaves(projectDir,
            [&cleanUpLog](const QString& message, const QString& path) { cleanUpLog.emplace_back(message, path); });
    if (hasHost()) {
        FieldCore::cleanUpProjectFolders(projectDir,
            [&cleanUpLog](const QString& message, const QString& path) { cleanUpLog.emplace_back(message, path); },
            { FieldModes::ReferenceModelDialog::rememberedModel() });
    }

    // showPage() does nothing for the page that is already current. Starting from the About page
    // makes the first switch to the start page a real one, which sets the stacks, the labels and
    // the visibility of the panels.
    m_currentPage = FieldCore::kAboutPage;
    showPage(FieldCore::kSplashPage, true);
    // The host keeps the choice; the window and the view start with it, not with the page's save.
    if (hasHost())
        setFlashScreen(services->settings->getFlashScreen());

    updateEditButtons();
    // The search has to come first, as it fills the list that disableUnbuiltEntries() works
    // through. Both wait until the buttons are wired and the form is complete.
    findUnbuiltEntries();
    disableUnbuiltEntries();

    // Once the loop runs: the agreement first, then the host learns the program is up. A declined
    // agreement quits before the second runs.
    QTimer::singleShot(0, this, [this] { guarded([this] { showDisclaimer(); }); });
    // After the agreement: the templater learns which measurements a stopped save left.
    if (const QString notice = FieldProjects::stoppedSavesNotice(stopped); !notice.isEmpty())
        QTimer::singleShot(0, this, [this, notice] {
            guarded([&] {
                // Asking the application to exit does not withdraw a timer that is already due, so
                // a declined agreement is recognised by the flag and the notice stays away.
                if (!m_quitting)
                    (void)Kit::MsgBox::information(this, tr("Stopped Save"), notice);
            });
        });
    QTimer::singleShot(0, this, [this] {
        // The services are tested again here because the timer fires later, when the program may
        // already be shutting down or the agreement may have been declined.
        if (m_services && !QCoreApplication::closingDown() && m_services->host && !m_quitting)
            m_services->host->setTracelonReady();
    });

    restoreWindowGeometry();
    // The log can be written only from here on, so the lines collected by the recovery and the
    // clean-up follow the start line, in the order they arose.
    if (hasHost()) {
        Tqn::LogFile::instance().open(services->settings->getLogFilePath());
        Tqn::LogFile::instance().write(QStringLiteral("Tracelon started"), QString());
        for (const auto& [message, path] : cleanUpLog)
            Tqn::LogFile::instance().write(message, path);
    }
}

// Takes the window apart from the users to the used. The commands and screens let go of the
// measurement, then the measurement goes, then the objects it and the drawing point at. Each
// pointer held by a form widget is cleared before its target is destroyed, because the widgets
// outlive this body.
Tracelon8_3D::~Tracelon8_3D()
{
    Tqn::LogFile::instance().write(QStringLiteral("Tracelon exited"), QString());
    // Running commands may still work on the measurement and the drawing, so they end while both
    // exist.
    m_cmdStack->cancelAll();
    endMeasuring();
    releaseInfoScreen();
    releaseSketchScreen();
    releaseTubeCheckPage();
    // Only a drawing that shows this measurement is emptied. On a leap pick page or after a screen
    // change it may show something else.
    if (m_measurement && m_ui.drawingFrame->model() == m_measurement.get()) {
        m_ui.drawingFrame->setModel(nullptr);
        m_ui.drawingFrame->update();
    }
    m_ui.printPreviewFrame->clear();
    // The measurement goes before the hook, since it reports its changes to the hook and must not
    // be left with a dead observer.
    m_measurement.reset();
    m_modelHook.reset();
    // The drawing gives up the stack first, then the commands go, then the stack. The commands
    // were made with a pointer to the stack, so it has to outlive them.
    m_ui.drawingFrame->setCommandStack(nullptr);
    m_commands.clear();
    m_cmdStack.reset();
    m_pickFilter.reset();
    // The drawing asks this object which layers to show, so the link is cut before the object is
    // deleted.
    m_ui.drawingFrame->setLayerVisibility(nullptr);
    m_drawingVisibility.reset();
    // Cleared only while they are still this window's services. If another window has set its own
    // in the meantime, those stay.
    if (FieldCore::programServices() == m_services)
        FieldCore::setProgramServices(nullptr);
}

void Tracelon8_3D::createPopupMenus()
{
    // The names are the keys by which popupMenu() finds a menu, and the entry tables, the opener
    // table and the command catalogue use the same spelling. A menu renamed in one place only
    // would silently lose its wiring.
    m_menus = {
        { "EditPopupMenu", new FieldCore::EditPopupMenu(this) },
        { "CreatePopupMenu", new FieldCore::CreatePopupMenu(this) },
        { "MsrPopupMenu", new FieldCore::MsrPopupMenu(this) },
        { "DimPopupMenu", new FieldDrawing::DimPopupMenu(this) },
        { "CalcPopupMenu", new FieldCore::CalcPopupMenu(this) },
        { "SelectPopupMenu", new FieldDrawing::SelectPopupMenu(this) },
        { "ConnectMsrPopupMenu", new FieldCore::ConnectMsrPopupMenu(this) },
        { "SavePopupMenu", new SavePopupMenu(this) },
        { "SaveSketchPopupMenu", new SaveSketchPopupMenu(this) },
        { "QcPopupMenu", new FieldCore::QcPopupMenu(this) },
        { "TubePopupMenu", new FieldModes::TubePopupMenu(this) },
        { "InsertPopupMenu", new FieldCore::InsertPopupMenu(this) },
    };
    if (auto* select = popupMenu("SelectPopupMenu")) {
        // "All" is a command of its own, not a menu entry.
        if (auto* all = select->findChild<QAbstractButton*>(QStringLiteral("allButton")))
            select->hideItem(all);
    }
}

void Tracelon8_3D::createCommands()
{
    m_cmdStack = std::make_unique<FieldCommands::CmdStack>(nullptr, this);
    m_commands.clear();
    // One entry is added for each catalogue row, null where the row has no maker. The nulls keep
    // m_commands in step with the catalogue, which commandOf() depends on, and mark the commands
    // that findUnbuiltEntries() looks for.
    for (const FieldCommands::CommandRow& row : FieldCommands::commandCatalog())
        m_commands.push_back(
            row.make ? row.make(m_cmdStack.get(), row.kind, row.takesServices ? m_services : nullptr) : nullptr);
    if (auto* check = qobject_cast<FieldCommands::CommandQcRelativePosition*>(command("CommandQcRelativePosition")))
        check->setReport(&runRelativePositionReport);
}

FieldCommands::Command* Tracelon8_3D::command(const char* name, int32_t kind) const
{
    return commandOf(FieldCommands::findCommandRow(name, kind));
}

FieldCommands::Command* Tracelon8_3D::commandOf(const FieldCommands::CommandRow* row) const
{
    if (!row)
        return nullptr;
    // The distance from the start of the catalogue is the index of the command, so the third row
    // gives 2. The row must therefore point into commandCatalog() itself and not to a copy. The
    // result is null for a row whose command was not made.
    return m_commands[std::size_t(row - FieldCommands::commandCatalog().data())].get();
}

// Compares the text of the names, not the pointers, and gives null for a name that is not in the
// list. Callers have to check for that.
Kit::PopupMenu* Tracelon8_3D::popupMenu(const char* className) const
{
    for (const auto& [name, menu] : m_menus) {
        if (std::strcmp(name, className) == 0)
            return menu;
    }
    return nullptr;
}

// With a menu name only that menu is searched, without one the whole window. An unknown menu, a
// null button name and a missing button all give null, so a table row without its widget does no
// harm.
QAbstractButton* Tracelon8_3D::commandButton(const char* menu, const char* button) const
{
    if (!button)
        return nullptr;
    QObject* owner
        = menu ? static_cast<QObject*>(popupMenu(menu)) : static_cast<QObject*>(const_cast<Tracelon8_3D*>(this));
    return owner ? owner->findChild<QAbstractButton*>(QLatin1StringView(button)) : nullptr;
}

// Wires in three steps: the buttons that show a command's state, the window buttons that start a
// command, and the buttons that only change the page. The last two leave out buttons whose own on_
// slot the form has connected by name.
void Tracelon8_3D::wireCommandButtons()
{
    const auto rows = FieldCommands::commandCatalog();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (const FieldCommands::CommandButtonRef& ref : rows[i].buttons) {
            QAbstractButton* button = ref.checks() ? commandButton(ref.menu, ref.button) : nullptr;
            // Gives the command the buttons whose checked state it keeps. This does not start the
            // command: the starting connections are made separately below and in wirePopupMenus().
            if (button && m_commands[i])
                m_commands[i]->addButton(button);
        }
    }
    for (const SlotEntry& e : kWindowCommandButtons) {
        QAbstractButton* button = commandButton(nullptr, e.button);
        if (!button)
            continue;
        // A slot named after the button is connected by name with the form.
        if (std::strncmp(e.slot, "on_", 3) == 0
            && metaObject()->indexOfSlot(QMetaObject::normalizedSignature(e.slot).constData()) >= 0)
            continue;
        // May be null when the catalogue names no command for the button. runMenuEntry() then does
        // something only if the window has the slot.
        const FieldCommands::CommandRow* row = FieldCommands::findStartedRow(nullptr, e.button);
        connect(button, &QAbstractButton::clicked, this,
            [this, e, row] { guarded([this, e, row] { runMenuEntry(e.slot, row); }); });
    }
    for (const Navigation& n : kStandInNavigation) {
        QAbstractButton* button = findChild<QAbstractButton*>(QLatin1StringView(n.button));
        // For "fileNewButton" this gives "on_fileNewButton_clicked()". Once the window declares
        // that slot, the table row has no further effect.
        const QByteArray ownSlot = QByteArray("on_") + n.button + "_clicked()";
        if (!button || metaObject()->indexOfSlot(ownSlot.constData()) >= 0)
            continue;
        connect(button, &QAbstractButton::clicked, this, [this, n] {
            guarded([this, n] {
                // The page history is asked first. Only when it has nothing to return to does the
                // page shown before this one serve, without being initialised, so that it keeps
                // its contents.
                if (n.target == kBack) {
                    if (!returnToPreviousPage())
                        showPage(m_previousPage, false);
                    return;
                }
                int target = n.target;
                // The report pages are an excursion that their Close ends where it began.
                if (target == FieldCore::kReportSketchPage || target == FieldCore::kReportInfoPage) {
                    enterReportPages(target);
                    return;
                }
                if (target == kModulePage) {
                    // Standard measuring holds unless one of the four mode buttons is checked. The
                    // loop does not stop at the first match, so if several were checked the last
                    // in the list would decide.
                    target = FieldCore::kStandardMsrPage;
                    const std::pair<const char*, int> modes[] = { { "doorMsrModeButton", FieldCore::kDoorMsrPage },
                        { "tubeMsrModeButton", FieldCore::kTubeMsrPage },
                        { "stairsMsrModeButton", FieldCore::kStairsMsrPage },
                        { "surveyMsrModeButton", FieldCore::kSurveyMsrPage } };
                    for (const auto& [name, page] : modes) {
                        auto* mode = findChild<QAbstractButton*>(QLatin1StringView(name));
                        if (mode && mode->isChecked())
                            target = page;
                    }
                }
                showPage(target, true);
            });
        });
    }
}

// Connects each menu entry to its slot name and catalogue row, first from the menus' own tables
// and then from kLocalEntries, and finally gives the tool buttons the menus they open.
void Tracelon8_3D::wirePopupMenus()
{
    const auto wire = [this](const char* menuName, const char* button, const char* slot) {
        Kit::PopupMenu* menu = popupMenu(menuName);
        if (!menu)
            return;
        QAbstractButton* b = menu->findChild<QAbstractButton*>(QLatin1StringView(button));
        if (!b)
            return;
        // Some entries have no slot. An empty name makes runMenuEntry() go straight to the
        // command.
        const QByteArray slotName(slot ? slot : "");
        const FieldCommands::CommandRow* row = FieldCommands::findStartedRow(menuName, button);
        connect(b, &QAbstractButton::clicked, this,
            [this, slotName, row] { guarded([&] { runMenuEntry(slotName.constData(), row); }); });
    };
    const std::pair<const char*, std::span<const FieldCore::MenuEntry>> tables[] = {
        { "EditPopupMenu", FieldCore::EditPopupMenu::entries() },
        { "CreatePopupMenu", FieldCore::CreatePopupMenu::entries() },
        { "MsrPopupMenu", FieldCore::MsrPopupMenu::entries() },
        { "CalcPopupMenu", FieldCore::CalcPopupMenu::entries() },
        { "ConnectMsrPopupMenu", FieldCore::ConnectMsrPopupMenu::entries() },
        { "QcPopupMenu", FieldCore::QcPopupMenu::entries() },
        { "InsertPopupMenu", FieldCore::InsertPopupMenu::entries() },
        { "SavePopupMenu", SavePopupMenu::entries() },
        { "SaveSketchPopupMenu", SaveSketchPopupMenu::entries() },
        { "TubePopupMenu", FieldModes::TubePopupMenu::entries() },
    };
    for (const auto& [menuName, entries] : tables) {
        for (const FieldCore::MenuEntry& e : entries)
            wire(menuName, e.button, e.slot);
    }
    for (const SlotEntry& e : kLocalEntries)
        wire(e.menu, e.button, e.slot);
    for (const MenuOpeners& m : kMenuOpeners) {
        Kit::PopupMenu* menu = popupMenu(m.menu);
        for (const char* name : m.buttons) {
            if (!name)
                continue;
            auto* button = findChild<Kit::PopupButton*>(QLatin1StringView(name));
            if (!button)
                continue;
            // A tool button whose menu does not exist would open nothing when pressed, so it is
            // disabled.
            if (menu)
                button->setPopupMenu(menu);
            else
                button->setEnabled(false);
        }
    }
}

// Decides at the moment of the click. A window slot of the given name has priority and does
// everything itself, and only without one is the row's command started. With neither a slot nor a
// command the click has no effect.
void Tracelon8_3D::runMenuEntry(const char* slot, const FieldCommands::CommandRow* row)
{
    // A window slot of that name, once its part of the program exists, checks what the command
    // needs first; until then the entry starts its command directly.
    if (slot && *slot) {
        QByteArray name(slot);
        if (metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData()) >= 0) {
            // invokeMethod() wants the bare name, so the closing "()" is cut off:
            // "dimHorButton_clicked()" becomes "dimHorButton_clicked". A slot called this way must
            // take no arguments. The one table entry with an argument never comes here, because it
            // is connected by name as soon as the window has that slot.
            name.chop(2);
            QMetaObject::invokeMethod(this, name.constData(), Qt::DirectConnection);
            return;
        }
    }
    if (FieldCommands::Command* c = commandOf(row))
        m_cmdStack->startCommand(c, false);
}

// Collects the buttons of catalogue rows without a command, and the connect menu's entries without
// a slot, so that they can be disabled. The result depends only on the catalogue and the declared
// slots, so finding it once at the start is enough.
void Tracelon8_3D::findUnbuiltEntries()
{
    m_unbuiltEntries.clear();
    const auto rows = FieldCommands::commandCatalog();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (m_commands[i])
            continue;
        for (const FieldCommands::CommandButtonRef& ref : rows[i].buttons) {
            QAbstractButton* button = ref.checks() ? commandButton(ref.menu, ref.button) : nullptr;
            if (!button)
                continue;
            // A button of a built command stays usable (msrReferenceButton serves two).
            bool shared = false;
            // Compares the button objects, not their names, with those of every built command. A
            // button used by one built and one unbuilt row is found here and left enabled.
            for (std::size_t j = 0; j < rows.size() && !shared; ++j) {
                if (!m_commands[j])
                    continue;
                for (const FieldCommands::CommandButtonRef& other : rows[j].buttons)
                    shared = shared || (other.checks() && commandButton(other.menu, other.button) == button);
            }
            // A null menu records that the button belongs to the window. disableUnbuiltEntries()
            // needs to know this because a menu entry is disabled through its menu.
            if (!shared)
                m_unbuiltEntries.push_back({ ref.menu ? popupMenu(ref.menu) : nullptr, button });
        }
    }
    // Entries that start no command and whose slot does not exist yet lead nowhere.
    if (Kit::PopupMenu* menu = popupMenu("ConnectMsrPopupMenu")) {
        for (const FieldCore::MenuEntry& e : FieldCore::ConnectMsrPopupMenu::entries()) {
            if (metaObject()->indexOfSlot(QMetaObject::normalizedSignature(e.slot).constData()) < 0)
                if (auto* b = menu->findChild<QAbstractButton*>(QLatin1StringView(e.button)))
                    m_unbuiltEntries.push_back({ menu, b });
        }
    }
}

void Tracelon8_3D::disableUnbuiltEntries()
{
    for (const UnbuiltEntry& e : m_unbuiltEntries) {
        if (e.menu)
            e.menu->setItemEnabled(e.button, false);
        else
            e.button->setEnabled(false);
    }
}

// Checks the mode button that belongs to the stored page id. A missing or unknown value falls back
// to the standard mode, so the new measurement page starts with a mode chosen.
void Tracelon8_3D::restoreLastMeasuringMode()
{
    const int mode = QSettings().value(QStringLiteral("LastMsrMode"), FieldCore::kStandardMsrPage).toInt();
    const char* name = "stdMsrModeButton";
    switch (mode) {
    case FieldCore::kDoorMsrPage:
        name = "doorMsrModeButton";
        break;
    case FieldCore::kTubeMsrPage:
        name = "tubeMsrModeButton";
        break;
    case FieldCore::kStairsMsrPage:
        name = "stairsMsrModeButton";
        break;
    case FieldCore::kSurveyMsrPage:
        name = "surveyMsrModeButton";
        break;
    default:
        break;
    }
    if (auto* b = findChild<QAbstractButton*>(QLatin1StringView(name)))
        b->setChecked(true);
    // Door and tube measuring leave the settings button disabled. With the door page stored, for
    // example, the door mode button is checked and the settings cannot be opened.
    const bool settings = mode != FieldCore::kDoorMsrPage && mode != FieldCore::kTubeMsrPage;
    if (auto* b = findChild<QAbstractButton*>(QStringLiteral("msrNewSettingsButton")))
        b->setEnabled(settings);
}

std::pair<QString, QString> Tracelon8_3D::pageLabels(int page)
{
    // A number outside the page ids must not index the table, so it gets the program's name alone.
    if (!FieldCore::isPageId(page))
        return { labelText("Tracelon"), QString() };
    const PageRow& row = kPages[std::size_t(page)];
    return { labelText(row.mainLabel), labelText(row.subLabel, row.disambiguation) };
}

// Enabling applies to the whole stack and therefore outlasts the page. Each caller passes it anew,
// or the column would stay grey after the Disclaimer page.
void Tracelon8_3D::setMenuPage(int index, bool enabled)
{
    m_ui.menuStack->setEnabled(enabled);
    m_ui.menuStack->setCurrentIndex(index);
}

void Tracelon8_3D::setButtonPages(int viewIndex, int customIndex)
{
    setMenuPage(kMsrMenuPage, true);
    m_ui.buttonViewStack->setCurrentIndex(viewIndex);
    // A change of the custom bar brings other undo and redo buttons into view, so their state is
    // set afresh. With the same bar there is nothing to update.
    if (customIndex != m_ui.buttonCustomStack->currentIndex()) {
        m_ui.buttonCustomStack->setCurrentIndex(customIndex);
        updateEditButtons();
    }
}

// Called as a page is entered, because several tool buttons share one menu. If the menu or the
// button is missing nothing happens.
void Tracelon8_3D::attachMenu(const char* menuClass, const char* buttonName)
{
    Kit::PopupMenu* menu = popupMenu(menuClass);
    auto* button = findChild<Kit::PopupButton*>(QLatin1StringView(buttonName));
    if (menu && button)
        button->setPopupMenu(menu);
}

// Answers true whenever usable values cannot be shown to exist: without a host, without a
// calibration, with placeholder gravity, or when loading throws.
bool Tracelon8_3D::hasNoValidCalibration() const
{
    if (!hasHost())
        return true;
    try {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_services->encoders->loadCalibration(false);
        // The placeholder gravity values mean the sensors were never calibrated.
        return !calibration || calibration->hasDefaultGravity();
    }
    catch (const std::exception&) {
        return true;
    }
}

// The selected pointer is an index into the calibration's pens. With 3 pens the values 0 to 2
// pass, while -1 and 3 fail. Without a calibration the count is 0 and no index passes. A window
// without a host has no pointer to check and passes.
bool Tracelon8_3D::pointerCheckPasses()
{
    if (!hasHost())
        return true;
    const int32_t pointer = m_services->encoders->selectedPointer();
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_services->encoders->loadCalibration(false);
    const int32_t pens = calibration ? calibration->penList().count() : 0;
    return pointer >= 0 && pointer < pens;
}

// Changes the page in a fixed order: the refusals, the clearing up of the page being left, the
// entry actions, the stacks, and last the record of the current page. The refusals at the top
// return before anything has changed, so a refused switch leaves the window as it was. Until the
// record is made, m_currentPage still names the page being left.
void Tracelon8_3D::showPage(int page, bool initialise)
{
    // This holds even with initialise set: asking for the current page does not enter it again.
    if (page == m_currentPage)
        return;
    // A running transfer keeps its page until it ends or is cancelled.
    if (m_transferScreen && m_transferScreen->isTransferring())
        return;
    // The layer page edits the open measurement's layers: without one there is nothing to show.
    if (page == FieldCore::kLayerPage && !m_measurement)
        return;
    // The start page lets the measurement go, whichever button or page change asked for it. A
    // save that failed or was cancelled keeps it, and the page it is on: nothing of the switch
    // has happened yet, so the templater can free the folder and save again from there.
    if (page == FieldCore::kSplashPage && !closeMeasurement())
        return;
    // The start page is where every way back ends: the pages entered on the measurement that
    // went have nothing to return to (a lost arm leaves them from the middle of a leap).
    if (page == FieldCore::kSplashPage)
        clearPageHistory();
    // Leaving the Open page with the network source chosen asks the host to unmount the share. It
    // stands after the refusals, so a switch that did not happen leaves the share mounted.
    if (m_currentPage == FieldCore::kOpenFilePage && hasHost() && Tqn::Ipc::isConnected()) {
        auto* share = findChild<QAbstractButton*>(QStringLiteral("fileOpenNetworkShare"));
        if (share && share->isChecked())
            (void)Tqn::Ipc::post(Tqn::Ipc::ShareMountMsg::Unmount);
    }
    m_ui.blueToothButton->setVisible(page == FieldCore::kLeapPage || isMeasuringPage(page));
    // No measuring controller runs yet, so nothing warns that measuring is not ready.
    m_ui.cannotMeasureWarningLabel->hide();
    m_ui.totalsPanel->setVisible(page == FieldCore::kStandardMsrPage);
    m_ui.measureTubePanel->setVisible(page == FieldCore::kTubeMsrPage);
    m_ui.measureStairsPanel->setVisible(page == FieldCore::kStairsMsrPage);
    m_ui.surveyPromptPanel->setVisible(page == FieldCore::kSurveyMsrPage);
    m_ui.penSettingsBar->setVisible(isMeasuringPage(page));
    // Each switch enables the button again, because the tube page disables it in its entry actions
    // below.
    if (auto* display = findChild<QAbstractButton*>(QStringLiteral("viewDisplayButton")))
        display->setEnabled(true);
    // The picks of a leap pick page end with it: its drawing is the stack's no longer.
    if (m_currentPage == FieldCore::kNewLeapPickPage || m_currentPage == FieldCore::kConnectLeapPickPage)
        m_cmdStack->cancelAll();
    m_cmdStack->setDrawingView(m_ui.drawingFrame);

    if (page == FieldCore::kNewLeapPage && !pointerCheckPasses()) {
        Kit::MsgBox::critical(
            this, tr("No Suitable Pointer"), tr("There is no current pointer defined."), Kit::MsgBox::Ok);
        // The switch is not recorded yet, so m_previousPage is the page before the one being left.
        // The nested call carries out a full change of its own, including the panels set visible
        // above, and this one ends here.
        showPage(m_previousPage, false);
        return;
    }
    // The new page is filled before the stack turns to it, so its old contents do not appear
    // first.
    runEntryActions(page, initialise);
    if (FieldCore::isPageId(page)) {
        const PageRow& row = kPages[std::size_t(page)];
        m_ui.mainStack->setCurrentIndex(row.mainIndex);
        // setButtonPages() enables the button column, so the row's own setting has to follow it.
        // Pages without a view bar leave both bars as they were.
        if (row.viewIndex >= 0)
            setButtonPages(row.viewIndex, row.customIndex);
        setMenuPage(row.menuIndex, row.menuEnabled);
    }
    // The report is fitted to the page as it now shows, and the side panel's fit buttons follow.
    if (page == FieldCore::kPrintPreviewPage && initialise)
        showPrintPreview(lastHistoryPage() == FieldCore::kDoorMsrPage);
    // From here on the window counts as being on the new page. The calls below need this, since
    // the warning and the labels read m_currentPage.
    m_previousPage = m_currentPage;
    m_currentPage = page;
    // The Info screen holds the measurement only while it is shown; its panels have written
    // their edits back when the page was hidden above.
    if (m_previousPage == FieldCore::kReportInfoPage)
        releaseInfoScreen();
    updateRemoteControl(page);
    updatePlanesMirroredWarning();
    retranslateButtons();
    // The hook comes last so that it sees the finished page, labels included.
    if (m_hooks.pageShown)
        m_hooks.pageShown(page);
}

// Called by showPage() before the stacks turn and before the page is recorded, so m_currentPage
// still holds the page being left. With initialise false a page is being returned to, and the
// cases that test it keep what the page showed before.
void Tracelon8_3D::runEntryActions(int page, bool initialise)
{
    const auto button = [this](const char* name) { return findChild<QAbstractButton*>(QLatin1StringView(name)); };
    // Without a measurement this passes null and so empties the drawing.
    const auto showMeasurement = [this] { m_ui.drawingFrame->setModel(m_measurement.get()); };
    // Empty when there is no history. The comparisons with the door page below then come out as
    // different, so the save buttons stay enabled.
    const std::optional<int> last = lastHistoryPage();
    switch (page) {
    case FieldCore::kSplashPage:
        // Closed before the switch began (showPage).
        break;
    case FieldCore::kAboutPage:
        m_ui.aboutFrame->refreshIpAddress();
        break;
    case FieldCore::kDisclaimerPage:
        m_ui.disclaimerFrame->m_disclaimerEdit->setHtml(disclaimerText());
        break;
    case FieldCore::kEditPage:
        updateLayerListVisibility();
        attachMenu("MsrPopupMenu", "msrButton");
        attachMenu("SelectPopupMenu", "selectButton");
        attachMenu("SavePopupMenu", "editSaveButton");
        showMeasurement();
        break;
    case FieldCore::kNewFilePage:
        // Index 2 is the button column used by the two new measurement pages. A button left
        // checked on an earlier visit would otherwise look chosen.
        uncheckChildButtons(m_ui.menuStack->widget(2));
        enterNewMeasurementPage(page, initialise);
        break;
    case FieldCore::kNewMsrPage:
        enterNewMeasurementPage(page, initialise);
        break;
    case FieldCore::kOpenFilePage:
        // A fresh entry starts on the device's own list with only that source checked. On a return
        // the chosen source and its list stay.
        if (initialise) {
            if (auto* b = button("fileOpenNetworkShare"))
                b->setChecked(false);
            if (auto* b = button("fileOpenUSBStick"))
                b->setChecked(false);
            if (auto* b = button("fileOpenLocal"))
                b->setChecked(true);
            // A form test's window has no device projects to list.
            if (FieldCore::hasDeviceFolders())
                m_ui.openFileFrame->showLocal();
        }
        break;
    case FieldCore::kOpenedMsrPage:
        updateLayerListVisibility();
        saveIfModified();
        showMeasurement();
        break;
    case FieldCore::kSetupPage:
        m_cmdStack->cancelAll();
        if (initialise) {
            // Remembers the page being left as the way back from the settings. Coming back to the
            // page without initialise adds no second entry.
            pushPage(m_currentPage);
            m_ui.setupFrame->open(this, Field::kGeneralSettings);
        }
        break;
    case FieldCore::kViewModePage:
        if (initialise)
            initViewModePage();
        break;
    case FieldCore::kReportSketchPage:
        attachMenu("SaveSketchPopupMenu", "sketchEditSaveButton");
        // The same measurement keeps the screen's undo history; another one starts it afresh.
        m_ui.reportSketchFrame->attachMeasurement(m_measurement.get());
        break;
    case FieldCore::kReportInfoPage:
        attachMenu("SaveSketchPopupMenu", "sketchSaveButton");
        // Saving is not offered when the report was entered from the door page. The preview page
        // applies the same rule to its own save button.
        if (auto* b = button("sketchSaveButton"))
            b->setEnabled(last != FieldCore::kDoorMsrPage);
        // Information templates are the device's own: not edited on a measurement handed over.
        m_ui.reportInfoFrame->setMeasurement(m_measurement.get(), !m_handOver);
        break;
    case FieldCore::kPrintPreviewPage:
        if (m_measurement) {
            if (auto* b = button("previewSaveButton"))
                b->setEnabled(last != FieldCore::kDoorMsrPage);
            if (auto* b = button("previewFitScreenButton"))
                b->setChecked(true);
        }
        break;
    case FieldCore::kStandardMsrPage:
    case FieldCore::kSurveyMsrPage:
        updateLayerListVisibility();
        showMeasurement();
        // The survey page's Next stands for the run it shows, not for a run before it.
        if (page == FieldCore::kSurveyMsrPage)
            onMsrSurveyDataChanged();
        break;
    case FieldCore::kDoorMsrPage:
        enterDoorPage(initialise);
        break;
    case FieldCore::kTubeMsrPage:
        updateLayerListVisibility();
        // Needs no counterpart on leaving: showPage() enables this button again before the entry
        // actions of the next page.
        if (auto* b = button("viewDisplayButton"))
            b->setEnabled(false);
        attachMenu("SavePopupMenu", "msrTubeSaveButton");
        showMeasurement();
        break;
    case FieldCore::kStairsMsrPage:
        if (auto* b = button("stairsMeasureButton"))
            b->setChecked(true);
        updateLayerListVisibility();
        attachMenu("MsrPopupMenu", "msrStairsMsrButton");
        attachMenu("SelectPopupMenu", "msrStairsSelectButton");
        attachMenu("SavePopupMenu", "msrStairsSaveButton");
        showMeasurement();
        // A pen added since stairs measuring began starts the sides again.
        if (auto* stairs = m_controller ? m_controller->findState<FieldModes::StairsMeasurementState>() : nullptr) {
            // The state expects one pen more than its mark: with a mark of 2 the measurement
            // should have 3 pens. Any other count, larger or smaller, starts again at side A.
            if (m_measurement && m_measurement->pens().count() != stairs->penMark + 1)
                stairs->restartAtSideA();
            stairs->updatePrompt();
        }
        break;
    case FieldCore::kLeapPage:
    case FieldCore::kNewLeapPage:
    case FieldCore::kConnectLeapPage:
        enterLeapPage(page);
        break;
    case FieldCore::kNewLeapPickPage:
    case FieldCore::kConnectLeapPickPage:
        enterLeapPickPage(page);
        break;
    case FieldCore::kLayerPage:
        enterLayerPage(initialise);
        break;
    case FieldCore::kStairsPage:
        if (auto* b = button("stairsModelButton"))
            b->setChecked(true);
        break;
    default:
        break;
    }
}

// Brings the tools into line with the kinds of layers the measurement now has. It first settles
// the menus and tool buttons, then disables the unbuilt entries again, and then refreshes the
// totals and the mirrored planes warning.
void Tracelon8_3D::onModelChanged()
{
    if (!m_measurement)
        return;
    const bool planar = m_measurement->hasLayerOtherThanKind6();
    for (const PlanarOnly& p : kPlanarOnly) {
        Kit::PopupMenu* menu = popupMenu(p.menu);
        if (!menu)
            continue;
        if (planar) {
            // Starts from everything enabled, so tools come back once a suitable layer is added.
            // It also enables entries that have no command behind them, which is put right after
            // the loops.
            menu->enableAll();
            continue;
        }
        for (const char* name : p.buttons) {
            if (!name)
                continue;
            if (auto* b = menu->findChild<QAbstractButton*>(QLatin1StringView(name)))
                menu->setItemEnabled(b, false);
        }
    }
    for (const char* name : { "insertButton", "dimButton" }) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1StringView(name)))
            b->setEnabled(planar);
    }
    // Must follow the loops above: enableAll() and the setEnabled() calls may have switched on
    // entries that lead nowhere.
    disableUnbuiltEntries();
    if (isMeasuringPage(m_currentPage))
        m_ui.totalsPanel->updateFields(m_measurement.get());
    updatePlanesMirroredWarning();
}

// The edit bar and the tube bar have buttons of their own for the same undo stack, so both pairs
// are set. Without a measurement all four are disabled.
void Tracelon8_3D::updateEditButtons()
{
    const TqnSD::MsrUndoStack* undo = m_measurement ? &m_measurement->undoStack() : nullptr;
    const bool canUndo = undo && undo->canUndo();
    const bool canRedo = undo && undo->canRedo();
    for (const char* name : { "editUndoButton", "msrTubeUndoButton" }) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1StringView(name)))
            b->setEnabled(canUndo);
    }
    for (const char* name : { "editRedoButton", "msrTubeRedoButton" }) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1StringView(name)))
            b->setEnabled(canRedo);
    }
}

// Takes ownership of the model, and null closes the measurement. The old model is destroyed by the
// assignment in the middle, so whatever holds a plain pointer to it has to let go above that line.
// Anything new that keeps such a pointer needs its release there too. Nothing is saved here:
// closeMeasurement() does that beforehand.
void Tracelon8_3D::setMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model)
{
    // A new measurement ends the run of another; the one just prepared keeps its controller.
    if (m_controller && m_controller->model() != model.get())
        endMeasuring();
    // A measurement replaced while the Info screen shows it (a hand-over) is let go there first.
    if (m_measurement && m_measurement.get() != model.get()) {
        releaseInfoScreen();
        releaseSketchScreen();
        releaseTubeCheckPage();
    }
    if (m_measurement) {
        // The door frame measures on the window's measurement; it must not keep the one that goes.
        if (m_ui.msrDoorFrame && m_ui.msrDoorFrame->workingModel() == m_measurement.get())
            m_ui.msrDoorFrame->release();
        // Nor the leap pages: the list of its leaps, and the pick pages that show it in drawings
        // of their own.
        m_ui.leapFrame->letGoOf(m_measurement.get());
        for (FieldMeasuring::LeapPointsFrame* leap : std::initializer_list<FieldMeasuring::LeapPointsFrame*> {
                 m_ui.newLeapFrame, m_ui.connectLeapFrame, m_ui.newLeapPickFrame, m_ui.connectLeapPickFrame })
            leap->letGoOf(m_measurement.get());
        // The highlight and the picks of the selection point into the measurement that goes.
        if (m_ui.drawingFrame->model() == m_measurement.get()) {
            (void)m_ui.drawingFrame->clearHighlight();
            m_ui.drawingFrame->setModel(nullptr);
        }
        if (FieldDrawing::SelectionModel* selection = m_ui.drawingFrame->selection())
            selection->clear();
    }
    m_ui.printPreviewFrame->clear();
    m_measurement = std::move(model);
    // The new measurement reports to the same hook as the one before it. This is what keeps the
    // menus and totals up to date with its later changes.
    if (m_measurement)
        m_measurement->setChangeObserver(m_modelHook.get());
    // The visibility is kept by layer name, and a name may occur in the next measurement too.
    // Clearing it first makes updateLayerList() start with all layers shown.
    m_layerVisibility.clear();
    updateLayerList();
    updateEditButtons();
}

// Tells whether work that needs measured points may go on. With points it may. Without them an
// empty text refuses silently, and any other text is shown as a warning, where only Ignore lets
// the work continue.
bool Tracelon8_3D::checkRawData(const QString& what)
{
    if (m_measurement && m_measurement->hasPoints())
        return true;
    if (what.isEmpty())
        return false;
    const int answer = Kit::MsgBox::warning(this, tr("No Raw Data"), tr("%1.\nMeasurement has no raw data.").arg(what),
        Kit::MsgBox::Ignore, Kit::MsgBox::Cancel);
    return answer == Kit::MsgBox::Ignore;
}

// Layers count as visible until something says otherwise: an empty map, an index outside the list
// and a name not in the map all give true. Only a missing measurement gives false.
bool Tracelon8_3D::isLayerVisible(int layerIndex) const
{
    if (!m_measurement)
        return false;
    if (m_layerVisibility.isEmpty())
        return true;
    const TqnSD::MsrLayerList& layers = m_measurement->layers();
    if (layerIndex < 0 || layerIndex >= layers.count())
        return true;
    return m_layerVisibility.value(layerName(layers[layerIndex]), true);
}

void Tracelon8_3D::setLengthUnit(int unit)
{
    // The program takes the unit at once, even when the host cannot be told; the host keeps it as
    // given, the program takes millimetres for one outside the table.
    Tqn::setCurrentUnitIndex(unit);
    if (hasHost()) {
        const int32_t entry = Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::OwnEntry);
        m_services->appConfigList.reset();
        (void)Tqn::Ipc::setProgramUnit(entry, uint8_t(unit));
        applyLengthUnit(unit, m_services->settings->getEuDateFormat());
    }
    else {
        applyLengthUnit(unit);
    }
    updateDimParams();
    // Sends the window through changeEvent(), which sets all texts again. The event is posted, so
    // this happens after the present call has returned to the event loop.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LanguageChange));
}

QString Tracelon8_3D::disclaimerText() const
{
    // Without a language of its own the agreement speaks the program's.
    const QString language
        = QSettings()
              .value(QStringLiteral("LanguageDisclaimer"), Kit::TracelonApplication::installedLanguage)
              .toString();
    // A stored "German" gives ":/Disclaimers/German.html". A name containing a slash would point
    // into another folder and is not accepted, like a name without a resource.
    QString path = QStringLiteral(":/Disclaimers/%1.html").arg(language);
    // Resources are compiled in: a language naming none falls back to English.
    if (language.contains(QLatin1Char('/')) || !QFile::exists(path))
        path = QStringLiteral(":/Disclaimers/English.html");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Stays empty when there are no services, no calibration or no serial number in it. The
    // placeholder in the text is then replaced by nothing.
    QString serial;
    if (m_services && m_services->encoders) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_services->encoders->loadCalibration(true);
        if (calibration && calibration->serialNr())
            serial = QString::fromUtf16(calibration->serialNr()).trimmed();
    }
    const QString owner = QSettings().value(QStringLiteral("DisclaimerOwner")).toString();
    // Each resource declares its encoding: Latin-1 for English, UTF-8 where Latin-1 lacks the
    // language's letters.
    const QByteArray bytes = file.readAll();
    // The decoder reads the encoding from the start of the HTML itself. If it names one that Qt
    // does not know, the decoder is invalid and the bytes are taken as Latin-1.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    QString text = decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
    // Both come from outside the resource: as text, never as markup.
    return text.replace(QLatin1StringView("%1"), escaped(serial)).replace(QLatin1StringView("%2"), escaped(owner));
}

// Runs the agreement as a modal dialog over the window. Acceptance lets the program go on and
// anything else ends it. Once the user has ticked not to see it again it returns at once.
void Tracelon8_3D::showDisclaimer()
{
    if (!QSettings().value(QStringLiteral("ShowDisclaimer"), true).toBool())
        return;
    Kit::DisclaimerDlg dialog(this);
    dialog.move(mapToParent(QPoint(10, 10)));
    // Leaves 10 pixels of the window free on each side: a window of 1024 by 768 gets a dialog of
    // 1004 by 748.
    dialog.setFixedSize(width() - 20, height() - 20);
    Kit::centerOverWidget(this, &dialog, 0);
    dialog.m_disclaimerEdit->setHtml(disclaimerText());
    // The dialog lives on the stack of this call. The pointer lets moveEvent() keep it centred
    // while it is open and has to be cleared as soon as the dialog ends.
    m_disclaimer = &dialog;
    const int result = m_hooks.runDisclaimer ? m_hooks.runDisclaimer(dialog) : dialog.exec();
    m_disclaimer = nullptr;
    if (result == QDialog::Accepted) {
        // Written only after acceptance. A declined agreement leaves the setting alone and is
        // shown again at the next start.
        QSettings().setValue(QStringLiteral("ShowDisclaimer"), !dialog.m_neverShowAgainCheck->isChecked());
        return;
    }
    // Set before the exit is requested, because the start-up timers already waiting may still fire
    // and test this flag.
    m_quitting = true;
    if (m_hooks.quit)
        m_hooks.quit(0);
    else
        QCoreApplication::exit(0);
}

void Tracelon8_3D::disclaimerLinkActivated()
{
    guarded([this] {
        m_cmdStack->cancelAll();
        showPage(FieldCore::kDisclaimerPage, true);
    });
}

void Tracelon8_3D::disclaimerFrameClosed()
{
    guarded([this] { showPage(FieldCore::kSplashPage, true); });
}

void Tracelon8_3D::showSplashPage()
{
    guarded([this] { showPage(FieldCore::kSplashPage, true); });
}

// Saves and lets go of the measurement. Returns false if saving failed or was cancelled, and the
// measurement then stays open. Without a measurement it returns true but still ends measuring and
// clears the pages.
bool Tracelon8_3D::closeMeasurement()
{
    if (m_measurement) {
        // The information screen writes its edits into the measurement as it lets go of it, so
        // they are saved with it; a measurement that stays gets the screen back.
        const bool informing = m_ui.reportInfoFrame->measurement() == m_measurement.get();
        releaseInfoScreen();
        if (!saveIfModified()) {
            // The screen had to give up the measurement before the save. As the measurement and
            // its page stay, it gets it back, or the page would stand there without its data.
            if (informing && m_measurement)
                m_ui.reportInfoFrame->setMeasurement(m_measurement.get(), !m_handOver);
            return false;
        }
    }
    // Reached only when nothing is left to save, so from here on the controller and the screens
    // can drop the measurement for good.
    endMeasuring();
    releaseInfoScreen();
    releaseSketchScreen();
    // Every page that shows the measurement lets go of it as it goes: the tube check, the door
    // and the leap pages as well as the drawing.
    setMeasurement(nullptr);
    m_ui.drawingFrame->update();
    // Index 1 is the start page's button column, which comes up with none of its buttons checked.
    uncheckChildButtons(m_ui.menuStack->widget(1));
    return true;
}

// The warning shows only on the Edit page, only if its setting is on, which it is not by default,
// and only if at least one layer is flipped. The search ends at the first such layer.
void Tracelon8_3D::updatePlanesMirroredWarning()
{
    bool mirrored = false;
    if (m_currentPage == FieldCore::kEditPage && m_measurement
        && QSettings().value(QStringLiteral("ShowPlaneMirroredWarning"), false).toBool()) {
        const TqnSD::MsrLayerList& layers = m_measurement->layers();
        for (int32_t i = 0; i < layers.count() && !mirrored; ++i)
            mirrored = layers[i].isZFlipped();
    }
    m_ui.planesMirroredWarningWidget->setVisible(mirrored);
}

void Tracelon8_3D::updateLayerListVisibility()
{
    if (QSettings().value(QStringLiteral("ShowLayerList"), true).toBool()) {
        m_ui.showLayerListButton->show();
        // The list is rebuilt only if it was marked as out of date, so entering a page does not
        // otherwise disturb it.
        if (m_layerListDirty)
            updateLayerList();
        return;
    }
    m_ui.showLayerListButton->hide();
    // Puts the button back to its closed state together with the list, so the two agree when the
    // setting is turned on again.
    m_ui.showLayerListButton->setText(QStringLiteral(">>"));
    m_ui.activeLayerTreeWidget->hide();
    m_ui.activeLayerButtonsGroupBox->hide();
}

void Tracelon8_3D::setLayerItemIcon(QTreeWidgetItem* item, bool visible) const
{
    item->setIcon(
        0, QIcon(visible ? QStringLiteral(":/images/LayerActive.png") : QStringLiteral(":/images/LayerInvisible.png")));
}

// Rebuilds the list from the measurement's layers. A layer whose name is already in the map keeps
// its visibility, and a new name is entered as visible.
void Tracelon8_3D::updateLayerList()
{
    m_ui.activeLayerTreeWidget->clear();
    m_layerListDirty = false;
    if (!m_measurement) {
        m_layerVisibility.clear();
        return;
    }
    bool allShown = true;
    const TqnSD::MsrLayerList& layers = m_measurement->layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        const QString name = layerName(layers[i]);
        const bool visible = m_layerVisibility.value(name, true);
        allShown = allShown && visible;
        m_layerVisibility.insert(name, visible);
        auto* item = new QTreeWidgetItem(QStringList { name });
        setLayerItemIcon(item, visible);
        item->setSizeHint(0, QSize(-1, 36));
        // The items stand in the order of the layers. on_changeLayerVisibilityButton_clicked()
        // relies on this when it takes item i for layer i.
        m_ui.activeLayerTreeWidget->addTopLevelItem(item);
    }
    // The text names what the next press will do, not the present state. With all layers shown, or
    // with none in the list, it offers to deactivate them.
    m_ui.changeLayerVisibilityButton->setText(allShown ? tr("Deactivate all") : tr("Activate all"));
}

void Tracelon8_3D::on_activeLayerTreeWidget_itemPressed(QTreeWidgetItem* item)
{
    if (!item || item->parent())
        return;
    const QString name = item->text(0);
    // Flips the stored state. A name not yet in the map counts as hidden and so becomes visible.
    const bool visible = !m_layerVisibility.value(name, false);
    m_layerVisibility.insert(name, visible);
    setLayerItemIcon(item, visible);
    // One hidden layer is enough to make the button offer activating all, the same rule as in
    // updateLayerList().
    bool anyHidden = false;
    for (bool v : std::as_const(m_layerVisibility))
        anyHidden = anyHidden || !v;
    m_ui.changeLayerVisibilityButton->setText(anyHidden ? tr("Activate all") : tr("Deactivate all"));
    m_ui.drawingFrame->update();
}

void Tracelon8_3D::on_changeLayerVisibilityButton_clicked()
{
    // The button's text is the only record of what it will do next, so it is compared with the
    // same translated source text that the other methods set.
    const bool hide = m_ui.changeLayerVisibilityButton->text() == tr("Deactivate all");
    QTreeWidget* tree = m_ui.activeLayerTreeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        m_layerVisibility.insert(tree->topLevelItem(i)->text(0), !hide);
    // The icons are set in a second pass, after the map is complete, so layers that share a name
    // get the same icon. An item without a matching layer gets the invisible icon.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        bool visible = false;
        if (m_measurement && i < m_measurement->layers().count())
            visible = m_layerVisibility.value(layerName(m_measurement->layers()[i]), true);
        setLayerItemIcon(tree->topLevelItem(i), visible);
    }
    m_ui.changeLayerVisibilityButton->setText(hide ? tr("Activate all") : tr("Deactivate all"));
    m_ui.drawingFrame->update();
}

void Tracelon8_3D::on_showLayerListButton_clicked()
{
    QTreeWidget* tree = m_ui.activeLayerTreeWidget;
    // Asks whether the list itself is hidden, whatever the state of the widgets around it. A plain
    // visibility test would also answer false while the page or window is not shown.
    if (tree->isVisibleTo(tree->parentWidget())) {
        tree->clearSelection();
        m_ui.changeLayerVisibilityButton->setText(tr("Activate all", "Activate all layers"));
        tree->hide();
        m_ui.activeLayerButtonsGroupBox->hide();
        m_ui.showLayerListButton->setText(QStringLiteral(">>"));
        return;
    }
    tree->show();
    m_ui.activeLayerButtonsGroupBox->show();
    m_ui.showLayerListButton->setText(QStringLiteral("<<"));
}

void Tracelon8_3D::retranslateButtons()
{
    const auto [main, sub] = pageLabels(m_currentPage);
    m_ui.curMainCmdLabel->setText(main);
    m_ui.curSubCmdLabel->setText(sub);
    // The text has to be a link, since opening the agreement hangs on the label's linkActivated
    // signal. The target "#" is not used for anything.
    m_ui.disclaimerLabel->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Disclaimer")));
}

void Tracelon8_3D::on_mainAboutButton_clicked()
{
    guarded([this] {
        m_ui.aboutFrame->lock();
        showPage(FieldCore::kAboutPage, true);
    });
}

void Tracelon8_3D::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's own texts come first, as they overwrite the labels set by code.
        // retranslateButtons() then restores the labels of the current page.
        m_ui.retranslateUi(this);
        retranslateButtons();
    }
    MainWindow::changeEvent(event);
}

void Tracelon8_3D::moveEvent(QMoveEvent* event)
{
    MainWindow::moveEvent(event);
    // The window placed by the desktop after the agreement was opened: it follows the window.
    if (m_disclaimer)
        Kit::centerOverWidget(this, m_disclaimer, 0);
    // The host is told the new position only while the connection stands, as the window can also
    // move before or after that.
    if (m_services && m_services->host && Tqn::Ipc::isConnected())
        m_services->host->windowMoved(event->pos());
}

// Lets a few keys of a keyboard act as the remote control's keys: B, Page Up, Page Down and F5 are
// passed on as F7, F4, F3 and F1. All other keys go to the base class.
void Tracelon8_3D::keyPressEvent(QKeyEvent* event)
{
    // Holding a key down counts as a single press, so one long press cannot trigger the remote
    // function several times.
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    int remote = 0;
    switch (event->key()) {
    case Qt::Key_B:
        remote = Qt::Key_F7;
        break;
    case Qt::Key_PageUp:
        remote = Qt::Key_F4;
        break;
    case Qt::Key_PageDown:
        remote = Qt::Key_F3;
        break;
    case Qt::Key_F5:
        remote = Qt::Key_F1;
        break;
    default:
        break;
    }
    // When a hook is installed it alone is asked, not the controller, and a key it does not take
    // goes on to the base class. Without a hook the running controller gets the key, and without
    // either it is handled as an ordinary key.
    if (remote != 0 && m_hooks.remoteKey) {
        if (m_hooks.remoteKey(*this, remote))
            return;
    }
    else if (remote != 0 && m_controller) {
        m_controller->remoteCtrlSim(remote);
        return;
    }
    MainWindow::keyPressEvent(event);
}

} // namespace FieldShell
