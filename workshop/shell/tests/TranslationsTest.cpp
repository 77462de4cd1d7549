/*
 * Tests the program's translations from two sides: the editable .ts sources in the source tree,
 * and the compiled Deutsch.qm in the folder the build names. The source checks hand files to
 * Python scripts and lupdate and judge the exit code, the output or the file left behind. The
 * German checks either ask a loaded translator directly for a context and text, or install it on
 * the application and read what the program's own functions and widgets then show. An installed
 * translator is state shared by the whole test process, so it is removed again before results are
 * compared. The tables of rows become one test each, named by the row.
 */
#include "testsupport/TestSupport.h"

#include "base/Result.h"
#include "base/files/FileTypes.h"
#include "widgets/editors/ValueEdit.h"
#include "widgets/filters/FilterCheckListWidget.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/shell/GeneralSettingsWidget.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/shell/SelectLanguageDialog.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/SoftwareUpdateDialog.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTranslator>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace translations_test {

using namespace Workshop;

// The translations as the build ships them beside the program.
QDir shippedFolder()
{
    // QStringLiteral accepts nothing but a string literal, so TQN_LANGUAGE_DIR has to expand to
    // one, quotes included.
    return QDir(QStringLiteral(TQN_LANGUAGE_DIR));
}

// Hands each .ts file to the script on its own and goes on after a failure, so one run reports
// every language that falls short.
TEST(ShippedTranslations, TheSourcesAreComplete)
{
    const std::filesystem::path shell = TqnTest::sourceRoot() / "workshop/shell";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shell / "language")) {
        // The extension includes its dot: Deutsch.ts gives ".ts" and is checked, while
        // update_translations.py in the same folder gives ".py" and is passed over.
        if (entry.path().extension() != ".ts")
            continue;
        EXPECT_TRUE(TqnTest::pythonCheck(shell / "tests/check_translations.py", { entry.path().string() }))
            << entry.path();
        ++checked;
    }
    // A loop that met no .ts file would pass without having checked anything; this floor turns an
    // emptied or moved folder into a failure.
    EXPECT_GE(checked, 1);
}

// The sources hold every text of the folders the workshop shows and nothing else: the update
// over a copy leaves it as shipped. A text added or changed without its translation, or a
// folder's texts left out, shows here as the difference.
TEST(ShippedTranslations, HoldTheTextsOfTheProgram)
{
    const std::filesystem::path language = TqnTest::sourceRoot() / "workshop/shell/language";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(language)) {
        if (entry.path().extension() != ".ts")
            continue;
        // A fresh folder for each language, gone at the end of the round, so no copy meets the
        // leavings of an earlier one.
        TqnTest::TempDir dir;
        const std::filesystem::path copy = dir.file(entry.path().filename().string());
        // The script rewrites the file it is given. Working on a copy leaves the shipped source as
        // it was, to serve below as the expected text.
        std::filesystem::copy_file(entry.path(), copy);
        // A failed update ends the test here, since a copy the script did not finish would only
        // give a misleading difference.
        ASSERT_TRUE(TqnTest::pythonCheck(language / "update_translations.py",
            { "--lupdate", TQN_LUPDATE, "--root", TqnTest::sourceRoot().string(), copy.string() }));
        const std::vector<unsigned char> updated = TqnTest::readFileBytes(copy);
        // The shipped file itself is the golden one, so an update that alters anything in the
        // copy, be it a text added or one dropped, fails the comparison.
        EXPECT_TRUE(TqnTest::matchesGolden(std::string(updated.begin(), updated.end()), entry.path()));
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

// lupdate reads a text only where the code marks it with a literal in a form it knows; a text
// handed to a function or macro of the program's own never reaches the sources.
TEST(ShippedTranslations, EveryMarkedTextIsOneLupdateReads)
{
    const std::filesystem::path root = TqnTest::sourceRoot();
    // With --root the script goes over the source tree; the MarkedTexts tests below run the same
    // script on single small files to prove that its verdicts agree with lupdate's.
    EXPECT_TRUE(TqnTest::pythonCheck(root / "workshop/shell/tests/check_marked_texts.py", { "--root", root.string() }));
}

// Each row: a source, the context its code asks for "Save" in at run time, and what the checker
// says of it (empty: nothing). lupdate runs over the same source: the checker speaks exactly
// when lupdate leaves the text out of the context that asks for it.
struct MarkRow {
    // Ends up as the last part of the test's name, so it must be unique among the rows and hold
    // only letters, digits and underscores, as googletest demands.
    const char* name;
    // C++ text that is written to a file and read by the checker and lupdate. It is never
    // compiled, so it needs neither includes nor complete declarations.
    const char* source;
    const char* asked;
    // A part of the checker's message, looked for anywhere in its output. Whether it is empty
    // decides both halves of the test: the exit code expected of the checker and whether lupdate
    // must have found the text.
    const char* fault;
};

// Adds nothing to the base; it gives TEST_P and the table of rows a common name to meet under.
class MarkedTexts : public testing::TestWithParam<MarkRow> { };

// The (context, source) pairs of a translation source.
std::set<std::pair<std::string, std::string>> messagesOf(const std::filesystem::path& ts)
{
    // A set, so a text listed twice in one context counts once and count() below can only be 0 or
    // 1.
    std::set<std::pair<std::string, std::string>> messages;
    QFile file(QString::fromStdString(ts.string()));
    // A file that cannot be opened gives the same empty set as one without messages, so a caller
    // has to make sure first that the file was written.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    std::string context;
    // atEnd() also turns true after a parse error, so broken XML ends the loop with the messages
    // read up to there.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // In a .ts file a context's name stands before its messages. The name is therefore kept
        // and paired with each source that follows until the next name: "Frame" and then "Save"
        // give the pair (Frame, Save).
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText().toStdString();
        else if (xml.name() == QLatin1String("source"))
            messages.emplace(context, xml.readElementText().toStdString());
    }
    return messages;
}

