/*
 * Builds the two-page stairs form in code, shows what m_solution computes and carries the user's
 * edits back to it. A measurement enters through fitStairs, which fills the model page; an edit
 * then writes the parameter record or the steps, schedules a margin computation and tells the
 * solution that treads built earlier no longer match. The margin signals come back later and
 * refill the two check tables from scratch. Lengths are held in millimetres and converted to the
 * current unit just for display and typing. exchangeModels trades ownership of the measurement and
 * its treads model with the caller, recognising the handed-out treads by address.
 */
#include "modes/stairs/StairsFrame.h"

#include "modes/stairs/StairsViews.h"

#include "commands/NumberInput.h"
#include "kit/LineEdit.h"

#include "base/Numbers.h"
#include "base/files/LogFile.h"
#include "base/text/Units.h"

#include "measurement/MsrDataModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <numbers>

namespace FieldModes {

namespace {

// Texts of the form itself. The translation context is part of the lookup key, so a text moved
// between this function and tableTr no longer finds its translation.
QString frameTr(const char* text)
{
    return QCoreApplication::translate("StairsFrameClass", text);
}

// Texts of the check tables' headers, in the same context that the solution uses for its own
// messages.
QString tableTr(const char* text)
{
    return QCoreApplication::translate("StairsFrame", text);
}

// Rounds to the display step of the current unit, so the result is in that unit and not in
// millimetres. The solution's negative margin check rounds the same way: a margin shown here as 0
// is not reported there.
QString lengthText(double mm)
{
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

// A typed length in the current unit, returned in millimetres, or nothing when the text does not
// parse. The fallback is the caller's choice: the floor offset takes 0, a default field gets its
// old text back, a table cell takes the default value.
std::optional<double> typedLength(const QString& text)
{
    const std::optional<double> typed = FieldCommands::parseTypedNumber(text);
    if (!typed)
        return std::nullopt;
    return *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
}

// Differences up to 0.001 count as no change: 170 against 170.0005 is the same, against 170.002 it
// is not. Written as a negation so that a not-a-number on either side counts as changed.
bool changedBeyond(double a, double b)
{
    return !(std::abs(a - b) <= 0.001);
}

// A selection model that selects nothing: the tables show results, they are not picked from.
class EmptySelectionModel : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    // Both overloads are emptied because Qt's views select by single index as well as by range;
    // one left in place would still highlight cells.
    void select(const QModelIndex&, QItemSelectionModel::SelectionFlags) override { }
    void select(const QItemSelection&, QItemSelectionModel::SelectionFlags) override { }
};

// Marks an inclination height or angle that is not given. The two edit handlers set one of the
// pair and put this into the other, so that one value stays the source and the other is derived.
constexpr double kUnset = -9999.0;

// Neither below nor above means equal, but a not-a-number passes too, so such an entry is treated
// as not given and does not reach the trigonometry.
bool isUnset(double v)
{
    return !(v < kUnset || v > kUnset);
}

} // namespace

// The order matters: the widgets are made first, then the texts are set, then the views are bound
// to the parameter entries, and the signals are connected last, so that filling the form does not
// run the edit handlers.
StairsFrame::StairsFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("StairsFrameClass"));
    resize(594, 605);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(2, 2, 2, 2);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout->addWidget(stackedWidget);

    // Registers the label in m_labels, where retranslateUi and formLabel look it up by object
    // name. A label made without this helper would get no text from them.
    auto label = [&](QWidget* parentWidget, const char* name) {
        auto* l = new QLabel(parentWidget);
        l->setObjectName(QLatin1String(name));
        m_labels << l;
        return l;
    };
    auto edit = [&](QWidget* parentWidget, const char* name, bool readOnly) {
        auto* e = new Kit::LineEdit(parentWidget);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };

    // Model page.
    auto* modelPage = new QWidget;
    modelPage->setObjectName(QStringLiteral("modelPage"));
    auto* verticalLayout4 = new QVBoxLayout(modelPage);
    verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout4->setContentsMargins(0, 0, 0, 0);
    auto* modelGroupBox = new QGroupBox(modelPage);
    modelGroupBox->setObjectName(QStringLiteral("modelGroupBox"));
    verticalLayout4->addWidget(modelGroupBox);
    auto* verticalLayout2 = new QVBoxLayout(modelGroupBox);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setContentsMargins(2, 3, 2, 2);
    tabWidget = new QTabWidget(modelGroupBox);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout2->addWidget(tabWidget);

    auto* sideViewTab = new QWidget;
    sideViewTab->setObjectName(QStringLiteral("sideViewTab"));
    auto* verticalLayout8 = new QVBoxLayout(sideViewTab);
    verticalLayout8->setObjectName(QStringLiteral("verticalLayout_8"));
    auto* gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    verticalLayout8->addLayout(gridLayout);
    measuredDepthEdit = edit(sideViewTab, "measuredDepthEdit", true);
    pitchEdit = edit(sideViewTab, "pitchEdit", true);
    measuredHeightEdit = edit(sideViewTab, "measuredHeightEdit", true);
    stepLengthEdit = edit(sideViewTab, "stepLengthEdit", true);
    bottomOffsetEdit = edit(sideViewTab, "bottomOffsetEdit", false);
    treadInclinationHeightEdit = edit(sideViewTab, "treadInclinationHeightEdit", false);
    treadInclinationAngleEdit = edit(sideViewTab, "treadInclinationAngleEdit", false);
    gridLayout->addWidget(label(sideViewTab, "measuredDepthLabel"), 1, 0);
    gridLayout->addWidget(measuredDepthEdit, 1, 1);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 1, 2);
    gridLayout->addWidget(label(sideViewTab, "pitchLabel"), 1, 3);
    gridLayout->addWidget(pitchEdit, 1, 4);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 1, 5);
    gridLayout->addWidget(label(sideViewTab, "label_2"), 2, 0);
    gridLayout->addWidget(measuredHeightEdit, 2, 1);
    gridLayout->addWidget(label(sideViewTab, "stepLengthLabel"), 2, 3);
    gridLayout->addWidget(stepLengthEdit, 2, 4);
    gridLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    gridLayout->addWidget(label(sideViewTab, "label_10"), 4, 0);
    gridLayout->addWidget(bottomOffsetEdit, 4, 1);
    gridLayout->addWidget(label(sideViewTab, "label_3"), 5, 0);
    gridLayout->addWidget(treadInclinationHeightEdit, 5, 1);
    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->addWidget(label(sideViewTab, "treadInclinationHeightUnitLabel"));
    horizontalLayout2->addWidget(treadInclinationAngleEdit);
    horizontalLayout2->addWidget(label(sideViewTab, "label_5"));
    horizontalLayout2->addStretch(1);
    gridLayout->addLayout(horizontalLayout2, 5, 2, 1, 4);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addWidget(label(sideViewTab, "label"));
    riserOnTreadRadio = new QRadioButton(sideViewTab);
    riserOnTreadRadio->setObjectName(QStringLiteral("riserOnTreadRadio"));
    riserOnConcreteRadio = new QRadioButton(sideViewTab);
    riserOnConcreteRadio->setObjectName(QStringLiteral("riserOnConcreteRadio"));
    horizontalLayout->addWidget(riserOnTreadRadio);
    horizontalLayout->addWidget(riserOnConcreteRadio);
    horizontalLayout->addStretch(1);
    verticalLayout8->addLayout(horizontalLayout);
    sideViewWidget = new StairsSideViewWidget(sideViewTab);
    sideViewWidget->setObjectName(QStringLiteral("sideViewWidget"));
    sideViewWidget->setAutoFillBackground(true);
    verticalLayout8->addWidget(sideViewWidget);
    verticalLayout8->addStretch(1);
    tabWidget->addTab(sideViewTab, QString());

    auto* topViewTab = new QWidget;
    topViewTab->setObjectName(QStringLiteral("topViewTab"));
    auto* verticalLayout9 = new QVBoxLayout(topViewTab);
    verticalLayout9->setObjectName(QStringLiteral("verticalLayout_9"));
    verticalLayout9->addWidget(label(topViewTab, "label_4"));
    topViewWidget = new StairsTopViewWidget(topViewTab);
    topViewWidget->setObjectName(QStringLiteral("topViewWidget"));
    topViewWidget->setAutoFillBackground(true);
    verticalLayout9->addWidget(topViewWidget);
    verticalLayout9->addStretch(1);
    tabWidget->addTab(topViewTab, QString());
    // Must be added first: showModelPage selects it as index 0.
    stackedWidget->addWidget(modelPage);

    // Check page.
    auto* checkPage = new QWidget;
    checkPage->setObjectName(QStringLiteral("checkPage"));
    auto* verticalLayout3 = new QVBoxLayout(checkPage);
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setContentsMargins(0, 0, 0, 0);
    auto* groupBox = new QGroupBox(checkPage);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    verticalLayout3->addWidget(groupBox);
    auto* verticalLayout5 = new QVBoxLayout(groupBox);
    verticalLayout5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout5->setContentsMargins(2, 3, 2, 2);
    qcTabWidget = new QTabWidget(groupBox);
    qcTabWidget->setObjectName(QStringLiteral("qcTabWidget"));
    verticalLayout5->addWidget(qcTabWidget);

    auto* verticalTab = new QWidget;
    verticalTab->setObjectName(QStringLiteral("verticalTab"));
    auto* gridLayout2 = new QGridLayout(verticalTab);
    gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    totalRiseEdit = edit(verticalTab, "totalRiseEdit", true);
    defaultRiseEdit = edit(verticalTab, "defaultRiseEdit", false);
    verticalQcTable = new QTableWidget(verticalTab);
    verticalQcTable->setObjectName(QStringLiteral("verticalQcTable"));
    gridLayout2->addWidget(label(verticalTab, "label_6"), 1, 0);
    gridLayout2->addWidget(totalRiseEdit, 1, 1);
    gridLayout2->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 1, 2);
    gridLayout2->addWidget(label(verticalTab, "label_7"), 2, 0);
    gridLayout2->addWidget(defaultRiseEdit, 2, 1);
    gridLayout2->addWidget(verticalQcTable, 3, 0, 1, 3);
    qcTabWidget->addTab(verticalTab, QString());

    auto* horizontalTab = new QWidget;
    horizontalTab->setObjectName(QStringLiteral("horizontalTab"));
    auto* gridLayout3 = new QGridLayout(horizontalTab);
    gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
    defaultGoingEdit = edit(horizontalTab, "defaultGoingEdit", false);
    horizontalQcTable = new QTableWidget(horizontalTab);
    horizontalQcTable->setObjectName(QStringLiteral("horizontalQcTable"));
    gridLayout3->addWidget(label(horizontalTab, "label_8"), 0, 0);
    gridLayout3->addWidget(defaultGoingEdit, 0, 1);
    gridLayout3->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding), 0, 2);
    gridLayout3->addWidget(horizontalQcTable, 1, 0, 1, 3);
    qcTabWidget->addTab(horizontalTab, QString());
    // Becomes index 1, the number that checkPageShown, showCheckPage and changeEvent test or set.
    stackedWidget->addWidget(checkPage);

    stackedWidget->setCurrentIndex(0);
    tabWidget->setCurrentIndex(0);
    qcTabWidget->setCurrentIndex(0);
    // Not earlier: it sets the tab titles of both tab widgets and the radio button texts, and
    // shows or hides the slope and step length fields, so these must exist by now.
    retranslateUi();

    // The views edit the parameter record's entries.
    StairsParameters& p = parameters();
    // The views get the addresses of entries in the parameter record, so the record must not be
    // moved or replaced while they are bound.
    topViewWidget->bind(0, &p[StairsParameters::RiserSideAOffset]);
    topViewWidget->bind(1, &p[StairsParameters::RiserSideBOffset]);
    topViewWidget->bind(2, &p[StairsParameters::TreadSideAOffset]);
    topViewWidget->bind(3, &p[StairsParameters::TreadSideBOffset]);
    topViewWidget->refresh();
    sideViewWidget->setParameters(&p);
    sideViewWidget->bind(StairsSideViewWidget::GoingEntry, &p[StairsParameters::Going]);
    sideViewWidget->bind(StairsSideViewWidget::NoseEntry, &p[StairsParameters::NosingExtent]);
    sideViewWidget->bind(StairsSideViewWidget::RiseEntry, &p[StairsParameters::Rise]);
    sideViewWidget->bind(StairsSideViewWidget::RiserThicknessEntry, &p[StairsParameters::RiserThickness]);
    sideViewWidget->bind(StairsSideViewWidget::CornerMarginEntry, &p[StairsParameters::CornerMargin]);
    sideViewWidget->bind(StairsSideViewWidget::TreadThicknessEntry, &p[StairsParameters::TreadThickness]);
    sideViewWidget->refresh();

    for (Kit::LineEdit* e : { measuredHeightEdit, measuredDepthEdit, pitchEdit, stepLengthEdit, totalRiseEdit }) {
        QPalette palette = e->palette();
        palette.setColor(QPalette::Text, Qt::darkGray);
        e->setPalette(palette);
    }
    for (Kit::LineEdit* e : { treadInclinationHeightEdit, treadInclinationAngleEdit, bottomOffsetEdit })
        e->m_inputKind = 2;
    for (Kit::LineEdit* e : { defaultRiseEdit, defaultGoingEdit })
        e->m_inputKind = 3;

    // editingFinished comes on Enter or when the focus leaves, so a half-typed number is not
    // applied. It is also not emitted by setText, which lets the handlers rewrite their own field
    // without being called again.
    connect(
        treadInclinationHeightEdit, &QLineEdit::editingFinished, this, &StairsFrame::on_treadInclinationHeight_changed);
    connect(
        treadInclinationAngleEdit, &QLineEdit::editingFinished, this, &StairsFrame::on_treadInclinationAngle_changed);
    connect(bottomOffsetEdit, &QLineEdit::editingFinished, this, &StairsFrame::on_bottomOffsetEdit_changed);
    connect(defaultRiseEdit, &QLineEdit::editingFinished, this, &StairsFrame::on_defaultRise_changed);
    connect(defaultGoingEdit, &QLineEdit::editingFinished, this, &StairsFrame::on_defaultGoing_changed);
    // clicked rather than toggled: setChecked in fitStairs does not emit it, so showing a stored
    // riser position does not write it back as an edit.
    connect(riserOnTreadRadio, &QRadioButton::clicked, this, &StairsFrame::on_riserOnTreadRadio_clicked);
    connect(riserOnConcreteRadio, &QRadioButton::clicked, this, &StairsFrame::on_riserOnConcreteRadio_clicked);
    // A new going moves two sets of figures: the derived half of the tread inclination, and the
    // slope and step length. A new rise touches just the second.
    connect(sideViewWidget, &StairsSideViewWidget::goingChanged, this, &StairsFrame::updateTreadInclination);
    connect(sideViewWidget, &StairsSideViewWidget::goingChanged, this, &StairsFrame::updateDerivedMeasurements);
    connect(sideViewWidget, &StairsSideViewWidget::riseChanged, this, &StairsFrame::updateDerivedMeasurements);
    // The check tables are refilled through these signals. The edit handlers do not fill them
    // directly but schedule the margin computation.
    connect(&m_solution, &StairsSolution::treadMarginsChanged, this, &StairsFrame::fillVerticalQcTable);
    connect(&m_solution, &StairsSolution::riserMarginsChanged, this, &StairsFrame::fillHorizontalQcTable);

    for (QTableWidget* table : { verticalQcTable, horizontalQcTable }) {
        table->setShowGrid(false);
        QItemSelectionModel* old = table->selectionModel();
        // setSelectionModel does not delete the model it replaces, so the old one is deleted here,
        // after the table has let go of it.
        table->setSelectionModel(new EmptySelectionModel(table->model(), table));
        delete old;
        // The user cannot drag the columns; their widths come from resizeColumnsToContents at the
        // end of each fill.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
}

