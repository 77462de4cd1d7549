#include "workshop/tubecheck/TubeCheckDataDlg.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalMapper>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/files/FileTypes.h"
#include "base/text/Units.h"
#include "basegui/CursorGuards.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/TubeTexts.h"
#include "workshop/tubecheck/ImportTubeDlg.h"
#include "workshop/tubecheck/TubeCheckSupport.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"
#include "workshop/tubecheck/TubeMasterDataModel.h"
#include "workshop/tubecheck/TubeSectionSelectComboBox.h"

namespace TubeCheck {

class TubeTableView : public QTableView {
public:
    using QTableView::QTableView;
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
};

namespace {

constexpr int kToleranceColumns = 5;
// The narrowest "Section(s)" column the dialog's first size leaves, and the room the dialog's and
// the tab page's margins take on each side.
constexpr int kMinSectionColumnWidth = 110;
constexpr int kDialogMargin = 24;

QString infoText(double mm)
{
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

// The number a line edit holds, read in the C locale as every number of the dialog.
std::optional<double> numberIn(const QLineEdit* edit)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int32_t itemCountOf(int32_t kind, int32_t sections)
{
    if (kind <= TubeTolerance::AZDistance)
        return 0;
    if (kind == TubeTolerance::TangentPoint || kind == TubeTolerance::IntersectionPoint)
        return 2 * sections;
    return sections;
}

} // namespace

QString tubeCheckDataButtonText()
{
    return QCoreApplication::translate("TubeCheckDataDlg", "Tube Check data...");
}

QString toleranceKindText(int32_t kind)
{
    // The texts, for the translation tools. Their translators' comments: "A-Z distance" is the
    // straight-line distance from start point to end point; "Tangent point" and "Intersection
    // point" the position of that point.
    [[maybe_unused]] static const char* const texts[]
        = { QT_TRANSLATE_NOOP("getToleranceDescriptions", "Total tube length"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "A-Z distance"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Tangent point"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Intersection point"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Length"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Intersection length"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Rotation"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Angle"),
              QT_TRANSLATE_NOOP("getToleranceDescriptions", "Radius") };
    return QCoreApplication::translate("getToleranceDescriptions", TqnSD::MsrTubeTolerance::categoryText(kind));
}

TubeCheckDataDlg::TubeCheckDataDlg(const TubeCheckSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_chooseFile([](QWidget* p, const QString& caption, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileName(p, caption, dir, filter);
    })
    , m_model(std::make_unique<TubeMasterDataModel>())
{
    buildForm();
    m_table->setModel(m_model.get());
    m_table->installEventFilter(this);
    for (int c = 0; c < kToleranceColumns; ++c)
        m_mappers[c] = new QSignalMapper(this);
    connect(m_mappers[0], &QSignalMapper::mappedInt, this, &TubeCheckDataDlg::onToleranceAppliesToChanged);
    connect(m_mappers[1], &QSignalMapper::mappedInt, this, &TubeCheckDataDlg::onToleranceSectionsChanged);
    connect(m_mappers[2], &QSignalMapper::mappedInt, this, &TubeCheckDataDlg::onToleranceNegativeChanged);
    connect(m_mappers[3], &QSignalMapper::mappedInt, this, &TubeCheckDataDlg::onTolerancePositiveChanged);
    connect(m_mappers[4], &QSignalMapper::mappedInt, this, &TubeCheckDataDlg::onToleranceRemoveClicked);
    {
        // Choosing the stored format is no change of format.
        const QSignalBlocker block(m_formatCombo);
        const int format = m_settings.lastMasterDataFormat;
        m_formatCombo->setCurrentIndex(format >= 0 && format < TubeMasterDataModel::kFormatCount ? format : 0);
    }
    TqnSD::setTubeRotationType(m_settings.rotationType & 3);
    setUpToleranceTable();
}

TubeCheckDataDlg::~TubeCheckDataDlg()
{
    m_table->setModel(nullptr);
}

QTableView* TubeCheckDataDlg::masterDataTableView() const
{
    return m_table;
}

void TubeCheckDataDlg::buildForm()
{
    setWindowTitle(QCoreApplication::translate("TubeCheckDataDlgClass", "Tube Check data"));
    resize(536, 396);
    auto tr2 = [](const char* text) { return QCoreApplication::translate("TubeCheckDataDlgClass", text); };
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));

