// The slab record: its XML written and read back, the forms of older slabs, the working
// area's properties, mirroring, the status counts and the texts shown for them.

#include <string>

#include <gtest/gtest.h>

#include "NestTestSupport.h"

namespace {
namespace slab_test {

using namespace NestTest;

// Stands in for the picture provider and ignores the slab it is given. The odd 4 by 4 size lets a
// test recognise the picture as this one.
QImage smallPicture(const Slab&)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// Gives the fields values that differ from their defaults, so that a field lost in writing or
// reading shows up as a difference. Other tests lean on its details: the one property here stays
// at index 0, and the library id contains hex letters, which the lower-case damage row needs.
Slab fullSlab()
{
    Slab slab = slabOf(3000, 1800);
    slab.id.library = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xFF };
    slab.id.item = 77;
    slab.materialId.library[0] = 0x42;
    slab.materialId.item = -3;
    slab.name = "Nero Assoluto";
    Property p;
    p.fieldId = 11;
    p.name = "Colour";
    p.type = 3;
    p.value = Value::fromText("black");
    slab.properties.push_back(p);
    slab.defects.emplace_back(rectangleChain(100, 100, 130, 120));
    CompositeCurve2D round;
    // A full-turn arc of radius 20, so start and end coincide. It gives the second defect a single
    // curve where the first has a rectangle.
    round.append(VariantCurve2D::arc({ 500, 500 }, { 520, 500 }, kTwoPi));
    slab.defects.emplace_back(round);
    // The fractions .5 and .25 are exact in binary, as are those of the image transform below.
    slab.referencePoints = { { 0, 0 }, { 2999.5, 1799.25 } };
    // The contour reaches 5 beyond the slab on each side, so it cannot be mistaken for the slab's
    // own. The picture is null here: one found after reading can only have come from the provider.
    slab.image = PatternContour(
        SlabContour(rectangleChain(-5, -5, 3005, 1805)), nullptr, QTransform(1.5, 0, 0, 0, 1.5, 0, -7.25, 3, 1), true);
    return slab;
}

// Compares curve by curve in order, so the same outline starting at another corner counts as
// different. The drawn path is compared by its element count only. A failed ASSERT leaves this
// helper but not the test that called it.
void expectSameContour(const SlabContour& a, const SlabContour& b)
{
    ASSERT_EQ(a.curve().size(), b.curve().size());
    for (size_t i = 0; i < a.curve().size(); ++i) {
        EXPECT_TRUE(a.curve().curve(i).sameCurve(b.curve().curve(i), 1e-12)) << i;
    }
    EXPECT_NEAR(a.boundingBox().xmax, b.boundingBox().xmax, 1e-12);
    EXPECT_EQ(a.path().elementCount(), b.path().elementCount());
}

// Leaves out the reference points and the picture, because mirroring drops the former and the
// provider supplies the latter. Tests that care about them check them separately.
void expectSameSlab(const Slab& a, const Slab& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.materialId, b.materialId);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.properties, b.properties);
    expectSameContour(a.contour, b.contour);
    expectSameContour(a.workingArea, b.workingArea);
    // Has to stop on different counts, since the loop indexes both lists with the size of the
    // first.
    ASSERT_EQ(a.defects.size(), b.defects.size());
    for (size_t i = 0; i < a.defects.size(); ++i)
        expectSameContour(a.defects[i], b.defects[i]);
    expectSameContour(a.image.contour, b.image.contour);
    EXPECT_EQ(a.image.transformation, b.image.transformation);
    EXPECT_EQ(a.image.isRepeating, b.image.isRepeating);
}

// Builds the slab element in its own document as soon as it is constructed, so a test can damage
// the nodes before reading them. The document lives as long as this object, and the nodes must not
// be used after it.
struct Stored : WrittenElement {
    explicit Stored(const Slab& slab)
        : WrittenElement("slab")
    {
        xmlWriteVersion2Min2(doc(), node);
        writeSlab(doc(), node, slab);
    }
};

