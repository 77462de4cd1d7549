/*
 * Checks that SelectLanguageDialog offers English plus one button for each translation file that
 * loads, that its image grows with the number of buttons, and that a click reports the language
 * chosen. The table rows fill temporary folders with good and damaged files, while the last test
 * reads the test data folder.
 */
#include "testsupport/TestSupport.h"

#include "workshop/shell/SelectLanguageDialog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPixmap>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
namespace language_dialog_test {

using Workshop::SelectLanguageDialog;

struct LanguageRow {
    const char* name;
    int goodFiles;
    int damagedFiles;
    int buttons;
    int fifths;
};

class LanguageDialog : public testing::TestWithParam<LanguageRow> { };

// Rounds twice, first one fifth and then its multiple. For a width of 502, one fifth is 100 and
// three fifths are 300, where rounding once would give 301.
QSize expectedImage(int fifths)
{
    const QPixmap splash(QStringLiteral(":/images/splashscreen.png"));
    auto r = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    return { r(r(splash.width() / 5.0) * fifths), r(r(splash.height() / 5.0) * fifths) };
}

TEST_P(LanguageDialog, OneButtonPerLoadableFile)
{
    TqnTest::TempDir folder;
    const QDir dir(QString::fromStdString(folder.path().string()));
    for (int i = 0; i < GetParam().goodFiles; ++i)
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(TQN_TEST_DATA_DIR "/Deutsch.qm"), dir.filePath(QStringLiteral("Lang%1.qm").arg(i))));
    for (int i = 0; i < GetParam().damagedFiles; ++i) {
        QFile f(dir.filePath(QStringLiteral("Damaged%1.qm").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no translation file");
    }
    SelectLanguageDialog dialog(dir);
    EXPECT_EQ(dialog.buttonCount(), GetParam().buttons);
    EXPECT_EQ(dialog.findChildren<QCommandLinkButton*>().size(), GetParam().buttons);
    EXPECT_EQ(dialog.imageLabel()->size(), expectedImage(GetParam().fifths));
}

// The button count includes English, so one good and one damaged file give two. The image steps
// from two to three fifths between seven and eight buttons.
INSTANTIATE_TEST_SUITE_P(Rows, LanguageDialog,
    testing::Values(LanguageRow { "NoFiles", 0, 0, 1, 2 }, LanguageRow { "OneDamaged", 1, 1, 2, 2 },
        LanguageRow { "SixFiles", 6, 0, 7, 2 }, LanguageRow { "SevenFiles", 7, 0, 8, 3 },
        LanguageRow { "EightFiles", 8, 0, 9, 3 }),
    [](const testing::TestParamInfo<LanguageRow>& row) { return std::string(row.param.name); });

TEST(LanguageDialogButtons, TranslatedLabelAndNamesOfTheChoice)
{
    SelectLanguageDialog dialog(QDir(QStringLiteral(TQN_TEST_DATA_DIR)));
    const auto buttons = dialog.findChildren<QCommandLinkButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // English comes first, and each button carries its text in its own language.
    EXPECT_EQ(buttons[0]->text().toStdString(), "Start the Dravik Corvane in English");
    EXPECT_EQ(buttons[1]->text().toStdString(), "Dravik Corvane auf Deutsch starten");
    buttons[1]->click();
    EXPECT_EQ(dialog.selectedLanguage().toStdString(), "Deutsch");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    SelectLanguageDialog second(QDir(QStringLiteral(TQN_TEST_DATA_DIR)));
    second.findChildren<QCommandLinkButton*>()[0]->click();
    // English is reported as an empty name, yet the dialog is accepted, so an empty name alone
    // does not mean that it was cancelled.
    EXPECT_TRUE(second.selectedLanguage().isEmpty());
    EXPECT_EQ(second.result(), QDialog::Accepted);
}

} // namespace language_dialog_test
} // namespace
