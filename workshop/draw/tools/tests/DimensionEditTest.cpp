// The typed length or angle of a dialog: what it takes, what it refuses (zero, the maximum
// angle, results that are infinite or not a number) and the unit it reads lengths in.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "base/text/Units.h"
#include "workshop/draw/tools/DraggingState.h"

namespace {
namespace dimension_edit_test {

using DrawingModule::DimensionEdit;

// One typed text and its outcome. The stored value is in millimetres or radians whatever unit was
// typed, and it is read only for accepted rows, so refused rows just carry 0.
struct EditCase {
    const char* name;
    int32_t kind;
    int unit;
    const char* text;
    bool accepted;
    double stored;
};

class TypedDimension : public ::testing::TestWithParam<EditCase> { };

TEST_P(TypedDimension, TakesOnlyPositiveFiniteValues)
{
    const EditCase& row = GetParam();
    // The unit index is shared by the whole process. The checks below are EXPECTs, which do not
    // return early, so the last line still puts it back for later tests.
    const int unitBefore = Tqn::currentUnitIndex();
    Tqn::setCurrentUnitIndex(row.unit);
    // A start value of 5 shows whether a refused text left the value alone. NaN marks "not
    // called", as no accepted row reports it.
    double value = 5.0;
    double change = std::numeric_limits<double>::quiet_NaN();
    DimensionEdit edit;
    edit.kind = row.kind;
    // The limit is in degrees although the value is in radians.
    edit.maximumAngle = 180.0;
    edit.value = &value;
    edit.changed = [&change](double c) { change = c; };
    edit.onTextEdited(QString::fromUtf8(row.text));
    EXPECT_EQ(edit.styleSheet().isEmpty(), row.accepted);
    if (row.accepted) {
        EXPECT_NEAR(value, row.stored, 1e-9 * std::max(1.0, std::fabs(row.stored)));
        // The callback gets the difference, not the new value: 12.5 typed over 5 reports 7.5.
        EXPECT_NEAR(change, row.stored - 5.0, 1e-9 * std::max(1.0, std::fabs(row.stored)));
    }
    else {
        EXPECT_EQ(value, 5.0);
        EXPECT_TRUE(std::isnan(change)) << "no change is reported for a refused text";
    }
    Tqn::setCurrentUnitIndex(unitBefore);
}

// 1e999 is already too large for a double, while 1e307 still fits and overflows only when unit 4
// is converted, so the converted length must be checked too. "3-5" is refused for its result, -2.
INSTANTIATE_TEST_SUITE_P(Rows, TypedDimension,
    ::testing::Values(EditCase { "LengthInMillimetres", DimensionEdit::Length, 0, "12.5", true, 12.5 },
        EditCase { "LengthInCentimetres", DimensionEdit::Length, 1, "12", true, 120.0 },
        EditCase { "LengthAsExpression", DimensionEdit::Length, 0, "(10+5)*2", true, 30.0 },
        EditCase { "ZeroLengthRefused", DimensionEdit::Length, 0, "0", false, 0 },
        EditCase { "NegativeLengthRefused", DimensionEdit::Length, 0, "3-5", false, 0 },
        EditCase { "InfiniteLengthRefused", DimensionEdit::Length, 0, "1e999", false, 0 },
        EditCase { "NotANumberRefused", DimensionEdit::Length, 0, "nan", false, 0 },
        EditCase { "OverflowInTheUnitRefused", DimensionEdit::Length, 4, "1e307", false, 0 },
        EditCase { "AngleInDegrees", DimensionEdit::Angle, 0, "90", true, std::numbers::pi / 2.0 },
        EditCase { "ZeroAngleRefused", DimensionEdit::Angle, 0, "0", false, 0 },
        EditCase { "MaximumAngleRefused", DimensionEdit::Angle, 0, "180", false, 0 },
        EditCase { "Garbage", DimensionEdit::Angle, 0, "abc", false, 0 }),
    [](const ::testing::TestParamInfo<EditCase>& row) { return std::string(row.param.name); });

TEST(DimensionEdit, SetValueShowsAndMarks)
{
    double value = 0.0;
    DimensionEdit edit;
    edit.value = &value;
    edit.kind = DimensionEdit::Angle;
    edit.maximumAngle = 90.0;
    edit.setValue(std::numbers::pi / 4.0);
    EXPECT_EQ(edit.text(), QStringLiteral("45.00"));
    EXPECT_TRUE(edit.styleSheet().isEmpty());
    EXPECT_TRUE(edit.isValid());
    // The limit itself is excluded: pi/2 is exactly 90 degrees and gets marked.
    edit.setValue(std::numbers::pi / 2.0);
    EXPECT_FALSE(edit.styleSheet().isEmpty());
}

} // namespace dimension_edit_test
} // namespace
