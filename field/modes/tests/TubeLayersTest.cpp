// The tube layer interpretation on synthetic tubes: the parts in measuring order, their names,
// fitted sections and computed bends against the generator's geometry; groups that are no
// part; sharp corners; rebuilding, resetting, removing and releasing layers; the attribute move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TubeFixtures.h"
#include "measurement/TubeValues.h"
#include "testsupport/TestSupport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "modes/tube/TubeLayers.h"
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {
namespace tube_layers_test {

using namespace TubeTest;
using FieldModes::TubeLayers;

// One name and what parsing must make of it. Kind is 0 for the start, 1 for the end, 2 for a bend
// and 3 for a straight; index counts from 0, so "Bend 3" is 2. An index of -1 means no part, and
// as kind is then 0 as well, a caller has to look at the index before the kind.
struct NameRow {
    const char* name;
    const char* text;
    int32_t kind;
    int32_t index;
};

class TubeLayerNames : public ::testing::TestWithParam<NameRow> { };

TEST_P(TubeLayerNames, ParseAndBuild)
{
    const NameRow& row = GetParam();
    const auto [kind, index] = FieldModes::parseTubeLayerName(QString::fromUtf8(row.text));
    EXPECT_EQ(kind, row.kind);
    EXPECT_EQ(index, row.index);
    // Only rows whose name begins with "Exact" are built back into text. "Straight 2x" reads as
    // kind 3, index 1, but would come back as "Straight 2", so it can't make the round trip.
    if (index >= 0 && std::string(row.name).rfind("Exact", 0) == 0) {
        EXPECT_EQ(FieldModes::tubeLayerName(kind, index).toStdString(), std::string(row.text));
    }
}

// The last argument turns each row's name into the test's name, so names must differ from each
// other and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TubeLayerNames,
    ::testing::Values(NameRow { "ExactStart", "Tube start point", 0, 0 },
        NameRow { "ExactEnd", "Tube end point", 1, 0 }, NameRow { "ExactBend", "Bend 3", 2, 2 },
        NameRow { "ExactStraight", "Straight 12", 3, 11 }, NameRow { "ScanIgnoresTrailingText", "Straight 2x", 3, 1 },
        NameRow { "NoNumber", "Straight", 0, -1 }, NameRow { "ZeroIsNoPart", "Bend 0", 0, -1 },
        NameRow { "NegativeIsNoPart", "Straight -4", 0, -1 },
        NameRow { "HugeNumberIsNoPart", "Bend 99999999999", 0, -1 }, NameRow { "Position", "7", 0, -1 },
        NameRow { "CaseMatters", "tube start point", 0, -1 }),
    [](const ::testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

// Kinds run from 0 to 3, so 4 is the first one without a name; the answer is an empty string, not
// a name borrowed from another kind.
TEST(TubeLayerNames, AnotherKindHasNoName)
{
    EXPECT_TRUE(FieldModes::tubeLayerName(4, 0).isEmpty());
}

// An L in the x-y plane, then a turn up: two bends of 90 degrees with radius 50.
Tube lTube()
{
    Tube t;
    // With the radius of 50 each bend takes 50 * tan(45 degrees) = 50 off both its straights. They
    // run from x = 0 to 250, y = 50 to 250 and z = 50 to 300, which gives the lengths 250, 200 and
    // 250 that the tests below count on.
    t.corners = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(300, 0, 0), Ulv::Vec3(300, 300, 0), Ulv::Vec3(300, 300, 300) };
    return t;
}

// A model with its layer interpretation, fed group by group as the arm would deliver them. The
// model has to stay declared ahead of layers, since members are built in that order and layers is
// constructed from it.
struct Measured {
    TqnSD::MsrDataModel model { u"TQ-0001", 0, false };
    TubeLayers layers { model };
    std::vector<bool> results;

    // The default radius steers how bends come about: 50 matches the generator, 0 asks for sharp
    // corners, and a negative one such as -9999 leaves the bend without a given radius.
    explicit Measured(const Tube& t, double defaultRadius = 50.0)
    {
        withPen(model, t.penRadius);
        TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(model);
        data.tubeRadius = t.tubeRadius;
        data.measured.defaultBendRadius = defaultRadius;
        // A fresh model has a begin offset of -2.5, which would shift the start away from the
        // generator's corner. Tests that want an offset set it themselves afterwards.
        data.measured.offsetStart = 0.0;
        data.measured.offsetEnd = 0.0;
    }
    // The layer is added before it is interpreted and stays in the model when the answer is false,
    // so a refused group still shows up in names().
    bool group(const std::vector<Ulv::Vec3>& points)
    {
        const bool ok = layers.processTubeLayer(addGroup(model, points));
        results.push_back(ok);
        return ok;
    }
    // Hands over one group more than there are corners: four corners give the start, three
    // straights and the end. It goes on after a refused group, so a test has to look at results to
    // notice one.
    void whole(const Tube& t)
    {
        group({ t.corners.front() });
        for (size_t i = 0; i + 1 < t.corners.size(); ++i)
            group(ringPoints(t, i));
        group({ t.corners.back() });
    }
    TqnSD::MsrTubeModel& tube() { return layers.measuredTube(); }
    // Lists the layers in the model's order, with bend layers where they were inserted; a layer
    // without a name gives an empty string.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < model.layers().count(); ++i)
            out.push_back(nameOf(model.layers()[i]).toStdString());
        return out;
    }
};

const Ulv::Elem* firstElement(const Ulv::Contour& c)
{
    // The cast only serves to reach the iterator; nothing is changed. An empty contour gives null,
    // which a dynamic_cast passes on, so one null check on the cast's result covers both a missing
    // element and one of another type.
    auto it = const_cast<Ulv::Contour&>(c).elements().begin();
    return it.atEnd() ? nullptr : it->get();
}

// The tolerance holds for each coordinate by itself, not for the distance between the points.
void expectPoint(const Ulv::Vec3& p, const Ulv::Vec3& q, double tol)
{
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

TEST(TubeLayers, AWholeTubeInMeasuringOrder)
{
    const Tube t = lTube();
    Measured m(t);
    m.whole(t);
    // Five groups: the start, three straights and the end. The two bends have no group of their
    // own and yet appear among the names.
    EXPECT_EQ(m.results, std::vector<bool>(5, true));
    ASSERT_EQ(m.tube().sectionCount(), 3);
    // Bend layers are made in front of the last layer when their straight is measured.
    EXPECT_EQ(m.names(),
        (std::vector<std::string> {
            "Tube start point", "Straight 1", "Bend 1", "Straight 2", "Bend 2", "Straight 3", "Tube end point" }));
    for (size_t i = 0; i < 3; ++i) {
        const auto [a, b] = straight(t, i);
        SCOPED_TRACE(i);
        // The expected points come from the generator's geometry. For the first straight that is x
        // = 0 to 250, although its rings cover only x = 25 to 225: the ends have to come from the
        // start point and the bend.
        expectPoint(m.tube().sections[i].tangentStart, a, 1e-3);
        expectPoint(m.tube().sections[i].tangentEnd, b, 1e-3);
    }
    for (int i = 0; i < 2; ++i) {
        const TqnSD::MsrTubeSection& s = m.tube().sections[size_t(i)];
        EXPECT_TRUE(s.bendSet);
        EXPECT_NEAR(s.bendAngle, std::numbers::pi / 2, 1e-5);
        // The intersection is the corner where the two axes meet, (300, 0, 0) for the first bend,
        // and not the tangent point at x = 250.
        expectPoint(s.intersectionEnd, t.corners[size_t(i) + 1], 1e-3);
        // The bend's arc is drawn in its own plane, radius 50.
        const TqnSD::MsrLayer* bend = FieldModes::findTubeLayer(m.model, 2, i);
        ASSERT_NE(bend, nullptr);
        // Measured groups get mode 6 from addGroup, so mode 5 tells a drawn bend layer from them.
        EXPECT_EQ(bend->planeMode(), 5);
        const Ulv::Contour* c = bend->polyAt(0)->contour();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->elementCount(), 1);
        const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(firstElement(*c));
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->radius(), 50.0, 1e-3);
        // Nobody measured this bend, so its poly carries the drawn arc alone. Reset and removal
        // drop such layers, as the tests further down show.
        EXPECT_TRUE(bend->polyAt(0)->isContourOnly());
    }
    // Straights are drawn along their tangent points.
    const Ulv::Contour* line = FieldModes::findTubeLayer(m.model, 3, 1)->polyAt(0)->contour();
    ASSERT_NE(line, nullptr);
    // Each quarter arc is 50 * pi / 2 = 78.54 long, so the whole comes to 700 + 157.08 = 857.08.
    EXPECT_NEAR(m.tube().computeTotalLength(), 250 + 200 + 250 + 2 * 50 * std::numbers::pi / 2, 1e-2);
}

