/*
 * Solves the transformation across a leap from four point pairs and checks how leap definitions
 * and connections are owned, copied and stored. The helpers move the points of kDef by a known
 * rotation and shift and put both sets into an MsrLeapConnect; the solved result must be the
 * inverse of that move, because it maps after-leap points back onto the definition.
 * fourPointTransform returns a bare solve, while computeTransformation stores one that
 * transformation then reports. The list tests send such objects through lists that own them and
 * through separate registries for writing and reading. The seed tests share a corpus directory and
 * the TQN_UPDATE_GOLDEN switch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "Streams.h"
#include "base/Exceptions.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/Leap.h"
#include "measurement/LeapSolver.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/fuzz/LeapHolder.h"
#include "testsupport/TestSupport.h"
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {
namespace leap_test {

using namespace TqnSD;

namespace {

// The four points do not lie in one plane, and their six mutual distances run from about 1044 (0
// to 3) to 1754 (1 to 3). Distance 0 to 2 is about 1750, so close to the longest one that a single
// matching distance cannot settle which point is which. Other tests rely on these values, so a
// change here needs their numbers checked too.
const Ulv::Vec3 kDef[4]
    = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1200, 100, 20), Ulv::Vec3(900, 1500, -40), Ulv::Vec3(-300, 800, 600) };

// Rotates about the z axis first and shifts afterwards. With angle pi/2 and shift (1000, 0, 0),
// the point (1200, 100, 20) turns to (-100, 1200, 20) and ends at (900, 1200, 20).
Ulv::Trf3 moveOf(double angleZ, const Ulv::Vec3& shift)
{
    const double c = std::cos(angleZ), s = std::sin(angleZ);
    return Ulv::Trf3(c, -s, 0, shift.x, s, c, 0, shift.y, 0, 0, 1, shift.z);
}

// The caller owns the returned definition and must wrap it in a unique_ptr or append it to a list
// that takes it over.
MsrLeapDef* defOf(const std::vector<Ulv::Vec3>& pts)
{
    auto* def = new MsrLeapDef();
    for (const auto& p : pts)
        def->append(p, -1);
    return def;
}

std::vector<Ulv::Vec3> defPoints()
{
    return { kDef[0], kDef[1], kDef[2], kDef[3] };
}

// A connection whose after-leap points are the definition's points moved by t
// and listed in the given order.
std::unique_ptr<MsrLeapConnect> connectOf(
    const std::vector<Ulv::Vec3>& def, const Ulv::Trf3& t, const std::vector<int>& order)
{
    auto c = std::make_unique<MsrLeapConnect>();
    // This definition is destroyed on return, so the connection has to keep its own copy of what
    // setLeapDef receives; tests read leapDef() long after this function has ended.
    std::unique_ptr<MsrLeapDef> d(defOf(def));
    c->setLeapDef(d.get());
    // Position k after the leap holds definition point order[k]. With order { 3, 2, 1, 0 }, the
    // first appended point is the moved kDef[3], which the solver has to discover by itself.
    for (int i : order)
        c->append(t * def[static_cast<size_t>(i)], -1);
    return c;
}

// Compares with the inverse because the solver goes from the after-leap points back to the
// definition. The shift column has a fixed tolerance of 1e-5, as its entries can reach hundreds of
// millimetres while rotation entries stay within -1 and 1. The failed ASSERT would leave only this
// helper, not the calling test.
void expectInverseOf(const Ulv::Trf3& found, const Ulv::Trf3& move, double tol)
{
    Ulv::Trf3 inverse;
    ASSERT_TRUE(move.invert(inverse));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            TQN_EXPECT_NEAR(found.m[r][c], inverse.m[r][c], c == 3 ? 1e-5 : tol);
}

// Registers the leap classes only if the base registry does not already know MsrLeapDef, so that
// they are not entered a second time.
struct LeapTypes : MsrTest::DataDefWith<MsrLeapDefList, MsrLeapConnectList, MsrLeapConnect> {
    LeapTypes()
    {
        if (findByType(typeid(MsrLeapDef)) == nullptr)
            registerLeapTypes(*this);
    }
};

// Writing and reading each get a fresh registry, so nothing remembered while writing can help the
// reader. Null means that either half failed; the text in error tells why, which is why callers
// print it with their assertion.
template <class T> std::unique_ptr<T> roundTrip(const T& object, std::string* error)
{
    LeapTypes writeTypes;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, object, error);
    if (bytes.isEmpty())
        return nullptr;
    LeapTypes readTypes;
    return MsrTest::readBoxed<T>(readTypes, bytes, error);
}

// The catch branch that runs shows which kind of fault was raised: an index outside the list, or
// an index inside it whose entry is null. The whole message must match, and an exception of
// another type passes through to the test framework.
template <class F> void expectThrowText(F f, const std::string& text, bool outOfRange)
{
    try {
        f();
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_TRUE(outOfRange);
        EXPECT_EQ(std::string(e.what()), text);
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_FALSE(outOfRange);
        EXPECT_EQ(std::string(e.what()), text);
    }
}

} // namespace

TEST(LeapSolver, LimitsTheLargestAngleStepToTwentyDegrees)
{
    LeapSolver solver;
    struct Row {
        double s3, s4, s5;
        double factor;
    };
    // The whole step is scaled by one factor, so its direction is kept. In the first row the
    // largest angle is |-1.0|, which gives pi/9 / 1.0 = 0.349 and turns step[0] from 5 into about
    // 1.745. In the third row 0.3 is below the limit and nothing changes. The zero row makes sure
    // that no division by a zero angle spoils the step.
    const Row rows[] = { { -1.0, 0.5, 0.2, (std::numbers::pi / 9) }, { 0.2, 1.0, -0.5, (std::numbers::pi / 9) },
        { 0.1, -0.2, 0.3, 1.0 }, { 0.0, 0.0, 0.0, 1.0 } };
    for (const auto& row : rows) {
        Ulv::Vector step(6);
        step[0] = 5;
        step[3] = row.s3;
        step[4] = row.s4;
        step[5] = row.s5;
        solver.adjustStep(step);
        TQN_EXPECT_NEAR(step[0], 5 * row.factor, 1e-15);
        TQN_EXPECT_NEAR(step[3], row.s3 * row.factor, 1e-15);
    }
    TQN_EXPECT_NEAR(std::numbers::pi / 9, 0.349, 1e-3);
}

TEST(LeapSolver, JacobianMatchesFiniteDifferences)
{
    LeapSolver solver;
    std::unique_ptr<MsrLeapDef> def(defOf(defPoints()));
    Ulv::Vec3 trial[4];
    for (int i = 0; i < 4; ++i)
        trial[i] = moveOf(0.4, Ulv::Vec3(10, 20, 30)) * kDef[i];
    // The solver reads the definition and the trial points from here on, so both must outlive it
    // until detach.
    solver.attach(def.get(), trial);
    Ulv::Vector p(6);
    const double start[6] = { 0.1, -0.2, 0.05, 0.3, -0.4, 0.5 };
    // Four points with three coordinates each give 12 residuals, against six parameters: three for
    // the shift and three for the angles.
    Ulv::Matrix j(12, 6), aux(1, 1);
    Ulv::Vector r(12), r2(12);
    uint8_t flag = 0;
    for (int k = 0; k < 6; ++k)
        solver.parameters()[k] = start[k];
    ASSERT_TRUE(solver.evaluate(j, r, aux, flag));
    for (int k = 0; k < 6; ++k) {
        Ulv::Matrix j2(12, 6);
        // All six parameters are set again on each pass, so that only parameter k is displaced and
        // the offset of the previous pass is gone.
        for (int m = 0; m < 6; ++m)
            solver.parameters()[m] = start[m] + (m == k ? 1e-7 : 0.0);
        solver.evaluate(j2, r2, aux, flag);
        // The forward difference over 1e-7 approximates column k of the analytic Jacobian. Its own
        // rounding and truncation error is why the tolerance is 1e-5 and not near machine
        // precision.
        for (int i = 0; i < 12; ++i)
            TQN_EXPECT_NEAR((r2[i] - r[i]) / 1e-7, j(i, k), 1e-5);
    }
    solver.detach();
    // Without an attached definition evaluate has nothing to work on and must refuse by returning
    // false.
    EXPECT_FALSE(solver.evaluate(j, r, aux, flag));
}

TEST(MsrLeapConnect, SameOrderGivesTheIdentity)
{
    auto c = connectOf(defPoints(), Ulv::Trf3(), { 0, 1, 2, 3 });
    // The transformation starts as twice the identity and error as -1, so a solve that returned
    // true without writing its results would be noticed.
    Ulv::Trf3 t(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
    double error = -1;
    ASSERT_TRUE(c->fourPointTransform(t, error));
    expectInverseOf(t, Ulv::Trf3(), 1e-9);
    TQN_EXPECT_NEAR(error, 0.0, 1e-6);
}

TEST(MsrLeapConnect, FindsRotationShiftAndReversedOrder)
{
    const Ulv::Trf3 move = moveOf(std::numbers::pi / 2, Ulv::Vec3(1000, 0, 0));
    // After-leap point 0 is the moved kDef[3], point 1 the moved kDef[2], and so on. A solver that
    // paired points by position would miss the move.
    auto c = connectOf(defPoints(), move, { 3, 2, 1, 0 });
    Ulv::Trf3 t;
    double error = -1;
    ASSERT_TRUE(c->fourPointTransform(t, error));
    expectInverseOf(t, move, 1e-9);
    TQN_EXPECT_NEAR(error, 0.0, 1e-6);
    // Point 0 after the leap is definition point 3.
    TQN_EXPECT_NEAR((t * c->getPnt(0)).distance(kDef[3]), 0.0, 1e-6);
}

TEST(MsrLeapConnect, NeedsExactlyFourPointsOnBothSides)
{
    for (int defCount : { 3, 4, 5 }) {
        for (int connCount : { 3, 4 }) {
            if (defCount == 4 && connCount == 4)
                continue;
            std::vector<Ulv::Vec3> def = defPoints();
            def.resize(static_cast<size_t>(defCount), Ulv::Vec3(5, 5, 5));
            std::vector<int> order;
            for (int i = 0; i < connCount; ++i)
                order.push_back(i);
            auto c = connectOf(def, Ulv::Trf3(), order);
            // The values 2 and 7 are markers. A wrong number of points must be refused before
            // either output is touched, so both have to survive the call.
            Ulv::Trf3 t(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
            double error = 7;
            EXPECT_FALSE(c->fourPointTransform(t, error));
            EXPECT_EQ(t.m[0][0], 2.0);
            EXPECT_EQ(error, 7.0);
            EXPECT_FALSE(c->computeTransformation());
            // Unlike fourPointTransform, transformation overwrites its argument even when it
            // returns false: the 3 on the diagonal becomes the 1 of the identity. Callers
            // therefore cannot keep an earlier value in it across a failed call.
            Ulv::Trf3 held(3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0);
            EXPECT_FALSE(c->transformation(held));
            EXPECT_EQ(held.m[0][0], 1.0);
        }
    }
}

TEST(MsrLeapConnect, MismatchedDistancesFindNoCorrespondence)
{
    auto c = connectOf(defPoints(), Ulv::Trf3(), { 0, 1, 2, 3 });
    // Stretch the after-leap set so that no correspondence fits within 100 mm.
    for (int i = 0; i < 4; ++i)
        c->getPnt(i) = c->getPnt(i) * 3.0;
    Ulv::Trf3 t(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
    double error = 7;
    // Stretching raises the shortest distance from about 1044 to 3132, far above the longest
    // definition distance of 1754, so no pair can match. Here error is set to 0 although the solve
    // fails, whereas a wrong point count leaves it alone; only the return value tells success from
    // failure.
    EXPECT_FALSE(c->fourPointTransform(t, error));
    EXPECT_EQ(t.m[0][0], 2.0);
    EXPECT_EQ(error, 0.0);
}

// The fault this guards against: an unsolved connection reported a valid
// identity, so that points measured after the leap stayed where they were.
TEST(MsrLeapConnect, TransformationIsValidOnlyAfterASuccessfulSolve)
{
    const Ulv::Trf3 move = moveOf(0.3, Ulv::Vec3(50, 60, 70));
    auto c = connectOf(defPoints(), move, { 0, 1, 2, 3 });
    Ulv::Trf3 t;
    // The points are solvable, yet the answer is false: transformation reports a stored result and
    // does not start a solve on demand.
    EXPECT_FALSE(c->transformation(t));
    ASSERT_TRUE(c->computeTransformation());
    ASSERT_TRUE(c->transformation(t));
    expectInverseOf(t, move, 1e-9);
    // Stretched points no longer solve: back to no transformation.
    for (int i = 0; i < 4; ++i)
        c->getPnt(i) = c->getPnt(i) * 3.0;
    EXPECT_FALSE(c->computeTransformation());
    EXPECT_FALSE(c->transformation(t));
}

TEST(MsrLeapConnect, MatchesTheClosedFormOnNoisyData)
{
    // The fixed seed repeats the noise on a given standard library, but normal_distribution may
    // give other values on another one. The limits on error are therefore wide, and the later
    // comparison uses the points as they stand in the connection.
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.5);
    const Ulv::Trf3 move = moveOf(1.2, Ulv::Vec3(-700, 300, 15));
    auto c = connectOf(defPoints(), move, { 2, 0, 3, 1 });
    for (int i = 0; i < 4; ++i)
        c->getPnt(i) = c->getPnt(i) + Ulv::Vec3(noise(rng), noise(rng), noise(rng));
    Ulv::Trf3 t;
    double error = 0;
    ASSERT_TRUE(c->fourPointTransform(t, error));
    // An error near zero would mean that the noise never reached the solver; 5 is ten times the
    // noise of a single coordinate, which a good fit stays well below.
    EXPECT_GT(error, 0.01);
    EXPECT_LT(error, 5.0);

    TqnTest::TempDir dir;
    const auto file = dir.file("leap.txt");
    {
        // The inner block closes the stream, so the data is on disk before the Python script opens
        // the file.
        std::ofstream out(file);
        // Seventeen significant digits let a double survive the way through text unchanged; fewer
        // would add a difference of their own to the comparison.
        out.precision(17);
        out << "4\n";
        // Must repeat the order given to connectOf above, since each line pairs an after-leap
        // point with the definition point it came from.
        const int order[4] = { 2, 0, 3, 1 };
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            const Ulv::Vec3 s = c->getPnt(i);
            const Ulv::Vec3 d = kDef[order[i]];
            out << s.x << ' ' << s.y << ' ' << s.z << ' ' << d.x << ' ' << d.y << ' ' << d.z << '\n';
            // The residual is computed here from the points and t, as the root of the summed
            // squared distances, and not taken from the solver's own error value.
            sum += (t * s).squaredDistance(d);
        }
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                out << t.m[r][k] << ' ';
        out << '\n' << std::sqrt(sum) << '\n';
    }
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/RigidFit_numpy_kabsch.py",
        { file.string(), "1e-8", "1e-5" }));
}

TEST(MsrLeapConnect, CopyKeepsTheTransformationButNotTheSolver)
{
    const Ulv::Trf3 move = moveOf(0.3, Ulv::Vec3(50, 60, 70));
    auto c = connectOf(defPoints(), move, { 0, 1, 2, 3 });
    ASSERT_TRUE(c->computeTransformation());
    // The copy is deep: it has its own definition, and neither the copy nor that definition has a
    // parent. The stored transformation comes along, so the copy answers without a new solve.
    MsrLeapConnect copy(*c);
    EXPECT_EQ(copy.parent(), nullptr);
    Ulv::Trf3 a, b;
    ASSERT_TRUE(copy.transformation(a));
    ASSERT_TRUE(c->transformation(b));
    EXPECT_EQ(a.m[0][3], b.m[0][3]);
    ASSERT_NE(copy.leapDef(), nullptr);
    EXPECT_NE(copy.leapDef(), c->leapDef());
    EXPECT_EQ(copy.leapDef()->parent(), nullptr);
    // Writing through the original's definition would show 9 in the copy if the two shared it; the
    // copy must still hold the 0 of kDef[0].
    c->leapDef()->getPnt(0) = Ulv::Vec3(9, 9, 9);
    EXPECT_EQ(copy.leapDef()->getPnt(0).x, 0.0);
}

TEST(MsrLeapLists, IndexFaultsNameTheList)
{
    MsrLeapDefList defs;
    defs.append(new MsrLeapDef());
    // A null entry is accepted and counted. Index 1 is thus within range but has no object to
    // refer to, which raises the illegal state exception, while -1 and 2 lie outside the two
    // entries.
    defs.append(nullptr);
    MsrLeapConnectList conns;
    conns.append(new MsrLeapConnect());
    conns.append(nullptr);
    for (int i : { -1, 2 })
        expectThrowText([&] { (void)defs[i]; }, "MsrLeapDefList::operator[]", true);
    expectThrowText([&] { (void)defs[1]; }, "MsrLeapDefList::operator[]", false);
    for (int i : { -1, 2 })
        expectThrowText([&] { (void)conns[i]; }, "MsrLeapConnectList::operator[]", true);
    expectThrowText([&] { (void)conns[1]; }, "MsrLeapConnectList::operator[]", false);
    EXPECT_EQ(defs[0].parent(), &defs);
    EXPECT_EQ(conns[0].parent(), &conns);
}

// The removed definition is the caller's: it used to be handed out as a bare
// pointer nobody deleted.
TEST(MsrLeapLists, RemoveHandsTheDefinitionToTheCaller)
{
    MsrLeapDefList defs;
    MsrLeapDef* first = new MsrLeapDef();
    MsrLeapDef* last = new MsrLeapDef();
    defs.append(first);
    defs.append(new MsrLeapDef());
    defs.append(last);
    // Removal closes the gap: the former third definition moves from index 2 to index 1. The
    // removed one loses its parent, as the list no longer owns it.
    std::unique_ptr<MsrLeapDef> taken = defs.remove(0);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(defs.count(), 2);
    EXPECT_EQ(&defs[1], last);
    // The assignment destroys the definition taken before, so first must not be used from here on.
    taken = defs.remove(1);
    EXPECT_EQ(taken.get(), last);
    EXPECT_EQ(defs.count(), 1);
    EXPECT_EQ(defs.capacity(), 8);
    // With one entry left, index 1 is already out of range although the capacity is still 8. The
    // limit is the count, and a refused call must leave the list as it was.
    for (int i : { -1, 1 })
        expectThrowText([&] { (void)defs.remove(i); }, "MsrLeapDefList::remove", true);
    EXPECT_EQ(defs.count(), 1);
}

TEST(MsrLeapLists, CopyKeepsCapacityAndSetsParents)
{
    MsrLeapDefList defs;
    for (int i = 0; i < 3; ++i)
        defs.append(defOf(defPoints()));
    EXPECT_EQ(defs.capacity(), 8);
    MsrLeapDefList copy(defs);
    // The copy takes over the spare room as well as the three entries, and each copied definition
    // must name the new list as its parent, not the source.
    EXPECT_EQ(copy.capacity(), 8);
    EXPECT_EQ(copy.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy[i].parent(), &copy);
        EXPECT_NE(&copy[i], &defs[i]);
    }
    MsrLeapConnectList empty;
    MsrLeapConnectList emptyCopy(empty);
    EXPECT_EQ(emptyCopy.count(), 0);
    EXPECT_EQ(emptyCopy.capacity(), 0);
}

TEST(MsrLeapLists, RoundTripRecomputesTheTransformation)
{
    const Ulv::Trf3 move = moveOf(std::numbers::pi / 2, Ulv::Vec3(1000, 0, 0));
    MsrLeapConnectList list;
    auto four = connectOf(defPoints(), move, { 3, 2, 1, 0 });
    ASSERT_TRUE(four->computeTransformation());
    list.append(four.release());
    // With three points this connection cannot be solved. It checks that such an entry survives
    // the stream and still reports no transformation.
    list.append(connectOf(defPoints(), move, { 0, 1, 2 }).release());
    std::string error;
    auto back = roundTrip(list, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->count(), 2);
    Ulv::Trf3 a, b;
    ASSERT_TRUE(back->operator[](0).transformation(a));
    ASSERT_TRUE(list[0].transformation(b));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            TQN_EXPECT_NEAR(a.m[r][k], b.m[r][k], 1e-12);
    EXPECT_EQ(back->operator[](0).parent(), back.get());
    EXPECT_EQ(back->operator[](0).leapDef()->count(), 4);
    // The variable a still holds the first connection's result here, so this also checks that a
    // refused call resets it to the identity.
    EXPECT_FALSE(back->operator[](1).transformation(a));
    EXPECT_EQ(a.m[0][3], 0.0);

    MsrLeapDefList defs;
    defs.append(defOf(defPoints()));
    auto defsBack = roundTrip(defs, &error);
    ASSERT_TRUE(defsBack) << error;
    ASSERT_EQ(defsBack->count(), 1);
    EXPECT_EQ(defsBack->operator[](0).parent(), defsBack.get());
    EXPECT_EQ(defsBack->operator[](0).getPnt(2).y, 1500.0);
}

TEST(MsrLeapLists, WritingWithoutTheElementTypeFails)
{
    MsrLeapDefList defs;
    defs.append(defOf(defPoints()));
    struct Types : MsrBaseDataDef { // the list without its element class
        Types()
        {
            // The list class is registered but its element class is left out, so the failure must
            // come from writing the array. The caller sees it as empty bytes together with the
            // error text.
            MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrLeapDef" });
            addType<MsrTest::Box<MsrLeapDefList>>("test.Box0");
            addType<MsrLeapDefList>("dravik.tracelon8.MsrLeapDefList");
        }
    } types;
    std::string error;
    EXPECT_TRUE(MsrTest::writeBoxed(types, defs, &error).isEmpty());
    EXPECT_NE(error.find("Cant write array of Persistable"), std::string::npos) << error;
}

namespace {

// A main object that holds both lists, as the measurement does.
class TwoLists : public Ulv::MainPersistable {
public:
    // Both lists belong to this object, whether they were passed in or read from a stream, and the
    // destructor deletes them.
    MsrLeapDefList* defs;
    MsrLeapConnectList* conns;
    TwoLists(MsrLeapDefList* d, MsrLeapConnectList* c)
        : defs(d)
        , conns(c)
    {
    }
    // The field names must be the same here, in definePersistentFields and in
    // writePersistentObject. Members are initialised in the order of their declaration, so the
    // definitions are read before the connections.
    explicit TwoLists(Ulv::PersistentReader& r)
        : defs(r.readOwnedObject<MsrLeapDefList>("LeapDefs"))
        , conns(r.readOwnedObject<MsrLeapConnectList>("LeapConns"))
    {
    }
    ~TwoLists() override
    {
        delete defs;
        delete conns;
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<MsrLeapDefList>("LeapDefs");
        w.addField<MsrLeapConnectList>("LeapConns");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("LeapDefs", defs);
        w.writeObject("LeapConns", conns);
    }
};

struct TwoListTypes : MsrDataDef {
    TwoListTypes()
    {
        if (findByType(typeid(MsrLeapDef)) == nullptr)
            registerLeapTypes(*this);
        addType<TwoLists>("test.TwoLists");
    }
};

} // namespace

TEST(MsrLeapLists, BothListsInOneStreamReadBack)
{
    auto* defs = new MsrLeapDefList();
    defs->append(defOf(defPoints()));
    auto* conns = new MsrLeapConnectList();
    for (int i = 0; i < 2; ++i)
        conns->append(connectOf(defPoints(), moveOf(0.1 * i, Ulv::Vec3(1, 2, 3)), { 0, 1, 2, 3 }).release());
    // Takes over both lists, so the test must not delete them itself.
    TwoLists main(defs, conns);
    TwoListTypes types;
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(types, main, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    TwoListTypes readTypes;
    auto back = MsrTest::readAs<TwoLists>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->conns->count(), 2);
    ASSERT_EQ(back->defs->count(), 1);
    EXPECT_NE(back->conns->operator[](0).leapDef(), &back->defs->operator[](0));
    Ulv::Trf3 t;
    // No connection was solved before writing, yet one read back has a transformation: reading
    // itself runs the solve from the stored points.
    EXPECT_TRUE(back->conns->operator[](1).transformation(t));
}

// The seed corpus of the leap fuzz target: streams this writer makes. With
// TQN_UPDATE_GOLDEN=1 the seeds are written again.
TEST(MsrLeapLists, FuzzSeedsAreCurrent)
{
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/leap_stream";
    struct Seed {
        const char* file;
        bool compressed;
        int connections;
    };
    // The seeds cover a compressed stream, a plain one and one with two empty lists. The
    // definition list gets a single entry as soon as there is a connection, whatever their number.
    const Seed seeds[]
        = { { "two-connections.bin", true, 2 }, { "plain.bin", false, 1 }, { "empty-lists.bin", false, 0 } };
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.file);
        auto* defs = new MsrLeapDefList();
        auto* conns = new MsrLeapConnectList();
        if (seed.connections > 0)
            defs->append(defOf(defPoints()));
        for (int i = 0; i < seed.connections; ++i)
            conns->append(connectOf(defPoints(), moveOf(0.5 * i, Ulv::Vec3(10, 0, 0)), { 1, 0, 3, 2 }).release());
        LeapFuzz::Holder holder(defs, conns);
        LeapFuzz::Types types;
        std::string error;
        const QByteArray bytes = MsrTest::writeMain(types, holder, &error, seed.compressed);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        const auto path = dir / seed.file;
        // Only the exact value 1 rewrites the seeds. The comparison below then reads the new file
        // back.
        const char* update = std::getenv("TQN_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            std::filesystem::create_directories(dir);
            TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));
        }
        const auto stored = TqnTest::readFileBytes(path);
        // The comparison is byte for byte, so the writer must produce the same output on each run,
        // and a deliberate change of the format needs the seeds written again.
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size())), bytes);
        LeapFuzz::Types readTypes;
        auto back = MsrTest::readAs<LeapFuzz::Holder>(readTypes, bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->conns()->count(), seed.connections);
    }
}

// A damaged stream whose connection names, as its own definition, the
// element of the definition list: the connection takes a copy, so that the
// definition is deleted once, whether or not the element names its list as
// parent. The stream is composed field by field.
TEST(MsrLeapLists, ConnectionSharingAListDefinitionIsCopied)
{
    using Main = MsrTest::Bag<20, true>;
    using ConnList = MsrTest::Bag<21>;
    using Conn = MsrTest::Bag<22>;
    using DefList = MsrTest::Bag<23>;
    using Def = MsrTest::Bag<24>;
    // Registers the bags under the names of the real classes, so that the reader takes their
    // hand-made fields for real objects. Each bag has its own number, which makes it a distinct
    // C++ type that can carry its own name. The flag chooses between bags and real classes for the
    // definition and its list.
    struct WriteTypes : MsrBaseDataDef {
        explicit WriteTypes(bool bags)
        {
            MsrDataDef::registerTypesExcept(*this, { "dravik.tracelon8.MsrLeapDef" });
            if (bags) {
                addType<Def>("dravik.tracelon8.MsrLeapDef");
                addType<DefList>("dravik.tracelon8.MsrLeapDefList");
            }
            else {
                addType<MsrLeapDef>("dravik.tracelon8.MsrLeapDef");
                addType<MsrLeapDefList>("dravik.tracelon8.MsrLeapDefList");
            }
            addType<Conn>("dravik.tracelon8.MsrLeapConnect");
            addType<ConnList>("dravik.tracelon8.MsrLeapConnectList");
            addType<Main>("fuzz.LeapHolder");
        }
    };
    // Separate point objects for each list: points shared between lists are
    // another fault, not this one.
    MsrPointList measured;
    MsrPointList defined;
    for (int i = 0; i < 4; ++i) {
        measured.append(kDef[i], -1);
        defined.append(kDef[i], -1);
    }
    // The first set belongs to the connection, the second to the definition. Using the first set
    // for both is what creates the shared points of the third case.
    std::vector<const Ulv::Persistable*> points;
    std::vector<const Ulv::Persistable*> defPointObjects;
    for (int i = 0; i < 4; ++i) {
        points.push_back(&measured[i]);
        defPointObjects.push_back(&defined[i]);
    }

    struct Case {
        const char* name;
        const char* seed;
        bool parentStored;
        // The definition's points are the connection's own, and the connection
        // is read first: its hook solves and copies the definition before the
        // definition's claim of the points fails the read.
        bool sharedPoints;
    };
    const Case cases[] = { { "element names its list", "shared-definition.bin", true, false },
        { "element names no list", "shared-orphan-definition.bin", false, false },
        { "points shared after the solve", "shared-points-after-solve.bin", false, true } };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const bool parentStored = row.parentStored;
        MsrLeapDefList defs;
        defs.append(defOf(defPoints()));
        // The same definition composed field by field, with a null parent.
        DefList bagDefs;
        Def bagDef;
        bagDef.value("ObjName", std::u16string(u"D"))
            .value("Closed", false)
            .value("PtSet", false)
            .objects<MsrPoint>("PtList", row.sharedPoints ? points : defPointObjects)
            .ref<MsrPen>("Pen", nullptr)
            .ref<DefList>("Parent", nullptr);
        bagDefs.objects<Def>("LeapDefLst", { &bagDef });

        ConnList list;
        Conn conn;
        conn.value("ObjName", std::u16string(u"C"))
            .value("Closed", false)
            .value("PtSet", false)
            .objects<MsrPoint>("PtList", points)
            .ref<MsrPen>("Pen", nullptr)
            .ref<ConnList>("Parent", &list);
        Main main;
        // The order of the references decides the order of reading. With shared points the
        // connections go first, so that their solve has happened before the definition claims the
        // same points; in the other cases they follow the definitions.
        if (row.sharedPoints)
            main.ref<ConnList>("LeapConns", &list);
        // The real definition carries its list as parent because append set it, while the bag was
        // given a null parent. In both branches the connection and the definition list refer to
        // the same object.
        if (parentStored) {
            conn.ref<MsrLeapDef>("LeapDef", &defs[0]);
            main.ref<MsrLeapDefList>("LeapDefs", &defs);
        }
        else {
            conn.ref<Def>("LeapDef", &bagDef);
            main.ref<DefList>("LeapDefs", &bagDefs);
        }
        list.objects<Conn>("LeapLst", { &conn });
        if (!row.sharedPoints)
            main.ref<ConnList>("LeapConns", &list);
        // The registry has to match the objects chosen above: real definitions if the parent is
        // stored, bags otherwise.
        WriteTypes types(!parentStored);
        std::string error;
        const QByteArray bytes = MsrTest::writeMain(types, main, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        const auto path = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/leap_stream" / row.seed;
        const char* update = std::getenv("TQN_UPDATE_GOLDEN");
        if (update && std::string(update) == "1")
            TqnTest::writeFileBytes(path, bytes.constData(), static_cast<size_t>(bytes.size()));

        LeapFuzz::Types readTypes;
        auto back = MsrTest::readAs<LeapFuzz::Holder>(readTypes, bytes, &error);
        if (row.sharedPoints) {
            // Refused; what the connection's hook built is given back (the
            // leak check of the sanitizer build holds it to that).
            EXPECT_FALSE(back);
            EXPECT_NE(error.find("has another owner"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->conns()->count(), 1);
        ASSERT_EQ(back->defs()->count(), 1);
        const MsrLeapConnect& c = back->conns()->operator[](0);
        EXPECT_NE(c.leapDef(), &back->defs()->operator[](0));
        // This holds for the orphan case too, where the stream stores a null parent: the list sets
        // itself as parent while it is read.
        EXPECT_EQ(back->defs()->operator[](0).parent(), back->defs());
        Ulv::Trf3 t;
        EXPECT_TRUE(c.transformation(t));
    }
}

} // namespace leap_test
} // namespace
