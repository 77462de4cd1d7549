/*
 * Drives TracelonHost with seven recording modules and checks what the window asks of them and in
 * which order. RecordingFrame notes its calls in the fixture's Journal, whose switches make a
 * module refuse, fail, cancel or throw. The fixture builds the hooks and the window, then drops
 * the calls made during construction, so a test sees what its own steps caused. Settings, the
 * registered manual, the theme, the URL handler and the data folder outlive a window, so the order
 * of setting them up and putting them back matters.
 */
#include "testsupport/TestSupport.h"

#include "workshop/core/display/Theme.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/HelpModels.h"
#include "workshop/shell/ModuleHost.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWhatsThis>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {
namespace main_window_test {

using namespace Workshop;

// What the window asked of each module, in order, across all modules.
struct Journal {
    std::vector<std::string> calls;
    // These switches are keyed by module name. Reading one through operator[] adds a false entry
    // for a name not yet there, so a module cooperates unless a test says otherwise.
    std::map<std::string, bool> refuseDeactivate;
    std::map<std::string, bool> failOpen;
    std::map<std::string, bool> throwOnActivate;
    // The modules asked about their changed documents (maybeSave), apart from the calls, and
    // those that answer Cancel.
    std::vector<std::string> asked;
    std::map<std::string, bool> cancelSave;
    // Writes an entry as "module.call", for example "Draw.activate", the form the expected lists
    // use.
    void add(const QString& who, const char* what) { calls.push_back(who.toStdString() + "." + what); }
};

class RecordingFrame : public FileModuleFrame {
public:
    RecordingFrame(const QString& name, Journal& journal, QWidget* parent)
        : FileModuleFrame(name, parent)
        , m_name(name)
        , m_journal(journal)
    {
        setWindowTitle(name);
    }
    QIcon icon() const override { return {}; }
    void activate() override
    {
        // Noted before the throw, so the journal shows the attempt even when activation fails.
        m_journal.add(m_name, "activate");
        if (m_journal.throwOnActivate[m_name.toStdString()])
            throw std::runtime_error("activate failed");
    }
    bool deactivate() override
    {
        m_journal.add(m_name, "deactivate");
        return !m_journal.refuseDeactivate[m_name.toStdString()];
    }
    void saveSettings() override { m_journal.add(m_name, "saveSettings"); }
    // True lets the close go on; false stands for the user's Cancel.
    bool maybeSave() override
    {
        m_journal.asked.push_back(m_name.toStdString());
        return !m_journal.cancelSave[m_name.toStdString()];
    }
    // Path and bytes are ignored, since the tests look at which of the two calls was chosen. False
    // tells the window that the file could not be taken.
    bool importFile(const ExplorerPath&, const QByteArray&) override
    {
        m_journal.add(m_name, "importFile");
        return !m_journal.failOpen[m_name.toStdString()];
    }
    bool openFile(const ExplorerPath&, const QByteArray&) override
    {
        m_journal.add(m_name, "openFile");
        return !m_journal.failOpen[m_name.toStdString()];
    }

private:
    QString m_name;
    // A reference into the fixture. The windows are locals of the test bodies, so their frames are
    // gone before the journal is.
    Journal& m_journal;
};

// The manual the build packs, under ":/help" while it lives: the modules' pages are its.
class BuiltManual {
public:
    // Keeps the language that was registered. An empty one means nothing was, and the destructor
    // then has nothing to take back.
    BuiltManual()
        : m_language(registerHelpLanguage(QStringLiteral(TQN_HELP_DIR), { QStringLiteral("English") }))
    {
    }
    ~BuiltManual()
    {
        // Unregistering needs the same file the registration used, so the path is put together
        // again from the folder and the language.
        if (!m_language.isEmpty())
            QResource::unregisterResource(QStringLiteral(TQN_HELP_DIR "/") + m_language + QStringLiteral(".rcc"));
    }
    // A copy would unregister the same resource a second time, so copying is ruled out.
    BuiltManual(const BuiltManual&) = delete;
    BuiltManual& operator=(const BuiltManual&) = delete;
    const QString& language() const { return m_language; }

private:
    QString m_language;
};

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Empty settings make each test a first start: no welcome shown, no geometry stored, no
        // module page seen.
        HostSettings().clear();
        applyTheme(QString());
        // Registered before a test builds its window, because the window opens only module pages
        // that the manual under ":/help" has.
        manual = std::make_unique<BuiltManual>();
        ASSERT_EQ(manual->language(), QStringLiteral("English"));
    }
    void TearDown() override
    {
        manual.reset();
        HostSettings().clear();
        // A module's exception asks the application to exit with no loop running; that request
        // would end the next modal dialog loop at once. A loop of our own takes it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    // The hooks capture this fixture, so they must not be used after the test. Those not set here
    // stay empty, and a test adds the ones it needs.
    WorkshopHooks hooks()
    {
        WorkshopHooks h;
        h.modules = [this] {
            std::vector<ModuleFactory> factories;
            // The order fixes the indexes used in the tests: 0 is the explorer, 1 Draw, 2 Nest, 3
            // Quote, 4 Measure, 5 Library and 6 Slab Creator.
            const std::pair<ModuleRole, const char*> roles[] = { { ModuleRole::Explorer, Keys::kModuleExplorer },
                { ModuleRole::Draw, Keys::kModuleDraw }, { ModuleRole::Nest, Keys::kModuleNest },
                { ModuleRole::Quote, Keys::kModuleQuote }, { ModuleRole::Measure, Keys::kModuleMeasure },
                { ModuleRole::Library, Keys::kModuleLibrary }, { ModuleRole::SlabCreator, Keys::kModuleSlabCreator } };
            for (const auto& [role, name] : roles) {
                // C++17 does not let a lambda capture a structured binding by its plain name, so
                // name is copied through an initialiser.
                factories.push_back({ role, name, "description", 1, [this, name = name](QWidget* parent) {
                                         return new RecordingFrame(QString::fromLatin1(name), journal, parent);
                                     } });
            }
            return factories;
        };
        h.showHelp = [this](const QString& page) { helpPages.push_back(page.toStdString()); };
        return h;
    }

    std::unique_ptr<TracelonHost> makeWindow(WorkshopHooks h)
    {
        auto window = std::make_unique<TracelonHost>(QString(), std::move(h));
        // The constructor already activates the explorer. Clearing afterwards keeps that call out
        // of the lists the tests compare.
        journal.calls.clear();
        helpPages.clear();
        return window;
    }
    std::unique_ptr<TracelonHost> makeWindow() { return makeWindow(hooks()); }

    // Sends a real mouse click, so the button's own check state changes just as it does for a
    // user.
    static void click(TracelonHost& window, int index)
    {
        QTest::mouseClick(window.modules()[size_t(index)].button, Qt::LeftButton);
    }

    Journal journal;
    std::vector<std::string> helpPages;
    std::unique_ptr<BuiltManual> manual;
};

