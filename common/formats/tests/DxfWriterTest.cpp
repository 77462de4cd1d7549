/*
 * Checks DxfWriter3D and its helpers in two ways: by comparing groups of the written text, and by
 * handing the file to a Python script through ezdxfAccepts() together with expectations in JSON.
 * Text checks go through entityGroups() and valueOf(); geometry checks build world coordinates
 * with num() and jvec() and leave the comparison to the script. Layers have to be added before the
 * first entity, and the text is complete after end() or the writer's destructor. Colour mapping,
 * layer name cleaning and the file output have tests of their own.
 */
#include <clocale>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "DxfTestUtil.h"
#include "formats/DxfColors.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"
#include "testsupport/TestSupport.h"

namespace {
namespace dxf_writer_test {

using namespace Tqn;
using namespace TqnDxfTest;

namespace {

std::filesystem::path checker()
{
    return TqnTest::sourceRoot() / "common/formats/tests/check_dxf_writer.py";
}

// 17 significant digits bring a double back unchanged, and the classic locale keeps the decimal
// point that JSON needs, whatever the global locale is.
std::string num(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}
std::string jvec(const DxfVec3& p)
{
    return "[" + num(p.x) + "," + num(p.y) + "," + num(p.z) + "]";
}

::testing::AssertionResult ezdxfAccepts(const std::string& dxf, const std::string& expectationsJson)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("out.dxf");
    TqnTest::writeFileBytes(file, dxf.data(), dxf.size());
    return TqnTest::pythonCheck(checker(), { file.string() }, expectationsJson);
}

DxfTransform rotationAboutX90(const DxfVec3& t)
{
    // local x -> world x, local y -> world z, local z -> world -y
    DxfTransform m;
    m.setColumn(0, { 1, 0, 0 });
    m.setColumn(1, { 0, 0, 1 });
    m.setColumn(2, { 0, -1, 0 });
    m.setColumn(3, t);
    return m;
}

// Negating y and z together is a half turn about x, so the axes stay right-handed, but within the
// plane it acts as a mirror: (x, y, 0) goes to (x, -y, 0). The normal points down, which makes a
// counterclockwise arc look clockwise from above.
DxfTransform mirrorY()
{
    DxfTransform m;
    m.setColumn(1, { 0, -1, 0 });
    m.setColumn(2, { 0, 0, -1 });
    return m;
}

} // namespace

TEST(DxfWriter3D, WritesNothingWithoutEntities)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 1, 1, 8, true);
        EXPECT_EQ(w.addLayer("Contours", 3), 1);
        // A layer alone does not start the output, so end() succeeds and leaves the text empty.
        EXPECT_TRUE(w.end());
        EXPECT_FALSE(w.begun());
        EXPECT_FALSE(w.isOpen());
    }
    EXPECT_EQ(out.text(), "");
    EXPECT_FALSE(out.isOpen());
}

TEST(DxfWriter3D, DestructorFinishesTheDocument)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 3, false);
        w.writeLine({ 0, 0, 0 }, { 1, 0, 0 });
    }
    // Guards the subtraction below: size() is unsigned and would wrap on a shorter text. The tail
    // is 8 characters, with the code 0 padded to the width of 3.
    ASSERT_GE(out.text().size(), 8u);
    EXPECT_EQ(out.text().substr(out.text().size() - 8), "  0\nEOF\n");
    EXPECT_FALSE(out.isOpen());
}

TEST(DxfWriter3D, ClosedOutputIsNotUsed)
{
    DxfStringOutput out;
    out.close();
    DxfWriter3D w(&out, 1, 1, 1, 8, false);
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.addLayer("A", 1), -1);
    EXPECT_FALSE(w.setCurrentLayer(0));
    EXPECT_FALSE(w.writeLine({ 0, 0, 0 }, { 1, 1, 1 }));
    EXPECT_EQ(out.text(), "");
}

struct LayoutRow {
    const char* name;
    int indent, width, decimals;
    bool crlf;
    const char* firstLines; // the first group as written
    const char* lineX; // group 10 of a LINE from (1.23456789, ...)
    const char* colour; // value line of group 62
};

class DxfWriterLayout : public ::testing::TestWithParam<LayoutRow> { };

