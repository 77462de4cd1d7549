/*
 * Builds the production pieces pane and runs it in three modes: a narrow strip, a list with a
 * preview, and an edit view with tools, a drawing and an optional 3D page. The document lives in
 * the history; the pane reads its current entry through document() and commits its own changes
 * through modify, which then refreshes rows, areas, warnings and solids. The selection lives in
 * the mediator, whose callback updateSelection copies it to both tables, the preview, the area
 * figures and the 3D view. Tools in the 2D view edit the document past modify, so an event filter
 * calls refreshAfterToolEdit after presses, releases and keys to catch new sketches.
 */
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QOpenGLContext>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Numbers.h"
#include "base/text/ValueFormatter.h"
#include "sketch/Sketch.h"
#include "widgets/SketchPreviewWidget.h"
#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/panels/LibraryItemDelegate.h"
#include "workshop/draw/panels/ProfileInfoWidget.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/draw/pieces/ProductionPieceEdits.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/ProductionPiecesInstructionBar.h"
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"
#include "workshop/draw/piecesview/DrawPiecesViewKeys.h"
#include "workshop/draw/piecesview/ProductionPieceFeatureStates.h"
#include "workshop/draw/piecesview/ProductionPiecesStates.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"
#include "workshop/widgets/Shapes2DZoomWidgetForm.h"

namespace DrawingModule {

namespace {

// splitterSizes subtracts this width and restoreSplitterSizes adds it back, so a stored size keeps
// its meaning only while both use the same value.
constexpr int kSplitterHandle = 4;
// Also the unit of the picture on the view button, which is one icon wide and two icons high.
constexpr int kToolIconSize = 32;
constexpr int kDefaultMaterialColumnWidth = 120;
constexpr int kMinimumSectionSize = 22;
// A bounding box angle up to this size counts as no turn in pieceAreas.
constexpr double kNoTurn = 1e-12;

// The selectors name the object names set in buildForm, so a widget renamed there loses its
// colours without any error message.
const char* const kStyleSheet
    = "#ProductionPiecesWidget { background-color: rgb(145, 39, 143); }"
      "QSplitter::handle { background-color: transparent; }"
      "#collapsedToolBarWidget, #listWidget { background-color: rgb(214, 219, 233);"
      " border-left: 1px solid rgb(139, 144, 151); }"
      "#toolBarWidget { background-color: rgb(214, 219, 233); border-right: 1px solid rgb(139, 144, 151); }"
      "QTableView { selection-background-color: rgb(105, 169, 211); selection-color: white; }"
      "#topToolBarWidget { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 white,"
      " stop: 1 rgb(240, 240, 240)); }"
      "#stackedWidget { border: 1px solid rgb(160, 160, 160); border-top: none;"
      " background-color: rgb(240, 240, 240); }"
      "#label { color: white; font-weight: bold; }"
      // The area figures stay readable on the pane's colour.
      "#areaFrame { background-color: rgb(240, 240, 240); }";

// Only marked for translation here; the lookup happens through trForm where the text is used, so
// both contexts have to stay the same.
const char* const kWarningsWhatsThis = QT_TRANSLATE_NOOP("ProductionPiecesWidget",
    "Click to show details.\nSelect a warning to highlight the relevant "
    "drawing/piece.");

// Texts of the form and texts of the code have their own contexts.
QString trForm(const char* text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP around the literal, else the
    // lookup fails and the English text appears. The same holds for trCode with its longer
    // context.
    return QCoreApplication::translate("ProductionPiecesWidget", text);
}

QString trCode(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProductionPiecesWidget", text);
}

// The picture under ":/images/" when the program has one, else a shaded ball of the colour.
QPixmap ballPixmap(const QString& fileName, const QColor& colour, int size)
{
    const QString resource = QStringLiteral(":/images/") + fileName;
    if (QFile::exists(resource))
        return QPixmap(resource).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The light spot sits up and to the left of the middle: for a size of 32 the centre is at 11.2
    // and the shade ends 19.2 away. Past that radius the gradient goes on with its darkest colour.
    QRadialGradient shade(size * 0.35, size * 0.35, size * 0.6);
    shade.setColorAt(0.0, colour.lighter(170));
    shade.setColorAt(1.0, colour.darker(130));
    p.setPen(QPen(colour.darker(160), 1.0));
    p.setBrush(shade);
    // The inset keeps the one pixel outline inside the pixmap: at size 32 the circle runs from 1.5
    // to 30.5.
    p.drawEllipse(QRectF(1.5, 1.5, size - 3.0, size - 3.0));
    return pixmap;
}

QLabel* helpLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    // The link has no real target. It only makes the label clickable, and connectForm leads its
    // linkActivated signal to showHelp.
    label->setText(QStringLiteral("<a href=\"?\">?</a>"));
    QFont font = label->font();
    font.setPointSize(10);
    font.setBold(true);
    label->setFont(font);
    label->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Help")));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

QPushButton* warningsButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(drawIcon(QStringLiteral("warning.png")));
    button->setIconSize(QSize(24, 24));
    button->setStyleSheet(QStringLiteral("QPushButton { color: rgb(255, 0, 0); text-align: left; }"
                                         " QPushButton:disabled { color: rgb(120, 120, 120); }"));
    // Without this a push button in a dialog could become the default button and open its menu
    // when Enter is pressed.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setWhatsThis(trForm(kWarningsWhatsThis));
    return button;
}

QAction* makeAction(QObject* parent, const char* name, const char* icon, const char* text)
{
    // The parent owns the action. The text is looked up in the form's context, so callers mark
    // their literals with that context.
    auto* action = new QAction(drawIcon(QLatin1String(icon)), trForm(text), parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

QString areaText(double area)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(area), true, Tqn::ValueFormatter::current());
}

// Whether this session can show GL views (a platform without OpenGL cannot).
bool openGlAvailable()
{
    // Tried once, at the first call, by really creating a context; the answer is kept for the rest
    // of the session, as creating one costs time and the platform does not change while the
    // program runs.
    static const bool available = [] {
        QOpenGLContext context;
        return context.create();
    }();
    return available;
}

// The result may be null, and a caller has to go on without a library in that case: no image, only
// the empty material choice, or no material found.
std::shared_ptr<LibraryModule::LibraryDatabase> currentLibrary()
{
    // The program makes the library at start; the pane never makes one of its own.
    return LibraryModule::Module::exists() ? LibraryModule::Module::instance().database() : nullptr;
}

} // namespace

// ---- construction