using Calls = std::vector<std::string>;

TEST_F(MainWindow, StartsOnTheExplorerWithSevenButtons)
{
    Journal early;
    WorkshopHooks h = hooks();
    // Built directly, because makeWindow would clear the activation that is checked here.
    auto window = std::make_unique<TracelonHost>(QString(), h);
    ASSERT_EQ(window->modules().size(), 7u);
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.activate" }));
    EXPECT_EQ(window->currentIndex(), 0);
    EXPECT_TRUE(window->modules()[0].button->isChecked());
    // The button texts are not derived from the module names: Slab Creator, for one, shows "SLAB"
    // over "STOCK".
    EXPECT_EQ(window->modules()[1].button->text().toStdString(), "DRAW\nADVANCED");
    EXPECT_EQ(window->modules()[6].button->text().toStdString(), "SLAB\nSTOCK");
    EXPECT_EQ(window->modules()[0].button->text().toStdString(), "ZEZADOD\nOZUZ");
    EXPECT_EQ(window->windowTitle().toStdString(), "Dravik Corvane");
}

TEST_F(MainWindow, SwitchingDeactivatesThenActivates)
{
    auto window = makeWindow();
    click(*window, 1);
    // The old module has to agree before the new one hears anything, and each gets exactly one
    // call.
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate", "Draw.activate" }));
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_TRUE(window->modules()[1].button->isChecked());
    EXPECT_FALSE(window->modules()[0].button->isChecked());
}

TEST_F(MainWindow, PressingTheCurrentButtonCallsNothing)
{
    auto window = makeWindow();
    click(*window, 0);
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(window->currentIndex(), 0);
    // A click can toggle a checkable button off, so the check mark needs its own look beside the
    // empty journal.
    EXPECT_TRUE(window->modules()[0].button->isChecked());
}

TEST_F(MainWindow, RefusingModuleKeepsItsPage)
{
    auto window = makeWindow();
    click(*window, 1);
    // Drops the calls made while switching to Draw, so that only the refused switch is compared.
    journal.calls.clear();
    journal.refuseDeactivate["Draw"] = true;
    click(*window, 3);
    EXPECT_EQ(journal.calls, (Calls { "Draw.deactivate" }));
    EXPECT_EQ(window->currentIndex(), 1);
    // The click itself may check the pressed button, so after a refusal the mark has to be back on
    // the module still shown.
    EXPECT_FALSE(window->modules()[3].button->isChecked());
    EXPECT_TRUE(window->modules()[1].button->isChecked());
}

