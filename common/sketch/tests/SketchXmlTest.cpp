// The XML forms of contours, display records, number lists and whole sketches, written,
// read back and checked with an independent reader (xmllint).

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "SketchTestSupport.h"
#include "base/xml/XmlArchive.h"
#include "sketch/CurveListXml.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchList.h"
#include "sketch/SketchXml.h"

namespace {
namespace sketch_xml_test {

using namespace Tqn;

namespace {

// Without indenting there is no white space between elements, so two documents can be compared as
// plain strings and a test can search the text for an exact tag.
std::string print(const XmlDocument& doc)
{
    std::string s;
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

// rapidxml parses in place: it writes into the buffer, and the nodes point into it. The struct
// therefore keeps its own copy of the text next to the document, and the caller's string stays
// intact. text is declared before doc so that it is filled first and destroyed last.
struct Parsed {
    std::vector<char> text;
    XmlDocument doc;
    explicit Parsed(const std::string& s)
        : text(s.begin(), s.end())
    {
        // The parser finds the end of its input by the terminating zero.
        text.push_back('\0');
        doc.parse<0>(text.data());
    }
    // With parse flags 0, declarations and comments produce no nodes, so the first node is the
    // document element.
    XmlNode* root() { return doc.first_node(); }
};

using DisplayInfoPtr = SketchContour::DisplayInfoPtr;

// Each call makes a new object. Two records with equal values are still different pointers, which
// matters wherever records are numbered or compared by identity.
DisplayInfoPtr record(uint32_t color, int32_t width, std::vector<double> dashes = {}, ProfilePtr profile = nullptr)
{
    auto i = std::make_shared<SketchContour::DisplayInfo>();
    i->color = color;
    i->lineWidth = width;
    i->dashPattern = std::move(dashes);
    i->profile = std::move(profile);
    return i;
}

// A closed chain of line, arc and line. The coordinate 0.30000000000000004 needs 17 significant
// digits, so a writer that rounds to fewer fails the exact comparisons. The negative sweep turns
// clockwise by 60 degrees about (10, 5) and ends near (5.93, 2.65).
CompositeCurve2D triangle()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0.30000000000000004 }));
    c.append(VariantCurve2D::arc({ 10, 0.30000000000000004 }, { 10, 5 }, -std::numbers::pi / 3));
    // Starting at the arc's computed end, rather than at typed numbers, keeps the chain joined to
    // the last bit.
    c.append(VariantCurve2D::line(c.curves().back().endPoint(), { 0, 0 }));
    return c;
}

// A profile with an id, a name, a property and one curve chain, so that no part of its XML form is
// left empty. As with record, each call gives a distinct object.
ProfilePtr sampleProfile()
{
    Profile p;
    p.id.library[0] = 0xAB;
    p.id.item = 12;
    p.name = "Ogee";
    Property prop;
    prop.name = "Code";
    prop.fieldId = 53;
    prop.type = 3;
    prop.value = Value::fromText("OG");
    p.properties.push_back(prop);
    p.curves.push_back(triangle());
    return std::make_shared<const Profile>(p);
}

// xmllint accepts the text as well-formed XML and answers an XPath count on it.
std::string xmllint(const std::string& xml, const std::string& xpath)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("doc.xml");
    TqnTest::writeFileBytes(file, xml.data(), xml.size());
    const auto r = TqnTest::runChecker({ "xmllint", "--noout", file.string() });
    // These checks are the non-fatal kind because gtest's ASSERT macros return without a value and
    // cannot stand in a function that returns a string.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // An empty XPath asks for the well-formedness check alone.
    if (xpath.empty())
        return {};
    const auto q = TqnTest::runChecker({ "xmllint", "--xpath", xpath, file.string() });
    EXPECT_EQ(q.exitCode, 0) << q.output;
    std::string out = q.output;
    // xmllint ends its answer with a newline. Trailing spaces go too, so a value that itself ends
    // in a space would not compare equal.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

