#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandInsertCutout.h"
#include "core/InsertPanels.h"
#include "kit/LineEdit.h"
#include "measurement/MsrCtProfile.h"

namespace {
namespace insert_cutout_command_test {

using namespace CommandTest;
using Tqn::VariantCurve2D;

// A sink of 40 x 20 about the library drawing's origin; its bottom edge carries a profile.
ChosenCutout sink()
{
    ChosenCutout c;
    c.item.id.library.fill(9);
    c.item.id.item = 4;
    c.item.name = "Sink";
    auto edge = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id.library.fill(9);
    profile->id.item = 77;
    edge->profile = profile;
    edge->color = 0xFF0000FFu;
    edge->lineWidth = 2;
    Tqn::SketchContour s;
    s.appendCurve(VariantCurve2D::line({ -20, -10 }, { 20, -10 }), edge);
    s.appendCurve(VariantCurve2D::line({ 20, -10 }, { 20, 10 }), nullptr);
    s.appendCurve(VariantCurve2D::line({ 20, 10 }, { -20, 10 }), nullptr);
    s.appendCurve(VariantCurve2D::line({ -20, 10 }, { -20, -10 }), nullptr);
    c.contours.push_back(s);
    return c;
}

CutoutChooser choosing(bool cancel = false)
{
    return [cancel](QWidget*) -> std::optional<ChosenCutout> {
        if (cancel)
            return std::nullopt;
        return sink();
    };
}

// Where a point of the measurement lies in the cutout's own frame.
Ulv::Vec3 inCutout(const CutoutLayer& cutout, const Ulv::Vec3& model)
{
    return cutout.layer().planeTransformation() * model;
}

struct Baseline : public DrawingRunner {
    Baseline()
    {
        command.setPanel(&cutoutPanel);
        command.setChooser(choosing());
    }
    FieldCore::InsertCutoutPanel cutoutPanel;
    CommandInsertCutoutFromBaseline command { &stack, nullptr };
};

TEST(InsertCutoutFromBaseline, PlacesMovesFlipsAndAppliesAsOneStep)
{
    Baseline r;
    const QByteArray before = r.bytes();
    const int32_t layers = r.model->layers().count();
    r.start(r.command);
    ASSERT_NE(r.command.cutout(), nullptr);
    EXPECT_TRUE(r.cutoutPanel.isVisibleTo(&r.cutoutPanel));
    EXPECT_EQ(r.cutoutPanel.form().stackedWidget->currentIndex(), 0);
    r.tap(Ulv::Vec3(50, 0, 0)); // the bottom edge of the square, drawn from (0, 0) to (100, 0)
    ASSERT_EQ(r.command.state(), CommandInsertCutoutFromBaseline::Offsetting);
    // first placed with its origin 100 mm to the left of the line at its midpoint
    const Ulv::Vec3 origin = inCutout(*r.command.cutout(), Ulv::Vec3(50, 100, 0));
    TQN_EXPECT_NEAR(origin.x, 0.0, 1e-9);
    TQN_EXPECT_NEAR(origin.y, 0.0, 1e-9);
    // a new offset moves it across the line by the difference
    r.cutoutPanel.form().offsetEdit->setText(QStringLiteral("30"));
    TQN_EXPECT_NEAR(inCutout(*r.command.cutout(), Ulv::Vec3(50, 30, 0)).y, 0.0, 1e-9);
    TQN_EXPECT_NEAR(inCutout(*r.command.cutout(), Ulv::Vec3(50, 30, 0)).x, 0.0, 1e-9);
    // the flip turns it about its foot point to the other side
    r.cutoutPanel.form().flipButton->click();
    const Ulv::Vec3 flipped = inCutout(*r.command.cutout(), Ulv::Vec3(50, -30, 0));
    TQN_EXPECT_NEAR(flipped.x, 0.0, 1e-9);
    TQN_EXPECT_NEAR(flipped.y, 0.0, 1e-9);
    TQN_EXPECT_NEAR(r.command.baselineStart().x, 100.0, 1e-9);
    r.cutoutPanel.form().continueButton->click();
    ASSERT_EQ(r.command.state(), CommandInsertCutoutFromBaseline::Positioning);
    EXPECT_EQ(r.cutoutPanel.form().stackedWidget->currentIndex(), 1);
    // Left runs towards the line's start, which the flip made (100, 0)
    r.cutoutPanel.form().moveEdit->setText(QStringLiteral("10"));
    r.cutoutPanel.form().moveLeftButton->click();
    TQN_EXPECT_NEAR(inCutout(*r.command.cutout(), Ulv::Vec3(60, -30, 0)).x, 0.0, 1e-9);
    // a tap slides it along the line until its axis runs through the snapped point
    r.tap(Ulv::Vec3(98, 50, 0)); // the square's right edge, nearer end (100, 100)
    TQN_EXPECT_NEAR(inCutout(*r.command.cutout(), Ulv::Vec3(100, -30, 0)).x, 0.0, 1e-9);
    r.cutoutPanel.form().applyButton->click();
    EXPECT_EQ(r.model->layers().count(), layers + 1);
    EXPECT_FALSE(r.cutoutPanel.isVisibleTo(&r.cutoutPanel));
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    ASSERT_EQ(r.model->getCtProfileList().count(), 1);
    EXPECT_EQ(r.model->getCtProfileList().get(0).elementCount(), 1);
    r.expectOneStep(before, 0);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.model->layers().count(), layers);
}

TEST(InsertCutoutFromBaseline, RefusesWhatIsNoBaseLine)
{
    Baseline r;
    DrawingTest::addPoly(*r.model, r.model->layers()[0], DrawingTest::openPath());
    const QByteArray before = r.bytes();
    r.start(r.command);
    r.cutoutPanel.form().continueButton->click();
    Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("No Baseline Selected"));
    EXPECT_EQ(box.text, QStringLiteral("You need to select the baseline where the cutout will be placed on."));
    r.tap(Ulv::Vec3(160, 40, 0)); // the arc of the open path
    box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Invalid Element"));
    EXPECT_EQ(box.text, QStringLiteral("You have to select a line."));
    EXPECT_EQ(r.command.state(), CommandInsertCutoutFromBaseline::NoBaseline);
    r.cutoutPanel.form().applyButton->click();
    r.expectUntouched(before, 0);
}

