/*
 * Shows a tube check on two stacked pages: an inspection page whose two views read models that
 * point into the caller's data, and a comparison page whose four tables set the measured tube
 * against the master. The frame keeps a plain pointer to that data, so the caller sets it first,
 * then calls showInspectPage to build the models or updateComparison to fill the tables, and sets
 * null before the data goes away. The results of the four comparison tables are joined into one
 * pass/fail line. All exports choose their content by the visible tab and end in the same dialog
 * and write step.
 */
#include "modes/tube/TubeCheckFrame.h"

#include <algorithm>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/Numbers.h"
#include "base/geometry/Geometry.h"
#include "core/DeviceFolders.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeValues.h"
#include "measuring/MeasureTubeSettingsDlg.h"
#include "modes/tube/TubeCsv.h"
#include "modes/tube/TubeSolutionTables.h"
#include "modes/tube/TubeTableModel.h"

namespace FieldModes {

namespace {
namespace tube_check_frame {

using TqnSD::TubeValueType;

// Looks a text up in the form's translation context, which differs from the one in checkFrameText.
// Text, comment and context together form the key, so a text moved from one helper to the other
// loses its translation until the translation files follow.
QString checkFormText(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("TubeCheckFrameClass", text, comment);
}

QString checkFrameText(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("TubeCheckFrame", text, comment);
}

// kTubeUnset marks a value that was never set, so it is compared exactly; a tolerance could
// swallow real values close to it.
bool unsetValue(double v)
{
    return Ulv::exactlyEqual(v, TqnSD::kTubeUnset);
}

// Equal minimum and maximum heights fix the button at 48, while the width may grow beyond 120 for
// a longer translation. The text comes from retranslateUi.
QPushButton* exportButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    b->setMaximumHeight(48);
    return b;
}

// Radio buttons under the same parent exclude each other, so the parent decides the group: each
// inspection tab has its own pair, independent of the other tab's.
QRadioButton* radio(QWidget* parent, const char* name)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setMinimumHeight(36);
    return r;
}

QHBoxLayout* buttonRow(QWidget* parent, QPushButton* button)
{
    auto* row = new QHBoxLayout();
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(button);
    (void)parent;
    return row;
}

QTableWidget* comparisonTable(QWidget* parent, const char* name)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setSelectionModel(new FieldMeasuring::EmptySelectionModel(t->model(), t));
    return t;
}

// The number of sections that both tubes have, which keeps every index below it valid in both
// lists. With 4 measured and 3 master sections it is 3, and the fourth measured section gets no
// row.
int32_t itemCount(const TqnSD::MsrTubeCheckData& data)
{
    return std::min(data.measured.sectionCount(), data.master.sectionCount());
}

} // namespace tube_check_frame
} // namespace

using namespace tube_check_frame;

// A table cell with an icon at the left and the value at the right. Pass and fail set icon and
// colour; any other verdict leaves the icon empty and the text in its normal colour.
TubeCheck::ComparisonCellWidget::ComparisonCellWidget(const QString& text, int verdict, QWidget* parent)
    : QWidget(parent)
{
    iconLabel = new QLabel(this);
    iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel = new QLabel(text, this);
    textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(iconLabel, 0, Qt::AlignLeft);
    layout->addWidget(textLabel, 1);
    if (verdict == TqnSD::TubePass) {
        iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Yes.png")));
        textLabel->setStyleSheet(QStringLiteral("QLabel { color : green; }"));
    }
    else if (verdict == TqnSD::TubeFail) {
        iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/No.png")));
        textLabel->setStyleSheet(QStringLiteral("QLabel { color : red; }"));
    }
}