struct OpenRow {
    const char* name;
    // A pointer to the member function lets one test body serve all three open slots.
    void (TracelonHost::*slot)(const ExplorerPath&, const QByteArray&);
    const char* path;
    const char* expectedCall;
    int expectedIndex;
};

// GoogleTest finds this by argument lookup and prints the row's name; without it, a failure would
// show the raw bytes of the struct.
void PrintTo(const OpenRow& row, std::ostream* os)
{
    *os << row.name;
}

// MainWindow already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class OpenIn : public MainWindow, public testing::WithParamInterface<OpenRow> { };

TEST_P(OpenIn, OwnSuffixOpensOthersImport)
{
    const OpenRow& row = GetParam();
    auto window = makeWindow();
    ((*window).*row.slot)(QString::fromLatin1(row.path), QByteArray("bytes"));
    const std::string target = window->modules()[size_t(row.expectedIndex)].name.toStdString();
    // The file is handed over before the module is activated. For "r/p/a.DVNX" in Nest the journal
    // reads explorer deactivate, Nest.openFile, Nest.activate.
    EXPECT_EQ(
        journal.calls, (Calls { "Zezadod Ozuz.deactivate", target + "." + row.expectedCall, target + ".activate" }));
    EXPECT_EQ(window->currentIndex(), row.expectedIndex);
}

// A module opens files of its own suffix and imports others, whatever the case of the letters:
// "a.TqnSketch" is opened by Draw, while "a.tqnsketch" is imported by Nest.
const OpenRow kOpenRows[] = {
    { "nesting_upper_case_opens_in_nest", &TracelonHost::onOpenInNest, "r/p/a.DVNX", "openFile", 2 },
    { "drawing_in_nest_imports", &TracelonHost::onOpenInNest, "r/p/a.tqnsketch", "importFile", 2 },
    { "drawing_mixed_case_opens_in_draw", &TracelonHost::onOpenInDraw, "r/p/a.TqnSketch", "openFile", 1 },
    { "measurement_in_draw_imports", &TracelonHost::onOpenInDraw, "r/p/a.tqn8", "importFile", 1 },
    { "quote_opens_in_quote", &TracelonHost::onOpenInQuote, "r/p/kitchen.dvq", "openFile", 3 },
    { "nesting_in_quote_imports", &TracelonHost::onOpenInQuote, "r/p/a.dvnx", "importFile", 3 },
};

INSTANTIATE_TEST_SUITE_P(
    Table, OpenIn, testing::ValuesIn(kOpenRows), [](const auto& row) { return std::string(row.param.name); });

TEST_F(MainWindow, FailedOpenReactivatesThePreviousModule)
{
    auto window = makeWindow();
    click(*window, 1);
    journal.calls.clear();
    journal.failOpen["Quote"] = true;
    window->onOpenInQuote(QStringLiteral("r/p/a.tqnsketch"), QByteArray());
    // Quote was never activated, so it gets no deactivate when its import fails. Draw had already
    // been deactivated and needs an activate to go on.
    EXPECT_EQ(journal.calls, (Calls { "Draw.deactivate", "Quote.importFile", "Draw.activate" }));
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_TRUE(window->modules()[1].button->isChecked());
}

TEST_F(MainWindow, RefusedDeactivationDropsTheOpenRequest)
{
    auto window = makeWindow();
    journal.refuseDeactivate["Zezadod Ozuz"] = true;
    window->onOpenInDraw(QStringLiteral("r/p/a.tqnsketch"), QByteArray());
    // The current module is asked first. Once it refuses, Draw never sees the file, so no document
    // is loaded behind the user's back.
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate" }));
    EXPECT_EQ(window->currentIndex(), 0);
}

TEST_F(MainWindow, SlabProjectsShowOnTheExplorerEvenWhenRefused)
{
    std::vector<int32_t> shown;
    WorkshopHooks h = hooks();
    h.showSlabProjects = [&](const Tqn::LibraryId& slab) { shown.push_back(slab.item); };
    auto window = makeWindow(h);
    click(*window, 6);
    journal.calls.clear();
    Tqn::LibraryId slab;
    slab.item = 7;
    window->onOpenProjectList(slab);
    // Showing the projects of a slab is an ordinary switch to the explorer: leave the current
    // module, then activate index 0.
    EXPECT_EQ(journal.calls, (Calls { "Slab Creator.deactivate", "Zezadod Ozuz.activate" }));
    EXPECT_EQ(window->currentIndex(), 0);
    click(*window, 6);
    journal.refuseDeactivate["Slab Creator"] = true;
    journal.calls.clear();
    slab.item = 8;
    window->onOpenProjectList(slab);
    EXPECT_EQ(journal.calls, (Calls { "Slab Creator.deactivate" }));
    EXPECT_EQ(window->currentIndex(), 6);
    EXPECT_FALSE(window->modules()[0].button->isChecked());
    // The second request was refused and the page did not change, yet the explorer's list still
    // received slab 8. The hook does not depend on the switch.
    EXPECT_EQ(shown, (std::vector<int32_t> { 7, 8 }));
}

