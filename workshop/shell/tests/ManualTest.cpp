/*
 * Checks the help manual from registration to display: which .rcc file of a folder becomes the
 * manual, what the built manuals hold, the disclaimer text taken from them and the welcome window.
 * A registered manual appears under :/help in Qt's resource system, which the whole process
 * shares, so a test keeps a guard object alive while it reads, and the guard removes the manual
 * afterwards. The wizard and welcome tests also share the host settings and clear them before and
 * after. Welcome windows block their caller, so a timer started beforehand notes and closes them.
 */
#include "testsupport/TestSupport.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace manual_test {

using namespace Workshop;

// A manual registered for one test and gone after it, so that tests never see each other's.
class Registered {
public:
    // registerHelpLanguage tries the candidates in order and gives back the name that registered,
    // or an empty string when none did; the rows below check both.
    Registered(const QString& folder, const QStringList& candidates)
        : m_folder(folder)
        , m_language(registerHelpLanguage(folder, candidates))
    {
    }
    // Qt finds a registered file by its name, so the path is rebuilt from the folder and the
    // language: folder /tmp/m and language Deutsch give /tmp/m/Deutsch.rcc.
    ~Registered()
    {
        if (!m_language.isEmpty())
            QResource::unregisterResource(QDir(m_folder).absoluteFilePath(m_language + QStringLiteral(".rcc")));
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    const QString& language() const { return m_language; }

private:
    QString m_folder;
    QString m_language;
};

// A path that cannot be opened gives an empty array, the same as an empty file, so one isEmpty()
// check covers both.
QByteArray resource(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---------------------------------------------------------------- registration

struct RegistrationRow {
    const char* name;
    std::vector<const char*> candidates;
    const char* registered;
};

// Each row runs on its own folder with an intact English.rcc and a broken Deutsch.rcc; there is no
// Italiano.rcc, which serves as the language without a manual.
class ManualRegistration : public testing::TestWithParam<RegistrationRow> {
protected:
    void SetUp() override
    {
        // The manual as built, a damaged one and a file that is no manual at all.
        m_folder = QString::fromStdString(m_dir.path().string());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TQN_HELP_DIR "/English.rcc"), m_folder + QStringLiteral("/English.rcc")));
        QFile damaged(m_folder + QStringLiteral("/Deutsch.rcc"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The start of an image followed by 64 bytes of 0xff has the right file name but not the
        // content of a Qt resource file, so registration has to fail. The QFile closes when SetUp
        // returns, which flushes the bytes before the test body reads them.
        damaged.write(resource(":/images/splashscreen.png").left(100));
        damaged.write(QByteArray(64, '\xff'));
    }
    TqnTest::TempDir m_dir;
    QString m_folder;
};

TEST_P(ManualRegistration, TheFirstCandidateThatRegisters)
{
    QStringList candidates;
    for (const char* c : GetParam().candidates)
        candidates << QString::fromUtf8(c);
    const Registered manual(m_folder, candidates);
    EXPECT_EQ(manual.language().toStdString(), GetParam().registered);
    // The index is there exactly when a language came back: a refused candidate must leave nothing
    // behind under :/help.
    EXPECT_EQ(QFile::exists(QStringLiteral(":/help/index.html")), !manual.language().isEmpty());
}

// In the second row Deutsch.rcc exists but fails, so the search goes on to English; in the third
// nothing is left and the answer is empty. The last row holds names with path parts, a leading dot
// or no text at all, none of which may register.
INSTANTIATE_TEST_SUITE_P(Rows, ManualRegistration,
    testing::Values(RegistrationRow { "OwnLanguageMissing", { "Italiano", "English" }, "English" },
        RegistrationRow { "DamagedOneIsPassedOver", { "Deutsch", "English" }, "English" },
        RegistrationRow { "NeitherRegisters", { "Italiano", "Deutsch" }, "" },
        RegistrationRow { "APathIsNoLanguage", { "../help/English", "/English", ".English", "" }, "" }),
    [](const testing::TestParamInfo<RegistrationRow>& row) { return std::string(row.param.name); });

// The manual the build packs: every page the program opens is there, and the contents read.
TEST(BuiltManual, HoldsThePagesTheProgramOpens)
{
    const Registered manual(QStringLiteral(TQN_HELP_DIR), { QStringLiteral("English") });
    ASSERT_EQ(manual.language(), QStringLiteral("English"));
    for (const char* page : { ":/help/index.html", ":/help/welcome.html", ":/help/disclaimer.html" })
        EXPECT_FALSE(resource(page).isEmpty()) << page;
    const HelpContentsItemModel contents(resource(":/help/contents.xml"));
    EXPECT_TRUE(contents.isValid());
    EXPECT_GT(contents.rowCount(), 0);
    // Every page the contents name is in the manual.
    QStringList named;
    for (const HelpContentsItemModel::ContentsItem& item : contents.items()) {
        if (!item.page.isEmpty()) {
            named << item.page;
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + item.page)) << item.page.toStdString();
        }
    }
    // The manual names every module (its index says so), and each one's first showing opens the
    // module's own page: all of them are there and in the contents.
    const QString index = QString::fromUtf8(resource(":/help/index.html"));
    for (const char* page : { "projecthome_welcome.html", "draw_welcome.html", "nest_welcome.html",
             "quote_welcome.html", "measure_welcome.html", "library_welcome.html", "slabcreator_welcome.html" }) {
        const QString name = QString::fromLatin1(page);
        EXPECT_FALSE(resource((":/help/" + std::string(page)).c_str()).isEmpty()) << page;
        EXPECT_TRUE(named.contains(name)) << page;
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"") + name + QLatin1Char('"'))) << page;
    }
}