TubeCheckFrame::TubeCheckFrame(QWidget* parent)
    : QFrame(parent)
{
    buildForm();
    // Checking a button from code does not emit clicked, the signal connected below, so no model
    // is built here. The tables stay empty until showInspectPage or a click by the user.
    tangentPointsLraRadio->setChecked(true);
    tangentPointsXyzRadio->setChecked(true);
    inspectBendsTable->verticalHeader()->hide();
    inspectPointsTable->verticalHeader()->hide();
    connect(
        tangentPointsLraRadio, &QRadioButton::clicked, this, &TubeCheckFrame::on_inspectionLraConfiguration_changed);
    connect(intersectionPointsLraRadio, &QRadioButton::clicked, this,
        &TubeCheckFrame::on_inspectionLraConfiguration_changed);
    connect(
        tangentPointsXyzRadio, &QRadioButton::clicked, this, &TubeCheckFrame::on_inspectionXyzConfiguration_changed);
    connect(intersectionPointsXyzRadio, &QRadioButton::clicked, this,
        &TubeCheckFrame::on_inspectionXyzConfiguration_changed);
    connect(exportCsvBendsButton, &QPushButton::clicked, this, &TubeCheckFrame::on_exportCsvButton_clicked);
    connect(exportCsvPointsButton, &QPushButton::clicked, this, &TubeCheckFrame::on_exportCsvButton_clicked);
    connect(comparisonTabWidget, &QTabWidget::currentChanged, this, &TubeCheckFrame::on_comparisonTabWidget_changed);
    for (QPushButton* b : { exportOverallButton, exportTangentButton, exportIntersectionButton, exportBendsButton })
        connect(b, &QPushButton::clicked, this, &TubeCheckFrame::on_exportComparisonTable);
}

// A view does not own its model, so the two inspection models are deleted here, while the views
// still exist to let go of them.
TubeCheckFrame::~TubeCheckFrame()
{
    setInspectionModel(inspectBendsTable, nullptr);
    setInspectionModel(inspectPointsTable, nullptr);
}

