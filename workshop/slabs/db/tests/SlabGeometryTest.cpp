// The cache's geometry document: what it keeps, which versions it takes, and that a document
// that breaks leaves the slab as it was.

#include "workshop/slabs/db/SlabGeometry.h"

#include "base/xml/XmlArchive.h"
#include "workshop/slabs/db/SlabFields.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

namespace {
namespace slab_geometry_test {

using namespace SlabInventoryModule;

// Checks the packed XML that carries a slab's geometry to and from the cache. Most tests start
// from geometrySlab, write it with writeSlabGeometryXml and read it into another slab with
// readSlabGeometryXml, while changed alters the XML in between and packs it again. The reader
// works on a slab the caller already has: it replaces the geometry, fills the dimension fields and
// leaves the name. When it fails, that slab must stay as it was.
Tqn::SlabContour rectangle(double x0, double y0, double x1, double y1)
{
    const std::vector<Tqn::Point2D> points { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    return Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(points, true));
}

// The three dimension properties have ids and types but no values yet. The working area is 2000 by
// 1000 while the contour is 3000 by 2000, so the two can't be confused.
Tqn::Slab geometrySlab()
{
    Tqn::Slab slab;
    slab.name = "kept";
    for (int32_t id : { Tqn::SlabField::kLength, Tqn::SlabField::kWidth, Tqn::SlabField::kArea }) {
        Tqn::Property property;
        property.fieldId = id;
        // Field ids start at 1 and the vector at 0, so an id's field is at id - 1.
        property.type = defaultSlabFields()[static_cast<size_t>(id - 1)].type;
        slab.properties.push_back(property);
    }
    slab.contour = rectangle(0, 0, 3000, 2000);
    slab.workingArea = rectangle(10, 10, 2010, 1010);
    slab.defects = { rectangle(50, 50, 60, 60), rectangle(70, 70, 90, 80) };
    slab.image = Tqn::PatternContour(rectangle(0, 0, 3000, 2000), nullptr, QTransform(1, 0, 0, 1, 3, 4), true);
    slab.referencePoints = { { 5, 6 } };
    return slab;
}

std::string documentText(const Tqn::Slab& slab)
{
    return Tqn::XmlArchive::unpack(writeSlabGeometryXml(slab).toStdString());
}

// Replaces the first match only and fails the test when there is none, so a damage row can't pass
// on an intact document.
QByteArray changed(const Tqn::Slab& slab, const std::string& from, const std::string& to)
{
    std::string xml = documentText(slab);
    const size_t at = xml.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        xml.replace(at, from.size(), to);
    return QByteArray::fromStdString(Tqn::XmlArchive::save(xml));
}

TEST(SlabGeometry, TheDocumentKeepsTheGeometryInOrderAndTheWorkingAreaFillsTheDimensions)
{
    const Tqn::Slab written = geometrySlab();
    const std::string xml = documentText(written);
    const char* order[] = { "<version>2</version>", "<contour>", "<workingArea>", "<defects size=\"2\">",
        "<image version=\"2\"", "<referencePoints size=\"1\">" };
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(xml.find(order[i - 1]), xml.find(order[i])) << order[i] << "\n" << xml;

    Tqn::Slab read;
    read.name = "the cache's";
    // The reader needs these properties as places for the dimensions; the document itself carries
    // no property values.
    read.properties = written.properties;
    ASSERT_TRUE(readSlabGeometryXml(writeSlabGeometryXml(written), read));
    EXPECT_EQ(read.name, "the cache's");
    EXPECT_EQ(read.defects.size(), 2u);
    EXPECT_TRUE(read.image.isRepeating);
    EXPECT_EQ(read.image.transformation, written.image.transformation);
    EXPECT_EQ(read.referencePoints.size(), 1u);
    EXPECT_EQ(writeSlabGeometryXml(read), writeSlabGeometryXml(written));
    ASSERT_EQ(read.properties.size(), 3u);
    // A fresh property holds the default value, so any difference means that reading has filled
    // it.
    EXPECT_NE(read.properties[0].value, Tqn::Property().value) << "the length comes from the working area";
}

// The size attribute claims 5 while 2 elements follow. The result has 2, so the attribute is no
// more than a hint and a wrong one is no error.
TEST(SlabGeometry, TheListSizeOnlyReservesTheElemChildrenCount)
{
    Tqn::Slab read;
    ASSERT_TRUE(readSlabGeometryXml(changed(geometrySlab(), "<defects size=\"2\">", "<defects size=\"5\">"), read));
    EXPECT_EQ(read.defects.size(), 2u);
}

struct GeometryDamageRow {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
};

class GeometryDamage : public ::testing::TestWithParam<GeometryDamageRow> { };

TEST_P(GeometryDamage, FailsWithItsReasonAndLeavesTheSlabAsItWas)
{
    const Tqn::Slab before = geometrySlab();
    Tqn::Slab slab = before;
    // The document has two defects and one reference point, the slab now none. Anything taken over
    // before the failure would therefore show.
    slab.defects.clear();
    slab.referencePoints.clear();
    const QByteArray bytes = changed(geometrySlab(), GetParam().from, GetParam().to);
    const auto read = readSlabGeometryXml(bytes, slab);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message().toStdString(), GetParam().message);
    EXPECT_TRUE(slab.defects.empty());
    EXPECT_TRUE(slab.referencePoints.empty());
}

// The reference points come last in the document, so that row fails after the contour, working
// area and defects have been passed. It is the one that proves the geometry is applied only once
// the whole document has been read.
INSTANTIATE_TEST_SUITE_P(Cache, GeometryDamage,
    ::testing::Values(
        GeometryDamageRow { "VersionThree", "<version>2", "<version>3", "The slab geometry has version 3, not 2." },
        GeometryDamageRow {
            "NoReferencePoints", "<referencePoints", "<referencePointz", "Missing element /referencePoints" },
        GeometryDamageRow { "NoWorkingArea", "<workingArea>", "<workingAreaX>", "Missing element /workingArea" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SlabGeometry, ADocumentAssembledOutsideOurWriterReads)
{
    const auto bytes
        = TqnTest::readFileBytes(TqnTest::sourceRoot() / "workshop/slabs/db/fuzz/corpus/slab_geometry/rich");
    Tqn::Slab slab;
    ASSERT_TRUE(readSlabGeometryXml(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), slab));
    EXPECT_EQ(slab.defects.size(), 1u);
    EXPECT_NEAR(slab.workingArea.boundingBox().xmax, 3000.0, 1e-9);
    EXPECT_EQ(slab.referencePoints.size(), 1u);
}

// Neither empty input nor bytes that don't unpack may count as a slab without geometry.
TEST(SlabGeometry, BytesThatAreNoDocumentFail)
{
    Tqn::Slab slab;
    EXPECT_FALSE(readSlabGeometryXml(QByteArray(), slab));
    EXPECT_FALSE(readSlabGeometryXml(QByteArray("junk bytes here"), slab));
}

} // namespace slab_geometry_test
} // namespace
