// The stairs element layers: names both ways, finding and creating element layers, side
// colours and the measured test.

#include "modes/stairs/StairsLayers.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

namespace {
namespace stairs_layers_test {

using FieldModes::StairsLayerId;
using FieldModes::StairsLayerKind;

// Checks the naming rules in both directions and then what is built on them. An element is a kind
// with a zero-based index; its name is the key by which its layer is found or created in a model,
// so names and elements have to convert back and forth without loss. The later tests use such
// layers to check side colours, when a layer has enough points, and its mean point. Each test
// makes its own data and shares no state with the others.
TEST(StairsLayers, NamesOfElements)
{
    // Steps, risers and treads print the index plus one, so index 11 becomes Step 12. The floor
    // ignores its index, a side index of 2 or 7 gives the walkline, and a kind outside 0 to 5
    // gives an empty name.
    const std::tuple<int32_t, int64_t, const char*> rows[] = { { 0, 5, "Stairs Floor" }, { 1, 0, "Stairs Side A" },
        { 1, 1, "Stairs Side B" }, { 1, 2, "Walkline" }, { 1, 7, "Walkline" }, { 2, 0, "Step 1 front" },
        { 3, 11, "Step 12 top" }, { 4, 2, "Riser 3" }, { 5, 0, "Tread 1" }, { 6, 0, "" }, { -1, 0, "" } };
    for (const auto& [kind, index, name] : rows)
        EXPECT_EQ(FieldModes::stepName(kind, index).toStdString(), name) << kind << "," << index;
}

TEST(StairsLayers, ElementsOfNames)
{
    // A name that is no element gives Floor with index -1, so callers must look at the index to
    // tell it from the real floor, which has 0. Matching is case-sensitive, and step numbers are
    // read up to 999; larger ones, even those too long for an integer, are refused. Riser 0 is
    // read as a riser, but its index comes out as -1.
    const std::tuple<const char*, StairsLayerKind, int64_t> rows[] = {
        { "Stairs Floor", StairsLayerKind::Floor, 0 },
        { "Stairs Side A", StairsLayerKind::Side, 0 },
        { "Stairs Side B", StairsLayerKind::Side, 1 },
        { "Walkline", StairsLayerKind::Side, 2 },
        { "Step 12 front", StairsLayerKind::StepFront, 11 },
        { "Step 3 front", StairsLayerKind::StepFront, 2 },
        { "Step 4 top", StairsLayerKind::StepTop, 3 },
        { "Step 4 side", StairsLayerKind::Floor, -1 },
        { "Step 3 side", StairsLayerKind::Floor, -1 },
        { "Riser 0", StairsLayerKind::Riser, -1 },
        { "Tread 7", StairsLayerKind::Tread, 6 },
        { "stairs side a", StairsLayerKind::Floor, -1 },
        { "Step  front", StairsLayerKind::Floor, -1 },
        { "Step x front", StairsLayerKind::Floor, -1 },
        { "Step 999 top", StairsLayerKind::StepTop, 998 },
        { "Step 1000 top", StairsLayerKind::Floor, -1 },
        { "Step 4000000000 front", StairsLayerKind::Floor, -1 },
        { "Riser 99999999999999999999999", StairsLayerKind::Floor, -1 },
        { "", StairsLayerKind::Floor, -1 },
    };
    for (const auto& [name, kind, index] : rows)
        EXPECT_EQ(FieldModes::identifyName(QString::fromLatin1(name)), (StairsLayerId { kind, index })) << name;
    // Every element's name reads back as that element.
    for (int32_t kind = 0; kind <= 5; ++kind)
        for (int64_t index : { 0, 1, 2, 41 }) {
            // The floor has one name whatever the index, so just index 0 can be read back.
            if (kind == 0 && index > 0)
                continue;
            // Side indexes above 2 are all named Walkline and would read back as 2.
            if (kind == 1 && index > 2)
                continue;
            EXPECT_EQ(FieldModes::identifyName(FieldModes::stepName(kind, index)),
                (StairsLayerId { static_cast<StairsLayerKind>(kind), index }));
        }
}

TEST(StairsLayers, StepLayerFindsOrCreatesAndColoursOnlyNewSides)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    // Nothing is in the model yet, so the layer is created and starts with a count of 1. Index 1
    // gives the name Step 2 front.
    FieldModes::StepLayer front = FieldModes::stepLayer(model, StairsLayerKind::StepFront, 1, false);
    ASSERT_NE(front.layer, nullptr);
    EXPECT_FALSE(front.existed);
    EXPECT_EQ(QString::fromUtf16(front.layer->objectName()), QStringLiteral("Step 2 front"));
    EXPECT_EQ(front.layer->count(), 1);
    const uint32_t defaultColour = front.layer->color();
    EXPECT_NE(defaultColour, FieldModes::kSideBLayerColor);