// Builds the widgets first and sets their texts last through retranslateUi, which uses the member
// pointers and the tab positions. It runs before the constructor connects the signals, so choosing
// the first tabs here triggers no slot.
void TubeCheckFrame::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TubeCheckFrameClass"));
    resize(778, 508);
    auto* outer = new QVBoxLayout(this);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setAutoFillBackground(true);
    outer->addWidget(stackedWidget);

    inspectionPage = new QWidget();
    inspectionPage->setObjectName(QStringLiteral("inspectionPage"));
    auto* inspectLayout = new QVBoxLayout(inspectionPage);
    groupBox = new QGroupBox(inspectionPage);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    inspectLayout->addWidget(groupBox);
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    inspectionTabWidget = new QTabWidget(groupBox);
    inspectionTabWidget->setObjectName(QStringLiteral("inspectionTabWidget"));
    inspectionTabWidget->setIconSize(QSize(16, 16));
    groupLayout->addWidget(inspectionTabWidget);

    // Both inspection tabs have the same layout. The pointers are taken by reference because the
    // lambda creates the widgets and stores them in the frame's members.
    const auto inspectionTab = [](const char* name, QRadioButton*& tangent, const char* tangentName,
                                   QRadioButton*& intersection, const char* intersectionName, QTableView*& table,
                                   const char* tableName, QPushButton*& button, const char* buttonName) {
        auto* tab = new QWidget();
        tab->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(tab);
        auto* radios = new QHBoxLayout();
        tangent = radio(tab, tangentName);
        intersection = radio(tab, intersectionName);
        radios->addWidget(tangent);
        radios->addWidget(intersection);
        radios->addStretch(1);
        layout->addLayout(radios);
        table = new QTableView(tab);
        table->setObjectName(QLatin1String(tableName));
        layout->addWidget(table);
        button = exportButton(tab, buttonName);
        layout->addLayout(buttonRow(tab, button));
        return tab;
    };
    inspectionBendsTab = inspectionTab("inspectionBendsTab", tangentPointsLraRadio, "tangentPointsLraRadio",
        intersectionPointsLraRadio, "intersectionPointsLraRadio", inspectBendsTable, "inspectBendsTable",
        exportCsvBendsButton, "exportCsvBendsButton");
    inspectionPositionTab = inspectionTab("inspectionPositionTab", tangentPointsXyzRadio, "tangentPointsXyzRadio",
        intersectionPointsXyzRadio, "intersectionPointsXyzRadio", inspectPointsTable, "inspectPointsTable",
        exportCsvPointsButton, "exportCsvPointsButton");
    // The tab titles stay empty until retranslateUi sets them by index, so the order of the addTab
    // calls must match the indices there and in on_exportCsvButton_clicked.
    inspectionTabWidget->addTab(inspectionBendsTab, QString());
    inspectionTabWidget->addTab(inspectionPositionTab, QString());
    stackedWidget->addWidget(inspectionPage);

    comparePage = new QWidget();
    comparePage->setObjectName(QStringLiteral("comparePage"));
    auto* compareLayout = new QVBoxLayout(comparePage);
    groupBox_4 = new QGroupBox(comparePage);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    compareLayout->addWidget(groupBox_4);
    auto* group4Layout = new QVBoxLayout(groupBox_4);
    group4Layout->setContentsMargins(0, 9, 0, 0);
    comparisonTabWidget = new QTabWidget(groupBox_4);
    comparisonTabWidget->setObjectName(QStringLiteral("comparisonTabWidget"));
    group4Layout->addWidget(comparisonTabWidget);

    compareOverallTab = new QWidget();
    compareOverallTab->setObjectName(QStringLiteral("compareOverallTab"));
    auto* overallLayout = new QVBoxLayout(compareOverallTab);
    auto* verdictRow = new QHBoxLayout();
    verdictRow->setContentsMargins(0, 9, 0, 9);
    label_4 = new QLabel(compareOverallTab);
    label_4->setObjectName(QStringLiteral("label_4"));
    overallPassFailIconLabel = new QLabel(compareOverallTab);
    overallPassFailIconLabel->setObjectName(QStringLiteral("overallPassFailIconLabel"));
    overallPassFailIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Yes.png")));
    overallPassFailTextLabel = new QLabel(compareOverallTab);
    overallPassFailTextLabel->setObjectName(QStringLiteral("overallPassFailTextLabel"));
    QFont bold = overallPassFailTextLabel->font();
    bold.setWeight(QFont::Bold);
    overallPassFailTextLabel->setFont(bold);
    verdictRow->addWidget(label_4);
    verdictRow->addWidget(overallPassFailIconLabel);
    verdictRow->addWidget(overallPassFailTextLabel);
    verdictRow->addStretch(1);
    overallLayout->addLayout(verdictRow);
    compareOverallTable = comparisonTable(compareOverallTab, "compareOverallTable");
    overallLayout->addWidget(compareOverallTable);
    exportOverallButton = exportButton(compareOverallTab, "exportOverallButton");
    overallLayout->addLayout(buttonRow(compareOverallTab, exportOverallButton));
    comparisonTabWidget->addTab(compareOverallTab, QString());

    // Unlike inspectionTab this also adds the tab, so the order of the three calls below fixes
    // indices 1 to 3. The bends table must stay at 3, which the column resizing tests for.
    const auto compareTab = [this](const char* name, QTableWidget*& table, const char* tableName, QPushButton*& button,
                                const char* buttonName) {
        auto* tab = new QWidget();
        tab->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(tab);
        table = comparisonTable(tab, tableName);
        layout->addWidget(table);
        button = exportButton(tab, buttonName);
        layout->addLayout(buttonRow(tab, button));
        comparisonTabWidget->addTab(tab, QString());
        return tab;
    };
    compareTangentPointsTab = compareTab("compareTangentPointsTab", compareTangentPointsTable,
        "compareTangentPointsTable", exportTangentButton, "exportTangentButton");
    compareIntersectionPointsTab = compareTab("compareIntersectionPointsTab", compareIntersectionPointsTable,
        "compareIntersectionPointsTable", exportIntersectionButton, "exportIntersectionButton");
    compareBendsTab
        = compareTab("compareBendsTab", compareBendsTable, "compareBendsTable", exportBendsButton, "exportBendsButton");
    stackedWidget->addWidget(comparePage);

    retranslateUi();
    stackedWidget->setCurrentIndex(0);
    inspectionTabWidget->setCurrentIndex(0);
    comparisonTabWidget->setCurrentIndex(0);
}

