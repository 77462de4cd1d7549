// Continue of a measurement saved the day before, on the simulated arm through the device host,
// as the templater makes it: the outline measured, the page's Close answered Yes, the file opened
// again, Continue, one press of the remote. A closed outline stays as it was saved (its points,
// its contour and the area Draw gives it) and the press starts a contour of its own; an open
// chain goes on with the press.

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
#include "kit/tests/KitHostSupport.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"
#include "projects/ProjectKeys.h"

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
// Three sides of a backsplash, left open.
const std::vector<Vec3> kChain { { 550, -350, 100 }, { 1050, -350, 100 }, { 1050, 150, 100 } };
// The wall mark measured the next day, outside the outline.
const Vec3 kMark { 700, 350, 100 };

struct ContinueRow {
    const char* name;
    // The new-measurement page's choice of closed contours, as the templater left it.
    bool closedContours;
    std::vector<Vec3> outline;
    // "New contour" pressed after the outline, before the page's Close.
    bool newContour;
    // The press after Continue starts a contour of its own (else it goes on with the outline).
    bool startsAContour;
};

void PrintTo(const ContinueRow& row, std::ostream* out)
{
    *out << row.name;
}

class ContinueAfterASave : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<ContinueRow> {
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

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QStringList m_boxes;
};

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

double polygonArea(const std::vector<Vec3>& corners)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

void expectSamePoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].distance(want[i]), 1e-9) << what << ' ' << i;
}

TEST_P(ContinueAfterASave, KeepsAClosedOutlineAsItWasSaved)
{
    const ContinueRow& row = GetParam();
    QSettings().setValue(QLatin1String(FieldProjects::Keys::kClosePoly), row.closedContours);
    for (const Vec3& p : row.outline)
        m_steps.push_back({ p });
    if (row.newContour)
        m_steps.push_back({});
    m_steps.push_back({ kMark });
    ASSERT_NO_FATAL_FAILURE(startHost(script()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addStairsModeEntries(*m_window);
    FieldShell::addTubeModeEntries(*m_window);
    FieldShell::addSurveyModeEntries(*m_window);
    m_window->resize(1024, 768);
    m_window->show();
    KitTest::IndexDialogGuard guard(120s);

    // Day one: the new-file page's Start of a standard measurement, the outline, Close > Yes.
    m_window->showPage(FieldCore::kNewFilePage, true);
    FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
    const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
    ASSERT_EQ(job.size(), 1);
    frame->projectList->setCurrentItem(job[0]);
    frame->fileEdit->setText(QStringLiteral("top"));
    button("stdMsrModeButton")->click();
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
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
    EXPECT_EQ(outline.isClosed(), row.closedContours);
    const double area = drawArea(path());
    if (row.closedContours) {
        // The outline's own corners, the pen's compensation included, give Draw's area.
        ASSERT_NE(outline.contour(), nullptr);
        EXPECT_TRUE(outline.contour()->isClosed());
        EXPECT_NEAR(area, polygonArea(contourCorners(outline)), 1e-6 * area);
        EXPECT_GT(area, 500.0 * 500.0);
    }

    // Day two: Open > the file > Continue, one press at the wall mark, Close > Yes.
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
    // Draw, given the file, sees the outline as it was.
    if (row.closedContours) {
        EXPECT_NEAR(drawArea(path()), area, 1e-6 * area);
    }

    const std::unique_ptr<TqnSD::MsrDataModel> continued = readBack(path());
    ASSERT_NE(continued, nullptr);
    ASSERT_EQ(continued->layers().count(), 1);
    const TqnSD::MsrLayer& layer = continued->layers()[0];
    ASSERT_EQ(layer.count(), row.startsAContour ? 2 : 1);
    const TqnSD::MsrPoly& first = layer[0];
    if (row.startsAContour) {
        // The outline as saved the day before: its points, its closed contour, its area.
        EXPECT_TRUE(first.isClosed());
        expectSamePoints(corners(first), corners(outline), "measured corner");
        ASSERT_NE(first.contour(), nullptr);
        EXPECT_TRUE(first.contour()->isClosed());
        ASSERT_NO_FATAL_FAILURE(expectSamePoints(contourCorners(first), contourCorners(outline), "contour corner"));
        ASSERT_EQ(layer[1].count(), 1);
        EXPECT_LT(layer[1][0].rawPoint().distance(kMark), 0.5);
    }
    else {
        // The chain goes on from its end to the mark.
        EXPECT_FALSE(first.isClosed());
        ASSERT_EQ(first.count(), int32_t(row.outline.size() + 1));
        std::vector<Vec3> measured = corners(first);
        measured.pop_back();
        expectSamePoints(measured, corners(outline), "measured point");
        EXPECT_LT(first[first.count() - 1].rawPoint().distance(kMark), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ContinueAfterASave,
    testing::Values(ContinueRow { "ClosedOutlineThenNewContour", true, kSquare, true, true },
        ContinueRow { "ClosedOutline", true, kSquare, false, true },
        ContinueRow { "OpenChainGoesOn", false, kChain, false, false }),
    [](const testing::TestParamInfo<ContinueRow>& row) { return std::string(row.param.name); });

} // namespace continue_after_save_test
} // namespace
