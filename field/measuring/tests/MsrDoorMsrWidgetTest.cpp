// The door measuring widget's fields without a device: the texts of a point in the display unit,
// the fields a door shows, and forced counts beyond the fields (the first ones shown, every point
// kept and counted).

#include "measuring/MsrDoorMsrWidget.h"

#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/tests/DoorMeasuring.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {
namespace msr_door_msr_widget_test {

using FieldMeasuring::MsrDoorMsrWidget;

// One point with its texts in one display unit. The coordinates are in millimetres whatever the
// unit, as 25.4 and 50.8 read as 1 and 2 in the inch row.
struct TextRow {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    int unit;
    double u, v;
    const char* frame;
    const char* mark;
};

class DoorFieldTexts : public testing::TestWithParam<TextRow> { };

TEST_P(DoorFieldTexts, ShowThePointInTheDisplayUnit)
{
    const TextRow& row = GetParam();
    // The display unit belongs to the whole process, so it is put back after the checks. These are
    // EXPECTs because a failed ASSERT would return early and leave the row's unit set for the
    // tests that follow.
    const int old = Tqn::currentUnitIndex();
    Tqn::setCurrentUnitIndex(row.unit);
    EXPECT_EQ(MsrDoorMsrWidget::frameValueText(row.u, row.v).toStdString(), row.frame);
    EXPECT_EQ(MsrDoorMsrWidget::markValueText(row.u, row.v).toStdString(), row.mark);
    Tqn::setCurrentUnitIndex(old);
}

// The first row rounds 2000.06 to 2000.1, and the centimetre row divides 123.0 and 4.0 by ten to
// 12.3 and 0.4. Frame and mark texts part ways in inches: 25.4/50.8 is 1.000/2.000 for the frame
// but 1/2 for the mark.
INSTANTIATE_TEST_SUITE_P(Rows, DoorFieldTexts,
    testing::Values(TextRow { "MillimetresWithOneDecimal", 0, 12.34, 2000.06, "12.3/2000.1", "12.3/2000.1" },
        TextRow { "InchesWithThreeDecimals", 3, 25.4, 50.8, "1.000/2.000", "1/2" },
        TextRow { "CentimetresWithOneDecimal", 1, 123.0, 4.0, "12.3/0.4", "12.3/0.4" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrDoorMsrWidget, ADoorShowsOneFieldPerRequiredPoint)
{
    // An opening with its counts set but no point measured: three hinges and two locks are asked
    // for, and the fields must follow those numbers before there is anything to fill them with.
    auto door = DoorMeasuring::newOpening<TqnSD::OpeningInterior>();
    door->setMsrCorner(1);
    door->setHingeSide(0);
    door->hinges()->msr = 1;
    door->hinges()->qty = 3;
    door->locks()->msr = 1;
    door->locks()->qty = 2;
    MsrDoorMsrWidget widget;
    widget.resize(700, 500);
    widget.show();
    widget.showOpening(door.get());
    widget.setDisplayedOpening(door.get());
    // Counts the fields that are not hidden inside the widget. isVisibleTo leaves the state of the
    // window itself out of the answer, and the auto parameter lets one lambda take the frame,
    // hinge and lock fields.
    const auto visible = [&](const auto& fields) {
        int n = 0;
        for (QLineEdit* f : fields)
            n += f->isVisibleTo(&widget) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(widget.frameFields()), 11);
    EXPECT_EQ(visible(widget.hingeFields()), 3);
    EXPECT_EQ(visible(widget.lockFields()), 2);
    // Nothing has been measured yet, so a required point shows the placeholder. The next test uses
    // the same text to tell an empty field from a filled one.
    for (QLineEdit* f : widget.frameFields())
        EXPECT_EQ(f->text(), QStringLiteral("--/--"));
    // Not measuring: nothing blinks.
    EXPECT_EQ(widget.blinkingField(), nullptr);
    // Hinges on the left stand left of the lock fields, along the picture.
    EXPECT_LT(widget.hingeFields()[0]->x(), widget.lockFields()[0]->x());
    // Widget y grows downwards, so the first hinge field stands above the third.
    EXPECT_LT(widget.hingeFields()[0]->y(), widget.hingeFields()[2]->y());
}

TEST(MsrDoorMsrWidget, ForcedCountsBeyondTheFieldsShowTheFirstPointsAndKeepAll)
{
    auto door = DoorMeasuring::newOpening<TqnSD::OpeningInterior>();
    door->setMsrCorner(1);
    door->setHingeSide(0);
    // Forces the number of hinge points past the number of hinge fields, which the ordinary
    // quantity settings of the test above do not do.
    door->setForcedHingePntReq(14);
    DoorMeasuring::Measured m;
    m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    // The 14 points run from 100 up to 100 + 130 * 13 = 1790, so they stay within the 2000 high
    // outline and no two coincide.
    for (int i = 0; i < 14; ++i)
        m.hinges.push_back({ 20, 100.0 + 130.0 * i });
    DoorMeasuring::measure(*door, m, DoorMeasuring::Placement());
    // The rest rests on the forced count having been taken over, so the test stops here if it was
    // not.
    ASSERT_EQ(door->requiredHingePoints(), 14);
    EXPECT_TRUE(door->isFixed());
    MsrDoorMsrWidget widget;
    widget.resize(700, 500);
    widget.show();
    widget.showOpening(door.get());
    widget.setDisplayedOpening(door.get());
    // Runs over the fields the widget has and not over the 14 points. A text other than the
    // placeholder shows that a point has reached the field.
    for (int i = 0; i < FieldMeasuring::kDoorHingeFields; ++i) {
        EXPECT_TRUE(widget.hingeFields()[std::size_t(i)]->isVisibleTo(&widget)) << i;
        EXPECT_NE(widget.hingeFields()[std::size_t(i)]->text(), QStringLiteral("--/--")) << i;
    }
    // Counted in the model's hinge layer and not in the widget, so the points without a field are
    // proved to be still there.
    EXPECT_EQ(TqnSD::doorLayerObjectCount(door->model(), TqnSD::OpeningLayerHinges), 14);
}

TEST(MsrDoorMsrWidget, TheFrameNumberingSplitsFloorJambsAndHead)
{
    auto single = DoorMeasuring::newOpening<TqnSD::OpeningInterior>();
    auto dbl = DoorMeasuring::newOpening<TqnSD::OpeningInteriorDbl>();
    // Borrows the opening; the two unique_ptrs above own it and outlive the loop.
    struct Row {
        TqnSD::Opening* opening;
        int corner;
        FieldMeasuring::DoorFrameNumbering expected;
    };
    // The single and the double door differ in b and c alone, by two: 9 and 13 become 11 and 15
    // for corner 0, and 6 and 10 become 8 and 12 for corner 1.
    for (const Row& row : { Row { single.get(), 0, { 1, 5, 9, 13 } }, Row { single.get(), 1, { 0, 4, 6, 10 } },
             Row { dbl.get(), 0, { 1, 5, 11, 15 } }, Row { dbl.get(), 1, { 0, 4, 8, 12 } } }) {
        // The two openings are shared between the rows, so the corner has to be set before the
        // numbering is asked for, or the value left by the row before would count.
        row.opening->setMsrCorner(row.corner);
        const FieldMeasuring::DoorFrameNumbering n = FieldMeasuring::doorFrameNumbering(*row.opening);
        EXPECT_EQ(n.s, row.expected.s);
        EXPECT_EQ(n.a, row.expected.a);
        EXPECT_EQ(n.b, row.expected.b);
        EXPECT_EQ(n.c, row.expected.c);
    }
}

} // namespace msr_door_msr_widget_test
} // namespace
