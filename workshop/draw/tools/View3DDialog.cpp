/*
 * Shows the drawings of a document and the measurements behind them as a 3D scene beside two
 * tables, and sends the user's edits out as signals. The current index moves in
 * setCurrentDrawingIndex, while table selections, scene clicks and warnings merely emit
 * currentDrawingIndexChanged and leave it to the receiver to call back. rebuildGlDrawings turns
 * the document into GL objects keyed by object address, and onUpdateGlDrawingsVisibility then
 * decides which of them show. Colours and highlights are callbacks that read the shared Data, so a
 * change of blink phase or colour option needs just a repaint. Visibility bits are the one thing
 * written to the history here.
 */
#include "workshop/draw/tools/View3DDialog.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QActionGroup>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/SnapshotHistory.h"
#include "base/text/HostSettings.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/gl/GlDrawings.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/MeasurementTables.h"
#include "workshop/draw/tools/SolidIntersectionCache.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace DrawingModule {

namespace {

namespace Keys = Workshop::Keys;

constexpr int kDialogLengthType = 11;
// Value of highlightCount at which the blinking stops. It has to stay odd, because an even count
// paints the current drawing highlighted: counts 0, 2 and 4 are lit, 1 and 3 are dark, and 5
// leaves the view in its normal colours. At 333 ms a step the blinking lasts 5 * 333 = 1665 ms.
constexpr int kRestingHighlight = 5;
constexpr int kHighlightIntervalMs = 333;
// A drawing must be thicker than this to get a solid; exactly 0.001 still counts as flat.
constexpr double kMinThickness = 0.001;
constexpr int kSeeThroughAlpha = 170;
const QColor kBlinkColour(255, 255, 0, 255);
const QColor kPlainSolid(204, 153, 102, 255);
// Indexed by the overlap status of a drawing, which solidColor clamps to 0..2, so the length of
// the array and that clamp must change together.
const QColor kOverlapColours[3] = { QColor(102, 192, 48), QColor(204, 40, 40), QColor(229, 137, 0) };
const QColor kPieceSolid(192, 192, 192, 255);

const char* const kBoxStyle = "border: 1px solid rgb(160, 160, 160); background-color: rgb(240, 240, 240);";
const char* const kTableStyle
    = "QTableView {\n\tborder-top: 1px solid rgb(160, 160, 160);\n  selection-background-color: "
      "rgb(105, 169, 211);\n  selection-color: white;\n}";

// Compares the twelve stored elements with a relative tolerance, so large translations and small
// rotation terms are judged alike: 1000 against 1000.0000000001 differs by 1e-13 of its size and
// passes. An element of a that is nearly zero cannot be divided by, so there b must be nearly zero
// too. The negated comparisons make a NaN in b count as different.
bool sameTransform(const Tqn::Transformation3D& a, const Tqn::Transformation3D& b)
{
    const double x[12] = { a.m00, a.m01, a.m02, a.m03, a.m10, a.m11, a.m12, a.m13, a.m20, a.m21, a.m22, a.m23 };
    const double y[12] = { b.m00, b.m01, b.m02, b.m03, b.m10, b.m11, b.m12, b.m13, b.m20, b.m21, b.m22, b.m23 };
    for (size_t i = 0; i < 12; ++i) {
        if (std::fabs(x[i]) > 1e-12) {
            if (!(std::fabs(1.0 - y[i] / x[i]) < 1e-12))
                return false;
        }
        else if (!(std::fabs(y[i]) < 1e-12)) {
            return false;
        }
    }
    return true;
}

// Takes the amount off the plane-space z of a world-to-plane map. The callers use the inverse,
// where the effect is the opposite: what is drawn at local z = 0 ends up that far above the plane.
// With an offset of 2 and a thickness of 18, lowering by 20 puts the sketch at plane height 20,
// and lowering by 2 puts the solid's zero at height 2.
Tqn::Transformation3D lowered(Tqn::Transformation3D t, double by)
{
    t.m23 -= by;
    return t;
}

QString joinSizes(const QList<int>& sizes)
{
    QStringList parts;
    for (int s : sizes)
        parts << QString::number(s);
    return parts.join(QLatin1Char(','));
}

// Reverses joinSizes: "200,0" becomes 200 and 0. Empty text must give an empty list, which
// restoreSettings takes as nothing stored; without the early return, split would yield one empty
// part and so a single size of 0. A part that is not a number becomes 0.
QList<int> splitSizes(const QString& text)
{
    QList<int> sizes;
    if (text.isEmpty())
        return sizes;
    for (const QString& part : text.split(QLatin1Char(',')))
        sizes << part.toInt();
    return sizes;
}

// The object name is more than a label: connectSlotsByName matches it against the
// on_<name>_<signal> slots. Auto-default is off so that Enter in one of the value edits does not
// press a button of the dialog, and without a focus policy a click leaves the keyboard focus where
// it was.
QPushButton* flatIconButton(QWidget* parent, const char* objectName, const char* icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFlat(true);
    b->setMaximumSize(24, 24);
    b->setIcon(drawIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QToolButton* iconToolButton(QWidget* parent, const char* objectName, const char* icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setIcon(drawIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame* boxFrame(QWidget* parent, const char* objectName)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(objectName));
    // The style is bound to the frame's own object name. A bare border rule would be inherited by
    // the labels, tables and buttons inside the frame and draw a box around each of them.
    f->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(f->objectName(), QString::fromLatin1(kBoxStyle)));
    return f;
}

} // namespace

struct View3DDialog::Data {
    // One distinct plane on which a measurement is shown. Its position in the model's vector is
    // also the index in the GL ids of its contour, raw and z-value drawings, so entries must not
    // be reordered or erased singly. The used flag is worked out afresh at each visibility update.
    struct PlaneEntry {
        Tqn::Transformation3D plane;
        bool used = true;
    };

    Form form;
    QMenu* warningsMenu = nullptr;
    DrawingHistory* history = nullptr;
    MeasurementsTableModel* measurementsModel = nullptr;
    MeasurementDrawingsTableModel* drawingsModel = nullptr;
    // The drawings that got GL objects in the last rebuild. The pointers serve as keys for finding
    // what has left the document and may outlive their drawings, so they must not be dereferenced.
    std::unordered_set<const DrawingData::Drawing*> drawnDrawings;
    std::unordered_map<const TqnSD::MsrDataModel*, std::vector<PlaneEntry>> measurementPlanes;
    SolidIntersectionCache overlapCache;
    // Reason codes of failed triangulations, with an entry just for drawings whose solid could not
    // be built. The warnings menu is generated from this map.
    std::unordered_map<const DrawingData::Drawing*, int> triangulationErrors;
    std::optional<int> currentDrawingIndex;
    QTimer highlightTimer;
    int highlightCount = kRestingHighlight;
    bool solidIntersections = false;
    bool transparentView = false;
    PlanesAngleWidget* planesAngleWidget = nullptr;
    ProductionPiecesSolidCache* solidCache = nullptr;
    Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // The values the edits were given, to tell a real change from a repeated one.
    double shownOffset = 0.0;
    double shownThickness = 0.0;

    const DrawingData& document() const { return history->current(); }
    // Looks the drawing up anew at each call, because the history may hold a different document by
    // then. Gives null when no index is set or when the index lies outside the present document,
    // so callers have to check.
    const DrawingData::Drawing* currentDrawing() const
    {
        if (!currentDrawingIndex)
            return nullptr;
        const auto& drawings = document().drawings;
        const int i = *currentDrawingIndex;
        return i >= 0 && static_cast<size_t>(i) < drawings.size() ? drawings[static_cast<size_t>(i)].get() : nullptr;
    }
};

const View3DDialog::Kinds& View3DDialog::kinds()
{
    // The kinds are drawn once per process and shared by all dialogs, which keeps the ids stable
    // between adding, showing and removing an object. The separate kinds also let one drawing own
    // a sketch and a solid although both ids carry the same address.
    static const Kinds k { Tqn::nextDrawingKind(), Tqn::nextDrawingKind(), Tqn::nextDrawingKind(),
        Tqn::nextDrawingKind(), Tqn::nextDrawingKind(), Tqn::nextDrawingKind() };
    return k;
}

// Uses the address as the identity of the object, so an id can be rebuilt at any time without a
// lookup table. The index separates several GL objects of one owner, as with a measurement seen on
// two planes (0 and 1); drawings and pieces use index 0.
Tqn::GlDrawingId View3DDialog::idOf(uint32_t kind, uint32_t index, const void* object)
{
    return { kind, index, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) };
}

