#pragma once
// The main window's form: the top bar, the page stack with its 23 pages and the frames they
// host, the button column with its stacks of button pages. The buttons are built from tables
// (one row per widget) and reached by object name; the record keeps the widgets that the window
// and its frames address directly.

#include <QtCore/QString>

#include <cstdint>
#include <span>

class QGridLayout;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace Kit {
class ButtonRootFrame;
class DateTimeField;
class DisclaimerFrame;
class MainRootFrame;
class PopupButton;
class TopRootFrame;
} // namespace Kit

namespace FieldDrawing {
class DrawingFrame;
class ReportSketchFrame;
class SeamPromptPanel;
} // namespace FieldDrawing

namespace FieldCommands {
class PromptPanel;
}

namespace FieldCore {
class AboutFrame;
class InsertCutoutPanel;
class InsertFilePanel;
class StairsFrame;
class SurveyFrame;
class SurveyPromptPanel;
class TotalsPanel;
class TransferFileFrame;
class TubeCheckFrame;
} // namespace FieldCore

namespace FieldMeasuring {
class ChangeLayerFrame;
class MeasureStairsPanel;
class MeasureTubePanel;
class PenSettingsBarWidget;
class PlanesMirroredWarningWidget;
class NewMsrFrame;
class LeapFrame;
class NewLeapFrame;
class NewLeapPickFrame;
class ConnectLeapFrame;
class ConnectLeapPickFrame;
class MsrDoorFrame;
}

namespace FieldProjects {
class NewFileFrame;
class OpenFileFrame;
} // namespace FieldProjects

namespace FieldTransfer {
class PrintPreviewFrame;
}

namespace Field {
class SetupFrame;
}

namespace FieldTransfer {
class ReportInfoFrame;
}

