// Network shares: the real ShareMounter running scripted mount.cifs and umount programs that
// record their arguments and the credentials file, in this process and behind the device host
// through the proxies; the share profiles and a USB disk of a test tree through the proxies.

#include "base/files/LogFile.h"
#include "devicehost/config/AppNetProfile.h"
#include "devicehost/network/SecretProtector.h"
#include "devicehost/network/ShareMounter.h"
#include "devicehost/tests/HostTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
namespace device_services_test {

using namespace std::chrono_literals;
using namespace Tqn::Host;
using HostTest::Process;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

bool pump(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s)
{
    return TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return condition();
        },
        timeout);
}

std::string eventText(const MountEvent& e)
{
    return std::to_string(int(e.state)) + " " + std::to_string(int(e.result)) + " " + std::to_string(e.systemError);
}

class Share : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        HostTest::HostFixture::SetUp();
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
        // The scripted mount.cifs: records its arguments and the credentials file (mode and
        // content), then does what the file "behaviour" says: ok, hang, or "STATUS MESSAGE".
        const std::string d = m_dir.path().string();
        script("mount.cifs",
            "d='" + d
                + "'\n"
                  "printf '%s\\n' \"$@\" > \"$d/argv\"\n"
                  "for a in \"$@\"; do case \"$a\" in credentials=*) c=\"${a#credentials=}\"; c=\"${c%%,*}\";; esac; "
                  "done\n"
                  "if [ -n \"$c\" ]; then stat -c %a \"$c\" > \"$d/credmode\"; cat \"$c\" > \"$d/credcontent\";"
                  " printf '%s\\n' \"$c\" > \"$d/credpath\"; fi\n"
                  "echo $$ > \"$d/pid.part\"; mv \"$d/pid.part\" \"$d/pid\"\n"
                  "b=$(cat \"$d/behaviour\")\n"
                  "case \"$b\" in\n"
                  "  ok) exit 0 ;;\n"
                  "  hang) exec sleep 60 ;;\n"
                  "  *) code=${b%% *}; printf '%s\\n' \"${b#* }\" >&2; exit \"$code\" ;;\n"
                  "esac\n");
        script("umount", "printf '%s\\n' \"$@\" > '" + d + "/umountargv'\nexit 0\n");
        behave("ok");
    }
    void script(const std::string& name, const std::string& body) const
    {
        std::ofstream(file(name)) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(file(name), std::filesystem::perms::owner_all);
    }
    void behave(const std::string& what) const { std::ofstream(file("behaviour")) << what << "\n"; }
    std::string text(const std::string& name) const
    {
        const std::vector<unsigned char> bytes = TqnTest::readFileBytes(file(name));
        return std::string(bytes.begin(), bytes.end());
    }
    ShareMounterOptions options(std::chrono::milliseconds timeout = 10s) const
    {
        ShareMounterOptions o;
        o.mountCommand = { qs(file("mount.cifs").string()) };
        o.unmountCommand = { qs(file("umount").string()) };
        o.mountPoint = qs(file("mnt").string());
        o.credentialsFolder = qs(m_dir.path().string());
        o.timeout = timeout;
        return o;
    }
    static std::unique_ptr<TqnSD::AppNetProfileCifs> profile(const QString& password, const char16_t* subDir = nullptr)
    {
        auto p = std::make_unique<TqnSD::AppNetProfileCifs>();
        p->setName(u"office");
        p->setHost(u"nas01");
        p->setShare(u"scans");
        p->setLogin(u"anna");
        const std::u16string pw = password.toStdU16String();
        p->setPasswd(pw.c_str());
        p->setSubDir(subDir);
        return p;
    }
    // The scripted mount is not running (a mount killed before it wrote its pid never ran). The
    // script renames a finished pid file into place, so one that exists holds the whole number.
    bool processGone() const
    {
        if (!std::filesystem::exists(file("pid")))
            return true;
        const pid_t pid = pid_t(std::stol(text("pid")));
        return ::kill(pid, 0) != 0;
    }
};

// --- The mounter in this process -----------------------------------------------------------------

