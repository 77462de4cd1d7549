// The followers that keep the element selection on the same curves while the sketch merges
// contours or cuts curves: each report applied on its own (one row per rule), and whole merges
// and cuts of the sketch with the selection following.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workshop/draw/editor/SelectionCallbacks.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace selection_callbacks_test {

using namespace DrawEditorTest;
using Tqn::NestedSelection;

// The window that flags() reads, wider than the sketches used here. A selection does not know how
// many curves a contour has, so places past the end are compared too: they read 0 normally and 1
// under select all. Each expected list therefore needs five rows of six digits.
constexpr int32_t kContours = 5;
constexpr int32_t kParts = 6;

// Each contour's part flags as a row of 1 and 0.
std::vector<std::string> flags(const NestedSelection<2>& selection)
{
    std::vector<std::string> out;
    for (int32_t c = 0; c < kContours; ++c) {
        std::string row;
        for (int32_t e = 0; e < kParts; ++e)
            row += selection.getPart(c, e) ? '1' : '0';
        out.push_back(row);
    }
    return out;
}

// Sets the parts from rows of 1 and 0 ('-' keeps the item's flag).
void setFlags(NestedSelection<2>& selection, const std::vector<std::string>& rows)
{
    // Contours without a row, and parts past the end of a row, are left alone. An empty string
    // thus only holds a contour's place in the list.
    for (size_t c = 0; c < rows.size(); ++c) {
        for (size_t e = 0; e < rows[c].size(); ++e) {
            if (rows[c][e] != '-')
                selection.setPart(rows[c][e] == '1', static_cast<int32_t>(c), static_cast<int32_t>(e));
        }
    }
}

// One rule and its trace. The fields are applied in order: the flag for everything, the whole
// items, the single parts, then the report; the outcome is compared with the last field.
struct Row {
    const char* name;
    bool all;
    std::vector<int32_t> wholeItems; // items selected as a whole before the parts are set
    std::vector<std::string> before;
    std::function<void(DrawingModule::MergeContoursCallback&, DrawingModule::IntersectCallback&)> report;
    std::vector<std::string> after;
};

