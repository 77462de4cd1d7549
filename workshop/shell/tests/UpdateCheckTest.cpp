#include "testsupport/TestSupport.h"

#include "workshop/shell/UpdateCheck.h"
#include "workshop/shell/tests/UpdateServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtNetwork/QSslError>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {
namespace update_check_test {

using namespace Workshop;
using update_server::Certificate;
using update_server::route;
using update_server::Server;

constexpr char kInstalled[] = "4.0.2-1 (2021-07-06)";

QByteArray md5Of(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray sha256Of(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray softwareAnswer(const char* version, const char* latest, const QByteArray& extra = {})
{
    return R"({"software": {"version": ")" + QByteArray(version) + R"(", "latestVersion": ")" + QByteArray(latest)
        + "\"" + extra + "}}";
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One server for the suite; each test sets its routes and counts requests from where it starts.
class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new Server(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_GT(server().port(), 0);
        m_firstRequest = server().requests().size();
    }
    Server& server() { return *s_server; }
    QStringList newRequests() const { return s_server->requests().mid(m_firstRequest); }
    UpdateResult check(const QString& serial = QStringLiteral("SN1"))
    {
        return fetchUpdateInfo(
            server().config(), QString::fromLatin1(kWorkshopSoftwareId), serial, QString::fromLatin1(kInstalled));
    }
    void answerCheck(const QJsonObject& answer, const QJsonObject& contact = {})
    {
        QJsonObject routes { { QStringLiteral("/api/v1/corvane/SN1"), answer } };
        if (!contact.isEmpty())
            routes.insert(QStringLiteral("/api/v1/contact"), contact);
        server().setRoutes(routes);
    }

    static Server* s_server;
    qsizetype m_firstRequest = 0;
    TqnTest::TempDir m_folder;
};

Server* UpdateCheck::s_server = nullptr;

TEST_F(UpdateCheck, UpToDateWhenTheOfferIsTheInstalledVersionCutAtItsBlank)
{
    // The installed text carries its date; the server's does not. The same version is no offer.
    answerCheck(route(200, softwareAnswer("4.0.2-1", "4.0.2-1 (2021-07-06)")));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result), QString());
    EXPECT_EQ(newRequests(), QStringList { QStringLiteral("/api/v1/corvane/SN1") });
}

TEST_F(UpdateCheck, OfferCarriesLinkAndDigests)
{
    answerCheck(route(200,
        softwareAnswer("4.0.3", "4.1.0",
            R"(, "href": "https://example.com/x/Setup.exe", "md5": "0123456789abcdef0123456789abcdef", "sha256": "ab")")));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<UpdateInfo>(result)) << std::get<QString>(result).toStdString();
    const UpdateInfo& info = std::get<UpdateInfo>(result);
    EXPECT_TRUE(info.downloadable);
    EXPECT_EQ(info.version, QStringLiteral("4.0.3"));
    EXPECT_EQ(info.href, QByteArray("https://example.com/x/Setup.exe"));
    EXPECT_EQ(info.md5, QByteArray("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(info.sha256, QByteArray("ab"));
    EXPECT_TRUE(info.contacts.empty());
}

TEST_F(UpdateCheck, NoticeBringsTheServersContactsInDocumentOrder)
{
    // "W" before "E" before "T": not the sorted order a JSON object keeps.
    const QByteArray contacts = R"({"empty": {}, "contact": {
        "W": {"text": "example.com", "href": "https://example.com/contact"},
        "E": {"text": "a@example.com", "href": "mailto:a@example.com"},
        "T": {"text": "+49 1", "href": ""}}})";
    answerCheck(route(200, softwareAnswer("4.0.2", "4.1")), route(200, contacts));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<UpdateInfo>(result)) << std::get<QString>(result).toStdString();
    const UpdateInfo& info = std::get<UpdateInfo>(result);
    EXPECT_FALSE(info.downloadable);
    EXPECT_EQ(info.version, QStringLiteral("4.1"));
    const std::vector<ContactEntry> expected {
        { QStringLiteral("W"), QStringLiteral("example.com"), QStringLiteral("https://example.com/contact") },
        { QStringLiteral("E"), QStringLiteral("a@example.com"), QStringLiteral("mailto:a@example.com") },
        { QStringLiteral("T"), QStringLiteral("+49 1"), QString() },
    };
    EXPECT_EQ(info.contacts, expected);
    EXPECT_EQ(
        newRequests(), (QStringList { QStringLiteral("/api/v1/corvane/SN1"), QStringLiteral("/api/v1/contact") }));
}

TEST_F(UpdateCheck, NoticeFallsBackToTheBuiltInContactsWhenTheServerFails)
{
    answerCheck(route(200, softwareAnswer("4.0.2", "4.1")), route(500, "oops"));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<UpdateInfo>(result));
    EXPECT_EQ(std::get<UpdateInfo>(result).contacts, server().config().builtInContacts);
}