StairsFrame::~StairsFrame() = default;

// Sets every fixed text of the form, at construction and again on each language change. The table
// headers are not among them: they are written when the tables are filled.
void StairsFrame::retranslateUi()
{
    setWindowTitle(frameTr("Stairs"));
    // The English texts are translation keys, looked up anew in each call, so the table can be
    // static across language changes. measuredDepthLabel is absent because its text depends on
    // whether the staircase was fitted; showFittingChoice sets it.
    static const std::pair<const char*, const char*> texts[] = {
        { "pitchLabel", "Slope:" },
        { "label_2", "Average rise:" },
        { "stepLengthLabel", "Step length:" },
        { "label_10", "Floor offset:" },
        { "label_3", "Tread inclination:" },
        { "treadInclinationHeightUnitLabel", "mm" },
        { "label_5", "degrees" },
        { "label", "Riser position:" },
        { "label_4", "Side offsets:" },
        { "label_6", "Total height:" },
        { "label_7", "Default rise:" },
        { "label_8", "Default going:" },
    };
    for (QLabel* l : m_labels)
        for (const auto& [name, text] : texts)
            if (l->objectName() == QLatin1String(name))
                l->setText(frameTr(text));
    showFittingChoice();
    riserOnTreadRadio->setText(frameTr("on tread"));
    riserOnConcreteRadio->setText(frameTr("on concrete"));
    tabWidget->setTabText(0, frameTr("Side view"));
    tabWidget->setTabText(1, frameTr("Top view"));
    qcTabWidget->setTabText(0, frameTr("Tread margins"));
    qcTabWidget->setTabText(1, frameTr("Riser margins"));
}