View3DDialog::View3DDialog(DrawingHistory* history, ProductionPiecesSolidCache* solidCache, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , d(std::make_unique<Data>())
{
    d->history = history;
    d->solidCache = solidCache;
    d->warningsMenu = new QMenu(this);
    d->measurementsModel = new MeasurementsTableModel(this);
    d->drawingsModel = new MeasurementDrawingsTableModel(this, this);

    // From here on the form's pointers are valid. The steps below need the widgets and actions it
    // creates, and the models have to exist before the tables receive them.
    buildForm();
    Form& f = d->form;
    f.warningsButton->setMenu(d->warningsMenu);
    f.viewWidget->setLightMode(1);
    f.viewWidget->setOriginVisible(false);

    for (Tqn::ValueEdit* edit : { f.planeOffsetEdit, f.thicknessEdit }) {
        edit->setFormatter(&d->formatter);
        edit->setType(kDialogLengthType);
    }
    Tqn::ValueRange thicknessRange;
    thicknessRange.min = Tqn::Value::fromDecimal(0.0);
    thicknessRange.maxMode = 2;
    f.thicknessEdit->setRange(thicknessRange);
    const QString unit = QString::fromStdString(d->formatter.unitText(kDialogLengthType));
    f.planeOffsetUnitLabel->setText(unit);
    f.thicknessUnitLabel->setText(unit);
    // The popup asks for the current index through a callback instead of holding a copy. It is a
    // plain child outside the layouts, so placePlaneAnglePopup has to position it, both when it is
    // shown and after a resize.
    d->planesAngleWidget = new PlanesAngleWidget([this] { return d->currentDrawingIndex; }, this);
    d->planesAngleWidget->hide();

    for (QTableView* table : { f.measurementsTableView, f.drawingsTableView }) {
        table->setModel(table == f.measurementsTableView ? static_cast<QAbstractItemModel*>(d->measurementsModel)
                                                         : static_cast<QAbstractItemModel*>(d->drawingsModel));
        // Resize modes can be set just for sections that exist, so this has to follow setModel.
        // The name column takes the remaining width and the others fit their contents.
        for (int c = 1; c < table->model()->columnCount(); ++c)
            table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        table->setItemDelegate(new NoVisibleFocusItemDelegate(table));
    }
    connect(
        f.measurementsTableView, &QTableView::clicked, d->measurementsModel, &MeasurementsTableModel::onItemClicked);
    connect(f.drawingsTableView, &QTableView::clicked, d->drawingsModel, &MeasurementDrawingsTableModel::onItemClicked);
    d->highlightTimer.setInterval(kHighlightIntervalMs);

    // The cache of piece solids is optional. Without it the production pieces entry is also left
    // out of the menu and of its setting.
    if (d->solidCache) {
        connect(d->solidCache, &ProductionPiecesSolidCache::solidAdded, this, &View3DDialog::onPieceSolidAdded);
        connect(d->solidCache, &ProductionPiecesSolidCache::solidRemoved, this, &View3DDialog::onPieceSolidRemoved);
    }
    // setModel gives a view a new selection model, so these two connections must come after the
    // loop above; made earlier, they would hang on an object the view no longer uses.
    connect(f.measurementsTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &View3DDialog::onCurrentMeasurementChanged);
    connect(f.drawingsTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &View3DDialog::onCurrentDrawingChanged);
    connect(d->measurementsModel, &MeasurementsTableModel::renameMeasurement, this, &View3DDialog::renameMeasurement);
    connect(
        d->measurementsModel, &MeasurementsTableModel::showMeasurementInfo, this, &View3DDialog::onShowMeasurementInfo);
    connect(d->measurementsModel, &MeasurementsTableModel::toggleMeasurementVisibility, this,
        &View3DDialog::onToggleMeasurementVisibility);
    connect(d->drawingsModel, &MeasurementDrawingsTableModel::renameDrawing, this, &View3DDialog::renameDrawing);
    connect(d->drawingsModel, &MeasurementDrawingsTableModel::toggleDrawingVisibility, this,
        &View3DDialog::onToggleDrawingVisibility);
    connect(d->drawingsModel, &MeasurementDrawingsTableModel::changePlaneOffset, this,
        &View3DDialog::changeDrawingPlaneOffset);
    connect(
        d->drawingsModel, &MeasurementDrawingsTableModel::changeThickness, this, &View3DDialog::changeDrawingThickness);
    connect(d->warningsMenu, &QMenu::triggered, this, &View3DDialog::onWarningTriggered);
    connect(f.helpLabel, &QLabel::linkActivated, this, &View3DDialog::showHelp);
    connect(f.alignToPlaneButton, &QPushButton::clicked, this, [this] { resetView(); });
    connect(f.zoomToFitButton, &QPushButton::clicked, f.viewWidget, &Tqn::OpenGlViewWidget::zoomAll);
    connect(f.viewWidget, &Tqn::OpenGlViewWidget::drawingHovered, this, &View3DDialog::onDrawingHovered);
    connect(f.viewWidget, &Tqn::OpenGlViewWidget::drawingClicked, this, &View3DDialog::onDrawingClicked);
    connect(&d->highlightTimer, &QTimer::timeout, this, &View3DDialog::onHighlightChanged);

    // The view options.
    auto* group = new QActionGroup(this);
    // The display modes exclude one another: checking one unchecks the one before. The production
    // pieces action joins the group only when there is a cache to show pieces from.
    group->setExclusive(true);
    f.viewFilterMenu->addAction(f.actionShowLinesOnly);
    group->addAction(f.actionShowLinesOnly);
    if (d->solidCache) {
        f.viewFilterMenu->addAction(f.actionShowProductionPieces);
        group->addAction(f.actionShowProductionPieces);
    }
    f.viewFilterMenu->addAction(f.actionShowSolids);
    group->addAction(f.actionShowSolids);
    f.solidOptionsMenu = f.viewFilterMenu->addMenu(tr("Solid options"));
    f.solidOptionsMenu->addAction(f.actionSolidIntersections);
    f.solidOptionsMenu->addAction(f.actionTransparentView);
    f.solidOptionsMenu->addAction(f.actionIgnoreProfiles);
    f.viewFilterMenu->addSeparator();
    // Hooked to toggled and not to triggered, because solids are also switched off by choosing
    // another mode. The group then unchecks the action in code, which emits toggled but not
    // triggered.
    auto syncSolidOptions = [this] { d->form.solidOptionsMenu->setEnabled(d->form.actionShowSolids->isChecked()); };
    connect(f.actionShowSolids, &QAction::toggled, this, syncSolidOptions);
    auto syncZValueActions = [this] {
        const bool raw = d->form.actionShowRaw->isChecked();
        d->form.actionShowZValuesFirstContour->setEnabled(raw);
        d->form.actionShowZValues->setEnabled(raw);
    };
    connect(f.actionShowRaw, &QAction::toggled, this, syncZValueActions);
    // triggered fires on a user's choice and not on setChecked, so restoring the settings below
    // does not run a visibility update for each action.
    for (QAction* a : { f.actionShowLinesOnly, f.actionShowProductionPieces, f.actionShowSolids, f.actionShowRaw,
             f.actionShowInterpolated })
        connect(a, &QAction::triggered, this, &View3DDialog::onUpdateGlDrawingsVisibility);

    // Restoring emits toggled just for actions whose state really changes, hence the two explicit
    // sync calls after it: an action that keeps its initial state would otherwise leave its
    // dependent entries with the wrong enabled state.
    restoreSettings();
    syncSolidOptions();
    syncZValueActions();
    // An explicit minimum width takes the place of the one derived from the text. The label later
    // shows a measurement's name, and a long name would otherwise keep the user from narrowing the
    // left pane.
    f.drawingsLabel->setMinimumWidth(QFontMetrics(f.drawingsLabel->font()).boundingRect(tr("Drawings")).width() + 1);
    // Nobody outside can have connected to editMeasurement while the constructor runs, so the
    // button starts disabled. It is judged again whenever the current measurement or drawing is
    // set.
    updateEditButton();
    // Connects the on_<name>_<signal> slots by object name, so it must follow buildForm, where the
    // children get their names. Renaming a widget or action without its slot breaks the connection
    // without a compile error. Coming after restoreSettings, it also keeps those slots from
    // reacting to the restored values.
    QMetaObject::connectSlotsByName(this);
}

View3DDialog::~View3DDialog()
{
    // The values are read from the widgets, which the base class destroys after this body, so
    // saving belongs here.
    saveSettings();
    // The GL drawings go before the view's own teardown while the data is still whole.
    d->form.viewWidget->removeAllDrawings();
}

// Creates the widgets and actions and gives them their layout and texts, but sets no models and
// makes no connections; the constructor does that next. The object names given here are part of
// the wiring, since connectSlotsByName and the style sheets refer to them.
void View3DDialog::buildForm()
{
    Form& f = d->form;
    setObjectName(QStringLiteral("View3DDialog"));
    resize(800, 600);
    setWindowTitle(tr("2D3D View"));
    setStyleSheet(QStringLiteral(
        "#View3DDialog { background-color: rgb(0, 132, 132); }\nQSplitter::handle { background-color: transparent; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(4, 4, 4, 4);
    f.horizontalSplitter = new QSplitter(Qt::Horizontal, this);
    f.horizontalSplitter->setObjectName(QStringLiteral("horizontalSplitter"));
    f.horizontalSplitter->setHandleWidth(4);
    f.horizontalSplitter->setChildrenCollapsible(false);
    outer->addWidget(f.horizontalSplitter);

    f.verticalSplitter = new QSplitter(Qt::Vertical, f.horizontalSplitter);
    f.verticalSplitter->setObjectName(QStringLiteral("verticalSplitter"));
    f.verticalSplitter->setHandleWidth(4);
    f.verticalSplitter->setChildrenCollapsible(false);

    auto tableOf = [](QWidget* parent, const char* name) {
        auto* t = new QTableView(parent);
        t->setObjectName(QString::fromLatin1(name));
        t->setStyleSheet(QString::fromLatin1(kTableStyle));
        t->setFrameShape(QFrame::NoFrame);
        t->setMinimumWidth(150);
        t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        t->setShowGrid(false);
        t->setWordWrap(false);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        // The minimum section size is lowered so that narrow columns and flat rows are possible.
        // Both headers start hidden; setShowAllThicknesses brings the horizontal one back when the
        // value columns are shown.
        t->horizontalHeader()->setMinimumSectionSize(22);
        t->verticalHeader()->setMinimumSectionSize(22);
        return t;
    };

    QFrame* measurements = boxFrame(f.verticalSplitter, "verticalFrame");
    auto* mLayout = new QVBoxLayout(measurements);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    auto* mTitle = new QHBoxLayout();
    mTitle->setSpacing(6);
    mTitle->setContentsMargins(6, 6, 6, 6);
    mTitle->addWidget(new QLabel(tr("Measurements"), measurements));
    mTitle->addStretch();
    f.editMeasurementButton = flatIconButton(measurements, "editMeasurementButton", "cad.png");
    f.editMeasurementButton->setToolTip(tr("Edit measurement"));
    f.editMeasurementButton->setWhatsThis(tr("Edit the selected measurement in the Tracelon Edit."));
    mTitle->addWidget(f.editMeasurementButton);
    mLayout->addLayout(mTitle);
    f.measurementsTableView = tableOf(measurements, "measurementsTableView");
    mLayout->addWidget(f.measurementsTableView);

    QFrame* drawings = boxFrame(f.verticalSplitter, "verticalFrame_3");
    auto* dLayout = new QVBoxLayout(drawings);
    dLayout->setContentsMargins(0, 0, 0, 0);
    dLayout->setSpacing(0);
    auto* dTitle = new QHBoxLayout();
    dTitle->setContentsMargins(6, 6, 6, 6);
    f.drawingsLabel = new QLabel(tr("Drawings"), drawings);
    f.drawingsLabel->setObjectName(QStringLiteral("drawingsLabel"));
    dTitle->addWidget(f.drawingsLabel);
    dLayout->addLayout(dTitle);
    f.drawingsTableView = tableOf(drawings, "drawingsTableView");
    f.drawingsTableView->horizontalHeader()->setHighlightSections(false);
    dLayout->addWidget(f.drawingsTableView, 1);
    auto* thicknessFrame = new QFrame(drawings);
    thicknessFrame->setObjectName(QStringLiteral("thicknessFrame"));
    thicknessFrame->setStyleSheet(QStringLiteral("#thicknessFrame {\n\tborder-top: 1px solid rgb(160, 160, 160);\n}"));
    auto* tLayout = new QHBoxLayout(thicknessFrame);
    tLayout->setContentsMargins(6, 6, 6, 6);
    f.planeDetailsWidget = new QWidget(thicknessFrame);
    f.planeDetailsWidget->setObjectName(QStringLiteral("planeDetailsWidget"));
    auto* grid = new QGridLayout(f.planeDetailsWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    f.planeOffsetEdit = new Tqn::ValueEdit(f.planeDetailsWidget);
    f.planeOffsetEdit->setObjectName(QStringLiteral("planeOffsetEdit"));
    // 60 pixels hold "0.00" only in small fonts: the edits grow to fit a typical value.
    const int valueWidth
        = std::max(60, f.planeDetailsWidget->fontMetrics().horizontalAdvance(QStringLiteral("-0000.00")) + 16);
    f.planeOffsetEdit->setMinimumWidth(valueWidth);
    f.planeOffsetEdit->setMaximumWidth(valueWidth);
    f.planeOffsetUnitLabel = new QLabel(f.planeDetailsWidget);
    f.thicknessEdit = new Tqn::ValueEdit(f.planeDetailsWidget);
    f.thicknessEdit->setObjectName(QStringLiteral("thicknessEdit"));
    f.thicknessEdit->setMinimumWidth(valueWidth);
    f.thicknessEdit->setMaximumWidth(valueWidth);
    f.thicknessUnitLabel = new QLabel(f.planeDetailsWidget);
    grid->addWidget(new QLabel(tr("Plane offset:"), f.planeDetailsWidget), 0, 0);
    grid->addWidget(f.planeOffsetEdit, 0, 1);
    grid->addWidget(f.planeOffsetUnitLabel, 0, 2);
    grid->addWidget(new QLabel(tr("Thickness:"), f.planeDetailsWidget), 1, 0);
    grid->addWidget(f.thicknessEdit, 1, 1);
    grid->addWidget(f.thicknessUnitLabel, 1, 2);
    tLayout->addWidget(f.planeDetailsWidget);
    tLayout->addStretch();
    f.showAllThicknessesButton = new QPushButton(tr("Show all"), thicknessFrame);
    f.showAllThicknessesButton->setObjectName(QStringLiteral("showAllThicknessesButton"));
    f.showAllThicknessesButton->setAutoDefault(false);
    f.showAllThicknessesButton->setWhatsThis(
        tr("Switches the view between displaying the plane offset and thickness in the table versus showing only the "
           "offset and thickness for the selected plane at the bottom."));
    tLayout->addWidget(f.showAllThicknessesButton);
    dLayout->addWidget(thicknessFrame);

    QFrame* scene = boxFrame(f.horizontalSplitter, "verticalFrame_2");
    auto* sLayout = new QVBoxLayout(scene);
    sLayout->setContentsMargins(0, 0, 0, 0);
    sLayout->setSpacing(0);
    auto* tools = new QHBoxLayout();
    tools->setSpacing(6);
    tools->setContentsMargins(6, 6, 6, 6);
    f.flattenButton = iconToolButton(scene, "flattenButton", "flatten_planes.png");
    f.flattenButton->setToolTip(tr("Flatten planes"));
    f.flattenButton->setWhatsThis(
        tr("Create a new drawing that contains a copy of all drawings flattened to the same plane."));
    tools->addWidget(f.flattenButton);
    tools->addStretch();
    f.warningsWidget = new QWidget(scene);
    f.warningsWidget->setObjectName(QStringLiteral("warningsWidget"));
    auto* wLayout = new QHBoxLayout(f.warningsWidget);
    wLayout->setContentsMargins(0, 0, 0, 0);
    f.warningsButton = new QPushButton(f.warningsWidget);
    f.warningsButton->setObjectName(QStringLiteral("warningsButton"));
    f.warningsButton->setMaximumHeight(30);
    QFont bold = f.warningsButton->font();
    bold.setBold(true);
    f.warningsButton->setFont(bold);
    QPalette palette = f.warningsButton->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(255, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    f.warningsButton->setPalette(palette);
    f.warningsButton->setIcon(drawIcon(QStringLiteral("warning.png")));
    f.warningsButton->setStyleSheet(QStringLiteral("text-align: left;"));
    f.warningsButton->setToolTip(tr("Click to show details.\nSelect a warning to highlight the relevant drawing."));
    f.warningsButton->setAutoDefault(false);
    f.helpLabel = new QLabel(QStringLiteral("<a href=\"?\">?</a>"), f.warningsWidget);
    f.helpLabel->setObjectName(QStringLiteral("helpLabel"));
    QFont helpFont = f.helpLabel->font();
    helpFont.setPointSize(10);
    helpFont.setBold(true);
    f.helpLabel->setFont(helpFont);
    f.helpLabel->setTextFormat(Qt::RichText);
    f.helpLabel->setToolTip(tr("Help"));
    wLayout->addWidget(f.warningsButton);
    wLayout->addWidget(f.helpLabel);
    // Stays hidden until onUpdateGlDrawingsVisibility finds both the solids mode active and at
    // least one entry in the warnings menu.
    f.warningsWidget->hide();
    tools->addWidget(f.warningsWidget);
    tools->addStretch();
    f.planeAngleButton = iconToolButton(scene, "planeAngleButton", "3d_plane_angle.png");
    f.planeAngleButton->setCheckable(true);
    f.planeAngleButton->setToolTip(tr("Angle between planes"));
    f.planeAngleButton->setWhatsThis(
        tr("Shows a popup window that allows you to calculate the angle between two planes."));
    tools->addWidget(f.planeAngleButton);
    f.viewFilterButton = iconToolButton(scene, "viewFilterButton", "filter.png");
    f.viewFilterButton->setPopupMode(QToolButton::InstantPopup);
    f.viewFilterButton->setToolTip(tr("Change view options"));
    f.viewFilterButton->setWhatsThis(
        tr("Opens a menu where you can change which measurement data (raw or interpolated) is displayed."));
    f.viewFilterMenu = new QMenu(f.viewFilterButton);
    f.viewFilterButton->setMenu(f.viewFilterMenu);
    tools->addWidget(f.viewFilterButton);
    f.alignToPlaneButton = flatIconButton(scene, "alignToPlaneButton", "align_to_plane.png");
    f.alignToPlaneButton->setToolTip(tr("Align view to plane"));
    f.alignToPlaneButton->setWhatsThis(tr("Aligns the view such that the selected plane is viewed from the top."));
    tools->addWidget(f.alignToPlaneButton);
    f.zoomToFitButton = flatIconButton(scene, "zoomToFitButton", "zoom_to_fit.png");
    f.zoomToFitButton->setToolTip(tr("Fit to screen"));
    f.zoomToFitButton->setWhatsThis(tr("Adjusts the zoom level such that the drawing fits the available space."));
    tools->addWidget(f.zoomToFitButton);
    sLayout->addLayout(tools);
    f.viewWidget = new Tqn::OpenGlViewWidget(scene);
    f.viewWidget->setObjectName(QStringLiteral("viewWidget"));
    f.viewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    f.viewWidget->setFocusPolicy(Qt::StrongFocus);
    sLayout->addWidget(f.viewWidget, 1);
    f.horizontalSplitter->setStretchFactor(1, 1);

    // The actions belong to the dialog and not to a menu, so they survive being taken out of the
    // filter menu and are found by connectSlotsByName. They are all checkable; grouping and menu
    // placement follow in the constructor and in rebuildGlDrawings.
    auto action = [this](const char* name, const QString& text, const QString& tip) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(tip);
        a->setCheckable(true);
        return a;
    };
    f.actionShowLinesOnly = action("actionShowLinesOnly", tr("Lines only"), tr("Show lines only"));
    // Lines only is the starting mode and has no setting of its own: it remains in force when
    // restoreSettings checks neither pieces nor solids.
    f.actionShowLinesOnly->setChecked(true);
    f.actionShowProductionPieces
        = action("actionShowProductionPieces", tr("Production pieces"), tr("Show production pieces"));
    f.actionShowSolids = action("actionShowSolids", tr("Solids"), tr("Show solids"));
    f.actionSolidIntersections
        = action("actionSolidIntersections", tr("Show overlap"), tr("Use colors to indicate overlapping solids"));
    f.actionTransparentView = action("actionTransparentView", tr("See-through"), tr("Display solids transparently"));
    f.actionIgnoreProfiles
        = action("actionIgnoreProfiles", tr("Ignore profiles"), tr("Ignore profiles when composing solids"));
    f.actionShowInterpolated
        = action("actionShowInterpolated", tr("Interpolated data"), tr("Show/hide interpolated data"));
    f.actionShowRaw = action("actionShowRaw", tr("Raw data"), tr("Show/hide raw data"));
    f.actionShowZValuesFirstContour = action("actionShowZValuesFirstContour", tr("Z values (first contour)"),
        tr("Show/hide Z values for raw data (first contour only)"));
    f.actionShowZValues = action("actionShowZValues", tr("Z values (all)"), tr("Show/hide Z values for raw data"));

    setTabOrder(f.measurementsTableView, f.drawingsTableView);
    setTabOrder(f.drawingsTableView, f.planeOffsetEdit);
    setTabOrder(f.planeOffsetEdit, f.thicknessEdit);
    setTabOrder(f.thicknessEdit, f.showAllThicknessesButton);
    setTabOrder(f.showAllThicknessesButton, f.viewWidget);
}

void View3DDialog::restoreSettings()
{
    DrawingModuleSettings s(QString::fromLatin1(Keys::Draw::kView3DDialog));
    Form& f = d->form;
    const QByteArray geometry = s.value(QString::fromLatin1(Keys::Draw::kGeometry)).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    f.horizontalSplitter->setSizes(
        splitSizes(s.value(QString::fromLatin1(Keys::kHorizontalSplitter), QStringLiteral("200,0")).toString()));
    const QList<int> vertical
        = splitSizes(s.value(QString::fromLatin1(Keys::Draw::kView3DVerticalSplitter), QString()).toString());
    // With nothing stored the splitter keeps the division it worked out itself, whereas the
    // horizontal one always gets sizes, by default 200 and 0.
    if (!vertical.isEmpty())
        f.verticalSplitter->setSizes(vertical);
    auto read = [&s](const char* key, bool fallback) { return s.value(QString::fromLatin1(key), fallback).toBool(); };
    // The order of these two matters because the group is exclusive: if both settings were true,
    // solids would win as the later one. If pieces were saved as the mode and this dialog has no
    // cache, the stored solids value is false and the view falls back to lines only.
    if (d->solidCache && read(Keys::Draw::kShowProductionPieces, false))
        f.actionShowProductionPieces->setChecked(true);
    if (read(Keys::Draw::kShowSolids, true))
        f.actionShowSolids->setChecked(true);
    f.actionIgnoreProfiles->setChecked(read(Keys::Draw::kSolidsIgnoreProfiles, false));
    // The overlap and see-through options are held twice, as a flag read while painting and as the
    // check mark. setChecked does not emit triggered, so both have to be set here.
    d->solidIntersections = read(Keys::Draw::kSolidIntersections, true);
    f.actionSolidIntersections->setChecked(d->solidIntersections);
    d->transparentView = read(Keys::Draw::kTransparentView, false);
    f.actionTransparentView->setChecked(d->transparentView);
    setShowAllThicknesses(read(Keys::Draw::kShowAllThicknesses, false));
    f.actionShowRaw->setChecked(read(Keys::Draw::kShowMeasurementRaw, true));
    f.actionShowInterpolated->setChecked(read(Keys::Draw::kShowMeasurementInterpolated, true));
    f.actionShowZValuesFirstContour->setChecked(read(Keys::Draw::kShowZValuesFirstContour, true));
    f.actionShowZValues->setChecked(read(Keys::Draw::kShowZValues, false));
}

void View3DDialog::saveSettings()
{
    DrawingModuleSettings s(QString::fromLatin1(Keys::Draw::kView3DDialog));
    const Form& f = d->form;
    s.setValue(QString::fromLatin1(Keys::Draw::kGeometry), saveGeometry());
    s.setValue(QString::fromLatin1(Keys::kHorizontalSplitter), joinSizes(f.horizontalSplitter->sizes()));
    s.setValue(QString::fromLatin1(Keys::Draw::kView3DVerticalSplitter), joinSizes(f.verticalSplitter->sizes()));
    // Skipped without a cache, so that a dialog which cannot show pieces does not overwrite the
    // choice stored by one that can.
    if (d->solidCache)
        s.setValue(QString::fromLatin1(Keys::Draw::kShowProductionPieces), f.actionShowProductionPieces->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kShowSolids), f.actionShowSolids->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kSolidsIgnoreProfiles), f.actionIgnoreProfiles->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kSolidIntersections), f.actionSolidIntersections->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kTransparentView), f.actionTransparentView->isChecked());
    // The column's hidden state is the sole record of this option; setShowAllThicknesses hides
    // columns 1 and 2 together, so looking at one is enough.
    s.setValue(QString::fromLatin1(Keys::Draw::kShowAllThicknesses), !f.drawingsTableView->isColumnHidden(2));
    s.setValue(QString::fromLatin1(Keys::Draw::kShowMeasurementRaw), f.actionShowRaw->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kShowMeasurementInterpolated), f.actionShowInterpolated->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kShowZValuesFirstContour), f.actionShowZValuesFirstContour->isChecked());
    s.setValue(QString::fromLatin1(Keys::Draw::kShowZValues), f.actionShowZValues->isChecked());
}