TEST(TubeLayers, PointsOfABendBeforeAnyStraightAreNoPart)
{
    const Tube t = lTube();
    Measured m(t);
    EXPECT_FALSE(m.group({ Ulv::Vec3(1, 2, 3), Ulv::Vec3(4, 5, 6), Ulv::Vec3(7, 8, 9) }));
    // Refused is not removed: the layer remains, with its name still empty.
    EXPECT_EQ(m.names(), std::vector<std::string> { "" });
    EXPECT_EQ(m.tube().sectionCount(), 0);
}

TEST(TubeLayers, ALonePointIsTheStartBeforeAndTheEndAfterAStraight)
{
    const Tube t = lTube();
    Measured m(t);
    // Set before the end point is measured, because the offset goes into the section's end at that
    // moment.
    m.tube().offsetEnd = 5.0;
    ASSERT_TRUE(m.group({ Ulv::Vec3(-20, 0, 0) }));
    EXPECT_TRUE(m.layers.hasBeginPoint());
    ASSERT_TRUE(m.group(ringPoints(t, 0)));
    // The section starts at the begin point's projection.
    const TqnSD::MsrTubeSection& s = m.tube().sections[0];
    // The first ring lies at x = 25, so a start at -20 can only come from the lone point.
    expectPoint(s.tangentStart, Ulv::Vec3(-20, 0, 0), 1e-3);
    // The point lies 3 beside the axis. Projecting it drops the y and leaves x = 240; the end
    // offset of 5 then moves the end to 245.
    ASSERT_TRUE(m.group({ Ulv::Vec3(240, 3, 0) }));
    expectPoint(m.tube().sections[0].tangentEnd, Ulv::Vec3(245, 0, 0), 1e-3);
    EXPECT_EQ(m.names(), (std::vector<std::string> { "Tube start point", "Straight 1", "Tube end point" }));
}

