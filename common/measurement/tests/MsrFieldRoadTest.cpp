/*
 * One long test drives a measurement model through the steps of a job, each working on what the
 * one before left behind. Generated outlines are streamed into seven layers, two polys each, and
 * each layer is then projected with a different kind of plane. The finished model is serialised to
 * bytes, and those bytes serve as the yardstick for undo, redo and reloading. A small painter
 * supplies the extents from which the view fits the model. Reordering the stages changes what the
 * later comparisons mean.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "measurement/LayerProjection.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDisplay2.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_field_road_test {

using namespace TqnSD;

class Painter : public MsrDisplay2Painter {
public:
    Ulv::Rect_Ax modelExtents(const MsrDataModel& model, const MsrDisplay2::Options& options, int32_t, int32_t) override
    {
        MsrDisplay2::Options turned = options;
        // The fourth column holds the translation. With it zeroed in a copy, the extents depend on
        // the rest of the orientation and not on where the view currently sits.
        for (auto& row : turned.orientation.m)
            row[3] = 0.0;
        Ulv::Rect_Ax box;
        return model.getExtents(turned, 0.1, box) ? box : Ulv::Rect_Ax();
    }
};

// A rounded outline with a little noise, tilted by the layer number.
std::vector<Ulv::Vec3> outline(int layer)
{
    // The noise goes into y only, while z is computed from x alone, so the points of a layer lie
    // exactly in one plane. Layer 2, for example, has z = -190 + 0.2 * x. Moving the second poly
    // by 400 in y therefore keeps it in that same plane.
    std::vector<Ulv::Vec3> out;
    const double tilt = 0.1 * layer;
    for (int i = 0; i < 120; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / 120.0;
        const double x = 300 * std::cos(a) + 100 * layer;
        const double y = 150 * std::sin(a);
        const double noise = 0.01 * std::sin(7.0 * i);
        out.emplace_back(x, y + noise, -200.0 + tilt * x + 5 * layer);
    }
    return out;
}

// The whole road: points streamed into layers of every kind, projected,
// edited with undo and redo, fitted into a view, stored and read back.
TEST(MsrFieldRoad, StreamEditViewStoreAndLoad)
{
    auto m = std::make_unique<MsrDataModel>(u"SN-7", 1700000000, false);
    m->pens().add(MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, MsrPen::NoType));
    m->setPenIndex(0);
    m->setSinglePlane(false);
    m->setGravityDirection(Ulv::Vec3(0, 0, -9.81));
    m->setOffsetDirection(1);
    const int32_t kinds[] = { PlaneMode0, PlaneMode1, PlaneMode2, PlaneMode3, PlaneMode4, PlaneMode5, PlaneNone };
    for (int32_t l = 0; l < 7; ++l) {
        MsrLayer* layer = m->layers().addLayer(u"Layer");
        for (int poly = 0; poly < 2; ++poly) {
            m->newPoly(*layer, false);
            for (const Ulv::Vec3& p : outline(l))
                m->addPoint(Ulv::Vec3(p.x, p.y + poly * 400.0, p.z), *layer);
            // Continuous measuring: one projection when the stream ends.
            m->updateProjection();
        }
        // The projection the templater chose for this layer.
        ProjectionSetting setting;
        setting.kind = kinds[l];
        // This kind takes its plane from layer 0, which was projected in the first pass of the
        // loop, so layer 0 has to come first.
        if (setting.kind == PlaneMode5)
            setting.transformation = m->layers()[0].planeTransformation();
        // The mask has one entry for each layer added so far, with just the newest one set. For l
        // = 2 it is false, false, true, which leaves the earlier layers' projections as they were
        // chosen.
        std::vector<bool> only(static_cast<size_t>(l + 1), false);
        only.back() = true;
        LayerProjection chosen(*m, false, setting, LayerProjection::LayerVerticalOffset, only);
        chosen.apply(*m, false);
        EXPECT_TRUE(chosen.reports().empty());
    }
    EXPECT_TRUE(m->projectionReports().empty());
    for (int32_t l = 0; l < 7; ++l) {
        const MsrLayer& layer = m->layers()[l];
        EXPECT_EQ(layer.planeMode(), kinds[l]);
        EXPECT_FALSE(layer.isProjectionDirty());
        for (int32_t k = 0; k < layer.count(); ++k) {
            ASSERT_NE(layer[k].contour(), nullptr) << l << "/" << k;
            EXPECT_FALSE(layer[k].isContourOutdated());
        }
    }
    // The plane of the first contour holds its points.
    const Ulv::Trf3& plane0 = m->layers()[0].planeTransformation();
    for (int32_t i = 0; i < m->layers()[0][0].count(); ++i)
        EXPECT_NEAR((plane0 * m->layers()[0][0].getRawPnt(i)).z, 0.0, 0.05);

    // Edits with undo and redo, each against the stored bytes.
    const QByteArray start = storeMsrDataModelToBytes(*m).valueOr({});
    m->setLayerColor(m->layers()[2], 0x00AA00u);
    m->setTolerance(0.4);
    m->setCompensation(2, true);
    m->setPolyColor(m->layers()[4][1], 0x0000FFu);
    // One entry is expected for each of the four setters, so streaming and projecting must not
    // have left entries of their own.
    EXPECT_EQ(m->undoStack().count(), 4);
    const QByteArray edited = storeMsrDataModelToBytes(*m).valueOr({});
    EXPECT_NE(edited, start);
    while (m->undoStack().undo()) { }
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), start);
    while (m->undoStack().redo()) { }
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), edited);

    // The view fits the whole model.
    Painter painter;
    MsrDisplay2 view(&painter);
    view.options.displayOrigin = true;
    view.setModel(m.get());
    EXPECT_TRUE(view.lastReport().empty());
    EXPECT_GT(view.extentWidth(), 0.0);
    Ulv::Rect_Ax box;
    MsrDisplay2::Options options = view.options;
    // Unlike the painter, this keeps the translation of the composite, because the position of the
    // box is checked as well as its size.
    options.orientation = view.composite();
    ASSERT_TRUE(m->getExtents(options, 0.1, box));
    EXPECT_GE(box.minCorner.x, -1e-6);
    EXPECT_LE(box.maxCorner.x, 600 + 1e-6);
    EXPECT_GE(box.minCorner.y, -1e-6);
    EXPECT_LE(box.maxCorner.y, 400 + 1e-6);

    // Stored and read back unchanged.
    auto backRead = loadMsrDataModelFromBytes(edited);
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    // valueOr({}) would give an empty pointer after a failed load, so the assertion above has to
    // come before this line and the dereferences below.
    auto back = std::move(backRead).valueOr({});
    EXPECT_EQ(storeMsrDataModelToBytes(*back).valueOr({}), edited);
    // False means nothing was left to project: the projection came back with the stored bytes.
    EXPECT_FALSE(back->updateProjection());
}

} // namespace msr_field_road_test
} // namespace
