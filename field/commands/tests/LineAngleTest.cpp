/*
 * Runs the line-at-an-angle command through simulated taps and checks the line it adds, the
 * prompts, the stored settings and the undo step. A table of rows feeds one parameterised test, in
 * which absolute angles count from the layer's x axis and relative ones from a line tapped first.
 * Two single tests cover a line refused as too short and the rules for holding a reference. The
 * mode travels through QSettings, so the tests that choose a mode write the key before they
 * construct the command.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "commands/CommandLineAngle.h"

namespace {
namespace line_angle_test {

using namespace CommandTest;

// The direction of a line in degrees, folded into [0, 180).
double lineDegrees(const Ulv::Elem& e)
{
    double a = std::atan2(e.getEndPnt().y - e.getStartPnt().y, e.getEndPnt().x - e.getStartPnt().x) * 180.0
        / std::numbers::pi;
    // Adding 360 keeps the operand of fmod positive, as atan2 goes down to -180: a line at -45
    // degrees becomes 315 and folds to 135, the same value as for that line drawn the other way
    // round.
    a = std::fmod(a + 360.0, 180.0);
    return a;
}

// Finds the new line by its shape: it starts at the origin, is longer than 1 and is neither of the
// edges from there to (100, 0) and (0, 100). The result is null when nothing fits or when the
// layer did not grow by exactly one element, so test it before use.
const Ulv::Elem* lineFromOrigin(TqnSD::MsrDataModel& m, size_t before)
{
    const auto all = elementsOf(m, 0);
    if (all.size() != before + 1)
        return nullptr;
    for (const Ulv::Elem* e : all)
        if (e->isLine() && std::hypot(e->getStartPnt().x, e->getStartPnt().y) < 1e-12 && e->planLength() > 1)
            if (!(std::fabs(e->getEndPnt().y) < 1e-12 && std::fabs(e->getEndPnt().x - 100) < 1e-12)
                && !(std::fabs(e->getEndPnt().x) < 1e-12 && std::fabs(e->getEndPnt().y - 100) < 1e-12))
                return e;
    return nullptr;
}

struct AngleRow {
    const char* name;
    bool relative;
    const char* angle;
    Ulv::Vec3 reference; // a tap on the reference line (relative rows)
    Ulv::Vec2 referenceDirection; // that line's direction; the layer's x axis for absolute rows
    Ulv::Vec3 second; // a free tap
    double degrees; // the expected direction, folded into [0, 180)
};

class AngledLines : public ::testing::TestWithParam<AngleRow> { };

TEST_P(AngledLines, RunAtTheTypedAngle)
{
    const AngleRow& row = GetParam();
    DrawingRunner r;
    QSettings().setValue("LineAngleRelative", row.relative);
    CommandLineAngle command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.panel.form().checkBox->isChecked(), row.relative);
    EXPECT_EQ(r.panel.form().unitsLabel->text(), "Degrees");
    r.type(QString::fromLatin1(row.angle));
    emit r.panel.editingFinished();
    EXPECT_EQ(QSettings().value("LineAngle").toString().toDouble(), QString::fromLatin1(row.angle).toDouble());
    if (row.relative) {
        EXPECT_EQ(r.message(), "Pick a reference line");
        r.tap(row.reference);
        EXPECT_TRUE(command.holdsReference());
    }
    EXPECT_EQ(r.message(), "Select the first point for the line");
    // Taken after the reference tap, so the comparison at the end covers the two taps of the line
    // alone.
    const QByteArray before = r.bytes();
    const size_t elements = elementsOf(*r.model, 0).size();
    r.tap({ 5, 0, 0 });
    r.tap(row.second);
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    const Ulv::Elem* line = lineFromOrigin(*r.model, elements);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(lineDegrees(*line), row.degrees, 1e-9);
    // The oracle gets the typed angle, the reference direction and the drawn vector, but not
    // row.degrees, so a wrong expectation in the row cannot hide here.
    EXPECT_TRUE(numpyOracle({ "angle", row.angle, numberList({ row.referenceDirection.x, row.referenceDirection.y }),
        numberList({ line->getEndPnt().x - line->getStartPnt().x, line->getEndPnt().y - line->getStartPnt().y }) }));
    // A reference serves one line: the command drops it once the line is drawn, and a relative row
    // is asked for a new one.
    EXPECT_FALSE(command.holdsReference());
    EXPECT_EQ(r.message(), row.relative ? "Pick a reference line" : "Select the first point for the line");
    r.expectOneStep(before, 0);
}

// In the last row the right edge runs at 90 degrees and 30 more give 120. The typed -45 folds to
// 135.
INSTANTIATE_TEST_SUITE_P(Angles, AngledLines,
    ::testing::Values(AngleRow { "AbsoluteZero", false, "0", {}, { 1, 0 }, { 50, 50, 0 }, 0.0 },
        AngleRow { "AbsoluteNinety", false, "90", {}, { 1, 0 }, { 50, 50, 0 }, 90.0 },
        AngleRow { "AbsoluteThirty", false, "30", {}, { 1, 0 }, { 80, 60, 0 }, 30.0 },
        AngleRow { "AbsoluteNegative", false, "-45", {}, { 1, 0 }, { 60, -40, 0 }, 135.0 },
        AngleRow { "RelativeNinetyToTheBottom", true, "90", { 50, 0, 0 }, { 1, 0 }, { 50, 50, 0 }, 90.0 },
        AngleRow { "RelativeThirtyToTheRightEdge", true, "30", { 100, 50, 0 }, { 0, 1 }, { -20, 60, 0 }, 120.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LineAngleCommand, ASecondTapOnTheAngledLinesStartIsTooShort)
{
    DrawingRunner r;
    CommandLineAngle command(&r.stack, nullptr);
    r.start(command);
    // At 0 degrees the line runs along x through (0, 0), so the vertex (0, 100) projects onto the
    // start and the length is 0.
    r.type("0");
    const QByteArray before = r.bytes();
    r.tap({ 5, 0, 0 });
    r.tap({ 0, 95, 0 }); // the vertex straight above: its foot is the start
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Short Line");
    EXPECT_EQ(box.text, "The resulting line would be very short.");
    r.expectUntouched(before, 0);
}

TEST(LineAngleCommand, ACurveIsNoReferenceAndSwitchingTheModeDropsAReference)
{
    BeepHost host;
    DrawingRunner r;
    TqnSD::MsrLayer& layer = r.model->layers()[0];
    DrawingTest::Elems arc;
    arc.push_back(DrawingTest::arc(130, 10, 130, 70, 130, 40, true));
    DrawingTest::addPoly(*r.model, layer, std::move(arc));
    r.frame.setModel(r.model.get(), true);
    QSettings().setValue("LineAngleRelative", true);
    CommandLineAngle command(&r.stack, host.services());
    r.start(command);
    // A point on the arc, 30 to the right of its centre (130, 40).
    r.tap({ 160, 40, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Not A Line");
    EXPECT_EQ(box.text, "Please select a line.");
    EXPECT_FALSE(command.holdsReference());
    r.tap({ 50, 50, 0 }); // beside everything
    // One beep in all: the tap on nothing beeps, while the curve before it was answered by the box
    // alone.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    r.tap({ 50, 0, 0 });
    EXPECT_TRUE(command.holdsReference());
    r.panel.form().checkBox->click(); // off
    EXPECT_FALSE(command.holdsReference());
    EXPECT_FALSE(QSettings().value("LineAngleRelative").toBool());
    r.panel.form().checkBox->click(); // on again
    EXPECT_EQ(r.message(), "Pick a reference line");
}

} // namespace line_angle_test
} // namespace
