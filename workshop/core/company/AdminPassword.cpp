/*
 * Turns a password into a text that carries its own scheme, iteration count and salt, and checks a
 * password by deriving again with the values read back from such a text. Both directions go
 * through derive, so the same input gives the same bytes. The two settings functions handle only
 * the finished text.
 */
#include "workshop/core/company/AdminPassword.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtNetwork/QPasswordDigestor>

namespace Workshop {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kHashBytes = 32;
// A stored text may not make us spend more than this on one check.
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, kHashBytes);
}

// Gathers the differences of all bytes before answering, so the time taken does not tell how many
// leading bytes agree. Only a difference in length returns early.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashAdminPassword(const QString& password, int iterations)
{
    QByteArray salt(kAdminPasswordSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = derive(password, salt, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme), QString::number(iterations), QString::fromLatin1(salt.toBase64()),
            QString::fromLatin1(hash.toBase64()));
}

bool verifyAdminPassword(const QString& password, const QString& stored)
{
    // Base64 never contains '$', so a well-formed text splits into exactly four parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Checked before any hashing: 199999 and 10000001 are refused, both bounds themselves pass.
    if (!ok || iterations < kAdminPasswordIterations || iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A longer salt is accepted, but the hash must have exactly the length derive produces.
    if (!salt || !hash || salt.decoded.size() < kAdminPasswordSaltBytes || hash.decoded.size() != kHashBytes)
        return false;
    return constantTimeEqual(derive(password, salt.decoded, iterations), hash.decoded);
}

QString storedAdminPasswordHash()
{
    return HostSettings().value(Keys::kAdminPasswordHash).toString();
}

void storeAdminPasswordHash(const QString& hash)
{
    HostSettings().setValue(Keys::kAdminPasswordHash, hash);
}

} // namespace Workshop
