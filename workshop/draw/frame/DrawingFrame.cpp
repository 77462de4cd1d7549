/*
 * Runs the drawing editor as a module frame: an editor pane, a production pieces pane and a 3D
 * window work on one shared snapshot history, and their signals end up here as document changes.
 * Edits pass through modify(), which records a step and then hands the earlier snapshot to
 * showDrawingData() for the views; undo and redo end in the same call. New, open and import
 * replace the whole document through reset(). The widgets are built on first need, so code that
 * can run earlier calls ensureBuilt() or tests m_data. The path, the two flags for unsaved and
 * taken-over documents and the file's bytes together decide whether saving, sending and publishing
 * must ask for a name first.
 */
#include "workshop/draw/frame/DrawingFrame.h"

#include "base/SnapshotHistory.h"
#include "base/files/FileTypes.h"
#include "measurement/MsrDataModel.h"
#include "sketch/SketchPainter.h"
#include "workshop/core/display/Theme.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/frame/EditPatternDialog.h"
#include "workshop/draw/frame/PieceGeometry.h"
#include "workshop/draw/model/DrawingFlatten.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/PatternTool.h"
#include "workshop/draw/tools/View3DDialog.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

namespace DrawingModule {

namespace {

constexpr int kSplitterHandle = 4;
constexpr int kToolIconSize = 32;
// Two splitter positions packed into one QSize, so that they fit a single settings value. Used
// when the settings hold no sizes yet.
constexpr QSize kDefaultSplitterSizes(276, 250);

// Cut in two because the title colour comes from the theme at run time: the head ends in
// "border-top: 21px solid " and the tail starts with a semicolon. A colour named #336699 therefore
// gives "21px solid #336699; font-weight: bold; ...". The object names must match those of the
// editor's widgets, or the rules apply to nothing.
constexpr const char* kDrawingWidgetStyleHead
    = "#drawingWidgetHorizontalSplitter::handle, #drawingWidgetVerticalSplitter::handle { background-color: "
      "transparent; } #drawingWidgetLayersTreeView { border: 0px solid red; } #drawingWidgetLayersFrame { border: 1px "
      "solid rgb(160, 160, 160); } #drawingWidgetLayersGroupBox { border: 0px solid red; border-top: 21px solid ";
constexpr const char* kDrawingWidgetStyleTail
    = "; font-weight: bold; } #drawingWidgetLayersGroupBox::title {top: 1px; left: 1px; padding-left: 3px; "
      "padding-right: 3px; padding-top: 2px; background-color: transparent; color: white; } ";

// The context given here must stay equal to the one in the QT_TRANSLATE_NOOP marks around the
// texts: the marks put a text into the translation files under that context, and the lookup finds
// it only under the same one. An unknown text comes back untranslated.
QString trFrame(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("DrawingModule::DrawingFrame", text, disambiguation);
}

// QString::toStdString() gives UTF-8 and fromStdString() reads it back as such, so names with
// characters outside ASCII survive the way into the document and out again.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The document with every drawing named from (case aside) named to instead; none when no
// drawing has that name or another drawing already has the new one.
std::optional<DrawingData> renamedDrawings(const DrawingData& document, const QString& from, const QString& to)
{
    // The comparison minds the case on purpose: "hall" to "hall" is no change, while "hall" to
    // "Hall" goes on and is carried out.
    if (to.isEmpty() || from.compare(to, Qt::CaseSensitive) == 0)
        return std::nullopt;
    std::vector<size_t> named;
    for (size_t i = 0; i < document.drawings.size(); ++i) {
        const QString name = QString::fromStdString(document.drawings[i]->name);
        // Testing for the old name first matters when the two names differ only in case. From
        // "hall" to "HALL", a drawing "Hall" matches both tests; it is collected for renaming here
        // and does not count as a clash with itself. From "hall" to "porch", a drawing "Porch"
        // reaches the second test and stops the whole rename.
        if (name.compare(from, Qt::CaseInsensitive) == 0)
            named.push_back(i);
        else if (name.compare(to, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    if (named.empty())
        return std::nullopt;
    // The copy is made only after the scan has found something to rename and no clash. The
    // document passed in stays as it was; the names change in the copy, through write(), which is
    // how this code reaches a drawing it means to alter.
    DrawingData renamed = document;
    for (const size_t i : named)
        renamed.drawings[i].write().name = utf8(to);
    return renamed;
}

} // namespace

// The state that exists once the widgets are built; a null m_data is the test for "not built yet"
// throughout the frame. The widgets hold a pointer to the history in here, so its address must not
// change while they live, and they have to be gone before it is.
struct DrawingFrameData {
    DrawingHistory history;
    Workshop::ModuleActionBarWidget* actionBar = nullptr;
    QSplitter* paneSplitter = nullptr;
    DrawingWidget* drawingWidget = nullptr;
    // The second pane of the splitter; deleted before the history it reads, after the 3D
    // window that shows its solids.
    ProductionPiecesWidget* piecesWidget = nullptr;
    // Whether a document was loaded since the frame was built: the first load always leaves
    // the pieces' edit mode.
    bool documentLoaded = false;
    QAction* rawDataAction = nullptr;
    QAction* interpolatedDataAction = nullptr;
    QToolButton* view3DButton = nullptr;
    // Owned here, not by the widget tree: it reads the history, so it goes before the history.
    View3DDialog* view3DDialog = nullptr;
    // While the 3D window is hidden it is not kept up to date (its solids cost as much as the
    // rest of an open); it catches up when it is shown.
    bool view3DStale = true;
    // These button pointers are set by buildActionBar() and set anew when the bar is rebuilt. They
    // are null between the creation of this struct and the first build of the bar.
    QToolButton* undoButton = nullptr;
    QToolButton* redoButton = nullptr;
    QToolButton* backToDrawingsButton = nullptr;
    QAction* publishAction = nullptr;
    QToolButton* publishButton = nullptr;
    QButtonGroup* buttonGroup = nullptr;
    // The bar buttons that act on drawings. setDrawingsViewActive() switches them off together
    // while the pieces pane has taken over the frame.
    std::vector<QWidget*> drawingToolWidgets;
    // A note of which view was shown, not the live state: deactivate() writes it so that
    // activate() knows whether to bring the drawings view back, and reset() sets it again. The
    // live state is read from whether backToDrawingsButton is hidden.
    bool drawingsViewActive = true;
    // The snapshots a New, Open or import replaced. Freeing a large document takes a good part
    // of its read; the user waits for the new one to be shown, so the old one is freed from
    // the event loop once the view was painted.
    std::vector<DrawingData> replaced;
    QTimer* releaseTimer = nullptr;
};

// Builds no widgets, so an unused module costs little; activate() or ensureBuilt() does that
// later. The callback for editing a measurement may be empty, in which case connectWidgets()
// leaves the 3D window's edit signal unconnected.
DrawingFrame::DrawingFrame(QWidget* parent, EditMeasurement editMeasurement)
    : Workshop::FileModuleFrame(QString::fromLatin1(Workshop::Keys::kModuleDraw), parent)
    , m_editMeasurement(std::move(editMeasurement))
{
    setObjectName(QStringLiteral("DrawingFrame"));
    setWindowTitle(QCoreApplication::translate("DrawingModule::DrawingFrame", "Draw", "Module name"));
}

// Left to the QWidget base destructor, the child widgets would be deleted after m_data and the
// history they point to. They are deleted by hand instead: first the 3D window, which shows solids
// owned by the pieces pane, then the pane, then the editor. The callback is cleared before that,
// so that a late notification does not call into a frame that is half torn down.
DrawingFrame::~DrawingFrame()
{
    if (m_data) {
        // The editor reads the history: it goes first.
        m_data->history.changed = nullptr;
        delete m_data->view3DDialog;
        m_data->view3DDialog = nullptr;
        delete m_data->piecesWidget;
        m_data->piecesWidget = nullptr;
        delete m_data->drawingWidget;
        m_data->drawingWidget = nullptr;
    }
}

QIcon DrawingFrame::icon() const
{
    return drawIcon(QStringLiteral("drawing.png"));
}

Workshop::SettingsPageList DrawingFrame::settingsPages(QWidget* parent)
{
    Q_UNUSED(parent);
    return {};
}

// True from a reset() that put the old snapshots aside until the release timer has fired.
bool DrawingFrame::holdsReplacedDocument() const
{
    return m_data && !m_data->replaced.empty();
}

// Null until the widgets are built, as with the accessors below. Once it exists, m_data is kept
// for the life of the frame, so the pointer stays good that long.
DrawingHistory* DrawingFrame::history() const
{
    return m_data ? &m_data->history : nullptr;
}

// Points at the snapshot that is current now. Ask again after an edit, an undo or a load, when
// another snapshot is the current one.
const DrawingData* DrawingFrame::document() const
{
    return m_data ? &m_data->history.current() : nullptr;
}

DrawingWidget* DrawingFrame::drawingWidget() const
{
    return m_data ? m_data->drawingWidget : nullptr;
}

Workshop::ModuleActionBarWidget* DrawingFrame::actionBar() const
{
    return m_data ? m_data->actionBar : nullptr;
}

// Do not keep this pointer, or that of the redo or publish button, across setSendActions(): it
// rebuilds the bar and makes new buttons.
QToolButton* DrawingFrame::undoButton() const
{
    return m_data ? m_data->undoButton : nullptr;
}

QToolButton* DrawingFrame::redoButton() const
{
    return m_data ? m_data->redoButton : nullptr;
}

QToolButton* DrawingFrame::view3DButton() const
{
    return m_data ? m_data->view3DButton : nullptr;
}

View3DDialog* DrawingFrame::view3DDialog() const
{
    return m_data ? m_data->view3DDialog : nullptr;
}

ProductionPiecesWidget* DrawingFrame::piecesWidget() const
{
    return m_data ? m_data->piecesWidget : nullptr;
}

QToolButton* DrawingFrame::publishButton() const
{
    return m_data ? m_data->publishButton : nullptr;
}

// Searches the frame's direct children, where makeAction() puts its actions under names such as
// "actionSave". An action of the same name deeper down, inside the editor or a pane, is not found.
// The result is null when there is no match, also while the bar has not been built.
QAction* DrawingFrame::frameAction(const char* objectName) const
{
    return findChild<QAction*>(QLatin1String(objectName), Qt::FindDirectChildrenOnly);
}

// Either action may be null and then gets no button. The actions stay with whoever made them; the
// frame keeps just the pointers, which must outlive it or be replaced here. Before the widgets
// exist storing is enough, since buildUi() builds the bar later; afterwards the bar is built anew
// to put the buttons in their place.
void DrawingFrame::setSendActions(QAction* toNest, QAction* toQuote)
{
    m_sendToNestAction = toNest;
    m_sendToQuoteAction = toQuote;
    if (m_data)
        buildActionBar();
}

// The flag is kept as well as applied, because buildActionBar() makes a new publish button and has
// to give it the same visibility.
void DrawingFrame::setPublishAvailable(bool available)
{
    m_publishAvailable = available;
    if (m_data && m_data->publishButton)
        m_data->publishButton->setVisible(available);
}

// ---- building

void DrawingFrame::ensureBuilt()
{
    if (!m_data)
        buildUi();
}

// The order of the steps counts. The history comes first, as the widgets take its address; the
// pieces pane comes before the 3D window, which borrows its solids; the editor, the 3D button and
// the button group come before the action bar, which uses them; and the signals are connected once
// the widgets they join exist.
void DrawingFrame::buildUi()
{
    m_data = std::make_unique<DrawingFrameData>();
    DrawingFrameData& d = *m_data;
    d.actionBar = new Workshop::ModuleActionBarWidget(this);
    d.paneSplitter = new QSplitter(Qt::Horizontal, this);
    DrawingWidgetOptions options = DrawingWidgetOptions::all();
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
        ToolSet tools = makeToolSet();
        installPatternTool(tools);
        d.drawingWidget = new DrawingWidget(&d.history, options, settings, std::move(tools), this);
        d.rawDataAction = new QAction(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Raw data")), this);
        d.rawDataAction->setObjectName(QStringLiteral("rawDataAction"));
        d.rawDataAction->setCheckable(true);
        d.rawDataAction->setChecked(settings.value(QLatin1String(Workshop::Keys::Draw::kShowRawData), false).toBool());
        d.interpolatedDataAction
            = new QAction(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Interpolated data")), this);
        d.interpolatedDataAction->setObjectName(QStringLiteral("interpolatedDataAction"));
        d.interpolatedDataAction->setCheckable(true);
        d.interpolatedDataAction->setChecked(
            settings.value(QLatin1String(Workshop::Keys::Draw::kShowInterpolatedData), false).toBool());
    }
    d.drawingWidget->setEditPatternsRunner([](QWidget* parent) { runPatternLibraryManager(parent); });
    d.drawingWidget->addViewFilterAction(d.rawDataAction);
    d.drawingWidget->addViewFilterAction(d.interpolatedDataAction);
    // findChildren() also returns splitters nested deep inside the editor, so their handles get
    // the same width as the one between the two panes.
    for (QSplitter* splitter : d.drawingWidget->findChildren<QSplitter*>())
        splitter->setHandleWidth(kSplitterHandle);
    // The document gets a Drawing copied from the one handed in, not the caller's own object.
    // Going through modify() makes the addition one undo step and refreshes the other views.
    d.drawingWidget->setAddDrawingCallback([this](DrawingData::DrawingPtr drawing) {
        modify([&drawing](DrawingData& doc) {
            doc.addDrawing(DrawingData::DrawingPtr(DrawingData::Drawing(*drawing)));
            return true;
        });
    });

    // From here on a notification of the history refreshes the undo and redo buttons and the
    // window title. The buttons are still null at this point, which onUndoStateChanged() allows
    // for.
    d.history.changed = [this] { onUndoStateChanged(); };
    // A timer, not a posted call: it fires after the posted paint of the new document.
    d.releaseTimer = new QTimer(this);
    d.releaseTimer->setSingleShot(true);
    d.releaseTimer->setInterval(0);
    connect(d.releaseTimer, &QTimer::timeout, this, [this] {
        // Swapping first empties the member, then the old documents are freed when the local
        // vector goes out of scope. holdsReplacedDocument() thus already answers false while the
        // freeing goes on.
        std::vector<DrawingData> gone;
        gone.swap(m_data->replaced);
    });

    // The pieces pane's 3D view owns the piece solids that the 3D window shows as well.
    d.piecesWidget = new ProductionPiecesWidget(&d.history, nullptr);
    // Has to come before solidCache() is asked for in the next step, as the preview is what owns
    // the solids. The pane was made without a parent; the splitter adopts it further down when it
    // is added.
    d.piecesWidget->add3DPreview();
    d.view3DDialog = new View3DDialog(&d.history, d.piecesWidget->solidCache(), this);
    d.view3DButton = new QToolButton(this);
    d.view3DButton->setObjectName(QStringLiteral("view3DButton"));
    d.view3DButton->setText(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Measurement\n2D3D view")));
    d.view3DButton->setToolTip(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Show/hide 2D3D view window")));
    d.view3DButton->setWhatsThis(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame",
        "Opens or closes a window that displays the measurements, drawings and production pieces in 3D.")));
    d.view3DButton->setCheckable(true);
    d.view3DButton->setIcon(drawIcon(QStringLiteral("3d_view.png")));
    d.view3DButton->setIconSize(QSize(kToolIconSize, kToolIconSize));
    d.view3DButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // A QButtonGroup is exclusive unless told otherwise. The side column and the action bar put
    // their tool buttons into this one group, so checking a tool in one place releases the checked
    // tool in the other.
    d.buttonGroup = new QButtonGroup(this);
    buildActionBar();

    d.drawingWidget->addCommand(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Create production piece...")),
        [this] { onCreatePiece(); });
    // Lets the frame paint the measurement beneath or over the editor's own drawing at the moment
    // the editor chooses; the hook reads the two view toggles anew at each call.
    d.drawingWidget->setPaintHook([this](Tqn::SketchPainter& painter) { paintMeasurementData(painter); });
    d.drawingWidget->setStyleSheet(QLatin1String(kDrawingWidgetStyleHead) + Workshop::themeTitleColour().name()
        + QLatin1String(kDrawingWidgetStyleTail));
    // The editor gets to see the frame's own events before the frame handles them.
    installEventFilter(d.drawingWidget);

    connectWidgets();

    // Layout.
    d.paneSplitter->setChildrenCollapsible(false);
    d.paneSplitter->setHandleWidth(kSplitterHandle);
    d.paneSplitter->setObjectName(QStringLiteral("productionPiecesPaneSplitter"));
    d.paneSplitter->setStyleSheet(
        QStringLiteral("#productionPiecesPaneSplitter::handle { background-color: transparent; }"));
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(d.actionBar, 0);
    frameLayout->addWidget(d.paneSplitter, 1);

    auto* drawingSide = new QWidget(d.paneSplitter);
    auto* sideLayout = new QHBoxLayout(drawingSide);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(4);
    auto* toolColumn = new QWidget(drawingSide);
    toolColumn->setObjectName(QStringLiteral("ToolButtonsWidget"));
    toolColumn->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    toolColumn->setAttribute(Qt::WA_StyledBackground, true);
    toolColumn->setStyleSheet(QStringLiteral(
        "#ToolButtonsWidget {background-color: rgb(214, 219, 233); border-right: 1px solid rgb(139, 144, 151); }"));
    auto* toolLayout = new QVBoxLayout(toolColumn);
    toolLayout->setContentsMargins(6, 6, 6, 6);
    // The column may hold widgets that are not buttons; those get a place in the layout but
    // neither an icon size nor a seat in the exclusive group. Without a focus policy a click on a
    // tool leaves the keyboard focus where it was.
    for (QWidget* tool : d.drawingWidget->toolBarWidgets(toolColumn)) {
        if (auto* button = qobject_cast<QAbstractButton*>(tool)) {
            d.buttonGroup->addButton(button);
            button->setIconSize(QSize(kToolIconSize, kToolIconSize));
        }
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        toolLayout->addWidget(tool);
    }
    toolLayout->addStretch();
    // On a screen of 800 pixels the column is taller than the room left under the bars: it
    // scrolls instead of pushing the window's bottom off the screen.
    auto* toolScroll = new QScrollArea(drawingSide);
    toolScroll->setObjectName(QStringLiteral("ToolButtonsScroll"));
    toolScroll->setFrameShape(QFrame::NoFrame);
    toolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolScroll->setWidgetResizable(true);
    toolScroll->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    toolScroll->setWidget(toolColumn);
    // Sideways scrolling is switched off, so when the vertical scroll bar appears it must not eat
    // into the width of the tools. Its width is reserved from the start: a column that wants 60
    // pixels and a scroll bar of 16 give a minimum of 76.
    toolScroll->setMinimumWidth(toolColumn->sizeHint().width() + toolScroll->verticalScrollBar()->sizeHint().width());
    sideLayout->addWidget(toolScroll);
    auto* editorColumn = new QVBoxLayout();
    editorColumn->setContentsMargins(0, 4, 0, 4);
    editorColumn->addWidget(d.drawingWidget);
    sideLayout->addLayout(editorColumn, 1);
    d.paneSplitter->addWidget(drawingSide);
    d.paneSplitter->addWidget(d.piecesWidget);
    // Width gained or lost when the window is resized goes to the editor, while the pieces pane
    // keeps the width it asked for.
    d.paneSplitter->setStretchFactor(0, 1);
    d.paneSplitter->setStretchFactor(1, 0);
    d.piecesWidget->requestCurrentWidth();

    // When the frame is already on screen, its first resize event has passed before the widgets
    // were there, so the stored splitter sizes are applied here. In the other case resizeEvent()
    // does it, once the frame has a real size.
    if (isVisible() && size().isValid()) {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
        d.drawingWidget->restoreSplitterSizes(
            settings.value(QLatin1String(Workshop::Keys::kSplitterSizes), kDefaultSplitterSizes).toSize());
    }
    onUndoStateChanged();
}

// May run more than once: setSendActions() calls it again to fit the send buttons in. The bar is
// emptied and its old actions are deleted before new ones are made; two live actions with the same
// application-wide shortcut would make the shortcut ambiguous, and Qt would then trigger neither.
void DrawingFrame::buildActionBar()
{
    DrawingFrameData& d = *m_data;
    d.actionBar->clear();
    d.drawingToolWidgets.clear();
    // The property marks the actions made by makeAction(). The raw and interpolated data toggles
    // are direct children of the frame too, and deleting by kind alone would take them along; the
    // send actions belong to others and carry no mark either.
    for (QAction* old : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (old->property("frameBarAction").toBool())
            delete old;
    }
    // Makes one action of the bar, owned by the frame and connected to the given slot. UnknownKey
    // stands for no shortcut. With the application-wide context, Save or Undo also works while
    // another window of the program, such as the 3D window, has the focus.
    const auto makeAction
        = [this](const char* name, const QString& iconFile, const QString& text, const QString& toolTip,
              const QString& whatsThis, QKeySequence::StandardKey key, auto slot) {
              auto* action = new QAction(drawIcon(iconFile), text, this);
              action->setObjectName(QLatin1String(name));
              action->setProperty("frameBarAction", true);
              action->setToolTip(toolTip);
              action->setWhatsThis(whatsThis);
              if (key != QKeySequence::UnknownKey) {
                  action->setShortcut(QKeySequence(key));
                  action->setShortcutContext(Qt::ApplicationShortcut);
              }
              connect(action, &QAction::triggered, this, slot);
              return action;
          };
    Workshop::ModuleActionBarWidget* bar = d.actionBar;
    bar->addAction(makeAction("actionNew", QStringLiteral("new.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "New")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "New file")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Create a new drawing.")), QKeySequence::New,
        &DrawingFrame::onNewFile));
    bar->addAction(makeAction("actionOpen", QStringLiteral("open.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Open")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Open file")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Open an existing drawing from the Zezadod Ozuz.")),
        QKeySequence::Open, &DrawingFrame::onOpenFile));
    // Save writes a drawing that has its file into it; its menu names it anew.
    bar->addActionWithMenu(
        makeAction("actionSave", QStringLiteral("save.png"),
            trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save")),
            trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save file")),
            trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save this drawing to the Zezadod Ozuz.")),
            QKeySequence::Save, qOverload<>(&DrawingFrame::onSaveFile)),
        { makeAction("actionSaveAs", QStringLiteral("save.png"),
            trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save As...")),
            trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save file under another name")),
            trFrame(QT_TRANSLATE_NOOP(
                "DrawingModule::DrawingFrame", "Save this drawing to the Zezadod Ozuz under a name you choose.")),
            QKeySequence::UnknownKey, &DrawingFrame::onSaveFileAs) });
    bar->addSeparator();
    // The bar returns the button it made for the action. It is kept because onUndoStateChanged()
    // enables the button itself, not the action.
    d.undoButton = bar->addAction(makeAction("actionUndo", QStringLiteral("undo.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Undo")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Undo")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Reverts the last change you made.")),
        QKeySequence::Undo, &DrawingFrame::onUndo));
    d.redoButton = bar->addAction(makeAction("actionRedo", QStringLiteral("redo.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Redo")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Redo")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Reapplies the last change you reverted.")),
        QKeySequence::Redo, &DrawingFrame::onRedo));
    bar->addSeparator();
    d.drawingToolWidgets.push_back(bar->addAction(makeAction("actionAddDrawing", QStringLiteral("add_drawing.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Add\ndrawing")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Create a new empty drawing")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Creates a new empty drawing.")),
        QKeySequence::UnknownKey, &DrawingFrame::onAddDrawing)));
    d.drawingToolWidgets.push_back(bar->addAction(makeAction("actionAddFile", QStringLiteral("add_file.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Add\nfile")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Insert contents of another file")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Adds a measurement or drawing file.")),
        QKeySequence::UnknownKey, &DrawingFrame::onAddFile)));
    // The editor names further tools as pairs of an action and a slot of its own. Their buttons
    // join the group of the side column and the list that is switched off while pieces are edited.
    // A pair without an action is passed over.
    const std::vector<DrawingWidget::ExtraToolAction> extra = d.drawingWidget->extraToolActions();
    if (!extra.empty())
        bar->addSeparator();
    for (const auto& [action, slot] : extra) {
        if (action == nullptr)
            continue;
        QToolButton* button = bar->addAction(action);
        d.buttonGroup->addButton(button);
        d.drawingToolWidgets.push_back(button);
        // A tool whose slot is not built yet keeps its button without effect.
        const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
        // SLOT() puts a digit in front of the signature, hence the step past the first character:
        // "1startTool()" is looked up as "startTool()". The lookup comes first because a
        // string-based connect() to a slot that does not exist fails only at run time, with a
        // warning.
        if (d.drawingWidget->metaObject()->indexOfSlot(signature.constData()) >= 0)
            connect(button, SIGNAL(clicked()), d.drawingWidget, slot);
    }
    auto* barLayout = qobject_cast<QBoxLayout*>(bar->layout());
    // The 3D button is made in buildUi() and not by makeAction(), since it shows and hides a
    // window and has no action behind it. Here it just gets its place in the bar, which needs a
    // box layout to take the row.
    if (barLayout) {
        auto* viewRow = new QHBoxLayout();
        viewRow->setContentsMargins(6, 0, 6, 0);
        viewRow->addWidget(d.view3DButton);
        barLayout->addLayout(viewRow);
    }
    auto* back = makeAction("actionBackToDrawings", QStringLiteral("drawing.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Back to\ndrawings")),
        trFrame(QT_TRANSLATE_NOOP(
            "DrawingModule::DrawingFrame", "Hide the production pieces and return to the drawings view")),
        trFrame(QT_TRANSLATE_NOOP(
            "DrawingModule::DrawingFrame", "Click this button to change the view back to the drawings.")),
        QKeySequence::UnknownKey, &DrawingFrame::onBackToDrawings);
    d.backToDrawingsButton = bar->addAction(back);
    // A new button starts out visible, so a rebuild of the bar must set its state from the noted
    // view.
    d.backToDrawingsButton->setVisible(!d.drawingsViewActive);
    bar->addStretch();
    // The caption makes sense only with a button after it, so one of the two send actions is
    // enough to show it and none leaves it out.
    if ((m_sendToNestAction || m_sendToQuoteAction) && barLayout) {
        auto* label = new QLabel(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Process in:")), bar);
        label->setObjectName(QStringLiteral("processInLabel"));
        label->setStyleSheet(QStringLiteral("color: rgb(51, 51, 51);"));
        auto* labelRow = new QHBoxLayout();
        labelRow->setContentsMargins(6, 38, 0, 0);
        labelRow->addWidget(label);
        barLayout->addLayout(labelRow);
    }
    for (QAction* send : { m_sendToNestAction, m_sendToQuoteAction }) {
        if (send)
            bar->addAction(send);
    }
    bar->addSeparator();
    d.publishAction = makeAction("actionPublish", QStringLiteral("publish.png"),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Publish")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Publish drawing")),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Publish this drawing as a DXF or PDF file.")),
        QKeySequence::UnknownKey, &DrawingFrame::onPublish);
    d.publishButton = bar->addAction(d.publishAction);
    // A bar button does not follow its action's visibility.
    d.publishButton->setVisible(m_publishAvailable);
    // The undo and redo buttons are new and still enabled; this brings them in line with the
    // history.
    onUndoStateChanged();
}

