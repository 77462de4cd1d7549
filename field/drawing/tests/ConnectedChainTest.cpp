// The connected element chain: its order along the run, where it stops, which layers it passes
// into, the tolerance of a joint and the closed flag.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/geometry/ElemLine.h"
#include "drawing/ConnectedChain.h"
#include "measurement/tests/EditSamples.h"

namespace {
namespace connected_chain_test {

using FieldDrawing::ElementChain;
using Link = ElementChain::Link;

// Joins each point to the next, so n points give n - 1 lines and fewer than two give none. The
// last point is not joined to the first: a closed shape must repeat its first point, as the square
// does with five points for four lines.
MsrTest::Elems polyline(const std::vector<std::array<double, 2>>& points)
{
    MsrTest::Elems out;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back(MsrTest::line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]));
    return out;
}

// The link points at the element inside the model, so the model must outlive it. Its reversed flag
// is false: a pick is walked from start to end as drawn.
Link linkOf(const TqnSD::MsrDataModel& m, int32_t layer, int32_t poly, int32_t element)
{
    return Link { layer, poly, &MsrTest::elemAt(m, layer, poly, element), false };
}

// Names an element by its indices, so that a row can be written before the element's address is
// known; expectLinks turns the indices into the address.
struct Expected {
    int32_t layer;
    int32_t poly;
    int32_t element;
    bool reversed;
};

// Compares elements by address, so another line with the same ends does not pass for the expected
// one. The size check comes first and leaves this helper on failure, which keeps the loop from
// indexing past the end of a shorter chain.
void expectLinks(const TqnSD::MsrDataModel& m, const ElementChain& chain, const std::vector<Expected>& expected)
{
    ASSERT_EQ(chain.links().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Link& l = chain.links()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(l.layer, e.layer) << i;
        EXPECT_EQ(l.poly, e.poly) << i;
        EXPECT_EQ(l.element, &MsrTest::elemAt(m, e.layer, e.poly, e.element)) << i;
        EXPECT_EQ(l.reversed, e.reversed) << i;
    }
}

TEST(ElementChain, AClosedSquarePickedAtItsSecondLineRunsOnceRoundInContourOrder)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } }));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 1));
    expectLinks(*m, chain, { { 0, 0, 1, false }, { 0, 0, 2, false }, { 0, 0, 3, false }, { 0, 0, 0, false } });
    EXPECT_TRUE(chain.isClosed());
}

TEST(ElementChain, AnOpenRunPickedInTheMiddlePutsTheBackwardLinksInFront)
{
    struct Row {
        const char* name;
        bool firstDrawnBackwards;
    };
    // The picked line runs from (10, 0) to (20, 0). Its neighbour on the left is drawn once
    // towards (10, 0) and once away from it; both times the chain runs from (0, 0) to (30, 0), and
    // only the link's reversed flag differs.
    for (const Row& row : { Row { "drawn one way", false }, Row { "first line the other way", true } }) {
        SCOPED_TRACE(row.name);
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        // Three polys so that the contour does not join the lines itself.
        MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 20, 0 } }));
        if (row.firstDrawnBackwards)
            MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 0, 0 } }));
        else
            MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
        MsrTest::addDrawnPoly(*m, layer, polyline({ { 20, 0 }, { 30, 0 } }));
        const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
        expectLinks(*m, chain, { { 0, 1, 0, row.firstDrawnBackwards }, { 0, 0, 0, false }, { 0, 2, 0, false } });
        EXPECT_FALSE(chain.isClosed());
    }
}

// Three lines meet at (10, 0). The search takes poly 1 and goes on from its far end (10, 10),
// where nothing meets, so poly 2 stays out although it touches the joint too.
TEST(ElementChain, AtAJointOfThreeTheFirstFoundInLayerPolyAndElementOrderIsTakenAndTheChainDoesNotBranch)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    // Both start at the joint; the end point of a later element would rank after a start of an
    // earlier one, so the first poly wins.
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 10, 10 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 20, 0 } }));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    expectLinks(*m, chain, { { 0, 0, 0, false }, { 0, 1, 0, false } });
    // findNext on its own gives the same neighbour.
    const std::optional<Link> next = chain.findNext(linkOf(*m, 0, 0, 0), false);
    // Must stop the test when nothing was found, because the next line reads through the optional.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->poly, 1);
}

