#pragma once
// The Draw module's 2D editor: one drawing of a document at a time on a canvas, tabs to
// switch drawings, the layer tree, the sketch information and the tools. The widget does not
// own the document: it reads the current entry of the host's undo history, and every change
// it or a tool makes enters that history as one snapshot through commit.

#include <QtCore/QHash>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/ProfileStyle.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingLayerCache.h"
#include "workshop/draw/editor/DrawingWidgetOptions.h"
#include "workshop/draw/editor/SketchCommit.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/model/DisplayInfoRegistry.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/forward.h"

class QAbstractItemDelegate;
class QButtonGroup;
class QPainter;
class QAction;
class QFrame;
class QPushButton;
class QSettings;
class QSplitter;
class QToolButton;
class QTreeView;

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
class SketchPainter;
} // namespace Tqn

namespace DrawingModule {

class DrawingModuleState;
class DisplayInfoConverter;
class DrawingTabWidget;
class InstructionBarWidget;
class LayerTreeModel;
class ProfileToolButton;
class SketchInfoWidget;

// Mask bits of selectedSketch.
enum SelectedParts {
    SelectedElements = 1,
    SelectedCutouts = 2,
    SelectedFeatures = 4,
    SelectedProfileParts = 8,
};

// The sketch with the display record set on every selected curve whose record is another
// object; the sketch is copied at the first change only. Entries of the selection beyond the
// sketch are ignored.
std::pair<bool, Tqn::Sketch> applyDisplayInfo(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection,
    const Tqn::SketchContour::DisplayInfoPtr& info);

class DrawingWidget;

// The column of the editor's tool buttons that a dialog hosting it shows on its left, named
// "ToolButtonsWidget" with the dialog's style sheet: the buttons in one exclusive group, icons of
// the given size, never taking the focus, a stretch below them.
struct ToolButtonColumn {
    QWidget* widget = nullptr;
    QButtonGroup* group = nullptr;
};
ToolButtonColumn makeToolButtonColumn(
    DrawingWidget& editor, QWidget* parent, int iconSize, int margin, const QString& styleSheet);

// The absolute path of "patterns.db" in the user data folder "Draw".
QString patternDatabasePath();

// The shapes the insert-shape actions build from a dialog's values.
enum class ParametricShape : int32_t { Rectangle = 0, LShape = 1, UShape = 2, DoubleArc = 3, Triangle = 4 };

class DrawingWidget : public QWidget {
    Q_OBJECT
public:
    using PaintHook = std::function<void(Tqn::SketchPainter&)>;
    // Paints under the drawing with the canvas's own painter and view transformation, after the
    // paint hook: for hosts that paint more than sketch curves.
    using CanvasPaintHook = std::function<void(QPainter&, const Tqn::Transformation2D&)>;
    using AddDrawingCallback = std::function<void(DrawingData::DrawingPtr)>;
    // The sketch's shape area (nothing without a closed outline) and the area of its
    // axis-parallel bounding rectangle.
    using SketchAreas = std::pair<std::optional<double>, double>;
    // The tool-bar entries a host places and connects itself: the action and the slot.
    using ExtraToolAction = std::pair<QAction*, const char*>;