// Runs the checker and lupdate over the same fixture and requires opposite outcomes: where lupdate
// files "Save" under the asked context the checker is silent, and where it does not the checker
// names the fault.
TEST_P(MarkedTexts, AreFoundWhereLupdateMissesThem)
{
    TqnTest::TempDir dir;
    const std::filesystem::path source = dir.file("fixture.cpp");
    // The row's raw string begins with a line break, so the fixture's first line is blank and its
    // code starts on the second.
    const std::string text = GetParam().source;
    TqnTest::writeFileBytes(source, text.data(), text.size());

    // Unlike pythonCheck, which only tells pass from fail here, this gives the exit code and the
    // output, and both are needed below.
    const TqnTest::CheckerResult checked = TqnTest::runChecker({ TqnTest::systemPython(),
        (TqnTest::sourceRoot() / "workshop/shell/tests/check_marked_texts.py").string(), source.string() });
    const std::string fault = GetParam().fault;
    if (fault.empty()) {
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
    }
    else {
        // Python also exits with 1 when a script dies of an uncaught exception. The exit code
        // alone would take that for a found fault, so the output must name the fixture and the
        // expected message as well.
        EXPECT_EQ(checked.exitCode, 1) << checked.output;
        EXPECT_NE(checked.output.find("fixture.cpp:"), std::string::npos) << checked.output;
        EXPECT_NE(checked.output.find(fault), std::string::npos) << checked.output;
    }

    // The file does not exist before this run, so whatever messages it holds come from this
    // fixture alone.
    const std::filesystem::path ts = dir.file("fixture.ts");
    const TqnTest::CheckerResult updated
        = TqnTest::runChecker({ TQN_LUPDATE, "-silent", source.string(), "-ts", ts.string() });
    // This must stop the test: without a written file messagesOf gives an empty set, which a row
    // with a fault would take for the expected miss.
    ASSERT_EQ(updated.exitCode, 0) << updated.output;
    // Both sides are truth values that must agree. For MarkedWhereItStands the pair (Frame, Save)
    // is there and the fault is empty: true and true. For MarkedUnderAnotherContext lupdate files
    // (Dialog, Save), so (Frame, Save) counts 0 while the fault is not empty: false and false.
    EXPECT_EQ(messagesOf(ts).count({ GetParam().asked, "Save" }) == 1, fault.empty()) << GetParam().asked;
}