// The editor, the pieces pane and the 3D window feed the same slots, so a command acts alike
// wherever it was given. Changes of the current drawing and renames are queued: their slots reach
// back into the widget that sent the signal, which should have finished its own handling by then.
// Changing a material stays direct, because its argument is a bare pointer that need only live
// through the call.
void DrawingFrame::connectWidgets()
{
    DrawingWidget* w = m_data->drawingWidget;
    connect(w, &DrawingWidget::showHelp, this, &DrawingFrame::showHelp);
    connect(w, &DrawingWidget::currentDrawingIndexChanged, this, &DrawingFrame::onCurrentDrawingIndexChanged,
        Qt::QueuedConnection);
    connect(w, &DrawingWidget::copyDrawing, this, &DrawingFrame::onCopyDrawing);
    connect(w, &DrawingWidget::removeDrawing, this, &DrawingFrame::onRemoveDrawing);
    connect(w, &DrawingWidget::renameDrawing, this, &DrawingFrame::onRenameDrawing, Qt::QueuedConnection);
    connect(w, &DrawingWidget::renameMeasurement, this, &DrawingFrame::onRenameMeasurement, Qt::QueuedConnection);
    connect(w, &DrawingWidget::changeMaterial, this, &DrawingFrame::onChangeMaterial);
    connect(w, &DrawingWidget::addCustomItem, this, &DrawingFrame::onAddCustomItem);
    connect(w, &DrawingWidget::removeCustomItem, this, &DrawingFrame::onRemoveCustomItem);
    connect(w, &DrawingWidget::changeCustomItemQuantity, this, &DrawingFrame::onChangeCustomItemQuantity);
    // A single drawing changed inside the editor, so a visible 3D window is updated for that index
    // alone. A hidden one is merely marked as stale by the test.
    connect(w, &DrawingWidget::drawingChanged, this, [this](int index) {
        if (view3DUpToDate())
            m_data->view3DDialog->updateDrawing(index);
    });

    ProductionPiecesWidget* p = m_data->piecesWidget;
    connect(w, &DrawingWidget::drawingChanged, p, &ProductionPiecesWidget::onDrawingChanged);
    connect(p, &ProductionPiecesWidget::showHelp, this, &DrawingFrame::showHelp);
    connect(p, &ProductionPiecesWidget::expand, this, &DrawingFrame::onExpandProductionPieces);
    connect(p, &ProductionPiecesWidget::collapse, this, &DrawingFrame::onCollapseProductionPieces);
    connect(p, &ProductionPiecesWidget::requestWidth, this, &DrawingFrame::onResizeProductionPiecesPane);
    connect(p, &ProductionPiecesWidget::createPiece, this, &DrawingFrame::onCreatePiece);
    connect(p, &ProductionPiecesWidget::currentDrawingIndexChanged, this, &DrawingFrame::onCurrentDrawingIndexChanged,
        Qt::QueuedConnection);
    connect(p, &ProductionPiecesWidget::changeMaterial, this, &DrawingFrame::onChangeMaterial);
    connect(p, &ProductionPiecesWidget::addCustomItem, this, &DrawingFrame::onAddCustomItem);
    connect(p, &ProductionPiecesWidget::removeCustomItem, this, &DrawingFrame::onRemoveCustomItem);
    connect(p, &ProductionPiecesWidget::changeCustomItemQuantity, this, &DrawingFrame::onChangeCustomItemQuantity);

    View3DDialog* v = m_data->view3DDialog;
    QToolButton* button = m_data->view3DButton;
    // Runs in both directions: the button shows or hides the window through setView3DVisible(),
    // and that function sets the button in turn when the change came from elsewhere.
    connect(button, &QToolButton::toggled, this, &DrawingFrame::setView3DVisible);
    // Closed by its own title bar: the button follows.
    connect(v, &QDialog::finished, button, [button] { button->setChecked(false); });
    connect(v, &View3DDialog::showHelp, this, &DrawingFrame::showHelp);
    connect(v, &View3DDialog::currentDrawingIndexChanged, this, &DrawingFrame::onCurrentDrawingIndexChanged,
        Qt::QueuedConnection);
    connect(v, &View3DDialog::renameDrawing, this, &DrawingFrame::onRenameDrawing, Qt::QueuedConnection);
    connect(v, &View3DDialog::renameMeasurement, this, &DrawingFrame::onRenameMeasurement, Qt::QueuedConnection);
    // The window enables its edit button only for a listener, so without a callback there is none.
    if (m_editMeasurement)
        connect(v, &View3DDialog::editMeasurement, this, &DrawingFrame::onEditMeasurement);
    connect(v, &View3DDialog::flattenPlanes, this, &DrawingFrame::onFlattenPlanes);
    connect(v, &View3DDialog::changeDrawingPlaneOffset, this, &DrawingFrame::onChangeDrawingPlaneOffset,
        Qt::QueuedConnection);
    connect(
        v, &View3DDialog::changeDrawingThickness, this, &DrawingFrame::onChangeDrawingThickness, Qt::QueuedConnection);
}