class Mounter : public Share {
protected:
    void SetUp() override
    {
        Share::SetUp();
        m_protector = std::make_unique<SecretProtector>(qs(file("key").string()));
    }
    ShareMounter& make(std::chrono::milliseconds timeout = 10s)
    {
        m_mounter = std::make_unique<ShareMounter>(
            options(timeout), *m_protector, [this](const MountEvent& e) { m_events.push_back(eventText(e)); });
        return *m_mounter;
    }
    bool waitIdle()
    {
        return pump([&] { return m_mounter->state() == MountState::Idle; });
    }
    std::unique_ptr<SecretProtector> m_protector;
    std::unique_ptr<ShareMounter> m_mounter;
    std::vector<std::string> m_events;
};

TEST_F(Mounter, AProtectedPasswordReachesOnlyThePrivateCredentialsFile)
{
    ShareMounter& mounter = make();
    const std::optional<QString> sealed = m_protector->protect(QStringLiteral("Pw-5 x"));
    ASSERT_TRUE(sealed);
    ASSERT_TRUE(mounter.startMount(*profile(*sealed, u"exports/scans")));
    ASSERT_TRUE(pump([&] { return mounter.state() == MountState::Mounted; }));
    EXPECT_EQ(m_events, (std::vector<std::string> { "1 0 0", "2 0 0", "3 0 0" }));
    EXPECT_EQ(text("credmode"), "600\n");
    EXPECT_EQ(text("credcontent"), "username=anna\npassword=Pw-5 x\n");
    EXPECT_EQ(text("argv").find("Pw-5"), std::string::npos);
    EXPECT_NE(text("argv").find("//nas01/scans\n" + file("mnt").string() + "\n-o\ncredentials="), std::string::npos)
        << text("argv");
    std::string credentials = text("credpath");
    credentials.pop_back();
    EXPECT_FALSE(std::filesystem::exists(credentials));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(credentials).parent_path()));
    QString folder;
    ASSERT_TRUE(mounter.isMounted(folder));
    EXPECT_EQ(folder, qs(file("mnt").string() + "/exports/scans"));

    // Busy: a second mount is refused before anything runs.
    std::filesystem::remove(file("argv"));
    EXPECT_FALSE(mounter.startMount(*profile(QStringLiteral("pw"))));
    EXPECT_EQ(mounter.lastError(), MountResult::AlreadyMounted);
    EXPECT_FALSE(std::filesystem::exists(file("argv")));

    mounter.startUnmount();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(m_events.back(), "0 0 0");
    EXPECT_EQ(m_events[m_events.size() - 2], "4 0 0");
    EXPECT_EQ(text("umountargv"), file("mnt").string() + "\n");
}

struct ResultRow {
    const char* name;
    const char* behaviour;
    MountResult result;
    int32_t systemError;
};

class MountResults : public Mounter, public ::testing::WithParamInterface<ResultRow> { };

TEST_P(MountResults, EndAtStateZeroWithTheirResult)
{
    const ResultRow& row = GetParam();
    behave(row.behaviour);
    ShareMounter& mounter = make();
    ASSERT_TRUE(mounter.startMount(*profile(QStringLiteral("pw"))));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(m_events.size(), 3u);
    EXPECT_EQ(m_events[2], "0 " + std::to_string(int(row.result)) + " " + std::to_string(row.systemError));
    EXPECT_EQ(mounter.lastError(), row.result);
    EXPECT_FALSE(std::filesystem::exists(text("credpath").substr(0, text("credpath").size() - 1)));
}

const ResultRow kResultRows[] = {
    { "NoDns", "1 mount error: could not resolve address for nas01: Unknown error", MountResult::NoDns, 1 },
    { "ServerNotFound", "32 mount error(112): Host is down", MountResult::ServerNotFound, 112 },
    { "Unreachable", "32 mount error(113): No route to host", MountResult::Unreachable, 113 },
    { "Refused", "32 mount error(111): Connection refused", MountResult::Refused, 111 },
    { "Authentication", "32 mount error(13): Permission denied", MountResult::Authentication, 13 },
    { "NoSuchShare", "32 mount error(2): No such file or directory", MountResult::NoSuchShare, 2 },
    { "SystemError", "2 mount.cifs: something else", MountResult::SystemError, 2 },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, MountResults, ::testing::ValuesIn(kResultRows), [](const auto& row) { return std::string(row.param.name); });