// Builds the sketch that the round-trip tests share. The red record is used by the outline and by
// the cutout's hole, and the profile is reached through red alone, so the tests can see whether
// sharing survives. Tests rely on the order of the parts here, in particular on the positions of
// the features.
Sketch sampleSketch()
{
    const ProfilePtr profile = sampleProfile();
    const DisplayInfoPtr red = record(0xFFFF0000u, 2, { 3.0, 1.5 }, profile);
    const DisplayInfoPtr blue = record(0xFF0000FFu, 1);
    Sketch s;
    auto outline = std::make_shared<SketchContour>("Outline", triangle(), red);
    // Only curve 2 changes to blue. Curves 0 and 1 stay red, which gives the index list 0, 0, 1.
    outline->mutableDisplayInfos()[2] = blue;
    s.contours.push_back(outline);
    const Point2D pts[] = { { 1, 1 }, { 2, 1 }, { 2, 2 } };
    // An empty name and no record: the text form must carry both, the latter as index -1 for each
    // of the two segments.
    s.contours.push_back(std::make_shared<SketchContour>("", CompositeCurve2D::polyline(pts, false), nullptr));

    auto cutout = std::make_shared<Cutout>();
    CutoutInfo ci;
    ci.id.item = 4;
    // The two escaped bytes are the UTF-8 form of a-umlaut, so a name outside ASCII makes the trip
    // as well.
    ci.name = "Sink \xC3\xA4";
    cutout->info = std::make_shared<const CutoutInfo>(ci);
    // Turning about a point other than the origin gives the matrix a translation part too, with
    // digits that do not come out round.
    cutout->transformation = rotationAbout(0.25, { 3, 1 });
    const Point2D hole[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    cutout->contours->push_back(SketchContour("hole", CompositeCurve2D::polyline(hole, true), red));
    s.cutouts.push_back(cutout);

    // Five features, one of each kind. XPath counts from 1, so the angle dimension at index 1 is
    // elem[2] in the checks and the text at index 4 is elem[5].
    s.features.push_back(
        std::make_shared<SketchFeature>(layoutLinearDimension({ 5, 10 }, {}, { 0, 0 }, { 10, 0 }, { 1, 0 })));
    s.features.push_back(std::make_shared<SketchFeature>(
        layoutAngleDimension({ 3, 3 }, {}, { 0, 0 }, { 10, 0 }, { 0, 0 }, { 0, 10 }, { 0, 0 }, false)));
    s.features.push_back(std::make_shared<SketchFeature>(
        layoutRadiusDimension({ 20, 20 }, {}, VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kHalfPi))));
    // Filled by hand instead of through a layout function, so the position, size and upright text
    // direction are exactly the values the test expects back.
    ArcLengthDimension al;
    al.position = { 1, 2 };
    al.size = { 3, 1 };
    al.textDirection = { 0, 1 };
    al.arc = VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, -kHalfPi);
    s.features.push_back(std::make_shared<SketchFeature>(al));
    SketchText text;
    text.position = { 7, 8 };
    text.size = { 4, 2 };
    text.alignment = 0x84;
    // Angle brackets, an ampersand and quotes must be escaped on writing and restored on reading.
    text.text = "Note <1> & \"2\"";
    text.annotation = "a";
    s.features.push_back(std::make_shared<SketchFeature>(text));

    s.drawings.push_back(std::make_shared<Drawing>(Drawing { { 0, 0 }, { 1, 2 }, { 3, 4 } }));
    auto material = std::make_shared<Material>();
    material->name = "Granite";
    material->imageId = 17;
    s.material = material;
    return s;
}

// Compares bit-exact coordinates and sweeps with no tolerance, since the XML form is expected to
// lose nothing. A differing size leaves this helper before the loop can index past the shorter
// chain, but the calling test carries on.
void expectSameChain(const CompositeCurve2D& a, const CompositeCurve2D& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_POINT_EQ(a.curves()[i].start, b.curves()[i].start);
        EXPECT_POINT_EQ(a.curves()[i].second, b.curves()[i].second);
        EXPECT_EQ(a.curves()[i].sweep, b.curves()[i].sweep);
    }
}

void expectSameInfo(const DisplayInfoPtr& a, const DisplayInfoPtr& b)
{
    // Both must be null or neither. After this check, testing a alone is enough before both are
    // dereferenced; the profile check below works the same way.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a)
        return;
    EXPECT_EQ(a->color, b->color);
    EXPECT_EQ(a->lineWidth, b->lineWidth);
    EXPECT_EQ(a->dashPattern, b->dashPattern);
    ASSERT_EQ(a->profile == nullptr, b->profile == nullptr);
    if (a->profile) {
        // The cast selects the comparison of the NamedItem part. The profile's curves are then
        // compared by their number, not point by point.
        EXPECT_EQ(static_cast<const NamedItem&>(*a->profile), static_cast<const NamedItem&>(*b->profile));
        ASSERT_EQ(a->profile->curves.size(), b->profile->curves.size());
    }
}

} // namespace

