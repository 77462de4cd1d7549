// The button column's pages as tables, one row per widget in the order the page shows them.

#include "shell/MainWindowForm.h"

#include <QtCore/QtGlobal>

#include <array>

namespace FieldShell {

namespace {

using K = CellKind;

// Short names keep the rows below readable. Flags are bits joined with |, and this one alone makes
// a button that goes on and off without regard to its neighbours.
constexpr uint32_t kChk = kCheckable;
// For a choice of one among several. Qt applies auto exclusion to checkable buttons that share a
// parent: checking one releases the others, and a click on the checked one does not release it.
// That is why both bits are joined here.
constexpr uint32_t kExcl = kCheckable | kAutoExclusive;
// Concerns focus only and is independent of checking, so it appears both with kChk, as on the Pan
// buttons, and alone, as on the zoom-fit buttons. It is used in the sketch edit, open, visual and
// sketch list tables.
constexpr uint32_t kCf = kClickFocus;

// --- menuStack -------------------------------------------------------------------------------

constexpr CellSpec kEmptyMenu[] = {
    { "widget", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
};

// A row gives the object name, kind, grid row, column, column span, text, icon, grey icon and
// flags. QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it in the
// source language, so it still has to be translated under the same context when shown. The
// expanding filler in row 3 takes the spare height, which keeps About, Setup and Exit at the
// bottom of the column.
constexpr CellSpec kMainMenu[] = {
    { "fileNewButton", K::TextButton, 0, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Measure"), nullptr, nullptr, 0 },
    { "fileOpenButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Open"), nullptr, nullptr, 0 },
    { "fileTransferButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Transfer"), nullptr,
        nullptr, 0 },
    { "widget_6", K::Filler, 3, 0, 1, nullptr, nullptr, nullptr, kExpandingExpanding },
    { "mainAboutButton", K::TextButton, 4, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "About"), nullptr, nullptr,
        kChk },
    { "mainSetupButton", K::TextButton, 5, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Setup"), nullptr, nullptr,
        kChk },
    { "mainExitButton", K::TextButton, 6, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Exit"), nullptr, nullptr, 0 },
};

// The five modes form one exclusive choice and Standard alone starts checked, so the page opens
// with a mode chosen. Settings is checkable but not exclusive, so pressing it does not release the
// mode. A new mode belongs before the filler, and the row numbers after it must then move on: the
// filler from 5 to 6, Settings from 6 to 7, and so on.
constexpr CellSpec kNewMenu[] = {
    { "stdMsrModeButton", K::TextButton, 0, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Standard"), nullptr, nullptr,
        kExcl | kStartsChecked },
    { "doorMsrModeButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Door"), nullptr, nullptr,
        kExcl },
    { "tubeMsrModeButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Tube"), nullptr, nullptr,
        kExcl },
    { "stairsMsrModeButton", K::TextButton, 3, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Stairs"), nullptr, nullptr,
        kExcl },
    { "surveyMsrModeButton", K::TextButton, 4, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Survey QC"), nullptr,
        nullptr, kExcl },
    { "widget_10", K::Filler, 5, 0, 1, nullptr, nullptr, nullptr, kExpandingExpanding },
    { "msrNewSettingsButton", K::TextButton, 6, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr,
        nullptr, kChk },
    { "msrNewStartButton", K::TextButton, 7, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Start"), nullptr, nullptr,
        0 },
    { "msrNewCancelButton", K::TextButton, 8, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Cancel"), nullptr, nullptr,
        0 },
};