struct StatusRow {
    const char* name;
    int status;
    QByteArray body;
    const char* expected;
};

void PrintTo(const StatusRow& row, std::ostream* os)
{
    *os << row.name;
}

class UpdateCheckAnswers : public UpdateCheck, public ::testing::WithParamInterface<StatusRow> { };

TEST_P(UpdateCheckAnswers, GiveTheTextToShow)
{
    answerCheck(route(GetParam().status, GetParam().body));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, UpdateCheckAnswers,
    ::testing::Values(StatusRow { "NotFound", 404, {}, "The update server knows no software for this serial number." },
        StatusRow { "Maintenance", 503, {}, "The update server is down for maintenance.\nPlease try again later." },
        StatusRow {
            "ServerError", 500, {}, "Cannot retrieve updates.\nMake sure this device is connected to the internet." },
        StatusRow { "NotJson", 200, "<html>", "No updates available." },
        StatusRow { "NoSoftware", 200, R"({"other": 1})", "No updates available." },
        StatusRow {
            "VersionNotText", 200, R"({"software": {"version": 4, "latestVersion": "4"}})", "No updates available." },
        StatusRow { "OfferWithoutLink", 200, softwareAnswer("5.0", "5.0"), "No updates available." },
        StatusRow { "NotAnObject", 200, "[1,2]", "No updates available." }),
    [](const ::testing::TestParamInfo<StatusRow>& row) { return std::string(row.param.name); });

TEST_F(UpdateCheck, AnswerWithoutLinkIsFineWhenNothingIsOffered)
{
    answerCheck(route(200, softwareAnswer("4.0.1", "4.0.2")));
    const UpdateResult result = check();
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result), QString());
}

TEST_F(UpdateCheck, SerialIsPercentEncoded)
{
    server().setRoutes(
        { { QStringLiteral("/api/v1/corvane/AB%2012%2F3"), route(200, softwareAnswer("4.0.2-1", "4.0.2-1")) } });
    const UpdateResult result = check(QStringLiteral("AB 12/3"));
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result), QString());
    EXPECT_EQ(newRequests(), QStringList { QStringLiteral("/api/v1/corvane/AB%2012%2F3") });
    EXPECT_EQ(percentEncodedSerial(QStringLiteral("a-._~Z9 ä")), QByteArray("a-._~Z9%20%C3%A4"));
}

