/*
 * Drives the fillet command through taps on the runner's drawing: two elements are picked, a
 * radius is typed between the picks, and the outcome is either an arc made in one step or a
 * refusal that leaves the drawing's bytes alone. Taps that hit nothing and the radius offered at
 * the start have tests of their own. The tests meet in the setting "FilletRadius", which holds
 * millimetres whatever unit is current: a finished fillet writes it, and a starting command shows
 * it.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <cmath>

#include "DrawingRunner.h"
#include "base/Numbers.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandFillet.h"

namespace {
namespace fillet_command_test {

using namespace CommandTest;

// A null box marks a row that must succeed. Centre and radius are read only for such a row, text
// and keepsFirst only for a refusal.
struct FilletRow {
    const char* name;
    int32_t unit;
    const char* typed;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    // A fillet arc about the centre with the radius (mm), or the box of a refusal.
    Ulv::Vec2 centre;
    double radius;
    const char* box;
    const char* text;
    // The first element stays chosen after the refusal.
    bool keepsFirst;
};

class FilletRows : public ::testing::TestWithParam<FilletRow> { };

// Returns the first arc of layer 0, which is the new fillet only as long as the drawing starts
// without arcs.
const Ulv::Elem* findArc(TqnSD::MsrDataModel& m)
{
    for (const Ulv::Elem* e : elementsOf(m, 0))
        if (e->isArc())
            return e;
    return nullptr;
}

TEST_P(FilletRows, RoundTheCornerInOneStepOrRefuse)
{
    const FilletRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(row.unit);
    CommandFillet command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first element for fillet");
    const QByteArray before = r.bytes();
    r.tap(row.first);
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(r.message(), "Select second element for fillet");
    // The first tap shows the last radius again: the templater types over it before the second.
    r.type(QString::fromLatin1(row.typed));
    // This tap completes the fillet without any button, so the box, the beeps and the model are
    // looked at only after it.
    r.tap(row.second);
    const Seen box = r.takeBox();
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    if (row.box) {
        EXPECT_EQ(box.title, row.box);
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(command.count(), row.keepsFirst ? 1 : 0);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    EXPECT_EQ(command.count(), 0);
    // The cast passes a null pointer through, so the one assertion below covers both a missing arc
    // and an arc of another type.
    const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(findArc(*r.model));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->centre().x, row.centre.x, 1e-9);
    EXPECT_NEAR(arc->centre().y, row.centre.y, 1e-9);
    EXPECT_NEAR(arc->radius(), row.radius, 1e-9);
    // The radius used is offered the next time.
    EXPECT_NEAR(QSettings().value("FilletRadius").toDouble(), row.radius, 1e-9);
    r.expectOneStep(before, 0);
}

// The rounded corner lies at (100, 0), so a radius r puts the centre at (100 - r, r). For 10 that
// is (90, 10); 0.5 in unit 3 is 12.7 mm and gives (87.3, 12.7).
const FilletRow kFilletRows[] = {
    { "RoundsTheCorner", 0, "10", { 90, 0, 0 }, { 100, 10, 0 }, { 90, 10 }, 10.0, nullptr, nullptr, false },
    { "BothOrders", 0, "15", { 100, 10, 0 }, { 90, 0, 0 }, { 85, 15 }, 15.0, nullptr, nullptr, false },
    { "HalfAnInch", 3, "0.5", { 90, 0, 0 }, { 100, 10, 0 }, { 87.3, 12.7 }, 12.7, nullptr, nullptr, false },
    { "ZeroTrimsParallelLinesToNothing", 0, "0", { 50, 0, 0 }, { 50, 100, 0 }, {}, 0, "No Intersection",
        "The elements have no intersection", false },
    { "NegativeRadius", 0, "-5", { 90, 0, 0 }, { 100, 10, 0 }, {}, 0, "No Fillet Radius",
        "Please specify a fillet Radius first (at the bottom)", true },
    { "NotANumber", 0, "inf", { 90, 0, 0 }, { 100, 10, 0 }, {}, 0, "No Fillet Radius",
        "Please specify a fillet Radius first (at the bottom)", true },
    { "TheSameElementTwice", 0, "10", { 40, 0, 0 }, { 60, 0, 0 }, {}, 0, "Same Element",
        "You have selected the same element again.", true },
};

INSTANTIATE_TEST_SUITE_P(
    Fillets, FilletRows, ::testing::ValuesIn(kFilletRows), [](const auto& row) { return std::string(row.param.name); });

// The first and last taps miss, the middle one hits the bottom edge. Two beeps in total mean that
// the hit is silent, and a count of 1 at the end means that a later miss does not drop the element
// already chosen.
TEST(FilletCommand, ATapBesideEverythingOnlyBeeps)
{
    BeepHost host;
    DrawingRunner r;
    CommandFillet command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 50, 50, 0 });
    EXPECT_EQ(command.count(), 0);
    r.tap({ 90, 0, 0 });
    r.tap({ 150, 80, 0 });
    EXPECT_EQ(command.count(), 1);
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 }, { kWarnBeep, -1 } }));
    EXPECT_TRUE(r.boxes().empty());
    r.expectUntouched(before, 0);
}

struct ShownRow {
    const char* name;
    int32_t unit;
    double stored; // mm; 0 for none stored
    const char* shown;
};

class ShownRadius : public ::testing::TestWithParam<ShownRow> { };

TEST_P(ShownRadius, IsTheLastOneUsedInTheCurrentUnitRoundedToItsStep)
{
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(GetParam().unit);
    // With 0 the key is left unwritten, so the command has to fall back on its own default of 10
    // mm.
    if (!Ulv::exactlyEqual(GetParam().stored, 0.0))
        QSettings().setValue("FilletRadius", GetParam().stored);
    CommandFillet command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), GetParam().shown);
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Fillet Radius");
}

INSTANTIATE_TEST_SUITE_P(Fillets, ShownRadius,
    ::testing::Values(ShownRow { "FirstTimeMillimetres", 0, 0, "10.0" }, ShownRow { "FirstTimeInches", 3, 0, "0.394" },
        ShownRow { "LastUsed", 1, 12.345, "1.23" }, ShownRow { "NegativeStoredShowsItsSize", 0, -7.26, "7.3" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace fillet_command_test
} // namespace
