// Line styles of profiles: the presets and how styles match them, the dash pattern text,
// the custom style dialog, the combo box and the table delegate.

#include <gtest/gtest.h>

#include "testsupport/ModalAnswer.h"
#include "workshop/library/DashPattern.h"
#include "workshop/library/EditProfileStyleDialog.h"
#include "workshop/library/ProfileStyleComboBox.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <optional>
#include <string>
#include <vector>

namespace {
namespace profile_style_test {

using LibraryModule::EditProfileStyleDialog;
using LibraryModule::ProfileStyleComboBox;
using Tqn::ProfileStyle;

// The positions matter as much as the values: the index of a preset is also its entry in the combo
// box and the number that profileStyleEntry returns.
TEST(ProfileStylePresets, AreTheFiveStylesInListOrderWithThirdsInDoublePrecision)
{
    const auto& presets = LibraryModule::profileStylePresets();
    EXPECT_EQ(presets[0].lineWidth, 3);
    EXPECT_TRUE(presets[0].dashPattern.empty());
    EXPECT_EQ(presets[1].lineWidth, 5);
    EXPECT_TRUE(presets[1].dashPattern.empty());
    EXPECT_EQ(presets[2].dashPattern, (std::vector<double> { 4.0, 4.0 }));
    // The vectors are compared exactly, so the thirds must be divided in double; a third rounded
    // to float is off by about 1e-8 and would fail here.
    EXPECT_EQ(presets[3].dashPattern, (std::vector<double> { 1.0 / 3.0, 7.0 / 3.0 }));
    EXPECT_EQ(presets[4].dashPattern, (std::vector<double> { 4.0, 7.0 / 3.0, 1.0 / 3.0, 7.0 / 3.0 }));
    // Starts at 2 because the first two presets are the solid lines, whose widths of 3 and 5 are
    // checked above.
    for (size_t i = 2; i < presets.size(); ++i)
        EXPECT_EQ(presets[i].lineWidth, 3);
}

// The entry is 0 to 4 for a preset and 5 for a custom style.
struct EntryRow {
    const char* name;
    ProfileStyle style;
    int entry;
};

class ProfileStyleEntry : public testing::TestWithParam<EntryRow> { };

// A style matches a preset only when the width, the number of dashes and each dash length agree;
// otherwise the answer is the custom entry.
TEST_P(ProfileStyleEntry, IsTheFirstEqualPresetOrCustom)
{
    EXPECT_EQ(LibraryModule::profileStyleEntry(GetParam().style), GetParam().entry);
}

// The rows pin the tolerance of the dash lengths: a difference of 1e-13 still counts as equal,
// 1e-11 no longer does. Thirds typed out to fifteen decimals are off by less than 1e-15 and so
// still find preset 3. The width has no such leeway: 4 in place of 3 makes the dashed preset a
// custom style.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileStyleEntry,
    testing::Values(EntryRow { "default", ProfileStyle {}, 0 }, EntryRow { "wide", ProfileStyle { 5, {} }, 1 },
        EntryRow { "dashed", ProfileStyle { 3, { 4.0, 4.0 } }, 2 },
        EntryRow { "dashedButWider", ProfileStyle { 4, { 4.0, 4.0 } }, 5 },
        EntryRow { "offBy1e13", ProfileStyle { 3, { 4.0 + 1e-13, 4.0 } }, 2 },
        EntryRow { "offBy1e11", ProfileStyle { 3, { 4.0 + 1e-11, 4.0 } }, 5 },
        EntryRow { "thirdsTypedOut", ProfileStyle { 3, { 0.333333333333333, 2.333333333333333 } }, 3 },
        EntryRow { "shorterPattern", ProfileStyle { 3, { 4.0 } }, 5 }),
    [](const testing::TestParamInfo<EntryRow>& p) { return std::string(p.param.name); });

// A pattern of std::nullopt means that the text is refused. An empty vector is a valid result and
// means a solid line, so the two must not be mixed up.
struct DashRow {
    const char* name;
    const char* text;
    std::optional<std::vector<double>> pattern;
};

class DashPatternText : public testing::TestWithParam<DashRow> { };

TEST_P(DashPatternText, ParsesToThePatternOrIsRefused)
{
    const DashRow& row = GetParam();
    const std::optional<std::vector<double>> parsed = LibraryModule::parseDashPattern(QString::fromUtf8(row.text));
    // Stops the test when only one side has a value, so that both may be dereferenced below.
    ASSERT_EQ(parsed.has_value(), row.pattern.has_value()) << row.text;
    if (parsed) {
        EXPECT_EQ(*parsed, *row.pattern);
    }
}

// A named empty vector, because it puts an engaged but empty pattern into the row; a bare {} would
// give an optional without a value, which means refused.
const std::vector<double> kNone;

// Empty parts between commas are dropped before the values are counted, so "2,,3" is the valid
// pair 2 and 3 and ",,," is a solid line. A part made of a blank is not empty and fails as a
// number, which refuses "2, ,3". The words nan and inf and the overflowing 1e999 are refused too,
// and so are an odd count, a negative value and a dash of length zero.
INSTANTIATE_TEST_SUITE_P(Rows, DashPatternText,
    testing::Values(DashRow { "example", "2, 3, 0.5, 1.5", std::vector<double> { 2, 3, 0.5, 1.5 } },
        DashRow { "oddCount", "2, 3, 0.5", std::nullopt }, DashRow { "notANumber", "x, 1", std::nullopt },
        DashRow { "empty", "", kNone }, DashRow { "doubledComma", "2,,3", std::vector<double> { 2, 3 } },
        DashRow { "trailingComma", "2, 3,", std::vector<double> { 2, 3 } }, DashRow { "onlyCommas", ",,,", kNone },
        DashRow { "blanksAround", "  1.5 ,0.25  ", std::vector<double> { 1.5, 0.25 } },
        DashRow { "exponent", "1e1, 2E-1", std::vector<double> { 10, 0.2 } },
        DashRow { "blankPartCounts", "2, ,3", std::nullopt }, DashRow { "nan", "nan, 1", std::nullopt },
        DashRow { "infinity", "inf, 1", std::nullopt }, DashRow { "overflow", "1e999, 1", std::nullopt },
        DashRow { "negative", "-1, 2", std::nullopt }, DashRow { "allZero", "0, 0", std::nullopt },
        DashRow { "zeroDash", "0, 2", std::nullopt }, DashRow { "decimalComma", "1;5, 2", std::nullopt },
        DashRow { "trailingText", "2mm, 3", std::nullopt }),
    [](const testing::TestParamInfo<DashRow>& p) { return std::string(p.param.name); });

// Writing loses digits, so the values themselves need not survive: 1234567 is written as
// 1.23457e+06 and reads back as 1234570. What must hold is that writing the values read back gives
// the same text again.
TEST(DashPatternText, IsWrittenWithSixDigitsAndReadsBack)
{
    const std::vector<double> pattern { 1.5, 0.25, 1.0 / 3.0, 1234567.0 };
    const QString text = LibraryModule::dashPatternText(pattern);
    EXPECT_EQ(text, QStringLiteral("1.5, 0.25, 0.333333, 1.23457e+06"));
    const auto back = LibraryModule::parseDashPattern(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), pattern.size());
    EXPECT_TRUE(LibraryModule::dashPatternText(*back) == text);
    // The counterpart of the parser's rule that empty text is a solid line.
    EXPECT_TRUE(LibraryModule::dashPatternText({}).isEmpty());
}

