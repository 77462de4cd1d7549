// Continue of a measurement saved the day before, on the simulated arm through the device host,
// as the templater makes it: the outline measured, the page's Close answered Yes, the file opened
// again, Continue, one press of the remote; and the same within one run, the measuring page left
// for the Sketch page, saved there and closed. An outline the templater closed (its last corner
// back on the first, or "Close Contours" closing it at "new contour") stays as it was saved (its
// points, its contour, the area Draw gives it and the lines of the transferred DXF) and the press
// starts a contour of its own; an open chain, and an outline only the save closed, go on with
// the press. Every case runs with "Close Contours" as a new device has it (Off), and On beside it.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "core/TotalsPanel.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/tests/KitHostSupport.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"
#include "projects/ProjectKeys.h"
#include "testsupport/TestSupport.h"
#include "transfer/TransferFileFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "sketch/Sketch.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingImport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace continue_after_save_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// A 500 x 500 top at the height of the arm's table, the fifth press on the first corner again.
const std::vector<Vec3> kSquare { { 550, -350, 100 }, { 1050, -350, 100 }, { 1050, 150, 100 }, { 550, 150, 100 },
    { 550, -350, 100 } };
// Its four corners only, for "Close Contours" to close.
const std::vector<Vec3> kCorners { kSquare.begin(), kSquare.begin() + 4 };
// Three sides of a backsplash, left open; or three corners of the top, saved for lunch.
const std::vector<Vec3> kChain { { 550, -350, 100 }, { 1050, -350, 100 }, { 1050, 150, 100 } };
// The wall mark measured the next day, outside the outline.
const Vec3 kMark { 700, 350, 100 };
// The top's fourth corner, measured after lunch.
const Vec3 kFourth { 550, 150, 100 };

struct ContinueRow {
    const char* name;
    // The new-measurement page's choice of closed contours, as the templater left it.
    bool closedContours;
    std::vector<Vec3> outline;
    // "New contour" pressed after the outline, before the page's Close.
    bool newContour;
    // The press after Continue.
    Vec3 next;
    // The press after Continue starts a contour of its own (else it goes on with the outline).
    bool startsAContour;
};

void PrintTo(const ContinueRow& row, std::ostream* out)
{
    *out << row.name;
}

