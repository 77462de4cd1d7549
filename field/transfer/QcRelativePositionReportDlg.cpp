/*
 * Lets a user compare measured points with reference points, type or import the reference, fit the
 * measured points onto it and export the result. Points are held in millimetres and converted at
 * the edges: on display, typing, import and export. The constructor sizes the lists and exec
 * builds the tables, whose small cell views refer to the dialog's own records, so these must be
 * changed in place and not reallocated. An accepted edit emits pointChanged, on which the dialog
 * recomputes the reference sections and that row's deviation; import and fit refresh the views
 * themselves.
 */
#include "transfer/QcRelativePositionReportDlg.h"

#include "core/DeviceFolders.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"

#include "base/files/FileHelpers.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <cmath>
#include <numbers>

namespace FieldTransfer {

namespace {
namespace qc_report_dlg {

// Decimal inches, the unit whose exported lengths get three decimals.
constexpr int kDecimalInchUnit = 3;

// The context name is the lookup key for translations; under an unknown one translate returns the
// source text. The fixed widgets use this context, messages and table titles the one in tr below.
QString uiText(const char* text)
{
    return QCoreApplication::translate("QcRelativePositionReportDlgClass", text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("QcRelativePositionReportDlg", text);
}

// The object name is more than a label: connectSlotsByName ties a button named closeButton to
// on_closeButton_clicked, so renaming one without the other leaves the button without effect.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(120, 48);
    return made;
}

void bareTable(QTableWidget* table, int columns)
{
    table->setRowCount(1);
    table->setColumnCount(columns);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// The C locale gives a decimal point under any interface language, and cellEdited reads with the
// same locale, so text shown here can be typed back.
QString lengthText(double mm)
{
    return QLocale::c().toString(Tqn::roundToUnit(mm), 'f', Tqn::unitDecimals(Tqn::currentUnitIndex()));
}

// Multiplying by 1800 / pi gives tenths of a degree, which are rounded and divided by 10: 1 radian
// is 572.96 tenths, rounded to 573 and shown as "57.3". The missing mark is tested first, since
// converting it would give an ordinary-looking angle.
QString angleText(double radians)
{
    if (std::abs(radians - kQcMissing) < 1e-9)
        return QStringLiteral("-9999");
    return QLocale::c().toString(std::round(radians * 1800.0 / std::numbers::pi) / 10.0, 'f', 1);
}

// On screen the missing mark stays -9999 in every unit, whereas the exported table divides it like
// a length.
QString sectionLengthText(double mm)
{
    return std::abs(mm - kQcMissing) < 1e-9 ? QStringLiteral("-9999") : lengthText(mm);
}

// With no rows, just the column titles show. The callers put this table in row 0 of a larger one,
// as a second level of headings under Measurement and Reference.
QTableWidget* headerTable(QWidget* parent, const QStringList& columns, int width)
{
    auto* table = new QTableWidget(0, int(columns.size()), parent);
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int i = 0; i < columns.size(); ++i)
        table->setColumnWidth(i, width);
    return table;
}

} // namespace qc_report_dlg
} // namespace

namespace qrd = qc_report_dlg;

// ---------------------------------------------------------------- cell views

QcCoordinateView::QcCoordinateView(QWidget* parent, QcPoint& point, bool editable)
    : QTableWidget(parent)
    , m_point(point)
{
    // The view works on the caller's point, not on a copy, so the point must outlive it and stay
    // at its address.
    qrd::bareTable(this, 3);
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(editable ? Qt::ItemIsEditable | Qt::ItemIsEnabled : Qt::NoItemFlags);
        setItem(0, c, item);
    }
    refresh();
    // Connected after the items are set and filled, so that building the view is not taken for an
    // edit.
    connect(this, &QTableWidget::cellChanged, this, &QcCoordinateView::cellEdited);
}

// setText makes the table emit cellChanged, which would come back through cellEdited into this
// method; m_refreshing breaks that loop. It also means that a refresh from outside does not emit
// pointChanged.
void QcCoordinateView::refresh()
{
    m_refreshing = true;
    const double values[] = { m_point.x, m_point.y, m_point.z };
    for (int c = 0; c < 3; ++c)
        item(0, c)->setText(qrd::lengthText(values[c]));
    m_refreshing = false;
}

