/*
 * Checks that sketch geometry survives being written to XML and read back, and that malformed XML
 * gives an error naming the place. Round-trip tests build a document through written(), which
 * returns its text, and hand that text to Parsed, whose root node feeds the xmlRead functions.
 * Expected numbers are mostly compared with plain equality, since the text has to carry a double
 * exactly. A table of broken snippets covers the error kinds and paths, and one test has xmllint
 * read the output so that writer and reader cannot merely agree with each other.
 */
#include <cstring>
#include <numbers>
#include <string>

#include "KernelTestSupport.h"
#include "sketch/GeometryXml.h"

namespace {
namespace geometry_xml_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

// Without indentation, neighbouring tags touch in the text, which lets tests search for runs such
// as "<a><Line2D><start>".
std::string print(const XmlDocument& doc)
{
    std::string s;
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

// A parsed document that owns its text.
struct Parsed {
    // rapidxml parses in place: it writes into this buffer, and names and values in the tree point
    // into it. The buffer therefore has to live as long as doc and must not be resized after the
    // parse.
    std::vector<char> text;
    XmlDocument doc;
    explicit Parsed(const std::string& s)
        : text(s.begin(), s.end())
    {
        // The parser stops at a terminating zero. It is added before data() is taken, because
        // push_back may move the buffer.
        text.push_back('\0');
        doc.parse<0>(text.data());
    }
    XmlNode* root() { return doc.first_node(); }
};

// Wraps whatever the callback writes in one element named "root" and returns the text. The
// callback also gets the document, because new nodes are created through it.
template <class Write> std::string written(Write write)
{
    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "root");
    write(doc, root);
    return print(doc);
}

// A line, an arc and a line back to the origin. 0.30000000000000004 is the double next to 0.3 and
// needs 17 significant digits, so a writer that prints fewer would change it. The last line starts
// at the computed end of the arc, so its coordinates carry ordinary rounding noise too.
CompositeCurve2D sampleChain()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0.30000000000000004 }));
    c.append(VariantCurve2D::arc({ 10, 0.30000000000000004 }, { 10, 5 }, -std::numbers::pi / 3));
    c.append(VariantCurve2D::line(c.curves().back().endPoint(), { 0, 0 }));
    return c;
}

TEST(GeometryXml, PointsBoxesAndTransformsRoundTripBitForBit)
{
    // Very small and very large magnitudes are included because a fixed number of decimals would
    // turn 1e-300 into zero.
    const Point2D p { 0.30000000000000004, -1e-300 };
    const Point3D q { 1.0 / 3.0, 2e300, -0.0 };
    const BoundingBox2D box { -1.5, 2.25, 1e10, 7 };
    const Transformation2D t = rotationAbout(0.1, { 3, 4 });
    const Transformation3D u = axisRotation({ 1, 2, 3 }, { 4, 5, 6 }, 0.7);
    const std::string s = written([&](XmlDocument& d, XmlNode* r) {
        xmlWritePoint2D(d, xmlAppendChild(d, r, "p"), p);
        xmlWritePoint3D(d, xmlAppendChild(d, r, "q"), q);
        xmlWriteBoundingBox2D(d, xmlAppendChild(d, r, "box"), box);
        xmlWriteTransform2D(d, xmlAppendChild(d, r, "t"), t);
        xmlWriteTransform3D(d, xmlAppendChild(d, r, "u"), u);
    });
    Parsed in(s);
    const Point2D p2 = xmlReadPoint2D(xmlChild(in.root(), "p"));
    EXPECT_EQ(p2.x, p.x);
    EXPECT_EQ(p2.y, p.y);
    const Point3D q2 = xmlReadPoint3D(xmlChild(in.root(), "q"));
    EXPECT_EQ(q2.x, q.x);
    EXPECT_EQ(q2.y, q.y);
    const BoundingBox2D b2 = xmlReadBoundingBox2D(xmlChild(in.root(), "box"));
    EXPECT_EQ(b2.xmax, box.xmax);
    EXPECT_EQ(b2.ymin, box.ymin);
    const Transformation2D t2 = xmlReadTransform2D(xmlChild(in.root(), "t"));
    // A tolerance of 0.0 leaves no room for a rounding difference in the matrix entries.
    EXPECT_TRUE(t2.fuzzyEquals(t, 0.0));
    const Transformation3D u2 = xmlReadTransform3D(xmlChild(in.root(), "u"));
    EXPECT_TRUE(u2.fuzzyEquals(u, 0.0));
    EXPECT_NE(s.find("<x>0.30000000000000004</x>"), std::string::npos);
}

