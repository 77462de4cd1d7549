// Library identities, numbered names, copy on write of sketch parts and the sketch contour.

#include <cmath>
#include <string>
#include <vector>

#include "SketchTestSupport.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/IndexedName.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Sketch.h"

namespace {
namespace sketch_model_test {

using namespace Tqn;

namespace {

// The sixteen library bytes run from 0xA0 to 0xAF, one distinct value per position, so a dropped,
// shifted or swapped byte shows up in the comparisons. Ids from two calls differ in the item
// alone.
LibraryId sampleId(int32_t item)
{
    LibraryId id;
    for (size_t i = 0; i < id.library.size(); ++i)
        id.library[i] = static_cast<uint8_t>(0xA0 + i);
    id.item = item;
    return id;
}

// Corners run counter-clockwise from the lower left. The chain is closed, so four points give four
// curves, the fourth leading back to the start.
CompositeCurve2D square(double x0, double y0, double side)
{
    const Point2D pts[] = { { x0, y0 }, { x0 + side, y0 }, { x0 + side, y0 + side }, { x0, y0 + side } };
    return CompositeCurve2D::polyline(pts, true);
}

// Makes a new object on every call. The tests compare records by pointer, so two calls with the
// same colour still give different records.
SketchContour::DisplayInfoPtr info(uint32_t color)
{
    auto i = std::make_shared<SketchContour::DisplayInfo>();
    i->color = color;
    return i;
}

} // namespace

// The form is 20 bytes: the 16 library bytes in order, then the item with its lowest byte first.
// Item 0x12345678 ends in 78 56 34 12, and -1 in four FF bytes.
TEST(LibraryId, ByteFormPacksItemLittleEndian)
{
    const struct {
        int32_t item;
        uint8_t bytes[4];
    } rows[]
        = { { 1, { 0x01, 0, 0, 0 } }, { -1, { 0xFF, 0xFF, 0xFF, 0xFF } }, { 0x12345678, { 0x78, 0x56, 0x34, 0x12 } } };
    for (const auto& row : rows) {
        const QByteArray b = sampleId(row.item).toByteArray();
        ASSERT_EQ(b.size(), 20);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(static_cast<uint8_t>(b[i]), 0xA0 + i);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<uint8_t>(b[16 + i]), row.bytes[i]) << row.item;
        EXPECT_EQ(LibraryId::fromByteArray(b), sampleId(row.item));
    }
    // Ids of one library share their first 16 bytes, whatever the item.
    EXPECT_EQ(sampleId(1).toByteArray().left(16), sampleId(2).toByteArray().left(16));
    EXPECT_EQ(LibraryId().toByteArray(), QByteArray(20, '\0'));
}

// Lengths just below and just above 20 are tried. The bytes are non-zero, so reading even part of
// them would give something other than the default id.
TEST(LibraryId, OtherLengthsReadAsTheZeroIdentity)
{
    for (const QByteArray& bytes : { QByteArray(), QByteArray(19, '\x5'), QByteArray(21, '\x5') })
        EXPECT_EQ(LibraryId::fromByteArray(bytes), LibraryId()) << bytes.size();
}

TEST(LibraryId, XmlUsesUpperCaseHexAndRefusesOtherTexts)
{
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "item");
    xmlWriteLibraryRef(doc, root, sampleId(-7));
    EXPECT_EQ(xmlValue(xmlChild(root, "libraryId")), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
    EXPECT_EQ(xmlValue(xmlChild(root, "itemId")), "-7");
    EXPECT_EQ(xmlReadLibraryRef(root), sampleId(-7));

    // In turn: lower-case digits, too few digits, two digits too many, and a letter outside the
    // hex range in an otherwise well-formed text.
    for (const char* bad : { "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf", "A0A1", "A0A1A2A3A4A5A6A7A8A9AAABACADAEAFFF",
             "G0A1A2A3A4A5A6A7A8A9AAABACADAEAF" }) {
        XmlDocument d;
        XmlNode* r = xmlAppendChild(d, &d, "item");
        xmlWriteString(d, xmlAppendChild(d, r, "libraryId"), bad);
        // The item number is valid, so the refusal can come only from the library text.
        xmlWriteInt(d, xmlAppendChild(d, r, "itemId"), 1);
        try {
            (void)xmlReadLibraryRef(r);
            // Reached only if the read returned without throwing.
            ADD_FAILURE() << bad;
        }
        catch (const XmlReadError& e) {
            EXPECT_EQ(e.expected(), kXmlHex16Pattern) << bad;
        }
    }
}

// Only index 1 loses its number: -2 still gives "Part -2", and the always flag turns "Part" into
// "Part 1".
TEST(IndexedName, NumberIsLeftOutForTheFirstUnlessAlwaysWanted)
{
    const struct {
        int32_t index;
        bool always;
        const char* text;
    } rows[] = { { 1, false, "Part" }, { 3, false, "Part 3" }, { -2, false, "Part -2" }, { 1, true, "Part 1" } };
    for (const auto& row : rows) {
        IndexedName n;
        n.base = "Part";
        n.separator = ' ';
        n.index = row.index;
        n.always = row.always;
        EXPECT_EQ(n.text(), row.text);
    }
}

TEST(CopyOnWrite, CopiedSketchKeepsItsCutoutWhenTheCopyChanges)
{
    Sketch first;
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->push_back(SketchContour("hole", square(0, 0, 1), nullptr));
    first.cutouts.push_back(cutout);

    // Copies the pointers, not the cutouts, so both sketches hold the same Cutout until one of
    // them is detached.
    Sketch copy = first;
    Cutout& mine = detach(copy.cutouts[0]);
    // The cutout and its contour list are shared separately. Detaching the cutout copies only the
    // holder of the list, so the list needs its own detach or the new contour would also appear in
    // the first sketch.
    detach(mine.contours).push_back(SketchContour("more", square(2, 2, 1), nullptr));
    EXPECT_EQ(first.cutouts[0]->contours->size(), 1u);
    EXPECT_EQ(copy.cutouts[0]->contours->size(), 2u);
    EXPECT_NE(first.cutouts[0], copy.cutouts[0]);

    // A sketch that shares nothing is changed in place.
    const Cutout* before = copy.cutouts[0].get();
    const CutoutContours* list = copy.cutouts[0]->contours.get();
    detach(detach(copy.cutouts[0]).contours).push_back(SketchContour());
    EXPECT_EQ(copy.cutouts[0].get(), before);
    EXPECT_EQ(copy.cutouts[0]->contours.get(), list);
}

TEST(SketchContour, EmptyChainHasAValidEmptyBox)
{
    const SketchContour a;
    EXPECT_TRUE(a.hasValidBox());
    EXPECT_TRUE(a.boundingBox().isEmpty());
    const SketchContour b("b", CompositeCurve2D {}, info(1));
    EXPECT_TRUE(b.hasValidBox());
    const BoundingBox2D box = b.boundingBox();
    // The empty box is stored inverted, with its minimum above its maximum, so a test for a
    // zero-sized box would not recognise it.
    EXPECT_EQ(box.xmin, 1.0);
    EXPECT_EQ(box.ymin, 1.0);
    EXPECT_EQ(box.xmax, 0.0);
    EXPECT_EQ(box.ymax, 0.0);
}

TEST(SketchContour, CopiesShareTheChainUntilOneChanges)
{
    SketchContour a("a", square(0, 0, 10), info(1));
    SketchContour b = a;
    EXPECT_EQ(&a.curve(), &b.curve());
    // The four appended curves bring their null records along, keeping one record per curve: 4 + 4
    // = 8, with index 7 the last appended one.
    b.append(SketchContour("c", square(20, 0, 1), nullptr));
    EXPECT_EQ(a.size(), 4u);
    EXPECT_EQ(b.size(), 8u);
    EXPECT_EQ(b.displayInfos().size(), 8u);
    EXPECT_EQ(b.displayInfo(7), nullptr);
}

TEST(SketchContour, AppendingAContourWithoutBoxDropsTheCachedBox)
{
    SketchContour a("a", square(0, 0, 10), nullptr);
    (void)a.boundingBox();
    ASSERT_TRUE(a.hasValidBox());
    SketchContour other("o", square(20, 20, 5), nullptr);
    // The box is computed on the first request and nobody has asked this contour for one, so the
    // append has nothing to unite with.
    ASSERT_FALSE(other.hasValidBox());
    a.append(other);
    EXPECT_FALSE(a.hasValidBox());
    // Asking again rebuilds the box from all the curves; the appended square reaches 20 + 5 = 25.
    EXPECT_EQ(a.boundingBox().xmax, 25.0);

    // Both valid: the union is kept without recomputing.
    SketchContour c("c", square(0, 0, 1), nullptr);
    (void)c.boundingBox();
    (void)other.boundingBox();
    c.append(other);
    EXPECT_TRUE(c.hasValidBox());
    EXPECT_EQ(c.boundingBox().ymax, 25.0);
}

TEST(SketchContour, AppendReversedTurnsArcsAround)
{
    SketchContour a;
    SketchContour arc("arc", CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 1.0)), info(5));
    a.appendReversed(arc);
    ASSERT_EQ(a.size(), 1u);
    const VariantCurve2D& c = a.curve().curves()[0];
    // The arc runs one radian from (1, 0) about the origin, so the reversed one starts at (cos 1,
    // sin 1). That point comes from trigonometry and gets a tolerance; the centre stays and the
    // sweep only changes sign, so both are compared exactly.
    EXPECT_POINT_NEAR(c.start, (Point2D { std::cos(1.0), std::sin(1.0) }), 1e-12);
    EXPECT_POINT_EQ(c.second, (Point2D { 0, 0 }));
    EXPECT_EQ(c.sweep, -1.0);
    EXPECT_EQ(a.displayInfo(0), arc.displayInfo(0));
}