TEST(ElementChain, ACoplanarLayerIsJoinedThroughItsInPlaneTransformAndAnotherPlaneIsNot)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& a = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, a, polyline({ { 0, 0 }, { 10, 0 } }));
    // The same plane turned by 90 degrees and moved: (10, 0) of the first layer is (0, -10) here.
    const Ulv::Trf3 turned(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0);
    TqnSD::MsrLayer& b = MsrTest::addPlanLayer(*m, turned);
    // Read back into the first layer's coordinates this line runs from (10, 0) to (10, 5), so it
    // starts exactly where the first layer's line ends. Comparing the stored numbers alone would
    // find no joint, as (0, -10) is far from (10, 0).
    MsrTest::addDrawnPoly(*m, b, polyline({ { 0, -10 }, { 5, -10 } }));
    // A plane 50 above: its points coincide in the layer's own coordinates, but it lies elsewhere.
    const Ulv::Trf3 raised(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -50);
    TqnSD::MsrLayer& c = MsrTest::addPlanLayer(*m, raised);
    // This line starts at (0, 0) in its own coordinates, the same numbers as the start of the
    // picked line. Without the test for a common plane it would be put in front as a third link.
    MsrTest::addDrawnPoly(*m, c, polyline({ { 0, 0 }, { -10, 0 } }));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    expectLinks(*m, chain, { { 0, 0, 0, false }, { 1, 0, 0, false } });
}

TEST(ElementChain, AGapOfTheToleranceJoinsAndALargerOneDoesNot)
{
    struct Row {
        double gap;
        size_t links;
    };
    // The two gaps bracket the limit: 0.0001 still joins and gives both lines, 0.00011 leaves the
    // picked line alone. The limit itself belongs to the joint, so a strict comparison would not
    // do.
    for (const Row& row : { Row { 0.0001, 2 }, Row { 0.00011, 1 } }) {
        SCOPED_TRACE(row.gap);
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
        MsrTest::addDrawnPoly(*m, layer, polyline({ { 10 + row.gap, 0 }, { 20, 0 } }));
        const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
        EXPECT_EQ(chain.links().size(), row.links);
    }
}

TEST(ElementChain, EndsAreComparedInThreeDimensions)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::Elems high;
    // Seen from above this line begins at (10, 0), where the other one ends, but it lies 1 higher.
    // A comparison of x and y alone would join them and give two links.
    high.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(10, 0, 1), Ulv::Vec3(20, 0, 1)));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, std::move(high));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    EXPECT_EQ(chain.links().size(), 1u);
}

// The circle ends where it starts, so it closes on itself without a neighbour. The element must
// not be taken as its own next link, which would make the chain longer than one.
TEST(ElementChain, AFullCircleIsAClosedChainOfOneLink)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, MsrTest::elems(MsrTest::circle(0, 0, 5)));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    ASSERT_EQ(chain.links().size(), 1u);
    EXPECT_TRUE(chain.isClosed());
}

TEST(ElementChain, ALayerWhosePlaneScalesIsSearchedElementByElement)
{
    // A plane with a scale keeps no distances; its ends are compared one by one, as the chain
    // compares every end.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m, Ulv::Trf3(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 10, 10 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 10 }, { 0, 0 } }));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    // The picked line is the first poly, with the third before it and the second after it. All
    // ends are in the same layer's coordinates, so the scale of the plane plays no part in their
    // distances. The free ends (0, 10) and (10, 10) are 10 apart, so the chain stays open.
    expectLinks(*m, chain, { { 0, 2, 0, false }, { 0, 0, 0, false }, { 0, 1, 0, false } });
}

