#include "RecordingHost.h"

#include "client/ServiceProxies.h"
#include "ipc/IpcCommon.h"
#include "ipc/PayloadCodec.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace registration_run_test {

using namespace ClientTest;
using Tqn::Ipc::PayloadWriter;

class RegistrationRun : public ChannelFixture {
protected:
    void connect(RecordingHost& host, Tqn::Ipc::ServiceProxies& proxies)
    {
        host.record(ProgramListMsg::FinishRegistration, ProgramListMsg::ManagerEntry);
        host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, fastOptions()); });
    }
};

std::string wire(uint16_t id, const QByteArray& payload)
{
    return std::to_string(id) + ":" + payload.toHex().toStdString();
}

std::string strings(uint16_t id, const char* first, const char* second)
{
    const auto str = [](const char* t) { return PayloadWriter().writeString(QString::fromUtf8(t)).take(); };
    return wire(id, str(first) + str(second));
}

std::vector<std::string> order(RecordingHost& host)
{
    std::vector<std::string> sent;
    for (const Sent& s : host.sent())
        sent.push_back(wire(s.id, s.payload));
    return sent;
}

QString folderWith(const TqnTest::TempDir& dir, const std::vector<std::string>& files)
{
    const auto folder = dir.path() / "lang";
    std::filesystem::create_directories(folder);
    for (const std::string& f : files)
        TqnTest::writeFileBytes(folder / f, "qm", 2);
    return QString::fromStdString(folder.string());
}

TEST_F(RegistrationRun, LanguagesSortedWithoutCaseAndEnglishOnce)
{
    RecordingHost host(fastOptions());
    Tqn::Ipc::ServiceProxies proxies;
    connect(host, proxies);
    for (ProgramListMsg id : { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage,
             ProgramListMsg::RegisterVersion, ProgramListMsg::RegisterUnit })
        host.setAnswer(id, QByteArray::fromHex("01"));
    TqnTest::TempDir dir;
    const QString folder = folderWith(dir, { "russian.qm", "English.qm", "Greek.qm" });
    Tqn::Ipc::registerVersionAndLanguages(QStringLiteral("Tracelon"), folder);
    const std::vector<std::string> expected {
        strings(103, "4.2.4-3", "(2021-04-14)"),
        strings(102, "English", "Tracelon"),
        strings(102, "Greek", "Tracelon"),
        strings(102, "russian", "Tracelon"),
        wire(104, QByteArray::fromHex("00")),
        wire(104, QByteArray::fromHex("03")),
        wire(101, QByteArray::fromHex("00")),
    };
    EXPECT_EQ(order(host), expected);
}

TEST_F(RegistrationRun, EmptyFolderAndRefusalsAreNotExamined)
{
    RecordingHost host(fastOptions());
    Tqn::Ipc::ServiceProxies proxies;
    connect(host, proxies);
    // The host refuses every step: the run goes on all the same.
    for (ProgramListMsg id : { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage,
             ProgramListMsg::RegisterVersion, ProgramListMsg::RegisterUnit })
        host.setAnswer(id, QByteArray::fromHex("00"));
    TqnTest::TempDir dir;
    Tqn::Ipc::registerVersionAndLanguages(QStringLiteral("Tracelon"), folderWith(dir, {}));
    const std::vector<std::string> expected {
        strings(103, "4.2.4-3", "(2021-04-14)"),
        strings(102, "English", "Tracelon"),
        wire(104, QByteArray::fromHex("00")),
        wire(104, QByteArray::fromHex("03")),
        wire(101, QByteArray::fromHex("00")),
    };
    EXPECT_EQ(order(host), expected);
}

TEST_F(RegistrationRun, AFailedRequestStopsTheRest)
{
    RecordingHost host(fastOptions());
    Tqn::Ipc::ServiceProxies proxies;
    connect(host, proxies);
    for (ProgramListMsg id :
        { ProgramListMsg::FinishRegistration, ProgramListMsg::RegisterLanguage, ProgramListMsg::RegisterVersion })
        host.setAnswer(id, QByteArray::fromHex("01"));
    // 104 is never answered.
    TqnTest::TempDir dir;
    std::string error;
    try {
        Tqn::Ipc::registerVersionAndLanguages(QStringLiteral("Tracelon"), folderWith(dir, { "Greek.qm" }));
    }
    catch (const std::runtime_error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, Tqn::Ipc::kResponseTimeout);
    const std::vector<std::string> expected {
        strings(103, "4.2.4-3", "(2021-04-14)"),
        strings(102, "English", "Tracelon"),
        strings(102, "Greek", "Tracelon"),
        wire(104, QByteArray::fromHex("00")),
    };
    EXPECT_EQ(order(host), expected);
}

TEST(RegistrationLanguages, BaseNameUpToTheFirstPoint)
{
    TqnTest::TempDir dir;
    const auto folder = dir.path() / "lang";
    std::filesystem::create_directories(folder / "Polish.extra");
    TqnTest::writeFileBytes(folder / "zh_CN.v2.qm", "qm", 2);
    TqnTest::writeFileBytes(folder / "English.qm", "qm", 2);
    TqnTest::writeFileBytes(folder / "dutch.qm", "qm", 2);
    EXPECT_EQ(Tqn::Ipc::registrationLanguages(QString::fromStdString(folder.string())),
        QStringList({ QStringLiteral("dutch"), QStringLiteral("Polish"), QStringLiteral("zh_CN") }));
    EXPECT_TRUE(Tqn::Ipc::registrationLanguages(QStringLiteral(":/no-such-folder")).isEmpty());
}

} // namespace registration_run_test
} // namespace
