// The sketch information's summaries, the drawing chooser, the recent actions' menu and the
// display record applied to a selection.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workshop/draw/editor/LastUsedActions.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace sketch_info_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingData;
using DrawingModule::SketchAreaEntry;

// Every call makes a new profile and a new record, so two calls with the same name give different
// pointers. A test that compares records must keep the one it got.
Tqn::SketchContour::DisplayInfoPtr profiled(const char* name)
{
    auto profile = std::make_shared<Tqn::Profile>();
    profile->name = name;
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    return info;
}

TEST(SketchInfoSummaries, MaterialsCutoutsAndProfileLengths)
{
    auto granite = std::make_shared<Tqn::Material>();
    granite->name = "Granite";
    Tqn::Sketch a = fixtureSketch();
    a.material = granite;
    const auto edge = profiled("Bullnose");
    // The contour is copied before it is edited, so no other holder of the fixture's contour can
    // see the change.
    a.contours[1] = std::make_shared<Tqn::SketchContour>(*a.contours[1]);
    Tqn::SketchContour& square = Tqn::detach(a.contours[1]);
    // One entry per curve of the square, whose sides are 100 long. The first and third share a
    // record, the second has no profile and the fourth has another one.
    square.mutableDisplayInfos() = { edge, nullptr, edge, profiled("Other") };
    Tqn::Sketch b = fixtureSketch();
    b.material = granite;
    Tqn::Sketch c; // no material, no cutouts
    // Each entry holds a sketch, its shape area and its bounding area. The sketches are held by
    // pointer and must outlive the entries.
    const std::vector<SketchAreaEntry> entries { { &a, 10.0, 12.0 }, { &b, 5.0, 6.0 }, { &c, 1.0, 1.0 } };

    const auto materials = DrawingModule::materialSums(entries);
    // Sketches are grouped by material: 10 + 5 = 15 and 12 + 6 = 18 for granite. The sketch
    // without a material is not dropped but forms a group of its own under a null material.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].material, granite);
    EXPECT_DOUBLE_EQ(materials[0].areas.area, 15.0);
    EXPECT_DOUBLE_EQ(materials[0].areas.boundingArea, 18.0);
    EXPECT_EQ(materials[0].areas.withOutline, 2);
    EXPECT_EQ(materials[1].material, nullptr);

    const auto cutouts = DrawingModule::cutoutCounts(entries);
    ASSERT_EQ(cutouts.size(), 1u); // both sketches place the same library cutout
    EXPECT_EQ(cutouts[0].count, 2);

    const auto lengths = DrawingModule::profileLengths(entries);
    // Lengths add up per record: 100 + 100 for the shared one and 100 for the other. Curves
    // without a profile make no row.
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths[0].displayInfo, edge);
    EXPECT_NEAR(lengths[0].length, 200.0, 1e-9);
    EXPECT_NEAR(lengths[1].length, 100.0, 1e-9);
    EXPECT_TRUE(DrawingModule::profileLengths({ { &c, 0, 0 } }).empty());
}

// An entry nobody measured has no shape area: the page names its sketch rather than add 0 for it
// and show "0.0000 m²" as if it had measured no stone.
TEST(SketchInfoSummaries, AnEntryWithoutAMeasuredAreaIsNamedNotCountedAsZero)
{
    auto granite = std::make_shared<Tqn::Material>();
    granite->name = "Granite";
    Tqn::Sketch measured = fixtureSketch();
    measured.material = granite;
    Tqn::Sketch unmeasured = fixtureSketch();
    unmeasured.material = granite;
    // Only the sketch is given, so the areas keep their defaults, and that marks the entry as not
    // measured.
    SketchAreaEntry unmeasuredEntry { &unmeasured };
    unmeasuredEntry.name = "Sill";
    const auto materials = DrawingModule::materialSums({ unmeasuredEntry });
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0].areas.withOutline, 0);
    EXPECT_EQ(materials[0].areas.withoutOutline, std::vector<std::string> { "Sill" });

    DrawingModule::SketchInfoWidget info;
    // The first flag asks for the material page and the third for the profiles; here the material
    // page is the only one.
    info.addPages(true, false, false, false, {});
    info.setSketches({ unmeasuredEntry });
    ASSERT_EQ(info.materialPage()->topLevelItemCount(), 1);
    const QString text = info.materialPage()->row(0)->areaLabel()->text();
    EXPECT_FALSE(text.contains(QStringLiteral("(shape)"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("No closed outline: Sill\n"))) << text.toStdString();

    // Beside a measured entry only the measured one is summed.
    info.setSketches({ SketchAreaEntry { &measured, 1500000.0, 2000000.0 }, unmeasuredEntry });
    // The second call replaces the earlier row. Both entries are granite, so they share one row
    // that carries the sum of the measured one and the name of the other.
    const auto& rows = info.materialPage()->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].areas.area, 1500000.0);
    EXPECT_EQ(rows[0].areas.withOutline, 1);
    EXPECT_EQ(rows[0].areas.withoutOutline, std::vector<std::string> { "Sill" });
}

