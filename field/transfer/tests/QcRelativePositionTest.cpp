// The relative-position check without its screen: master-data lines and files (headers and
// names skipped, a stray text line refused, exactly the needed points taken), the rigid fit
// onto the reference against a fit computed independently, the section values against the
// tube bend, and the exported table per unit under a German locale.

#include "transfer/QcRelativePosition.h"

#include "measurement/TubeBend.h"

#include "base/geometry/ElemArc.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QLocale>

#include <clocale>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
namespace qc_relative_position_test {

using namespace FieldTransfer;
using Triple = std::array<double, 3>;

// Follows the data of the check from text to text. A line becomes three numbers or nothing, a file
// becomes the requested count of points or nothing, the measured points are fitted in place,
// section values are derived from pairs of points, and the table is written from both sets. Points
// run start, end, start, end, so section i owns points 2i and 2i + 1. Expected values come from
// plain geometry, a known rotation or computeTubeBend. The export tests share a fixture that
// changes the locale of the whole process and restores it.
struct LineRow {
    // Becomes part of the test's name, so it must be unique in its suite and made of letters,
    // digits and underscores.
    const char* name;
    const char* line;
    bool valid;
    // Compared for valid rows only; refused rows leave it empty.
    Triple values;
};

class MasterLine : public testing::TestWithParam<LineRow> { };

TEST_P(MasterLine, ReadsThreeNumbersAfterAnOptionalName)
{
    const std::optional<Triple> got = parseMasterLine(GetParam().line);
    ASSERT_EQ(got.has_value(), GetParam().valid);
    // A refused line has no value to dereference, and its row has been fully checked by the
    // assertion above.
    if (got) {
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ((*got)[std::size_t(i)], GetParam().values[std::size_t(i)]) << i;
    }
}

// Semicolons, commas and blanks all separate, and empty pieces between them vanish. That is why
// "1,5;2,5;3,5" splits into 1 5 2 5 3 5 and yields 1, 5, 2. One leading piece that is no finite
// number passes as the name, even "nan"; after it three finite numbers must follow, so "A nan 2 3"
// and the overflowing "A 1e999 2 3" are refused. Pieces after the third number do not matter.
INSTANTIATE_TEST_SUITE_P(Lines, MasterLine,
    testing::Values(LineRow { "Semicolons", "P1;1.5;-2;3e2", true, { 1.5, -2, 300 } },
        LineRow { "BlanksAndCommas", "  4 , 5,,6  ", true, { 4, 5, 6 } },
        LineRow { "QuotedName", "\"Point 1; start\" 7 8 9", true, { 7, 8, 9 } },
        LineRow { "QuotedNumbers", "\"1\",\"2\",\"3\"", true, { 1, 2, 3 } },
        LineRow { "FurtherTokensUnread", "1 2 3 extra", true, { 1, 2, 3 } },
        LineRow { "CommaDecimalIsNoNumber", "1,5;2,5;3,5", true, { 1, 5, 2 } },
        LineRow { "NameAfterANumber", "1 x 2 3", false, {} }, LineRow { "TwoNumbers", "A 1 2", false, {} },
        LineRow { "Header", "\"name\";\"x\";\"y\";\"z\"", false, {} }, LineRow { "Empty", "", false, {} },
        LineRow { "NotANumber", "nan 1 2 3", true, { 1, 2, 3 } }, LineRow { "Infinite", "A 1e999 2 3", false, {} },
        LineRow { "NaNAfterTheName", "A nan 2 3", false, {} }),
    [](const testing::TestParamInfo<LineRow>& row) { return std::string(row.param.name); });

std::optional<std::vector<Triple>> read(const QByteArray& bytes, std::size_t count)
{
    // QBuffer works on an array it can point to and change, so the bytes are copied; the copy is
    // declared first and outlives the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readMasterData(buffer, count);
}

TEST(MasterData, TheHeaderAndThePointNamesAreSkipped)
{
    // The lines end in CR LF, so this also checks that the carriage return does not spoil the last
    // number of a line.
    const auto points = read("name;x;y;z\r\n1a;1;2;3\r\n1b;4;5;6\r\n2a;7;8;9\r\n2b;10;11;12\r\n", 4);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->size(), 4u);
    EXPECT_EQ((*points)[3], (Triple { 10, 11, 12 }));
}