// The reader looks fields up by name. The unknown z, the loose text and the reversed order must
// not matter, and of two equal names the first counts: x is 1 rather than 7, and m00 is 1 rather
// than 0.
TEST(GeometryXml, FieldsAreTheFirstChildOfTheirNameInAnyOrder)
{
    Parsed in("<r><p><z>9</z>text<y>2</y><x>1</x><x>7</x></p>"
              "<t><m12>6</m12><m11>5</m11><m10>4</m10><m02>3</m02><m01>2</m01><m00>1</m00><m00>0</m00></t>"
              "<a><angle>0.5</angle><center><y>0</y><x>0</x></center><start><x>1</x><y>0</y></start></a></r>");
    const Point2D p = xmlReadPoint2D(xmlChild(in.root(), "p"));
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, 2.0);
    const Transformation2D t = xmlReadTransform2D(xmlChild(in.root(), "t"));
    EXPECT_EQ(t.m00, 1.0);
    EXPECT_EQ(t.m01, 2.0);
    EXPECT_EQ(t.m02, 3.0);
    EXPECT_EQ(t.m10, 4.0);
    EXPECT_EQ(t.m11, 5.0);
    EXPECT_EQ(t.m12, 6.0);
    const VariantCurve2D arc = xmlReadArc2D(xmlChild(in.root(), "a"));
    EXPECT_EQ(arc.start.x, 1.0);
    // For an arc, second holds the centre, whereas for a line it holds the end point.
    EXPECT_EQ(arc.second.x, 0.0);
    EXPECT_EQ(arc.sweep, 0.5);
}

// The sweep value doubles as the type tag: exactly 8.0 means a line, and it lies beyond a full
// turn of about 6.283. A sweep of 8.0000000001 must stay an arc, so neither the writer nor the
// reader may round or compare with a tolerance here.
TEST(GeometryXml, CurvesAreLinesOnlyForTheExactSentinel)
{
    const std::string s = written([](XmlDocument& d, XmlNode* r) {
        xmlWriteCurve2D(d, xmlAppendChild(d, r, "a"), VariantCurve2D({ 1, 2 }, { 3, 4 }, 8.0));
        xmlWriteCurve2D(d, xmlAppendChild(d, r, "b"), VariantCurve2D({ 1, 2 }, { 3, 4 }, 8.0000000001));
    });
    EXPECT_NE(s.find("<a><Line2D><start>"), std::string::npos);
    EXPECT_NE(s.find("<b><Arc2D><start>"), std::string::npos);
    EXPECT_NE(s.find("<angle>8.0000000001</angle>"), std::string::npos);
    Parsed in(s);
    const VariantCurve2D a = xmlReadCurve2D(xmlChild(in.root(), "a"));
    const VariantCurve2D b = xmlReadCurve2D(xmlChild(in.root(), "b"));
    EXPECT_TRUE(a.isLine());
    EXPECT_EQ(a.second.y, 4.0);
    EXPECT_TRUE(b.isArc());
    EXPECT_EQ(b.sweep, 8.0000000001);
}

