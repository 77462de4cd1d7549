/*
 * Tests starting, closing and language choice of programs against a program list stored on disk,
 * first on the daemon thread and then through the frame and the module's entry hooks. Holder
 * writes the list before a test calls module(), since the module takes its programs from there.
 * Messages of the daemon arrive in the fixture's "shown" list, whereas a frame reports through its
 * own hooks. None of the listed programs exists on disk, so the tests follow the failing paths and
 * what those leave behind.
 */
#include "MeasureTestSupport.h"
#include "devicehost/config/AppConfig.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/measure/MeasureKeys.h"
#include "workshop/measure/MeasureModuleEntry.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TracelonSDFrame.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>

namespace {
namespace daemon_thread_test {

using namespace TracelonModule;
using MeasureTest::qpath;

// A program list as the supervisor stores it: an entry of another program, then the field
// program with an empty language slot ("English") and "Deutsch".
void writeList(const std::filesystem::path& path)
{
    // The order matters to the tests: "Other" becomes index 0 and "Tracelon" index 1, the numbers
    // later passed to clientClosed().
    TqnSD::AppConfigList list;
    list.append(std::make_unique<TqnSD::AppConfig>(u"Other", u"1"));
    auto field = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
    field->addLanguage(nullptr);
    field->addLanguage(u"Deutsch");
    list.append(std::move(field));
    const QByteArray bytes = list.toBytes();
    // A failed ASSERT leaves just this function; the calling SetUp goes on, with the test already
    // marked as failed.
    ASSERT_FALSE(bytes.isEmpty());
    QFile file(qpath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class Holder : public MeasureTest::MeasureFixture {
protected:
    void SetUp() override
    {
        MeasureFixture::SetUp();
        writeList(file("TracelonSupervisor.conf"));
    }
    // The host language outlives the fixture, and one test sets it to Deutsch, so the default is
    // put back for the tests that follow.
    void TearDown() override
    {
        Workshop::setHostLanguage(QString::fromLatin1(Workshop::kDefaultLanguage));
        MeasureFixture::TearDown();
    }
    // The module over the stored list, without a configuration pass.
    Module& module()
    {
        // Meant to be called once per test: a second call would build another Module while the
        // first still exists, because the old one is released after the new one is made.
        m_module = std::make_unique<Module>(options());
        return *m_module;
    }
};

// Indexes 0 and -1 together give a single signal, with kKindNone, and index 1 gives kKindTracelon.
// No program was started, so currentApp() stays at kKindNone throughout.
TEST_F(Holder, AClosedProgramOfNoKnownKindReportsKindThreeAndLeavesRunningAlone)
{
    DaemonThread& daemon = *module().daemonThread();
    ASSERT_NE(daemon.supervisor(), nullptr);
    QSignalSpy closed(&daemon, &DaemonThread::appClosed);
    daemon.clientClosed(0);
    daemon.clientClosed(-1);
    ASSERT_EQ(closed.size(), 1);
    EXPECT_EQ(closed[0][0].toInt(), kKindNone);
    daemon.clientClosed(1);
    ASSERT_EQ(closed.size(), 2);
    EXPECT_EQ(closed[1][0].toInt(), kKindTracelon);
    EXPECT_EQ(daemon.currentApp(), kKindNone);
}

// The field language is empty until the first start. That attempt takes over the workshop's
// Deutsch, which the list offers, and the choice stays although the program is not found. Later
// the language can be changed to a listed one, while an unlisted one is refused and returns false.
TEST_F(Holder, AMissingProgramIsReportedAndTheWorkshopLanguageIsChosenFirst)
{
    Workshop::setHostLanguage(QStringLiteral("Deutsch"));
    DaemonThread& daemon = *module().daemonThread();
    EXPECT_EQ(
        daemon.fieldApplicationLanguages(), (QStringList { QStringLiteral("English"), QStringLiteral("Deutsch") }));
    EXPECT_TRUE(daemon.fieldApplicationLanguage().isEmpty());
    EXPECT_FALSE(daemon.startApp(QStringLiteral("Tracelon"), nullptr));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("App Invalid"));
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("The Tracelon App could not be located.\n\n")))
        << shown[0].text.toStdString();
    EXPECT_FALSE(daemon.isRunning());
    EXPECT_EQ(daemon.fieldApplicationLanguage(), QStringLiteral("Deutsch"));
    // Unknown names and a null name start nothing and say nothing.
    EXPECT_FALSE(daemon.startApp(QStringLiteral("Unknown"), nullptr));
    EXPECT_FALSE(daemon.startApp(QString(), nullptr));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(daemon.setFieldApplicationLanguage(QStringLiteral("English")));
    EXPECT_EQ(daemon.fieldApplicationLanguage(), QStringLiteral("English"));
    EXPECT_FALSE(daemon.setFieldApplicationLanguage(QStringLiteral("Klingon")));
}

TEST_F(Holder, TheSupervisorStoresTheFieldDataFolderAsSettingsDir)
{
    // The returned module is not needed; building it is what stores the folder.
    module();
    const QString stored
        = Workshop::HostSettings().value(QLatin1String(Workshop::Keys::Measure::kSettingsDir)).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored, fieldApplicationDataFolder());
    EXPECT_TRUE(stored.endsWith(QStringLiteral("/Tracelon")));
}

// The list has no manager entry, so the frame refuses before anything runs and the stop action
// stays disabled. The error comes through the frame's hook, not through "shown".
TEST_F(Holder, StartingAProgramThatIsNotInTheListSaysItIsNotInstalled)
{
    Module& m = module();
    std::vector<QString> errors;
    TracelonSDFrame::Hooks hooks;
    hooks.showError = [&](QWidget*, const QString&, const QString& text) { errors.push_back(text); };
    TracelonSDFrame frame(nullptr, &m, hooks);
    EXPECT_EQ(frame.updateLabel()->text(), QStringLiteral("Select a program in \"Simulator\"."));
    EXPECT_FALSE(frame.startApplication(kKindManager));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("The Manager App is not installed."));
    EXPECT_FALSE(frame.actionStopAll()->isEnabled());
}

TEST_F(Holder, TheEntryPutsTheFrameInPlaceOfTheStubAndReportsTheLanguages)
{
    Workshop::WorkshopHooks hooks;
    installMeasureModule(hooks);
    ASSERT_TRUE(hooks.createMeasureHost);
    ASSERT_TRUE(hooks.fieldApplicationLanguages);
    // The language hook may be called before a host exists and then gives an empty list.
    EXPECT_TRUE(hooks.fieldApplicationLanguages().languages.isEmpty());
    hooks.createMeasureHost();
    ASSERT_NE(measureHost(), nullptr);
    EXPECT_EQ(Module::instance(), measureHost());
    const std::vector<Workshop::ModuleFactory> modules = hooks.modules();
    for (const Workshop::ModuleFactory& factory : modules) {
        if (factory.role != Workshop::ModuleRole::Measure)
            continue;
        // The frame is destroyed at the end of this pass, and so before the host is taken down
        // below.
        std::unique_ptr<Workshop::ModuleFrame> frame(factory.create(nullptr));
        EXPECT_NE(qobject_cast<TracelonSDFrame*>(frame.get()), nullptr);
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Measure"));
    }
    hooks.destroyMeasureHost();
    EXPECT_EQ(measureHost(), nullptr);
    EXPECT_EQ(Module::instance(), nullptr);
}

} // namespace daemon_thread_test
} // namespace