// The tool row of the door page stands in a grid of its own inside the column.
constexpr CellSpec kDoorMenu[] = {
    { "msrDoorInt", K::TextButton, 0, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Single"), nullptr, nullptr,
        kExcl | kStartsChecked },
    { "msrDoorIntDbl", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Double"), nullptr, nullptr,
        kExcl },
    { "widget_36", K::Filler, 2, 0, 1, nullptr, nullptr, nullptr, kExpandingExpanding | kMinimumHeight48 },
    { "widget_13", K::ToolFiller, 3, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "msrDoorCalcButton", K::ToolButton, 3, 1, 1, nullptr, ":/images/Calculator.png", ":/images/CalculatorGrey.png",
        kAutoExclusive },
    { "msrDoorInfoButton", K::ToolButton, 3, 2, 1, nullptr, ":/images/Info.png", ":/images/InfoGrey.png",
        kAutoExclusive },
    { "msrDoorSettingsButton", K::TextButton, 4, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr,
        nullptr, 0 },
    { "msrDoorStartButton", K::TextButton, 5, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Start"), nullptr, nullptr,
        0 },
    { "msrDoorCloseButton", K::TextButton, 6, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        0 },
};

// This page has no buttons; its one filler expands both ways and takes up the space.
constexpr CellSpec kTransferMenu[] = {
    { "widget_15", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, kExpandingExpanding },
};

// Only Inspect and Check are exclusive, and neither starts checked, so the page opens with no
// choice made and a click on either then holds until the other is clicked. Measure, Report and
// Close are plain push buttons with no on state. Note that the button named tubeCheckCompareButton
// is the one labelled Check.
constexpr CellSpec kTubeCheckMenu[] = {
    { "tubeCheckMeasureButton", K::TextButton, 0, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Measure"), nullptr,
        nullptr, kMinimumHeightOnly },
    { "tubeCheckInspectButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Inspect"), nullptr,
        nullptr, kExcl | kMinimumHeightOnly },
    { "tubeCheckCompareButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Check"), nullptr,
        nullptr, kExcl | kMinimumHeightOnly },
    { "tubeCheckReportButton", K::TextButton, 3, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Report"), nullptr,
        nullptr, kMinimumHeightOnly },
    { "widget_18", K::Filler, 4, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "tubeCheckCloseButton", K::TextButton, 5, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        kMinimumHeightOnly },
};

// Unlike the tube check page, all six buttons belong to one exclusive group, Close included. Close
// is the one that starts checked, so the group has its checked member while none of the five work
// steps is marked. Dropping kStartsChecked from it, or moving it to a step, changes what the page
// shows as chosen when it opens.
constexpr CellSpec kStairsMenu[] = {
    { "stairsMeasureButton", K::TextButton, 0, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Measure"), nullptr,
        nullptr, kExcl | kMinimumHeightOnly },
    { "stairsModelButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Model"), nullptr, nullptr,
        kExcl | kMinimumHeightOnly },
    { "stairsCheckButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Check"), nullptr, nullptr,
        kExcl | kMinimumHeightOnly },
    { "stairsFinishButton", K::TextButton, 3, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Finish"), nullptr, nullptr,
        kExcl | kMinimumHeightOnly },
    { "stairsReportButton", K::TextButton, 4, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Report"), nullptr, nullptr,
        kExcl | kMinimumHeightOnly },
    { "widget_26", K::Filler, 5, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "stairsCloseButton", K::TextButton, 6, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        kExcl | kStartsChecked | kMinimumHeightOnly },
};

