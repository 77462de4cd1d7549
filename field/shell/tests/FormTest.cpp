/*
 * Builds the shell's main window and compares what construction leaves in it with tables and
 * literal values, then drives page switches and a language change and reads the result back. The
 * table tests and the first two plain tests read one shared window made on first use, so they
 * depend on its start page and button states staying untouched. Tests that click, switch pages or
 * watch the construction itself make a window of their own. Page numbers link the tables: an index
 * in the cell rows is a position in the page lists further down.
 */
#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "commands/PromptPanel.h"
#include "core/AboutFrame.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/TotalsPanel.h"
#include "drawing/SeamPromptPanel.h"
#include "kit/PopupMenu.h"
#include "kit/RootFrames.h"
#include "measuring/MeasurePanels.h"
#include "measuring/PenSettingsBar.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTranslator>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace form_test {

using FieldShell::Tracelon8_3D;

// Selects how the cell test proves a widget's class. Push asks for the exact class name, the
// others for a successful cast, so a popup button entered as Push fails although it also passes as
// a QPushButton.
enum class Kind { Push, Popup, Filler, Label };
// Names the stacks without touching the window, so that the rows can be constant data set up
// before any widget exists. stackOf turns a value into the live widget when a test runs.
enum class Stack { MenuStack, ButtonViewStack, ButtonCustomStack };

// Every widget of the button column: its class, the stack and page index it stands on, its
// check flags as the form leaves them, its English text and its picture.
struct CellRow {
    // The Qt object name, used twice: to find the widget and as the suffix of the test's name.
    // Googletest takes only letters, digits and underscores there and refuses duplicates, so each
    // row needs a name of its own.
    const char* name;
    Kind kind;
    Stack stack;
    // Zero-based position in the stack, as in the page lists of FormStacks. For example,
    // msrCloseButton has 3 in ButtonCustomStack, which is the fourth name there, msrBtnCustPage.
    // Inserting a page in front of others shifts the index of each row behind it.
    int index;
    // The flag before a menu is attached. The test expects a popup button that has a menu to be
    // checkable whatever stands here.
    bool checkable;
    // In Qt, auto-exclusive buttons with the same parent act as one group in which checking one
    // unchecks the others. That is why at most one button of such a group can have checked set, as
    // stdMsrModeButton has among the measuring modes.
    bool autoExclusive;
    // The state right after construction, read from the shared window. A test that clicked a
    // checkable button there could make this row fail, depending on the order of the tests.
    bool checked;
    // Null means the button must show no text. For a popup button with a menu the value is not
    // compared, because the menu may have put its current entry there.
    const char* text;
    // The resource path kept in the button's "iconFile" property, or null for a button without a
    // picture. The path is compared, not the pixels of the icon.
    const char* icon;
};

