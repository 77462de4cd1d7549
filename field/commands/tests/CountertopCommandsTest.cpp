/*
 * Exercises two countertop commands: one draws a back-splash rectangle from two picked points and
 * a height, the other assigns picked elements to a profile chosen from a library. The back-splash
 * tests tap on the drawing and compare the new contour's corners, the stored height and the
 * message boxes. The profile tests use ProfileRunner, which supplies a temporary library and an
 * automatic answer to the choice, and count elements per profile name. Throughout, a byte snapshot
 * taken before the action lets expectOneStep and expectUntouched tell one undoable change from
 * none.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "DrawingRunner.h"
#include "base/geometry/Contour.h"
#include "base/text/ValueFormatter.h"
#include "commands/CommandCtBackSplash.h"
#include "commands/CommandCtProfile.h"
#include "commands/DrawingCommand.h"
#include "drawing/tests/ProfileLibrary.h"
#include "library/Library.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/ProfileStyle.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace {
namespace countertop_commands_test {

using namespace CommandTest;
using Kind = TqnSD::MsrAbstractPickResult::Kind;
using DrawingTest::useProfileLibrary;

// ---- back-splash

// The corners of the contour of poly k of layer 0 in order, as (x, y).
std::vector<std::pair<double, double>> corners(TqnSD::MsrDataModel& m, int32_t layer, int32_t poly)
{
    std::vector<std::pair<double, double>> out;
    // A poly without a contour gives an empty list, which then fails the size check in the test
    // instead of crashing here.
    Ulv::Contour* c = m.layers()[layer][poly].contour();
    if (!c)
        return out;
    // Taking only start points lists each corner of a closed contour once, so a rectangle gives
    // four.
    for (auto it = c->begin(); !it.atEnd(); it.next())
        out.emplace_back((*it)->getStartPnt().x, (*it)->getStartPnt().y);
    return out;
}

// Two taps and the corners they must produce, in contour order.
struct SplashRow {
    const char* name;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    std::vector<std::pair<double, double>> expected;
};

class BackSplashSide : public ::testing::TestWithParam<SplashRow> { };

// The rectangle starts 200 from the picked line and is as high as the typed value. With 250 and a
// pick from left to right, the left side is up, so y runs from 200 to 450. Picked from right to
// left, the left side is down and y runs from -200 to -450.
TEST_P(BackSplashSide, LiesLeftOfThePickedDirectionAtTwoHundredMillimetres)
{
    const SplashRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    CommandCtBackSplash command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first backsplash point");
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Height:");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "600.0") << "the default height";
    r.type("250");
    const QByteArray before = r.bytes();
    r.tap(row.first);
    EXPECT_TRUE(command.hasFirstPick());
    EXPECT_EQ(r.message(), "Select the second backsplash point");
    r.tap(row.second);
    EXPECT_TRUE(r.boxes().empty());
    // Two sample squares plus the new contour, which is therefore at index 2.
    ASSERT_EQ(r.model->layers()[0].count(), 3);
    const auto got = corners(*r.model, 0, 2);
    ASSERT_EQ(got.size(), row.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, row.expected[i].first, 1e-9) << i;
        EXPECT_NEAR(got[i].second, row.expected[i].second, 1e-9) << i;
    }
    EXPECT_TRUE(r.model->layers()[0][2].contour()->isClosed());
    // A height that led to a back-splash is stored for the next use.
    EXPECT_DOUBLE_EQ(QSettings().value("BackSplashHeight").toDouble(), 250.0);
    // The command stays active and is back at its first step, ready for another pair of points.
    EXPECT_FALSE(command.hasFirstPick());
    EXPECT_EQ(r.message(), "Select the first backsplash point");
    EXPECT_TRUE(host.beeps().empty());
    r.expectOneStep(before, 0);
}

// The taps snap to the nearer end of the first square's bottom edge, (0, 0) to (100, 0).
INSTANTIATE_TEST_SUITE_P(Directions, BackSplashSide,
    ::testing::Values(
        SplashRow { "LeftToRight", { 10, 0, 0 }, { 90, 0, 0 }, { { 0, 200 }, { 100, 200 }, { 100, 450 }, { 0, 450 } } },
        SplashRow {
            "RightToLeft", { 90, 0, 0 }, { 10, 0, 0 }, { { 100, -200 }, { 0, -200 }, { 0, -450 }, { 100, -450 } } }),
    [](const auto& row) { return std::string(row.param.name); });

class BackSplashHeight : public ::testing::TestWithParam<const char*> { };

TEST_P(BackSplashHeight, NotAboveZeroIsRefusedAndTheFirstPointStays)
{
    DrawingRunner r;
    // Has to be stored before the command is created, as the prompt is expected to open with it.
    QSettings().setValue("BackSplashHeight", 321.0);
    CommandCtBackSplash command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "321.0") << "the last used height";
    const QByteArray before = r.bytes();
    r.tap({ 10, 0, 0 });
    // Typed after the first pick, which shows that the height is judged at the second tap, with
    // the text present at that moment.
    r.type(GetParam());
    r.tap({ 90, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Invalid Height");
    EXPECT_EQ(box.text, "The backsplash height must be >= 0.");
    r.expectUntouched(before, 0);
    EXPECT_TRUE(command.hasFirstPick());
    // A refused height does not replace the stored one.
    EXPECT_DOUBLE_EQ(QSettings().value("BackSplashHeight").toDouble(), 321.0);
    // The next press is a second press again.
    r.type("100");
    r.tap({ 90, 0, 0 });
    EXPECT_EQ(r.takeBox().title, QString());
    EXPECT_EQ(r.model->layers()[0].count(), 3);
    // The refused attempt left no step, so the successful one is the first.
    EXPECT_EQ(r.depth(), 1);
}

// Text that is not a number is refused just like zero and a negative height.
INSTANTIATE_TEST_SUITE_P(Heights, BackSplashHeight, ::testing::Values("0", "-5", "abc", ""));

TEST(BackSplash, TheSamePointTwiceIsRefusedButTheHeightIsKept)
{
    DrawingRunner r;
    CommandCtBackSplash command(&r.stack, nullptr);
    r.start(command);
    r.type("150");
    const QByteArray before = r.bytes();
    r.tap({ 10, 0, 0 });
    // Both taps snap to the same corner, (0, 0).
    r.tap({ 10, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Same Point");
    EXPECT_EQ(box.text, "You have selected the same point again.");
    r.expectUntouched(before, 0);
    // The height passes its check and is stored before the points are compared, so it survives
    // although nothing was drawn.
    EXPECT_DOUBLE_EQ(QSettings().value("BackSplashHeight").toDouble(), 150.0);
    EXPECT_TRUE(command.hasFirstPick());
}

TEST(BackSplash, LayersOfOnePlaneWithDifferentTransformationsAreRefused)
{
    DrawingRunner r;
    // The same plane, moved along x: the layer's own coordinates differ from the first layer's.
    TqnSD::MsrLayer& moved
        = DrawingTest::addLayer(*r.model, u"Moved", Ulv::Trf3(1, 0, 0, -150, 0, 1, 0, 0, 0, 0, 1, 0));
    DrawingTest::addPoly(*r.model, moved, DrawingTest::square(0, 0, 40));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    // A point on the bottom edge of the 40 wide square, given in the layer's own coordinates. The
    // tap needs model coordinates, so it is converted first, and the result is checked before it
    // is dereferenced.
    const auto onMoved = layerToModel(moved, Ulv::Vec3(20, 0, 0));
    ASSERT_TRUE(onMoved);
    // Confirms the premise: the planes do match, so the refusal must come from the differing
    // transformations.
    ASSERT_TRUE(moved.isSamePlane(r.model->layers()[0].planeTransformation()));
    CommandCtBackSplash command(&r.stack, nullptr);
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 10, 0, 0 });
    r.tap(*onMoved);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Single Layer Only");
    EXPECT_EQ(box.text, "The points must be on the same layer.");
    r.expectUntouched(before, 0);
}

TEST(BackSplash, AMissBeepsAndPicksNothing)
{
    BeepHost host;
    DrawingRunner r;
    CommandCtBackSplash command(&r.stack, host.services());
    r.start(command);
    r.tap({ 150, 80, 0 });
    EXPECT_FALSE(command.hasFirstPick());
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    EXPECT_EQ(r.message(), "Select the first backsplash point");
}

TEST(BackSplash, WithoutAMeasurementTheCommandEnds)
{
    // Created without a model; the command must not remain on top of the stack after its start.
    DrawingRunner r(false);
    CommandCtBackSplash command(&r.stack, nullptr);
    r.start(command);
    EXPECT_NE(r.stack.topCommand(), &command);
}

// ---- profiles

Tqn::LibraryId libraryId(int32_t item)
{
    Tqn::LibraryId id;
    // Every id shares one library part and differs in the item alone, so 17 and 18 name two
    // entries of the same library.
    id.library.fill(7);
    id.item = item;
    return id;
}

// The elements each profile of the list holds, by type name.
std::map<QString, int32_t> profileCounts(TqnSD::MsrDataModel& m)
{
    // Counts are summed per name, so two profiles with equal names appear as one entry. A profile
    // without elements still appears, with 0, which is why comparing the whole map also notices
    // leftover empty profiles.
    std::map<QString, int32_t> out;
    const TqnSD::MsrCtProfileList& list = m.getCtProfileList();
    for (int32_t k = 0; k < list.count(); ++k)
        out[QString::fromUtf16(list.get(k).typeName())] += list.get(k).elementCount();
    return out;
}

// The two sample squares, a library of two profiles and a profile command whose dialog answers
// with chosen.
struct ProfileRunner : DrawingRunner {
    ProfileRunner()
    {
        useProfileLibrary(dir.file("Profiles.tqnctlib"),
            { { libraryId(17), QStringLiteral("Ogee") }, { libraryId(18), QStringLiteral("Bullnose") } });
        // The chooser reads chosen at the time of each call, so a test can change the answer
        // between two choices, and asked counts how often the command wanted one.
        command.setChooser([this](QWidget*) {
            ++asked;
            return chosen;
        });
    }
    // The command is a member and is destroyed before the stack in the base class, so it is taken
    // off the stack while it still exists. The active library is replaced here too, before the
    // directory holding its file goes away.
    ~ProfileRunner()
    {
        stack.cancelAll();
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
    }
    bool startBase() { return stack.startBaseCommand(&command); }

    TqnTest::TempDir dir;
    CommandCtProfile command { &stack };
    Tqn::LibraryId chosen = libraryId(17);
    int asked = 0;
};

TEST(CtProfile, CancellingTheChoiceLeavesTheModelAlone)
{
    ProfileRunner r;
    // An empty id is the chooser's way of saying that the choice was cancelled.
    r.chosen = {};
    // Switched off first, so the check at the end can tell that a cancelled choice does not turn
    // the profile display on.
    r.frame.setDisplayCtProfiles(false);
    const QByteArray before = r.bytes();
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0, 0));
    r.startBase();
    EXPECT_TRUE(r.command.cancelled());
    EXPECT_FALSE(r.command.chosen().has_value());
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.selection().contCount(), 1) << "the selection stays for the next command";
    EXPECT_FALSE(r.frame.options().displayCtProfiles);
}

TEST(CtProfile, TheSelectionGoesToTheChosenProfileInOneStep)
{
    ProfileRunner r;
    r.frame.setDisplayCtProfiles(false);
    const QByteArray before = r.bytes();
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0, 1));
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1, 0));
    ASSERT_TRUE(r.startBase());
    EXPECT_FALSE(r.command.cancelled());
    // One edge of the first square and the four edges of the second make 5.
    EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Ogee", 5 } }));
    EXPECT_EQ(r.selection().contCount(), 0);
    EXPECT_TRUE(r.frame.options().displayCtProfiles);
    EXPECT_EQ(r.message(), "Select an element to add the \"Ogee\" profile.");
    EXPECT_EQ(r.panel.form().pushButton->text(), "Profile");
    // The library item's style and colour, and its identity to find it by.
    const TqnSD::MsrCtProfile& p = r.model->getCtProfileList().get(0);
    EXPECT_EQ(p.lineWidth(), 5);
    EXPECT_EQ(p.color(), 0xFF0000u);
    EXPECT_EQ(p.dashPattern(), (std::vector<double> { 2.0, 1.0 }));
    // Must hold before the next line reads the id through the pointer.
    ASSERT_NE(p.shape(), nullptr);
    EXPECT_EQ(p.shape()->id, libraryId(17));
    r.expectOneStep(before, 0);
}

// One pick and the number of elements it must add to an empty profile list.
struct PickRow {
    const char* name;
    int32_t kind;
    int32_t poly;
    int32_t element;
    int32_t added;
};

class CtProfilePick : public ::testing::TestWithParam<PickRow> { };

TEST_P(CtProfilePick, AddsThePickedGeometryInOneStepAndNothingTheSecondTime)
{
    const PickRow& row = GetParam();
    ProfileRunner r;
    ASSERT_TRUE(r.startBase());
    const QByteArray before = r.bytes();
    const TqnSD::MsrPickContResult pick = contPick(*r.model, row.kind, 0, row.poly, row.element);
    r.command.processPick(&pick);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Ogee", row.added } }));
    r.expectOneStep(before, 0);
    // Second snapshot, with the profile in place: repeating the pick must leave both these bytes
    // and the depth of 1 alone.
    const QByteArray after = r.bytes();
    const TqnSD::MsrPickContResult again = contPick(*r.model, row.kind, 0, row.poly, row.element);
    r.command.processPick(&again);
    r.expectUntouched(after, 1);
}

// A square has four elements, so a contour adds 4 and a layer of two squares 8. The whole model
// gives 8 as well, since the sample squares are all it holds.
INSTANTIATE_TEST_SUITE_P(Kinds, CtProfilePick,
    ::testing::Values(PickRow { "Element", Kind::ElementKind, 1, 2, 1 }, PickRow { "Contour", Kind::PolyKind, 1, 0, 4 },
        PickRow { "Layer", Kind::LayerKind, 0, 0, 8 }, PickRow { "Everything", Kind::ModelKind, 0, 0, 8 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CtProfile, AnElementOfAnotherProfileMovesToTheChosenOne)
{
    ProfileRunner r;
    r.chosen = libraryId(18);
    ASSERT_TRUE(r.startBase());
    const TqnSD::MsrPickContResult first = contPick(*r.model, Kind::PolyKind, 0, 0, 0);
    r.command.processPick(&first);
    ASSERT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Bullnose", 4 } }));
    // The prompt's button chooses again.
    r.chosen = libraryId(17);
    // Asks a second time, now answered with 17. The elements already assigned stay with their old
    // profile until they are picked again.
    r.clickButton();
    EXPECT_EQ(r.asked, 2);
    EXPECT_EQ(r.message(), "Select an element to add the \"Ogee\" profile.");
    const TqnSD::MsrPickContResult element = contPick(*r.model, Kind::ElementKind, 0, 0, 0);
    r.command.processPick(&element);
    // An element belongs to one profile at a time: the picked one leaves Bullnose, 4 - 1 = 3, and
    // is counted under Ogee.
    EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Bullnose", 3 }, { "Ogee", 1 } }));
    EXPECT_EQ(r.depth(), 2);
}

// The command keeps no pointer into the profile list: an undo that takes the new profile away
// and a delete that drops empty profiles leave it working on a profile made again.
TEST(CtProfile, AProfileFreedByUndoOrDroppedWhenEmptyIsMadeAgain)
{
    ProfileRunner r;
    ASSERT_TRUE(r.startBase());
    const TqnSD::MsrPickContResult first = contPick(*r.model, Kind::ElementKind, 0, 0, 0);
    r.command.processPick(&first);
    ASSERT_EQ(r.model->getCtProfileList().count(), 1);
    // Creating the profile and adding the element were a single step, so this undo empties the
    // list.
    ASSERT_TRUE(r.model->undoStack().undo());
    ASSERT_EQ(r.model->getCtProfileList().count(), 0);
    const TqnSD::MsrPickContResult second = contPick(*r.model, Kind::ElementKind, 0, 0, 1);
    r.command.processPick(&second);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Ogee", 1 } }));

    TqnSD::MsrCtProfileList& list = r.model->getCtProfileList();
    // Removing the elements leaves the profile itself in the list; the second call drops it. The
    // command must then create it anew for the next pick.
    list.removeLayerElements(0);
    list.removeEmptyProfiles();
    ASSERT_EQ(list.count(), 0);
    const TqnSD::MsrPickContResult third = contPick(*r.model, Kind::PolyKind, 0, 1, 0);
    r.command.processPick(&third);
    EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Ogee", 4 } }));
}

TEST(CtProfile, WrongPicksThrowAndThroughTheGuardChangeNothing)
{
    ProfileRunner r;
    ASSERT_TRUE(r.startBase());
    TqnSD::MsrPickContResult unset = contPick(*r.model, Kind::PolyKind, 0, 0, 0);
    unset.setKind(Kind::UnsetContourKind);
    // Called directly, setProfile throws for a kind it cannot handle, whereas a negative layer
    // index merely returns false.
    EXPECT_THROW((void)r.command.setProfile(unset), Ulv::WrongTypeException);
    const TqnSD::MsrPickContResult negative = contPick(*r.model, Kind::PolyKind, -1, 0, 0);
    EXPECT_FALSE(r.command.setProfile(negative));

    // A pick of another measurement ends the command through the guard.
    const QByteArray before = r.bytes();
    auto other = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*other);
    DrawingTest::addPoly(*other, layer, DrawingTest::square(0, 0, 10));
    const TqnSD::MsrPickContResult foreign = contPick(*other, Kind::PolyKind, 0, 0, 0);
    // The same kind of failure inside processPick becomes a message box, and the command is
    // removed from the stack.
    r.command.processPick(&foreign);
    EXPECT_EQ(r.takeBox().title, "Command Failed");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.baseCommand(), nullptr);
}

TEST(CtProfile, PicksOfTheSelectionCommandInEachModeAreOneStepEach)
{
    struct Row {
        const char* name;
        int32_t mode;
        int32_t added;
    };
    const Row rows[] = {
        { "Element", CommandSelect::ElementMode, 1 },
        { "Contour", CommandSelect::ContourMode, 4 },
        { "Layer", CommandSelect::LayerMode, 8 },
    };
    // Each mode gets its own runner, so no count or undo step carries over from the previous row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BeepHost host;
        ProfileRunner r;
        ASSERT_TRUE(r.startBase());
        BeepingSelect select(&r.stack, row.mode, host.services());
        r.stack.startCommand(&select, false);
        const QByteArray before = r.bytes();
        // The same tap on the first square's bottom edge adds 1, 4 or 8 elements, depending on how
        // far the mode widens the pick.
        r.tap({ 50, 0, 0 });
        EXPECT_EQ(profileCounts(*r.model), (std::map<QString, int32_t> { { "Ogee", row.added } }));
        r.expectOneStep(before, 0);
        // select is destroyed before r at the end of the pass, so the stack has to let go of it
        // now; the cancelAll in the runner's destructor would come too late.
        r.stack.cancelAll();
    }
}

} // namespace countertop_commands_test
} // namespace