ProductionPiecesWidget::ProductionPiecesWidget(DrawingHistory* history, QWidget* parent)
    : QFrame(parent)
    , m_history(history)
{
    // 1. Members; the bar joins the view once the form exists.
    m_instructionBar = new InstructionBarWidget(this);
    // The first callback runs updateSelection, which reaches the model and both tables, so the
    // selection has to stay untouched until these exist. The last callback looks the library up
    // anew at each request and gives a null image without one, which the piece painter takes as no
    // texture.
    m_mediator = std::make_unique<ProductionPiecesMediatorImpl>(
        history, [this] { updateSelection(); }, instructionSinkOf(m_instructionBar),
        [](int32_t imageId) {
            const auto database = currentLibrary();
            return database ? database->image(imageId) : QImage();
        });
    m_lastUsedActions = std::make_unique<LastUsedActions>();
    m_mediator->tools().lastUsedActions = m_lastUsedActions.get();
    m_model = new ProductionPiecesTableModel(this);
    m_warningsMenu = new QMenu(this);
    // Every drawing is tested this first time. Later calls pass a narrower test, so only what
    // changed is examined again.
    m_warnings.update(document(), [](int) { return true; });

    // 2. Settings.
    int materialColumnWidth = kDefaultMaterialColumnWidth;
    {
        // Read in a block of its own so that the settings object is gone before the form is built.
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog) };
        m_lastModeIsCollapsed
            = settings.value(QLatin1String(Workshop::Keys::Draw::kLastModeIsCollapsed), false).toBool();
        // Without a stored value the width is 1, and requestCurrentWidth passes it on as it
        // stands.
        m_lastWidth = settings.value(QLatin1String(Workshop::Keys::Draw::kLastWidth), 1).toInt();
        materialColumnWidth
            = settings.value(QLatin1String(Workshop::Keys::Draw::kMaterialColumnWidth), kDefaultMaterialColumnWidth)
                  .toInt();
    }

    // 3. and 4. The form in the remembered mode.
    buildForm();
    Form& f = m_form;
    // Exactly one of strip and list is shown, by the remembered flag, and both parts of the edit
    // view stay hidden. mode() reads these hidden flags, so they are the mode and not just its
    // looks.
    f.collapsedToolBarWidget->setVisible(m_lastModeIsCollapsed);
    f.listWidget->setVisible(!m_lastModeIsCollapsed);
    f.toolBarWidget->hide();
    f.horizontalSplitter->hide();

    // 5. The instruction bar in the top left corner of the 2D view.
    m_instructionBar->setParent(f.viewWidget);
    // Moved only after the change of parent, as the position counts from the corner of the new
    // parent. The bar was made earlier with the pane as parent because the mediator needs it
    // before the view exists.
    m_instructionBar->move(2, 2);
    m_instructionBar->hide();

    // 6. and 7.
    connectForm();
    // The tables get the model here, and with it their selection models, which updateSelection
    // uses. This has to come before updatePieces at the end of the constructor.
    setUpTable(f.piecesTableView, true, materialColumnWidth);
    setUpTable(f.piecesTableView_2, false, materialColumnWidth);

    // 8.
    f.editPiecesButton->setIconSize(QSize(kToolIconSize, 2 * kToolIconSize));
    // The preview gets a default application font and no legend; its sketch comes later from
    // updateSelection.
    f.piecePreviewWidget->setDrawingFont(QFont());
    f.piecePreviewWidget->setLegendVisible(false);

    // 9. The sketch information of the used pieces.
    f.sketchInfoWidget->addPages(true, true, true, true, {});
    connect(f.sketchInfoWidget, &SketchInfoWidget::changeMaterial, this, &ProductionPiecesWidget::changeMaterial);
    connect(f.sketchInfoWidget, &SketchInfoWidget::addCustomItem, this, &ProductionPiecesWidget::addCustomItem);
    connect(f.sketchInfoWidget, &SketchInfoWidget::removeCustomItem, this, &ProductionPiecesWidget::removeCustomItem);
    connect(f.sketchInfoWidget, &SketchInfoWidget::changeCustomItemQuantity, this,
        &ProductionPiecesWidget::changeCustomItemQuantity);

    // 10.
    reloadLibrary();

    // 11.
    f.tabBar->setExpanding(false);
    f.tabBar->addTab(drawIcon(QStringLiteral("file_pdf.png")),
        trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "PDF exploded view")));
    // Connected after the first tab was added, so the signal for that tab reaches no slot. Nothing
    // is lost, as the drawing page is already page 0 of the stack.
    connect(f.tabBar, &QTabBar::currentChanged, this, &ProductionPiecesWidget::on_tabBar_currentChanged);

    // 12. A view of pieces has neither rulers nor grid.
    f.zoomWidget->setView(f.viewWidget);
    f.zoomWidget->form().showRulersButton->hide();
    f.zoomWidget->form().showGridButton->hide();
    f.viewWidget->setShowRulers(false);
    f.viewWidget->setShowGrid(false);

    // 13.
    f.horizontalSplitter->setStretchFactor(1, 1);
    // Spare width goes to the drawing at index 1 of the outer splitter, spare height to the table
    // at index 0 of the inner one. The indexes follow the order in which buildForm adds the parts.
    f.verticalSplitter->setStretchFactor(0, 1);
    connect(f.closeButton, &QToolButton::clicked, this, &ProductionPiecesWidget::onClose);

    // 14. A tool never installs its successor from inside its own handler.
    const std::pair<QAction*, void (ProductionPiecesWidget::*)()> features[] = {
        { f.actionHorizontalDimension, &ProductionPiecesWidget::onHorizontalDimension },
        { f.actionVerticalDimension, &ProductionPiecesWidget::onVerticalDimension },
        { f.actionLinearDimension, &ProductionPiecesWidget::onLinearDimension },
        { f.actionArcLengthDimension, &ProductionPiecesWidget::onArcLengthDimension },
        { f.actionRadiusDimension, &ProductionPiecesWidget::onRadiusDimension },
        { f.actionAngleDimension, &ProductionPiecesWidget::onAngleDimension },
        { f.actionTextLabel, &ProductionPiecesWidget::onTextLabel },
        { f.actionRemoveFeature, &ProductionPiecesWidget::onRemoveFeature },
    };
    for (const auto& [action, slot] : features)
        connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);

    // 15. The tool bar and the tool names, in the mediator's order.
    buildEditToolBar();
    // The position in this array is the tool's number, under which toolName finds the text later,
    // so the order has to be that of the enum. A tool added to the enum without an action here
    // would leave a null pointer that the loop below reads.
    const QAction* named[ProductionPiecesTools::ToolCount] = { f.actionSelect, f.actionHorizontalDimension,
        f.actionVerticalDimension, f.actionLinearDimension, f.actionArcLengthDimension, f.actionRadiusDimension,
        f.actionAngleDimension, f.actionTextLabel, f.actionRemoveFeature };
    for (int i = 0; i < ProductionPiecesTools::ToolCount; ++i)
        m_mediator->tools().names[static_cast<size_t>(i)] = named[i]->text();
    // The select action is not in this list, so choosing it does not appear among the recently
    // used tools.
    for (const auto& [action, slot] : features) {
        Q_UNUSED(slot);
        connect(action, &QAction::triggered, m_lastUsedActions.get(), &LastUsedActions::addSender);
    }

    // 16. A piece state is always installed; the select tool takes over at once.
    m_baseState = std::make_unique<ProductionPiecesState>(f.viewWidget, m_mediator.get(), QString());
    // The view owns this copy. m_baseState stays with the pane as the source of view and mediator
    // that currentState falls back on when the view holds another kind of state.
    f.viewWidget->setState(std::make_unique<ProductionPiecesState>(*m_baseState, QString()));
    connect(f.actionSelect, &QAction::triggered, this, &ProductionPiecesWidget::on_actionSelect_triggered);
    // Runs on_actionSelect_triggered at once through the connection just made, so the tool names
    // and the list of recent actions have to be filled in by now.
    f.actionSelect->trigger();

    // Lets eventFilter see presses, releases and keys of the view, after which a tool may have
    // changed a piece.
    f.viewWidget->installEventFilter(this);

    // A pane built on a document that already has pieces shows them before the first reset.
    updatePieces();
}

ProductionPiecesWidget::~ProductionPiecesWidget()
{
    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog) };
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastModeIsCollapsed), m_lastModeIsCollapsed);
        // While the list is showing, the present width is the one to keep. In the other cases the
        // pane has the width of the strip or of the edit view, and the last list width is stored
        // instead.
        settings.setValue(
            QLatin1String(Workshop::Keys::Draw::kLastWidth), m_form.listWidget->isVisible() ? width() : m_lastWidth);
        // Only the table of the edit view has a material column that shows; the list hides its
        // own, so its width would say nothing.
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kMaterialColumnWidth),
            m_form.piecesTableView->horizontalHeader()->sectionSize(ProductionPiecesTableModel::materialColumn));
    }
    // The states, the 3D view and the delegate reach members that go before the child widgets.
    m_form.viewWidget->setState(std::make_unique<Tqn::Shapes2DWidget::State>(m_form.viewWidget));
    // The stack would delete this view only with the other children, after the pane's members are
    // gone. Deleting it now is fine with Qt, as a deleted child takes itself out of its parent's
    // list and is not deleted twice.
    delete m_view3D;
    m_view3D = nullptr;
    m_form.piecesTableView->setItemDelegateForColumn(ProductionPiecesTableModel::materialColumn, nullptr);
}