// Not a plain query: a false answer also marks the 3D window as stale. Callers skip their update
// on false, and the mark makes setView3DVisible() do a full reset when the window is next shown.
// Test it only where an update would follow, or the window is rebuilt without need.
bool DrawingFrame::view3DUpToDate()
{
    if (!m_data->view3DDialog->isVisible()) {
        m_data->view3DStale = true;
        return false;
    }
    return true;
}

// Brings a stale window up to date before it becomes visible, so that it does not appear with old
// contents. The current drawing is set after the reset, as the reset takes up a new document.
void DrawingFrame::setView3DVisible(bool visible)
{
    if (!m_data)
        return;
    DrawingFrameData& d = *m_data;
    if (visible && d.view3DStale) {
        d.view3DDialog->reset();
        d.view3DDialog->setCurrentDrawingIndex(d.drawingWidget->currentDrawingIndex(), false);
        d.view3DStale = false;
    }
    d.view3DDialog->setVisible(visible);
    // Without the blocker, checking the button would emit toggled() and call this function a
    // second time.
    const QSignalBlocker block(d.view3DButton);
    d.view3DButton->setChecked(visible);
}

// ---- module frame

void DrawingFrame::activate()
{
    // The first activation builds the widgets and starts with a new document. Later ones keep the
    // document and reread the library data, which may have changed while another module was in
    // front.
    if (!m_data) {
        buildUi();
        onNewFile();
    }
    else {
        m_data->drawingWidget->refreshLibraryData();
        m_data->piecesWidget->reloadLibrary();
        emit updateWindowTitle(windowTitleText());
    }
    // The note was taken by deactivate(). If the user left while editing pieces it is false, and
    // the pieces view stays as it was left.
    if (m_data->drawingsViewActive)
        setDrawingsViewActive(true);
}