TEST(TubeLayers, AForcedRadiusOfZeroGivesASharpCornerWithoutArc)
{
    const Tube t = lTube();
    // Only the setting is 0; the rings are still generated for a radius of 50 and stop at x = 225.
    // The set-back is 0 * tan(45 degrees) = 0, so the section has to be extended to the corner at
    // 300. The bend counts as set, but there is no arc to draw and hence no bend layer.
    Measured m(t, 0.0);
    ASSERT_TRUE(m.group(ringPoints(t, 0)));
    ASSERT_TRUE(m.group(ringPoints(t, 1)));
    const TqnSD::MsrTubeSection& s = m.tube().sections[0];
    EXPECT_TRUE(s.bendSet);
    // The straights meet at their axes' corner.
    EXPECT_NEAR(s.tangentEnd.x, 300.0, 1e-3);
    EXPECT_EQ(FieldModes::findTubeLayer(m.model, 2, 0), nullptr);
}

// Measured with a bend radius of 0 typed, the tube's second bend turns against the first as it
// does when measured with the bends' radius.
TEST(TubeLayers, ASharpCornerTurnsTheNextBendAsABendWithItsRadius)
{
    const Tube t = lTube();
    Measured rounded(t, 50.0);
    rounded.whole(t);
    // Both tubes get the same points, so a difference in the turn could come only from the default
    // radius.
    Measured sharp(t, 0.0);
    sharp.whole(t);
    ASSERT_EQ(rounded.tube().sectionCount(), 3);
    ASSERT_EQ(sharp.tube().sectionCount(), 3);
    const double turn = rounded.tube().angleToPrevious(1);
    // The first bend lies in the x-y plane and the second in the y-z plane, a quarter turn apart.
    // The sign is left open here, but the next comparison keeps it, so a sharp corner that turned
    // the second bend the other way would fail.
    EXPECT_NEAR(std::fabs(turn), std::numbers::pi / 2, 1e-4);
    EXPECT_NEAR(sharp.tube().angleToPrevious(1), turn, 1e-4);
}