void ProductionPiecesWidget::buildForm()
{
    // Only creates and arranges the widgets of all three modes; connections follow in connectForm,
    // the table setup in setUpTable and the tool buttons in buildEditToolBar. The parents own what
    // is made here, and m_form merely points to it, so nothing in it may be deleted on its own
    // without clearing the pointer.
    Form& f = m_form;
    setObjectName(QStringLiteral("ProductionPiecesWidget"));
    resize(700, 500);
    setStyleSheet(QLatin1String(kStyleSheet));

    f.actionSelect = makeAction(this, "actionSelect", "arrow_cursor.png",
        QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Select / Move / Rotate"));
    f.actionSelect->setCheckable(true);
    f.actionSelect->setChecked(true);
    f.actionSelect->setWhatsThis(trForm(
        QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Select this tool to be able to select, move and rotate pieces.")));
    f.actionHorizontalDimension = makeAction(this, "actionHorizontalDimension", "dim_hor.png",
        QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Horizontal distance"));
    f.actionVerticalDimension = makeAction(this, "actionVerticalDimension", "dim_ver.png",
        QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Vertical distance"));
    f.actionLinearDimension = makeAction(
        this, "actionLinearDimension", "dim_diag.png", QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Linear distance"));
    f.actionArcLengthDimension = makeAction(
        this, "actionArcLengthDimension", "dim_arc_len.png", QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Arc length"));
    f.actionRadiusDimension = makeAction(
        this, "actionRadiusDimension", "dim_rad.png", QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Radius"));
    f.actionAngleDimension = makeAction(
        this, "actionAngleDimension", "dim_angle.png", QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Angle"));
    f.actionTextLabel
        = makeAction(this, "actionTextLabel", "text.png", QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Text box"));
    f.actionRemoveFeature = makeAction(this, "actionRemoveFeature", "remove_feature.png",
        QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Remove feature"));

    // Strip, list, tool bar and splitter stand side by side in this one row. A change of mode only
    // hides and shows them, so no widget is rebuilt and each keeps its state.
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    // Collapsed mode.
    f.collapsedToolBarWidget = new QWidget(this);
    f.collapsedToolBarWidget->setObjectName(QStringLiteral("collapsedToolBarWidget"));
    // Makes the widget paint the background that the style sheet gives it, also where a plain
    // widget would leave it out.
    f.collapsedToolBarWidget->setAttribute(Qt::WA_StyledBackground, true);
    {
        auto* v = new QVBoxLayout(f.collapsedToolBarWidget);
        v->setContentsMargins(6, 6, 6, 6);
        f.expandToListButton = new QToolButton(f.collapsedToolBarWidget);
        f.expandToListButton->setObjectName(QStringLiteral("expandToListButton"));
        f.expandToListButton->setText(QStringLiteral("<<"));
        f.expandToListButton->setAutoRaise(true);
        f.expandToListButton->setFocusPolicy(Qt::NoFocus);
        f.expandToListButton->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Expand")));
        f.expandToListButton->setWhatsThis(trForm(QT_TRANSLATE_NOOP(
            "ProductionPiecesWidget", "Changes the view to display a list of the production pieces.")));
        f.createPieceButton = new QToolButton(f.collapsedToolBarWidget);
        f.createPieceButton->setObjectName(QStringLiteral("createPieceButton"));
        f.createPieceButton->setIcon(drawIcon(QStringLiteral("add_piece.png")));
        f.createPieceButton->setIconSize(QSize(kToolIconSize, kToolIconSize));
        f.createPieceButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        f.createPieceButton->setFocusPolicy(Qt::NoFocus);
        f.createPieceButton->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Create piece")));
        f.createPieceButton->setWhatsThis(trForm(
            QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Saves the current selection as a new production piece.")));
        f.editPiecesButton = new QToolButton(f.collapsedToolBarWidget);
        f.editPiecesButton->setObjectName(QStringLiteral("editPiecesButton"));
        f.editPiecesButton->setFocusPolicy(Qt::NoFocus);
        f.editPiecesButton->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "View pieces")));
        f.editPiecesButton->setWhatsThis(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget",
            "Changes the view to display the exploded view or 3D preview of the production pieces.")));
        f.warningsWidget = new QWidget(f.collapsedToolBarWidget);
        f.warningsWidget->setObjectName(QStringLiteral("warningsWidget"));
        auto* w = new QVBoxLayout(f.warningsWidget);
        w->setContentsMargins(0, 0, 0, 0);
        f.warningsButton = warningsButton(f.warningsWidget, "warningsButton");
        // This narrow button shows only the icon: updateWarnings gives it the title as a tool tip,
        // while the button of the list gets the title as its text.
        f.warningsButton->setMaximumWidth(39);
        f.warningsHelpLabel = helpLabel(f.warningsWidget, "warningsHelpLabel");
        f.warningsHelpLabel->setAlignment(Qt::AlignCenter);
        w->addWidget(f.warningsButton);
        w->addWidget(f.warningsHelpLabel);
        v->addWidget(f.expandToListButton);
        v->addWidget(f.createPieceButton);
        v->addWidget(f.editPiecesButton);
        v->addWidget(f.warningsWidget);
        // Takes up the remaining height so that the buttons stay together at the top of the strip.
        v->addStretch();
    }
    layout->addWidget(f.collapsedToolBarWidget);

    // List mode.
    f.listWidget = new QWidget(this);
    f.listWidget->setObjectName(QStringLiteral("listWidget"));
    f.listWidget->setAttribute(Qt::WA_StyledBackground, true);
    {
        auto* v = new QVBoxLayout(f.listWidget);
        v->setContentsMargins(6, 6, 6, 6);
        auto* titleRow = new QHBoxLayout();
        f.titleLabel = new QLabel(f.listWidget);
        f.titleLabel->setObjectName(QStringLiteral("titleLabel"));
        f.titleLabel->setTextFormat(Qt::PlainText);
        f.titleLabel->setStyleSheet(QStringLiteral("color: rgb(145, 39, 143); font-weight: bold;"));
        f.titleLabel->setAlignment(Qt::AlignCenter);
        f.collapseButton = new QToolButton(f.listWidget);
        f.collapseButton->setObjectName(QStringLiteral("collapseButton"));
        f.collapseButton->setText(QStringLiteral(">>"));
        f.collapseButton->setAutoRaise(true);
        f.collapseButton->setFocusPolicy(Qt::NoFocus);
        f.collapseButton->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Collapse")));
        f.collapseButton->setWhatsThis(
            trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Collapses this pane to a small toolbar.")));
        // The title is centred over the list, not over the row with the button.
        titleRow->setContentsMargins(f.collapseButton->sizeHint().width(), 0, 0, 0);
        titleRow->addWidget(f.titleLabel, 1);
        titleRow->addWidget(f.collapseButton);
        v->addLayout(titleRow);

        auto* buttonRow = new QHBoxLayout();
        f.createPieceButton_2 = new QPushButton(f.listWidget);
        f.createPieceButton_2->setObjectName(QStringLiteral("createPieceButton_2"));
        f.createPieceButton_2->setMinimumWidth(97);
        f.createPieceButton_2->setIcon(drawIcon(QStringLiteral("add_piece.png")));
        f.createPieceButton_2->setIconSize(QSize(kToolIconSize, kToolIconSize));
        f.createPieceButton_2->setFocusPolicy(Qt::NoFocus);
        f.createPieceButton_2->setText(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Create\npiece...")));
        f.createPieceButton_2->setToolTip(
            trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Save selection as new production piece")));
        f.createPieceButton_2->setWhatsThis(trForm(
            QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Saves the current selection as a new production piece.")));
        f.editPiecesButton_2 = new QPushButton(f.listWidget);
        f.editPiecesButton_2->setObjectName(QStringLiteral("editPiecesButton_2"));
        f.editPiecesButton_2->setMinimumWidth(97);
        f.editPiecesButton_2->setIcon(drawIcon(QStringLiteral("production_pieces.png")));
        f.editPiecesButton_2->setIconSize(QSize(kToolIconSize, kToolIconSize));
        f.editPiecesButton_2->setFocusPolicy(Qt::NoFocus);
        f.editPiecesButton_2->setText(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "View\npieces")));
        f.editPiecesButton_2->setToolTip(
            trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Edit material, dimensions and exploded view")));
        f.editPiecesButton_2->setWhatsThis(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget",
            "Changes the view to display the exploded view or 3D preview of the production pieces.")));
        // Enabled by updatePieces once there is a piece. The button of the strip is not disabled,
        // so its handler answers an empty document with a message.
        f.editPiecesButton_2->setEnabled(false);
        buttonRow->addWidget(f.createPieceButton_2);
        buttonRow->addStretch();
        buttonRow->addWidget(f.editPiecesButton_2);
        v->addLayout(buttonRow);

        f.warningsWidget_2 = new QWidget(f.listWidget);
        f.warningsWidget_2->setObjectName(QStringLiteral("warningsWidget_2"));
        auto* w = new QHBoxLayout(f.warningsWidget_2);
        w->setContentsMargins(0, 0, 0, 0);
        f.warningsButton_2 = warningsButton(f.warningsWidget_2, "warningsButton_2");
        QFont bold = f.warningsButton_2->font();
        bold.setBold(true);
        f.warningsButton_2->setFont(bold);
        // The list has room for a text button, so the hint appears as a tool tip here as well as
        // under What's This.
        f.warningsButton_2->setToolTip(trForm(kWarningsWhatsThis));
        f.warningsHelpLabel_2 = helpLabel(f.warningsWidget_2, "warningsHelpLabel_2");
        w->addStretch();
        w->addWidget(f.warningsButton_2);
        w->addWidget(f.warningsHelpLabel_2);
        w->addStretch();
        v->addWidget(f.warningsWidget_2);

        f.piecesTableView_2 = new QTableView(f.listWidget);
        f.piecesTableView_2->setObjectName(QStringLiteral("piecesTableView_2"));
        f.piecesTableView_2->setMinimumWidth(200);
        v->addWidget(f.piecesTableView_2, 1);

        f.previewGroupBox = new QGroupBox(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Preview")), f.listWidget);
        f.previewGroupBox->setObjectName(QStringLiteral("previewGroupBox"));
        f.previewGroupBox->setFlat(true);
        auto* p = new QVBoxLayout(f.previewGroupBox);
        f.piecePreviewWidget = new Tqn::SketchPreviewWidget(f.previewGroupBox);
        f.piecePreviewWidget->setObjectName(QStringLiteral("piecePreviewWidget"));
        f.piecePreviewWidget->setMinimumSize(200, 200);
        // With a fixed height policy the preview keeps the height it asks for, and extra height
        // goes to the table, which has the stretch.
        f.piecePreviewWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p->addWidget(f.piecePreviewWidget);
        v->addWidget(f.previewGroupBox);
    }
    layout->addWidget(f.listWidget);

    // Edit mode: the tool bar (filled later) and the splitters.
    f.toolBarWidget = new QWidget(this);
    f.toolBarWidget->setObjectName(QStringLiteral("toolBarWidget"));
    f.toolBarWidget->setAttribute(Qt::WA_StyledBackground, true);
    // Has no layout yet: buildEditToolBar adds one with its buttons, so it must run once and only
    // after this.
    layout->addWidget(f.toolBarWidget);

    f.horizontalSplitter = new QSplitter(Qt::Horizontal, this);
    f.horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    f.horizontalSplitter->setHandleWidth(kSplitterHandle);
    // The user can make a part small but not drag it away to nothing, which would leave the edit
    // view without its table or its drawing.
    f.horizontalSplitter->setChildrenCollapsible(false);
    f.verticalSplitter = new QSplitter(Qt::Vertical, f.horizontalSplitter);
    f.verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    f.verticalSplitter->setHandleWidth(kSplitterHandle);
    f.verticalSplitter->setChildrenCollapsible(false);
    {
        auto* top = new QWidget(f.verticalSplitter);
        auto* v = new QVBoxLayout(top);
        v->setContentsMargins(0, 0, 0, 0);
        f.label = new QLabel(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Production Pieces")), top);
        f.label->setObjectName(QStringLiteral("label"));
        v->addWidget(f.label);
        f.piecesTableView = new QTableView(top);
        f.piecesTableView->setObjectName(QStringLiteral("piecesTableView"));
        f.piecesTableView->setMinimumWidth(260);
        v->addWidget(f.piecesTableView, 1);
        f.areaFrame = new QFrame(top);
        f.areaFrame->setObjectName(QStringLiteral("areaFrame"));
        f.areaFrame->setFrameShape(QFrame::StyledPanel);
        auto* g = new QGridLayout(f.areaFrame);
        g->setHorizontalSpacing(12);
        // Makes the labels of a grid with headings in row 0, the selected piece in column 1 and
        // the used pieces in column 2. It reads f.areaFrame when called, so the frame has to exist
        // first. Plain text format matters because the shape area text may contain piece names,
        // which must not be read as markup.
        const auto label = [&f](const char* name, const QString& text, Qt::Alignment alignment) {
            auto* l = new QLabel(text, f.areaFrame);
            l->setObjectName(QLatin1String(name));
            l->setAlignment(alignment);
            l->setTextFormat(Qt::PlainText);
            return l;
        };
        g->addWidget(
            label("label_3", trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Selected piece")), Qt::AlignCenter), 0,
            1);
        g->addWidget(
            label("label_4", trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Used pieces")), Qt::AlignCenter), 0,
            2);
        g->addWidget(label("label_2", trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Shape area:")),
                         Qt::AlignLeft | Qt::AlignVCenter),
            1, 0);
        // The four figures start empty; updateAreaLabels fills them whenever the selection or the
        // pieces are refreshed.
        f.pieceShapeAreaLabel = label("pieceShapeAreaLabel", QString(), Qt::AlignRight | Qt::AlignVCenter);
        f.totalShapeAreaLabel = label("totalShapeAreaLabel", QString(), Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(f.pieceShapeAreaLabel, 1, 1);
        g->addWidget(f.totalShapeAreaLabel, 1, 2);
        g->addWidget(label("label_5", trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Bounding box area:")),
                         Qt::AlignLeft | Qt::AlignVCenter),
            2, 0);
        f.pieceBoxAreaLabel = label("pieceBoxAreaLabel", QString(), Qt::AlignRight | Qt::AlignVCenter);
        f.totalBoxAreaLabel = label("totalBoxAreaLabel", QString(), Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(f.pieceBoxAreaLabel, 2, 1);
        g->addWidget(f.totalBoxAreaLabel, 2, 2);
        v->addWidget(f.areaFrame);
        f.verticalSplitter->addWidget(top);
        f.sketchInfoWidget = new SketchInfoWidget(f.verticalSplitter);
        f.sketchInfoWidget->setObjectName(QStringLiteral("sketchInfoWidget"));
        f.verticalSplitter->addWidget(f.sketchInfoWidget);
    }
    // Added before the frame with the drawing, which fixes the positions: index 0 is the table
    // side, index 1 the drawing. The stretch factor set in the constructor and both splitter size
    // functions count on this order.
    f.horizontalSplitter->addWidget(f.verticalSplitter);

    f.verticalFrame = new QFrame(f.horizontalSplitter);
    f.verticalFrame->setObjectName(QStringLiteral("verticalFrame"));
    {
        auto* g = new QGridLayout(f.verticalFrame);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(0);
        f.tabBar = new QTabBar(f.verticalFrame);
        f.tabBar->setObjectName(QStringLiteral("tabBar"));
        f.closeButtonBorderFrame = new QFrame(f.verticalFrame);
        f.closeButtonBorderFrame->setObjectName(QStringLiteral("closeButtonBorderFrame"));
        auto* c = new QHBoxLayout(f.closeButtonBorderFrame);
        c->setContentsMargins(0, 0, 0, 0);
        f.closeButton = new QToolButton(f.closeButtonBorderFrame);
        f.closeButton->setObjectName(QStringLiteral("closeButton"));
        f.closeButton->setIcon(drawIcon(QStringLiteral("production_pieces_close.png")));
        f.closeButton->setIconSize(QSize(14, 14));
        f.closeButton->setAutoRaise(true);
        f.closeButton->setFocusPolicy(Qt::NoFocus);
        f.closeButton->setToolTip(trForm(QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Back to drawings view")));
        f.closeButton->setWhatsThis(trForm(
            QT_TRANSLATE_NOOP("ProductionPiecesWidget", "Click this button to change the view back to the drawings.")));
        c->addWidget(f.closeButton, 0, Qt::AlignTop);
        f.stackedWidget = new QStackedWidget(f.verticalFrame);
        f.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        f.pdfPage = new QWidget(f.stackedWidget);
        f.pdfPage->setObjectName(QStringLiteral("pdfPage"));
        auto* page = new QVBoxLayout(f.pdfPage);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);
        f.topToolBarWidget = new QWidget(f.pdfPage);
        f.topToolBarWidget->setObjectName(QStringLiteral("topToolBarWidget"));
        f.topToolBarWidget->setAttribute(Qt::WA_StyledBackground, true);
        auto* top = new QHBoxLayout(f.topToolBarWidget);
        top->setContentsMargins(4, 2, 4, 2);
        f.zoomWidget = new Tqn::Shapes2DZoomWidget(f.topToolBarWidget);
        f.zoomWidget->setObjectName(QStringLiteral("zoomWidget"));
        top->addStretch();
        top->addWidget(f.zoomWidget);
        f.viewWidget = new Tqn::Shapes2DWidget(f.pdfPage);
        f.viewWidget->setObjectName(QStringLiteral("viewWidget"));
        f.viewWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // The view takes the keyboard by a click or by Tab, so the running tool gets keys. Keys
        // the view ignores travel up to the pane, where keyPressEvent handles Delete and Escape.
        f.viewWidget->setFocusPolicy(Qt::StrongFocus);
        page->addWidget(f.topToolBarWidget);
        page->addWidget(f.viewWidget, 1);
        // The first page of the stack belongs to the first tab; add3DPreview adds a further page
        // and a further tab together so that the numbers stay equal.
        f.stackedWidget->addWidget(f.pdfPage);
        g->addWidget(f.tabBar, 0, 0);
        g->addWidget(f.closeButtonBorderFrame, 0, 1);
        g->addWidget(f.stackedWidget, 1, 0, 1, 2);
        g->setColumnStretch(0, 1);
    }
    f.horizontalSplitter->addWidget(f.verticalFrame);
    layout->addWidget(f.horizontalSplitter, 1);

    // Tab leads from table to table to drawing. List and edit view are not shown at the same time,
    // and Qt passes over hidden widgets, so the user meets only those of the current mode.
    setTabOrder(f.piecesTableView_2, f.piecesTableView);
    setTabOrder(f.piecesTableView, f.viewWidget);
}

void ProductionPiecesWidget::connectForm()
{
    Form& f = m_form;
    connect(m_instructionBar, &InstructionBarWidget::showHelp, this, &ProductionPiecesWidget::showHelp);
    // Strip and list have a button each for creating and for viewing pieces; both of a pair lead
    // to the same slot, so the handler must not depend on which one was clicked.
    connect(f.createPieceButton, &QToolButton::clicked, this, &ProductionPiecesWidget::createPiece);
    connect(f.createPieceButton_2, &QPushButton::clicked, this, &ProductionPiecesWidget::createPiece);
    connect(f.expandToListButton, &QToolButton::clicked, this, &ProductionPiecesWidget::on_expandToListButton_clicked);
    connect(f.collapseButton, &QToolButton::clicked, this, &ProductionPiecesWidget::on_collapseButton_clicked);
    connect(f.editPiecesButton, &QToolButton::clicked, this, &ProductionPiecesWidget::on_editPiecesButton_clicked);
    connect(f.editPiecesButton_2, &QPushButton::clicked, this, &ProductionPiecesWidget::on_editPiecesButton_clicked);
    // Both buttons share one menu, so updateWarnings fills the entries once for either mode, and
    // onWarningTriggered is connected once.
    f.warningsButton->setMenu(m_warningsMenu);
    f.warningsButton_2->setMenu(m_warningsMenu);
    connect(m_warningsMenu, &QMenu::triggered, this, &ProductionPiecesWidget::onWarningTriggered);
    connect(f.warningsHelpLabel, &QLabel::linkActivated, this, &ProductionPiecesWidget::showHelp);
    connect(f.warningsHelpLabel_2, &QLabel::linkActivated, this, &ProductionPiecesWidget::showHelp);
    // The model does not write to the document. It reports what the user asked for, the slots here
    // commit it, and the committed entry comes back to the model through rebuildRows.
    connect(m_model, &ProductionPiecesTableModel::renamePiece, this, &ProductionPiecesWidget::onRenamePiece);
    connect(m_model, &ProductionPiecesTableModel::setMaterial, this, &ProductionPiecesWidget::onSetMaterial);
    connect(m_model, &ProductionPiecesTableModel::usePiece, this, &ProductionPiecesWidget::onUsePiece);
    connect(m_model, &ProductionPiecesTableModel::removePiece, this, &ProductionPiecesWidget::onRemovePieceClicked);
}

void ProductionPiecesWidget::setUpTable(QTableView* table, bool editTable, int materialColumnWidth)
{
    // Both tables send their clicks to the same model, which then asks for a use or a removal
    // through its own signals.
    connect(table, &QTableView::clicked, m_model, &ProductionPiecesTableModel::onClicked);
    // setModel creates the selection model of the table, so the connection to selectionChanged at
    // the end of this function has to come after it. A second setModel would replace that
    // selection model and drop the connection.
    table->setModel(m_model);
    // A table can show one selected row at most. The mediator can hold several selected pieces,
    // for example after setDrawingData, and the tables then do not show them as such.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QHeaderView* header = table->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(kMinimumSectionSize);
    header->setSectionsClickable(false);
    table->verticalHeader()->hide();
    // First every column fits its contents, then the name column takes the remaining width. The
    // exceptions have to come after the loop, which would overwrite them.
    for (int column = 0; column < ProductionPiecesTableModel::columns; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ProductionPiecesTableModel::nameColumn, QHeaderView::Stretch);
    if (editTable) {
        // Here the user sets the width by hand, starting from the stored one; the destructor reads
        // it back from this same table.
        header->setSectionResizeMode(ProductionPiecesTableModel::materialColumn, QHeaderView::Interactive);
        header->resizeSection(ProductionPiecesTableModel::materialColumn, materialColumnWidth);
    }
    else {
        table->setColumnHidden(ProductionPiecesTableModel::materialColumn, true);
    }
    // Only the newly selected part of the signal is passed on: with single selection this is the
    // new row, or nothing when the row was deselected.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) { onCurrentRowChanged(selected); });
}

void ProductionPiecesWidget::buildEditToolBar()
{
    Form& f = m_form;
    auto* v = new QVBoxLayout(f.toolBarWidget);
    v->setContentsMargins(6, 6, 6, 6);
    // The exclusive group keeps one of the two buttons pressed: checking one releases the other,
    // so the bar shows which kind of tool is active.
    f.toolButtonGroup = new QButtonGroup(f.toolBarWidget);
    f.toolButtonGroup->setExclusive(true);

    f.selectButton = new ToolbarButton(f.toolBarWidget, f.actionSelect);
    f.selectButton->setObjectName(QStringLiteral("selectButton"));
    f.selectButton->setCheckable(true);
    f.selectButton->setChecked();
    // The action is often triggered from code, after a commit or by Escape. This connection
    // presses the button in those cases too, and the group then releases the feature button.
    connect(f.actionSelect, &QAction::triggered, f.selectButton, qOverload<>(&ToolbarButton::setChecked));

    f.featureButton = new MenuToolButton(f.toolBarWidget);
    f.featureButton->setObjectName(QStringLiteral("featureButton"));
    f.featureButton->setCheckable(true);
    f.featureButton->setPopupMode(QToolButton::MenuButtonPopup);
    f.featureButton->setToolTip(
        trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Insert/remove feature")));
    f.featureButton->setWhatsThis(trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget",
        "Insert or remove text or a measure of distance, radius or an angle in the "
        "selected production piece. Click the triangle to change the type of "
        "feature to insert.")));
    // The order here is the order in the menu. An action left out could not be reached from the
    // tool bar, even though the constructor connects it.
    for (QAction* action :
        { f.actionHorizontalDimension, f.actionVerticalDimension, f.actionLinearDimension, f.actionArcLengthDimension,
            f.actionRadiusDimension, f.actionAngleDimension, f.actionTextLabel, f.actionRemoveFeature })
        f.featureButton->addMenuAction(action);

    // The casts give both list elements one type; a braced list of two different pointer types
    // would not compile.
    for (QAbstractButton* button :
        { static_cast<QAbstractButton*>(f.selectButton), static_cast<QAbstractButton*>(f.featureButton) }) {
        f.toolButtonGroup->addButton(button);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        button->setIconSize(QSize(kToolIconSize, kToolIconSize));
        button->setFocusPolicy(Qt::NoFocus);
        v->addWidget(button);
    }
    v->addStretch();
}

// ---- what the frame calls

const DrawingData& ProductionPiecesWidget::document() const
{
    // A reference into the entry that is current now. After a commit another entry is current, so
    // code that goes on after modify has to call this again rather than keep the old reference.
    return m_history->current();
}

ProductionPiecesWidget::Mode ProductionPiecesWidget::mode() const
{
    // Asks whether the widgets were hidden, not whether they are visible. A pane in a window that
    // is not on screen has no visible widget at all, but its mode is still known this way.
    if (!m_form.horizontalSplitter->isHidden())
        return Mode::Edit;
    return m_form.collapsedToolBarWidget->isHidden() ? Mode::List : Mode::Collapsed;
}

void ProductionPiecesWidget::reset()
{
    // The select tool comes first, so a tool still running on the old document is gone before
    // caches and selection are emptied.
    m_form.actionSelect->trigger();
    m_mediator->clearMaterialImages();
    // Empties the stored selection without a refresh of its own; the tables, preview and 3D view
    // follow when updatePieces reaches updateSelection.
    m_mediator->selection().clear();
    // The cache entries own their sketches, so clearing them also lets go of the sketches of the
    // document that was left.
    m_areaCache.clear();
    m_warnings.clear();
    // As in the constructor, each drawing is tested again, because nothing known about the old
    // document applies to the new one.
    m_warnings.update(document(), [](int) { return true; });
    updatePieces();
    m_form.sketchInfoWidget->setCustomItems(*document().customItems);
    // Fits only after updatePieces and the cleared selection, so the extent is that of the new
    // pieces.
    m_form.viewWidget->zoomToFit();
    resetView3D();
}

// Brings the pane from an older entry to the current one, for example after an undo. The history
// has to be at the new entry already, because everything but the comparison is read from
// document().
void ProductionPiecesWidget::setDrawingData(const DrawingData& previous)
{
    const DrawingData& current = document();
    m_warnings.update(current, changedDrawingsTest(previous, current));
    // Compares the shared object, not its contents: an entry that still shares the piece list has
    // no changed piece. Then selection, zoom and sketch information stay as they are, and only the
    // warnings and the rows that show them are renewed.
    if (current.productionPieces.sameObject(previous.productionPieces)) {
        if (!current.customItems.sameObject(previous.customItems))
            m_form.sketchInfoWidget->setCustomItems(*current.customItems);
        rebuildRows();
        updateWarnings();
    }
    else {
        // New and changed pieces become the selection.
        m_mediator->selection().clear();
        // The indexes count in the current list, so they are set after the old selection was
        // cleared and before updatePieces shows them.
        for (int index : newOrChangedPieces(*previous.productionPieces, *current.productionPieces))
            m_mediator->selection().set(index, true);
        updatePieces();
        if (!current.customItems.sameObject(previous.customItems))
            m_form.sketchInfoWidget->setCustomItems(*current.customItems);
        // The view is fitted anew only when a piece came or went. A changed piece leaves the zoom
        // alone, so the user does not lose the place being worked on.
        if (current.productionPieces->elements.size() != previous.productionPieces->elements.size())
            m_form.viewWidget->zoomToFit();
    }
    // Ends any running tool, which may have been started on the entry that is no longer current.
    m_form.actionSelect->trigger();
    updateView3DSolids();
}

void ProductionPiecesWidget::reloadLibrary()
{
    const auto database = currentLibrary();
    std::vector<LibraryItemChoice> choices;
    // Without a library the list still offers the empty choice. Its empty id makes findMaterial
    // return null, which takes the material off a piece.
    if (database)
        choices = libraryItemChoices(
            database->materials(), trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "(no material)")));
    else
        choices.push_back({ trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "(no material)")),
            QByteArray(), QPixmap() });
    auto delegate = std::make_unique<LibraryItemDelegate>(std::move(choices), true);
    // The table does not own its delegate. The new one is set before the assignment below destroys
    // the old one, so the table at no time points to a deleted delegate.
    m_form.piecesTableView->setItemDelegateForColumn(ProductionPiecesTableModel::materialColumn, delegate.get());
    m_materialDelegate = std::move(delegate);
    if (ProfileInfoWidget* profiles = m_form.sketchInfoWidget->profilesPage()) {
        // Shapes are shown only when there is a library and its profiles have no style field;
        // without a library the flag is false.
        profiles->showProfileShapes
            = database != nullptr && database->profiles().field(LibraryModule::FieldId::Style) == nullptr;
    }
    // The areas and the 3D textures are dropped together with the old library and are made again
    // when they are next needed.
    m_areaCache.clear();
    clearView3DTextures();
}

void ProductionPiecesWidget::requestCurrentWidth()
{
    // The strip asks for the smallest width with false as the second argument. List and edit mode
    // both ask for the remembered list width with true.
    if (mode() == Mode::Collapsed)
        emit requestWidth(1, false);
    else
        emit requestWidth(m_lastWidth, true);
}

QSize ProductionPiecesWidget::splitterSizes() const
{
    const QList<int> across = m_form.horizontalSplitter->sizes();
    const QList<int> down = m_form.verticalSplitter->sizes();
    // Packs two unrelated numbers in one QSize: the width of the table side and the height of the
    // sketch information below it. With a part 304 wide the result is 300, and
    // restoreSplitterSizes makes 304 of it again. A missing entry counts as 0, giving -4.
    return QSize(across.value(0) - kSplitterHandle, down.value(1) - kSplitterHandle);
}

void ProductionPiecesWidget::restoreSplitterSizes(QSize sizes)
{
    // Gives one part of a splitter its stored size and the other part the rest. With firstIsGiven
    // false the stored size belongs to the second part, as for the sketch information at the
    // bottom.
    const auto apply = [](QSplitter* splitter, int first, int extent, bool firstIsGiven) {
        QList<int> current = splitter->sizes();
        int total = 0;
        for (int size : current)
            total += size;
        // A splitter that was never laid out reports nothing: the pane's own extent stands in.
        if (total <= first)
            total = std::max(extent, 2 * first);
        // A splitter reporting 0 with a stored part of 304 and a pane 700 wide gets a total of 700
        // and a rest of 396. In a pane only 500 wide the total becomes 608, so the other part
        // still gets 304 and not a sliver.
        const int rest = total - first;
        splitter->setSizes(firstIsGiven ? QList<int> { first, rest } : QList<int> { rest, first });
    };
    apply(m_form.horizontalSplitter, sizes.width() + kSplitterHandle, width(), true);
    apply(m_form.verticalSplitter, sizes.height() + kSplitterHandle, height(), false);
}

// ---- modes

void ProductionPiecesWidget::on_expandToListButton_clicked()
{
    // Both widgets are switched before the signal goes out, so whoever answers the request finds
    // the pane already in its new mode. The same order is kept when collapsing.
    m_form.collapsedToolBarWidget->hide();
    m_form.listWidget->show();
    // This flag names the mode to return to: onClose reads it when the edit view closes, and the
    // destructor stores it for the next session.
    m_lastModeIsCollapsed = false;
    emit requestWidth(m_lastWidth, true);
}

void ProductionPiecesWidget::on_collapseButton_clicked()
{
    // A width is only known once the pane was laid out.
    if (isVisible())
        m_lastWidth = width();
    // The width was taken before this point, while the list still filled the pane; taken later it
    // could be that of the strip.
    m_form.collapsedToolBarWidget->show();
    m_form.listWidget->hide();
    m_lastModeIsCollapsed = true;
    emit requestWidth(1, false);
}

void ProductionPiecesWidget::on_editPiecesButton_clicked()
{
    // Reached through the button of the strip, which stays enabled without pieces. An edit view
    // with nothing in it would leave the user without a hint, so the message says what to do
    // first.
    if (document().productionPieces->elements.empty()) {
        QMessageBox box(QMessageBox::Critical,
            trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Production Pieces")),
            trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget",
                "No production pieces.\nClick the 'Create piece' button to create production pieces.")),
            QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (mode() == Mode::Edit)
        return;
    // Only the list has a width worth keeping; coming from the strip the older value stays.
    if (mode() == Mode::List && isVisible())
        m_lastWidth = width();
    m_form.collapsedToolBarWidget->hide();
    m_form.listWidget->hide();
    m_form.toolBarWidget->show();
    m_form.horizontalSplitter->show();
    // m_lastModeIsCollapsed is not changed on this way, and so onClose can bring back the mode the
    // user came from.
    emit expand();
}

void ProductionPiecesWidget::onClose()
{
    // Undoes on_editPiecesButton_clicked: the remembered mode appears again, the edit parts go,
    // and the signal asks for the pane to be made small once more.
    m_form.collapsedToolBarWidget->setVisible(m_lastModeIsCollapsed);
    m_form.listWidget->setVisible(!m_lastModeIsCollapsed);
    m_form.toolBarWidget->hide();
    m_form.horizontalSplitter->hide();
    emit collapse();
}

void ProductionPiecesWidget::on_tabBar_currentChanged(int index)
{
    // The tools work in the 2D drawing only, so their bar is disabled on the 3D tab. The tab
    // number serves directly as page number, which holds because tabs and pages are added in the
    // same order.
    m_form.toolBarWidget->setEnabled(index == 0);
    m_form.stackedWidget->setCurrentIndex(index);
}

// ---- document refresh

void ProductionPiecesWidget::onDrawingChanged(int drawing)
{
    // Tests just the drawing that changed. The pieces are the same as before, so it is enough to
    // renew rows and warnings without collecting areas or rebuilding solids.
    m_warnings.update(document(), [drawing](int d) { return d == drawing; });
    rebuildRows();
    updateWarnings();
    m_form.actionSelect->trigger();
}

// Returns the shape area and the area of the bounding box. The first is optional: it is empty for
// a sketch without a closed outline, and ShapeAreaSum names such pieces instead of counting them
// as zero.
std::pair<std::optional<double>, double> ProductionPiecesWidget::pieceAreas(int index)
{
    const auto& pieces = document().productionPieces->elements;
    // An index outside the list and a piece without a sketch both give zero areas, so callers need
    // no test of their own.
    if (index < 0 || static_cast<size_t>(index) >= pieces.size() || !pieces[static_cast<size_t>(index)].sketch)
        return { 0.0, 0.0 };
    const Tqn::SketchList::Element& piece = pieces[static_cast<size_t>(index)];
    // Brings tiny angles such as 5e-13 to exactly 0, since the cache below compares angles without
    // any tolerance.
    const double angle = std::fabs(piece.boundingBoxAngle) <= kNoTurn ? 0.0 : piece.boundingBoxAngle;
    // The address can serve as key because the entry holds a share in the sketch: as long as the
    // entry exists, no other sketch can be created at that address. A changed piece gets a new
    // sketch object and therefore a new entry.
    const auto found = m_areaCache.constFind(piece.sketch.get());
    // Two pieces may share a sketch with different boxes: the box is part of the key.
    if (found != m_areaCache.constEnd() && Ulv::exactlyEqual(found->angle, angle)
        && Ulv::exactlyEqual(found->offset, piece.boundingBoxOffset))
        return found->areas;
    AreaEntry entry;
    entry.sketch = piece.sketch;
    entry.angle = angle;
    entry.offset = piece.boundingBoxOffset;
    entry.areas = { shapeArea(*piece.sketch), piece.sketch->boundingRectangleArea(angle, piece.boundingBoxOffset) };
    // There is one entry for each sketch, so two pieces that share a sketch but differ in their
    // boxes replace each other's entry and are worked out again. The result stays right; only time
    // is lost. Entries otherwise leave the cache when reset or reloadLibrary clears it.
    m_areaCache.insert(piece.sketch.get(), entry);
    return entry.areas;
}

void ProductionPiecesWidget::rebuildRows()
{
    // New rows make the tables drop or change their selection, and the signal would carry this to
    // the mediator as if the user had clicked. The guard blocks that until updateSelection, called
    // last, puts the mediator's selection back into the tables and lifts it.
    m_selectionGuard = true;
    m_model->setPieces(*document().productionPieces, m_warnings);
    updateSelection();
}

void ProductionPiecesWidget::updatePieces()
{
    // The full refresh after the pieces changed: title and button, rows with the selection, sketch
    // information, warnings and the drawing. The warnings must have been updated before the call,
    // since rows and menu read m_warnings.
    Form& f = m_form;
    const auto& pieces = document().productionPieces->elements;
    const int count = static_cast<int>(pieces.size());
    // The button picture is painted by hand, so it is renewed only when the number on it changes.
    if (count != m_shownPieceCount) {
        f.titleLabel->setText(
            trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Production Pieces (%1)")).arg(count));
        f.editPiecesButton->setIcon(QIcon(piecesButtonPixmap(count)));
        f.editPiecesButton_2->setEnabled(count > 0);
        m_shownPieceCount = count;
    }
    rebuildRows();

    std::vector<SketchAreaEntry> entries;
    // The entries hand raw pointers to the information widget, and this list holds shares in the
    // same sketches to keep them alive.
    std::vector<std::shared_ptr<const Tqn::Sketch>> held;
    for (int i = 0; i < count; ++i) {
        const Tqn::SketchList::Element& piece = pieces[static_cast<size_t>(i)];
        // Unused pieces do not count for the sketch information, nor do those without a sketch.
        if (!isPieceUsed(piece) || !piece.sketch)
            continue;
        const auto [area, boxArea] = pieceAreas(i);
        entries.push_back(SketchAreaEntry { piece.sketch.get(), area, boxArea, piece.name });
        held.push_back(piece.sketch);
    }
    f.sketchInfoWidget->setSketches(entries);
    // Replaced only after the widget has received the new entries, so the sketches it showed until
    // then were not deleted under it.
    m_infoSketches = std::move(held);
    // Records the sketch of every piece, used or not and also when null, so that positions match
    // the piece list. refreshAfterToolEdit compares against this record.
    m_shownSketches.clear();
    for (const Tqn::SketchList::Element& piece : pieces)
        m_shownSketches.push_back(piece.sketch);

    updateWarnings();
    f.viewWidget->update();
}

QPixmap ProductionPiecesWidget::piecesButtonPixmap(int count) const
{
    // The three source pictures are loaded at the first call and kept. This const method has to
    // write members for that; the pane itself is not a const object, so the cast is allowed.
    auto& self = const_cast<ProductionPiecesWidget&>(*this);
    if (m_piecesImage.isNull()) {
        self.m_piecesImage = drawPixmap(QStringLiteral("production_pieces.png"), kToolIconSize);
        self.m_greenBall = ballPixmap(QStringLiteral("green_ball.png"), QColor(40, 170, 60), kToolIconSize);
        self.m_orangeBall = ballPixmap(QStringLiteral("orange_ball.png"), QColor(240, 140, 20), kToolIconSize);
    }
    // The upper square holds the picture of the pieces, the lower one a ball with the count. The
    // size equals the icon size set in the constructor, so the button does not scale it.
    QPixmap pixmap(kToolIconSize, 2 * kToolIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(QRect(0, 0, kToolIconSize, kToolIconSize), m_piecesImage);
    // Orange tells that there are no pieces yet, green that there is at least one.
    p.drawPixmap(QRect(0, kToolIconSize, kToolIconSize, kToolIconSize), count != 0 ? m_greenBall : m_orangeBall);
    QFont font = m_form.editPiecesButton->font();
    font.setPointSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, kToolIconSize, kToolIconSize - 1, kToolIconSize - 1), Qt::AlignCenter, QString::number(count));
    return pixmap;
}

void ProductionPiecesWidget::updateSelection()
{
    Form& f = m_form;
    // Carries the selection one way, from the mediator to the widgets; the way back from a click
    // is onCurrentRowChanged. The value is negative when there is no single selected piece, and
    // then the tables show no selection.
    const int selected = m_mediator->selectedPiece();
    m_selectionGuard = true;
    for (QTableView* table : { f.piecesTableView, f.piecesTableView_2 }) {
        QItemSelectionModel* model = table->selectionModel();
        // The row is checked against the model rather than the document, as the model may still
        // hold the rows of an earlier entry when a selection changes between two refreshes.
        if (selected < 0 || selected >= m_model->rowCount())
            model->clearSelection();
        else
            model->select(m_model->index(selected, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Lifted without looking at its earlier value, which also ends the guard that rebuildRows set.
    m_selectionGuard = false;

    const auto& pieces = document().productionPieces->elements;
    if (selected >= 0 && static_cast<size_t>(selected) < pieces.size())
        m_previewSketch = pieces[static_cast<size_t>(selected)].sketch;
    else
        m_previewSketch.reset();
    // The preview gets a raw pointer, and m_previewSketch keeps that sketch alive even when the
    // document moves on. With nothing selected it gets null and must be repainted to become empty.
    f.piecePreviewWidget->setSketch(m_previewSketch.get());
    f.piecePreviewWidget->update();
    updateAreaLabels();
    setView3DSelection(selected);
}

void ProductionPiecesWidget::updateAreaLabels()
{
    Form& f = m_form;
    const auto& pieces = document().productionPieces->elements;
    // The shape areas summed over the pieces that have a closed outline, and the others named,
    // as the quote names them where it leaves their stone out.
    const auto add = [this, &pieces](ShapeAreaSum& sum, size_t i) {
        const auto [area, boxArea] = pieceAreas(static_cast<int>(i));
        sum.add(area, boxArea, pieces[i].name);
    };
    // A dash stands for no value in the first column: when there are no pieces or none is
    // selected. The column of the used pieces has no dash and shows the sums as they come out.
    if (pieces.empty()) {
        f.pieceShapeAreaLabel->setText(QStringLiteral("-"));
        f.pieceBoxAreaLabel->setText(QStringLiteral("-"));
    }
    else {
        ShapeAreaSum selected;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Asks each piece instead of using selectedPiece, so the figures cover all selected
            // pieces when there are several.
            if (m_mediator->isSelected(static_cast<int>(i)))
                add(selected, i);
        }
        f.pieceShapeAreaLabel->setText(selected.isEmpty() ? QStringLiteral("-") : shapeAreaText(selected));
        f.pieceBoxAreaLabel->setText(selected.isEmpty() ? QStringLiteral("-") : areaText(selected.boundingArea));
    }
    ShapeAreaSum used;
    // This sum depends on the use flag and not on the selection, but it is formed here as well,
    // because one function fills all four labels. The cached areas keep that cheap.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (isPieceUsed(pieces[i]))
            add(used, i);
    }
    f.totalShapeAreaLabel->setText(shapeAreaText(used));
    f.totalBoxAreaLabel->setText(areaText(used.boundingArea));
}

void ProductionPiecesWidget::updateWarnings()
{
    // Clearing also deletes the actions, as the menu owns those it made from a text. The menu is
    // built anew with each refresh, so the piece numbers in it fit the entry shown.
    m_warningsMenu->clear();
    const std::vector<PieceWarning> warnings = usedPieceWarnings(*document().productionPieces, m_warnings);
    for (const PieceWarning& warning : warnings) {
        // Menu texts take "&" as a shortcut mark: a name must show as typed.
        QString text = warning.text;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = m_warningsMenu->addAction(text);
        // Tool tips may be read as rich text, so the name is escaped here; a piece called "a<b"
        // would otherwise lose part of its name.
        action->setToolTip(warning.text.toHtmlEscaped());
        // onWarningTriggered reads this number back to find the piece.
        action->setData(warning.piece);
    }
    const int count = static_cast<int>(warnings.size());
    const QString title = warningsTitle(count);
    m_form.warningsButton->setToolTip(title);
    m_form.warningsButton_2->setText(title);
    // The whole row with button and help mark disappears when there is nothing to report, in both
    // modes.
    m_form.warningsWidget->setVisible(count > 0);
    m_form.warningsWidget_2->setVisible(count > 0);
}

// ---- commits

bool ProductionPiecesWidget::modify(const std::function<bool(DrawingData&)>& change)
{
    // The common way for all commits of the pane. When the change is refused, the document is as
    // before and the views still fit it, so no refresh follows.
    if (!m_history->modify(change))
        return false;
    // Only new piece sketches are tested: the drawings did not change.
    m_warnings.update(document(), [](int) { return false; });
    // Runs after the warnings were updated, because the rows and the menu are built from them; the
    // solids follow last, from the same committed entry.
    updatePieces();
    updateView3DSolids();
    return true;
}

bool ProductionPiecesWidget::modifyPiece(int index, const std::function<bool(Tqn::SketchList::Element&)>& change)
{
    return modify([index, &change](DrawingData& doc) {
        // Tested inside the commit, on the document being changed, and before write() is called,
        // so a wrong row ends without touching the piece list.
        if (index < 0 || static_cast<size_t>(index) >= doc.productionPieces->elements.size())
            return false;
        return change(doc.productionPieces.write().elements[static_cast<size_t>(index)]);
    });
}

void ProductionPiecesWidget::showCritical(const QString& text)
{
    QMessageBox box(QMessageBox::Critical,
        trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Production Pieces")), text, QMessageBox::Ok,
        this);
    // Piece names are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ProductionPiecesWidget::onRenamePiece(int row, const QString& name)
{
    // Tested before the commit, so a refused name leaves neither an undo step nor a changed row.
    if (isPieceNameTaken(*document().productionPieces, row, name)) {
        showCritical(duplicatePieceNameMessage(name));
        return;
    }
    // Piece names are stored as UTF-8, so the text is converted once here and then assigned inside
    // the commit.
    const std::string utf8 = name.toStdString();
    modifyPiece(row, [&utf8](Tqn::SketchList::Element& piece) {
        piece.name = utf8;
        return true;
    });
    // Ends a tool that was started on the entry before this commit; the other slots that commit do
    // the same.
    m_form.actionSelect->trigger();
}

std::shared_ptr<const Tqn::Material> ProductionPiecesWidget::findMaterial(const QByteArray& id) const
{
    // The empty id belongs to the choice without material, so null is a regular answer and not a
    // failed search.
    if (id.isEmpty())
        return nullptr;
    const Tqn::LibraryId wanted = Tqn::LibraryId::fromByteArray(id);
    const DrawingData& doc = document();
    // The document is searched before the library, first the drawings, then the pieces. A material
    // already in use is shared again, so a piece gets the same object as its drawing even if the
    // library has since changed or lacks it.
    for (const DrawingData::DrawingPtr& drawing : doc.drawings) {
        const auto& material = drawing->sketch->material;
        if (material && material->id == wanted)
            return material;
    }
    for (const Tqn::SketchList::Element& piece : doc.productionPieces->elements) {
        const auto& material = piece.sketch ? piece.sketch->material : nullptr;
        if (material && material->id == wanted)
            return material;
    }
    if (const auto database = currentLibrary()) {
        Tqn::Material found = database->itemById(wanted);
        // The id of the result is compared as well, because the lookup returns a value and not a
        // pointer that could be null. An item number of zero is turned away, as a default item
        // could match it.
        if (found.id == wanted && wanted.item != 0)
            return std::make_shared<Tqn::Material>(std::move(found));
    }
    return nullptr;
}

void ProductionPiecesWidget::onSetMaterial(int row, const QByteArray& id)
{
    // The document shares materials, it never changes one in place.
    auto material = std::const_pointer_cast<Tqn::Material>(findMaterial(id));
    modify([row, &material](DrawingData& doc) {
        if (row < 0 || static_cast<size_t>(row) >= doc.productionPieces->elements.size())
            return false;
        // mutableSketch gives the piece a sketch of its own before the material is set, so other
        // pieces and earlier history entries keep theirs. A null material removes the present one.
        doc.productionPieces.write().mutableSketch(static_cast<size_t>(row)).material = material;
        return true;
    });
    m_form.actionSelect->trigger();
}

void ProductionPiecesWidget::onUsePiece(int row, bool use)
{
    // Changes only a flag and leaves the sketch object alone. refreshAfterToolEdit, which compares
    // sketches, would not notice this, but the refresh in modify covers it.
    modifyPiece(row, [use](Tqn::SketchList::Element& piece) {
        setPieceUsed(piece, use);
        return true;
    });
    m_form.actionSelect->trigger();
}

void ProductionPiecesWidget::onRemovePieceClicked(int row)
{
    const auto& pieces = document().productionPieces->elements;
    // Tested before the question because the name of the piece is part of it. onRemovePiece tests
    // the row once more when it commits, after the box has been open for some time.
    if (row < 0 || static_cast<size_t>(row) >= pieces.size())
        return;
    // The bin sits in every row beside the name: a click meant for the row must not take the
    // piece away unasked.
    QMessageBox box(QMessageBox::Question,
        trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Production Pieces")),
        trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Delete the production piece \"%1\"?"))
            .arg(QString::fromStdString(pieces[static_cast<size_t>(row)].name)),
        QMessageBox::Yes | QMessageBox::No, this);
    // Piece names are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Enter or a hasty key press answers No, so the piece stays unless the user chooses Yes.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes)
        onRemovePiece(row);
    else
        m_form.actionSelect->trigger();
}

void ProductionPiecesWidget::onRemovePiece(int row)
{
    modify([this, row](DrawingData& doc) {
        if (row < 0 || static_cast<size_t>(row) >= doc.productionPieces->elements.size())
            return false;
        // The rows behind the removed one move up: without row 1, the piece at row 2 becomes row
        // 1. A selection kept by number would point to another piece, so it is cleared in the same
        // commit.
        doc.removeProductionPiece(row);
        // The shown selection follows in updatePieces, on the committed entry.
        m_mediator->selection().clear();
        return true;
    });
    m_form.actionSelect->trigger();
}

// ---- selection

void ProductionPiecesWidget::onCurrentRowChanged(const QItemSelection& selected)
{
    // Signals caused by updateSelection or by new rows end here. Without this the tables would
    // write back to the mediator what it has just told them, or the empty selection of a model
    // being refilled.
    if (m_selectionGuard)
        return;
    const QModelIndexList indexes = selected.indexes();
    // An empty list means the row was deselected. Otherwise all indexes belong to one row, as
    // whole rows are selected, so the first one is enough.
    if (indexes.isEmpty() || !indexes.first().isValid())
        m_mediator->clearSelection();
    else
        m_mediator->selectOnly(indexes.first().row());
    m_form.viewWidget->update();
    // A new selection ends the running tool, which may have been working on the piece selected
    // before.
    m_form.actionSelect->trigger();
}

void ProductionPiecesWidget::onWarningTriggered(QAction* action)
{
    if (action == nullptr)
        return;
    bool ok = false;
    const int piece = action->data().toInt(&ok);
    const DrawingData& doc = document();
    // The menu can be older than the document, so the stored number is checked against the present
    // list before it is used.
    if (!ok || piece < 0 || static_cast<size_t>(piece) >= doc.productionPieces->elements.size())
        return;
    m_mediator->selectOnly(piece);
    const std::vector<int32_t>& toDrawing = *doc.productionPieceToDrawingIndex;
    // A piece may have no drawing: the table can be too short or hold a negative number. Then the
    // piece is selected and the drawing shown stays as it is.
    if (static_cast<size_t>(piece) < toDrawing.size() && toDrawing[static_cast<size_t>(piece)] >= 0)
        emit currentDrawingIndexChanged(toDrawing[static_cast<size_t>(piece)]);
}

// ---- keys

void ProductionPiecesWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        // Deletes without a question, unlike the bin in the rows. With no selection nothing is
        // committed, so no empty undo step appears.
        if (m_mediator->selectionState() != ProductionPiecesMediator::NoneSelected) {
            modify([this](DrawingData& doc) {
                // Counts down because each removal shifts the pieces behind it. With 1 and 3
                // selected, 3 goes first and 1 keeps its number; counting up, the old piece 4
                // would stand at 3 when its turn came. The selection still holds the old numbers,
                // so it is cleared only after the loop.
                for (int i = static_cast<int>(doc.productionPieces->elements.size()) - 1; i >= 0; --i) {
                    if (m_mediator->isSelected(i))
                        doc.removeProductionPiece(i);
                }
                m_mediator->selection().clear();
                return true;
            });
            m_form.actionSelect->trigger();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Tqn::Shapes2DWidget* view = m_form.viewWidget;
        // The running tool is asked first. A state of another kind gives null here and is treated
        // like a tool that did not handle the key.
        auto* state = dynamic_cast<ProductionPiecesState*>(&view->state());
        std::unique_ptr<Tqn::Shapes2DWidget::State> next;
        if (state != nullptr && state->onEscape(next)) {
            if (next)
                view->setState(std::move(next));
            // The user may be holding Ctrl or Shift while pressing Escape; the state now in the
            // view learns this at once and not at the next key change.
            view->updateStateForModifiers(QApplication::keyboardModifiers());
        }
        else {
            m_form.actionSelect->trigger();
        }
        // Both keys are accepted in each case, even when nothing was done, so they do not travel
        // on to the parent widget.
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool ProductionPiecesWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.viewWidget) {
        // The filter runs before the view handles the event, so the document is not changed yet.
        // The zero timer puts the check into the event loop, after the tool has finished. Mouse
        // moves are left out: a drag changes the placement of a piece, which neither rows nor
        // areas show. The event itself is passed on.
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::KeyPress)
            QTimer::singleShot(0, this, [this] { refreshAfterToolEdit(); });
    }
    return QFrame::eventFilter(watched, event);
}

void ProductionPiecesWidget::refreshAfterToolEdit()
{
    const auto& pieces = document().productionPieces->elements;
    // The sizes are compared first, so the loop never reads past the shorter list. Objects are
    // compared, not contents: a tool gives the piece a private copy before changing its sketch, so
    // a new address means a change.
    bool same = pieces.size() == m_shownSketches.size();
    for (size_t i = 0; same && i < pieces.size(); ++i)
        same = pieces[i].sketch == m_shownSketches[i];
    // Most presses and keys change no sketch; leaving here spares them the full refresh.
    if (same)
        return;
    // The drawings did not change: only the new piece sketches are tested.
    m_warnings.update(document(), [](int) { return false; });
    // Also records the new sketches in m_shownSketches, so the next check compares against them.
    updatePieces();
    updateView3DSolids();
}

// ---- tools

const ProductionPiecesState& ProductionPiecesWidget::currentState()
{
    // Gives the next tool its view and mediator. The reference points into the state being
    // replaced, so it may be used for building the new state but not after setState.
    const auto* state = dynamic_cast<const ProductionPiecesState*>(&m_form.viewWidget->state());
    return state != nullptr ? *state : *m_baseState;
}

void ProductionPiecesWidget::on_actionSelect_triggered()
{
    // The new state is complete before setState takes it, so the old one is still alive while view
    // and mediator are read from it.
    m_form.viewWidget->setState(std::make_unique<ProductionPiecesDefaultState>(
        currentState(), m_mediator->toolName(ProductionPiecesTools::Select), m_lastUsedActions.get()));
}

bool ProductionPiecesWidget::hasSuitablePiece() const
{
    // The same rule by which the feature tools pick their piece.
    return singleSelectedUsedPiece(*m_mediator) >= 0;
}

void ProductionPiecesWidget::selectPieceFirst(ProductionPiecesTools::Tool tool, void (ProductionPiecesWidget::*slot)())
{
    // The tool starts once a piece was picked, from the event loop rather than from inside
    // the state that is being replaced.
    std::function<void()> restart = [this, slot] { QTimer::singleShot(0, this, slot); };
    // Carries the name of the wanted tool and not of the select tool, so the instruction title
    // tells what the picked piece is for.
    m_form.viewWidget->setState(
        std::make_unique<ProductionPiecesDefaultState>(currentState(), m_mediator->toolName(tool), std::move(restart)));
}

void ProductionPiecesWidget::startDimensionTool(
    ProductionPiecesTools::Tool tool, void (ProductionPiecesWidget::*slot)())
{
    // When the slot runs again after a pick, this test passes: the pick finds only used pieces and
    // selects exactly one, so the tool starts and does not ask a second time.
    if (!hasSuitablePiece()) {
        selectPieceFirst(tool, slot);
        return;
    }
    // The dimension tools share this one state and differ in the builder chosen by the tool number
    // and in the name shown.
    m_form.viewWidget->setState(std::make_unique<ProductionPiecesAddFeatureState>(
        currentState(), m_mediator->toolName(tool), featureControllerBuilder(tool)));
}

void ProductionPiecesWidget::onHorizontalDimension()
{
    // Passes its own address as the slot, so that a pick leads back to the same tool. The five
    // dimension slots below follow the same pattern; a wrong pair would start another tool after
    // the pick.
    startDimensionTool(ProductionPiecesTools::HorizontalDimension, &ProductionPiecesWidget::onHorizontalDimension);
}

void ProductionPiecesWidget::onVerticalDimension()
{
    startDimensionTool(ProductionPiecesTools::VerticalDimension, &ProductionPiecesWidget::onVerticalDimension);
}

void ProductionPiecesWidget::onLinearDimension()
{
    startDimensionTool(ProductionPiecesTools::LinearDimension, &ProductionPiecesWidget::onLinearDimension);
}

void ProductionPiecesWidget::onArcLengthDimension()
{
    startDimensionTool(ProductionPiecesTools::ArcLength, &ProductionPiecesWidget::onArcLengthDimension);
}

void ProductionPiecesWidget::onRadiusDimension()
{
    startDimensionTool(ProductionPiecesTools::Radius, &ProductionPiecesWidget::onRadiusDimension);
}

void ProductionPiecesWidget::onAngleDimension()
{
    startDimensionTool(ProductionPiecesTools::Angle, &ProductionPiecesWidget::onAngleDimension);
}

void ProductionPiecesWidget::onTextLabel()
{
    if (!hasSuitablePiece()) {
        selectPieceFirst(ProductionPiecesTools::TextBox, &ProductionPiecesWidget::onTextLabel);
        return;
    }
    // After each text box the tool starts again for the next one.
    ProductionPiecesTextLabelState::Finished again = [this]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
        // Runs after the finished state has returned from its handler. onTextLabel then checks the
        // selection again and builds a fresh state, since it may have changed with the last text
        // box.
        QTimer::singleShot(0, this, &ProductionPiecesWidget::onTextLabel);
        return nullptr;
    };
    m_form.viewWidget->setState(std::make_unique<ProductionPiecesTextLabelState>(
        currentState(), m_mediator->toolName(ProductionPiecesTools::TextBox), std::move(again)));
}

void ProductionPiecesWidget::onRemoveFeature()
{
    // Without any selection the tool offers the features of every piece.
    if (m_mediator->selectionState() != ProductionPiecesMediator::NoneSelected && !hasSuitablePiece()) {
        // Reached with something selected that the tool cannot use, such as several pieces or one
        // that is not used.
        selectPieceFirst(ProductionPiecesTools::RemoveFeature, &ProductionPiecesWidget::onRemoveFeature);
        return;
    }
    m_form.viewWidget->setState(std::make_unique<ProductionPiecesRemoveFeatureState>(
        currentState(), m_mediator->toolName(ProductionPiecesTools::RemoveFeature)));
}

// ---- 3D preview

void ProductionPiecesWidget::add3DPreview()
{
    // The page count covers the case without OpenGL, where m_view3D stays null although the page
    // with the message is already there. Either way a second call adds nothing.
    if (m_view3D != nullptr || m_form.stackedWidget->count() > 1)
        return;
    // A GL view in a window that cannot show one brings the whole window down when it is
    // painted: without OpenGL the page says so instead.
    if (!openGlAvailable()) {
        auto* page
            = new QLabel(trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "Cannot render 3D pieces.")),
                m_form.stackedWidget);
        page->setObjectName(QStringLiteral("view3DUnavailableLabel"));
        page->setAlignment(Qt::AlignCenter);
        m_form.stackedWidget->addWidget(page);
        // The tab is added right after its page, so both have the same number and the tab leads to
        // the message.
        m_form.tabBar->addTab(trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "3D preview")));
        return;
    }
    // A click names a sketch object: the piece that holds it now, if any, becomes the selection.
    m_view3D = new ProductionPieces3DWidget(
        m_history,
        [this](const Tqn::Sketch* sketch) {
            const auto& pieces = document().productionPieces->elements;
            for (size_t i = 0; i < pieces.size(); ++i) {
                // The null test comes first, as a click beside the solids would otherwise match a
                // piece that has no sketch. When no piece holds the sketch any more, the selection
                // stays as it is.
                if (sketch != nullptr && pieces[i].sketch.get() == sketch) {
                    m_mediator->selectOnly(static_cast<int>(i));
                    return;
                }
            }
        },
        m_form.stackedWidget);
    m_view3D->setObjectName(QStringLiteral("view3DWidget"));
    m_form.stackedWidget->addWidget(m_view3D);
    m_form.tabBar->addTab(trCode(QT_TRANSLATE_NOOP("DrawingModule::ProductionPiecesWidget", "3D preview")));
    // The view may be created long after the document was loaded and a piece was selected, so it
    // is brought up to date by hand here; later changes reach it through the helpers below.
    m_view3D->updateSolids();
    m_view3D->setSelectedPieceIndex(m_mediator->selectedPiece());
}

ProductionPiecesSolidCache* ProductionPiecesWidget::solidCache() const
{
    // Null until add3DPreview has made a view, and also without OpenGL, so a caller has to be
    // ready for that.
    return m_view3D != nullptr ? m_view3D->solidCache() : nullptr;
}

void ProductionPiecesWidget::resetView3D()
{
    // The 3D view is optional, and reset, commits and selection changes call these helpers without
    // knowing whether it exists. The null test sits here so that they need none.
    if (m_view3D != nullptr)
        m_view3D->reset();
}

void ProductionPiecesWidget::updateView3DSolids()
{
    if (m_view3D != nullptr)
        m_view3D->updateSolids();
}

void ProductionPiecesWidget::clearView3DTextures()
{
    if (m_view3D == nullptr)
        return;
    // Dropping the textures does not repaint by itself here, so the update that follows makes the
    // view draw again with the reloaded library.
    m_view3D->clearTextures();
    m_view3D->update();
}

void ProductionPiecesWidget::setView3DSelection(int piece)
{
    if (m_view3D != nullptr)
        m_view3D->setSelectedPieceIndex(piece);
}

} // namespace DrawingModule