// The Material page's shape area: the closed contours' net area, whatever open contours lie beside.
struct ShapeAreaRow {
    const char* name;
    // A function, so the sketch is built inside the running test and not while the rows are being
    // registered.
    std::function<Tqn::Sketch()> sketch;
    // None: the sketch has no closed outline.
    std::optional<double> area;
};

// Found by GoogleTest through the namespace of the row type, so it must stay beside it. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const ShapeAreaRow& row, std::ostream* out)
{
    *out << row.name;
}

Tqn::CompositeCurve2D closedChain(const std::vector<Tqn::Point2D>& points)
{
    return Tqn::CompositeCurve2D::polyline(points, true);
}

// Runs counter-clockwise from the lower left corner when x0 < x1 and y0 < y1. Outlines and holes
// are both made this way, so a hole cannot be recognised by its direction.
Tqn::CompositeCurve2D box(double x0, double y0, double x1, double y1)
{
    return closedChain({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } });
}

Tqn::CompositeCurve2D openLine(double x0, double y0, double x1, double y1)
{
    return Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ x0, y0 }, { x1, y1 }));
}

// The first list becomes contours of the sketch itself, the second the contours of a single placed
// cutout. With an empty second list the sketch gets no cutout at all.
Tqn::Sketch sketchOf(std::vector<Tqn::CompositeCurve2D> chains, std::vector<Tqn::CompositeCurve2D> cutout = {})
{
    Tqn::Sketch s;
    for (const Tqn::CompositeCurve2D& chain : chains)
        s.addContour("c", chain);
    if (!cutout.empty()) {
        auto placed = std::make_shared<Tqn::Cutout>();
        for (const Tqn::CompositeCurve2D& chain : cutout)
            placed->contours->push_back(Tqn::SketchContour("sink", chain, nullptr));
        // Moves the cutout into the outline: a box from (0, 0) to (20, 10) ends up at (50, 20) to
        // (70, 30), inside the 100 x 50 shape.
        placed->transformation = Tqn::Transformation2D::translation({ 50, 20 });
        s.cutouts.push_back(placed);
    }
    return s;
}

class ShapeArea : public ::testing::TestWithParam<ShapeAreaRow> { };