// Three columns, with a ToolFiller in each place of a tool row that has no button, so the buttons
// keep their columns: Delete stays in column 2 of row 4 because two fillers stand before it. Row
// numbers are grid positions and not a running count; row 7 is left out and the next tools stand
// in row 8. Pan, Zoom and Select are checkable but not exclusive, so the flags alone do not
// release one when another is pressed.
constexpr CellSpec kSketchEditMenu[] = {
    { "sketchViewPanButton", K::ToolButton, 0, 0, 1, nullptr, ":/images/Pan.png", ":/images/PanGrey.png", kChk | kCf },
    { "sketchViewZoomButton", K::ToolButton, 0, 1, 1, nullptr, ":/images/Zoom.png", ":/images/ZoomGrey.png",
        kChk | kCf },
    { "sketchViewZoomFitButton", K::ToolButton, 0, 2, 1, nullptr, ":/images/ZoomFit.png", ":/images/ZoomFitGrey.png",
        kCf },
    { "widget_57", K::ToolFiller, 1, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_58", K::ToolFiller, 1, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_59", K::ToolFiller, 1, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "sketchViewSelectButton", K::ToolButton, 2, 0, 1, nullptr, ":/images/Select.png", ":/images/SelectGrey.png",
        kChk | kCf },
    { "widget_37", K::ToolFiller, 2, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_39", K::ToolFiller, 2, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "sktDrawButton", K::ToolButton, 3, 0, 1, nullptr, ":/images/SketchDraw.png", ":/images/SketchDrawGrey.png",
        kChk | kGreyOn },
    { "sketchDimButton", K::PopupTool, 3, 1, 1, nullptr, ":/images/DimAligned.png", ":/images/DimAlignedGrey.png",
        kChk },
    { "sketchTextButton", K::PopupTool, 3, 2, 1, nullptr, ":/images/Text.png", ":/images/TextGrey.png", kChk },
    { "widget_40", K::ToolFiller, 4, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_46", K::ToolFiller, 4, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "sktDeleteButton", K::ToolButton, 4, 2, 1, nullptr, ":/images/Delete.png", ":/images/DeleteGrey.png",
        kChk | kGreyOn },
    { "widget_11", K::Filler, 5, 0, 3, nullptr, nullptr, nullptr, kExpandingExpanding },
    { "sketchUndoButton", K::ToolButton, 6, 0, 1, nullptr, ":/images/Undo.png", ":/images/UndoGrey.png", kCf },
    { "sketchRedoButton", K::ToolButton, 6, 1, 1, nullptr, ":/images/Redo.png", ":/images/RedoGrey.png", kCf },
    { "widget_45", K::ToolFiller, 6, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "sketchEditBackButton", K::ToolButton, 8, 0, 1, nullptr, ":/images/Back.png", ":/images/BackGrey.png", 0 },
    { "sketchEditSaveButton", K::PopupTool, 8, 1, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png", 0 },
    { "sketchEditContinueButton", K::ToolButton, 8, 2, 1, nullptr, ":/images/Continue.png", ":/images/ContinueGrey.png",
        0 },
    { "sketchEditCloseButton", K::TextButton, 9, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr,
        nullptr, kExpandingFixed },
};

// The filler comes first here, so Back and Close stand below it, at the lower end of the column.
// Neither button is checkable.
constexpr CellSpec kSurveyStatisticsMenu[] = {
    { "widget_100", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "surveyStatisticsBackButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Back"), nullptr,
        nullptr, 0 },
    { "surveyStatisticsCloseButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr,
        nullptr, 0 },
};

// --- buttonViewStack -------------------------------------------------------------------------

