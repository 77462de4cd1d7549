#pragma once
// Passwords at rest: a stored, answered or resent password is kept in a protected form,
// "enc1:" followed by base64 of a 12-byte nonce, the AES-256-GCM ciphertext of its UTF-8 text
// and the 16-byte tag. The key is 32 random bytes in a file of mode 0600 beside the data it
// protects.
//
// That key file only deters casual reading: whoever can read the device data folder as this
// user can read the key too. It keeps clear passwords out of the profile file, its backups,
// the message channel and the logs, which is what it is for.
//
// Used by the share profiles and by any other login the device keeps (an FTP login). One object
// may be used from several threads (the reader stores profiles while the GUI thread mounts).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <mutex>
#include <optional>

namespace Tqn::Host {

inline constexpr const char* kProtectedPrefix = "enc1:";
inline constexpr const char* kSecretKeyFileName = "TracelonSecret.key";

class SecretProtector {
public:
    // The key file; empty: kSecretKeyFileName in the device data folder. The file is created on
    // first use.
    explicit SecretProtector(QString keyFile = {});

    const QString& keyFile() const { return m_keyFile; }

    // Whether the value carries the protected form's prefix (it may still not open).
    static bool isProtected(const QString& value);
    // The protected form of a value; a value that opens under this key comes back as it is,
    // anything else (a clear text that begins with the prefix included) is sealed. Empty when
    // no key can be read or created.
    std::optional<QString> protect(const QString& value);
    // The clear text of a protected value; empty when the value is not in protected form, was
    // made with another key or was changed.
    std::optional<QString> unprotect(const QString& value);

private:
    // The key, read from its file or created there (never replacing one that exists); a copy,
    // so that no caller holds the member while another thread loads it.
    std::optional<QByteArray> key();

    QString m_keyFile;
    std::mutex m_mutex;
    std::optional<QByteArray> m_key;
};

} // namespace Tqn::Host