TEST(TubeLayers, AFailedFitLeavesTheGroupAsItWas)
{
    const Tube t = lTube();
    Measured m(t);
    // The points lie 10 + 1 = 11 from the axis, while a tube of radius 30 would put them at 31.
    // The radius has to be changed before the group is handed over, since the fit uses the value
    // it finds then.
    FieldModes::tubeCheckData(m.model).tubeRadius = 30.0; // far from the measured 10
    EXPECT_FALSE(m.group(ringPoints(t, 0)));
    EXPECT_EQ(m.names(), std::vector<std::string> { "" });
    EXPECT_EQ(m.tube().sectionCount(), 0);
}

TEST(TubeLayers, ABendMeasuredWithOnePointCountsAsNotMeasuredWithTwoItIsFitted)
{
    const Tube t = lTube();
    for (int points : { 1, 2 }) {
        SCOPED_TRACE(points);
        // Without a default radius the bend can only come from its own points. A default of 50
        // would give the expected radius whether or not the points were used.
        Measured m(t, -9999.0);
        ASSERT_TRUE(m.group(ringPoints(t, 0)));
        // Points on the outside of the bend's torus, in its plane (z = 0).
        std::vector<Ulv::Vec3> outside;
        // The bend runs from (250, 0, 0) to (300, 50, 0), so its centre is 50 away from both
        // tangent points.
        const Ulv::Vec3 centre(250, 50, 0);
        for (int k = 0; k < points; ++k) {
            // The points sit at -60 and -30 degrees, between the bend's ends at -90 and 0. They
            // lie 50 + 10 + 1 = 61 from the centre, for bend, tube and ball; the first is about
            // (280.5, -2.8, 0).
            const double a = -std::numbers::pi / 2 + (k + 1) * std::numbers::pi / 6;
            outside.emplace_back(centre.x + (50 + 11) * std::cos(a), centre.y + (50 + 11) * std::sin(a), 0);
        }
        TqnSD::MsrLayer& bend = addGroup(m.model, outside);
        // The group is not processed on its own: its name marks it as the bend. It must be in
        // place before the second straight is measured, because that is when the bend between the
        // two is worked out.
        bend.setName(u"Bend 1");
        const bool ok = m.group(ringPoints(t, 1));
        const TqnSD::MsrTubeSection& s = m.tube().sections[0];
        if (points == 1) {
            // No radius at all: a sharp corner.
            EXPECT_TRUE(ok);
            EXPECT_NEAR(s.tangentEnd.x, 300.0, 1e-3);
        }
        else {
            // The measured bend's circle: radius near the generator's 50.
            EXPECT_TRUE(ok);
            EXPECT_TRUE(s.bendSet);
            EXPECT_NEAR(s.bendRadius, 50.0, 1.0);
        }
    }
}

TEST(TubeLayers, RemovingTheSecondStraightRenumbersTheLaterParts)
{
    Tube t = lTube();
    // The extra corner makes four straights and three bends, so that a bend is left beyond the
    // removed straight whose number has to change.
    t.corners.push_back(Ulv::Vec3(600, 300, 300));
    Measured m(t);
    m.whole(t);
    ASSERT_EQ(m.tube().sectionCount(), 4);
    // Index 1 is "Straight 2", which both of the first two bends touch. The old third bend joins
    // the old straights 3 and 4; these are now 2 and 3, so it becomes "Bend 2" and no "Bend 1" is
    // left.
    m.layers.removeTubeLayer(*FieldModes::findTubeLayer(m.model, 3, 1));
    EXPECT_EQ(m.tube().sectionCount(), 3);
    // Bends 1 and 2 held no point: gone; straights 3 and 4 and bend 3 move down.
    EXPECT_EQ(m.names(),
        (std::vector<std::string> {
            "Tube start point", "Straight 1", "Straight 2", "Bend 2", "Straight 3", "Tube end point" }));
    // The new neighbours are the old straights 1 and 3. Their axes, one along x and one along z,
    // pass each other at a distance of 300, and the bend between them is not set.
    EXPECT_FALSE(m.tube().sections[0].bendSet);
}

