#include "workshop/shell/UpdateCheck.h"

#include "base/files/AtomicFile.h"
#include "widgets/services/Archive.h"
#include "workshop/core/files/Log.h"
#include "workshop/shell/ShellKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslError>
#include <QtNetwork/QSslSocket>

#include <set>

namespace Tqn {

UpdateError::UpdateError(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8())
{
}

} // namespace Tqn

namespace Workshop {

namespace {

constexpr int kMaxRedirects = 5;
constexpr int kCancelPollMs = 50;
// Longer names would fail on most file systems; the fixed name is used instead.
constexpr qsizetype kMaxInstallerNameBytes = 200;
constexpr qint64 kHashChunkBytes = 1 << 16;

QString translatedCheckText(const char* text)
{
    return QCoreApplication::translate("ServerConnection", text);
}

QString cannotRetrieveText()
{
    return QCoreApplication::translate(
        "ServerConnection", "Cannot retrieve updates.\nMake sure this device is connected to the internet.");
}

// The group "ServerConnection" of the application's settings; a worker opens its own.
class ServerSettings : public QSettings {
public:
    ServerSettings()
        : QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
    {
        beginGroup(QString::fromLatin1(Keys::Shell::kGroupServerConnection));
    }
};

// The https address of the server with the given path, already percent-encoded; invalid when
// the configured domain is anything but a host with an optional port.
QUrl serverUrl(const QString& domain, const QByteArray& encodedPath)
{
    QUrl base;
    base.setScheme(QStringLiteral("https"));
    base.setAuthority(domain.trimmed(), QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || !base.userInfo().isEmpty() || domain.contains(QLatin1Char('/')))
        return QUrl();
    QUrl url = QUrl::fromEncoded(base.toEncoded() + encodedPath, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

// --- The answers' JSON ---------------------------------------------------------------------
// QJsonObject keeps its members sorted; the contact list's order is the document's. This
// scanner walks a document that QJsonDocument has already accepted and lists the members of
// one object in document order, with where each value starts.

struct MemberAt {
    QString key;
    qsizetype valueAt;
};

qsizetype skipBlanks(const QByteArray& json, qsizetype at)
{
    while (at < json.size() && (json[at] == ' ' || json[at] == '\t' || json[at] == '\n' || json[at] == '\r'))
        ++at;
    return at;
}

// From the opening quote; returns the index after the closing quote (or the end).
qsizetype skipString(const QByteArray& json, qsizetype at)
{
    for (++at; at < json.size(); ++at) {
        if (json[at] == '\\')
            ++at;
        else if (json[at] == '"')
            return at + 1;
    }
    return json.size();
}

qsizetype skipValue(const QByteArray& json, qsizetype at)
{
    int depth = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (c == '"') {
            at = skipString(json, at);
            if (depth == 0)
                return at;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        }
        else if (c == '}' || c == ']') {
            if (depth == 0)
                return at;
            if (--depth == 0)
                return at + 1;
        }
        else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            return at;
        }
        ++at;
    }
    return at;
}

// The key's text: a one-element array holding the raw string, decoded by Qt.
QString decodeKey(const QByteArray& json, qsizetype from, qsizetype to)
{
    const QJsonDocument doc = QJsonDocument::fromJson('[' + json.mid(from, to - from) + ']');
    return doc.array().isEmpty() ? QString() : doc.array().first().toString();
}

std::vector<MemberAt> membersInOrder(const QByteArray& json, qsizetype objectAt)
{
    std::vector<MemberAt> members;
    qsizetype at = skipBlanks(json, objectAt);
    if (at >= json.size() || json[at] != '{')
        return members;
    at = skipBlanks(json, at + 1);
    while (at < json.size() && json[at] == '"') {
        const qsizetype keyEnd = skipString(json, at);
        MemberAt member { decodeKey(json, at, keyEnd), 0 };
        at = skipBlanks(json, keyEnd);
        if (at >= json.size() || json[at] != ':')
            break;
        member.valueAt = skipBlanks(json, at + 1);
        members.push_back(member);
        at = skipBlanks(json, skipValue(json, member.valueAt));
        if (at >= json.size() || json[at] != ',')
            break;
        at = skipBlanks(json, at + 1);
    }
    return members;
}

QJsonObject parseObject(const QByteArray& body)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw Json::StructureError();
    return doc.object();
}

QString requiredString(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        throw Json::StructureError();
    return value.toString();
}

// A member named twice would leave the order and the values Qt keeps in disagreement.
void refuseRepeatedKeys(const std::vector<MemberAt>& members)
{
    std::set<QString> seen;
    for (const MemberAt& member : members) {
        if (!seen.insert(member.key).second)
            throw Json::StructureError();
    }
}

bool isLowerHex(const QByteArray& text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

} // namespace

// --- Settings --------------------------------------------------------------------------------

QString updateServerDomain()
{
    return ServerSettings().value(QString::fromLatin1(Keys::Shell::kUpdateServerDomain)).toString().trimmed();
}

QString lastNotifiedVersion()
{
    return ServerSettings().value(QString::fromLatin1(Keys::Shell::kLastNotifiedVersion)).toString();
}

void setLastNotifiedVersion(const QString& version)
{
    ServerSettings settings;
    settings.setValue(QString::fromLatin1(Keys::Shell::kLastNotifiedVersion), version);
    settings.sync();
}

QString installationSerialNumber()
{
    return ServerSettings().value(QString::fromLatin1(Keys::Shell::kSerialNumber)).toString().trimmed();
}

namespace {

// Where the program looks for the update server's certificates; the messages name the same file.
QString shippedCertificatesPath(const QString& programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    return QDir(folder).filePath(QString::fromLatin1(kShippedCertificatesFile));
}

} // namespace

QList<QSslCertificate> trustedUpdateCertificates(const QString& programFolder)
{
    QList<QSslCertificate> certificates = QSslCertificate::fromData(
        ServerSettings().value(QString::fromLatin1(Keys::Shell::kUpdateServerCertificates)).toString().toLatin1(),
        QSsl::Pem);
    QFile shipped(shippedCertificatesPath(programFolder));
    if (shipped.open(QIODevice::ReadOnly))
        certificates += QSslCertificate::fromData(shipped.read(kMaxAnswerBytes), QSsl::Pem);
    certificates.removeIf([](const QSslCertificate& c) { return c.isNull(); });
    return certificates;
}

std::vector<ContactEntry> builtInContacts()
{
    std::vector<ContactEntry> contacts;
    const QString phone = QStringLiteral(TQN_MAKER_PHONE);
    const QString mail = QStringLiteral(TQN_MAKER_EMAIL);
    const QString web = QStringLiteral(TQN_MAKER_WEB);
    const QString contactPage = QStringLiteral(TQN_MAKER_CONTACT_PAGE);
    if (!phone.isEmpty())
        contacts.push_back({ QStringLiteral("T"), phone, QString() });
    if (!mail.isEmpty())
        contacts.push_back({ QStringLiteral("E"), mail, QStringLiteral("mailto:") + mail });
    if (!web.isEmpty())
        contacts.push_back({ QStringLiteral("W"), web, contactPage.isEmpty() ? web : contactPage });
    return contacts;
}

UpdateServerConfig updateServerConfig()
{
    UpdateServerConfig config;
    config.domain = updateServerDomain();
    config.trusted = trustedUpdateCertificates();
    config.builtInContacts = builtInContacts();
    return config;
}

// --- Texts -----------------------------------------------------------------------------------

QString installedVersionText(const QString& version)
{
    const qsizetype blank = version.indexOf(QLatin1Char(' '));
    return blank < 0 ? version : version.left(blank);
}

QByteArray percentEncodedSerial(const QString& serial)
{
    return serial.toUtf8().toPercentEncoding();
}

UpdateDecision readUpdateAnswer(const QByteArray& body, const QString& installedVersion)
{
    const QJsonValue softwareValue = parseObject(body).value(QLatin1String("software"));
    if (!softwareValue.isObject())
        throw Json::StructureError();
    const QJsonObject software = softwareValue.toObject();
    const QString version = requiredString(software, "version");
    const QString latest = requiredString(software, "latestVersion");
    const QString installed = installedVersionText(installedVersion);

    UpdateDecision decision;
    if (Tqn::compareVersions(installed, version) > 0) {
        decision.verdict = UpdateVerdict::Offer;
        decision.version = version;
        decision.href = requiredString(software, "href").toUtf8();
        decision.md5 = requiredString(software, "md5").toUtf8();
        if (software.contains(QLatin1String("sha256")))
            decision.sha256 = requiredString(software, "sha256").toUtf8();
    }
    else if (Tqn::compareVersions(installed, latest) > 0) {
        decision.verdict = UpdateVerdict::Notice;
        decision.version = latest;
    }
    return decision;
}

std::optional<std::vector<ContactEntry>> readContactAnswer(const QByteArray& body)
{
    const QJsonObject root = parseObject(body);
    const std::vector<MemberAt> members = membersInOrder(body, 0);
    refuseRepeatedKeys(members);
    for (const MemberAt& member : members) {
        const QJsonValue value = root.value(member.key);
        if (!value.isObject() || value.toObject().isEmpty())
            continue;
        const QJsonObject inner = value.toObject();
        const std::vector<MemberAt> entries = membersInOrder(body, member.valueAt);
        refuseRepeatedKeys(entries);
        if (entries.size() != size_t(inner.size()))
            throw Json::StructureError();
        std::vector<ContactEntry> contacts;
        for (const MemberAt& entry : entries) {
            const QJsonValue item = inner.value(entry.key);
            if (!item.isObject())
                throw Json::StructureError();
            contacts.push_back(
                { entry.key, requiredString(item.toObject(), "text"), requiredString(item.toObject(), "href") });
        }
        return contacts;
    }
    return std::nullopt;
}

QString installerFileName(const QUrl& link)
{
    const QString name = link.fileName(QUrl::FullyDecoded);
    const auto fallback = QString::fromLatin1(kFallbackInstallerName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.toUtf8().size() > kMaxInstallerNameBytes)
        return fallback;
    for (const char32_t c : name.toUcs4()) {
        if (c == U'/' || c == U'\\' || c == U':' || isControl(c))
            return fallback;
    }
    return name;
}

QString installerPath(const QString& folder, const QUrl& link)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + installerFileName(link));
    if (QFileInfo(path).absolutePath() != root)
        return QString();
    return path;
}