TEST(ElementChain, ALongRunAcrossLayersComesBackToThePickedElement)
{
    // 400 lines round a circle, 40 to a layer, each layer turned within the plane.
    auto m = MsrTest::newFieldModel();
    const int n = 400;
    // The remainder makes vertex 400 the very same point as vertex 0. Computed from the full angle
    // instead, the last point could differ from the first by rounding.
    const auto vertex = [&](int i) {
        const double a = 2 * 3.141592653589793 * (i % n) / n;
        return Ulv::Vec3(100 * std::cos(a), 100 * std::sin(a), 0);
    };
    for (int k = 0; k < 10; ++k) {
        const double t = 0.7 * k;
        // A turn by 0.7 k radians about z and a shift by (k, -k). The z row is left alone, so all
        // ten layers share one plane while their stored coordinates differ.
        const Ulv::Trf3 plane(std::cos(t), -std::sin(t), 0, k, std::sin(t), std::cos(t), 0, -k, 0, 0, 1, 0);
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m, plane);
        MsrTest::Elems run;
        for (int i = 40 * k; i < 40 * (k + 1); ++i) {
            Ulv::Vec3 a = vertex(i);
            Ulv::Vec3 b = vertex(i + 1);
            // Points are stored in the layer's own coordinates. The last vertex of one layer and
            // the first of the next are the same point on the circle but are stored as different
            // numbers, so the chain can pass between them only by mapping one layer into the
            // other.
            a.transform(plane);
            b.transform(plane);
            run.push_back(std::make_unique<Ulv::Elem_Line>(a, b));
        }
        MsrTest::addDrawnPoly(*m, layer, std::move(run));
    }
    const ElementChain chain(*m, linkOf(*m, 3, 0, 5));
    ASSERT_EQ(chain.links().size(), 400u);
    EXPECT_EQ(chain.links()[0].element, &MsrTest::elemAt(*m, 3, 0, 5));
    EXPECT_EQ(chain.links()[35].layer, 4);
    EXPECT_EQ(chain.links()[35].element, &MsrTest::elemAt(*m, 4, 0, 0));
}

TEST(ElementChain, PointsThatAreNotFiniteMeetNothingAndFarOffPointsStillMeet)
{
    struct Row {
        const char* name;
        double at;
        size_t links;
    };
    const double nan = std::nan("");
    // A distance to a point that is not a number is itself not a number, and infinity minus
    // infinity is none either, so no comparison with the tolerance holds and only the picked line
    // remains. Equal finite coordinates are 0 apart however large they are, so those rows give two
    // links.
    for (const Row& row : { Row { "not a number", nan, 1 }, Row { "infinite", HUGE_VAL, 1 },
             Row { "far off", 1e300, 2 }, Row { "beyond the cells", 4e13, 2 },
             // Where the cell numbers stop being exact, on either side of the origin.
             Row { "at the cell limit", 0x1p49, 2 }, Row { "just within the cell limit", 0x1p49 - 0.25, 2 },
             Row { "at the negative cell limit", -0x1p49, 2 },
             Row { "just beyond the negative cell limit", -0x1p49 - 0.25, 2 } }) {
        SCOPED_TRACE(row.name);
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        MsrTest::Elems a;
        // The two lines share only the point at row.at. Their other ends, (0, 0) and (0, 10), are
        // 10 apart, so the count depends on that one joint alone.
        a.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(row.at, 0, 0)));
        MsrTest::Elems b;
        b.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(row.at, 0, 0), Ulv::Vec3(0, 10, 0)));
        MsrTest::addDrawnPoly(*m, layer, std::move(a));
        MsrTest::addDrawnPoly(*m, layer, std::move(b));
        const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
        EXPECT_EQ(chain.links().size(), row.links);
    }
}

