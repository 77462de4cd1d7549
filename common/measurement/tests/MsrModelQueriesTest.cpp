/*
 * Builds small measurements by hand and checks what they answer: whether there are contour
 * elements, which element has an id, how large the bounding box is, and which state a project
 * summary gives. The helpers nest: square() makes a closed contour, contourOnly() puts it into a
 * polyline without measured points, and twoLayers() spreads two such polylines over layers with
 * overlapping ids. The last test covers the changed flag of a project's countertop information
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSummary.h"

namespace {
namespace msr_model_queries_test {

using namespace TqnSD;

// A closed square of side a at (x, 0) whose elements carry the ids firstId, firstId + 1, ...
Ulv::Contour* square(double x, double a, int32_t firstId)
{
    // The raw pointer is handed on by the callers to setContour() of a polyline.
    auto* c = new Ulv::Contour();
    const Ulv::Vec3 p[] = { Ulv::Vec3(x, 0, 0), Ulv::Vec3(x + a, 0, 0), Ulv::Vec3(x + a, a, 0), Ulv::Vec3(x, a, 0) };
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the ring: for i = 3 the element runs from p[3] back to p[0].
        auto e = std::make_unique<Ulv::Elem_Line>(p[i], p[(i + 1) % 4]);
        e->setId(firstId + i);
        c->append(std::move(e));
    }
    c->update();
    return c;
}

MsrPoly* contourOnly(double x, double a, int32_t firstId)
{
    // No point is ever appended here, so whatever a query finds in this polyline comes from its
    // contour.
    auto* poly = new MsrPoly;
    poly->setContour(square(x, a, firstId));
    return poly;
}

// Layer 0: an empty polyline and a square at 0 with ids 10..13; layer 1: a square at 50
// whose ids 12..15 repeat two of the first's.
std::unique_ptr<MsrDataModel> twoLayers()
{
    auto m = std::make_unique<MsrDataModel>(u"SN", 0, false);
    auto* first = new MsrLayer(u"A");
    // This polyline has neither points nor contour, so the lookups must get past it to reach the
    // square behind it.
    first->append(new MsrPoly);
    first->append(contourOnly(0, 10, 10));
    m->layers().insert(0, first);
    auto* second = new MsrLayer(u"B");
    // Ids 12 and 13 now exist in both layers, while 14 and 15 exist only here.
    second->append(contourOnly(50, 20, 12));
    m->layers().insert(1, second);
    return m;
}

TEST(MsrDataModelQueries, EmptyMeasurementHasNoContourBoxOrElement)
{
    MsrDataModel m(nullptr, 0, false);
    EXPECT_FALSE(m.hasContourElements());
    EXPECT_EQ(m.findElemById(0), nullptr);
    // The box starts valid and with non-zero corners, so the checks below show that a failing
    // query resets it rather than leaving it as it was.
    Ulv::Rect_Ax box(1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(box.valid);
    EXPECT_FALSE(m.getBoundingBox(Ulv::Trf3(), 0.1, box));
    EXPECT_FALSE(box.valid);
    EXPECT_EQ(box.minCorner.x, 0.0);
    EXPECT_EQ(box.maxCorner.z, 0.0);

    // A polyline with an empty contour holds no element either.
    auto* layer = new MsrLayer(u"L");
    auto* poly = new MsrPoly;
    poly->setContour(new Ulv::Contour());
    layer->append(poly);
    m.layers().insert(0, layer);
    EXPECT_FALSE(m.hasContourElements());
    EXPECT_EQ(m.findElemById(0), nullptr);
}

TEST(MsrDataModelQueries, FindElemByIdTakesTheFirstInLayerContourAndRingOrder)
{
    const auto m = twoLayers();
    EXPECT_TRUE(m->hasContourElements());
    // The corners of a contour do not count as measured points.
    EXPECT_FALSE(m->hasPoints());
    struct Row {
        int32_t id;
        double startX; // where the element found starts; negative: none found
        double startY;
    };
    // In the second square ids 12 and 13 start at (50, 0) and (70, 0), so the starts (10, 10) and
    // (0, 10) prove that the first layer wins. Ids 9 and 16 lie just outside the used range 10 to
    // 15.
    for (const Row& r : { Row { 10, 0, 0 }, Row { 11, 10, 0 }, Row { 12, 10, 10 }, Row { 13, 0, 10 },
             Row { 14, 70, 20 }, Row { 15, 50, 20 }, Row { 9, -1, 0 }, Row { 16, -1, 0 } }) {
        SCOPED_TRACE(r.id);
        const Ulv::Elem* e = m->findElemById(r.id);
        if (r.startX < 0) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id(), r.id);
        EXPECT_DOUBLE_EQ(e->getStartPnt().x, r.startX);
        EXPECT_DOUBLE_EQ(e->getStartPnt().y, r.startY);
    }
}

TEST(MsrDataModelQueries, BoundingBoxCoversPointsAndContoursUnderTheTransformation)
{
    auto m = twoLayers();
    // The offsets are 100, -5 and 2. Together the squares span x 0 to 70 and y 0 to 20, which
    // becomes 100 to 170 and -5 to 15.
    const Ulv::Trf3 shift(1, 0, 0, 100, 0, 1, 0, -5, 0, 0, 1, 2);
    Ulv::Rect_Ax box;
    ASSERT_TRUE(m->getBoundingBox(shift, 0.1, box));
    EXPECT_DOUBLE_EQ(box.minCorner.x, 100.0);
    EXPECT_DOUBLE_EQ(box.maxCorner.x, 170.0);
    EXPECT_DOUBLE_EQ(box.minCorner.y, -5.0);
    EXPECT_DOUBLE_EQ(box.maxCorner.y, 15.0);

    // Measured points count as well, in the order of the layers.
    m->layers()[0][0].append(Ulv::Vec3(-20, 40, 1), -1);
    ASSERT_TRUE(m->getBoundingBox(Ulv::Trf3(), 0.1, box));
    EXPECT_DOUBLE_EQ(box.minCorner.x, -20.0);
    EXPECT_DOUBLE_EQ(box.maxCorner.y, 40.0);
    // The right edge still comes from the second square, 50 + 20, so the new point widens the box
    // without replacing the contours.
    EXPECT_DOUBLE_EQ(box.maxCorner.x, 70.0);
}

// The summary states of a project whose measurements hold points, contours only, or nothing.
TEST(MsrDataProjectSummary, ContourWithoutPointsCountsAsContent)
{
    // State 0 stands for an empty measurement, 1 for one with content and 2 for one that has been
    // transferred.
    struct Row {
        const char* name;
        bool points;
        bool contour;
        bool transferred;
        int32_t state;
    };
    const Row rows[] = {
        { "nothing", false, false, false, 0 },
        { "points only", true, false, false, 1 },
        { "contour only", false, true, false, 1 },
        { "contour only transferred", false, true, true, 2 },
        { "both transferred", true, true, true, 2 },
    };
    MsrDataProject project(u"Job", u"SN", 1);
    for (const Row& r : rows) {
        auto* m = new MsrDataModel(u"SN", 1, false);
        auto* layer = new MsrLayer(u"L");
        auto* poly = new MsrPoly;
        if (r.points)
            poly->append(Ulv::Vec3(1, 2, 3), -1);
        if (r.contour)
            poly->setContour(square(0, 5, 1));
        layer->append(poly);
        m->layers().insert(0, layer);
        m->setTransferred(r.transferred);
        project.append(m);
    }
    const auto summary = project.makeSummary();
    ASSERT_EQ(summary->measurementCount(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(summary->measurement(i)->state(), rows[i].state);
    }
    // The project reports 2 although its measurements range from 0 to 2.
    EXPECT_EQ(summary->state(), 2);

    // A project of one contour-only measurement is measured, not empty.
    MsrDataProject single(u"Job", u"SN", 1);
    auto* m = new MsrDataModel(u"SN", 1, false);
    auto* layer = new MsrLayer(u"L");
    layer->append(contourOnly(0, 5, 1));
    m->layers().insert(0, layer);
    single.append(m);
    EXPECT_EQ(single.makeSummary()->state(), 1);
}

TEST(MsrDataProject, ClearChangedClearsTheCountertopInformation)
{
    MsrDataProject project(u"Job", u"SN", 1);
    auto* info = new MsrCtInfo;
    info->installDate = 7;
    info->setChanged(true);
    project.setCtInfo(info);
    ASSERT_TRUE(project.ctInfo()->isChanged());
    // A copy starts unchanged even when its source carries the flag.
    EXPECT_FALSE(MsrCtInfo(*info).isChanged());
    project.clearChanged();
    EXPECT_FALSE(project.ctInfo()->isChanged());
    // Clearing resets the flag only; the data stays.
    EXPECT_EQ(project.ctInfo()->installDate, 7);
}

} // namespace msr_model_queries_test
} // namespace