TEST_P(DxfWriterLayout, GroupsFollowTheFormat)
{
    const LayoutRow& row = GetParam();
    DxfStringOutput out;
    DxfWriter3D w(&out, 1, row.indent, row.width, row.decimals, row.crlf);
    ASSERT_TRUE(w.writeLine({ 1.23456789, 0, 0 }, { 2, 0, 0 }));
    w.end();
    const std::string& text = out.text();
    EXPECT_EQ(text.substr(0, std::string(row.firstLines).size()), row.firstLines);
    const auto line = entityGroups(text, "LINE");
    EXPECT_EQ(valueOf(line, 10), row.lineX);
    EXPECT_EQ(valueOf(line, 62), row.colour);
    if (row.crlf) {
        EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
    }
    else {
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

// The code is right-aligned to the width and the indent comes in front: indent 2 and width 4 put
// five blanks before the 0. Out of range settings are clamped: 40 decimals give 16, and the
// negative ones act as no indent, no padding and 0 decimals. With 0 decimals the point is left out
// too.
INSTANTIATE_TEST_SUITE_P(Rows, DxfWriterLayout,
    ::testing::Values(LayoutRow { "indent1_width1", 1, 1, 8, true, " 0\r\nSECTION\r\n", "1.23456789", "   256" },
        LayoutRow { "indent0_width3", 0, 3, 3, false, "  0\nSECTION\n", "1.235", "   256" },
        LayoutRow { "indent2_width4", 2, 4, 0, false, "     0\nSECTION\n", "1", "   256" },
        LayoutRow { "decimals_clamped_high", 0, 1, 40, false, "0\nSECTION\n", "1.2345678899999999", "   256" },
        LayoutRow { "negative_settings", -3, -1, -2, false, "0\nSECTION\n", "1", "   256" }),
    [](const auto& row) { return std::string(row.param.name); });

// 1e300 as the nearest double prints in fixed notation.
const char* const kOneE300
    = "10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750804478640437044438"
      "32883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119"
      "038967640880074652742780142494579258788820056842838115669472196386865459400540160";

struct RealRow {
    const char* name;
    int decimals;
    double value;
    const char* text;
};

class DxfWriterReals : public ::testing::TestWithParam<RealRow> { };

TEST_P(DxfWriterReals, ValueIsWrittenWithoutLocaleOrNegativeZero)
{
    const RealRow& row = GetParam();
    DxfStringOutput out;
    DxfWriter3D w(&out, 1, 0, 1, row.decimals, false);
    ASSERT_TRUE(w.writePoint({ row.value, 0, 0 }));
    w.end();
    EXPECT_EQ(valueOf(entityGroups(out.text(), "POINT"), 10), row.text);
}

// A value that rounds to zero must lose its sign: -0.0001 at 3 decimals would print as -0.000 and
// is expected as 0.000. 1e20 and 1e300 check that no exponent appears, however long the number
// gets.
INSTANTIATE_TEST_SUITE_P(Rows, DxfWriterReals,
    ::testing::Values(RealRow { "rounded", 3, 1.23456, "1.235" },
        RealRow { "tiny_negative_is_zero", 3, -0.0001, "0.000" }, RealRow { "negative_zero", 4, -0.0, "0.0000" },
        RealRow { "one_unit_of_last_place_kept", 3, 0.002, "0.002" },
        RealRow { "zero_decimals_keeps_one", 0, 1.0, "1" }, RealRow { "zero_decimals_small_negative", 0, -0.4, "0" },
        RealRow { "negative", 2, -12.5, "-12.50" }, RealRow { "large", 1, 1e20, "100000000000000000000.0" },
        RealRow { "huge_stays_fixed", 0, 1e300, kOneE300 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfWriter3D, NumbersIgnoreTheProcessLocale)
{
    // A German locale would write "0,5" through printf; the writer must not.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because the string setlocale() returns may be overwritten by the next call.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 1, 2, false);
        w.writePoint({ 0.5, -1.25, 1234567.0 });
    }
    // The locale is process-wide, so it is put back before the checks. The inner block ends
    // earlier, so the destructor also writes under the German locale.
    std::setlocale(LC_ALL, saved.c_str());
    const auto point = entityGroups(out.text(), "POINT");
    EXPECT_EQ(valueOf(point, 10), "0.50");
    EXPECT_EQ(valueOf(point, 20), "-1.25");
    EXPECT_EQ(valueOf(point, 30), "1234567.00");
}

TEST(DxfWriter3D, LayerTableRules)
{
    DxfStringOutput out;
    DxfWriter3D w(&out, 1, 1, 1, 8, false);
    ASSERT_EQ(w.layerCount(), 1);
    EXPECT_EQ(w.layer(0).name, "0");
    EXPECT_EQ(w.layer(0).aci, 7);
    // Names must not be empty and the aci must lie in 1 to 255. A refusal returns -1 and adds no
    // layer, as the next valid one still gets index 1.
    EXPECT_EQ(w.addLayer("", 1), -1);
    EXPECT_EQ(w.addLayer("A", 0), -1);
    EXPECT_EQ(w.addLayer("A", -4), -1);
    EXPECT_EQ(w.addLayer("A", 256), -1);
    EXPECT_EQ(w.addLayer("Kontur", 1, 0, 17), 1);
    EXPECT_EQ(w.currentLayer(), 1);
    EXPECT_EQ(w.addLayer("Other", 2, 0, 18), 2);
    EXPECT_EQ(w.addLayer("KONTUR", 5, 0, 99), 1); // same name ignoring case: redefined
    EXPECT_EQ(w.currentLayer(), 1);
    // Redefining replaces aci and id but keeps the index and the first spelling of the name.
    EXPECT_EQ(w.layer(1).aci, 5);
    EXPECT_EQ(w.layer(1).id, 99);
    EXPECT_EQ(w.layer(1).name, "Kontur");
    EXPECT_EQ(w.addLayerRgb("Red", 250, 2, 3, 7), 3);
    EXPECT_EQ(w.layer(3).aci, 1);
    EXPECT_EQ(w.layer(3).id, 7);
    // A refused setCurrentLayer() must leave currentColor alone; a successful one sets it back to
    // 256, the DXF colour by layer. A colour for single entities therefore has to be set after the
    // layer.
    w.currentColor = 3;
    EXPECT_FALSE(w.setCurrentLayer(4));
    EXPECT_FALSE(w.setCurrentLayer(-1));
    EXPECT_EQ(w.currentColor, 3);
    EXPECT_TRUE(w.setCurrentLayer(2));
    EXPECT_EQ(w.currentColor, 256);
    ASSERT_TRUE(w.writeLine({ 0, 0, 0 }, { 1, 0, 0 }));
    EXPECT_TRUE(w.begun());
    EXPECT_EQ(w.addLayer("Late", 4), -1); // after output began
    EXPECT_EQ(w.layerCount(), 4);
    EXPECT_TRUE(w.end());
    EXPECT_TRUE(w.finished());
    EXPECT_EQ(valueOf(entityGroups(out.text(), "LINE"), 8), "Other");
}

TEST(DxfWriter3D, RefusesValuesThatAreNotGeometry)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    DxfStringOutput out;
    DxfWriter3D w(&out, 1, 1, 1, 8, false);
    EXPECT_FALSE(w.writeLine({ nan, 0, 0 }, { 1, 0, 0 }));
    EXPECT_FALSE(w.writePoint({ 0, inf, 0 }));
    EXPECT_FALSE(w.writeArc({ 0, 0, 0 }, 0.0, 0, 1, {}));
    EXPECT_FALSE(w.writeArc({ 0, 0, 0 }, 1.0, nan, 1, {}));
    EXPECT_FALSE(w.writeArc({ 0, 0, 0 }, 1.0, 0.7, 0.7, {})); // no sweep
    EXPECT_FALSE(w.writeCircle({ 0, 0, 0 }, -1.0, {}));
    DxfTransform flat;
    flat.setColumn(1, { 0, 0, 0 }); // maps the plane onto a line
    EXPECT_FALSE(w.writeCircle({ 0, 0, 0 }, 1.0, flat));
    EXPECT_FALSE(w.writeCompositeCurve({}));
    const DxfChainCurve bad[] = { { { 0, 0 }, { inf, 0 }, 0.0 } };
    EXPECT_FALSE(w.writeCompositeCurve(bad));
    EXPECT_FALSE(w.writeMText({ 0, 0, 0 }, 0.0, 0, 0, "x"));
    // Each refusal has to come before output begins; otherwise a document without entities would
    // be in the text and the empty comparison below would fail.
    EXPECT_FALSE(w.begun());
    w.end();
    EXPECT_EQ(out.text(), "");
}

TEST(DxfWriter3D, HandlesAreUniqueAndBelowTheSeed)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 4, false);
        w.addLayer("A", 1);
        w.addLayer("B", 2);
        for (int i = 0; i < 500; ++i)
            w.writeLine({ double(i), 0, 0 }, { double(i), 1, 0 });
    }
    const auto gs = groups(out.text());
    std::set<unsigned long> handles;
    unsigned long seed = 0;
    for (size_t i = 0; i < gs.size(); ++i) {
        if (gs[i].first == 9 && gs[i].second == "$HANDSEED")
            seed = std::stoul(gs[i + 1].second, nullptr, 16);
        // 105 is the handle code of DIMSTYLE entries. The seed's own value also has code 5 and is
        // left out by looking at the group before it. The document opens with a code 0 group, so
        // gs[i - 1] is not evaluated for i = 0.
        if ((gs[i].first == 5 || gs[i].first == 105) && gs[i - 1].second != "$HANDSEED") {
            EXPECT_TRUE(handles.insert(std::stoul(gs[i].second, nullptr, 16)).second) << gs[i].second;
        }
    }
    EXPECT_EQ(seed, 32768u);
    ASSERT_FALSE(handles.empty());
    EXPECT_LT(*handles.rbegin(), seed);
}