// A false result means that the user wants to stay, or that a save did not go through; nothing has
// been stored or hidden at that point. Otherwise the layout is stored and the 3D window, which is
// a window of its own, is put away with the module.
bool DrawingFrame::deactivate()
{
    if (!m_data)
        return true;
    if (!maybeSave())
        return false;
    DrawingFrameData& d = *m_data;
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
        // The pane that is shown holds the sizes the user last set.
        const bool editingPieces = d.piecesWidget->mode() == ProductionPiecesWidget::Mode::Edit;
        settings.setValue(QLatin1String(Workshop::Keys::kSplitterSizes),
            editingPieces ? d.piecesWidget->splitterSizes() : d.drawingWidget->splitterSizes());
    }
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false when just a parent is out of sight. The state must be read before the call below,
    // which shows the button. While pieces are edited that call is left out: the 3D window is
    // hidden already, and storing its state again would overwrite the remembered one.
    d.drawingsViewActive = d.backToDrawingsButton->isHidden();
    if (d.drawingsViewActive)
        setDrawingsViewActive(false);
    return true;
}

// Covers the two view toggles. The splitter sizes are stored by deactivate(), and whether the 3D
// window was open by setDrawingsViewActive().
void DrawingFrame::saveSettings()
{
    if (!m_data)
        return;
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kShowRawData), m_data->rawDataAction->isChecked());
    settings.setValue(
        QLatin1String(Workshop::Keys::Draw::kShowInterpolatedData), m_data->interpolatedDataAction->isChecked());
}

void DrawingFrame::resizeEvent(QResizeEvent* event)
{
    // Qt gives the first resize event of a widget an invalid old size. That is the first moment at
    // which splitter sizes can be applied against a real width and height; later resizes leave
    // alone what the user has set.
    if (!event->oldSize().isValid() && m_data) {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
        m_data->drawingWidget->restoreSplitterSizes(
            settings.value(QLatin1String(Workshop::Keys::kSplitterSizes), kDefaultSplitterSizes).toSize());
        m_data->piecesWidget->requestCurrentWidth();
    }
    Workshop::FileModuleFrame::resizeEvent(event);
}

// The name without folder and last suffix: "jobs/hall.v2.dxf" becomes "hall.v2". A path without a
// slash, or one ending in a slash such as the "jobs/" that onNewFile() leaves, names no file and
// gives "Untitled". The star marks contents that no file holds.
QString DrawingFrame::windowTitleText() const
{
    QString text;
    if (!m_path.contains(QLatin1Char('/')) || m_path.endsWith(QLatin1Char('/'))) {
        text = trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Untitled"));
    }
    else {
        text = m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            text.truncate(dot);
    }
    if (m_notSavedToFile || (m_data && m_data->history.isModified()))
        text += QLatin1Char('*');
    return text;
}

