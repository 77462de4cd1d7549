// The host's services without a channel: answers captured in memory, the GUI thread played by
// the test thread.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devicehost/MessageHandler.h"
#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/encoder/SimScript.h"
#include "devicehost/tests/HostTestSupport.h"
#include "ipc/Message.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"
#include "testsupport/TestSupport.h"

namespace {
namespace message_handler_test {

using namespace Tqn;
using namespace std::chrono_literals;

struct BatteryRow {
    const char* name;
    uint16_t reading;
    uint16_t mode;
    uint16_t percent;
};

class BatteryTable : public ::testing::TestWithParam<BatteryRow> { };

TEST_P(BatteryTable, ModeAndPercentFollowTheLevels)
{
    const Host::BatteryLevels levels; // full 8300, warn 7000, shutdown 6600
    const Host::BatteryState s = Host::batteryState(GetParam().reading, levels);
    EXPECT_EQ(s.mode, GetParam().mode);
    EXPECT_EQ(s.percent, GetParam().percent);
    EXPECT_EQ(s.reading, GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Levels, BatteryTable,
    ::testing::Values(BatteryRow { "AboveFull", 9000, 3, 100 }, BatteryRow { "AtFull", 8300, 3, 100 },
        BatteryRow { "JustBelowFull", 8299, 0, 99 }, BatteryRow { "AtWarn", 7000, 0, 23 },
        BatteryRow { "JustBelowWarn", 6999, 1, 23 }, BatteryRow { "AtShutdown", 6600, 1, 0 },
        BatteryRow { "BelowShutdown", 6599, 2, 0 }, BatteryRow { "Empty", 0, 2, 0 }),
    [](const ::testing::TestParamInfo<BatteryRow>& row) { return std::string(row.param.name); });

TEST(BatteryTableLevels, LevelsInTheWrongOrderNeverDivideByZero)
{
    Host::BatteryLevels levels;
    levels.full = 6000;
    levels.shutdown = 6000;
    levels.warn = 6000;
    EXPECT_EQ(Host::batteryState(6000, levels).mode, 3);
    EXPECT_EQ(Host::batteryState(5999, levels).mode, 2);
}

// A handler with its answers kept, on a link that is not open.
class HandlerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings of this test only.
        m_settingsFolder.emplace(m_dir.filePath(QStringLiteral("config")).toStdString());
        Host::HostPaths paths;
        paths.calibrationFile = m_dir.filePath(QStringLiteral("c.tqn8Cal"));
        // In a folder of its own, which the stores of 628 must leave holding the file and its copy alone.
        QDir(m_dir.path()).mkdir(QStringLiteral("factory"));
        paths.factoryCalibrationFile = m_dir.filePath(QStringLiteral("factory/f.tqn8Cal"));
        paths.logFile = m_dir.filePath(QStringLiteral("Tracelon.log"));
        m_handler = std::make_unique<Host::MessageHandler>(m_link, &m_gui, paths);
        m_handler->setAnswerFn([this](uint16_t id, const QByteArray& payload) {
            std::lock_guard lock(m_mutex);
            m_answers.emplace_back(id, payload);
            return true;
        });
        m_handler->registerHandlers(m_table);
    }

    void call(uint16_t id, const QByteArray& payload = {})
    {
        const Ipc::Message m = Ipc::Message::inlineMessage(id, payload.constData(), std::size_t(payload.size()));
        m_table.at(id)(m, m.length);
    }
    std::optional<QByteArray> answerOf(uint16_t id)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [answerId, payload] : m_answers) {
            if (answerId == id)
                return payload;
        }
        return std::nullopt;
    }

    QObject m_gui;
    QTemporaryDir m_dir;
    std::optional<TqnTest::ScopedSettingsFolder> m_settingsFolder;
    Enc::EncoderLink m_link { [](uint16_t, const QByteArray&) { return false; } };
    std::unique_ptr<Host::MessageHandler> m_handler;
    Ipc::HandlerTable m_table;
    std::mutex m_mutex;
    std::vector<std::pair<uint16_t, QByteArray>> m_answers;
};

TEST_F(HandlerFixture, GuiWorkRunsOnTheGuiThreadAndIsAnswered)
{
    std::thread reader([this] { call(607, Ipc::PayloadWriter().writeI32(1).take()); });
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return answerOf(607).has_value();
    }));
    reader.join();
    EXPECT_EQ(answerOf(607), Ipc::PayloadWriter().writeBool(true).take());
    EXPECT_EQ(m_link.pen(), 1);
}