struct AciRow {
    const char* name;
    int r, g, b;
    int aci;
};

class RgbToAci : public ::testing::TestWithParam<AciRow> { };

TEST_P(RgbToAci, NearestPaletteEntry)
{
    const AciRow& row = GetParam();
    EXPECT_EQ(rgbToAci(row.r, row.g, row.b), row.aci);
}

// A tie goes to the lowest index. Black is a case of its own: it gives 7, although the palette
// entry of 7 is white, because 7 stands for the foreground.
INSTANTIATE_TEST_SUITE_P(Rows, RgbToAci,
    ::testing::Values(AciRow { "black_is_foreground_7", 0, 0, 0, 7 }, AciRow { "red", 255, 0, 0, 1 },
        AciRow { "near_red", 250, 3, 2, 1 }, AciRow { "yellow", 255, 255, 0, 2 }, AciRow { "blue", 0, 0, 255, 5 },
        AciRow { "white_tie_takes_first", 255, 255, 255, 7 }, AciRow { "grey_128", 128, 128, 128, 8 },
        AciRow { "dark_grey", 50, 52, 51, 250 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AciToRgb, PaletteAndSpecialIndices)
{
    EXPECT_EQ(aciToRgb(1), 0xFFFF0000u);
    EXPECT_EQ(aciToRgb(5), 0xFF0000FFu);
    EXPECT_EQ(aciToRgb(7), 0xFF000000u); // the foreground: black on paper
    EXPECT_EQ(aciToRgb(0), 0xFF000000u);
    EXPECT_EQ(aciToRgb(256), 0xFF000000u);
    EXPECT_EQ(aciToRgb(-3), 0xFF000000u);
    // aciToRgb() puts FF in the top byte and gives black for 0, 7 and indices outside the palette,
    // whereas aciPaletteEntry() leaves the top byte out, gives the real white for 7 and -1 out of
    // range.
    EXPECT_EQ(aciPaletteEntry(7), 0xFFFFFF);
    EXPECT_EQ(aciPaletteEntry(256), -1);
    for (int aci = 1; aci <= 255; ++aci) {
        if (aci == 7)
            continue;
        const auto c = static_cast<uint32_t>(aciPaletteEntry(aci));
        // Splits 0xRRGGBB into its bytes. The way back may end at another index, so the colours
        // are compared for equality and not the indices.
        const int back = rgbToAci((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
        // Some palette colours appear twice; the first index is returned.
        EXPECT_EQ(aciPaletteEntry(back), aciPaletteEntry(aci)) << aci;
        EXPECT_LE(back, aci) << aci;
    }
}

struct NameRow {
    const char* name;
    const char16_t* in;
    const char16_t* out;
};

class DxfLayerName : public ::testing::TestWithParam<NameRow> { };

TEST_P(DxfLayerName, ReplacesEverythingOutsideTheSafeSet)
{
    EXPECT_EQ(dxfLayerName(QString::fromUtf16(GetParam().in)), QString::fromUtf16(GetParam().out));
}

// Plain letters, digits, _, $ and - stay; the other characters here become _. The emoji is two
// UTF-16 units yet gives a single _, so the replacement goes by code point. addLayer() does not
// apply this: the test below expects a layer name with a blank and an umlaut unchanged.
INSTANTIATE_TEST_SUITE_P(Rows, DxfLayerName,
    ::testing::Values(NameRow { "kept", u"Abc_09$-x", u"Abc_09$-x" },
        NameRow { "blank_and_dot", u"Edge 1.5", u"Edge_1_5" }, NameRow { "umlaut", u"Kontur\u00e4", u"Kontur_" },
        NameRow { "punctuation", u"a/b\\c:d;e*f?g", u"a_b_c_d_e_f_g" },
        NameRow { "beyond_basic_plane_is_one", u"x\U0001F600y", u"x_y" }, NameRow { "empty", u"", u"" }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- checked by ezdxf -------------------------------------------------------------

TEST(DxfWriter3D, EzdxfReadsEveryEntityTypeBack)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 10, true);
        w.extMin = { -10, -10, 0 };
        w.extMax = { 100, 50, 5 };
        ASSERT_EQ(w.addLayer("Contours", 3), 1);
        ASSERT_EQ(w.addLayer("Text \xC3\xA4", 5), 2); // a name beyond ASCII
        ASSERT_TRUE(w.setCurrentLayer(1));
        ASSERT_TRUE(w.writeLine({ 1, 2, 3 }, { 4, 5, 6 }));
        // A colour of the entity itself; without the reset to 256 after the point, the circle
        // would carry it too.
        w.currentColor = 1;
        ASSERT_TRUE(w.writePoint({ 7, 8, 9 }));
        w.currentColor = 256;
        ASSERT_TRUE(w.writeCircle({ 0, 0, 0 }, 2.5, rotationAboutX90({ 10, 20, 30 })));
        const DxfChainCurve chain[]
            = { { { 0, 0 }, { 10, 0 }, 0.0 }, { { 10, 0 }, { 10, 10 }, std::numbers::pi / 2 }, // left turn
                  { { 10, 10 }, { 0, 10 }, -std::numbers::pi / 3 } }; // right turn
        ASSERT_TRUE(w.writeCompositeCurve(chain));
        ASSERT_TRUE(w.setCurrentLayer(2));
        // The backslash and the braces are control characters in MTEXT and must come back as plain
        // text; the \r\n is expected back as one \n.
        QString text = QStringLiteral("Line one\nC:\\path {x} Gr\u00fc\u00dfe\r\n");
        // The words add 10 * 6 + 30 * 7 = 270 characters, more than the 250 that one MTEXT text
        // group holds, so the text has to be split and joined again.
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        ASSERT_TRUE(w.writeMText({ 1, 1, 0 }, 3.5, std::numbers::pi / 2, 4, text));
        EXPECT_TRUE(w.end());
    }
    QString plain = QStringLiteral("Line one\nC:\\path {x} Gr\u00fc\u00dfe\n");
    for (int i = 0; i < 40; ++i)
        plain += QStringLiteral("word%1 ").arg(i);
    std::string plainJson;
    for (const char c : plain.toStdString()) {
        if (c == '\\' || c == '"')
            plainJson.push_back('\\');
        if (c == '\n') {
            plainJson += "\\n";
            continue;
        }
        plainJson.push_back(c);
    }
    // The third number of a point is the bulge of the segment that starts there, tan(sweep / 4):
    // the left quarter turn gives tan(pi / 8) = 0.414, the right turn of 60 degrees tan(-pi / 12)
    // = -0.268. The last point starts no segment and has 0. The MTEXT angle of pi / 2 appears as
    // direction [0,1,0].
    const std::string json
        = "{\"$INSUNITS\": 4, \"$MEASUREMENT\": 1,"
          " \"layers\": [{\"name\": \"Contours\", \"color\": 3}, {\"name\": \"Text \xC3\xA4\", \"color\": 5}],"
          " \"entities\": ["
          "{\"type\": \"LINE\", \"layer\": \"Contours\", \"start\": [1,2,3], \"end\": [4,5,6]},"
          "{\"type\": \"POINT\", \"layer\": \"Contours\", \"color\": 1, \"location\": [7,8,9]},"
          "{\"type\": \"CIRCLE\", \"layer\": \"Contours\", \"radius\": 2.5, \"extrusion\": [0,-1,0],"
          " \"wcs_center\": [10,20,30]},"
          "{\"type\": \"LWPOLYLINE\", \"layer\": \"Contours\", \"points\": [[0,0,"
        + num(0.0) + "],[10,0," + num(std::tan(std::numbers::pi / 8)) + "],[10,10,"
        + num(std::tan(-std::numbers::pi / 12))
        + "],[0,10,0]]},"
          "{\"type\": \"MTEXT\", \"layer\": \"Text \xC3\xA4\", \"insert\": [1,1,0], \"height\": 3.5,"
          " \"attachment\": 5, \"direction\": [0,1,0], \"text\": \""
        + plainJson + "\"}]}";
    EXPECT_TRUE(ezdxfAccepts(out.text(), json));
}

TEST(DxfWriter3D, ImperialUnitsInTheHeader)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 2, 1, 1, 6, false);
        w.writeLine({ 0, 0, 0 }, { 1, 0, 0 });
    }
    // Unit argument 2 must be declared as inches, $INSUNITS 1, with $MEASUREMENT 0 for imperial;
    // the coordinates go out unscaled.
    EXPECT_TRUE(ezdxfAccepts(out.text(),
        "{\"$INSUNITS\": 1, \"$MEASUREMENT\": 0, \"entities\": ["
        "{\"type\": \"LINE\", \"start\": [0,0,0], \"end\": [1,0,0]}]}"));
}

