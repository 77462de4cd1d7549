#include "kit/MainWindow.h"
#include "kit/MsgBox.h"
#include "kit/ScreenCalib.h"
#include "kit/TracelonApp.h"
#include "kit/UserFieldsFrame.h"
#include "testsupport/TestSupport.h"

#include "base/text/Units.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace translations_test {

using namespace Kit;

const std::filesystem::path& languageFolder()
{
    static const std::filesystem::path folder = TqnTest::sourceRoot() / "field/kit/resources/lang";
    return folder;
}

// Every text the field folders ask for, in the context they ask in, has a finished Greek and
// Russian translation that keeps its place markers, line breaks and tags. A text added or
// reworded without its translations, or a class moved into a namespace (which renames its
// context), shows here with the file and line that asks for it.
TEST(FieldTranslations, EveryTextHasAGreekAndARussianTranslation)
{
    EXPECT_TRUE(TqnTest::pythonCheck(languageFolder() / "field_texts.py",
        { "--root", TqnTest::sourceRoot().string(), "check", (languageFolder() / "Greek.ts").string(),
            (languageFolder() / "Russian.ts").string() }));
}

// A message box's title is asked in a translation like its text: one written as a literal (or a
// QString made of one, or handed to a function of the file that passes it on as a box's title)
// would stay English under every language. Only the language loader's own boxes, shown when
// no translation could be loaded, keep theirs.
TEST(FieldTranslations, EveryMessageBoxTitleIsAskedInATranslation)
{
    EXPECT_TRUE(TqnTest::pythonCheck(
        languageFolder() / "field_texts.py", { "--root", TqnTest::sourceRoot().string(), "titles" }));
}

// The check itself, over a small tree of every form it follows: what it names, and nothing else.
TEST(FieldTranslations, TheTitleCheckNamesEveryEnglishTitleAndOnlyThose)
{
    const std::filesystem::path tree = TqnTest::sourceRoot() / "field/kit/tests/data/titles";
    const TqnTest::CheckerResult run = TqnTest::runChecker(
        { TqnTest::systemPython(), (languageFolder() / "field_texts.py").string(), "--root", tree.string(), "titles" });
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const char* const named[] = { "field/kit/Boxes.cpp:9: message box title 'Plain Literal'",
        "field/kit/Boxes.cpp:10: message box title 'Bare Literal'",
        "field/kit/Boxes.cpp:13: message box title 'Made Before'",
        "field/kit/Boxes.cpp:14: message box title 'Count %1'",
        "field/kit/Boxes.cpp:15: message box title 'Constructed'",
        "field/kit/Boxes.cpp:17: message box title 'Set Later'",
        "field/kit/Boxes.cpp:31: message box title 'Through A Wrapper'",
        "field/kit/Boxes.cpp:32: message box title 'Through Its Namespace'",
        "field/kit/TracelonApp.cpp:8: message box title 'Another Box'" };
    std::string expected;
    for (const char* line : named)
        expected += std::string(line) + " is not translated\n";
    EXPECT_EQ(run.output, expected);
}

// The check follows a context named by a character array of the file, as a form's lambda asks
// (the totals panel's labels), and names a context it cannot read instead of passing its texts
// by: over a small tree whose translation source holds one of four texts.
TEST(FieldTranslations, TheCheckReadsNamedContextsAndNamesUnreadableOnes)
{
    const std::filesystem::path tree = TqnTest::sourceRoot() / "field/kit/tests/data/contexts";
    const TqnTest::CheckerResult run
        = TqnTest::runChecker({ TqnTest::systemPython(), (languageFolder() / "field_texts.py").string(), "--root",
            tree.string(), "check", (tree / "Panel.ts").string() });
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output,
        "Panel.ts: 'Layer' is asked in the context elsewhere, which the scan cannot read (field/core/Panel.cpp:18)\n"
        "Panel.ts: no translation of PanelClass 'Pen' (field/core/Panel.cpp:11)\n"
        "Panel.ts: no translation of PanelClass 'Point' (field/core/Panel.cpp:12)\n");
}

// Each row: the context the code asks in at run time (a class's meta-object name where it is a
// class's tr()), one of its texts, and its translations as the kit loads them from the built-in
// ":/lang/" files. A text filed under another context than the one asked would stay English.
struct AskedRow {
    const char* name;
    const char* context;
    const char* source;
    const char* greek;
    const char* russian;
};

class AskedContexts : public testing::TestWithParam<AskedRow> { };

