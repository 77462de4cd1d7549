// The new-configuration dialog: names refused with the dialog left open, names kept as typed,
// and a new configuration that starts empty or as a copy of the chosen one.

#include "settings/NewInfoConfigDlg.h"

#include "settings/tests/InfoSettingsTestSupport.h"

#include "kit/LineEdit.h"

#include <QtWidgets/QComboBox>

#include <memory>
#include <string>
#include <vector>

namespace {

using InfoSettingsTest::text;
using InfoSettingsTest::utf16;
using SettingsTest::Answers;

// Gives three entries: Alpha, Beta and one without a name. The named ones carry a template, such
// as "BetaPrj", and a logo, so that a copy of one can be told from a configuration with default
// values.
Field::InfoConfigList twoConfigs()
{
    Field::InfoConfigList list;
    for (const char* name : { "Alpha", "Beta" }) {
        auto config = std::make_unique<Tqn::InfoConfig>();
        config->setName(QLatin1String(name));
        config->setProjectTemplateName(utf16(QLatin1String(name) + QStringLiteral("Prj")));
        config->setLogoName(u"Shop.png");
        list.push_back(std::move(config));
    }
    // A configuration without a name is offered as no base.
    list.push_back(std::make_unique<Tqn::InfoConfig>());
    return list;
}

TEST(NewInfoConfigDlg, TheBaseListStartsEmptyAndSkipsUnnamedConfigurations)
{
    Field::InfoConfigList list = twoConfigs();
    Field::NewInfoConfigDlg dialog(nullptr, list);
    // The blank entry and the two names. The unnamed configuration is the third in the list but
    // has no row, so Beta is row 2 here and index 1 in the list.
    ASSERT_EQ(dialog.configsCombo->count(), 3);
    EXPECT_EQ(dialog.configsCombo->itemText(0), QString());
    EXPECT_EQ(dialog.configsCombo->itemText(1), QStringLiteral("Alpha"));
    EXPECT_EQ(dialog.configsCombo->itemText(2), QStringLiteral("Beta"));
    EXPECT_EQ(dialog.findConfig(QStringLiteral("Beta")), list[1].get());
    // An empty name finds nothing, although the list does hold a configuration whose name is
    // empty.
    EXPECT_EQ(dialog.findConfig(QString()), nullptr);
    EXPECT_EQ(dialog.findConfig(QStringLiteral("beta")), nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("NewInfoConfigDlgClass"));
    EXPECT_EQ(dialog.configGroup->title(), QStringLiteral("New Info Configuration"));
    EXPECT_EQ(dialog.configsLabel->text(), QStringLiteral("Based on"));
}

// A name to refuse and the message it must bring.
struct NameRow {
    const char* name;
    const char* typed;
    const char* message;
};

TEST(NewInfoConfigDlg, RefusedNamesKeepTheDialogOpenAndAddNothing)
{
    const NameRow rows[] = {
        { "empty", "", "Name cannot be empty." },
        { "taken", "Alpha", "The name is already in use." },
    };
    for (const NameRow& row : rows) {
        Field::InfoConfigList list = twoConfigs();
        Field::NewInfoConfigDlg dialog(nullptr, list);
        dialog.nameEdit->setText(QLatin1String(row.typed));
        // Made anew for each row and before OK is pressed, so that it holds just this row's
        // message box.
        Answers answers;
        dialog.on_okButton_clicked();
        ASSERT_EQ(answers.texts.size(), 1u) << row.name;
        EXPECT_EQ(answers.titles[0], "Invalid Name") << row.name;
        EXPECT_EQ(answers.texts[0], row.message) << row.name;
        // Still the three entries of twoConfigs().
        EXPECT_EQ(list.size(), 3u) << row.name;
        // 0 is what a QDialog starts with and also the value of Rejected, so the name has not been
        // accepted.
        EXPECT_EQ(dialog.result(), 0) << row.name;
    }
}

// An accepted name, the base to choose (empty for none) and the project template expected in the
// result.
struct AddRow {
    const char* name;
    const char* typed;
    const char* base;
    const char* projectTemplate;
};

TEST(NewInfoConfigDlg, AnAcceptedNameIsAppendedAsTypedFromTheDefaultsOrACopy)
{
    // "alpha" may stand beside "Alpha" because names are compared by letter case, and the blanks
    // around "Kitchen" are kept, unlike in the new-sketch dialog, which trims.
    const AddRow rows[] = {
        { "other letter case", "alpha", "", "" },
        { "blanks kept", "  Kitchen ", "", "" },
        { "copy of a base", "Copy", "Beta", "BetaPrj" },
    };
    for (const AddRow& row : rows) {
        Field::InfoConfigList list = twoConfigs();
        Field::NewInfoConfigDlg dialog(nullptr, list);
        dialog.nameEdit->setText(QLatin1String(row.typed));
        // An empty base finds the blank entry, row 0, and "Beta" finds row 2.
        dialog.configsCombo->setCurrentIndex(dialog.configsCombo->findText(QLatin1String(row.base)));
        Answers answers;
        dialog.on_okButton_clicked();
        EXPECT_TRUE(answers.texts.empty()) << row.name;
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << row.name;
        ASSERT_EQ(list.size(), 4u) << row.name;
        // The new configuration goes to the end, behind the unnamed one, so the earlier indexes
        // stay as they were.
        const Tqn::InfoConfig& made = *list.back();
        EXPECT_EQ(made.name(), QLatin1String(row.typed)) << row.name;
        EXPECT_EQ(text(made.projectTemplateName()), QLatin1String(row.projectTemplate)) << row.name;
        // A copy brings the logo of its base along, while a configuration made without a base has
        // none.
        EXPECT_EQ(text(made.logoName()), *row.base ? QStringLiteral("Shop.png") : QString()) << row.name;
        // The base is left as it was.
        EXPECT_EQ(list[1]->name(), QStringLiteral("Beta")) << row.name;
    }
}

TEST(NewInfoConfigDlg, CancelAddsNothing)
{
    Field::InfoConfigList list = twoConfigs();
    Field::NewInfoConfigDlg dialog(nullptr, list);
    // A name that OK would accept, so that only Cancel can be the reason nothing is added.
    dialog.nameEdit->setText(QStringLiteral("Fresh"));
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(list.size(), 3u);
}

} // namespace