    // With false as the last argument an existing layer is returned as it is: the same pointer and
    // still a count of 1. With true the count grows to 2.
    FieldModes::StepLayer again = FieldModes::stepLayer(model, StairsLayerKind::StepFront, 1, false);
    EXPECT_TRUE(again.existed);
    EXPECT_EQ(again.layer, front.layer);
    EXPECT_EQ(front.layer->count(), 1);
    (void)FieldModes::stepLayer(model, StairsLayerKind::StepFront, 1, true);
    EXPECT_EQ(front.layer->count(), 2);

    FieldModes::StepLayer sideB = FieldModes::stepLayer(model, StairsLayerKind::Side, 1, false);
    EXPECT_EQ(sideB.layer->color(), FieldModes::kSideBLayerColor);
    // The side colour is given on creation. A colour changed afterwards has to survive the next
    // lookup, even one that adds to the layer.
    sideB.layer->setColor(0xFF123456u);
    (void)FieldModes::stepLayer(model, StairsLayerKind::Side, 1, true);
    EXPECT_EQ(sideB.layer->color(), 0xFF123456u);
    // Five calls have left two layers, Step 2 front and Stairs Side B, so lookups by name create
    // no duplicates.
    EXPECT_EQ(model.layers().count(), 2);
    EXPECT_EQ(
        FieldModes::stepLayer(model, StairsLayerKind::Side, 0, false).layer->color(), FieldModes::kSideALayerColor);
    EXPECT_EQ(
        FieldModes::stepLayer(model, StairsLayerKind::Side, 2, false).layer->color(), FieldModes::kWalklineLayerColor);
}

TEST(StairsLayers, MeasuredEnoughByKindAndPlaneMode)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Stairs Floor");
    // Each call adds an empty poly to the layer; the pointer it returns is for filling it and is
    // not to be deleted.
    auto poly = [&] { return layer.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false); };
    auto points = [](TqnSD::MsrPoly* p, int n) {
        // k starts again at 0 on each call, so the third point given to the first poly repeats the
        // first one at the origin. That is still accepted as measured, which shows that the test
        // counts points and does not check that they span a plane.
        for (int k = 0; k < n; ++k)
            p->append(Ulv::Vec3(k, k * k, 0), -1);
    };
    layer.setPlaneMode(TqnSD::PlaneMode1);
    EXPECT_FALSE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    TqnSD::MsrPoly* first = poly();
    // In this plane mode two points are too few for the floor and the third makes it measured.
    points(first, 2);
    EXPECT_FALSE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    points(first, 1);
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    // A newly started poly without points makes the floor unmeasured again, and a single point in
    // it is enough to restore it.
    TqnSD::MsrPoly* second = poly();
    EXPECT_FALSE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    points(second, 1);
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    layer.setPlaneMode(TqnSD::PlaneMode3);
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));
    layer.setPlaneMode(TqnSD::PlaneMode2);
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(layer, StairsLayerKind::Floor));

    TqnSD::MsrLayer& front = *model.layers().addLayer(u"Step 1 front");
    EXPECT_FALSE(FieldModes::isStepLayerMeasured(front, StairsLayerKind::StepFront));
    TqnSD::MsrPoly* f = front.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false);
    // The front of a step needs two points where the floor needed three. The same layer also
    // passes when asked about as a step top.
    points(f, 1);
    EXPECT_FALSE(FieldModes::isStepLayerMeasured(front, StairsLayerKind::StepFront));
    points(f, 1);
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(front, StairsLayerKind::StepFront));
    EXPECT_TRUE(FieldModes::isStepLayerMeasured(front, StairsLayerKind::StepTop));
}

TEST(StairsLayers, MeanPointWeighsSegmentsByLength)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Step 1 top");
    // A layer without points gives 0 and not a division by a zero length.
    EXPECT_EQ(FieldModes::layerMeanPoint(layer).z, 0.0);
    TqnSD::MsrPoly* p = layer.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false);
    p->append(Ulv::Vec3(0, 0, 10), -1);
    // One point has no length: it is the mean.
    EXPECT_DOUBLE_EQ(FieldModes::layerMeanPoint(layer).z, 10.0);
    p->append(Ulv::Vec3(30, 0, 10), -1);
    p->append(Ulv::Vec3(30, 10, 20), -1);
    // Segments of length 30 (mid z 10) and about 14.14 (mid z 15).
    const double l2 = std::sqrt(200.0);
    // The lengths are 30 and 14.14, so z is (300 + 212.13) / 44.14, about 11.60, where a plain
    // mean of the three points would give 13.33. For x the midpoints 15 and 30 give about 19.81.
    // Weighting by length keeps closely spaced points from pulling the mean towards themselves.
    EXPECT_NEAR(FieldModes::layerMeanPoint(layer).z, (30 * 10 + l2 * 15) / (30 + l2), 1e-12);
    EXPECT_NEAR(FieldModes::layerMeanPoint(layer).x, (30 * 15 + l2 * 30) / (30 + l2), 1e-12);
}

} // namespace stairs_layers_test
} // namespace