    auto* info = new QWidget;
    info->setObjectName(QStringLiteral("tabInformation"));
    auto* grid = new QGridLayout(info);
    auto edit = [&](const char* name, const char* label, int row) {
        auto* e = new QLineEdit(info);
        e->setObjectName(QLatin1String(name));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(new QLabel(tr2(label), info), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    m_diameter = edit("diameterEdit", QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Diameter:"), 0);
    m_wall = edit("wallEdit", QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Wall:"), 1);
    m_bendRadius = edit("bendRadiusEdit", QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Default bend radius:"), 2);
    grid->addWidget(new QLabel(tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "(optional)")), info), 2, 2);
    m_startOffset = edit("startOffsetEdit", QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Start offset:"), 3);
    m_endOffset = edit("endOffsetEdit", QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "End offset:"), 4);
    grid->setRowStretch(5, 1);
    m_tabs->addTab(info, tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Tube information")));

    auto* master = new QWidget;
    master->setObjectName(QStringLiteral("tabMasterData"));
    auto* masterLayout = new QVBoxLayout(master);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Data format:")), master));
    m_formatCombo = new QComboBox(master);
    m_formatCombo->setObjectName(QStringLiteral("masterDataFormatComboBox"));
    m_formatCombo->addItems({ tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "XYZ tangent")),
        tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "XYZ intersect")),
        tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "LRA tangent")),
        tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "LRA intersect")) });
    formatRow->addWidget(m_formatCombo);
    formatRow->addStretch(1);
    masterLayout->addLayout(formatRow);
    m_table = new TubeTableView(master);
    m_table->setObjectName(QStringLiteral("masterDataTableView"));
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setTextElideMode(Qt::ElideNone);
    masterLayout->addWidget(m_table);
    auto* importRow = new QHBoxLayout;
    importRow->addStretch(1);
    m_importButton
        = formButton(master, "masterDataImportButton", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Import...")));
    importRow->addWidget(m_importButton);
    masterLayout->addLayout(importRow);
    m_tabs->addTab(master, tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Master data")));

    auto* align = new QWidget;
    align->setObjectName(QStringLiteral("tabAlignment"));
    auto* alignLayout = new QVBoxLayout(align);
    auto* hint = new QLabel(tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Select the alignment points.")), align);
    hint->setWordWrap(true);
    alignLayout->addWidget(hint);
    auto* tools = new QHBoxLayout;
    m_selectButton = modeButton(
        align, "selectButton", ":/images/Select.png", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Select")));
    m_selectButton->setChecked(true);
    tools->addWidget(m_selectButton);
    QToolButton* pan
        = modeButton(align, "panButton", ":/images/Pan.png", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Pan")));
    QToolButton* zoom
        = modeButton(align, "zoomButton", ":/images/Zoom.png", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Zoom")));
    QToolButton* rotate = modeButton(
        align, "rotateButton", ":/images/rotate.png", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Rotate")));
    tools->addWidget(pan);
    tools->addWidget(zoom);
    tools->addWidget(rotate);
    tools->addStretch(1);
    alignLayout->addLayout(tools);
    m_frame = new TubeDisplayFrame(align);
    m_frame->setObjectName(QStringLiteral("displayFrame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Sunken);
    alignLayout->addWidget(m_frame, 1);
    auto* alignButtons = new QHBoxLayout;
    m_alignAll = formButton(align, "alignAllButton", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "All")));
    m_alignNone = formButton(align, "alignNoneButton", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "None")));
    alignButtons->addWidget(m_alignAll);
    alignButtons->addWidget(m_alignNone);
    alignButtons->addStretch(1);
    alignLayout->addLayout(alignButtons);
    m_tabs->addTab(align, tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Alignment")));

    auto* tolerances = new QWidget;
    tolerances->setObjectName(QStringLiteral("tabTolerances"));
    auto* tolLayout = new QVBoxLayout(tolerances);
    m_tolerances = new QTableWidget(tolerances);
    m_tolerances->setObjectName(QStringLiteral("tolerancesTableWidget"));
    m_tolerances->horizontalHeader()->setHighlightSections(false);
    tolLayout->addWidget(m_tolerances);
    m_tabs->addTab(tolerances, tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Tolerances")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = formButton(this, "okButton", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "OK")));
    m_cancel = formButton(this, "cancelButton", tr2(QT_TRANSLATE_NOOP("TubeCheckDataDlgClass", "Cancel")));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_tabs, m_diameter);
    QWidget* order[] = { m_diameter, m_wall, m_bendRadius, m_startOffset, m_endOffset, m_formatCombo, m_table,
        m_importButton, m_selectButton, pan, zoom, rotate, m_alignAll, m_alignNone, m_tolerances, m_ok, m_cancel };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_tabs->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(this);
}

// ---------------------------------------------------------------- filling and running

int TubeCheckDataDlg::exec()
{
    m_diameter->setText(infoText(2.0 * data.tubeRadius));
    m_wall->setText(infoText(data.wall));
    const double bend = data.measured.defaultBendRadius;
    m_bendRadius->setText(Ulv::exactlyEqual(bend, TqnSD::kTubeUnset) ? QString() : infoText(bend));
    m_startOffset->setText(infoText(data.measured.offsetStart));
    m_endOffset->setText(infoText(data.measured.offsetEnd));
    m_model->load(data.master, m_formatCombo->currentIndex());
    updateDisplay();
    const int32_t pointCount = 2 * data.master.sectionCount();
    for (int32_t d : data.alignmentPoints) {
        if (d < 0 || d >= pointCount || !m_frame->selectPoint(masterPoint(d))) {
            m_frame->clearSelection();
            break;
        }
    }
    loadToleranceRows();
    return QDialog::exec();
}

Ulv::Vec3 TubeCheckDataDlg::masterPoint(int32_t d) const
{
    const TqnSD::MsrTubeSection& s = data.master.sections[static_cast<size_t>(d / 2)];
    return d % 2 == 0 ? s.tangentStart : s.tangentEnd;
}

void TubeCheckDataDlg::updateDisplay()
{
    m_frame->clearGeometry();
    const TqnSD::MsrTubeModel& tube = data.master;
    for (int32_t i = 0; i < tube.sectionCount(); ++i) {
        const TqnSD::MsrTubeSection& s = tube.sections[static_cast<size_t>(i)];
        if (i > 0 && tube.effectiveBendRadius(i - 1) > 0.0) {
            const TqnSD::MsrTubeSection& p = tube.sections[static_cast<size_t>(i - 1)];
            TubeArc arc;
            arc.start = p.tangentEnd;
            arc.centre = tube.sectionCircle(i - 1);
            arc.axis = p.bendNormal;
            arc.axis.isDerivative = false;
            arc.axis.normalize();
            arc.sweep = p.bendAngle;
            if (arc.endPoint().squaredDistance(s.tangentStart) > 1e-6)
                arc.axis = arc.axis * -1.0;
            m_frame->addArc(arc);
        }
        m_frame->addLine(s.tangentStart, s.tangentEnd);
    }
    m_frame->rebuild();
}

// ---------------------------------------------------------------- master data

bool TubeCheckDataDlg::commitMasterData(Tqn::WaitCursorGuard& wait)
{
    const bool modified = m_model->isModified();
    const bool valid = m_model->isValid();
    if (valid && !modified) {
        m_model->load(data.master, m_formatCombo->currentIndex());
        return true;
    }
    if (valid) {
        TqnSD::MsrTubeModel tube;
        if (buildTubeFromRows(tube, m_model->rows(), m_model->format())) {
            data.master = tube;
            m_model->setModified(false);
            m_model->load(data.master, m_formatCombo->currentIndex());
            updateDisplay();
            updateToleranceRows();
            return true;
        }
    }
    wait.release();
    const QString reason = valid ? tr("Data does not model a valid tube.") : tr("Data contains invalid values.");
    const auto answer
        = QMessageBox::critical(this, tr("Invalid input"), reason + QLatin1Char('\n') + tr("Discard changes?"),
            QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Discard)
        return false;
    m_model->load(data.master, m_formatCombo->currentIndex());
    if (modified) {
        updateDisplay();
        updateToleranceRows();
    }
    return true;
}

void TubeCheckDataDlg::on_masterDataFormatComboBox_currentIndexChanged(int index)
{
    Tqn::WaitCursorGuard wait;
    if (commitMasterData(wait)) {
        m_settings.lastMasterDataFormat = index;
    }
    else {
        const QSignalBlocker block(m_formatCombo);
        m_formatCombo->setCurrentIndex(m_model->format());
    }
}

void TubeCheckDataDlg::on_tabWidget_currentChanged(int index)
{
    if (m_currentTab == 1) {
        Tqn::WaitCursorGuard wait;
        const bool ok = commitMasterData(wait);
        wait.release();
        if (!ok) {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(1);
            return;
        }
    }
    m_currentTab = index;
}

bool TubeCheckDataDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && !m_table->isEditing()) {
            m_model->removeSelection(*m_table->selectionModel());
            m_table->selectionModel()->clearSelection();
            return true;
        }
        // The view takes the copy keys itself; they reach the dialog only from here.
        if (event->type() == QEvent::KeyPress && !m_table->isEditing() && handleTableKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TubeCheckDataDlg::handleTableKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_C && mods == Qt::ControlModifier)
        || (event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier)) {
        onCopyMasterDataSelection();
        return true;
    }
    if (event->key() == Qt::Key_V && mods == Qt::ControlModifier) {
        onPasteMasterData();
        return true;
    }
    return false;
}

void TubeCheckDataDlg::keyPressEvent(QKeyEvent* event)
{
    if (m_table->hasFocus() && handleTableKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void TubeCheckDataDlg::onCopyMasterDataSelection()
{
    const QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    int top = m_model->rowCount();
    int left = m_model->columnCount();
    int bottom = 0;
    int right = 0;
    for (const QModelIndex& i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QString text;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            text += m_model->data(m_model->index(r, c), Qt::EditRole).toString();
            text += c == right ? QLatin1Char('\n') : QLatin1Char('\t');
        }
    }
    QGuiApplication::clipboard()->setText(text);
}

void TubeCheckDataDlg::onPasteMasterData()
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() : 0;
    m_model->paste(row, column, QGuiApplication::clipboard()->text());
}

// ---------------------------------------------------------------- alignment

void TubeCheckDataDlg::on_selectButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::SelectMode);
}

