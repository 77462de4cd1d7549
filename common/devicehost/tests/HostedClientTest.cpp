// A client the host starts itself (a development run's --client): named as a device program it
// gets that program's entry of the program list, registered by a "-tqncfg" run of its own file,
// as the device's programs get theirs from the configuration pass.
#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/PayloadCodec.h"

namespace {
namespace hosted_client_test {

using namespace HostTest;

class HostedClient : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        std::filesystem::create_directories(programs());
        writePayload("version",
            Tqn::Ipc::PayloadWriter()
                .writeString(QStringLiteral("8.3"))
                .writeString(QStringLiteral("(2026-12-17)"))
                .take());
        writePayload("english",
            Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("English")).writeString(QStringLiteral("x")).take());
        writePayload("greek",
            Tqn::Ipc::PayloadWriter().writeString(QStringLiteral("Greek")).writeString(QStringLiteral("x")).take());
    }
    std::filesystem::path programs() const { return file("programs"); }
    void writePayload(const std::string& name, const QByteArray& bytes) const
    {
        std::ofstream(file(name), std::ios::binary) << bytes.toStdString();
    }
    // A device program of the folder: with "-tqncfg" it registers two languages and the units 0
    // and 3 and notes the run in "runs"; otherwise it writes its entry, language and unit.
    std::string program(const std::string& name) const
    {
        const std::filesystem::path path = programs() / name;
        const std::string probe = "'" + binary("hostprobe") + "'";
        std::ofstream(path) << "#!/bin/sh\n"
                            << "if [ \"$1\" = -tqncfg ]; then\n"
                            << "  echo " << name << " >> '" << file("runs").string() << "'\n"
                            << "  exec " << probe << " - req:103:raw=" << file("version").string()
                            << " req:102:raw=" << file("english").string() << " req:102:raw=" << file("greek").string()
                            << " req:104:u8=0 req:104:u8=3 req:101:u8=0\n"
                            << "fi\n"
                            << "exec " << probe << " '" << file(name + ".out").string()
                            << "' req:108 req:1103 req:1110 req:111\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    int32_t intAnswer(const std::string& out, int id) const
    {
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(answer(out, id)));
        Tqn::Ipc::PayloadReader reader(bytes);
        int32_t value = -2;
        return reader.readI32(value) ? value : -2;
    }
    QString stringAnswer(const std::string& out, int id) const
    {
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(answer(out, id)));
        Tqn::Ipc::PayloadReader reader(bytes);
        QString value;
        return reader.readString(value) ? value : QStringLiteral("(unreadable)");
    }
    std::unique_ptr<TqnSD::AppConfigList> storedList() const
    {
        QFile in(QString::fromStdString(dataFile("TracelonSupervisor.conf").string()));
        if (!in.open(QIODevice::ReadOnly))
            return nullptr;
        return TqnSD::AppConfigList::loadFromBytes(in.readAll());
    }
};

// The way `./dev.sh run field` starts the field program: its own entry, with what it registered.
TEST_F(HostedClient, AFieldProgramStartedAsClientRunsAsItsRegisteredEntry)
{
    Process host(hostArgs({ "--client", program("Tracelon") }));
    ASSERT_EQ(host.waitExit(), 0);
    EXPECT_EQ(lines("runs"), std::vector<std::string> { "Tracelon" });
    const std::unique_ptr<TqnSD::AppConfigList> list = storedList();
    ASSERT_TRUE(list) << "the registration is kept in the list file";
    const int32_t entry = list->indexOf(u"Tracelon");
    ASSERT_GE(entry, 0);
    const TqnSD::AppConfig& config = (*list)[entry];
    ASSERT_EQ(config.languageCount(), 2);
    EXPECT_EQ(config.language(1), u"Greek");
    ASSERT_EQ(config.unitCount(), 2);
    EXPECT_EQ(config.unit(1), 3);
    EXPECT_EQ(intAnswer("Tracelon.out", 108), entry) << dump("Tracelon.out");
    EXPECT_EQ(stringAnswer("Tracelon.out", 1103), QStringLiteral("English"));
    EXPECT_EQ(intAnswer("Tracelon.out", 1110), 0);
}

// The way `./dev.sh run manager` starts the manager: the pass registers both programs once, and
// the manager runs as its own entry.
TEST_F(HostedClient, AfterThePassTheClientIsNotRunTwiceAndRunsAsItsEntry)
{
    (void)program("Tracelon");
    Process host(hostArgs({ "--programs", programs().string(), "--scan", "--client", program("TracelonConfig") }));
    ASSERT_EQ(host.waitExit(), 0);
    EXPECT_EQ(lines("runs"), (std::vector<std::string> { "Tracelon", "TracelonConfig" }));
    const std::unique_ptr<TqnSD::AppConfigList> list = storedList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(intAnswer("TracelonConfig.out", 108), list->indexOf(u"Manager")) << dump("TracelonConfig.out");
    EXPECT_EQ(list->configApp(), list->indexOf(u"Manager"));
}

// A client of another name (a probe, a shell) is no device program: no run, no entry, no list.
TEST_F(HostedClient, AnotherProgramGetsNoEntry)
{
    Process host(hostArgs(probe("probe", { "req:108" })));
    ASSERT_EQ(host.waitExit(), 0);
    EXPECT_EQ(intAnswer("probe", 108), -1) << dump("probe");
    EXPECT_FALSE(std::filesystem::exists(dataFile("TracelonSupervisor.conf")));
}

} // namespace hosted_client_test
} // namespace