// Finds a label by the object name given at construction; null when there is none, which callers
// have to test.
QLabel* StairsFrame::formLabel(const char* name) const
{
    for (QLabel* l : m_labels)
        if (l->objectName() == QLatin1String(name))
            return l;
    return nullptr;
}

// Called after a successful fit, because the choice may have changed, and from retranslateUi,
// because the first label's text has to follow the language too.
void StairsFrame::showFittingChoice()
{
    // Without fitting the first figure is the last step's height, and there is no ideal going
    // to give a slope or a step length.
    const bool fitted = m_solution.figures().fitIdeal;
    if (QLabel* first = formLabel("measuredDepthLabel"))
        first->setText(fitted ? frameTr("Average going:") : frameTr("Total height:"));
    for (QWidget* w : std::initializer_list<QWidget*> {
             formLabel("pitchLabel"), pitchEdit, formLabel("stepLengthLabel"), stepLengthEdit })
        if (w != nullptr)
            w->setVisible(fitted);
}

// The tables' headers are translated when they are filled, so a new language needs a refill. With
// the check page in front that happens at once; otherwise the flag makes the next
// storeStepAttributes compute both margins again, and their signals refill the tables when the
// page is opened.
void StairsFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        if (stackedWidget->currentIndex() == 1) {
            fillVerticalQcTable();
            fillHorizontalQcTable();
        }
        else {
            m_solution.forceMarginUpdate = true;
        }
    }
    QFrame::changeEvent(event);
}