TEST_F(MainWindow, SlabInventoryFiltersToTheFile)
{
    std::vector<std::string> filters;
    WorkshopHooks h = hooks();
    h.filterSlabList = [&](const ExplorerPath& path) { filters.push_back(path.toStdString()); };
    auto window = makeWindow(h);
    window->onOpenSlabInventory(QStringLiteral("r/p/a.dvnx"));
    // Slab Creator is activated without openFile or importFile: the path serves as a filter for
    // the list, not as a document.
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate", "Slab Creator.activate" }));
    EXPECT_EQ(window->currentIndex(), 6);
    EXPECT_EQ(filters, (std::vector<std::string> { "r/p/a.dvnx" }));
}

// The modules' entries know the window only as their host: the frames it makes find it from
// their parent, the wiring is handed it, and its hand-overs are the window's own.
TEST_F(MainWindow, ModulesReachTheWindowAsTheirHost)
{
    std::vector<ModuleHost*> found;
    ModuleHost* wired = nullptr;
    std::vector<std::string> filters;
    WorkshopHooks h = hooks();
    // Keeps the fixture's own hook. The replacement below calls it, so it needs a copy that is not
    // overwritten by the assignment.
    auto modules = h.modules;
    h.modules = [modules, &found] {
        std::vector<ModuleFactory> list = modules();
        // Wraps each factory so that the host is looked up from the parent at the moment the frame
        // is made. The capture takes the old create before the new one replaces it.
        for (ModuleFactory& factory : list)
            factory.create = [create = factory.create, &found](QWidget* parent) {
                found.push_back(ModuleHost::of(parent));
                return create(parent);
            };
        return list;
    };
    h.wireModules = [&wired](ModuleHost& host) { wired = &host; };
    h.filterSlabList = [&](const ExplorerPath& path) { filters.push_back(path.toStdString()); };
    auto window = makeWindow(h);
    ModuleHost* host = window.get();
    // All seven lookups must give the same host, so a frame may ask for it as early as its own
    // construction.
    EXPECT_EQ(found, std::vector<ModuleHost*>(7, host));
    EXPECT_EQ(wired, host);
    // A widget with no host among its parents gives null, as does a null parent, so callers have
    // to expect that.
    QWidget plain;
    EXPECT_EQ(ModuleHost::of(&plain), nullptr);
    EXPECT_EQ(ModuleHost::of(nullptr), nullptr);
    EXPECT_EQ(host->frameOf(ModuleRole::Quote), window->modules()[3].frame);
    EXPECT_EQ(host->context(), window.get());

    // Going through the ModuleHost interface gives the same sequence as the window's own slots:
    // "kitchen.dvq" carries Quote's suffix and is opened, not imported.
    host->openIn(ModuleRole::Quote, QStringLiteral("r/p/kitchen.dvq"), QByteArray("bytes"));
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate", "Quote.openFile", "Quote.activate" }));
    EXPECT_EQ(window->currentIndex(), 3);
    journal.calls.clear();
    host->openSlabInventory(QStringLiteral("r/p/a.dvnx"));
    EXPECT_EQ(journal.calls, (Calls { "Quote.deactivate", "Slab Creator.activate" }));
    EXPECT_EQ(filters, (std::vector<std::string> { "r/p/a.dvnx" }));
    journal.calls.clear();
    host->openProjectList(Tqn::LibraryId());
    EXPECT_EQ(journal.calls, (Calls { "Slab Creator.deactivate", "Zezadod Ozuz.activate" }));
    EXPECT_EQ(window->currentIndex(), 0);
}

TEST_F(MainWindow, RefusedCloseKeepsTheWindowAndStoresNothing)
{
    auto window = makeWindow();
    window->show();
    click(*window, 1);
    journal.refuseDeactivate["Draw"] = true;
    journal.calls.clear();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // The close ends at the refusal: no module is told to save its settings, and no geometry is
    // written.
    EXPECT_EQ(journal.calls, (Calls { "Draw.deactivate" }));
    EXPECT_FALSE(HostSettings().contains(Keys::Shell::kMainGeometry));
}