QString downloadFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .absoluteFilePath(QStringLiteral("download"));
}

// --- Requests --------------------------------------------------------------------------------

ServerConnections::ServerConnections(UpdateServerConfig config, const std::atomic<bool>* cancel)
    : m_config(std::move(config))
    , m_cancel(cancel)
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setAutoDeleteReplies(false);
}

ServerConnections::~ServerConnections() = default;

ServerConnections::Answer ServerConnections::get(
    const QUrl& url, qint64 maxBytes, const std::function<bool(QByteArrayView)>& sink)
{
    Answer answer;
    if (cancelled()) {
        answer.error = QStringLiteral("cancelled");
        return answer;
    }
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        answer.error = QStringLiteral("not an https address");
        return answer;
    }
    if (m_config.trusted.isEmpty()) {
        answer.error = QStringLiteral("no trusted certificate");
        answer.certificate = CertificateProblem::NoneTrusted;
        return answer;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(m_config.timeoutMs);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(m_config.trusted);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    const std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
    bool refused = false;
    QObject::connect(reply.get(), &QNetworkReply::redirected, reply.get(), [&, r = reply.get()](const QUrl& to) {
        if (to.scheme() == QLatin1String("https") && !to.host().isEmpty()) {
            emit r->redirectAllowed();
            return;
        }
        refused = true;
        answer.error = QStringLiteral("redirect to a non-https address refused");
        QTimer::singleShot(0, r, &QNetworkReply::abort);
    });
    // The handshake's own reasons: the reply's error says only that it failed.
    QList<QSslError> sslErrors;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
        [&](const QList<QSslError>& errors) { sslErrors += errors; });
    qint64 received = 0;
    QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(), [&, r = reply.get()] {
        if (refused)
            return;
        const QByteArray chunk = r->readAll();
        received += chunk.size();
        bool keep = received <= maxBytes;
        if (keep && sink)
            keep = sink(chunk);
        else if (keep)
            answer.body += chunk;
        if (!keep) {
            refused = true;
            answer.error = QStringLiteral("answer too large or not stored");
            r->abort();
        }
    });
    QTimer poll;
    poll.setInterval(kCancelPollMs);
    QObject::connect(&poll, &QTimer::timeout, reply.get(), [&, r = reply.get()] {
        if (cancelled()) {
            refused = true;
            answer.error = QStringLiteral("cancelled");
            r->abort();
        }
    });
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        poll.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        poll.stop();
    }
    if (!refused && reply->bytesAvailable() > 0)
        emit reply->readyRead();
    if (refused)
        return answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.complete = reply->error() == QNetworkReply::NoError;
    if (reply->error() != QNetworkReply::NoError && answer.error.isEmpty())
        answer.error = reply->errorString();
    if (!sslErrors.isEmpty() || reply->error() == QNetworkReply::SslHandshakeFailedError) {
        answer.certificate = CertificateProblem::Refused;
        if (!sslErrors.isEmpty())
            answer.error = sslErrors.front().errorString();
    }
    return answer;
}