// Writes the sample sketch, checks the text from outside with xmllint, reads it back and compares
// it part by part, then writes it once more. The last step catches a loss that the part-by-part
// checks do not look at.
TEST(SketchXml, WholeSketchRoundTripsAndIsWellFormed)
{
    const Sketch s = sampleSketch();
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "drawing");
    xmlWriteSketchWithPools(doc, root, s);
    const std::string xml = print(doc);

    // Two distinct records (the red one shared by three curves and the cutout), one profile.
    EXPECT_EQ(xmllint(xml, "string(/drawing/displayInfo/@size)"), "2");
    EXPECT_EQ(xmllint(xml, "count(/drawing/profiles/elem)"), "1");
    // string() of an element joins the text of its children, so the indexes 0, 0, 1 read as "001"
    // and two curves without a record as "-1-1".
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/contours/elem[1]/displayInfoIndex)"), "001");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/contours/elem[2]/displayInfoIndex)"), "-1-1");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/contours/elem[1]/@minVersion)"), "2");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/contours/elem[1]/@version)"), "3");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/features/elem[2]/@type)"), "Angle");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/features/elem[2]/@version)"), "2");
    // The linear dimension carries no version attribute at all, unlike the angle dimension.
    EXPECT_EQ(xmllint(xml, "count(/drawing/sketch/features/elem[1]/@version)"), "0");
    EXPECT_EQ(xmllint(xml, "string(/drawing/sketch/features/elem[5]/text)"), "Note <1> & \"2\"");
    // The tables follow the sketch because they fill up while its contours are written: an index
    // is given out when a record is first met.
    EXPECT_EQ(xmllint(xml, "name(/drawing/*[1])"), "sketch");
    EXPECT_EQ(xmllint(xml, "name(/drawing/*[2])"), "displayInfo");
    EXPECT_EQ(xmllint(xml, "name(/drawing/*[3])"), "profiles");

    // Parsed copies the string before the parser writes into it, so xml is still whole for the
    // final comparison.
    Parsed in(xml);
    const Sketch back = xmlReadSketchWithPools(in.root());
    ASSERT_EQ(back.contours.size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(back.contours[c]->name(), s.contours[c]->name());
        expectSameChain(back.contours[c]->curve(), s.contours[c]->curve());
        for (size_t i = 0; i < s.contours[c]->size(); ++i)
            expectSameInfo(back.contours[c]->displayInfo(i), s.contours[c]->displayInfo(i));
    }
    // Shared on writing, shared again on reading.
    EXPECT_EQ(back.contours[0]->displayInfo(0), back.contours[0]->displayInfo(1));
    // This compares pointers, not values: the cutout's contour must take its record from the same
    // table as the sketch's own contours.
    EXPECT_EQ(back.contours[0]->displayInfo(0), (*back.cutouts[0]->contours)[0].displayInfo(0));

    ASSERT_EQ(back.cutouts.size(), 1u);
    EXPECT_EQ(
        static_cast<const NamedItem&>(*back.cutouts[0]->info), static_cast<const NamedItem&>(*s.cutouts[0]->info));
    EXPECT_EQ(back.cutouts[0]->transformation.m01, s.cutouts[0]->transformation.m01);
    EXPECT_EQ(back.cutouts[0]->transformation.m12, s.cutouts[0]->transformation.m12);
    expectSameChain((*back.cutouts[0]->contours)[0].curve(), (*s.cutouts[0]->contours)[0].curve());

    ASSERT_EQ(back.features.size(), s.features.size());
    for (size_t i = 0; i < s.features.size(); ++i)
        EXPECT_EQ(back.features[i]->kind(), s.features[i]->kind());
    const auto* lin = back.features[0]->as<LinearDimension>();
    const auto* linSrc = s.features[0]->as<LinearDimension>();
    EXPECT_POINT_EQ(lin->position, linSrc->position);
    EXPECT_POINT_EQ(lin->size, linSrc->size);
    const auto* ang = back.features[1]->as<AngleDimension>();
    const auto* angSrc = s.features[1]->as<AngleDimension>();
    EXPECT_POINT_EQ(ang->q1, angSrc->q1);
    EXPECT_POINT_EQ(ang->p2, angSrc->p2);
    EXPECT_POINT_EQ(ang->center, angSrc->center);
    EXPECT_POINT_EQ(ang->size, angSrc->size);
    const auto* rad = back.features[2]->as<RadiusDimension>();
    EXPECT_EQ(rad->arc.sweep, s.features[2]->as<RadiusDimension>()->arc.sweep);
    EXPECT_POINT_EQ(rad->position, s.features[2]->as<RadiusDimension>()->position);
    const auto* arcLen = back.features[3]->as<ArcLengthDimension>();
    EXPECT_POINT_EQ(arcLen->textDirection, (Point2D { 0, 1 }));
    EXPECT_EQ(arcLen->arc.sweep, -kHalfPi);
    // Compares the text records by value through their pointers, the escaped characters included.
    EXPECT_EQ(*back.features[4]->textData(), *s.features[4]->textData());

    ASSERT_EQ(back.drawings.size(), 1u);
    EXPECT_POINTS_EQ(*back.drawings[0], *s.drawings[0]);
    ASSERT_TRUE(back.material);
    EXPECT_EQ(back.material->name, "Granite");
    EXPECT_EQ(back.material->imageId, 17);

    // Writing what was read gives the same document.
    XmlDocument again;
    xmlWriteSketchWithPools(again, xmlAppendChild(again, &again, "drawing"), back);
    // Equal strings mean that number formatting, element order and the numbering of both tables
    // are stable over a round trip.
    EXPECT_EQ(print(again), xml);
}

TEST(SketchXml, SketchWithoutMaterialOrPartsRoundTrips)
{
    XmlDocument doc;
    xmlWriteSketchWithPools(doc, xmlAppendChild(doc, &doc, "drawing"), Sketch {});
    const std::string xml = print(doc);
    // A missing material is written as no element, not as an empty one, and is read back as null.
    EXPECT_EQ(xmllint(xml, "count(//material)"), "0");
    Parsed in(xml);
    const Sketch back = xmlReadSketchWithPools(in.root());
    EXPECT_TRUE(back.contours.empty() && back.cutouts.empty() && back.features.empty() && back.drawings.empty());
    EXPECT_FALSE(back.material);
}

