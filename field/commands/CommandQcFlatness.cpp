/*
 * Measures how far selected raw points lie from their layer's plane and shows the deviations with
 * their statistics. The free functions at the top do the arithmetic and the text; the dialog calls
 * them for its table, its three result fields and its export. The command shows the raw points
 * while it is active, follows the number of selected ones in its prompt, and from three points on
 * lets the panel's button open the dialog. The dialog takes its heights from the selection given
 * to it through setSelection(), which therefore has to come before exec().
 */
#include "commands/CommandQcFlatness.h"

#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/files/AtomicFile.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "core/DeviceFolders.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoint.h"

Q_LOGGING_CATEGORY(lcFlatness, "tracelon.commands.flatness")

namespace FieldCommands {

// ---------------------------------------------------------------- values

std::optional<FlatnessStatistics> flatnessStatistics(std::span<const double> heights)
{
    if (heights.empty())
        return std::nullopt;
    const double n = static_cast<double>(heights.size());
    // Sums of differences from the first height: equal heights sum to exactly 0, so that their
    // mean is that height and their spread exactly 0.
    const double shift = heights.front();
    // Worked through for heights 1, 2 and -3: the shift is 1, the differences 0, 1 and -4 sum to
    // -3, meanOffset is -1 and the average 0. The deviations 1, 2 and -3 have squares summing to
    // 14, so stdDev is the root of 14 / 3, about 2.16, and maximum is -3.
    double sum = 0.0;
    FlatnessStatistics out;
    for (double h : heights) {
        sum += h - shift;
        // The largest by size keeps its sign, so -0.3 wins over 0.2; of two equal sizes the
        // earlier one stays.
        if (std::fabs(h) > std::fabs(out.maximum))
            out.maximum = h;
    }
    const double meanOffset = sum / n;
    out.average = shift + meanOffset;
    double squares = 0.0;
    for (double h : heights) {
        const double d = (h - shift) - meanOffset;
        squares += d * d;
    }
    // Divides by n, not n - 1: the spread is that of the selected points themselves, not an
    // estimate for a larger set.
    out.stdDev = std::sqrt(std::max(0.0, squares / n));
    return out;
}

// Returns heights in selection order. Picks without a model or not valid are skipped, so the
// result can be shorter than rawCount().
std::vector<double> selectedPointHeights(const FieldDrawing::SelectionModel& selection)
{
    std::vector<double> out;
    for (int32_t i = 0; i < selection.rawCount(); ++i) {
        const TqnSD::MsrPickResult& pick = selection.getRaw(i);
        if (!pick.model() || !pick.isValid())
            continue;
        // Each point is brought into the plane coordinates of its own layer, where z is its signed
        // height over that plane; points from different layers are thus measured from different
        // planes.
        const TqnSD::MsrLayer& layer = pick.getLayer();
        out.push_back((layer.planeTransformation() * pick.getPolyPnt().rawPoint()).z);
    }
    return out;
}

QString flatnessLengthText(double mm, int32_t unit)
{
    // A point a hair below its plane is on it: "-0.0" would read as a deviation.
    return Tqn::withoutSignOfZero(Tqn::formatLengthIn(mm, unit));
}

// Writes one line per height: the number counted from 1, a tab, the value in the given unit and CR
// LF. The second height's line therefore starts with 2. An empty span gives an empty text.
QByteArray flatnessExportText(std::span<const double> heights, int32_t unit)
{
    QByteArray out;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        out += QByteArray::number(static_cast<qulonglong>(i + 1));
        out += '\t';
        out += flatnessLengthText(heights[i], unit).toLatin1();
        out += "\r\n";
    }
    return out;
}

Tqn::Result<void> writeFlatnessExport(const QString& path, std::span<const double> heights, int32_t unit)
{
    const QByteArray text = flatnessExportText(heights, unit);
    Tqn::AtomicFile file(path);
    // The calls run from left to right and stop at the first failure, so commit() is reached only
    // after open() and write() have succeeded.
    if (!file.open() || !file.write(text.constData(), static_cast<size_t>(text.size())) || !file.commit())
        return Tqn::Failure(file.errorString(), path);
    return {};
}

// ---------------------------------------------------------------- dialog