TEST(ElementChain, ALayerWhosePlaneIsADerivativeTransformIsNotJoinedAndThePickStillSucceeds)
{
    // Picked in either layer: the ends meet, but the derivative plane is no plane to meet in.
    for (const int32_t picked : { 0, 1 }) {
        SCOPED_TRACE(picked);
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& plan = MsrTest::addPlanLayer(*m);
        Ulv::Trf3 derivative;
        derivative.isDerivative = true;
        TqnSD::MsrLayer& odd = MsrTest::addPlanLayer(*m, derivative);
        MsrTest::Elems a;
        a.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));
        a.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(1, 0, 0), Ulv::Vec3(1, 1, 0)));
        MsrTest::Elems b;
        b.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(1, 1, 0), Ulv::Vec3(2, 1, 0)));
        MsrTest::addDrawnPoly(*m, plan, std::move(a));
        MsrTest::addDrawnPoly(*m, odd, std::move(b));
        std::vector<FieldDrawing::ChainEntry> links;
        // The assignment stands inside the macro so that the links can be checked afterwards; if
        // the call throws, the list stays empty and the count below fails as well.
        EXPECT_NO_THROW(links = FieldDrawing::collectConnectedChain(*m, picked, 0, &MsrTest::elemAt(*m, picked, 0, 0)));
        // The plain layer still joins its own two lines at (1, 0), and the other layer gives just
        // its picked line. Neither crosses over at (1, 1), where the stored ends coincide.
        EXPECT_EQ(links.size(), picked == 0 ? 2u : 1u);
        for (const FieldDrawing::ChainEntry& link : links)
            EXPECT_EQ(link.layer, picked);
    }
}

// The ranking the chain defines, by a plain scan of every end of the measurement.
std::optional<Link> scanNext(const TqnSD::MsrDataModel& m, const Link& from, bool atStart)
{
    // Picks the end of the element that lies on the asked side of the link as walked. With atStart
    // false, a link that is not reversed gives the end point and a reversed one gives the start
    // point; with atStart true it is the other way round.
    const Ulv::Vec3& p = atStart == from.reversed ? from.element->getEndPnt() : from.element->getStartPnt();
    const TqnSD::MsrLayer& own = m.layers()[from.layer];
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        const TqnSD::MsrLayer& layer = m.layers()[i];
        Ulv::Vec3 q = p;
        // Within its own layer the point is used as it is. No plane test is asked there, so
        // elements of a layer with a singular or scaled plane can still meet each other.
        if (i != from.layer) {
            Ulv::Trf2 map;
            if (!layer.isSamePlane(own.planeTransformation()) || !own.composeTransform(layer, map))
                continue;
            // The map between two layers of one plane acts on x and y only, so z is carried over
            // unchanged and still counts in the distance.
            Ulv::Vec2 plan(p.x, p.y, p.isDerivative);
            map.apply(plan);
            q = Ulv::Vec3(plan.x, plan.y, p.z);
        }
        for (int32_t j = 0; j < layer.count(); ++j) {
            auto& contour = const_cast<Ulv::Contour&>(*layer[j].contour());
            for (auto it = contour.begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                // The element lies at distance 0 from its own end, so without this it could be
                // found as its own neighbour.
                if (e == from.element)
                    continue;
                // The start is tried before the end of the same element, and the first hit in
                // layer, poly and element order wins, even if a later end is nearer. Going
                // forward, an element met at its start runs as drawn; going backward, it must be
                // reversed so that its start becomes the side that touches.
                if (e->getStartPnt().distance(q) <= FieldDrawing::kChainTolerance)
                    return Link { i, j, e, atStart };
                if (e->getEndPnt().distance(q) <= FieldDrawing::kChainTolerance)
                    return Link { i, j, e, !atStart };
            }
        }
    }
    return std::nullopt;
}