TEST(SketchXml, SharedRecordsShareAnIndexEqualRecordsDoNot)
{
    // Equal in value but separate objects. The table goes by identity, so a gets index 0 and b
    // gets index 1.
    const DisplayInfoPtr a = record(1, 1), b = record(1, 1);
    SketchContour c("c", triangle(), a);
    c.mutableDisplayInfos()[1] = b;
    c.mutableDisplayInfos()[2] = nullptr;
    std::vector<DisplayInfoPtr> table;
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    xmlWriteSketchContour(doc, root, c, table);
    // The null record on curve 2 is written as -1 and takes no place in the table.
    EXPECT_EQ(table.size(), 2u);
    std::vector<int32_t> indexes;
    xmlReadVector(xmlChild(root, "displayInfoIndex"), indexes);
    EXPECT_EQ(indexes, (std::vector<int32_t> { 0, 1, -1 }));
    EXPECT_EQ(tableIndex(table, a), 0);
    EXPECT_EQ(tableIndex(table, DisplayInfoPtr {}), -1);
}

TEST(SketchXml, DisplayInfoProfileIndexes)
{
    std::vector<ProfilePtr> profiles;
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    // The record has no profile, no dashes and a negative width; the writer must cope with each of
    // them.
    xmlWriteDisplayInfo(doc, root, *record(0xFF102030u, -3), profiles);
    EXPECT_EQ(xmlValue(xmlChild(root, "profileIndex")), "-1");
    // The colour is written as an unsigned decimal: 0xFF102030 is 4279246896, where a signed form
    // would show a negative number.
    EXPECT_EQ(xmlValue(xmlChild(root, "color")), "4279246896");
    const XmlNode* dashes = xmlChild(root, "dashPattern");
    // An empty list still writes its element with size 0, and nothing inside it.
    EXPECT_EQ(xmlValue(xmlAttribute(dashes, "size")), "0");
    EXPECT_EQ(dashes->first_node(), nullptr);
    EXPECT_TRUE(profiles.empty());

    // An index equal to the table size selects nothing.
    Parsed in("<elem><color>1</color><lineWidth>2</lineWidth><dashPattern size=\"1\"><elem>0.5</elem></dashPattern>"
              "<profileIndex>1</profileIndex></elem>");
    SketchContour::DisplayInfo info;
    // The table passed in holds one profile, so 0 is its last valid index and 1 is the first one
    // past it.
    xmlReadDisplayInfo(in.root(), info, { sampleProfile() });
    EXPECT_EQ(info.profile, nullptr);
    EXPECT_EQ(info.dashPattern, std::vector<double> { 0.5 });
    EXPECT_EQ(info.lineWidth, 2);
}

TEST(SketchXml, Version1ContourCarriesItsAttributesInline)
{
    const char* bodies[] = {
        "<elem version=\"1\">",
        "<elem>", // no version: the version 1 form
    };
    // Both openings get the same body and must give the same contour, which makes a missing
    // version equal to version 1.
    for (const char* open : bodies) {
        const std::string xml = std::string(open)
            + "<name>old</name><curve size=\"2\">"
              "<Line2D par=\"1\"><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D>"
              "<Line2D par=\"2\"><start><x>1</x><y>0</y></start><end><x>1</x><y>1</y></end></Line2D>"
              "</curve><lineWidth>2</lineWidth><elements size=\"2\">"
              "<elem><color>4278190335</color><profileIndex>0</profileIndex></elem>"
              "<other/>"
              "<elem><color>4278255360</color><profileIndex>-1</profileIndex></elem>"
              "</elements></elem>";
        Parsed in(xml);
        const ProfilePtr profile = sampleProfile();
        SketchContour c;
        // This form has no record table, hence the empty list. The records are built from the
        // inline elements, and profile indexes are looked up in the table that is passed.
        xmlReadSketchContour(in.root(), c, {}, { profile });
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c.name(), "old");
        ASSERT_TRUE(c.displayInfo(0));
        EXPECT_EQ(c.displayInfo(0)->color, 0xFF0000FFu);
        // The width stands once on the contour and is copied into the record, while a dash pattern
        // does not exist in this form and stays empty.
        EXPECT_EQ(c.displayInfo(0)->lineWidth, 2);
        EXPECT_TRUE(c.displayInfo(0)->dashPattern.empty());
        EXPECT_EQ(c.displayInfo(0)->profile, profile);
        EXPECT_EQ(c.displayInfo(1), nullptr);
        // Reading the curves does not compute the bounding box; it is left marked as not valid.
        EXPECT_FALSE(c.hasValidBox());
    }
}

