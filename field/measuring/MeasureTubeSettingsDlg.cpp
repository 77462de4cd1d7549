/*
 * Runs the modal dialog that edits the tube settings through a small form and a table of bends.
 * exec copies the public fields into the widgets and builds the rows; the slots then change
 * m_bends in place and let updateRow redraw the row from it, so the vector and not the cell
 * widgets holds the truth. The number of straights, the diameter, the wall, the offsets and the
 * single radius go back to their fields at OK. Row widgets reach their slots through signal
 * mappers that turn the sender into a row number. After Cancel, m_bends may therefore hold edits
 * while the other fields keep the caller's values.
 */
#include "measuring/MeasureTubeSettingsDlg.h"

#include "measuring/MeasurePanels.h"

#include "base/text/NumberText.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cmath>

namespace FieldMeasuring {

CustomCheckBox::CustomCheckBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

CustomCheckBox::~CustomCheckBox() = default;

// Sends no signal, so updateRow can set a box from its bend without running the slot that would
// flip the bend again.
void CustomCheckBox::setChecked(bool checked)
{
    m_checked = checked;
    setPixmap(
        QPixmap(checked ? QStringLiteral(":/images/CheckedBox.png") : QStringLiteral(":/images/UncheckedBox.png")));
    update();
}

void CustomCheckBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The box flips itself before clicked goes out. The dialog's slot then flips the bend and
    // updateRow sets the box from it, so the two end up equal.
    setChecked(!m_checked);
    emit clicked();
}

// Both overloads are empty because the single-index and the range form are separate virtual
// functions, and a view can use either.
void EmptySelectionModel::select(const QModelIndex&, QItemSelectionModel::SelectionFlags) { }

void EmptySelectionModel::select(const QItemSelection&, QItemSelectionModel::SelectionFlags) { }

namespace {
namespace tube_settings {

constexpr int kRowHeight = 36;
// The column numbers are written out in setUpRow, in the cell getters and in
// on_resizeTableColumns: 0 number, 1 skip, 2 force, 3 radius. A change of the order has to reach
// those places too.
constexpr int kColumns = 4;
// Marked under the context MeasureTubeSettingsDlg, not the form's MeasureTubeSettingsDlgClass.
// retranslateUi looks the headers up under the same context; with the other one they would stay
// untranslated.
const char* const kHeaders[kColumns] = { QT_TRANSLATE_NOOP("MeasureTubeSettingsDlg", "Bend"),
    QT_TRANSLATE_NOOP("MeasureTubeSettingsDlg", "Skip"), QT_TRANSLATE_NOOP("MeasureTubeSettingsDlg", "Force radius"),
    QT_TRANSLATE_NOOP("MeasureTubeSettingsDlg", "Radius") };

// The millimetres of a typed length; 0 for a text that is no number.
double lengthOrZero(const QString& text)
{
    return typedLength(text).value_or(0.0);
}

} // namespace tube_settings
} // namespace

namespace ts = tube_settings;