void TubeCheckDataDlg::on_panButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::PanMode);
}

void TubeCheckDataDlg::on_zoomButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::ZoomMode);
}

void TubeCheckDataDlg::on_rotateButton_clicked()
{
    m_frame->setMode(TubeDisplayFrame::RotateMode);
}

void TubeCheckDataDlg::on_alignAllButton_clicked()
{
    m_frame->selectAll();
}

void TubeCheckDataDlg::on_alignNoneButton_clicked()
{
    m_frame->clearSelection();
}

// ---------------------------------------------------------------- OK

void TubeCheckDataDlg::failOk(Tqn::WaitCursorGuard& wait, int tab, QLineEdit* edit, const QString& text)
{
    wait.release();
    m_tabs->setCurrentIndex(tab);
    if (edit) {
        edit->setFocus();
        edit->selectAll();
    }
    QMessageBox::critical(this, tr("Invalid input"), text, QMessageBox::Ok);
}

void TubeCheckDataDlg::on_okButton_clicked()
{
    Tqn::WaitCursorGuard wait;
    if (!commitMasterData(wait))
        return;
    const double factor = Tqn::unitToMm(Tqn::currentUnitIndex());
    const std::optional<double> diameter = numberIn(m_diameter);
    if (!diameter)
        return failOk(wait, 0, m_diameter, tr("Please enter a diameter."));
    if (!(*diameter * factor > 0.0))
        return failOk(wait, 0, m_diameter, tr("Please enter a diameter > 0."));
    const std::optional<double> wall = numberIn(m_wall);
    if (!wall)
        return failOk(wait, 0, m_wall, tr("Please enter a wall size."));
    if (!(*wall * factor > 0.0))
        return failOk(wait, 0, m_wall, tr("Please enter a wall size > 0."));
    const std::optional<double> start = numberIn(m_startOffset);
    if (!start)
        return failOk(wait, 0, m_startOffset, tr("Please enter a start offset."));
    const std::optional<double> end = numberIn(m_endOffset);
    if (!end)
        return failOk(wait, 0, m_endOffset, tr("Please enter an end offset."));
    double bend = TqnSD::kTubeUnset;
    if (!m_bendRadius->text().trimmed().isEmpty()) {
        const std::optional<double> radius = numberIn(m_bendRadius);
        if (!radius)
            return failOk(wait, 0, m_bendRadius, tr("Please enter a default bend radius or leave empty."));
        if (!(*radius * factor > 0.0))
            return failOk(wait, 0, m_bendRadius, tr("Please enter a default bend radius > 0 or leave empty."));
        bend = *radius * factor;
    }
    data.tubeRadius = *diameter * factor / 2.0;
    data.wall = *wall * factor;
    data.measured.offsetStart = *start * factor;
    data.measured.offsetEnd = *end * factor;
    data.measured.defaultBendRadius = bend;
    if (data.master.sectionCount() == 0)
        return failOk(wait, 1, nullptr, tr("Please enter master data."));
    const std::vector<Ulv::Vec3> selected = m_frame->selectedPoints();
    if (selected.size() < 3)
        return failOk(wait, 2, nullptr, tr("Please select 3 or more alignment points."));
    data.alignmentPoints.clear();
    const int32_t pointCount = 2 * data.master.sectionCount();
    for (const Ulv::Vec3& p : selected) {
        for (int32_t d = 0; d < pointCount; ++d) {
            if (masterPoint(d).distance(p) < 1e-4) {
                data.alignmentPoints.push_back(d);
                break;
            }
        }
    }
    data.clearTolerances();
    for (const TubeTolerance& t : m_toleranceRows) {
        if (!data.addTolerance(t))
            return failOk(
                wait, 3, nullptr, tr("Conflicting tolerance specified for '%1'.").arg(toleranceKindText(t.category)));
    }
    wait.release();
    accept();
}