void TubeCheckFrame::retranslateUi()
{
    inspectionTabWidget->setTabText(0, checkFormText("LRA", "Length Rotation Angle"));
    inspectionTabWidget->setTabText(1, checkFormText("XYZ"));
    for (QRadioButton* r : { tangentPointsLraRadio, tangentPointsXyzRadio })
        r->setText(checkFormText("Show tangents"));
    for (QRadioButton* r : { intersectionPointsLraRadio, intersectionPointsXyzRadio })
        r->setText(checkFormText("Show intersections"));
    for (QPushButton* b : { exportCsvBendsButton, exportCsvPointsButton, exportOverallButton, exportTangentButton,
             exportIntersectionButton, exportBendsButton })
        b->setText(checkFormText("Export..."));
    label_4->setText(checkFormText("Overall pass/fail:"));
    // Gives the label a first text only. Once updateComparison has written a result, an
    // unconditional "Pass" here would overwrite a "Fail".
    if (overallPassFailTextLabel->text().isEmpty())
        overallPassFailTextLabel->setText(checkFormText("Pass"));
    comparisonTabWidget->setTabText(0, checkFormText("Overall"));
    comparisonTabWidget->setTabText(1, checkFormText("Tangent XYZ"));
    comparisonTabWidget->setTabText(2, checkFormText("Intersection XYZ"));
    comparisonTabWidget->setTabText(3, checkFormText("LRA", "Length Rotation Angle"));
}

void TubeCheckFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The comparison cells and headers hold finished texts, so the tables are filled again to
        // get them in the new language. Without data this only empties them.
        updateComparison();
        retranslateUi();
    }
    QFrame::changeEvent(event);
}

void TubeCheckFrame::writeTubeSolutionTables(
    TqnSD::MsrOutputTableList& tables, const TqnSD::MsrTubeCheckData& checkData)
{
    // The qualification matters: inside the class the plain name finds this member first, which
    // would call itself without end.
    FieldModes::writeTubeSolutionTables(tables, checkData);
}

// Swaps the model of an inspection view and deletes the old one, which must come after setModel so
// that the view never refers to a deleted model. A null model empties the view.
void TubeCheckFrame::setInspectionModel(QTableView* view, TubeTableModel* model)
{
    QAbstractItemModel* old = view->model();
    view->setModel(model);
    delete old;
}

// Keeps the pointer without taking ownership. Null drops the inspection models at once, because
// they point into the data; the comparison tables are emptied by the next updateComparison. New
// data shows only after showInspectPage and updateComparison.
void TubeCheckFrame::setTubeCheckData(TqnSD::MsrTubeCheckData* checkData)
{
    m_data = checkData;
    if (m_data == nullptr) {
        setInspectionModel(inspectBendsTable, nullptr);
        setInspectionModel(inspectPointsTable, nullptr);
    }
}

void TubeCheckFrame::on_inspectionLraConfiguration_changed()
{
    // Static because the model is given its address and lives on after this slot returns. The XYZ
    // table is given the data's alignment instead.
    static const Ulv::Trf3 identity;
    TubeTableModel* model = nullptr;
    if (m_data)
        model = new TubeTableModel(&m_data->measured, &identity,
            tangentPointsLraRadio->isChecked() ? TubeTableModel::TangentLra : TubeTableModel::IntersectionLra);
    setInspectionModel(inspectBendsTable, model);
}

void TubeCheckFrame::on_inspectionXyzConfiguration_changed()
{
    TubeTableModel* model = nullptr;
    if (m_data)
        model = new TubeTableModel(&m_data->measured, &m_data->alignment,
            tangentPointsXyzRadio->isChecked() ? TubeTableModel::TangentXyz : TubeTableModel::IntersectionXyz);
    setInspectionModel(inspectPointsTable, model);
}

// Goes back to the first tab only when coming from the comparison page, so a repeated call keeps
// the tab the user has chosen. The models are rebuilt on every call, which is how new data reaches
// the views.
void TubeCheckFrame::showInspectPage()
{
    if (stackedWidget->currentIndex() != 0) {
        stackedWidget->setCurrentIndex(0);
        inspectionTabWidget->setCurrentIndex(0);
    }
    on_inspectionLraConfiguration_changed();
    on_inspectionXyzConfiguration_changed();
}

// Only switches the page; the tables show what the last updateComparison put there.
void TubeCheckFrame::showComparePage()
{
    if (stackedWidget->currentIndex() != 1) {
        stackedWidget->setCurrentIndex(1);
        comparisonTabWidget->setCurrentIndex(0);
    }
}

void TubeCheckFrame::on_comparisonTabWidget_changed(int index)
{
    // The column widths depend on the table's laid-out width, so the work waits until control is
    // back in the event loop. With the frame as context the call is dropped if the frame is
    // destroyed first.
    if (index == 3)
        QTimer::singleShot(0, this, &TubeCheckFrame::on_resizeCompareBendsTableColumns);
}

