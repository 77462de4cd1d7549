/*
 * Runs the offset command on the square (0, 0)-(100, 100) the way a user does: type a distance,
 * tap a first element, type again, tap a last one. The table then looks for the moved sides in the
 * model, or for the box that refuses the value. The remaining tests cover what a refusal leaves in
 * the settings and a second pick on a layer of another plane. Unit and settings are put in place
 * before the command is built, because its start already shows a value in the chosen unit.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include <cmath>

#include "EditCommandSamples.h"
#include "commands/CommandOffset.h"

namespace {
namespace offset_command_test {

using namespace CommandTest;
using DrawingTest::line;

// The line of poly 0 of layer 0 whose both ends satisfy the test.
bool hasLine(TqnSD::MsrDataModel& m, const std::function<bool(const Ulv::Vec3&)>& onIt)
{
    Ulv::Contour* c = m.layers()[0][0].contour();
    // A poly without a contour counts as having no such line, so the caller fails with its message
    // instead of dereferencing null.
    if (!c)
        return false;
    // Elements other than lines are passed over, even when both their ends meet the test.
    for (auto it = c->begin(); !it.atEnd(); it.next())
        if ((*it)->isLine() && onIt((*it)->getStartPnt()) && onIt((*it)->getEndPnt()))
            return true;
    return false;
}

// Writes the element ends as text for the failure message, so a missing side shows where the
// pieces went instead.
std::string dump(TqnSD::MsrDataModel& m)
{
    std::string out;
    for (const Ulv::Elem* e : elementsOf(m, 0))
        out += "(" + std::to_string(e->getStartPnt().x) + "," + std::to_string(e->getStartPnt().y) + ")-("
            + std::to_string(e->getEndPnt().x) + "," + std::to_string(e->getEndPnt().y) + ") ";
    return out;
}

// Compares y alone, so together with hasLine it proves which line a piece lies on but not how long
// it is.
auto atY(double y)
{
    return [y](const Ulv::Vec3& p) { return std::fabs(p.y - y) < 1e-9; };
}
auto atX(double x)
{
    return [x](const Ulv::Vec3& p) { return std::fabs(p.x - x) < 1e-9; };
}

struct OffsetRow {
    const char* name;
    // Index of the unit the distance is typed in: with 1, a typed 2.5 means 25 mm; with 3, a typed
    // 1 means 25.4 mm.
    int32_t unit;
    const char* typed;
    Ulv::Vec3 first;
    Ulv::Vec3 last;
    // Sides of the square (0, 0)-(100, 100) that must lie at the typed distance afterwards
    // (bottom, right, top, left), the distance in mm, or a box.
    std::vector<int> sides;
    // Signed: positive is outwards and negative inwards, so -10 looks for the bottom side at y 10.
    double distance;
    // Title of the box that must refuse the value, or null when the offset must succeed.
    const char* box;
};

class OffsetRows : public ::testing::TestWithParam<OffsetRow> { };

TEST_P(OffsetRows, PiecesAtTheDistanceInTheirPoly)
{
    const OffsetRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(row.unit);
    useDrawing(r, polys(DrawingTest::square(0, 0, 100)));
    CommandOffset command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select first element to offset");
    // Taken before the typing and the first tap, so a change made by either of them would show in
    // the checks at the end.
    const QByteArray before = r.bytes();
    r.type(QString::fromLatin1(row.typed));
    r.tap(row.first);
    // Without a first pick the second tap would be taken as the first, and the checks after it
    // would mean nothing.
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(r.message(), "Select last element to offset");
    // The first tap shows the kept value again; the templater types over it.
    r.type(QString::fromLatin1(row.typed));
    r.tap(row.last);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.box ? row.box : "");
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    // A refused value keeps the first pick, so the count stays at 1 and the model keeps its bytes.
    if (row.box) {
        EXPECT_EQ(command.count(), 1);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_EQ(command.count(), 0);
    const double d = row.distance;
    // Indexed by the numbers in row.sides. With d = 10 the four tests look at y -10, x 110, y 110
    // and x -10.
    const std::function<bool(const Ulv::Vec3&)> side[] = { atY(-d), atX(100 + d), atY(100 + d), atX(-d) };
    for (int s : row.sides)
        EXPECT_TRUE(hasLine(*r.model, side[s])) << "side " << s << " " << dump(*r.model);
    EXPECT_EQ(r.model->layers()[0].count(), 1) << "the pieces go back to their poly";
    // The setting is kept in mm and without the sign: 2.5 typed in centimetres is stored as 25, an
    // inward -10 as 10.
    EXPECT_NEAR(QSettings().value("OffsetValue").toDouble(), std::fabs(d), 1e-9);
    r.expectOneStep(before, 0);
}

// Where both taps fall on the bottom side, the run is that one element.
const OffsetRow kOffsetRows[] = {
    // Tapped outside, the element moves out; tapped inside, in.
    { "OneElementOutwards", 0, "10", { 50, -3, 0 }, { 60, -3, 0 }, { 0 }, 10, nullptr },
    { "OneElementInwards", 0, "10", { 50, 3, 0 }, { 60, 3, 0 }, { 0 }, -10, nullptr },
    { "OneElementInCentimetres", 1, "2.5", { 50, -3, 0 }, { 60, -3, 0 }, { 0 }, 25, nullptr },
    { "OneElementInInches", 3, "1", { 50, -3, 0 }, { 60, -3, 0 }, { 0 }, 25.4, nullptr },
    // First tap on the end half of the bottom: the run is bottom to right.
    { "RunFromTheFirstOnItsEndHalf", 0, "10", { 80, -3, 0 }, { 103, 50, 0 }, { 0, 1 }, 10, nullptr },
    // On its start half the run starts at the last tap and wraps round to the first.
    { "RunFromTheLastTap", 0, "10", { 20, -3, 0 }, { 103, 50, 0 }, { 0, 1, 2, 3 }, 10, nullptr },
    { "ZeroAsksForAValue", 0, "0", { 50, -3, 0 }, { 60, -3, 0 }, {}, 0, "No Offset Value" },
    { "TextAsksForAValue", 0, "far", { 50, -3, 0 }, { 60, -3, 0 }, {}, 0, "No Offset Value" },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, OffsetRows, ::testing::ValuesIn(kOffsetRows), [](const auto& row) { return std::string(row.param.name); });

TEST(OffsetCommand, ZeroKeepsTheStoredValueAndChecksAndInchesShowTheStoredTen)
{
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(3);
    useDrawing(r, polys(DrawingTest::square(0, 0, 100)));
    QSettings().setValue("OffsetKeepOld", true);
    CommandOffset command(&r.stack, host.services());
    r.start(command);
    // 10 mm is 10 / 25.4 = 0.3937 inches, shown with three decimals.
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "0.394");
    EXPECT_EQ(r.panel.form().checkBox->text(), "Keep old");
    EXPECT_EQ(r.panel.form().checkBox2->text(), "New contour");
    EXPECT_TRUE(r.panel.form().checkBox->isChecked());
    EXPECT_FALSE(r.panel.form().checkBox2->isChecked());
    r.type("0");
    r.panel.form().checkBox->setChecked(false);
    r.tap({ 50, -3, 0 });
    r.type("0");
    // Cleared again after the first tap, so that the box is off when the second tap is refused.
    r.panel.form().checkBox->setChecked(false);
    r.tap({ 50, -3, 0 });
    EXPECT_EQ(r.takeBox().title, "No Offset Value");
    // The refused offset writes no setting: no distance is stored, and the stored tick survives
    // although the box was cleared.
    EXPECT_FALSE(QSettings().contains("OffsetValue"));
    EXPECT_TRUE(QSettings().value("OffsetKeepOld").toBool());
}

TEST(OffsetCommand, ElementsOfLayersOfOtherPlanesAreRefused)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(DrawingTest::square(0, 0, 100)));
    addWall(r, elems(line(0, 0, 80, 0), line(80, 0, 80, 80)));
    CommandOffset command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 50, -3, 0 });
    // Lands on the wall layer, far from the square. The refusal drops this pick and keeps the
    // first one.
    r.tap({ 40, 300, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Single Layer Only");
    EXPECT_EQ(box.text, "The elements must belong to the same layer.");
    EXPECT_EQ(command.count(), 1);
    r.expectUntouched(before, 0);
}

} // namespace offset_command_test
} // namespace