TEST(SlabXml, WritesEveryFieldAndReadsItBackWithThePictureOfTheProvider)
{
    const Slab slab = fullSlab();
    Stored s(slab);
    std::vector<std::string> names;
    for (const XmlNode* c = s.node->first_node(); c != nullptr; c = c->next_sibling())
        names.emplace_back(c->name(), c->name_size());
    // Compares the order as well as the names. The version is not among the children, unlike in a
    // version one slab, where it is an element of its own.
    EXPECT_EQ(names,
        (std::vector<std::string> { "id", "materialId", "name", "properties", "contour", "workingArea", "defects",
            "referencePoints", "image" }));
    Result<Slab> back = readSlabElement(s.node, &smallPicture);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    expectSameSlab(*back, slab);
    EXPECT_EQ(back->referencePoints.size(), 2u);
    // Must hold before the next line looks through the pointer.
    ASSERT_TRUE(back->image.picture);
    EXPECT_EQ(back->image.picture->size(), QSize(4, 4));
    // And once more to the same text.
    EXPECT_EQ(Stored(*back).text(), s.text());
}

// A 100 by 50 rectangle with one round defect, in the older form: no material, working area,
// reference points or image element, only an optional imageTrf. The par values of the lines are
// running lengths: 100, 100 + 50 = 150, 150 + 100 = 250, 250 + 50 = 300.
std::string versionOneSlab(bool withImageTrf)
{
    return std::string("<slab><version>1</version><id><libraryId>00000000000000000000000000000001</libraryId>"
                       "<itemId>5</itemId></id><name>old</name><properties size=\"0\"/>"
                       "<contour size=\"4\"><Line2D par=\"100\"><start><x>0</x><y>0</y></start><end><x>100</x><y>0</y>"
                       "</end></Line2D><Line2D par=\"150\"><start><x>100</x><y>0</y></start><end><x>100</x><y>50</y>"
                       "</end></Line2D><Line2D par=\"250\"><start><x>100</x><y>50</y></start><end><x>0</x><y>50</y>"
                       "</end></Line2D><Line2D par=\"300\"><start><x>0</x><y>50</y></start><end><x>0</x><y>0</y></end>"
                       "</Line2D></contour><defects size=\"1\"><elem size=\"1\"><Arc2D par=\"6\"><start><x>10</x>"
                       "<y>10</y></start><center><x>11</x><y>10</y></center><angle>6.2831853071795862</angle></Arc2D>"
                       "</elem></defects>")
        + (withImageTrf ? "<imageTrf><array size=\"9\"><elem>2</elem><elem>0</elem><elem>0</elem><elem>0</elem>"
                          "<elem>2</elem><elem>0</elem><elem>5</elem><elem>6</elem><elem>1</elem></array></imageTrf>"
                        : "")
        + "</slab>";
}

// The two flags are opposites in the rows below: with a provider the image contour stays empty,
// without one it becomes the slab's contour.
struct OldRow {
    const char* name;
    bool picture;
    bool imageContourIsTheContour;
};

class OlderSlabs : public ::testing::TestWithParam<OldRow> { };

// Fields the old form lacks must come out as defaults or be derived: the material id is a default
// one, and the working area equals the contour. The transform is read in either case, scale 2 and
// shift (5, 6).
TEST_P(OlderSlabs, VersionOneTakesTheContourAsWorkingArea)
{
    XmlArchive archive(XmlArchive::save(versionOneSlab(true)));
    Result<Slab> slab = readSlabElement(
        archive.document().first_node(), GetParam().picture ? SlabImageProvider(&smallPicture) : SlabImageProvider());
    ASSERT_TRUE(slab.ok()) << slab.message().toStdString();
    EXPECT_EQ(slab->id.item, 5);
    EXPECT_EQ(slab->materialId, LibraryId());
    expectSameContour(slab->workingArea, slab->contour);
    EXPECT_EQ(slab->defects.size(), 1u);
    EXPECT_EQ(slab->image.transformation, QTransform(2, 0, 0, 0, 2, 0, 5, 6, 1));
    EXPECT_EQ(slab->image.contour.isEmpty(), !GetParam().imageContourIsTheContour);
    if (GetParam().imageContourIsTheContour)
        expectSameContour(slab->image.contour, slab->contour);
    EXPECT_FALSE(slab->image.isRepeating);
}

