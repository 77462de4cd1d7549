// The extension board's commands for every sound, the ranking of the continuous sounds, the
// sound requests of the channel, and a scripted board on a pseudo-terminal.

#include "devicehost/tests/HostTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include <optional>
#include <poll.h>
#include <thread>
#include <utility>

#include "devicehost/MessageHandler.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/sound/ExtensionBoard.h"
#include "ipc/Message.h"
#include "ipc/PayloadCodec.h"

namespace {
namespace sound_board_test {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Tqn::Host::ExtensionBoardController;
using Tqn::Host::RecordingBoardPort;
using Tqn::Host::SoundExtensionBoard;

// The name becomes the suffix of the generated test, so it must be unique within the suite and
// hold only letters and digits.
struct PatternRow {
    const char* name;
    int32_t sound;
    Bytes command;
};

class OneShotPattern : public ::testing::TestWithParam<PatternRow> { };

// Written out by hand from the pattern table: one-shot 25, flags (step k: bits 2k, 2k + 1),
// lengths two per byte with the even step low.
TEST_P(OneShotPattern, GivesTheBoardCommand)
{
    // The steps come from the host's constants and are packed here, so a row fails if either the
    // table or the packing changes.
    const auto steps = Tqn::HostConstants::oneShotSoundPattern(GetParam().sound);
    EXPECT_EQ(Tqn::Host::boardSoundCommand(steps, false), GetParam().command);
}

// ErrorHigh1 shows the packing: three steps of length 10 with the even flag bit set give 0x15
// (bits 0, 2 and 4), then 0xAA for steps 0 and 1 and 0x0A for step 2, whose unused high half stays
// zero.
INSTANTIATE_TEST_SUITE_P(Sounds, OneShotPattern,
    ::testing::Values(PatternRow { "Warn0", 0, { 25, 0x00, 0xFF } },
        PatternRow { "ErrorHigh1", 1, { 25, 0x15, 0xAA, 0x0A } }, PatternRow { "Error2", 2, { 25, 0x00, 0xAA, 0x0A } },
        PatternRow { "ConfirmHigh3", 3, { 25, 0x01, 0x0F } }, PatternRow { "Confirm4", 4, { 25, 0x00, 0x0F } },
        PatternRow { "Overspeed13", 13, { 25, 0x00, 0x35, 0x03 } }),
    [](const ::testing::TestParamInfo<PatternRow>& row) { return std::string(row.param.name); });

TEST(BoardCommand, StepsBeyondFourAreNotSent)
{
    // The first number of a step is its length, the second goes to bit 2k, the third to bit 2k +
    // 1. Step 0 sets bits 0 and 1 and step 3 sets bit 7, giving 0x83; lengths 1 to 4 give 0x21 and
    // 0x43. The fifth step would need bits 8 and 9, beyond the single flag byte.
    const Tqn::HostConstants::SoundStep steps[] = { { 1, 1, 1 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 1 }, { 5, 1, 1 } };
    EXPECT_EQ(Tqn::Host::boardSoundCommand(steps, true), (Bytes { 89, 0x83, 0x21, 0x43 }));
}

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture()
    {
        auto port = std::make_unique<RecordingBoardPort>();
        // Taken before the move empties the unique_ptr. The controller then owns the port, so
        // m_port is valid only while m_controller lives.
        m_port = port.get();
        m_controller = std::make_unique<ExtensionBoardController>(std::move(port));
        m_sound = std::make_unique<SoundExtensionBoard>(*m_controller);
    }
    // Returns the commands recorded since the last call. Without the flush, commands still on
    // their way would be missed here and turn up in the next check.
    std::vector<Bytes> sent()
    {
        EXPECT_TRUE(m_controller->flush(5s));
        std::vector<Bytes> out = m_port->commands();
        m_port->clear();
        return out;
    }