void TubeCheckFrame::updateComparison()
{
    if (m_data == nullptr) {
        for (QTableWidget* t :
            { compareOverallTable, compareTangentPointsTable, compareIntersectionPointsTable, compareBendsTable }) {
            t->clear();
            // The cells' widgets show the gone data too.
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    t->removeCellWidget(r, c);
        }
        return;
    }
    // Each table is filled before the results are joined. With the calls inside the && chain, a
    // failure in the first table would leave the others unfilled.
    const bool overall = fillOverallTable();
    const bool tangent = fillPointComparisonTable(compareTangentPointsTable, int(TubeValueType::TangentPoint));
    const bool intersection
        = fillPointComparisonTable(compareIntersectionPointsTable, int(TubeValueType::IntersectionPoint));
    const bool bends = fillBendComparisonTable();
    const bool pass = overall && tangent && intersection && bends;
    overallPassFailIconLabel->setPixmap(
        QPixmap(pass ? QStringLiteral(":/images/Yes.png") : QStringLiteral(":/images/No.png")));
    overallPassFailTextLabel->setText(pass ? checkFrameText("Pass") : checkFrameText("Fail"));
}

// Compares the two values that belong to the tube as a whole, so index 0 is passed for both value
// and tolerance. The headers and the types array must list them in the same order.
bool TubeCheckFrame::fillOverallTable()
{
    QTableWidget* t = compareOverallTable;
    t->clear();
    t->setColumnCount(3);
    t->setRowCount(2);
    t->setHorizontalHeaderLabels({ checkFrameText("Measured"), checkFrameText("Master"), checkFrameText("Deviation") });
    t->setVerticalHeaderLabels(
        { TqnSD::tubeValueName(TubeValueType::TotalLength), TqnSD::tubeValueName(TubeValueType::AzDistance) });
    bool pass = true;
    const TubeValueType types[] = { TubeValueType::TotalLength, TubeValueType::AzDistance };
    for (int r = 0; r < 2; ++r) {
        t->setRowHeight(r, 36);
        const TubeValueType type = types[r];
        const double m = TqnSD::tubeValue(m_data->measured, type, 0);
        const double s = TqnSD::tubeValue(m_data->master, type, 0);
        t->setCellWidget(r, 0, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(m, type, false), 0));
        t->setCellWidget(r, 1, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(s, type, false), 0));
        const TqnSD::TubeVerdict v = TqnSD::checkTubeTolerance(m - s, m_data->tolerances(int32_t(type)), 0);
        // Only TubeFail spoils the result; a verdict that is neither pass nor fail leaves it as it
        // was.
        pass = pass && v != TqnSD::TubeFail;
        t->setCellWidget(r, 2, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(m - s, type, false), v));
    }
    return pass;
}

// Fills two rows for each common section and returns whether no row failed. The type selects both
// the kind of points and their tolerances.
bool TubeCheckFrame::fillPointComparisonTable(QTableWidget* t, int typeCode)
{
    const auto type = TubeValueType(typeCode);
    const int32_t n = itemCount(*m_data);
    t->clear();
    t->setColumnCount(4);
    t->setRowCount(2 * n);
    t->setHorizontalHeaderLabels({ checkFrameText("Deviation x"), checkFrameText("Deviation y"),
        checkFrameText("Deviation z"), checkFrameText("3D deviation") });
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QStringList rows;
    bool pass = true;
    const int32_t kind = type == TubeValueType::TangentPoint ? TqnSD::MsrTubeCheckData::kTangentPoints
                                                             : TqnSD::MsrTubeCheckData::kIntersectionPoints;
    for (int32_t i = 0; i < 2 * n; ++i) {
        rows << TqnSD::tubePointLabel(i);
        // Even rows are one end of a section and odd rows the other: with n = 3 there are 6 rows,
        // and row 3 is section 1 with the flag false. The tolerance below is looked up by the row,
        // not by the section.
        const Ulv::Vec3 d = m_data->pointDeviation(kind, i / 2, i % 2 == 0);
        t->setCellWidget(
            i, 0, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(d.x, TubeValueType::Length, false), 0));
        t->setCellWidget(
            i, 1, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(d.y, TubeValueType::Length, false), 0));
        t->setCellWidget(
            i, 2, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(d.z, TubeValueType::Length, false), 0));
        // Only the distance is judged, while x, y and z are shown for information. A deviation of
        // (0.3, 0.4, 0) is judged as 0.5.
        const double length = Ulv::Vec3(d.x, d.y, d.z).length();
        const TqnSD::TubeVerdict v = TqnSD::checkTubeTolerance(length, m_data->tolerances(int32_t(type)), i);
        pass = pass && v != TqnSD::TubeFail;
        t->setCellWidget(
            i, 3, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(length, TubeValueType::Length, false), v));
    }
    t->setVerticalHeaderLabels(rows);
    return pass;
}