TEST_P(AskedContexts, TranslateWhereTheyAreAsked)
{
    const AskedRow& row = GetParam();
    QTranslator greek;
    QTranslator russian;
    ASSERT_TRUE(greek.load(QStringLiteral(":/lang/Greek")));
    ASSERT_TRUE(russian.load(QStringLiteral(":/lang/Russian")));
    EXPECT_EQ(greek.translate(row.context, row.source).toStdString(), row.greek);
    EXPECT_EQ(russian.translate(row.context, row.source).toStdString(), row.russian);
}

INSTANTIATE_TEST_SUITE_P(Rows, AskedContexts,
    testing::Values(AskedRow { "MessageBoxButton", MsgBox::staticMetaObject.className(), "Yes to all", "Ναι σε όλα",
                        "Да для всех" },
        AskedRow { "MainWindow", TracelonApplication::MainWindow::staticMetaObject.className(), "Flip Screen",
            "Αναστροφή οθόνης", "Перевернуть экран" },
        AskedRow { "ApplicationError", TracelonApplication::TracelonApp::staticMetaObject.className(),
            "We are sorry for any inconvenience.", "Ζητούμε συγγνώμη για την ταλαιπωρία.",
            "Приносим извинения за неудобства." },
        AskedRow { "ScreenCalibration", ScreenCalib::staticMetaObject.className(),
            "Press the indicated cross before the timer runs out",
            "Πατήστε τον σταυρό της ένδειξης πριν λήξει ο χρόνος",
            "Нажмите на указанный крестик, пока не истекло время" },
        AskedRow { "InfoItemsWithMarker", UserFieldsFrame::staticMetaObject.className(),
            "A maximum of %1 Info Items can be created.", "Μπορούν να δημιουργηθούν έως %1 στοιχεία πληροφοριών.",
            "Можно создать не более %1 информационных полей." },
        AskedRow {
            "WrapperContext", "UsbMountDlgClass", "Mount USB Disk", "Προσάρτηση δίσκου USB", "Подключить USB-диск" },
        AskedRow { "KeyboardFromBefore", "KeyboardDlgClass", "Done", "Τέλος", "Готово" },
        AskedRow { "BoxTitle", "MsrAttrFrame", "Save Failed", "Η αποθήκευση απέτυχε", "Ошибка сохранения" },
        AskedRow { "FormThroughALambda", "TotalsPanelClass", "Compensation", "Αντιστάθμιση", "Компенсация" },
        AskedRow { "MeasurementWriter", "MsrFile", "Cannot write measurement file '%1': %2",
            "Δεν είναι δυνατή η εγγραφή του αρχείου μέτρησης '%1': %2",
            "Не удаётся записать файл измерения '%1': %2" }),
    [](const testing::TestParamInfo<AskedRow>& row) { return std::string(row.param.name); });

// The unit name written beside lengths (a field's unit label, a measured distance) follows the
// program's language like the unit's long name in Setup: "inch" stayed English in Greek.
TEST(UnitTranslations, TheInchBesideAValueFollowsTheLanguage)
{
    QTranslator program;
    QCoreApplication::installTranslator(&program);
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("Greek")));
    EXPECT_EQ(Tqn::unitName(3).toStdString(), "ίντσες");
    EXPECT_EQ(Tqn::unitLongName(3).toStdString(), "Ίντσες");
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("Russian")));
    EXPECT_EQ(Tqn::unitName(3).toStdString(), "дюйм");
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("English")));
    EXPECT_EQ(Tqn::unitName(3).toStdString(), "inch");
    QCoreApplication::removeTranslator(&program);
}

// Qt's own texts, those of the file dialogs among them, follow the program's language where the
// system holds Qt's translations for it (Russian), stay English where it has none (Greek), and
// go back to English with the program.
TEST(QtTranslations, FollowTheProgramsLanguageWhereTheSystemHasThem)
{
    const auto qtText = [] { return QCoreApplication::translate("QFileDialog", "&Save").toStdString(); };
    QTranslator program;
    QCoreApplication::installTranslator(&program);
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("Russian")));
    EXPECT_EQ(qtText(), "&Сохранить");
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("Greek")));
    EXPECT_EQ(qtText(), "&Save") << "Debian ships no Greek translation of Qt's widgets";
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("Russian")));
    ASSERT_TRUE(TracelonApplication::installLanguage(program, QStringLiteral("English")));
    EXPECT_EQ(qtText(), "&Save");
    QCoreApplication::removeTranslator(&program);
}

} // namespace translations_test
} // namespace
