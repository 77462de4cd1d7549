// The range field and its dialog: the bracketed text, the keypad each flag set offers, values
// taken as typed (no number is 0, a minimum above the maximum stays), and Cancel changing nothing.

#include "measuring/RangeDlg.h"

#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

namespace {
namespace range_dlg_test {

using FieldMeasuring::RangeDlg;
using FieldMeasuring::RangeEdit;

// The three flags passed to the dialog and the keypad number expected in both of its fields.
struct KindRow {
    bool wholeNumbers;
    bool signedWhole;
    bool signedDecimals;
    int kind;
};

class RangeKinds : public testing::TestWithParam<KindRow> { };

TEST_P(RangeKinds, BothFieldsGetTheKeypadOfTheFlags)
{
    const KindRow& row = GetParam();
    RangeDlg dialog(QStringLiteral("Margins"), row.wholeNumbers, row.signedWhole, row.signedDecimals);
    EXPECT_EQ(dialog.minEdit->m_inputKind, row.kind);
    EXPECT_EQ(dialog.maxEdit->m_inputKind, row.kind);
    EXPECT_EQ(dialog.groupBox->title(), "Margins");
    // Only the two flags of interest are compared, since the window may carry others as well.
    EXPECT_EQ(dialog.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
}

// wholeNumbers decides which of the two sign flags counts, and the other is ignored. Whole numbers
// give 0 when signed and 1 when not, whatever signedDecimals says; decimals give 2 when signed and
// 3 when not, whatever signedWhole says.
INSTANTIATE_TEST_SUITE_P(Flags, RangeKinds,
    testing::Values(KindRow { true, true, true, 0 }, KindRow { true, true, false, 0 }, KindRow { true, false, true, 1 },
        KindRow { true, false, false, 1 }, KindRow { false, true, true, 2 }, KindRow { false, false, true, 2 },
        KindRow { false, true, false, 3 }, KindRow { false, false, false, 3 }));

// Touches the field and answers its dialog: the texts it offered, then the typed ones and OK,
// or Cancel when accept is false.
struct Answer {
    QString offeredMin;
    QString offeredMax;
    // Stays at -1 when no range dialog was met, which matches none of the keypad numbers.
    int kind = -1;
    QString title;
};

// The click opens a modal dialog and does not return until that is closed. The driver therefore
// has to be in place before the click, and the answer is complete when the click returns.
Answer touch(RangeEdit& edit, const QString& min, const QString& max, bool accept)
{
    Answer seen;
    KitTest::ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<RangeDlg*>(modal);
        if (!dialog)
            return;
        // The offered texts must be read before the typed ones overwrite them.
        seen.offeredMin = dialog->minEdit->text();
        seen.offeredMax = dialog->maxEdit->text();
        seen.kind = dialog->minEdit->m_inputKind;
        seen.title = dialog->groupBox->title();
        dialog->minEdit->setText(min);
        dialog->maxEdit->setText(max);
        (accept ? dialog->okButton : dialog->cancelButton)->click();
    });
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_FALSE(driver.timedOut);
    return seen;
}

TEST(RangeEdit, ANewFieldIsEmptyAndOffersZeroAndZeroOnTheSignedDecimalKeypad)
{
    // The parent is declared first so that the field is destroyed before it. In the other order
    // the parent would delete a child that lives on the stack.
    QWidget parent;
    RangeEdit edit(&parent);
    EXPECT_TRUE(edit.text().isEmpty());
    const Answer seen = touch(edit, QString(), QString(), false);
    EXPECT_EQ(seen.offeredMin, "0");
    EXPECT_EQ(seen.offeredMax, "0");
    EXPECT_EQ(seen.kind, 2);
    EXPECT_EQ(seen.title, "Range");
    EXPECT_TRUE(edit.text().isEmpty());
}

// The two texts typed, the numbers they become and the bracketed text the field then shows.
struct ValueRow {
    const char* min;
    const char* max;
    double minimum;
    double maximum;
    const char* text;
};

class RangeValues : public testing::TestWithParam<ValueRow> { };

TEST_P(RangeValues, AcceptedValuesAreShownAsTyped)
{
    const ValueRow& row = GetParam();
    QWidget parent;
    RangeEdit edit(&parent);
    QSignalSpy accepted(&edit, &RangeEdit::editingAccepted);
    (void)touch(edit, QString::fromLatin1(row.min), QString::fromLatin1(row.max), true);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_DOUBLE_EQ(edit.minimum(), row.minimum);
    EXPECT_DOUBLE_EQ(edit.maximum(), row.maximum);
    EXPECT_EQ(edit.text(), row.text);
}

// 12.5 and 3 are kept in that order although the minimum is the larger. "abc" and an empty text
// both become 0. The shown text has six significant digits, so 1234567 appears as 1.23457e+06,
// while minimum() still returns the full number.
INSTANTIATE_TEST_SUITE_P(Rows, RangeValues,
    testing::Values(ValueRow { "12.5", "3", 12.5, 3.0, "[12.5, 3]" },
        ValueRow { "-4", "7.25", -4.0, 7.25, "[-4, 7.25]" }, ValueRow { "abc", "", 0.0, 0.0, "[0, 0]" },
        ValueRow { "1234567", "0.000012345678", 1234567.0, 0.000012345678, "[1.23457e+06, 1.23457e-05]" }));

// 9 and 10 are typed before Cancel, so there are new values to throw away and the test does not
// pass merely because nothing was entered.
TEST(RangeEdit, CancelKeepsValuesAndTextAndSignalsNothing)
{
    QWidget parent;
    RangeEdit edit(&parent);
    edit.setRange(1.5, 2.5);
    // Created after setRange, so it counts only what the dialog causes.
    QSignalSpy accepted(&edit, &RangeEdit::editingAccepted);
    const Answer seen = touch(edit, QStringLiteral("9"), QStringLiteral("10"), false);
    EXPECT_EQ(seen.offeredMin, "1.5");
    EXPECT_EQ(seen.offeredMax, "2.5");
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_DOUBLE_EQ(edit.minimum(), 1.5);
    EXPECT_DOUBLE_EQ(edit.maximum(), 2.5);
    EXPECT_EQ(edit.text(), "[1.5, 2.5]");
}

// The flags and the title are set after the field was built, so they must be read when the dialog
// opens. Unsigned whole numbers give keypad 1.
TEST(RangeEdit, WholeNumberFlagsAndTitleReachTheDialog)
{
    QWidget parent;
    RangeEdit edit(&parent);
    edit.m_wholeNumbers = true;
    edit.m_signedWholeNumbers = false;
    edit.m_title = QStringLiteral("Vertical margin");
    const Answer seen = touch(edit, QStringLiteral("2"), QStringLiteral("5"), true);
    EXPECT_EQ(seen.kind, 1);
    EXPECT_EQ(seen.title, "Vertical margin");
    EXPECT_EQ(edit.text(), "[2, 5]");
}

} // namespace range_dlg_test
} // namespace
