/*
 * Checks how sketch contours of a library cutout become a drawing layer, and what that layer does
 * when it is inserted, measured and painted. A parameterised test covers the step from a single
 * curve to a line, arc or circle element. The later tests build a CutoutLayer from an item, a list
 * of contours and a model, then look at its polys, its styles keyed by contour and element, its
 * bounds and its pixels. The helpers at the top supply the shared input: profiles, styles, an
 * eight-element outline and an item. The last test runs the whole path, from a record written to a
 * library file to a layer in a model.
 */
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "base/geometry/ElemArc.h"
#include "base/text/ValueFormatter.h"
#include "commands/CutoutLayer.h"
#include "drawing/tests/DrawingSamples.h"
#include "library/Library.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Tolerances.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace {
namespace cutout_layer_test {

using namespace FieldCommands;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

constexpr double kPi = std::numbers::pi;

// One curve and the element expected from it. The direction is compared for arcs and circles
// alone, so the value in the straight row has no effect.
struct CurveRow {
    const char* name;
    VariantCurve2D curve;
    Ulv::Elem::Type type;
    bool ccw;
};

class CurveElements : public ::testing::TestWithParam<CurveRow> { };

TEST_P(CurveElements, BecomeTheRightKind)
{
    const CurveRow& row = GetParam();
    // Lines and arcs have separate converters, and the curve itself says which one fits. Whether a
    // bent curve ends up as an arc or as a full circle is decided inside arcFromCurve, which is
    // what most rows exercise.
    const auto e = row.curve.isLine() ? lineFromCurve(row.curve) : arcFromCurve(row.curve);
    ASSERT_EQ(e->getType(), row.type);
    // The curves are two-dimensional, so the elements have to start in the plane z = 0.
    EXPECT_DOUBLE_EQ(e->getStartPnt().z, 0.0);
    if (e->isArc()) {
        EXPECT_EQ(static_cast<const Ulv::Elem_Arc&>(*e).isCcw(), row.ccw);
    }
    if (e->isCircle()) {
        EXPECT_EQ(static_cast<const Ulv::Elem_Circle&>(*e).isCcw(), row.ccw);
    }
}

// Arc rows give start, centre and signed sweep, a negative sweep running clockwise. A sweep of
// 0.0005 at radius 1 ends about 0.0005 from its start, which is under the closing distance of
// 1e-3, so a tiny arc is expected to become a whole circle.
INSTANTIATE_TEST_SUITE_P(Rows, CurveElements,
    ::testing::Values(CurveRow { "straight", VariantCurve2D::line({ 0, 0 }, { 5, 0 }), Ulv::Elem::LineType, true },
        CurveRow { "whole_turn", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 2 * kPi), Ulv::Elem::CircleType, true },
        CurveRow { "whole_turn_back", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -2 * kPi), Ulv::Elem::CircleType, false },
        CurveRow { "closes_within_1e-3", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 0.0005), Ulv::Elem::CircleType, true },
        CurveRow { "quarter", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kPi / 2), Ulv::Elem::ArcType, true },
        CurveRow { "quarter_back", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -kPi / 2), Ulv::Elem::ArcType, false }),
    [](const auto& row) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the row
        // with a hyphen needs a substitute.
        return std::string(row.param.name) == "closes_within_1e-3" ? std::string("closes_early")
                                                                   : std::string(row.param.name);
    });

// Builds a new object on each call, but two calls with the same item number carry equal ids,
// because the library part is filled with the same bytes.
std::shared_ptr<const Tqn::Profile> profileNamed(int32_t item)
{
    auto p = std::make_shared<Tqn::Profile>();
    p->id.library.fill(7);
    p->id.item = item;
    p->name = "Bullnose";
    return p;
}

// Display data for one curve. A null profile gives a style that has colour and width but adds
// nothing to the model's profile list.
Tqn::SketchContour::DisplayInfoPtr style(uint32_t colour, int32_t width, std::shared_ptr<const Tqn::Profile> profile)
{
    auto s = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    s->color = colour;
    s->lineWidth = width;
    s->profile = std::move(profile);
    return s;
}

