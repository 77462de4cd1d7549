// The pool of display records: equal records become one object, different ones stay side
// by side in key order.

#include <gtest/gtest.h>

#include <memory>

#include "DrawModelSamples.h"
#include "workshop/draw/model/DisplayInfoRegistry.h"

namespace {
namespace display_info_registry_test {

using DrawingModule::DisplayInfoRegistry;
using Info = Tqn::SketchContour::DisplayInfo;

// Profiles from here differ only in the library bytes, the item number and the price; name and
// curve are fixed. A test can therefore vary one property and know that it alone made two records
// equal or different.
Tqn::Profile profile(uint8_t first, int32_t item, const char* price)
{
    Tqn::Profile p;
    p.id.library.fill(first);
    p.id.item = item;
    p.name = "Ogee";
    Tqn::Property property;
    property.name = "Price";
    property.value = Tqn::Value::fromText(price);
    p.properties.push_back(property);
    Tqn::CompositeCurve2D c;
    c.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 0, 20 }));
    p.curves.push_back(c);
    return p;
}

// Copies the profile into an object of its own, so two records made from the same profile never
// share a pointer. The pool can only merge them by comparing contents.
std::shared_ptr<const Info> info(uint32_t colour, const Tqn::Profile* p = nullptr)
{
    auto i = std::make_shared<Info>();
    i->color = colour;
    if (p)
        i->profile = std::make_shared<const Tqn::Profile>(*p);
    return i;
}

TEST(DisplayInfoRegistry, PastingTheSameContourTwiceKeepsOneRecordPerStyle)
{
    DisplayInfoRegistry pool;
    const Tqn::Profile ogee = profile(1, 5, "10");
    for (int paste = 0; paste < 2; ++paste) {
        Tqn::Sketch s;
        Tqn::CompositeCurve2D c;
        c.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
        c.append(Tqn::VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
        auto contour = std::make_shared<Tqn::SketchContour>("a", c, info(0xFF0000FFu, &ogee));
        // The second edge gets another colour and no profile, so each paste brings two styles. Two
        // pastes make four separate records, of which two must remain.
        contour->mutableDisplayInfos()[1] = info(0xFFFF0000u);
        s.contours.push_back(contour);
        pool.unify(s);
    }
    EXPECT_EQ(pool.entries().size(), 2u);
}

TEST(DisplayInfoRegistry, DifferentColoursStaySideBySideInKeyOrder)
{
    DisplayInfoRegistry pool;
    const Tqn::Profile high = profile(9, 1, "10");
    // Records a and c share a profile, so their colours decide between them: 0x0000FF comes before
    // 0xFF0000. Record b is interned second but has no profile, and must move to the front.
    const auto a = pool.intern(info(0xFF0000FFu, &high));
    const auto b = pool.intern(info(0xFF00FF00u));
    const auto c = pool.intern(info(0xFFFF0000u, &high));
    ASSERT_EQ(pool.entries().size(), 3u);
    EXPECT_EQ(pool.entries()[0], b); // no profile: the zero key first
    EXPECT_EQ(pool.entries()[1], a);
    EXPECT_EQ(pool.entries()[2], c);
    // The alpha byte is not part of the colour.
    EXPECT_EQ(pool.intern(info(0x0000FF00u)), b);
}

TEST(DisplayInfoRegistry, AChangedPriceMakesADifferentProfile)
{
    DisplayInfoRegistry pool;
    // Same library id, item and colour; only the price differs, 10 against 12. Comparing ids alone
    // would merge the two.
    const Tqn::Profile first = profile(1, 5, "10");
    const Tqn::Profile dearer = profile(1, 5, "12");
    const auto a = pool.intern(info(0xFF0000FFu, &first));
    const auto b = pool.intern(info(0xFF0000FFu, &dearer));
    EXPECT_NE(a, b);
    ASSERT_EQ(pool.entries().size(), 2u);
    EXPECT_EQ(pool.entries()[1], b);
    // Two records now have the same id and colour, so the search has to go past the first of them
    // to find the dearer one.
    EXPECT_EQ(pool.intern(info(0xFF0000FFu, &dearer)), b);
}

TEST(DisplayInfoRegistry, FindNeedsTheWholeReference)
{
    DisplayInfoRegistry pool;
    const Tqn::Profile ogee = profile(1, 5, "10");
    // The colour is given without alpha and comes back opaque: 0x123456 becomes 0xFF123456.
    const auto added = pool.add(ogee, 0x123456u, { 2, { 4.0, 2.0 } });
    EXPECT_EQ(added->color, 0xFF123456u);
    EXPECT_EQ(added->lineWidth, 2);
    EXPECT_EQ(pool.find(ogee.id), added);
    Tqn::LibraryId neighbour = ogee.id;
    neighbour.item = 6;
    EXPECT_EQ(pool.find(neighbour), nullptr);
    // 5 + 256 is 261, which has the same low byte as 5. A lookup that compared only that byte
    // would wrongly find the profile.
    neighbour.item = 5 + 256;
    EXPECT_EQ(pool.find(neighbour), nullptr);
}

TEST(DisplayInfoRegistry, UnifyCopiesSharedContoursAndCutoutsFirst)
{
    DisplayInfoRegistry pool;
    // Interned first, so every equal record met later must be replaced by this very object.
    const auto kept = pool.intern(info(0xFF0000FFu));
    Tqn::Sketch s = *DrawSamples::rectangleSketch(0, 0, 10, 10);
    auto contour = std::make_shared<Tqn::SketchContour>(*s.contours[0]);
    // Gives each of the four edges a record that equals kept but is a different object.
    for (auto& i : contour->mutableDisplayInfos())
        i = info(0xFF0000FFu);
    s.contours[0] = contour;
    auto cutout = std::make_shared<Tqn::Cutout>();
    cutout->contours->push_back(*contour);
    s.cutouts.push_back(cutout);
    // Copies only the pointers, so both sketches hold the same contour and cutout. If unify wrote
    // into those in place, the change would show up here.
    const Tqn::Sketch before = s;
    pool.unify(s);
    EXPECT_EQ(s.contours[0]->displayInfo(0), kept);
    EXPECT_EQ((*s.cutouts[0]->contours)[0].displayInfo(3), kept);
    EXPECT_NE(before.contours[0]->displayInfo(0), kept);
    EXPECT_NE((*before.cutouts[0]->contours)[0].displayInfo(0), kept);
    std::vector<DisplayInfoRegistry::InfoPtr> target;
    // Delivers one pooled record per edge, four for the rectangle, in the separate list.
    pool.poolContour(*before.contours[0], target);
    ASSERT_EQ(target.size(), 4u);
    EXPECT_EQ(target[2], kept);
}

} // namespace display_info_registry_test
} // namespace