TEST(GeometryXml, CurveListRoundTripWithStations)
{
    const CompositeCurve2D c = sampleChain();
    const std::string s = written([&](XmlDocument& d, XmlNode* r) { xmlWriteCurveList(d, r, c); });
    EXPECT_NE(s.find("<root size=\"3\"><Line2D par=\""), std::string::npos);
    Parsed in(s);
    // The target starts with an unrelated curve, so a reader that appended instead of replacing
    // would give size 4 rather than 3.
    CompositeCurve2D back = CompositeCurve2D::fromCurve(VariantCurve2D::line({ 9, 9 }, { 8, 8 }));
    xmlReadCurveList(in.root(), back);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.curves()[i].start.x, c.curves()[i].start.x);
        EXPECT_EQ(back.curves()[i].sweep, c.curves()[i].sweep);
        // Stations travel in the "par" attribute and must match exactly as well.
        EXPECT_EQ(back.stations()[i], c.stations()[i]);
    }
}

TEST(GeometryXml, OutputIsWellFormedForAnIndependentReader)
{
    TqnTest::TempDir dir;
    // The empty chain has to come back as an entry of its own, not be dropped from the list.
    const std::vector<CompositeCurve2D> chains { sampleChain(), CompositeCurve2D() };
    const std::string s = written([&](XmlDocument& d, XmlNode* r) {
        xmlWriteRecordVector48(d, xmlAppendChild(d, r, "chains"), chains);
        xmlWritePointList(d, xmlAppendChild(d, r, "points"), { { 1, 2 }, { 3, 4 } });
    });
    const auto path = dir.file("geometry.xml");
    TqnTest::writeFileBytes(path, s.data(), s.size());
    // XPath counts from 1, so elem[1] is the chain that is back[0] further down.
    const auto lint
        = TqnTest::runChecker({ "xmllint", "--xpath", "string(/root/chains/elem[1]/Arc2D/angle)", path.string() });
    ASSERT_EQ(lint.exitCode, 0) << lint.output;
    EXPECT_EQ(std::stod(lint.output), -std::numbers::pi / 3);
    const auto count = TqnTest::runChecker({ "xmllint", "--xpath", "count(/root/points/elem)", path.string() });
    // Comparing one character ignores the line end that xmllint prints after the number.
    EXPECT_EQ(count.output.substr(0, 1), "2");
    Parsed in(s);
    std::vector<CompositeCurve2D> back;
    xmlReadElemList5(xmlChild(in.root(), "chains"), back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].size(), 3u);
    EXPECT_TRUE(back[1].isEmpty());
    std::vector<Point2D> pts;
    xmlReadPointList2D(xmlChild(in.root(), "points"), pts);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1].y, 4.0);
}