const View3DDialog::Form& View3DDialog::form() const
{
    return d->form;
}
MeasurementsTableModel* View3DDialog::measurementsModel() const
{
    return d->measurementsModel;
}
MeasurementDrawingsTableModel* View3DDialog::drawingsModel() const
{
    return d->drawingsModel;
}
PlanesAngleWidget* View3DDialog::planesAngleWidget() const
{
    return d->planesAngleWidget;
}
QMenu* View3DDialog::warningsMenu() const
{
    return d->warningsMenu;
}
const SolidIntersectionCache& View3DDialog::overlapCache() const
{
    return d->overlapCache;
}
std::optional<int> View3DDialog::currentDrawingIndex() const
{
    return d->currentDrawingIndex;
}
int View3DDialog::highlightCount() const
{
    return d->highlightCount;
}

// None means that no failure is recorded. That covers a drawing with a solid, one too thin for a
// solid and one that is unknown here, so it does not prove that a solid exists.
std::optional<int> View3DDialog::triangulationError(const DrawingData::Drawing* drawing) const
{
    const auto it = d->triangulationErrors.find(drawing);
    return it == d->triangulationErrors.end() ? std::nullopt : std::optional<int>(it->second);
}

size_t View3DDialog::planeCount(const TqnSD::MsrDataModel* model) const
{
    const auto it = d->measurementPlanes.find(model);
    return it == d->measurementPlanes.end() ? 0 : it->second.size();
}

