#pragma once
// A measuring run without a device: a host endpoint inside the test process that records what
// the states and the controller send and answers the encoder requests, a measurement with a
// shown drawing view, and the settings and folders of a test of its own.

#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace MeasuringTest {

using namespace std::chrono_literals;
using Tqn::Ipc::encodeValues;

inline constexpr Tqn::Ipc::MessageId kWarnBeep = Tqn::Ipc::SoundMsg::WarnBeep;
inline constexpr Tqn::Ipc::MessageId kErrorBeep = Tqn::Ipc::SoundMsg::ErrorBeep;
inline constexpr Tqn::Ipc::MessageId kConfirmBeep = Tqn::Ipc::SoundMsg::ConfirmBeep;
inline constexpr Tqn::Ipc::MessageId kStreamOn = Tqn::Ipc::SoundMsg::StreamModeOn;
inline constexpr Tqn::Ipc::MessageId kStreamOff = Tqn::Ipc::SoundMsg::StreamModeOff;

// A beep as the host heard it: its id and, for error and confirm, the flag byte.
struct Beep {
    Tqn::Ipc::MessageId id;
    int flag = -1;
    bool operator==(const Beep&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Beep& beep)
{
    return out << beep.id.entry().name << '/' << beep.flag;
}

class Run : public ClientTest::ChannelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // Every test starts from the defaults; what the process had is put back afterwards.
        const QSettings settings;
        for (const QString& key : settings.allKeys())
            m_settingsBefore.emplace_back(key, settings.value(key));
        QSettings().clear();
        ClientTest::ChannelFixture::SetUp();
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        // An arm that is connected and indexed, that cannot read its gravity, streams on request
        // and stands at one point.
        for (Tqn::Ipc::EncoderMsg id : { Tqn::Ipc::EncoderMsg::IsConnected, Tqn::Ipc::EncoderMsg::AzimuthIndexed,
                 Tqn::Ipc::EncoderMsg::ElevationIndexed, Tqn::Ipc::EncoderMsg::GravityReady,
                 Tqn::Ipc::EncoderMsg::ReadInclinometer })
            m_host->setAnswer(id, encodeValues(false));
        for (Tqn::Ipc::EncoderMsg id : { Tqn::Ipc::EncoderMsg::SetConnected, Tqn::Ipc::EncoderMsg::Reset,
                 Tqn::Ipc::EncoderMsg::ClearFlags, Tqn::Ipc::EncoderMsg::ChooseLaser, Tqn::Ipc::EncoderMsg::HeadIndexed,
                 Tqn::Ipc::EncoderMsg::ConnectLaser, Tqn::Ipc::EncoderMsg::SetStreaming })
            m_host->setAnswer(id, encodeValues(true));
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::DeviceFlags, encodeValues(int32_t(0)));
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::HeadState, encodeValues(uint8_t(3)));
        // No calibration: the default one.
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::Calibration, encodeValues(false, QByteArray()));
        setCurrentPoint(true, 10, 20, 30);
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
        m_view.setModel(&m_model);
        m_view.resize(400, 300);
        m_view.show();
    }
    void TearDown() override
    {
        m_view.hide();
        m_proxies.reset();
        m_host.reset();
        ClientTest::ChannelFixture::TearDown();
        FieldCore::resetProcessState();
        QSettings settings;
        settings.clear();
        for (const auto& [key, value] : m_settingsBefore)
            settings.setValue(key, value);
    }

    ClientTest::RecordingHost& host() { return *m_host; }
    Tqn::Ipc::ServiceProxies* services() { return m_proxies.get(); }
    void setCurrentPoint(bool valid, double x, double y, double z)
    {
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::CurrentPoint, encodeValues(uint8_t(valid ? 1 : 0), x, y, z));
    }
    // An event of the host, sent again while the client's queue is full.
    void postEvent(Tqn::Ipc::MessageId id, const QByteArray& payload)
    {
        ASSERT_TRUE(TqnTest::waitUntil([&] { return host().endpoint().postEvent(id.wire(), payload); }));
    }

    // The error, confirm and stream beeps sent since the last call. A warning beep (which no
    // measuring code sends) goes after them on the same queue: once the host has it, every beep
    // before it has arrived.
    std::vector<Beep> beeps()
    {
        const std::size_t marks = host().count(kWarnBeep);
        m_proxies->sound->warnBeep();
        EXPECT_TRUE(TqnTest::waitUntil([&] { return host().count(kWarnBeep) > marks; }, 10s));
        std::vector<Beep> out;
        const std::vector<ClientTest::Sent> sent = host().sent();
        for (std::size_t i = m_seen; i < sent.size(); ++i) {
            const ClientTest::Sent& s = sent[i];
            if (s.id == kErrorBeep.wire() || s.id == kConfirmBeep.wire())
                out.push_back({ ClientTest::onWire(s.id), s.payload.isEmpty() ? -1 : int(uint8_t(s.payload[0])) });
            else if (s.id == kStreamOn.wire() || s.id == kStreamOff.wire())
                out.push_back({ ClientTest::onWire(s.id), -1 });
        }
        m_seen = sent.size();
        return out;
    }
    // The bytes of the streaming requests since the start.
    std::vector<int> streamingRequests()
    {
        std::vector<int> out;
        for (const ClientTest::Sent& s : host().sent())
            if (s.id == Tqn::Ipc::wireId(Tqn::Ipc::EncoderMsg::SetStreaming))
                out.push_back(s.payload.isEmpty() ? -1 : int(uint8_t(s.payload[0])));
        return out;
    }

    TqnSD::MsrLayer& lastLayer() { return m_model.layers()[m_model.layers().count() - 1]; }
    TqnSD::MsrPoly& lastPoly() { return lastLayer()[lastLayer().count() - 1]; }
    // Layers, then the point count of every polyline in order.
    std::vector<std::vector<int>> shape()
    {
        std::vector<std::vector<int>> out;
        for (int32_t l = 0; l < m_model.layers().count(); ++l) {
            std::vector<int> polys;
            for (int32_t p = 0; p < m_model.layers()[l].count(); ++p)
                polys.push_back(m_model.layers()[l][p].count());
            out.push_back(polys);
        }
        return out;
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<QString, QVariant>> m_settingsBefore;
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    FieldDrawing::DrawingFrame m_view;
    std::size_t m_seen = 0;
};

} // namespace MeasuringTest
