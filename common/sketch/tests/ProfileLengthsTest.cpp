// Edge length per profile of a sketch, and the field program's curve distance
// and squared length.

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "KernelTestSupport.h"
#include "sketch/Cutout.h"
#include "sketch/ProfileLengths.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"

namespace {
namespace profile_lengths_test {

using namespace Tqn;

// Each call makes a new object, so two profiles of the same name still differ as map keys.
std::shared_ptr<const Profile> named(const char* name)
{
    auto p = std::make_shared<Profile>();
    p->name = name;
    return p;
}

// The record is new on each call, while the profile inside it stays shared between edges.
SketchContour::DisplayInfoPtr carrying(const std::shared_ptr<const Profile>& profile)
{
    auto info = std::make_shared<SketchContour::DisplayInfo>();
    info->profile = profile;
    return info;
}

TEST(ProfileLengths, NoProfilesNoEntries)
{
    Sketch s;
    // The edge has length but no profile, so it must not create an entry.
    s.addContour("a", CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 10, 0 })));
    EXPECT_TRUE(profileLengths(s).empty());
}

TEST(ProfileLengths, SharedObjectsAddUpNamesDoNotMerge)
{
    const auto bullnose = named("Bullnose");
    const auto twin = named("Bullnose");
    Sketch s;
    auto outline = std::make_shared<SketchContour>();
    outline->appendCurve(VariantCurve2D::line({ 0, 0 }, { 100, 0 }), carrying(bullnose));
    // An edge without a record adds its 50 to no profile.
    outline->appendCurve(VariantCurve2D::line({ 100, 0 }, { 100, 50 }), nullptr);
    outline->appendCurve(VariantCurve2D::line({ 100, 50 }, { 0, 50 }), carrying(bullnose));
    outline->appendCurve(VariantCurve2D::line({ 0, 50 }, { 0, 0 }), carrying(twin));
    s.contours.push_back(outline);
    // A cutout's edges count too: an arc of radius 100 sweeping -pi/2 is 50 pi.
    auto cutout = std::make_shared<Cutout>();
    SketchContour hole;
    hole.appendCurve(VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, -std::numbers::pi / 2), carrying(twin));
    cutout->contours->push_back(hole);
    s.cutouts.push_back(cutout);
    const ProfileLengths lengths = profileLengths(s);
    ASSERT_EQ(lengths.size(), 2u);
    // The two long edges give 100 + 100. The twin gets the left edge's 50 plus the cutout's arc,
    // whose negative sweep must still count as a positive length.
    EXPECT_NEAR(lengths.at(bullnose), 200.0, 1e-12);
    EXPECT_NEAR(lengths.at(twin), 50.0 + 50.0 * std::numbers::pi, 1e-9);
}

TEST(CurveMeasures, DistanceToChainAndSquaredLength)
{
    const std::vector<VariantCurve2D> segment { VariantCurve2D::line({ 0, 0 }, { 10, 0 }) };
    EXPECT_NEAR(distanceToChain({ 5, 3 }, segment), 3.0, 1e-12);
    // Beyond the segment's end the nearest point is (10, 0), so the distance is the root of 3 * 3
    // + 4 * 4. The point above has its foot inside the segment.
    EXPECT_NEAR(distanceToChain({ 13, 4 }, segment), 5.0, 1e-12);
    const VariantCurve2D quarter = VariantCurve2D::arc({ 5, 0 }, { 0, 0 }, std::numbers::pi / 2);
    std::vector<VariantCurve2D> chain { quarter };
    // The arc has radius 5 about the origin, so (7, 0) is 2 away from its start. Adding a farther
    // curve next must leave this minimum unchanged.
    EXPECT_NEAR(distanceToChain({ 7, 0 }, chain), 2.0, 1e-12);
    chain.push_back(VariantCurve2D::line({ 50, 50 }, { 60, 50 }));
    EXPECT_NEAR(distanceToChain({ 7, 0 }, chain), 2.0, 1e-12);
    // An empty chain answers with the largest double, so it never wins a search for the nearest
    // chain.
    EXPECT_EQ(distanceToChain({ 7, 0 }, std::vector<VariantCurve2D> {}), std::numeric_limits<double>::max());
    // A full turn at radius 1 is 2 pi long, squared 4 pi * pi.
    const VariantCurve2D circle = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 2 * std::numbers::pi);
    EXPECT_NEAR(squaredLength(circle), 4 * std::numbers::pi * std::numbers::pi, 1e-12);
    EXPECT_EQ(squaredLength(VariantCurve2D::line({ 3, 3 }, { 3, 3 })), 0.0);
    EXPECT_NEAR(squaredLength(VariantCurve2D::line({ 0, 0 }, { 3, 4 })), 25.0, 1e-12);
}

} // namespace profile_lengths_test
} // namespace