// A rounded rectangle 100 x 60 about the origin with corners of radius 10: four lines and four
// quarter arcs, counter-clockwise from the bottom edge.
Tqn::SketchContour roundedRectangle(const std::vector<Tqn::SketchContour::DisplayInfoPtr>& styles)
{
    Tqn::SketchContour c;
    const auto add = [&](VariantCurve2D curve) {
        // The size is read before the append, so it is the index of the curve about to be added,
        // and styles[i] goes to curve i. A list shorter than eight leaves the remaining curves
        // without a style.
        const size_t i = c.size();
        c.appendCurve(curve, i < styles.size() ? styles[i] : nullptr);
    };
    add(VariantCurve2D::line({ -40, -30 }, { 40, -30 }));
    // The quarter turn from (40, -30) about (40, -20) ends at (50, -20), exactly where the next
    // line begins. Each corner joins its neighbours this way, and the last arc returns to (-40,
    // -30), which closes the outline.
    add(VariantCurve2D::arc({ 40, -30 }, { 40, -20 }, kPi / 2));
    add(VariantCurve2D::line({ 50, -20 }, { 50, 20 }));
    add(VariantCurve2D::arc({ 50, 20 }, { 40, 20 }, kPi / 2));
    add(VariantCurve2D::line({ 40, 30 }, { -40, 30 }));
    add(VariantCurve2D::arc({ -40, 30 }, { -40, 20 }, kPi / 2));
    add(VariantCurve2D::line({ -50, 20 }, { -50, -20 }));
    add(VariantCurve2D::arc({ -50, -20 }, { -40, -20 }, kPi / 2));
    return c;
}

// Returns equal data on each call, so a test can compare a layer's id with a fresh sinkItem(). The
// name holds a non-ASCII letter to exercise the conversion to UTF-16.
Tqn::CutoutInfo sinkItem()
{
    Tqn::CutoutInfo item;
    item.id.library.fill(3);
    item.id.item = 12;
    item.name = "Spüle 100";
    return item;
}

TEST(CutoutLayer, OnePolyPerContourWithTheStylesOfItsCurves)
{
    auto model = DrawingTest::newModel();
    const auto edge = style(0xFF0000FFu, 3, profileNamed(1));
    const auto colourOnly = style(0xFF00FF00u, 2, nullptr);
    // The styles sit at positions 1 and 4, the first corner arc and the top edge. With one contour
    // at index 0 the expected keys are therefore {0, 1} and {0, 4}.
    const CutoutLayer cutout(sinkItem(), { roundedRectangle({ nullptr, edge, nullptr, nullptr, colourOnly }) }, *model);
    ASSERT_EQ(cutout.layer().count(), 1);
    ASSERT_NE(cutout.layer()[0].contour(), nullptr);
    EXPECT_EQ(cutout.layer()[0].contour()->elementCount(), 8);
    EXPECT_TRUE(cutout.layer()[0].contour()->isClosed());
    // Curves with a null style must leave no entry, so eight elements give two styles.
    EXPECT_EQ(cutout.styles().size(), 2u);
    EXPECT_TRUE(cutout.styles().count(ElementKey { 0, 1 }));
    EXPECT_TRUE(cutout.styles().count(ElementKey { 0, 4 }));
    EXPECT_EQ(QString::fromUtf16(cutout.layer().objectName()), QStringLiteral("Spüle 100"));
    ASSERT_NE(cutout.layer().cutoutInfo(), nullptr);
    EXPECT_EQ(cutout.layer().cutoutInfo()->id, sinkItem().id);
    EXPECT_EQ(model->layers().count(), 0); // the cutout is not part of the model
}

TEST(CutoutLayer, ItemWithoutContoursGivesAnEmptyLayer)
{
    auto model = DrawingTest::newModel();
    const CutoutLayer cutout(sinkItem(), {}, *model);
    EXPECT_EQ(cutout.layer().count(), 0);
    // With no geometry there is no box to report, and callers have to test valid before they read
    // the corners.
    EXPECT_FALSE(cutout.profiledBounds(Ulv::Trf2()).valid);
    EXPECT_FALSE(cutout.bounds(Ulv::Trf2()).valid);
}