namespace FieldShell {

class ViewModeFrame;

// What a cell of a button page holds.
enum class CellKind : uint8_t {
    TextButton, // a push button with a text across the column
    ToolButton, // a push button with a 32 x 32 icon in one cell of the three-column grid
    PopupTool, // a popup button with an icon
    PopupText, // a popup button with a text across the column
    ToolFiller, // a filler of the size of a tool button
    Filler, // a filler without size limits that takes the free room
};

enum ButtonFlag : uint32_t {
    kCheckable = 1u << 0,
    kAutoExclusive = 1u << 1,
    kStartsChecked = 1u << 2,
    kClickFocus = 1u << 3,
    // The grey picture serves the disabled mode in state on (kGreyOn) or in both states.
    kGreyOn = 1u << 4,
    kGreyBoth = 1u << 5,
    // Size policies departing from the page's own.
    kExpandingFixed = 1u << 6,
    kExpandingExpanding = 1u << 7,
    kExpandingPreferred = 1u << 8,
    kPreferredFixed = 1u << 9,
    kMinimumHeightOnly = 1u << 10, // at least 48 high instead of exactly
    kMinimumHeight48 = 1u << 11, // a filler at least 48 high
};

struct CellSpec {
    const char* name;
    CellKind kind;
    int row;
    int column;
    int span; // columns covered, 1 or 3
    const char* text; // translated in the form's context; null for none
    const char* icon; // resource path; null for none
    const char* grey; // the disabled picture; null for none
    uint32_t flags;
};

enum class PageLayout : uint8_t { Grid, Vertical, Horizontal };

struct ButtonPageSpec {
    const char* name;
    PageLayout layout;
    const char* layoutName;
    int spacing;
    int bottomMargin;
    // Size policy of the text buttons: 0 Expanding / Fixed, 1 Preferred / Fixed, 2 Minimum / Fixed.
    int textPolicy;
    std::span<const CellSpec> cells;
};

// The button pages of each stack in index order; msrMenuPage (menu index 3) and openBtnCustPage
// (custom index 1) are built by hand and stand as empty rows here.
std::span<const ButtonPageSpec> menuPages();
std::span<const ButtonPageSpec> viewPages();
std::span<const ButtonPageSpec> customPages();

inline constexpr char kFormContext[] = "Tracelon8_3DClass";

struct Tracelon8_3DForm {
    QWidget* centralWidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    // Top bar.
    Kit::TopRootFrame* topBar = nullptr;
    QLabel* curMainCmdLabel = nullptr;
    QLabel* curSubCmdLabel = nullptr;
    QProgressBar* batteryBar = nullptr;
    QPushButton* blueToothButton = nullptr;
    QPushButton* mainSettingsButton = nullptr;
    Kit::DateTimeField* dateTimeField = nullptr;
    QPushButton* flipScreenButton = nullptr;
    // Page stack.
    Kit::MainRootFrame* mainStack = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* disclaimerLabel = nullptr;
    FieldCore::AboutFrame* aboutFrame = nullptr;
    Kit::DisclaimerFrame* disclaimerFrame = nullptr;
    FieldProjects::NewFileFrame* newFileFrame = nullptr;
    FieldMeasuring::NewMsrFrame* newMsrFrame = nullptr;
    FieldMeasuring::LeapFrame* leapFrame = nullptr;
    FieldMeasuring::NewLeapFrame* newLeapFrame = nullptr;
    FieldMeasuring::NewLeapPickFrame* newLeapPickFrame = nullptr;
    FieldMeasuring::ConnectLeapFrame* connectLeapFrame = nullptr;
    FieldMeasuring::ConnectLeapPickFrame* connectLeapPickFrame = nullptr;
    FieldProjects::OpenFileFrame* openFileFrame = nullptr;
    FieldCore::TransferFileFrame* transferFileFrame = nullptr;
    Field::SetupFrame* setupFrame = nullptr;
    ViewModeFrame* viewModeFrame = nullptr;
    FieldMeasuring::ChangeLayerFrame* changeLayerFrame = nullptr;
    FieldDrawing::ReportSketchFrame* reportSketchFrame = nullptr;
    FieldTransfer::ReportInfoFrame* reportInfoFrame = nullptr;
    FieldTransfer::PrintPreviewFrame* printPreviewFrame = nullptr;
    FieldMeasuring::MsrDoorFrame* msrDoorFrame = nullptr;
    FieldCore::TubeCheckFrame* tubeCheckFrame = nullptr;
    FieldCore::StairsFrame* stairsFrame = nullptr;
    FieldCore::SurveyFrame* surveyFrame = nullptr;
    // Drawing page.
    QLabel* cannotMeasureWarningLabel = nullptr;
    FieldMeasuring::PlanesMirroredWarningWidget* planesMirroredWarningWidget = nullptr;
    FieldMeasuring::PenSettingsBarWidget* penSettingsBar = nullptr;
    QTreeWidget* activeLayerTreeWidget = nullptr;
    QGroupBox* activeLayerButtonsGroupBox = nullptr;
    QPushButton* changeLayerVisibilityButton = nullptr;
    QPushButton* showLayerListButton = nullptr;
    FieldDrawing::DrawingFrame* drawingFrame = nullptr;
    FieldDrawing::SeamPromptPanel* seamPromptPanel = nullptr;
    FieldCore::InsertCutoutPanel* insertCutoutPanel = nullptr;
    FieldCore::InsertFilePanel* insertFilePanel = nullptr;
    FieldCommands::PromptPanel* promptPanel = nullptr;
    FieldCore::SurveyPromptPanel* surveyPromptPanel = nullptr;
    FieldCore::TotalsPanel* totalsPanel = nullptr;
    FieldMeasuring::MeasureTubePanel* measureTubePanel = nullptr;
    FieldMeasuring::MeasureStairsPanel* measureStairsPanel = nullptr;
    // Button column.
    Kit::ButtonRootFrame* buttonsFrame = nullptr;
    QStackedWidget* menuStack = nullptr;
    QStackedWidget* buttonViewStack = nullptr;
    QStackedWidget* buttonCustomStack = nullptr;
    QLabel* previewLabel = nullptr;

    // Builds the tree below the window, translates it, shows the initial pages and connects the
    // window's slots by name.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

private:
    void setupTopBar();
    void setupPages();
    QWidget* setupDrawingPage();
    void setupButtonColumn();
    QWidget* setupMeasuringMenuPage();
    QWidget* setupOpenPreviewPage();
};

} // namespace FieldShell