// Called back by the solid's GL drawing, so blinking and colour options take effect on the next
// repaint. Precedence runs from the blink colour of the current drawing on even counts, through
// the overlap colour, to the plain one. The current drawing stays opaque in the see-through view,
// which makes it stand out from the others.
QColor View3DDialog::solidColor(const DrawingData::Drawing* drawing) const
{
    const bool current = drawing && drawing == d->currentDrawing();
    if (current && d->highlightCount % 2 == 0)
        return kBlinkColour;
    QColor c = kPlainSolid;
    if (d->solidIntersections)
        c = kOverlapColours[std::clamp(d->overlapCache.status(drawing), 0, 2)];
    if (!current && d->transparentView)
        c.setAlpha(kSeeThroughAlpha);
    return c;
}

void View3DDialog::repaintView()
{
    d->form.viewWidget->update();
}

// --- document and tables -------------------------------------------------------------------

void View3DDialog::reloadTables()
{
    // Blocks what the dialog itself emits, not the models or views. Refilling the models can move
    // the selection, whose slots would otherwise announce a new current drawing in the middle of a
    // reload. The former state is put back instead of false, so the block can be nested.
    const bool blocked = blockSignals(true);
    const DrawingData& doc = d->document();
    d->measurementsModel->setMeasurements(doc.drawings, *doc.isDrawingShownIn3DView);
    d->drawingsModel->setDrawings(doc.drawings, *doc.isDrawingShownIn3DView);
    blockSignals(blocked);
}