TEST_F(UpdateCheck, CertificatesAreCheckedAndNothingIsAskedWithoutAServer)
{
    // A certificate problem is said as such: the network is fine, and checking it would not help.
    const QString certificateFile = QDir::toNativeSeparators(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kShippedCertificatesFile)));
    const auto refused = [&](const QString& reason) {
        return QStringLiteral("Cannot check for updates: the update server's certificate cannot be verified (%1).\nThe "
                              "certificate installed for it in \"%2\" may be out of date; your dealer can give you "
                              "the current one.")
            .arg(reason, certificateFile);
    };
    answerCheck(route(200, softwareAnswer("4.0.2-1", "4.0.2-1")));
    // A server whose certificate is not among the trusted ones.
    UpdateResult result = fetchUpdateInfo(server().config(Certificate::Other), QString::fromLatin1(kWorkshopSoftwareId),
        QStringLiteral("SN1"), QString::fromLatin1(kInstalled));
    const QString untrusted = std::get<QString>(result);
    EXPECT_TRUE(untrusted.startsWith(
        QStringLiteral("Cannot check for updates: the update server's certificate cannot be verified (")))
        << untrusted.toStdString();
    EXPECT_TRUE(untrusted.contains(QStringLiteral("certificate"), Qt::CaseInsensitive));
    EXPECT_FALSE(untrusted.contains(QStringLiteral("internet"))) << untrusted.toStdString();
    EXPECT_TRUE(newRequests().isEmpty());

    // A trusted certificate that names another host.
    Server other(Certificate::Other);
    other.setRoutes({ { QStringLiteral("/api/v1/corvane/SN1"), route(200, softwareAnswer("4.0.2-1", "4.0.2-1")) } });
    result = fetchUpdateInfo(other.config(Certificate::Other), QString::fromLatin1(kWorkshopSoftwareId),
        QStringLiteral("SN1"), QString::fromLatin1(kInstalled));
    EXPECT_EQ(std::get<QString>(result).toStdString(),
        refused(QSslError(QSslError::HostNameMismatch).errorString()).toStdString());
    EXPECT_TRUE(other.requests().isEmpty());

    // No address, or an address that is more than a host: no request at all.
    for (const QString& domain : { QString(), QStringLiteral("127.0.0.1:%1/x").arg(server().port()),
             QStringLiteral("user@127.0.0.1:%1").arg(server().port()) }) {
        UpdateServerConfig config = server().config();
        config.domain = domain;
        result = fetchUpdateInfo(
            config, QString::fromLatin1(kWorkshopSoftwareId), QStringLiteral("SN1"), QString::fromLatin1(kInstalled));
        EXPECT_EQ(std::get<QString>(result), QStringLiteral("No update server is configured.")) << domain.toStdString();
    }
    // No certificate installed at all, as an installation without the certificate file is.
    UpdateServerConfig untrusting = server().config();
    untrusting.trusted = trustedUpdateCertificates(QString::fromStdString(m_folder.path().string()));
    ASSERT_TRUE(untrusting.trusted.isEmpty());
    result = fetchUpdateInfo(
        untrusting, QString::fromLatin1(kWorkshopSoftwareId), QStringLiteral("SN1"), QString::fromLatin1(kInstalled));
    EXPECT_EQ(std::get<QString>(result).toStdString(),
        QStringLiteral("Cannot check for updates: no certificate of the update server is installed.\nThe certificate "
                       "belongs in the file \"%1\"; your dealer can give it to you.")
            .arg(certificateFile)
            .toStdString());
    EXPECT_TRUE(newRequests().isEmpty());
}

// --- Download ------------------------------------------------------------------------------

TEST_F(UpdateCheck, DownloadReplacesTheTargetOnlyWithAnIntactFile)
{
    const QByteArray installer = "installer bytes";
    server().setRoutes({ { QStringLiteral("/files/Setup.exe?v=2"), route(200, installer) } });
    const QString target = QString::fromStdString(m_folder.file("Setup.exe").string());
    ServerConnections connections(server().config());
    // The port and the query of the link are kept.
    ASSERT_TRUE(downloadUpdate(
        connections, target, server().url("/files/Setup.exe?v=2"), md5Of(installer), sha256Of(installer)));
    EXPECT_EQ(readAll(target), installer);
    EXPECT_EQ(newRequests(), QStringList { QStringLiteral("/files/Setup.exe?v=2") });

    // Present and intact: no request.
    ASSERT_TRUE(downloadUpdate(connections, target, server().url("/files/Setup.exe?v=2"), md5Of(installer)));
    EXPECT_EQ(newRequests().size(), 1);
}