TEST(MasterData, AStrayTextLineMakesTheFileInvalid)
{
    // The header uses up the one line of text that is allowed. "remark" is refused although all
    // four points are present.
    EXPECT_FALSE(read("name;x;y;z\n1a;1;2;3\n1b;4;5;6\nremark\n2a;7;8;9\n2b;10;11;12\n", 4));
    EXPECT_FALSE(read("title\nsecond title\n1;2;3\n4;5;6\n", 2)) << "only one header line is skipped";
}

TEST(MasterData, SixPointsForTwoSectionsGiveTheFirstFour)
{
    // Four points are asked for, so reading stops mattering after the fourth line: the last point
    // returned is (4, 4, 4), not (6, 6, 6).
    const auto points = read("1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n6 6 6\n", 4);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->back(), (Triple { 4, 4, 4 }));
    EXPECT_FALSE(read("1 1 1\n2 2 2\n3 3 3\n", 4)) << "too few points";
    EXPECT_FALSE(read("", 4));
    EXPECT_FALSE(read("\x01\x02\xff", 2));
}

TEST(MasterData, AnOverlongLineIsRefusedNotCut)
{
    const QByteArray longName(kMasterLineBytes, 'n');
    // The line is six bytes over the limit. Read in pieces, the name would pass as the header and
    // the rest, " 1 2 3", as a point; together with "4 5 6" the file would then seem to hold its
    // two points.
    EXPECT_FALSE(read(longName + " 1 2 3\n4 5 6\n", 2));
    // " 1 2 3" takes six bytes, so this line has exactly the permitted length; the line end is not
    // counted.
    const QByteArray justFits = QByteArray(kMasterLineBytes - 6, 'n') + " 1 2 3";
    ASSERT_EQ(justFits.size(), kMasterLineBytes);
    EXPECT_TRUE(read(justFits + "\n4 5 6\n", 2));
}

// A rotation about a skew axis and a translation, applied to synthetic points; the best rigid
// transformation of exact data is that one, so the fitted points must land on the reference.
TEST(Fit, MovesTheMeasuredPointsOntoAnExactlyTurnedReference)
{
    // The fourth point leaves the plane of the first three, so a mirrored solution cannot fit as
    // well as the true rotation.
    const std::vector<QcPoint> measured { { 0, 0, 0 }, { 500, 0, 0 }, { 600, 300, 0 }, { 600, 300, 400 } };
    const double a = 0.7;
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::vector<QcPoint> reference;
    for (const QcPoint& p : measured) {
        // Rz(a) then Rx(a), then moved.
        const double x1 = c * p.x - s * p.y;
        const double y1 = s * p.x + c * p.y;
        const double z1 = p.z;
        // The offset is added after both turns, so the origin lands on (12.5, -40, 7.25).
        reference.push_back({ x1 + 12.5, c * y1 - s * z1 - 40.0, s * y1 + c * z1 + 7.25 });
    }
    // The fit overwrites its first argument, so it gets a copy.
    std::vector<QcPoint> fitted = measured;
    ASSERT_TRUE(fitToReference(fitted, reference));
    for (std::size_t i = 0; i < fitted.size(); ++i)
        EXPECT_LT(distance(fitted[i], reference[i]), 1e-9) << i;

    // Two pairs leave the turn about the line through them open, so there is no single answer.
    std::vector<QcPoint> two(measured.begin(), measured.begin() + 2);
    EXPECT_FALSE(fitToReference(two, { reference[0], reference[1] })) << "three pairs at least";
    EXPECT_TRUE(referencePointsTooClose(std::vector<QcPoint>(4)));
    EXPECT_FALSE(referencePointsTooClose(reference));
}

TEST(Fit, ADirectionIsTurnedButNotMoved)
{
    // The fourth entry carries the flag of a direction. The reference is the measured set shifted
    // by 10 in x without any turn, so a point at x = 1 would go to 11 while a direction must stay
    // at 1.
    std::vector<QcPoint> measured { { 0, 0, 0 }, { 100, 0, 0 }, { 0, 100, 0 }, { 1, 0, 0, true } };
    std::vector<QcPoint> reference { { 10, 0, 0 }, { 110, 0, 0 }, { 10, 100, 0 }, { 11, 0, 0 } };
    ASSERT_TRUE(fitToReference(measured, reference));
    EXPECT_NEAR(measured[0].x, 10.0, 1e-6);
    EXPECT_NEAR(measured[3].x, 1.0, 1e-6) << "a direction keeps its place";
}

