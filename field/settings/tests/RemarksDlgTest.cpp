// The remarks dialog: values edited on a copy, the switch to template editing and back with the
// values typed so far kept, "Save as default" writing the current configuration's template file,
// and a failed store that keeps the edited definitions.

#include "settings/RemarksDlg.h"

#include "settings/tests/InfoSettingsTestSupport.h"

#include "kit/Keyboards.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/UserFieldsFrame.h"
#include "library/FieldKeys.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using InfoSettingsTest::InfoDevice;
using InfoSettingsTest::text;
using SettingsTest::Answers;

// Every test gets a fresh list of the built-in info definitions. The tests rely on that list
// having three entries, with "Remarks" as the last.
class Remarks : public InfoDevice {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp(), so the base one has to be called by
        // hand.
        InfoDevice::SetUp();
        list = std::make_unique<TqnSD::MsrAttrList>(*FieldProjects::builtInInfoDefinitions());
    }
    // Gives null when the widget at that index is no line edit. The lookup is made anew on each
    // call, so a test can read the field again after a mode switch without holding on to an old
    // pointer.
    QLineEdit* valueEdit(Field::RemarksDlg& dialog, int index) const
    {
        return qobject_cast<QLineEdit*>(dialog.userFields->m_valueWidgets.value(index));
    }
    // Held by pointer so that a test can put a list of other definitions in its place, as the
    // keypad row does.
    std::unique_ptr<TqnSD::MsrAttrList> list;
};

TEST_F(Remarks, AcceptedValuesAreInTheCopyAndTheGivenListStaysAsItWas)
{
    // The first argument chooses project or measurement, the second whether "Save as default" is
    // offered at all. Even when offered, the box stays hidden until template editing starts.
    Field::RemarksDlg dialog(false, true);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("RemarksDlgClass"));
    EXPECT_TRUE(dialog.saveTmplAsDefaultCheck->isHidden());
    dialog.setAttrList(*list);
    QLineEdit* user = valueEdit(dialog, 0);
    ASSERT_TRUE(user);
    user->setText(QStringLiteral("Anna"));
    // click() runs the connected slots before it returns, so the result can be read on the next
    // line.
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(text(dialog.attrList()->getString(0)), QStringLiteral("Anna"));
    EXPECT_EQ(text(list->getString(0)), QString());
}

TEST_F(Remarks, CancelledTemplateEditingKeepsTheTypedValuesAndDropsTheDefinitionChanges)
{
    Field::RemarksDlg dialog(true, true);
    dialog.setAttrList(*list);
    // The text is only in the widget at this point; no OK has stored it before the switch to the
    // template.
    valueEdit(dialog, 0)->setText(QStringLiteral("Anna"));
    dialog.editTmplButton->click();
    EXPECT_EQ(dialog.mode(), int(Field::RemarksDlg::kTemplate));
    EXPECT_TRUE(dialog.editTmplButton->isHidden());
    // OK has nothing to accept until the template changes; the removal below is what enables it.
    EXPECT_FALSE(dialog.okButton->isEnabled());
    EXPECT_FALSE(dialog.saveTmplAsDefaultCheck->isHidden());
    EXPECT_FALSE(dialog.saveTmplAsDefaultCheck->isChecked());
    ASSERT_TRUE(dialog.userFields->m_removeButtons.value(1));
    {
        // With no codes listed the box is answered Ok, which confirms the deletion. The block ends
        // the hook before the dialog is used further.
        Answers answers;
        dialog.userFields->m_removeButtons.value(1)->click();
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Delete Info Item" });
    }
    EXPECT_TRUE(dialog.okButton->isEnabled());
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.mode(), int(Field::RemarksDlg::kValues));
    EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
    EXPECT_TRUE(dialog.okButton->isEnabled());
    // Three again: the removal was made on definitions that Cancel threw away, while the typed
    // value came back.
    EXPECT_EQ(dialog.attrList()->definitions().count(), 3);
    ASSERT_TRUE(valueEdit(dialog, 0));
    EXPECT_EQ(valueEdit(dialog, 0)->text(), QStringLiteral("Anna"));
}

struct DefaultRow {
    const char* name;
    bool project;
    // Whether a current configuration is stored; without one there is no template file to write.
    bool configured;
    // What the boxes say after the question about the deletion.
    std::vector<std::string> messages;
};