TEST_F(UpdateCheck, WrongDigestThreeTimesFailsAndLeavesNoFile)
{
    server().setRoutes({ { QStringLiteral("/Setup.exe"), route(200, "tampered") } });
    const QString target = QString::fromStdString(m_folder.file("Setup.exe").string());
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly)); // a damaged earlier download
    ServerConnections connections(server().config());
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), md5Of("original")));
    EXPECT_EQ(newRequests().size(), kDownloadAttempts);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QDir(QString::fromStdString(m_folder.path().string())).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // The right MD5 but a SHA-256 that differs fails the same way.
    server().setRoutes({ { QStringLiteral("/Setup.exe"), route(200, "original") } });
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), md5Of("original"), sha256Of("other")));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(UpdateCheck, DigestsThatCanNeverMatchAreRefusedWithoutARequest)
{
    server().setRoutes({ { QStringLiteral("/Setup.exe"), route(200, "x") } });
    const QString target = QString::fromStdString(m_folder.file("Setup.exe").string());
    ServerConnections connections(server().config());
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), QByteArray()));
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), "MD5"));
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), md5Of("x"), QByteArray()));
    EXPECT_TRUE(newRequests().isEmpty());
    // A file that is there passes no empty digest either.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_FALSE(verifyDownload(target, QByteArray()));
    EXPECT_TRUE(verifyDownload(target, md5Of("x")));
    EXPECT_FALSE(verifyDownload(target, md5Of("x").toUpper()));
    EXPECT_FALSE(verifyDownload(target + QStringLiteral(".missing"), md5Of("x")));
}

TEST_F(UpdateCheck, RedirectsGoOnlyToHttps)
{
    const QByteArray installer = "moved";
    const QByteArray httpsTarget = server().url("/new/Setup.exe");
    QByteArray httpTarget = httpsTarget;
    httpTarget.replace("https://", "http://");
    server().setRoutes({
        { QStringLiteral("/old/Setup.exe"),
            route(302, {}, { { QStringLiteral("Location"), QString::fromLatin1(httpsTarget) } }) },
        { QStringLiteral("/plain/Setup.exe"),
            route(302, {}, { { QStringLiteral("Location"), QString::fromLatin1(httpTarget) } }) },
        { QStringLiteral("/new/Setup.exe"), route(200, installer) },
    });
    const QString target = QString::fromStdString(m_folder.file("Setup.exe").string());
    ServerConnections connections(server().config());
    EXPECT_TRUE(downloadUpdate(connections, target, server().url("/old/Setup.exe"), md5Of(installer)));
    ASSERT_TRUE(QFile::remove(target));
    const qsizetype before = newRequests().size();
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/plain/Setup.exe"), md5Of(installer)));
    EXPECT_FALSE(QFileInfo::exists(target));
    // The plain address is never asked.
    const QStringList after = newRequests().mid(before);
    EXPECT_FALSE(after.contains(QStringLiteral("/new/Setup.exe"))) << after.join(u',').toStdString();
    // Nor is a plain link taken in the first place.
    EXPECT_FALSE(downloadUpdate(connections, target, httpTarget, md5Of(installer)));
}

TEST_F(UpdateCheck, SilentServerFailsEachAttemptByTimeOut)
{
    QJsonObject silent = route(200, "late");
    silent.insert(QStringLiteral("delay"), 30);
    server().setRoutes({ { QStringLiteral("/Setup.exe"), silent } });
    UpdateServerConfig config = server().config();
    config.timeoutMs = 200;
    ServerConnections connections(config);
    const QString target = QString::fromStdString(m_folder.file("Setup.exe").string());
    EXPECT_FALSE(downloadUpdate(connections, target, server().url("/Setup.exe"), md5Of("late")));
    EXPECT_EQ(newRequests().size(), kDownloadAttempts);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(UpdateCheck, CancelledConnectionsAskNothing)
{
    server().setRoutes({ { QStringLiteral("/Setup.exe"), route(200, "x") } });
    std::atomic<bool> cancel { true };
    ServerConnections connections(server().config(), &cancel);
    EXPECT_FALSE(downloadUpdate(connections, QString::fromStdString(m_folder.file("Setup.exe").string()),
        server().url("/Setup.exe"), md5Of("x")));
    EXPECT_TRUE(newRequests().isEmpty());
}

// --- Readers and names, without a server -------------------------------------------------

struct NameRow {
    const char* name;
    const char* link;
    const char* expected;
};

void PrintTo(const NameRow& row, std::ostream* os)
{
    *os << row.name;
}

class InstallerNames : public ::testing::TestWithParam<NameRow> { };

TEST_P(InstallerNames, StayInsideTheDownloadFolder)
{
    const QUrl link = QUrl::fromEncoded(GetParam().link);
    EXPECT_EQ(installerFileName(link).toStdString(), GetParam().expected);
    TqnTest::TempDir folder;
    const QString root = QString::fromStdString(folder.path().string());
    const QString path = installerPath(root, link);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(root).absolutePath());
}