TEST_F(MainWindow, ClosingSavesEveryModuleAndKeepsTheGeometry)
{
    QRect kept;
    {
        auto window = makeWindow();
        window->show();
        window->setGeometry(120, 80, 900, 640);
        kept = window->geometry();
        EXPECT_TRUE(window->close());
        // The shown module is deactivated first. Only then do all seven save their settings, in
        // index order and including the one just deactivated.
        Calls expected { "Zezadod Ozuz.deactivate" };
        for (const char* name : { "Zezadod Ozuz", "Draw", "Nest", "Quote", "Measure", "Library", "Slab Creator" })
            expected.push_back(std::string(name) + ".saveSettings");
        EXPECT_EQ(journal.calls, expected);
        // The module shown answered through its deactivate; each other one is asked about a
        // document it may hold changed.
        EXPECT_EQ(journal.asked, (Calls { "Draw", "Nest", "Quote", "Measure", "Library", "Slab Creator" }));
        EXPECT_TRUE(HostSettings().contains(Keys::Shell::kMainGeometry));
        EXPECT_TRUE(HostSettings().contains(Keys::Shell::kMainState));
    }
    // The first window is destroyed by now, so its size can come only from the settings. The
    // position is not compared, as a window system may place a window elsewhere.
    auto again = makeWindow();
    EXPECT_EQ(again->size(), kept.size());
}

// A module behind the one shown that holds a changed document and answers Cancel keeps the
// window open, stores nothing and leaves the module shown as it was; the modules after it are
// not asked.
TEST_F(MainWindow, ACloseCancelledByAModuleBehindKeepsTheWindow)
{
    auto window = makeWindow();
    window->show();
    journal.cancelSave["Quote"] = true;
    journal.calls.clear();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(journal.asked, (Calls { "Draw", "Nest", "Quote" }));
    // The explorer was deactivated before the others were asked. The Cancel from Quote therefore
    // has to activate it again, or it would stay on screen inactive.
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate", "Zezadod Ozuz.activate" }));
    EXPECT_EQ(window->currentIndex(), 0);
    EXPECT_FALSE(HostSettings().contains(Keys::Shell::kMainGeometry));

    journal.cancelSave["Quote"] = false;
    // The next close starts its round from the beginning, so Draw and Nest are asked again
    // although they agreed before.
    journal.asked.clear();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(journal.asked, (Calls { "Draw", "Nest", "Quote", "Measure", "Library", "Slab Creator" }));
}

TEST_F(MainWindow, TitleFollowsTheModule)
{
    auto window = makeWindow();
    // Quote sends this while the explorer is on show, and the window title follows all the same.
    emit window->modules()[3].frame->updateWindowTitle(QStringLiteral("kitchen.dvq"));
    EXPECT_EQ(window->windowTitle().toStdString(), "kitchen.dvq - Dravik Corvane");
    // An empty text leaves the bare program name, without the separating dash.
    emit window->modules()[3].frame->updateWindowTitle(QString());
    EXPECT_EQ(window->windowTitle().toStdString(), "Dravik Corvane");
}

TEST_F(MainWindow, SavedFileFlashesTheExplorerButton)
{
    auto window = makeWindow();
    ASSERT_NE(window->explorerFlash(), nullptr);
    EXPECT_FALSE(window->explorerFlash()->isFlashing());
    // The signal for saved files belongs to FileModuleFrame, while the window keeps its frames
    // under another type, hence the cast.
    auto* draw = qobject_cast<FileModuleFrame*>(window->modules()[1].frame);
    ASSERT_NE(draw, nullptr);
    emit draw->fileSaved(QStringLiteral("r/p/a.tqnsketch"));
    EXPECT_TRUE(window->explorerFlash()->isFlashing());
    // No event loop has run since the signal, so the flash has started but has not made a step
    // yet.
    EXPECT_EQ(window->explorerFlash()->ticks(), 0);
}

TEST_F(MainWindow, ModuleWelcomePageShowsOnce)
{
    auto window = makeWindow();
    click(*window, 6);
    EXPECT_EQ(helpPages, (std::vector<std::string> { ":/help/slabcreator_welcome.html" }));
    // The explorer's page waited for the window to come on the screen, which this one never
    // did: it shows when the explorer is shown again.
    click(*window, 0);
    click(*window, 6);
    click(*window, 0);
    EXPECT_EQ(
        helpPages, (std::vector<std::string> { ":/help/slabcreator_welcome.html", ":/help/projecthome_welcome.html" }));
    // The flags are stored under the module's name, so another name would make its page appear
    // once more.
    EXPECT_TRUE(HostSettings().value("ModuleFirstShown/Slab Creator").toBool());
    EXPECT_TRUE(HostSettings().value("ModuleFirstShown/Zezadod Ozuz").toBool());
}

