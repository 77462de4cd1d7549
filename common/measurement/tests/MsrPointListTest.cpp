/*
 * Exercises copying and bounds checks of measured points and point lists, the clean-up of a
 * rotation matrix, and the connections built between two leap definitions. The small builders fill
 * lists with coordinates and leap indices that encode the position, so a check can tell copied
 * source data from leftover target data. The leap tests map one set of reference points through a
 * known movement, let the connection compute its transformation from the two definitions, and
 * check the points come back. Removal from a definition list is checked last, including who owns
 * the entry afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "measurement/Leap.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_point_list_test {

using namespace TqnSD;

std::u16string nameOf(const MsrObject& o)
{
    return o.objectName() ? std::u16string(o.objectName()) : std::u16string();
}

// Only the radius varies, so a test can tell two pens apart by rad() alone.
MsrPen pen(double radius)
{
    return MsrPen(radius, 100.0, 0.0, 0.0, 0.0, true, u"Ball", true, MsrPen::NoType);
}

TEST(MsrPointAssign, CopiesEverythingAndResizesTheConstructionArrays)
{
    MsrPoint from(Ulv::Vec3(1, 2, 3), 4);
    from.setObjectName(u"P7");
    from.rawPoint() = Ulv::Vec3(5, 6, 7);
    from.setFlags(MsrPoint::AutoTrimFlag);
    // The return value is the number of construction points stored, here 2; an empty list gives 0
    // but still sets the type.
    EXPECT_EQ(2, from.setConstructionPoints(9, { Ulv::Vec3(1, 1, 1), Ulv::Vec3(2, 2, 2) }));

    MsrPoint to(Ulv::Vec3(0, 0, 0), -1);
    // The target starts with three construction points and the source has two, so the assignment
    // has to replace the arrays rather than write into the existing ones.
    to.setConstructionPoints(1, { Ulv::Vec3(8, 8, 8), Ulv::Vec3(8, 8, 8), Ulv::Vec3(8, 8, 8) });
    to = from;
    EXPECT_EQ(u"P7", nameOf(to));
    EXPECT_DOUBLE_EQ(3.0, to.point().z);
    EXPECT_DOUBLE_EQ(6.0, to.rawPoint().y);
    EXPECT_EQ(4, to.leapIndex());
    EXPECT_EQ(MsrPoint::AutoTrimFlag, to.flags());
    EXPECT_EQ(9, to.constructionType());
    ASSERT_EQ(2, to.constructionCount());
    EXPECT_DOUBLE_EQ(2.0, to.constructionPoint(1).z);

    // A point without construction points leaves the target without arrays.
    MsrPoint plain(Ulv::Vec3(0, 0, 0), -1);
    EXPECT_EQ(0, plain.setConstructionPoints(3, {}));
    EXPECT_EQ(3, plain.constructionType());
    to = plain;
    EXPECT_EQ(0, to.constructionCount());
    EXPECT_THROW((void)to.constructionPoint(0), Ulv::IndexOutOfBoundsException);

    // Self-assignment: the type read from the point afterwards must still be 3.
    to = to;
    EXPECT_EQ(3, to.constructionType());
}

// Point i gets x = base + i and leap index i. With base 100 for a target and 0 for a source, a
// stale target point shows at once: x is 100 instead of 0.
MsrPointList listOf(int n, double base, const MsrPen* p)
{
    MsrPointList l(p);
    for (int i = 0; i < n; ++i)
        l.append(Ulv::Vec3(base + i, 0, 0), i);
    return l;
}

struct AssignRow {
    const char* name;
    int targetCount;
    int sourceCount;
    bool sourcePen;
};

// Each row sets the point counts of target and source and whether the source has a pen. The target
// has a pen in every row, so a row without a source pen checks that the old one goes away.
class MsrPointListAssign : public ::testing::TestWithParam<AssignRow> { };

TEST_P(MsrPointListAssign, TakesPointsFlagsAndPen)
{
    const AssignRow& row = GetParam();
    const MsrPen targetPen = pen(2.0);
    const MsrPen sourcePen = pen(3.0);
    MsrPointList target = listOf(row.targetCount, 100.0, &targetPen);
    target.setObjectName(u"old");
    MsrPointList source = listOf(row.sourceCount, 0.0, row.sourcePen ? &sourcePen : nullptr);
    source.setObjectName(u"new");
    source.setClosed(true);
    source.setPointSet(true);

    target = source;
    EXPECT_EQ(u"new", nameOf(target));
    ASSERT_EQ(row.sourceCount, target.count());
    EXPECT_GE(target.capacity(), row.sourceCount);
    for (int i = 0; i < row.sourceCount; ++i) {
        EXPECT_DOUBLE_EQ(i, target.getPnt(i).x) << i;
        EXPECT_EQ(i, target[i].leapIndex());
        // Different addresses show that the target holds its own points and does not share the
        // source's storage.
        EXPECT_NE(&source[i], &target[i]);
    }
    EXPECT_TRUE(target.isClosed());
    EXPECT_TRUE(target.isPointSet());
    if (row.sourcePen) {
        ASSERT_NE(nullptr, target.pen());
        // The pen is copied too: another address, but the source's radius of 3 instead of the
        // target's former 2.
        EXPECT_NE(source.pen(), target.pen());
        EXPECT_DOUBLE_EQ(3.0, target.pen()->rad());
    }
    else {
        EXPECT_EQ(nullptr, target.pen());
    }
}

// The counts cover a shrinking, a growing and an equal-sized target, and an empty list on either
// side. The row name becomes the suffix of the test name, so it may hold only characters valid
// there.
INSTANTIATE_TEST_SUITE_P(Rows, MsrPointListAssign,
    ::testing::Values(AssignRow { "FewerPointsDestroysTheSurplus", 5, 2, true },
        AssignRow { "MorePointsAppendsCopies", 2, 5, true }, AssignRow { "PenBecomesNullWithoutOne", 3, 3, false },
        AssignRow { "FromEmpty", 4, 0, false }, AssignRow { "IntoEmpty", 0, 3, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrPointListAccess, IndexAtCountThrowsTheIndexException)
{
    MsrPointList l = listOf(2, 0.0, nullptr);
    EXPECT_EQ(1, l[1].leapIndex());
    // Caught by hand because EXPECT_THROW would check the type but not the text that names the
    // operator.
    try {
        (void)l[2];
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ("MsrPointList::operator[]", e.what());
    }
    EXPECT_THROW((void)l[-1], Ulv::IndexOutOfBoundsException);
}

TEST(MsrPointListAccess, NewListCopiesThePen)
{
    const MsrPen p = pen(1.5);
    MsrPointList l(&p);
    ASSERT_NE(nullptr, l.pen());
    EXPECT_NE(&p, l.pen());
    EXPECT_EQ(0, l.count());
    EXPECT_EQ(nullptr, l.objectName());
    EXPECT_EQ(nullptr, MsrPointList(nullptr).pen());
}

TEST(NormalizeRotation, ScaledAndMovedRotationBecomesPure)
{
    const double a = 0.3;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // A rotation by 0.3 scaled by 2 and moved by (10, 20, 30). Each column of the 3x3 part has
    // length 2, so the pure rotation has c and s where this has 2c and 2s, and its last column is
    // zero.
    Ulv::Trf3 t(2 * c, -2 * s, 0, 10, 2 * s, 2 * c, 0, 20, 0, 0, 2, 30);
    normalizeRotation(t);
    const Ulv::Trf3 want(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(want.m[r][k], t.m[r][k], 1e-15) << r << k;

    // All three columns have length zero, so dividing by the length would give NaN; the result
    // must stay free of it.
    Ulv::Trf3 zero(0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 5);
    normalizeRotation(zero);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(std::isnan(zero.m[r][k]));
}

// ---- leap connections

const std::vector<Ulv::Vec3> kRef
    = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1200, 100, 20), Ulv::Vec3(900, 1500, -40), Ulv::Vec3(-300, 800, 600) };

// Maps each point through t before appending it, so two definitions made from the same points
// differ by exactly that movement.
std::unique_ptr<MsrLeapDef> defOf(const std::vector<Ulv::Vec3>& pts, const Ulv::Trf3& t, const char16_t* name)
{
    auto def = std::make_unique<MsrLeapDef>();
    def->setObjectName(name);
    for (const auto& p : pts)
        def->append(t * p, -1);
    return def;
}

TEST(MsrLeapConnectBuild, ComputesTheTransformationBetweenTwoDefinitions)
{
    const double a = 0.4;
    const Ulv::Trf3 move(std::cos(a), -std::sin(a), 0, 250, std::sin(a), std::cos(a), 0, -80, 0, 0, 1, 12);
    Ulv::Trf3 back;
    ASSERT_TRUE(move.invert(back));
    auto first = defOf(kRef, Ulv::Trf3(), u"before");
    auto second = defOf(kRef, move, u"after");
    MsrLeapConnectList list;
    bool ok = false;
    // Starts at a value no successful fit reports, so the check for at least 0 below proves that
    // the constructor wrote it.
    double fit = -1.0;
    MsrLeapConnect c(&list, *first, *second, u"L1", ok, fit, 0);
    ASSERT_TRUE(ok);
    EXPECT_LT(fit, 1e-6);
    EXPECT_GE(fit, 0.0);
    EXPECT_EQ(&list, c.parent());
    EXPECT_EQ(u"L1", nameOf(c));
    ASSERT_NE(nullptr, c.leapDef());
    // The connection keeps a definition of its own, not the object passed in.
    EXPECT_NE(first.get(), c.leapDef());
    EXPECT_EQ(4, c.count());
    Ulv::Trf3 t;
    ASSERT_TRUE(c.transformation(t));
    // The transformation leads from the second definition back to the first: a reference point
    // moved by move and then transformed by t lands on itself.
    for (const auto& p : kRef)
        EXPECT_LT((t * (move * p)).distance(p), 1e-6);
    // Naming the list as parent does not add the connection to it; connect() does that.
    EXPECT_EQ(0, list.count());
}

TEST(MsrLeapConnectBuild, FailedFitKeepsTheIdentityAndConnectDropsIt)
{
    auto first = defOf(kRef, Ulv::Trf3(), u"a");
    // Three points against four cannot be paired, which makes the fit fail.
    auto three = defOf({ kRef[0], kRef[1], kRef[2] }, Ulv::Trf3(), u"b");
    bool ok = true;
    double fit = -1.0;
    MsrLeapConnect c(nullptr, *first, *three, nullptr, ok, fit, 0);
    EXPECT_FALSE(ok);
    // On failure ok is set to false, but fit keeps the value the caller gave it.
    EXPECT_DOUBLE_EQ(-1.0, fit);
    Ulv::Trf3 t;
    EXPECT_FALSE(c.transformation(t));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_DOUBLE_EQ(r == k ? 1.0 : 0.0, t.m[r][k]);

    MsrLeapConnectList list;
    EXPECT_FALSE(list.connect(*first, nullptr, *three));
    EXPECT_EQ(0, list.count());
}

TEST(MsrLeapConnectBuild, ConnectAppendsAndTheSameDefinitionTwiceGivesTheIdentity)
{
    auto first = defOf(kRef, Ulv::Trf3(), u"a");
    MsrLeapConnectList list;
    ASSERT_TRUE(list.connect(*first, nullptr, *first));
    ASSERT_EQ(1, list.count());
    EXPECT_EQ(&list, list[0].parent());
    EXPECT_EQ(nullptr, list[0].objectName());
    Ulv::Trf3 t;
    ASSERT_TRUE(list[0].transformation(t));
    for (const auto& p : kRef)
        EXPECT_LT((t * p).distance(p), 1e-6);
}

TEST(MsrLeapDefRemove, LastEntryOnlyLowersTheCount)
{
    MsrLeapDefList list;
    // release() hands the raw pointer over to the list.
    list.append(defOf(kRef, Ulv::Trf3(), u"a").release());
    list.append(defOf(kRef, Ulv::Trf3(), u"b").release());
    // Ownership comes back to the caller as a unique_ptr, and the parent link is cleared.
    std::unique_ptr<MsrLeapDef> taken = list.remove(1);
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(u"b", nameOf(*taken));
    EXPECT_EQ(nullptr, taken->parent());
    EXPECT_EQ(1, list.count());
    EXPECT_EQ(u"a", nameOf(list[0]));
    // One entry is left, so index 1 now equals the count and is out of range.
    EXPECT_THROW((void)list.remove(1), Ulv::IndexOutOfBoundsException);
}

} // namespace msr_point_list_test
} // namespace
