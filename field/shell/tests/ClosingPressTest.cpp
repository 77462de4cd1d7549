// An outline closed by hand on the simulated arm through the device host, at a new device's
// settings (Close Contours Off): a 600 x 400 top pressed corner by corner, the first corner pressed
// again as a hand presses it (never to the micrometre, and through a leap's fitted transformation
// when the arm was moved on the way), then "new contour". A press that comes back beside the
// first corner closes the outline on the page, in the file, in Draw's area and in the transferred
// DXF (the true edges of 590 and 390 with the pen's compensation, no step at the corner), and
// Continue starts a contour of its own; a press 20 mm off leaves the outline open everywhere.

#include "shell/tests/MeasuringRun.h"

#include "client/Proxies.h"
#include "drawing/DrawingFrame.h"
#include "kit/PopupMenu.h"
#include "measuring/ConnectLeapFrame.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/NewLeapFrame.h"

#include "measurement/Leap.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace closing_press_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// The top's corners as the templater walks round it, on the table below the arm.
const std::vector<Vec3> kTop { { 800, 1800, -100 }, { 1400, 1800, -100 }, { 1400, 2200, -100 }, { 800, 2200, -100 } };
// The pen of the simulated arm takes 5 mm off every side.
constexpr double kLong = 590.0;
constexpr double kShort = 390.0;
// The wall mark measured the next day, outside the top.
const Vec3 kMark { 1100, 2500, -100 };

// The leap: four reference points in reach from both set-ups, far apart and off any line, and the
// arm's base turned and shifted between them.
const std::vector<Vec3> kRefs { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 }, { 1650, -250, 420 } };
constexpr std::array<double, 6> kMove { 2.5, -1.5, 23.0, 350.0, -180.0, 60.0 };

struct ClosingRow {
    const char* name;
    // Where the closing press lands beside the first corner.
    Vec3 beside;
    // The last corner and the closing press measured from a second set-up of the arm.
    bool throughALeap;
    bool closes;
    // How near the DXF's edges come to the true ones.
    double tolerance;
};

void PrintTo(const ClosingRow& row, std::ostream* out)
{
    *out << row.name;
}

// Rz * Ry * Rx in degrees, then shifted: the base as the arm's script places it.
Ulv::Trf3 basePose(const std::array<double, 6>& b)
{
    constexpr double degree = std::numbers::pi / 180.0;
    const double cx = std::cos(b[0] * degree), sx = std::sin(b[0] * degree);
    const double cy = std::cos(b[1] * degree), sy = std::sin(b[1] * degree);
    const double cz = std::cos(b[2] * degree), sz = std::sin(b[2] * degree);
    return Ulv::Trf3(cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx, b[3], sz * cy, sz * sy * sx + cz * cx,
        sz * sy * cx - cz * sx, b[4], -sy, cy * sx, cy * cx, b[5]);
}

class ClosingPress : public ShellTest::MeasuringRun, public testing::WithParamInterface<ClosingRow> {
protected:
    // The measuring page's Leap > Leap, a new leap of the four points, the arm moved and indexed
    // again, the leap connected with the same points measured from there, and back.
    void leap()
    {
        const FieldShell::Tracelon8_3DForm& f = m_window->form();
        Kit::PopupMenu* menu = m_window->popupMenu("ConnectMsrPopupMenu");
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAbstractButton*>(QStringLiteral("leapButton"))->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kLeapPage) << m_boxes.join(u'\n').toStdString();
        QStringList verdicts;
        for (FieldMeasuring::LeapPointsFrame* frame :
            std::initializer_list<FieldMeasuring::LeapPointsFrame*> { f.newLeapFrame, f.connectLeapFrame })
            frame->setDialogRunner([&verdicts](FieldMeasuring::LeapResultDlg& d) {
                verdicts << d.msgLabel->text();
                return int(FieldMeasuring::LeapResultDlg::Action);
            });
        f.leapFrame->newLeapButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kNewLeapPage) << m_boxes.join(u'\n').toStdString();
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        for (std::size_t i = 0; i < kRefs.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(
                step([&] { return f.newLeapFrame->points().size() > i || f.newLeapFrame->isClosed(); }));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return m.leapDefs().count() == 1; }, 20s));

        // Continue on "Position the Tracelon in the new position.": the arm stands moved once it
        // reports the first reference point from there.
        Ulv::Trf3 toArm;
        ASSERT_TRUE(basePose(kMove).invert(toArm));
        Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
            if (!box.textLabel->text().startsWith(QStringLiteral("Position the Tracelon")))
                return answer(box);
            release();
            const Vec3 expected = toArm * kRefs[0];
            EXPECT_TRUE(TqnTest::waitUntil(
                [&] {
                    const Tqn::Ipc::CurrentPoint p = m_proxies->encoders->getCurrentPoint();
                    return p.valid && Vec3(p.x, p.y, p.z).distance(expected) < 0.05;
                },
                30s));
            return 0;
        });
        f.leapFrame->refreshLeapList();
        f.leapFrame->connectLeapButton->click();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) { return answer(box); });
        ASSERT_EQ(m_window->currentPage(), FieldCore::kConnectLeapPage) << m_boxes.join(u'\n').toStdString();
        for (std::size_t i = 0; i < kRefs.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(
                step([&] { return f.connectLeapFrame->points().size() > i || f.connectLeapFrame->isClosed(); }));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return m.leapConnections().count() == 1; }, 20s));
        EXPECT_EQ(verdicts.size(), 2) << verdicts.join(u'\n').toStdString();
        if (m_window->currentPage() == FieldCore::kLeapPage)
            f.leapFrame->cancelButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    }
};