// The first eight rows hide the text from lupdate or file it under the wrong context; the last
// four are their sound counterparts and guard against false alarms. The two rows with a tr of
// their own show the rule: lupdate files the text under the enclosing namespace, Module, so the
// wrapper passes if it asks in "Module" and fails if it asks in "Frame". The painter row makes
// sure that a translate() taking numbers is not mistaken for a text.
INSTANTIATE_TEST_SUITE_P(Rows, MarkedTexts,
    testing::Values(MarkRow { "LiteralToALocalMacro", R"(
#define FRAME_TEXT(text) QT_TRANSLATE_NOOP("Frame", text)
const char* const kSave = FRAME_TEXT("Save");
QString saveText() { return QCoreApplication::translate("Frame", kSave); }
)",
                        "Frame", "'Save' is handed to FRAME_TEXT" },
        MarkRow { "LiteralToAWrapper", R"(
namespace {
QString frameText(const char* text) { return QCoreApplication::translate("Frame", text); }
}
QString saveText() { return frameText("Save"); }
)",
            "Frame", "'Save' is handed to frameText" },
        MarkRow { "LiteralThroughTwoWrappers", R"(
QString frameText(const char* text) { return QCoreApplication::translate("Frame", text); }
QString buttonText(const char* caption) { return frameText(caption); }
QString saveText() { return buttonText("Save"); }
)",
            "Frame", "'Save' is handed to buttonText" },
        MarkRow { "LiteralToALambda", R"(
QString saveText()
{
    const auto text = [](const char* source) { return QCoreApplication::translate("Frame", source); };
    return text("Save");
}
)",
            "Frame", "'Save' is handed to text" },
        MarkRow { "ContextInAVariable", R"(
QString saveText()
{
    const char* context = "Frame";
    return QCoreApplication::translate(context, "Save");
}
)",
            "Frame", "'Save' is translated under a context that is no literal" },
        MarkRow { "ContextHandedIn", R"(
QString saveText(const char* context) { return QCoreApplication::translate(context, "Save"); }
QString frameSave() { return saveText("Frame"); }
)",
            "Frame", "'Save' is translated under a context that is no literal" },
        MarkRow { "MarkedUnderAnotherContext", R"(
QString frameText(const char* text) { return QCoreApplication::translate("Frame", text); }
QString saveText() { return frameText(QT_TRANSLATE_NOOP("Dialog", "Save")); }
)",
            "Frame", "'Save' is marked in 'Dialog', but frameText asks for it in 'Frame'" },
        MarkRow { "TrOfAnotherContextThanItsNamespace", R"(
namespace Module {
namespace {
QString tr(const char* text) { return QCoreApplication::translate("Frame", text); }
}
QString saveText() { return tr("Save"); }
}
)",
            "Frame", "'Save' is handed to tr, which asks for it in 'Frame'" },
        MarkRow { "MarkedWhereItStands", R"(
QString frameText(const char* text) { return QCoreApplication::translate("Frame", text); }
QString saveText() { return frameText(QT_TRANSLATE_NOOP("Frame", "Save")); }
)",
            "Frame", "" },
        MarkRow { "TextFromAMarkedTable", R"(
const char* const kTexts[] = { QT_TRANSLATE_NOOP("Frame", "Save") };
QString frameText(const char* text) { return QCoreApplication::translate("Frame", text); }
QString saveText() { return frameText(kTexts[0]); }
)",
            "Frame", "" },
        MarkRow { "TrOfItsNamespace", R"(
namespace Module {
namespace {
QString tr(const char* text) { return QCoreApplication::translate("Module", text); }
}
QString saveText() { return tr("Save"); }
}
)",
            "Module", "" },
        MarkRow { "LiteralContextBesideAPainter", R"(
QString saveText(QPainter& painter)
{
    painter.translate(1.0, 2.0);
    return QCoreApplication::translate("Frame", "Save");
}
)",
            "Frame", "" }),
    [](const testing::TestParamInfo<MarkRow>& row) { return std::string(row.param.name); });

TEST(ShippedTranslations, TheFirstStartOffersEnglishAndGerman)
{
    // The test installs no translator, so the German caption has to appear while the application
    // itself still speaks its source language.
    SelectLanguageDialog dialog(shippedFolder());
    // A lower bound, so that a further language in the folder does not break the test.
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
    // Compared exactly, namespaces included: "SoftwareUpdateDialog" and the class of that name in
    // Tqn are two contexts with a row each. Rows that take className() follow a renamed class by
    // themselves; a context spelled out as a literal has to be changed by hand.
    const char* context;
    // Has to match the program's text character for character, with its line breaks and its %1
    // places, since it is the key the translator looks up.
    const char* source;
    const char* german;
};

class AskedContexts : public testing::TestWithParam<AskedRow> { };