QByteArray serverGet(ServerConnections& connections, const QString& softwareId, const QString& serial)
{
    const QUrl url = serverUrl(connections.config().domain,
        "/api/v1/" + QUrl::toPercentEncoding(softwareId) + '/' + percentEncodedSerial(serial));
    if (connections.config().domain.isEmpty() || !url.isValid())
        throw Tqn::UpdateError(
            translatedCheckText(QT_TRANSLATE_NOOP("ServerConnection", "No update server is configured.")));
    const ServerConnections::Answer answer = connections.get(url, kMaxAnswerBytes);
    if (answer.status == 200 && answer.complete)
        return answer.body;
    if (answer.status == 404)
        throw Tqn::UpdateError(translatedCheckText(
            QT_TRANSLATE_NOOP("ServerConnection", "The update server knows no software for this serial number.")));
    if (answer.status == 503)
        throw Tqn::UpdateError(translatedCheckText(QT_TRANSLATE_NOOP(
            "ServerConnection", "The update server is down for maintenance.\nPlease try again later.")));
    if (logLevel() > 0)
        writeLogLine(QStringLiteral("Update check failed: %1 %2").arg(answer.status).arg(answer.error));
    // Without a certificate to trust the check never reaches the network: a hint to check the
    // connection would send the user looking in the wrong place.
    const QString certificateFile = QDir::toNativeSeparators(shippedCertificatesPath(QString()));
    if (answer.certificate == ServerConnections::CertificateProblem::NoneTrusted)
        throw Tqn::UpdateError(translatedCheckText(
            QT_TRANSLATE_NOOP("ServerConnection",
                "Cannot check for updates: no certificate of the update server is installed.\nThe certificate "
                "belongs in the file \"%1\"; your dealer can give it to you."))
                                   .arg(certificateFile));
    if (answer.certificate == ServerConnections::CertificateProblem::Refused)
        throw Tqn::UpdateError(translatedCheckText(
            QT_TRANSLATE_NOOP("ServerConnection",
                "Cannot check for updates: the update server's certificate cannot be verified (%1).\nThe "
                "certificate installed for it in \"%2\" may be out of date; your dealer can give you the current one."))
                                   .arg(answer.error, certificateFile));
    throw Tqn::UpdateError(cannotRetrieveText());
}