// True means that the caller may replace or leave the document: there was nothing to save, it was
// saved, or the user gave it up. Choosing Yes and then cancelling the save dialog gives false,
// like Cancel itself, so callers must stop before changing anything.
bool DrawingFrame::maybeSave()
{
    if (!m_data || (!m_notSavedToFile && !m_data->history.isModified()))
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), Workshop::saveChangesQuestion(windowTitleText()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return onSaveFile();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void DrawingFrame::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

double DrawingFrame::askDxfUnits(const QString& question)
{
    return DrawingModule::askDxfUnits(this, windowTitle(), question);
}

// Bundles the questions and messages an import may need, with this frame as parent of the dialogs.
// The callbacks hold this frame's pointer, so the hooks must not be kept longer than the frame.
FileImportHooks DrawingFrame::importHooks()
{
    FileImportHooks hooks;
    hooks.showError = [this](const QString& message) { showError(message); };
    hooks.askUnits = [this](const QString& question) { return askDxfUnits(question); };
    hooks.materialImageId = m_materialImageLookup;
    hooks.displayPath = [](const QString& path) { return Workshop::toNativePath(path); };
    hooks.showNotice = [this](const QString& message) {
        QMessageBox box(QMessageBox::Information, windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
    };
    hooks.askCloseGaps = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    // A long import shows how far it has come and can be cancelled; the dialog only appears
    // once the import has run long enough to be noticed, and goes with the last copy of the hooks.
    auto dialog = std::make_shared<std::unique_ptr<QProgressDialog>>();
    // The dialog is made at the first report. It sits in a unique_ptr inside a shared_ptr because
    // a std::function has to be copyable: the copies then share one dialog. The minimum duration
    // of 500 milliseconds keeps a short import from flashing it up.
    hooks.progress = [this, dialog](int percent) {
        if (!*dialog) {
            *dialog = std::make_unique<QProgressDialog>(
                trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Importing the file...")),
                trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Cancel")), 0, 100, this);
            (*dialog)->setWindowModality(Qt::WindowModal);
            (*dialog)->setMinimumDuration(500);
        }
        // Read before the value: reaching 100 resets the dialog, and the cancel with it.
        const bool cancelled = (*dialog)->wasCanceled();
        // After a cancel the value is left alone, and the false result tells the import to stop.
        if (!cancelled)
            (*dialog)->setValue(percent);
        return !cancelled;
    };
    return hooks;
}

// ---- document replacement

void DrawingFrame::reset(DrawingData document)
{
    // Replaces the whole document; the widgets must have been built by the caller. The old
    // snapshots are added to those already waiting, so a second load before the timer has fired
    // loses track of none of them.
    DrawingFrameData& d = *m_data;
    // Sharing copies: the history lets go of the snapshots without freeing them.
    d.replaced.insert(d.replaced.end(), d.history.documents().begin(), d.history.documents().end());
    // The history is replaced before the views are reset, since they read the new document from
    // it. The same holds for the filter button, which looks up the first drawing.
    d.history.reset(std::move(document));
    // Starting a timer that is already running starts it over, so two loads in quick succession
    // end in one release.
    d.releaseTimer->start();
    d.drawingWidget->reset(true);
    updateViewFilterButton(0);
    d.piecesWidget->reset();
    if (view3DUpToDate()) {
        d.view3DDialog->reset();
        d.view3DStale = false;
    }
    // A loaded document opens on its drawings, whatever the pieces pane showed.
    if (!d.documentLoaded || !(d.drawingsViewActive && d.backToDrawingsButton->isHidden()))
        d.piecesWidget->onClose();
    d.documentLoaded = true;
    d.drawingsViewActive = true;
}

// Refreshes the views after the history has moved on. The argument is the snapshot that was on
// screen until now; the new one is read from the history. The editor takes the change first, and
// its current index is read after that, because removing or adding a drawing may have shifted it.
void DrawingFrame::showDrawingData(const DrawingData& previous)
{
    DrawingWidget* w = m_data->drawingWidget;
    w->setDrawingData(previous);
    m_data->piecesWidget->setDrawingData(previous);
    updateViewFilterButton(w->currentDrawingIndex());
    if (view3DUpToDate()) {
        m_data->view3DDialog->setDrawingData(previous);
        m_data->view3DDialog->setCurrentDrawingIndex(w->currentDrawingIndex(), true);
    }
}

void DrawingFrame::updateViewFilterButton(int drawingIndex)
{
    // The filter offers raw and interpolated measurement data, so it is of use only for a drawing
    // made from a measurement. An index of -1 or one past the end counts as a drawing without one,
    // which disables the button.
    const DrawingData& doc = m_data->history.current();
    const bool measured = drawingIndex >= 0 && static_cast<size_t>(drawingIndex) < doc.drawings.size()
        && doc.drawings[static_cast<size_t>(drawingIndex)]->measurement != nullptr;
    if (QToolButton* button = m_data->drawingWidget->viewFilterButton())
        button->setEnabled(measured);
}

// Saving is offered before anything is touched. The new document starts with one empty drawing, in
// line with onRemoveDrawing(), which refuses to take the last one away, and it counts as
// unchanged, so leaving it at once raises no question.
void DrawingFrame::onNewFile()
{
    if (!maybeSave())
        return;
    ensureBuilt();
    // Keeps the folder and drops the name: "jobs/hall.dxf" becomes "jobs/". The next save dialog
    // gets that folder, while the title reads as untitled.
    if (m_path.contains(QLatin1Char('/')))
        m_path = m_path.left(m_path.lastIndexOf(QLatin1Char('/')) + 1);
    m_fileProperties.clear();
    m_notSavedToFile = false;
    m_takenOver = false;
    m_fileBytes.clear();
    DrawingData document;
    document.addEmptyDrawing(utf8(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Drawing"))));
    reset(std::move(document));
}

void DrawingFrame::onOpenFile()
{
    if (!maybeSave())
        return;
    ExplorerModule::OpenFileDialog dialog(recentFiles(), QLatin1String(kDrawingDocumentSuffix),
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Open drawing")), this);
    const int result = dialog.exec();
    // Taken back before the result is looked at, so that the frame's list matches the dialog's
    // even after a cancel.
    setRecentFiles(dialog.recentFiles());
    if (result == QDialog::Accepted)
        (void)openFile(dialog.selectedPath(), dialog.selectedFileData());
}

// The bytes are read into local variables first, and the members change only when that has worked;
// a file that cannot be read leaves the present document as it is. Unsaved changes are not asked
// about here, which is the caller's part, as in onOpenFile().
bool DrawingFrame::openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    DrawingData document;
    std::vector<Tqn::Property> properties;
    const Tqn::Result<void> read = readDrawingDocument(bytes, &document, &properties);
    if (!read) {
        showError(read.failure()
                      .under(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Cannot open file '%1'."))
                                 .arg(Workshop::toNativePath(path)))
                      .message);
        return false;
    }
    if (m_materialImageLookup) {
        const MaterialImageIdCompleter completer(m_materialImageLookup);
        // An image id of 0 marks a material whose image is still to be looked up. The test is made
        // on the read-only sketch, and write() is called just for those that need the change.
        for (DrawingData::DrawingPtr& drawing : document.drawings) {
            const Tqn::Sketch& sketch = *drawing->sketch;
            if (sketch.material && sketch.material->imageId == 0)
                completer.complete(drawing.write().sketch.write());
        }
        // Goes by index, since mutableSketch() takes one and write() may hand out another list
        // than the one read from. The sketch reference is not used again after that call.
        const size_t pieces = document.productionPieces->elements.size();
        for (size_t i = 0; i < pieces; ++i) {
            const Tqn::SketchPtr& sketch = document.productionPieces->elements[i].sketch;
            if (sketch && sketch->material && sketch->material->imageId == 0)
                completer.complete(document.productionPieces.write().mutableSketch(i));
        }
    }
    // A file without drawings gets an empty one, as the views work on a current drawing. The
    // document then no longer equals the file: it is marked as not saved, and the file's bytes are
    // dropped so that onSendToModule() does not pass them on in its place.
    const bool completed = document.drawings.empty();
    if (completed)
        document.addEmptyDrawing(utf8(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Drawing"))));
    ensureBuilt();
    m_path = path;
    m_fileProperties = std::move(properties);
    m_notSavedToFile = completed;
    m_takenOver = false;
    m_fileBytes = completed ? QByteArray() : bytes;
    reset(std::move(document));
    addRecentFile(path);
    return true;
}

// Makes a foreign file the document itself, whereas onAddFile() adds one to the present document.
// As in openFile(), the members are touched only after the contents have been read and at least
// one drawing has come out of them.
bool DrawingFrame::importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    DrawingData document;
    if (!importFileContents(importHooks(), document, path, bytes))
        return false;
    if (document.drawings.empty()) {
        showError(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Measurement \"%1\" has no contours."))
                      .arg(Workshop::toNativePath(path)));
        return false;
    }
    ensureBuilt();
    m_path = path;
    // Nothing is changed yet: the file it came from holds all of it. Saving, publishing and
    // sending still go through the save dialog, since there is no drawing file.
    m_notSavedToFile = false;
    m_takenOver = true;
    // Remembered because drawings made from the file may bear its name. documentRenamed() and
    // saveDrawing() look for this name to let such drawings follow the file.
    m_takenOverName = importFileName(path);
    m_fileBytes.clear();
    reset(std::move(document));
    return true;
}

// Called when a file or folder changed its name on disk. If the open document's path is not
// affected, nothing happens.
void DrawingFrame::documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to)
{
    // The file on disk is the same: what was last read or written of it still is.
    const std::optional<Workshop::ExplorerPath> moved = Workshop::renamedPath(m_path, from, to);
    if (!moved)
        return;
    m_path = *moved;
    // A drawing named after the foreign file it was made of follows the file's new name, as
    // it follows the name the file is saved under.
    if (!m_takenOver || !m_data)
        return;
    const QString name = importFileName(m_path);
    // Suppose importFileName() gave "hall" before and gives "porch" now: a drawing called "hall"
    // becomes "porch". If another drawing is already called "Porch", the result is empty and the
    // drawings keep their names.
    const std::optional<DrawingData> renamed = renamedDrawings(m_data->history.current(), m_takenOverName, name);
    m_takenOverName = name;
    if (!renamed)
        return;
    // The file holds what it held: unchanged before, the document is unchanged after; an
    // undo brings back the old name as a change.
    const bool unchanged = !m_data->history.isModified();
    (void)modify([&renamed](DrawingData& doc) {
        doc = *renamed;
        return true;
    });
    if (unchanged)
        m_data->history.markSaved();
}

// ---- saving and hand-overs

bool DrawingFrame::onSaveFile()
{
    return onSaveFile(nullptr);
}

// The argument receives the bytes that were written, for callers that pass them on. It may be
// null, and it is left untouched when the save does not take place.
bool DrawingFrame::onSaveFile(QByteArray* savedBytes)
{
    return saveDrawing(savedBytes, false);
}

bool DrawingFrame::onSaveFileAs()
{
    return saveDrawing(nullptr, true);
}

// Returns true once the file has been written. On a cancel or a failure it returns before the
// path, the flags and the history are changed, so the document still counts as unsaved.
bool DrawingFrame::saveDrawing(QByteArray* savedBytes, bool chooseName)
{
    ensureBuilt();
    // The dialog may outlive a change of the history (it runs an event loop): it writes the
    // document as it was when the user chose Save.
    const DrawingData document = m_data->history.current();
    // A drawing named after the file it is in takes the name the file is saved under: after the
    // foreign file it was made of, or after the drawing file it was saved as (the foreign
    // file's name kept at a first save, a drawing file of the same name opened since).
    const bool namesAFile = Workshop::hasFileNamePart(m_path);
    const QString takenOverName = m_takenOver ? m_takenOverName : namesAFile ? importFileName(m_path) : QString();
    // Solves a circle: the dialog wants the contents callback in its constructor, while the
    // callback must ask the dialog for the name being written. The pointer is filled in right
    // after construction; as long as it is null, the callback renames nothing.
    ExplorerModule::SaveFileDialog* running = nullptr;
    std::optional<DrawingData> renamed;
    QByteArray written;
    const auto contents = [&](const std::vector<Tqn::Property>& properties) {
        // The callback can run more than once, for instance with a second name after the first was
        // declined. Each run starts from the document as it was when Save was chosen, so renames
        // do not pile up, and the outer variables end up holding the result of the last run.
        renamed.reset();
        if (!takenOverName.isEmpty() && running)
            renamed = renamedDrawings(document, takenOverName, importFileName(running->writingPath()));
        const DrawingData& saved = renamed ? *renamed : document;
        ExplorerModule::SaveFileDialog::FileContents result;
        result.bytes = writeDrawingDocument(saved, properties);
        // Empty bytes are a failed write: the dialog refuses them and writes nothing.
        if (!result.bytes.isEmpty())
            result.thumbnail = renderDrawingThumbnail(saved);
        written = result.bytes;
        return result;
    };
    ExplorerModule::SaveFileDialog dialog(1, contents, QLatin1String(kDrawingDocumentSuffix), m_path, m_fileProperties,
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Save Drawing")), this);
    dialog.setOpenedFile(m_path, m_fileBytes);
    running = &dialog;
    // A drawing opened from its file or saved to it is saved there again, as any program saves
    // a named document; the dialog comes only for a first save (a foreign file taken over
    // too), or when the user keeps the copy another program wrote meanwhile.
    using InPlace = ExplorerModule::SaveFileDialog::InPlace;
    const bool named
        = !chooseName && !m_notSavedToFile && !m_takenOver && Tqn::fileKindOfName(m_path) == Tqn::FileKind::DrawingFile;
    const InPlace inPlace = named ? dialog.saveOverOpenedFile() : InPlace::Declined;
    // A document that may not be saved in place counts as declined and goes to the dialog. A
    // failed write in place ends here without the dialog; a successful one skips it. The code
    // below then serves both ways of saving.
    if (inPlace == InPlace::Failed || (inPlace == InPlace::Declined && dialog.exec() != QDialog::Accepted))
        return false;
    if (savedBytes)
        *savedBytes = written;
    m_path = dialog.selectedPath();
    m_fileProperties = dialog.properties();
    // Kept so that onSendToModule() can hand over the file's contents without reading or writing
    // it again, as long as the document stays unchanged.
    m_fileBytes = written;
    if (renamed) {
        // One step, saved: an undo brings back the old name and marks the drawing changed.
        const DrawingData& saved = *renamed;
        (void)modify([&saved](DrawingData& doc) {
            doc = saved;
            return true;
        });
    }
    // Has to follow the rename above: the renamed snapshot is what the file holds, and marking
    // earlier would leave the document showing as changed straight after a save.
    m_data->history.markSaved();
    m_notSavedToFile = false;
    m_takenOver = false;
    addRecentFile(m_path);
    emit updateWindowTitle(windowTitleText());
    emit fileSaved(m_path);
    return true;
}

// Serves both send actions and tells them apart by the sender, which Qt knows only while the slot
// runs; it is therefore read first. A call with no sender, or from some other object, goes to the
// quote module.
void DrawingFrame::onSendToModule()
{
    QObject* source = sender();
    ensureBuilt();
    // A drawing saved or opened and unchanged since is its file already: asking for a name
    // again would only offer to replace the file just written.
    QByteArray bytes = m_fileBytes;
    // Empty bytes mean that there is no drawing file that equals the document: it is new, taken
    // over from a foreign file, or was completed on opening. Saving then fills in the bytes and
    // the path that are sent on, and a cancelled save sends nothing.
    if ((m_notSavedToFile || m_data->history.isModified() || bytes.isEmpty()) && !onSaveFile(&bytes))
        return;
    if (source != nullptr && source == m_sendToNestAction)
        emit openInNest(m_path, bytes);
    else
        emit openInQuote(m_path, bytes);
}

// What is needed depends on the document. Without production pieces, one contour in one of the
// drawings is enough; as soon as there are pieces, the contours no longer count and at least one
// piece must carry the flag tested below.
void DrawingFrame::onPublish()
{
    ensureBuilt();
    const DrawingData& doc = m_data->history.current();
    const auto& pieces = doc.productionPieces->elements;
    if (pieces.empty()) {
        bool anyContour = false;
        for (const DrawingData::DrawingPtr& drawing : doc.drawings)
            anyContour = anyContour || !drawing->sketch->contours.empty();
        if (!anyContour) {
            showError(trFrame(QT_TRANSLATE_NOOP(
                "DrawingModule::DrawingFrame", "Nothing to publish.\nAdd something or open an existing file.")));
            return;
        }
    }
    else {
        bool anyUsed = false;
        // This flag is the one that the message further down calls 'Use'.
        for (const Tqn::SketchList::Element& piece : pieces)
            anyUsed = anyUsed || (piece.flags & Tqn::SketchList::Element::ExplodedView) != 0;
        if (!anyUsed) {
            showError(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame",
                "No pieces to publish.\nSelect 'Use' in the Production Pieces window to publish something.")));
            return;
        }
    }
    // The receivers get a path and no contents, so the file has to hold the present state before
    // the signal goes out. An unchanged drawing with a file of its own is published as it stands;
    // otherwise the user has to save first.
    if ((!m_notSavedToFile && !m_takenOver && !m_data->history.isModified()) || onSaveFile())
        emit publish(m_path);
}

// ---- history

bool DrawingFrame::modify(const std::function<bool(DrawingData&)>& change)
{
    ensureBuilt();
    // The change returns false to say that nothing was altered. Then no step is recorded and the
    // views are left alone, which is how a command for a missing item or a failed import leaves no
    // trace.
    if (!m_data->history.modify(change))
        return false;
    // previous() is the snapshot from before the change, which is what the views are still
    // showing.
    showDrawingData(m_data->history.previous());
    return true;
}

void DrawingFrame::onUndo()
{
    if (!m_data)
        return;
    // Taken before the undo, and as a copy, because afterwards current() is the snapshot that was
    // gone back to. The views need the one they were showing, just as after an edit.
    const DrawingData shown = m_data->history.current();
    if (m_data->history.undo())
        showDrawingData(shown);
}

void DrawingFrame::onRedo()
{
    if (!m_data)
        return;
    const DrawingData shown = m_data->history.current();
    if (m_data->history.redo())
        showDrawingData(shown);
}

// Also serves as the history's change callback. The title is sent along because its star depends
// on whether the history is modified: undoing back to the saved state can remove it.
void DrawingFrame::onUndoStateChanged()
{
    if (!m_data)
        return;
    if (m_data->undoButton)
        m_data->undoButton->setEnabled(m_data->history.canUndo());
    if (m_data->redoButton)
        m_data->redoButton->setEnabled(m_data->history.canRedo());
    emit updateWindowTitle(windowTitleText());
}

// Keeps the views on the same drawing, whichever of them the user chose it in. This is a matter of
// display: the document does not change and no undo step is made.
void DrawingFrame::onCurrentDrawingIndexChanged(int index)
{
    if (!m_data)
        return;
    m_data->drawingWidget->setCurrentDrawingIndex(index, false);
    updateViewFilterButton(index);
    if (view3DUpToDate())
        m_data->view3DDialog->setCurrentDrawingIndex(index, true);
}

// ---- views

void DrawingFrame::setDrawingsViewActive(bool active)
{
    DrawingFrameData& d = *m_data;
    for (QWidget* widget : d.drawingToolWidgets)
        widget->setEnabled(active);
    // The 3D button goes along with the drawing tools, so the window cannot be opened while pieces
    // are being edited.
    d.view3DButton->setEnabled(active);
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
        if (active) {
            setView3DVisible(settings.value(QLatin1String(Workshop::Keys::Draw::kShow3DViewDialog), false).toBool());
        }
        else {
            // Stored before the window is hidden, so that the next call with true finds the user's
            // choice. Calling with false twice in a row would store the window as closed, since it
            // is hidden by then.
            settings.setValue(QLatin1String(Workshop::Keys::Draw::kShow3DViewDialog), d.view3DDialog->isVisible());
            setView3DVisible(false);
        }
    }
    d.backToDrawingsButton->setVisible(!active);
}

// Gives the frame over to the pieces pane. The pane takes on the editor's splitter sizes, so the
// panels stay where the user put them; onCollapseProductionPieces() carries them back.
void DrawingFrame::onExpandProductionPieces()
{
    if (!m_data)
        return;
    DrawingFrameData& d = *m_data;
    d.piecesWidget->restoreSplitterSizes(d.drawingWidget->splitterSizes());
    if (QWidget* side = d.paneSplitter->widget(0))
        side->hide();
    // The pane takes the whole width and may not be resized against a hidden neighbour.
    if (QSplitterHandle* handle = d.paneSplitter->handle(1))
        handle->setEnabled(false);
    setDrawingsViewActive(false);
    // Goes back to the default tool, so that a half-finished tool does not stay active in the
    // hidden editor. The function may be unset, hence the test.
    if (d.drawingWidget->toolContext().makeDefaultTool)
        (void)d.drawingWidget->toolContext().makeDefaultTool();
}

void DrawingFrame::onCollapseProductionPieces()
{
    if (!m_data)
        return;
    DrawingFrameData& d = *m_data;
    QWidget* side = d.paneSplitter->widget(0);
    // Must be read before the side is shown again. A collapse can also arrive when the pane was
    // not expanded, and then its sizes say nothing about the editor's and are not taken over.
    const bool wasEditing = side != nullptr && side->isHidden();
    if (side)
        side->show();
    // Sizes only exist once the pane's edit mode was laid out.
    const QSize sizes = d.piecesWidget->splitterSizes();
    if (wasEditing && sizes.width() > 0 && sizes.height() > 0)
        d.drawingWidget->restoreSplitterSizes(sizes);
    // Also reopens the 3D window if it was open when the pieces took over.
    setDrawingsViewActive(true);
    d.piecesWidget->requestCurrentWidth();
}

void DrawingFrame::onBackToDrawings()
{
    if (m_data)
        m_data->piecesWidget->onClose();
}

// Gives the pieces pane the width it asks for and the editor the rest: of 1000 pixels, a request
// for 300 leaves 700. With no sizes known, a frame of 640 and a request for 400 count as max(640,
// 800) = 800, which makes two halves of 400. Neither side gets less than 1, so that a request
// larger than the total does not produce a negative size.
void DrawingFrame::onResizeProductionPiecesPane(int width, bool resizable)
{
    // The pane is connected before it is put into the splitter, so a request can come in while
    // there is no second entry in the size list.
    if (!m_data || m_data->paneSplitter->count() < 2)
        return;
    QSplitter* splitter = m_data->paneSplitter;
    // Handle 1 is the one in front of the second pane; handle 0 exists in a QSplitter but stays
    // hidden.
    if (QSplitterHandle* handle = splitter->handle(1))
        handle->setEnabled(resizable);
    QList<int> sizes = splitter->sizes();
    int total = sizes[0] + sizes[1];
    // Before the first layout the splitter knows no sizes: the frame's width stands in.
    if (total <= 0)
        total = std::max(this->width(), 2 * width);
    sizes[1] = std::max(width, 1);
    sizes[0] = std::max(total - sizes[1], 1);
    splitter->setSizes(sizes);
}

// Called through the editor's paint hook, so it leaves early when both toggles are off or the
// shown drawing has no measurement.
void DrawingFrame::paintMeasurementData(Tqn::SketchPainter& painter) const
{
    if (!m_data)
        return;
    const bool raw = m_data->rawDataAction->isChecked();
    const bool interpolated = m_data->interpolatedDataAction->isChecked();
    if (!raw && !interpolated)
        return;
    const int index = m_data->drawingWidget->currentDrawingIndex();
    const DrawingData& doc = m_data->history.current();
    if (index < 0 || static_cast<size_t>(index) >= doc.drawings.size())
        return;
    const DrawingData::Drawing& drawing = *doc.drawings[static_cast<size_t>(index)];
    if (!drawing.measurement || !drawing.measurement->model)
        return;
    // Read the product from right to left: measured points go from the model to the world, and
    // from there into the plane of the drawing.
    paintMeasurement(painter, *drawing.measurement->model, drawing.worldToPlane * drawing.measurement->modelToWorld,
        raw, interpolated);
}

// ---- document commands

namespace {

// Indices arrive through queued signals and may be out of date by the time they are used. The sign
// is tested before the cast, as -1 turned into a size_t would be a huge number.
bool validIndex(const DrawingData& doc, int index)
{
    return index >= 0 && static_cast<size_t>(index) < doc.drawings.size();
}

// The first custom item with the item's library reference; end when none.
std::vector<DrawingData::CustomItemPtr>::const_iterator findCustomItem(
    const std::vector<DrawingData::CustomItemPtr>& items, const Tqn::CustomItem& item)
{
    // Compares the id alone, so the quantity of the item passed in does not matter. Empty entries
    // are skipped.
    return std::find_if(items.begin(), items.end(),
        [&item](const DrawingData::CustomItemPtr& entry) { return entry && entry->id == item.id; });
}

} // namespace

void DrawingFrame::onAddDrawing()
{
    modify([](DrawingData& doc) {
        doc.addEmptyDrawing(utf8(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Drawing"))));
        return true;
    });
}

void DrawingFrame::onAddFile()
{
    ensureBuilt();
    ExplorerModule::SelectFileDialog dialog(this,
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Select File")),
        { QStringLiteral(".tqn8"), QStringLiteral(".tqno"), QStringLiteral(".dxf") }, QString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Workshop::ExplorerPath path = dialog.selectedPath();
    const QByteArray bytes = dialog.selectedFileData();
    const FileImportHooks hooks = importHooks();
    DrawingWidget* widget = m_data->drawingWidget;
    const bool added = modify([&](DrawingData& doc) {
        // The counts from before the import tell registerDisplayInfos() where the new entries
        // begin: with 3 drawings present, those added start at index 3. They must be taken before
        // importFileContents() adds to the document.
        const int drawings = static_cast<int>(doc.drawings.size());
        const int pieces = static_cast<int>(doc.productionPieces->elements.size());
        if (!importFileContents(hooks, doc, path, bytes))
            return false;
        // Done inside the change, so that the display data of the new entries is there before
        // showDrawingData() makes the views draw them.
        widget->registerDisplayInfos(doc, drawings, pieces);
        return true;
    });
    if (added && view3DUpToDate())
        m_data->view3DDialog->resetView();
}

void DrawingFrame::onCopyDrawing(int index)
{
    ensureBuilt();
    if (!validIndex(m_data->history.current(), index))
        return;
    modify([index](DrawingData& doc) {
        // The copy holds the same measurement object as its original. Renaming the measurement
        // later therefore reaches both drawings, as onRenameMeasurement() goes by that object.
        DrawingData::Drawing copy = *doc.drawings[static_cast<size_t>(index)];
        copy.name = utf8(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "%1 - copy"))
                             .arg(QString::fromStdString(copy.name)));
        doc.addDrawing(DrawingData::DrawingPtr(std::move(copy)));
        return true;
    });
}

void DrawingFrame::onRemoveDrawing(int index)
{
    ensureBuilt();
    const DrawingData& current = m_data->history.current();
    // The last drawing cannot be removed, so the document keeps one for the editor to show. The
    // request is dropped without a message.
    if (current.drawings.size() == 1 || !validIndex(current, index))
        return;
    modify([index](DrawingData& doc) {
        doc.removeDrawing(index);
        return true;
    });
}

void DrawingFrame::onRenameDrawing(int index, const QString& name)
{
    ensureBuilt();
    const DrawingData& current = m_data->history.current();
    if (!validIndex(current, index))
        return;
    // Names typed in the 3D window arrive as typed.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        showError(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Enter a name.")));
        return;
    }
    for (size_t i = 0; i < current.drawings.size(); ++i) {
        // The drawing's own entry is left out of the comparison, which allows a change of case
        // alone: "hall" may become "Hall", but not "Porch" when another drawing is called "porch".
        if (static_cast<int>(i) != index
            && QString::fromStdString(current.drawings[i]->name).compare(trimmed, Qt::CaseInsensitive) == 0) {
            showError(trFrame(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "A drawing with the name \"%1\" already exists."))
                          .arg(trimmed));
            return;
        }
    }
    modify([index, &trimmed](DrawingData& doc) {
        doc.drawings[static_cast<size_t>(index)].write().name = utf8(trimmed);
        return true;
    });
}