TEST_P(ShapeArea, CountsTheClosedContoursOnly)
{
    const Tqn::Sketch s = GetParam().sketch();
    const std::optional<double> area = DrawingModule::shapeArea(s);
    // Must be an assertion that stops the test: the comparison below dereferences both values
    // after checking just one of them.
    ASSERT_EQ(area.has_value(), GetParam().area.has_value());
    if (area) {
        EXPECT_NEAR(*area, *GetParam().area, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(SketchInfoSummaries, ShapeArea,
    ::testing::Values(ShapeAreaRow { "ClosedOnly", [] { return sketchOf({ box(0, 0, 100, 50) }); }, 5000.0 },
        ShapeAreaRow { "AnOpenLineBeside",
            [] {
                // The open line starts on a corner of the box. Touching the outline must neither
                // open it nor change its 100 * 50 = 5000.
                return sketchOf({ box(0, 0, 100, 50), openLine(0, 0, -30, -20) });
            },
            5000.0 },
        ShapeAreaRow { "AHoleAndAnOpenLine",
            [] {
                // The inner box lies within the outer one and is subtracted: 5000 - 20 * 10 =
                // 4800.
                return sketchOf({ box(0, 0, 100, 50), box(10, 10, 30, 20), openLine(100, 50, 130, 70) });
            },
            4800.0 },
        ShapeAreaRow { "ACutoutWithAnOpenMark",
            [] {
                // The closed contour of the cutout takes away 20 * 10 = 200; the open mark beside
                // it takes away nothing.
                return sketchOf({ box(0, 0, 100, 50) }, { box(0, 0, 20, 10), openLine(0, 0, 5, 5) });
            },
            4800.0 },
        ShapeAreaRow { "OnlyOpenContours", [] { return sketchOf({ openLine(0, 0, 100, 0) }); }, std::nullopt },
        ShapeAreaRow { "ASelfCrossingOutlineBesideALine",
            [] {
                // The outline crosses itself at (50, 25). Its two halves have opposite signs and
                // would cancel to 0, so the expected result is no area and not a zero.
                return sketchOf(
                    { closedChain({ { 0, 0 }, { 100, 50 }, { 100, 0 }, { 0, 50 } }), openLine(0, 0, -30, -20) });
            },
            std::nullopt }),
    [](const ::testing::TestParamInfo<ShapeAreaRow>& row) { return std::string(row.param.name); });

TEST(SketchInfoWidget, PagesAskedForAndNoneAtAll)
{
    DrawingModule::SketchInfoWidget none;
    // The return value tells whether any page was added.
    EXPECT_FALSE(none.addPages(false, false, false, false, {}));
    DrawingModule::SketchInfoWidget some;
    EXPECT_TRUE(some.addPages(true, false, true, false, {}));
    ASSERT_EQ(some.tabBar()->count(), 2);
    EXPECT_EQ(some.tabBar()->tabText(1), QStringLiteral("Profiles"));
    some.tabBar()->setCurrentIndex(1);
    // Tabs and stacked pages must keep the same order, since the tab's index selects the page.
    EXPECT_EQ(some.stackedWidget()->currentIndex(), 1);
}

// The pages named by setSketchLater: filled once after the event, the areas asked for only while
// the material page is current and the widget shown.
class LaterSketchInfo : public testing::Test {
protected:
    // The widget has to be on screen before a test starts, because the deferred filling also
    // depends on its being shown.
    void SetUp() override
    {
        info.addPages(true, false, true, false, {});
        info.resize(300, 200);
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    }
    // Stands in for the real measurement. It records each request and returns 100 per contour, so
    // the displayed number tells which sketch was measured: three contours give 300.0.
    DrawingModule::SketchInfoWidget::AreaFunction areas()
    {
        return [this](const Tqn::Sketch& sketch) {
            asked.push_back(&sketch);
            return std::pair<double, double>(static_cast<double>(sketch.contours.size()) * 100.0, 1.0);
        };
    }
    // The area the material page holds, in square millimetres; empty before it is filled.
    QString shownArea() const
    {
        const auto& rows = info.materialPage()->rows();
        return rows.empty() ? QString() : QString::number(rows.front().areas.area, 'f', 1);
    }
    int profileRows() const { return info.profilesPage()->topLevelItemCount(); }
    // Runs the event loop until nothing is pending, for at most 100 rounds, and returns whether
    // that was reached. While the material page is not current its areas stay pending, so the
    // result would be false then.
    bool settle()
    {
        for (int i = 0; i < 100 && info.hasPendingPages(); ++i)
            QCoreApplication::processEvents();
        return !info.hasPendingPages();
    }

    DrawingModule::SketchInfoWidget info;
    // The sketches the area function was called with, in order. A test that compares these
    // addresses must keep its sketches alive.
    std::vector<const Tqn::Sketch*> asked;
};

// Needs at least one contour, since the first is edited without a check. One curve alone gets a
// profile, so the profile page has one row however many contours there are.
std::shared_ptr<const Tqn::Sketch> sketchWithProfile(int contours)
{
    auto sketch = std::make_shared<Tqn::Sketch>();
    for (int i = 0; i < contours; ++i)
        sketch->addContour("c", polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true));
    Tqn::detach(sketch->contours[0]).mutableDisplayInfos() = { profiled("Bullnose"), nullptr, nullptr, nullptr };
    return sketch;
}

TEST_F(LaterSketchInfo, CallsInARowFillThePagesOnceWithTheLastSketch)
{
    const auto first = sketchWithProfile(1);
    const auto last = sketchWithProfile(3);
    info.setSketchLater(first, areas());
    info.setSketchLater(last, areas());
    EXPECT_TRUE(asked.empty()); // nothing before the event returns
    EXPECT_EQ(shownArea(), QString());
    ASSERT_TRUE(settle());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], last.get());
    // Three contours at 100 each. The replaced sketch would have shown 100.0.
    EXPECT_EQ(shownArea(), QStringLiteral("300.0"));
    EXPECT_EQ(profileRows(), 1);
}

