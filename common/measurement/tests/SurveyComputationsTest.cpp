#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/geometry/Geometry.h"
#include "base/text/Units.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/SurveyComputations.h"
#include "testsupport/TestSupport.h"

namespace {
namespace survey_computations_test {

using namespace TqnSD;
using Tqn::Point3D;

std::string text(const MsrOutputTable& t, int32_t row, int32_t column)
{
    return QString::fromStdU16String(t.cell(row, column).text).toStdString();
}

void expectPoint(const Point3D& got, const Point3D& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.z, want.z, 1e-12);
}

// Millimetres with one decimal for every table test; restored after.
class SurveyTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Tqn::currentUnitIndex();
        Tqn::setCurrentUnitIndex(0);
    }
    void TearDown() override { Tqn::setCurrentUnitIndex(m_saved); }

private:
    int m_saved = 0;
};

TEST(SurveyCircleCenter, RightAngleCornerAndCollinearRows)
{
    const auto c = surveyCircleCenter({ 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 });
    ASSERT_TRUE(c);
    expectPoint(*c, { 1, 1, 0 });

    struct Row {
        Point3D a, b, c;
    };
    const Row lines[] = {
        { { 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 } }, { { 5, 5, 5 }, { 5, 5, 5 }, { 9, 0, 1 } },
        { { 1, 2, 3 }, { 1, 2, 3 }, { 1, 2, 3 } },
        { { 0, 0, 0 }, { 1e-4, 0, 0 }, { 0, 1e-4, 0 } }, // |u x v|^2 = 1e-16: below the bound
    };
    for (const Row& r : lines)
        EXPECT_FALSE(surveyCircleCenter(r.a, r.b, r.c));
}

TEST(SurveyOffsetPoint, PlaneRowsAndSide)
{
    const auto p = surveyOffsetPoint({ 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 5, 5, 10 }, 1.0);
    ASSERT_TRUE(p);
    expectPoint(*p, { 5, 5, 11 });
    // The same plane seen from below moves away from the origin too.
    const auto below = surveyOffsetPoint({ 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 5, 5, -10 }, 1.0);
    ASSERT_TRUE(below);
    expectPoint(*below, { 5, 5, -11 });
    // The plane's normal length does not scale the move.
    const auto wide = surveyOffsetPoint({ 0, 0, 0 }, { 100, 0, 0 }, { 100, 100, 0 }, { 5, 5, 10 }, 2.0);
    ASSERT_TRUE(wide);
    expectPoint(*wide, { 5, 5, 12 });

    EXPECT_FALSE(surveyOffsetPoint({ 0, 0, 0 }, { 0, 0, 0 }, { 1, 1, 0 }, { 5, 5, 10 }, 1.0));
    EXPECT_FALSE(surveyOffsetPoint({ 1, 1, 1 }, { 1, 0, 0 }, { 1, 1, 1 }, { 5, 5, 10 }, 1.0));
    EXPECT_FALSE(surveyOffsetPoint({ 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 }, { 5, 5, 10 }, 1.0));
}

TEST(SurveyTargetDeviations, NormalAndFreeTargets)
{
    const std::vector<SurveyPoint> measured { { 3, 4, 2, 1.0 } };
    const Ulv::Trf3 id;
    const auto along = surveyTargetDeviations(measured, id, { { { 0, 0, 0 }, { 0, 0, 1 } } });
    ASSERT_EQ(along.size(), 1u);
    expectPoint(along[0], { 0, 0, 1 });
    const auto free = surveyTargetDeviations(measured, id, { { { 0, 0, 0 }, { 0, 0, 0 } } });
    ASSERT_EQ(free.size(), 1u);
    expectPoint(free[0], { 3, 4, 2 });
    // The normal is taken as stored: twice its length scales the deviation four times.
    const auto twice = surveyTargetDeviations(measured, id, { { { 0, 0, 0 }, { 0, 0, 2 } } });
    expectPoint(twice[0], { 0, 0, 2 * (4 - 1) });
    // Mapped first: the measured point moved by +10 in x lies on the target.
    const Ulv::Trf3 shift(1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0);
    const auto shifted = surveyTargetDeviations({ { -10, 0, 0, 0 } }, shift, { { { 0, 0, 0 }, { 0, 0, 0 } } });
    expectPoint(shifted[0], { 0, 0, 0 });
}

TEST(SurveyTargetDeviations, PairsUpToTheShorterList)
{
    const std::vector<MsrSurveyTarget> three { { { 0, 0, 0 }, {} }, { { 1, 0, 0 }, {} }, { { 2, 0, 0 }, {} } };
    const std::vector<SurveyPoint> two { { 0, 0, 1, 0 }, { 1, 0, 2, 0 } };
    EXPECT_EQ(surveyTargetDeviations(two, Ulv::Trf3(), three).size(), 2u);
    EXPECT_EQ(surveyTargetDeviations(two, Ulv::Trf3(), { three[0] }).size(), 1u);
    EXPECT_TRUE(surveyTargetDeviations({}, Ulv::Trf3(), three).empty());
}