TEST(SketchXml, IndexListOfAnotherLengthStillGivesOneRecordPerCurve)
{
    // The file's list is shorter than the chain: the curves without an index get no record
    // rather than an index past the list.
    Parsed in("<elem version=\"3\"><name/><curve size=\"2\">"
              "<Line2D par=\"1\"><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D>"
              "<Line2D par=\"2\"><start><x>1</x><y>0</y></start><end><x>1</x><y>1</y></end></Line2D>"
              "</curve><displayInfoIndex size=\"1\"><elem>0</elem></displayInfoIndex></elem>");
    const DisplayInfoPtr r = record(7, 1);
    SketchContour c;
    xmlReadSketchContour(in.root(), c, { r }, {});
    // The contour keeps exactly one record slot per curve, whatever length the file's list has.
    // Code that indexes records by curve number depends on this.
    ASSERT_EQ(c.displayInfos().size(), 2u);
    EXPECT_EQ(c.displayInfo(0), r);
    EXPECT_EQ(c.displayInfo(1), nullptr);
    // Asking for the profile of a curve that has no record answers null as well, so a caller need
    // not test the record first.
    EXPECT_EQ(c.profile(1), nullptr);
}

TEST(SketchXml, ContourListRefusesNewerElements)
{
    // Apart from its version the element matches the accepted one below, so the refusal can come
    // from nothing else. What counts is minVersion: 4 is refused and 3 is read.
    Parsed in("<contours size=\"1\"><elem minVersion=\"4\" version=\"4\"><name/><curve size=\"0\"/>"
              "<displayInfoIndex size=\"0\"/></elem></contours>");
    try {
        (void)xmlReadContourList(in.root(), {});
        FAIL();
    }
    catch (const XmlReadError& e) {
        EXPECT_EQ(e.kind(), XmlReadError::NewerVersion);
    }
    Parsed ok("<contours size=\"1\"><elem minVersion=\"3\" version=\"3\"><name/><curve size=\"0\"/>"
              "<displayInfoIndex size=\"0\"/></elem></contours>");
    EXPECT_EQ(xmlReadContourList(ok.root(), {}).size(), 1u);
}

TEST(SketchXml, UnknownFeatureTypeNamesTheKinds)
{
    Parsed in("<elem type=\"Circle\"/>");
    try {
        (void)xmlReadFeature(in.root());
        FAIL();
    }
    catch (const XmlReadError& e) {
        // An unknown type is reported as bad attribute text, and expected() lists the accepted
        // names joined with bars. The test fixes both the names and their order.
        EXPECT_EQ(e.kind(), XmlReadError::BadAttributeText);
        EXPECT_EQ(e.expected(), "Text|Dimension|Angle|Radius|ArcLength");
    }
}

TEST(SketchXml, ErrorsNameThePathOfTheBrokenNode)
{
    // Each row breaks one thing. kind is an int so that the enumerators fit a plain table.
    const struct {
        const char* name;
        const char* xml;
        int kind;
    } rows[] = {
        { "missing par",
            "<c size=\"1\"><Line2D><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D></c>",
            XmlReadError::MissingAttribute },
        { "prefix name", "<c size=\"1\"><Line par=\"1\"/></c>", XmlReadError::NoAlternative },
        { "bad number",
            "<c size=\"1\"><Arc2D par=\"1\"><start><x>0</x><y>0</y></start><center><x>x1</x><y>0</y></center>"
            "<angle>1</angle></Arc2D></c>",
            XmlReadError::BadElementText },
        { "missing size", "<c/>", XmlReadError::MissingAttribute },
    };
    for (const auto& row : rows) {
        Parsed in(row.xml);
        try {
            (void)xmlReadCompositeCurve(in.root());
            // ADD_FAILURE reports and goes on to the next row, whereas FAIL would leave the test
            // at the first bad one.
            ADD_FAILURE() << row.name;
        }
        catch (const XmlReadError& e) {
            EXPECT_EQ(e.kind(), row.kind) << row.name << " " << e.path();
            // Finding "/c" at position 0 means that the path starts at the document element.
            EXPECT_EQ(e.path().rfind("/c", 0), 0u) << e.path();
        }
    }
}

// A typed value reads the first child whose name is a kind; without one its one required
// element is missing.
TEST(PropertyXml, TypedValueWithoutAKnownChildIsAMissingElement)
{
    // The other fields of the property are complete, so an error can come only from the value
    // element put after them.
    const char* info = "<name>w</name><fieldId>1</fieldId><type>3</type><isMandatory>0</isMandatory>"
                       "<isEditable>1</isEditable>";
    const struct {
        const char* name;
        const char* value;
        int kind; // -1: reads
    } rows[] = {
        { "no child", "<value/>", XmlReadError::MissingElement },
        { "only unknown children", "<value><integer>4</integer><text>x</text></value>", XmlReadError::MissingElement },
        { "unknown before known", "<value><integer>4</integer><double>2.5</double></value>", -1 },
    };
    for (const auto& row : rows) {
        Parsed in("<property>" + std::string(info) + row.value + "</property>");
        try {
            (void)xmlReadProperty(in.root());
            // Reached when the read did not throw, which is right for the row marked -1 and a
            // failure for the others.
            EXPECT_EQ(row.kind, -1) << row.name;
        }
        catch (const XmlReadError& e) {
            EXPECT_EQ(e.kind(), row.kind) << row.name;
            EXPECT_EQ(e.expected(), "none|bool|int|double|string|dateTime") << row.name;
            EXPECT_EQ(e.path().rfind("/property/value", 0), 0u) << e.path();
        }
    }
}

