// Share profiles and their passwords at rest, the checks a profile passes on the host, the
// meaning of mount.cifs's failures, the device notifier on trees of the test, the Bluetooth list.

#include "devicehost/tests/HostTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "devicehost/MessageHandler.h"
#include "devicehost/config/AppNetProfile.h"
#include "devicehost/encoder/EncoderLink.h"
#include "devicehost/network/SecretProtector.h"
#include "devicehost/network/ShareMounter.h"
#include "devicehost/network/ShareProfile.h"
#include "devicehost/notifier/BluetoothList.h"
#include "devicehost/notifier/DeviceWatcher.h"
#include "devicehost/supervisor/TracelonSupervisor.h"
#include "ipc/IpcCommon.h"
#include "ipc/Message.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "ipc/SharedBlock.h"

namespace {
namespace network_test {

using namespace std::chrono_literals;
using namespace Tqn::Host;

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The strings reach the setters as given, with no trimming or checking, so a test can build a
// profile the host has to refuse. Without the last argument the sub folder is handed on as null,
// not as an empty string.
std::unique_ptr<TqnSD::AppNetProfileCifs> profile(const char16_t* name, const char16_t* host, const char16_t* share,
    const char16_t* login, const char16_t* passwd, const char16_t* subDir = nullptr)
{
    auto p = std::make_unique<TqnSD::AppNetProfileCifs>();
    p->setName(name);
    p->setHost(host);
    p->setShare(share);
    p->setLogin(login);
    p->setPasswd(passwd);
    p->setSubDir(subDir);
    return p;
}

// The organisation and application names are state of the whole process in Qt. They match the two
// folders that dataFile() puts below this test's data home.
class Network : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it points the XDG variables at this test's folder before
        // anything here reads or stores settings.
        HostTest::HostFixture::SetUp();
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
    }
    // This only names the path and makes no file, so a test can plant a key file of its own before
    // the first protect().
    QString key() const { return qs(file("secret.key").string()); }
};

// --- Passwords at rest ------------------------------------------------------------------------

