// The connected element chain: its order along the run, where it stops, which layers it passes
// into, the tolerance of a joint and the closed flag.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "base/geometry/ElemLine.h"
#include "drawing/ConnectedChain.h"
#include "measurement/tests/EditSamples.h"

namespace {
namespace connected_chain_test {

using FieldDrawing::ElementChain;
using Link = ElementChain::Link;

MsrTest::Elems polyline(const std::vector<std::array<double, 2>>& points)
{
    MsrTest::Elems out;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back(MsrTest::line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]));
    return out;
}

Link linkOf(const TqnSD::MsrDataModel& m, int32_t layer, int32_t poly, int32_t element)
{
    return Link { layer, poly, &MsrTest::elemAt(m, layer, poly, element), false };
}

struct Expected {
    int32_t layer;
    int32_t poly;
    int32_t element;
    bool reversed;
};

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
    MsrTest::addDrawnPoly(*m, b, polyline({ { 0, -10 }, { 5, -10 } }));
    // A plane 50 above: its points coincide in the layer's own coordinates, but it lies elsewhere.
    const Ulv::Trf3 raised(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -50);
    TqnSD::MsrLayer& c = MsrTest::addPlanLayer(*m, raised);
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
    high.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(10, 0, 1), Ulv::Vec3(20, 0, 1)));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, std::move(high));
    const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
    EXPECT_EQ(chain.links().size(), 1u);
}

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
    expectLinks(*m, chain, { { 0, 2, 0, false }, { 0, 0, 0, false }, { 0, 1, 0, false } });
}

TEST(ElementChain, ALongRunAcrossLayersComesBackToThePickedElement)
{
    // 400 lines round a circle, 40 to a layer, each layer turned within the plane.
    auto m = MsrTest::newFieldModel();
    const int n = 400;
    const auto vertex = [&](int i) {
        const double a = 2 * 3.141592653589793 * (i % n) / n;
        return Ulv::Vec3(100 * std::cos(a), 100 * std::sin(a), 0);
    };
    for (int k = 0; k < 10; ++k) {
        const double t = 0.7 * k;
        const Ulv::Trf3 plane(std::cos(t), -std::sin(t), 0, k, std::sin(t), std::cos(t), 0, -k, 0, 0, 1, 0);
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m, plane);
        MsrTest::Elems run;
        for (int i = 40 * k; i < 40 * (k + 1); ++i) {
            Ulv::Vec3 a = vertex(i);
            Ulv::Vec3 b = vertex(i + 1);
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
    for (const Row& row : { Row { "not a number", nan, 1 }, Row { "infinite", HUGE_VAL, 1 },
             Row { "far off", 1e300, 2 }, Row { "beyond the cells", 4e13, 2 } }) {
        SCOPED_TRACE(row.name);
        auto m = MsrTest::newFieldModel();
        TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
        MsrTest::Elems a;
        a.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(row.at, 0, 0)));
        MsrTest::Elems b;
        b.push_back(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(row.at, 0, 0), Ulv::Vec3(0, 10, 0)));
        MsrTest::addDrawnPoly(*m, layer, std::move(a));
        MsrTest::addDrawnPoly(*m, layer, std::move(b));
        const ElementChain chain(*m, linkOf(*m, 0, 0, 0));
        EXPECT_EQ(chain.links().size(), row.links);
    }
}

TEST(ElementChain, CollectingRefusesAnElementThatIsNotOfThePoly)
{
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 0, 0 }, { 10, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, polyline({ { 10, 0 }, { 20, 0 } }));
    const Ulv::Elem* second = &MsrTest::elemAt(*m, 0, 1, 0);
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 0, 0, second).empty());
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 1, 0, second).empty());
    EXPECT_TRUE(FieldDrawing::collectConnectedChain(*m, 0, 5, second).empty());
    EXPECT_EQ(FieldDrawing::collectConnectedChain(*m, 0, 1, second).size(), 2u);
}

} // namespace connected_chain_test
} // namespace