TEST_P(ClosingPress, ClosesTheOutlineEverywhereAndContinueStartsTheNextContour)
{
    const ClosingRow& row = GetParam();
    const Vec3 closing = kTop[0] + row.beside;
    for (std::size_t i = 0; i < 3; ++i)
        m_steps.push_back({ kTop[i] });
    if (row.throughALeap) {
        for (const Vec3& p : kRefs)
            m_steps.push_back({ p });
        m_steps.push_back({ kRefs[0], kMove });
        for (const Vec3& p : kRefs)
            m_steps.push_back({ p });
    }
    for (const Vec3& p : { kTop[3], closing })
        m_steps.push_back({ p });
    m_steps.push_back({});
    m_steps.push_back({ kMark });
    ASSERT_NO_FATAL_FAILURE(startWindow());
    KitTest::IndexDialogGuard guard(240s);

    // Day one at the New page as it comes: the top, the closing press, "new contour".
    ASSERT_NO_FATAL_FAILURE(startTop());
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(step());
    if (row.throughALeap) {
        ASSERT_NO_FATAL_FAILURE(leap());
    }
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), totals(1, 5));
    // The page draws the contour the measurement holds: closed, or open at the first corner.
    {
        const TqnSD::MsrPoly& outline = lastLayer()[0];
        ASSERT_NE(outline.contour(), nullptr);
        EXPECT_EQ(outline.contour()->isClosed(), row.closes);
        EXPECT_EQ(outline.isOutlineClosed(), row.closes);
        EXPECT_EQ(m_window->form().drawingFrame->model(), m_window->measurement());
    }
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), totals(2, 0));
    ASSERT_NO_FATAL_FAILURE(close());

    // The file: five presses, the last one on the first corner when it closed the outline.
    const std::unique_ptr<TqnSD::MsrDataModel> saved = ShellTest::readBack(path());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->layers().count(), 1);
    ASSERT_EQ(saved->layers()[0].count(), 1);
    const TqnSD::MsrPoly& outline = saved->layers()[0][0];
    ASSERT_EQ(outline.count(), 5);
    ASSERT_NE(outline.contour(), nullptr);
    EXPECT_EQ(outline.contour()->isClosed(), row.closes);
    EXPECT_EQ(outline.isClosed(), false);
    const std::vector<Vec3> pressed = ShellTest::corners(outline);
    if (row.closes) {
        EXPECT_LT(pressed[4].distance(pressed[0]), 1e-9);
        EXPECT_EQ(outline.contour()->elementCount(), 4);
        // Draw's area is the top's, so the quote prices it.
        EXPECT_NEAR(ShellTest::drawArea(path()), kLong * kShort, row.tolerance * 2.0 * (kLong + kShort));
    }
    else {
        EXPECT_GT(pressed[4].distance(pressed[0]), 19.0);
        EXPECT_NEAR(ShellTest::drawArea(path()), 0.0, 1e-9);
    }

    // Day two: Open > Continue, one press: a contour of its own.
    ASSERT_NO_FATAL_FAILURE(openAndContinue());
    EXPECT_EQ(totals(), totals(2, 0));
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), totals(2, 1));
    ASSERT_NO_FATAL_FAILURE(close());
    const std::unique_ptr<TqnSD::MsrDataModel> continued = ShellTest::readBack(path());
    ASSERT_NE(continued, nullptr);
    const TqnSD::MsrLayer& layer = continued->layers()[0];
    ASSERT_EQ(layer.count(), 2);
    ShellTest::expectSamePoints(ShellTest::corners(layer[0]), pressed, "measured corner");
    ASSERT_EQ(layer[1].count(), 1);

    // The transferred DXF, read with ezdxf: the true edges closed round the top, or the open
    // chain as measured; the mark as a point.
    const QString dxf = transfer();
    if (row.closes) {
        ASSERT_NO_FATAL_FAILURE(ShellTest::expectDxfShapes(
            dxf, { ShellTest::lines({ kLong, kShort, kLong, kShort }, kLong * kShort) }, {}, 1, row.tolerance));
    }
    else {
        ASSERT_NO_FATAL_FAILURE(ShellTest::expectDxfShapes(dxf, {}, { ShellTest::lines(outline) }, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingPress,
    testing::Values(ClosingRow { "ThreeTenthsBesideTheFirstCorner", { 0.3, 0.2, 0.0 }, false, true, 0.02 },
        ClosingRow { "TwoMillimetresBesideTheFirstCorner", { -1.2, 1.6, 0.0 }, false, true, 0.02 },
        ClosingRow { "ThroughALeap", { 0.3, 0.2, 0.0 }, true, true, 0.1 },
        ClosingRow { "TwentyMillimetresOffStaysOpen", { -12.0, -16.0, 0.0 }, false, false, 0.02 }),
    [](const testing::TestParamInfo<ClosingRow>& row) { return std::string(row.param.name); });

} // namespace closing_press_test
} // namespace