// ---------------------------------------------------------------- tolerances

void TubeCheckDataDlg::setUpToleranceTable()
{
    m_tolerances->setColumnCount(kToleranceColumns);
    m_tolerances->setHorizontalHeaderLabels(
        { tr("Applies to"), tr("Section(s)"), tr("Negative tolerance"), tr("Positive tolerance"), QString() });
    QHeaderView* header = m_tolerances->horizontalHeader();
    for (int c = 0; c < kToleranceColumns; ++c)
        header->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch : QHeaderView::Fixed);
    QComboBox kinds;
    for (int32_t k = 0; k < TubeTolerance::CategoryCount; ++k)
        kinds.addItem(toleranceKindText(k));
    const QSize kindHint = kinds.minimumSizeHint();
    m_tolerances->setColumnWidth(0, (kindHint.isValid() ? kindHint.width() : 120) + 6);
    const QFontMetrics metrics(header->font());
    m_tolerances->setColumnWidth(2, metrics.horizontalAdvance(tr("Negative tolerance")) + 12);
    m_tolerances->setColumnWidth(3, metrics.horizontalAdvance(tr("Positive tolerance")) + 12);
    const QPushButton remove(tr("Remove"));
    const QSize removeHint = remove.minimumSizeHint();
    m_tolerances->setColumnWidth(4, (removeHint.isValid() ? removeHint.width() : 80) + 6);
    m_tolerances->verticalHeader()->hide();
    // The fixed columns follow the font; where they and a readable "Section(s)" column do not fit
    // the dialog's first width, it starts wider rather than cutting the table off.
    int needed = kMinSectionColumnWidth + 2 * m_tolerances->frameWidth() + 2 * kDialogMargin;
    for (int c : { 0, 2, 3, 4 })
        needed += m_tolerances->columnWidth(c);
    if (needed > width())
        resize(needed, height());
}