TEST(TubeLayers, RebuildAfterANewBendRadiusRedrawsTheArcs)
{
    const Tube t = lTube();
    Measured m(t);
    m.whole(t);
    // The reference is used again after the rebuild, so rebuildTube has to refill this same object
    // and not put another in its place.
    TqnSD::MsrTubeModel& tube = m.tube();
    tube.defaultBendRadius = 80.0;
    // The radii kept for single bends change along with the default, as they would otherwise hold
    // their bends at the old value. The list keeps its length, because entry i belongs to bend i.
    tube.forcedRadii.assign(tube.forcedRadii.size(), 80.0);
    m.layers.rebuildTube();
    ASSERT_EQ(tube.sectionCount(), 3);
    const Ulv::Contour* c = FieldModes::findTubeLayer(m.model, 2, 0)->polyAt(0)->contour();
    ASSERT_NE(c, nullptr);
    const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(firstElement(*c));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 80.0, 1e-3);
    // The new set-back is 80 * tan(45 degrees) = 80, so the first straight now ends at 300 - 80 =
    // 220 instead of 250.
    EXPECT_NEAR(tube.sections[0].tangentEnd.x, 220.0, 1e-3);
}

TEST(TubeLayers, ResetNamesLayersByPositionAndDropsTheArcLayers)
{
    const Tube t = lTube();
    Measured m(t);
    m.whole(t);
    m.layers.resetTube();
    EXPECT_EQ(m.tube().sectionCount(), 0);
    EXPECT_FALSE(m.layers.hasBeginPoint());
    // Seven layers become five: the two that held nothing but an arc go, and the measured groups
    // stay. Their new names are plain positions, which parseTubeLayerName takes for no part, so no
    // layer counts as a piece of the tube any more.
    EXPECT_EQ(m.names(), (std::vector<std::string> { "1", "2", "3", "4", "5" }));
    for (int32_t i = 0; i < m.model.layers().count(); ++i)
        EXPECT_FALSE(FieldModes::layerHoldsContour(m.model.layers()[i]));
}

TEST(TubeLayers, ReleasingTheEndPointKeepsTheLayerWithoutName)
{
    const Tube t = lTube();
    Measured m(t);
    m.whole(t);
    TqnSD::MsrLayer* end = FieldModes::findTubeLayer(m.model, 1, 0);
    ASSERT_NE(end, nullptr);
    // Releasing differs from removing: the layer and its place in the model remain, and only its
    // role in the tube ends.
    m.layers.releaseTubeLayer(*end);
    EXPECT_EQ(nameOf(m.model.layers()[m.model.layers().count() - 1]).toStdString(), "");
    const auto [a, b] = straight(t, 2);
    (void)a;
    // The last section ends at its measured axis again, not at the end point.
    EXPECT_LT(m.tube().sections[2].tangentEnd.z, 300.0 - 1.0);
}

// A point becomes a plain list of x, y and z, the shape in which both the corners and the measured
// points go to the script.
QJsonArray json(const Ulv::Vec3& p)
{
    return QJsonArray { p.x, p.y, p.z };
}