TEST_F(Network, AProtectedPasswordOpensWithItsKeyOnlyAndTheKeyFileIsTheOwnersAlone)
{
    SecretProtector protector(key());
    const std::optional<QString> sealed = protector.protect(QStringLiteral("s3cret,ä"));
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(sealed->startsWith(QLatin1String("enc1:")));
    EXPECT_FALSE(sealed->contains(QLatin1String("s3cret")));
    EXPECT_EQ(protector.unprotect(*sealed), QStringLiteral("s3cret,ä"));
    // Protecting twice gives the same stored form; two seals of one password differ.
    EXPECT_EQ(protector.protect(*sealed), *sealed);
    // Two seals of one password differ, so a caller can't compare stored forms to learn whether
    // two passwords are equal. It has to open them.
    EXPECT_NE(protector.protect(QStringLiteral("s3cret,ä")), *sealed);

    struct stat st { };
    ASSERT_EQ(::stat(file("secret.key").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions: read
    // and write for the owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // Another process of the same key file reads it back; another key does not open it.
    EXPECT_EQ(SecretProtector(key()).unprotect(*sealed), QStringLiteral("s3cret,ä"));
    EXPECT_FALSE(SecretProtector(qs(file("other.key").string())).unprotect(*sealed));
    // A changed byte, a cut value and a clear value do not open.
    QString changed = *sealed;
    // The prefix "enc1:" fills the indexes 0 to 4, so index 10 lies in the sealed part and the
    // value still looks sealed. Choosing between A and B makes sure the character really changes,
    // whatever stood there.
    changed[10] = changed[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(protector.unprotect(changed));
    // Twelve characters are the five of the prefix and seven of the sealed part, so the value is
    // refused for its content and not for a lost prefix.
    EXPECT_FALSE(protector.unprotect(sealed->left(12)));
    EXPECT_FALSE(protector.unprotect(QStringLiteral("s3cret")));
}

// Values that carry the prefix but do not open under the key: each is sealed like clear text
// and opens to itself.
struct NotSealedRow {
    const char* name;
    // A function instead of a ready value, because the rows are built before any fixture exists
    // and the path of the other key is known only once a test has its folder.
    std::optional<QString> (*value)(const QString& otherKey);
};

// Network already derives from ::testing::Test, so the parameter comes in through the interface
// alone. TestWithParam would bring a second Test base.
class NotSealedHere : public Network, public ::testing::WithParamInterface<NotSealedRow> { };

TEST_P(NotSealedHere, IsSealedAndOpensToItself)
{
    // The other key lies in a file beside secret.key, so what a row seals with it can't open under
    // the protector below.
    const QString value = *GetParam().value(qs(file("other.key").string()));
    ASSERT_TRUE(value.startsWith(QLatin1String("enc1:")));
    SecretProtector protector(key());
    // This is the precondition of the case: the value has the prefix but does not open. protect()
    // therefore must not return it unchanged, as it does with a value sealed under its own key.
    ASSERT_FALSE(protector.unprotect(value));
    const std::optional<QString> sealed = protector.protect(value);
    ASSERT_TRUE(sealed);
    // If the prefix alone decided, a password typed as "enc1:abc" would come back as it is and be
    // stored in clear.
    EXPECT_NE(*sealed, value);
    EXPECT_TRUE(sealed->startsWith(QLatin1String("enc1:")));
    EXPECT_EQ(protector.unprotect(*sealed), value);
    // Sealed now: protecting it again keeps it.
    EXPECT_EQ(protector.protect(*sealed), *sealed);
}

const NotSealedRow kNotSealedRows[] = {
    { "ClearTextWithThePrefix", [](const QString&) { return std::optional<QString>(QStringLiteral("enc1:abc")); } },
    { "PrefixAlone", [](const QString&) { return std::optional<QString>(QStringLiteral("enc1:")); } },
    { "SealedWithAnotherKey",
        [](const QString& otherKey) { return SecretProtector(otherKey).protect(QStringLiteral("pw")); } },
    { "SealedAndThenChanged",
        [](const QString& otherKey) {
            std::optional<QString> v = SecretProtector(otherKey).protect(QStringLiteral("pw"));
            // The character is changed only when the seal succeeded. An empty optional is passed
            // on as it is, and the test body expects a value from every row.
            if (v)
                (*v)[10] = (*v)[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            return v;
        } },
};

// The row's name becomes the end of the test's name, so names must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, NotSealedHere, ::testing::ValuesIn(kNotSealedRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Network, AKeyFileOfTheWrongSizeIsNotUsedNorReplaced)
{
    std::ofstream(file("secret.key")) << "short";
    SecretProtector protector(key());
    // The five bytes are no usable key, and protect() gives an empty result instead of making a
    // new one. Overwriting the file would lose the key of everything sealed before.
    EXPECT_FALSE(protector.protect(QStringLiteral("pw")));
    EXPECT_EQ(TqnTest::readFileBytes(file("secret.key")).size(), 5u);
}

TEST_F(Network, ProfilesKeepOnlyProtectedPasswordsOnDiskAndInTheirAnswer)
{
    const QString path = qs(file("TracelonProfiles.conf").string());
    ShareProfiles profiles(path, key());
    TqnSD::AppNetProfileList sent;
    sent.add(*profile(u"office", u"nas01", u"scans", u"anna", u"Clear-Pass-42"));
    QByteArray bytes;
    ASSERT_TRUE(sent.toBytes(bytes));
    // replace() takes the whole list in its serialised form, seals the clear passwords and writes
    // the file. listBytes() below gives the same form back with the sealed passwords in it.
    ASSERT_TRUE(profiles.replace(bytes));

    const auto answered = TqnSD::AppNetProfileList::loadFromBytes(profiles.listBytes());
    ASSERT_TRUE(answered);
    ASSERT_EQ(answered->count(), 1);
    // The cast to a reference throws when the entry is of another kind, which ends the test as a
    // failure instead of reading a wrong type.
    const auto& stored = dynamic_cast<const TqnSD::AppNetProfileCifs&>(answered->get(0));
    const QString sealed = QString::fromUtf16(stored.passwd());
    EXPECT_TRUE(sealed.startsWith(QLatin1String("enc1:")));
    EXPECT_EQ(profiles.protector().unprotect(sealed), QStringLiteral("Clear-Pass-42"));

    // Neither in UTF-16 nor in UTF-8 on disk.
    QFile disk(path);
    ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
    const QByteArray onDisk = disk.readAll();
    const QString clear = QStringLiteral("Clear-Pass-42");
    EXPECT_FALSE(onDisk.contains(clear.toUtf8()));
    // size() counts 16-bit units, so the 13 characters of the password are searched for as 26
    // bytes.
    EXPECT_FALSE(onDisk.contains(QByteArray(reinterpret_cast<const char*>(clear.utf16()), clear.size() * 2)));

    // The manager resends what it got: the protected form stays as it is.
    ASSERT_TRUE(profiles.replace(profiles.listBytes()));
    // A new object on the same path has to read the file, so the comparison covers what was stored
    // and not what the first object holds in memory. As two seals of one password differ, an equal
    // string shows that the password was not sealed again.
    const auto again = TqnSD::AppNetProfileList::loadFromBytes(ShareProfiles(path, key()).listBytes());
    ASSERT_TRUE(again);
    EXPECT_EQ(QString::fromUtf16(dynamic_cast<const TqnSD::AppNetProfileCifs&>(again->get(0)).passwd()), sealed);
}

// Request 802 stores through the shared atomic save: after each replace the profiles' folder
// holds the file alone (a killed save's temporary is cleared) and it reads back.
TEST_F(Network, EachReplaceLeavesOnlyTheProfileFileInItsFolderAndItReadsBack)
{
    // The profiles get a folder of their own because the key file is written to the test's folder
    // and would otherwise show up in the exact listing below.
    const std::filesystem::path folder = file("store");
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "TracelonProfiles.conf";
    // The torn temporary is there before the profiles are opened, and it must be gone when the
    // folder is listed after the first replace.
    HostTest::plantKilledSave(path);
    ShareProfiles profiles(qs(path.string()), key());
    TqnSD::AppNetProfileList sent;
    // The list grows from round to round, one entry and then two, so the second replace writes
    // over an existing file.
    for (const char16_t* name : { u"office", u"yard" }) {
        sent.add(*profile(name, u"nas01", u"scans", u"anna", u"Clear-Pass-42"));
        QByteArray bytes;
        ASSERT_TRUE(sent.toBytes(bytes));
        ASSERT_TRUE(profiles.replace(bytes));
        EXPECT_EQ(HostTest::folderEntries(folder), std::vector<std::string> { "TracelonProfiles.conf" });
        ShareProfiles again(qs(path.string()), key());
        // A file that failed to load would also give a readable list, but an empty one. This check
        // tells the two cases apart.
        EXPECT_FALSE(again.wasDamaged());
        const auto back = TqnSD::AppNetProfileList::loadFromBytes(again.listBytes());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->count(), sent.count());
        // Sorted by name: the one just added is the last.
        EXPECT_EQ(QString::fromUtf16(back->get(back->count() - 1).name()), QString::fromUtf16(name));
    }
}

// The profile requests as a client sends them, answered by the host's handlers in this process.
class ProfileRequests : public Network {
protected:
    void SetUp() override
    {
        Network::SetUp();
        // Every path points into the test's folder, and the key is the one key() names, so a test
        // can open the stored passwords with a protector of its own.
        Tqn::Host::SupervisorOptions o;
        o.programFolder = qs(file("programs").string());
        o.listFile = qs(file("TracelonSupervisor.conf").string());
        o.profilesFile = qs(file("TracelonProfiles.conf").string());
        o.secretKeyFile = key();
        m_supervisor = std::make_unique<TracelonSupervisor>(o);
        Tqn::Host::HostPaths paths;
        paths.calibrationFile = qs(file("c.tqn8Cal").string());
        paths.factoryCalibrationFile = qs(file("f.tqn8Cal").string());
        paths.logFile = qs(file("Tracelon.log").string());
        m_handler = std::make_unique<MessageHandler>(m_link, nullptr, paths);
        // The answers are kept without a lock: request() calls the handler on the test's thread
        // and reads them as soon as the call returns, so these handlers have to answer within the
        // call.
        m_handler->setAnswerFn([this](uint16_t id, const QByteArray& payload) {
            m_answers.emplace_back(id, payload);
            return true;
        });
        m_handler->registerHandlers(*m_supervisor, m_table);
    }

    // The answer to one request; a payload above the inline limit goes through a block, as the
    // channel sends it.
    QByteArray request(uint16_t id, const QByteArray& payload = {})
    {
        Tqn::Ipc::Message m;
        if (std::size_t(payload.size()) <= Tqn::Ipc::kMaxInlinePayload) {
            m = Tqn::Ipc::Message::inlineMessage(id, payload.constData(), std::size_t(payload.size()));
        }
        else {
            constexpr uint16_t kBlock = 0x7123;
            // The block is created under the channel prefix in force, which the base fixture has
            // set for this test, so its fixed number does not meet a block of another prefix.
            auto block = Tqn::Ipc::SharedBlock::create(Tqn::Ipc::currentPrefix(), kBlock, std::size_t(payload.size()));
            if (!block)
                return {};
            std::memcpy(block->data(), payload.constData(), std::size_t(payload.size()));
            m = Tqn::Ipc::Message::blockMessage(id, kBlock);
        }
        // Answers to earlier requests are dropped first, so that the count checked below belongs
        // to this request alone.
        m_answers.clear();
        m_table.at(id)(m, m.length);
        // Exactly one answer with the request's own id counts. None, several or one with another
        // id give an empty array, on which the caller's first read fails.
        return m_answers.size() == 1 && m_answers[0].first == id ? m_answers[0].second : QByteArray();
    }

    // It is declared before m_handler, which works on it by reference, so it is destroyed after
    // the handler.
    Tqn::Enc::EncoderLink m_link { [](uint16_t, const QByteArray&) { return false; } };
    std::unique_ptr<TracelonSupervisor> m_supervisor;
    std::unique_ptr<MessageHandler> m_handler;
    Tqn::Ipc::HandlerTable m_table;
    std::vector<std::pair<uint16_t, QByteArray>> m_answers;
};

TEST_F(ProfileRequests, APasswordThatLooksSealedIsSealedOnDiskAndAnsweredSealed)
{
    const QString password = QStringLiteral("enc1:abc");
    TqnSD::AppNetProfileList sent;
    sent.add(*profile(u"office", u"nas01", u"scans", u"anna", u"enc1:abc"));
    QByteArray list;
    ASSERT_TRUE(sent.toBytes(list));
    // The answer to storing is a single flag. The answer to asking for the profiles is a flag
    // followed by the list as a byte array, which is why the second reader below goes on reading
    // after its flag.
    const QByteArray replacedAnswer = request(
        Tqn::Ipc::wireId(Tqn::Ipc::NetProfilesMsg::SetProfiles), Tqn::Ipc::PayloadWriter().writeByteArray(list).take());
    Tqn::Ipc::PayloadReader replaced(replacedAnswer);
    bool ok = false;
    ASSERT_TRUE(replaced.readBool(ok));
    EXPECT_TRUE(ok);

    const QByteArray listAnswer = request(Tqn::Ipc::wireId(Tqn::Ipc::NetProfilesMsg::Profiles));
    Tqn::Ipc::PayloadReader answer(listAnswer);
    QByteArray bytes;
    ASSERT_TRUE(answer.readBool(ok));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(answer.readByteArray(bytes));
    const auto answered = TqnSD::AppNetProfileList::loadFromBytes(bytes);
    ASSERT_TRUE(answered);
    ASSERT_EQ(answered->count(), 1);
    const QString sealed = QString::fromUtf16(dynamic_cast<const TqnSD::AppNetProfileCifs&>(answered->get(0)).passwd());
    EXPECT_NE(sealed, password);
    EXPECT_TRUE(sealed.startsWith(QLatin1String("enc1:")));
    // A protector made here from the same key file opens the answer, so the password was sealed
    // with the host's key and is not lost by being sealed.
    EXPECT_EQ(SecretProtector(key()).unprotect(sealed), password);

    const std::vector<unsigned char> disk = TqnTest::readFileBytes(file("TracelonProfiles.conf"));
    const std::string onDisk(disk.begin(), disk.end());
    // An empty file would let both searches below succeed without showing anything.
    ASSERT_FALSE(onDisk.empty());
    // The whole password is searched for and not its prefix, since the sealed form starts with
    // "enc1:" too.
    EXPECT_EQ(onDisk.find("enc1:abc"), std::string::npos);
    EXPECT_EQ(
        onDisk.find(std::string(reinterpret_cast<const char*>(password.utf16()), std::size_t(password.size()) * 2)),
        std::string::npos);
}

TEST_F(Network, ADamagedProfileFileIsKeptAsBadAndTheListStartsEmpty)
{
    const std::string path = file("TracelonProfiles.conf").string();
    std::ofstream(path) << "not a profile list";
    ShareProfiles profiles(qs(path), key());
    EXPECT_TRUE(profiles.wasDamaged());
    // The unreadable file is kept under an added ".bad", so its content survives the next store to
    // the original name.
    EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
    const auto list = TqnSD::AppNetProfileList::loadFromBytes(profiles.listBytes());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 0);
    // Bytes that are no profile list are refused with false, and the caller can tell this from a
    // stored list.
    EXPECT_FALSE(profiles.replace(QByteArray("junk")));
}

// --- Profile checks ------------------------------------------------------------------------------

struct ProfileRow {
    const char* name;
    // An empty subDir means that the profile has none: the test hands it over as null. The other
    // fields are passed as empty strings, which is what the MissingField rows rely on.
    std::u16string host, share, login, passwd, subDir;
    ProfileProblem problem;
};

class ProfileCheck : public ::testing::TestWithParam<ProfileRow> { };

TEST_P(ProfileCheck, RefusesWhatCouldChangeTheMount)
{
    const ProfileRow& row = GetParam();
    const auto p = profile(u"office", row.host.c_str(), row.share.c_str(), row.login.c_str(), row.passwd.c_str(),
        row.subDir.empty() ? nullptr : row.subDir.c_str());
    ShareTarget target;
    EXPECT_EQ(checkShareProfile(*p, &target), row.problem);
}

// Each refused row spoils one field of an otherwise good profile, so the expected problem can come
// from that field alone. Mount options are separated by commas, so "anna,uid=0" could add an
// option, and a line feed could start a new line in a credentials file. Control characters have a
// result of their own: the line feed in the login is not reported as BadLogin.
const ProfileRow kProfileRows[] = {
    { "Good", u"nas01.office", u"scans", u"anna", u"pw", u"", ProfileProblem::None },
    { "GoodSubDirWithBackslashes", u"nas01", u"scans", u"anna", u"pw", u"\\\\exports\\scans", ProfileProblem::None },
    { "MissingHost", u"", u"scans", u"anna", u"pw", u"", ProfileProblem::MissingField },
    { "MissingPassword", u"nas01", u"scans", u"anna", u"", u"", ProfileProblem::MissingField },
    { "ServerWithBlank", u"nas 01", u"scans", u"anna", u"pw", u"", ProfileProblem::BadServer },
    { "ServerWithTwoDots", u"nas..office", u"scans", u"anna", u"pw", u"", ProfileProblem::BadServer },
    { "ServerWithPort", u"nas01:445", u"scans", u"anna", u"pw", u"", ProfileProblem::BadServer },
    { "ShareWithSlash", u"nas01", u"scans/x", u"anna", u"pw", u"", ProfileProblem::BadShare },
    { "LoginWithComma", u"nas01", u"scans", u"anna,uid=0", u"pw", u"", ProfileProblem::BadLogin },
    { "PasswordWithComma", u"nas01", u"scans", u"anna", u"p,w", u"", ProfileProblem::BadPassword },
    { "LineFeedInLoginAddsNoCredentialLine", u"nas01", u"scans", u"anna\npassword=x", u"pw", u"",
        ProfileProblem::ControlCharacter },
    { "TabInPassword", u"nas01", u"scans", u"anna", u"p\tw", u"", ProfileProblem::ControlCharacter },
    { "SubDirClimbsOut", u"nas01", u"scans", u"anna", u"pw", u"a/../..", ProfileProblem::BadSubDir },
    { "SubDirDotSegment", u"nas01", u"scans", u"anna", u"pw", u"a/./b", ProfileProblem::BadSubDir },
    { "SubDirDotDotAlone", u"nas01", u"scans", u"anna", u"pw", u"..", ProfileProblem::BadSubDir },
    { "SubDirHidden", u"nas01", u"scans", u"anna", u"pw", u".ssh", ProfileProblem::BadSubDir },
    { "SubDirWithColon", u"nas01", u"scans", u"anna", u"pw", u"a:b", ProfileProblem::BadSubDir },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileCheck, ::testing::ValuesIn(kProfileRows), [](const auto& row) { return std::string(row.param.name); });

TEST(ProfileCheckTarget, SubDirIsStoredWithSlashesAndTheFolderStaysBelowTheMountPoint)
{
    // The blanks around the host and the login show that the two are treated differently: the host
    // is trimmed, while a blank in a login may belong to it and stays.
    const auto p = profile(u" office ", u" nas01 ", u"scans", u" anna ", u" pw ", u"\\\\exports\\scans");
    ShareTarget t;
    ASSERT_EQ(checkShareProfile(*p, &t), ProfileProblem::None);
    // The typed text is \\exports\scans. The leading separators go and the others become slashes,
    // so the result is relative and can be appended to a mount point.
    EXPECT_EQ(t.subDir, QStringLiteral("exports/scans"));
    EXPECT_EQ(t.login, QStringLiteral(" anna ")); // as typed
    EXPECT_EQ(t.host, QStringLiteral("nas01"));
    EXPECT_EQ(folderBelow(QStringLiteral("/m/share"), t.subDir), QStringLiteral("/m/share/exports/scans"));
    // From /m/share the path goes to a, back to share, up to /m and then to x, which is outside
    // the mount point. The result is an empty string, so a caller has to test for it before using
    // the folder.
    EXPECT_EQ(folderBelow(QStringLiteral("/m/share"), QStringLiteral("a/../../x")), QString());
    EXPECT_EQ(folderBelow(QStringLiteral("/m/share"), QString()), QStringLiteral("/m/share"));
}

// --- What mount.cifs reports ---------------------------------------------------------------------

struct FailureRow {
    const char* name;
    int exitStatus;
    const char* output;
    MountResult result;
    // The number in the brackets of "mount error(n)" when the output has one. In the two rows
    // without such a number it equals the exit status.
    int32_t systemError;
};

class MountFailures : public ::testing::TestWithParam<FailureRow> { };

TEST_P(MountFailures, MapToTheirResult)
{
    const FailureRow& row = GetParam();
    const MountFailure f = classifyMountFailure(row.exitStatus, QString::fromLatin1(row.output));
    EXPECT_EQ(f.result, row.result);
    EXPECT_EQ(f.systemError, row.systemError);
}

// The number decides where there is one: 6 and 112 both mean ServerNotFound, and 95 has no result
// of its own and stays a SystemError that carries the 95. Without a number the text about
// resolving an address still gives NoDns, but the words "permission denied" alone don't make an
// Authentication failure.
const FailureRow kFailureRows[] = {
    { "Resolve", 1, "mount error: could not resolve address for nas01: Unknown error", MountResult::NoDns, 1 },
    { "NoNetwork", 32, "mount error(101): Network is unreachable", MountResult::NoNetwork, 101 },
    { "NoServer", 32, "mount error(6): No such device or address", MountResult::ServerNotFound, 6 },
    { "HostDown", 32, "mount error(112): Host is down", MountResult::ServerNotFound, 112 },
    { "Unreachable", 32, "mount error(113): No route to host", MountResult::Unreachable, 113 },
    { "Refused", 32, "mount error(111): Connection refused", MountResult::Refused, 111 },
    { "Authentication", 32, "mount error(13): Permission denied", MountResult::Authentication, 13 },
    { "NoShare", 32, "mount error(2): No such file or directory", MountResult::NoSuchShare, 2 },
    { "ReadOnly", 32, "mount error(30): Read-only file system", MountResult::NoWriteAccess, 30 },
    { "UnknownError", 32, "mount error(95): Operation not supported", MountResult::SystemError, 95 },
    { "NotPermitted", 1, "mount.cifs: permission denied: no match for /mnt found in /etc/fstab",
        MountResult::SystemError, 1 },
};

INSTANTIATE_TEST_SUITE_P(Rows, MountFailures, ::testing::ValuesIn(kFailureRows),
    [](const auto& row) { return std::string(row.param.name); });

// --- Device notifier -----------------------------------------------------------------------------

class Notifier : public Network {
protected:
    void SetUp() override
    {
        Network::SetUp();
        for (const char* folder :
            { "sys/block", "sys/class/bluetooth", "sys/class/net", "proc/self", "proc/bus/input", "media" })
            std::filesystem::create_directories(file(folder));
        // The starting state has one mount that belongs to no disk and one input device without a
        // mouse handler, so nothing is present yet.
        write("proc/self/mountinfo", "21 27 0:20 / /proc rw,relatime - proc proc rw\n");
        write("proc/bus/input/devices", "I: Bus=0019\nN: Name=\"Power Button\"\nH: Handlers=kbd event0\n\n");
        m_roots.sysBlock = qs(file("sys/block").string());
        m_roots.sysBluetooth = qs(file("sys/class/bluetooth").string());
        m_roots.sysNet = qs(file("sys/class/net").string());
        m_roots.mountInfo = qs(file("proc/self/mountinfo").string());
        m_roots.inputDevices = qs(file("proc/bus/input/devices").string());
        m_roots.mediaFolders = { qs(file("media").string()) };
        // The sink turns every event into text that starts with its wire id: "510 true" for a
        // flag, "512" for a bare event, and "508 2 0 3 1" for an interface with its index, type,
        // state and the number of interfaces up.
        DeviceNotifier::Sink sink;
        sink.flag = [this](Tqn::Ipc::NotifierMsg id, bool on) {
            m_events.push_back(std::to_string(Tqn::Ipc::wireId(id)) + (on ? " true" : " false"));
        };
        sink.bare = [this](Tqn::Ipc::NotifierMsg id) { m_events.push_back(std::to_string(Tqn::Ipc::wireId(id))); };
        sink.netItf = [this](const NetItfEvent& e) {
            m_events.push_back("508 " + std::to_string(e.index) + " " + std::to_string(e.type) + " "
                + std::to_string(e.state) + " " + std::to_string(e.up));
        };
        m_notifier = std::make_unique<DeviceNotifier>(DeviceWatcher(m_roots), sink, 10s);
        // The notifier's time is m_now, which moves only when a test adds to it, so the ten
        // seconds of the mount wait pass without sleeping.
        m_notifier->setClock([this] { return m_now; });
        // The first poll takes the untouched tree as the state to compare with. Its events are not
        // cleared, so an event wrongly sent here would show up in the test's first take().
        m_notifier->poll();
    }
    void write(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(file(name).parent_path());
        // Opening the stream empties an existing file, so the text replaces the former content. A
        // test that changes the mounts has to write the full table again.
        std::ofstream(file(name)) << text;
    }
    void disk(const std::string& name, bool present)
    {
        if (!present) {
            std::filesystem::remove_all(file("sys/block/" + name));
            return;
        }
        // Both files matter: a disk counts when it is removable and its size is not zero.
        write("sys/block/" + name + "/removable", "1\n");
        write("sys/block/" + name + "/size", "7864320\n");
    }
    std::vector<std::string> take()
    {
        // One poll for each call, and the events are moved out, so two calls in a row show whether
        // an unchanged state stays silent.
        m_notifier->poll();
        return std::exchange(m_events, {});
    }

    WatchRoots m_roots;
    std::chrono::steady_clock::time_point m_now {};
    std::vector<std::string> m_events;
    // Declared last and so destroyed first, while the events and the clock value its callbacks use
    // still exist.
    std::unique_ptr<DeviceNotifier> m_notifier;
};

TEST_F(Notifier, AUsbDiskIsMountingThenMountedThenRemoved)
{
    using V = std::vector<std::string>;
    disk("sdb", true);
    EXPECT_EQ(take(), (V { "512" }));
    QString folder;
    EXPECT_FALSE(m_notifier->isDiskMounted(folder));
    const std::string media = file("media").string();
    // The source /dev/sdb1 ties the mount to the disk sdb, and the mount point lies in the media
    // folder. The table writes the blank in the name as the octal escape \040, which has to be
    // undone before the folder is handed out. The garbled line must not stop the reading of the
    // line after it.
    write("proc/self/mountinfo",
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "garbled line\n"
        "90 27 8:17 / "
            + media + "/USB\\040STICK rw,nosuid shared:50 - vfat /dev/sdb1 rw\n");
    EXPECT_EQ(take(), (V { "510 true" }));
    ASSERT_TRUE(m_notifier->isDiskMounted(folder));
    EXPECT_EQ(folder, qs(media + "/USB STICK"));
    EXPECT_EQ(take(), V {});
    disk("sdb", false);
    // The mount leaves the table together with the disk, and the two changes make one event
    // between them.
    write("proc/self/mountinfo", "21 27 0:20 / /proc rw,relatime - proc proc rw\n");
    EXPECT_EQ(take(), (V { "510 false" }));
    EXPECT_FALSE(m_notifier->isDiskMounted(folder));
}

TEST_F(Notifier, ADiskThatIsNotMountedWithinTheWaitFailsOnceAndACardlessReaderIsNoDisk)
{
    using V = std::vector<std::string>;
    // A card reader without a card is removable but has size 0, and sda has a size but is not
    // removable, so neither is announced.
    write("sys/block/sdc/removable", "1\n");
    write("sys/block/sdc/size", "0\n");
    write("sys/block/sda/removable", "0\n");
    write("sys/block/sda/size", "100\n");
    EXPECT_EQ(take(), V {});
    disk("sdb", true);
    EXPECT_EQ(take(), (V { "512" }));
    // The wait runs from the poll that first saw the disk: nothing at 9 seconds, 511 at 10, and no
    // second 511 another 20 seconds later.
    m_now += 9s;
    EXPECT_EQ(take(), V {});
    m_now += 1s;
    EXPECT_EQ(take(), (V { "511" }));
    m_now += 20s;
    EXPECT_EQ(take(), V {});
}

TEST_F(Notifier, AMountOutsideTheUsbFoldersIsNotTheDisksAndFlashDiskDirCounts)
{
    using V = std::vector<std::string>;
    disk("sdb", true);
    (void)take();
    // The mount belongs to the right disk but lies outside the media folder, so the disk goes on
    // waiting. The clock stands still here, so no failure event can come between.
    write("proc/self/mountinfo", "90 27 8:17 / /srv/data rw - ext4 /dev/sdb1 rw\n");
    EXPECT_EQ(take(), V {});
    DeviceNotifier::setFlashDiskDir(QStringLiteral("/srv/data"));
    EXPECT_EQ(DeviceNotifier::flashDiskDir(), QStringLiteral("/srv/data"));
    EXPECT_EQ(take(), (V { "510 true" }));
    // The folder is static and outlives this test's notifier, so it is cleared for the tests that
    // follow. The checks above are EXPECTs, which go on after a failure, so this line is still
    // reached.
    DeviceNotifier::setFlashDiskDir({});
}

TEST_F(Notifier, AdapterMouseAndInterfacesAreEventsOfTheirChanges)
{
    using V = std::vector<std::string>;
    std::filesystem::create_directories(file("sys/class/bluetooth/hci0"));
    write("proc/bus/input/devices", "I: Bus=0003\nN: Name=\"USB Mouse\"\nH: Handlers=mouse0 event5\n");
    write("sys/class/net/lo/ifindex", "1\n");
    write("sys/class/net/lo/operstate", "unknown\n");
    write("sys/class/net/eth0/ifindex", "2\n");
    write("sys/class/net/eth0/operstate", "up\n");
    write("sys/class/net/wlan0/ifindex", "3\n");
    write("sys/class/net/wlan0/operstate", "down\n");
    // This folder is what makes wlan0 wireless: its events carry type 1, while those of eth0 carry
    // 0.
    std::filesystem::create_directories(file("sys/class/net/wlan0/wireless"));
    write("sys/class/net/bad0/ifindex", "x\n");
    // eth0 has index 2, type 0, state 3 for up, and one interface is up. wlan0 has index 3, type
    // 1, state 0 for down, and the same count. lo makes no event, and bad0 is skipped because its
    // index is no number.
    EXPECT_EQ(take(), (V { "509 true", "507 true", "508 2 0 3 1", "508 3 1 0 1" }));
    EXPECT_TRUE(m_notifier->isBluetoothPresent());
    EXPECT_TRUE(m_notifier->isMouseConnected());
    EXPECT_EQ(m_notifier->interfacesUp(), 1);
    write("sys/class/net/wlan0/operstate", "up\n");
    EXPECT_EQ(take(), (V { "508 3 1 3 2" }));
    std::filesystem::remove_all(file("sys/class/bluetooth/hci0"));
    std::filesystem::remove_all(file("sys/class/net/eth0"));
    // An interface that disappears is reported like one that went down, with state 0. The count of
    // 1 no longer includes eth0 and stands for wlan0, which is still up.
    EXPECT_EQ(take(), (V { "509 false", "508 2 0 0 1" }));
}

TEST(MountInfo, GarbledLinesAreSkippedAndEscapesUndone)
{
    // After the good first line come one with too few fields, one whose mount point is not
    // absolute, one without the " - " that ends the optional fields, and an empty one.
    const std::vector<MountEntry> entries
        = parseMountInfo("36 35 98:0 /mnt1 /mnt/a\\040b rw master:1 - ext3 /dev/root rw\n"
                         "1 2 3\n"
                         "36 35 98:0 / relative rw - ext3 /dev/x rw\n"
                         "36 35 98:0 / /no/separator rw ext3 /dev/x rw\n"
                         "\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mountPoint, QStringLiteral("/mnt/a b"));
    EXPECT_EQ(entries[0].source, QStringLiteral("/dev/root"));
    // Only the handlers count, not the name: a device called "mouse" without a mouse handler is no
    // mouse.
    EXPECT_FALSE(inputDevicesHaveMouse("H: Handlers=kbd event0\nN: Name=\"mouse\"\n"));
    EXPECT_TRUE(inputDevicesHaveMouse("H: Handlers=event3 mouse1\n"));
}

// --- Bluetooth list ------------------------------------------------------------------------------

TEST_F(Network, TheBluetoothListKeepsTheEntriesThatReadAndIsStored)
{
    BluetoothList list;
    EXPECT_EQ(list.count(), 0);
    // An entry is name, type, address and pen, separated by semicolons. The address may come with
    // or without colons and the pen may be empty, as for "Laser". The entries that don't read are
    // left out without failing the others, and the result is the number kept.
    EXPECT_EQ(list.update({ QStringLiteral("Pen A;0;00:1A:7D:DA:71:13;TQ-PEN-1"), QStringLiteral("broken"),
                  QStringLiteral("Laser;1;0123456789AB;"), QStringLiteral("X;7;00;p") }),
        2);
    // A second object made after the update sees both entries, so update() has stored them and the
    // constructor loads them.
    const BluetoothList reread;
    EXPECT_EQ(reread.count(), 2);
    EXPECT_EQ(reread.findByPen(QStringLiteral("TQ-PEN-1")), 0);
    EXPECT_EQ(reread.findByPen(QStringLiteral("none")), -1);
    // Entries keep their order with the refused ones closed up: "broken" stood between the two,
    // yet "Laser" has index 1.
    const std::optional<BluetoothDevice> d = reread.device(1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, QStringLiteral("Laser"));
    EXPECT_EQ(d->type, 1);
    EXPECT_EQ(d->address, 0x0123456789ABu);
    // Index 2 is the first one past the end. It and a negative index give an empty result, so the
    // -1 that findByPen() returns for an unknown pen can be passed straight on to device().
    EXPECT_FALSE(reread.device(2));
    EXPECT_FALSE(reread.device(-1));
}

} // namespace network_test
} // namespace