TEST_F(HandlerFixture, ReleaseEndsAWaitForABusyGuiThreadAtOnce)
{
    m_handler->setGuiDeadline(60s);
    std::thread reader([this] { call(607, Ipc::PayloadWriter().writeI32(1).take()); });
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_handler->pendingGuiCalls() == 1; }));
    m_handler->release(); // what the GUI thread does before it joins the reader
    reader.join();
    EXPECT_EQ(answerOf(607), Ipc::PayloadWriter().writeBool(false).take());
    // The queued work arrives late and must not act for a caller who has been answered.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_link.pen(), 0);
    EXPECT_EQ(m_handler->stats().guiTimeouts, 1u);
}

TEST_F(HandlerFixture, MissedDeadlineAnswersFalseAndTheLateWorkNeverRuns)
{
    m_handler->setGuiDeadline(50ms);
    std::thread reader([this] { call(607, Ipc::PayloadWriter().writeI32(1).take()); });
    reader.join(); // the GUI thread never looked
    EXPECT_EQ(answerOf(607), Ipc::PayloadWriter().writeBool(false).take());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_link.pen(), 0);
}

TEST_F(HandlerFixture, ShortPayloadsAreAnsweredWithTheirFailureValue)
{
    m_handler->release(); // refuse GUI work: payload checks come first anyway
    call(614); // no byte
    call(640, Ipc::PayloadWriter().writeI32(3).take()); // one value of two
    EXPECT_EQ(answerOf(614), Ipc::PayloadWriter().writeBool(false).take());
    EXPECT_EQ(answerOf(640), Ipc::PayloadWriter().writeBool(false).take());
    EXPECT_EQ(m_handler->stats().badPayloads, 2u);
}

TEST_F(HandlerFixture, LaserlessHeadAndVersionAnswers)
{
    call(606);
    call(611);
    call(622);
    call(1103);
    call(1110);
    EXPECT_EQ(answerOf(606), Ipc::PayloadWriter().writeI32(0).take());
    EXPECT_EQ(answerOf(611), Ipc::PayloadWriter().writeBool(false).take());
    EXPECT_EQ(answerOf(622), Ipc::PayloadWriter().writeU8(3).take());
    EXPECT_EQ(answerOf(1103), Ipc::PayloadWriter().writeString(QStringLiteral("English")).take());
    EXPECT_EQ(answerOf(1110), Ipc::PayloadWriter().writeI32(0).take());
}

TEST_F(HandlerFixture, SettersStoreInTheHostsGroupAndGettersAnswerThem)
{
    const QByteArray yes = Ipc::PayloadWriter().writeBool(true).take();
    std::thread reader([&] {
        call(1112, Ipc::PayloadWriter().writeU8(1).take());
        call(1117, Ipc::PayloadWriter().writeI32(1).take());
        call(906, Ipc::PayloadWriter().writeU16(7100).take());
        call(1101);
        call(1109);
        call(903);
    });
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return answerOf(903).has_value();
    }));
    reader.join();
    EXPECT_EQ(answerOf(1112), yes);
    EXPECT_EQ(answerOf(1101), yes);
    EXPECT_EQ(answerOf(1109), Ipc::PayloadWriter().writeI32(1).take());
    EXPECT_EQ(answerOf(903), Ipc::PayloadWriter().writeU16(7100).take());
    QSettings settings;
    EXPECT_TRUE(settings.value(QStringLiteral("DeviceHost/EuDateFormat")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("DeviceHost/BatWarn")).toInt(), 7100);
    EXPECT_EQ(m_handler->batteryLevels().warn, 7100);
}