MeasureTubeSettingsDlg::MeasureTubeSettingsDlg(QWidget* parent)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("MeasureTubeSettingsDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(460, 560);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(2, 2, 2, 2);
    tubeSetupGroup = new QGroupBox(this);
    tubeSetupGroup->setObjectName(QStringLiteral("tubeSetupGroup"));
    outer->addWidget(tubeSetupGroup);
    auto* column = new QVBoxLayout(tubeSetupGroup);
    column->setObjectName(QStringLiteral("verticalLayout_2"));

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    int gridRow = 0;
    // Adds a label and its edit as the next grid row. The pointers are taken by reference, so a
    // call fills the dialog's own members, and gridRow moves on for the radio buttons placed
    // below.
    const auto field = [&](QLabel*& l, const char* labelName, Kit::LineEdit*& e, const char* editName, int kind) {
        l = new QLabel(tubeSetupGroup);
        l->setObjectName(QLatin1String(labelName));
        e = new Kit::LineEdit(tubeSetupGroup);
        e->setObjectName(QLatin1String(editName));
        e->m_inputKind = kind;
        e->setFixedWidth(100);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, gridRow, 0);
        grid->addWidget(e, gridRow, 1);
        ++gridRow;
    };
    field(label, "label", straightsEdit, "straightsEdit", 1);
    field(label_4, "label_4", diameterEdit, "diameterEdit", 3);
    field(label_5, "label_5", wallEdit, "wallEdit", 3);
    field(label_2, "label_2", beginOffsetEdit, "beginOffsetEdit", 2);
    field(label_3, "label_3", endOffsetEdit, "endOffsetEdit", 2);
    // The two radio buttons share tubeSetupGroup as parent, which in Qt makes them exclude each
    // other: checking one in code clears the other.
    singleBendRadiusRadio = new QRadioButton(tubeSetupGroup);
    singleBendRadiusRadio->setObjectName(QStringLiteral("singleBendRadiusRadio"));
    singleBendRadiusEdit = new Kit::LineEdit(tubeSetupGroup);
    singleBendRadiusEdit->setObjectName(QStringLiteral("singleBendRadiusEdit"));
    singleBendRadiusEdit->m_inputKind = 3;
    singleBendRadiusEdit->setFixedWidth(100);
    singleBendRadiusEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(singleBendRadiusRadio, gridRow, 0);
    grid->addWidget(singleBendRadiusEdit, gridRow, 1);
    ++gridRow;
    multipleBendRadiiRadio = new QRadioButton(tubeSetupGroup);
    multipleBendRadiiRadio->setObjectName(QStringLiteral("multipleBendRadiiRadio"));
    grid->addWidget(multipleBendRadiiRadio, gridRow, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);

    bendsTable = new QTableWidget(tubeSetupGroup);
    bendsTable->setObjectName(QStringLiteral("bendsTable"));
    bendsTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set before retranslateUi runs, because QTableWidget gives header labels only to columns that
    // exist.
    bendsTable->setColumnCount(ts::kColumns);
    column->addWidget(bendsTable, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    okButton = new QPushButton(tubeSetupGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(tubeSetupGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumSize(120, 48);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    // One mapper per kind of cell widget; setUpRow registers the widgets of a row with the row's
    // number.
    m_skipMapper = new QSignalMapper(this);
    m_forceMapper = new QSignalMapper(this);
    m_radiusMapper = new QSignalMapper(this);
    m_resizeTimer = new QTimer(this);
    // Single shot with no delay: the columns are sized when the event loop runs again, not inside
    // the call that changed the rows, and several starts before that end in one call.
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(0);

    retranslateUi();
    // Connected by hand: several slots follow the form's names but take no signal of it.
    connect(okButton, &QPushButton::clicked, this, &MeasureTubeSettingsDlg::on_okButton_clicked);
    // Listens to clicked, not toggled. setChecked in the other slots sends no clicked, so a change
    // of mode made in code does not write over the bends.
    connect(
        singleBendRadiusRadio, &QRadioButton::clicked, this, &MeasureTubeSettingsDlg::on_singleBendRadiusRadio_clicked);
    connect(m_resizeTimer, &QTimer::timeout, this, &MeasureTubeSettingsDlg::on_resizeTableColumns);
    connect(straightsEdit, &QLineEdit::editingFinished, this, &MeasureTubeSettingsDlg::on_straightsEdit_changed);
    connect(singleBendRadiusEdit, &QLineEdit::editingFinished, this,
        &MeasureTubeSettingsDlg::on_singleBendRadiusEdit_changed);
    connect(m_skipMapper, &QSignalMapper::mappedInt, this, &MeasureTubeSettingsDlg::on_skipButton_clicked);
    connect(m_forceMapper, &QSignalMapper::mappedInt, this, &MeasureTubeSettingsDlg::on_forceButton_clicked);
    connect(m_radiusMapper, &QSignalMapper::mappedInt, this, &MeasureTubeSettingsDlg::on_bendRadiusEntered);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

MeasureTubeSettingsDlg::~MeasureTubeSettingsDlg() = default;

void MeasureTubeSettingsDlg::retranslateUi()
{
    tubeSetupGroup->setTitle(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Tube setup"));
    label->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Number of straights:"));
    label_4->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Tube diameter:"));
    label_5->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Tube wall:"));
    label_2->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Start point offset:"));
    label_3->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "End point offset:"));
    singleBendRadiusRadio->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Single bend radius:"));
    multipleBendRadiiRadio->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Multiple bend radii"));
    okButton->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "OK"));
    cancelButton->setText(QCoreApplication::translate("MeasureTubeSettingsDlgClass", "Cancel"));
    QStringList headers;
    for (const char* h : ts::kHeaders)
        headers << QCoreApplication::translate("MeasureTubeSettingsDlg", h);
    bendsTable->setHorizontalHeaderLabels(headers);
}

void MeasureTubeSettingsDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

QString MeasureTubeSettingsDlg::singleRadiusText() const
{
    // Zero, a negative radius and NaN fail the comparison and are shown as 0.
    return panelLength(m_singleRadius > 0.0 ? m_singleRadius : 0.0);
}

// Loads the form at the start of each run, so fields the caller changed are picked up when the
// same dialog object is used again.
int MeasureTubeSettingsDlg::exec()
{
    // A tube with n bends has n + 1 straights, so a filled m_bends decides: 4 bends show 5,
    // whatever m_straights holds.
    straightsEdit->setText(QString::number(m_bends.empty() ? m_straights : int(m_bends.size()) + 1));
    diameterEdit->setText(panelLength(m_diameter));
    wallEdit->setText(panelLength(m_wall));
    beginOffsetEdit->setText(panelLength(m_startOffset));
    endOffsetEdit->setText(panelLength(m_endOffset));
    // Left blank when the bends have their own radii; on_singleBendRadiusRadio_clicked fills it if
    // the user changes to the single radius.
    singleBendRadiusEdit->setText(m_singleRadiusMode ? singleRadiusText() : QString());
    singleBendRadiusRadio->setChecked(m_singleRadiusMode);
    // Qt does not uncheck the checked button of an exclusive pair, so when a reused dialog leaves
    // the single mode it is this call that clears the other button.
    multipleBendRadiiRadio->setChecked(!m_singleRadiusMode);

    bendsTable->setShowGrid(false);
    bendsTable->horizontalHeader()->setVisible(true);
    bendsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    bendsTable->verticalHeader()->hide();
    // The table owns no model of its own that outlives it: the selection model goes with it.
    QItemSelectionModel* old = bendsTable->selectionModel();
    bendsTable->setSelectionModel(new EmptySelectionModel(bendsTable->model(), bendsTable));
    // Qt leaves a replaced selection model alive, so it is deleted by hand, and after the swap,
    // because until then the view still refers to it.
    delete old;
    bendsTable->setRowCount(int(m_bends.size()));
    for (int r = 0; r < int(m_bends.size()); ++r) {
        setUpRow(r);
        updateRow(r);
    }
    m_resizeTimer->start();
    return Kit::Dialog::exec();
}

// Puts the number item and three widgets into a row, which the table owns from then on. The values
// are left to updateRow, which finds the widgets through the table and so has to run second.
void MeasureTubeSettingsDlg::setUpRow(int row)
{
    bendsTable->setRowHeight(row, ts::kRowHeight);
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    // Enabled but neither editable nor selectable, so the bend's number cannot be typed over.
    number->setFlags(Qt::ItemIsEnabled);
    number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bendsTable->setItem(row, 0, number);

    auto* skip = new CustomCheckBox;
    skip->setObjectName(QStringLiteral("skipBox"));
    // The map overload without arguments looks up the sender, so the widget that sends the signal
    // has to be the one registered with setMapping.
    connect(skip, &CustomCheckBox::clicked, m_skipMapper, qOverload<>(&QSignalMapper::map));
    m_skipMapper->setMapping(skip, row);
    bendsTable->setCellWidget(row, 1, skip);

    // Hidden while its bend is skipped. The wrapper ignores the view's setVisible calls, which
    // could otherwise show the box again when the view lays out its cells.
    auto* force = new ExplicitVisibilityWidget<CustomCheckBox>;
    force->setObjectName(QStringLiteral("forceBox"));
    connect(force, &CustomCheckBox::clicked, m_forceMapper, qOverload<>(&QSignalMapper::map));
    m_forceMapper->setMapping(force, row);
    bendsTable->setCellWidget(row, 2, force);

    auto* radius = new ExplicitVisibilityWidget<Kit::LineEdit>;
    radius->setObjectName(QStringLiteral("radiusEdit"));
    radius->m_inputKind = 3;
    radius->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(radius, &QLineEdit::editingFinished, m_radiusMapper, qOverload<>(&QSignalMapper::map));
    m_radiusMapper->setMapping(radius, row);
    bendsTable->setCellWidget(row, 3, radius);
}

CustomCheckBox* MeasureTubeSettingsDlg::skipBox(int row) const
{
    return qobject_cast<CustomCheckBox*>(bendsTable->cellWidget(row, 1));
}

