// The reference model's contours copied into "Reference" layers of the measurement, one per plane.

#include "modes/survey/SurveyReferenceLayers.h"

#include "base/geometry/Contour.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace survey_reference_layers_test {

using FieldModes::importReferenceLayers;
using TqnSD::MsrDataModel;
using TqnSD::MsrLayer;

const Ulv::Trf3 kFloor;
// Each group of four numbers is one row with its shift last: x stays, y becomes z, and z becomes
// 500 - y. The model line at y = 1 therefore lies at height 499 on this plane.
const Ulv::Trf3 kWall(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 500); // a vertical plane, shifted

// A model layer with one contour-only poly per line (a single segment each).
void addModelLayer(MsrDataModel& model, const char16_t* name, const Ulv::Trf3& plane, int lines, int32_t mode = 5)
{
    // The name plays no part in the result: the copies are called "Reference" whatever the model
    // layer was called.
    MsrLayer& layer = *model.layers().addLayer(name);
    layer.setProjection(mode, plane, false);
    layer.setPlaneTransformation(plane);
    for (int k = 0; k < lines; ++k) {
        TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, true);
        auto contour = std::make_unique<Ulv::Contour>();
        // Line k runs from (0, k, 0) to (100, k, 0), so the lines of a layer are parallel and one
        // unit apart, and none is a closed shape.
        contour->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, k, 0), Ulv::Vec3(100, k, 0)));
        poly->setContour(contour.release(), false);
    }
    // A poly without a contour is not copied.
    layer.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
}

// Two layers, so that a test can tell an insertion before the last one from an append or a
// prepend.
std::unique_ptr<MsrDataModel> site()
{
    auto m = std::make_unique<MsrDataModel>(u"TQ-0001", 0, false);
    m->layers().addLayer(u"Layer 1");
    m->layers().addLayer(u"Measured");
    return m;
}

// Names come in layer order, so comparing the list checks the position of each layer as well as
// its presence.
std::vector<std::u16string> names(const MsrDataModel& m)
{
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < m.layers().count(); ++i)
        out.emplace_back(m.layers()[i].objectName());
    return out;
}

// Neighbouring model layers on the same plane share one reference layer. Coming back to an earlier
// plane starts a new one: floor, wall, floor gives three layers, not two.
TEST(SurveyReferenceLayers, OneLayerPerPlaneBeforeTheLastLayer)
{
    struct Row {
        const char* name;
        std::vector<const Ulv::Trf3*> planes;
        std::vector<int32_t> polysPerReference;
    };
    // Each model layer brings two contours, so three on the floor make one reference of 3 * 2 = 6
    // polys. The contourless poly in each layer would raise that to 9 if it were copied.
    const Row rows[] = {
        { "one plane", { &kFloor, &kFloor, &kFloor }, { 6 } },
        { "two planes", { &kFloor, &kFloor, &kWall }, { 4, 2 } },
        { "back and forth", { &kFloor, &kWall, &kFloor }, { 2, 2, 2 } },
    };
    for (const Row& r : rows) {
        MsrDataModel model(u"TQ-0002", 0, false);
        for (const Ulv::Trf3* plane : r.planes)
            addModelLayer(model, u"design", *plane, 2);
        const auto m = site();
        importReferenceLayers(*m, model);
        std::vector<std::u16string> expected { u"Layer 1" };
        expected.insert(expected.end(), r.polysPerReference.size(), u"Reference");
        expected.push_back(u"Measured");
        EXPECT_EQ(names(*m), expected) << r.name;
        for (size_t k = 0; k < r.polysPerReference.size(); ++k) {
            // Index 0 is "Layer 1", so the references start at 1.
            const MsrLayer& ref = m->layers()[static_cast<int32_t>(k + 1)];
            EXPECT_EQ(ref.count(), r.polysPerReference[k]) << r.name << " " << k;
            EXPECT_EQ(ref.color(), 0xFFCC9900u);
            EXPECT_FALSE(ref.isProjectionDirty());
            for (int32_t p = 0; p < ref.count(); ++p) {
                EXPECT_TRUE(ref[p].isContourOnly());
                ASSERT_NE(ref[p].contour(), nullptr);
                EXPECT_EQ(ref[p].count(), 0) << "no measured points";
            }
        }
    }
}