TEST(InsertCutoutFromBaseline, CancelledChoiceEndsTheCommandAtOnce)
{
    Baseline r;
    r.command.setChooser(choosing(true));
    r.start(r.command);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    EXPECT_EQ(r.command.cutout(), nullptr);
}

struct Centerline : public DrawingRunner {
    Centerline() { command.setChooser(choosing()); }
    CommandInsertCutoutFromCenterline command { &stack, nullptr };
};

// The centre of the cutout's box in measurement coordinates.
Ulv::Vec3 cutoutCentre(const CommandInsertCutoutFromCenterline& c)
{
    const Ulv::Trf2& p = c.placement();
    return Ulv::Vec3(p.m[0][2], p.m[1][2], 0.0);
}

TEST(InsertCutoutFromCenterline, CentresOnTheLineKeepsTheOffsetAndAppliesOnce)
{
    Centerline r;
    const QByteArray before = r.bytes();
    r.start(r.command);
    EXPECT_EQ(r.message(), QStringLiteral("Step 1 / 3: Select the center line."));
    r.tap(Ulv::Vec3(0, 50, 0)); // the left edge, from (0, 100) down to (0, 0)
    ASSERT_TRUE(r.command.hasCentreLine());
    EXPECT_EQ(r.message(), QStringLiteral("Step 2 / 3: Select the base line."));
    TQN_EXPECT_NEAR(cutoutCentre(r.command).x, 0.0, 1e-9);
    TQN_EXPECT_NEAR(cutoutCentre(r.command).y, 50.0, 1e-9);
    r.type(QStringLiteral("0"));
    r.tap(Ulv::Vec3(50, 0, 0)); // the bottom edge, at a right angle
    ASSERT_TRUE(r.command.hasBaseLine());
    EXPECT_EQ(r.message(), QStringLiteral("Step 3 / 3: Press 'Apply' or select center line."));
    // with offset 0 the box edge facing the base line lies on it: the sink's y axis runs along
    // the centre line, so its 20 deep side does, and its centre is 10 from the base line
    const Ulv::Vec3 centre = cutoutCentre(r.command);
    TQN_EXPECT_NEAR(centre.x, 0.0, 1e-9);
    TQN_EXPECT_NEAR(std::abs(centre.y), 10.0, 1e-9);
    // four quarter turns come back to the first orientation
    const Ulv::Trf2 first = r.command.placement();
    for (int i = 0; i < 4; ++i)
        r.command.rotate();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            TQN_EXPECT_NEAR(r.command.placement().m[i][j], first.m[i][j], 1e-9);
    r.clickButton();
    EXPECT_EQ(r.model->layers().count(), 2);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    r.expectOneStep(before, 0);
}

TEST(InsertCutoutFromCenterline, RefusesAnArcAndTheSameElementTwice)
{
    Centerline r;
    DrawingTest::addPoly(*r.model, r.model->layers()[0], DrawingTest::openPath());
    r.start(r.command);
    r.tap(Ulv::Vec3(160, 40, 0));
    Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Insert Cutout"));
    EXPECT_EQ(box.text, QStringLiteral("Please select a line."));
    EXPECT_FALSE(r.command.hasCentreLine());
    r.tap(Ulv::Vec3(0, 50, 0));
    r.tap(Ulv::Vec3(0, 40, 0));
    box = r.takeBox();
    EXPECT_EQ(box.text, QStringLiteral("You have selected the same element again."));
    EXPECT_FALSE(r.command.hasBaseLine());
}

TEST(InsertCutoutCommands, TheCatalogMakesBoth)
{
    for (const char* name : { "CommandInsertCutoutFromBaseline", "CommandInsertCutoutFromCenterline" }) {
        const CommandRow* row = findCommandRow(name, -1);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(row->make, nullptr) << name;
    }
}

} // namespace insert_cutout_command_test
} // namespace