TEST_F(Remarks, SaveAsDefaultWritesTheTemplateOfTheCurrentConfigurationOrSaysItCouldNot)
{
    const DefaultRow rows[] = {
        { "measurement", false, true, {} },
        { "project", true, true, {} },
        { "no configuration", false, false, { "Could not save the template as default." } },
    };
    for (const DefaultRow& row : rows) {
        // The rows share the stored settings, so the choice of the row before is taken out first;
        // otherwise the last row would still find Alpha.
        QSettings().remove(QLatin1String(Field::Keys::kInfoConfiguration));
        if (row.configured) {
            // Written again for each row: the measurement row leaves AMsr.tqad with two
            // definitions, and the project row expects three in it.
            writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
            QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
        }
        Field::RemarksDlg dialog(row.project, true);
        // One list serves all the rows because the dialog works on a copy. A removal that reached
        // the list would start the next row with two definitions.
        dialog.setAttrList(*list);
        dialog.editTmplButton->click();
        ASSERT_TRUE(dialog.userFields->m_removeButtons.value(1)) << row.name;
        // Stays alive past the OK click, since the message about a failed store comes from there.
        Answers answers;
        dialog.userFields->m_removeButtons.value(1)->click();
        dialog.saveTmplAsDefaultCheck->setChecked(true);
        dialog.okButton->click();
        // The first text is the question about the deletion; what remains comes from saving.
        answers.texts.erase(answers.texts.begin());
        EXPECT_EQ(answers.texts, row.messages) << row.name;
        EXPECT_EQ(dialog.mode(), int(Field::RemarksDlg::kValues)) << row.name;
        EXPECT_EQ(dialog.result(), 0) << row.name;
        EXPECT_TRUE(dialog.saveTmplAsDefaultCheck->isHidden()) << row.name;
        // The edited definitions stay in the dialog either way.
        ASSERT_EQ(dialog.attrList()->definitions().count(), 2) << row.name;
        if (row.configured) {
            const auto stored = FieldProjects::loadInfoTemplate(
                settingsFile(row.project ? QStringLiteral("attrDef/APrj.tqad") : QStringLiteral("attrDef/AMsr.tqad")));
            ASSERT_TRUE(stored) << row.name;
            EXPECT_EQ(stored->count(), 2) << row.name;
            // With the middle one of three definitions gone, the last moves from index 2 to 1,
            // which shows that the right one was removed.
            EXPECT_EQ(text(stored->get(1).name()), QStringLiteral("Remarks")) << row.name;
            // The template of the other kind must keep its three definitions: a project dialog
            // writes APrj.tqad and leaves AMsr.tqad alone.
            const auto other = FieldProjects::loadInfoTemplate(
                settingsFile(row.project ? QStringLiteral("attrDef/AMsr.tqad") : QStringLiteral("attrDef/APrj.tqad")));
            ASSERT_TRUE(other) << row.name;
            EXPECT_EQ(other->count(), 3) << row.name;
        }
    }
}

TEST_F(Remarks, WithoutSaveDefaultTheBoxNeverShowsAndWithoutAListOnlyCancelEnds)
{
    {
        Field::RemarksDlg dialog(false, false);
        dialog.setAttrList(*list);
        dialog.editTmplButton->click();
        EXPECT_TRUE(dialog.saveTmplAsDefaultCheck->isHidden());
    }
    Field::RemarksDlg dialog(false, true);
    // Without a list there is no template to edit, so the button leaves the mode as it is.
    dialog.editTmplButton->click();
    EXPECT_EQ(dialog.mode(), int(Field::RemarksDlg::kValues));
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), 0);
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

// The value typed on the on-screen keyboard or keypad of a field, then Ok tapped once, as the
// templater does: the tap ends the dialog with the value (the panel closes with it), where the
// first tap only closed the panel and a second was needed.
struct TypedRow {
    const char* name;
    bool number; // a number field, typed on the keypad; else a text field on the letter keyboard
    // Object names of the panel's buttons, in the order they are tapped.
    std::vector<const char*> keys;
    // The text expected in the field, and also the stored value; a number field compares it as an
    // integer.
    const char* typed;
};

// GoogleTest finds this through the namespace of TypedRow, so it has to stay beside the type.
// Failures then print the row's name instead of its bytes.
void PrintTo(const TypedRow& row, std::ostream* out)
{
    *out << row.name;
}

class OneOkAfterTyping : public Remarks, public testing::WithParamInterface<TypedRow> { };

TEST_P(OneOkAfterTyping, TakesTheTypedValue)
{
    const TypedRow& row = GetParam();
    // One integer definition replaces the built-in ones, so that index 0 is a number field and
    // opens the keypad.
    if (row.number) {
        TqnSD::MsrAttrDefList definitions;
        ASSERT_TRUE(definitions.append(TqnSD::MsrAttrDefInteger(u"Pieces", false)));
        list = std::make_unique<TqnSD::MsrAttrList>(definitions);
    }
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Field::RemarksDlg dialog(false, true, &window);
    dialog.setAttrList(*list);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* field = qobject_cast<Kit::LineEdit*>(valueEdit(dialog, 0));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    // Both panels are cast to QDialog because the two branches of the conditional need one common
    // type.
    QDialog* panel = row.number ? static_cast<QDialog*>(Kit::KeypadDlg::instance())
                                : static_cast<QDialog*>(Kit::KeyboardDlg::instance());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    for (const char* key : row.keys) {
        auto* button = panel->findChild<QPushButton*>(QLatin1String(key));
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The keys reach the field while the panel is still open, before OK is tapped.
    ASSERT_EQ(field->text(), QLatin1String(row.typed));

    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    // The panel may close in a later turn of the event loop, so this polls for up to two seconds
    // instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 2000);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_NE(dialog.attrList(), nullptr);
    if (row.number)
        EXPECT_EQ(dialog.attrList()->getInt(0), QString::fromLatin1(row.typed).toInt());
    else
        EXPECT_EQ(text(dialog.attrList()->getString(0)), QLatin1String(row.typed));
}

INSTANTIATE_TEST_SUITE_P(Rows, OneOkAfterTyping,
    testing::Values(TypedRow { "OnTheLetterKeyboard", false, { "sButton", "mButton", "iButton" }, "smi" },
        TypedRow { "OnTheKeypad", true, { "fourButton", "twoButton" }, "42" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
