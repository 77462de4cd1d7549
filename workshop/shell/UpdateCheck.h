#pragma once

// The software update: asks the update server what this installation may download, fetches
// the maker's contact details, downloads the installer and checks it. Everything here runs on
// worker threads and touches no widget. Nothing is sent anywhere unless the server's address
// and a certificate to trust are configured; the certificates stay in memory.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QByteArrayView;
class QNetworkAccessManager;

namespace Tqn {

// A failure of the update check that the user is told about as it stands.
class UpdateError : public std::exception {
public:
    explicit UpdateError(QString text);
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QByteArray m_utf8;
};

} // namespace Tqn

namespace Json {

// An answer that is not well-formed JSON, lacks a member or has one of another type.
class StructureError : public std::exception {
public:
    const char* what() const noexcept override { return "StructureError"; }
};

} // namespace Json

namespace Workshop {

// The product id the workshop program asks for.
inline constexpr char kWorkshopSoftwareId[] = "corvane";
inline constexpr int kUpdateTimeoutMs = 30'000;
inline constexpr int kDownloadAttempts = 3;
// What an answer of the check or the contact list may weigh; an installer may be larger.
inline constexpr qint64 kMaxAnswerBytes = 1 << 20;
inline constexpr qint64 kMaxInstallerBytes = qint64(4) << 30;
// The name an installer gets when its link names none that is safe to use.
inline constexpr char kFallbackInstallerName[] = "update-installer";
// The certificates file beside the program (PEM, one or more), read besides the setting.
inline constexpr char kShippedCertificatesFile[] = "update-server-certificates.pem";

struct ContactEntry {
    QString label; // "T", "E", "W", ...
    QString text;
    QString href; // empty: no link
    bool operator==(const ContactEntry&) const = default;
};

// What a check found worth showing: an offer (downloadable) or a notice of a newer version
// that is not offered, with the contact details.
struct UpdateInfo {
    bool downloadable = false;
    QString version;
    QByteArray href; // offers only
    QByteArray md5; // offers only, lower-case hexadecimal
    std::optional<QByteArray> sha256; // offers only, when the server gives one
    std::vector<ContactEntry> contacts; // notices only
};

// A text (empty: up to date; otherwise the error to show) or something to show.
using UpdateResult = std::variant<QString, UpdateInfo>;

// Where and how to ask. Filled from the settings by updateServerConfig(); tests fill it
// themselves.
struct UpdateServerConfig {
    QString domain; // host, optionally ":port"; empty: no request at all
    QList<QSslCertificate> trusted; // the certificates the server's chain must lead to
    std::vector<ContactEntry> builtInContacts; // when the server has none to give
    int timeoutMs = kUpdateTimeoutMs;
};

// "UpdateServerDomain" of "ServerConnection", empty when not configured.
QString updateServerDomain();
// "LastNotifiedVersion" of "ServerConnection".
QString lastNotifiedVersion();
void setLastNotifiedVersion(const QString& version);
// "SerialNumber" of "ServerConnection".
QString installationSerialNumber();
// The certificates of the setting "UpdateServerCertificates" (PEM text) followed by those of the
// file beside the program; a list, so that a renewed certificate can join the old one.
QList<QSslCertificate> trustedUpdateCertificates(const QString& programFolder = QString());
// The contact list of the build; empty unless the build configures one.
std::vector<ContactEntry> builtInContacts();
UpdateServerConfig updateServerConfig();

// The application version up to its first blank: "4.0.2-1 (2021-07-06)" gives "4.0.2-1".
QString installedVersionText(const QString& version);
// The serial number's UTF-8 bytes, every byte but letters, digits, '-', '.', '_', '~' as "%XX".
QByteArray percentEncodedSerial(const QString& serial);

// The readers of the server's answers. Both throw Json::StructureError on an answer that is
// not a JSON object or lacks a required member of the right type.
enum class UpdateVerdict { UpToDate, Offer, Notice };
struct UpdateDecision {
    UpdateVerdict verdict = UpdateVerdict::UpToDate;
    QString version; // offered (Offer) or newest (Notice)
    QByteArray href;
    QByteArray md5;
    std::optional<QByteArray> sha256;
};
[[nodiscard]] UpdateDecision readUpdateAnswer(const QByteArray& body, const QString& installedVersion);
// The entries of the first member that is a non-empty object; none when there is no such member.
[[nodiscard]] std::optional<std::vector<ContactEntry>> readContactAnswer(const QByteArray& body);

// The file name the installer gets: the link's last path segment, decoded; a segment that is
// empty, "." or "..", holds a separator or a control character, or is too long gives the
// fixed name.
QString installerFileName(const QUrl& link);
// The installer's path inside folder; empty when it would not lie inside it.
QString installerPath(const QString& folder, const QUrl& link);
// "download" inside the application's data folder.
QString downloadFolder();

// One check's or one download's link to the server: one network manager on the calling
// thread, TLS with the trusted certificates only, peer and host name verified, redirects
// only to https, a time-out per request. Cancelling from another thread ends the request in
// progress and any later one at once.
class ServerConnections {
public:
    explicit ServerConnections(UpdateServerConfig config, const std::atomic<bool>* cancel = nullptr);
    ~ServerConnections();
    ServerConnections(const ServerConnections&) = delete;
    ServerConnections& operator=(const ServerConnections&) = delete;

    const UpdateServerConfig& config() const { return m_config; }
    bool cancelled() const { return m_cancel != nullptr && m_cancel->load(); }

    // Why a request got no answer where the certificates are the cause: none is trusted, or
    // the server's chain leads to none of them (or names another host).
    enum class CertificateProblem { None, NoneTrusted, Refused };
    struct Answer {
        int status = 0; // 0: no answer (connection, certificate, time-out, refused redirect)
        QByteArray body; // unless streamed to a sink
        bool complete = false; // the whole body arrived
        QString error;
        CertificateProblem certificate = CertificateProblem::None;
    };
    // GET of an https address. A sink takes the body as it arrives (false stops the request);
    // without one the body is collected, at most maxBytes.
    Answer get(const QUrl& url, qint64 maxBytes, const std::function<bool(QByteArrayView)>& sink = {});

private:
    UpdateServerConfig m_config;
    const std::atomic<bool>* m_cancel;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// GET "/api/v1/<software id>/<serial>" of the configured server: the body of a 200 answer;
// throws Tqn::UpdateError with the text to show otherwise.
QByteArray serverGet(ServerConnections& connections, const QString& softwareId, const QString& serial);
// GET "/api/v1/contact": the server's entries, or the built-in list when it has none; throws
// Json::StructureError on a malformed answer.
std::vector<ContactEntry> fetchContactInfo(ServerConnections& connections);
// The whole check; never throws.
UpdateResult fetchUpdateInfo(const UpdateServerConfig& config, const QString& softwareId, const QString& serial,
    const QString& installed, const std::atomic<bool>* cancel = nullptr);
// The installer at target, checked: an intact file already there makes no request; otherwise
// up to three attempts, each into a temporary file that replaces target only once its digests
// match. An empty digest is refused. False when no attempt gave an intact file; then no
// unchecked file is left at target.
bool downloadUpdate(ServerConnections& connections, const QString& target, const QByteArray& href,
    const QByteArray& md5, const std::optional<QByteArray>& sha256 = std::nullopt);
// True when the file can be read and its MD5 (and SHA-256, when given) as lower-case
// hexadecimal equal the expected texts; an empty MD5 never passes.
bool verifyDownload(const QString& path, const QByteArray& md5, const std::optional<QByteArray>& sha256 = std::nullopt);

} // namespace Workshop
