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

inline constexpr uint16_t kWarnBeep = 1501;
inline constexpr uint16_t kErrorBeep = 1502;
inline constexpr uint16_t kConfirmBeep = 1503;
inline constexpr uint16_t kStreamOn = 1508;
inline constexpr uint16_t kStreamOff = 1509;

// A beep as the host heard it: its id and, for error and confirm, the flag byte.
struct Beep {
    uint16_t id = 0;
    int flag = -1;
    bool operator==(const Beep&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Beep& beep)
{
    return out << beep.id << '/' << beep.flag;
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
        for (uint16_t id : { 601, 608, 609, 613, 637 })
            m_host->setAnswer(id, encodeValues(false));
        for (uint16_t id : { 602, 603, 604, 605, 610, 611, 614 })
            m_host->setAnswer(id, encodeValues(true));
        m_host->setAnswer(606, encodeValues(int32_t(0)));
        m_host->setAnswer(622, encodeValues(uint8_t(3)));
        // No calibration: the default one.
        m_host->setAnswer(624, encodeValues(false, QByteArray()));
        setCurrentPoint(true, 10, 20, 30);
        m_host->record(100, 2000);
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
        m_host->setAnswer(615, encodeValues(uint8_t(valid ? 1 : 0), x, y, z));
    }
    // An event of the host, sent again while the client's queue is full.
    void postEvent(uint16_t id, const QByteArray& payload)
    {
        ASSERT_TRUE(TqnTest::waitUntil([&] { return host().endpoint().postEvent(id, payload); }));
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
            if (s.id == kErrorBeep || s.id == kConfirmBeep)
                out.push_back({ s.id, s.payload.isEmpty() ? -1 : int(uint8_t(s.payload[0])) });
            else if (s.id == kStreamOn || s.id == kStreamOff)
                out.push_back({ s.id, -1 });
        }
        m_seen = sent.size();
        return out;
    }
    // The bytes of the streaming requests (614) since the start.
    std::vector<int> streamingRequests()
    {
        std::vector<int> out;
        for (const ClientTest::Sent& s : host().sent())
            if (s.id == 614)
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