// The files of the registered manual's folder.
QStringList manualFiles()
{
    return QDir(QStringLiteral(":/help")).entryList(QDir::Files, QDir::Name);
}

// Every manual the build packs holds the pages of the English one, and its contents name
// only pages it holds: a language's manual never sends the program to a page that is missing.
TEST(BuiltManual, EveryLanguageHoldsThePagesOfTheEnglishOne)
{
    QStringList english;
    {
        // The inner scope takes the English manual away before the loop registers the next one.
        // Two manuals at once would both answer under :/help, and a page absent from one could be
        // found in the other.
        const Registered manual(QStringLiteral(TQN_HELP_DIR), { QStringLiteral("English") });
        ASSERT_EQ(manual.language(), QStringLiteral("English"));
        english = manualFiles();
    }
    const QStringList languages
        = QDir(QStringLiteral(TQN_HELP_DIR)).entryList({ QStringLiteral("*.rcc") }, QDir::Files, QDir::Name);
    EXPECT_TRUE(languages.contains(QStringLiteral("Deutsch.rcc"))) << languages.join(u'|').toStdString();
    for (const QString& file : languages) {
        // Deutsch.rcc gives the candidate Deutsch; the guard ends with each pass.
        const Registered manual(QStringLiteral(TQN_HELP_DIR), { QFileInfo(file).completeBaseName() });
        ASSERT_FALSE(manual.language().isEmpty()) << file.toStdString();
        // Only the file names are compared, not the text; a page too many fails as well as one too
        // few.
        EXPECT_EQ(manualFiles(), english) << file.toStdString();
        const HelpContentsItemModel contents(resource(":/help/contents.xml"));
        EXPECT_TRUE(contents.isValid()) << file.toStdString();
        for (const HelpContentsItemModel::ContentsItem& item : contents.items()) {
            if (!item.page.isEmpty()) {
                EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + item.page)) << item.page.toStdString();
            }
        }
    }
}

// ---------------------------------------------------------------- disclaimer

TEST(Disclaimer, TheBuiltManualsText)
{
    const Registered manual(QStringLiteral(TQN_HELP_DIR), { QStringLiteral("English") });
    const QString text = helpDisclaimerText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<html>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<h1>Disclaimer</h1>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Check every dimension before cutting.")));
}

TEST(Disclaimer, AccentsOfATranslatedManualSurvive)
{
    const Registered manual(QStringLiteral(TQN_TEST_HELP_DIR), { QStringLiteral("Deutsch") });
    ASSERT_EQ(manual.language(), QStringLiteral("Deutsch"));
    // The text has to come out as proper Unicode: a wrong decoding would turn ü and ß into other
    // characters and the sentence would not be found.
    const QString text = helpDisclaimerText();
    EXPECT_TRUE(text.contains(QStringLiteral("Prüfen Sie jedes Maß vor dem Zuschnitt."))) << text.toStdString();
}

// The wizard's licence page in a German start, and the German manual's search, which reads
// the pages as Latin-1: the page's accents are entities, so the text found is the text shown.
TEST(Disclaimer, TheGermanManualsTextOnTheWizardsPageAndInTheSearch)
{
    HostSettings().clear();
    const Registered manual(QStringLiteral(TQN_HELP_DIR), { QStringLiteral("Deutsch") });
    ASSERT_EQ(manual.language(), QStringLiteral("Deutsch"));
    QString shown;
    {
        // The wizard ends with this scope, so the clearing after it also removes what it may have
        // stored; the text is copied out before.
        FirstRunWizard wizard;
        auto* text
            = wizard.page(FirstRunWizard::Disclaimer)->findChild<QTextBrowser*>(QStringLiteral("disclaimerText"));
        ASSERT_NE(text, nullptr);
        shown = text->toPlainText();
    }
    HostSettings().clear();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Haftungsausschluss"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Prüfen Sie jedes Maß vor dem Zuschnitt."))) << shown.toStdString();

    const HelpContentsItemModel contents(resource(":/help/contents.xml"));
    // The model gets a pointer to the contents, which therefore have to be declared first and
    // outlive it.
    HelpSearchResultsTableModel results(&contents);
    ASSERT_TRUE(results.search(QStringLiteral("jedes Maß")));
    ASSERT_EQ(results.results().size(), 1);
    EXPECT_EQ(results.results()[0].page, QStringLiteral("disclaimer.html"));
    EXPECT_EQ(results.results()[0].title, QStringLiteral("Haftungsausschluss"));
}