// The window on the simulated arm, the arm's presses let go one by one.
class MeasuringRun : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(box.windowTitle() == QStringLiteral("Model Modified") ? Kit::MsgBox::Yes : Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
    }

    // The arm's steps, each once the test lets it: a press of the remote where the arm stands,
    // or (no point) the remote's "new contour".
    struct Step {
        std::optional<Vec3> at;
    };
    std::string script() const
    {
        std::ostringstream s;
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < m_steps.size(); ++i) {
            s << "await " << file("step" + std::to_string(i)).string() << '\n';
            if (m_steps[i].at)
                s << SurveySite::mm(*m_steps[i].at) << "wait 20\nbutton 1\n";
            else
                s << "button 3\n";
        }
        return s.str();
    }
    static int32_t pointCount(const TqnSD::MsrDataModel& m)
    {
        int32_t n = 0;
        for (int32_t l = 0; l < m.layers().count(); ++l)
            n += m.layers()[l].pointCount(false);
        return n;
    }
    // Lets the next step go and waits until the measurement took it.
    void step()
    {
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        const int32_t points = pointCount(m);
        const int32_t contours = lastLayer().count();
        const bool press = m_steps[m_next].at.has_value();
        std::ofstream(file("step" + std::to_string(m_next++))) << "go";
        ASSERT_TRUE(ClientTest::pumpUntil(
            [&] { return press ? pointCount(m) == points + 1 : lastLayer().count() == contours + 1; }, 20s))
            << "step " << m_next - 1 << " not taken; " << m_boxes.join(u'\n').toStdString();
    }
    const TqnSD::MsrLayer& lastLayer() const
    {
        const TqnSD::MsrLayerList& layers = m_window->measurement()->layers();
        return layers[layers.count() - 1];
    }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString path() const { return m_folders.filePath(QStringLiteral("projects/new/Job/top.tqn8")); }
    // What the page's totals read.
    std::string totals() const
    {
        const FieldCore::TotalsPanelForm& f = m_window->form().totalsPanel->form();
        return QStringLiteral("contour %1, point %2").arg(f.contourEdit->text(), f.pointEdit->text()).toStdString();
    }
    static std::string totals(int contour, std::size_t point)
    {
        return "contour " + std::to_string(contour) + ", point " + std::to_string(point);
    }
    // The page's Close, Yes to saving.
    void close()
    {
        button("msrCloseButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();
        ASSERT_TRUE(QFileInfo::exists(path()));
    }
    // The window as the program starts it, the arm playing the steps.
    void startWindow()
    {
        ASSERT_NO_FATAL_FAILURE(startHost(script()));
        m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
        FieldShell::addStairsModeEntries(*m_window);
        FieldShell::addTubeModeEntries(*m_window);
        FieldShell::addSurveyModeEntries(*m_window);
        m_window->resize(1024, 768);
        m_window->show();
    }
    // The new-file page's Start of a standard measurement "top" in the project "Job".
    void startTop()
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        frame->projectList->setCurrentItem(job[0]);
        frame->fileEdit->setText(QStringLiteral("top"));
        button("stdMsrModeButton")->click();
        button("msrNewStartButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    }
    // Transfer > the project > all files > Transfer, onto a stand-in USB folder; the DXF of "top".
    QString transfer()
    {
        const QString medium = m_folders.filePath(QStringLiteral("usb"));
        EXPECT_TRUE(QDir().mkpath(medium));
        button("fileTransferButton")->click();
        EXPECT_EQ(m_window->currentPage(), FieldCore::kTransferPage);
        auto* page = m_window->findChild<FieldTransfer::TransferFileFrame*>();
        if (page == nullptr)
            return {};
        page->chooseMedium = [medium] { return std::optional<QString>(medium); };
        page->init();
        const QList<QListWidgetItem*> job = page->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        EXPECT_EQ(job.size(), 1);
        if (job.size() != 1)
            return {};
        job[0]->setSelected(true);
        page->fileSelectAllButton->click();
        page->transferButton->click();
        return medium + QStringLiteral("/Tracelon/Job/top.dxf");
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QStringList m_boxes;
};

class ContinueAfterASave : public MeasuringRun, public testing::WithParamInterface<ContinueRow> { };

std::unique_ptr<TqnSD::MsrDataModel> readBack(const QString& path)
{
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
    EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
    return loaded.ok() ? std::move(loaded).value() : nullptr;
}

// The area Draw gives the drawing it makes of the file.
double drawArea(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    DrawingModule::DrawingData d;
    QStringList shown;
    DrawingModule::FileImportHooks hooks;
    hooks.showError = [&shown](const QString& message) { shown << message; };
    EXPECT_TRUE(DrawingModule::importFileContents(hooks, d, QStringLiteral("Jobs/Job/top.tqn8"), f.readAll()))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(d.drawings.size(), 1u);
    return d.drawings.empty() ? 0.0 : d.drawings[0]->sketch->netArea();
}

std::vector<Vec3> corners(const TqnSD::MsrPoly& poly)
{
    std::vector<Vec3> out;
    for (int32_t i = 0; i < poly.count(); ++i)
        out.push_back(poly[i].rawPoint());
    return out;
}

std::vector<Vec3> contourCorners(const TqnSD::MsrPoly& poly)
{
    std::vector<Vec3> out;
    const Ulv::Contour* c = poly.contour();
    const auto* head = c ? c->elements().head() : nullptr;
    for (const auto* node = head; node;) {
        if (const Ulv::Elem* e = node->value.get())
            out.push_back(e->getStartPnt());
        node = node->next == head ? nullptr : node->next;
    }
    return out;
}

void expectSamePoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].distance(want[i]), 1e-9) << what << ' ' << i;
}

// The lengths of a contour's elements, and the area it closes (0 for an open one).
QJsonObject lines(const TqnSD::MsrPoly& poly)
{
    QJsonArray lengths;
    double area = 0.0;
    if (const Ulv::Contour* c = poly.contour()) {
        const auto* head = c->elements().head();
        for (const auto* node = head; node;) {
            if (const Ulv::Elem* e = node->value.get())
                lengths.append(e->length());
            node = node->next == head ? nullptr : node->next;
        }
        area = c->isClosed() ? std::fabs(c->area()) : 0.0;
    }
    QJsonObject out { { QStringLiteral("lengths"), lengths } };
    if (area > 0.0)
        out.insert(QStringLiteral("area"), area);
    return out;
}

