// The insert-profile tool driven as the host wires it, on a real library file: the profile
// button's choice goes onto the selected lines and arcs as one step and starts the tool under
// "Apply profile" or "Remove profile"; then each click that changes an element is one step,
// and clicks beside every element, on cutouts or texts, or on an element that already has the
// record make none. One record per profile for the whole document, Escape makes no step, the
// reach stays 7.5 pixels at every zoom, and after every gesture each earlier history entry
// still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <memory>
#include <string>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/panels/DrawPanelKeys.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/InsertProfileState.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/tests/LibraryTestSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace insert_profile_tool_test {

using namespace DrawEditorTest;
using DrawingModule::InsertProfileState;
using DrawingModule::ProfileToolButton;
using InfoPtr = Tqn::SketchContour::DisplayInfoPtr;
using Tqn::Point2D;

// Points on the fixture's parts (see EditorFixture.h).
constexpr Point2D kCornerBottom { 50, 0 };
// On the corner's second side, contour 0 element 1, while kCornerBottom is on its element 0.
constexpr Point2D kCornerSide { 100, 25 };
constexpr Point2D kSquareBottom { 250, 0 };
constexpr Point2D kArcTop { 450, 50 };
constexpr Point2D kCutoutEdge { 610, 0 };
constexpr Point2D kTextMiddle { 70, 205 };
constexpr Point2D kNowhere { 50, 120 };