TEST(Disclaimer, NoManualNoText)
{
    // The test means something only without a manual in the resources, so it skips rather than
    // fails when one is already there.
    if (QFile::exists(QStringLiteral(":/help/disclaimer.html")))
        GTEST_SKIP() << "a manual lies beside the test program";
    EXPECT_TRUE(helpDisclaimerText().isEmpty());
}

// ---------------------------------------------------------------- welcome

// Closes every welcome window that runs modally and notes the page it showed.
class WelcomeWatcher {
public:
    // runWelcomeDialog does not return while its window is open, so the test cannot close it in
    // line. The timer fires every 5 ms inside the window's own event loop and does it from there.
    WelcomeWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<HelpDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // The page is noted before reject(), which ends the window's loop. A source path
            // /tmp/m/welcome.html is kept as welcome.html, so the temporary folder does not
            // matter.
            pages.push_back(QFileInfo(dialog->browser()->source().path()).fileName().toStdString());
            modal.push_back(dialog->isModal());
            dialog->reject();
        });
        m_timer.start(5);
    }
    std::vector<std::string> pages;
    std::vector<bool> modal;

private:
    // Declared last and so destroyed first: no tick can reach the lists after they are gone.
    QTimer m_timer;
};

class Welcome : public testing::Test {
protected:
    void SetUp() override
    {
        HostSettings().clear();
        m_root = QString::fromStdString(m_dir.path().string());
        write("index.html", "<html><body>Index</body></html>");
        write("contents.xml", "<contents><item name=\"Index\" page=\"index.html\"/></contents>");
    }
    void TearDown() override { HostSettings().clear(); }
    void write(const char* name, const char* text)
    {
        QFile f(m_root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    TqnTest::TempDir m_dir;
    QString m_root;
};

TEST_F(Welcome, ThePageRunsModallyInAWindowOfItsOwn)
{
    write("welcome.html", "<html><body>Welcome</body></html>");
    QWidget window;
    // Must exist before the call below, which would otherwise block with nobody to close the
    // window.
    WelcomeWatcher watcher;
    runWelcomeDialog(&window, m_root + QStringLiteral("/welcome.html"), m_root, QStringLiteral("English"));
    EXPECT_EQ(watcher.pages, std::vector<std::string>({ "welcome.html" }));
    EXPECT_EQ(watcher.modal, std::vector<bool>({ true }));
    // Gone when it has run: the manual window of the main window is never this one.
    EXPECT_TRUE(window.findChildren<HelpDialog*>().isEmpty());
}

TEST_F(Welcome, AMissingPageShowsTheIndex)
{
    QWidget window;
    WelcomeWatcher watcher;
    // welcome.html was not written in this test, so the window falls back to index.html in the
    // same folder.
    runWelcomeDialog(&window, m_root + QStringLiteral("/welcome.html"), m_root, QStringLiteral("English"));
    EXPECT_EQ(watcher.pages, std::vector<std::string>({ "index.html" }));
}

TEST_F(Welcome, TheStandardHooksShowItOnTheFirstStartOnly)
{
    WorkshopHooks hooks = withStandardHooks(WorkshopHooks {});
    ASSERT_TRUE(static_cast<bool>(hooks.runWelcome));
    WelcomeWatcher watcher;
    {
        TracelonHost first(QString(), hooks);
        first.show();
        // The window may open only once the event loop runs, so the test waits until the watcher
        // has closed it, 10 seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.pages.size() == 1u; }, 10'000));
    }
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kHasShownWelcome, false).toBool());
    {
        TracelonHost again(QString(), hooks);
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        // The start pages ran: the explorer's help page is the last of them.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return HostSettings().value("ModuleFirstShown/Zezadod Ozuz", false).toBool(); }, 10'000));
    }
    // The watcher ran all the time, so a second welcome window would have raised the count to 2.
    EXPECT_EQ(watcher.pages.size(), 1u);
}

} // namespace manual_test
} // namespace
