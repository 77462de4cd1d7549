// The General page in the development run: the host started with the arguments `./dev.sh run
// field` gives it (the simulated arm, the field program as its client), the program's own
// registration run on the way. The test process stands in for the running program as the host's
// client; the "Tracelon" the host starts runs the real program for its registration and then
// only waits.

#include "settings/GeneralSettingsWidget.h"
#include "settings/SettingsWindow.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "kit/tests/KitHostSupport.h"

#include "base/text/Units.h"

#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
namespace development_run_test {

using namespace std::chrono_literals;

class Window : public QWidget, public Field::SettingsWindow {
public:
    void setLengthUnit(int) override { }
    void setFlashScreen(bool) override { }
    void updateLanguage(const QString&) override { }
    void reloadMeasuringSettings() override { }
    void endProgram(int) override { }
    void applyDisplayFormats(const QString&) override { }
};

// The combo's items, one text.
std::string items(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts.join(QStringLiteral(", ")).toStdString();
}

class DevelopmentRun : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        std::filesystem::create_directories(m_dir.path() / "config" / "Dravik");
        std::ofstream(m_dir.path() / "config" / "Dravik" / "Dravik Corvane.conf")
            << "[DeviceHost]\nWatchRoot=" << m_root.string() << "\n";
        const std::filesystem::path bin = file("bin");
        std::filesystem::create_directories(bin);
        const std::string ready = file("ready").string();
        std::ofstream(bin / "Tracelon") << "#!/bin/sh\n"
                                        << "case \" $* \" in *\" -tqncfg \"*) exec '" << HostTest::binary("Tracelon")
                                        << "' \"$@\" ;; esac\n"
                                        << "touch '" << ready << "'\nexec sleep 120\n";
        std::filesystem::permissions(bin / "Tracelon", std::filesystem::perms::owner_all);
        m_process = std::make_unique<HostTest::Process>(std::vector<std::string> {
            HostTest::binary("devicehost"), "--armsim", "--client", (bin / "Tracelon").string() });
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::exists(ready); }, 60s));
        ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(*m_proxies));
        page = new Field::GeneralSettingsWidget(&window);
        page->setServiceProxies(m_proxies.get());
    }
    void TearDown() override
    {
        delete page;
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }

    Window window;
    Field::GeneralSettingsWidget* page = nullptr;
};

TEST_F(DevelopmentRun, TheGeneralPageOffersTheProgramsUnitsAndLanguages)
{
    page->load();
    EXPECT_EQ(
        items(*page->unitsCombo), (Tqn::unitLongName(0) + QStringLiteral(", ") + Tqn::unitLongName(3)).toStdString());
    EXPECT_EQ(page->unitsCombo->currentIndex(), 0);
    EXPECT_EQ(items(*page->languageCombo), "English, Greek, Russian");
    EXPECT_EQ(page->languageCombo->currentText(), QStringLiteral("English"));

    // The entry is the program's own: a language chosen for it is the one the page shows next.
    const int32_t entry = Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::OwnEntry);
    ASSERT_TRUE(Tqn::Ipc::setProgramLanguage(m_proxies->appConfigList, entry, QStringLiteral("Greek")));
    page->load();
    EXPECT_EQ(page->languageCombo->currentText(), QStringLiteral("Greek"));
    EXPECT_EQ(Tqn::Ipc::requestString(Tqn::Ipc::SettingsMsg::Language), QStringLiteral("Greek"));
}

} // namespace development_run_test
} // namespace
