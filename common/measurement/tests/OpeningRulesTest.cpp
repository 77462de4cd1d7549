// Point counts, optional tolerances, hinge sides and the mirrored leaf view of
// door openings.
#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/FrameCheck.h"
#include "measurement/doors/OpeningRules.h"

namespace {
namespace opening_rules_test {

using namespace TqnSD;

namespace {

// One case: the input handed to the rules and the three counts expected back. The counts stand in
// the order opening, hinge, lock, as the last three numbers of a row do.
struct OpeningCountRow {
    const char* name;
    OpeningPointInput in;
    int32_t opening, hinge, lock;
};

// In the forced arguments a negative value means nothing is forced, so the kind's own rule
// decides. The default 3 for hingeMsr and lockMsr makes no hardware points required, whatever the
// quantity, so a row that names only kind and corner expects 0 hinges and 0 locks.
OpeningPointInput counts(OpeningKind kind, int32_t msrCorner, int32_t forcedOpening = -1, int32_t forcedHinge = -1,
    int32_t forcedLock = -1, int32_t hingeMsr = 3, int32_t hingeQty = 0, int32_t lockMsr = 3, int32_t lockQty = 0)
{
    OpeningPointInput in;
    in.kind = kind;
    in.msrCorner = msrCorner;
    in.forcedOpening = forcedOpening;
    in.forcedHinge = forcedHinge;
    in.forcedLock = forcedLock;
    in.hingeMsr = hingeMsr;
    in.hingeQty = hingeQty;
    in.lockMsr = lockMsr;
    in.lockQty = lockQty;
    return in;
}

} // namespace

class OpeningPointCounts : public ::testing::TestWithParam<OpeningCountRow> { };

TEST_P(OpeningPointCounts, FollowTheKindsRules)
{
    const OpeningCountRow& row = GetParam();
    EXPECT_EQ(requiredOpeningPoints(row.in), row.opening);
    EXPECT_EQ(requiredHingePoints(row.in), row.hinge);
    EXPECT_EQ(requiredLockPoints(row.in), row.lock);
}

using K = OpeningKind;
// Corner value 0 asks for the long form of the contour, 15 points on a single door and 17 on a
// double; 1 and 2 ask for 11 and 13. Three measured hinges count 3 on a single door but 6 on a
// double, once per leaf. Measured locks count on single doors, while a double needs a forced
// number. A forced count replaces the rule, and a negative one that reaches the result becomes 0,
// as -4 does in the last row.
INSTANTIATE_TEST_SUITE_P(OpeningRules, OpeningPointCounts,
    ::testing::Values(
        OpeningCountRow { "single_full_hinges_measured", counts(K::Interior, 0, -1, -1, -1, 1, 3, 3, 2), 15, 3, 0 },
        OpeningCountRow { "double_full_hinges_measured", counts(K::InteriorDbl, 0, -1, -1, -1, 1, 3, 3, 2), 17, 6, 0 },
        OpeningCountRow { "single_corner", counts(K::Exterior, 2), 11, 0, 0 },
        OpeningCountRow { "double_corner", counts(K::ExteriorDbl, 1), 13, 0, 0 },
        OpeningCountRow { "single_locks_measured", counts(K::Interior, 2, -1, -1, -1, 3, 3, 1, 2), 11, 0, 2 },
        OpeningCountRow { "double_locks_only_forced", counts(K::InteriorDbl, 2, -1, -1, -1, 3, 3, 1, 2), 13, 0, 0 },
        OpeningCountRow { "single_forced", counts(K::Interior, 0, 6, 1, 4, 1, 3, 1, 2), 6, 1, 4 },
        OpeningCountRow { "bypass_corner", counts(K::Bypass, 2), 4, 0, 0 },
        OpeningCountRow { "bypass_full", counts(K::Bypass, 0), 8, 0, 0 },
        OpeningCountRow { "bypass_forced", counts(K::Bypass, 0, 6), 6, 0, 0 },
        OpeningCountRow { "bifold_corner", counts(K::Bifold, 1), 4, 0, 0 },
        OpeningCountRow { "prehung_negative_as_zero", counts(K::Prehung, 0, -1, -1, -1, 1, 3), 0, 0, 0 },
        OpeningCountRow { "prehung_forced", counts(K::Prehung, 0, 5, 2, 1), 5, 2, 1 },
        OpeningCountRow { "freeform_forced", counts(K::FreeForm, 2, 9, -4, 3), 9, 0, 3 }),
    [](const ::testing::TestParamInfo<OpeningCountRow>& row) { return std::string(row.param.name); });

namespace {

// A door record's tolerance fields as an older file may hold them.
class TolBox : public Ulv::MainPersistable {
public:
    TolBox() = default;
    // Members are initialised in the order of their declaration, so the Opening group is read
    // before the Door group.
    explicit TolBox(Ulv::PersistentReader& r)
        : opening(ToleranceGroup::read(r, "Opening"))
        , door(ToleranceGroup::read(r, "Door"))
    {
    }
    // The prefixes here have to match those in writePersistentObject and in the reading
    // constructor, since each group derives its field names from them.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        ToleranceGroup::define(w, "Opening");
        ToleranceGroup::define(w, "Door");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        opening.write(w, "Opening");
        door.write(w, "Door");
    }
    ToleranceGroup opening;
    ToleranceGroup door;
};

// The bag is written under the name test.Tol and the same name is bound to TolBox for reading.
// That turns a loose set of fields, with some left out, into a real record. Callers check the
// pointer before they use it.
std::unique_ptr<TolBox> readTolerances(const MsrTest::Bag<11, true>& bag)
{
    Ulv::PersistentTypeDef writeTypes(1, 2);
    writeTypes.addType<MsrTest::Bag<11, true>>("test.Tol");
    const QByteArray bytes = MsrTest::writeMain(writeTypes, bag);
    Ulv::PersistentTypeDef readTypes(1, 2);
    readTypes.addType<TolBox>("test.Tol");
    return MsrTest::readAs<TolBox>(readTypes, bytes);
}

} // namespace

// The opening group is set to 2.0, its bottom is stored as unset with 7.0 and its top is not
// stored: both end at 2.0 and the 7.0 is dropped. The door group is absent and so unset, which
// leaves the stored 9.0 of its top without effect.
TEST(OpeningRules, BottomAndTopTolerancesInheritTheGroupsState)
{
    MsrTest::Bag<11, true> bag;
    bag.value("OpeningTolSet", true).value("OpeningTol", 2.0);
    bag.value("OpeningBottomTolSet", false).value("OpeningBottomTol", 7.0);
    bag.value("DoorBottomTolSet", true).value("DoorBottomTol", 3.0);
    bag.value("DoorTopTolSet", false).value("DoorTopTol", 9.0);
    auto t = readTolerances(bag);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->opening.all.set);
    EXPECT_EQ(t->opening.bottom.valueOrZero(), 2.0);
    EXPECT_EQ(t->opening.top.valueOrZero(), 2.0);
    EXPECT_FALSE(t->door.all.set);
    EXPECT_TRUE(t->door.bottom.set); // its own flag wins over the unset group
    EXPECT_EQ(t->door.bottom.value, 3.0);
    EXPECT_FALSE(t->door.top.set);
    EXPECT_EQ(t->door.top.valueOrZero(), 0.0);

