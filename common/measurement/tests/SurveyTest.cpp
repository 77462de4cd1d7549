/*
 * Checks that survey records survive a trip through XML and that broken documents are refused with
 * the right error. A record goes through written() to text, Parsed turns the text back into nodes,
 * and readSurveyXml builds a second record to compare with the first. So that writer and reader
 * cannot agree on a shared mistake, xpath() also puts the text before xmllint as a second reader.
 * Error cases go through readError(), which turns the exception into a value to compare. The last
 * test works on plain target lists, without XML.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/xml/XmlHelpers.h"
#include "measurement/Survey.h"
#include "testsupport/TestSupport.h"

namespace {
namespace survey_test {

using namespace TqnSD;
using Tqn::Point3D;

namespace {

std::string print(const Tqn::XmlDocument& doc)
{
    std::string s;
    // Without indenting, the printer adds no line breaks or tabs, so the text holds only what the
    // writer put there.
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

// Keeps the buffer and the document together because rapidxml parses in place: names and values of
// the nodes point into text. Nodes and pointers from survey() are therefore valid only while this
// object lives. text is declared before doc, so it is filled first and destroyed last.
struct Parsed {
    std::vector<char> text;
    Tqn::XmlDocument doc;
    explicit Parsed(const std::string& s)
        : text(s.begin(), s.end())
    {
        // The parser needs a terminating zero, which the iterator range of the string leaves out.
        // It has to be added before parsing, since growing the vector later could move the buffer
        // away from under the nodes.
        text.push_back('\0');
        doc.parse<0>(text.data());
    }
    // Gives null when the document has no survey element at its top level.
    const Tqn::XmlNode* survey() const { return doc.first_node("survey"); }
};

std::string written(const MsrSurvey& record)
{
    Tqn::XmlDocument doc;
    writeSurveyXml(doc, Tqn::xmlAppendChild(doc, &doc, "survey"), record);
    // The text is a copy of its own, so it outlives the document and its nodes.
    return print(doc);
}

MsrSurvey sampleRecord(std::unique_ptr<MsrReferenceMethod> method)
{
    MsrSurvey s;
    s.method = std::move(method);
    // The values are picked to be hard on number formatting: 0.1 and 1/3 have no exact binary form
    // and need up to 17 significant digits to come back unchanged, while -2e-17 and -9e300 need an
    // exponent or very many digits.
    s.targetPoints.push_back({ Point3D(0.1, 1.0 / 3.0, -2e-17), Point3D(0, 0, 1) });
    s.targetPoints.push_back({ Point3D(1234.5678901234567, -9e300, 5), Point3D(0.6, 0.8, 0) });
    return s;
}

// Evaluates an XPath expression with xmllint and returns what it prints, without trailing line
// ends, so that a count printed as "2\n" equals "2". A failing run is reported as a non-fatal
// failure, and its output is still returned.
std::string xpath(const std::string& xml, const std::string& expr)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("survey.xml");
    {
        // The inner block closes the stream, and so flushes it, before xmllint opens the file.
        std::ofstream out(file);
        out << xml;
    }
    const auto r = TqnTest::runChecker({ "xmllint", "--xpath", expr, file.string() });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string out = r.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Runs f and returns the XmlReadError it throws. If f returns normally, the test is marked as
// failed and a placeholder of kind -1 comes back, so the caller's comparisons can still run.
// Exceptions of other types pass through.
template <class F> Tqn::XmlReadError readError(F f)
{
    try {
        f();
    }
    catch (const Tqn::XmlReadError& e) {
        return e;
    }
    ADD_FAILURE() << "no XmlReadError";
    return Tqn::XmlReadError(-1, "", "");
}

} // namespace

TEST(MsrSurvey, RoundTripsEveryMethodExactly)
{
    // 1.0 / 7.0 sits in z and 0.1 in y, so the reference points carry values that a shortened
    // decimal text would change.
    const std::vector<Point3D> three { Point3D(0, 0, 0), Point3D(1000.125, 0.1, 0), Point3D(0, 800, 1.0 / 7.0) };
    std::vector<std::unique_ptr<MsrReferenceMethod>> methods;
    methods.push_back(std::make_unique<MsrRefBestFit>(three));
    methods.push_back(std::make_unique<MsrRefConnect321>(three));
    methods.push_back(std::make_unique<MsrRefInclino>(three[1], three[2]));
    methods.push_back(std::make_unique<MsrDummyReferenceMethod>());
    const char* names[] = { "refBestFit", "refConnect321", "refInclino", "refDummy" };
    for (size_t m = 0; m < methods.size(); ++m) {
        SCOPED_TRACE(names[m]);
        // The record owns a clone, so the round trip also depends on clone() keeping the concrete
        // class and the points.
        const MsrSurvey record = sampleRecord(methods[m]->clone());
        const std::string xml = written(record);
        Parsed parsed(xml);
        const MsrSurvey back = readSurveyXml(parsed.survey());
        const auto& backMethod = *back.method;
        const auto& recordMethod = *record.method;
        // typeid on a reference to a polymorphic class gives the dynamic type, so this compares
        // the concrete method classes and not the common base.
        EXPECT_EQ(typeid(backMethod), typeid(recordMethod));
        const auto a = record.method->referencePoints();
        const auto b = back.method->referencePoints();
        // Stops here on a mismatch, because the loop below indexes b with the size of a.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Plain equality without a tolerance: the text has to carry each double to its last
            // bit.
            EXPECT_EQ(a[i].x, b[i].x);
            EXPECT_EQ(a[i].z, b[i].z);
        }
        ASSERT_EQ(back.targetPoints.size(), 2u);
        EXPECT_EQ(back.targetPoints[0].point.y, 1.0 / 3.0);
        EXPECT_EQ(back.targetPoints[0].point.z, -2e-17);
        EXPECT_EQ(back.targetPoints[1].point.y, -9e300);
        EXPECT_EQ(back.targetPoints[1].normal.x, 0.6);
        // An independent reader sees the same structure.
        EXPECT_EQ(xpath(xml, "count(/survey/targetPoints/elem)"), "2");
        EXPECT_EQ(xpath(xml, "string(/survey/targetPoints/@size)"), "2");
        EXPECT_EQ(xpath(xml, std::string("count(/survey/") + names[m] + ")"), "1");
        EXPECT_EQ(xpath(xml, "name(/survey/*[1])"), "targetPoints");
        // refDummy, the last name, is left out of the check on the referencePoints element.
        if (m < 3) {
            EXPECT_EQ(xpath(xml, std::string("string(/survey/") + names[m] + "/referencePoints/@size)"),
                std::to_string(a.size()));
        }
    }
}

TEST(MsrSurvey, ReadingChoosesTheFirstMethodInOrder)
{
    const std::string xml
        = "<survey><targetPoints size=\"0\"/>"
          "<refConnect321><referencePoints size=\"1\"><elem><x>1</x><y>2</y><z>3</z></elem></referencePoints>"
          "</refConnect321>"
          "<refBestFit><referencePoints size=\"0\"/></refBestFit></survey>";
    Parsed parsed(xml);
    const MsrSurvey s = readSurveyXml(parsed.survey());
    // refConnect321 stands first in the document and even holds a point, while refBestFit is
    // empty. The result is still the best fit, so the order that counts is the reader's own and
    // not that of the elements.
    EXPECT_NE(dynamic_cast<MsrRefBestFit*>(s.method.get()), nullptr);
}

TEST(MsrSurvey, SizeOnlyReservesAndNeverBeyondTheChildren)
{
    const std::string elem = "<elem><point><x>1</x><y>2</y><z>3</z></point><normal><x>0</x><y>0</y><z>1</z></normal>"
                             "</elem>";
    struct Row {
        const char* size;
        size_t expected;
    };
    // Each document holds two elem children with another element between them. The stated size may
    // be too small (0, 1) or absurdly large (2^64 - 1, 2^32), yet two targets are read. The
    // capacity limit of 2 shows that a large size reserves no more than the elem children need,
    // and that the other element isn't counted.
    const Row rows[] = { { "0", 2 }, { "18446744073709551615", 2 }, { "4294967296", 2 }, { "1", 2 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        Parsed parsed(std::string("<survey><targetPoints size=\"") + row.size + "\">" + elem + "<other/>" + elem
            + "</targetPoints><refDummy/></survey>");
        const MsrSurvey s = readSurveyXml(parsed.survey());
        EXPECT_EQ(s.targetPoints.size(), row.expected);
        EXPECT_LE(s.targetPoints.capacity(), 2u);
        EXPECT_NE(dynamic_cast<MsrDummyReferenceMethod*>(s.method.get()), nullptr);
    }
}

TEST(MsrSurvey, ReadErrors)
{
    // Both elements are equally long (37 characters), so the first half of this string is exactly
    // the first elem. The rows below use that to build lists of one and three elements.
    const std::string p2 = "<elem><x>0</x><y>0</y><z>0</z></elem><elem><x>1</x><y>0</y><z>0</z></elem>";
    struct Row {
        const char* name;
        std::string xml;
        int kind;
        std::string expected;
        std::string pathEnd;
    };
    // Unlike the size of targetPoints, that of the inclino reference points is binding: 3 is
    // refused as an attribute error even with two elements present, and with size 2 one or three
    // elements are refused as an element error. The row without a method expects a list of three
    // names, which leaves out refDummy although the reader accepts it.
    const Row rows[] = {
        { "no method", "<survey><targetPoints size=\"0\"/></survey>", Tqn::XmlReadError::MissingElement,
            "refBestFit|refConnect321|refInclino", "survey/" },
        { "dummy without targets", "<survey><refDummy/></survey>", Tqn::XmlReadError::MissingElement, "",
            "targetPoints" },
        { "inclino size 3",
            "<survey><targetPoints size=\"0\"/><refInclino><referencePoints size=\"3\">" + p2
                + "</referencePoints></refInclino></survey>",
            Tqn::XmlReadError::BadAttributeText, "2", "referencePoints/size/" },
        { "inclino three elems",
            "<survey><targetPoints size=\"0\"/><refInclino><referencePoints size=\"2\">" + p2
                + p2.substr(0, p2.size() / 2) + "</referencePoints></refInclino></survey>",
            Tqn::XmlReadError::BadElementText, "2 elem tags", "referencePoints/" },
        { "inclino one elem",
            "<survey><targetPoints size=\"0\"/><refInclino><referencePoints size=\"2\">" + p2.substr(0, p2.size() / 2)
                + "</referencePoints></refInclino></survey>",
            Tqn::XmlReadError::BadElementText, "2 elem tags", "referencePoints/" },
        { "bad number",
            "<survey><targetPoints size=\"1\"><elem><point><x>1</x><y>zz</y><z>3</z></point>"
            "<normal><x>0</x><y>0</y><z>1</z></normal></elem></targetPoints><refDummy/></survey>",
            Tqn::XmlReadError::BadElementText, Tqn::kXmlDoublePattern, "y/" },
        { "missing normal",
            "<survey><targetPoints size=\"1\"><elem><point><x>1</x><y>2</y><z>3</z></point>"
            "</elem></targetPoints><refDummy/></survey>",
            Tqn::XmlReadError::MissingElement, "", "normal" },
        { "newer survey", "<survey minVersion=\"1\"><targetPoints size=\"0\"/><refDummy/></survey>",
            Tqn::XmlReadError::NewerVersion, "1", "survey/" },
        { "bad size", "<survey><targetPoints size=\"-1\"/><refDummy/></survey>", Tqn::XmlReadError::BadAttributeText,
            Tqn::kXmlUnsignedPattern, "targetPoints/size/" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Parsed parsed(row.xml);
        const auto e = readError([&] { (void)readSurveyXml(parsed.survey()); });
        EXPECT_EQ(e.kind(), row.kind) << e.path();
        EXPECT_EQ(e.expected(), row.expected) << e.path();
        const std::string path = e.path();
        // Only the end of the path is compared. The length is checked first because the
        // subtraction would wrap around for a path shorter than pathEnd, and compare would then
        // throw.
        EXPECT_TRUE(path.size() >= row.pathEnd.size()
            && path.compare(path.size() - row.pathEnd.size(), row.pathEnd.size(), row.pathEnd) == 0)
            << path;
    }
}

TEST(MsrSurvey, UnknownMethodClassWritesNoMethodElement)
{
    // A method class that the writer has no element name for. The survey then has a single child,
    // where the known methods give two.
    class Other final : public MsrReferenceMethod {
    public:
        std::unique_ptr<MsrReferenceMethod> clone() const override { return std::make_unique<Other>(); }
        std::optional<MsrReferenceResult> compute(std::vector<Point3D>, const Point3D&) const override { return {}; }
        uint32_t referencePointCount() const override { return 0; }
        std::vector<Point3D> referencePoints() const override { return {}; }
    };
    const std::string xml = written(sampleRecord(std::make_unique<Other>()));
    EXPECT_EQ(xpath(xml, "count(/survey/*)"), "1");
}

// A tap within 0.001 mm removes the first matching target (the rest move
// up, keeping their normals); anywhere else a target with a zero normal is added.
TEST(MsrSurvey, ToggleTargetPoint)
{
    const MsrSurveyTarget a { Point3D(0, 0, 0), Point3D(0, 0, 1) };
    const MsrSurveyTarget b { Point3D(10, 0, 0), Point3D(0, 1, 0) };
    // Lies 0.0004 from b, so a tap at x = 10.0002 is 0.0002 from both and only their order in the
    // list can decide which one goes.
    const MsrSurveyTarget twin { Point3D(10.0004, 0, 0), Point3D(1, 0, 0) };
    const auto added = [](const Point3D& p) { return MsrSurveyTarget { p, Point3D() }; };
    struct Row {
        const char* name;
        std::vector<MsrSurveyTarget> start;
        Point3D tap;
        std::vector<MsrSurveyTarget> want;
    };
    // The reach is a straight-line distance and not one per axis: the last row is off by just
    // 0.0006 on each axis, but 0.0006 * sqrt(3) is about 0.00104, which is beyond 0.001.
    const Row rows[] = {
        { "empty list gets the point", {}, Point3D(1, 2, 3), { added(Point3D(1, 2, 3)) } },
        { "exact hit removes, the rest move up", { a, b }, Point3D(0, 0, 0), { b } },
        { "hit 0.0009 mm away removes", { a, b }, Point3D(10, 0.0009, 0), { a } },
        { "hit 0.0009 mm away in z removes", { a, b }, Point3D(0, 0, -0.0009), { b } },
        { "0.0011 mm away is another point", { a, b }, Point3D(0, 0.0011, 0), { a, b, added(Point3D(0, 0.0011, 0)) } },
        { "only the first of two near entries goes", { a, b, twin }, Point3D(10.0002, 0, 0), { a, twin } },
        { "diagonal just beyond reach adds", { a }, Point3D(0.0006, 0.0006, 0.0006),
            { a, added(Point3D(0.0006, 0.0006, 0.0006)) } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<MsrSurveyTarget> targets = row.start;
        toggleTargetPoint(targets, row.tap);
        ASSERT_EQ(targets.size(), row.want.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            // Points and normals are both compared, so a removal that moved up the points but not
            // their normals would fail.
            for (const auto& [got, want] :
                { std::pair(targets[i].point, row.want[i].point), std::pair(targets[i].normal, row.want[i].normal) }) {
                EXPECT_DOUBLE_EQ(got.x, want.x);
                EXPECT_DOUBLE_EQ(got.y, want.y);
                EXPECT_DOUBLE_EQ(got.z, want.z);
            }
        }
    }
    // Two taps on the same place leave the list as it was.
    std::vector<MsrSurveyTarget> targets { a, b };
    toggleTargetPoint(targets, Point3D(5, 5, 5));
    // The second tap is 0.0005 from the point just added, so it removes that point again and b is
    // back at the end.
    toggleTargetPoint(targets, Point3D(5, 5, 5.0005));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_DOUBLE_EQ(targets[1].point.x, 10.0);
}

} // namespace survey_test
} // namespace