    // The tool set gives the creation entries of the tools (the Select tool at least).
    DrawingWidget(DrawingHistory* history, const DrawingWidgetOptions& options, QSettings& settings, ToolSet tools,
        QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DrawingWidget() override;

    const DrawingWidgetOptions& options() const { return m_options; }
    DrawingHistory& history() const { return *m_history; }
    const DrawingData& document() const;
    int currentDrawingIndex() const { return m_currentDrawing; }
    // The shown drawing's sketch; none while nothing is shown.
    const Tqn::Sketch* currentSketch() const;
    // The same sketch as a shared handle, which keeps it alive for whoever holds it.
    std::shared_ptr<const Tqn::Sketch> currentSketchHandle() const;

    Tqn::NestedSelection<2>& contourSelection() { return m_contourSelection; }
    Tqn::NestedSelection<1>& cutoutSelection() { return m_cutoutSelection; }
    Tqn::NestedSelection<1>& featureSelection() { return m_featureSelection; }
    bool hasSelection() const;

    void commit(DrawingData document);
    void commitSketch(Tqn::Sketch sketch);
    // A tool's edit: takes its selection, tidies the sketch as asked with the selection
    // following, reports the selection and commits the sketch as one step.
    void commitSketch(SketchCommit commit);
    void setDrawingData(const DrawingData& previous);
    void setCurrentDrawingIndex(int index, bool force);
    void reset(bool registerDisplayInfos);
    void registerDisplayInfos(DrawingData& document, int firstDrawing, int firstPiece);
    Tqn::Sketch selectedSketch(int mask) const;
    void clearSelection();
    void insertShape(const Tqn::CompositeCurve2D& shape);
    void showToolError(const QString& toolName, const QString& text, std::unique_ptr<QWidget> input);
    QSize splitterSizes() const;
    void restoreSplitterSizes(QSize sizes);

    // Re-reads the library's profiles into the profile button (the library may have changed)
    // and returns to the Select tool on the next pass of the event loop.
    void refreshLibraryData();

    void setPaintHook(PaintHook hook) { m_paintHook = std::move(hook); }
    const PaintHook& paintHook() const { return m_paintHook; }
    void setCanvasPaintHook(CanvasPaintHook hook) { m_canvasPaintHook = std::move(hook); }
    const CanvasPaintHook& canvasPaintHook() const { return m_canvasPaintHook; }
    void setAddDrawingCallback(AddDrawingCallback callback);
    void addCommand(const QString& name, std::function<void()> command);

    // Tool-bar buttons made as children of the parent (the host's tool bar).
    std::vector<QWidget*> toolBarWidgets(QWidget* parent);
    std::vector<ExtraToolAction> extraToolActions() const;
    void addViewFilterAction(QAction* action);

    // The sketch's areas, computed once per sketch object.
    SketchAreas sketchAreas(const Tqn::Sketch& sketch);
    size_t sketchAreaCacheSize() const { return m_sketchAreaCache.size(); }

    ToolContext& toolContext() { return m_context; }
    DisplayInfoRegistry& displayInfoRegistry() { return m_displayInfoRegistry; }
    Tqn::Shapes2DWidget* canvas() const { return m_canvas; }
    InstructionBarWidget* instructionBar() const { return m_instructionBar; }
    DrawingTabWidget* tabBar() const { return m_tabBar; }
    SketchInfoWidget* sketchInfo() const { return m_sketchInfo; }
    ProfileToolButton* profileButton() const { return m_profileButton; }
    QTreeView* layersTreeView() const { return m_layersTree; }
    QAction* action(const char* objectName) const;
    QAction* actionSelect() const { return m_actionSelect; }
    const std::vector<QAction*>& toolActions() const { return m_actions; }
    QPushButton* button(const char* objectName) const;
    QToolButton* viewFilterButton() const { return m_viewFilterButton; }
    QColor dimensionColor() const { return m_dimensionColor; }
    void setDimensionColor(const QColor& colour);
    // The drawing as last painted; tools paint over it.
    DrawingLayerCache& drawingLayer() { return m_drawingLayer; }
    // Raised by every change of how the drawing looks that the sketch, the selection and the
    // tool do not carry; the kept picture is painted afresh when it moves.
    uint64_t displayGeneration() const { return m_displayGeneration; }
    void invalidateDrawingLayer();
    // The current tool, when it is a tool of the Draw module.
    DrawingModuleState* currentTool() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void showHelp(const QString& path);
    void currentDrawingIndexChanged(int index);
    void drawingChanged(int index);
    void copyDrawing(int index);
    void removeDrawing(int index);
    void renameDrawing(int index, const QString& name);
    void renameMeasurement(int index, const QString& name);
    void changeMaterial(const Tqn::Material* material);
    void addCustomItem(const Tqn::CustomItem& item);
    void removeCustomItem(const Tqn::CustomItem& item);
    void changeCustomItemQuantity(const Tqn::CustomItem& item, int quantity);

public slots:
    void onSelectionChanged();
    void on_actionSelect_triggered();
    void onRulerVisibilityChanged();
    // The tools whose buttons the host places: each runs its launching rule.
    void onProjectToPlane();
    void onIntersect3DPlanes();
    void onVerticalPlane();

    // ---- Layer tree and selection commands ----
public:
    LayerTreeModel* layerTreeModel() const { return m_layerModel; }
    QAbstractItemDelegate* columnDelegate() const { return m_columnDelegate.get(); }
    const Tqn::Sketch& clipboard() const { return m_clipboard; }
    // Another attribute column for the tree (the converter and the delegate are handed over);
    // the sketch information then shows the given sketch alone and no longer follows commits.
    void setLayerTreeConverter(std::unique_ptr<DisplayInfoConverter> converter,
        std::unique_ptr<QAbstractItemDelegate> delegate, const Tqn::Sketch& sketch);
    // Selects every element with that profile (null: the elements without one).
    void selectElementsWithProfile(const Tqn::Profile* profile);
    // "Change layer...": asks for a layer and moves the selected contours there.
    void changeLayer();

public slots:
    void on_removeButton_clicked();
    void on_cutButton_clicked();
    void on_copyButton_clicked();
    void on_pasteButton_clicked();
    void on_simplifyButton_clicked();
    // Only the given selection is read, never the widget's own.
    void onRenameContours(const Tqn::NestedSelection<2>& selection, const std::string& name);
    void onSetDisplayInfo(const Tqn::NestedSelection<2>& selection, const Tqn::SketchContour::DisplayInfoPtr& info);
    void onShowDrawingListHelp();

private:
    void setUpLayerTree();
    void rebuildLayerTree(bool keepExpansion);
    void refreshColumnDelegate();

    LayerTreeModel* m_layerModel = nullptr;
    std::unique_ptr<QAbstractItemDelegate> m_columnDelegate;
    // ---- end of layer tree and selection commands ----

    // ---- Shape insertion ----
public:
    // Runs the shape's dialog over the parent and answers the closed chain of its accepted
    // values, from the local origin; none when it was cancelled.
    using ShapeDialogRunner = std::function<std::optional<Tqn::CompositeCurve2D>(ParametricShape, QWidget*)>;
    // The dialogs live with the tools: the tool set hands the runner over, and the insert-shape
    // actions start their slots from then on.
    void setShapeDialogRunner(ShapeDialogRunner runner);

public slots:
    void onInsertRectangle();
    void onInsertLShape();
    void onInsertUShape();
    void onInsertDoubleArc();
    void onInsertTriangle();
    // Asks for an SVG file (in the folder used last) and starts the insert-graphics tool on it.
    void onInsertSvg();

private:
    // The dialog, then the chain inserted below the content as one step; a cancelled dialog
    // returns to Select.
    void insertParametricShape(ParametricShape shape);

    ShapeDialogRunner m_shapeDialogRunner;
    // ---- end of shape insertion ----

    // ---- Cutout and graphics insertion ----
public:
    // The tools' side of the two insert actions: the cutout's base-line pick and tool, and the
    // insert-graphics tool on an SVG file (false when it started nothing).
    using CutoutStarter
        = std::function<void(DrawingWidget& widget, const QString& toolName, const Tqn::Cutout& cutout)>;
    using SvgStarter = std::function<bool(DrawingWidget& widget, const QString& path)>;
    // The library's cutout chosen over the parent under the title; none when cancelled.
    using CutoutChooser = std::function<std::optional<Tqn::LibraryId>(QWidget* parent, const QString& title)>;
    // The file chosen in an open-file dialog (title, start folder, filter); empty when none.
    using OpenFileChooser
        = std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>;
    // A critical message with one OK button.
    using CriticalMessage = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    // The tool set hands its starters over; the two insert actions start their slots from then on.
    void setInsertionStarters(CutoutStarter cutout, SvgStarter svg);
    // Tests replace the modal dialogs; an empty hook restores the real one.
    void setCutoutChooser(CutoutChooser chooser) { m_cutoutChooser = std::move(chooser); }
    void setOpenFileChooser(OpenFileChooser chooser) { m_openFileChooser = std::move(chooser); }
    void setCriticalMessage(CriticalMessage message) { m_criticalMessage = std::move(message); }

public slots:
    // Asks for a library cutout, then for its base line, then starts the insert cutout tool.
    void onInsertCutout();

private:
    CutoutStarter m_cutoutStarter;
    SvgStarter m_svgStarter;
    CutoutChooser m_cutoutChooser;
    OpenFileChooser m_openFileChooser;
    CriticalMessage m_criticalMessage;
    // ---- end of cutout and graphics insertion ----

    // ---- Pattern library management ----
public:
    // Opens the user's pattern library for managing it, over the parent. The library and its
    // dialogs live above the editor: the host hands the runner over, and "Edit patterns" runs
    // it from then on.
    using EditPatternsRunner = std::function<void(QWidget* parent)>;
    void setEditPatternsRunner(EditPatternsRunner runner);
    const EditPatternsRunner& editPatternsRunner() const { return m_editPatternsRunner; }

public slots:
    // "Edit patterns": the host's runner; without one it does nothing.
    void onEditPatterns();

private:
    EditPatternsRunner m_editPatternsRunner;
    // ---- end of pattern library management ----

    // ---- Pattern fill ----
public:
    // The selected elements joined into closed chains for the pattern tool, or why they cannot
    // be filled.
    struct PatternPerimeter {
        std::vector<Tqn::CompositeCurve2D> chains;
        QString error;
    };
    static PatternPerimeter patternPerimeter(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection);

public slots:
    // Checks the selection, then the tool set's pattern entry asks for the pattern and starts
    // the fill tool; a refusal or no pattern returns to Select.
    void onPattern();
    // ---- end of pattern fill ----

    // ---- Profiles ----
public slots:
    // The profile button's choice: the profile's pooled display record (a new one only for a
    // profile the pool lacks; none for the empty profile, which removes profiles) goes onto
    // the selected lines and arcs as one step, then the insert-profile tool applies it click
    // by click.
    void onApplyProfile(const Tqn::Profile& profile, const QColor& colour, const Tqn::ProfileStyle& style);
    // ---- end of profiles ----

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm(QSettings& settings);
    void buildActions();
    void updateToolsEnabled();
    void updateSketchInfo();
    void postSelect();
    void launchTool(const char* actionName);

    DrawingHistory* m_history;
    DrawingWidgetOptions m_options;
    ToolContext m_context;
    Tqn::Sketch m_clipboard;
    int m_currentDrawing = -1;
    bool m_instructionShown = false;
    bool m_sketchInfoFixed = false;
    Tqn::NestedSelection<2> m_contourSelection;
    Tqn::NestedSelection<1> m_cutoutSelection;
    Tqn::NestedSelection<1> m_featureSelection;
    // Keyed by the sketch object; each entry holds the sketch, so that a freed sketch's
    // address can never come back for a new sketch while its entry is alive.
    QHash<const Tqn::Sketch*, std::pair<std::shared_ptr<const Tqn::Sketch>, SketchAreas>> m_sketchAreaCache;
    DisplayInfoRegistry m_displayInfoRegistry;
    PaintHook m_paintHook;
    CanvasPaintHook m_canvasPaintHook;
    std::function<void()> m_drawingChangedCallback;
    QColor m_dimensionColor;
    DrawingLayerCache m_drawingLayer;
    uint64_t m_displayGeneration = 0;

    std::vector<QAction*> m_actions;
    QAction* m_actionSelect = nullptr;
    Tqn::Shapes2DWidget* m_canvas = nullptr;
    Tqn::Shapes2DZoomWidget* m_zoom = nullptr;
    InstructionBarWidget* m_instructionBar = nullptr;
    DrawingTabWidget* m_tabBar = nullptr;
    SketchInfoWidget* m_sketchInfo = nullptr;
    ProfileToolButton* m_profileButton = nullptr;
    QTreeView* m_layersTree = nullptr;
    QFrame* m_viewFrame = nullptr;
    QSplitter* m_horizontalSplitter = nullptr;
    QSplitter* m_verticalSplitter = nullptr;
    QWidget* m_infoPane = nullptr;
    QToolButton* m_viewFilterButton = nullptr;
    std::vector<QPushButton*> m_editButtons;
};

} // namespace DrawingModule