// Finds the edit by its object name. A renamed widget would make this return null, and the callers
// use the result without a check.
QLineEdit* patternEdit(EditProfileStyleDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("dashPatternEdit"));
}

TEST(EditProfileStyleDialog, ShowsTheStyleAndReopensWithTheSameText)
{
    const ProfileStyle style { 4, { 1.5, 0.25 } };
    EditProfileStyleDialog dialog(style);
    EXPECT_EQ(patternEdit(dialog)->text(), QStringLiteral("1.5, 0.25"));
    EXPECT_EQ(dialog.findChild<QSpinBox*>(QStringLiteral("lineWidthSpinBox"))->value(), 4);
    // Setting text from code does not emit editingFinished, so the tests call the slot themselves.
    // It returns whether the text was a valid pattern.
    EXPECT_TRUE(dialog.on_dashPatternEdit_editingFinished());
    EditProfileStyleDialog again(dialog.style());
    EXPECT_EQ(patternEdit(again)->text(), QStringLiteral("1.5, 0.25"));
    EXPECT_TRUE(again.style() == style);
}

// The dialog works on its own copy of the style; the caller gets the changes only by asking for
// style().
TEST(EditProfileStyleDialog, WidthAndPatternEditTheCopyOnly)
{
    const ProfileStyle caller { 3, { 4.0, 4.0 } };
    EditProfileStyleDialog dialog(caller);
    dialog.findChild<QSpinBox*>(QStringLiteral("lineWidthSpinBox"))->setValue(7);
    patternEdit(dialog)->setText(QStringLiteral("2, 3, 0.5, 1.5"));
    EXPECT_TRUE(dialog.on_dashPatternEdit_editingFinished());
    EXPECT_EQ(dialog.style().lineWidth, 7);
    EXPECT_EQ(dialog.style().dashPattern, (std::vector<double> { 2, 3, 0.5, 1.5 }));
    // An empty style sheet means that the edit carries no error mark.
    EXPECT_TRUE(patternEdit(dialog)->styleSheet().isEmpty());
    EXPECT_EQ(caller.lineWidth, 3);
}

