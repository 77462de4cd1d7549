/*
 * Checks the colour triangle and the colour picker dialog by clicking them and reading the colours
 * back. For the triangle, selectorPoint, pointOf and ringPoint turn a colour, a shade or a hue
 * into a position, and tapAt sends that position back as a press, which tests the geometry against
 * the picking. For the dialog, presets, step buttons and edits all change one colour, which must
 * agree in color(), the edit texts and the swatch.
 */
#include "kit/ColorPickerDlg.h"
#include "kit/ColorTriangle.h"
#include "kit/LineEdit.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cstdlib>

namespace {
namespace color_picker_test {

using namespace Kit;

// A press and release at a point between pixels, as a finger on a precise panel gives.
void tapAt(QWidget* widget, const QPointF& at)
{
    // Built by hand because QTest::mouseClick takes whole pixels, and rounding the point would
    // shift the picked colour. sendEvent delivers at once, so the widget's colour is up to date
    // when tapAt returns.
    QMouseEvent press(
        QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The released button is named as the cause but no longer counted among those held down, hence
    // NoButton.
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

::testing::AssertionResult within1(const QColor& a, const QColor& b)
{
    // Allows one step in each of red, green and blue: 128 against 129 passes, 128 against 130 does
    // not. Alpha is not compared.
    if (std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.name().toStdString() << " vs " << b.name().toStdString();
}

struct ColourRow {
    const char* name;
    int r, g, b;
};

class TriangleRoundTrip : public testing::TestWithParam<ColourRow> { };

// The colour set, then picked again at the triangle's point of it, comes back within one step.
TEST_P(TriangleRoundTrip, PickingTheShownPointGivesTheColourBack)
{
    const ColourRow& row = GetParam();
    ColorTriangle triangle;
    triangle.resize(240, 240);
    triangle.show();
    const QColor wanted(row.r, row.g, row.b);
    triangle.setColor(wanted);
    EXPECT_EQ(triangle.color(), wanted);
    // Taken before the tap elsewhere, which moves the selector.
    const QPointF shown = triangle.selectorPoint();
    // Away first, then back: the pick alone decides the colour.
    tapAt(&triangle, triangle.pointOf(0.5, 0.5));
    // Makes sure that the first tap really changed the colour; otherwise the second check could
    // pass without any pick.
    EXPECT_FALSE(within1(triangle.color(), wanted));
    tapAt(&triangle, shown);
    EXPECT_TRUE(within1(triangle.color(), wanted));
    EXPECT_EQ(triangle.color().alpha(), 255);
}

// Red, White and Black are at the extremes of saturation and value, where a point lies on the very
// edge of what can be picked. The greys have no hue.
INSTANTIATE_TEST_SUITE_P(Table, TriangleRoundTrip,
    testing::Values(ColourRow { "Red", 255, 0, 0 }, ColourRow { "Olive", 128, 128, 0 },
        ColourRow { "Teal", 0, 128, 128 }, ColourRow { "Orange", 255, 165, 0 }, ColourRow { "Pale", 230, 220, 250 },
        ColourRow { "Dark", 20, 5, 40 }, ColourRow { "White", 255, 255, 255 }, ColourRow { "Black", 0, 0, 0 },
        ColourRow { "DarkGrey", 65, 65, 65 }, ColourRow { "Odd", 201, 17, 99 }),
    [](const testing::TestParamInfo<ColourRow>& rowInfo) { return std::string(rowInfo.param.name); });

TEST(ColorTriangle, TheRingTurnsTheHueAndKeepsTheShade)
{
    ColorTriangle triangle;
    triangle.resize(240, 240);
    triangle.show();
    triangle.setColor(QColor(255, 0, 0));
    // Created after setColor, so it counts only what the tap on the ring emits.
    QSignalSpy changed(&triangle, &ColorTriangle::colorChanged);
    // A third of a turn is 120 degrees, from red to green. Saturation and value stay at 1, so the
    // result is full green.
    tapAt(&triangle, triangle.ringPoint(1.0 / 3.0));
    EXPECT_TRUE(within1(triangle.color(), QColor(0, 255, 0)));
    EXPECT_GE(changed.count(), 1);
    // What is painted at a shade's point is that shade.
    const QImage painted = triangle.grab().toImage();
    // With the green hue, saturation 0.8 and value 0.8 mean a green of 204 and about 41 for red
    // and blue. The limit of 24 is the sum over the three channels and leaves room for rounding
    // the point to a whole pixel.
    for (const auto& [sat, val] : { std::pair { 0.8, 0.8 }, std::pair { 0.2, 0.9 }, std::pair { 0.5, 0.3 } }) {
        const QColor expected = QColor::fromHsvF(triangle.color().hsvHueF(), float(sat), float(val));
        const QColor seen = painted.pixelColor(triangle.pointOf(sat, val).toPoint());
        EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green())
                + std::abs(seen.blue() - expected.blue()),
            24)
            << sat << " " << val << " " << seen.name().toStdString() << " vs " << expected.name().toStdString();
    }
    // Grey has no hue: the triangle keeps the one it had.
    triangle.setColor(QColor(100, 100, 100));
    triangle.setColor(QColor(0, 0, 0));
    // Full saturation and value bring out the bare hue. It is still the green from the ring,
    // although a grey and black were set in between.
    tapAt(&triangle, triangle.pointOf(1, 1));
    EXPECT_TRUE(within1(triangle.color(), QColor(0, 255, 0)));
}

TEST(ColorPickerDlg, EditsPresetsAndSteps)
{
    // The alpha of 100 is not kept: the dialog's colour is opaque.
    ColorPickerDlg dialog(QColor(10, 20, 30, 100));
    EXPECT_EQ(dialog.size(), QSize(800, 600));
    EXPECT_TRUE(dialog.m_pickButton->isHidden());
    EXPECT_EQ(dialog.color(), QColor(10, 20, 30, 255));
    EXPECT_EQ(dialog.m_rEdit->m_inputKind, 1);
    EXPECT_EQ(dialog.m_gEdit->text(), QStringLiteral("20"));

    QTest::mouseClick(dialog.m_dkGreyButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_rEdit->text(), QStringLiteral("65"));
    EXPECT_EQ(dialog.m_gEdit->text(), QStringLiteral("65"));
    EXPECT_EQ(dialog.m_bEdit->text(), QStringLiteral("65"));
    EXPECT_EQ(dialog.color(), QColor(65, 65, 65));

    QTest::mouseClick(dialog.m_redButton, Qt::LeftButton);
    // Red is already 255 after the preset, so the step up must stop there. The step down from a
    // green of 0 stops likewise, and only blue moves, from 0 to 1.
    QTest::mouseClick(dialog.m_rPlusButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_rEdit->text(), QStringLiteral("255"));
    QTest::mouseClick(dialog.m_gMinusButton, Qt::LeftButton);
    EXPECT_EQ(dialog.m_gEdit->text(), QStringLiteral("0"));
    QTest::mouseClick(dialog.m_bPlusButton, Qt::LeftButton);
    EXPECT_EQ(dialog.color(), QColor(255, 0, 1));
    EXPECT_EQ(dialog.m_currentColorFrame->palette().color(QPalette::Window), QColor(255, 0, 1));
}

// The applied number is expected both as the dialog's green and as the text written back to the
// edit.
struct ClampRow {
    const char* name;
    const char* text;
    int applied;
};

class ColorPickerClamp : public testing::TestWithParam<ClampRow> { };

// Text set past the validator (a program, a paste) is clamped, never wrapped or rejected.
TEST_P(ColorPickerClamp, EditsOutsideTheRangeClamp)
{
    const ClampRow& row = GetParam();
    ColorPickerDlg dialog(QColor(1, 2, 3));
    dialog.m_gEdit->setText(QString::fromLatin1(row.text));
    // Called directly because setText neither asks the validator nor emits editingFinished.
    dialog.on_gEdit_editingFinished();
    EXPECT_EQ(dialog.color().green(), row.applied);
    EXPECT_EQ(dialog.m_gEdit->text(), QString::number(row.applied));
}

// Clamping is told apart from wrapping to a byte, which would turn 999 into 231 and -7 into 249.
// Text that is no number, or no text, counts as 0.
INSTANTIATE_TEST_SUITE_P(Table, ColorPickerClamp,
    testing::Values(ClampRow { "Above", "999", 255 }, ClampRow { "Below", "-7", 0 }, ClampRow { "NoNumber", "x", 0 },
        ClampRow { "Empty", "", 0 }, ClampRow { "Inside", "128", 128 }),
    [](const testing::TestParamInfo<ClampRow>& rowInfo) { return std::string(rowInfo.param.name); });

TEST(ColorPickerDlg, CancelAndOkEndTheRun)
{
    ColorPickerDlg dialog(QColor(1, 2, 3));
    dialog.show();
    QTest::mouseClick(dialog.m_cancelButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The same dialog is shown again, so the second run must replace the Rejected of the first.
    dialog.show();
    QTest::mouseClick(dialog.m_okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ColorPickerDlg, PresetsAndTheSwatchShowTheirColours)
{
    ColorPickerDlg dialog(QColor(10, 200, 30));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    // The centre of a widget in the dialog's coordinates, which are those of the grabbed picture.
    const auto centreOf = [&](QWidget* w) { return w->mapTo(&dialog, QPoint(w->width() / 2, w->height() / 2)); };
    // Exact equality: a style's shading or a caption across the middle of the button would fail
    // here.
    EXPECT_EQ(shot.pixelColor(centreOf(dialog.m_yellowButton)), QColor(255, 255, 0));
    EXPECT_EQ(shot.pixelColor(centreOf(dialog.m_dkGreyButton)), QColor(65, 65, 65));
    EXPECT_EQ(shot.pixelColor(centreOf(dialog.m_currentColorFrame)), QColor(10, 200, 30));
}

} // namespace color_picker_test
} // namespace
