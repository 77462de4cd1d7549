/*
 * Writes drawings with DxfWriter3D into a string, feeds the text to DxfReader3D through readBack()
 * and compares what a RecordingBuilder received with the geometry that went in. Expected points
 * are computed in world coordinates, since writer and reader may describe the same arc with
 * different planes and angles. The first test runs four times, for both settings of fullForm and
 * of reverseExtrusion. The document has to be finished before its text is read, so the tests call
 * end() or let the writer go out of scope.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "DxfTestUtil.h"
#include "formats/AsciiReader.h"
#include "formats/DxfOutput.h"
#include "formats/DxfReader3D.h"
#include "formats/DxfWriter3D.h"

namespace {
namespace dxf_round_trip_test {

using namespace Tqn;
using namespace TqnDxfTest;

namespace {

double distance(const DxfVec3& a, const DxfVec3& b)
{
    return length(a - b);
}

// The third column is the cross product of the first two, (0.5, -0.866, 0), so the axes are
// right-handed and of unit length, and a radius keeps its size in the world.
DxfTransform tilted()
{
    // A plane turned about x by 90 degrees and about z by 30, then moved.
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    DxfTransform m;
    m.setColumn(0, { c, s, 0 });
    m.setColumn(1, { 0, 0, 1 });
    m.setColumn(2, cross(DxfVec3 { c, s, 0 }, DxfVec3 { 0, 0, 1 }));
    m.setColumn(3, { 5, -7, 11 });
    return m;
}

struct Written {
    DxfVec3 a, b, mid; // arc ends (in its own direction) and middle, in the world
};

// Returns the message of a DxfReadError, or an empty string when reading finished. A failed read
// leaves in b the calls made up to the throw, so callers assert the empty string before they look
// at b.
std::string readBack(const std::string& text, RecordingBuilder& b)
{
    MemoryAsciiReader source(text.data(), text.size());
    DxfReader3D reader(&source, &b);
    try {
        EXPECT_EQ(reader.read(), DxfReader3D::Result::Ok);
    }
    catch (const DxfReadError& e) {
        return e.what();
    }
    EXPECT_TRUE(reader.warnings().empty());
    return {};
}

} // namespace

class DxfRoundTrip : public ::testing::TestWithParam<std::tuple<bool, bool>> { };

TEST_P(DxfRoundTrip, WorldGeometrySurvivesWriterAndReader)
{
    const auto [fullForm, reverse] = GetParam();
    const DxfTransform planes[] = { DxfTransform {}, tilted(), DxfTransform::translation({ 0, 0, -3 }) };
    // The second and fourth pairs run clockwise; the third sweeps 4.5 radians and the fourth 5,
    // both beyond a half turn. The i % 4 test further down relies on this order and on there being
    // four pairs.
    const double angles[][2] = { { 0.2, 1.9 }, { 1.9, 0.2 }, { -0.5, 4.0 }, { 3.0, -2.0 } };
    std::vector<Written> arcs;
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 12, true);
        w.fullForm = fullForm;
        w.reverseExtrusion = reverse;
        ASSERT_EQ(w.addLayer("Arcs", 2), 1);
        const DxfVec3 c { 1, 2, 0 };
        const double r = 3.0;
        for (const DxfTransform& m : planes) {
            for (const auto& a : angles) {
                ASSERT_TRUE(w.writeArc(c, r, a[0], a[1], m));
                auto at = [&](double t) { return m.map(DxfVec3 { c.x + r * std::cos(t), c.y + r * std::sin(t), 0 }); };
                // The middle tells an arc from its complement, which has the same two ends.
                arcs.push_back({ at(a[0]), at(a[1]), at((a[0] + a[1]) / 2) });
            }
        }
        ASSERT_EQ(w.addLayer("Lines", 3), -1); // too late: output has begun
        ASSERT_TRUE(w.setCurrentLayer(0));
        ASSERT_TRUE(w.writeLine({ 1, 2, 3 }, { -4, 5.5, 6 }));
        ASSERT_TRUE(w.writeCircle({ 0, 0, 0 }, 2, tilted()));
        const DxfChainCurve chain[] = { { { 0, 0 }, { 10, 0 }, 0.0 }, { { 10, 0 }, { 10, 10 }, std::numbers::pi / 2 },
            { { 10, 10 }, { 0, 10 }, -std::numbers::pi } };
        ASSERT_TRUE(w.writeCompositeCurve(chain));
        ASSERT_TRUE(w.writeMText({ 0, 0, 0 }, 2, 0, 0, QStringLiteral("not read")));
        ASSERT_TRUE(w.end());
    }
    RecordingBuilder b;
    ASSERT_EQ(readBack(out.text(), b), "");
    EXPECT_EQ(b.askCount, 0);
    EXPECT_EQ(b.layerNames, (std::vector<std::string> { "0", "Arcs" }));

    const auto got = b.only("arc");
    ASSERT_EQ(got.size(), arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i) {
        const Call& c = got[i];
        EXPECT_EQ(c.layer, "Arcs");
        EXPECT_GE(c.v[4], c.v[3]);
        auto world = [&](double t) {
            return c.t.map(DxfVec2 { c.v[0] + c.v[2] * std::cos(t), c.v[1] + c.v[2] * std::sin(t) });
        };
        const DxfVec3 s = world(c.v[3]), e = world(c.v[4]), m = world((c.v[3] + c.v[4]) / 2);
        const bool same = distance(s, arcs[i].a) < 1e-9 && distance(e, arcs[i].b) < 1e-9;
        const bool swapped = distance(s, arcs[i].b) < 1e-9 && distance(e, arcs[i].a) < 1e-9;
        EXPECT_TRUE(same || swapped) << "arc " << i;
        EXPECT_LT(distance(m, arcs[i].mid), 1e-9) << "arc " << i;
        // A clockwise arc keeps its direction exactly when it was written under the reversed extrusion.
        const bool clockwise = i % 4 == 1 || i % 4 == 3;
        // In full form the writer either swaps the ends or flips the extrusion. For i = 1 (1.9 to
        // 0.2) without reverse, s lands on arcs[1].b, so same is false; with reverse it is true.
        if (fullForm) {
            EXPECT_EQ(same, !clockwise || reverse) << "arc " << i;
        }
    }

    const auto line = b.only("line").at(0);
    EXPECT_EQ(line.v, (std::vector<double> { 1, 2, 3, -4, 5.5, 6 }));
    const auto circle = b.only("circle").at(0);
    EXPECT_LT(distance(circle.t.map(DxfVec2 { circle.v[0], circle.v[1] }), tilted().map(DxfVec3 {})), 1e-9);
    EXPECT_LT(distance(circle.t.column(2), tilted().column(2)), 1e-12);

    EXPECT_EQ(b.sequence().substr(b.sequence().find("lwbegin")), "lwbegin lwline lwarc lwarc lwend");
    const auto lw = b.only("lwarc");
    EXPECT_NEAR(lw[0].v[4], std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(lw[1].v[4], -std::numbers::pi, 1e-12);
    // For lwarc v[4] is a sweep, not an end angle as for arc, so the end lies at v[3] + v[4].
    const DxfVec3 end = lw[1].t.map(DxfVec2 { lw[1].v[0] + lw[1].v[2] * std::cos(lw[1].v[3] + lw[1].v[4]),
        lw[1].v[1] + lw[1].v[2] * std::sin(lw[1].v[3] + lw[1].v[4]) });
    EXPECT_LT(distance(end, { 0, 10, 0 }), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DxfRoundTrip, ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& row) {
        return std::string(std::get<0>(row.param) ? "full" : "simplified")
            + (std::get<1>(row.param) ? "_reverse" : "_swap");
    });

TEST(DxfRoundTrip, ImperialOutputReadsBackInMillimetres)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 2, 1, 1, 8, false);
        ASSERT_TRUE(w.writeLine({ 0, 0, 0 }, { 1, 0, 0 }));
    }
    RecordingBuilder b;
    ASSERT_EQ(readBack(out.text(), b), "");
    EXPECT_EQ(b.askCount, 0);
    // The unit argument 2 means inches, so the x of 1 arrives as 25.4 mm; v[3] is the x of the end
    // point.
    EXPECT_NEAR(b.only("line").at(0).v[3], 25.4, 1e-12);
}

TEST(DxfRoundTrip, LayerNamesBeyondTheCodePage)
{
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 3, 8, false);
        // The literal is split because a hex escape takes in as many hex digits as follow, and the
        // c of che is one.
        ASSERT_EQ(w.addLayer("K\xC3\xBC"
                             "che",
                      1),
            1);
        ASSERT_TRUE(w.writePoint({ 0, 0, 0 }));
        ASSERT_EQ(w.addLayer("x", 1), -1);
        ASSERT_TRUE(w.end());
    }
    DxfStringOutput out2;
    {
        DxfWriter3D w(&out2, 1, 0, 3, 8, false);
        ASSERT_EQ(w.addLayer("\xE7\x9F\xB3 \xF0\x9F\x98\x80", 1), 1); // CJK and beyond the basic plane
        ASSERT_TRUE(w.writePoint({ 0, 0, 0 }));
    }
    RecordingBuilder b1, b2;
    ASSERT_EQ(readBack(out.text(), b1), "");
    ASSERT_EQ(readBack(out2.text(), b2), "");
    // A lone point was written, yet it is looked up as line: the test counts on the reader handing
    // points to addLine. at(0) throws if nothing was recorded.
    EXPECT_EQ(b1.only("line").at(0).layer,
        "K\xC3\xBC"
        "che");
    EXPECT_EQ(b2.only("line").at(0).layer, "\xE7\x9F\xB3 \xF0\x9F\x98\x80");
}

} // namespace dxf_round_trip_test
} // namespace