TEST(SurveyReferenceLayers, TheContourBeingMeasuredStaysOpen)
{
    MsrDataModel model(u"TQ-0002", 0, false);
    addModelLayer(model, u"design", kFloor, 2);
    const auto m = site();
    // Closing contours automatically is on, and the last layer's contour is being measured.
    m->setCurrentClosed(true);
    // Taken before the import, while this layer is still at index 1. The reference inserted in
    // front moves it to index 2, which is why the checks below look it up again.
    MsrLayer& measured = m->layers()[m->layers().count() - 1];
    TqnSD::MsrPoly* open = measured.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, false);
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0), Ulv::Vec3(100, 50, 0) })
        open->append(p, -1);
    importReferenceLayers(*m, model);
    ASSERT_EQ(names(*m), (std::vector<std::u16string> { u"Layer 1", u"Reference", u"Measured" }));
    ASSERT_EQ(m->layers()[2].count(), 1);
    EXPECT_FALSE(m->layers()[2][0].isClosed()) << "the import closes nothing of the user's";
    // Still the three appended points: closing the contour would also have shown as a change to
    // the user's data.
    EXPECT_EQ(m->layers()[2][0].count(), 3);
    EXPECT_EQ(m->layers()[1].count(), 2);
    // The copied lines stay open too, although automatic closing is switched on in the measurement
    // that receives them.
    EXPECT_FALSE(m->layers()[1][0].isClosed());
}

TEST(SurveyReferenceLayers, ImportingAgainReplacesTheEarlierLayers)
{
    // The two planes of the first model give two references, the second model gives one. The
    // second import must therefore take away both earlier layers, going from 4 layers to 4 - 2 + 1
    // = 3, and not just overwrite the first one found.
    MsrDataModel first(u"TQ-0002", 0, false);
    addModelLayer(first, u"a", kFloor, 1);
    addModelLayer(first, u"b", kWall, 1);
    MsrDataModel second(u"TQ-0002", 0, false);
    addModelLayer(second, u"c", kWall, 3);
    const auto m = site();
    importReferenceLayers(*m, first);
    ASSERT_EQ(m->layers().count(), 4);
    importReferenceLayers(*m, second);
    EXPECT_EQ(names(*m), (std::vector<std::u16string> { u"Layer 1", u"Reference", u"Measured" }));
    EXPECT_EQ(m->layers()[1].count(), 3);
    // Plane and poly count both come from the second model; the first had a single line on this
    // plane.
    EXPECT_TRUE(m->layers()[1].hasTransform(kWall));
    EXPECT_EQ(m->layers()[1].planeMode(), TqnSD::PlaneMode5);
}

TEST(SurveyReferenceLayers, RawModeAndAReferencedModel)
{
    MsrDataModel model(u"TQ-0002", 0, false);
    // Even with no plane mode the layer still carries its plane transformation, and that is what
    // puts these two layers together.
    addModelLayer(model, u"raw", kWall, 1, TqnSD::PlaneNone);
    addModelLayer(model, u"raw 2", kWall, 1, TqnSD::PlaneNone);
    // A pure shift by 40 along z, different from the identity so that leaving it out of the import
    // shows.
    const Ulv::Trf3 shift(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 40);
    model.setUserTransformation(shift);
    const auto m = site();
    importReferenceLayers(*m, model);
    ASSERT_EQ(names(*m), (std::vector<std::u16string> { u"Layer 1", u"Reference", u"Measured" }))
        << "the layers of one plane share one copy";
    const MsrLayer& ref = m->layers()[1];
    EXPECT_EQ(ref.planeMode(), TqnSD::PlaneNone);
    Ulv::Trf3 back;
    // The reference plane is the model's plane combined with the inverse of the model's user
    // transformation. The wall turns the axes, so the two do not commute and the order of this
    // product matters.
    ASSERT_TRUE(shift.invert(back));
    Ulv::Trf3 expected = kWall;
    expected *= back;
    EXPECT_TRUE(ref.hasTransform(expected));
    // Guards against a plane copied over without the user transformation.
    EXPECT_FALSE(ref.hasTransform(kWall));
}

TEST(SurveyReferenceLayers, EmptyModelLeavesOneEmptyLayer)
{
    // The receiving measurement has no layers either, so there is no last layer to insert before;
    // the import must cope with that and still leave its one layer.
    const MsrDataModel model(u"TQ-0002", 0, false);
    MsrDataModel m(u"TQ-0001", 0, false);
    importReferenceLayers(m, model);
    EXPECT_EQ(names(m), (std::vector<std::u16string> { u"Reference" }));
}

} // namespace survey_reference_layers_test
} // namespace
