#include "testsupport/TestSupport.h"

#include "workshop/core/HostSettings.h"
#include "workshop/core/PasswordDialog.h"
#include "workshop/shell/GeneralSettingsWidget.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/shell/SelectLanguageDialog.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/SoftwareUpdateDialog.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {
namespace translations_test {

using namespace Host;

// The translations as the build ships them beside the program.
QDir shippedFolder()
{
    return QDir(QStringLiteral(TQN_LANGUAGE_DIR));
}

TEST(ShippedTranslations, TheSourcesAreComplete)
{
    const std::filesystem::path shell = TqnTest::sourceRoot() / "workshop/shell";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shell / "language")) {
        if (entry.path().extension() != ".ts")
            continue;
        EXPECT_TRUE(TqnTest::pythonCheck(shell / "tests/check_translations.py", { entry.path().string() }))
            << entry.path();
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

TEST(ShippedTranslations, TheFirstStartOffersEnglishAndGerman)
{
    SelectLanguageDialog dialog(shippedFolder());
    ASSERT_GE(dialog.buttonCount(), 2);
    QStringList texts;
    for (const QCommandLinkButton* button : dialog.findChildren<QCommandLinkButton*>())
        texts << button->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Start the Dravik Corvane in English")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Dravik Corvane auf Deutsch starten"))) << texts.join('|').toStdString();
}

// Each row: the context a class asks in at run time and one of its texts. A text marked
// under another context than the one that asks for it would never show translated.
struct AskedRow {
    const char* name;
    const char* context;
    const char* source;
    const char* german;
};

class AskedContexts : public testing::TestWithParam<AskedRow> { };

TEST_P(AskedContexts, TranslateWhereTheyAreAsked)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    EXPECT_EQ(german.translate(GetParam().context, GetParam().source).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(Rows, AskedContexts,
    testing::Values(AskedRow { "MainWindow", TracelonHost::staticMetaObject.className(), "Settings", "Einstellungen" },
        AskedRow { "ModuleCaption", TracelonHost::staticMetaObject.className(), "Draw", "Zeichnen" },
        AskedRow { "ModuleDescription", TracelonHost::staticMetaObject.className(), "Fit pieces on a slab.",
            "Teile auf einer Platte anordnen." },
        AskedRow { "SettingsDialog", SettingsDialog::staticMetaObject.className(), "Modules", "Module" },
        AskedRow { "GeneralPage", GeneralSettingsWidget::staticMetaObject.className(), "Units", "Einheiten" },
        AskedRow { "HelpWindow", HelpDialog::staticMetaObject.className(), "Contents", "Inhalt" },
        AskedRow { "Password", PasswordDialog::staticMetaObject.className(), "Password:", "Kennwort:" },
        AskedRow { "LanguageButton", "SetLanguage", "Start the Dravik Corvane in <language>",
            "Dravik Corvane auf Deutsch starten" },
        AskedRow { "Wizard", "FirstRunWizard", "Welcome", "Willkommen" },
        AskedRow { "WizardLocations", "FileLocationWizardPage", "Slab list location", "Ablage der Plattenliste" },
        AskedRow { "UpdateCheck", "ServerConnection", "The software is up to date.",
            "Die Software ist auf dem neuesten Stand." },
        AskedRow { "UpdateForm", "SoftwareUpdateDialog", "Don't show again", "Nicht mehr anzeigen" },
        AskedRow { "UpdateStatus", Tqn::SoftwareUpdateDialog::staticMetaObject.className(), "Ready to install",
            "Bereit zur Installation" }),
    [](const testing::TestParamInfo<AskedRow>& row) { return std::string(row.param.name); });

TEST(ShippedTranslations, TheMainWindowSpeaksGerman)
{
    HostSettings().clear();
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QCoreApplication::installTranslator(&german);
    QStringList captions;
    {
        WorkshopHooks hooks;
        TracelonHost window(QString(), hooks);
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            captions << button->text().simplified().toUpper();
    }
    QCoreApplication::removeTranslator(&german);
    HostSettings().clear();
    EXPECT_TRUE(captions.contains(QStringLiteral("VERSCHACHTELN"))) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("BIBLIOTHEK"))) << captions.join('|').toStdString();
}

} // namespace translations_test
} // namespace