// One broken document and the error it must cause. The name of the root element selects the reader
// under test.
struct BadRow {
    std::string name;
    std::string xml;
    // Compared with XmlReadError::kind(). The rows expect 0 where a child element is absent and 4
    // where its text is not a finite number.
    int kind;
    // Compared with the end of the path, so a row need not spell out the whole of it. The path of
    // an absent child ends in its bare name, as in "/y", while that of a node which was found ends
    // in a slash, as in "/p/x/".
    std::string pathEnd;
};
class GeometryXmlBadInput : public ::testing::TestWithParam<BadRow> { };
TEST_P(GeometryXmlBadInput, ClearError)
{
    const BadRow& r = GetParam();
    Parsed in(r.xml);
    try {
        XmlNode* root = in.root();
        const std::string what = root->name();
        if (what == "p") {
            xmlReadPoint2D(root);
        }
        else if (what == "t3") {
            xmlReadTransform3D(root);
        }
        else if (what == "c") {
            xmlReadCurve2D(root);
        }
        else {
            CompositeCurve2D c;
            xmlReadCurveList(root, c);
        }
        // Reached when the reader accepted the bad input. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "no error";
    }
    catch (const XmlReadError& e) {
        EXPECT_EQ(e.kind(), r.kind) << e.path() << " " << e.expected();
        const std::string path = e.path();
        // Guards the subtraction below: with a path shorter than pathEnd the unsigned difference
        // would wrap, and substr would throw.
        ASSERT_GE(path.size(), r.pathEnd.size()) << path;
        EXPECT_EQ(path.substr(path.size() - r.pathEnd.size()), r.pathEnd) << path;
    }
}
// Several rows hold two faults to pin down which is reported. In PointBadXAfterBadY both values
// are bad and y comes first in the text, yet the error names x because x is read first.
// PointSecondXIsNotRead fails at y, which shows that the later x does not matter.
INSTANTIATE_TEST_SUITE_P(Rows, GeometryXmlBadInput,
    ::testing::Values(BadRow { "PointWithoutY", "<p><x>1</x></p>", 0, "/y" },
        // Fields are taken in their own order, whatever the order of the children.
        BadRow { "PointWithoutXBeforeBadY", "<p><y>q</y></p>", 0, "/p/x" },
        BadRow { "PointBadXAfterBadY", "<p><y>q</y><x>nan</x></p>", 4, "/p/x/" },
        BadRow { "PointSecondXIsNotRead", "<p><x>1</x><y>nan</y><x>2</x></p>", 4, "/p/y/" },
        BadRow { "LineBadStartBeforeMissingEnd", "<c><Line2D><start><x>1</x><y>z</y></start></Line2D></c>", 4,
            "/Line2D/start/y/" },
        BadRow { "ArcWithoutAngle",
            "<c><Arc2D><center><x>0</x><y>0</y></center><start><x>1</x><y>0</y></start></Arc2D></c>", 0,
            "/Arc2D/angle" },
        BadRow { "PointNaN", "<p><x>nan</x><y>1</y></p>", 4, "/p/x/" },
        BadRow { "PointHuge", "<p><x>1e999</x><y>1</y></p>", 4, "/p/x/" },
        BadRow { "PointNewerVersion", "<p minVersion=\"1\"><x>1</x><y>1</y></p>", 6, "/p/" },
        BadRow { "Transform3DWithoutM13",
            "<t3><m00>1</m00><m01>0</m01><m02>0</m02><m03>0</m03><m10>0</m10><m11>1</m11><m12>0</m12>"
            "<m20>0</m20></t3>",
            0, "/m13" },
        BadRow { "CurveNeither", "<c><Circle/></c>", 2, "/c/" },
        BadRow { "ListWithCircle",
            "<l size=\"3\"><Line2D par=\"1\"><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D>"
            "<Arc2D par=\"2\"><start><x>1</x><y>0</y></start><center><x>0</x><y>0</y></center><angle>1</angle>"
            "</Arc2D><Circle par=\"3\"/></l>",
            2, "/l/Circle/" },
        BadRow { "ListBadPar",
            "<l size=\"1\"><Line2D par=\"x\"><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D></l>",
            5, "/l/Line2D/par/" },
        BadRow { "ListWithoutSize", "<l></l>", 1, "size" }),
    RowName());

TEST(GeometryXml, CurveListSizeIsNotTrusted)
{
    // "size" says 5 but two curves are there; a huge size allocates nothing up front.
    Parsed in("<l size=\"5\"><Line2D par=\"1\"><start><x>0</x><y>0</y></start><end><x>1</x><y>0</y></end></Line2D>"
              "<Line2D par=\"99\"><start><x>1</x><y>0</y></start><end><x>1</x><y>2</y></end></Line2D></l>");
    CompositeCurve2D c;
    xmlReadCurveList(in.root(), c);
    ASSERT_EQ(c.size(), 2u);
    // Stations are taken as stored, and a later store writes the same numbers.
    EXPECT_EQ(c.stations()[1], 99.0);
    // The two lines are 1 and 2 long, so a recomputed station would be 3. Finding 99 shows that
    // the stored value was kept.
    EXPECT_NE(written([&](XmlDocument& d, XmlNode* r) { xmlWriteCurveList(d, r, c); }).find("<Line2D par=\"99\">"),
        std::string::npos);
    // This is the largest signed 32-bit value. The chain still holds two curves from above, so the
    // read must also empty it.
    Parsed huge("<l size=\"2147483647\"></l>");
    xmlReadCurveList(huge.root(), c);
    EXPECT_TRUE(c.isEmpty());
}

} // namespace

} // namespace geometry_xml_test
} // namespace