// Returns false only when the solution could not fit the staircase; the fields then keep what they
// showed. A null model clears the state and counts as success.
bool StairsFrame::fitStairs(TqnSD::MsrDataModel* measured)
{
    if (measured == nullptr) {
        m_handedOut = nullptr;
        (void)m_solution.fitStairs(nullptr);
        // The kept model is destroyed after the solution was given null, since the solution may
        // refer to it until then.
        m_kept.reset();
        return true;
    }
    // A different measurement makes the kept one obsolete, and with it the address of the treads
    // handed out for it. When the kept model itself is fitted again it has to stay alive, because
    // the solution goes on working with it.
    if (m_kept && m_kept.get() != measured) {
        m_kept.reset();
        m_handedOut = nullptr;
    }
    // Fitted again (the stairs settings saved while its treads are edited), the staircase keeps
    // the treads model held for it, edits and all, rather than the one last saved; the build
    // decides whether it still matches. When the fit fails it is still held, so that leaving the
    // page asks about it.
    const bool outdated = m_solution.treadsOutdated();
    // Treads are held over just for the same measurement; those of another staircase must not
    // follow to this one. Taking them clears the solution's outdated flag, so the flag has to be
    // read before this.
    std::unique_ptr<TqnSD::MsrDataModel> held
        = measured == m_solution.measurement() ? m_solution.takeTreadsModel() : nullptr;
    const StairsOutcome outcome = m_solution.fitStairs(measured);
    if (held)
        m_solution.setTreadsModel(std::move(held), outdated);
    if (!outcome.ok) {
        // A failure without a text is not announced, but the caller still gets false.
        if (!outcome.text.isEmpty())
            m_solution.notify(outcome.title, outcome.text);
        return false;
    }
    const StairsParameters& p = parameters();
    // The radio handlers store exactly 0 or 1, so no tolerance is needed. Any value other than 1
    // shows as on tread.
    const bool onConcrete = Ulv::exactlyEqual(p.value(StairsParameters::RiserPosition), 1.0);
    riserOnConcreteRadio->setChecked(onConcrete);
    riserOnTreadRadio->setChecked(!onConcrete);
    sideViewWidget->riserOnTread = !onConcrete;
    sideViewWidget->setFixedMargins(!m_solution.figures().fitIdeal);
    showFittingChoice();
    sideViewWidget->updateBackground();
    sideViewWidget->refresh();
    topViewWidget->refresh();
    measuredHeightEdit->setText(lengthText(m_solution.figures().averageRise));
    // One field for two meanings: the average going after a fit, the total height without one.
    // showFittingChoice has set the matching label above.
    measuredDepthEdit->setText(lengthText(m_solution.figures().firstResult));
    totalRiseEdit->setText(lengthText(m_solution.figures().totalHeight));
    // The floor offset is a design input, not a measured figure: shown in the unit as it is
    // stored, not on the unit's display step.
    bottomOffsetEdit->setText(QString::number(Tqn::toUnits(p.value(StairsParameters::BottomFloorOffset)), 'g', 6));
    // Both read the going and rise that this fit may have changed, so they come after it.
    updateTreadInclination();
    updateDerivedMeasurements();
    return true;
}

// Swaps the measurement for its treads and back. Given the measurement, it keeps it in m_kept and
// gives out the treads; given those same treads, it puts them back into the solution and gives out
// the measurement. When the solution holds no treads, the first call returns null and the
// measurement stays here.
std::unique_ptr<TqnSD::MsrDataModel> StairsFrame::exchangeModels(std::unique_ptr<TqnSD::MsrDataModel> model)
{
    // Nothing handed over takes nothing away: the measurement kept here is never dropped by it.
    if (!model)
        return nullptr;
    // Recognised by address, not by content, so treads edited outside still count as the ones
    // handed out. The outdated mark saved at hand-out goes back with them, and edited treads of a
    // changed staircase stay marked.
    if (model.get() == m_handedOut) {
        m_handedOut = nullptr;
        m_solution.setTreadsModel(std::move(model), m_handedOutOutdated);
        return std::move(m_kept);
    }
    m_kept = std::move(model);
    // Read before the take, which resets the flag in the solution.
    m_handedOutOutdated = m_solution.treadsOutdated();
    std::unique_ptr<TqnSD::MsrDataModel> treads = m_solution.takeTreadsModel();
    // A bare address without ownership: the caller owns the treads from here on and may destroy
    // them, so it is used for comparison and not dereferenced.
    m_handedOut = treads.get();
    return treads;
}

// False when the solution did not build. A treads model that was built but could not be saved
// still gives true: the failure is logged and shown, and the treads remain in memory.
bool StairsFrame::buildTreadsAndRisers()
{
    // Remembered to tell afterwards whether the build kept the earlier model or made a new one.
    const TqnSD::MsrDataModel* before = m_solution.treadsModel();
    if (!m_solution.buildTreadsAndRisers())
        return false;
    const TqnSD::MsrDataModel* treads = m_solution.treadsModel();
    if (treads == nullptr || m_solution.measurement() == nullptr)
        return true;
    // A treads model kept from before is saved again when its file is not where the next take-up
    // looks: the measurement's own file has moved since (a transferred one saved into "new").
    const QString path = StairsSolution::treadsModelPath(*m_solution.measurement());
    // All three conditions are needed to skip the save: the model is the earlier one, its path is
    // known and a file is there. With an empty path storeTreadsModel runs as well and returns the
    // failure that tells the user about the absent project folder.
    if (treads == before && !path.isEmpty() && QFileInfo::exists(path))
        return true;
    const StairsOutcome stored = m_solution.storeTreadsModel();
    if (!stored.ok) {
        const TqnSD::MsrDataModel& measured = *m_solution.measurement();
        // Project and name can be null, so both fall back to an empty text. The log entry reads as
        // project, slash, treads name, colon and the reason.
        const QString saved = QString::fromUtf16(measured.project() ? measured.project() : u"") + QLatin1Char('/')
            + QString::fromUtf16(treads->name() ? treads->name() : u"");
        (void)Tqn::LogFile::instance().write(
            QStringLiteral("Save measurement failed"), saved + QStringLiteral(": ") + stored.text);
        if (!stored.text.isEmpty())
            m_solution.notify(stored.title, stored.text);
    }
    return true;
}