void TubeCheckDataDlg::loadToleranceRows()
{
    m_toleranceRows.clear();
    for (int32_t k = 0; k < TubeTolerance::CategoryCount; ++k) {
        for (const TubeTolerance& t : data.tolerances(k))
            m_toleranceRows.push_back(t);
    }
    m_tolerances->setRowCount(static_cast<int>(m_toleranceRows.size()) + 1);
    for (int r = 0; r < m_tolerances->rowCount(); ++r)
        buildToleranceRow(r);
}

void TubeCheckDataDlg::setToleranceCellWidget(int row, int column, QWidget* widget, const char* signal)
{
    m_tolerances->setCellWidget(row, column, widget);
    QSignalMapper* mapper = m_mappers[column];
    if (QObject* old = mapper->mapping(row))
        mapper->removeMappings(old);
    mapper->setMapping(widget, row);
    connect(widget, signal, mapper, SLOT(map()));
}

void TubeCheckDataDlg::setDisabledToleranceCell(int row, int column)
{
    m_tolerances->removeCellWidget(row, column);
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    m_tolerances->setItem(row, column, item);
}

void TubeCheckDataDlg::buildToleranceRow(int row)
{
    const bool holdsTolerance = row < static_cast<int>(m_toleranceRows.size());
    auto* kind = new QComboBox;
    for (int32_t k = 0; k < TubeTolerance::CategoryCount; ++k)
        kind->addItem(toleranceKindText(k));
    kind->setCurrentIndex(holdsTolerance ? m_toleranceRows[static_cast<size_t>(row)].category : -1);
    setToleranceCellWidget(row, 0, kind, SIGNAL(currentIndexChanged(int)));
    if (!holdsTolerance) {
        for (int c = 1; c < kToleranceColumns; ++c)
            setDisabledToleranceCell(row, c);
        return;
    }
    const TubeTolerance& t = m_toleranceRows[static_cast<size_t>(row)];
    if (t.category > TubeTolerance::AZDistance) {
        const bool pairs = t.category == TubeTolerance::TangentPoint || t.category == TubeTolerance::IntersectionPoint;
        setToleranceCellWidget(row, 1, new TubeSectionSelectComboBox(pairs, t.selection), SIGNAL(changed()));
    }
    else {
        setDisabledToleranceCell(row, 1);
    }
    for (int c = 2; c <= 3; ++c) {
        auto* edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setText(TqnSD::formatTubeLength(c == 2 ? t.negative : t.positive, false));
        setToleranceCellWidget(row, c, edit, SIGNAL(editingFinished()));
    }
    auto* remove = new QPushButton(tr("Remove"));
    remove->setAutoDefault(false);
    setToleranceCellWidget(row, 4, remove, SIGNAL(clicked()));
}