TEST(SurveyReferenceDeviations, ReferenceMinusMeasured)
{
    MsrReferenceResult fit;
    fit.measuredPoints = { { 1, 1, 1 }, { 2, 2, 2 }, { 9, 9, 9 } };
    fit.referencePoints = { { 1, 2, 3 }, { 2, 2, 1 } };
    const auto d = surveyReferenceDeviations(fit);
    ASSERT_EQ(d.size(), 2u);
    expectPoint(d[0], { 0, 1, 2 });
    expectPoint(d[1], { 0, 0, -1 });
}

TEST(SurveyMapPoints, AppliesTheTransformation)
{
    const Ulv::Trf3 turn(0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3);
    const auto p = surveyMapPoints({ { 1, 0, 0, 5 }, { 0, 1, 1, 5 } }, turn);
    ASSERT_EQ(p.size(), 2u);
    expectPoint(p[0], { 1, 3, 3 });
    expectPoint(p[1], { 0, 2, 4 });
}

TEST(SurveyIsReferenced, AnyValueOffTheIdentity)
{
    EXPECT_FALSE(surveyIsReferenced(Ulv::Trf3()));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            Ulv::Trf3 t;
            t.m[i][j] += 1e-300;
            if (Ulv::exactlyEqual(t.m[i][j], Ulv::Trf3().m[i][j]))
                t.m[i][j] += 1e-15;
            EXPECT_TRUE(surveyIsReferenced(t)) << i << "," << j;
        }
}

TEST_F(SurveyTableTest, ShorterMeasuredListLeavesCellsEmpty)
{
    const std::vector<MsrSurveyTarget> targets { { { 0, 0, 0 }, {} }, { { 10, 0, 0 }, {} }, { { 20, 0, 5 }, {} } };
    const std::vector<SurveyPoint> measured { { 0.5, 0, 0, 0 }, { 10, -0.26, 0, 0 } };
    const MsrOutputTable t = surveyTargetTable(measured, Ulv::Trf3(), targets);
    EXPECT_EQ(std::u16string(t.objectName()), u"Target Point Deviations");
    ASSERT_EQ(t.rows().size(), 4u);
    const char* const headers[]
        = { "Msr x", "Msr y", "Msr z", "Ref x", "Ref y", "Ref z", "Dev x", "Dev y", "Dev z", "3D dev" };
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(text(t, 0, c), headers[c]);
        EXPECT_TRUE(t.cell(0, c).header);
    }
    // The identity shows the device coordinates.
    const std::vector<std::vector<std::string>> rows {
        { "0.5", "0.0", "0.0", "0.0", "0.0", "0.0", "0.5", "0.0", "0.0", "0.5" },
        { "10.0", "-0.3", "0.0", "10.0", "0.0", "0.0", "0.0", "-0.3", "0.0", "0.3" },
        { "", "", "", "20.0", "0.0", "5.0", "", "", "", "" },
    };
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(text(t, static_cast<int32_t>(r + 1), c), rows[r][static_cast<size_t>(c)]) << r << "," << c;
            EXPECT_FALSE(t.cell(static_cast<int32_t>(r + 1), c).header);
        }
}

TEST_F(SurveyTableTest, ReferenceTableAndEmptyLists)
{
    MsrReferenceResult fit;
    fit.measuredPoints = { { 1, 2, 3 } };
    fit.referencePoints = { { 1, 2, 7 }, { 4, 4, 4 } };
    const MsrOutputTable t = surveyReferenceTable(fit);
    EXPECT_EQ(std::u16string(t.objectName()), u"Reference Point Deviations");
    ASSERT_EQ(t.rows().size(), 3u);
    EXPECT_EQ(text(t, 1, 2), "3.0");
    EXPECT_EQ(text(t, 1, 8), "4.0");
    EXPECT_EQ(text(t, 1, 9), "4.0");
    EXPECT_EQ(text(t, 2, 0), "");
    EXPECT_EQ(text(t, 2, 3), "4.0");

    const MsrOutputTable empty = surveyDeviationTable(QStringLiteral("none"), {}, {}, {});
    ASSERT_EQ(empty.rows().size(), 1u);
    EXPECT_EQ(empty.rows()[0].size(), 10u);

    Tqn::setCurrentUnitIndex(1); // cm, two decimals
    const MsrOutputTable cm = surveyReferenceTable(fit);
    EXPECT_EQ(text(cm, 1, 5), "0.70");
}

// A value that rounds to zero in the unit reads as zero in every cell, never "-0.0"; one that
// does not keeps its sign.
struct ZeroRow {
    const char* name;
    int unit;
    double offset; // mm, of the measured point below the design point in y
    const char* deviation;
};

class SurveyTableZeros : public SurveyTableTest, public testing::WithParamInterface<ZeroRow> { };