// The fields are brought up to date whatever the answer. The solution can take over the measured
// going and still return false, when that going breaks a limit and the user declines, and the form
// must show the new value then too.
bool StairsFrame::checkMargins()
{
    const bool goOn = m_solution.checkMargins();
    // A measured going taken shows where it is typed.
    defaultGoingEdit->setText(lengthText(parameters().value(StairsParameters::Going)));
    sideViewWidget->refresh();
    updateDerivedMeasurements();
    updateTreadInclination();
    return goOn;
}

bool StairsFrame::checkPageShown() const
{
    return stackedWidget->currentIndex() == 1;
}

// Only going and rise are recorded as applied, being the two values with a default field on the
// check page. One changed later in the side view differs from the recorded value again, and the
// next storeStepAttributes carries it to every step.
void StairsFrame::showModelPage()
{
    stackedWidget->setCurrentIndex(0);
    sideViewWidget->refresh();
    updateDerivedMeasurements();
    // A default rise or going typed on the check page has reached every step already; taken as
    // applied, it no longer overrides the single steps edited after it when the check page
    // comes back.
    m_solution.recordApplied(StairsParameters::Going);
    m_solution.recordApplied(StairsParameters::Rise);
}

void StairsFrame::showCheckPage()
{
    stackedWidget->setCurrentIndex(1);
    // Carries values changed on the model page to the steps and runs a margin computation that is
    // still waiting, so the tables do not open with old margins.
    m_solution.storeStepAttributes();
    defaultRiseEdit->setText(lengthText(parameters().value(StairsParameters::Rise)));
    defaultGoingEdit->setText(lengthText(parameters().value(StairsParameters::Going)));
}

// The slope is the plain ratio of rise to going, not an angle, and the step length is twice the
// rise plus the going. A rise of 170 and a going of 290 give 0.59 and 630 mm. The limit check in
// the solution uses the same two formulas.
void StairsFrame::updateDerivedMeasurements()
{
    const double rise = parameters().value(StairsParameters::Rise);
    const double going = parameters().value(StairsParameters::Going);
    pitchEdit->setText(QString::number(rise / going, 'f', 2));
    stepLengthEdit->setText(lengthText(2.0 * rise + going));
}

// Shows both forms of the inclination although one is stored. The stored one stays fixed and the
// other follows the going: a height of 5 mm shows 0.99 degrees at a going of 290 and 1.15 degrees
// at 250. Should both be set, the height wins.
void StairsFrame::updateTreadInclination()
{
    const double h = parameters().value(StairsParameters::TreadInclinationHeight);
    const double a = parameters().value(StairsParameters::TreadInclinationAngle);
    const double going = parameters().value(StairsParameters::Going);
    double angle = 0.0;
    double height = 0.0;
    if (!isUnset(h)) {
        angle = std::atan(h / going);
        height = h;
    }
    else if (!isUnset(a)) {
        // The stored angle is in radians; it becomes degrees just for the field below. One degree
        // at a going of 290 gives a height of about 5.06 mm.
        angle = a;
        height = std::tan(a) * going;
    }
    else {
        // With neither value given both fields are left empty rather than showing 0, which would
        // read as a level tread that somebody entered.
        treadInclinationHeightEdit->clear();
        treadInclinationAngleEdit->clear();
        return;
    }
    treadInclinationHeightEdit->setText(lengthText(height));
    treadInclinationAngleEdit->setText(QString::number(angle * 180.0 / std::numbers::pi, 'f', 2));
}

void StairsFrame::on_treadInclinationHeight_changed()
{
    // A readable height becomes the source and the angle is marked as not given; otherwise the
    // next update might still derive from the old one. A text that does not parse changes neither
    // entry, and the update below puts the former figures back.
    if (const std::optional<double> mm = typedLength(treadInclinationHeightEdit->text())) {
        parameters()[StairsParameters::TreadInclinationHeight].setValue(*mm);
        parameters()[StairsParameters::TreadInclinationAngle].setValue(kUnset);
    }
    updateTreadInclination();
}

void StairsFrame::on_treadInclinationAngle_changed()
{
    // Parsed as a plain number, not as a length: degrees do not depend on the length unit. Stored
    // in radians, so 1 becomes about 0.01745.
    if (const std::optional<double> deg = FieldCommands::parseTypedNumber(treadInclinationAngleEdit->text())) {
        parameters()[StairsParameters::TreadInclinationAngle].setValue(*deg * std::numbers::pi / 180.0);
        parameters()[StairsParameters::TreadInclinationHeight].setValue(kUnset);
    }
    updateTreadInclination();
}

void StairsFrame::on_bottomOffsetEdit_changed()
{
    // An unreadable text counts as an offset of 0. No margin is computed here; storeStepAttributes
    // notices the changed offset when the check page opens and computes the tread margins then.
    parameters()[StairsParameters::BottomFloorOffset].setValue(typedLength(bottomOffsetEdit->text()).value_or(0.0));
}

// Stores the position as 0 and mirrors it in the side view before its background is updated.
// Whether built treads still match is settled in storeStepAttributes, which compares the position
// with the one last applied; a click on the button already chosen therefore changes nothing.
void StairsFrame::on_riserOnTreadRadio_clicked()
{
    parameters()[StairsParameters::RiserPosition].setValue(0);
    sideViewWidget->riserOnTread = true;
    sideViewWidget->updateBackground();
}

void StairsFrame::on_riserOnConcreteRadio_clicked()
{
    parameters()[StairsParameters::RiserPosition].setValue(1);
    sideViewWidget->riserOnTread = false;
    sideViewWidget->updateBackground();
}