void View3DDialog::reset()
{
    reloadTables();
    d->form.planeAngleButton->setChecked(false);
    d->planesAngleWidget->setDrawings({});
    d->planesAngleWidget->setDrawings(d->document().drawings);
    // A document without drawings has no drawing 0 to make current: it shows an empty view.
    if (!d->document().drawings.empty())
        setCurrentDrawingIndex(0, false);
    else
        d->currentDrawingIndex.reset();
    rebuildGlDrawings();
    resetView();
}

// Brings the view in line with the history after a change, given the document as it was before.
// Drawings are compared by pointer: an edited drawing is expected as a new object, so equal
// pointers in equal order mean the geometry is unchanged and at most the visibility needs an
// update.
void View3DDialog::setDrawingData(const DrawingData& previous)
{
    const DrawingData& doc = d->document();
    bool same = previous.drawings.size() == doc.drawings.size();
    for (size_t i = 0; same && i < doc.drawings.size(); ++i)
        same = previous.drawings[i].get() == doc.drawings[i].get();
    if (same) {
        if (doc.isDrawingShownIn3DView.get() != previous.isDrawingShownIn3DView.get()) {
            d->measurementsModel->setVisibility(*doc.isDrawingShownIn3DView);
            d->drawingsModel->setVisibility(*doc.isDrawingShownIn3DView);
            onUpdateGlDrawingsVisibility();
        }
        return;
    }
    // Indices of the previous document no longer mean the same drawing. From here on no drawing is
    // current, and nothing is highlighted, until setCurrentDrawingIndex is called.
    d->currentDrawingIndex.reset();
    d->planesAngleWidget->setDrawings(doc.drawings);
    reloadTables();
    rebuildGlDrawings();
}

void View3DDialog::setCurrentDrawingIndex(int index)
{
    setCurrentDrawingIndex(index, true);
}