// The order of the rows has no effect, since each becomes a test of its own. The tests go from row
// to widget, so a button added to the form is checked only once it has a row here. Filler and
// label rows must leave checkable false and text and icon null, or the cell test fails on the row
// itself.
const CellRow kRows[] = {
    { "fileNewButton", Kind::Push, Stack::MenuStack, 1, false, false, false, "Measure", nullptr },
    { "fileOpenButton", Kind::Push, Stack::MenuStack, 1, false, false, false, "Open", nullptr },
    { "fileTransferButton", Kind::Push, Stack::MenuStack, 1, false, false, false, "Transfer", nullptr },
    { "widget_6", Kind::Filler, Stack::MenuStack, 1, false, false, false, nullptr, nullptr },
    { "mainAboutButton", Kind::Push, Stack::MenuStack, 1, true, false, false, "About", nullptr },
    { "mainSetupButton", Kind::Push, Stack::MenuStack, 1, true, false, false, "Setup", nullptr },
    { "mainExitButton", Kind::Push, Stack::MenuStack, 1, false, false, false, "Exit", nullptr },
    { "stdMsrModeButton", Kind::Push, Stack::MenuStack, 2, true, true, true, "Standard", nullptr },
    { "doorMsrModeButton", Kind::Push, Stack::MenuStack, 2, true, true, false, "Door", nullptr },
    { "tubeMsrModeButton", Kind::Push, Stack::MenuStack, 2, true, true, false, "Tube", nullptr },
    { "stairsMsrModeButton", Kind::Push, Stack::MenuStack, 2, true, true, false, "Stairs", nullptr },
    { "surveyMsrModeButton", Kind::Push, Stack::MenuStack, 2, true, true, false, "Survey QC", nullptr },
    { "widget_10", Kind::Filler, Stack::MenuStack, 2, false, false, false, nullptr, nullptr },
    { "msrNewSettingsButton", Kind::Push, Stack::MenuStack, 2, true, false, false, "Settings", nullptr },
    { "msrNewStartButton", Kind::Push, Stack::MenuStack, 2, false, false, false, "Start", nullptr },
    { "msrNewCancelButton", Kind::Push, Stack::MenuStack, 2, false, false, false, "Cancel", nullptr },
    { "fileOpenNetworkShare", Kind::Push, Stack::ButtonViewStack, 1, true, false, false, nullptr,
        ":/images/Network.png" },
    { "fileOpenUSBStick", Kind::Push, Stack::ButtonViewStack, 1, true, false, false, nullptr, ":/images/USBStick.png" },
    { "fileOpenLocal", Kind::Push, Stack::ButtonViewStack, 1, true, false, false, nullptr, ":/images/HDDCard.png" },
    { "widget_22", Kind::Filler, Stack::ButtonViewStack, 1, false, false, false, nullptr, nullptr },
    { "widget_16", Kind::Filler, Stack::ButtonViewStack, 1, false, false, false, nullptr, nullptr },
    { "fileOpenSelection", Kind::Push, Stack::ButtonViewStack, 1, true, false, false, nullptr, ":/images/File.png" },
    { "widget_3", Kind::Filler, Stack::ButtonCustomStack, 1, false, false, false, nullptr, nullptr },
    { "previewBorderLeft", Kind::Filler, Stack::ButtonCustomStack, 1, false, false, false, nullptr, nullptr },
    { "previewLabel", Kind::Label, Stack::ButtonCustomStack, 1, false, false, false, nullptr, nullptr },
    { "previewBorderRight", Kind::Filler, Stack::ButtonCustomStack, 1, false, false, false, nullptr, nullptr },
    { "widget_14", Kind::Filler, Stack::ButtonCustomStack, 1, false, false, false, nullptr, nullptr },
    { "widget_21", Kind::Filler, Stack::ButtonCustomStack, 2, false, false, false, nullptr, nullptr },
    { "openContinueButton", Kind::Push, Stack::ButtonCustomStack, 2, false, false, false, "Continue", nullptr },
    { "openEditButton", Kind::Push, Stack::ButtonCustomStack, 2, false, false, false, "Edit", nullptr },
    { "openCancelButton", Kind::Push, Stack::ButtonCustomStack, 2, false, false, false, "Cancel", nullptr },
    { "viewPanButton", Kind::Push, Stack::ButtonViewStack, 2, true, false, false, nullptr, ":/images/Pan.png" },
    { "viewZoomButton", Kind::Push, Stack::ButtonViewStack, 2, true, false, false, nullptr, ":/images/Zoom.png" },
    { "viewRotateButton", Kind::Push, Stack::ButtonViewStack, 2, true, false, false, nullptr, ":/images/Rotate.png" },
    { "viewDisplayButton", Kind::Push, Stack::ButtonViewStack, 2, false, false, false, nullptr,
        ":/images/Display.png" },
    { "viewPlaneButton", Kind::Push, Stack::ButtonViewStack, 2, true, false, false, nullptr, ":/images/CoordSys.png" },
    { "viewZoomFitButton", Kind::Push, Stack::ButtonViewStack, 2, false, false, false, nullptr,
        ":/images/ZoomFit.png" },
    { "selRelPtButton", Kind::Push, Stack::ButtonCustomStack, 3, true, true, false, nullptr,
        ":/images/SelectPoint.png" },
    { "widget_25", Kind::Filler, Stack::ButtonCustomStack, 3, false, false, false, nullptr, nullptr },
    { "widget_28", Kind::Filler, Stack::ButtonCustomStack, 3, false, false, false, nullptr, nullptr },
    { "widget_2", Kind::Filler, Stack::ButtonCustomStack, 3, false, false, false, nullptr, nullptr },
    { "widget_8", Kind::Filler, Stack::ButtonCustomStack, 3, false, false, false, nullptr, nullptr },
    { "msrCalcButton", Kind::Push, Stack::ButtonCustomStack, 3, true, false, false, nullptr,
        ":/images/Calculator.png" },
    { "msrAllInfoButton", Kind::Push, Stack::ButtonCustomStack, 3, false, false, false, nullptr, ":/images/Info.png" },
    { "msrReferenceButton", Kind::Push, Stack::ButtonCustomStack, 3, true, false, false, "Reference", nullptr },
    { "msrTargetButton", Kind::Push, Stack::ButtonCustomStack, 3, true, false, false, "Target", nullptr },
    { "msrOriginButton", Kind::Push, Stack::ButtonCustomStack, 3, true, false, false, "Origin", nullptr },
    { "connectMsrButton", Kind::Popup, Stack::ButtonCustomStack, 3, false, false, false, "Leap", nullptr },
    { "msrLayerButton", Kind::Push, Stack::ButtonCustomStack, 3, false, false, false, "Settings", nullptr },
    { "msrEditButton", Kind::Push, Stack::ButtonCustomStack, 3, false, false, false, "Edit", nullptr },
    { "msrCloseButton", Kind::Push, Stack::ButtonCustomStack, 3, false, false, false, "Close", nullptr },
    { "widget_12", Kind::Filler, Stack::ButtonCustomStack, 4, false, false, false, nullptr, nullptr },
    { "selectButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr,
        ":/images/SelectElement.png" },
    { "widget_30", Kind::Filler, Stack::ButtonCustomStack, 4, false, false, false, nullptr, nullptr },
    { "widget_32", Kind::Filler, Stack::ButtonCustomStack, 4, false, false, false, nullptr, nullptr },
    { "msrButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/MsrAligned.png" },
    { "dimButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/DimAligned.png" },
    { "qcButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/QcFlatness.png" },
    { "editButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/Trim.png" },
    { "createButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/GenArc.png" },
    { "insertButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/Import.png" },
    { "transformLayerButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr,
        ":/images/TransformLayer.png" },
    { "tubeButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr, ":/images/Extend.png" },
    { "widget_53", Kind::Filler, Stack::ButtonCustomStack, 4, false, false, false, nullptr, nullptr },
    { "editUndoButton", Kind::Push, Stack::ButtonCustomStack, 4, false, false, false, nullptr, ":/images/Undo.png" },
    { "editRedoButton", Kind::Push, Stack::ButtonCustomStack, 4, false, false, false, nullptr, ":/images/Redo.png" },
    { "editDeleteButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, nullptr,
        ":/images/Delete.png" },
    { "editCaptureSketchButton", Kind::Push, Stack::ButtonCustomStack, 4, false, false, false, nullptr,
        ":/images/CaptureSketch.png" },
    { "editCalcButton", Kind::Push, Stack::ButtonCustomStack, 4, true, false, false, nullptr,
        ":/images/Calculator.png" },
    { "editInfoButton", Kind::Popup, Stack::ButtonCustomStack, 4, false, false, false, nullptr, ":/images/Info.png" },
    { "calcButton", Kind::Popup, Stack::ButtonCustomStack, 4, true, false, false, "Compensation", nullptr },
    { "widget_60", Kind::Filler, Stack::ButtonCustomStack, 4, false, false, false, nullptr, nullptr },
    { "editSaveButton", Kind::Popup, Stack::ButtonCustomStack, 4, false, false, false, nullptr,
        ":/images/FileSave.png" },
    { "editContinueButton", Kind::Popup, Stack::ButtonCustomStack, 4, false, false, false, nullptr,
        ":/images/Continue.png" },
    { "editCloseButton", Kind::Push, Stack::ButtonCustomStack, 4, false, false, false, "Close", nullptr },
    { "pickPointButton", Kind::Push, Stack::ButtonCustomStack, 8, true, true, false, nullptr,
        ":/images/SelectPoint.png" },
    { "widget_50", Kind::Filler, Stack::ButtonCustomStack, 8, false, false, false, nullptr, nullptr },
    { "widget_24", Kind::Filler, Stack::ButtonCustomStack, 8, false, false, false, nullptr, nullptr },
    { "widget_49", Kind::Filler, Stack::ButtonCustomStack, 8, false, false, false, nullptr, nullptr },
    { "msrDoorInt", Kind::Push, Stack::MenuStack, 4, true, true, true, "Single", nullptr },
    { "msrDoorIntDbl", Kind::Push, Stack::MenuStack, 4, true, true, false, "Double", nullptr },
    { "widget_36", Kind::Filler, Stack::MenuStack, 4, false, false, false, nullptr, nullptr },
    { "widget_13", Kind::Filler, Stack::MenuStack, 4, false, false, false, nullptr, nullptr },
    { "msrDoorCalcButton", Kind::Push, Stack::MenuStack, 4, false, true, false, nullptr, ":/images/Calculator.png" },
    { "msrDoorInfoButton", Kind::Push, Stack::MenuStack, 4, false, true, false, nullptr, ":/images/Info.png" },
    { "msrDoorSettingsButton", Kind::Push, Stack::MenuStack, 4, false, false, false, "Settings", nullptr },
    { "msrDoorStartButton", Kind::Push, Stack::MenuStack, 4, false, false, false, "Start", nullptr },
    { "msrDoorCloseButton", Kind::Push, Stack::MenuStack, 4, false, false, false, "Close", nullptr },
    { "msrTubeMsrButton", Kind::Push, Stack::ButtonCustomStack, 9, true, false, false, nullptr,
        ":/images/MsrAligned.png" },
    { "widget_31", Kind::Filler, Stack::ButtonCustomStack, 9, false, false, false, nullptr, nullptr },
    { "widget_29", Kind::Filler, Stack::ButtonCustomStack, 9, false, false, false, nullptr, nullptr },
    { "msrTubeUndoButton", Kind::Push, Stack::ButtonCustomStack, 9, false, false, false, nullptr, ":/images/Undo.png" },
    { "msrTubeRedoButton", Kind::Push, Stack::ButtonCustomStack, 9, false, false, false, nullptr, ":/images/Redo.png" },
    { "msrTubeDeleteButton", Kind::Push, Stack::ButtonCustomStack, 9, true, false, false, nullptr,
        ":/images/Delete.png" },
    { "widget_51", Kind::Filler, Stack::ButtonCustomStack, 9, false, false, false, nullptr, nullptr },
    { "msrTubeLeapButton", Kind::Push, Stack::ButtonCustomStack, 9, false, false, false, "Leap", nullptr },
    { "msrTubeSetOrderButton", Kind::Push, Stack::ButtonCustomStack, 9, true, false, false, "Set order", nullptr },
    { "msrTubeSaveButton", Kind::Popup, Stack::ButtonCustomStack, 9, false, false, false, nullptr,
        ":/images/FileSave.png" },
    { "msrTubeCalcButton", Kind::Push, Stack::ButtonCustomStack, 9, true, false, false, nullptr,
        ":/images/Calculator.png" },
    { "widget_52", Kind::Filler, Stack::ButtonCustomStack, 9, false, false, false, nullptr, nullptr },
    { "msrTubeNextButton", Kind::Push, Stack::ButtonCustomStack, 9, false, false, false, "Next", nullptr },
    { "msrTubeCloseButton", Kind::Push, Stack::ButtonCustomStack, 9, false, false, false, "Close", nullptr },
    { "tubeCheckMeasureButton", Kind::Push, Stack::MenuStack, 6, false, false, false, "Measure", nullptr },
    { "tubeCheckInspectButton", Kind::Push, Stack::MenuStack, 6, true, true, false, "Inspect", nullptr },
    { "tubeCheckCompareButton", Kind::Push, Stack::MenuStack, 6, true, true, false, "Check", nullptr },
    { "tubeCheckReportButton", Kind::Push, Stack::MenuStack, 6, false, false, false, "Report", nullptr },
    { "widget_18", Kind::Filler, Stack::MenuStack, 6, false, false, false, nullptr, nullptr },
    { "tubeCheckCloseButton", Kind::Push, Stack::MenuStack, 6, false, false, false, "Close", nullptr },
    { "msrStairsSelectButton", Kind::Popup, Stack::ButtonCustomStack, 10, true, false, false, nullptr,
        ":/images/SelectElement.png" },
    { "msrStairsMsrButton", Kind::Popup, Stack::ButtonCustomStack, 10, true, false, false, nullptr,
        ":/images/MsrAligned.png" },
    { "widget_56", Kind::Filler, Stack::ButtonCustomStack, 10, false, false, false, nullptr, nullptr },
    { "widget_55", Kind::Filler, Stack::ButtonCustomStack, 10, false, false, false, nullptr, nullptr },
    { "msrStairsLeapButton", Kind::Push, Stack::ButtonCustomStack, 10, false, false, false, "Leap", nullptr },
    { "msrStairsIdentifyButton", Kind::Push, Stack::ButtonCustomStack, 10, true, false, false, "Identify", nullptr },
    { "msrStairsWalklineButton", Kind::Push, Stack::ButtonCustomStack, 10, true, false, false, "Fitting line",
        nullptr },
    { "msrStairsSettingsButton", Kind::Push, Stack::ButtonCustomStack, 10, false, false, false, "Settings", nullptr },
    { "msrStairsSaveButton", Kind::Popup, Stack::ButtonCustomStack, 10, false, false, false, nullptr,
        ":/images/FileSave.png" },
    { "msrStairsCalcButton", Kind::Push, Stack::ButtonCustomStack, 10, true, false, false, nullptr,
        ":/images/Calculator.png" },
    { "widget_54", Kind::Filler, Stack::ButtonCustomStack, 10, false, false, false, nullptr, nullptr },
    { "msrStairsEditButton", Kind::Push, Stack::ButtonCustomStack, 10, false, false, false, "Edit", nullptr },
    { "msrStairsNextButton", Kind::Push, Stack::ButtonCustomStack, 10, false, false, false, "Next", nullptr },
    { "msrStairsCloseButton", Kind::Push, Stack::ButtonCustomStack, 10, false, false, false, "Close", nullptr },
    { "stairsMeasureButton", Kind::Push, Stack::MenuStack, 7, true, true, false, "Measure", nullptr },
    { "stairsModelButton", Kind::Push, Stack::MenuStack, 7, true, true, false, "Model", nullptr },
    { "stairsCheckButton", Kind::Push, Stack::MenuStack, 7, true, true, false, "Check", nullptr },
    { "stairsFinishButton", Kind::Push, Stack::MenuStack, 7, true, true, false, "Finish", nullptr },
    { "stairsReportButton", Kind::Push, Stack::MenuStack, 7, true, true, false, "Report", nullptr },
    { "widget_26", Kind::Filler, Stack::MenuStack, 7, false, false, false, nullptr, nullptr },
    { "stairsCloseButton", Kind::Push, Stack::MenuStack, 7, true, true, true, "Close", nullptr },
    { "widget_70", Kind::Filler, Stack::ButtonCustomStack, 11, false, false, false, nullptr, nullptr },
    { "msrSurveyLeapButton", Kind::Push, Stack::ButtonCustomStack, 11, false, false, false, "Leap", nullptr },
    { "msrSurveySettingsButton", Kind::Push, Stack::ButtonCustomStack, 11, false, false, false, "Settings", nullptr },
    { "msrSurveyNextButton", Kind::Push, Stack::ButtonCustomStack, 11, false, false, false, "Next", nullptr },
    { "msrSurveyCloseButton", Kind::Push, Stack::ButtonCustomStack, 11, false, false, false, "Close", nullptr },
    { "widget_100", Kind::Filler, Stack::MenuStack, 9, false, false, false, nullptr, nullptr },
    { "surveyStatisticsBackButton", Kind::Push, Stack::MenuStack, 9, false, false, false, "Back", nullptr },
    { "surveyStatisticsCloseButton", Kind::Push, Stack::MenuStack, 9, false, false, false, "Close", nullptr },
    { "widget_48", Kind::Filler, Stack::ButtonCustomStack, 5, false, false, false, nullptr, nullptr },
    { "sketchBackButton", Kind::Push, Stack::ButtonCustomStack, 5, false, false, false, nullptr, ":/images/Back.png" },
    { "sketchSaveButton", Kind::Popup, Stack::ButtonCustomStack, 5, false, false, false, nullptr,
        ":/images/FileSave.png" },
    { "sketchContinueButton", Kind::Push, Stack::ButtonCustomStack, 5, false, false, false, nullptr,
        ":/images/Continue.png" },
    { "sketchCloseButton", Kind::Push, Stack::ButtonCustomStack, 5, false, false, false, "Close", nullptr },
    { "widget_34", Kind::Filler, Stack::ButtonCustomStack, 6, false, false, false, nullptr, nullptr },
    { "previewFitWidthButton", Kind::Push, Stack::ButtonCustomStack, 6, true, true, false, nullptr,
        ":/images/FileFillWidth.png" },
    { "previewFitScreenButton", Kind::Push, Stack::ButtonCustomStack, 6, true, true, false, nullptr,
        ":/images/FileFillScreen.png" },
    { "widget_20", Kind::Filler, Stack::ButtonCustomStack, 6, false, false, false, nullptr, nullptr },
    { "pdfPreviewSettingsButton", Kind::Push, Stack::ButtonCustomStack, 6, false, true, false, "Settings", nullptr },
    { "previewBackButton", Kind::Push, Stack::ButtonCustomStack, 6, true, true, false, nullptr, ":/images/Back.png" },
    { "previewSaveButton", Kind::Popup, Stack::ButtonCustomStack, 6, true, true, false, nullptr,
        ":/images/FileSave.png" },
    { "widget_41", Kind::Filler, Stack::ButtonCustomStack, 6, false, false, false, nullptr, nullptr },
    { "previewCloseButton", Kind::Push, Stack::ButtonCustomStack, 6, false, false, false, "Close", nullptr },
    { "sketchViewPanButton", Kind::Push, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/Pan.png" },
    { "sketchViewZoomButton", Kind::Push, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/Zoom.png" },
    { "sketchViewZoomFitButton", Kind::Push, Stack::MenuStack, 8, false, false, false, nullptr,
        ":/images/ZoomFit.png" },
    { "widget_57", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "widget_58", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "widget_59", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "sketchViewSelectButton", Kind::Push, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/Select.png" },
    { "widget_37", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "widget_39", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "sktDrawButton", Kind::Push, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/SketchDraw.png" },
    { "sketchDimButton", Kind::Popup, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/DimAligned.png" },
    { "sketchTextButton", Kind::Popup, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/Text.png" },
    { "widget_40", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "widget_46", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "sktDeleteButton", Kind::Push, Stack::MenuStack, 8, true, false, false, nullptr, ":/images/Delete.png" },
    { "widget_11", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "sketchUndoButton", Kind::Push, Stack::MenuStack, 8, false, false, false, nullptr, ":/images/Undo.png" },
    { "sketchRedoButton", Kind::Push, Stack::MenuStack, 8, false, false, false, nullptr, ":/images/Redo.png" },
    { "widget_45", Kind::Filler, Stack::MenuStack, 8, false, false, false, nullptr, nullptr },
    { "sketchEditBackButton", Kind::Push, Stack::MenuStack, 8, false, false, false, nullptr, ":/images/Back.png" },
    { "sketchEditSaveButton", Kind::Popup, Stack::MenuStack, 8, false, false, false, nullptr, ":/images/FileSave.png" },
    { "sketchEditContinueButton", Kind::Push, Stack::MenuStack, 8, false, false, false, nullptr,
        ":/images/Continue.png" },
    { "sketchEditCloseButton", Kind::Push, Stack::MenuStack, 8, false, false, false, "Close", nullptr },
};

// One window for all rows: building it is what is tested, not its life. It goes while the
// application object still stands.
std::unique_ptr<Tracelon8_3D> g_window;

// Googletest calls the tear-down of a global environment after the last test but before
// RUN_ALL_TESTS returns. Left to the destruction of globals, the window would go after main has
// ended, when an application object local to main is gone and widgets can no longer be destroyed
// properly.
class WindowEnvironment : public testing::Environment {
public:
    // Does nothing when no test asked for the shared window, for example when a filter ran only
    // tests that build their own.
    void TearDown() override { g_window.reset(); }
};

// The initializer is what counts: it registers the environment before main starts, and so before
// the tests run. Googletest takes ownership of the object, so it must not be deleted here. The
// variable itself is not read, hence the attribute.
[[maybe_unused]] testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Hands out the shared window and builds it on the first call rather than as a global, because a
// widget can only be created once the application object exists. On each call it delivers pending
// language changes: a null receiver means every object, and the event type limits the delivery to
// that event, so other posted events stay in the queue. Callers must leave page, language and
// button states as they found them.
Tracelon8_3D& window()
{
    // Later calls skip this block, so the start-up events are run just once, straight after
    // construction.
    if (!g_window) {
        g_window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        // Its start-up single shots (the agreement, switched off here) run now, not in a later test.
        QCoreApplication::processEvents();
    }
    // A test before this one that switched the language back to English leaves that change posted:
    // the window takes it before its texts are read, as it would at the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return *g_window;
}

// Translates a row's stack into the form's widget. It goes through window(), so calling it may
// build the shared window. A new enumerator needs a case here, because the caller uses the result
// without a null check.
QStackedWidget* stackOf(Stack stack)
{
    const FieldShell::Tracelon8_3DForm& f = window().form();
    // There is no default branch, which lets the compiler warn when an enumerator has no case.
    switch (stack) {
    case Stack::MenuStack:
        return f.menuStack;
    case Stack::ButtonViewStack:
        return f.buttonViewStack;
    case Stack::ButtonCustomStack:
        return f.buttonCustomStack;
    }
    // Reached only with a value outside the cases above; it gives the function a result on every
    // path.
    return nullptr;
}

// Has no state of its own. It gives the cell tests a suite name and the row as parameter, while
// the window lives outside it and so survives from row to row.
class FormCells : public testing::TestWithParam<CellRow> { };

// Works from the outside in: find the widget by name, check its class, check that it stands on the
// right page, then compare the properties only buttons have. Fillers and labels leave halfway. The
// EXPECT checks let one run report several differences of a row, while the ASSERT checks guard the
// steps that would otherwise use a missing widget or page.
TEST_P(FormCells, StandOnTheirPageWithTheirClassFlagsTextAndPicture)
{
    const CellRow& row = GetParam();
    // The popup menus (children of the drawing view) reuse names of their own forms.
    const QList<QWidget*> named = window().form().buttonsFrame->findChildren<QWidget*>(QString::fromLatin1(row.name));
    // The search covers all levels below the button column. An empty list has no front element,
    // and with two hits it would be unclear which widget the row describes, so the test stops in
    // both cases.
    ASSERT_EQ(named.size(), 1) << "one widget of this name in the button column";
    QWidget* widget = named.front();
    switch (row.kind) {
    case Kind::Push:
        // The meta-object names the most derived class, so this accepts a plain QPushButton only.
        // A cast would also let a Kit::PopupButton through and hide a wrong kind in the form.
        EXPECT_STREQ(widget->metaObject()->className(), "QPushButton");
        break;
    case Kind::Popup:
        // Here a cast is enough: a class derived from the popup button would pass too.
        EXPECT_TRUE(qobject_cast<Kit::PopupButton*>(widget));
        break;
    case Kind::Filler:
        EXPECT_TRUE(qobject_cast<Kit::ButtonFiller*>(widget));
        // Without this flag Qt does not fill the widget's background from its own palette before
        // painting, and the filler would show what lies behind it.
        EXPECT_TRUE(widget->autoFillBackground());
        break;
    case Kind::Label:
        EXPECT_TRUE(qobject_cast<QLabel*>(widget));
        break;
    }
    QStackedWidget* stack = stackOf(row.stack);
    // QStackedWidget::widget returns null for an index past the end, and the next line would call
    // a method on it. With 10 pages in menuStack, for example, the highest index that passes is 9.
    ASSERT_LT(row.index, stack->count());
    // Accepts the widget at any depth below the page, so layouts and group frames in between may
    // change without touching the table.
    EXPECT_TRUE(stack->widget(row.index)->isAncestorOf(widget)) << "on page " << row.index;
    // Popup rows go on from here as well as push rows, since the cast accepts derived classes.
    // Only fillers and labels give null.
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!button) {
        // Checks the row rather than the widget: a filler or label has no check flag, text or
        // picture to compare, so an entry for one of these would otherwise be skipped in silence.
        EXPECT_FALSE(row.checkable || row.text || row.icon);
        return;
    }
    // A button that opens a menu becomes checkable with it.
    const auto* popup = qobject_cast<Kit::PopupButton*>(button);
    // For connectMsrButton the row says false, yet true is expected as soon as m_popupMenu is set.
    // For selectButton the row already says true, so the menu makes no difference. A plain push
    // button gives a null popup, which leaves the row's value alone.
    EXPECT_EQ(button->isCheckable(), row.checkable || (popup && popup->m_popupMenu));
    EXPECT_EQ(button->autoExclusive(), row.autoExclusive);
    EXPECT_EQ(button->isChecked(), row.checked);
    // A menu's button shows the menu's current entry once the menu has laid itself out.
    if (!popup || !popup->m_popupMenu) {
        // Null is replaced by an empty string because a std::string must not be compared with a
        // null pointer. A button without text then matches a row without text.
        EXPECT_EQ(button->text().toStdString(), row.text ? row.text : "");
    }
    // Reading a property that was not set gives an invalid QVariant, which converts to an empty
    // string. Buttons that lack the property therefore match rows whose icon is null.
    EXPECT_EQ(button->property("iconFile").toString().toStdString(), row.icon ? row.icon : "");
    if (row.icon) {
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
    }
    // Two size rules. A button with text, such as fileNewButton, only has to be at least 48 high
    // and its width is left open. A button with a picture alone, such as viewPanButton, takes the
    // other branch.
    if (!row.icon || row.text) {
        EXPECT_EQ(button->minimumHeight(), 48);
    }
    else {
        // Picture buttons have a minimum of 48 by 48 and, with the next check, a height fixed at
        // 48. The maximum width is not checked, so they may still stretch sideways in their
        // layout.
        EXPECT_EQ(button->minimumSize(), QSize(48, 48));
        EXPECT_EQ(button->maximumHeight(), 48);
    }
}

// Makes one test per row and names it after the widget, as in
// Column/FormCells.StandOnTheirPageWithTheirClassFlagsTextAndPicture/fileNewButton. A single
// widget can thus be picked with a filter, and a failure names it; without the lambda the suffix
// would be the row number.
INSTANTIATE_TEST_SUITE_P(Column, FormCells, testing::ValuesIn(kRows),
    [](const testing::TestParamInfo<CellRow>& row) { return std::string(row.param.name); });

// One stack with its expected pages. The stack is looked up by object name in the whole window,
// and the same name serves as the test's suffix.
struct StackRow {
    const char* name;
    // Object names of the pages, from index 0 upwards. The list must be complete, because a
    // missing or extra page makes the comparison fail as well as a wrong order.
    std::vector<const char*> pages;
};

class FormStacks : public testing::TestWithParam<StackRow> { };

// Collects the object names of the live pages and compares them with the row as a whole. This pins
// the numbers used elsewhere: the page switch and the cell rows address pages by index, so a page
// moved in the form would bring up the wrong content without any compile error.
TEST_P(FormStacks, HoldTheirPagesInIndexOrder)
{
    const StackRow& row = GetParam();
    auto* stack = window().findChild<QStackedWidget*>(QString::fromLatin1(row.name));
    ASSERT_TRUE(stack);
    std::vector<std::string> names;
    for (int i = 0; i < stack->count(); ++i)
        names.push_back(stack->widget(i)->objectName().toStdString());
    // The expected names are turned into std::string first. Comparing the const char pointers
    // would compare addresses, not text.
    EXPECT_EQ(names, std::vector<std::string>(row.pages.begin(), row.pages.end()));
}

// Add a page here at the same position as in the form. The other tests rely on these positions: in
// mainStack 0 is splashPage, 1 is aboutPage and 3 is drwFramePage, and in buttonCustomStack 9 is
// tubeCheckCustPage.
INSTANTIATE_TEST_SUITE_P(Stacks, FormStacks,
    testing::Values(
        StackRow { "mainStack",
            { "splashPage", "aboutPage", "disclaimerPage", "drwFramePage", "newFilePage", "newMsrPage", "leapPage",
                "newLeapPage", "newLeapPickPage", "connectLeapPage", "connectLeapPickPage", "openFilePage",
                "transferPage", "setupPage", "viewModePage", "layerPage", "reportSketchPage", "reportInfoPage",
                "printPreviewPage", "doorModulePage", "tubeCheckPage", "stairsPage", "surveyPage" } },
        StackRow { "menuStack",
            { "emptyMenuPage", "mainMenuPage", "newMenuPage", "msrMenuPage", "msrDoorMenuPage", "transferMenuPage",
                "tubeCheckMenuPage", "stairsMenuPage", "sketchEditMenuPage", "surveyStatisticsMenuPage" } },
        StackRow {
            "buttonViewStack", { "emptyBtnViewPage", "openBtnViewPage", "visualBtnViewPage", "transferBtnViewPage" } },
        StackRow { "buttonCustomStack",
            { "emptyBtnCustPage", "openBtnCustPage", "openContinueBtnCustPage", "msrBtnCustPage", "editBtnCustPage",
                "sketchLstBtnCustPage", "previewBtnCustPage", "transferBtnCustPage", "pickBtnCustPage",
                "tubeCheckCustPage", "msrStairsCustPage", "msrSurveyCustPage" } }),
    [](const testing::TestParamInfo<StackRow>& row) { return std::string(row.param.name); });

// Looks each widget up as a plain QWidget and then tests its class, so a region or frame the form
// created with a base class instead of its own is caught. A failed search gives null, which the
// cast passes on as null, so a missing region fails here too.
TEST(Form, RegionsAndFramesHaveTheirClasses)
{
    const FieldShell::Tracelon8_3DForm& f = window().form();
    EXPECT_TRUE(qobject_cast<Kit::TopRootFrame*>(window().findChild<QWidget*>(QStringLiteral("topBar"))));
    EXPECT_TRUE(qobject_cast<Kit::MainRootFrame*>(window().findChild<QWidget*>(QStringLiteral("mainStack"))));
    EXPECT_TRUE(qobject_cast<Kit::ButtonRootFrame*>(window().findChild<QWidget*>(QStringLiteral("buttonsFrame"))));
    EXPECT_TRUE(f.buttonsFrame->font().bold());
    EXPECT_EQ(window().centralWidget(), f.centralWidget);
    // Each frame stands alone on its page, named and of its own class.
    const std::pair<const char*, const char*> frames[] = { { "aboutFrame", "AboutFrame" },
        { "newFileFrame", "NewFileFrame" }, { "openFileFrame", "OpenFileFrame" }, { "setupFrame", "SetupFrame" },
        { "reportSketchFrame", "ReportSketchFrame" }, { "printPreviewFrame", "PrintPreviewFrame" },
        { "msrDoorFrame", "MsrDoorFrame" }, { "surveyFrame", "SurveyFrame" }, { "drawingFrame", "DrawingFrame" },
        { "totalsPanel", "TotalsPanel" }, { "seamPromptPanel", "SeamPromptPanel" } };
    // The class name from the meta-object includes the namespace, which the table leaves out, so
    // only the end is compared. The ASSERT comes first because a missing frame has no meta-object
    // to ask.
    for (const auto& [name, className] : frames) {
        QWidget* frame = window().findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(frame) << name;
        EXPECT_TRUE(QByteArray(frame->metaObject()->className()).endsWith(className)) << name;
    }
    EXPECT_EQ(f.previewLabel->size(), QSize(150, 150));
}

// Describes the window as the constructor leaves it. It reads the shared window, so it holds only
// as long as no test before it has switched that window's page or resized it.
TEST(Form, ConstructionEndsOnTheStartPageWithItsLabels)
{
    const FieldShell::Tracelon8_3DForm& f = window().form();
    // An ASSERT, since the checks below describe the start page and would only add noise on
    // another one.
    ASSERT_EQ(window().currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(f.mainStack->currentIndex(), 0);
    EXPECT_EQ(f.menuStack->currentIndex(), 1);
    EXPECT_EQ(f.curMainCmdLabel->text(), QStringLiteral("Tracelon"));
    // Qt treats a null string and an empty one as equal, so this passes for either.
    EXPECT_EQ(f.curSubCmdLabel->text(), QString());
    // isHidden reports whether the widget itself was hidden. isVisible would not do: it is false
    // for each child of a window that is not on screen, whether the child was hidden or not.
    EXPECT_TRUE(f.blueToothButton->isHidden());
    EXPECT_TRUE(f.activeLayerTreeWidget->isHidden());
    EXPECT_TRUE(f.activeLayerButtonsGroupBox->isHidden());
    // The casts bring the panels to one pointer type, which the braced list needs for its
    // elements.
    for (QWidget* panel : { static_cast<QWidget*>(f.promptPanel), static_cast<QWidget*>(f.insertCutoutPanel),
             static_cast<QWidget*>(f.insertFilePanel), static_cast<QWidget*>(f.seamPromptPanel) })
        EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
    EXPECT_EQ(window().size(), QSize(800, 600));
    EXPECT_EQ(window().minimumSize(), QSize(48, 48));
    EXPECT_EQ(window().objectName(), QStringLiteral("Tracelon8_3DClass"));
    EXPECT_EQ(f.disclaimerLabel->text(), QStringLiteral("<a href=\"#\">Disclaimer</a>"));
}

// Runs setupUi on a plain main window, without the constructor of the real one. The contrast with
// the test above shows who sets what: the form alone leaves mainStack and menuStack both at 3 and
// placeholder labels, and the window's constructor then moves them to 0 and 1 and fills the labels
// in.
TEST(Form, TheBareFormShowsItsInitialPagesAndKeepsAWindowName)
{
    QMainWindow plain;
    // Set before setupUi, because the point is that the form leaves a name the window already has.
    plain.setObjectName(QStringLiteral("Mine"));
    FieldShell::Tracelon8_3DForm form;
    form.setupUi(&plain);
    EXPECT_EQ(plain.objectName(), QStringLiteral("Mine"));
    // By the page lists above, these four indexes are drwFramePage, msrMenuPage, visualBtnViewPage
    // and previewBtnCustPage.
    EXPECT_EQ(form.mainStack->currentIndex(), 3);
    EXPECT_EQ(form.menuStack->currentIndex(), 3);
    EXPECT_EQ(form.buttonViewStack->currentIndex(), 2);
    EXPECT_EQ(form.buttonCustomStack->currentIndex(), 6);
    EXPECT_EQ(form.curMainCmdLabel->text(), QStringLiteral("MainLabel:"));
    EXPECT_EQ(form.curSubCmdLabel->text(), QStringLiteral("SubLabel"));
    EXPECT_EQ(form.activeLayerTreeWidget->headerItem()->text(0), QStringLiteral("Layers"));
}

// Qt reports a slot named like a by-name connection that finds no widget or signal.
QStringList g_messages;
// A Qt message handler is a plain function without a user pointer, so it has to collect into a
// global list. While it is installed, messages are only stored and not printed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

// Builds a fresh window, since the connections by name are made during construction and the shared
// window may already exist. The test reads Qt's own warning text, so a slot whose button was
// renamed in the form shows up here although the code still compiles.
TEST(Form, EveryByNameSlotFindsItsSignal)
{
    // Drops what an earlier run of this test in the same process collected, as happens when the
    // tests are repeated.
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    {
        // The inner block ends the window's life while the handler is still installed, so messages
        // from its destruction are collected too.
        Tracelon8_3D another(nullptr, nullptr);
    }
    // Put back before the checks, so that later tests log as usual. Of the messages collected,
    // only those about a missing signal count as failures.
    qInstallMessageHandler(previous);
    for (const QString& message : g_messages)
        EXPECT_FALSE(message.contains(QLatin1String("No matching signal"))) << message.toStdString();
}

// Uses its own window because it changes the mode and the page. The translator, however, belongs
// to the whole application, so the shared window gets the language changes as well; the test
// therefore ends by going back to English.
TEST(Form, ALanguageChangeRenewsTheTextsAndKeepsStatesAndPages)
{
    Tracelon8_3D w(nullptr, nullptr);
    const FieldShell::Tracelon8_3DForm& f = w.form();
    auto* module = w.findChild<QPushButton*>(QStringLiteral("tubeMsrModeButton"));
    // Chooses a state that differs from the form's default, where stdMsrModeButton is the checked
    // one. If the language change rebuilt or reset the buttons, the later check on this one would
    // fail.
    module->click();
    w.showPage(FieldCore::kAboutPage, true);
    QTranslator greek;
    // Stops before anything is installed. Without the Greek texts, each comparison below would
    // fail for the same reason.
    ASSERT_TRUE(greek.load(QStringLiteral(":/lang/Greek")));
    QCoreApplication::installTranslator(&greek);
    // Installing a translator only posts the language change to the windows. The texts are renewed
    // when the event is delivered, so reading them without this call would still give English.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("fileNewButton"))->text(), QStringLiteral("Μέτρηση"));
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("calcButton"))->text(), QStringLiteral("Αντιστάθμιση"));
    EXPECT_EQ(f.cannotMeasureWarningLabel->text(), QStringLiteral("Η μέτρηση είναι απενεργοποιημένη!"));
    // This label is set by the page switch, not by the form, so it shows that the window renews
    // the current page's label too.
    EXPECT_EQ(f.curSubCmdLabel->text(), QStringLiteral("Πληροφορίες"));
    // This button and the next keep the same text under the Greek translator.
    EXPECT_EQ(f.changeLayerVisibilityButton->text(), QStringLiteral("Deactivate all"));
    EXPECT_EQ(f.showLayerListButton->text(), QStringLiteral(">>"));
    // The mode chosen before the change and, with the next check, the about page at index 1 are
    // both still in place.
    EXPECT_TRUE(module->isChecked());
    EXPECT_EQ(f.mainStack->currentIndex(), 1);
    // Removing the translator posts a second language change, which the next line delivers. The
    // last check then proves that the texts follow in both directions.
    QCoreApplication::removeTranslator(&greek);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("fileNewButton"))->text(), QStringLiteral("Measure"));
}

// Walks one window through several pages in a fixed order. Each step starts from the page the step
// before left, so the steps can't be reordered without changing the expected values.
TEST(PageSwitch, SetsTheStacksAndLabelsAndIgnoresTheSamePageAndUnknownOnes)
{
    Tracelon8_3D w(nullptr, nullptr);
    const FieldShell::Tracelon8_3DForm& f = w.form();
    w.showPage(FieldCore::kAboutPage, true);
    EXPECT_EQ(f.mainStack->currentIndex(), 1);
    EXPECT_EQ(f.menuStack->currentIndex(), 0);
    EXPECT_EQ(f.curMainCmdLabel->text(), QStringLiteral("Tracelon:"));
    EXPECT_EQ(f.curSubCmdLabel->text(), QStringLiteral("About"));
    EXPECT_EQ(w.previousPage(), FieldCore::kSplashPage);
    // Asks for the page already shown. Had the call been recorded as a switch, previousPage would
    // now be the about page; it still gives the start page.
    w.showPage(FieldCore::kAboutPage, true);
    EXPECT_EQ(w.previousPage(), FieldCore::kSplashPage);
    // An id without a page of its own is still stored as the current page, but the stacks stay
    // put: mainStack remains at 1, the about page. Its labels fall back to "Tracelon" and an empty
    // sub label, the same pair the start page shows.
    w.showPage(30, true);
    EXPECT_EQ(w.currentPage(), 30);
    EXPECT_EQ(f.mainStack->currentIndex(), 1);
    EXPECT_EQ(Tracelon8_3D::pageLabels(30), std::make_pair(QStringLiteral("Tracelon"), QString()));
    // Measuring pages show the drawing page, index 3, and differ in the button page and in the
    // panels shown with it. Here the tube panel and the pen bar appear while the totals and survey
    // panels stay hidden.
    w.showPage(FieldCore::kTubeMsrPage, true);
    EXPECT_EQ(f.mainStack->currentIndex(), 3);
    EXPECT_EQ(f.buttonCustomStack->currentIndex(), 9);
    EXPECT_EQ(f.curSubCmdLabel->text(), QStringLiteral("Tube Check"));
    EXPECT_TRUE(w.isAncestorOf(f.measureTubePanel));
    EXPECT_FALSE(f.measureTubePanel->isHidden());
    EXPECT_FALSE(f.penSettingsBar->isHidden());
    EXPECT_TRUE(f.totalsPanel->isHidden());
    EXPECT_TRUE(f.surveyPromptPanel->isHidden());
    EXPECT_TRUE(f.cannotMeasureWarningLabel->isHidden());
    // Checks the way out as well: panels shown for the tube page must be hidden again by the next
    // page, or they would stay over the drawing.
    w.showPage(FieldCore::kEditPage, true);
    EXPECT_TRUE(f.penSettingsBar->isHidden());
    EXPECT_TRUE(f.measureTubePanel->isHidden());
    // The about page's OK goes back to the start page through the window.
    w.showPage(FieldCore::kAboutPage, true);
    // The search starts at the about frame, so another frame's button of the same name can't be
    // hit. The page is read right after click() without running the event loop, so the button's
    // signal has to reach the window directly and not through a queued connection.
    f.aboutFrame->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(w.currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(f.mainStack->currentIndex(), 0);
}

} // namespace form_test
} // namespace