// Asks the translator directly instead of installing it. QCoreApplication::translate falls back to
// the English text when nothing is found, whereas QTranslator::translate gives a null string, so a
// missing entry compares as empty and fails clearly.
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
            "Bereit zur Installation" },
        AskedRow { "ExplorerFrame", "ExplorerModule::ExplorerFrame", "New Measurement", "Neue Messung" },
        AskedRow { "ExplorerFileType", "ExplorerModule", "Nesting", "Verschachtelung" },
        AskedRow { "ExplorerMessage", "ExplorerModule",
            "File \"%1\" of project \"%2\" already exists.\nDo you want to replace it?",
            "Die Datei „%1“ im Projekt „%2“ ist bereits vorhanden.\nMöchten Sie sie ersetzen?" },
        AskedRow { "LibraryDialog", "LibraryModule::SelectLibraryItemDialog", "Shapes", "Formen" },
        AskedRow { "LibraryField", "LibraryDatabase", "Price Group", "Preisgruppe" },
        AskedRow { "LibraryProperty", "getProfilePropertyName", "Length price", "Längenpreis" },
        AskedRow {
            "MeasureFrame", "TracelonModule::TracelonSDFrame", "Import from Tracelon", "Vom Tracelon importieren" },
        AskedRow { "MeasureImport", "TracelonModule::ImportDlg",
            "The Tracelon has not responded for %1 seconds.\nAbort import?",
            "Das Tracelon hat seit %1 Sekunden nicht geantwortet.\nImport abbrechen?" },
        AskedRow { "ZoomTips", "Shapes2DZoomWidget", "Fit to screen", "An Fenster anpassen" },
        AskedRow {
            "FieldsForm", "FieldsWidget", "The field '%1' is required.", "Das Feld „%1“ muss ausgefüllt werden." },
        // lupdate names this context without its namespace; the update puts it back.
        AskedRow { "ValueEdit", Tqn::ValueEdit::staticMetaObject.className(), "Enter a value larger than %1.",
            "Geben Sie einen Wert größer als %1 ein." },
        AskedRow { "CheckList", Tqn::FilterBoolWidget::staticMetaObject.className(), "Yes", "Ja" },
        AskedRow { "LibraryToolbar", "LibraryModule::LibraryFrame", "Add\nmany", "Mehrere\nanlegen" },
        AskedRow { "LibraryToolTip", "LibraryModule::LibraryFrame", "Make changes to the library",
            "Änderungen an der Bibliothek vornehmen" },
        AskedRow { "SlabField", "getSlabPropertyName", "Slab Price", "Plattenpreis" },
        AskedRow { "SlabStatus", "getSlabStatusString", "Reserved", "Reserviert" },
        AskedRow { "SlabListSearch", "SlabInventoryModule::SlabListWidget", "File:", "Datei:" },
        AskedRow { "SlabListLocation", "SlabListPathWidget", "Use my own slab list (not shared)",
            "Eigene Plattenliste verwenden (nicht gemeinsam)" },
        AskedRow { "NestingFailure", "Tqn::Nesting", "Missing element %1", "Element %1 fehlt" },
        AskedRow {
            "SlabWizardDefectsStep", "SlabInventoryModule::CreateSlabDialog", "Mark defects", "Fehlstellen markieren" },
        AskedRow { "SlabStockDefects", "SlabInventoryModule::SlabDetailsWidget", "Edit defects...",
            "Fehlstellen bearbeiten..." },
        // The currency chooser of the settings and the first-run wizard read "European Euro".
        AskedRow { "CurrencyName", "Currencies", "European Euro", "Euro" }),
    [](const testing::TestParamInfo<AskedRow>& row) { return std::string(row.param.name); });

// A text asked with a disambiguation is found only under it.
TEST(ShippedTranslations, TheEmptyEntryOfACheckListIsTranslatedUnderItsDisambiguation)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    // emptyLabel() takes no translator and can only find the German text through the application,
    // hence the install around this one call.
    QCoreApplication::installTranslator(&german);
    const QString label = Tqn::FilterCheckListWidget::emptyLabel();
    // Taken out before the comparison, so that the tests that follow start without German whatever
    // the result is.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(label, QStringLiteral("(leer)"));
    // The second look-up spells out context, text and disambiguation, which separates a missing
    // entry from a label that asks with the wrong key.
    EXPECT_EQ(german.translate(
                  Tqn::FilterCheckListWidget::staticMetaObject.className(), "(empty)", "indicates an empty text item"),
        QStringLiteral("(leer)"));
}