TEST_F(Mounter, ASubDirThatCannotBeMadeUnmountsAgainWithResultTwelve)
{
    std::filesystem::create_directories(file("mnt"));
    std::ofstream(file("mnt/exports")) << "a file where the folder should be";
    ShareMounter& mounter = make();
    ASSERT_TRUE(mounter.startMount(*profile(QStringLiteral("pw"), u"exports/scans")));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(m_events.back(), "0 12 0");
    EXPECT_TRUE(std::filesystem::exists(file("umountargv")));
}

TEST_F(Mounter, AHangingMountIsKilledAtTheTimeOutWithResultThirteen)
{
    behave("hang");
    ShareMounter& mounter = make(400ms);
    ASSERT_TRUE(mounter.startMount(*profile(QStringLiteral("pw"))));
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(m_events, (std::vector<std::string> { "1 0 0", "2 0 0", "0 13 0" }));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return processGone(); }));
}

TEST_F(Mounter, AbortingAMountKillsItAndUnmountingNothingSendsNothing)
{
    ShareMounter& mounter = make();
    mounter.startUnmount();
    EXPECT_TRUE(m_events.empty());
    behave("hang");
    ASSERT_TRUE(mounter.startMount(*profile(QStringLiteral("pw"))));
    ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::exists(file("pid")); }));
    mounter.startUnmount();
    EXPECT_EQ(mounter.state(), MountState::Idle);
    EXPECT_EQ(m_events.back(), "0 0 0");
    EXPECT_TRUE(TqnTest::waitUntil([&] { return processGone(); }));
}

TEST_F(Mounter, AnInvalidProfileOrAPasswordOfAnotherKeyStartsNoProcess)
{
    ShareMounter& mounter = make();
    auto bad = profile(QStringLiteral("pw"), u"a/../..");
    EXPECT_FALSE(mounter.startMount(*bad));
    EXPECT_FALSE(mounter.startMount(*profile(QStringLiteral("p\nw"))));
    EXPECT_FALSE(
        mounter.startMount(*profile(*SecretProtector(qs(file("other.key").string())).protect(QStringLiteral("pw")))));
    EXPECT_TRUE(m_events.empty());
    EXPECT_FALSE(std::filesystem::exists(file("argv")));
}

// --- Behind the device host, through the proxies ------------------------------------------------

class HostShare : public Share {
protected:
    // The host's settings: the scripted mount programs, and more lines of its group.
    void configure(const std::string& more = {}) const
    {
        std::filesystem::create_directories(m_dir.path() / "config" / "Dravik");
        std::ofstream(m_dir.path() / "config" / "Dravik" / "Dravik Corvane.conf")
            << "[DeviceHost]\nMountCommand=" << file("mount.cifs").string()
            << "\nUnmountCommand=" << file("umount").string() << "\nMountPoint=" << file("mnt").string()
            << "\nMountTimeoutMs=10000\n"
            << more;
    }
    // The host with tracelonprobe as its client, running the commands.
    std::unique_ptr<Process> start(const std::string& commands) const
    {
        const std::string command = "exec '" + HostTest::binary("devicehost") + "' --client '"
            + HostTest::binary("tracelonprobe") + "' " + commands + " > '" + file("out").string() + "'";
        return std::make_unique<Process>(std::vector<std::string> { "/bin/sh", "-c", command });
    }
    std::vector<std::string> run(const std::string& commands)
    {
        configure();
        const std::unique_ptr<Process> host = start(commands);
        EXPECT_EQ(host->waitExit(120s), 0) << dump("out");
        return lines("out");
    }
    bool has(const std::vector<std::string>& out, const std::string& line) const
    {
        return std::find(out.begin(), out.end(), line) != out.end();
    }
};

TEST_F(HostShare, AMountThroughTheProxiesReportsItsStatesAndKeepsThePasswordOutOfArgvAndLog)
{
    const std::vector<std::string> out
        = run("mount:office:nas01:scans:anna:Sec-Pw-9:exports event:306:20000:3 303 post:305 event:306:20000:5");
    const std::vector<std::string> want = { "304 true", "306 office 1 0 0", "306 office 2 0 0", "306 office 3 0 0",
        "event 306 true", "303 true " + file("mnt").string() + "/exports", "post 305 true", "306 office 4 0 0",
        "306 office 0 0 0", "event 306 true" };
    std::size_t at = 0;
    for (const std::string& line : out)
        at += at < want.size() && line == want[at] ? 1 : 0;
    EXPECT_EQ(at, want.size()) << dump("out");
    EXPECT_EQ(text("credmode"), "600\n");
    EXPECT_EQ(text("credcontent"), "username=anna\npassword=Sec-Pw-9\n");
    EXPECT_EQ(text("argv").find("Sec-Pw-9"), std::string::npos);
    std::string credentials = text("credpath");
    credentials.pop_back();
    EXPECT_FALSE(std::filesystem::exists(credentials));
    const std::vector<unsigned char> log = TqnTest::readFileBytes(dataFile("Tracelon.log"));
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(std::string(log.begin(), log.end()).find("Sec-Pw-9"), std::string::npos);
}