TEST(CutoutLayer, InsertingTwiceJoinsOneProfileMadeOnce)
{
    auto model = DrawingTest::newModel();
    // The layer added here takes index 0, so the two insertions below land at 1 and 2. Each
    // insertion passes the current count as its position, which appends.
    DrawingTest::addLayer(*model);
    const auto edge = style(0xFF0000FFu, 3, profileNamed(1));
    const auto colourOnly = style(0xFF00FF00u, 2, nullptr);
    const CutoutLayer cutout(sinkItem(), { roundedRectangle({ edge, nullptr, nullptr, nullptr, colourOnly }) }, *model);
    cutout.insertInto(*model, model->layers().count());
    cutout.insertInto(*model, model->layers().count());
    ASSERT_EQ(model->layers().count(), 3);
    TqnSD::MsrCtProfileList& profiles = model->getCtProfileList();
    // Both insertions carry the same profile and style. The second one has to add its element to
    // the profile the first one made, or the list would hold two equal profiles.
    ASSERT_EQ(profiles.count(), 1);
    const TqnSD::MsrCtProfile& profile = profiles.get(0);
    EXPECT_EQ(profile.color(), 0xFF0000FFu);
    EXPECT_EQ(profile.lineWidth(), 3);
    ASSERT_EQ(profile.elementCount(), 2);
    // Each inserted copy contributes its one profiled curve, and the entry must name the layer
    // where that copy landed.
    EXPECT_EQ(profile.element(0).layerIdx(), 1);
    EXPECT_EQ(profile.element(1).layerIdx(), 2);
    for (int32_t layer : { 1, 2 }) {
        const Ulv::Contour* c = model->layers()[layer][0].contour();
        ASSERT_NE(c, nullptr);
        int32_t i = 0;
        // The element list is a ring: the last node's next is the head again. The loop turns that
        // into null to stop after one pass, and a plain test for null would never end.
        Ulv::ElemList::Node* const head = c->elements().head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next, ++i)
            if (i == 4) {
                EXPECT_EQ(static_cast<uint32_t>(n->value->color()), 0xFF00FF00u);
            }
        // Setting colours on the elements during insertion must not leave the contour marked as
        // outdated.
        EXPECT_FALSE(model->layers()[layer][0].isContourOutdated());
    }
}

TEST(CutoutLayer, ProfiledBoundsCountOnlyPolysWhoseFirstElementIsProfiled)
{
    auto model = DrawingTest::newModel();
    const auto edge = style(0xFF0000FFu, 3, profileNamed(1));
    Tqn::SketchContour hole;
    // A full circle of radius 5 about (200, 0), far to the right of the outline. It carries no
    // profile, so any box that wrongly includes it is easy to tell apart.
    hole.appendCurve(VariantCurve2D::arc({ 205, 0 }, { 200, 0 }, 2 * kPi), nullptr);
    const CutoutLayer plain(sinkItem(), { roundedRectangle({}), hole }, *model);
    EXPECT_FALSE(plain.profiledBounds(Ulv::Trf2()).valid);
    const CutoutLayer profiled(sinkItem(), { roundedRectangle({ edge }), hole }, *model);
    // a quarter turn: the 100 x 60 box stands upright
    const Ulv::Rect_Ax box = profiled.profiledBounds(Ulv::Trf2(0, -1, 0, 1, 0, 0));
    ASSERT_TRUE(box.valid);
    // The transformation maps (x, y) to (-y, x), so the half height 30 becomes the extent in x and
    // the half width 50 the extent in y. Had the hole been counted, the box would reach y = 205.
    TQN_EXPECT_NEAR(box.minCorner.x, -30.0, 1e-9);
    TQN_EXPECT_NEAR(box.maxCorner.x, 30.0, 1e-9);
    TQN_EXPECT_NEAR(box.minCorner.y, -50.0, 1e-9);
    TQN_EXPECT_NEAR(box.maxCorner.y, 50.0, 1e-9);
    EXPECT_GT(profiled.bounds(Ulv::Trf2()).maxCorner.x, 200.0); // all contours count there
}

TEST(CutoutLayer, CircleChordsKeepWithinHalfAPixelAndAreCapped)
{
    // Radii of 1 and below get no chords. Above that the count grows far more slowly than the
    // radius, roughly with its square root: ten times the radius, from 10 to 100, takes it from 9
    // to 31.
    EXPECT_EQ(CutoutLayer::circleChordCount(0.8), 0);
    EXPECT_EQ(CutoutLayer::circleChordCount(1.0), 0);
    EXPECT_EQ(CutoutLayer::circleChordCount(100.0), 31);
    EXPECT_EQ(CutoutLayer::circleChordCount(10.0), 9);
    // Huge and infinite radii must stop at the cap, since the computed count would otherwise grow
    // without limit. NaN compares false with every number, so it needs its own outcome, which is
    // zero chords.
    EXPECT_EQ(CutoutLayer::circleChordCount(1e12), CutoutLayer::kMaxCircleChords);
    EXPECT_EQ(CutoutLayer::circleChordCount(std::numeric_limits<double>::infinity()), CutoutLayer::kMaxCircleChords);
    EXPECT_EQ(CutoutLayer::circleChordCount(std::nan("")), 0);
}