    // Written as held, read back the same.
    Ulv::PersistentTypeDef types(1, 2);
    types.addType<TolBox>("test.Tol");
    const QByteArray bytes = MsrTest::writeMain(types, *t);
    Ulv::PersistentTypeDef readTypes(1, 2);
    readTypes.addType<TolBox>("test.Tol");
    auto back = MsrTest::readAs<TolBox>(readTypes, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->door.bottom.value, 3.0);
    EXPECT_FALSE(back->door.top.set);
    EXPECT_EQ(back->opening.top.value, 2.0);
}

// Values stored beside a false flag, here 4.0 and 5.0, do not make a tolerance count as set.
TEST(OpeningRules, UnsetGroupLeavesUnsetBottomAndTopUnset)
{
    MsrTest::Bag<11, true> bag;
    bag.value("OpeningTolSet", false).value("OpeningTol", 4.0).value("OpeningBottomTolSet", false);
    bag.value("OpeningBottomTol", 5.0);
    auto t = readTolerances(bag);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->opening.all.set);
    EXPECT_FALSE(t->opening.bottom.set);
    EXPECT_FALSE(t->opening.top.set);
}

// Single doors follow the third argument, where 0 is left. Doubles ignore it: with the fourth at 0
// the active leaf hangs left and the other right, and a 1 as the last argument puts the other
// leaf's hinges left too. A prehung opening answers false.
TEST(OpeningRules, HingeSides)
{
    EXPECT_TRUE(hingesOnLeft(K::Interior, false, 0, 1, 0));
    EXPECT_FALSE(hingesOnLeft(K::Exterior, true, 1, 0, 0));
    EXPECT_TRUE(hingesOnLeft(K::InteriorDbl, true, 2, 0, 0));
    EXPECT_FALSE(hingesOnLeft(K::InteriorDbl, false, 2, 0, 0));
    EXPECT_TRUE(hingesOnLeft(K::ExteriorDbl, false, 2, 0, 1));
    EXPECT_TRUE(hingesOnLeft(K::ExteriorDbl, false, 2, 1, 0));
    EXPECT_FALSE(hingesOnLeft(K::Prehung, true, 0, 0, 0));
}