// Walks forward from the pick first, then backward, and returns the backward links in turned order
// followed by the forward ones. The backward walk needs the finished forward run, both to see
// whether the loop has closed and to leave out elements already used.
std::vector<Link> scanChain(const TqnSD::MsrDataModel& m, const Link& first)
{
    std::vector<Link> forward { first };
    // Sees the forward links through the reference, including those added later. The backward ones
    // are passed in because that list does not exist yet when the forward walk runs.
    const auto inChain = [&](const Link& l, const std::vector<Link>& more) {
        for (const Link& o : forward)
            if (o.sameElement(l))
                return true;
        for (const Link& o : more)
            if (o.sameElement(l))
                return true;
        return false;
    };
    const auto point = [](const Link& l, bool atStart) {
        return atStart == l.reversed ? l.element->getEndPnt() : l.element->getStartPnt();
    };
    while (std::optional<Link> n = scanNext(m, forward.back(), false)) {
        // Ends the walk at once instead of trying the end that ranks next. As no element is taken
        // twice, the loop finishes after at most as many steps as the measurement has elements.
        if (inChain(*n, {}))
            break;
        forward.push_back(*n);
    }
    std::vector<Link> backward;
    // Goes on only while the two outer ends of the chain are apart, so a run closed by the forward
    // walk gets nothing in front. If the distance is not a number the comparison is false and the
    // walk ends too.
    while (point(forward.back(), false).distance(point(backward.empty() ? forward.front() : backward.back(), true))
        > FieldDrawing::kChainTolerance) {
        std::optional<Link> n = scanNext(m, backward.empty() ? forward.front() : backward.back(), true);
        if (!n || inChain(*n, backward))
            break;
        backward.push_back(*n);
    }
    std::vector<Link> out(backward.rbegin(), backward.rend());
    out.insert(out.end(), forward.begin(), forward.end());
    return out;
}

// Every element of the measurement picked in turn: each step found from it, either way and
// passed either way, and its whole chain, as the plain scan finds them.
void expectEveryPickRanksAsAScan(const TqnSD::MsrDataModel& m)
{
    for (int32_t layer = 0; layer < m.layers().count(); ++layer) {
        for (int32_t poly = 0; poly < m.layers()[layer].count(); ++poly) {
            const int32_t count = m.layers()[layer][poly].contour()->elementCount();
            for (int32_t element = 0; element < count; ++element) {
                SCOPED_TRACE(testing::Message() << layer << " " << poly << " " << element);
                const Link first = linkOf(m, layer, poly, element);
                const ElementChain chain(m, first);
                // Tries all four pairs of side and direction, since the flag decides which end
                // counts as the start. With the flag set, asking for the start must search from
                // the element's end point.
                for (bool atStart : { false, true }) {
                    for (bool reversed : { false, true }) {
                        Link from = first;
                        from.reversed = reversed;
                        const std::optional<Link> expected = scanNext(m, from, atStart);
                        const std::optional<Link> found = chain.findNext(from, atStart);
                        // Has to stop here on a mismatch, because the result of the chain is read
                        // below whenever the scan found something.
                        ASSERT_EQ(found.has_value(), expected.has_value());
                        if (expected) {
                            EXPECT_TRUE(found->sameElement(*expected));
                            EXPECT_EQ(found->reversed, expected->reversed);
                        }
                    }
                }
                // Right single steps do not prove the whole chain right: where it stops, how it
                // closes and the order of the backward links are checked only here.
                const std::vector<Link> expected = scanChain(m, first);
                ASSERT_EQ(chain.links().size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_TRUE(chain.links()[i].sameElement(expected[i])) << i;
                    EXPECT_EQ(chain.links()[i].reversed, expected[i].reversed) << i;
                }
            }
        }
    }
}