CustomCheckBox* MeasureTubeSettingsDlg::forceBox(int row) const
{
    // The wrapper template has no Q_OBJECT of its own; the cast still works because it asks for
    // the base class CustomCheckBox.
    return qobject_cast<CustomCheckBox*>(bendsTable->cellWidget(row, 2));
}

Kit::LineEdit* MeasureTubeSettingsDlg::radiusEdit(int row) const
{
    return qobject_cast<Kit::LineEdit*>(bendsTable->cellWidget(row, 3));
}

void MeasureTubeSettingsDlg::updateRow(int row)
{
    if (row < 0 || row >= int(m_bends.size()))
        return;
    const TubeBendSetting& bend = m_bends[std::size_t(row)];
    if (CustomCheckBox* skip = skipBox(row))
        skip->setChecked(bend.skip);
    if (CustomCheckBox* force = forceBox(row)) {
        force->setChecked(bend.forceRadius);
        // The qualified call bypasses virtual dispatch. A plain setVisible would end in the
        // wrapper's empty override and change nothing.
        force->QWidget::setVisible(!bend.skip);
    }
    if (Kit::LineEdit* radius = radiusEdit(row)) {
        // A bend forced to 40 and measured at 38.5 shows 40, and 38.5 again once the force is
        // lifted. Unforced and never measured (-1), its field is blank.
        const double value = bend.forceRadius ? bend.forcedRadius : bend.measuredRadius;
        radius->setText(value < 0.0 ? QString() : panelLength(value));
        radius->QWidget::setVisible(!bend.skip);
    }
}

void MeasureTubeSettingsDlg::on_resizeTableColumns()
{
    QHeaderView* header = bendsTable->horizontalHeader();
    // Stretch mode makes the sections fill the table, so their sum is the width to share out.
    // Fixed mode has to return before resizeSection, which has no effect on stretched sections.
    header->setSectionResizeMode(QHeaderView::Stretch);
    int sum = 0;
    for (int c = 0; c < ts::kColumns; ++c)
        sum += header->sectionSize(c);
    header->setSectionResizeMode(QHeaderView::Fixed);
    const QFontMetrics metrics(bendsTable->font());
    int minima[ts::kColumns] = {};
    int minimaSum = 0;
    for (int c = 0; c < ts::kColumns; ++c) {
        const QTableWidgetItem* item = bendsTable->horizontalHeaderItem(c);
        int minimum = metrics.horizontalAdvance(item ? item->text() : QString()) + 8;
        if (c == 0)
            minimum = std::max(minimum, metrics.horizontalAdvance(QStringLiteral("99")));
        if (c == 3)
            minimum = std::max(minimum, metrics.horizontalAdvance(QStringLiteral("9999.9")));
        minima[c] = minimum;
        minimaSum += minimum;
    }
    // The spare width is split evenly: with a sum of 440 and minima of 40, 35, 85 and 50 (210),
    // extra is 230 / 4 = 57, and the division leaves 2 pixels unused.
    const int extra = (sum - minimaSum) / 4;
    for (int c = 0; c < ts::kColumns; ++c)
        header->resizeSection(c, minima[c] + extra);
}

void MeasureTubeSettingsDlg::on_straightsEdit_changed()
{
    bool ok = false;
    const int typed = straightsEdit->text().trimmed().toInt(&ok);
    // Typing 5 gives 4 rows, 1 gives none, 150 is cut to 100 and gives 99; text that is no number
    // counts as 0.
    const int straights = ok ? std::min(typed, kMaxStraights) : 0;
    const int rows = straights >= 2 ? straights - 1 : 0;
    const int current = bendsTable->rowCount();
    if (rows == current)
        return;
    // The vector grows here but is not shortened. New bends copy the single radius and are forced
    // to it if that mode is chosen.
    if (rows >= int(m_bends.size())) {
        TubeBendSetting fresh;
        fresh.forceRadius = singleBendRadiusRadio->isChecked();
        fresh.forcedRadius = typedLength(singleBendRadiusEdit->text()).value_or(0.0);
        m_bends.resize(std::size_t(rows), fresh);
    }
    // Bends beyond the rows stay until OK, so that raising the count again brings them back.
    bendsTable->setRowCount(rows);
    // Rows already there keep their widgets. After a lower count the loop has nothing to do; after
    // a higher one it builds the added rows, and a bend kept from before shows its old values.
    for (int r = current; r < rows; ++r) {
        setUpRow(r);
        updateRow(r);
    }
    m_resizeTimer->start();
}