// For a leaf 900 wide, x becomes 900 - 100 = 800, y stays 50 and z changes sign. The translation
// sits in the fourth column of each row.
TEST(OpeningRules, MirroredLeafView)
{
    const Ulv::Trf3 t = mirroredLeafTransform(900.0);
    const Ulv::Vec3 p(100, 50, 10);
    EXPECT_EQ(t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z + t.m[0][3], 800.0);
    EXPECT_EQ(t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z + t.m[1][3], 50.0);
    EXPECT_EQ(t.m[2][0] * p.x + t.m[2][1] * p.y + t.m[2][2] * p.z + t.m[2][3], -10.0);
}

// Hinges are measured down from the top edge, 2000 - 1800 = 200 and 2000 - 250 = 1750, and locks
// up from the bottom. Both views must give the same numbers, because mirroring leaves y alone.
TEST(OpeningRules, HingeHeightsFromTheTopAndLocksFromTheBottom)
{
    const std::vector<Ulv::Vec3> contour
        = { { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 2000, 0 }, { 900, 0, 0 }, { 0, 0, 0 } };
    const std::vector<Ulv::Vec3> hinges = { { 0, 1800, 0 }, { 0, 250, 0 } };
    for (const Ulv::Trf3& view : { Ulv::Trf3::identity(), mirroredLeafTransform(900.0) }) {
        PointList list(contour);
        const std::vector<double> h = hardwarePositionsFromPoints(list, hinges, view, true, false);
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h[0], 200.0);
        EXPECT_EQ(h[1], 1750.0);
        // A new list for each call, because the function records its error text in the list it is
        // given.
        PointList again(contour);
        const std::vector<double> l = hardwarePositionsFromPoints(again, { { 900, 1000, 0 } }, view, false, true);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0], 1000.0);
    }
    // This contour starts along the bottom edge and so runs the other way round. Failure shows as
    // an empty result together with a text in the list.
    PointList notClockwise({ { 0, 0, 0 }, { 900, 0, 0 }, { 900, 2000, 0 }, { 0, 2000, 0 } });
    EXPECT_TRUE(hardwarePositionsFromPoints(notClockwise, hinges, Ulv::Trf3::identity(), true, false).empty());
    EXPECT_FALSE(notClockwise.errorText().isEmpty());
}

} // namespace opening_rules_test
} // namespace