// Fills one row for each common section with deviations only, measured minus master. The column
// titles are left to on_resizeCompareBendsTableColumns, since clear() has removed them and the
// widths depend on them.
bool TubeCheckFrame::fillBendComparisonTable()
{
    QTableWidget* t = compareBendsTable;
    const int32_t n = itemCount(*m_data);
    t->clear();
    t->setColumnCount(5);
    t->setRowCount(n);
    QStringList rows;
    bool pass = true;
    const TubeValueType types[] = { TubeValueType::Length, TubeValueType::IntersectionLength, TubeValueType::Rotation,
        TubeValueType::Angle, TubeValueType::Radius };
    for (int32_t i = 0; i < n; ++i) {
        rows << TqnSD::tubeSectionLabel(i);
        const bool bends = m_data->measured.sections[size_t(i)].bendSet && m_data->master.sections[size_t(i)].bendSet;
        for (int k = 0; k < 5; ++k) {
            // The columns from 2 on, rotation, angle and radius, need a bend in both tubes.
            // Without one the cell reads "n.a.", or stays blank in the last row: with n = 3, row 1
            // says "n.a." and row 2 nothing. Such cells do not affect the result.
            if (k >= 2 && !bends) {
                auto* label = new QLabel(i == n - 1 ? QString() : checkFrameText("n.a.", "not applicable"));
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                label->setStyleSheet(QStringLiteral("QLabel { color : grey; }"));
                t->setCellWidget(i, k, label);
                continue;
            }
            const double m = TqnSD::tubeValue(m_data->measured, types[k], i);
            const double s = TqnSD::tubeValue(m_data->master, types[k], i);
            // A difference with the unset marker would be a meaningless number, so the cell is
            // left blank and takes no part in the result. Setting an empty widget also replaces
            // the one from an earlier fill.
            if (unsetValue(m) || unsetValue(s)) {
                t->setCellWidget(i, k, new TubeCheck::ComparisonCellWidget(QString(), 0));
                continue;
            }
            const TqnSD::TubeVerdict v = TqnSD::checkTubeTolerance(m - s, m_data->tolerances(int32_t(types[k])), i);
            pass = pass && v != TqnSD::TubeFail;
            t->setCellWidget(
                i, k, new TubeCheck::ComparisonCellWidget(TqnSD::formatTubeValue(m - s, types[k], false), v));
        }
    }
    t->setVerticalHeaderLabels(rows);
    // Needed only when the tab is already in view; otherwise opening it starts the resizing
    // through on_comparisonTabWidget_changed.
    if (comparisonTabWidget->currentIndex() == 3)
        QTimer::singleShot(0, this, &TubeCheckFrame::on_resizeCompareBendsTableColumns);
    return pass;
}