void DrawingFrame::onRenameMeasurement(int index, const QString& name)
{
    ensureBuilt();
    const DrawingData& current = m_data->history.current();
    if (!validIndex(current, index))
        return;
    // Several drawings can share one measurement, and the pointer is what identifies it. Holding
    // it here also keeps the old measurement alive for the comparison inside the change.
    const std::shared_ptr<DrawingData::Measurement> old = current.drawings[static_cast<size_t>(index)]->measurement;
    if (!old)
        return;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        showError(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Enter a name.")));
        return;
    }
    for (const DrawingData::DrawingPtr& drawing : current.drawings) {
        const auto& other = drawing->measurement;
        // Drawings that share the measurement being renamed are no clash, as they will all follow
        // it. Another measurement of the same name is, whatever the case of its letters.
        if (other && other != old && QString::fromStdString(other->name).compare(trimmed, Qt::CaseInsensitive) == 0) {
            showError(trFrame(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "A measurement with the name \"%1\" already exists."))
                          .arg(trimmed));
            return;
        }
    }
    modify([&old, &trimmed](DrawingData& doc) {
        // Earlier snapshots still point at the old measurement, so renaming it in place would
        // change its name there too, and an undo would not bring the old one back. One renamed
        // copy is made and given to the drawings that used the old one, which thus go on sharing.
        auto renamed = std::make_shared<DrawingData::Measurement>(*old);
        renamed->name = utf8(trimmed);
        for (DrawingData::DrawingPtr& drawing : doc.drawings) {
            if (drawing->measurement == old)
                drawing.write().measurement = renamed;
        }
        return true;
    });
}