FlatnessCheckDlg::FlatnessCheckDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("FlatnessCheckDlgClass"));
    resize(701, 502);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("flatnessCheckGroup"));
    outer->addWidget(group);
    auto* row = new QHBoxLayout(group);
    drwFrame = new FieldDrawing::DrawingFrame(group);
    drwFrame->setObjectName(QStringLiteral("drwFrame"));
    drwFrame->m_persistSettings = false;
    row->addWidget(drwFrame, 1);
    auto* line = new QFrame(group);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    row->addWidget(line);
    auto* column = new QVBoxLayout();
    row->addLayout(column);
    unitsLabel = new QLabel(group);
    unitsLabel->setObjectName(QStringLiteral("unitsLabel"));
    column->addWidget(unitsLabel);
    devTable = new QTableWidget(0, 1, group);
    devTable->setObjectName(QStringLiteral("devTable"));
    devTable->setMaximumWidth(200);
    // The header is hidden, but the item must exist: horizontalHeaderItem(0) returns null until
    // one is set, and retranslateUi() writes to it.
    devTable->setHorizontalHeaderItem(0, new QTableWidgetItem());
    devTable->horizontalHeader()->hide();
    devTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    devTable->setSelectionMode(QAbstractItemView::NoSelection);
    devTable->horizontalHeader()->setDefaultSectionSize(100);
    devTable->horizontalHeader()->setMinimumSectionSize(100);
    devTable->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(devTable);
    exportButton = new QPushButton(group);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    column->addWidget(exportButton);
    // Builds a label with a read-only field beside it and stores both in the members passed by
    // reference, so that exec() and retranslateUi() can reach them.
    const auto field = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName) {
        auto* pair = new QHBoxLayout();
        label = new QLabel(group);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(100);
        pair->addWidget(label);
        pair->addWidget(edit);
        column->addLayout(pair);
    };
    field(stdDevLabel, stdDevEdit, "stdDevLabel", "stdDevEdit");
    field(avgLabel, avgEdit, "avgLabel", "avgEdit");
    field(maxLabel, maxEdit, "maxLabel", "maxEdit");
    closeButton = new QPushButton(group);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    column->addWidget(closeButton);
    connect(exportButton, &QPushButton::clicked, this, &FlatnessCheckDlg::on_exportButton_clicked);
    connect(closeButton, &QPushButton::clicked, this, &FlatnessCheckDlg::on_closeButton_clicked);
    // The texts can be set only now, because retranslateUi() uses the labels, buttons and header
    // item without checking for null.
    retranslateUi();
    drwFrame->setDisplayFlags(false, false, false, true, true, false, false, false, false, false, true, true, false);
}

FlatnessCheckDlg::~FlatnessCheckDlg() = default;

void FlatnessCheckDlg::retranslateUi()
{
    findChild<QGroupBox*>(QStringLiteral("flatnessCheckGroup"))->setTitle(tr("Flatness Check"));
    unitsLabel->setText(tr("All values are in %1.").arg(Tqn::currentUnitName()));
    devTable->horizontalHeaderItem(0)->setText(tr("Deviation"));
    exportButton->setText(tr("Export CSV"));
    stdDevLabel->setText(tr("Std. Dev:"));
    avgLabel->setText(tr("Average:"));
    maxLabel->setText(tr("Maximum:"));
    closeButton->setText(tr("Close"));
}

void FlatnessCheckDlg::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void FlatnessCheckDlg::fillTable(std::span<const double> heights)
{
    // Going through 0 rows removes the old items first. The table owns the new ones once setItem()
    // has taken them.
    devTable->setRowCount(0);
    devTable->setRowCount(static_cast<int>(heights.size()));
    for (std::size_t i = 0; i < heights.size(); ++i) {
        auto* item = new QTableWidgetItem(flatnessLengthText(heights[i], Tqn::currentUnitIndex()));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        devTable->setItem(static_cast<int>(i), 0, item);
    }
}

int FlatnessCheckDlg::exec()
{
    // Without a selection, or with fewer than three picks, the dialog does not open and 0 is
    // returned.
    if (!m_selection)
        return 0;
    if (m_selection->rawCount() < 3) {
        Kit::MsgBox::critical(
            parentWidget(), tr("Flatness Check Failed"), tr("Select at least three points."), Kit::MsgBox::Ok);
        return 0;
    }
    TqnSD::MsrDataModel* model = m_selection->getRaw(0).model();
    // Only a different model is loaded into the dialog's frame, and what was selected or
    // highlighted for the old one is cleared before.
    if (drwFrame->model() != model) {
        drwFrame->clearHighlight();
        drwFrame->selection()->clear();
        drwFrame->setModel(model, true);
    }
    drwFrame->update();
    for (int32_t i = 0; i < m_selection->rawCount(); ++i)
        drwFrame->selection()->addOrRemove(m_selection->getRaw(i));
    // The figures come from the given selection; the picks added to the frame are only for
    // display.
    const std::vector<double> heights = selectedPointHeights(*m_selection);
    if (const std::optional<FlatnessStatistics> s = flatnessStatistics(heights)) {
        const int32_t unit = Tqn::currentUnitIndex();
        stdDevEdit->setText(flatnessLengthText(s->stdDev, unit));
        avgEdit->setText(flatnessLengthText(s->average, unit));
        maxEdit->setText(flatnessLengthText(s->maximum, unit));
    }
    fillTable(heights);
    return Kit::Dialog::exec();
}