void expectTangleRanksAsAScan(const std::array<std::array<double, 2>, 6>& joints)
{
    auto m = MsrTest::newFieldModel();
    const double t = 0.4;
    const Ulv::Trf3 turned(std::cos(t), -std::sin(t), 0, 3.0, std::sin(t), std::cos(t), 0, -2.0, 0, 0, 1, 0);
    const Ulv::Trf3 raised(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5);
    const std::array<Ulv::Trf3, 3> planes { Ulv::Trf3(), turned, raised };
    // Offsets below, at and just above the tolerance of 0.0001, and others around 0.005, half of a
    // hundredth, where a point can fall on either side of a cell border.
    const std::array<double, 9> offsets { 0.0, 0.00005, 0.0001, 0.00011, -0.00009, 0.004999, 0.005, 0.005001, -0.0001 };
    uint32_t seed = 12345;
    const auto next = [&] {
        // The seed is fixed and unsigned arithmetic wraps without error, so a failure can be
        // repeated. The low eight bits are dropped because in a generator of this kind they repeat
        // after few steps.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const auto at = [&](int32_t joint, int32_t offset, const Ulv::Trf3& plane) {
        const auto& j = joints[static_cast<size_t>(joint)];
        const double d = offsets[static_cast<size_t>(offset)];
        // The shift goes along both axes, so the distance from the joint is about 1.118 times d:
        // 0.00005 gives 0.000056, within the tolerance, while 0.00009 gives 0.0001006, just beyond
        // it.
        Ulv::Vec3 v(j[0] + d, j[1] - d / 2, 0);
        v.transform(plane);
        return v;
    };
    // Three layers of three polys with six lines each make 54 lines, whose 108 ends share six
    // joints, 18 to a joint on average. With so many candidates the ranking decides nearly each
    // step.
    for (size_t layer = 0; layer < planes.size(); ++layer) {
        TqnSD::MsrLayer& l = MsrTest::addPlanLayer(*m, planes[layer]);
        for (int32_t poly = 0; poly < 3; ++poly) {
            MsrTest::Elems run;
            for (int32_t k = 0; k < 6; ++k) {
                const auto a = static_cast<int32_t>(next() % joints.size());
                auto b = static_cast<int32_t>(next() % joints.size());
                // Moves on to the next joint, from the last one to the first, so that a line does
                // not begin and end at the same joint.
                if (b == a)
                    b = (a + 1) % static_cast<int32_t>(joints.size());
                // The language leaves open which of the two offsets is drawn first. No expected
                // chain is written down, the scan works it out from the model as built, so the
                // check holds for either order.
                run.push_back(std::make_unique<Ulv::Elem_Line>(
                    at(a, static_cast<int32_t>(next() % offsets.size()), planes[layer]),
                    at(b, static_cast<int32_t>(next() % offsets.size()), planes[layer])));
            }
            MsrTest::addDrawnPoly(*m, l, std::move(run));
        }
    }
    expectEveryPickRanksAsAScan(*m);
}

TEST(ElementChain, EveryStepRanksAsAScanOfEveryEndWithJointsOnCellBordersAndGapsAtTheTolerance)
{
    // A tangle of short lines between a few joints placed at and around the borders of any grid
    // of a hundredth, a tenth, a quarter or an eighth of a millimetre, with ends off a joint by
    // about the tolerance, over two coplanar layers (one turned and moved) and a third plane that
    // must never join.
    using Joints = std::array<std::array<double, 2>, 6>;
    for (const Joints& joints :
        { Joints { { { 0, 0 }, { 1.005, 0 }, { 1.005, 0.995 }, { 0.0049, 1.0 }, { 2.01, 0.5 }, { -0.995, -0.005 } } },
            Joints { { { 0.05, 0.15 }, { -0.05, 1.05 }, { 1.0499, 0.0501 }, { 0.25, -0.35 }, { 0.05, 0.05 },
                { 0.9501, 0.95 } } },
            Joints { { { 0.125, -0.125 }, { 0.375, 0.12501 }, { -0.12499, 0.625 }, { 0.0625, 0.1875 },
                { 1.125, 1.12499 }, { -0.375, -0.0625 } } } })
        expectTangleRanksAsAScan(joints);
}