// Two sections with a quarter bend of radius 50 between them, and a third one turned out of
// the first bend's plane.
std::vector<QcPoint> tube()
{
    // The axes of the second and third sections meet at (150, 250, 0), again 50 from both facing
    // ends, so the second bend has radius 50 too. It lies in the plane x = 150, at a right angle
    // to the first bend's plane z = 0.
    return { { 0, 0, 0 }, { 100, 0, 0 }, { 150, 50, 0 }, { 150, 200, 0 }, { 150, 250, 50 }, { 150, 250, 300 } };
}

TEST(Sections, LengthsAnglesAndRadiiAreThoseOfTheTubeBend)
{
    const std::vector<QcPoint> points = tube();
    const std::vector<SectionInfo> sections = computeSectionInfo(points, {});
    ASSERT_EQ(sections.size(), 3u);
    TqnSD::TubeBendResult bend;
    const auto v = [&](std::size_t i) { return Ulv::Vec3(points[i].x, points[i].y, points[i].z); };
    // The first two sections go straight to the tube bend, which gives values to compare with that
    // did not pass through computeSectionInfo.
    TqnSD::computeTubeBend(bend, 50.0, v(0), v(1), v(2), v(3), nullptr);
    ASSERT_TRUE(bend.valid);
    ASSERT_TRUE(bend.arc);
    EXPECT_TRUE(sections[0].computed);
    // The length ends where the bend begins, at tangent1, and not where the two axes meet.
    EXPECT_NEAR(sections[0].length, (bend.tangent1 - v(0)).length(), 1e-9);
    EXPECT_NEAR(sections[0].angle, std::abs(bend.arc->getSweep()), 1e-9);
    EXPECT_NEAR(sections[0].radius, bend.arc->radius(), 1e-9);
    EXPECT_NEAR(sections[0].rotation, 0.0, 1e-12) << "the first section";
    // From y = 50 to y = 200.
    EXPECT_NEAR(sections[1].length, 150.0, 1e-9);
    // Only the size is compared here; the sign depends on the direction chosen for the rotation,
    // which is checked below.
    EXPECT_NEAR(std::abs(sections[1].rotation), std::numbers::pi / 2, 1e-9);
    // Compared exactly, since the mark is assigned and not calculated.
    EXPECT_EQ(sections[2].rotation, kQcMissing) << "no bend after the last section";
    EXPECT_EQ(sections[2].radius, kQcMissing);

    const std::vector<SectionInfo> clockwise = computeSectionInfo(points, { true, false });
    // With the first flag set, the rotation of the second section keeps its size and changes its
    // sign.
    EXPECT_NEAR(clockwise[1].rotation, -sections[1].rotation, 1e-12);
}

TEST(Sections, PointsTheTubeComputationRefusesHaveNoValues)
{
    // Four points in one place give no direction to bend from. There is still one entry for each
    // pair, so the result stays in step with the sections, and computed tells that its values must
    // not be used.
    const std::vector<SectionInfo> zero = computeSectionInfo(std::vector<QcPoint>(4), {});
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_FALSE(zero[0].computed);
    EXPECT_FALSE(zero[1].computed);
}

class GermanLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // Kept as a string, because the text behind the returned pointer may be overwritten by the
        // next call of setlocale.
        m_saved = std::setlocale(LC_ALL, nullptr);
        // On a system without this locale the call returns null and changes nothing; then only
        // Qt's default locale is German.
        m_hasGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        QLocale::setDefault(QLocale::c());
    }
    std::string m_saved;
    bool m_hasGerman = false;
};

struct UnitRow {
    const char* name;
    // Lengths in millimetres are divided by this for the table.
    double mmPerUnit;
    // Inches are written with three decimals, the other units with one.
    bool inch;
    const char* first;
};

class ExportUnits : public GermanLocale, public testing::WithParamInterface<UnitRow> { };

TEST_P(ExportUnits, WriteLengthsInTheUnitWithItsDecimals)
{
    // 25.4 mm is 1.000 inch, 2.54 cm written as 2.5, or 25.4 mm. The reference end is 25.4 off in
    // y alone, so the end deviation has the same text as the start x and one expected string
    // serves both.
    const std::vector<QcPoint> measured { { 25.4, 0, 0 }, { 50.8, 0, 0 } };
    const std::vector<QcPoint> reference { { 25.4, 0, 0 }, { 50.8, 25.4, 0 } };
    const QByteArray table = qcExportTable(measured, reference, {}, {}, false, GetParam().mmPerUnit, GetParam().inch);
    const QList<QByteArray> lines = table.split('\n');
    // Header, one section and the empty piece behind the last line end.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QList<QByteArray> fields = lines[1].split('\t');
    // The columns without bend values: the section id and fourteen more.
    ASSERT_EQ(fields.size(), 15);
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], GetParam().first);
    EXPECT_EQ(fields[14], GetParam().first) << "the end deviation";
}