// Typed text is in the current unit: at 25.4 mm per unit, "2" in the second column stores y =
// 50.8. Text that is not a number, or that parses as infinite or NaN, leaves the point as it was.
void QcCoordinateView::cellEdited(int, int column)
{
    if (m_refreshing)
        return;
    bool ok = false;
    const double typed = QLocale::c().toDouble(item(0, column)->text().trimmed(), &ok);
    if (ok && std::isfinite(typed)) {
        const double mm = typed * Tqn::unitToMm(Tqn::currentUnitIndex());
        (column == 0 ? m_point.x : column == 1 ? m_point.y : m_point.z) = mm;
    }
    // What is shown is what is stored: a refused entry shows the old value again.
    refresh();
    if (ok && std::isfinite(typed))
        emit pointChanged();
}

QcSectionView::QcSectionView(QWidget* parent, const SectionInfo& section)
    : QTableWidget(parent)
    , m_section(section)
{
    qrd::bareTable(this, 4);
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::NoItemFlags);
        setItem(0, c, item);
    }
    refresh();
}

// A computed section without a bend shows its length beside -9999 for angle and radius, while "-"
// in all four cells stands for a section that was not computed.
void QcSectionView::refresh()
{
    if (!m_section.computed) {
        for (int c = 0; c < 4; ++c)
            item(0, c)->setText(QStringLiteral("-"));
        return;
    }
    item(0, 0)->setText(qrd::sectionLengthText(m_section.length));
    item(0, 1)->setText(qrd::angleText(m_section.rotation));
    item(0, 2)->setText(qrd::angleText(m_section.angle));
    item(0, 3)->setText(qrd::sectionLengthText(m_section.radius));
}

// ---------------------------------------------------------------- dialog

QcRelativePositionReportDlg::QcRelativePositionReportDlg(const QcRelativePositionInput& input, QWidget* parent)
    : Kit::Dialog(parent)
    , m_showBends(input.showBends)
    , m_measured(input.measured)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Two records per section; a last odd one belongs to no section.
    m_measured.resize(m_measured.size() - m_measured.size() % 2);
    // Same length as the measured list, because both are indexed by the same point number. The
    // references start at zero, so their sections start as not computed and show "-".
    m_reference.assign(m_measured.size(), QcPoint());
    m_measuredSections = computeSectionInfo(m_measured);
    m_referenceSections.assign(m_measuredSections.size(), SectionInfo());
    // The order matters: retranslateUi writes to widgets that setupUi creates, and
    // connectSlotsByName finds children by the object names given there.
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

QcRelativePositionReportDlg::~QcRelativePositionReportDlg() = default;

void QcRelativePositionReportDlg::setupUi()
{
    setObjectName(QStringLiteral("QcRelativePositionReportDlgClass"));
    resize(800, 600);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(groupBox);
    tabWidget = new QTabWidget(groupBox);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabRelativePosition = new QWidget();
    tabRelativePosition->setObjectName(QStringLiteral("tabRelativePosition"));
    auto* positionLayout = new QVBoxLayout(tabRelativePosition);
    positionTableWidget = new QTableWidget(tabRelativePosition);
    positionTableWidget->setObjectName(QStringLiteral("positionTableWidget"));
    positionLayout->addWidget(positionTableWidget);
    auto* positionButtons = new QHBoxLayout();
    importCsvButton = qrd::button(tabRelativePosition, "importCsvButton");
    calcButton = qrd::button(tabRelativePosition, "calcButton");
    positionButtons->addWidget(importCsvButton);
    positionButtons->addStretch();
    positionButtons->addWidget(calcButton);
    positionLayout->addLayout(positionButtons);
    tabWidget->addTab(tabRelativePosition, QString());
    tabBend = new QWidget();
    tabBend->setObjectName(QStringLiteral("tabBend"));
    auto* bendLayout = new QVBoxLayout(tabBend);
    bendsTableWidget = new QTableWidget(tabBend);
    bendsTableWidget->setObjectName(QStringLiteral("bendsTableWidget"));
    bendLayout->addWidget(bendsTableWidget);
    tabWidget->addTab(tabBend, QString());
    groupLayout->addWidget(tabWidget);
    auto* bottom = new QHBoxLayout();
    exportPdfButton = qrd::button(groupBox, "exportPdfButton");
    closeButton = qrd::button(groupBox, "closeButton");
    bottom->addStretch();
    bottom->addWidget(exportPdfButton);
    bottom->addWidget(closeButton);
    groupLayout->addLayout(bottom);
    outer->addWidget(groupBox);
}