std::vector<ContactEntry> fetchContactInfo(ServerConnections& connections)
{
    const QUrl url = serverUrl(connections.config().domain, QByteArrayLiteral("/api/v1/contact"));
    if (!url.isValid())
        return connections.config().builtInContacts;
    const ServerConnections::Answer answer = connections.get(url, kMaxAnswerBytes);
    if (answer.status != 200 || !answer.complete)
        return connections.config().builtInContacts;
    std::optional<std::vector<ContactEntry>> contacts = readContactAnswer(answer.body);
    return contacts ? std::move(*contacts) : connections.config().builtInContacts;
}

UpdateResult fetchUpdateInfo(const UpdateServerConfig& config, const QString& softwareId, const QString& serial,
    const QString& installed, const std::atomic<bool>* cancel)
{
    try {
        ServerConnections connections(config, cancel);
        const QByteArray body = serverGet(connections, softwareId, serial);
        const UpdateDecision decision = readUpdateAnswer(body, installed);
        switch (decision.verdict) {
        case UpdateVerdict::UpToDate:
            return QString();
        case UpdateVerdict::Offer:
            return UpdateInfo { true, decision.version, decision.href, decision.md5, decision.sha256, {} };
        case UpdateVerdict::Notice:
            return UpdateInfo { false, decision.version, {}, {}, std::nullopt, fetchContactInfo(connections) };
        }
        return QString();
    }
    catch (const Tqn::UpdateError& error) {
        return error.text();
    }
    catch (...) {
        return translatedCheckText(QT_TRANSLATE_NOOP("ServerConnection", "No updates available."));
    }
}