TEST(EditProfileStyleDialog, InvalidTextMarksTheEditDrawsSolidAndOkKeepsTheDialogOpen)
{
    EditProfileStyleDialog dialog(ProfileStyle { 3, { 4.0, 4.0 } });
    // The dialog must be shown, since the test later tells by its visibility that it stayed open.
    dialog.show();
    patternEdit(dialog)->setText(QStringLiteral("2, -3"));
    EXPECT_FALSE(dialog.on_dashPatternEdit_editingFinished());
    // Refused text does not leave the former pattern 4, 4 in place; the style becomes solid until
    // the text is valid.
    EXPECT_TRUE(dialog.style().dashPattern.empty());
    EXPECT_TRUE(patternEdit(dialog)->styleSheet().contains(QStringLiteral("red")));
    QString message;
    // Must be prepared before the click, because the message box is modal and the click returns
    // only once the box is closed.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(message, QStringLiteral("Invalid dash pattern format."));
    EXPECT_TRUE(dialog.isVisible());
    // 0 is also the value of a dialog not yet finished, which is why the visibility is checked as
    // well.
    EXPECT_EQ(dialog.result(), 0);

    // The slot is not called this time: OK has to read the corrected text by itself.
    patternEdit(dialog)->setText(QStringLiteral("1, 1"));
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.style().dashPattern, (std::vector<double> { 1, 1 }));
}

// Five presets and the custom entry. Setting a style picks the matching entry, and picking a
// preset entry sets the style; a custom style is remembered along with entry 5.
TEST(ProfileStyleComboBox, HasSixEntriesAndFollowsPresetsAndCustomStyles)
{
    ProfileStyleComboBox combo;
    EXPECT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_TRUE(combo.profileStyle() == ProfileStyle {});

    combo.setProfileStyle(ProfileStyle { 3, { 4.0, 4.0 } });
    EXPECT_EQ(combo.currentIndex(), 2);
    const ProfileStyle custom { 4, { 4.0, 4.0 } };
    combo.setProfileStyle(custom);
    EXPECT_EQ(combo.currentIndex(), 5);
    EXPECT_TRUE(combo.profileStyle() == custom);
    combo.setCurrentIndex(1);
    EXPECT_TRUE(combo.profileStyle() == LibraryModule::profileStylePresets()[1]);
}

TEST(ProfileStyleComboBox, CustomEntryTakesTheDialogsStyleOnlyWhenAccepted)
{
    ProfileStyleComboBox combo;
    const ProfileStyle old { 6, { 1.0, 2.0 } };
    combo.setProfileStyle(old);
    TqnTest::whenModal<EditProfileStyleDialog>([](EditProfileStyleDialog* dialog) { dialog->reject(); });
    // The signal is emitted by hand because Qt sends activated only for a choice made by the user,
    // not for setCurrentIndex.
    emit combo.activated(5);
    EXPECT_TRUE(combo.profileStyle() == old);

    TqnTest::whenModal<EditProfileStyleDialog>([](EditProfileStyleDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("dashPatternEdit"))->setText(QStringLiteral("3, 1"));
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    emit combo.activated(5);
    // The width of 6 comes from the style the combo box held before: the dialog opens on the
    // current style and only the pattern was edited.
    EXPECT_TRUE(combo.profileStyle() == (ProfileStyle { 6, { 3.0, 1.0 } }));
}

TEST(ProfileStyleItemDelegate, EmptyCellOpensOnTheFirstPresetAndCancelledCustomStillCommitsTheOldStyle)
{
    QStandardItemModel model(2, 1);
    const ProfileStyle stored { 4, { 4.0, 4.0 } };
    // Only row 1 gets a style; row 0 stays empty to show what the delegate does without data.
    model.setData(model.index(1, 0), Tqn::profileStyleToBytes(stored), Qt::EditRole);
    LibraryModule::ProfileStyleItemDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 18);
    // A cell 40 wide asks for 100, while the height of 18 stays.
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(100, 18));

    auto* emptyEditor = qobject_cast<ProfileStyleComboBox*>(delegate.createEditor(&parent, option, model.index(0, 0)));
    ASSERT_NE(emptyEditor, nullptr);
    delegate.setEditorData(emptyEditor, model.index(0, 0));
    EXPECT_EQ(emptyEditor->currentIndex(), 0);
    emptyEditor->hidePopup();

    auto* editor = qobject_cast<ProfileStyleComboBox*>(delegate.createEditor(&parent, option, model.index(1, 0)));
    delegate.setEditorData(editor, model.index(1, 0));
    editor->hidePopup();
    EXPECT_EQ(editor->currentIndex(), 5);
    QSignalSpy commits(&delegate, &QAbstractItemDelegate::commitData);
    QSignalSpy closes(&delegate, &QAbstractItemDelegate::closeEditor);
    // Plays the part of the table view, which normally writes the editor's value to the model when
    // the delegate asks for a commit.
    QObject::connect(&delegate, &QAbstractItemDelegate::commitData, &delegate,
        [&](QWidget* w) { delegate.setModelData(w, &model, model.index(1, 0)); });
    // The cell is emptied first, so finding the stored style there at the end proves that the
    // cancelled dialog still led to a write.
    model.setData(model.index(1, 0), QByteArray(), Qt::EditRole);
    TqnTest::whenModal<EditProfileStyleDialog>([](EditProfileStyleDialog* dialog) { dialog->reject(); });
    emit editor->activated(5);
    EXPECT_EQ(commits.count(), 1);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(Tqn::profileStyleFromBytes(model.data(model.index(1, 0), Qt::EditRole).toByteArray()) == stored);
}

} // namespace profile_style_test
} // namespace