// Makes a drawing current and lets both tables, the value edits and optionally the blinking
// follow. It emits no currentDrawingIndexChanged itself, so a receiver of that signal can call it
// without starting a loop. An index found in no measurement row is still stored, but the
// selections stay as they are.
void View3DDialog::setCurrentDrawingIndex(int index, bool highlight)
{
    d->currentDrawingIndex = index;
    const auto& rows = d->measurementsModel->rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& list = rows[r].drawings;
        if (std::find(list.begin(), list.end(), index) == list.end())
            continue;
        // Selecting a row runs onCurrentMeasurementChanged, which announces the first drawing of
        // that measurement. Unblocked, that would replace the requested index: asking for the
        // third plane would jump back to the first.
        const bool blocked = blockSignals(true);
        QTableView* mTable = d->form.measurementsTableView;
        const QModelIndexList selected = mTable->selectionModel()->selectedRows();
        if (!(selected.size() == 1 && selected.front().row() == static_cast<int>(r)))
            mTable->selectionModel()->setCurrentIndex(d->measurementsModel->index(static_cast<int>(r), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Must be read after the measurement row was selected, because that selection
        // synchronously refills the shown rows with the drawings of this measurement.
        const auto& shown = d->drawingsModel->shownRows();
        const auto at = std::find(shown.begin(), shown.end(), index);
        QTableView* dTable = d->form.drawingsTableView;
        if (at != shown.end()) {
            const int row = static_cast<int>(at - shown.begin());
            const QModelIndexList dSelected = dTable->selectionModel()->selectedRows();
            if (!(dSelected.size() == 1 && dSelected.front().row() == row))
                dTable->selectionModel()->setCurrentIndex(
                    d->drawingsModel->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        blockSignals(blocked);
        if (highlight) {
            // Restarting at 0, an even count, lights the drawing at once rather than after the
            // first timer tick; setting another drawing during a blink begins the sequence again.
            d->highlightCount = 0;
            d->highlightTimer.start();
            repaintView();
        }
        break;
    }
    if (const DrawingData::Drawing* drawing = d->currentDrawing()) {
        // The exact numbers are remembered beside the edits so that valueEditFinished can tell a
        // typed change from a mere loss of focus.
        d->shownOffset = drawing->planeOffset;
        d->shownThickness = drawing->thickness;
        d->form.planeOffsetEdit->setValue(Tqn::Value::fromDecimal(drawing->planeOffset));
        d->form.thicknessEdit->setValue(Tqn::Value::fromDecimal(drawing->thickness));
    }
    updateEditButton();
}

void View3DDialog::updateEditButton()
{
    // Without a measurement row, or without a frame that listens, the button would send nothing
    // anybody acts on.
    const QModelIndex current = d->form.measurementsTableView->selectionModel()->currentIndex();
    bool enabled = current.isValid() && static_cast<size_t>(current.row()) < d->measurementsModel->rows().size()
        && !d->measurementsModel->rows()[static_cast<size_t>(current.row())].name.isEmpty();
    enabled = enabled && isSignalConnected(QMetaMethod::fromSignal(&View3DDialog::editMeasurement));
    d->form.editMeasurementButton->setEnabled(enabled);
}

void View3DDialog::onCurrentMeasurementChanged(const QModelIndex& current)
{
    const auto& rows = d->measurementsModel->rows();
    if (!current.isValid() || static_cast<size_t>(current.row()) >= rows.size()) {
        updateEditButton();
        return;
    }
    const auto& row = rows[static_cast<size_t>(current.row())];
    if (row.name.isEmpty())
        d->form.drawingsLabel->setText(tr("Drawings"));
    else
        d->form.drawingsLabel->setText(
            tr("Planes in:") + QStringLiteral(" <b>") + row.name.toHtmlEscaped() + QStringLiteral("</b>"));
    // Works on a copy because the row's own order belongs to the model. The drawings are sorted by
    // name without regard to case, so the first one, which is announced below, is the first by
    // name and not the first in the document.
    std::vector<int> sorted = row.drawings;
    const auto& drawings = d->document().drawings;
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return QString::compare(QString::fromStdString(drawings[static_cast<size_t>(a)]->name),
                   QString::fromStdString(drawings[static_cast<size_t>(b)]->name), Qt::CaseInsensitive)
            < 0;
    });
    d->drawingsModel->setShownRows(sorted);
    updateEditButton();
    if (!sorted.empty())
        emit currentDrawingIndexChanged(sorted.front());
}

void View3DDialog::onCurrentDrawingChanged(const QModelIndex& current)
{
    const auto& shown = d->drawingsModel->shownRows();
    if (current.isValid() && static_cast<size_t>(current.row()) < shown.size())
        emit currentDrawingIndexChanged(shown[static_cast<size_t>(current.row())]);
}

void View3DDialog::on_editMeasurementButton_clicked()
{
    const QModelIndex current = d->form.measurementsTableView->selectionModel()->currentIndex();
    const auto& rows = d->measurementsModel->rows();
    if (!current.isValid() || static_cast<size_t>(current.row()) >= rows.size()
        || rows[static_cast<size_t>(current.row())].drawings.empty())
        return;
    emit editMeasurement(rows[static_cast<size_t>(current.row())].drawings.front());
}

void View3DDialog::on_flattenButton_clicked()
{
    if (d->document().drawings.size() >= 2) {
        emit flattenPlanes();
        return;
    }
    QMessageBox::critical(
        this, d->form.flattenButton->toolTip(), tr("This function requires at least 2 drawings."), QMessageBox::Ok);
}

void View3DDialog::placePlaneAnglePopup()
{
    QWidget* view = d->form.viewWidget;
    const QPoint topRight = view->mapTo(this, QPoint(view->width() - 1, 0));
    d->planesAngleWidget->move(topRight.x() - d->planesAngleWidget->width() - 2, topRight.y() + 2);
    d->planesAngleWidget->adjustSize();
}

void View3DDialog::on_planeAngleButton_toggled(bool checked)
{
    d->planesAngleWidget->setVisible(checked);
    if (checked) {
        placePlaneAnglePopup();
        d->planesAngleWidget->raise();
    }
}

// The action carries the document index of its drawing, put there by rebuildGlDrawings. The
// entries are sorted by text, so their position in the menu says nothing about the drawing.
void View3DDialog::onWarningTriggered(QAction* action)
{
    if (action)
        emit currentDrawingIndexChanged(action->data().toInt());
}

void View3DDialog::onShowMeasurementInfo(int index)
{
    const auto& drawings = d->document().drawings;
    if (index < 0 || static_cast<size_t>(index) >= drawings.size())
        return;
    const auto& m = drawings[static_cast<size_t>(index)]->measurement;
    QString project;
    QString model;
    if (m && m->model) {
        project = QString::fromUtf16(m->model->project());
        model = QString::fromUtf16(m->model->name());
    }
    // The tooltip is rich text, so the names are escaped; a name containing < or & would otherwise
    // be read as markup. A drawing without a model gets the two headings with empty values.
    const QString text = QStringLiteral("<dt>") + tr("File") + QStringLiteral(":</dt><dd>") + model.toHtmlEscaped()
        + QStringLiteral("</dd><dt>") + tr("Project") + QStringLiteral(":</dt><dd>") + project.toHtmlEscaped()
        + QStringLiteral("</dd>");
    QTableView* table = d->form.measurementsTableView;
    const QRect r = table->visualRect(table->currentIndex());
    QToolTip::showText(table->viewport()->mapToGlobal(r.topRight()), text, table);
}

// The common path for visibility changes: the callback edits a copy of the bits and returns false
// when there is nothing to store, in which case neither the tables nor the scene are touched.
// After a commit the tables are refreshed before the GL objects, both from the document now
// current.
void View3DDialog::modifyVisibility(const std::function<bool(std::vector<bool>&)>& change)
{
    const bool committed = d->history->modify([&](DrawingData& doc) {
        std::vector<bool> bits = *doc.isDrawingShownIn3DView;
        // The stored vector may be shorter than the list of drawings. The missing bits are added
        // as shown, so the callbacks can index any drawing: with 3 drawings and bits {0}, the
        // callback sees {0, 1, 1}.
        bits.resize(doc.drawings.size(), true);
        if (!change(bits))
            return false;
        doc.isDrawingShownIn3DView = Tqn::CopyOnWrite<std::vector<bool>>(std::move(bits));
        return true;
    });
    if (!committed)
        return;
    d->measurementsModel->setVisibility(*d->document().isDrawingShownIn3DView);
    d->drawingsModel->setVisibility(*d->document().isDrawingShownIn3DView);
    onUpdateGlDrawingsVisibility();
}

void View3DDialog::onToggleDrawingVisibility(int index)
{
    modifyVisibility([index](std::vector<bool>& bits) {
        if (index < 0 || static_cast<size_t>(index) >= bits.size())
            return false;
        bits[static_cast<size_t>(index)] = !bits[static_cast<size_t>(index)];
        return true;
    });
}

// Switches the drawings that share the measurement of the given one. If at least one is hidden,
// all of them are shown; otherwise all are hidden. Bits 1, 0, 1 thus become 1, 1, 1 and on the
// next call 0, 0, 0. Drawings without a measurement share the null pointer and are switched as one
// group.
void View3DDialog::onToggleMeasurementVisibility(int index)
{
    const auto& drawings = d->document().drawings;
    if (index < 0 || static_cast<size_t>(index) >= drawings.size())
        return;
    const DrawingData::Measurement* m = drawings[static_cast<size_t>(index)]->measurement.get();
    modifyVisibility([&](std::vector<bool>& bits) {
        bool anyHidden = false;
        for (size_t i = 0; i < drawings.size(); ++i)
            anyHidden = anyHidden || (drawings[i]->measurement.get() == m && !bits[i]);
        for (size_t i = 0; i < drawings.size(); ++i) {
            if (drawings[i]->measurement.get() == m)
                bits[i] = anyHidden;
        }
        return true;
    });
}

// Turns the end of editing into a change request, once for offset and once for thickness. An
// emptied edit gets the remembered value back. Nothing is sent without a current drawing, for text
// outside the valid range, or when the number equals the one shown, since editingFinished also
// comes when the focus just leaves the edit.
void View3DDialog::valueEditFinished(bool thickness)
{
    Tqn::ValueEdit* edit = thickness ? d->form.thicknessEdit : d->form.planeOffsetEdit;
    const DrawingData::Drawing* drawing = d->currentDrawing();
    const double given = thickness ? d->shownThickness : d->shownOffset;
    if (edit->isEmpty()) {
        edit->setValue(Tqn::Value::fromDecimal(given));
        return;
    }
    if (!drawing || edit->status() != Tqn::ValueRange::Valid)
        return;
    const Tqn::Value v = edit->value();
    // Written as a negated comparison so that a remembered value that is NaN also ends here
    // instead of sending a change.
    if (v.kind() != Tqn::Value::Decimal || !std::isfinite(v.toDecimal()) || !(std::fabs(v.toDecimal() - given) > 0.0))
        return;
    if (thickness)
        emit changeDrawingThickness(*d->currentDrawingIndex, v.toDecimal());
    else
        emit changeDrawingPlaneOffset(*d->currentDrawingIndex, v.toDecimal());
}

void View3DDialog::on_planeOffsetEdit_editingFinished()
{
    valueEditFinished(false);
}
void View3DDialog::on_thicknessEdit_editingFinished()
{
    valueEditFinished(true);
}

// Switches between two ways of showing offset and thickness: as table columns 1 and 2 for each
// drawing, or as the two edits below for the current one. One is visible exactly when the other is
// hidden, and the button text names the way back.
void View3DDialog::setShowAllThicknesses(bool show)
{
    Form& f = d->form;
    f.drawingsTableView->setColumnHidden(1, !show);
    f.drawingsTableView->setColumnHidden(2, !show);
    f.drawingsTableView->horizontalHeader()->setVisible(show);
    f.planeDetailsWidget->setVisible(!show);
    f.showAllThicknessesButton->setText(show ? tr("Show less") : tr("Show all"));
}

void View3DDialog::on_showAllThicknessesButton_clicked()
{
    setShowAllThicknesses(d->form.drawingsTableView->isColumnHidden(2));
}

void View3DDialog::resetView()
{
    Tqn::Transformation3D t;
    const QModelIndexList selected = d->form.drawingsTableView->selectionModel()->selectedRows();
    const auto& shown = d->drawingsModel->shownRows();
    const auto& drawings = d->document().drawings;
    if (!selected.isEmpty() && static_cast<size_t>(selected.front().row()) < shown.size()) {
        const int i = shown[static_cast<size_t>(selected.front().row())];
        // The inverse leads from the plane to the world, so the two vectors below are the plane's
        // normal and its y axis in world coordinates. The selected plane is thereby seen from the
        // top with its own y pointing up. Without a usable selection the default transformation
        // stays in place.
        if (i >= 0 && static_cast<size_t>(i) < drawings.size())
            t = drawings[static_cast<size_t>(i)]->worldToPlane.inverse();
    }
    d->form.viewWidget->resetView(t.applyVector({ 0.0, 0.0, 1.0 }), t.applyVector({ 0.0, 1.0, 0.0 }));
}

// The index is ignored: a changed drawing can also alter overlaps, warnings and the shared
// measurement planes, so the whole scene is rebuilt.
void View3DDialog::updateDrawing(int)
{
    d->planesAngleWidget->setDrawings(d->document().drawings);
    rebuildGlDrawings();
}

void View3DDialog::onDrawingHovered(const Tqn::GlDrawingId* id)
{
    d->form.viewWidget->setCursor(id ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Ids are compared by rebuilding them for the present drawings, and the address inside the clicked
// id is never turned back into a pointer. An id of a drawing that has since gone matches nothing.
// Clicks on solids, contours and pieces are ignored.
void View3DDialog::onDrawingClicked(Tqn::GlDrawingId id)
{
    if (id.kind != kinds().sketch)
        return;
    const auto& drawings = d->document().drawings;
    for (size_t i = 0; i < drawings.size(); ++i) {
        if (idOf(kinds().sketch, 0, drawings[i].get()) == id) {
            emit currentDrawingIndexChanged(static_cast<int>(i));
            return;
        }
    }
}

void View3DDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape. Ignoring the event passes it on to the parent and keeps the
    // view open.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void View3DDialog::resizeEvent(QResizeEvent* event)
{
    if (!size().isEmpty() && d->planesAngleWidget->isVisible())
        placePlaneAnglePopup();
    QDialog::resizeEvent(event);
}

// --- scene ---------------------------------------------------------------------------------

void View3DDialog::onHighlightChanged()
{
    // Counts on from the 0 set by setCurrentDrawingIndex. The repaint follows the stop as well,
    // because the step to the odd resting count is the one that removes the last highlight.
    ++d->highlightCount;
    if (d->highlightCount >= kRestingHighlight)
        d->highlightTimer.stop();
    repaintView();
}

void View3DDialog::on_actionIgnoreProfiles_triggered()
{
    // The triangulations, the overlaps and the error codes depend on whether profiles are
    // respected, so results of the former setting are dropped before the rebuild reads the new
    // state of the action.
    d->drawnDrawings.clear();
    d->overlapCache.clear();
    d->triangulationErrors.clear();
    rebuildGlDrawings();
}

void View3DDialog::on_actionSolidIntersections_triggered(bool checked)
{
    d->solidIntersections = checked;
    repaintView();
}

void View3DDialog::on_actionTransparentView_triggered(bool checked)
{
    d->transparentView = checked;
    repaintView();
}

void View3DDialog::on_actionShowZValuesFirstContour_triggered()
{
    // The two z-value options exclude each other but may both be off, which an exclusive action
    // group would not allow by default. setChecked emits no triggered, so the two slots do not
    // call each other.
    d->form.actionShowZValues->setChecked(false);
    repaintView();
}

void View3DDialog::on_actionShowZValues_triggered()
{
    d->form.actionShowZValuesFirstContour->setChecked(false);
    repaintView();
}

void View3DDialog::onPieceSolidAdded(const Tqn::Sketch* sketch, ProductionPieceSolid solid)
{
    // A piece without a triangulation has nothing to draw. The solid was passed by value, so its
    // triangulation can be moved out below without touching the sender's copy.
    if (!solid.triangulation)
        return;
    auto drawing = std::make_shared<GlSketchSolidDrawing>(
        std::move(*solid.triangulation), solid.thickness, [] { return kPieceSolid; });
    drawing->setTransform(solid.transformation.inverse());
    const Tqn::GlDrawingId id = idOf(kinds().pieceSolid, 0, sketch);
    Tqn::OpenGlViewWidget* view = d->form.viewWidget;
    view->addDrawing(id, std::move(drawing));
    // Solids arrive one at a time and perhaps long after the last visibility update, so a new one
    // has to take on the present display mode here.
    if (d->form.actionShowProductionPieces->isChecked())
        view->showDrawing(id);
    else
        view->hideDrawing(id);
    repaintView();
}

void View3DDialog::onPieceSolidRemoved(const Tqn::Sketch* sketch)
{
    d->form.viewWidget->removeDrawing(idOf(kinds().pieceSolid, 0, sketch));
    repaintView();
}

// Brings the GL objects in line with the document in four steps: remove those of vanished
// drawings, build sketch and solid for the present ones, match the measurement planes, and refill
// the warnings. The visibility update near the end depends on the results of all four.
void View3DDialog::rebuildGlDrawings()
{
    Tqn::OpenGlViewWidget* view = d->form.viewWidget;
    const Kinds& k = kinds();
    const DrawingData& doc = d->document();

    // Starts from what was drawn last time and strikes out what the document still holds; the
    // remainder has to be removed. The removal uses the addresses alone, as these drawings may
    // already be destroyed.
    std::unordered_set<const DrawingData::Drawing*> gone = std::move(d->drawnDrawings);
    d->drawnDrawings.clear();
    for (const auto& drawing : doc.drawings)
        gone.erase(drawing.get());
    for (const DrawingData::Drawing* drawing : gone) {
        view->removeDrawing(idOf(k.sketch, 0, drawing));
        view->removeDrawing(idOf(k.solid, 0, drawing));
        d->overlapCache.removeDrawing(drawing);
        d->triangulationErrors.erase(drawing);
    }

    const bool respectProfiles = !d->form.actionIgnoreProfiles->isChecked();
    for (const auto& holder : doc.drawings) {
        const DrawingData::Drawing* drawing = holder.get();
        // Evaluated while painting. The captured pointer is merely compared, and the current
        // drawing is looked up again each time, so a change of selection needs no new GL object.
        auto highlighted = [this, drawing] { return d->highlightCount % 2 == 0 && d->currentDrawing() == drawing; };
        auto rightDirection = [view] {
            const std::optional<Tqn::GlCamera> c = view->camera();
            if (!c)
                return Tqn::Point3D { 1.0, 0.0, 0.0 };
            // Up crossed with the direction from the centre back to the eye points to the viewer's
            // right. With up (0, 1, 0) and eye minus centre (0, 0, 5) the product is (5, 0, 0),
            // normalized to (1, 0, 0). Before the view has a camera, the x axis stands in.
            return Tqn::normalized(Tqn::cross(c->up, c->eye - c->centre));
        };
        auto sketchDrawing = std::make_shared<GlSketchDrawing>(holder->sketch.shared(), highlighted, rightDirection);
        sketchDrawing->setTransform(
            lowered(drawing->worldToPlane, drawing->planeOffset + drawing->thickness).inverse());
        view->addDrawing(idOf(k.sketch, 0, drawing), std::move(sketchDrawing));

        if (drawing->thickness > kMinThickness) {
            try {
                SketchTriangulation t
                    = SketchTriangulation::triangulate(*drawing->sketch, drawing->thickness, respectProfiles);
                // The order matters here: the overlap cache gets the triangulation before refine
                // changes it, and the GL drawing comes last because it takes the object by move.
                d->overlapCache.addDrawing(holder, t);
                t.refine();
                auto solid = std::make_shared<GlSketchSolidDrawing>(
                    std::move(t), drawing->thickness, [this, drawing] { return solidColor(drawing); });
                solid->setTransform(lowered(drawing->worldToPlane, drawing->planeOffset).inverse());
                view->addDrawing(idOf(k.solid, 0, drawing), std::move(solid));
                d->triangulationErrors.erase(drawing);
            }
            catch (const SketchTriangulation::Error& e) {
                // The failure becomes a warning further down, and a solid from an earlier rebuild
                // is taken away so that the scene does not show an outdated shape. The sketch
                // lines added above remain visible.
                d->triangulationErrors[drawing] = e.reason;
                view->removeDrawing(idOf(k.solid, 0, drawing));
            }
        }
        else {
            view->removeDrawing(idOf(k.solid, 0, drawing));
            d->triangulationErrors.erase(drawing);
        }
        d->drawnDrawings.insert(drawing);
    }

    // The planes are regrouped by model from the present drawings. What remains in old afterwards
    // belongs to models that no drawing uses any more.
    auto old = std::move(d->measurementPlanes);
    d->measurementPlanes.clear();
    for (const auto& holder : doc.drawings) {
        const DrawingData::Drawing* drawing = holder.get();
        if (!drawing->measurement || !drawing->measurement->model)
            continue;
        const TqnSD::MsrDataModel* model = drawing->measurement->model.get();
        auto& entries = d->measurementPlanes[model];
        if (entries.empty()) {
            const auto it = old.find(model);
            if (it != old.end() && !it->second.empty()) {
                // The first drawing of a model takes over its former entries, so their GL objects
                // and indices stay valid. The emptied vector is left under its key: the removal
                // loop then finds nothing to delete for this model, while old.empty() can still
                // tell whether there were planes before.
                entries = std::move(it->second);
                it->second.clear();
            }
        }
        // Drawings on the same plane of the same measurement share one set of GL objects. Three
        // drawings of one model, two of them on an equal plane, give two entries with the indices
        // 0 and 1.
        const bool known = std::any_of(entries.begin(), entries.end(),
            [&](const Data::PlaneEntry& e) { return sameTransform(e.plane, drawing->worldToPlane); });
        if (known)
            continue;
        // Taken before the push, so the index in the GL ids equals the position in the vector. The
        // removal loop and the visibility update rebuild the ids from that position.
        const uint32_t index = static_cast<uint32_t>(entries.size());
        const Tqn::Transformation3D plane = drawing->worldToPlane;
        entries.push_back({ plane, true });
        // Applied from right to left: model coordinates go to the world first and from there to
        // the plane.
        const Tqn::Transformation3D modelToPlane = plane * drawing->measurement->modelToWorld;
        // Tells while painting whether the current drawing lies on this plane of this measurement.
        // With blink set it answers yes just on even counts, so contour and raw data flash with
        // the drawing and are plain at rest. The z values pass false and therefore stay on
        // steadily for the current plane.
        auto onPlane = [this, model, plane](bool blink) {
            if (blink && d->highlightCount % 2 == 1)
                return false;
            const DrawingData::Drawing* current = d->currentDrawing();
            return current && current->measurement && current->measurement->model.get() == model
                && sameTransform(current->worldToPlane, plane);
        };
        auto contour = std::make_shared<GlMeasurementContourDrawing>(
            *drawing->measurement->model, modelToPlane, [onPlane] { return onPlane(true); });
        // The contour is placed by the plane's inverse and thus lies in plane coordinates, whereas
        // the raw data and z values below keep model coordinates and are placed by the
        // measurement's own map.
        contour->setTransform(plane.inverse());
        view->addDrawing(idOf(k.contour, index, model), std::move(contour));
        auto raw = std::make_shared<GlMeasurementRawDrawing>(
            *drawing->measurement->model, modelToPlane, [onPlane] { return onPlane(true); });
        raw->setTransform(drawing->measurement->modelToWorld);
        view->addDrawing(idOf(k.raw, index, model), std::move(raw));
        auto zValues = std::make_shared<GlMeasurementZValuesDrawing>(
            view, *drawing->measurement->model, modelToPlane, [this, onPlane] {
                const Form& f = d->form;
                if (!f.actionShowRaw->isChecked() || !onPlane(false))
                    return GlMeasurementZValuesDrawing::DrawNothing;
                if (f.actionShowZValues->isChecked())
                    return GlMeasurementZValuesDrawing::DrawAllContours;
                if (f.actionShowZValuesFirstContour->isChecked())
                    return GlMeasurementZValuesDrawing::DrawFirstContour;
                return GlMeasurementZValuesDrawing::DrawNothing;
            });
        zValues->setTransform(drawing->measurement->modelToWorld);
        view->addDrawing(idOf(k.zValues, index, model), std::move(zValues));
    }
    for (const auto& [model, entries] : old) {
        for (uint32_t i = 0; i < entries.size(); ++i) {
            view->removeDrawing(idOf(k.contour, i, model));
            view->removeDrawing(idOf(k.raw, i, model));
            view->removeDrawing(idOf(k.zValues, i, model));
        }
    }

    std::vector<std::pair<QString, int>> warnings;
    for (size_t i = 0; i < doc.drawings.size(); ++i) {
        const auto it = d->triangulationErrors.find(doc.drawings[i].get());
        if (it == d->triangulationErrors.end())
            continue;
        QString text;
        switch (it->second) {
        case SketchTriangulation::OpenContours:
            text = tr("\"%1\" has open contours; no solid created.");
            break;
        case SketchTriangulation::SelfIntersectingContours:
            text = tr("\"%1\" has self-intersecting contours; no solid created.");
            break;
        case SketchTriangulation::MissingProfiles:
            text = tr("\"%1\" is missing profiles; no solid created.");
            break;
        // Other reasons produce no entry in the menu, although the drawing has no solid then
        // either.
        default:
            continue;
        }
        text = text.arg(QString::fromStdString(doc.drawings[i]->name));
        // Which edges lack their profile, so that the user finds them.
        if (it->second == SketchTriangulation::MissingProfiles) {
            const std::vector<Tqn::VariantCurve2D> edges = SketchTriangulation::edgesWithoutProfile(
                *doc.drawings[i]->sketch, !d->form.actionIgnoreProfiles->isChecked());
            if (!edges.empty()) {
                const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
                const auto point = [&formatter](Tqn::Point2D p) {
                    const auto length = [&formatter](double mm) {
                        return Tqn::formatValueText(
                            Tqn::PropertyType::Length, Tqn::Value::fromDecimal(mm), false, formatter);
                    };
                    return QStringLiteral("(%1, %2)").arg(length(p.x), length(p.y));
                };
                const QString from = point(edges.front().start);
                const QString to = point(edges.front().endPoint());
                text += QLatin1Char(' ')
                    + (edges.size() == 1 ? tr("The edge from %1 to %2 has no profile.").arg(from, to)
                                         : tr("%1 edges have no profile, the first from %2 to %3.")
                                               .arg(QString::number(edges.size()), from, to));
            }
        }
        warnings.emplace_back(text, static_cast<int>(i));
    }
    // Sorted by the shown text; drawings with the same message keep their document order because
    // the sort is stable. The index travels with the text and goes into the action for
    // onWarningTriggered.
    std::stable_sort(warnings.begin(), warnings.end(),
        [](const auto& a, const auto& b) { return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0; });
    d->warningsMenu->clear();
    for (const auto& [text, index] : warnings)
        d->warningsMenu->addAction(text)->setData(index);
    d->form.warningsButton->setText(
        warnings.size() == 1 ? tr("1 Warning") : tr("%1 Warnings").arg(static_cast<int>(warnings.size())));

    // Must follow the filling of the warnings menu, since the warning area is shown or hidden by
    // whether that menu has entries, and must follow the plane matching, whose entries get their
    // used flags here.
    onUpdateGlDrawingsVisibility();

    const bool hadPlanes = !old.empty();
    const bool hasPlanes = !d->measurementPlanes.empty();
    // The measurement options are in the menu just while there are measurement planes. Acting on
    // the change alone avoids touching the menu at each rebuild. removeAction does not delete the
    // actions, so their check marks outlast the absence.
    if (hadPlanes != hasPlanes) {
        const Form& f = d->form;
        for (QAction* a :
            { f.actionShowInterpolated, f.actionShowRaw, f.actionShowZValuesFirstContour, f.actionShowZValues }) {
            if (hasPlanes)
                f.viewFilterMenu->addAction(a);
            else
                f.viewFilterMenu->removeAction(a);
        }
    }
}

// Applies the document's visibility bits and the menu's display mode to GL objects that already
// exist; it builds nothing, so toggling is cheap compared with a rebuild. Sketch lines follow the
// bit alone, while solids also need the solids mode.
void View3DDialog::onUpdateGlDrawingsVisibility()
{
    Tqn::OpenGlViewWidget* view = d->form.viewWidget;
    const Form& f = d->form;
    const Kinds& k = kinds();
    f.warningsWidget->setVisible(f.actionShowSolids->isChecked() && !d->warningsMenu->actions().isEmpty());
    for (auto& [model, entries] : d->measurementPlanes) {
        // Cleared first because several drawings can share a plane. The loop below then sets the
        // flag if at least one visible drawing lies on it, so hiding one of two such drawings
        // keeps the contour on screen.
        for (auto& e : entries)
            e.used = false;
    }
    const DrawingData& doc = d->document();
    const std::vector<bool>& bits = *doc.isDrawingShownIn3DView;
    for (size_t i = 0; i < doc.drawings.size(); ++i) {
        const DrawingData::Drawing* drawing = doc.drawings[i].get();
        const bool visible = i < bits.size() && bits[i];
        const Tqn::GlDrawingId sketchId = idOf(k.sketch, 0, drawing);
        const Tqn::GlDrawingId solidId = idOf(k.solid, 0, drawing);
        visible ? view->showDrawing(sketchId) : view->hideDrawing(sketchId);
        (visible && f.actionShowSolids->isChecked()) ? view->showDrawing(solidId) : view->hideDrawing(solidId);
        // The overlap cache is told about visibility even when solids are not shown, so its status
        // is up to date when that mode is switched on.
        d->overlapCache.setVisible(drawing, visible);
        if (drawing->measurement && drawing->measurement->model) {
            const auto it = d->measurementPlanes.find(drawing->measurement->model.get());
            if (it != d->measurementPlanes.end()) {
                for (auto& e : it->second) {
                    if (sameTransform(e.plane, drawing->worldToPlane))
                        e.used = true;
                }
            }
        }
    }
    for (const auto& [model, entries] : d->measurementPlanes) {
        for (uint32_t i = 0; i < entries.size(); ++i) {
            const Tqn::GlDrawingId contourId = idOf(k.contour, i, model);
            const Tqn::GlDrawingId rawId = idOf(k.raw, i, model);
            (entries[i].used && f.actionShowInterpolated->isChecked()) ? view->showDrawing(contourId)
                                                                       : view->hideDrawing(contourId);
            (entries[i].used && f.actionShowRaw->isChecked()) ? view->showDrawing(rawId) : view->hideDrawing(rawId);
        }
    }
    // Piece solids belong to sketches in the cache and have no visibility bit, so the display mode
    // decides for all of them together.
    if (d->solidCache) {
        for (const Tqn::Sketch* sketch : d->solidCache->sketches()) {
            const Tqn::GlDrawingId id = idOf(k.pieceSolid, 0, sketch);
            f.actionShowProductionPieces->isChecked() ? view->showDrawing(id) : view->hideDrawing(id);
        }
    }
    repaintView();
}

} // namespace DrawingModule