// Each module's first showing opens its own page of the manual, never the manual's index.
TEST_F(MainWindow, EachModuleOpensItsOwnPageOnce)
{
    auto window = makeWindow();
    // Starts at 1, because the explorer is already current and a click on it would do nothing. The
    // closing 1 and 6 are repeats that must add no page.
    for (int index : { 1, 2, 3, 4, 5, 6, 0, 1, 6 })
        click(*window, index);
    EXPECT_EQ(helpPages,
        (std::vector<std::string> { ":/help/draw_welcome.html", ":/help/nest_welcome.html", ":/help/quote_welcome.html",
            ":/help/measure_welcome.html", ":/help/library_welcome.html", ":/help/slabcreator_welcome.html",
            ":/help/projecthome_welcome.html" }));
    for (const std::string& page : helpPages)
        EXPECT_TRUE(QFile::exists(QString::fromStdString(page))) << page;
}

// A manual without a module's page opens no help window for it (it would show the index); the
// flag waits for a manual that has the page.
TEST_F(MainWindow, AModuleWithoutAPageOpensNoHelp)
{
    // Both manuals live under ":/help", so the fixture's one has to go before the other is
    // registered. Otherwise its welcome pages would still be found.
    manual.reset();
    const QString language = registerHelpLanguage(QStringLiteral(TQN_TEST_HELP_DIR), { QStringLiteral("Deutsch") });
    ASSERT_EQ(language, QStringLiteral("Deutsch"));
    // Shows that the second manual is really in place, so the missing help below comes from the
    // missing module pages.
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/help/index.html")));
    auto window = makeWindow();
    click(*window, 1);
    click(*window, 6);
    // The fixture knows nothing of this resource, so the test takes it back itself.
    QResource::unregisterResource(QStringLiteral(TQN_TEST_HELP_DIR "/Deutsch.rcc"));
    EXPECT_TRUE(helpPages.empty());
    EXPECT_FALSE(HostSettings().contains("ModuleFirstShown/Draw"));
    EXPECT_FALSE(HostSettings().contains("ModuleFirstShown/Slab Creator"));
}

// The first start's pages come once the window is on the screen: the welcome, and no help
// window of the explorer behind it (the welcome introduced the first page); built but not
// shown, the window shows neither.
TEST_F(MainWindow, StartPagesWaitForTheWindowOnTheScreen)
{
    std::vector<std::string> events;
    WorkshopHooks h = hooks();
    h.showHelp = [&](const QString& page) { events.push_back("help " + page.toStdString()); };
    h.runWelcome = [&](QWidget* parent, const QString& page) {
        // Looks at the native window, which exists only once the widget has been shown; exposed
        // means it is really on the screen.
        const bool onScreen = parent && parent->windowHandle() && parent->windowHandle()->isExposed();
        events.push_back("welcome " + page.toStdString() + (onScreen ? " on screen" : " off screen"));
    };
    TracelonHost window(QString(), h);
    // Gives start pages queued during construction a chance to run, so the empty list shows that
    // they wait.
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(HostSettings().value("ModuleFirstShown/Zezadod Ozuz", false).toBool());

    window.show();
    // Waits for the explorer's flag, not for an event: it is set after the welcome even though no
    // help page opens for the explorer.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return HostSettings().value("ModuleFirstShown/Zezadod Ozuz", false).toBool(); }, 10'000));
    // One more round of events, so that a help page arriving late would still be caught by the
    // comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string> { "welcome :/help/welcome.html on screen" }));
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kHasShownWelcome).toBool());
}

// A later start, the welcome seen before, opens the explorer's page when it was never shown.
TEST_F(MainWindow, AfterTheWelcomeOfAnEarlierStartTheExplorerPageShows)
{
    // Set before the window is built, which makes this start look like a later one.
    HostSettings().setValue(Keys::Shell::kHasShownWelcome, true);
    std::vector<std::string> events;
    WorkshopHooks h = hooks();
    h.showHelp = [&](const QString& page) { events.push_back("help " + page.toStdString()); };
    h.runWelcome = [&](QWidget*, const QString& page) { events.push_back("welcome " + page.toStdString()); };
    TracelonHost window(QString(), h);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.empty(); }, 10'000));
    EXPECT_EQ(events, (std::vector<std::string> { "help :/help/projecthome_welcome.html" }));
}

TEST_F(MainWindow, WithoutAHelpWindowTheWelcomeFlagsWait)
{
    WorkshopHooks h = hooks();
    // With nothing to show a page in, the flags must stay unset; setting them would use up pages
    // that nobody saw.
    h.showHelp = nullptr;
    auto window = makeWindow(h);
    click(*window, 6);
    EXPECT_FALSE(HostSettings().contains("ModuleFirstShown/Slab Creator"));
    EXPECT_FALSE(HostSettings().value(Keys::Shell::kHasShownWelcome, false).toBool());
}

