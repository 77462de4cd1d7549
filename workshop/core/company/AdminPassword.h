#pragma once

// The administrator lock of guarded actions (root folders of the explorer, editing the
// library). Only a salted PBKDF2 hash is kept, under "AdminPasswordHash"; there is no built-in
// password. The settings file belongs to the user, so the lock deters, it does not protect.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Workshop {

inline constexpr int kAdminPasswordIterations = 200000;
inline constexpr int kAdminPasswordSaltBytes = 16;

// "pbkdf2-sha256$iterations$salt$hash" (salt and hash in base64) of the password with a new
// random salt.
QString hashAdminPassword(const QString& password, int iterations = kAdminPasswordIterations);
// True when the text was made by hashAdminPassword from this very password (exact, no
// trimming); a malformed text or one with fewer iterations than the minimum never matches.
bool verifyAdminPassword(const QString& password, const QString& stored);

// The stored hash text; empty when none is set.
QString storedAdminPasswordHash();
void storeAdminPasswordHash(const QString& hash);

} // namespace Workshop
