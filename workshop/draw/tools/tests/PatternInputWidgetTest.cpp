// The rotation input of the pattern fill tool: degrees shown, radians reported, wrapping at
// a half turn.

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QDoubleSpinBox>

#include <numbers>

#include "testsupport/TestSupport.h"
#include "workshop/draw/tools/PatternInputWidget.h"

namespace {
namespace pattern_input_widget_test {

// Drives the widget from both sides: setValue takes radians and moves the spin box without a
// signal, while an edit of the box itself emits rotationChanged in radians. -90 degrees thus
// arrives as -pi / 2.
TEST(PatternInputWidget, DegreesInRadiansOut)
{
    DrawingModule::PatternInputWidget widget;
    QSignalSpy spy(&widget, &DrawingModule::PatternInputWidget::rotationChanged);
    QDoubleSpinBox* box = widget.spinBox();
    EXPECT_EQ(box->objectName().toStdString(), "rotationSpinBox");
    EXPECT_TRUE(box->wrapping());
    EXPECT_EQ(box->decimals(), 2);

    widget.setValue(std::numbers::pi);
    TQN_EXPECT_NEAR(box->value(), 180.0, 1e-9);
    EXPECT_EQ(spy.count(), 0);

    box->setValue(-90.0);
    ASSERT_EQ(spy.count(), 1);
    TQN_EXPECT_NEAR(spy.takeFirst().at(0).toDouble(), -std::numbers::pi / 2.0, 1e-12);
}

TEST(PatternInputWidget, SteppingUpFrom180WrapsToMinus180)
{
    DrawingModule::PatternInputWidget widget;
    widget.setValue(std::numbers::pi);
    QSignalSpy spy(&widget, &DrawingModule::PatternInputWidget::rotationChanged);
    // The box already stands at 180, so one step up has to come out at the lower end of the range.
    // The signal must carry -pi and not +pi, although both describe the same half turn.
    widget.spinBox()->stepUp();
    TQN_EXPECT_NEAR(widget.spinBox()->value(), -180.0, 1e-9);
    ASSERT_EQ(spy.count(), 1);
    TQN_EXPECT_NEAR(spy.takeFirst().at(0).toDouble(), -std::numbers::pi, 1e-12);
}

} // namespace pattern_input_widget_test
} // namespace