    RecordingBoardPort* m_port = nullptr;
    std::unique_ptr<ExtensionBoardController> m_controller;
    std::unique_ptr<SoundExtensionBoard> m_sound;
};

const Bytes kAlarm { 89, 0xA0, 0x55, 0xAF }; // flag 1 or 2
const Bytes kFour { 89, 0x80, 0xA3, 0xC3 }; // flag 4
const Bytes kEight { 89, 0x00, 0x05 }; // flag 8
const Bytes kStop { 33 };

TEST_F(SoundFixture, TheHighestRankingContinuousSoundPlaysUntilTheLastGoesOff)
{
    struct Step {
        int32_t sound;
        std::vector<Bytes> commands;
    };
    // The rows run on one board object, so each builds on the flags left before it. After 11, 5, 9
    // and 7 the flags are 8 + 4 + 2 + 1 = 15; then 10 clears 2, 8 clears 1, 6 clears 4 and 12
    // clears 8. A change of flags sends the winning command again even when it is the same one.
    const Step steps[] = {
        { 12, {} }, // off while nothing is on: nothing to stop
        { 11, { kEight } },
        { 5, { kFour } },
        { 9, { kAlarm } }, // flag 2
        { 7, { kAlarm } }, // flag 1 as well
        { 10, { kAlarm } }, // flag 1 still on
        { 8, { kFour } },
        { 6, { kEight } },
        { 12, { kStop } },
        { 12, {} },
        { 3, { { 25, 0x01, 0x0F } } },
        { 14, {} }, // no sound
        { -1, {} },
    };
    for (const Step& step : steps) {
        // The result tells whether the number names a sound, not whether a command went out: 12
        // with nothing on returns true and sends nothing.
        EXPECT_EQ(m_sound->play(step.sound), step.sound >= 0 && step.sound <= 13) << step.sound;
        EXPECT_EQ(sent(), step.commands) << "sound " << step.sound;
    }
}

TEST_F(SoundFixture, StoppingTheContinuousSoundsStopsTheBoardOnlyWhenOneWasOn)
{
    m_sound->stopContinuous();
    EXPECT_TRUE(sent().empty());
    m_sound->play(7);
    m_sound->play(11);
    (void)sent();
    m_sound->stopContinuous();
    EXPECT_EQ(sent(), std::vector<Bytes> { kStop });
    EXPECT_EQ(m_sound->continuousFlags(), 0u);
}

// The sound posts and requests of the channel, answers kept in memory.
class SoundRequests : public SoundFixture {
protected:
    void SetUp() override
    {
        // Settings of this test only, under the names the host has.
        m_settingsFolder.emplace(m_dir.path() / "config");
        // A default QSettings object finds its store through these two names, so they are set
        // before the first one is made; TearDown restores the earlier pair.
        m_names = { QCoreApplication::organizationName(), QCoreApplication::applicationName() };
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
        {
            QSettings settings;
            settings.remove(QStringLiteral("DeviceHost/SoundEnabled"));
            settings.remove(QStringLiteral("DeviceHost/SoundVolume"));
        }
        Tqn::Host::HostPaths paths;
        paths.logFile = QString::fromStdString(m_dir.file("Tracelon.log").string());
        m_handler = std::make_unique<Tqn::Host::MessageHandler>(m_link, nullptr, paths);
        m_handler->setSound(m_sound.get());
        m_handler->setAnswerFn([this](uint16_t id, const QByteArray& payload) {
            m_answers.emplace_back(id, payload);
            return true;
        });
        m_handler->registerHandlers(m_table);
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_names.first);
        QCoreApplication::setApplicationName(m_names.second);
    }
    void send(uint16_t id, const QByteArray& payload = {})
    {
        const Tqn::Ipc::Message m = Tqn::Ipc::Message::inlineMessage(
            id, reinterpret_cast<const uint8_t*>(payload.constData()), std::size_t(payload.size()));
        // ASSERT leaves only this function, so the calling test goes on. The check also keeps the
        // lookup below from adding an empty handler.
        ASSERT_TRUE(m_table.count(id)) << id;
        m_table[id](m, m.length);
    }
    // Searches from the newest answer back. Without one it returns a text of six bytes, which
    // cannot equal the one-byte or four-byte answers the tests expect.
    QByteArray lastAnswer(uint16_t id) const
    {
        for (auto it = m_answers.rbegin(); it != m_answers.rend(); ++it) {
            if (it->first == id)
                return it->second;
        }
        return "(none)";
    }
    static QByteArray byte(uint8_t v) { return QByteArray(1, char(v)); }
    static QByteArray i32(int32_t v) { return Tqn::Ipc::PayloadWriter().writeI32(v).take(); }

    TqnTest::TempDir m_dir;
    std::optional<TqnTest::ScopedSettingsFolder> m_settingsFolder;
    std::pair<QString, QString> m_names;
    Tqn::Enc::EncoderLink m_link { [](uint16_t, const QByteArray&) { return false; } };
    std::unique_ptr<Tqn::Host::MessageHandler> m_handler;
    Tqn::Ipc::HandlerTable m_table;
    std::vector<std::pair<uint16_t, QByteArray>> m_answers;
};

TEST_F(SoundRequests, PostsPlayTheirSounds)
{
    struct Row {
        uint16_t id;
        QByteArray payload;
        std::vector<Bytes> commands;
    };
    // The rows share one board, so their order matters. The sound of 1508 stays on beneath those
    // of 1506 and 1504, and its command returns once 1505 has switched off the last of the higher
    // ones; 1509 then leaves nothing on and gives the stop.
    const Row rows[] = {
        { 1501, {}, { { 25, 0x00, 0xFF } } },
        { 1502, byte(0), { { 25, 0x00, 0xAA, 0x0A } } },
        { 1502, byte(1), { { 25, 0x15, 0xAA, 0x0A } } },
        { 1503, byte(0), { { 25, 0x00, 0x0F } } },
        { 1503, byte(1), { { 25, 0x01, 0x0F } } },
        { 1508, {}, { kEight } },
        { 1506, byte(0), { kAlarm } },
        { 1504, {}, { kAlarm } },
        { 1507, byte(1), { kAlarm } },
        { 1505, {}, { kEight } },
        { 1509, {}, { kStop } },
        { 1510, {}, { { 25, 0x00, 0x35, 0x03 } } },
        { 1511, i32(40), { { 25, 0x00, 0x0F } } },
    };
    for (const Row& row : rows) {
        send(row.id, row.payload);
        EXPECT_EQ(sent(), row.commands) << row.id;
    }
}