constexpr CellSpec kEmptyView[] = {
    { "widget_23", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
};

// The grey icon is null in all these rows, so whoever reads the table must allow for a button with
// only one picture. The two fillers in row 1 keep the File button in column 2, under the local
// drive. All four buttons are checkable, but nothing in the flags makes them exclude each other.
constexpr CellSpec kOpenView[] = {
    { "fileOpenNetworkShare", K::ToolButton, 0, 0, 1, nullptr, ":/images/Network.png", nullptr, kChk | kCf },
    { "fileOpenUSBStick", K::ToolButton, 0, 1, 1, nullptr, ":/images/USBStick.png", nullptr, kChk | kCf },
    { "fileOpenLocal", K::ToolButton, 0, 2, 1, nullptr, ":/images/HDDCard.png", nullptr, kChk | kCf },
    { "widget_22", K::ToolFiller, 1, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_16", K::ToolFiller, 1, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "fileOpenSelection", K::ToolButton, 1, 2, 1, nullptr, ":/images/File.png", nullptr, kChk | kCf },
};

// Two full rows of three, so no fillers are needed. Display and zoom fit act once per click and
// have no on state; the other four are checkable. Pan, Zoom and zoom fit use the same pictures as
// the sketch edit page under other object names, so a changed picture name has to be changed in
// both tables.
constexpr CellSpec kVisualView[] = {
    { "viewPanButton", K::ToolButton, 0, 0, 1, nullptr, ":/images/Pan.png", ":/images/PanGrey.png", kChk | kCf },
    { "viewZoomButton", K::ToolButton, 0, 1, 1, nullptr, ":/images/Zoom.png", ":/images/ZoomGrey.png", kChk | kCf },
    { "viewRotateButton", K::ToolButton, 0, 2, 1, nullptr, ":/images/Rotate.png", ":/images/RotateGrey.png",
        kChk | kCf },
    { "viewDisplayButton", K::ToolButton, 1, 0, 1, nullptr, ":/images/Display.png", ":/images/DisplayGrey.png", kCf },
    { "viewPlaneButton", K::ToolButton, 1, 1, 1, nullptr, ":/images/CoordSys.png", ":/images/CoordSysGrey.png",
        kChk | kCf },
    { "viewZoomFitButton", K::ToolButton, 1, 2, 1, nullptr, ":/images/ZoomFit.png", ":/images/ZoomFitGrey.png", kCf },
};

// --- buttonCustomStack -----------------------------------------------------------------------

constexpr CellSpec kEmptyCustom[] = {
    { "widget_5", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
};

// The filler in row 0 stands above the three buttons. None of them is checkable, and all three
// carry kMinimumHeightOnly, as the buttons of the tube check and stairs menus do.
constexpr CellSpec kOpenContinueCustom[] = {
    { "widget_21", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "openContinueButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Continue"), nullptr,
        nullptr, kMinimumHeightOnly },
    { "openEditButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Edit"), nullptr, nullptr,
        kMinimumHeightOnly },
    { "openCancelButton", K::TextButton, 3, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Cancel"), nullptr, nullptr,
        kMinimumHeightOnly },
};

// Tool rows use the three columns one by one, while text buttons start in column 0 with a span of
// 3 and so fill the width. Reference, Target and Origin are checkable without being exclusive, so
// the flags let more than one be on. Labels are no guide to object names here: connectMsrButton
// shows Leap and msrLayerButton shows Settings.
constexpr CellSpec kMsrCustom[] = {
    { "selRelPtButton", K::ToolButton, 0, 0, 1, nullptr, ":/images/SelectPoint.png", ":/images/SelectPointGrey.png",
        kExcl | kGreyBoth },
    { "widget_25", K::ToolFiller, 0, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_28", K::ToolFiller, 0, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_2", K::Filler, 1, 0, 3, nullptr, nullptr, nullptr, 0 },
    { "widget_8", K::ToolFiller, 2, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "msrCalcButton", K::ToolButton, 2, 1, 1, nullptr, ":/images/Calculator.png", nullptr, kChk },
    { "msrAllInfoButton", K::ToolButton, 2, 2, 1, nullptr, ":/images/Info.png", nullptr, 0 },
    { "msrReferenceButton", K::TextButton, 3, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Reference"), nullptr,
        nullptr, kChk },
    { "msrTargetButton", K::TextButton, 4, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Target"), nullptr, nullptr,
        kChk },
    { "msrOriginButton", K::TextButton, 5, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Origin"), nullptr, nullptr,
        kChk },
    { "connectMsrButton", K::PopupText, 6, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Leap"), nullptr, nullptr, 0 },
    { "msrLayerButton", K::TextButton, 7, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr, nullptr,
        0 },
    { "msrEditButton", K::TextButton, 8, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Edit"), nullptr, nullptr, 0 },
    { "msrCloseButton", K::TextButton, 9, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr, 0 },
};

// The filler in row 0 expands, so the tools gather at the lower end. Rows 7 and 9 are left out:
// the Compensation button stands alone in row 8, between the tools of row 6 and the save row 10.
// Two names are easy to mix up: calcButton is the wide Compensation button, editCalcButton the
// calculator tool. Most tools open a popup and are checkable as well; Undo and Redo are plain
// clicks.
constexpr CellSpec kEditCustom[] = {
    { "widget_12", K::Filler, 0, 0, 3, nullptr, nullptr, nullptr, kExpandingExpanding },
    { "selectButton", K::PopupTool, 1, 0, 1, nullptr, ":/images/SelectElement.png", nullptr, kChk },
    { "widget_30", K::ToolFiller, 1, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_32", K::ToolFiller, 1, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "msrButton", K::PopupTool, 2, 0, 1, nullptr, ":/images/MsrAligned.png", nullptr, kChk },
    { "dimButton", K::PopupTool, 2, 1, 1, nullptr, ":/images/DimAligned.png", ":/images/DimAlignedGrey.png", kChk },
    { "qcButton", K::PopupTool, 2, 2, 1, nullptr, ":/images/QcFlatness.png", ":/images/QcFlatnessGrey.png", kChk },
    { "editButton", K::PopupTool, 3, 0, 1, nullptr, ":/images/Trim.png", nullptr, kChk },
    { "createButton", K::PopupTool, 3, 1, 1, nullptr, ":/images/GenArc.png", nullptr, kChk },
    { "insertButton", K::PopupTool, 3, 2, 1, nullptr, ":/images/Import.png", ":/images/ImportGrey.png", kChk },
    { "transformLayerButton", K::PopupTool, 4, 0, 1, nullptr, ":/images/TransformLayer.png",
        ":/images/TransformLayerGrey.png", kChk | kGreyBoth },
    { "tubeButton", K::PopupTool, 4, 1, 1, nullptr, ":/images/Extend.png", nullptr, kChk },
    { "widget_53", K::ToolFiller, 4, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "editUndoButton", K::ToolButton, 5, 0, 1, nullptr, ":/images/Undo.png", ":/images/UndoGrey.png", 0 },
    { "editRedoButton", K::ToolButton, 5, 1, 1, nullptr, ":/images/Redo.png", ":/images/RedoGrey.png", 0 },
    { "editDeleteButton", K::PopupTool, 5, 2, 1, nullptr, ":/images/Delete.png", ":/images/DeleteGrey.png", kChk },
    { "editCaptureSketchButton", K::ToolButton, 6, 0, 1, nullptr, ":/images/CaptureSketch.png",
        ":/images/CaptureSketchGrey.png", 0 },
    { "editCalcButton", K::ToolButton, 6, 1, 1, nullptr, ":/images/Calculator.png", ":/images/CalculatorGrey.png",
        kChk },
    { "editInfoButton", K::PopupTool, 6, 2, 1, nullptr, ":/images/Info.png", ":/images/InfoGrey.png", 0 },
    { "calcButton", K::PopupText, 8, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Compensation"), nullptr, nullptr,
        kChk | kExpandingFixed },
    { "widget_60", K::ToolFiller, 10, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "editSaveButton", K::PopupTool, 10, 1, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png", 0 },
    { "editContinueButton", K::PopupTool, 10, 2, 1, nullptr, ":/images/Continue.png", ":/images/ContinueGrey.png", 0 },
    { "editCloseButton", K::TextButton, 11, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        kExpandingFixed },
};

// Back, Save and Continue share row 1 and Close fills the width below them. The three icon buttons
// carry kCf, Close does not. Save is a PopupTool while its two neighbours are plain tools, so the
// kinds must not be evened out.
constexpr CellSpec kSketchListCustom[] = {
    { "widget_48", K::Filler, 0, 0, 3, nullptr, nullptr, nullptr, kExpandingExpanding },
    { "sketchBackButton", K::ToolButton, 1, 0, 1, nullptr, ":/images/Back.png", ":/images/BackGrey.png", kCf },
    { "sketchSaveButton", K::PopupTool, 1, 1, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png", kCf },
    { "sketchContinueButton", K::ToolButton, 1, 2, 1, nullptr, ":/images/Continue.png", ":/images/ContinueGrey.png",
        kCf },
    { "sketchCloseButton", K::TextButton, 2, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        kExpandingFixed },
};

// Fit width, fit screen, Back and Save all carry kExcl, so under a common parent they are one
// group, not just the two fit buttons: checking Save, for example, releases the fit choice.
// Settings has kAutoExclusive without kCheckable and so has no on state of its own. None starts
// checked, and row 1 is left out.
constexpr CellSpec kPreviewCustom[] = {
    { "widget_34", K::ToolFiller, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "previewFitWidthButton", K::ToolButton, 0, 1, 1, nullptr, ":/images/FileFillWidth.png",
        ":/images/FileFillWidthGrey.png", kExcl | kGreyOn },
    { "previewFitScreenButton", K::ToolButton, 0, 2, 1, nullptr, ":/images/FileFillScreen.png",
        ":/images/FileFillScreenGrey.png", kExcl | kGreyOn },
    { "widget_20", K::Filler, 2, 0, 3, nullptr, nullptr, nullptr, kExpandingPreferred },
    { "pdfPreviewSettingsButton", K::TextButton, 3, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr,
        nullptr, kAutoExclusive | kPreferredFixed },
    { "previewBackButton", K::ToolButton, 4, 0, 1, nullptr, ":/images/Back.png", ":/images/BackGrey.png",
        kExcl | kGreyOn },
    { "previewSaveButton", K::PopupTool, 4, 1, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png",
        kExcl },
    { "widget_41", K::ToolFiller, 4, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "previewCloseButton", K::TextButton, 5, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        kExpandingFixed | kMinimumHeightOnly },
};

// Only a filler, as on the transfer page of the menu tables, but without the expanding flags used
// there.
constexpr CellSpec kTransferCustom[] = {
    { "widget_7", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
};

// One button in a three-column grid: two ToolFillers hold columns 1 and 2, so the button keeps the
// width of one tool, and the filler in row 1 spans all three. The picture is the one used for
// selRelPtButton, here without a grey version.
constexpr CellSpec kPickCustom[] = {
    { "pickPointButton", K::ToolButton, 0, 0, 1, nullptr, ":/images/SelectPoint.png", nullptr, kExcl },
    { "widget_50", K::ToolFiller, 0, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_24", K::ToolFiller, 0, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_49", K::Filler, 1, 0, 3, nullptr, nullptr, nullptr, 0 },
};

// The empty places in the tool rows are of kind Filler here, not ToolFiller as on most grid pages.
// Rows 2 and 7 are left out. Delete, Set order, the calculator and the measuring tool are
// checkable and independent of each other; Undo, Redo and the rest act once per click.
constexpr CellSpec kTubeCustom[] = {
    { "msrTubeMsrButton", K::ToolButton, 0, 0, 1, nullptr, ":/images/MsrAligned.png", ":/images/MsrAlignedGrey.png",
        kChk },
    { "widget_31", K::Filler, 0, 1, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_29", K::Filler, 0, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "msrTubeUndoButton", K::ToolButton, 1, 0, 1, nullptr, ":/images/Undo.png", ":/images/UndoGrey.png", 0 },
    { "msrTubeRedoButton", K::ToolButton, 1, 1, 1, nullptr, ":/images/Redo.png", ":/images/RedoGrey.png", 0 },
    { "msrTubeDeleteButton", K::ToolButton, 1, 2, 1, nullptr, ":/images/Delete.png", ":/images/DeleteGrey.png", kChk },
    { "widget_51", K::Filler, 3, 0, 3, nullptr, nullptr, nullptr, 0 },
    { "msrTubeLeapButton", K::TextButton, 4, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Leap"), nullptr, nullptr,
        0 },
    { "msrTubeSetOrderButton", K::TextButton, 5, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Set order"), nullptr,
        nullptr, kChk },
    { "msrTubeSaveButton", K::PopupTool, 6, 0, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png", 0 },
    { "msrTubeCalcButton", K::ToolButton, 6, 1, 1, nullptr, ":/images/Calculator.png", ":/images/CalculatorGrey.png",
        kChk },
    { "widget_52", K::Filler, 6, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "msrTubeNextButton", K::TextButton, 8, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Next"), nullptr, nullptr,
        0 },
    { "msrTubeCloseButton", K::TextButton, 9, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        0 },
};

// All rows from 0 to 9 are used, so a new button in the middle means renumbering each row below
// it. As on the tube page, the empty tool places are plain Fillers. Identify and Fitting line are
// both checkable, yet not exclusive, so the flags do not stop both from being on. The object name
// behind Fitting line is msrStairsWalklineButton.
constexpr CellSpec kStairsCustom[] = {
    { "msrStairsSelectButton", K::PopupTool, 0, 0, 1, nullptr, ":/images/SelectElement.png", nullptr, kChk },
    { "msrStairsMsrButton", K::PopupTool, 0, 1, 1, nullptr, ":/images/MsrAligned.png", ":/images/MsrAlignedGrey.png",
        kChk },
    { "widget_56", K::Filler, 0, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "widget_55", K::Filler, 1, 0, 3, nullptr, nullptr, nullptr, 0 },
    { "msrStairsLeapButton", K::TextButton, 2, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Leap"), nullptr, nullptr,
        0 },
    { "msrStairsIdentifyButton", K::TextButton, 3, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Identify"), nullptr,
        nullptr, kChk },
    { "msrStairsWalklineButton", K::TextButton, 4, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Fitting line"),
        nullptr, nullptr, kChk },
    { "msrStairsSettingsButton", K::TextButton, 5, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr,
        nullptr, 0 },
    { "msrStairsSaveButton", K::PopupTool, 6, 0, 1, nullptr, ":/images/FileSave.png", ":/images/FileSaveGrey.png", 0 },
    { "msrStairsCalcButton", K::ToolButton, 6, 1, 1, nullptr, ":/images/Calculator.png", ":/images/CalculatorGrey.png",
        kChk },
    { "widget_54", K::Filler, 6, 2, 1, nullptr, nullptr, nullptr, 0 },
    { "msrStairsEditButton", K::TextButton, 7, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Edit"), nullptr, nullptr,
        0 },
    { "msrStairsNextButton", K::TextButton, 8, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Next"), nullptr, nullptr,
        0 },
    { "msrStairsCloseButton", K::TextButton, 9, 0, 3, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        0 },
};

// A single column with the filler on top and four plain buttons below. No row has a flag, so none
// of these buttons can stay pressed.
constexpr CellSpec kSurveyCustom[] = {
    { "widget_70", K::Filler, 0, 0, 1, nullptr, nullptr, nullptr, 0 },
    { "msrSurveyLeapButton", K::TextButton, 1, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Leap"), nullptr, nullptr,
        0 },
    { "msrSurveySettingsButton", K::TextButton, 2, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Settings"), nullptr,
        nullptr, 0 },
    { "msrSurveyNextButton", K::TextButton, 3, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Next"), nullptr, nullptr,
        0 },
    { "msrSurveyCloseButton", K::TextButton, 4, 0, 1, QT_TRANSLATE_NOOP("Tracelon8_3DClass", "Close"), nullptr, nullptr,
        0 },
};

using L = PageLayout;

// The array's length is deduced from its entries, which is why each one names ButtonPageSpec; a
// page is added by adding a line. The layout must suit the table: Horizontal is used for pages
// with a lone filler, Vertical for a single column, Grid where rows have several columns. The door
// page is Vertical in spite of its three-column tool row, because that row gets its own grid.
// msrMenuPage has {} for its cells: the page exists but has no widgets from here.
const std::array kMenuPages {
    ButtonPageSpec { "emptyMenuPage", L::Horizontal, "horizontalLayout_4", 2, 0, 0, kEmptyMenu },
    ButtonPageSpec { "mainMenuPage", L::Vertical, "verticalLayout_7", 2, 0, 0, kMainMenu },
    ButtonPageSpec { "newMenuPage", L::Vertical, "verticalLayout_8", 2, 0, 0, kNewMenu },
    ButtonPageSpec { "msrMenuPage", L::Vertical, "verticalLayout_6", 2, 0, 0, {} },
    ButtonPageSpec { "msrDoorMenuPage", L::Vertical, "verticalLayout_13", 2, 0, 0, kDoorMenu },
    ButtonPageSpec { "transferMenuPage", L::Horizontal, "horizontalLayout_5", 2, 0, 0, kTransferMenu },
    ButtonPageSpec { "tubeCheckMenuPage", L::Vertical, "verticalLayout_15", 2, 0, 0, kTubeCheckMenu },
    ButtonPageSpec { "stairsMenuPage", L::Vertical, "verticalLayout_17", 2, 0, 0, kStairsMenu },
    ButtonPageSpec { "sketchEditMenuPage", L::Grid, "gridLayout14", 2, 0, 0, kSketchEditMenu },
    ButtonPageSpec { "surveyStatisticsMenuPage", L::Vertical, "vboxLayout14", 2, 0, 0, kSurveyStatisticsMenu },
};

// All four pages are grids, even the one that holds a single filler. transferBtnViewPage has no
// cells at all, so code that walks the pages must accept an empty table.
const std::array kViewPages {
    ButtonPageSpec { "emptyBtnViewPage", L::Grid, "gridLayout_7", 0, 0, 1, kEmptyView },
    ButtonPageSpec { "openBtnViewPage", L::Grid, "gridLayout_6", 2, 2, 1, kOpenView },
    ButtonPageSpec { "visualBtnViewPage", L::Grid, "gridLayout_5", 2, 2, 1, kVisualView },
    ButtonPageSpec { "transferBtnViewPage", L::Grid, "gridLayout_8", 0, 0, 1, {} },
};

// Tables that use columns 1 and 2 or a span of 3 are on Grid pages; those that stay in column 0
// with a span of 1 are on Vertical ones. Giving a Vertical page's table a second column therefore
// means changing its layout here too. openBtnCustPage has no cells. The last number before the
// cells is 2 for the tube and stairs pages and 1 for the others.
const std::array kCustomPages {
    ButtonPageSpec { "emptyBtnCustPage", L::Vertical, "vboxLayout11", 2, 0, 1, kEmptyCustom },
    ButtonPageSpec { "openBtnCustPage", L::Vertical, "verticalLayout_5", 0, 0, 1, {} },
    ButtonPageSpec { "openContinueBtnCustPage", L::Vertical, "verticalLayout_12", 2, 0, 1, kOpenContinueCustom },
    ButtonPageSpec { "msrBtnCustPage", L::Grid, "gridLayout_2", 2, 0, 1, kMsrCustom },
    ButtonPageSpec { "editBtnCustPage", L::Grid, "gridLayout_1", 2, 0, 1, kEditCustom },
    ButtonPageSpec { "sketchLstBtnCustPage", L::Grid, "gridLayout_15", 2, 0, 1, kSketchListCustom },
    ButtonPageSpec { "previewBtnCustPage", L::Grid, "gridLayout2", 2, 0, 1, kPreviewCustom },
    ButtonPageSpec { "transferBtnCustPage", L::Vertical, "vboxLayout12", 2, 0, 1, kTransferCustom },
    ButtonPageSpec { "pickBtnCustPage", L::Grid, "gridLayout_11", 2, 0, 1, kPickCustom },
    ButtonPageSpec { "tubeCheckCustPage", L::Grid, "gridLayout_12", 2, 0, 2, kTubeCustom },
    ButtonPageSpec { "msrStairsCustPage", L::Grid, "gridLayout_13", 2, 0, 2, kStairsCustom },
    ButtonPageSpec { "msrSurveyCustPage", L::Vertical, "vboxLayout13", 2, 0, 1, kSurveyCustom },
};

} // namespace

// The tables above are private to this source file, and this function and the two below are the
// way to reach them. The span is a view and copies nothing; the array has static storage, so the
// view stays good after the call, and its const elements keep callers from changing a page.
std::span<const ButtonPageSpec> menuPages()
{
    return kMenuPages;
}

// Gives the four view pages in table order, as a view on the static array.
std::span<const ButtonPageSpec> viewPages()
{
    return kViewPages;
}

// Gives the twelve custom pages in the same way; the span carries the count, so a page added to
// the array reaches callers without a change here.
std::span<const ButtonPageSpec> customPages()
{
    return kCustomPages;
}

} // namespace FieldShell
