#pragma once
// A measuring run of the field window on the simulated arm through the device host, as the
// templater makes it: the new-file page's Start of a standard measurement "top" in the project
// "Job", the arm's presses and the remote's "new contour" let go one by one, the page's Close
// answered Yes, the file opened again and continued, a transfer onto a stand-in USB folder; and
// what the file, Draw and the transferred DXF (read with ezdxf) hold afterwards.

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
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ShellTest {

// The window on the simulated arm, the arm's steps let go one by one.
class MeasuringRun : public ArmWindowFixture {
protected:
    void SetUp() override
    {
        ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) { return answer(box); });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
    }

    // Every box is noted; "Model Modified" is answered Yes, every other box Ok.
    int answer(Kit::MsgBox& box)
    {
        m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
        return int(box.windowTitle() == QStringLiteral("Model Modified") ? Kit::MsgBox::Yes : Kit::MsgBox::Ok);
    }

    // The arm's steps, each once the test lets it: a press of the remote where the arm stands
    // (at), the remote's "new contour" (nothing), or the arm's base moved (base: turned about x,
    // y and z in degrees, then shifted in mm), standing at a point given in the first set-up's
    // coordinates and passing its index marks again.
    struct Step {
        Step() = default;
        // A press, written as the point pressed.
        Step(const Ulv::Vec3& p)
            : at(p)
        {
        }
        Step(const Ulv::Vec3& p, const std::array<double, 6>& moved)
            : at(p)
            , base(moved)
        {
        }
        std::optional<Ulv::Vec3> at;
        std::optional<std::array<double, 6>> base;
    };
    std::string script() const
    {
        std::ostringstream s;
        s.precision(17);
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < m_steps.size(); ++i) {
            s << "await " << file("step" + std::to_string(i)).string() << '\n';
            const Step& step = m_steps[i];
            if (step.base) {
                s << "base";
                for (double v : *step.base)
                    s << ' ' << v;
                s << '\n' << SurveySite::mm(step.at.value_or(Ulv::Vec3())) << "reindex 3\n";
            }
            else if (step.at) {
                s << SurveySite::mm(*step.at) << "wait 20\nbutton 1\n";
            }
            else {
                s << "button 3\n";
            }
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
    // Lets the next step go.
    void release() { std::ofstream(file("step" + std::to_string(m_next++))) << "go"; }
    // Lets the next step go and waits until taken() holds.
    void step(const std::function<bool()>& taken)
    {
        using namespace std::chrono_literals;
        release();
        ASSERT_TRUE(ClientTest::pumpUntil(taken, 20s))
            << "step " << m_next - 1 << " not taken; " << m_boxes.join(u'\n').toStdString();
    }
    // Lets the next step go and waits until the measurement took it.
    void step()
    {
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        const int32_t points = pointCount(m);
        const int32_t contours = lastLayer().count();
        const bool press = m_steps[m_next].at.has_value();
        step([&] { return press ? pointCount(m) == points + 1 : lastLayer().count() == contours + 1; });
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
    // Open > the file > Continue: the measuring page again.
    void openAndContinue()
    {
        QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
        QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("top"));
        m_window->showPage(FieldCore::kOpenFilePage, true);
        m_window->form().openFileFrame->openButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage);
        button("openContinueButton")->click();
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

inline std::unique_ptr<TqnSD::MsrDataModel> readBack(const QString& path)
{
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
    EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
    return loaded.ok() ? std::move(loaded).value() : nullptr;
}

// The area Draw gives the drawing it makes of the file.
inline double drawArea(const QString& path)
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

inline std::vector<Ulv::Vec3> corners(const TqnSD::MsrPoly& poly)
{
    std::vector<Ulv::Vec3> out;
    for (int32_t i = 0; i < poly.count(); ++i)
        out.push_back(poly[i].rawPoint());
    return out;
}

inline std::vector<Ulv::Vec3> contourCorners(const TqnSD::MsrPoly& poly)
{
    std::vector<Ulv::Vec3> out;
    const Ulv::Contour* c = poly.contour();
    const auto* head = c ? c->elements().head() : nullptr;
    for (const auto* node = head; node;) {
        if (const Ulv::Elem* e = node->value.get())
            out.push_back(e->getStartPnt());
        node = node->next == head ? nullptr : node->next;
    }
    return out;
}

inline void expectSamePoints(const std::vector<Ulv::Vec3>& got, const std::vector<Ulv::Vec3>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].distance(want[i]), 1e-9) << what << ' ' << i;
}

// The lengths of a contour's elements, and the area it closes (0 for an open one).
inline QJsonObject lines(const TqnSD::MsrPoly& poly)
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

// A loop or chain of the given lengths, and the area a loop closes.
inline QJsonObject lines(const std::vector<double>& lengths, double area = 0.0)
{
    QJsonArray list;
    for (double l : lengths)
        list.append(l);
    QJsonObject out { { QStringLiteral("lengths"), list } };
    if (area > 0.0)
        out.insert(QStringLiteral("area"), area);
    return out;
}

// The transferred DXF, read with ezdxf: the lines of the outline's layer join into these closed
// loops and open chains, beside the single points of contours of one press.
inline void expectDxfShapes(const QString& dxf, const std::vector<QJsonObject>& loops,
    const std::vector<QJsonObject>& chains, int points, double tolerance = 0.01)
{
    ASSERT_TRUE(QFileInfo::exists(dxf)) << dxf.toStdString();
    QJsonArray closed;
    for (const QJsonObject& loop : loops)
        closed.append(loop);
    QJsonArray open;
    for (const QJsonObject& chain : chains)
        open.append(chain);
    const QJsonObject expected { { QStringLiteral("layer"), QStringLiteral("0") },
        { QStringLiteral("tolerance"), tolerance }, { QStringLiteral("loops"), closed },
        { QStringLiteral("chains"), open }, { QStringLiteral("points"), points } };
    const std::string checker = (TqnTest::sourceRoot() / "field/shell/tests/outline_loops_dxf.py").string();
    const TqnTest::CheckerResult run = TqnTest::runChecker({ TqnTest::systemPython(), checker, dxf.toStdString() },
        QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

inline void expectDxfLines(
    const QString& dxf, const std::vector<const TqnSD::MsrPoly*>& loops, const TqnSD::MsrPoly* chain, int points)
{
    std::vector<QJsonObject> closed;
    for (const TqnSD::MsrPoly* poly : loops)
        closed.push_back(lines(*poly));
    std::vector<QJsonObject> open;
    if (chain)
        open.push_back(lines(*chain));
    expectDxfShapes(dxf, closed, open, points);
}

} // namespace ShellTest