TEST_F(LaterSketchInfo, TheAreasWaitForTheMaterialPageAndAHiddenWidgetWaitsForShow)
{
    info.tabBar()->setCurrentIndex(1); // profiles
    info.setSketchLater(sketchWithProfile(2), areas());
    // A fixed number of rounds instead of settle(), because the pages are meant to stay pending
    // here.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The profiles need no area, so their page is filled while the material page still waits.
    EXPECT_EQ(profileRows(), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(info.hasPendingPages());
    // Changing the tab fills the material page within the call; no events are processed before the
    // checks.
    info.tabBar()->setCurrentIndex(0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(shownArea(), QStringLiteral("200.0"));
    EXPECT_FALSE(info.hasPendingPages());

    info.hide();
    info.setSketchLater(sketchWithProfile(4), areas());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Still the one request from before: hidden, the widget does not ask even though the material
    // page is current.
    EXPECT_EQ(asked.size(), 1u);
    info.show();
    EXPECT_EQ(asked.size(), 2u); // filled before the first paint
    EXPECT_EQ(shownArea(), QStringLiteral("400.0"));
}

TEST_F(LaterSketchInfo, FillingAtOnceOrNoSketchDropsWhatWasPending)
{
    info.setSketchLater(sketchWithProfile(2), areas());
    const Tqn::Sketch other = fixtureSketch();
    info.setSketches({ SketchAreaEntry { &other, 7.0, 8.0 } });
    EXPECT_FALSE(info.hasPendingPages());
    // The area comes from the entry. Had the pending sketch been used, the page would show 200.0.
    EXPECT_EQ(shownArea(), QStringLiteral("7.0"));
    info.setSketchLater(sketchWithProfile(2), areas());
    // A null sketch cancels the pending one and also empties the page, which still held the row
    // with 7.0.
    info.setSketchLater(nullptr, areas());
    EXPECT_FALSE(info.hasPendingPages());
    EXPECT_EQ(info.materialPage()->topLevelItemCount(), 0);
    // Gives an event already queued by the earlier calls the chance to run, which must not lead to
    // a request.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(asked.empty());
}

TEST(SelectDrawingWidget, OnlyTheFirstOfEqualNamesAndTheStoredIndex)
{
    DrawingModule::SelectDrawingWidget chooser;
    EXPECT_EQ(chooser.selectedDrawing(), -1);
    // "Top" and "top" count as equal, so the second is left out. The rest is sorted by name, which
    // puts "Back" in row 0 although it is drawing 2.
    const DrawingData doc
        = documentOf({ { "Top", Tqn::Sketch() }, { "top", Tqn::Sketch() }, { "Back", Tqn::Sketch() } });
    chooser.setDrawings(doc.drawings);
    ASSERT_EQ(chooser.comboBox()->count(), 2);
    EXPECT_EQ(chooser.comboBox()->itemText(0), QStringLiteral("Back"));
    EXPECT_EQ(chooser.comboBox()->itemText(1), QStringLiteral("Top"));
    // Connected after the list is filled, so signals from the filling cannot be counted.
    QSignalSpy picked(&chooser, &DrawingModule::SelectDrawingWidget::selectedDrawingChanged);
    chooser.comboBox()->setCurrentIndex(0);
    // Setting the index from code does not emit the combo box's activated signal, so the handler
    // is called by hand.
    chooser.onComboActivated(0);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0].at(0).toInt(), 2); // the drawing index, not the row
}

TEST(LastUsedActions, AnEmptyListShowsNoMenu)
{
    DrawingModule::LastUsedActions recent;
    QWidget w;
    recent.showMenu(&w, QPoint(1, 1)); // returns at once; a menu would wait for the user
    EXPECT_TRUE(recent.actions().empty());
}

TEST(ApplyDisplayInfo, SetsSelectedCurvesOnlyAndCopiesOnChange)
{
    const Tqn::Sketch sketch = fixtureSketch();
    const auto info = profiled("Ogee");
    Tqn::NestedSelection<2> selection;
    selection.setPart(true, 1, 2);
    selection.setItem(true, 9); // beyond the sketch
    // Returns whether anything changed together with the resulting sketch.
    const auto [changed, result] = DrawingModule::applyDisplayInfo(sketch, selection, info);
    EXPECT_TRUE(changed);
    EXPECT_EQ(result.contours[1]->displayInfo(2), info);
    // Another curve of the same contour keeps its empty record, so the change applies per curve
    // and not per contour.
    EXPECT_EQ(result.contours[1]->displayInfos()[0], nullptr);
    EXPECT_EQ(sketch.contours[1]->displayInfo(2), nullptr); // the input is untouched
    EXPECT_EQ(result.contours[0], sketch.contours[0]); // unchanged contours stay shared
    // Curve 2 already has this record, so the second run reports no change and hands back the same
    // contour pointer without copying it.
    const auto [again, same] = DrawingModule::applyDisplayInfo(result, selection, info);
    EXPECT_FALSE(again);
    EXPECT_EQ(same.contours[1], result.contours[1]);
}

} // namespace sketch_info_test
} // namespace
