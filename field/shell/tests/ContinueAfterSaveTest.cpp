// Continue of a measurement saved the day before, on the simulated arm through the device host,
// as the templater makes it: the outline measured, the page's Close answered Yes, the file opened
// again, Continue, one press of the remote; and the same within one run, the measuring page left
// for the Sketch page, saved there and closed. An outline the templater closed (its last corner
// back on the first, or "Close Contours" closing it at "new contour") stays as it was saved (its
// points, its contour, the area Draw gives it and the lines of the transferred DXF) and the press
// starts a contour of its own; an open chain, and an outline only the save closed, go on with
// the press. Every case runs with "Close Contours" as a new device has it (Off), and On beside it.

#include "shell/tests/MeasuringRun.h"

#include "kit/PopupMenu.h"
#include "projects/ProjectKeys.h"

#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>

#include <cmath>
#include <memory>
#include <ostream>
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

using ShellTest::contourCorners;
using ShellTest::corners;
using ShellTest::drawArea;
using ShellTest::expectDxfLines;
using ShellTest::expectSamePoints;
using ShellTest::MeasuringRun;
using ShellTest::readBack;

class ContinueAfterASave : public MeasuringRun, public testing::WithParamInterface<ContinueRow> { };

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
    ASSERT_NO_FATAL_FAILURE(openAndContinue());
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