void QcRelativePositionReportDlg::retranslateUi()
{
    groupBox->setTitle(qrd::uiText("Quality check"));
    tabWidget->setTabText(tabWidget->indexOf(tabRelativePosition), qrd::uiText("Relative position"));
    // fillBendsTable may have removed the bends tab; indexOf then gives -1.
    if (tabWidget->indexOf(tabBend) >= 0)
        tabWidget->setTabText(tabWidget->indexOf(tabBend), qrd::uiText("Bends"));
    importCsvButton->setText(qrd::uiText("Import CSV..."));
    calcButton->setText(qrd::uiText("Fit to reference"));
    exportPdfButton->setText(qrd::uiText("Export CSV"));
    closeButton->setText(qrd::uiText("Close"));
}

void QcRelativePositionReportDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

// Point numbers start at 0, two per section, so 2 is the start of the second section. Before exec
// has filled the table the list is empty and the result is null.
QcCoordinateView* QcRelativePositionReportDlg::referenceView(int point) const
{
    return point >= 0 && std::size_t(point) < m_referenceViews.size() ? m_referenceViews[std::size_t(point)] : nullptr;
}

void QcRelativePositionReportDlg::fillPositionTable()
{
    const QFontMetrics metrics(positionTableWidget->font());
    const int deviationWidth = metrics.horizontalAdvance(qrd::tr("Deviation"));
    // Six coordinate columns share what the row labels and the deviation column leave. With a
    // label width of 24 and a deviation width of 60, (704 - 24 - 60) / 6 gives 103 pixels; the
    // width of "-9999.9" is the lower bound.
    const int columnWidth = std::max(metrics.horizontalAdvance(QStringLiteral("-9999.9")),
        (704 - metrics.horizontalAdvance(QStringLiteral("99a")) - deviationWidth) / 6);
    QTableWidget* table = positionTableWidget;
    table->clear();
    m_measuredViews.clear();
    m_referenceViews.clear();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    const int points = int(m_measured.size());
    table->setRowCount(points + 1);
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({ qrd::tr("Measurement"), qrd::tr("Reference"), qrd::tr("Deviation") });
    QStringList labels { QString() };
    // Labels run 1a, 1b, 2a, 2b: k = 3 gives (3 + 1) / 2 = 2 and, being odd, "a", the start of
    // section 2. The empty first label belongs to the heading row, so point k sits in row k + 1.
    for (int k = 1; k <= points; ++k)
        labels << QString::number((k + 1) / 2) + (k % 2 ? QStringLiteral("a") : QStringLiteral("b"));
    table->setVerticalHeaderLabels(labels);
    for (int column = 0; column < 2; ++column) {
        QTableWidget* header
            = qrd::headerTable(table, { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") }, columnWidth);
        table->setCellWidget(0, column, header);
        table->setColumnWidth(column, 3 * columnWidth + 1);
    }
    table->setRowHeight(0, table->horizontalHeader()->height());
    table->setColumnWidth(2, deviationWidth + 8);
    for (int k = 0; k < points; ++k) {
        const int row = k + 1;
        table->setRowHeight(row, table->rowHeight(row) + 1);
        auto* measured = new QcCoordinateView(table, m_measured[std::size_t(k)], false);
        auto* reference = new QcCoordinateView(table, m_reference[std::size_t(k)], true);
        m_measuredViews.push_back(measured);
        m_referenceViews.push_back(reference);
        table->setCellWidget(row, 0, measured);
        table->setCellWidget(row, 1, reference);
        connect(
            reference, &QcCoordinateView::pointChanged, this, &QcRelativePositionReportDlg::updateReferenceSections);
        connect(reference, &QcCoordinateView::pointChanged, this, [this, k] { updateDistance(k); });
        auto* deviation = new QTableWidgetItem();
        deviation->setFlags(Qt::NoItemFlags);
        deviation->setTextAlignment(Qt::Alignment(0x86));
        table->setItem(row, 2, deviation);
        // Needs the item set just above: updateDistance does nothing for a row without one.
        updateDistance(k);
    }
}

void QcRelativePositionReportDlg::fillBendsTable()
{
    if (!m_showBends) {
        // removeTab takes the page out without deleting it, so tabBend stays a valid pointer that
        // other methods can test with indexOf.
        const int index = tabWidget->indexOf(tabBend);
        if (index >= 0)
            tabWidget->removeTab(index);
        return;
    }
    const QFontMetrics metrics(positionTableWidget->font());
    const int columnWidth = std::max(metrics.horizontalAdvance(QStringLiteral("-9999.9")),
        (712 - metrics.horizontalAdvance(QStringLiteral("99"))) / 8);
    QTableWidget* table = bendsTableWidget;
    table->clear();
    m_referenceSectionViews.clear();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    const int sections = int(m_measuredSections.size());
    table->setRowCount(sections + 1);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({ qrd::tr("Measurement"), qrd::tr("Reference") });
    QStringList labels { QString() };
    for (int i = 1; i <= sections; ++i)
        labels << QString::number(i);
    table->setVerticalHeaderLabels(labels);
    const QStringList columns { qrd::tr("Length"), qrd::tr("Rotation"), qrd::tr("Angle"), qrd::tr("Radius") };
    for (int column = 0; column < 2; ++column) {
        table->setCellWidget(0, column, qrd::headerTable(table, columns, columnWidth));
        table->setColumnWidth(column, 4 * columnWidth + 1);
    }
    table->setRowHeight(0, table->horizontalHeader()->height());
    for (int i = 0; i < sections; ++i) {
        table->setRowHeight(i + 1, table->rowHeight(i + 1) + 1);
        table->setCellWidget(i + 1, 0, new QcSectionView(table, m_measuredSections[std::size_t(i)]));
        // Just the reference views are remembered, for updateReferenceSections to refresh; the
        // measured records are filled once, in the constructor.
        auto* reference = new QcSectionView(table, m_referenceSections[std::size_t(i)]);
        m_referenceSectionViews.push_back(reference);
        table->setCellWidget(i + 1, 1, reference);
    }
}

// The tables are filled before the base class runs the dialog. fillBendsTable may drop the bends
// tab, so its presence is tested only afterwards, and the position tab is selected last so that
// the dialog opens on it.
int QcRelativePositionReportDlg::exec()
{
    fillPositionTable();
    fillBendsTable();
    if (tabWidget->indexOf(tabBend) >= 0)
        tabWidget->setCurrentWidget(tabBend);
    tabWidget->setCurrentWidget(tabRelativePosition);
    return Kit::Dialog::exec();
}

// The text has up to six significant digits and no trailing zeros, so a deviation of 5.0 shows as
// "5", unlike the fixed decimals of the coordinates.
void QcRelativePositionReportDlg::updateDistance(int row)
{
    if (row < 0 || std::size_t(row) >= m_measured.size())
        return;
    QTableWidgetItem* cell = positionTableWidget->item(row + 1, 2);
    if (!cell)
        return;
    const double value = Tqn::roundToUnit(distance(m_reference[std::size_t(row)], m_measured[std::size_t(row)]));
    cell->setText(QLocale::c().toString(value, 'g', 6));
}

// All sections are recomputed after any edit, because a rotation is measured against the previous
// section and one refused section leaves the whole list without values. While one section still
// has both references at zero, every section therefore shows "-".
void QcRelativePositionReportDlg::updateReferenceSections()
{
    const std::vector<SectionInfo> sections = computeSectionInfo(m_reference);
    // The views refer to the records: they are updated in place.
    for (std::size_t i = 0; i < m_referenceSections.size() && i < sections.size(); ++i)
        m_referenceSections[i] = sections[i];
    for (QcSectionView* view : m_referenceSectionViews)
        view->refresh();
}

void QcRelativePositionReportDlg::on_calcButton_clicked()
{
    if (referencePointsTooClose(m_reference)) {
        Kit::MsgBox::critical(
            this, qrd::tr("Invalid reference"), qrd::tr("Reference points are too close together."), Kit::MsgBox::Ok);
        return;
    }
    // Fewer than three points, as with a single section, or a failed fit leave everything as it
    // was, with no message. On success m_measured itself has moved, so a second press starts from
    // the fitted points.
    if (!fitToReference(m_measured, m_reference))
        return;
    for (std::size_t k = 0; k < m_measuredViews.size(); ++k) {
        m_measuredViews[k]->refresh();
        updateDistance(int(k));
    }
    positionTableWidget->viewport()->update();
}

QString QcRelativePositionReportDlg::browse(bool save, const QString& title)
{
    (void)FieldCore::userDataDir();
    Kit::BrowseDlg browser(this, save);
    browser.m_caption = title;
    browser.setNameFilters(
        { { qrd::tr("CSV files"), QStringLiteral(".csv") }, { qrd::tr("Text files"), QStringLiteral(".txt") } });
    if (browser.browse() != 1)
        return QString();
    return browser.m_selected.absoluteFilePath();
}

void QcRelativePositionReportDlg::on_importCsvButton_clicked()
{
    const QString path = browse(false, qrd::tr("Import master data file"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Kit::MsgBox::critical(
            this, qrd::tr("Cannot open file"), qrd::tr("Cannot open file '%1'.").arg(path), Kit::MsgBox::Ok);
        return;
    }
    // All or nothing: the reader must deliver one point per reference entry, so three sections
    // need six point lines, and the old reference stays intact until all of them have been parsed.
    const auto points = readMasterData(file, m_reference.size());
    if (!points) {
        Kit::MsgBox::critical(this, qrd::tr("Invalid file"),
            qrd::tr("Cannot read file '%1'.\nThe format is invalid.").arg(path), Kit::MsgBox::Ok);
        return;
    }
    // The file's numbers are taken to be in the current unit: at 25.4 mm per unit, 2 becomes 50.8
    // mm.
    const double mmPerUnit = Tqn::unitToMm(Tqn::currentUnitIndex());
    for (std::size_t k = 0; k < m_reference.size(); ++k) {
        const auto& p = (*points)[k];
        m_reference[k] = { p[0] * mmPerUnit, p[1] * mmPerUnit, p[2] * mmPerUnit, false };
    }
    // Refreshing a view does not emit pointChanged, so the deviations are updated here, and the
    // section values once after all points are in.
    for (std::size_t k = 0; k < m_referenceViews.size(); ++k) {
        m_referenceViews[k]->refresh();
        updateDistance(int(k));
    }
    updateReferenceSections();
}

// The slot's name follows the button's object name; what it writes is the tab-separated text
// table.
void QcRelativePositionReportDlg::on_exportPdfButton_clicked()
{
    const QString path = browse(true, qrd::tr("Export table"));
    if (path.isEmpty())
        return;
    // Read once, so that the scale and the number of decimals belong to the same unit.
    const int unit = Tqn::currentUnitIndex();
    const QByteArray table = qcExportTable(m_measured, m_reference, m_measuredSections, m_referenceSections,
        m_showBends, Tqn::unitToMm(unit), unit == qrd::kDecimalInchUnit);
    // Written beside and renamed over: a failure keeps the old file.
    if (!Tqn::writeWholeFile(path, table, nullptr)) {
        Kit::MsgBox::critical(
            this, qrd::tr("Cannot save file"), qrd::tr("Cannot write to file '%1'.").arg(path), Kit::MsgBox::Ok);
    }
}

void QcRelativePositionReportDlg::on_closeButton_clicked()
{
    accept();
}

} // namespace FieldTransfer