TEST(ElementChain, RunsThroughSharedJointsRankAsAScanOfEveryEnd)
{
    // Polylines wandering over a few joints, some drawn backwards: most joints are the very start
    // of the next element at the end of the one before, many also an end of another poly or
    // layer that ranks before it, and some lie on a border of a grid of a quarter millimetre.
    struct Row {
        const char* name;
        Ulv::Trf3 second;
    };
    const double t = 0.9;
    for (const Row& row :
        { Row { "level planes",
              Ulv::Trf3(std::cos(t), -std::sin(t), 0, 0.3, std::sin(t), std::cos(t), 0, -0.7, 0, 0, 1, 0) },
            Row { "tilted planes", Ulv::Trf3(1, 0, 0, 0.5, 0, 0, -1, 0, 0, 1, 0, 0.25) } }) {
        SCOPED_TRACE(row.name);
        auto m = MsrTest::newFieldModel();
        const std::array<std::array<double, 2>, 5> joints { { { 0, 0 }, { 0.125, 5 }, { 5, 0.375 }, { 5, 5 },
            { 2.5, -0.125 } } };
        uint32_t seed = 777;
        const auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        // The tilted plane turns y into the layer's z: the joint (5, 5) is stored as (5.5, 0,
        // 5.25). Its elements therefore differ in z, which the level row never shows.
        for (const Ulv::Trf3& plane : { Ulv::Trf3(), row.second }) {
            TqnSD::MsrLayer& l = MsrTest::addPlanLayer(*m, plane);
            for (int32_t poly = 0; poly < 3; ++poly) {
                std::vector<size_t> walk { next() % joints.size() };
                // Draws again when the same joint comes twice in a row, so the walk has six joints
                // and gives five lines, none of zero length. A joint may still come back later,
                // which makes the run cross itself.
                while (walk.size() < 6) {
                    const size_t j = next() % joints.size();
                    if (j != walk.back())
                        walk.push_back(j);
                }
                MsrTest::Elems run;
                for (size_t k = 0; k + 1 < walk.size(); ++k) {
                    Ulv::Vec3 a(joints[walk[k]][0], joints[walk[k]][1], 0);
                    Ulv::Vec3 b(joints[walk[k + 1]][0], joints[walk[k + 1]][1], 0);
                    a.transform(plane);
                    b.transform(plane);
                    // The second poly of a layer has every line drawn the other way: no start of
                    // it is the end before it.
                    if (poly == 1)
                        std::swap(a, b);
                    run.push_back(std::make_unique<Ulv::Elem_Line>(a, b));
                }
                MsrTest::addDrawnPoly(*m, l, std::move(run));
            }
        }
        expectEveryPickRanksAsAScan(*m);
    }
}

TEST(ElementChain, LayersOfEveryKindOfPlaneJoinAsTheLayersOwnPlaneTestsSay)
{
    // The same square in every layer, its points in each layer's plane; the scan asks the layers
    // themselves which of them share a plane and how one maps into another.
    const double t = 0.7;
    // The singular plane drops y, so the four corners fall in pairs on (0, 0) and (1, 0) and some
    // lines have no length. The plane that is not finite puts each x at infinity, where no two
    // ends meet.
    const Ulv::Trf3 plans[] = {
        Ulv::Trf3(),
        Ulv::Trf3(std::cos(t), -std::sin(t), 0, 4, std::sin(t), std::cos(t), 0, -3, 0, 0, 1, 0), // turned, moved
        Ulv::Trf3(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0), // turned over
        Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -2), // raised
        Ulv::Trf3(1, 0, 0, 0.5, 0, 0, -1, 0, 0, 1, 0, 0.25), // tilted
        Ulv::Trf3(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0), // scaled
        Ulv::Trf3(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0), // singular
        Ulv::Trf3(1, 0, 0, HUGE_VAL, 0, 1, 0, 0, 0, 0, 1, 0), // not finite
    };
    const std::array<Ulv::Vec3, 4> square { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0), Ulv::Vec3(1, 1, 0),
        Ulv::Vec3(0, 1, 0) };
    auto m = MsrTest::newFieldModel();
    int32_t k = 0;
    for (const Ulv::Trf3& plane : plans) {
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m, plane);
        MsrTest::Elems sides;
        // Each layer draws the square from another corner, every other one the other way round.
        for (int32_t i = 0; i < 3; ++i) {
            const auto corner = [&](int32_t c) {
                // Starts at corner k and steps forwards for even k, backwards for odd k. The 8
                // keeps the sum from going negative, as the remainder would then be negative too
                // and no index. For k = 1 the corners are 1, 0, 3, 2.
                Ulv::Vec3 v = square[static_cast<size_t>(((k % 2 == 0 ? c : -c) + k + 8) % 4)];
                v.transform(plane);
                return v;
            };
            sides.push_back(std::make_unique<Ulv::Elem_Line>(corner(i), corner(i + 1)));
        }
        MsrTest::addDrawnPoly(*m, layer, std::move(sides));
        ++k;
    }
    expectEveryPickRanksAsAScan(*m);
}