TEST(CurveListXml, SizeOnlyReservesAndSweepsOtherThanEightAreArcs)
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 1, 0 }));
    c.append(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 7.5)); // above 2*pi, still an arc
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "c");
    xmlWriteCompositeCurve(doc, root, c);
    const std::string xml = print(doc);
    EXPECT_EQ(xmllint(xml, "count(/c/Arc2D)"), "1");
    // The sweep must come back as 7.5 and not reduced by a full turn to about 1.22, or the round
    // trip would change the curve.
    EXPECT_EQ(xmllint(xml, "string(/c/Arc2D/angle)"), "7.5");
    Parsed in(xml);
    expectSameChain(xmlReadCompositeCurve(in.root()), c);

    // A huge or a short "size" changes only the reservation.
    for (const char* size : { "99999999999", "0", "1" }) {
        std::string text = xml;
        // The pattern is 8 characters long, and its first match is the attribute of the root. The
        // two curves inside stay as they were, so both must still be read.
        text.replace(text.find("size=\"2\""), 8, std::string("size=\"") + size + "\"");
        Parsed p(text);
        // The count in the file is a hint for reserving memory, so a huge number must not turn
        // into a huge allocation, nor a small one cut the list short.
        EXPECT_EQ(xmlReadCompositeCurve(p.root()).size(), 2u) << size;
    }
    XmlDocument empty;
    xmlWriteCompositeCurve(empty, xmlAppendChild(empty, &empty, "c"), CompositeCurve2D {});
    EXPECT_EQ(print(empty), "<c size=\"0\"/>");
}

TEST(CurveListXml, NumberListsSkipOtherChildrenAndKeepBits)
{
    // Values that suffer from careless formatting: two without a finite binary form, one below the
    // smallest normal double, and one with a large exponent.
    const std::vector<double> values { 0.1, 1.0 / 3.0, -2e-308, 6.02214076e23 };
    const std::vector<Point3D> points { { 1, 2, 3 }, { 0.30000000000000004, -0.0, 1e300 } };
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "r");
    xmlWriteDoubleList(doc, xmlAppendChild(doc, root, "d"), values);
    xmlWritePoint3DList(doc, xmlAppendChild(doc, root, "p"), points);
    std::string xml = print(doc);
    EXPECT_EQ(xmllint(xml, "string(/r/d/@size)"), "4");
    // Foreign children and a wrong count change nothing.
    xml.replace(xml.find("<d size=\"4\">"), 12, "<d size=\"900000000000\"><note>x</note>");
    Parsed in(xml);
    // The vector starts with a stray element: the reader must replace the contents, not append, or
    // the size check below would see five.
    std::vector<double> d { 42.0 };
    xmlReadDoubleList(xmlChild(in.root(), "d"), d);
    ASSERT_EQ(d.size(), values.size());
    // Comparing the bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_EQ(std::memcmp(&d[i], &values[i], sizeof(double)), 0) << i;
    std::vector<Point3D> p;
    xmlReadPoint3DList(xmlChild(in.root(), "p"), p);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 0.30000000000000004);
    // For the same reason the sign of the negative zero is asked for directly.
    EXPECT_TRUE(std::signbit(p[1].y));

    Parsed u("<v>4294967298</v>");
    // A number beyond 32 bits keeps its low 32 bits: 4294967298 is 2^32 + 2 and reads as 2.
    EXPECT_EQ(xmlReadUInt32(u.root()), 2u);
    Parsed bad("<v>-1</v>");
    try {
        (void)xmlReadUInt32(bad.root());
        FAIL();
    }
    catch (const XmlReadError& e) {
        // A minus sign does not fit the unsigned pattern, so -1 is refused instead of wrapping
        // round to a large number.
        EXPECT_EQ(e.expected(), kXmlUnsignedPattern);
    }
}

TEST(SketchXml, FuzzSeedOfAWholeDrawingReads)
{
    // The seed should reach every reader rather than stop at the first element.
    const auto bytes = TqnTest::readFileBytes(TqnTest::sourceRoot() / "common/sketch/fuzz/corpus/sketch_xml/full.xml");
    // The file is copied into a Parsed, which adds the terminating zero that the raw bytes lack.
    Parsed in(std::string(bytes.begin(), bytes.end()));
    const Sketch s = xmlReadSketchWithPools(in.root());
    EXPECT_EQ(s.contours.size(), 1u);
    EXPECT_EQ(s.cutouts.size(), 1u);
    EXPECT_EQ(s.features.size(), 5u);
    EXPECT_EQ(s.drawings.size(), 1u);
    ASSERT_TRUE(s.material);
    // Record first, then its profile, each as a fatal check, because the lines below go through
    // both.
    ASSERT_TRUE(s.contours[0]->displayInfo(0));
    ASSERT_TRUE(s.contours[0]->profile(0));
    EXPECT_EQ(s.contours[0]->profile(0)->name, "Ogee");
    EXPECT_EQ((*s.cutouts[0]->contours)[0].displayInfo(0)->color, 0xFF0000FFu);
}