TEST(CutoutLayer, PaintsStyledElementsInTheirColourAndTheRestInBlack)
{
    auto model = DrawingTest::newModel();
    const auto colourOnly = style(0xFFFF0000u, 3, nullptr);
    const CutoutLayer cutout(sinkItem(), { roundedRectangle({ colourOnly }) }, *model);
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        // Blue appears in neither the style nor the default colour, so it would show up if the
        // caller's pen were used for drawing, and it makes the restored pen recognisable.
        painter.setPen(QPen(Qt::blue, 3));
        // the cutout's origin at the image centre, y downwards
        cutout.paint(&painter, Ulv::Trf3(1, 0, 0, 100, 0, -1, 0, 100, 0, 0, 1, 0));
        EXPECT_EQ(painter.pen().color(), QColor(Qt::blue)); // restored
    }
    // A point (x, y) lands on pixel (100 + x, 100 - y). The bottom edge at y = -30 is therefore
    // row 130, the top edge row 70 and the right edge column 150.
    EXPECT_EQ(image.pixelColor(100, 130), QColor(Qt::red)); // the bottom edge (y = -30)
    EXPECT_EQ(image.pixelColor(100, 70), QColor(Qt::black)); // the top edge
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::black)); // the right edge
}

TEST(CutoutLayer, PaintsNothingWhenItsPlaneCannotBeInverted)
{
    auto model = DrawingTest::newModel();
    CutoutLayer cutout(sinkItem(), { roundedRectangle({}) }, *model);
    // An all-zero matrix has no inverse, so there is no way back from the view into the layer's
    // plane. Painting has to give up without touching the image.
    cutout.layer().setPlaneTransformation(Ulv::Trf3(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cutout.paint(&painter, Ulv::Trf3());
    painter.end();
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::white));
}

// A cutout read from a library file as the commands read it, then placed: one poly per
// library contour, inserted as the last layer.
TEST(CutoutLayer, FromALibraryFileToAnInsertedLayer)
{
    TqnTest::TempDir dir;
    const QString file = QString::fromStdString(dir.file("Cutouts.tqnctlib").string());
    Tqn::LibraryId id;
    id.library.fill(0xA5);
    id.item = 5;
    {
        // The connection is closed at the end of this block, before the library opens the same
        // file.
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(file);
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        namespace PT = Tqn::PropertyType;
        Tqn::PropertyTable cutouts(*c, QStringLiteral("cutouts"), QStringLiteral("cutoutFields"));
        // The field numbers 1 and 52 come back as the record keys "_1" and "_52" below, so the two
        // places must change together.
        ASSERT_TRUE(
            cutouts.setFields({ Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data } }));
        std::vector<Tqn::SketchContour> shape;
        const std::vector<Point2D> corners { { 0, 0 }, { 500, 0 }, { 500, 400 }, { 0, 400 } };
        // The flag true closes the polyline, so four corners give four edges, the last one running
        // from (0, 400) back to (0, 0).
        shape.emplace_back("sink", Tqn::CompositeCurve2D::polyline(corners, true), nullptr);
        Tqn::SketchContour hole;
        hole.appendCurve(VariantCurve2D::arc({ 260, 200 }, { 250, 200 }, 2 * kPi), nullptr);
        shape.push_back(hole);
        Tqn::RecordValues values;
        values.insert(QStringLiteral("id"), id.toByteArray());
        values.insert(QStringLiteral("_1"), QStringLiteral("Undermount"));
        // The contours are stored together as one block of bytes in a single field, not as one
        // record per contour.
        values.insert(QStringLiteral("_52"), Tqn::writeContours(shape));
        ASSERT_TRUE(cutouts.insertRecord(values).isValid());
    }
    Tqn::Library library(file, QString(), Tqn::FilterClause());
    std::vector<Tqn::SketchContour> contours;
    // The item is the return value, while the contours arrive through the pointer.
    const Tqn::CutoutInfo item = library.cutoutItem(id, &contours);
    ASSERT_EQ(contours.size(), 2u);
    auto model = DrawingTest::newModel();
    DrawingTest::addLayer(*model);
    const CutoutLayer cutout(item, contours, *model);
    ASSERT_EQ(cutout.layer().count(), 2);
    EXPECT_EQ(cutout.layer()[0].contour()->elementCount(), 4);
    EXPECT_TRUE(cutout.layer()[0].contour()->isClosed());
    // The full turn must survive storage as a circle, not as an arc whose ends happen to meet.
    EXPECT_TRUE(cutout.layer()[1].contour()->elements().head()->value->isCircle());
    cutout.insertInto(*model, model->layers().count());
    ASSERT_EQ(model->layers().count(), 2);
    EXPECT_EQ(QString::fromUtf16(model->layers()[1].objectName()), QStringLiteral("Undermount"));
    ASSERT_NE(model->layers()[1].cutoutInfo(), nullptr);
    EXPECT_EQ(model->layers()[1].cutoutInfo()->id, id);
    // Neither contour had a style, so inserting them must not create a profile.
    EXPECT_EQ(model->getCtProfileList().count(), 0);
}

} // namespace cutout_layer_test
} // namespace
