/*
 * Edits the drawings of one document and shows the current one on a canvas beside a layer tree, an
 * information pane and a tab bar. Edits are made on copies: the history takes the new document,
 * the layer tree is rebuilt, and a callback refreshes the information pane and emits
 * drawingChanged. Selection is kept by index in three members for contours, cutouts and features,
 * so it has to be renumbered or reset whenever the sketch's lists change. The tool in use is the
 * canvas's state, and triggering the Select action is the common way back to the default tool. A
 * change of document from outside arrives through reset or setDrawingData, which work out afresh
 * what to show.
 */
#include "workshop/draw/editor/DrawingWidget.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <unordered_set>

#include "base/SnapshotHistory.h"
#include "sketch/Tolerances.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/DrawingWidgetActions.h"
#include "workshop/draw/editor/SelectionCallbacks.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/model/DisplayInfoRegistry.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/panels/LayerTreeModel.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

namespace DrawingModule {

namespace {

// Fraction of the drawing's height left free between the existing content and a shape placed by
// insertShape. Content 100 high gives a gap of 5.
constexpr double kInsertGap = 0.05;

// A dimension that lost its measured points, carried along the corners the edit moved; none
// when that does not bring it back onto the drawing.
Tqn::SketchFeaturePtr followedFeature(const Tqn::Sketch& sketch, const Tqn::SketchFeature& lost,
    const std::vector<std::pair<Tqn::Point2D, Tqn::Point2D>>& movedCorners)
{
    // Moves build on each other: once one corner pair applies, the next pair is tried on the
    // already moved feature, not on the lost one. A pair that yields nothing leaves the result so
    // far as it is.
    std::optional<Tqn::SketchFeature> followed;
    for (const auto& [from, to] : movedCorners) {
        if (std::optional<Tqn::SketchFeature> moved
            = Tqn::featureWithCornerMoved(followed ? *followed : lost, from, to))
            followed = std::move(moved);
    }
    // No pair applied, or the moved points still miss the sketch. The null result makes
    // commitSketch drop the feature.
    if (!followed || !sketch.testFeaturePoints(*followed))
        return nullptr;
    return std::make_shared<Tqn::SketchFeature>(std::move(*followed));
}

// The selector matches the object name that buildForm gives m_viewFrame, so the two strings must
// change together. The style is set only when the drawing tabs are shown; the top border is zero
// there, where the tab bar adjoins the frame.
const char kViewFrameStyle[]
    = "#drawingWidgetViewFrame { border-top: 0px solid red; border-left: 1px solid rgb(160, 160, 160); border-right: "
      "1px solid rgb(160, 160, 160); border-bottom: 1px solid rgb(160, 160, 160); background-color: "
      "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.05, stop:0 rgb(255, 255, 255), stop:1 rgb(240, 240, 240)); }";

// One button in the row above the canvas. The object name doubles as the key for button(), and the
// two texts are untranslated source strings that go through formText when the button is built.
struct EditButtonInfo {
    const char* objectName;
    const char* icon;
    const char* toolTip;
    const char* whatsThis;
};

// Table order is button order. QT_TRANSLATE_NOOP only marks the strings for extraction; formText
// looks them up at run time in the same "DrawingWidget" context, so the context name must stay
// equal in both places.
const EditButtonInfo kEditButtons[] = {
    { "simplifyButton", "simplify.png", QT_TRANSLATE_NOOP("DrawingWidget", "Simplify selection"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Merges selected lines/arcs to remove superfluous split points.") },
    { "removeButton", "recycle_bin.png", QT_TRANSLATE_NOOP("DrawingWidget", "Remove selection"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Removes the selected lines/arcs from the drawing.") },
    { "cutButton", "cut.png", QT_TRANSLATE_NOOP("DrawingWidget", "Cut"),
        QT_TRANSLATE_NOOP(
            "DrawingWidget", "Copies the selected lines/arcs to the clipboard and removes them from the drawing.") },
    { "copyButton", "copy.png", QT_TRANSLATE_NOOP("DrawingWidget", "Copy"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Copies the selected lines/arcs to the clipboard.") },
    { "pasteButton", "paste.png", QT_TRANSLATE_NOOP("DrawingWidget", "Paste"),
        QT_TRANSLATE_NOOP("DrawingWidget", "Inserts the lines/arcs from the clipboard into the drawing.") },
};

QString formText(const char* text)
{
    return QCoreApplication::translate("DrawingWidget", text);
}

// An element is taken when its contour and index exist in the sketch: entries beyond the
// sketch (left from an older drawing) never reach a result.
bool involved(const Tqn::NestedSelection<2>& selection, int32_t contour, size_t elements)
{
    for (size_t e = 0; e < elements; ++e) {
        if (selection.getPart(contour, static_cast<int32_t>(e)))
            return true;
    }
    return false;
}

} // namespace

// Gives the selected elements the passed info and returns whether anything changed, together with
// the resulting sketch. Elements that already carry the same info pointer do not count as a
// change, so a caller can skip a commit when the flag is false. The input sketch is left as it
// was, because contours are detached before they are written.
std::pair<bool, Tqn::Sketch> applyDisplayInfo(
    const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection, const Tqn::SketchContour::DisplayInfoPtr& info)
{
    std::pair<bool, Tqn::Sketch> result { false, sketch };
    Tqn::Sketch& out = result.second;
    for (size_t c = 0; c < out.contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        const size_t count = out.contours[c]->size();
        if (!involved(selection, ci, count))
            continue;
        for (size_t e = 0; e < count; ++e) {
            // Fetched anew for each element, since the detach below may put another contour object
            // into this slot. The info list can be shorter than the contour; elements past its end
            // count as having no info.
            const Tqn::SketchContour& contour = *out.contours[c];
            const Tqn::SketchContour::DisplayInfoPtr current
                = e < contour.displayInfos().size() ? contour.displayInfo(e) : Tqn::SketchContour::DisplayInfoPtr();
            if (!selection.getPart(ci, static_cast<int32_t>(e)) || current == info)
                continue;
            // Detaching comes first because contours are held by shared pointers that the input
            // sketch also uses. The list is then grown to one entry per element so that index e
            // exists: with 4 elements, an empty list and e = 2, it becomes four entries of which
            // only the third is set.
            Tqn::SketchContour& changed = Tqn::detach(out.contours[c]);
            changed.mutableDisplayInfos().resize(changed.size());
            changed.mutableDisplayInfos()[e] = info;
            result.first = true;
        }
    }
    if (!result.first)
        result.second = sketch;
    return result;
}

// Builds the path Draw/patterns.db below the application's writable data folder. It only composes
// the name and creates neither the folder nor the file.
QString patternDatabasePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(QDir(data).absoluteFilePath(QStringLiteral("Draw"))).absoluteFilePath(QStringLiteral("patterns.db"));
}

// Construction order matters: actions and form come first, because the connections, the tab bar
// settings and the layer tree use the widgets made there. The tool set's install hook runs last
// and so receives a widget whose actions, buttons and canvas exist.
DrawingWidget::DrawingWidget(DrawingHistory* history, const DrawingWidgetOptions& options, QSettings& settings,
    ToolSet tools, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_history(history)
    , m_options(options)
    , m_dimensionColor(Workshop::hostDimensionColor())
{
    m_context.tools = std::move(tools);
    m_context.toolNames[StretchPointName]
        = QCoreApplication::translate("DrawingModule::StretchPointState", "Stretch point");
    m_context.toolNames[StretchLineName]
        = QCoreApplication::translate("DrawingModule::StretchLineState", "Stretch line");
    m_context.toolNames[ChangeArcRadiusName] = QCoreApplication::translate("ChangeArcRadiusState", "Change arc radius");
    m_context.toolNames[ApplyProfileName] = QCoreApplication::translate("InsertProfileState", "Apply profile");
    m_context.toolNames[RemoveProfileName] = QCoreApplication::translate("InsertProfileState", "Remove profile");
    m_context.toolNames[OffsetName] = tr("Offset");
    // Called by commit after the document has been replaced. The information pane is brought up to
    // date before the signal goes out, so listeners find it already pointed at the new sketch.
    m_drawingChangedCallback = [this] {
        updateSketchInfo();
        emit drawingChanged(m_currentDrawing);
    };

    buildActions();
    buildForm(settings);

    // Lets a tool hand over to the default one: it returns the follow-up state, if the tool set
    // can make one, and also queues a trigger of Select. Calling it for the queued trigger alone
    // is valid, as refreshLibraryData does.
    m_context.makeDefaultTool = [this]() -> std::unique_ptr<DrawingModuleState> {
        postSelect();
        if (!m_context.tools.makeDefaultState)
            return nullptr;
        // A short-lived state built from the canvas's present one, which the factory takes as its
        // starting point. It lasts only for this call.
        DrawingModuleState temporary(m_canvas->state(), this);
        return m_context.tools.makeDefaultState(temporary, m_context, m_options.cutoutToContours);
    };
    m_context.commands.emplace_back(tr("Simplify selection"), [this] { on_simplifyButton_clicked(); });
    m_context.commands.emplace_back(tr("Change layer..."), [this] { changeLayer(); });

    // Bit mask of columns to hide: 1 for the measurement column, 2 for the copy column. With both
    // options off the mask is 3.
    int hidden = 0;
    if (!m_options.showDrawingListMeasurementColumn)
        hidden |= 1;
    if (!m_options.showDrawingListCopyColumn)
        hidden |= 2;
    m_tabBar->setHiddenColumns(hidden);
    if (m_options.showDrawingTabs) {
        m_viewFrame->setStyleSheet(QLatin1String(kViewFrameStyle));
        m_viewFrame->layout()->setContentsMargins(0, 6, 0, 0);
    }
    else {
        m_tabBar->hide();
    }
    connect(m_tabBar, &DrawingTabWidget::currentDrawingIndexChanged, this, &DrawingWidget::currentDrawingIndexChanged);
    connect(m_tabBar, &DrawingTabWidget::copyDrawing, this, &DrawingWidget::copyDrawing);
    connect(m_tabBar, &DrawingTabWidget::removeDrawing, this, &DrawingWidget::removeDrawing);
    connect(m_tabBar, &DrawingTabWidget::renameDrawing, this, &DrawingWidget::renameDrawing);
    connect(m_tabBar, &DrawingTabWidget::renameMeasurement, this, &DrawingWidget::renameMeasurement);
    m_zoom->loadSettings(settings);

    // Stays empty without the profiles option, so the information pane gets no callback for
    // selecting elements by profile.
    SketchInfoWidget::ProfileCallback byProfile;
    if (m_options.profiles)
        byProfile = [this](const Tqn::Profile* profile) { selectElementsWithProfile(profile); };
    const bool anyPage = m_sketchInfo->addPages(
        m_options.materialPage, m_options.cutouts, m_options.profiles, m_options.miscellaneousPage, byProfile);
    if (!anyPage)
        m_infoPane->hide();
    connect(m_sketchInfo, &SketchInfoWidget::changeMaterial, this, &DrawingWidget::changeMaterial);
    connect(m_sketchInfo, &SketchInfoWidget::addCustomItem, this, &DrawingWidget::addCustomItem);
    connect(m_sketchInfo, &SketchInfoWidget::removeCustomItem, this, &DrawingWidget::removeCustomItem);
    connect(m_sketchInfo, &SketchInfoWidget::changeCustomItemQuantity, this, &DrawingWidget::changeCustomItemQuantity);
    connect(button("removeButton"), &QPushButton::clicked, this, &DrawingWidget::on_removeButton_clicked);
    connect(button("cutButton"), &QPushButton::clicked, this, &DrawingWidget::on_cutButton_clicked);
    connect(button("copyButton"), &QPushButton::clicked, this, &DrawingWidget::on_copyButton_clicked);
    connect(button("pasteButton"), &QPushButton::clicked, this, &DrawingWidget::on_pasteButton_clicked);
    connect(button("simplifyButton"), &QPushButton::clicked, this, &DrawingWidget::on_simplifyButton_clicked);
    setUpLayerTree();
    updateToolsEnabled();
    // The hook is optional. A widget without it still shows drawings, since
    // on_actionSelect_triggered falls back to the base state.
    if (m_context.tools.install)
        m_context.tools.install(*this);
}

DrawingWidget::~DrawingWidget()
{
    // The canvas's state points back at this widget: it goes first.
    delete m_canvas;
    // Cleared because invalidateDrawingLayer tests this pointer before it asks for a repaint.
    m_canvas = nullptr;
    // The tree model reads the selection, a member that goes before the child widgets.
    m_layersTree->setModel(nullptr);
    delete m_layerModel;
    m_layerModel = nullptr;
}

// Creates one action per row of kToolActions, owned by this widget and found later by object name
// through action(). Rows with a toolName also fill the table of tool names in the shared context.
void DrawingWidget::buildActions()
{
    for (const ToolActionInfo& item : kToolActions) {
        auto* action = new QAction(drawIcon(QLatin1String(item.icon)), formText(item.text), this);
        action->setObjectName(QLatin1String(item.objectName));
        if (item.toolTip != nullptr)
            action->setToolTip(formText(item.toolTip));
        action->setWhatsThis(formText(item.whatsThis));
        if ((item.marks & ToolActionInfo::Exclusive) != 0)
            action->setProperty("autoExclusive", true);
        action->setCheckable((item.marks & ToolActionInfo::Checkable) != 0);
        if ((item.marks & ToolActionInfo::Recent) != 0)
            connect(action, &QAction::triggered, &m_context.recentActions, &LastUsedActions::addSender);
        // A negative toolName means the row has no entry in the name table. The line break is
        // replaced in a copy of the text, so the action itself keeps its two-line label while the
        // stored name is a single line.
        if (item.toolName >= 0)
            m_context.toolNames[static_cast<size_t>(item.toolName)]
                = action->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_actions.push_back(action);
    }
    // The first row of kToolActions has to be the Select action, because it is taken by position
    // and not by name.
    m_actionSelect = m_actions.front();
    connect(m_actionSelect, &QAction::triggered, this, &DrawingWidget::on_actionSelect_triggered);
}

// Builds the widget tree: the layer tree above the information pane on the left, the tab bar above
// the framed canvas on the right. Object names are part of the contract, as the style sheet and
// the button lookup refer to them.
void DrawingWidget::buildForm(QSettings& settings)
{
    (void)settings;
    setObjectName(QStringLiteral("DrawingWidget"));
    resize(600, 400);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_horizontalSplitter = new QSplitter(Qt::Horizontal, this);
    m_horizontalSplitter->setObjectName(QStringLiteral("drawingWidgetHorizontalSplitter"));
    m_horizontalSplitter->setHandleWidth(6);
    m_horizontalSplitter->setChildrenCollapsible(false);
    outer->addWidget(m_horizontalSplitter);

    auto* left = new QWidget(m_horizontalSplitter);
    left->setObjectName(QStringLiteral("leftPaneLayoutWidget"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalSplitter = new QSplitter(Qt::Vertical, left);
    m_verticalSplitter->setObjectName(QStringLiteral("drawingWidgetVerticalSplitter"));
    m_verticalSplitter->setHandleWidth(6);
    m_verticalSplitter->setChildrenCollapsible(false);
    leftLayout->addWidget(m_verticalSplitter);

    auto* layersFrame = new QFrame(m_verticalSplitter);
    layersFrame->setObjectName(QStringLiteral("drawingWidgetLayersFrame"));
    auto* layersFrameLayout = new QVBoxLayout(layersFrame);
    layersFrameLayout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(formText(QT_TRANSLATE_NOOP("DrawingWidget", "Layers")), layersFrame);
    group->setObjectName(QStringLiteral("drawingWidgetLayersGroupBox"));
    group->setFlat(true);
    layersFrameLayout->addWidget(group);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    m_layersTree = new QTreeView(group);
    m_layersTree->setObjectName(QStringLiteral("drawingWidgetLayersTreeView"));
    m_layersTree->setMinimumWidth(200);
    m_layersTree->setDragEnabled(true);
    m_layersTree->setDragDropMode(QAbstractItemView::InternalMove);
    m_layersTree->setDefaultDropAction(Qt::MoveAction);
    m_layersTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_layersTree->setIndentation(16);
    m_layersTree->header()->setDefaultSectionSize(150);
    m_layersTree->header()->setStretchLastSection(false);
    // Key events in the tree pass through eventFilter first, so modifier keys and Select All reach
    // the drawing tool even while the tree has the focus.
    m_layersTree->installEventFilter(this);
    groupLayout->addWidget(m_layersTree);

    m_infoPane = new QWidget(m_verticalSplitter);
    m_infoPane->setObjectName(QStringLiteral("verticalLayoutWidget"));
    auto* infoLayout = new QVBoxLayout(m_infoPane);
    infoLayout->setSpacing(0);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    m_sketchInfo = new SketchInfoWidget(m_infoPane);
    m_sketchInfo->setObjectName(QStringLiteral("sketchInfoWidget"));
    infoLayout->addWidget(m_sketchInfo);

    auto* right = new QWidget(m_horizontalSplitter);
    right->setObjectName(QStringLiteral("rightPaneLayoutWidget"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new DrawingTabWidget(right);
    m_tabBar->setObjectName(QStringLiteral("drawingTabBar"));
    rightLayout->addWidget(m_tabBar);
    m_viewFrame = new QFrame(right);
    m_viewFrame->setObjectName(QStringLiteral("drawingWidgetViewFrame"));
    auto* frameLayout = new QVBoxLayout(m_viewFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_viewFrame, 1);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(6, 0, 6, 0);
    frameLayout->addLayout(row);
    // The buttons take no focus, so a click leaves keyboard input where it was, and autoDefault is
    // off so that Enter in a surrounding dialog does not press one of them.
    for (const EditButtonInfo& item : kEditButtons) {
        auto* b = new QPushButton(m_viewFrame);
        b->setObjectName(QLatin1String(item.objectName));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMaximumSize(24, 24);
        b->setIconSize(QSize(24, 24));
        b->setIcon(drawIcon(QLatin1String(item.icon)));
        b->setToolTip(formText(item.toolTip));
        b->setWhatsThis(formText(item.whatsThis));
        row->addWidget(b);
        m_editButtons.push_back(b);
    }
    // A disabled button does not react to its shortcut either. Enabling the buttons in
    // onSelectionChanged therefore governs these keys as well.
    button("removeButton")->setShortcut(QKeySequence::Delete);
    button("cutButton")->setShortcut(QKeySequence::Cut);
    button("copyButton")->setShortcut(QKeySequence::Copy);
    button("pasteButton")->setShortcut(QKeySequence::Paste);
    // Paste starts disabled and is left out of the list in onSelectionChanged, because it does not
    // depend on a selection.
    button("pasteButton")->setEnabled(false);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_viewFilterButton = new QToolButton(m_viewFrame);
    m_viewFilterButton->setObjectName(QStringLiteral("viewFilterButton"));
    m_viewFilterButton->setIcon(drawIcon(QStringLiteral("filter.png")));
    m_viewFilterButton->setIconSize(QSize(24, 24));
    m_viewFilterButton->setPopupMode(QToolButton::InstantPopup);
    m_viewFilterButton->setToolTip(formText(QT_TRANSLATE_NOOP("DrawingWidget", "Change view options")));
    m_viewFilterButton->setWhatsThis(formText(QT_TRANSLATE_NOOP("DrawingWidget",
        "Opens a menu where you can change which measurement data (raw or interpolated) is displayed.")));
    // Shown by addViewFilterAction once there is a first entry for its menu.
    m_viewFilterButton->hide();
    row->addWidget(m_viewFilterButton);
    m_zoom = new Tqn::Shapes2DZoomWidget(m_viewFrame);
    m_zoom->setObjectName(QStringLiteral("zoomWidget"));
    row->addWidget(m_zoom);
    m_canvas = new Tqn::Shapes2DWidget(m_viewFrame);
    m_canvas->setObjectName(QStringLiteral("viewWidget"));
    m_canvas->setFocusPolicy(Qt::WheelFocus);
    frameLayout->addWidget(m_canvas, 1);
    m_zoom->setView(m_canvas);

    // When the window grows, the extra width goes to the canvas side and the extra height on the
    // left to the layer tree; the other panes keep their size.
    m_horizontalSplitter->setStretchFactor(1, 1);
    m_verticalSplitter->setStretchFactor(0, 1);

    // A child of the canvas and in no layout, so it floats over the drawing. Its position is set
    // by hand in onRulerVisibilityChanged, which is called once below for the initial placement.
    m_instructionBar = new InstructionBarWidget(m_canvas);
    m_instructionBar->hide();
    connect(m_instructionBar, &InstructionBarWidget::showHelp, this, &DrawingWidget::showHelp);
    connect(m_canvas, &Tqn::Shapes2DWidget::rulerVisibilityChanged, this, &DrawingWidget::onRulerVisibilityChanged);
    onRulerVisibilityChanged();
}

// Linear search by object name, null when nothing matches. The names used for the tool bars must
// therefore match kToolActions exactly.
QAction* DrawingWidget::action(const char* objectName) const
{
    for (QAction* a : m_actions) {
        if (a->objectName() == QLatin1String(objectName))
            return a;
    }
    return nullptr;
}

// Null for an unknown name. Callers here use the result directly, so the names they pass have to
// be those in kEditButtons.
QPushButton* DrawingWidget::button(const char* objectName) const
{
    for (QPushButton* b : m_editButtons) {
        if (b->objectName() == QLatin1String(objectName))
            return b;
    }
    return nullptr;
}

const DrawingData& DrawingWidget::document() const
{
    return m_history->current();
}

// Null when no drawing is current, which covers both an index of -1 and an index left over from a
// longer list. The pointer is borrowed from the history's current document; code that outlives the
// next commit should take currentSketchHandle instead.
const Tqn::Sketch* DrawingWidget::currentSketch() const
{
    const DrawingData& doc = document();
    if (m_currentDrawing < 0 || static_cast<size_t>(m_currentDrawing) >= doc.drawings.size())
        return nullptr;
    return doc.drawings[static_cast<size_t>(m_currentDrawing)]->sketch.get();
}

// Same range rule as currentSketch, but the result shares ownership and so keeps the sketch alive
// after the document has moved on.
std::shared_ptr<const Tqn::Sketch> DrawingWidget::currentSketchHandle() const
{
    const DrawingData& doc = document();
    if (m_currentDrawing < 0 || static_cast<size_t>(m_currentDrawing) >= doc.drawings.size())
        return nullptr;
    return doc.drawings[static_cast<size_t>(m_currentDrawing)]->sketch.shared();
}

void DrawingWidget::setDimensionColor(const QColor& colour)
{
    m_dimensionColor = colour;
    invalidateDrawingLayer();
}

void DrawingWidget::invalidateDrawingLayer()
{
    ++m_displayGeneration;
    if (m_canvas)
        m_canvas->update();
}

// Null when the canvas holds a plain state and not a drawing tool, as after setCurrentDrawingIndex
// finds no drawing. Callers have to test for it.
DrawingModuleState* DrawingWidget::currentTool() const
{
    return dynamic_cast<DrawingModuleState*>(&m_canvas->state());
}

bool DrawingWidget::hasSelection() const
{
    return !m_contourSelection.isEmpty() || !m_cutoutSelection.isEmpty() || !m_featureSelection.isEmpty();
}

// Queues the trigger for the next pass of the event loop, so the code that asked for it, often a
// running tool, finishes before the canvas state is replaced.
void DrawingWidget::postSelect()
{
    // Owned by the widget: a trigger still pending when it goes is dropped with it.
    QTimer::singleShot(0, this, [this] { m_actionSelect->trigger(); });
}

// Puts the canvas into the default tool. Without a drawing the state is left alone, and when the
// factory returns null the present state also stays.
void DrawingWidget::on_actionSelect_triggered()
{
    // Triggering a checkable action flips its mark, so a second trigger in a row could clear it.
    // Setting it here keeps Select marked whichever way it was reached.
    m_actionSelect->setChecked(true);
    if (currentSketch() == nullptr)
        return;
    if (!m_context.tools.makeDefaultState) {
        // Without tools the drawing is still shown, through the base state.
        m_canvas->setState(std::make_unique<DrawingModuleState>(m_canvas->state(), this));
        return;
    }
    DrawingModuleState temporary(m_canvas->state(), this);
    std::unique_ptr<DrawingModuleState> tool
        = m_context.tools.makeDefaultState(temporary, m_context, m_options.cutoutToContours);
    if (tool)
        m_canvas->setState(std::move(tool));
}

// Passes an action name to the tool set's launch hook and does nothing when there is none. The
// three slots below exist so that extraToolActions can name them as connection targets.
void DrawingWidget::launchTool(const char* actionName)
{
    if (m_context.tools.launch)
        m_context.tools.launch(*this, actionName);
}

void DrawingWidget::onProjectToPlane()
{
    launchTool("actionProjectToPlane");
}

void DrawingWidget::onIntersect3DPlanes()
{
    launchTool("actionIntersect3DPlanes");
}

void DrawingWidget::onVerticalPlane()
{
    launchTool("actionVerticalPlane");
}

// Keeps the instruction bar clear of the rulers. With the rulers hidden it sits at (2, 2); with
// them visible both coordinates grow by the ruler thickness.
void DrawingWidget::onRulerVisibilityChanged()
{
    // The drawing area's corner, which the rulers move in, plus two pixels.
    constexpr int kInset = 2;
    const int corner = m_canvas->horizontalRuler()->isVisible() ? Tqn::Shapes2DWidget::kRulerThickness : 0;
    m_instructionBar->move(corner + kInset, corner + kInset);
}

// Enables or disables all actions together. A disabled QAction ignores trigger(), so this has to
// run before Select is triggered for a newly shown drawing.
void DrawingWidget::updateToolsEnabled()
{
    // Without a drawing there is nothing to edit: an empty canvas and no tool.
    const bool shown = currentSketch() != nullptr;
    for (QAction* a : m_actions)
        a->setEnabled(shown);
}

// Has to follow each change to the three selection members, which carry no notification of their
// own. It clears a shown tool error, brings the layer tree in step and updates the edit buttons.
void DrawingWidget::onSelectionChanged()
{
    if (m_instructionShown) {
        m_instructionShown = false;
        m_instructionBar->setInputWidget(nullptr);
        m_instructionBar->hide();
    }
    // When the layer tree's model itself reported the change, it already knows the selection;
    // telling it again would send the change back to its source.
    if (m_layerModel != nullptr && sender() != m_layerModel)
        m_layerModel->onSelectionChanged();
    const bool any = hasSelection() && currentSketch() != nullptr;
    for (const char* name : { "cutButton", "copyButton", "removeButton", "simplifyButton" })
        button(name)->setEnabled(any);
}

void DrawingWidget::clearSelection()
{
    m_contourSelection.reset(false);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    onSelectionChanged();
}

// Takes ownership of the optional input widget. The message stays until the next
// onSelectionChanged, so a tool that also alters the selection has to do that first, or its
// message is removed at once.
void DrawingWidget::showToolError(const QString& toolName, const QString& text, std::unique_ptr<QWidget> input)
{
    m_instructionBar->setInputWidget(std::move(input));
    m_instructionBar->showInstruction(InstructionBarWidget::Error, toolName, QString(), text);
    m_instructionShown = true;
}

// Returns the shape area and the bounding rectangle area of a sketch, computed once and then
// looked up by the sketch's address. The cache is emptied in reset.
DrawingWidget::SketchAreas DrawingWidget::sketchAreas(const Tqn::Sketch& sketch)
{
    const auto it = m_sketchAreaCache.constFind(&sketch);
    if (it != m_sketchAreaCache.constEnd())
        return it->second;
    // Hold the sketch with its entry when the document shares it, so the address stays its.
    std::shared_ptr<const Tqn::Sketch> holder;
    // Finds the document's own handle for this address. While the cache entry holds it, the sketch
    // cannot be freed and its address cannot be reused by a different sketch.
    for (const DrawingData::DrawingPtr& d : document().drawings) {
        if (d->sketch.get() == &sketch)
            holder = d->sketch.shared();
    }
    if (!holder)
        holder = std::make_shared<const Tqn::Sketch>(sketch);
    const SketchAreas areas { shapeArea(sketch), sketch.boundingRectangleArea(0.0, 0.0) };
    m_sketchAreaCache.insert(&sketch, { holder, areas });
    return areas;
}

// Hands the pane a shared handle and a function for the areas instead of finished numbers, so the
// areas are worked out when the pane asks. The handle keeps the sketch alive if another commit
// comes first.
void DrawingWidget::updateSketchInfo()
{
    if (currentSketch() == nullptr) {
        m_sketchInfo->setSketches({});
        return;
    }
    m_sketchInfo->setSketchLater(document().drawings[static_cast<size_t>(m_currentDrawing)]->sketch.shared(),
        [this](const Tqn::Sketch& sketch) { return sketchAreas(sketch); });
}

// The single path by which edits here enter the history. The history goes first, because the tree
// rebuild and the callback both read the document through it.
void DrawingWidget::commit(DrawingData doc)
{
    m_history->commit(std::move(doc));
    rebuildLayerTree(true);
    if (m_drawingChangedCallback)
        m_drawingChangedCallback();
}

// Replaces the current drawing's sketch in a copy of the document and commits that. The other
// drawings stay shared with the earlier document, which is what lets setDrawingData recognise
// unchanged ones by identity. Without a valid current drawing the sketch is dropped and nothing is
// committed.
void DrawingWidget::commitSketch(Tqn::Sketch sketch)
{
    DrawingData copy = document();
    if (m_currentDrawing < 0 || static_cast<size_t>(m_currentDrawing) >= copy.drawings.size())
        return;
    copy.drawings[static_cast<size_t>(m_currentDrawing)].write().sketch
        = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    commit(std::move(copy));
}

// Commits a sketch with the follow-up work an edit asks for, in a fixed order: selection, cutting,
// joining, then features. Cutting and joining can renumber contours and elements, so the selection
// for the new sketch must be in place before their callbacks work on it.
void DrawingWidget::commitSketch(SketchCommit commit)
{
    // A part the commit leaves unset keeps the present selection for that kind.
    if (commit.contours)
        m_contourSelection = std::move(*commit.contours);
    if (commit.cutouts)
        m_cutoutSelection = std::move(*commit.cutouts);
    if (commit.features)
        m_featureSelection = std::move(*commit.features);
    Tqn::Sketch& sketch = commit.sketch;
    // Cutting comes before joining, so pieces made by the cut can take part in the join.
    if (commit.cut) {
        IntersectCallback cuts(m_contourSelection);
        sketch.intersect(commit.listed, commit.cutEachOther, &cuts);
    }
    if (commit.join) {
        MergeContoursCallback joins(m_contourSelection);
        sketch.mergeContours(nullptr, &joins);
    }
    if (commit.dropLostFeatures) {
        // Features that go take their selection flags with them; the rest keep theirs.
        Tqn::NestedSelection<1> kept;
        // Starting from the same overall flag gives features that were selected as a whole the
        // same default in the rebuilt selection.
        kept.reset(m_featureSelection.all);
        std::vector<Tqn::SketchFeaturePtr> remaining;
        for (size_t k = 0; k < sketch.features.size(); ++k) {
            Tqn::SketchFeaturePtr f = sketch.features[k];
            // A feature whose points are no longer on the sketch gets one chance to follow the
            // moved corners. If that fails it becomes null and is skipped with the other null
            // entries.
            if (f && !sketch.testFeaturePoints(*f))
                f = followedFeature(sketch, *f, commit.movedCorners);
            if (!f)
                continue;
            // Flags move to the compacted index. If feature 1 of 0, 1, 2 goes, the flag of feature
            // 2 is stored at index 1.
            kept.set(m_featureSelection.get(static_cast<int32_t>(k)), static_cast<int32_t>(remaining.size()));
            remaining.push_back(std::move(f));
        }
        sketch.features = std::move(remaining);
        m_featureSelection = kept;
    }
    onSelectionChanged();
    commitSketch(std::move(sketch));
}

// Shows a drawing and starts with an empty selection. An index out of range falls back to 0, or to
// -1 when there are no drawings: 5 with three drawings becomes 0, and so does -1. With force set,
// the drawing counts as changed even when the index is the same, and the default tool is
// restarted.
void DrawingWidget::setCurrentDrawingIndex(int index, bool force)
{
    const DrawingData& doc = document();
    if (index < 0 || static_cast<size_t>(index) >= doc.drawings.size())
        index = doc.drawings.empty() ? -1 : 0;
    const bool changed = force || index != m_currentDrawing;
    m_currentDrawing = index;
    m_contourSelection.reset(false);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    {
        // The tab bar's signals lead back into this widget, so they are held while it is set from
        // here. The former blocking state is restored, not simply cleared, in case a caller had
        // already blocked them.
        const bool blocked = m_tabBar->blockSignals(true);
        m_tabBar->setCurrentDrawing(index);
        if (index >= 0)
            m_tabBar->setCurrentName(doc.drawings[static_cast<size_t>(index)]->name);
        m_tabBar->blockSignals(blocked);
    }
    // True when the same drawing stays in view, as in commit; false when another drawing is shown.
    rebuildLayerTree(!changed);
    onSelectionChanged();
    // A fixed information pane keeps its contents when the current drawing changes.
    if (!m_sketchInfoFixed)
        updateSketchInfo();
    updateToolsEnabled();
    m_canvas->update();
    if (index < 0) {
        // No drawing: back to a state that paints nothing.
        m_canvas->setState(std::make_unique<Tqn::Shapes2DWidget::State>(m_canvas));
        return;
    }
    DrawingModuleState* tool = currentTool();
    // A running tool survives a change of drawing if it says so through endsOnDrawingChange. With
    // no tool on the canvas, as after an empty document, Select is started.
    if (force || (changed && (tool == nullptr || tool->endsOnDrawingChange())))
        m_actionSelect->trigger();
    // Deferred to the event loop so that pending layout and resizing can take effect before the
    // fit is computed.
    QTimer::singleShot(0, m_canvas, &Tqn::Shapes2DWidget::zoomToFit);
}

// Starts over with the history's current document: display infos, cached areas, drawing layer,
// custom items and tabs are all rebuilt, then the first drawing is shown. With no drawings the
// index ends at -1 and the canvas is empty.
void DrawingWidget::reset(bool registerInfos)
{
    m_displayInfoRegistry = DisplayInfoRegistry();
    // Works on the current document in place and adds no history step. It runs before the tabs and
    // the tree are filled, so they read the sketches after their infos have been unified.
    if (registerInfos)
        registerDisplayInfos(m_history->currentForCheckpoint(), 0, 0);
    // The entries are keyed by sketch address and belong to the document that was shown before.
    m_sketchAreaCache.clear();
    m_drawingLayer.release();
    m_sketchInfo->setCustomItems(*document().customItems);
    {
        const bool blocked = m_tabBar->blockSignals(true);
        m_tabBar->setDrawings(document().drawings, false);
        m_tabBar->blockSignals(blocked);
    }
    m_currentDrawing = -1;
    setCurrentDrawingIndex(0, true);
}

// Runs the display infos of the drawings and production pieces, from the given indexes on, through
// the shared registry. A negative firstDrawing counts as 0, while a negative firstPiece skips the
// pieces altogether.
void DrawingWidget::registerDisplayInfos(DrawingData& doc, int firstDrawing, int firstPiece)
{
    DisplayInfoRegistry& registry = m_displayInfoRegistry;
    for (size_t i = static_cast<size_t>(std::max(firstDrawing, 0)); i < doc.drawings.size(); ++i)
        registry.unify(doc.drawings[i].write().sketch.write());
    // The range is tested before write() is called, so a document without pieces to register does
    // not get its piece list opened for writing.
    if (firstPiece >= 0 && static_cast<size_t>(firstPiece) < doc.productionPieces->elements.size()) {
        Tqn::SketchList& pieces = doc.productionPieces.write();
        for (size_t i = static_cast<size_t>(firstPiece); i < pieces.elements.size(); ++i)
            registry.unify(pieces.mutableSketch(i));
    }
}

// Brings the display in line after the history has moved to another document, with the former one
// passed in for comparison. It finds the drawing that differs, shows it and selects what is new in
// it, so the user sees what the step changed. Unchanged objects are recognised by identity, which
// depends on documents sharing them.
void DrawingWidget::setDrawingData(const DrawingData& previous)
{
    const DrawingData& current = document();
    bool structureChanged = previous.drawings.size() != current.drawings.size();
    int changedIndex = -1;
    {
        size_t p = 0;
        size_t c = 0;
        // Walks both lists side by side to find the first current drawing without a counterpart.
        // From A, B, C to A, B2, C the walk skips B and C while looking for B2, runs out of former
        // drawings and yields 1. From A, B, C to A, C it skips B, matches C and yields -1.
        while (true) {
            if (c >= current.drawings.size()) {
                changedIndex = -1;
                break;
            }
            if (p >= previous.drawings.size()) {
                changedIndex = static_cast<int>(c);
                break;
            }
            const DrawingData::DrawingPtr& pd = previous.drawings[p];
            const DrawingData::DrawingPtr& cd = current.drawings[c];
            if (pd.sameObject(cd)) {
                ++p;
                ++c;
            }
            else if (!pd->sketch.sameObject(cd->sketch)) {
                // Treats the former drawing as removed or replaced and goes on comparing the same
                // current drawing with the next former one.
                ++p;
            }
            else {
                // Same sketch in a different drawing object: only data around it differs. A new
                // drawing or measurement name means the tab bar must be refilled, but the drawing
                // does not count as changed.
                if (!structureChanged) {
                    if (pd->name != cd->name)
                        structureChanged = true;
                    else if (pd->measurement && cd->measurement && pd->measurement->name != cd->measurement->name)
                        structureChanged = true;
                }
                ++p;
                ++c;
            }
        }
    }
    if (structureChanged) {
        const bool blocked = m_tabBar->blockSignals(true);
        m_tabBar->setDrawings(current.drawings, true);
        m_tabBar->blockSignals(blocked);
        if (changedIndex == -1) {
            // Only names changed or a drawing went away, so the drawing shown before is looked up
            // by its sketch, since its index may have shifted. If it is gone, the first tab bar
            // entry is used; its drawingIndex is read because tab position and drawing index are
            // separate values.
            const Tqn::Sketch* shown = nullptr;
            if (m_currentDrawing >= 0 && static_cast<size_t>(m_currentDrawing) < previous.drawings.size())
                shown = previous.drawings[static_cast<size_t>(m_currentDrawing)]->sketch.get();
            for (size_t i = 0; i < current.drawings.size() && changedIndex == -1; ++i) {
                if (shown != nullptr && current.drawings[i]->sketch.get() == shown)
                    changedIndex = static_cast<int>(i);
            }
            if (changedIndex == -1 && !m_tabBar->entries().empty())
                changedIndex = m_tabBar->entries().front().drawingIndex;
        }
    }
    if (changedIndex == -1) {
        if (!previous.customItems.sameObject(current.customItems))
            m_sketchInfo->setCustomItems(*current.customItems);
        // An index of -1 is passed on as it is when the document is empty, which ends in an empty
        // canvas. Otherwise the drawing in view is still valid and only the tool returns to
        // Select.
        if (currentSketch() == nullptr)
            setCurrentDrawingIndex(-1, true);
        else
            m_actionSelect->trigger();
        return;
    }
    setCurrentDrawingIndex(changedIndex, false);
    m_contourSelection.reset(false);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    // With equal counts the changed drawing is compared with the one at the same index before.
    // When a drawing was added or removed there is no such partner, and the selection stays empty.
    if (previous.drawings.size() == current.drawings.size()) {
        const Tqn::Sketch& oldSketch = *previous.drawings[static_cast<size_t>(changedIndex)]->sketch;
        const Tqn::Sketch& newSketch = *current.drawings[static_cast<size_t>(changedIndex)]->sketch;
        std::unordered_set<const Tqn::SketchContour*> oldContours;
        std::unordered_set<const Tqn::Cutout*> oldCutouts;
        std::unordered_set<const Tqn::SketchFeature*> oldFeatures;
        for (const auto& c : oldSketch.contours)
            oldContours.insert(c.get());
        for (const auto& c : oldSketch.cutouts)
            oldCutouts.insert(c.get());
        for (const auto& f : oldSketch.features)
            oldFeatures.insert(f.get());
        // Contours present in both sketches are erased from the old set on the way. What remains
        // there are the contours that were edited or removed, and fresh holds their possible
        // successors.
        std::vector<size_t> fresh;
        for (size_t i = 0; i < newSketch.contours.size(); ++i) {
            if (oldContours.erase(newSketch.contours[i].get()) == 0)
                fresh.push_back(i);
        }
        constexpr double kSameCurve = 0.001;
        for (size_t i : fresh) {
            const Tqn::SketchContour& contour = *newSketch.contours[i];
            const auto contourIndex = static_cast<int32_t>(i);
            // A contour without elements has no parts to mark, so it is selected as a whole.
            if (contour.size() == 0) {
                m_contourSelection.setItem(true, contourIndex);
                continue;
            }
            // Compares a new contour's elements with those of the leftover old contours. Moving
            // one corner of a rectangle leaves two of its four lines as they were, so just the two
            // altered lines are selected. If no element is known from before, the contour as a
            // whole is selected.
            bool anyOld = false;
            std::vector<int32_t> changedElements;
            for (size_t e = 0; e < contour.size(); ++e) {
                const Tqn::VariantCurve2D& curve = contour.curve().curve(e);
                bool found = false;
                for (const Tqn::SketchContour* old : oldContours) {
                    for (const Tqn::VariantCurve2D& o : old->curve().curves()) {
                        // A line and an arc with equal ends are different elements. Lines are then
                        // settled by their endpoints alone, while other curves need the full
                        // comparison.
                        if (curve.isLine() != o.isLine())
                            continue;
                        found = curve.isLine() ? curve.sameEndpoints(o, kSameCurve) : curve.sameCurve(o, kSameCurve);
                        if (found)
                            break;
                    }
                    if (found)
                        break;
                }
                if (found)
                    anyOld = true;
                else
                    changedElements.push_back(static_cast<int32_t>(e));
            }
            if (!anyOld) {
                m_contourSelection.setItem(true, contourIndex);
            }
            else {
                for (int32_t e : changedElements)
                    m_contourSelection.setPart(true, contourIndex, e);
            }
        }
        // Cutouts and features are compared by identity only: an object absent from the old sketch
        // is selected in full.
        for (size_t i = 0; i < newSketch.cutouts.size(); ++i) {
            if (oldCutouts.count(newSketch.cutouts[i].get()) == 0)
                m_cutoutSelection.set(true, static_cast<int32_t>(i));
        }
        for (size_t i = 0; i < newSketch.features.size(); ++i) {
            if (oldFeatures.count(newSketch.features[i].get()) == 0)
                m_featureSelection.set(true, static_cast<int32_t>(i));
        }
    }
    onSelectionChanged();
    // Needed in addition to setCurrentDrawingIndex, which leaves the tool running when the index
    // did not change. The old tool may still refer to geometry from the former document.
    m_actionSelect->trigger();
}

// Builds a separate sketch from the selected parts that the mask names, along with the material of
// the current one. Without a current drawing the result is an empty sketch.
Tqn::Sketch DrawingWidget::selectedSketch(int mask) const
{
    Tqn::Sketch result;
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return result;
    const bool elements = (mask & SelectedElements) != 0;
    const bool profileParts = (mask & SelectedProfileParts) != 0;
    if (elements || profileParts) {
        for (size_t c = 0; c < sketch->contours.size(); ++c) {
            const Tqn::SketchContour& contour = *sketch->contours[c];
            const auto ci = static_cast<int32_t>(c);
            if (!involved(m_contourSelection, ci, contour.size()))
                continue;
            const auto& selection = m_contourSelection;
            // Plain element selection takes precedence: with both mask bits set, all selected
            // elements are taken, and the profile condition applies only when profile parts alone
            // are asked for.
            const bool requireProfile = !elements;
            const auto picked = [&selection, &contour, ci, requireProfile](int32_t e) {
                if (!selection.getPart(ci, e))
                    return false;
                if (!requireProfile)
                    return true;
                return static_cast<size_t>(e) < contour.displayInfos().size()
                    && contour.displayInfo(static_cast<size_t>(e))
                    && contour.displayInfo(static_cast<size_t>(e))->profile;
            };
            // Consecutive picked elements stay together as one contour. Selecting elements 0, 1
            // and 3 of an open five-element contour gives two runs, 0 to 1 and 3.
            for (Tqn::SketchContour& run : contour.filterChains(picked))
                result.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
        }
    }
    if ((mask & SelectedCutouts) != 0 || profileParts) {
        for (size_t i = 0; i < sketch->cutouts.size(); ++i) {
            if (!m_cutoutSelection.get(static_cast<int32_t>(i)))
                continue;
            const Tqn::CutoutPtr& cutout = sketch->cutouts[i];
            // With full cutouts requested the result shares the document's object. For profile
            // parts alone a copy is made and its contours are replaced by the runs that carry a
            // profile, so the original cutout stays complete.
            if ((mask & SelectedCutouts) != 0) {
                result.cutouts.push_back(cutout);
                continue;
            }
            auto reduced = std::make_shared<Tqn::Cutout>(*cutout);
            auto contours = std::make_shared<Tqn::CutoutContours>();
            for (const Tqn::SketchContour& contour : *cutout->contours) {
                const auto profiled = [&contour](int32_t e) {
                    return static_cast<size_t>(e) < contour.displayInfos().size()
                        && contour.displayInfo(static_cast<size_t>(e))
                        && contour.displayInfo(static_cast<size_t>(e))->profile;
                };
                for (Tqn::SketchContour& run : contour.filterChains(profiled))
                    contours->push_back(std::move(run));
            }
            reduced->contours = std::move(contours);
            result.cutouts.push_back(std::move(reduced));
        }
    }
    if ((mask & SelectedFeatures) != 0) {
        for (size_t i = 0; i < sketch->features.size(); ++i) {
            if (m_featureSelection.get(static_cast<int32_t>(i)))
                result.features.push_back(sketch->features[i]);
        }
    }
    result.material = sketch->material;
    // Runs from different contours that meet are joined first, and the features are then checked
    // against the contours in their final form.
    result.mergeContours();
    result.removeInvalidFeatures();
    return result;
}

// Adds a shape beside the existing content and selects it as the new contour. An empty shape or a
// missing drawing makes the call do nothing.
void DrawingWidget::insertShape(const Tqn::CompositeCurve2D& shape)
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr || shape.isEmpty())
        return;
    const Tqn::BoundingBox2D content = currentTool() != nullptr
        ? currentTool()->contentBounds()
        : DrawingModuleState(m_canvas->state(), this).contentBounds();
    Tqn::Point2D at { 0.0, 0.0 };
    // A box whose maximum lies below its minimum is empty, so in a blank drawing the reference
    // point stays at the origin.
    if (!(content.xmax < content.xmin))
        at = { content.xmin, content.ymin - kInsertGap * (content.ymax - content.ymin) };
    const Tqn::BoundingBox2D box = shape.boundingBox();
    // Puts the shape's upper y edge at the reference height. For content from y = 0 to 100 the
    // reference is -5; a shape whose ymax is 20 is moved by -25, so its upper edge lands at -5.
    const Tqn::Transformation2D move = Tqn::Transformation2D::translation({ at.x, at.y - box.ymax });
    Tqn::Sketch copy = *sketch;
    copy.addContour(std::string(), shape.transformed(move));
    // The new contour is the last one. The index is still right after the commit because this
    // overload of commitSketch neither cuts nor joins contours.
    const auto added = static_cast<int32_t>(copy.contours.size() - 1);
    commitSketch(std::move(copy));
    // Set after the commit so that the new index is not applied while the document still holds the
    // sketch without this contour.
    m_contourSelection.reset(false);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    m_contourSelection.setItem(true, added);
    onSelectionChanged();
    QTimer::singleShot(0, m_canvas, &Tqn::Shapes2DWidget::zoomToFit);
    m_actionSelect->trigger();
}

// Packs two unrelated measures into one value: the width of the left pane and the height of the
// information pane. restoreSplitterSizes reads them back the same way; a missing pane gives 0.
QSize DrawingWidget::splitterSizes() const
{
    const QList<int> h = m_horizontalSplitter->sizes();
    const QList<int> v = m_verticalSplitter->sizes();
    return { h.value(0), v.value(1) };
}

// Sets the stored pane size and gives its neighbour the rest, so the total stays what it is now.
// With 600 in total and a stored width of 200, the canvas side gets 400.
void DrawingWidget::restoreSplitterSizes(QSize sizes)
{
    QList<int> h = m_horizontalSplitter->sizes();
    if (h.size() >= 2) {
        const int total = h[0] + h[1];
        h[0] = sizes.width();
        h[1] = total - sizes.width();
        m_horizontalSplitter->setSizes(h);
    }
    QList<int> v = m_verticalSplitter->sizes();
    if (v.size() >= 2) {
        const int total = v[0] + v[1];
        v[1] = sizes.height();
        v[0] = total - sizes.height();
        m_verticalSplitter->setSizes(v);
    }
}

void DrawingWidget::refreshLibraryData()
{
    // The profile button exists only after toolBarWidgets has run with the profiles option, and
    // the library may have no database open; in either case there is nothing to reload.
    if (m_options.profiles && m_profileButton != nullptr) {
        if (const std::shared_ptr<LibraryModule::LibraryDatabase> database
            = LibraryModule::Module::instance().database())
            m_profileButton->reload(*database);
    }
    if (m_options.profiles)
        refreshColumnDelegate();
    if (m_currentDrawing != -1)
        (void)m_context.makeDefaultTool(); // only its posted return to Select counts
}

// Has to be set before extraToolActions is called, because the vertical plane tool is listed only
// when this callback exists.
void DrawingWidget::setAddDrawingCallback(AddDrawingCallback callback)
{
    m_context.addDrawingCallback = std::move(callback);
}

// Appended after the two commands the constructor registers.
void DrawingWidget::addCommand(const QString& name, std::function<void()> command)
{
    m_context.commands.emplace_back(name, std::move(command));
}

// Builds a vertical column of the editor's tool buttons, in the order toolBarWidgets returns them,
// with the spare height left at the bottom.
ToolButtonColumn makeToolButtonColumn(
    DrawingWidget& editor, QWidget* parent, int iconSize, int margin, const QString& styleSheet)
{
    ToolButtonColumn column;
    column.widget = new QWidget(parent);
    column.widget->setObjectName(QStringLiteral("ToolButtonsWidget"));
    column.widget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    column.widget->setAttribute(Qt::WA_StyledBackground, true);
    column.widget->setStyleSheet(styleSheet);
    auto* layout = new QVBoxLayout(column.widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    // A button group is exclusive by default, so checking one tool button releases the one checked
    // before.
    column.group = new QButtonGroup(parent);
    for (QWidget* tool : editor.toolBarWidgets(column.widget)) {
        if (auto* button = qobject_cast<QAbstractButton*>(tool)) {
            column.group->addButton(button);
            button->setIconSize(QSize(iconSize, iconSize));
        }
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        layout->addWidget(tool);
    }
    layout->addStretch();
    return column;
}

// Creates a new set of tool widgets for the options in force, owned by the given parent, while the
// actions behind them stay shared. Order in the returned list is order on the bar. A profile
// button made here is also remembered for refreshLibraryData.
std::vector<QWidget*> DrawingWidget::toolBarWidgets(QWidget* parent)
{
    std::vector<QWidget*> widgets;
    const auto group = [&](std::initializer_list<const char*> names, const QString& toolTip, const QString& whatsThis) {
        auto* b = new MenuToolButton(parent);
        b->setCheckable(true);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        for (const char* name : names)
            b->addToolAction(action(name));
        b->setToolTip(toolTip);
        b->setWhatsThis(whatsThis);
        widgets.push_back(b);
    };
    const auto single = [&](const char* name) {
        QAction* a = action(name);
        auto* b = new ToolbarButton(parent, a);
        b->setCheckable(true);
        // Connects to the overload without arguments, so the flag the signal carries is not used.
        // The button follows its action even when that is triggered from elsewhere.
        connect(a, &QAction::triggered, b, qOverload<>(&ToolbarButton::setChecked));
        widgets.push_back(b);
    };
    if (m_options.reference2Points) {
        group({ "actionSelect", "actionMoveRotate", "actionReference2Points" }, tr("Select / move"),
            tr("Select and drag points or lines and arcs in the drawing."));
    }
    else {
        group({ "actionSelect", "actionMoveRotate" }, tr("Select / move"),
            tr("Select and drag points or lines and arcs in the drawing."));
    }
    if (m_options.drawTools) {
        group({ "actionDrawLine", "actionDrawArc", "actionDrawCircle" }, tr("Draw line, arc or circle"),
            tr("Add a line, arc or circle in the drawing by clicking points and adjusting the length/angle/radius."));
    }
    if (m_options.insertShapes) {
        group({ "actionInsertRectangle", "actionInsertLshape", "actionInsertUshape", "actionInsertDoubleArc",
                  "actionInsertTriangle" },
            tr("Insert shape"),
            tr("Insert the selected shape in the drawing. Click the triangle to view the available preset shapes."));
    }
    // Both sources share one menu button; if only one of them is allowed it gets a plain button
    // without a menu.
    if (m_options.insertSvg && m_options.insertText) {
        group({ "actionInsertSvg", "actionInsertText" }, tr("Insert graphics"),
            tr("Insert contours loaded from a SVG file or text in the drawing. Click the triangle to choose the source "
               "of "
               "the graphics."));
    }
    else if (m_options.insertSvg) {
        single("actionInsertSvg");
    }
    else if (m_options.insertText) {
        single("actionInsertText");
    }
    if (m_options.cutouts)
        single("actionInsertCutout");
    if (m_options.profiles) {
        m_profileButton = new ProfileToolButton(parent);
        m_profileButton->setToolTip(tr("Apply profile"));
        m_profileButton->setWhatsThis(
            tr("Apply the selected profile to lines/arcs. Profiles are listed in the Library module."));
        m_profileButton->setCheckable(true);
        m_profileButton->setPopupMode(QToolButton::InstantPopup);
        connect(m_profileButton, &ProfileToolButton::profileSelected, this, &DrawingWidget::onApplyProfile);
        widgets.push_back(m_profileButton);
    }
    if (m_options.features) {
        group({ "actionHorizontalDimension", "actionVerticalDimension", "actionLinearDimension",
                  "actionArcLengthDimension", "actionRadiusDimension", "actionAngleDimension", "actionTextLabel" },
            tr("Insert feature"),
            tr("Insert text or a measure of distance, radius or an angle in the drawing. Click the triangle to change "
               "the "
               "type of feature to insert."));
    }
    if (m_options.origin)
        single("actionOrigin");
    if (m_options.splitLine)
        single("actionSplitLine");
    // Collects the allowed tools first, because the kind of widget depends on their number: none
    // adds nothing, one gives a plain button and two or more give a menu button.
    std::vector<const char*> trim;
    if (m_options.trimLines)
        trim.push_back("actionTrimLines");
    if (m_options.filletLines)
        trim.push_back("actionFilletLines");
    if (m_options.perpendicularFillet)
        trim.push_back("actionPerpendicularFillet");
    if (trim.size() == 1) {
        single(trim.front());
    }
    else if (trim.size() >= 2) {
        auto* b = new MenuToolButton(parent);
        b->setCheckable(true);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        for (const char* name : trim)
            b->addToolAction(action(name));
        b->setToolTip(tr("Trim / fillet"));
        b->setWhatsThis(
            tr("Connect two lines/arcs by trimming them or with a tangent or perpendicular fillet. Click the "
               "triangle to change which function to use."));
        widgets.push_back(b);
    }
    if (m_options.bumpLine)
        single("actionBumpLine");
    if (m_options.mirror)
        single("actionMirror");
    if (m_options.boundingRectangle)
        single("actionBoundingRectangle");
    if (m_options.patterns)
        single("actionPattern");
    if (m_options.offset) {
        group({ "actionOffsetPreserveAngles", "actionOffsetArcsIntroduction", "actionOffsetElement" },
            tr("Offset contour"),
            tr("Copy a connected set of lines or arcs in the drawing with a specific offset from the original. Click "
               "the "
               "triangle to choose how corners are handled."));
    }
    return widgets;
}

// Pairs each permitted action with a slot name for a string-based connection. The leading 1 is
// what Qt's SLOT macro puts before a slot signature, so the text after it must match the method's
// name and empty argument list exactly.
std::vector<DrawingWidget::ExtraToolAction> DrawingWidget::extraToolActions() const
{
    std::vector<ExtraToolAction> list;
    if (m_options.patterns)
        list.emplace_back(action("actionEditPatterns"), "1onEditPatterns()");
    if (m_options.projectToPlane)
        list.emplace_back(action("actionProjectToPlane"), "1onProjectToPlane()");
    if (m_options.intersect3DPlanes)
        list.emplace_back(action("actionIntersect3DPlanes"), "1onIntersect3DPlanes()");
    // The new drawing goes through the host's add-drawing callback: without one, no tool.
    if (m_options.verticalPlane && m_context.addDrawingCallback)
        list.emplace_back(action("actionVerticalPlane"), "1onVerticalPlane()");
    return list;
}

// The first action creates the menu and reveals the button, which stays hidden as long as there is
// nothing to choose. Adding an action to a QMenu does not transfer ownership, so the caller's
// action must live as long as it is needed.
void DrawingWidget::addViewFilterAction(QAction* viewAction)
{
    if (m_viewFilterButton->menu() == nullptr) {
        m_viewFilterButton->setMenu(new QMenu(m_viewFilterButton));
        m_viewFilterButton->show();
    }
    m_viewFilterButton->menu()->addAction(viewAction);
    // The canvas is repainted after each choice, because the action changes how the drawing is
    // displayed and not the document.
    connect(viewAction, &QAction::triggered, m_canvas, qOverload<>(&QWidget::update));
}

// Escape and Enter go to the current tool first. Both cases return without calling the base class,
// so the event stays accepted and does not travel on to a parent, such as a dialog that would
// close.
void DrawingWidget::keyPressEvent(QKeyEvent* event)
{
    DrawingModuleState* tool = currentTool();
    if (event->key() == Qt::Key_Escape) {
        std::unique_ptr<Tqn::Shapes2DWidget::State> next;
        // True means the tool dealt with Escape itself, with or without a follow-up state. If it
        // did not, or if no tool is active, the key returns to Select.
        if (tool != nullptr && tool->onEscape(next)) {
            if (next)
                m_canvas->setState(std::move(next));
            // Modifier keys held down during the change produced no key event for the new state,
            // so it is told about them here.
            m_canvas->updateStateForModifiers(QApplication::keyboardModifiers());
        }
        else {
            m_actionSelect->trigger();
        }
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        std::unique_ptr<Tqn::Shapes2DWidget::State> next = tool != nullptr ? tool->onEnter() : nullptr;
        if (next)
            m_canvas->setState(std::move(next));
        else
            m_canvas->updateStateForModifiers(QApplication::keyboardModifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Lets the drawing react to keys pressed in the layer tree. Apart from a Select All that the tool
// handled, events are only observed and still reach the tree.
bool DrawingWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // When the tool handles Select All, returning true keeps the tree from also selecting its
    // rows. With no tool, no hook or a false result, the tree's own handling applies.
    if (event->type() == QEvent::KeyPress && key->matches(QKeySequence::SelectAll)) {
        if (currentTool() != nullptr && m_context.tools.selectAll && m_context.tools.selectAll(*currentTool()))
            return true;
    }
    // QKeyEvent::modifiers() reports the state just after the event, so pressing Shift includes it
    // and releasing Shift does not. Alt only causes a repaint and no change of state.
    if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control)
        m_canvas->updateStateForModifiers(key->modifiers());
    else if (key->key() == Qt::Key_Alt)
        m_canvas->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace DrawingModule