TEST_F(HostShare, UnmountingWhileMountingKillsTheMountAndUnmountingNothingSendsNoEvent)
{
    behave("hang");
    const std::vector<std::string> out = run("post:305 wait:300 mount:office:nas01:scans:anna:pw "
                                             "event:306:20000:2 post:305 event:306:20000:3 mount:o:n:s:l:p,w");
    EXPECT_TRUE(has(out, "306 office 0 0 0")) << dump("out");
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("306 ", 0) == 0; }), 3)
        << dump("out");
    EXPECT_TRUE(has(out, "304 false")) << dump("out"); // a comma in the password: refused at once
    EXPECT_TRUE(processGone());
}

TEST_F(HostShare, AClearPasswordIsStoredAndAnsweredProtected)
{
    const std::vector<std::string> out = run("profiles:office:nas01:scans:anna:Clear-Pw-7 801");
    EXPECT_TRUE(has(out, "802 true")) << dump("out");
    std::string sealed;
    for (const std::string& line : out) {
        if (line.rfind("profile office ", 0) == 0)
            sealed = line.substr(15);
    }
    EXPECT_EQ(sealed.rfind("enc1:", 0), 0u) << dump("out");
    const std::vector<unsigned char> bytes = TqnTest::readFileBytes(dataFile("TracelonProfiles.conf"));
    const std::string onDisk(bytes.begin(), bytes.end());
    EXPECT_FALSE(onDisk.empty());
    EXPECT_EQ(onDisk.find("Clear-Pw-7"), std::string::npos);
    const QString clear = QStringLiteral("Clear-Pw-7");
    EXPECT_EQ(onDisk.find(std::string(reinterpret_cast<const char*>(clear.utf16()), std::size_t(clear.size()) * 2)),
        std::string::npos);
    struct stat st { };
    ASSERT_EQ(::stat(dataFile("TracelonSecret.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(HostShare, AUsbDiskPluggedInShowsAsMountingThenMounted)
{
    const std::filesystem::path root = m_dir.path() / "watch";
    for (const char* folder :
        { "sys/block", "sys/class/bluetooth", "sys/class/net", "proc/self", "proc/bus/input", "media/STICK" })
        std::filesystem::create_directories(root / folder);
    std::ofstream(root / "proc/self/mountinfo") << "21 27 0:20 / /proc rw,relatime - proc proc rw\n";
    std::ofstream(root / "proc/bus/input/devices") << "";
    configure("WatchRoot=" + root.string() + "\n");
    const std::unique_ptr<Process> host = start("1301 event:512:30000 event:510:30000 504");
    // Connected: the notifier has taken its first look.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return !lines("out").empty(); }, 30s));
    std::filesystem::create_directories(root / "sys/block/sdb");
    std::ofstream(root / "sys/block/sdb/removable") << "1\n";
    std::ofstream(root / "sys/block/sdb/size") << "7864320\n";
    ASSERT_TRUE(TqnTest::waitUntil([&] { return has(lines("out"), "event 512 true"); }, 30s)) << dump("out");
    std::ofstream(root / "proc/self/mountinfo")
        << "90 27 8:17 / " << (root / "media/STICK").string() << " rw,nosuid shared:50 - vfat /dev/sdb1 rw\n";
    ASSERT_EQ(host->waitExit(60s), 0) << dump("out");
    const std::vector<std::string> out = lines("out");
    EXPECT_TRUE(has(out, "512")) << dump("out");
    EXPECT_TRUE(has(out, "510 true")) << dump("out");
    EXPECT_TRUE(has(out, "event 510 true")) << dump("out");
    EXPECT_TRUE(has(out, "504 true " + (root / "media/STICK").string())) << dump("out");
}

} // namespace device_services_test
} // namespace