TEST(SelectionCallbacks, EachReportMovesTheFlagsByItsRule)
{
    using Merge = DrawingModule::MergeContoursCallback;
    using Cut = DrawingModule::IntersectCallback;
    // Appending passes source, its curve count, target and the first new place: source "10" put at
    // 1 of contour 0 gives "010", or "001" when reversed. Prepending passes source, its count,
    // target and the target's count: "01" before a whole target of 3 gives "01" + "111". A split
    // passes contour, curve and number of pieces: "0101" with curve 1 in 3 pieces gives 0, 111, 0,
    // 1.
    const std::vector<Row> rows = {
        { "appended in order: the source's flags go on from first, the source keeps its own", false, {},
            { "0", "", "10" }, [](Merge& m, Cut&) { m.contourAppended(2, 2, 0, 1, false); },
            { "010000", "000000", "100000", "000000", "000000" } },
        { "appended reversed: the source's last curve comes first", false, {}, { "0", "", "10" },
            [](Merge& m, Cut&) { m.contourAppended(2, 2, 0, 1, true); },
            { "001000", "000000", "100000", "000000", "000000" } },
        { "prepended before a partly selected target", false, {}, { "10", "1" },
            [](Merge& m, Cut&) { m.contourPrepended(1, 1, 0, 2); },
            { "110000", "100000", "000000", "000000", "000000" } },
        { "prepended before a wholly selected target: its curves stay selected, past the new ones", false, { 0 },
            { "", "01" }, [](Merge& m, Cut&) { m.contourPrepended(1, 2, 0, 3); },
            { "011110", "010000", "000000", "000000", "000000" } },
        { "prepended before an unselected target", false, {}, { "", "10" },
            [](Merge& m, Cut&) { m.contourPrepended(1, 2, 0, 3); },
            { "100000", "100000", "000000", "000000", "000000" } },
        { "reversed in place: partly selected flags turn round", false, {}, { "100" },
            [](Merge& m, Cut&) { m.contourReversed(0, 3); }, { "001000", "000000", "000000", "000000", "000000" } },
        { "reversed in place: a wholly selected contour is left as it is", false, { 0 }, {},
            [](Merge& m, Cut&) { m.contourReversed(0, 3); }, { "111111", "000000", "000000", "000000", "000000" } },
        { "removed: listed contours go, later ones move down by the listed ones before them", false, { 1, 4 },
            { "1", "", "01", "001" },
            [](Merge& m, Cut&) {
                // Contour 3 moves down by two to 1 with its "001", and contour 4 to 2, still
                // selected as a whole; the places they leave must read 0.
                m.contoursRemoved({ 1, 2 });
            },
            { "100000", "001000", "111111", "000000", "000000" } },
        { "removed under select all: the moved entries keep their exceptions", true, {}, { "0", "1", "10", "110" },
            [](Merge& m, Cut&) {
                // Contour 3 has both removed ones before it and lands at 1, so its "110" is found
                // there. Contour 1 lands at 0, where the old exception of the removed contour must
                // not linger.
                m.contoursRemoved({ 0, 2 });
            },
            { "111111", "110111", "111111", "111111", "111111" } },
        { "split: the pieces carry the cut curve's flag, later curves shift", false, {}, { "0101" },
            [](Merge&, Cut& c) { c.elementSplit(0, 1, 3); }, { "011101", "000000", "000000", "000000", "000000" } },
        { "split of an unselected curve under select all", true, {}, { "101" },
            [](Merge&, Cut& c) { c.elementSplit(0, 1, 2); }, { "100111", "111111", "111111", "111111", "111111" } },
        { "split into one piece changes nothing", false, {}, { "01" }, [](Merge&, Cut& c) { c.elementSplit(0, 1, 1); },
            { "010000", "000000", "000000", "000000", "000000" } },
    };
    for (const Row& row : rows) {
        // This flag also holds for contours that the row never mentions, which is why select-all
        // rows expect ones to the end.
        NestedSelection<2> selection(row.all);
        for (int32_t item : row.wholeItems)
            selection.setItem(true, item);
        setFlags(selection, row.before);
        // Both followers change the same selection, but a row reports to one of them only.
        Merge merge(selection);
        Cut cut(selection);
        row.report(merge, cut);
        EXPECT_EQ(flags(selection), row.after) << row.name;
    }
}

// Three open pieces of one name in a row: (0,0)-(10,0) selected, (20,0)-(10,0) reversed and
// not selected, (20,0)-(30,0) selected; then a closed square selected whole.
Tqn::Sketch mergeSketch()
{
    // The three pieces share a name and meet end to end, so they can become one contour; the
    // square has another name and touches none of them.
    Tqn::Sketch s;
    s.addContour("n", polyline({ { 0, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 20, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 20, 0 }, { 30, 0 } }, false));
    s.addContour("sq", polyline({ { 0, 50 }, { 5, 50 }, { 5, 55 } }, true));
    return s;
}

TEST(SelectionCallbacks, MergingKeepsTheSameCurvesSelectedAndRenumbersTheRest)
{
    Tqn::Sketch s = mergeSketch();
    NestedSelection<2> selection;
    selection.setPart(true, 0, 0);
    selection.setPart(true, 2, 0);
    selection.setItem(true, 3);
    DrawingModule::MergeContoursCallback callback(selection);
    // The pieces become contour 0 with the curves 0-10, 10-20 and 20-30, flagged 1, 0, 1. The
    // square moves from 3 to 1.
    s.mergeContours(nullptr, &callback);
    ASSERT_EQ(s.contours.size(), 2u);
    ASSERT_EQ(s.contours[0]->size(), 3u);
    EXPECT_TRUE(selection.getPart(0, 0));
    EXPECT_FALSE(selection.getPart(0, 1));
    EXPECT_TRUE(selection.getPart(0, 2));
    EXPECT_TRUE(selection.itemFlag(1));
    // The square has to arrive as a whole item, not as a list of single selected parts.
    EXPECT_FALSE(selection.hasPartExceptions(1));
    // Entries at the old numbers must be gone, or a contour added later at 2 or 3 would start out
    // selected.
    EXPECT_EQ(selection.items.count(2), 0u);
    EXPECT_EQ(selection.items.count(3), 0u);
}