// A tube of five straights turning in and out of plane through different angles: every value
// the tube check lists against numpy's reading of the generator's corners.
TEST(TubeLayers, ValuesAgreeWithAnIndependentReading)
{
    Tube t;
    t.bendRadius = 40.0;
    t.corners = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(400, 0, 0), Ulv::Vec3(500, 350, 0), Ulv::Vec3(450, 600, 300),
        Ulv::Vec3(100, 700, 350), Ulv::Vec3(0, 900, 100) };
    Measured m(t, t.bendRadius);
    // The setting takes no model and so holds for the whole process. It is fixed before the
    // rotations are read, so that they do not depend on what ran earlier.
    TqnSD::setTubeRotationType(0);
    ASSERT_TRUE(m.group({ t.corners.front() }));
    // Six rings of eight points, 48 in place of the usual 24, on each straight.
    for (size_t i = 0; i + 1 < t.corners.size(); ++i)
        ASSERT_TRUE(m.group(ringPoints(t, i, 6, 8)));
    ASSERT_TRUE(m.group({ t.corners.back() }));
    TqnSD::MsrTubeModel& tube = m.tube();
    ASSERT_EQ(tube.sectionCount(), 5);
    QJsonObject measured;
    QJsonArray starts, ends, intersections, lengths, intersectionLengths, angles, radii, rotations;
    for (int32_t i = 0; i < tube.sectionCount(); ++i) {
        const TqnSD::MsrTubeSection& s = tube.sections[size_t(i)];
        starts.append(json(s.tangentStart));
        ends.append(json(s.tangentEnd));
        intersections.append(json(s.intersectionEnd));
        lengths.append(TqnSD::tubeValue(tube, TqnSD::TubeValueType::Length, i));
        intersectionLengths.append(TqnSD::tubeValue(tube, TqnSD::TubeValueType::IntersectionLength, i));
        // Five straights have four bends between them, so angles, radii and rotations are one
        // entry shorter than the lists kept for each section.
        if (i + 1 < tube.sectionCount()) {
            angles.append(TqnSD::tubeValue(tube, TqnSD::TubeValueType::Angle, i));
            radii.append(TqnSD::tubeValue(tube, TqnSD::TubeValueType::Radius, i));
            rotations.append(TqnSD::tubeValue(tube, TqnSD::TubeValueType::Rotation, i));
        }
    }
    measured[QStringLiteral("tangentStart")] = starts;
    measured[QStringLiteral("tangentEnd")] = ends;
    measured[QStringLiteral("intersectionEnd")] = intersections;
    measured[QStringLiteral("length")] = lengths;
    measured[QStringLiteral("intersectionLength")] = intersectionLengths;
    measured[QStringLiteral("angle")] = angles;
    measured[QStringLiteral("radius")] = radii;
    measured[QStringLiteral("rotation")] = rotations;
    measured[QStringLiteral("totalLength")] = TqnSD::tubeValue(tube, TqnSD::TubeValueType::TotalLength, 0);
    QJsonArray corners;
    for (const Ulv::Vec3& c : t.corners)
        corners.append(json(c));
    // The script gets the bare corners and the radius, not the tangent points from straight(), so
    // an error in the fixture's own geometry can't hide by standing on both sides of the
    // comparison.
    const QJsonObject input { { QStringLiteral("corners"), corners }, { QStringLiteral("radius"), t.bendRadius },
        { QStringLiteral("measured"), measured } };
    EXPECT_TRUE(TqnTest::pythonCheck(std::filesystem::path(TQN_MODES_TEST_DIR) / "tube_reference.py", {},
        QJsonDocument(input).toJson().toStdString()));
}

// The settings a handed-over measurement carries as attributes.
void addAttribute(TqnSD::MsrDataModel& model, const char16_t* name, const char16_t* value)
{
    if (model.attrList() == nullptr)
        model.adoptAttrList(std::make_unique<TqnSD::MsrAttrList>(TqnSD::MsrAttrDefList()));
    (void)model.attrList()->appendAttrDef(TqnSD::MsrAttrDefString(name, false));
    (void)model.attrList()->set(name, value);
}

// Settings that were read move into the tube check data and their definitions disappear; what was
// not read stays behind as an attribute.
TEST(TubeAttributes, MoveIntoTheTubeCheckDataAndAreRemoved)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    addAttribute(model, u"tube radius", u"12.5");
    addAttribute(model, u"tube wall", u"1.5");
    addAttribute(model, u"tube begin offset", u"3");
    addAttribute(model, u"tube skip bend", u"0100");
    addAttribute(model, u"tube bend radius 0", u"40");
    addAttribute(model, u"tube bend radius 1", u"40");
    addAttribute(model, u"tube bend radius 3", u"70"); // after a gap: not read
    // A locked list must not keep the move from taking out its definitions, and the lock has to be
    // back in place afterwards.
    model.attrList()->definitions().setLocked(true);
    TubeLayers layers(model);
    EXPECT_TRUE(layers.moveTubeAttributes());
    const TqnSD::MsrTubeCheckData& data = *model.tubeCheckData();
    EXPECT_DOUBLE_EQ(data.tubeRadius, 12.5);
    EXPECT_DOUBLE_EQ(data.wall, 1.5);
    EXPECT_DOUBLE_EQ(data.measured.offsetStart, 3.0);
    // No sections yet: the bend lists hold at most one bend.
    EXPECT_EQ(data.measured.skipBends, std::vector<bool> { false });
    EXPECT_DOUBLE_EQ(data.measured.forcedRadii.at(0), 40.0);
    // The radii that were read agree on 40, so 40 also becomes the default. The 70 behind the gap
    // has no say in this.
    EXPECT_DOUBLE_EQ(data.measured.defaultBendRadius, 40.0);
    EXPECT_EQ(model.attrList()->definitions().indexOf(u"tube radius"), -1);
    // Reading stops at the missing number 2, so number 3 is never reached and its attribute is
    // still there.
    EXPECT_GE(model.attrList()->definitions().indexOf(u"tube bend radius 3"), 0);
    EXPECT_TRUE(model.attrList()->definitions().isLocked());
}