TEST(ElementChain, ATwinJointGivesWayToAnEndOfBetterRank)
{
    // The run of the second poly passes through (10, 0), where the single line of the first poly
    // ends: that end ranks first, whichever way the run is walked.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 10 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 }, { 20, 0 } }));
    // Going forward from (10, 0) the single line is met at its end, so it is walked in reverse to
    // (10, 10), where the chain stops. The second line of the picked poly is left out although it
    // directly follows in the contour.
    const ElementChain before(*m, linkOf(*m, 0, 1, 0));
    expectLinks(*m, before, { { 0, 1, 0, false }, { 0, 0, 0, true } });
    // Going backward from (10, 0) the same line is found, but now it leads towards the joint as
    // drawn, so it is not reversed.
    const ElementChain after(*m, linkOf(*m, 0, 1, 1));
    expectLinks(*m, after, { { 0, 0, 0, false }, { 0, 1, 1, false } });
}

TEST(ElementChain, ChainsAliveTogetherAndOneAfterAnotherOfALargerMeasurementKeepTheirOwnLinks)
{
    // Each chain files the ends in arrays a thread keeps for the next one.
    auto small = MsrTest::newFieldModel();
    MsrTest::addDrawnPoly(*small, MsrTest::addPlanLayer(*small), polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    auto large = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*large);
    MsrTest::addDrawnPoly(*large, layer, polyline({ { 5, 5 }, { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*large, layer, polyline({ { 10, 0 }, { 20, 0 }, { 20, 20 }, { 0, 20 } }));
    {
        // Both chains are built before either is checked: if the first still read from the shared
        // arrays, building the second would spoil its links.
        const ElementChain first(*small, linkOf(*small, 0, 0, 0));
        const ElementChain second(*large, linkOf(*large, 0, 1, 0));
        expectLinks(*small, first, { { 0, 0, 0, false }, { 0, 0, 1, false } });
        expectLinks(*large, second,
            { { 0, 0, 0, false }, { 0, 0, 1, false }, { 0, 1, 0, false }, { 0, 1, 1, false }, { 0, 1, 2, false } });
    }
    // The larger measurement comes first each time, so the smaller one follows a fuller use of the
    // arrays. An end left over from before would show as an extra or wrong link.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const ElementChain chain(*large, linkOf(*large, 0, 0, 1));
        EXPECT_EQ(chain.links().size(), 5u);
        const ElementChain again(*small, linkOf(*small, 0, 0, 1));
        expectLinks(*small, again, { { 0, 0, 0, false }, { 0, 0, 1, false } });
    }
}

TEST(ElementChain, CollectingRefusesAnElementThatIsNotOfThePoly)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 20, 0 } }));
    const Ulv::Elem* second = &MsrTest::elemAt(*m, 0, 1, 0);
    // The element belongs to poly 1. Named under poly 0, under a layer that does not exist or
    // under a poly that does not exist, it gives an empty list instead of a chain; with the right
    // indices it gives both lines.
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 0, 0, second).empty());
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 1, 0, second).empty());
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 0, 5, second).empty());
    EXPECT_EQ(FieldDrawing::collectConnectedChain(*m, 0, 1, second).size(), 2u);
    // An element of no contour at all, lying where the others meet.
    const Ulv::Elem_Line stray(Ulv::Vec3(10, 0, 0), Ulv::Vec3(10, 5, 0));
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 0, 1, &stray).empty());
}

} // namespace connected_chain_test
} // namespace