TEST(SelectionCallbacks, AReversedPartlySelectedContourKeepsItsCurves)
{
    // A piece whose end meets the target's end is reversed before it is appended.
    Tqn::Sketch s;
    s.addContour("n", polyline({ { 0, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 30, 0 }, { 20, 0 }, { 10, 0 } }, false));
    NestedSelection<2> selection;
    selection.setPart(true, 1, 0); // (30,0)-(20,0)
    DrawingModule::MergeContoursCallback callback(selection);
    // The second piece is turned to run from (10,0) to (30,0), so its curves change places: the
    // selected one goes from 0 to 1 within the piece, and to 2 once the target's single curve
    // stands before it.
    s.mergeContours(nullptr, &callback);
    ASSERT_EQ(s.contours.size(), 1u);
    ASSERT_EQ(s.contours[0]->size(), 3u);
    // After the merge the piece (20,0)-(30,0) is the last curve.
    EXPECT_FALSE(selection.getPart(0, 0));
    EXPECT_FALSE(selection.getPart(0, 1));
    EXPECT_TRUE(selection.getPart(0, 2));
}

TEST(SelectionCallbacks, CutCurvesCarryTheirFlagAndLaterCurvesShift)
{
    Tqn::Sketch s;
    // The long line is crossed at x = 10 and x = 20 and falls into three pieces; the short upright
    // line then moves from place 1 to 3.
    s.addContour("a", polyline({ { 0, 0 }, { 30, 0 }, { 30, 10 } }, false));
    s.addContour("b", polyline({ { 10, -5 }, { 10, 5 } }, false));
    s.addContour("c", polyline({ { 20, -5 }, { 20, 5 } }, false));
    NestedSelection<2> selection;
    selection.setPart(true, 0, 0);
    selection.setPart(true, 0, 1);
    DrawingModule::IntersectCallback callback(selection);
    // The first argument maps a contour to its curves: curve 0 of contour 1 and curve 0 of contour
    // 2.
    s.intersect({ { 1, { 0 } }, { 2, { 0 } } }, false, &callback);
    ASSERT_EQ(s.contours[0]->size(), 4u);
    for (int e = 0; e < 4; ++e)
        EXPECT_TRUE(selection.getPart(0, e)) << e;
    // The crossing line is cut as well, at (10,0), and both halves stay unselected like the curve
    // they come from.
    ASSERT_EQ(s.contours[1]->size(), 2u);
    EXPECT_FALSE(selection.getPart(1, 0));
    EXPECT_FALSE(selection.getPart(1, 1));
}

TEST(SelectionCallbacks, UnderSelectAllAMergeOntoALaterContourKeepsTheSameCurves)
{
    // Contour 0 goes onto the end of contour 1 and is removed; contour 2 moves down to 1.
    Tqn::Sketch s;
    s.addContour("n", polyline({ { 10, 0 }, { 20, 0 } }, false));
    s.addContour("n", polyline({ { 0, 10 }, { 0, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 50, 50 }, { 60, 60 }, { 70, 50 } }, false));
    NestedSelection<2> selection(true);
    // Under select all the exceptions are the unselected curves: (0,10)-(0,0) in contour 1 and
    // (60,60)-(70,50) in contour 2.
    selection.setPart(false, 1, 0);
    selection.setPart(false, 2, 1);
    DrawingModule::MergeContoursCallback callback(selection);
    s.mergeContours(nullptr, &callback);
    ASSERT_EQ(s.contours.size(), 2u);
    ASSERT_EQ(s.contours[0]->size(), 3u);
    // Contour 1 had "01" and gains the selected curve of contour 0, giving "011" at number 0;
    // contour 2 brings its "10" to number 1. The remaining ones are places without curves, which
    // still follow the select-all flag.
    EXPECT_EQ(flags(selection), (std::vector<std::string> { "011111", "101111", "111111", "111111", "111111" }));
}

} // namespace selection_callbacks_test
} // namespace