TEST(SketchContour, ReversedAndTransformedKeepTheirRecords)
{
    const auto A = info(1), B = info(2), C = info(3);
    const Point2D pts[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    SketchContour c("c", CompositeCurve2D::polyline(pts, false), nullptr);
    // An open chain of four points has three curves, and the list must hold one record for each.
    // Reversing the curves must reverse this list too, while a transformation leaves its order
    // alone.
    c.mutableDisplayInfos() = { A, B, C };
    const SketchContour r = c.reversed();
    EXPECT_EQ(r.displayInfos(), (std::vector<SketchContour::DisplayInfoPtr> { C, B, A }));
    EXPECT_EQ(r.name(), "c");
    const SketchContour t = c.transformed(rotationAbout(kHalfPi, { 0, 0 }));
    EXPECT_EQ(t.displayInfos(), (std::vector<SketchContour::DisplayInfoPtr> { A, B, C }));
    EXPECT_FALSE(t.hasValidBox());
    EXPECT_POINT_NEAR(t.curve().vertex(1), (Point2D { 0, 1 }), 1e-12);
}

TEST(SketchContour, ProfileOfACurveWithoutRecordIsOneSharedEmptyPointer)
{
    SketchContour c("c", square(0, 0, 1), nullptr);
    EXPECT_EQ(c.profile(0), nullptr);
    // Compares addresses: the profile is returned by reference, and curves without one all refer
    // to the same empty pointer.
    EXPECT_EQ(&c.profile(0), &c.profile(3));
    auto withProfile = std::make_shared<SketchContour::DisplayInfo>();
    withProfile->profile = std::make_shared<const Profile>();
    c.mutableDisplayInfos()[1] = withProfile;
    EXPECT_EQ(c.profile(1), withProfile->profile);
}

TEST(SketchContour, MovedFromHoldsAnEmptyChain)
{
    SketchContour a("a", square(0, 0, 1), info(1));
    SketchContour b(std::move(a));
    EXPECT_EQ(b.size(), 4u);
    EXPECT_EQ(a.size(), 0u); // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_TRUE(a.displayInfos().empty());
    // A moved-from contour can be assigned to and used again.
    a = SketchContour("again", square(0, 0, 2), nullptr);
    EXPECT_EQ(a.size(), 4u);
}

TEST(SketchContour, SwapMovesTheValidBoxWithItsContour)
{
    SketchContour a("a", square(0, 0, 1), nullptr);
    SketchContour b("b", square(5, 5, 1), nullptr);
    (void)a.boundingBox();
    // Only the first contour has computed its box. The cached state must travel with the geometry,
    // or a contour would report the other's extent.
    a.swap(b);
    EXPECT_EQ(a.name(), "b");
    EXPECT_FALSE(a.hasValidBox());
    EXPECT_TRUE(b.hasValidBox());
    EXPECT_EQ(b.boundingBox().xmax, 1.0);
}

// The first dimension measures between two corners and stays. The second ends at (7, 0), which
// lies on the bottom side but is no corner, so it goes. The text measures no points and stays,
// moving up to index 1.
TEST(Sketch, FeaturesWhosePointsLeftTheGeometryAreDropped)
{
    Sketch s;
    s.contours.push_back(std::make_shared<SketchContour>("c", square(0, 0, 10), nullptr));
    s.features.push_back(
        std::make_shared<SketchFeature>(layoutLinearDimension({ 5, -5 }, {}, { 0, 0 }, { 10, 0 }, { 1, 0 })));
    s.features.push_back(
        std::make_shared<SketchFeature>(layoutLinearDimension({ 5, -5 }, {}, { 0, 0 }, { 7, 0 }, { 1, 0 })));
    s.features.push_back(std::make_shared<SketchFeature>(SketchText {}));
    EXPECT_EQ(s.removeStaleFeatures(), 1u);
    ASSERT_EQ(s.features.size(), 2u);
    EXPECT_EQ(s.features[1]->kind(), SketchFeature::Text);
}

TEST(Sketch, AddedContoursAndTheRecordsInUse)
{
    auto a = std::make_shared<Sketch>();
    // The returned reference is to the contour held by the sketch, so the records set through it
    // below are the ones the collection finds.
    SketchContour& c = a->addContour("new", square(0, 0, 1));
    EXPECT_EQ(c.name(), "new");
    ASSERT_EQ(c.displayInfos().size(), 4u);
    EXPECT_EQ(c.displayInfo(0), nullptr);
    EXPECT_FALSE(a->isEmpty());

    auto profiled = std::make_shared<SketchContour::DisplayInfo>();
    profiled->profile = std::make_shared<const Profile>();
    const auto plain = info(9);
    c.mutableDisplayInfos() = { plain, profiled, plain, nullptr };
    auto b = std::make_shared<Sketch>();
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->push_back(SketchContour("hole", square(0, 0, 1), profiled));
    cutout->contours->push_back(SketchContour("hole2", square(0, 0, 1), info(3)));
    b->cutouts.push_back(cutout);
    // Each record is listed once, in order of first use: the plain one from two curves, the
    // profiled one from a contour and a cutout, then the one of the second hole. Null records and
    // the null sketch are passed over.
    const auto infos = usedDisplayInfos({ a, b, nullptr });
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0], plain);
    EXPECT_EQ(infos[1], profiled);
    // Only one of the three records carries a profile.
    const auto profiles = usedProfiles({ a, b });
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0], profiled->profile);
}

} // namespace sketch_model_test
} // namespace
