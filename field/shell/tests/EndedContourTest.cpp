// A contour the templater ended with "new contour" stays ended across a save, on the simulated
// arm through the device host at a new device's settings (Close Contours Off): a top closed by a
// press beside its first corner, "new contour", a backsplash line of two presses along its back
// edge, "new contour", then the page's Close answered Yes and the file opened again with
// Continue, or the measuring page's info > the Sketch page's Save and Close; the next press
// starts a contour of its own, and the transferred DXF (read with ezdxf) holds the top, the line
// as measured and the press beside them. A line saved without "new contour" (a break for lunch)
// goes on with the press, as before.

#include "shell/tests/MeasuringRun.h"

#include "kit/PopupMenu.h"

#include <QtWidgets/QAbstractButton>

#include <ostream>
#include <string>
#include <vector>

namespace {
namespace ended_contour_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// The top, its last press beside the first corner as a hand makes it; the backsplash along the
// wall at its back edge; the next press, at the end of the top's side.
const std::vector<Vec3> kTop { { 800, 1800, -100 }, { 1400, 1800, -100 }, { 1400, 2200, -100 }, { 800, 2200, -100 },
    { 800.3, 1800.2, -100 } };
const std::vector<Vec3> kLine { { 800, 2250, -100 }, { 1400, 2250, -100 } };
const Vec3 kNext { 1400, 2600, -100 };

struct EndedRow {
    const char* name;
    // "New contour" pressed after the line.
    bool newContour;
    // Saved from the Sketch page and back to the measuring page (else Close > Yes, Open > Continue).
    bool bySketchPage;
};

void PrintTo(const EndedRow& row, std::ostream* out)
{
    *out << row.name;
}

class EndedContour : public ShellTest::MeasuringRun, public testing::WithParamInterface<EndedRow> {
protected:
    // The page's info > the Sketch page > Save > Close: the measuring page again.
    void saveOnTheSketchPage()
    {
        button("msrAllInfoButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kReportSketchPage);
        Kit::PopupMenu* save = m_window->popupMenu("SaveSketchPopupMenu");
        ASSERT_NE(save, nullptr);
        save->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
        ASSERT_TRUE(QFileInfo::exists(path())) << m_boxes.join(u'\n').toStdString();
        button("sketchEditCloseButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    }
};

TEST_P(EndedContour, StaysEndedAcrossASave)
{
    const EndedRow& row = GetParam();
    for (const Vec3& p : kTop)
        m_steps.push_back({ p });
    m_steps.push_back({});
    for (const Vec3& p : kLine)
        m_steps.push_back({ p });
    if (row.newContour)
        m_steps.push_back({});
    m_steps.push_back({ kNext });
    ASSERT_NO_FATAL_FAILURE(startWindow());
    KitTest::IndexDialogGuard guard(120s);
    ASSERT_NO_FATAL_FAILURE(startTop());
    while (m_next + 1 < m_steps.size())
        ASSERT_NO_FATAL_FAILURE(step());
    const std::string before = row.newContour ? totals(3, 0) : totals(2, kLine.size());
    EXPECT_EQ(totals(), before);

    if (row.bySketchPage) {
        ASSERT_NO_FATAL_FAILURE(saveOnTheSketchPage());
    }
    else {
        ASSERT_NO_FATAL_FAILURE(close());
        // The file holds the top and the line, without the empty contour "new contour" started.
        const std::unique_ptr<TqnSD::MsrDataModel> saved = ShellTest::readBack(path());
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(saved->layers().count(), 1);
        ASSERT_EQ(saved->layers()[0].count(), 2);
        EXPECT_EQ(saved->layers()[0][1].count(), int32_t(kLine.size()));
        ASSERT_NO_FATAL_FAILURE(openAndContinue());
    }
    EXPECT_EQ(totals(), before);
    ASSERT_NO_FATAL_FAILURE(step());
    EXPECT_EQ(totals(), row.newContour ? totals(3, 1) : totals(2, kLine.size() + 1));
    if (row.bySketchPage) {
        // The Edit page, and its Close with Yes to saving.
        button("msrEditButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kEditPage);
        button("editCloseButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();
    }
    else {
        ASSERT_NO_FATAL_FAILURE(close());
    }

    const std::unique_ptr<TqnSD::MsrDataModel> continued = ShellTest::readBack(path());
    ASSERT_NE(continued, nullptr);
    ASSERT_EQ(continued->layers().count(), 1);
    const TqnSD::MsrLayer& layer = continued->layers()[0];
    ASSERT_EQ(layer.count(), row.newContour ? 3 : 2);
    const TqnSD::MsrPoly& top = layer[0];
    ASSERT_NE(top.contour(), nullptr);
    EXPECT_TRUE(top.contour()->isClosed());
    const TqnSD::MsrPoly& line = layer[1];
    ASSERT_EQ(line.count(), int32_t(row.newContour ? kLine.size() : kLine.size() + 1));
    for (std::size_t i = 0; i < kLine.size(); ++i)
        EXPECT_LT(line[int32_t(i)].rawPoint().distance(kLine[i]), 0.5) << i;
    const TqnSD::MsrPoly& pressed = layer[layer.count() - 1];
    EXPECT_LT(pressed[pressed.count() - 1].rawPoint().distance(kNext), 0.5);
    ASSERT_NE(line.contour(), nullptr);
    EXPECT_FALSE(line.contour()->isClosed());
    // The top, and the line as measured and the press as a point, or the line gone on to the press.
    ASSERT_NO_FATAL_FAILURE(ShellTest::expectDxfLines(transfer(), { &top }, &line, row.newContour ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, EndedContour,
    testing::Values(EndedRow { "LineEndedByNewContour", true, false },
        EndedRow { "LineEndedByNewContourSavedOnTheSketchPage", true, true },
        EndedRow { "LineSavedForABreakGoesOn", false, false },
        EndedRow { "LineSavedOnTheSketchPageGoesOn", false, true }),
    [](const testing::TestParamInfo<EndedRow>& row) { return std::string(row.param.name); });

} // namespace ended_contour_test
} // namespace