// Shared by the default rise and the default going. The new value goes to the parameter, to every
// step and to the stored list, overwriting steps edited singly before. treadSide chooses which of
// the two margins is computed again.
void StairsFrame::defaultChanged(
    Kit::LineEdit* edit, int parameter, double StairsStep::*field, std::vector<double>& list, bool treadSide)
{
    const std::optional<double> mm = typedLength(edit->text());
    if (!mm) {
        // An unreadable text is replaced by the value still in force.
        edit->setText(lengthText(parameters().value(parameter)));
        return;
    }
    // editingFinished also arrives when nothing was altered. Without this test, leaving a default
    // of 170 untouched would overwrite a single step that had been set to 165.
    if (!changedBeyond(*mm, parameters().value(parameter)))
        return;
    parameters()[parameter].setValue(*mm);
    sideViewWidget->refresh();
    for (StairsStep& step : m_solution.steps)
        step.*field = *mm;
    // The list holds the same values as the steps in the form that is stored with the measurement,
    // so both have to be written together.
    for (double& entry : list)
        entry = *mm;
    // The default has reached every step here: taken as applied, Finish, Report or the check
    // page's next visit do not apply it again over a single step edited after it.
    m_solution.recordApplied(parameter);
    // Without a measurement behind the entries there is nowhere to store the lists. The rise entry
    // is asked on behalf of them all, as in storeStepAttributes.
    if (parameters()[StairsParameters::Rise].measurement() != nullptr)
        parameters().storeStepLists();
    if (treadSide)
        m_solution.scheduleTreadMargins();
    else
        m_solution.scheduleRiserMargins();
    // Counts the edit in the staircase's change counter. Treads without edits of their own are
    // dropped, edited ones are kept and marked outdated.
    m_solution.treadsNoLongerMatch();
}

// The rise decides the height of the treads, hence the tread side.
void StairsFrame::on_defaultRise_changed()
{
    defaultChanged(defaultRiseEdit, StairsParameters::Rise, &StairsStep::rise, parameters().stepRise, true);
}

// The going decides where the risers stand, hence the riser side.
void StairsFrame::on_defaultGoing_changed()
{
    defaultChanged(defaultGoingEdit, StairsParameters::Going, &StairsStep::going, parameters().stepGoing, false);
}

// Takes over one edited cell of a check table for a single step; the parameter's default stays as
// it is. The row comes from the signal mapper, the column must be the one in which the filler
// placed this value's field.
void StairsFrame::stepCellChanged(QTableWidget* table, int row, int column, int parameter, double StairsStep::*field,
    std::vector<double>& list, bool treadSide)
{
    // Rows outside the fitted zone hold a label instead of a field; the cast gives null for them
    // and nothing happens.
    auto* edit = qobject_cast<Kit::LineEdit*>(table->cellWidget(row, column));
    if (edit == nullptr)
        return;
    // A text that does not parse stands for the default value of the parameter, not for the step's
    // previous value.
    const double value = typedLength(edit->text()).value_or(parameters().value(parameter));
    if (row < 0 || static_cast<std::size_t>(row) >= m_solution.steps.size())
        return;
    StairsStep& step = m_solution.steps[static_cast<std::size_t>(row)];
    if (!changedBeyond(value, step.*field))
        return;
    step.*field = value;
    // The list may be shorter than the steps; the value is then kept in the step alone.
    if (static_cast<std::size_t>(row) < list.size())
        list[static_cast<std::size_t>(row)] = value;
    if (parameters()[StairsParameters::Rise].measurement() != nullptr)
        parameters().storeStepLists();
    // Scheduled, not run at once: the refill deletes the signal mappers and replaces the cell
    // widgets, and one of each is still in the middle of delivering this very edit.
    if (treadSide)
        m_solution.scheduleTreadMargins();
    else
        m_solution.scheduleRiserMargins();
    m_solution.treadsNoLongerMatch();
}

void StairsFrame::on_rise_changed(int row)
{
    // Column 1 is where fillVerticalQcTable puts the rise and column 2 the tread thickness; a
    // changed column order has to be followed here.
    stepCellChanged(verticalQcTable, row, 1, StairsParameters::Rise, &StairsStep::rise, parameters().stepRise, true);
}

void StairsFrame::on_treadThickness_changed(int row)
{
    stepCellChanged(verticalQcTable, row, 2, StairsParameters::TreadThickness, &StairsStep::treadThickness,
        parameters().stepTreadThickness, true);
}

void StairsFrame::on_going_changed(int row)
{
    // In the horizontal table column 1 holds the going and column 2 the riser thickness, and both
    // act on the riser margins.
    stepCellChanged(
        horizontalQcTable, row, 1, StairsParameters::Going, &StairsStep::going, parameters().stepGoing, false);
}

void StairsFrame::on_riserThickness_changed(int row)
{
    stepCellChanged(horizontalQcTable, row, 2, StairsParameters::RiserThickness, &StairsStep::riserThickness,
        parameters().stepRiserThickness, false);
}

namespace {

// A toggled box at either end of the fitted zone moves that end; the box's own state is not
// read, its row decides. topBase is the last row that can be skipped from the top.
void toggleSkip(StairsParameters& p, std::vector<StairsStep>& steps, int row, int bottomIndex, int topIndex,
    int64_t lastRow, int valueIndex, double StairsStep::*field)
{
    // Counts of skipped rows at each end, out of the rows 0 to lastRow. With lastRow 7, b 2 and t
    // 1, rows 0, 1 and 7 are skipped and 2 to 6 are fitted.
    const auto b = static_cast<int64_t>(skipCount(p.value(bottomIndex), lastRow + 1));
    const auto t = static_cast<int64_t>(skipCount(p.value(topIndex), lastRow + 1));
    const double value = p.value(valueIndex);
    // Rows that return to the fitted zone take the default value, both ends of the range included.
    // Rows without a step are passed over.
    auto setRows = [&](int64_t from, int64_t to) {
        for (int64_t r = from; r <= to; ++r)
            if (r >= 0 && static_cast<std::size_t>(r) < steps.size())
                steps[static_cast<std::size_t>(r)].*field = value;
    };
    if (row < b) {
        // A skipped row at the bottom comes back together with the skipped rows above it, so that
        // the fitted zone has no hole. With b 2, toggling row 0 restores rows 0 and 1 and leaves a
        // count of 0; toggling row 1 restores that row alone and leaves 1.
        setRows(row, b - 1);
        p[bottomIndex].setValue(row);
    }
    else if (row == b) {
        // The first fitted row joins the skipped ones and its value stays. The bottom is tested
        // before the top, so a single remaining fitted row is counted to the bottom.
        p[bottomIndex].setValue(static_cast<double>(b + 1));
    }
    else if (row >= lastRow + 1 - t) {
        // The mirror case at the top: with lastRow 7 and t 2, toggling row 6 restores row 6 and
        // leaves a count of 1, toggling row 7 restores 6 and 7 and leaves 0.
        setRows(lastRow + 1 - t, row);
        p[topIndex].setValue(static_cast<double>(lastRow - row));
    }
    else if (row == lastRow - t) {
        // The last fitted row joins the skipped ones at the top. A row inside the fitted zone
        // matches none of the four cases and changes nothing.
        p[topIndex].setValue(static_cast<double>(t + 1));
    }
}

} // namespace