// Chooses the single mode and writes the radius into the whole vector, including bends beyond the
// shown rows, so that rows brought back later have the same radius. Text that is no number forces
// 0.
void MeasureTubeSettingsDlg::on_singleBendRadiusEdit_changed()
{
    singleBendRadiusRadio->setChecked(true);
    const double radius = ts::lengthOrZero(singleBendRadiusEdit->text());
    for (TubeBendSetting& bend : m_bends) {
        bend.forceRadius = true;
        bend.forcedRadius = radius;
    }
    for (int r = 0; r < bendsTable->rowCount(); ++r)
        updateRow(r);
}

void MeasureTubeSettingsDlg::on_singleBendRadiusRadio_clicked()
{
    // setText sends no editingFinished, so the slot that spreads the radius is called directly
    // below.
    if (singleBendRadiusEdit->text().isEmpty())
        singleBendRadiusEdit->setText(singleRadiusText());
    on_singleBendRadiusEdit_changed();
}

void MeasureTubeSettingsDlg::on_skipButton_clicked(int row)
{
    if (row < 0 || row >= int(m_bends.size()))
        return;
    m_bends[std::size_t(row)].skip = !m_bends[std::size_t(row)].skip;
    updateRow(row);
}

void MeasureTubeSettingsDlg::on_forceButton_clicked(int row)
{
    if (row < 0 || row >= int(m_bends.size()))
        return;
    TubeBendSetting& bend = m_bends[std::size_t(row)];
    bend.forceRadius = !bend.forceRadius;
    // updateRow shows a negative radius as a blank, so a bend that becomes forced starts from 0 at
    // least.
    if (bend.forceRadius && bend.forcedRadius < 0.0)
        bend.forcedRadius = 0.0;
    // A bend without force no longer follows the single radius, so the mode changes with it.
    if (!bend.forceRadius)
        multipleBendRadiiRadio->setChecked(true);
    updateRow(row);
}

void MeasureTubeSettingsDlg::on_bendRadiusEntered(int row)
{
    // Row numbers without a cell, negative ones included, give null here and end the call.
    Kit::LineEdit* edit = radiusEdit(row);
    if (!edit || row >= int(m_bends.size()))
        return;
    TubeBendSetting& bend = m_bends[std::size_t(row)];
    const std::optional<double> value = Tqn::parseDouble(edit->text().toStdString());
    const double mm = value ? *value * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
    // A very large number can overflow to infinity in the unit conversion; it is then treated like
    // text that is no number.
    if (value && std::isfinite(mm)) {
        // Within 0.001 mm of the forced radius nothing changes, so finishing the edit without
        // typing keeps both the stored value and the mode. With 50 forced, 50.0004 is ignored and
        // 50.002 is taken.
        if (!bend.forceRadius || std::abs(bend.forcedRadius - mm) >= 0.001) {
            bend.forcedRadius = mm;
            bend.forceRadius = true;
            multipleBendRadiiRadio->setChecked(true);
        }
    }
    else {
        // Clearing the field lifts the force, and updateRow brings the measured radius back;
        // forcedRadius keeps its number for the next time the box is ticked.
        bend.forceRadius = false;
    }
    updateRow(row);
}

void MeasureTubeSettingsDlg::on_okButton_clicked()
{
    bool ok = false;
    const int straights = straightsEdit->text().trimmed().toInt(&ok);
    m_straights = ok ? std::min(straights, kMaxStraights) : 0;
    m_diameter = ts::lengthOrZero(diameterEdit->text());
    m_wall = ts::lengthOrZero(wallEdit->text());
    m_startOffset = ts::lengthOrZero(beginOffsetEdit->text());
    m_endOffset = ts::lengthOrZero(endOffsetEdit->text());
    m_singleRadius = ts::lengthOrZero(singleBendRadiusEdit->text());
    m_singleRadiusMode = singleBendRadiusRadio->isChecked();
    // Bends hidden by a lower count are dropped now: 5 bends with 3 straights typed leave 2 rows,
    // so the last three go.
    if (int(m_bends.size()) > bendsTable->rowCount())
        m_bends.resize(std::size_t(bendsTable->rowCount()));
    accept();
}

} // namespace FieldMeasuring