// The row names become part of the test names, where GoogleTest accepts letters, digits and
// underscores only, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, OlderSlabs,
    ::testing::Values(OldRow { "withPicture", true, false }, OldRow { "withoutPicture", false, true }),
    [](const auto& row) { return std::string(row.param.name); });

// fullSlab has a repeating image, so the false found here comes from the missing version attribute
// alone.
TEST(SlabXml, AnImageWithoutVersionIsNotRepeating)
{
    Stored s(fullSlab());
    XmlNode* image = xmlChild(s.node, "image");
    image->remove_attribute(xmlFindAttribute(image, "version"));
    Result<Slab> back = readSlabElement(s.node, {});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_FALSE(back->image.isRepeating);
}

// The change gets the document too, because new nodes, attributes and strings are allocated from
// it. The failure is a part of the expected message, not the whole.
struct DamageRow {
    const char* name;
    std::function<void(XmlDocument&, XmlNode*)> change;
    const char* failure;
};

class SlabDamage : public ::testing::TestWithParam<DamageRow> { };

// Each row damages a freshly written slab in one place, so the failure can be traced to that
// change.
TEST_P(SlabDamage, FailsNamingTheNode)
{
    Stored s(fullSlab());
    GetParam().change(s.doc(), s.node);
    Result<Slab> back = readSlabElement(s.node, {});
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.message().toStdString().find(GetParam().failure), std::string::npos) << back.message().toStdString();
}

XmlNode* transformArray(XmlNode* slab)
{
    return xmlChild(xmlChild(xmlChild(slab, "image"), "transformation"), "array");
}