struct ArcRow {
    const char* name;
    bool fullForm;
    bool reverseExtrusion;
    DxfTransform m;
    double a1, a2;
    DxfVec3 extrusion; // expected
    bool hasExtrusion; // expected 210 groups
    bool keepsDirection; // start point of the written arc is the one at a1
};

class DxfWriterArcs : public ::testing::TestWithParam<ArcRow> { };

TEST_P(DxfWriterArcs, ArcKeepsItsWorldPlaceAndDirection)
{
    const ArcRow& row = GetParam();
    const DxfVec3 centre { 2, 3, 0 };
    const double r = 4.0;
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 12, false);
        w.fullForm = row.fullForm;
        w.reverseExtrusion = row.reverseExtrusion;
        ASSERT_TRUE(w.writeArc(centre, r, row.a1, row.a2, row.m));
    }
    auto at = [&](double a) {
        return row.m.map(DxfVec3 { centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0 });
    };
    const DxfVec3 p1 = at(row.a1);
    const DxfVec3 p2 = at(row.a2);
    const DxfVec3 mid = at((row.a1 + row.a2) / 2);
    // A swapped arc exchanges its start and end, while centre and middle stay; the middle rules
    // out the complementary arc.
    const std::string json = std::string("{\"entities\": [{\"type\": \"ARC\", \"radius\": 4,")
        + " \"extrusion\": " + jvec(row.extrusion) + ", \"has_extrusion\": " + (row.hasExtrusion ? "true" : "false")
        + ", \"wcs_center\": " + jvec(row.m.map(centre)) + ", \"wcs_start\": " + jvec(row.keepsDirection ? p1 : p2)
        + ", \"wcs_end\": " + jvec(row.keepsDirection ? p2 : p1) + ", \"wcs_mid\": " + jvec(mid) + "}]}";
    EXPECT_TRUE(ezdxfAccepts(out.text(), json));
}