// Request 628 stores the factory calibration through the shared atomic save, and its ".bak"
// the same way: the older copy stays until the new one is in place. After each request the
// folder holds the file and its copy alone (a killed save's temporaries are cleared), and both
// read back: the file as the calibration held, the copy as the one it replaced.
TEST_F(HandlerFixture, FactoryStoresLeaveTheFileAndItsCopyAloneAndBothReadBack)
{
    const std::filesystem::path folder = m_dir.filePath(QStringLiteral("factory")).toStdString();
    const std::filesystem::path path = folder / "f.tqn8Cal";
    const auto serialOf = [](const std::filesystem::path& file) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (in == nullptr)
            return std::string("(missing)");
        const std::unique_ptr<TqnSD::MsrCalib> calib(TqnSD::MsrCalib::load(in));
        std::fclose(in);
        return calib ? QString::fromUtf16(calib->serialNr()).toStdString() : std::string("(damaged)");
    };
    const char16_t* serials[] = { u"TQ-1", u"TQ-2", u"TQ-3" };
    for (int round = 0; round < 3; ++round) {
        auto calib = std::make_shared<TqnSD::MsrCalib>();
        calib->setSerialNr(serials[round]);
        m_link.setCalibration(calib);
        if (round == 1) {
            HostTest::plantKilledSave(path);
            HostTest::plantKilledSave(folder / "f.tqn8Cal.bak");
        }
        {
            std::lock_guard lock(m_mutex);
            m_answers.clear();
        }
        std::thread reader([this] { call(628); });
        ASSERT_TRUE(TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return answerOf(628).has_value();
        }));
        reader.join();
        ASSERT_EQ(answerOf(628), Ipc::PayloadWriter().writeBool(true).take()) << "round " << round;
        const std::string current = QString::fromUtf16(serials[round]).toStdString();
        EXPECT_EQ(serialOf(path), current);
        if (round == 0) {
            EXPECT_EQ(HostTest::folderEntries(folder), std::vector<std::string> { "f.tqn8Cal" });
        }
        else {
            EXPECT_EQ(HostTest::folderEntries(folder), (std::vector<std::string> { "f.tqn8Cal", "f.tqn8Cal.bak" }));
            EXPECT_EQ(serialOf(folder / "f.tqn8Cal.bak"), QString::fromUtf16(serials[round - 1]).toStdString());
        }
    }
}

// The arm's state answers only what an open link heard: the measuring run's end (602 with 0)
// takes the index marks, the status and the position with it, and a link opened again answers
// "initialised" from the arm's next report, not from the one before the close nor from frames
// that waited in the terminal meanwhile.
TEST_F(HandlerFixture, AClosedLinkForgetsTheArmAndAnOpenedOneWaitsForItsNextStatus)
{
    HostTest::Pty pty;
    m_link.setDevicePath(pty.path());
    const auto frame = [](Enc::FrameType type, std::vector<uint8_t> payload) {
        return Enc::encodeFrame(type, payload.data(), payload.size());
    };
    const std::vector<uint8_t> initialised = frame(Enc::FrameType::Status, { 5, 0 });
    const std::vector<uint8_t> indexed = frame(Enc::FrameType::Index, { 3 });
    const std::vector<uint8_t> standing = frame(Enc::FrameType::Position, Enc::positionPayload(40000, 100000, 300000));
    const QByteArray yes = Ipc::PayloadWriter().writeBool(true).take();
    const QByteArray no = Ipc::PayloadWriter().writeBool(false).take();
    const auto ask = [this](uint16_t id, const QByteArray& payload = {}) {
        {
            std::lock_guard lock(m_mutex);
            m_answers.clear();
        }
        call(id, payload);
        return answerOf(id).value_or(QByteArray("(none)"));
    };
    const auto validPoint = [&] { return ask(615).left(1) == QByteArray(1, '\x01'); };

    ASSERT_EQ(ask(602, Ipc::PayloadWriter().writeU8(1).take()), yes);
    ASSERT_TRUE(pty.write(initialised) && pty.write(indexed) && pty.write(standing));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return ask(610) == yes && ask(612) == yes && validPoint(); }));
    EXPECT_EQ(ask(608), yes);
    EXPECT_EQ(ask(609), yes);

    ASSERT_EQ(ask(602, Ipc::PayloadWriter().writeU8(0).take()), yes);
    EXPECT_EQ(ask(601), no);
    for (uint16_t id : { 608, 609, 610, 612, 613 })
        EXPECT_EQ(ask(id), no) << id;
    EXPECT_FALSE(validPoint());

    // What the arm says while nobody listens is not its state once the link opens again.
    (void)pty.write(initialised);
    (void)pty.write(indexed);
    ASSERT_EQ(ask(602, Ipc::PayloadWriter().writeU8(1).take()), yes);
    EXPECT_EQ(ask(610), no);
    EXPECT_EQ(ask(612), no);
    EXPECT_FALSE(validPoint());
    // The arm's next report answers a question that waits for it.
    {
        std::lock_guard lock(m_mutex);
        m_answers.clear();
    }
    std::thread asking([this] { call(612); });
    EXPECT_TRUE(pty.write(initialised));
    asking.join();
    EXPECT_EQ(answerOf(612), yes);
    EXPECT_EQ(ask(610), no);
}

} // namespace message_handler_test
} // namespace