// Entry i of values is stored under "tube bend radius i". The other two members are the list and
// the default expected after the move, starting from a default of 60.
struct BendRadiiRow {
    const char* name;
    std::vector<const char16_t*> values;
    std::vector<double> forced;
    double defaultRadius;
};

class TubeBendRadii : public testing::TestWithParam<BendRadiiRow> { };

// Value i is bend i's radius: one that does not read leaves its bend at the default radius, and
// only the values that read count for a common one.
TEST_P(TubeBendRadii, KeepTheirBends)
{
    const BendRadiiRow& row = GetParam();
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    // Three straight sections: room for three bends' values.
    for (const char16_t* name : { u"Straight 1", u"Straight 2", u"Straight 3" })
        model.layers().addLayer(name);
    // No row uses 60 as a value, so a 60 in the result can only be the default.
    FieldModes::tubeCheckData(model).measured.defaultBendRadius = 60.0;
    for (size_t i = 0; i < row.values.size(); ++i) {
        const QString name = QStringLiteral("tube bend radius %1").arg(i);
        // The pointer from utf16() belongs to the local string, which therefore has to outlive the
        // call.
        addAttribute(model, reinterpret_cast<const char16_t*>(name.utf16()), row.values[i]);
    }
    TubeLayers layers(model);
    EXPECT_TRUE(layers.moveTubeAttributes());
    const TqnSD::MsrTubeModel& tube = model.tubeCheckData()->measured;
    EXPECT_EQ(tube.forcedRadii, row.forced);
    EXPECT_DOUBLE_EQ(tube.defaultBendRadius, row.defaultRadius);
}

// The default is settled before the gaps are filled. With 50, nan, 70 the readable values differ,
// so 60 stays and fills the middle; with abc, 70, 70 they agree, so 70 becomes the default and
// also fills the first place. The last row shows that the list is only as long as the values
// given, although there is room for three.
INSTANTIATE_TEST_SUITE_P(Rows, TubeBendRadii,
    testing::Values(BendRadiiRow { "UnreadableInTheMiddle", { u"50", u"nan", u"70" }, { 50, 60, 70 }, 60 },
        BendRadiiRow { "UnreadableFirst", { u"abc", u"70", u"70" }, { 70, 70, 70 }, 70 },
        BendRadiiRow { "EqualAroundAnUnreadable", { u"50", u"inf", u"50" }, { 50, 50, 50 }, 50 },
        BendRadiiRow { "AllRead", { u"50", u"55" }, { 50, 55 }, 60 }),
    [](const testing::TestParamInfo<BendRadiiRow>& row) { return std::string(row.param.name); });

TEST(TubeAttributes, ValuesThatAreNoFiniteNumberAreLeftOut)
{
    TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
    addAttribute(model, u"tube radius", u"nan");
    // Written like a number, but too large for a double, so it counts as unreadable just like
    // "nan" or plain letters.
    addAttribute(model, u"tube begin offset", u"1e999");
    addAttribute(model, u"tube end offset", u"abc");
    addAttribute(model, u"tube bend radius 0", u"inf");
    TubeLayers layers(model);
    // False says that nothing was taken over. The values checked below are those of a fresh model,
    // among them the begin offset of -2.5.
    EXPECT_FALSE(layers.moveTubeAttributes());
    EXPECT_DOUBLE_EQ(model.tubeCheckData()->tubeRadius, 0.0);
    EXPECT_DOUBLE_EQ(model.tubeCheckData()->measured.offsetStart, -2.5);
}

} // namespace tube_layers_test
} // namespace