// DXF arcs run counterclockwise about their extrusion. A clockwise one is therefore written either
// with swapped ends or, under reverseExtrusion, about the opposite normal with its ends kept: pi /
// 2 to -0.5 gives (0, 0, 1) swapped or (0, 0, -1) kept. The simplified form leaves out the
// extrusion for planes parallel to xy and swaps where needed, even with reverseExtrusion set; a
// tilted plane still needs its extrusion.
INSTANTIATE_TEST_SUITE_P(Rows, DxfWriterArcs,
    ::testing::Values(ArcRow { "xy_ccw", true, false, {}, 0.0, std::numbers::pi / 2, { 0, 0, 1 }, true, true },
        ArcRow { "xy_cw_swapped", true, false, {}, std::numbers::pi / 2, -0.5, { 0, 0, 1 }, true, false },
        ArcRow { "xy_cw_reversed_extrusion", true, true, {}, std::numbers::pi / 2, -0.5, { 0, 0, -1 }, true, true },
        ArcRow { "xy_ccw_reverse_setting_unused", true, true, {}, 0.5, 2.0, { 0, 0, 1 }, true, true },
        ArcRow { "tilted_ccw", true, false, rotationAboutX90({ 10, 20, 30 }), 0.2, 2.5, { 0, -1, 0 }, true, true },
        ArcRow {
            "tilted_cw_reversed", true, true, rotationAboutX90({ 10, 20, 30 }), 2.5, 0.2, { 0, 1, 0 }, true, true },
        ArcRow { "simplified_cw", false, true, {}, 2.0, 1.0, { 0, 0, 1 }, false, false },
        ArcRow { "simplified_mirrored_ccw", false, false, mirrorY(), 0.3, 1.3, { 0, 0, 1 }, false, false },
        ArcRow { "simplified_tilted_keeps_extrusion", false, false, rotationAboutX90({ 0, 0, 5 }), 0.0, 1.0,
            { 0, -1, 0 }, true, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DxfCurveWriter, ShortSegmentBecomesPointAndClosedSweepACircle)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 8, false);
        const DxfCurveWriter cw { &w, DxfTransform::translation({ 0, 0, 7 }) };
        // This segment is 0.00005 long, which counts as a point; the next one has length 1 and
        // stays a line.
        ASSERT_TRUE(writeDxfLine(cw, { 1, 1 }, { 1.00005, 1 }));
        ASSERT_TRUE(writeDxfLine(cw, { 1, 1 }, { 2, 1 }));
        ASSERT_TRUE(writeDxfArc(cw, { 0, 0 }, 3, 0.5, 2 * std::numbers::pi));
        // The last argument is a sweep: from 0.5 by -1.0 to -0.5. The arc is stored
        // counterclockwise, so it starts at -0.5 (-28.65 degrees) and ends at 0.5 (28.65 degrees).
        ASSERT_TRUE(writeDxfArc(cw, { 0, 0 }, 3, 0.5, -1.0));
    }
    const std::string json = "{\"entities\": [{\"type\": \"POINT\", \"location\": [1,1,7]},"
                             "{\"type\": \"LINE\", \"start\": [1,1,7], \"end\": [2,1,7]},"
                             "{\"type\": \"CIRCLE\", \"radius\": 3, \"wcs_center\": [0,0,7]},"
                             "{\"type\": \"ARC\", \"radius\": 3, \"wcs_center\": [0,0,7], \"start_angle\": "
        + num((0.5 - 1.0) * 180 / std::numbers::pi) + ", \"end_angle\": " + num(0.5 * 180 / std::numbers::pi) + "}]}";
    EXPECT_TRUE(ezdxfAccepts(out.text(), json));
}