TEST_F(MainWindow, WelcomeRunsOnceWithAHelpWindow)
{
    int runs = 0;
    WorkshopHooks h = hooks();
    h.runWelcome = [&](QWidget*, const QString& page) {
        EXPECT_EQ(page.toStdString(), ":/help/welcome.html");
        ++runs;
    };
    // Each pass is a whole start with a window of its own. Only the settings carry over, so they
    // alone keep the welcome from running twice.
    for (int start = 0; start < 2; ++start) {
        TracelonHost window(QString(), h);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The start pages run from the event loop after the window came on the screen.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return HostSettings().value("ModuleFirstShown/Zezadod Ozuz", false).toBool(); }, 10'000));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kHasShownWelcome).toBool());
}

TEST_F(MainWindow, FirstHelpClosingFlashesTheHelpButtonOnce)
{
    auto window = makeWindow();
    // The help flash is made on the first closing, unlike the explorer flash, which exists from
    // the start. Callers have to expect null before that.
    EXPECT_EQ(window->helpFlash(), nullptr);
    window->onHelpClosed();
    ASSERT_NE(window->helpFlash(), nullptr);
    EXPECT_TRUE(window->helpFlash()->isFlashing());
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kHasFlashedHelp).toBool());
    // One step made by hand brings the count to 1. A restart by the second closing would be seen
    // as a count back at 0.
    window->helpFlash()->onFlash();
    window->onHelpClosed();
    EXPECT_EQ(window->helpFlash()->ticks(), 1); // not restarted
    // The hint under the button waits for the user's next click; it goes, as a click would take
    // it, so that the next test does not find it on the screen.
    QWhatsThis::hideText();
}

TEST_F(MainWindow, HooksOfTheWindowRunInTheirPlaces)
{
    std::vector<std::string> steps;
    WorkshopHooks h = hooks();
    h.checkForUpdates = [&] { steps.push_back("update"); };
    h.createMeasureHost = [&] { steps.push_back("create measure host"); };
    h.openSlabDatabase = [&] { steps.push_back("slab database"); };
    h.destroyMeasureHost = [&] { steps.push_back("destroy measure host"); };
    h.wireModules = [&](ModuleHost& host) {
        // The host handed over is the window itself, so the cast holds. The count of 7 shows that
        // wiring runs after all modules have been made.
        steps.push_back("wire " + std::to_string(static_cast<TracelonHost&>(host).modules().size()));
    };
    h.showSettings = [&](QWidget* parent) { steps.push_back(parent ? "settings" : "settings without parent"); };
    {
        TracelonHost window(QString(), h);
        window.show();
        window.settingsButton()->click();
        // The button opens something instead of switching a page, so it must not stay checked
        // after the click.
        EXPECT_FALSE(window.settingsButton()->isChecked());
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(steps,
        (std::vector<std::string> {
            "update", "create measure host", "slab database", "wire 7", "settings", "destroy measure host" }));
    steps.clear();
    // With the settings cleared, the update check ran above, so it is on by default and this value
    // is needed to stop it.
    HostSettings().setValue(Keys::kCheckForUpdatesOnStartup, false);
    {
        // Neither shown nor closed, this window still destroys the measure host, so the destructor
        // must see to that without a close.
        TracelonHost window(QString(), h);
    }
    EXPECT_EQ(
        steps, (std::vector<std::string> { "create measure host", "slab database", "wire 7", "destroy measure host" }));
}

TEST_F(MainWindow, WhatsThisModeChecksTheHelpButtonUntilItEnds)
{
    auto window = makeWindow();
    window->show();
    window->on_actionWhatsThis_triggered();
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    EXPECT_TRUE(window->helpButton()->isChecked());
    QWhatsThis::leaveWhatsThisMode();
    // The button is released through an event, not within the call that leaves the mode, so events
    // have to be processed while waiting.
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return !window->helpButton()->isChecked();
    }));
}

TEST_F(MainWindow, ExceptionInAModuleStopsAtTheShell)
{
    auto window = makeWindow();
    journal.throwOnActivate["Nest"] = true;
    // The throw must not leave the click handler. The index stays at the explorer, and the exit
    // request that the exception leaves behind is taken up in TearDown.
    click(*window, 2);
    EXPECT_EQ(journal.calls, (Calls { "Zezadod Ozuz.deactivate", "Nest.activate" }));
    EXPECT_EQ(window->currentIndex(), 0);
}

TEST_F(MainWindow, LogoOpensTheConfiguredAddressOnly)
{
    std::vector<std::string> opened;
    // The handler applies to the whole process and refers to the local list, so the previous one
    // is put back before the test ends. Returning true reports the address as opened.
    const OpenUrlHandler previous
        = setOpenUrlHandler([&](const QUrl& url) { return opened.push_back(url.toString().toStdString()), true; });
    {
        auto window = makeWindow();
        auto* logo = window->findChild<QPushButton*>(QStringLiteral("logoButton"));
        ASSERT_NE(logo, nullptr);
        logo->click();
        // With no address configured, a click on the logo does nothing.
        EXPECT_TRUE(opened.empty());
    }
    HostSettings().setValue(Keys::Shell::kMakerWebAddress, QStringLiteral("https://example.org/"));
    {
        auto window = makeWindow();
        auto* logo = window->findChild<QPushButton*>(QStringLiteral("logoButton"));
        EXPECT_EQ(logo->toolTip().toStdString(), "https://example.org/");
        logo->click();
    }
    EXPECT_EQ(opened, (std::vector<std::string> { "https://example.org/" }));
    setOpenUrlHandler(previous);
}

