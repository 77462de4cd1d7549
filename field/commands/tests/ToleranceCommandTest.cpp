/*
 * Tests the tolerance dialog by itself and then through the command that opens it. The dialog rows
 * type a text, click Apply and check either the accepted value or the refusal box. The scope rows
 * tap a contour in a drawing with two layers, answer the modal dialog from a ModalDriver callback
 * and compare the tolerances of three polys. Tolerances are held in millimetres while the dialog
 * shows and takes the current display unit, which is global state.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "EditCommandSamples.h"
#include "commands/ChangeTolDlg.h"
#include "commands/CommandTolerance.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrPoly.h"

namespace {
namespace tolerance_command_test {

using namespace CommandTest;

struct DialogRow {
    const char* name;
    int32_t unit;
    double tolerance;
    const char* shown;
    const char* typed;
    // Accepted with this many millimetres, or refused with "Invalid Number".
    bool accepted;
    // Not read for refused rows.
    double mm;
};

class ToleranceDialogRows : public ::testing::TestWithParam<DialogRow> { };

TEST_P(ToleranceDialogRows, ShowsInTheUnitAndRefusesWhatIsNoTolerance)
{
    const DialogRow& row = GetParam();
    Tqn::setCurrentUnitIndex(row.unit);
    // Answers the refusal box with Ok, so that the click on Apply can return.
    KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    ChangeTolDlg dialog(nullptr, row.tolerance, true);
    EXPECT_EQ(dialog.tolEdit->text(), row.shown);
    EXPECT_TRUE(dialog.polyRadio->isChecked());
    dialog.tolEdit->setText(QString::fromLatin1(row.typed));
    // The dialog is never executed; the click alone runs the check and sets the result.
    dialog.applyButton->click();
    if (row.accepted) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.boxes.empty());
        // Asks whether there is a value, not whether it is nonzero, so a typed 0 passes.
        ASSERT_TRUE(dialog.typedTolerance());
        // The typed value is in the display unit: 0.1 inch times 25.4 gives 2.54 mm.
        EXPECT_NEAR(*dialog.typedTolerance() * Tqn::unitToMm(row.unit), row.mm, 1e-12);
    }
    else {
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes.front().title, "Invalid Number");
        EXPECT_EQ(boxes.boxes.front().text, "The specified tolerance is invalid");
    }
    // Puts millimetres back for the tests that follow.
    Tqn::setCurrentUnitIndex(0);
}

// The shown text has six significant digits without trailing zeros: 0.7 mm is 0.7 / 25.4 =
// 0.0275591 inch, or 0.07 cm. A negative tolerance shows as empty text, and a decimal comma is
// refused.
const DialogRow kDialogRows[] = {
    { "NegativeShowsEmpty", 0, -1, "", "0.5", true, 0.5 },
    { "InchTenthIsTwoPointFiveFourMm", 3, 0.7, "0.0275591", "0.1", true, 2.54 },
    { "CentimetresInGeneralNotation", 1, 0.7, "0.07", "0.07", true, 0.7 },
    { "ZeroIsATolerance", 0, 0.7, "0.7", "0", true, 0 },
    { "TextRefused", 0, 0.7, "0.7", "fine", false, 0 },
    { "NegativeRefused", 0, 0.7, "0.7", "-0.2", false, 0 },
    { "CommaRefused", 0, 0.7, "0.7", "0,2", false, 0 },
};

INSTANTIATE_TEST_SUITE_P(Rows, ToleranceDialogRows, ::testing::ValuesIn(kDialogRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ToleranceDialog, WithoutScopeTheChoicesAreHidden)
{
    ChangeTolDlg dialog(nullptr, 1.0, false);
    // Children of a window that is not shown count as invisible, so without this the two hidden
    // checks would pass for any dialog. The visible edit field confirms that the window is up.
    dialog.show();
    EXPECT_FALSE(dialog.polyRadio->isVisible());
    EXPECT_FALSE(dialog.applyToLabel->isVisible());
    EXPECT_TRUE(dialog.tolEdit->isVisible());
}

struct ScopeRow {
    const char* name;
    // Object name of the button, looked up with findChild; it must match the dialog's, as a null
    // result would be dereferenced.
    const char* radio;
    // Tolerances of poly 0 and 1 of layer 0 and of poly 0 of layer 1 afterwards.
    double poly0;
    double poly1;
    double other;
};

class ToleranceScopeRows : public ::testing::TestWithParam<ScopeRow> { };

TEST_P(ToleranceScopeRows, TheChosenScopeTakesTheValueInOneStep)
{
    const ScopeRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(3);
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*r.model, u"Second");
    DrawingTest::addPoly(*r.model, second, DrawingTest::square(300, 0, 50));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    // Drops the steps left by the setup, so that only the command's own step is counted at the
    // end.
    r.model->undoStack().clear();
    CommandTolerance command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select contour for interpolation tolerance change");
    const QByteArray before = r.bytes();
    QString shown;
    // Has to exist before the tap, because the tap does not return until the modal dialog is
    // closed.
    KitTest::ModalDriver driver([&](QWidget* w) {
        auto* dialog = qobject_cast<ChangeTolDlg*>(w);
        if (!dialog)
            return;
        // Copied out here because the dialog may be gone by the time the text is compared.
        shown = dialog->tolEdit->text();
        dialog->tolEdit->setText("0.1");
        dialog->findChild<QRadioButton*>(QLatin1StringView(row.radio))->setChecked(true);
        dialog->applyButton->click();
    });
    r.tap({ 50, 0, 0 });
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ(shown, "0.0275591");
    TqnSD::MsrLayerList& layers = r.model->layers();
    EXPECT_NEAR(layers[0][0].interpTol(), row.poly0, 1e-12);
    EXPECT_NEAR(layers[0][1].interpTol(), row.poly1, 1e-12);
    EXPECT_NEAR(layers[1][0].interpTol(), row.other, 1e-12);
    EXPECT_EQ(r.selection().contCount() + r.selection().rawCount() + r.selection().dimCount(), 0);
    r.expectOneStep(before, 0);
}

// The polys start at 0.7 mm, so 2.54 marks those the scope reached and 0.7 those it had to leave
// alone.
const ScopeRow kScopeRows[] = {
    { "Contour", "polyRadio", 2.54, 0.7, 0.7 },
    { "Layer", "layerRadio", 2.54, 2.54, 0.7 },
    { "AllLayers", "allLayerRadio", 2.54, 2.54, 2.54 },
};

INSTANTIATE_TEST_SUITE_P(Rows, ToleranceScopeRows, ::testing::ValuesIn(kScopeRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ToleranceCommand, CancelChangesNothingAndAMissBeeps)
{
    BeepHost host;
    DrawingRunner r;
    CommandTolerance command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    KitTest::ModalDriver driver([&](QWidget* w) {
        if (auto* dialog = qobject_cast<ChangeTolDlg*>(w))
            dialog->cancelButton->click();
    });
    // Hits a contour and opens the dialog, which the driver cancels. The next tap hits nothing;
    // the single expected beep belongs to that miss, so cancelling stays silent.
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 300, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    r.expectUntouched(before, 0);
}

} // namespace tolerance_command_test
} // namespace