INSTANTIATE_TEST_SUITE_P(Rows, InstallerNames,
    ::testing::Values(NameRow { "Plain", "https://h/dl/Setup-4.0.3.exe?x=1", "Setup-4.0.3.exe" },
        NameRow { "Encoded", "https://h/dl/My%20Setup.exe", "My Setup.exe" },
        NameRow { "NoSegment", "https://h/", "update-installer" },
        NameRow { "NoPath", "https://h", "update-installer" },
        NameRow { "DotDot", "https://h/a/..", "update-installer" },
        NameRow { "EncodedDotDot", "https://h/a/%2E%2E", "update-installer" },
        NameRow { "EncodedSlash", "https://h/a/..%2F..%2Fevil.sh", "evil.sh" },
        NameRow { "Backslash", "https://h/a/..%5Cevil.exe", "update-installer" },
        NameRow { "Control", "https://h/a/evil%0A.exe", "update-installer" },
        NameRow { "Nul", "https://h/a/evil%00.exe", "update-installer" },
        NameRow { "Dot", "https://h/a/.", "update-installer" }),
    [](const ::testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

TEST(UpdateAnswers, VersionsCompareAsTheDialogShowsThem)
{
    EXPECT_EQ(installedVersionText(QStringLiteral("4.0.2-1 (2021-07-06)")), QStringLiteral("4.0.2-1"));
    EXPECT_EQ(installedVersionText(QStringLiteral("4.0.2")), QStringLiteral("4.0.2"));
    const QString installed = QStringLiteral("4.0.2-1 (2021-07-06)");
    EXPECT_EQ(readUpdateAnswer(softwareAnswer("4.0.2-1 (2021-07-06)", "4.0.2-1 (2021-07-06)"), installed).verdict,
        UpdateVerdict::UpToDate);
    EXPECT_EQ(readUpdateAnswer(softwareAnswer("4.0.2-1", "4.0.2-1"), installed).verdict, UpdateVerdict::UpToDate);
    EXPECT_EQ(readUpdateAnswer(softwareAnswer("4.0.2-2", "4.0.2-2", R"(, "href": "h", "md5": "m")"), installed).verdict,
        UpdateVerdict::Offer);
    // A "sha256" of another type is as malformed as a missing "md5".
    EXPECT_THROW(static_cast<void>(readUpdateAnswer(
                     softwareAnswer("5", "5", R"(, "href": "h", "md5": "m", "sha256": 1)"), installed)),
        Json::StructureError);
}

TEST(UpdateAnswers, ContactReaderRefusesWhatItCannotOrder)
{
    EXPECT_EQ(readContactAnswer(R"({"a": 1, "b": {}})"), std::nullopt);
    EXPECT_THROW(static_cast<void>(readContactAnswer(R"({"c": {"T": {"text": "x"}}})")), Json::StructureError);
    EXPECT_THROW(static_cast<void>(readContactAnswer(R"({"c": {"T": 5}})")), Json::StructureError);
    EXPECT_THROW(static_cast<void>(readContactAnswer(R"({"c": {"T": {"text": "x", "href": ""}}, "c": {}})")),
        Json::StructureError);
    EXPECT_THROW(static_cast<void>(readContactAnswer("nope")), Json::StructureError);
    const auto escaped = readContactAnswer(R"({"c\"1": {"T\u00e4": {"text": "x", "href": ""}}})");
    ASSERT_TRUE(escaped.has_value());
    ASSERT_EQ(escaped->size(), 1u);
    EXPECT_EQ(escaped->front().label, QStringLiteral("Tä"));
}

} // namespace update_check_test
} // namespace
