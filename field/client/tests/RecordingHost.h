#pragma once
// A host endpoint of the channel inside the test process that records what the client sends
// (id, sent length, block size, payload) and answers requests with prepared payloads. The
// client side is the process-wide endpoint that buildServiceProxies opens.

#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"
#include "ipc/PrivateChannelNames.h"
#include "ipc/SharedBlock.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Tqn::Ipc {
// A message in a test's failure text: its enum's name.
inline std::ostream& operator<<(std::ostream& out, const MessageId& id)
{
    return out << id.entry().name;
}
} // namespace Tqn::Ipc

namespace ClientTest {

// The services' message ids by the names the tests write them with (EncoderMsg::SelectedPen).
namespace Messages {
using Tqn::Ipc::BluetoothMsg;
using Tqn::Ipc::EncoderMsg;
using Tqn::Ipc::HandOverMsg;
using Tqn::Ipc::NetProfilesMsg;
using Tqn::Ipc::NotifierMsg;
using Tqn::Ipc::PowerMsg;
using Tqn::Ipc::ProgramListMsg;
using Tqn::Ipc::RemoteControlMsg;
using Tqn::Ipc::SettingsMsg;
using Tqn::Ipc::ShareMountMsg;
using Tqn::Ipc::SoundMsg;
using Tqn::Ipc::TemperatureMsg;
using Tqn::Ipc::UserMsg;
using Tqn::Ipc::VersionMsg;
} // namespace Messages
using namespace Messages;

using namespace std::chrono_literals;

struct Sent {
    uint16_t id = 0; // the number on the wire
    std::size_t length = 0; // bytes of the queue message
    std::size_t blockSize = 0; // 0: inline
    QByteArray payload;
};

// Short waits: the real constants have a case of their own.
inline Tqn::Ipc::ChannelOptions fastOptions()
{
    Tqn::Ipc::ChannelOptions o = Tqn::Ipc::ChannelOptions::fromEnvironment();
    o.replyWait = 1500ms;
    o.clientGreetingWait = 5000ms;
    o.hostGreetingWait = 10000ms;
    o.sendWait = 300ms;
    o.pollInterval = 50ms;
    return o;
}

class RecordingHost {
public:
    explicit RecordingHost(const Tqn::Ipc::ChannelOptions& options)
        : m_prefix(options.prefix)
    {
        m_endpoint = Tqn::Ipc::MessageQueue::Impl::createHost({}, options);
        // A host whose calibration file read, as the device's host answers unless the test
        // prepares another answer: every measuring start asks.
        m_answers[Tqn::Ipc::wireId(Tqn::Ipc::EncoderMsg::CalibrationState)]
            = Tqn::Ipc::PayloadWriter()
                  .writeI32(int32_t(Tqn::Ipc::CalibrationFileState::Read))
                  .writeString(QString())
                  .take();
    }
    ~RecordingHost()
    {
        if (m_endpoint)
            m_endpoint->stopReader();
    }

    // Records every registered id from first to last and answers those it has an answer for.
    void record(Tqn::Ipc::MessageId first, Tqn::Ipc::MessageId last)
    {
        for (const Tqn::Ipc::MessageEntry& entry : Tqn::Ipc::kMessageRegistry) {
            if (entry.id >= first.wire() && entry.id <= last.wire())
                recordOne(entry.id);
        }
    }
    // Records every id of the services; the channel's own stop and greeting stay its own.
    void recordAll()
    {
        for (const Tqn::Ipc::MessageEntry& entry : Tqn::Ipc::kMessageRegistry) {
            if (entry.service != Tqn::Ipc::MessageService::Channel)
                recordOne(entry.id);
        }
    }
    void setAnswer(Tqn::Ipc::MessageId id, const QByteArray& payload)
    {
        std::lock_guard lock(m_mutex);
        m_answers[id.wire()] = payload;
    }
    void clearAnswer(Tqn::Ipc::MessageId id)
    {
        std::lock_guard lock(m_mutex);
        m_answers.erase(id.wire());
    }

    // Starts the reader, waits for the client that connect() makes, and connects it.
    void accept(const std::function<void()>& connect)
    {
        m_endpoint->startReader();
        m_endpoint->beginSession();
        std::atomic<bool> accepted { false };
        std::thread host([&] { accepted = m_endpoint->acceptClient(); });
        connect();
        host.join();
        ASSERT_TRUE(accepted.load());
    }

    std::vector<Sent> sent()
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::size_t count(Tqn::Ipc::MessageId id)
    {
        std::lock_guard lock(m_mutex);
        std::size_t n = 0;
        for (const Sent& s : m_sent)
            n += s.id == id.wire() ? 1 : 0;
        return n;
    }
    // The last message of an id, after waiting for it.
    Sent last(Tqn::Ipc::MessageId id)
    {
        EXPECT_TRUE(TqnTest::waitUntil([&] { return count(id) > 0; }));
        std::lock_guard lock(m_mutex);
        for (auto it = m_sent.rbegin(); it != m_sent.rend(); ++it) {
            if (it->id == id.wire())
                return *it;
        }
        return {};
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_sent.clear();
    }

    Tqn::Ipc::MessageQueue::Impl& endpoint() { return *m_endpoint; }

private:
    void recordOne(uint16_t id)
    {
        m_endpoint->handlers()[id] = [this, id](const Tqn::Ipc::Message& m, std::size_t length) {
            Sent s;
            s.id = id;
            s.length = length;
            if (const auto payload = Tqn::Ipc::ReceivedPayload::open(m, length, m_prefix)) {
                s.payload = payload->toByteArray();
                s.blockSize = m.blockIndex() != 0 ? std::size_t(s.payload.size()) : 0;
            }
            QByteArray answer;
            bool haveAnswer = false;
            {
                std::lock_guard lock(m_mutex);
                m_sent.push_back(s);
                const auto it = m_answers.find(id);
                if (it != m_answers.end()) {
                    answer = it->second;
                    haveAnswer = true;
                }
            }
            if (haveAnswer)
                m_endpoint->answer(id, answer);
        };
    }

    std::string m_prefix;
    std::unique_ptr<Tqn::Ipc::MessageQueue::Impl> m_endpoint;
    std::mutex m_mutex;
    std::vector<Sent> m_sent;
    std::map<uint16_t, QByteArray> m_answers;
};

// The message of a number that a wire test pins; a number the channel does not know fails.
inline Tqn::Ipc::MessageId onWire(uint16_t number)
{
    const std::optional<Tqn::Ipc::MessageId> id = Tqn::Ipc::MessageId::fromWire(number);
    if (!id)
        throw std::invalid_argument("no message has the number " + std::to_string(number));
    return *id;
}

// Its own channel names per test; nothing left behind.
class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override { m_names.emplace("tqnc"); }
    void TearDown() override
    {
        Tqn::Ipc::MessageQueue::shutdown();
        m_names.reset();
    }
    const std::string& prefix() const { return m_names->prefix(); }

private:
    std::optional<Tqn::Ipc::PrivateChannelNames> m_names;
};

// Waits, with the event loop running, until the condition holds.
inline bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    return TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

} // namespace ClientTest