TEST_P(SurveyTableZeros, ShowNoNegativeZero)
{
    const ZeroRow& r = GetParam();
    Tqn::setCurrentUnitIndex(r.unit);
    const std::vector<MsrSurveyTarget> targets { { { 10, 0, 0 }, {} } };
    const std::vector<SurveyPoint> measured { { 10, -r.offset, -0.01, 0 } };
    const MsrOutputTable t = surveyTargetTable(measured, Ulv::Trf3(), targets);
    EXPECT_EQ(text(t, 1, 1), r.deviation) << "Msr y";
    EXPECT_EQ(text(t, 1, 7), r.deviation) << "Dev y";
    for (int c : { 2, 8 })
        EXPECT_EQ(text(t, 1, c).front(), '0') << "z, a hundredth below: " << text(t, 1, c);
}

INSTANTIATE_TEST_SUITE_P(Units, SurveyTableZeros,
    testing::Values(ZeroRow { "MillimetreHair", 0, 0.04, "0.0" }, ZeroRow { "MillimetreShown", 0, 0.06, "-0.1" },
        ZeroRow { "CentimetreHair", 1, 0.04, "0.00" }, ZeroRow { "InchHair", 3, 0.01, "0.000" }),
    [](const testing::TestParamInfo<ZeroRow>& row) { return std::string(row.param.name); });

TEST(SurveyExportName, SeparatorsAndControlsBecomeUnderscores)
{
    struct Row {
        const char16_t* project;
        const char16_t* name;
        bool targets;
        const char16_t* expected;
    };
    const Row rows[] = {
        { u"Villa", u"Kitchen 2", true, u"Villa_Kitchen 2_target" },
        { u"Villa", u"Kitchen 2", false, u"Villa_Kitchen 2_reference" },
        { u"", u"", true, u"__target" },
        { u"../../etc", u"a\\b", true, u".._.._etc_a_b_target" },
        { u"Line\nbreak", u"tab\tend\x7f", false, u"Line_break_tab_end__reference" },
        { u"Οικία", u"Кухня", true, u"Οικία_Кухня_target" },
    };
    for (const Row& r : rows)
        EXPECT_EQ(surveyExportName(QString::fromUtf16(r.project), QString::fromUtf16(r.name), r.targets),
            QString::fromUtf16(r.expected));
}

// Random points, their results against numpy's independent solutions.
TEST(SurveyComputationsNumpy, RandomPoints)
{
    std::mt19937_64 rng(20261230);
    std::uniform_real_distribution<double> coord(-2000.0, 2000.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto point = [&] { return Point3D { coord(rng), coord(rng), coord(rng) }; };
    std::string lines;
    char buf[64];
    const auto put = [&](const Point3D& p) {
        for (double v : { p.x, p.y, p.z }) {
            std::snprintf(buf, sizeof buf, " %.17g", v);
            lines += buf;
        }
    };
    const auto putValue = [&](double v) {
        std::snprintf(buf, sizeof buf, " %.17g", v);
        lines += buf;
    };
    int circles = 0;
    int offsets = 0;
    for (int i = 0; i < 60; ++i) {
        const Point3D a = point(), b = point(), c = point();
        if (const auto centre = surveyCircleCenter(a, b, c)) {
            lines += "circle";
            put(a), put(b), put(c), put(*centre);
            lines += "\n";
            ++circles;
        }
        const Point3D t = point();
        const double r = std::abs(unit(rng)) * 5.0;
        if (const auto off = surveyOffsetPoint(a, b, c, t, r)) {
            lines += "offset";
            put(a), put(b), put(c), put(t), putValue(r), put(*off);
            lines += "\n";
            ++offsets;
        }
        // A rigid motion: rotation about a random axis plus a shift.
        const Point3D axis = Tqn::normalized(Point3D { unit(rng), unit(rng), unit(rng) } + Point3D { 0, 0, 1e-3 });
        const Tqn::Transformation3D m = Tqn::axisRotation(axis, point(), unit(rng) * 3.0);
        const Ulv::Trf3 trf(m.m00, m.m01, m.m02, m.m03, m.m10, m.m11, m.m12, m.m13, m.m20, m.m21, m.m22, m.m23);
        const SurveyPoint measured { coord(rng), coord(rng), coord(rng), std::abs(unit(rng)) * 3.0 };
        const Point3D normal = i % 3 == 0 ? Point3D {} : Tqn::normalized(point());
        const MsrSurveyTarget target { point(), normal };
        const auto dev = surveyTargetDeviations({ measured }, trf, { target });
        ASSERT_EQ(dev.size(), 1u);
        lines += "target";
        put(measured.point()), putValue(measured.probeRadius);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                putValue(trf.m[row][col]);
        put(target.point), put(target.normal), put(dev[0]);
        lines += "\n";
    }
    EXPECT_GT(circles, 50);
    EXPECT_GT(offsets, 50);
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/SurveyComputations_numpy.py", {}, lines));
}

} // namespace survey_computations_test
} // namespace