TEST(SketchListXml, ElementsShareTheTablesAndRoundTrip)
{
    SketchList list;
    const auto sketch = std::make_shared<Sketch>(sampleSketch());
    SketchList::Element& a = list.add(sketch, "Piece 1");
    a.boundingBoxAngle = 0.25;
    a.boundingBoxOffset = 5;
    a.transformation = rotationAbout(0.5, { 1, 2 });
    a.flags = 7;
    // The matrix is copied while the reference a still points at the element; the next add may
    // move the elements to new memory.
    const Transformation2D placement = a.transformation;
    list.add(sketch, "Piece 2"); // the same sketch: its records are written once (a is stale now)

    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "sketchList");
    xmlWriteElements(doc, root, list);
    const std::string xml = print(doc);
    EXPECT_EQ(xmllint(xml, "string(/sketchList/elements/@size)"), "2");
    // Two elements but still two records, red and blue: the table is common to the list, and the
    // shared pointers are recognised on the second visit.
    EXPECT_EQ(xmllint(xml, "string(/sketchList/displayInfo/@size)"), "2");
    EXPECT_EQ(xmllint(xml, "string(/sketchList/elements/elem[1]/flags)"), "7");
    // As with a single sketch, the tables come after the content that fills them: elements,
    // displayInfo, profiles.
    EXPECT_EQ(xmllint(xml, "name(/sketchList/*[3])"), "profiles");

    Parsed in(xml);
    SketchList back;
    xmlReadElements(in.root(), back);
    ASSERT_EQ(back.elements.size(), 2u);
    EXPECT_EQ(back.elements[0].name, "Piece 1");
    EXPECT_EQ(back.elements[0].boundingBoxAngle, 0.25);
    EXPECT_EQ(back.elements[0].boundingBoxOffset, 5.0);
    EXPECT_EQ(back.elements[0].transformation.m01, placement.m01);
    EXPECT_EQ(back.elements[0].flags, 7u);
    EXPECT_EQ(back.elements[1].sketch->contours.size(), 2u);
    // Pointer equality across two elements: records are shared over the whole list, not just
    // inside one sketch.
    EXPECT_EQ(
        back.elements[0].sketch->contours[0]->displayInfo(0), back.elements[1].sketch->contours[0]->displayInfo(0));
}

TEST(SketchListXml, OlderElementsGetDefaultsAndTheOldFormatFlag)
{
    // The body gives an angle, an offset and flags in every version, so the rows show which of
    // them a version takes over. It also leaves out the sketch's drawings and material, and the
    // list has no displayInfo table; the reader accepts that.
    const std::string body
        = "<sketch><contours size=\"0\"/><cutouts size=\"0\"/><features size=\"0\"/></sketch>"
          "<name>old</name><boundingBoxAngle>1</boundingBoxAngle><boundingBoxOffset>2</boundingBoxOffset>"
          "<flags>1</flags>";
    const struct {
        const char* version;
        double angle, offset;
        uint32_t flags;
    } rows[] = { { "1", 0, 0, 0x81 }, { "2", 0, 0, 1 }, { "3", 1, 2, 1 } };
    for (const auto& r : rows) {
        Parsed in(std::string("<l><elements size=\"1\"><elem version=\"") + r.version + "\">" + body
            + "</elem></elements><profiles size=\"0\"/></l>");
        SketchList list;
        xmlReadElements(in.root(), list);
        ASSERT_EQ(list.elements.size(), 1u);
        EXPECT_EQ(list.elements[0].boundingBoxAngle, r.angle) << r.version;
        EXPECT_EQ(list.elements[0].boundingBoxOffset, r.offset) << r.version;
        EXPECT_EQ(list.elements[0].flags, r.flags) << r.version;
    }
}

TEST(SketchListXml, ChangingASharedSketchCopiesItFirst)
{
    SketchList list;
    const auto sketch = std::make_shared<Sketch>();
    list.add(sketch, "a");
    // Copying the list copies pointers, so at this point both lists and the local variable refer
    // to one sketch.
    SketchList copy = list;
    // mutableSketch gives the copy its own sketch before handing it out. Without that, the new
    // contour would also appear in the original list.
    copy.mutableSketch(0).addContour("new", CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 })));
    EXPECT_TRUE(sketch->contours.empty());
    EXPECT_EQ(copy.elements[0].sketch->contours.size(), 1u);
    EXPECT_EQ(list.elements[0].sketch, sketch);
}