// Each test runs open(), then choose() or select(), then click(), and reads the outcome back
// through info(), steps() and tool(). The library and its two profiles exist before the editor is
// built, because the profile button takes its entries from them.
class InsertProfileTool : public ::testing::Test {
protected:
    // The library with two profiles; each test then opens its drawing.
    void SetUp() override
    {
        // The list of last used profiles is kept in the settings and would outlive a test, so it
        // is emptied before a button is built.
        DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
        settings.remove(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles));
        LibraryModule::setSelectedCatalogId(LibraryModule::CatalogSelection::WholeLibrary);
        LibraryModule::Module::create(LibraryTest::qpath(dir.path()));
        const auto db = LibraryModule::Module::instance().database();
        ASSERT_TRUE(db);
        bullnose = db->profiles().insertItem(LibraryTest::named(QStringLiteral("Bullnose")));
        ogee = db->profiles().insertItem(LibraryTest::named(QStringLiteral("Ogee")));
        // An id above zero shows that the insert worked; the tests later compare records with
        // these ids.
        ASSERT_GT(bullnose.item, 0);
        ASSERT_GT(ogee.item, 0);
    }
    void TearDown() override
    {
        // Teardown runs against the order of construction. The bar was filled by the editor's
        // widget and the driver works on its canvas, so both go before the editor, and the library
        // goes last. The temporary folder is a member and outlives this function, so the library
        // file still has its place while the module closes.
        bar.reset();
        driver.reset();
        editor.reset();
        LibraryModule::Module::destroy();
    }

    // The editor with the tool bar the host would place.
    void open(Tqn::Sketch sketch = fixtureSketch())
    {
        editor = std::make_unique<Editor>(documentOf({ { "Top", std::move(sketch) } }),
            DrawingModule::DrawingWidgetOptions::all(), DrawingModule::makeToolSet());
        driver = std::make_unique<Tqn::ViewTestDriver>(*editor->widget->canvas());
        // The bar is the parent handed to toolBarWidgets(), and it is kept as a member so that the
        // profile button lives as long as the test uses it.
        bar = std::make_unique<QWidget>();
        (void)editor->widget->toolBarWidgets(bar.get());
        ASSERT_NE(button(), nullptr);
        record();
    }

    ProfileToolButton* button() const { return editor->widget->profileButton(); }
    // Chooses the named menu entry as the user does.
    void choose(const char* name)
    {
        // Entries are found by their visible text and triggered through their action, so the
        // choice takes the same route as a menu click. A name that is not in the menu fails the
        // test but does not stop it.
        for (const ProfileToolButton::MenuEntry& entry : button()->entries()) {
            if (entry.action->text() == QLatin1String(name)) {
                entry.action->trigger();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << name;
    }
    // Adds to the selection and does not replace it, so two calls leave two elements selected. The
    // selection object is changed directly, hence the explicit notice to the widget.
    void select(int32_t contour, int32_t element)
    {
        editor->widget->contourSelection().setSubSelected(contour, element, true);
        editor->widget->onSelectionChanged();
    }
    // The snapshot is taken just before the click, so a following expectEarlierEntriesUnchanged()
    // covers every entry that existed when the click began. choose() takes no snapshot; after it
    // the comparison uses the one from open() or the last record().
    void click(Point2D world)
    {
        record();
        driver->click(world);
        settle();
    }

    void record() { bytes = DrawTestCheck::storedEntries(editor->history); }
    void expectEarlierEntriesUnchanged() const { DrawTestCheck::expectEarlierEntriesUnchanged(editor->history, bytes); }

    // Null whenever the canvas is in another state, so it also tells whether the tool is running.
    // The canvas owns the state, so the tests ask again after a gesture and do not keep the
    // pointer.
    InsertProfileState* tool() const { return dynamic_cast<InsertProfileState*>(&editor->widget->canvas()->state()); }
    const Tqn::Sketch& sketch() const { return *editor->widget->currentSketch(); }
    // The list of records may be shorter than the contour, so an element past its end counts as
    // having none. A null result therefore means either no entry or an empty one. The contour
    // index must be valid.
    InfoPtr info(size_t contour, size_t element) const
    {
        const Tqn::SketchContour& c = *sketch().contours[contour];
        return element < c.displayInfos().size() ? c.displayInfo(element) : InfoPtr();
    }
    // The opened document is itself an entry: 1 means nothing has been changed, and 2 means one
    // step was made.
    size_t steps() const { return editor->history.size(); }
    QString title() const { return editor->widget->instructionBar()->titleLabel()->text(); }
    QString message() const { return editor->widget->instructionBar()->messageLabel()->text(); }
    // The pool's records of a profile.
    size_t pooled(const Tqn::LibraryId& id) const
    {
        // Counts by profile id and not by object, so two equal records in the pool would give 2.
        // Empty entries and records without a profile are passed over.
        size_t n = 0;
        for (const InfoPtr& entry : editor->widget->displayInfoRegistry().entries())
            n += entry && entry->profile && entry->profile->id == id ? 1 : 0;
        return n;
    }

    TqnTest::TempDir dir;
    Tqn::LibraryId bullnose;
    Tqn::LibraryId ogee;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<Tqn::ViewTestDriver> driver;
    std::unique_ptr<QWidget> bar;
    std::vector<QByteArray> bytes;
};

TEST_F(InsertProfileTool, TheChoiceGoesOntoTheSelectionInOneStepAndStartsApplyProfile)
{
    open();
    select(0, 0);
    select(2, 0);
    choose("Bullnose");
    // One entry from opening plus one for the choice; a step for each of the two elements would
    // give 3.
    EXPECT_EQ(steps(), 2u);
    expectEarlierEntriesUnchanged();
    const InfoPtr given = info(0, 0);
    ASSERT_TRUE(given && given->profile);
    EXPECT_EQ(given->profile->id, bullnose);
    EXPECT_EQ(given->profile->name, "Bullnose");
    // Shared pointers compare by address, so this asks for the same object and not merely for
    // equal contents.
    EXPECT_EQ(info(2, 0), given) << "one record for both elements";
    EXPECT_FALSE(info(0, 1)) << "unselected elements keep theirs";
    EXPECT_FALSE(editor->widget->hasSelection());
    ASSERT_NE(tool(), nullptr);
    // The tool goes on with the very record the selection received, so later clicks share it too.
    EXPECT_EQ(tool()->displayInfo(), given);
    EXPECT_EQ(title(), QStringLiteral("Apply profile"));
    EXPECT_EQ(message(), QStringLiteral("- Select the lines/arcs you want to apply the profile to."));
}

TEST_F(InsertProfileTool, WithNothingSelectedTheToolStartsWithoutAStep)
{
    open();
    choose("Ogee");
    EXPECT_EQ(steps(), 1u);
    ASSERT_NE(tool(), nullptr);
    ASSERT_TRUE(tool()->displayInfo());
    EXPECT_EQ(tool()->displayInfo()->profile->id, ogee);
}

TEST_F(InsertProfileTool, EachClickThatChangesAnElementIsOneStepAndOthersAreNone)
{
    open();
    choose("Bullnose");
    ASSERT_NE(tool(), nullptr);
    const InfoPtr bullnoseInfo = tool()->displayInfo();
    struct Row {
        Point2D at;
        // Counted from the opened document and not per row, so the rows depend on their order:
        // three of the seven clicks change something, taking the count from 1 to 4.
        size_t stepsAfter;
        const char* what;
    };
    const std::vector<Row> rows {
        { kCornerBottom, 2, "a line" },
        { kCornerBottom, 2, "the same line again" },
        { kArcTop, 3, "an arc" },
        { kCutoutEdge, 3, "a cutout's edge" },
        { kTextMiddle, 3, "a text" },
        { kNowhere, 3, "beside every element" },
        { kSquareBottom, 4, "a line of a closed contour" },
    };
    for (const Row& row : rows) {
        click(row.at);
        EXPECT_EQ(steps(), row.stepsAfter) << row.what;
        expectEarlierEntriesUnchanged();
        ASSERT_NE(tool(), nullptr) << "the tool stays after " << row.what;
    }
    EXPECT_EQ(info(0, 0), bullnoseInfo);
    EXPECT_EQ(info(2, 0), bullnoseInfo);
    EXPECT_EQ(info(1, 0), bullnoseInfo);
    EXPECT_FALSE(info(0, 1));
    EXPECT_FALSE(info(1, 1));
    EXPECT_EQ(title(), QStringLiteral("Apply profile"));
    // Undo brings the older record back: the shared contour was copied before the change.
    ASSERT_TRUE(editor->history.undo());
    // The fourth entry gave contour 1 its record. Had that contour been written in place, the
    // third entry would share the change and show the record here as well.
    EXPECT_FALSE(editor->history.current().drawings[0]->sketch->contours[1]->displayInfo(0));
}

TEST_F(InsertProfileTool, RemoveProfileTakesItOffTheSelectionThenClickByClick)
{
    open();
    select(0, 0);
    select(0, 1);
    // The third element is never selected again, so it must still have its profile at the end.
    select(1, 2);
    choose("Bullnose");
    ASSERT_EQ(steps(), 2u);
    // The choice cleared the selection and left the tool running; going back to Select ends it, so
    // that a new selection can be made for the next choice.
    editor->widget->action("actionSelect")->trigger();
    settle();
    select(0, 0);
    select(2, 0); // no profile: nothing to take off
    // The snapshot from open() holds a single entry. Taking it again brings the entry made by the
    // first choice into the comparison.
    record();
    choose("Remove profile");
    // Two elements are selected but just one has a profile, and the choice is still one step: 2
    // becomes 3.
    EXPECT_EQ(steps(), 3u);
    expectEarlierEntriesUnchanged();
    EXPECT_FALSE(info(0, 0));
    EXPECT_TRUE(info(0, 1));
    ASSERT_NE(tool(), nullptr);
    // A null record is what the tool carries when it removes; clicks then put "no record" on the
    // element.
    EXPECT_FALSE(tool()->displayInfo());
    EXPECT_EQ(title(), QStringLiteral("Remove profile"));
    EXPECT_EQ(message(), QStringLiteral("- Select the lines/arcs you want to remove the profile from."));

    click(kArcTop); // no profile there
    EXPECT_EQ(steps(), 3u);
    click(kCornerSide);
    EXPECT_EQ(steps(), 4u);
    expectEarlierEntriesUnchanged();
    EXPECT_FALSE(info(0, 1));
    EXPECT_TRUE(info(1, 2));
}

TEST_F(InsertProfileTool, RemovingWithNoProfileOnTheSelectionMakesNoStep)
{
    open();
    select(0, 0);
    choose("Remove profile");
    EXPECT_EQ(steps(), 1u);
    ASSERT_NE(tool(), nullptr);
    EXPECT_EQ(title(), QStringLiteral("Remove profile"));
}

TEST_F(InsertProfileTool, OneRecordPerProfileForTheWholeDocument)
{
    // The arc carries an equal record of its own: another object, so a click changes it.
    Tqn::Sketch s = fixtureSketch();
    Tqn::Profile profile;
    profile.id = bullnose;
    profile.name = "Bullnose";
    auto foreign = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    foreign->profile = std::make_shared<const Tqn::Profile>(profile);
    // Contours are held through shared pointers, so this one is detached before it is written to.
    Tqn::detach(s.contours[2]).mutableDisplayInfos()[0] = foreign;
    open(std::move(s));

    select(0, 0);
    choose("Bullnose");
    const InfoPtr first = info(0, 0);
    ASSERT_TRUE(first);
    // Both records name the same profile, yet they are different objects: the choice took its
    // record from the pool and not from the arc.
    EXPECT_NE(first, InfoPtr(foreign));
    click(kSquareBottom);
    editor->widget->action("actionSelect")->trigger();
    settle();
    select(0, 1);
    // Ogee goes on in between so that the second Bullnose choice has something to replace and must
    // look its record up again.
    choose("Ogee");
    editor->widget->action("actionSelect")->trigger();
    settle();
    select(0, 1);
    choose("Bullnose");
    EXPECT_EQ(info(0, 1), first) << "the second choice reuses the first record";
    EXPECT_EQ(info(1, 0), first);
    EXPECT_EQ(pooled(bullnose), 1u);
    // No element of the current sketch has Ogee any more, but its record is still in the pool.
    EXPECT_EQ(pooled(ogee), 1u);
    const size_t before = steps();
    click(kArcTop);
    EXPECT_EQ(steps(), before + 1) << "an equal record of another object is replaced by the pooled one";
    EXPECT_EQ(info(2, 0), first);
    expectEarlierEntriesUnchanged();
}

TEST_F(InsertProfileTool, EscapeMakesNoStepAndReturnsToSelect)
{
    open();
    select(0, 0);
    choose("Bullnose");
    ASSERT_NE(tool(), nullptr);
    record();
    QTest::keyClick(editor->widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(steps(), 2u);
    expectEarlierEntriesUnchanged();
    EXPECT_EQ(tool(), nullptr);
    // A null tool() would also fit some other tool, so the default state is asked for by name.
    EXPECT_NE(dynamic_cast<DrawingModule::DefaultState*>(&editor->widget->canvas()->state()), nullptr);
}

TEST_F(InsertProfileTool, TheReachIsSevenAndAHalfPixelsAtEveryZoomAndTheCursorShowsIt)
{
    open();
    choose("Bullnose");
    Tqn::Shapes2DWidget& canvas = *editor->widget->canvas();
    // The same pixel offsets are tried at both zooms: 6 lies within the reach of 7.5 and 9 beyond
    // it. A reach measured in drawing units would cover a different number of pixels after zooming
    // in.
    for (const double zoom : { 1.0, 4.0 }) {
        if (zoom > 1.0)
            canvas.zoomAt(zoom, canvas.toWidget(kCornerBottom));
        settle();
        ASSERT_NE(tool(), nullptr);
        const QPoint on = driver->toWidget(kCornerBottom);
        // Screen y grows downwards: below the line is away from the rest of the corner.
        const QPoint near = on + QPoint(0, 6);
        const QPoint far = on + QPoint(0, 9);
        // Far comes before near, so the cursor has to change within each pass, and in the second
        // pass it must first turn back from the hand.
        driver->moveTo(far);
        EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor) << zoom;
        EXPECT_FALSE(tool()->pick(far)) << zoom;
        driver->moveTo(near);
        EXPECT_EQ(canvas.cursor().shape(), Qt::PointingHandCursor) << zoom;
        ASSERT_TRUE(tool()->pick(near)) << zoom;
        EXPECT_EQ(tool()->pick(near)->contour, 0);
        EXPECT_EQ(tool()->pick(near)->element, 0);
    }
    record();
    // Pressed by pixel, since click() takes a point of the drawing and the offset is fixed on the
    // screen. The view is still zoomed in from the loop.
    driver->pressAt(driver->toWidget(kCornerBottom) + QPoint(0, 9), Qt::LeftButton);
    driver->releaseAt(driver->toWidget(kCornerBottom) + QPoint(0, 9), Qt::LeftButton);
    settle();
    EXPECT_EQ(steps(), 1u);
    driver->pressAt(driver->toWidget(kCornerBottom) + QPoint(0, 6), Qt::LeftButton);
    driver->releaseAt(driver->toWidget(kCornerBottom) + QPoint(0, 6), Qt::LeftButton);
    settle();
    EXPECT_EQ(steps(), 2u);
    expectEarlierEntriesUnchanged();
}

TEST_F(InsertProfileTool, OfTwoElementsAtOneDistanceTheEarlierContourIsChanged)
{
    Tqn::Sketch twins;
    twins.addContour("first", polyline({ { 0, 0 }, { 100, 0 } }, false));
    twins.addContour("second", polyline({ { 0, 0 }, { 100, 0 } }, false));
    open(std::move(twins));
    choose("Ogee");
    click({ 50, 0 });
    EXPECT_EQ(steps(), 2u);
    EXPECT_TRUE(info(0, 0));
    EXPECT_FALSE(info(1, 0));
    // The earlier one has it now, so the same click changes nothing.
    click({ 50, 0 });
    // The second twin lies just as near and has no profile, but the click does not pass on to it:
    // the pick goes by distance and order, not by what an element carries.
    EXPECT_EQ(steps(), 2u);
}

} // namespace insert_profile_tool_test
} // namespace