// Hands the model to the callback, which returns an edited one, or null when there is nothing to
// take over. The old drawings of the measurement are replaced by new ones in a single undo step.
void DrawingFrame::onEditMeasurement(int index)
{
    ensureBuilt();
    const DrawingData& current = m_data->history.current();
    if (!m_editMeasurement || !validIndex(current, index))
        return;
    const std::shared_ptr<DrawingData::Measurement> old = current.drawings[static_cast<size_t>(index)]->measurement;
    if (!old || !old->model)
        return;
    std::unique_ptr<TqnSD::MsrDataModel> edited = m_editMeasurement(*old->model, this);
    if (!edited)
        return;
    DrawingWidget* widget = m_data->drawingWidget;
    modify([&](DrawingData& doc) {
        try {
            doc.removeDrawingsOfMeasurement(old.get());
            // Counted after the removal and before the addition. With 5 drawings of which 2 belong
            // to the measurement, 3 remain, and the new ones begin at index 3; counting earlier
            // would give 5 and miss them.
            const int drawings = static_cast<int>(doc.drawings.size());
            const int pieces = static_cast<int>(doc.productionPieces->elements.size());
            doc.addMeasurement(std::move(edited));
            widget->registerDisplayInfos(doc, drawings, pieces);
            return true;
        }
        catch (const DrawingData::Error& error) {
            showError(error.message + QLatin1Char('\n')
                + trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Modifications are discarded.")));
        }
        catch (const std::exception&) {
            showError(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Unexpected error.")) + QLatin1Char('\n')
                + trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Modifications are discarded.")));
        }
        // Reached after an error. The document handed to this change may be half altered by then,
        // with the old drawings gone, and returning false is what discards it.
        return false;
    });
}

void DrawingFrame::onChangeDrawingPlaneOffset(int index, double offset)
{
    ensureBuilt();
    // A value that is not a number, or an infinite one, is dropped, so that it cannot reach the
    // document and the geometry computed from it.
    if (!validIndex(m_data->history.current(), index) || !std::isfinite(offset))
        return;
    modify([index, offset](DrawingData& doc) {
        doc.drawings[static_cast<size_t>(index)].write().planeOffset = offset;
        return true;
    });
}

void DrawingFrame::onChangeDrawingThickness(int index, double thickness)
{
    ensureBuilt();
    if (!validIndex(m_data->history.current(), index) || !std::isfinite(thickness))
        return;
    modify([index, thickness](DrawingData& doc) {
        doc.drawings[static_cast<size_t>(index)].write().thickness = thickness;
        return true;
    });
}

void DrawingFrame::onFlattenPlanes()
{
    ensureBuilt();
    if (m_data->history.current().drawings.empty())
        return;
    const bool flattened = modify([](DrawingData& doc) {
        // The flattened drawing is worked out in full from the present drawings before it is
        // added, so it does not take part in its own making. The originals stay in the document
        // beside it.
        doc.addDrawing(DrawingData::DrawingPtr(flattenDrawings(doc.drawings)));
        return true;
    });
    if (flattened && view3DUpToDate())
        m_data->view3DDialog->resetView();
}

void DrawingFrame::onCreatePiece()
{
    ensureBuilt();
    DrawingWidget* widget = m_data->drawingWidget;
    // Ends the tool in use before the selection is looked at, so that the piece is made from a
    // settled selection.
    if (widget->toolContext().makeDefaultTool)
        (void)widget->toolContext().makeDefaultTool();
    if (!widget->hasSelection()) {
        showError(trFrame(QT_TRANSLATE_NOOP(
            "DrawingModule::DrawingFrame", "Select the elements you want to save as a production piece.")));
        return;
    }
    std::vector<std::string> names;
    for (const Tqn::SketchList::Element& piece : m_data->history.current().productionPieces->elements)
        names.push_back(piece.name);
    const QString proposal = QString::fromStdString(
        proposePieceName(utf8(trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Piece"))), names));
    // Holds its own copy of the names and ignores case, so "piece 1" is taken when "Piece 1"
    // exists.
    const auto isNameFree = [names](const QString& name) {
        for (const std::string& existing : names) {
            if (QString::fromStdString(existing).compare(name, Qt::CaseInsensitive) == 0)
                return false;
        }
        return true;
    };
    // Reads the selection when the dialog asks, once for contours or for profiles depending on the
    // argument, and hands over the sketch without its split points.
    const auto sketchOf = [widget](bool contours) {
        return withoutSplitPoints(widget->selectedSketch(contours ? kPieceMaskContours : kPieceMaskProfiles));
    };
    const auto drawingOf = [widget] {
        const Tqn::Sketch* current = widget->currentSketch();
        return current != nullptr ? *current : Tqn::Sketch();
    };
    CreateProductionPieceDialog dialog(proposal, isNameFree, sketchOf, this, drawingOf);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.pieceName();
    Tqn::Sketch sketch = dialog.pieceSketch();
    // A cutout across a seam is cut into both halves: the second takes the first one's cut.
    {
        std::vector<Tqn::SketchPtr> existing;
        for (const Tqn::SketchList::Element& piece : m_data->history.current().productionPieces->elements)
            existing.push_back(piece.sketch);
        // Needs the sketches of the pieces made so far, from which a cut already shared can be
        // recognised. Without a current sketch the new piece is left as the dialog made it.
        if (const Tqn::Sketch* drawing = widget->currentSketch())
            shareCutCutouts(sketch, *drawing, existing);
    }
    const double angle = dialog.boundingBoxAngle();
    const double offset = dialog.boundingBoxOffset();
    const int drawing = widget->currentDrawingIndex();
    modify([&](DrawingData& doc) {
        // The returned reference points into the list of pieces, so the two box values are set at
        // once, before anything else can be added to it.
        Tqn::SketchList::Element& element
            = doc.addProductionPiece(std::make_shared<Tqn::Sketch>(sketch), utf8(name), drawing);
        element.boundingBoxAngle = angle;
        element.boundingBoxOffset = offset;
        return true;
    });
}

// Serves two senders with different reach: coming from the editor, the choice goes to the current
// drawing; coming from the pieces pane, it goes to the pieces that have the old material. The
// sender is read before the dialog starts an event loop of its own.
void DrawingFrame::onChangeMaterial(const Tqn::Material* old)
{
    ensureBuilt();
    const bool fromDrawing = sender() != nullptr && sender() == m_data->drawingWidget;
    LibraryModule::SelectLibraryItemDialog dialog(
        trFrame(QT_TRANSLATE_NOOP("DrawingModule::DrawingFrame", "Select material")),
        [](LibraryModule::LibraryDatabase& database) -> LibraryModule::LibraryTable& { return database.materials(); },
        this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Tqn::LibraryId chosen = dialog.selectedId();
    // Nothing to do when the same material was chosen again, or when there was none and none was
    // chosen. An item number of 0 stands for no material; with an old one present it goes on and
    // clears it.
    if ((old && old->id == chosen) || (!old && chosen.item == 0))
        return;
    const DrawingData& current = m_data->history.current();
    std::shared_ptr<Tqn::Material> material;
    // A material object already used in the document is taken before a new one is made from the
    // library, with drawings searched before pieces. Sketches of the same material then share one
    // object, which matters because the pieces below are matched by pointer.
    if (chosen.item != 0) {
        for (const DrawingData::DrawingPtr& drawing : current.drawings) {
            const auto& candidate = drawing->sketch->material;
            if (!material && candidate && candidate->id == chosen)
                material = candidate;
        }
        for (const Tqn::SketchList::Element& piece : current.productionPieces->elements) {
            const auto& candidate = piece.sketch ? piece.sketch->material : nullptr;
            if (!material && candidate && candidate->id == chosen)
                material = candidate;
        }
        if (!material && dialog.database())
            material = std::make_shared<Tqn::Material>(dialog.database()->itemById(chosen));
    }
    const int drawingIndex = m_data->drawingWidget->currentDrawingIndex();
    modify([&](DrawingData& doc) {
        if (fromDrawing) {
            if (!validIndex(doc, drawingIndex))
                return false;
            doc.drawings[static_cast<size_t>(drawingIndex)].write().sketch.write().material = material;
            return true;
        }
        for (size_t i = 0; i < doc.productionPieces->elements.size(); ++i) {
            const Tqn::SketchPtr& sketch = doc.productionPieces->elements[i].sketch;
            // Compares the object, not the id. With a null old material this matches the pieces
            // that have none, so a first material reaches all of those in one step.
            if (sketch && sketch->material.get() == old)
                doc.productionPieces.write().mutableSketch(i).material = material;
        }
        return true;
    });
}

// Adds an entry without looking for one of the same id; the two commands below act on the first
// match.
void DrawingFrame::onAddCustomItem(const Tqn::CustomItem& item)
{
    modify([&item](DrawingData& doc) {
        doc.customItems.write().push_back(DrawingData::CustomItemPtr(item));
        return true;
    });
}

void DrawingFrame::onRemoveCustomItem(const Tqn::CustomItem& item)
{
    // An item that is not there makes no undo step.
    modify([&item](DrawingData& doc) {
        const auto found = findCustomItem(*doc.customItems, item);
        if (found == doc.customItems->end())
            return false;
        // The position is kept as a number, because write() may hand out another list than the one
        // searched, and an iterator from the one cannot be used on the other.
        const auto offset = found - doc.customItems->begin();
        auto& items = doc.customItems.write();
        items.erase(items.begin() + offset);
        return true;
    });
}

void DrawingFrame::onChangeCustomItemQuantity(const Tqn::CustomItem& item, int quantity)
{
    // Neither a missing item nor the quantity it already has makes an undo step.
    modify([&item, quantity](DrawingData& doc) {
        const auto found = findCustomItem(*doc.customItems, item);
        if (found == doc.customItems->end() || (*found)->quantity == quantity)
            return false;
        const auto offset = found - doc.customItems->begin();
        // Both the list and the entry in it are opened for writing, so that neither is altered for
        // the snapshots still held in the history.
        doc.customItems.write()[static_cast<size_t>(offset)].write().quantity = quantity;
        return true;
    });
}

} // namespace DrawingModule