INSTANTIATE_TEST_SUITE_P(Rows, SlabDamage,
    ::testing::Values(DamageRow { "arraySizeEight",
                          [](XmlDocument& d, XmlNode* n) {
                              // Nine elements stay while the size says eight. The old attribute
                              // goes first, or the element would have two of the same name. The
                              // next row does the reverse: the size stays and a tenth element is
                              // added.
                              XmlNode* a = transformArray(n);
                              a->remove_attribute(xmlFindAttribute(a, "size"));
                              xmlAddAttribute(d, a, "size", "8");
                          },
                          "size" },
        DamageRow { "arrayWithTenElems",
            [](XmlDocument& d, XmlNode* n) { xmlWriteDouble(d, xmlAppendChild(d, transformArray(n), "elem"), 1.0); },
            "9 elem" },
        DamageRow { "lowerCaseIdentity",
            [](XmlDocument& d, XmlNode* n) {
                // The same digits as the id of fullSlab, so nothing but the letter case is wrong.
                xmlWriteString(d, xmlChild(xmlChild(n, "id"), "libraryId"), "000102030405060708090a0b0c0d0eff");
            },
            "[0-9A-F]{32}" },
        DamageRow { "noName", [](XmlDocument&, XmlNode* n) { n->remove_node(xmlChild(n, "name")); },
            "Missing element /slab/name" },
        DamageRow { "imageTooNew",
            [](XmlDocument& d, XmlNode* n) { xmlAddAttribute(d, xmlChild(n, "image"), "minVersion", "3"); },
            "needs a newer program" },
        DamageRow { "curveOfAnotherKind",
            [](XmlDocument& d, XmlNode* n) {
                XmlNode* curve = xmlChild(xmlChild(n, "contour"), "curve");
                // The node keeps a pointer to its name, so the text is placed in the document's
                // own memory.
                curve->first_node()->name(d.allocate_string("Bezier2D"));
            },
            "Line2D|Arc2D" },
        DamageRow { "infiniteReferencePoint",
            [](XmlDocument& d, XmlNode* n) {
                // 1e999 is beyond the range of a double, which ends near 1.8e308.
                xmlWriteString(d, xmlChild(xmlChild(n, "referencePoints")->first_node("elem"), "x"), "1e999");
            },
            "referencePoints/elem/x" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Slab, SetWorkingAreaUpdatesOnlyThePropertiesThatArePresent)
{
    Slab slab = fullSlab();
    const std::vector<Property> before = slab.properties;
    slab.setWorkingArea(SlabContour(rectangleChain(0, 0, 200, 100)));
    EXPECT_EQ(slab.properties, before);
    EXPECT_NEAR(slab.workingArea.boundingBox().xmax, 200.0, 0.0);
    // Without these three fields the first call changed no property. Now they follow the colour
    // property, at indexes 1 to 3.
    for (int32_t id : { SlabField::kLength, SlabField::kWidth, SlabField::kArea }) {
        Property p;
        p.fieldId = id;
        slab.properties.push_back(p);
    }
    // The shifted rectangle tells an extent from a coordinate: the length is 210 - 10 = 200, not
    // 210, the width 120 - 20 = 100 and the area 200 * 100 = 20000.
    slab.setWorkingArea(SlabContour(rectangleChain(10, 20, 210, 120)));
    EXPECT_NEAR(slab.properties[1].value.toDecimal(), 200.0, 1e-12);
    EXPECT_NEAR(slab.properties[2].value.toDecimal(), 100.0, 1e-12);
    EXPECT_NEAR(slab.properties[3].value.toDecimal(), 20000.0, 1e-9);
}

TEST(Slab, MirroringTwiceGivesBackEverythingButTheReferencePoints)
{
    const Slab slab = fullSlab();
    const Slab once = slab.mirrored();
    // Mirroring negates x, so the range 0 to 3000 becomes -3000 to 0.
    EXPECT_NEAR(once.contour.boundingBox().xmin, -3000.0, 1e-12);
    EXPECT_TRUE(once.referencePoints.empty());
    const Slab twice = once.mirrored();
    expectSameSlab(twice, slab);
    EXPECT_TRUE(twice.referencePoints.empty());
}

TEST(SlabStatus, RoundTripsItsCounts)
{
    XmlDocument doc;
    XmlNode* node = xmlAppendChild(doc, &doc, "status");
    writeSlabStatus(doc, node, { 3, 2, 1 });
    EXPECT_EQ(readSlabStatus(node), (SlabStatus { 3, 2, 1 }));
}

// The counts stand in the order available, reserved, sold.
struct SummaryRow {
    const char* name;
    SlabStatus status;
    const char* text;
};

class StatusSummary : public ::testing::TestWithParam<SummaryRow> { };

TEST_P(StatusSummary, Text)
{
    EXPECT_EQ(formatSlabStatusSummary(GetParam().status).toStdString(), GetParam().text);
}

// A single slab shows its state without a number, larger totals show a number for each state, and
// states with a count of zero are left out. No slabs give an empty text.
INSTANTIATE_TEST_SUITE_P(Rows, StatusSummary,
    ::testing::Values(SummaryRow { "oneAvailable", { 1, 0, 0 }, "Available" },
        SummaryRow { "oneSold", { 0, 0, 1 }, "Sold" }, SummaryRow { "none", { 0, 0, 0 }, "" },
        SummaryRow { "twoAndOne", { 2, 1, 0 }, "2 Available, 1 Reserved" },
        SummaryRow { "availableAndSold", { 2, 0, 1 }, "2 Available, 1 Sold" }),
    [](const auto& row) { return std::string(row.param.name); });

// For standard fields such as 3 and 10 the given name is ignored; field 11 is not standard and
// keeps its own. Status 3 lies past the known ones and gives an empty text.
TEST(SlabTexts, StandardNamesAreTranslatedAndOwnFieldsKeepTheirName)
{
    EXPECT_EQ(slabPropertyName(3, "ignored").toStdString(), "Length");
    EXPECT_EQ(slabPropertyName(10, "").toStdString(), "Status");
    EXPECT_EQ(slabPropertyName(11, "Colour").toStdString(), "Colour");
    EXPECT_EQ(slabStatusText(1).toStdString(), "Reserved");
    EXPECT_TRUE(slabStatusText(3).isEmpty());
}

} // namespace slab_test
} // namespace