void FlatnessCheckDlg::on_exportButton_clicked()
{
    // A slot of the dialog's own loop: nothing may leave it as an exception.
    try {
        if (!m_selection || m_selection->rawCount() == 0)
            return;
        Kit::BrowseDlg browse(this, true);
        browse.m_caption = tr("Export table");
        // A missing data folder costs only the starting folder: the inner handler logs it and the
        // user can still choose a place.
        try {
            browse.m_baseDir = FieldCore::userDataDir();
        }
        catch (const std::exception& e) {
            qCWarning(lcFlatness) << "no user data folder:" << e.what();
        }
        browse.setNameFilters(
            { { tr("CSV files"), QStringLiteral(".csv") }, { tr("Text files"), QStringLiteral(".txt") } });
        if (browse.browse() != 1)
            return;
        const QString path = browse.m_selected.absoluteFilePath();
        if (const Tqn::Result<void> written
            = writeFlatnessExport(path, selectedPointHeights(*m_selection), Tqn::currentUnitIndex());
            !written) {
            qCWarning(lcFlatness) << "export failed:" << written.message();
            Kit::MsgBox::critical(this, tr("Cannot save file"),
                written.failure().under(tr("Cannot write to file '%1'.").arg(path)).message, Kit::MsgBox::Ok);
        }
    }
    catch (const std::exception& e) {
        qCWarning(lcFlatness) << "export stopped:" << e.what();
        Kit::MsgBox::critical(this, tr("Cannot save file"), QString::fromUtf8(e.what()), Kit::MsgBox::Ok);
    }
}

// ---------------------------------------------------------------- command

CommandQcFlatness::CommandQcFlatness(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : BgCommand(stack)
    , m_services(services)
{
}

// 0 also stands for a missing view or selection, so callers need no checks of their own.
int32_t CommandQcFlatness::selectedCount() const
{
    return m_view && m_view->selection() ? m_view->selection()->rawCount() : 0;
}

void CommandQcFlatness::connectButton()
{
    // activate() and resume() both come here. Dropping the old connection first keeps one press
    // from opening the dialog twice.
    QObject::disconnect(m_connection);
    if (PromptSink* p = stack()->promptPanel())
        m_connection = p->connectButtonClicked(this, [this] { showDialog(); });
}

void CommandQcFlatness::activate()
{
    m_view = stack()->drawingView();
    if (!m_view)
        return;
    if (m_view->selection())
        m_view->selection()->clear();
    connectButton();
    // The user's setting is read before it is overridden; deactivate() puts it back.
    m_savedRawData = m_view->options().displayRawData;
    m_view->setDisplayRawData(true);
    updatePrompt();
    m_view->update();
}

void CommandQcFlatness::resume()
{
    connectButton();
    if (!m_view)
        return;
    m_view->setDisplayRawData(true);
    updatePrompt();
    m_view->update();
}

void CommandQcFlatness::suspend()
{
    // A suspended command must not answer the button; the raw-data display and the selection are
    // left as they are for resume().
    QObject::disconnect(m_connection);
    if (!m_view)
        return;
    updatePrompt();
    m_view->update();
}

void CommandQcFlatness::deactivate()
{
    QObject::disconnect(m_connection);
    if (!m_view)
        return;
    // Cleared before updatePrompt(), so that the prompt counts 0 points and the button is
    // disabled.
    if (m_view->selection())
        m_view->selection()->clear();
    m_view->setDisplayRawData(m_savedRawData);
    updatePrompt();
    m_view->update();
}

void CommandQcFlatness::processPick(const TqnSD::MsrAbstractPickResult*)
{
    updatePrompt();
}

void CommandQcFlatness::updatePrompt()
{
    PromptSink* p = stack()->promptPanel();
    if (!m_view || !p)
        return;
    // The limit of three is the one exec() checks: with two points the button is disabled, with
    // three it is enabled.
    const int32_t n = selectedCount();
    setPromptMessage(n >= 3 ? tr("Press 'View' when all points are selected.") : tr("Select at least 3 points."));
    p->setPanelVisible(true);
    p->setCmdMode(true, true);
    p->setItemVisible(PromptValueLabel, false);
    p->setItemVisible(PromptValue, false);
    p->setItemVisible(PromptUnits, false);
    p->setText(PromptButton, tr("View"));
    p->setItemVisible(PromptButton, true);
    p->setItemEnabled(PromptButton, n >= 3);
}

void CommandQcFlatness::showDialog()
{
    if (!m_view)
        return;
    // Called from a button click: an exception must not pass into Qt's event handling, so it is
    // logged and shown.
    try {
        FlatnessCheckDlg dialog(m_services, m_view);
        const TqnSD::MsrDisplay2::Options& o = m_view->options();
        // The dialog's frame takes over the view's settings, except for the one flag that is fixed
        // to true here.
        dialog.drwFrame->setDisplayFlags(o.displayCompensatedContour, o.displayElemPoints, o.displayOpenElems,
            o.displayRawData, o.displayZLines, o.displayDimensions, o.displayOrigin, o.displayMchOrigin,
            o.displayZeroPlane, o.displayCtProfiles, o.displaySelection, true, o.displayIdentifyFirstContour);
        dialog.setSelection(m_view->selection());
        // The view's size replaces the 701 x 502 set in the constructor.
        dialog.setFixedSize(m_view->size());
        dialog.exec();
    }
    catch (const std::exception& e) {
        qCWarning(lcFlatness) << "the flatness check stopped:" << e.what();
        Kit::MsgBox::critical(m_view, tr("Flatness Check Failed"), QString::fromUtf8(e.what()), Kit::MsgBox::Ok);
    }
}

} // namespace FieldCommands