// The transferred DXF, read with ezdxf: the lines of the outline's layer join into these closed
// loops and open chains, beside the single points of contours of one press.
void expectDxfLines(
    const QString& dxf, const std::vector<const TqnSD::MsrPoly*>& loops, const TqnSD::MsrPoly* chain, int points)
{
    ASSERT_TRUE(QFileInfo::exists(dxf)) << dxf.toStdString();
    QJsonArray closed;
    for (const TqnSD::MsrPoly* poly : loops)
        closed.append(lines(*poly));
    QJsonArray open;
    if (chain)
        open.append(lines(*chain));
    const QJsonObject expected { { QStringLiteral("layer"), QStringLiteral("0") },
        { QStringLiteral("tolerance"), 0.01 }, { QStringLiteral("loops"), closed }, { QStringLiteral("chains"), open },
        { QStringLiteral("points"), points } };
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/outline_loops_dxf.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker({ TqnTest::systemPython(), checker, dxf.toStdString() },
        QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_P(ContinueAfterASave, KeepsAClosedOutlineAsItWasSaved)
{
    const ContinueRow& row = GetParam();
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kClosePoly), row.closedContours);
    for (const Vec3& p : row.outline)
        m_steps.push_back({ p });
    if (row.newContour)
        m_steps.push_back({});
    m_steps.push_back({ row.next });
    ASSERT_NO_FATAL_FAILURE(startWindow());
    KitTest::IndexDialogGuard guard(120s);

    // Day one: the new-file page's Start of a standard measurement, the outline, Close > Yes.
    ASSERT_NO_FATAL_FAILURE(startTop());
    while (m_next + 1 < m_steps.size())
        ASSERT_NO_FATAL_FAILURE(step());
    if (row.newContour) {
        EXPECT_EQ(totals(), totals(2, 0));
    }
    ASSERT_NO_FATAL_FAILURE(close());
    const std::unique_ptr<TqnSD::MsrDataModel> saved = readBack(path());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->layers().count(), 1);
    ASSERT_EQ(saved->layers()[0].count(), 1);
    const TqnSD::MsrPoly& outline = saved->layers()[0][0];
    // "Close Contours" closes the outline, however far it was measured; nothing else does.
    EXPECT_EQ(outline.isClosed(), row.closedContours);
    ASSERT_NE(outline.contour(), nullptr);
    const bool closedOutline = row.closedContours || row.outline.size() == kSquare.size();
    EXPECT_EQ(outline.contour()->isClosed(), closedOutline);
    const double area = drawArea(path());
    if (closedOutline) {
        // The outline's own contour, the pen's compensation included, gives Draw's area.
        EXPECT_NEAR(area, std::fabs(outline.contour()->area()), 1e-6 * area);
        EXPECT_GT(area, row.outline.size() > 3 ? 500.0 * 500.0 : 500.0 * 500.0 / 2.0);
    }

    // Day two: Open > the file > Continue, one press, Close > Yes.
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("top"));
    m_window->showPage(FieldCore::kOpenFilePage, true);
    m_window->form().openFileFrame->openButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage);
    button("openContinueButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(totals(), row.startsAContour ? totals(2, 0) : totals(1, row.outline.size()));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), row.startsAContour ? totals(2, 1) : totals(1, row.outline.size() + 1));
    ASSERT_NO_FATAL_FAILURE(close());

    const std::unique_ptr<TqnSD::MsrDataModel> continued = readBack(path());
    ASSERT_NE(continued, nullptr);
    ASSERT_EQ(continued->layers().count(), 1);
    const TqnSD::MsrLayer& layer = continued->layers()[0];
    ASSERT_EQ(layer.count(), row.startsAContour ? 2 : 1);
    const TqnSD::MsrPoly& first = layer[0];
    ASSERT_NE(first.contour(), nullptr);
    if (row.startsAContour) {
        // The outline as saved the day before: its points, its closed contour, its area, in Draw
        // and in the transferred DXF.
        EXPECT_EQ(first.isClosed(), row.closedContours);
        expectSamePoints(corners(first), corners(outline), "measured corner");
        EXPECT_TRUE(first.contour()->isClosed());
        ASSERT_NO_FATAL_FAILURE(expectSamePoints(contourCorners(first), contourCorners(outline), "contour corner"));
        EXPECT_NEAR(drawArea(path()), area, 1e-6 * area);
        ASSERT_EQ(layer[1].count(), 1);
        EXPECT_LT(layer[1][0].rawPoint().distance(row.next), 0.5);
        ASSERT_NO_FATAL_FAILURE(expectDxfLines(transfer(), { &outline }, nullptr, 1));
        return;
    }
    // The outline goes on from its end to the press.
    ASSERT_EQ(first.count(), int32_t(row.outline.size() + 1));
    std::vector<Vec3> measured = corners(first);
    measured.pop_back();
    expectSamePoints(measured, corners(outline), "measured point");
    EXPECT_LT(first[first.count() - 1].rawPoint().distance(row.next), 0.5);
    EXPECT_EQ(first.isClosed(), row.closedContours);
    EXPECT_EQ(first.contour()->isClosed(), row.closedContours);
    if (row.closedContours) {
        // Closed again by the save, the press a corner before the closing edge: the whole top.
        EXPECT_TRUE(first.isClosedBySave());
        const double whole = drawArea(path());
        EXPECT_NEAR(whole, std::fabs(first.contour()->area()), 1e-6 * whole);
        EXPECT_GT(whole, 500.0 * 500.0);
        ASSERT_NO_FATAL_FAILURE(expectDxfLines(transfer(), { &first }, nullptr, 0));
    }
    else {
        ASSERT_NO_FATAL_FAILURE(expectDxfLines(transfer(), {}, &first, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ContinueAfterASave,
    testing::Values(
        // "Close Contours" Off, as the New page starts.
        ContinueRow { "ClosedOutline", false, kSquare, false, kMark, true },
        ContinueRow { "ClosedOutlineThenNewContour", false, kSquare, true, kMark, true },
        ContinueRow { "OpenChainGoesOn", false, kChain, false, kFourth, false },
        // "Close Contours" On.
        ContinueRow { "ClosedOutlineCloseContoursOn", true, kSquare, false, kMark, true },
        ContinueRow { "ClosedOutlineThenNewContourCloseContoursOn", true, kSquare, true, kMark, true },
        ContinueRow { "CornersClosedByNewContourCloseContoursOn", true, kCorners, true, kMark, true },
        ContinueRow { "HalfOutlineSavedGoesOnCloseContoursOn", true, kChain, false, kFourth, false }),
    [](const testing::TestParamInfo<ContinueRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- within one run, by the Sketch page

// A 200 x 200 cooktop inside the top, its fifth press on its first corner.
const std::vector<Vec3> kCooktop { { 650, -250, 100 }, { 850, -250, 100 }, { 850, -50, 100 }, { 650, -50, 100 },
    { 650, -250, 100 } };

struct SketchTripRow {
    const char* name;
    bool closedContours;
};

void PrintTo(const SketchTripRow& row, std::ostream* out)
{
    *out << row.name;
}

class BackFromTheSketchPage : public MeasuringRun, public testing::WithParamInterface<SketchTripRow> { };

TEST_P(BackFromTheSketchPage, TheNextPressStartsTheNextContour)
{
    const SketchTripRow& row = GetParam();
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kClosePoly), row.closedContours);
    for (const std::vector<Vec3>* outline : { &kSquare, &kCooktop }) {
        for (const Vec3& p : *outline)
            m_steps.push_back({ p });
        m_steps.push_back({});
    }
    m_steps.push_back({ kMark });
    ASSERT_NO_FATAL_FAILURE(startWindow());
    KitTest::IndexDialogGuard guard(120s);
    ASSERT_NO_FATAL_FAILURE(startTop());
    while (m_next + 1 < m_steps.size())
        ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), totals(3, 0));
    const std::vector<std::vector<Vec3>> before { corners(lastLayer()[0]), corners(lastLayer()[1]) };

    // The page's info > the Sketch page > Save > Close: the measuring page again.
    button("msrAllInfoButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kReportSketchPage);
    Kit::PopupMenu* save = m_window->popupMenu("SaveSketchPopupMenu");
    ASSERT_NE(save, nullptr);
    save->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    ASSERT_TRUE(QFileInfo::exists(path())) << m_boxes.join(u'\n').toStdString();
    button("sketchEditCloseButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(totals(), totals(3, 0));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), totals(3, 1));
    ASSERT_EQ(lastLayer().count(), 3);
    expectSamePoints(corners(lastLayer()[0]), before[0], "top corner");
    expectSamePoints(corners(lastLayer()[1]), before[1], "cooktop corner");
    // The Edit page, and its Close with Yes to saving.
    button("msrEditButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kEditPage);
    button("editCloseButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();

    // Both outlines closed as measured, the mark beside them, in the file and the transferred DXF.
    const std::unique_ptr<TqnSD::MsrDataModel> saved = readBack(path());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->layers().count(), 1);
    const TqnSD::MsrLayer& layer = saved->layers()[0];
    ASSERT_EQ(layer.count(), 3);
    for (int32_t k = 0; k < 2; ++k) {
        ASSERT_NE(layer[k].contour(), nullptr);
        EXPECT_TRUE(layer[k].contour()->isClosed()) << k;
        EXPECT_EQ(layer[k].count(), 5) << k;
    }
    ASSERT_EQ(layer[2].count(), 1);
    EXPECT_LT(layer[2][0].rawPoint().distance(kMark), 0.5);
    ASSERT_NO_FATAL_FAILURE(expectDxfLines(transfer(), { &layer[0], &layer[1] }, nullptr, 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, BackFromTheSketchPage,
    testing::Values(SketchTripRow { "AtTheDefault", false }, SketchTripRow { "CloseContoursOn", true }),
    [](const testing::TestParamInfo<SketchTripRow>& row) { return std::string(row.param.name); });

} // namespace continue_after_save_test
} // namespace