TEST(ShapeBytes, CurvesAndContoursRoundTripThroughArchivedBytes)
{
    const Sketch s = sampleSketch();
    // Starts with one empty chain to show that reading replaces what the vector held: two chains
    // come back, not three.
    std::vector<CompositeCurve2D> curves { CompositeCurve2D {} };
    ASSERT_TRUE(readCurves(writeCurves(s), curves));
    // One chain for each of the sketch's contours; the cutout's contour is not among them.
    ASSERT_EQ(curves.size(), 2u);
    expectSameChain(curves[0], s.contours[0]->curve());

    std::vector<SketchContour> list { *s.contours[0], *s.contours[1] };
    std::vector<SketchContour> back;
    ASSERT_TRUE(readContours(writeContours(list), back));
    ASSERT_EQ(back.size(), 2u);
    expectSameChain(back[0].curve(), list[0].curve());
    expectSameInfo(back[0].displayInfo(0), list[0].displayInfo(0));
    // The bytes carry a record table of their own, so curves that shared a record share one again
    // after reading.
    EXPECT_EQ(back[0].displayInfo(0), back[0].displayInfo(1));
    EXPECT_EQ(back[1].displayInfo(0), nullptr);

    // The archive holds plain XML that an outside reader accepts.
    const QByteArray bytes = writeContours(list);
    // unpack takes the archive layer off and leaves the XML text, which xmllint can then check.
    const std::string xml = XmlArchive::unpack(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    EXPECT_EQ(xmllint(xml, "count(/contours/elem)"), "2");
}

TEST(ShapeBytes, BadBytesAnswerFalseEmptyBytesAnEmptyList)
{
    std::vector<CompositeCurve2D> curves { CompositeCurve2D {} };
    // Empty bytes count as a valid empty list: the answer is true, and the old contents are
    // cleared.
    EXPECT_TRUE(readCurves(QByteArray(), curves));
    EXPECT_TRUE(curves.empty());
    std::vector<SketchContour> contours { SketchContour() };
    EXPECT_TRUE(readContours(QByteArray(), contours));
    EXPECT_TRUE(contours.empty());

    const QByteArray good = writeContours({ SketchContour("a", triangle(), nullptr) });
    // Three ways to be bad: too short, long enough but meaningless, and a real archive cut in
    // half.
    for (const QByteArray& bad : { QByteArray("abc"), QByteArray(40, '\x7f'), good.left(good.size() / 2) }) {
        // Filled again on each pass, so the emptiness check proves that this very call cleared the
        // list before it failed.
        contours = { SketchContour() };
        EXPECT_FALSE(readContours(bad, contours));
        EXPECT_TRUE(contours.empty());
        EXPECT_FALSE(readCurves(bad, curves));
    }
    // Well-formed XML of the wrong shape.
    const std::string wrong = XmlArchive::save("<contours size=\"1\"><elem version=\"3\"><name/></elem></contours>");
    // The unpacking succeeds here and the failure comes from the XML reader, because the contour
    // has no curve. The answer is the same plain false.
    EXPECT_FALSE(readContours(QByteArray(wrong.data(), static_cast<qsizetype>(wrong.size())), contours));
}

TEST(ShapeBytes, FailuresNameWhatWasWrong)
{
    std::vector<CompositeCurve2D> curves;
    std::vector<SketchContour> contours;
    // Bytes that are no archive at all.
    ShapeReadResult r = tryReadContours(QByteArray("abc"), contours);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "empty archive");
    r = tryReadCurves(QByteArray("abc"), curves);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "empty archive");

    // Well-formed XML of the wrong shape: the path of the node the reader stopped at.
    const std::string wrong = XmlArchive::save("<contours size=\"1\"><elem version=\"3\"><name/></elem></contours>");
    const QByteArray wrongBytes(wrong.data(), static_cast<qsizetype>(wrong.size()));
    // The error is the path at which the reader stopped: the contour has its name, and the next
    // thing required is the curve.
    r = tryReadContours(wrongBytes, contours);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "/contours/elem/curve") << "a contour without its curve";
    EXPECT_TRUE(contours.empty());
    // The same bytes read as a list of chains fail elsewhere. Here elem itself is taken for a
    // chain, and a chain must begin with its size attribute.
    r = tryReadCurves(wrongBytes, curves);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "/contours/elem/size") << "a chain without its size";
    EXPECT_TRUE(curves.empty());

    // A cut archive fails in the unpacking, with the archive's own text.
    const QByteArray good = writeContours({ SketchContour("a", triangle(), nullptr) });
    r = tryReadContours(good.left(good.size() / 2), contours);
    EXPECT_FALSE(r.ok);
    // The wording belongs to the archive layer, so the test asks only that there is some.
    EXPECT_FALSE(r.error.empty());

    // The good bytes read, with no text.
    r = tryReadContours(good, contours);
    EXPECT_TRUE(r.ok);
    // Success leaves the error text empty, so the text alone would also tell the two outcomes
    // apart.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(contours.size(), 1u);
}

} // namespace sketch_xml_test
} // namespace