void StairsFrame::on_skipRiser_changed(int row)
{
    const auto n = static_cast<int64_t>(m_solution.steps.size());
    // Every step has a riser, so the last row is n - 1. Restored rows take the default rise, which
    // acts on the tread margins.
    toggleSkip(parameters(), m_solution.steps, row, StairsParameters::SkipRisersBottom, StairsParameters::SkipRisersTop,
        n - 1, StairsParameters::Rise, &StairsStep::rise);
    m_solution.scheduleTreadMargins();
    m_solution.treadsNoLongerMatch();
}

void StairsFrame::on_skipTread_changed(int row)
{
    const auto n = static_cast<int64_t>(m_solution.steps.size());
    // The last step has no tread, so the last row is n - 2: eight steps have tread rows 0 to 6.
    // Restored rows take the default going, which acts on the riser margins.
    toggleSkip(parameters(), m_solution.steps, row, StairsParameters::SkipTreadsBottom, StairsParameters::SkipTreadsTop,
        n - 2, StairsParameters::Going, &StairsStep::going);
    m_solution.scheduleRiserMargins();
    m_solution.treadsNoLongerMatch();
}

namespace {

QLabel* valueLabel(const QString& text)
{
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMargin(6);
    return l;
}

// The state is set before the caller connects stateChanged, so filling the table does not count as
// a toggle.
QCheckBox* skipBox(bool checked)
{
    auto* box = new QCheckBox;
    box->setChecked(checked);
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 24px; height: 24px; left: 24px; }"));
    return box;
}

} // namespace

// Rebuilds the tread table from the steps. Which cells can be edited depends on the skip counts,
// so the cells are made anew instead of being updated.
void StairsFrame::fillVerticalQcTable()
{
    for (int k : { 0, 1, 2 }) {
        // Deleting a mapper cuts its connections, so fields of the old filling can no longer
        // report an edit while clear destroys them. This table uses mappers 0 to 2, the horizontal
        // one 3 to 5.
        delete m_mappers[k];
        m_mappers[k] = new QSignalMapper(this);
    }
    connect(m_mappers[0], &QSignalMapper::mappedInt, this, &StairsFrame::on_rise_changed);
    connect(m_mappers[1], &QSignalMapper::mappedInt, this, &StairsFrame::on_treadThickness_changed);
    connect(m_mappers[2], &QSignalMapper::mappedInt, this, &StairsFrame::on_skipRiser_changed);
    QTableWidget* table = verticalQcTable;
    // Read before clear, which loses the position. Painting then stays off until
    // restoreVerticalQcTableScrollPosition turns it on again; a way out of this function without
    // that timer would leave the table frozen.
    m_verticalScroll = table->verticalScrollBar()->value();
    table->setUpdatesEnabled(false);
    table->clear();
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels({ tableTr("Measured\nstep height"), tableTr("   Rise   "),
        tableTr("Tread\nthickness"), tableTr("Tread\nglue margin"), tableTr("Don't fit") });
    const auto n = static_cast<int64_t>(m_solution.steps.size());
    table->setRowCount(static_cast<int>(n));
    const StairsParameters& p = parameters();
    const int64_t b = skipCount(p.value(StairsParameters::SkipRisersBottom), n);
    const int64_t t = skipCount(p.value(StairsParameters::SkipRisersTop), n);
    const double min = p.value(StairsParameters::TreadMinMargin);
    const double max = p.value(StairsParameters::TreadMaxMargin);
    for (int64_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i);
        const StairsStep& step = m_solution.steps[static_cast<std::size_t>(i)];
        table->setRowHeight(row, 36);
        // The height of one step is the difference of two interpolated heights, the first step
        // counting from 0: heights of 172 and 345 give 172 and 173.
        const double measured = m_solution.interpolatedHeight(i) - (i > 0 ? m_solution.interpolatedHeight(i - 1) : 0.0);
        table->setCellWidget(row, 0, valueLabel(lengthText(measured)));
        // With 8 steps, 2 skipped at the bottom and 1 at the top, this holds for rows 0, 1 and 7.
        const bool skipped = i < b || i > n - 1 - t;
        if (skipped) {
            table->setCellWidget(row, 1, valueLabel(lengthText(step.rise)));
        }
        else {
            auto* e = new Kit::LineEdit;
            e->m_inputKind = 3;
            e->setAlignment(Qt::AlignRight);
            e->setText(lengthText(step.rise));
            // editingFinished carries no argument; the mapper adds the row set for this field.
            connect(e, &QLineEdit::editingFinished, m_mappers[0], qOverload<>(&QSignalMapper::map));
            m_mappers[0]->setMapping(e, row);
            table->setCellWidget(row, 1, e);
        }
        auto* thickness = new Kit::LineEdit;
        thickness->m_inputKind = 3;
        thickness->setAlignment(Qt::AlignRight);
        thickness->setText(lengthText(step.treadThickness));
        connect(thickness, &QLineEdit::editingFinished, m_mappers[1], qOverload<>(&QSignalMapper::map));
        m_mappers[1]->setMapping(thickness, row);
        table->setCellWidget(row, 2, thickness);
        // Both limits belong to the allowed range, and the exact margin is compared, not the
        // rounded one shown. A not-a-number margin counts as outside.
        table->setCellWidget(row, 3,
            new ComparisonCellWidget(
                nullptr, lengthText(step.treadMargin), min <= step.treadMargin && step.treadMargin <= max));
        // A box appears on the skipped rows and on the outermost fitted row at each end, because
        // the fitted zone can grow or shrink just there. With 8 steps, 2 skipped at the bottom and
        // 1 at the top, rows 0 to 2, 6 and 7 have one.
        if (i <= b || i >= n - 1 - t) {
            QCheckBox* box = skipBox(skipped);
            connect(box, &QCheckBox::stateChanged, m_mappers[2], qOverload<>(&QSignalMapper::map));
            m_mappers[2]->setMapping(box, row);
            table->setCellWidget(row, 4, box);
        }
    }
    table->resizeColumnsToContents();
    totalRiseEdit->setText(lengthText(m_solution.figures().totalHeight));
    // Delayed so that the table can lay out its new rows first; set at once, the position could be
    // cut to a scroll range that is not yet right. With this as context, the call is dropped when
    // the frame is gone by then.
    QTimer::singleShot(10, this, &StairsFrame::restoreVerticalQcTableScrollPosition);
}