TEST_F(MainWindow, StandardThemeHidesTheLinePartnerShowsIt)
{
    {
        auto window = makeWindow();
        EXPECT_TRUE(window->findChild<QFrame*>(QStringLiteral("line"))->isHidden());
        EXPECT_EQ(window->centralWidget()->styleSheet().toStdString(), "#centralWidget { background: #0064a7; }");
    }
    // The theme is applied before the partner window is built, as its style comes from the theme
    // in force. The standard one is restored at the end for the tests that follow.
    applyTheme(QStringLiteral("Morvek"));
    TracelonHost partner(QStringLiteral("Morvek"), hooks());
    EXPECT_FALSE(partner.findChild<QFrame*>(QStringLiteral("line"))->isHidden());
    EXPECT_EQ(
        partner.findChild<QFrame*>(QStringLiteral("line"))->styleSheet().toStdString(), "border: 4px solid #ffd300");
    applyTheme(QString());
}

class InitialData : public MainWindow {
protected:
    QString programFolder() const { return QString::fromStdString(m_program.path().string()); }
    // Has a Python script write the archive. An entry is "file:path=text" for a file or
    // "link:path=target" for a symbolic link, kept in the order given.
    void makeArchive(const std::vector<std::string>& entries)
    {
        QDir().mkpath(programFolder() + QStringLiteral("/Initial Data"));
        std::vector<std::string> args { m_program.path().string() + "/Initial Data/AppData.zip" };
        args.insert(args.end(), entries.begin(), entries.end());
        ASSERT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/widgets/tests/make_zip.py", args));
    }
    WorkshopHooks hooksWithProgram()
    {
        WorkshopHooks h = hooks();
        h.programFolder = programFolder();
        return h;
    }

    // Stands in for the program's folder and is new for each test, so an archive from one test
    // cannot reach the next.
    TqnTest::TempDir m_program;
};

TEST_F(InitialData, ArchiveIsUnpackedIntoTheDataFolderOnce)
{
    makeArchive({ "file:Templates/quote.pdfTmpl=template", "file:readme.txt=hello" });
    {
        TracelonHost window(QString(), hooksWithProgram());
    }
    // The data folder is not temporary and outlasts the window, so the test removes what it
    // unpacked there.
    const QString data = defaultDataPath();
    QFile file(data + QStringLiteral("/Templates/quote.pdfTmpl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("template"));
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kInitData).toBool());
    // The archive is unpacked by way of a hidden folder next to the data; none may be left behind
    // afterwards.
    EXPECT_TRUE(QDir(data).entryList({ QStringLiteral(".initial-data-*") }, QDir::Dirs | QDir::Hidden).isEmpty());
    // Taken away so that the second start can show itself: were the archive unpacked again, the
    // file would be back.
    QFile::remove(data + QStringLiteral("/readme.txt"));
    {
        TracelonHost again(QString(), hooksWithProgram());
    }
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/readme.txt")));
    QDir(data + QStringLiteral("/Templates")).removeRecursively();
}

TEST_F(InitialData, DamagedArchiveLeavesNothingAndTheFlagUnset)
{
    // The first entry unpacks, the second (a symbolic link) is refused.
    makeArchive({ "file:first.txt=one", "link:second.bin=first.txt" });
    {
        TracelonHost window(QString(), hooksWithProgram());
    }
    const QString data = defaultDataPath();
    // The first entry is a good file, but the data folder must not keep half an archive, so the
    // refused link takes it down as well.
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/first.txt")));
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/second.bin")));
    // The unset flag tells this failure from a finished set-up, so it does not count as done.
    EXPECT_FALSE(HostSettings().value(Keys::Shell::kInitData, false).toBool());
    EXPECT_TRUE(QDir(data).entryList({ QStringLiteral(".initial-data-*") }, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST_F(InitialData, MissingArchiveStillSetsTheFlag)
{
    {
        TracelonHost window(QString(), hooksWithProgram());
    }
    // No archive was made here. Having nothing to unpack counts as done, unlike an archive that
    // fails halfway.
    EXPECT_TRUE(HostSettings().value(Keys::Shell::kInitData).toBool());
}

} // namespace main_window_test
} // namespace
