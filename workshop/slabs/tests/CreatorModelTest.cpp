/*
 * Exercises SlabCreator through its setters and checks which parts of its state a change resets,
 * how often stateChanged fires, and that lists kept side by side stay in step. FilledCreator loads
 * layers, target points and a picture, then the members that depend on the outline. The
 * CreatorSetter table reuses that fixture, adds an outline and runs one setter per row against the
 * expected result. Separate tests cover the contour size limit, layer order, size properties and
 * picture encoding.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>

#include "workshop/slabs/creator/SlabCreator.h"

namespace {
namespace CreatorModelTest {

using SlabInventoryModule::SlabCreator;
using Tqn::BoundingBox2D;
using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Usage = SlabInventoryModule::LayerUsage;

// Builds a closed curve that starts at (x, y) and runs counter-clockwise with y pointing up.
// Vertex 0 is therefore the corner passed in, which the tests use to tell one square from another.
CompositeCurve2D square(double x, double y, double side)
{
    const std::array<Point2D, 4> p { Point2D { x, y }, Point2D { x + side, y }, Point2D { x + side, y + side },
        Point2D { x, y + side } };
    return CompositeCurve2D::polyline(p, true);
}

// Compares without tolerance, which holds because the expected corners are plain input values and
// not results of a calculation.
bool samePoint(Point2D a, Point2D b)
{
    return Ulv::exactlyEqual(a.x, b.x) && Ulv::exactlyEqual(a.y, b.y);
}

std::shared_ptr<const QImage> picture()
{
    auto image = std::make_shared<QImage>(40, 30, QImage::Format_RGB32);
    image->fill(Qt::darkGreen);
    return image;
}

TEST(CreatorRectangle, SmallerSideDecides)
{
    EXPECT_TRUE(SlabInventoryModule::rectangleContour(BoundingBox2D::empty()).isEmpty());
    // A side of exactly 0.001 is already too small, however long the other one is. At 0.0011 the
    // contour exists, so the limit itself belongs to the empty side.
    EXPECT_TRUE(SlabInventoryModule::rectangleContour({ 0, 0, 0.001, 5 }).isEmpty());
    const Tqn::SlabContour thin = SlabInventoryModule::rectangleContour({ 0, 0, 0.0011, 5 });
    ASSERT_EQ(thin.curve().size(), 4u);
    EXPECT_TRUE(thin.curve().isClosed());
    // Top left first, then clockwise.
    EXPECT_TRUE(samePoint(thin.curve().vertex(0), { 0, 5 }));
    EXPECT_TRUE(samePoint(thin.curve().vertex(1), { 0.0011, 5 }));
    EXPECT_TRUE(samePoint(thin.curve().vertex(3), { 0, 0 }));
    EXPECT_NEAR(thin.curve().totalLength(), 2 * (5 + 0.0011), 1e-12);
}

// A creator with every outline-dependent member set, and layers marked as each page would.
class FilledCreator : public testing::Test {
protected:
    void SetUp() override
    {
        // The map keeps both entries named "b". After sorting, index 0 is "a" at (10, 10), index 1
        // is the 100 square and index 2 is the square at (20, 20); the layer indices used in the
        // tests refer to this order.
        SlabCreator::LayerMap layers;
        layers.emplace(QStringLiteral("b"), square(0, 0, 100));
        layers.emplace(QStringLiteral("a"), square(10, 10, 5));
        layers.emplace(QStringLiteral("b"), square(20, 20, 5));
        // The order matters: setting target points drops the picture, and setting the picture
        // resets the working area, defects and reference points. Each call must come before
        // whatever it would clear.
        creator.setMeasuredLayers(std::move(layers));
        creator.setTargetPoints({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, std::nullopt);
        creator.setImage(picture(), QByteArray("file bytes"), QTransform(), { 0, 0, 40, 30 }, false);
        fillDependants();
    }
    void fillDependants()
    {
        // Layer 0 carries one mark that survives an outline reset and two that don't, so a reset
        // that wipes all flags or none is noticed.
        creator.setLayerUsage(0, Usage::kOutline | Usage::kWorkingArea | Usage::kDefect, true);
        creator.setLayerUsage(1, Usage::kTargetPoints, true);
        creator.setWorkingArea(square(0, 0, 50), 0);
        // The second argument records where the defect came from: here layer index 2, in the next
        // call the marker for one drawn by hand.
        creator.addDefect(square(1, 1, 2), 2);
        creator.addDefect(square(5, 5, 2), SlabInventoryModule::kDrawnDefect);
        creator.setReferencePoints({ { 3, 4 } }, 1);
    }
    // Leaves out outline, target points and picture, since their fate differs from setter to
    // setter and is given in each table row.
    void expectDependantsCleared() const
    {
        EXPECT_FALSE(creator.hasWorkingArea());
        EXPECT_EQ(creator.workingAreaSource(), SlabInventoryModule::WorkingAreaSource::kDrawn);
        EXPECT_FALSE(creator.hasDefects());
        EXPECT_TRUE(creator.defectSources().empty());
        EXPECT_FALSE(creator.hasReferencePoints());
        EXPECT_EQ(creator.referencePointsLayer(), SlabInventoryModule::kNoLayer);
        for (const SlabCreator::MeasuredLayer& layer : creator.layers())
            EXPECT_FALSE(layer.usage.testAnyFlags(Usage::kWorkingArea | Usage::kDefect));
    }

    SlabCreator creator;
};

TEST_F(FilledCreator, LayersInNameOrderEqualNamesInInsertionOrder)
{
    ASSERT_EQ(creator.layers().size(), 3u);
    EXPECT_EQ(creator.layers()[0].name, QStringLiteral("a"));
    EXPECT_TRUE(samePoint(creator.layers()[1].curve.vertex(0), { 0, 0 }));
    EXPECT_TRUE(samePoint(creator.layers()[2].curve.vertex(0), { 20, 20 }));
}

// One table row: the call to make, the exact number of stateChanged signals, and what the creator
// must hold afterwards. The last three flags describe the state after the call, not before it.
struct SetterCase {
    std::string name;
    std::function<void(SlabCreator&)> call;
    int emissions;
    bool clearsDependants;
    bool outline;
    bool targetPoints;
    bool image;
};

class CreatorSetter : public FilledCreator, public testing::WithParamInterface<SetterCase> { };

TEST_P(CreatorSetter, ClearsWhatDependsOnIt)
{
    // A new outline resets the dependants, so they are filled again. The spy is created after
    // that, so the setup signals aren't counted.
    creator.setSlabContour(square(0, 0, 100));
    fillDependants();
    QSignalSpy spy(&creator, &SlabCreator::stateChanged);
    GetParam().call(creator);
    EXPECT_EQ(spy.count(), GetParam().emissions);
    EXPECT_EQ(creator.hasOutline(), GetParam().outline);
    EXPECT_EQ(creator.hasTargetPoints(), GetParam().targetPoints);
    EXPECT_EQ(creator.hasImage(), GetParam().image);
    if (GetParam().clearsDependants) {
        expectDependantsCleared();
        // What the outline page owns survives an outline reset.
        if (!creator.layers().empty() && GetParam().outline) {
            EXPECT_EQ(creator.layers()[0].usage, Usage::kOutline);
        }
    }
    else {
        EXPECT_TRUE(creator.hasWorkingArea());
        // The two lists are compared with each other, so removing index 7 from two defects must
        // leave both at the same length.
        EXPECT_EQ(creator.defectSources().size(), creator.slab().defects.size());
        EXPECT_TRUE(creator.hasReferencePoints());
    }
}

INSTANTIATE_TEST_SUITE_P(Creator, CreatorSetter,
    testing::Values(SetterCase { "NewLayersWithTargetPointsEmitTwice",
                        [](SlabCreator& c) {
                            // Replacing the layers also drops the outline, target points and
                            // picture. Without target points the same kind of call emits once and
                            // keeps the picture, as CreatorLayers checks.
                            c.setMeasuredLayers({ { QStringLiteral("x"), square(0, 0, 9) } });
                        },
                        2, true, false, false, false },
        SetterCase {
            "NewOutline", [](SlabCreator& c) { c.setSlabContour(square(0, 0, 80)); }, 1, true, true, true, true },
        SetterCase { "SameTargetPointsStillClearThePicture",
            [](SlabCreator& c) { c.setTargetPoints(c.targetPoints(), std::nullopt); }, 1, true, true, true, false },
        SetterCase { "NullPictureStillResets",
            [](SlabCreator& c) { c.setImage(nullptr, {}, QTransform(), BoundingBox2D::empty(), false); }, 1, true, true,
            true, false },
        SetterCase { "CropKeepsEverything",
            [](SlabCreator& c) {
                c.setImageCrop({ 5, 5, 30, 20 });
            },
            1, false, true, true, true },
        SetterCase { "WorkingAreaKeepsTheRest", [](SlabCreator& c) { c.setWorkingArea(square(1, 1, 9), -2); }, 1, false,
            true, true, true },
        SetterCase {
            "RemovingADefectOutsideTheList", [](SlabCreator& c) { c.removeDefect(7); }, 1, false, true, true, true },
        SetterCase { "Info", [](SlabCreator& c) { c.setInfo("S", Tqn::LibraryId(), {}); }, 1, false, true, true, true },
        SetterCase { "Status",
            [](SlabCreator& c) {
                c.setStatus({ 3, 0, 0 });
            },
            1, false, true, true, true }),
    [](const testing::TestParamInfo<SetterCase>& row) { return row.param.name; });

TEST(CreatorLayers, WithoutTargetPointsEmitOnceAndKeepThePicture)
{
    SlabCreator creator;
    creator.setImage(picture(), {}, QTransform(), { 0, 0, 40, 30 }, false);
    QSignalSpy spy(&creator, &SlabCreator::stateChanged);
    creator.setMeasuredLayers({ { QStringLiteral("x"), square(0, 0, 9) } });
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(creator.hasImage());
}

TEST_F(FilledCreator, RemoveKeepsSourcesParallel)
{
    // Index 0 is the defect at (1, 1) from layer 2. The drawn one at (5, 5) moves to the front,
    // and its source must move with it.
    creator.removeDefect(0);
    ASSERT_EQ(creator.slab().defects.size(), 1u);
    EXPECT_EQ(creator.defectSources(), std::vector<int32_t> { SlabInventoryModule::kDrawnDefect });
    EXPECT_TRUE(samePoint(creator.slab().defects[0].curve().vertex(0), { 5, 5 }));
    // An index outside the list is ignored.
    creator.removeDefect(-1);
    EXPECT_EQ(creator.slab().defects.size(), 1u);
}

TEST_F(FilledCreator, WorkingAreaSetsTheSizeProperties)
{
    Tqn::Property length;
    length.fieldId = Tqn::SlabField::kLength;
    Tqn::Property area;
    area.fieldId = Tqn::SlabField::kArea;
    // Neither property is given a value here. A 50 by 50 working area must yield length 50 and
    // area 2500.
    creator.setInfo("S", Tqn::LibraryId(), { length, area });
    creator.setWorkingArea(square(0, 0, 50), SlabInventoryModule::WorkingAreaSource::kOffsetRectangle);
    EXPECT_EQ(creator.workingAreaSource(), SlabInventoryModule::WorkingAreaSource::kOffsetRectangle);
    EXPECT_NEAR(creator.slab().properties[0].value.toDecimal(), 50.0, 1e-9);
    EXPECT_NEAR(creator.slab().properties[1].value.toDecimal(), 2500.0, 1e-9);
}

TEST(CreatorEncode, FileBytesUnchangedElseJpegOnce)
{
    SlabCreator creator;
    EXPECT_TRUE(creator.encodeImage().isEmpty());
    // These bytes are no real picture, so getting them back shows that supplied file bytes are
    // passed through without decoding.
    creator.setImage(picture(), QByteArray("the file"), QTransform(), { 0, 0, 40, 30 }, false);
    QSignalSpy spy(&creator, &SlabCreator::stateChanged);
    EXPECT_EQ(creator.encodeImage(), QByteArray("the file"));
    // Empty file bytes force encoding from the image. This call accounts for the single signal
    // expected at the end, as the spy was created after the first setImage.
    creator.setImage(picture(), QByteArray(), QTransform(), { 0, 0, 40, 30 }, false);
    const QByteArray jpeg = creator.encodeImage();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    // Compares buffer addresses, not contents. QByteArray shares its data between copies, and jpeg
    // keeps the first buffer alive, so a second encoding would show up as a different address.
    EXPECT_EQ(creator.encodeImage().constData(), jpeg.constData()) << "encoded a second time";
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(jpeg, "JPG"));
    EXPECT_EQ(decoded.size(), QSize(40, 30));
    EXPECT_EQ(spy.count(), 1) << "encoding emits nothing";
}

TEST_F(FilledCreator, NewOutlineUnmarksDefectLayers)
{
    // SetUp puts no mark on layer 2, so this test sets its defect flag itself before changing the
    // outline.
    creator.addDefect(creator.layers()[2].curve, 2);
    creator.setLayerUsage(2, Usage::kDefect, true);
    creator.setSlabContour(square(0, 0, 70));
    EXPECT_FALSE(creator.layers()[2].usage.testFlag(Usage::kDefect));
    EXPECT_FALSE(creator.hasDefects());
}

} // namespace CreatorModelTest
} // namespace