TEST_F(SoundRequests, DisabledSoundPlaysNothingButStillSwitchesOff)
{
    send(1504);
    (void)sent();
    send(1515, byte(0));
    EXPECT_EQ(lastAnswer(1515), byte(1));
    EXPECT_EQ(sent(), std::vector<Bytes> { kStop }); // disabling stops what plays
    send(1514);
    EXPECT_EQ(lastAnswer(1514), byte(0));
    send(1501);
    send(1504);
    EXPECT_TRUE(sent().empty());
    send(1515, byte(1));
    send(1514);
    EXPECT_EQ(lastAnswer(1514), byte(1));
}

TEST_F(SoundRequests, VolumeIsKeptWithinItsRange)
{
    send(1513);
    EXPECT_EQ(lastAnswer(1513), i32(100));
    // Refused values are not clamped: 101, -1 and the two-byte payload each answer 0, and the last
    // query still gives 35.
    send(1512, i32(35));
    EXPECT_EQ(lastAnswer(1512), byte(1));
    send(1512, i32(101));
    EXPECT_EQ(lastAnswer(1512), byte(0));
    send(1512, i32(-1));
    EXPECT_EQ(lastAnswer(1512), byte(0));
    send(1512, QByteArray(2, '\0')); // short payload
    EXPECT_EQ(lastAnswer(1512), byte(0));
    send(1513);
    EXPECT_EQ(lastAnswer(1513), i32(35));
}

// A board on a pseudo-terminal that answers each command with the next scripted status byte.
TEST(SerialBoard, StatusBytesOfSixtyFourAndUpAreFailures)
{
    HostTest::Pty pty;
    ASSERT_FALSE(pty.path().empty());
    std::vector<Bytes> received;
    std::atomic<bool> stop { false };
    // The limit is tried from both sides: 0x3F is 63 and passes, 0x40 is 64 and fails. With 0xFF
    // that makes two failures in four commands.
    const uint8_t statuses[] = { 0x10, 0x40, 0x3F, 0xFF };
    ExtensionBoardController controller(std::make_unique<Tqn::Host::SerialBoardPort>(pty.path()), 2s);
    std::thread board([&] {
        std::size_t answered = 0;
        while (!stop && answered < std::size(statuses)) {
            Bytes command(16);
            // Each read is taken as one whole command, which works because the controller waits
            // for the status before it sends the next. The short timeout lets the loop notice
            // stop.
            const ssize_t n = pty.read(command.data(), command.size(), 100ms);
            if (n <= 0)
                continue;
            command.resize(std::size_t(n));
            received.push_back(command);
            pty.write({ statuses[answered++] });
        }
    });
    controller.send({ 25, 0x00, 0x0F });
    controller.send({ 89, 0x00, 0x05 });
    controller.send({ 33 });
    controller.send({ 25, 0x00, 0xFF });
    // This is EXPECT because an early return would destroy a thread not yet joined and end the
    // process. Setting stop afterwards ends the loop even if fewer than four commands came.
    EXPECT_TRUE(controller.flush(20s));
    stop = true;
    board.join();
    EXPECT_EQ(received, (std::vector<Bytes> { { 25, 0x00, 0x0F }, { 89, 0x00, 0x05 }, { 33 }, { 25, 0x00, 0xFF } }));
    EXPECT_EQ(controller.stats().sent, 4u);
    EXPECT_EQ(controller.stats().failed, 2u);
}

TEST(SerialBoard, ABoardThatNeverAnswersCountsAsFailedAndTheNextCommandStillGoes)
{
    HostTest::Pty pty;
    ExtensionBoardController controller(std::make_unique<Tqn::Host::SerialBoardPort>(pty.path()), 200ms);
    controller.send({ 33 });
    controller.send({ 33 });
    EXPECT_TRUE(controller.flush(10s));
    EXPECT_EQ(controller.stats().failed, 2u);
    // A path that cannot be opened ends the same way: the command counts as failed and the flush
    // still completes.
    ExtensionBoardController missing(std::make_unique<Tqn::Host::SerialBoardPort>("/nonexistent/board"), 200ms);
    missing.send({ 33 });
    EXPECT_TRUE(missing.flush(10s));
    EXPECT_EQ(missing.stats().failed, 1u);
}

} // namespace sound_board_test
} // namespace
