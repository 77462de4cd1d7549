#include "devicehost/network/ShareProfile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <string>

#include "base/files/FileHelpers.h"
#include "base/files/LogFile.h"
#include "devicehost/DeviceDataFolder.h"
#include "devicehost/HostConstants.h"
#include "devicehost/config/AppNetProfile.h"

namespace Tqn::Host {

namespace {

constexpr qint64 kMaxProfileFileBytes = 1 << 20;

// The manager's patterns (whole text, case-sensitive).
const QRegularExpression& serverPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[a-zA-Z0-9_\-]+(?:\.[a-zA-Z0-9_\-]+)*$)"));
    return re;
}
const QRegularExpression& sharePattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[^ \\/:*?"<>|][^\\/:*?"<>|]*?[^ \\/:*?"<>|]?$)"));
    return re;
}
// One folder of SubDir, made like a share name.
const QRegularExpression& folderPattern()
{
    static const QRegularExpression re(QStringLiteral(R"(^[^ \\/:*?"<>|][^\\/:*?"<>|]*?[^ \\/:*?"<>|]?$)"));
    return re;
}

QString profileText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            return true;
    }
    return false;
}

std::u16string profileU16(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

ProfileProblem checkShareProfile(const TqnSD::AppNetProfileCifs& profile, ShareTarget* target)
{
    const QString name = profileText(profile.name()).trimmed();
    const QString host = profileText(profile.host()).trimmed();
    const QString share = profileText(profile.share()).trimmed();
    const QString login = profileText(profile.login());
    const QString password = profileText(profile.passwd());
    QString subDir = profileText(profile.subDir());
    for (const QString* field :
        std::initializer_list<const QString*> { &name, &host, &share, &login, &password, &subDir }) {
        if (hasControlCharacter(*field))
            return ProfileProblem::ControlCharacter;
    }
    if (name.isEmpty() || host.isEmpty() || share.isEmpty() || login.trimmed().isEmpty()
        || password.trimmed().isEmpty())
        return ProfileProblem::MissingField;
    if (!serverPattern().match(host).hasMatch())
        return ProfileProblem::BadServer;
    if (!sharePattern().match(share).hasMatch())
        return ProfileProblem::BadShare;
    if (login.contains(QLatin1Char(',')))
        return ProfileProblem::BadLogin;
    if (password.contains(QLatin1Char(',')))
        return ProfileProblem::BadPassword;
    subDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    subDir = subDir.trimmed();
    while (subDir.startsWith(QLatin1Char('/')))
        subDir.remove(0, 1);
    subDir = subDir.trimmed();
    if (!subDir.isEmpty()) {
        for (const QString& folder : subDir.split(QLatin1Char('/'))) {
            if (folder == QLatin1String(".") || folder == QLatin1String("..")
                || !folderPattern().match(folder).hasMatch())
                return ProfileProblem::BadSubDir;
        }
        if (subDir.startsWith(QLatin1Char('.')))
            return ProfileProblem::BadSubDir;
        // Checked against a stand-in mount point: the folders alone decide.
        if (folderBelow(QStringLiteral("/m"), subDir).isEmpty())
            return ProfileProblem::BadSubDir;
    }
    if (target) {
        target->name = name;
        target->host = host;
        target->share = share;
        target->login = login;
        target->password = password;
        target->subDir = subDir;
    }
    return ProfileProblem::None;
}

QString folderBelow(const QString& mountPoint, const QString& subDir)
{
    const QString root = QDir::cleanPath(mountPoint);
    if (subDir.isEmpty())
        return root;
    const QString folder = QDir::cleanPath(root + QLatin1Char('/') + subDir);
    if (!folder.startsWith(root + QLatin1Char('/')))
        return {};
    return folder;
}

// --- The stored profiles ---------------------------------------------------------------------

ShareProfiles::ShareProfiles(QString path, QString keyFile)
    : m_path(std::move(path))
    , m_protector(std::move(keyFile))
{
    if (m_path.isEmpty()) {
        const std::string_view file = HostConstants::SupervisorProfilesFile;
        m_path = TqnSD::deviceDataFilePath(QString::fromLatin1(file.data(), qsizetype(file.size())));
    }
    QFile in(m_path);
    if (in.exists()) {
        std::string error;
        if (in.size() <= kMaxProfileFileBytes && in.open(QIODevice::ReadOnly))
            m_list = TqnSD::AppNetProfileList::loadFromBytes(in.readAll(), &error);
        in.close();
        if (!m_list) {
            // Kept for a look; the host answers an empty list meanwhile.
            const QString bad = m_path + QStringLiteral(".bad");
            QFile::remove(bad);
            QFile::rename(m_path, bad);
            Tqn::LogFile::instance().write(QStringLiteral("Profile list damaged"),
                QString::fromStdString(error) + QStringLiteral(" kept as ") + bad);
            m_damaged = true;
        }
    }
    if (!m_list)
        m_list = std::make_unique<TqnSD::AppNetProfileList>();
}

ShareProfiles::~ShareProfiles() = default;

QByteArray ShareProfiles::listBytes() const
{
    std::lock_guard lock(m_mutex);
    QByteArray bytes;
    if (!m_list->toBytes(bytes))
        return {};
    return bytes;
}

std::unique_ptr<TqnSD::AppNetProfileList> ShareProfiles::protectPasswords(const TqnSD::AppNetProfileList& list)
{
    auto protectedList = std::make_unique<TqnSD::AppNetProfileList>();
    for (int32_t i = 0; i < list.count(); ++i) {
        std::unique_ptr<TqnSD::AppNetProfile> copy = list.get(i).clone();
        if (auto* cifs = dynamic_cast<TqnSD::AppNetProfileCifs*>(copy.get())) {
            const QString password = profileText(cifs->passwd());
            if (!password.isEmpty()) {
                const std::optional<QString> stored = m_protector.protect(password);
                if (!stored)
                    return nullptr;
                const std::u16string text = profileU16(*stored);
                cifs->setPasswd(text.c_str());
            }
        }
        protectedList->add(*copy);
    }
    return protectedList;
}

bool storeProfileList(const TqnSD::AppNetProfileList& list, const QString& path, QString* error)
{
    QByteArray stored;
    if (!list.toBytes(stored)) {
        if (error)
            *error = QStringLiteral("The share profiles could not be written as a stream.");
        return false;
    }
    return Tqn::writeWholeFile(path, stored, error);
}

bool ShareProfiles::replace(const QByteArray& bytes)
{
    const std::unique_ptr<TqnSD::AppNetProfileList> received = TqnSD::AppNetProfileList::loadFromBytes(bytes);
    if (!received)
        return false;
    std::lock_guard lock(m_mutex);
    std::unique_ptr<TqnSD::AppNetProfileList> list = protectPasswords(*received);
    if (!list)
        return false;
    if (!storeProfileList(*list, m_path))
        return false;
    m_list = std::move(list);
    return true;
}

} // namespace Tqn::Host