TEST(DxfFileOutput, CommitsOnCloseAndKeepsTheOldFileOnDiscard)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("a.dxf").string());
    {
        DxfFileOutput file(path);
        ASSERT_TRUE(file.isOpen());
        DxfWriter3D w(&file, 1, 0, 3, 3, false);
        w.writeLine({ 0, 0, 0 }, { 1, 1, 0 });
        // end() also closes the output, and that puts the file in place; no close() is needed
        // here.
        EXPECT_TRUE(w.end());
    }
    const auto first = TqnTest::readFileBytes(dir.file("a.dxf"));
    EXPECT_GT(first.size(), 1000u);
    {
        DxfFileOutput file(path);
        file.write("garbage", 7);
        file.discard();
    }
    EXPECT_EQ(TqnTest::readFileBytes(dir.file("a.dxf")), first);
    // The missing directory makes opening fail, and a writer on such an output refuses entities.
    DxfFileOutput nowhere(QString::fromStdString(dir.file("no/such/dir/x.dxf").string()));
    EXPECT_FALSE(nowhere.isOpen());
    DxfWriter3D w(&nowhere, 1, 0, 3, 3, false);
    EXPECT_FALSE(w.writeLine({ 0, 0, 0 }, { 1, 1, 0 }));
}

} // namespace dxf_writer_test
} // namespace