bool verifyDownload(const QString& path, const QByteArray& md5, const std::optional<QByteArray>& sha256)
{
    QFile file(path);
    if (md5.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash md5Hash(QCryptographicHash::Md5);
    QCryptographicHash shaHash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kHashChunkBytes);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        md5Hash.addData(chunk);
        if (sha256)
            shaHash.addData(chunk);
    }
    return md5Hash.result().toHex() == md5 && (!sha256 || shaHash.result().toHex() == *sha256);
}

bool downloadUpdate(ServerConnections& connections, const QString& target, const QByteArray& href,
    const QByteArray& md5, const std::optional<QByteArray>& sha256)
{
    // A digest that can never match would only fetch the installer to throw it away.
    if (!isLowerHex(md5, 32) || (sha256 && !isLowerHex(*sha256, 64)))
        return false;
    if (QFileInfo::exists(target) && verifyDownload(target, md5, sha256))
        return true;
    const QUrl link = QUrl::fromEncoded(href, QUrl::StrictMode);
    if (!link.isValid() || link.scheme() != QLatin1String("https") || link.host().isEmpty())
        return false;
    // A damaged installer from an earlier try must not stay where it could be started.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;

    for (int attempt = 0; attempt < kDownloadAttempts && !connections.cancelled(); ++attempt) {
        // Streamed into a temporary beside the target, renamed over it only once it is whole and
        // verified.
        Tqn::AtomicFile file(target);
        if (!file.open())
            return false;
        QCryptographicHash md5Hash(QCryptographicHash::Md5);
        QCryptographicHash shaHash(QCryptographicHash::Sha256);
        const ServerConnections::Answer answer = connections.get(link, kMaxInstallerBytes, [&](QByteArrayView chunk) {
            md5Hash.addData(chunk);
            shaHash.addData(chunk);
            return file.write(chunk.data(), static_cast<size_t>(chunk.size()));
        });
        const bool intact = answer.status == 200 && answer.complete && md5Hash.result().toHex() == md5
            && (!sha256 || shaHash.result().toHex() == *sha256);
        if (intact && file.commit())
            return true;
        file.discard();
    }
    return false;
}

} // namespace Workshop