void TubeCheckDataDlg::onToleranceAppliesToChanged(int row)
{
    auto* kind = qobject_cast<QComboBox*>(m_tolerances->cellWidget(row, 0));
    if (!kind)
        return;
    if (row == static_cast<int>(m_toleranceRows.size())) {
        m_toleranceRows.push_back(TubeTolerance());
        m_tolerances->setRowCount(static_cast<int>(m_toleranceRows.size()) + 1);
        buildToleranceRow(static_cast<int>(m_toleranceRows.size()));
    }
    TubeTolerance& t = m_toleranceRows[static_cast<size_t>(row)];
    t.category = std::max(0, kind->currentIndex());
    const int32_t n = itemCountOf(t.category, data.master.sectionCount());
    if (t.category == TubeTolerance::TangentPoint || t.category == TubeTolerance::IntersectionPoint)
        t.negative = -t.positive;
    if (static_cast<int32_t>(t.selection.size()) != n) {
        const bool all = std::all_of(t.selection.begin(), t.selection.end(), [](bool b) { return b; });
        t.selection.resize(static_cast<size_t>(n), all);
    }
    buildToleranceRow(row);
}

void TubeCheckDataDlg::updateToleranceRows()
{
    for (int r = 0; r < static_cast<int>(m_toleranceRows.size()); ++r)
        onToleranceAppliesToChanged(r);
}

void TubeCheckDataDlg::onToleranceSectionsChanged(int row)
{
    auto* combo = qobject_cast<TubeSectionSelectComboBox*>(m_tolerances->cellWidget(row, 1));
    if (combo && row < static_cast<int>(m_toleranceRows.size()))
        m_toleranceRows[static_cast<size_t>(row)].selection = combo->selection();
}