// A slab's defects have one German name wherever the slab stock, its wizard and the nesting
// settings speak of them (a DXF layer's name apart, which its own rules spell).
TEST(ShippedTranslations, ASlabsDefectsAreFehlstellenEverywhere)
{
    // Reads the .ts source and not the compiled file, because the test has to walk through all
    // messages with their English text and comment, not look up known ones.
    QFile file(QString::fromStdString((TqnTest::sourceRoot() / "workshop/shell/language/Deutsch.ts").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    QString comment;
    int checked = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Not every message has a comment. Without clearing, a "DXF layer" comment would stick to
        // the messages after it and exempt them from the check.
        if (xml.name() == QLatin1String("message")) {
            source.clear();
            comment.clear();
        }
        else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        }
        else if (xml.name() == QLatin1String("comment")) {
            comment = xml.readElementText();
        }
        else if (xml.name() == QLatin1String("translation")) {
            // The translation stands last of the three in a message, so source and comment already
            // belong to it when it is read.
            const QString german = xml.readElementText();
            // "Mark defects" is checked, in whatever case the word is written; a source without
            // the word, or one whose comment speaks of a DXF layer, is left alone and not counted.
            if (!source.contains(QLatin1String("defect"), Qt::CaseInsensitive)
                || comment.contains(QLatin1String("DXF layer")))
                continue;
            // Ignoring case lets the word stand inside a compound, where German writes it small.
            // "Fehlstellen markieren" passes as the plural contains the singular.
            EXPECT_TRUE(german.contains(QLatin1String("Fehlstelle"), Qt::CaseInsensitive)) << german.toStdString();
            EXPECT_FALSE(german.contains(QLatin1String("Fehler")) || german.contains(QLatin1String("Defekt")))
                << german.toStdString();
            ++checked;
        }
    }
    // A parse error ends the loop early and would leave the rest of the file unchecked without a
    // word. readElementText also raises an error when it meets a child element where it expects
    // plain text.
    EXPECT_FALSE(xml.hasError());
    // Keeps the test from passing on a handful of messages if the sources stop saying "defect" or
    // the filter above grows too wide.
    EXPECT_GE(checked, 10);
}

// The line a module puts above the reason of a file that broke off reads in the program's language.
TEST(ShippedTranslations, TheDamagedFileLineSpeaksGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QCoreApplication::installTranslator(&german);
    // The caller's line goes on top as it was handed in, and the raw reason "bad allocation" gives
    // way to the translated sentence. The message is built while German is installed; only the
    // finished string is compared later.
    const QString shown = Tqn::Failure(QStringLiteral("bad allocation")).under(QStringLiteral("Cannot open.")).message;
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(shown.toStdString(), "Cannot open.\nDie Datei ist beschädigt oder unvollständig.");
}

// The kinds of file in the words the quote's "Source files" field (and so its PDF) writes
// beside each file: "prof1 (Zeichnung)".
TEST(ShippedTranslations, TheFileKindsSpeakGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QCoreApplication::installTranslator(&german);
    // The three names are fetched together while German is installed and compared after it is
    // gone, so a wrong one cannot leave the translator behind.
    const QString drawing = Tqn::fileTypeDisplayName(Tqn::FileKind::DrawingFile);
    const QString nesting = Tqn::fileTypeDisplayName(Tqn::FileKind::Nesting);
    const QString measurement = Tqn::fileTypeDisplayName(Tqn::FileKind::Measurement);
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(drawing, QStringLiteral("Zeichnung"));
    EXPECT_EQ(nesting, QStringLiteral("Verschachtelung"));
    EXPECT_EQ(measurement, QStringLiteral("Messung"));
}

TEST(ShippedTranslations, TheFieldTypesSpeakGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QCoreApplication::installTranslator(&german);
    // The types are asked for by bare number: 0 has to read as yes/no and 17 as image, so
    // renumbering them shows here too.
    const QString yesNo = Tqn::propertyTypeName(0);
    const QString image = Tqn::propertyTypeName(17);
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(yesNo, QStringLiteral("Ja/Nein"));
    EXPECT_EQ(image, QStringLiteral("Bild"));
}

// Qt's own texts follow the program's language: the wizard's buttons, the message boxes' and
// the file dialog's.
struct QtTextRow {
    const char* name;
    // The context under which Qt itself asks for the text, not a class of the program.
    const char* context;
    // The & that marks the shortcut key is part of the key and of the translation, and may sit on
    // another letter there: "&Finish" becomes "Ab&schließen".
    const char* source;
    const char* german;
};

class QtTexts : public testing::TestWithParam<QtTextRow> { };

