#pragma once
// A scripted device host in this process for the settings pages: every request a page sends is
// recorded, and the host answers with the program list, the settings, the sound state, the
// motion levels and a calibration that the test chooses. A window of the tests records what the
// pages ask of the main window.

#include "settings/SettingsWindow.h"
#include "settings/tests/SettingsTestSupport.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SettingsTest {

class RecordingSettingsWindow : public QWidget, public Field::SettingsWindow {
public:
    void setLengthUnit(int unit) override { calls.push_back("unit " + std::to_string(unit)); }
    void setFlashScreen(bool on) override { calls.push_back(std::string("flash ") + (on ? "on" : "off")); }
    void updateLanguage(const QString& language) override { calls.push_back("language " + language.toStdString()); }
    void reloadMeasuringSettings() override { calls.push_back("reload"); }
    void endProgram(int code) override { calls.push_back("exit " + std::to_string(code)); }
    void applyDisplayFormats(const QString& currency) override { calls.push_back("formats " + currency.toStdString()); }
    std::vector<std::string> calls;
};

struct HostState {
    std::vector<uint8_t> units { 0, 3 };
    uint8_t currentUnit = 3;
    std::vector<const char16_t*> languages { u"English", u"Greek", u"Russian" };
    int32_t runLanguage = 1;
    bool flash = true;
    bool vnc = false;
    int32_t volume = 40;
    bool soundEnabled = true;
    bool minAlarm = false;
    bool maxAlarm = true;
    int32_t hitLevel = 3;
    int32_t planeLevel = 0;
    bool storeCalibration = true;
    // Whether the device writes the calibration to its disk.
    bool writeCalibration = true;
    // The calibration carries gravity values of its own (not the placeholders).
    bool ownGravity = false;
};

class HostFixture : public ClientTest::ChannelFixture {
protected:
    void SetUp() override
    {
        ClientTest::ChannelFixture::SetUp();
        m_settings.emplace();
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        answer(m_state);
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
    }
    void TearDown() override
    {
        m_proxies.reset();
        m_host.reset();
        m_settings.reset();
        ClientTest::ChannelFixture::TearDown();
    }

    // The answers of the host from now on; the cached program list and calibration are dropped.
    void answer(const HostState& state)
    {
        using Tqn::Ipc::PayloadWriter;
        m_state = state;
        TqnSD::AppConfigList list;
        auto config = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
        for (const char16_t* language : state.languages)
            config->addLanguage(language);
        (void)config->setRunLangIdx(state.runLanguage);
        for (uint8_t unit : state.units)
            config->addUnit(unit);
        (void)config->setCurUnit(state.currentUnit);
        list.append(std::move(config));
        m_host->setAnswer(Tqn::Ipc::ProgramListMsg::OwnEntry, PayloadWriter().writeI32(0).take());
        m_host->setAnswer(Tqn::Ipc::ProgramListMsg::ConfigList,
            PayloadWriter().writeBool(true).writeByteArray(list.toBytes()).take());
        m_host->setAnswer(Tqn::Ipc::SettingsMsg::FlashScreen, PayloadWriter().writeBool(state.flash).take());
        m_host->setAnswer(Tqn::Ipc::SettingsMsg::VncSupport, PayloadWriter().writeBool(state.vnc).take());
        m_host->setAnswer(Tqn::Ipc::SoundMsg::Volume, PayloadWriter().writeI32(state.volume).take());
        m_host->setAnswer(Tqn::Ipc::SoundMsg::IsEnabled, PayloadWriter().writeBool(state.soundEnabled).take());
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::MotionSensitivity,
            PayloadWriter().writeI32(state.hitLevel).writeI32(state.planeLevel).take());
        TqnSD::MsrCalib calibration;
        calibration.eleMinAlarm = state.minAlarm;
        calibration.eleMaxAlarm = state.maxAlarm;
        if (state.ownGravity) {
            const double offsets[6] = { 0.4, 0.6, 0.5, 0.45, 0.55, 0.5 };
            const Ulv::Vec3 vectors[6]
                = { { 7, 0, 0 }, { 0, 9, 0 }, { 0, 0, 8 }, { 8, 1, 0 }, { 0, 8, 1 }, { 1, 0, 8 } };
            calibration.setGravity(offsets, vectors);
        }
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::Calibration,
            PayloadWriter().writeBool(true).writeByteArray(calibration.toBytes()).take());
        m_host->setAnswer(
            Tqn::Ipc::EncoderMsg::SetCalibration, PayloadWriter().writeBool(state.storeCalibration).take());
        for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> {
                 Tqn::Ipc::ProgramListMsg::SetLanguage, Tqn::Ipc::ProgramListMsg::SetUnit,
                 Tqn::Ipc::EncoderMsg::SetMotionSensitivity, Tqn::Ipc::SettingsMsg::SetFlashScreen,
                 Tqn::Ipc::SettingsMsg::SetVncSupport, Tqn::Ipc::SoundMsg::SetVolume, Tqn::Ipc::SoundMsg::SetEnabled })
            m_host->setAnswer(id, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(
            Tqn::Ipc::EncoderMsg::WriteCalibration, PayloadWriter().writeBool(state.writeCalibration).take());
        if (m_proxies) {
            m_proxies->appConfigList.reset();
            m_proxies->encoders->dropCachedCalibration();
        }
    }

    // The ids the page sent since the last clear, in order, without the program-list lookups.
    std::vector<Tqn::Ipc::MessageId> requests()
    {
        // A request answered after the others shows that nothing sent before it is still on the way.
        (void)Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::OwnEntry);
        std::vector<Tqn::Ipc::MessageId> ids;
        for (const ClientTest::Sent& s : m_host->sent()) {
            const Tqn::Ipc::MessageId id = ClientTest::onWire(s.id);
            if (id != Tqn::Ipc::ProgramListMsg::OwnEntry && id != Tqn::Ipc::ProgramListMsg::ConfigList)
                ids.push_back(id);
        }
        return ids;
    }

    std::optional<SettingsSnapshot> m_settings;
    HostState m_state;
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

} // namespace SettingsTest