void TubeCheckDataDlg::onToleranceValueChanged(int row, bool positive)
{
    auto* edit = qobject_cast<QLineEdit*>(m_tolerances->cellWidget(row, positive ? 3 : 2));
    if (!edit || row >= static_cast<int>(m_toleranceRows.size()))
        return;
    TubeTolerance& t = m_toleranceRows[static_cast<size_t>(row)];
    const std::optional<double> x = numberIn(edit);
    double& value = positive ? t.positive : t.negative;
    if (x)
        value = (positive ? 1.0 : -1.0) * std::fabs(*x) * Tqn::unitToMm(Tqn::currentUnitIndex());
    edit->setText(TqnSD::formatTubeLength(value, false));
    if (x && (t.category == TubeTolerance::TangentPoint || t.category == TubeTolerance::IntersectionPoint)) {
        double& other = positive ? t.negative : t.positive;
        other = -value;
        if (auto* otherEdit = qobject_cast<QLineEdit*>(m_tolerances->cellWidget(row, positive ? 2 : 3)))
            otherEdit->setText(TqnSD::formatTubeLength(other, false));
    }
}

void TubeCheckDataDlg::onToleranceNegativeChanged(int row)
{
    onToleranceValueChanged(row, false);
}

void TubeCheckDataDlg::onTolerancePositiveChanged(int row)
{
    onToleranceValueChanged(row, true);
}

void TubeCheckDataDlg::onToleranceRemoveClicked(int row)
{
    if (row < 0 || row >= static_cast<int>(m_toleranceRows.size()))
        return;
    m_toleranceRows.erase(m_toleranceRows.begin() + row);
    m_tolerances->setRowCount(static_cast<int>(m_toleranceRows.size()) + 1);
    for (int r = row; r < m_tolerances->rowCount(); ++r)
        buildToleranceRow(r);
}

// ---------------------------------------------------------------- import

void TubeCheckDataDlg::on_masterDataImportButton_clicked()
{
    const QString filter = tr("Supported files") + QLatin1String(" (*.tqn8 *.dxf);;") + tr("Tracelon8 files")
        + QLatin1String(" (*.tqn8);;") + tr("DXF files") + QLatin1String(" (*.dxf)");
    const QString file = m_chooseFile(this, tr("Import master data file"), m_settings.lastImportDir, filter);
    if (file.isEmpty())
        return;
    m_settings.lastImportDir = QFileInfo(file).absolutePath();
    Tqn::WaitCursorGuard wait;
    auto fail = [&](const QString& text) {
        wait.release();
        QMessageBox::critical(this, tr("Invalid file format"), text, QMessageBox::Ok);
    };
    const QString cannotOpen = tr("Cannot open file '%1'.").arg(file);
    ImportTubeDlg importer(this);
    const Tqn::FileKind kind = Tqn::fileKindOfName(file);
    if (kind == Tqn::FileKind::Measurement) {
        Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> read = TqnSD::loadMsrDataModel(QFileInfo(file));
        if (!read)
            return fail(cannotOpen + QLatin1Char('\n') + read.message());
        if (!*read)
            return fail(cannotOpen);
        const TqnSD::MsrDataModel& measurement = **read;
        if (const TqnSD::MsrTubeCheckData* check = measurement.tubeCheckData()) {
            TqnSD::MsrTubeModel tube = check->measured;
            tube.transform(check->alignment);
            data.master = tube;
            m_model->load(data.master, m_formatCombo->currentIndex());
            updateDisplay();
            updateToleranceRows();
            return;
        }
        importer.loadMeasurement(measurement);
    }
    else if (kind == Tqn::FileKind::Dxf) {
        const Tqn::Result<void> loaded = importer.loadDxf(file);
        if (!loaded)
            return fail(cannotOpen + QLatin1Char('\n') + loaded.message());
    }
    else {
        return fail(tr("File format is not supported."));
    }
    wait.release();
    while (importer.exec() == QDialog::Accepted) {
        const bool tangent = importer.tangentPoints();
        Rows rows;
        for (const Ulv::Vec3& p : importer.points()) {
            if (tangent)
                rows.push_back({ p.x, p.y, p.z });
            else
                rows.push_back({ p.x, p.y, p.z, 0.0 });
        }
        TqnSD::MsrTubeModel tube;
        const bool built = tangent ? tube.buildFromXyzTangent(rows) : tube.buildFromXyzIntersect(rows);
        if (!built) {
            QMessageBox::critical(
                this, tr("Invalid selection"), tr("Selected points do not model a valid tube."), QMessageBox::Ok);
            continue;
        }
        data.master = tube;
        m_model->load(data.master, m_formatCombo->currentIndex());
        updateDisplay();
        updateToleranceRows();
        return;
    }
}

} // namespace TubeCheck