TEST_P(QtTexts, SpeakTheProgramsLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QTranslator qt;
    // The program's translator goes in as the second argument to tell which language is wanted;
    // Qt's texts for it land in the first. On failure the message shows the folder they were
    // expected in.
    ASSERT_TRUE(loadQtTranslation(qt, german)) << qtTranslationFolder().toStdString();
    EXPECT_EQ(qt.translate(GetParam().context, GetParam().source).toStdString(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(Rows, QtTexts,
    testing::Values(QtTextRow { "WizardBack", "QWizard", "< &Back", "< &Zurück" },
        QtTextRow { "WizardNext", "QWizard", "&Next >", "&Weiter >" },
        QtTextRow { "WizardFinish", "QWizard", "&Finish", "Ab&schließen" },
        QtTextRow { "BoxYes", "QPlatformTheme", "&Yes", "&Ja" },
        QtTextRow { "BoxNo", "QPlatformTheme", "&No", "&Nein" },
        QtTextRow { "BoxCancel", "QPlatformTheme", "Cancel", "Abbrechen" },
        QtTextRow { "FileDialog", "QFileDialog", "Look in:", "Suchen in:" }),
    [](const testing::TestParamInfo<QtTextRow>& row) { return std::string(row.param.name); });

// Walks one translator through filled, emptied, filled again and emptied again, since the point is
// that no German of an earlier language stays behind.
TEST(QtTranslation, EnglishOrALanguageQtLacksLeavesQtsOwnTexts)
{
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QTranslator qt;
    ASSERT_TRUE(loadQtTranslation(qt, german));
    // Without something loaded here, finding the translator empty below would prove nothing.
    ASSERT_FALSE(qt.isEmpty());
    // A translator without texts stands for English, the language of the sources. That counts as
    // success, with nothing loaded.
    EXPECT_TRUE(loadQtTranslation(qt, QTranslator()));
    EXPECT_TRUE(qt.isEmpty());

    // Filled once more, so that the failing call below also has old texts to drop.
    ASSERT_TRUE(loadQtTranslation(qt, german));
    TqnTest::TempDir noQt;
    // An empty folder stands in for a language Qt has no file for: the call reports false, and the
    // translator must still end up empty rather than keep the German texts.
    EXPECT_FALSE(loadQtTranslation(qt, german, QString::fromStdString(noQt.path().string())));
    EXPECT_TRUE(qt.isEmpty());
}

TEST(ShippedTranslations, TheWizardsButtonsSpeakGerman)
{
    // The settings outlast a single test, so they are cleared before the wizard reads them and
    // again at the end for the tests that follow.
    HostSettings().clear();
    QTranslator qt;
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    ASSERT_TRUE(loadQtTranslation(qt, german));
    // Qt asks the translator installed last first, so this order lets the program's own texts win
    // over Qt's wherever both know one.
    QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&german);
    QStringList texts;
    {
        // Lives only within this block: it is destroyed while both translators are still
        // installed, and before the settings are cleared for the last time.
        FirstRunWizard wizard;
        for (const QWizard::WizardButton button :
            { QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton })
            texts << wizard.button(button)->text();
    }
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::removeTranslator(&qt);
    HostSettings().clear();
    // The texts stand in the order asked for: back, next, finish, cancel. The last reads
    // "Beenden", not the "Abbrechen" of the message boxes in the rows above.
    EXPECT_EQ(texts.join(u'|').toStdString(), "< &Zurück|&Weiter >|Ab&schließen|Beenden");
}

TEST(ShippedTranslations, TheMainWindowSpeaksGerman)
{
    HostSettings().clear();
    QTranslator german;
    ASSERT_TRUE(german.load(shippedFolder().filePath(QStringLiteral("Deutsch.qm"))));
    QCoreApplication::installTranslator(&german);
    QStringList captions;
    {
        // Declared before the window and therefore destroyed after it, so the hooks handed in stay
        // valid for the window's whole life.
        WorkshopHooks hooks;
        TracelonHost window(QString(), hooks);
        // Captions may be broken over lines and differ in case. simplified() turns each run of
        // white space into one blank and toUpper() evens out the case, so "Verschachteln" is found
        // as "VERSCHACHTELN".
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            captions << button->text().simplified().toUpper();
    }
    QCoreApplication::removeTranslator(&german);
    HostSettings().clear();
    // Only two module captions are looked for, so other buttons may come and go; a failure prints
    // every caption found.
    EXPECT_TRUE(captions.contains(QStringLiteral("VERSCHACHTELN"))) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("BIBLIOTHEK"))) << captions.join('|').toStdString();
}

} // namespace translations_test
} // namespace