// Sets the titles and divides the table's width among the five columns: each gets the room its
// title needs, then the spare width goes to the narrowest ones. The types must keep the column
// order of fillBendComparisonTable.
void TubeCheckFrame::on_resizeCompareBendsTableColumns()
{
    QTableWidget* t = compareBendsTable;
    const TubeValueType types[] = { TubeValueType::Length, TubeValueType::IntersectionLength, TubeValueType::Rotation,
        TubeValueType::Angle, TubeValueType::Radius };
    QStringList titles;
    for (TubeValueType type : types)
        titles << TqnSD::tubeValueName(type);
    // The tab can be opened before any comparison has been filled, when the table has no columns
    // yet.
    if (t->columnCount() < 5)
        t->setColumnCount(5);
    t->setHorizontalHeaderLabels(titles);
    QHeaderView* header = t->horizontalHeader();
    // Stretch makes the sections fill the visible width, so their sum is the width there is to
    // share. It also undoes the fixed widths of an earlier run, which would otherwise be measured
    // again.
    header->setSectionResizeMode(QHeaderView::Stretch);
    int total = 0;
    for (int k = 0; k < 5; ++k)
        total += header->sectionSize(k);
    std::vector<int> widths(5);
    const QFontMetrics metrics(header->font());
    int used = 0;
    for (int k = 0; k < 5; ++k) {
        widths[size_t(k)] = metrics.horizontalAdvance(titles[k]) + 8;
        used += widths[size_t(k)];
    }
    // Negative when the titles need more than the visible width. The loop is then skipped and the
    // columns keep the width of their titles.
    int rest = total - used;
    // Raises the narrowest columns together until they meet the next wider one, and repeats. With
    // 500 in total and widths 60, 90, 90, 120, 80 the rest is 60: the first column grows by 20 to
    // 80, then two columns by 10 to 90, then four by 5 to 95. That uses up the rest and gives 95,
    // 95, 95, 120, 95.
    while (rest > 0) {
        const int smallest = *std::min_element(widths.begin(), widths.end());
        int count = 0;
        // Stays this large when all columns are equally wide, so that only the remaining width
        // limits the step.
        int next = 999999;
        for (int w : widths) {
            if (w == smallest)
                ++count;
            else
                next = std::min(next, w);
        }
        const int step = std::min(rest / count, next - smallest);
        // Fewer pixels are left than there are narrowest columns. They stay undistributed, and
        // without this exit the loop would never end.
        if (step == 0)
            break;
        for (int& w : widths)
            if (w == smallest)
                w += step;
        rest -= count * step;
    }
    // Sections in Stretch mode ignore resizeSection, so the mode must change before the widths are
    // applied.
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int k = 0; k < 5; ++k)
        header->resizeSection(k, widths[size_t(k)]);
}

// Asks for a file and writes the finished content to it. Returns true only after a successful
// write; a dialog closed without a choice returns false silently, a failed write shows its message
// first.
bool TubeCheckFrame::exportTo(const QString& title, const QByteArray& content)
{
    Kit::BrowseDlg browse(this, true);
    browse.m_caption = title;
    browse.setNameFilters({ { checkFrameText("CSV files"), QStringLiteral(".csv") },
        { checkFrameText("Text files"), QStringLiteral(".txt") } });
    browse.m_baseDir = FieldCore::userDataDir();
    if (browse.browse() != 1)
        return false;
    const QString path = browse.m_selected.absoluteFilePath();
    if (const Tqn::Result<void> written = writeCsvFile(path, content); !written) {
        (void)Kit::MsgBox::critical(this, checkFrameText("Cannot save file"), written.message(), Kit::MsgBox::Ok);
        return false;
    }
    return true;
}

void TubeCheckFrame::on_exportCsvButton_clicked()
{
    // Without tube-check data there is no table: nothing is written, no file made.
    if (m_data == nullptr)
        return;
    // Both inspection buttons share this slot. The pressed button lies on the visible tab, so the
    // current index tells which table is meant.
    const bool xyz = inspectionTabWidget->currentIndex() == 1;
    const auto* model
        = dynamic_cast<const TubeTableModel*>(xyz ? inspectPointsTable->model() : inspectBendsTable->model());
    // The cast also gives null for a view without a model, which is the case until showInspectPage
    // has run.
    if (model == nullptr)
        return;
    (void)exportTo(checkFrameText("Export tube data file"), inspectionCsv(model, !xyz));
}

// Shared by the four comparison buttons. The content is computed from the data and not read from
// the table cells, so only the tab index links it to what is on screen.
void TubeCheckFrame::on_exportComparisonTable()
{
    if (m_data == nullptr)
        return;
    const QString pass = checkFrameText("Pass");
    const QString fail = checkFrameText("Fail");
    // The index is converted directly, so the tabs must stand in the order of the
    // TubeComparisonTab values. The clamp turns the -1 of a tab widget without a current tab into
    // 0.
    const auto tab = TubeComparisonTab(std::clamp(comparisonTabWidget->currentIndex(), 0, 3));
    (void)exportTo(checkFrameText("Export tube comparison file"), comparisonCsv(*m_data, tab, pass, fail));
}

} // namespace FieldModes