INSTANTIATE_TEST_SUITE_P(Units, ExportUnits,
    testing::Values(UnitRow { "Inch", 25.4, true, "1.000" }, UnitRow { "Centimetre", 10.0, false, "2.5" },
        UnitRow { "Millimetre", 1.0, false, "25.4" }),
    [](const testing::TestParamInfo<UnitRow>& row) { return std::string(row.param.name); });

TEST_F(GermanLocale, TheTableHasItsQuotedHeaderAndMarksMissingAndRefusedValues)
{
    const std::vector<QcPoint> measured = tube();
    // One reference for each measured point, all of them at zero.
    const std::vector<QcPoint> reference(measured.size());
    const QByteArray table = qcExportTable(
        measured, reference, computeSectionInfo(measured, {}), computeSectionInfo(reference, {}), true, 1.0, false);
    const QList<QByteArray> lines = table.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("\"Section id\"\t\"Measurement start x\"\t"));
    EXPECT_TRUE(lines[0].endsWith("\"Reference angle\"\t\"Reference radius\""));
    // Eight columns more than without bends: length, rotation, angle and radius of the measurement
    // in 15 to 18, those of the reference in 19 to 22.
    EXPECT_EQ(lines[0].split('\t').size(), 23);
    const QList<QByteArray> first = lines[1].split('\t');
    ASSERT_EQ(first.size(), 23);
    EXPECT_EQ(first[15], "100.0");
    EXPECT_EQ(first[16], "0.0");
    // Angles are held in radians and written in degrees: pi / 2 becomes 90.0.
    EXPECT_EQ(first[17], "90.0");
    EXPECT_EQ(first[18], "50.0");
    EXPECT_EQ(first[19], "-") << "the all-zero reference is refused by the tube computation";
    const QList<QByteArray> last = lines[3].split('\t');
    // A number and not the dash: the last section could be computed and merely has no bend after
    // it, while the dash stands for a section that was refused.
    EXPECT_EQ(last[16], "-9999.0");
    EXPECT_EQ(last[18], "-9999.0");
    EXPECT_FALSE(table.contains(',')) << "no locale decimal comma";
}

struct MissingRow {
    const char* name;
    double mmPerUnit;
    bool inch;
    const char* radius;
};

class MissingBend : public GermanLocale, public testing::WithParamInterface<MissingRow> { };

// The last section has no bend: its radius is the missing mark in the unit, as every length
// column is, and its rotation keeps the mark as it is.
TEST_P(MissingBend, AMissingRadiusIsALengthInTheUnit)
{
    const MissingRow& row = GetParam();
    const std::vector<QcPoint> measured = tube();
    const std::vector<SectionInfo> sections = computeSectionInfo(measured, {});
    // Pins the raw mark in millimetres, from which the expected texts of the rows are derived.
    ASSERT_DOUBLE_EQ(sections.back().radius, -9999.0);
    // The measurement also serves as its own reference, so columns 18 and 22 must agree.
    const QByteArray table = qcExportTable(measured, measured, sections, sections, true, row.mmPerUnit, row.inch);
    const QList<QByteArray> last = table.split('\n')[3].split('\t');
    ASSERT_EQ(last.size(), 23);
    EXPECT_EQ(last[16], "-9999.0") << "the rotation";
    EXPECT_EQ(last[18], row.radius);
    EXPECT_EQ(last[22], row.radius) << "the reference's";
}

// The radius is converted like a real length: -9999 / 10 = -999.9 and -9999 / 25.4 = -393.661. A
// reader of the table therefore cannot look for one fixed text in that column.
INSTANTIATE_TEST_SUITE_P(Units, MissingBend,
    testing::Values(MissingRow { "Millimetre", 1.0, false, "-9999.0" },
        MissingRow { "Centimetre", 10.0, false, "-999.9" }, MissingRow { "Inch", 25.4, true, "-393.661" }),
    [](const testing::TestParamInfo<MissingRow>& row) { return std::string(row.param.name); });

} // namespace qc_relative_position_test
} // namespace