// Rebuilds the riser table in the same way as the vertical one. The last step has a riser but no
// tread, so its row gets a thickness and a margin but neither a going nor a box.
void StairsFrame::fillHorizontalQcTable()
{
    for (int k : { 3, 4, 5 }) {
        delete m_mappers[k];
        m_mappers[k] = new QSignalMapper(this);
    }
    connect(m_mappers[3], &QSignalMapper::mappedInt, this, &StairsFrame::on_going_changed);
    connect(m_mappers[4], &QSignalMapper::mappedInt, this, &StairsFrame::on_riserThickness_changed);
    connect(m_mappers[5], &QSignalMapper::mappedInt, this, &StairsFrame::on_skipTread_changed);
    QTableWidget* table = horizontalQcTable;
    m_horizontalScroll = table->verticalScrollBar()->value();
    table->setUpdatesEnabled(false);
    table->clear();
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels({ tableTr("Measured\nstep depth"), tableTr("  Going  "),
        tableTr("Riser\nthickness"), tableTr("Riser\nglue margin"), tableTr("Don't fit") });
    const auto n = static_cast<int64_t>(m_solution.steps.size());
    table->setRowCount(static_cast<int>(n));
    const StairsParameters& p = parameters();
    const int64_t b = skipCount(p.value(StairsParameters::SkipTreadsBottom), n);
    const int64_t t = skipCount(p.value(StairsParameters::SkipTreadsTop), n);
    const double min = p.value(StairsParameters::RiserMinMargin);
    const double max = p.value(StairsParameters::RiserMaxMargin);
    const StairsFittingLine* line = m_solution.fittingLine();
    for (int64_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i);
        const StairsStep& step = m_solution.steps[static_cast<std::size_t>(i)];
        table->setRowHeight(row, 36);
        // A measured depth needs the stations of this step and the next on the fitting line. Where
        // one is absent, or there is no line, both the depth and the going cell stay empty.
        if (i < n - 1 && line != nullptr && static_cast<int64_t>(line->stepStations.size()) > i + 1) {
            const Ulv::Vec2 a = line->pointAt(line->stepStations[static_cast<std::size_t>(i)]);
            const Ulv::Vec2 c = line->pointAt(line->stepStations[static_cast<std::size_t>(i + 1)]);
            // The straight distance in plan between the two points, so on a curved fitting line it
            // is shorter than the length along the line.
            table->setCellWidget(row, 0, valueLabel(lengthText(std::hypot(c.x - a.x, c.y - a.y))));
            // Tread rows end at n - 2. With 8 steps and 1 skipped at each end, rows 1 to 5 can be
            // edited and rows 0 and 6 show a label.
            if (b <= i && i <= n - 2 - t) {
                auto* e = new Kit::LineEdit;
                e->m_inputKind = 3;
                e->setAlignment(Qt::AlignRight);
                e->setText(lengthText(step.going));
                connect(e, &QLineEdit::editingFinished, m_mappers[3], qOverload<>(&QSignalMapper::map));
                m_mappers[3]->setMapping(e, row);
                table->setCellWidget(row, 1, e);
            }
            else {
                table->setCellWidget(row, 1, valueLabel(lengthText(step.going)));
            }
        }
        auto* thickness = new Kit::LineEdit;
        thickness->m_inputKind = 3;
        thickness->setAlignment(Qt::AlignRight);
        thickness->setText(lengthText(step.riserThickness));
        connect(thickness, &QLineEdit::editingFinished, m_mappers[4], qOverload<>(&QSignalMapper::map));
        m_mappers[4]->setMapping(thickness, row);
        table->setCellWidget(row, 2, thickness);
        table->setCellWidget(row, 3,
            new ComparisonCellWidget(
                nullptr, lengthText(step.riserMargin), min <= step.riserMargin && step.riserMargin <= max));
        // The same rule as in the vertical table, one row shorter. With 8 steps and 1 skipped at
        // each end, rows 0, 1, 5 and 6 have a box, of which 0 and 6 are checked.
        if (i < n - 1 && (i <= b || i >= n - 2 - t)) {
            QCheckBox* box = skipBox(i < b || i > n - 2 - t);
            connect(box, &QCheckBox::stateChanged, m_mappers[5], qOverload<>(&QSignalMapper::map));
            m_mappers[5]->setMapping(box, row);
            table->setCellWidget(row, 4, box);
        }
    }
    table->resizeColumnsToContents();
    QTimer::singleShot(10, this, &StairsFrame::restoreHorizontalQcTableScrollPosition);
}

// Second half of the vertical fill: the position is set while painting is still off, so the table
// reappears where the user left it without a jump.
void StairsFrame::restoreVerticalQcTableScrollPosition()
{
    verticalQcTable->verticalScrollBar()->setValue(m_verticalScroll);
    verticalQcTable->setUpdatesEnabled(true);
}

// The counterpart for the horizontal table; it too has to run after each fill, since the fill
// leaves painting off.
void StairsFrame::restoreHorizontalQcTableScrollPosition()
{
    horizontalQcTable->verticalScrollBar()->setValue(m_horizontalScroll);
    horizontalQcTable->setUpdatesEnabled(true);
}

} // namespace FieldModes
