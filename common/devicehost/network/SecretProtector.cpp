/*
 * Seals text and opens it again with a key that is loaded on first need and then kept for the life
 * of the object. protect() and unprotect() both get the key through key(), which reads the key
 * file or, where none exists, creates one and reads it back. The mutex covers that loading alone;
 * the OpenSSL work runs outside it on local copies. A failure comes back as an empty optional,
 * without a reason.
 */
#include "devicehost/network/SecretProtector.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "devicehost/DeviceDataFolder.h"

namespace Tqn::Host {

namespace {

constexpr int kKeyBytes = 32;
// 12 bytes is the nonce length OpenSSL's GCM takes by default, which is why no call below sets it;
// another value here would need one.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The prefix goes into the tag as associated data: a value of another form never decrypts.
const unsigned char* prefixBytes()
{
    return reinterpret_cast<const unsigned char*>(kProtectedPrefix);
}
int prefixLength()
{
    return int(std::char_traits<char>::length(kProtectedPrefix));
}

std::optional<QByteArray> readKeyFile(const QByteArray& path)
{
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, so the mode change below
    // cannot reach a file elsewhere.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    // Room for one byte more than a key, so that a file that is too long shows: 40 bytes on disk
    // give have = 33, which is refused just as a short file is.
    QByteArray key(kKeyBytes + 1, '\0');
    ssize_t have = 0;
    while (have < key.size()) {
        const ssize_t n = ::read(fd, key.data() + have, std::size_t(key.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        have += n;
    }
    // A key readable by others is narrowed to its owner.
    struct stat st { };
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    if (have != kKeyBytes)
        return std::nullopt;
    key.resize(kKeyBytes);
    return key;
}

// Writes a fresh key beside the path and links it into place, so that a reader never sees a
// half-written key and two processes that start at once agree on one key.
bool createKeyFile(const QByteArray& path)
{
    unsigned char key[kKeyBytes];
    if (RAND_bytes(key, kKeyBytes) != 1)
        return false;
    // The temporary file sits in the key's own folder because link() cannot cross file systems.
    // mkostemp() writes the chosen name into this array, and link() and unlink() use it from
    // there.
    QByteArray temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync() comes before the link, so that the final name does not appear before the key's bytes
    // are on disk.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::write(fd, key, kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // link() never replaces: a key another process linked first wins and is read back.
    ok = ok && (::link(temp.constData(), path.constData()) == 0 || errno == EEXIST);
    ::unlink(temp.constData());
    return ok;
}

} // namespace

SecretProtector::SecretProtector(QString keyFile)
    : m_keyFile(std::move(keyFile))
{
    if (m_keyFile.isEmpty())
        m_keyFile = TqnSD::deviceDataFilePath(QLatin1String(kSecretKeyFileName));
}

bool SecretProtector::isProtected(const QString& value)
{
    return value.startsWith(QLatin1String(kProtectedPrefix));
}

std::optional<QByteArray> SecretProtector::key()
{
    // Held through reading and creating the file, so threads of this process load the key one
    // after another. The mutex is not recursive: protect() may call it through unprotect() and
    // then directly, but not while holding the lock.
    std::lock_guard lock(m_mutex);
    if (m_key || m_keyFile.isEmpty())
        return m_key;
    const QByteArray path = QFile::encodeName(m_keyFile);
    m_key = readKeyFile(path);
    // A key file that exists but cannot be read or has the wrong length is left alone, since a new
    // key would not open what was sealed with the old one. m_key then stays empty and the next
    // call tries again.
    if (!m_key && !QFile::exists(m_keyFile) && createKeyFile(path))
        m_key = readKeyFile(path);
    return m_key;
}

std::optional<QString> SecretProtector::protect(const QString& value)
{
    // Only what opens under this key is sealed already: a password that merely begins with the
    // prefix, or a value sealed with another key, is text to seal like any other.
    if (isProtected(value) && unprotect(value))
        return value;
    const std::optional<QByteArray> secret = key();
    if (!secret)
        return std::nullopt;
    const QByteArray clear = value.toUtf8();
    // A new nonce for each sealing: GCM loses its protection when one repeats under the same key.
    // It also makes the same password give a different value each time.
    unsigned char nonce[kNonceBytes];
    if (RAND_bytes(nonce, kNonceBytes) != 1)
        return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // Nonce, ciphertext and tag in one block. GCM keeps the text's length, so 5 bytes of UTF-8
    // give 12 + 5 + 16 = 33 bytes, with the tag at offset 17, and 44 characters of base64 after
    // the prefix.
    QByteArray out(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    std::copy(nonce, nonce + kNonceBytes, bytes);
    int length = 0, finalLength = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(secret->constData());
    // The order is fixed by GCM: the associated data (null output) goes in before the text, and
    // the tag can be fetched only after the final call.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, keyBytes, nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &length, prefixBytes(), prefixLength()) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes + kNonceBytes, &length,
               reinterpret_cast<const unsigned char*>(clear.constData()), int(clear.size()))
            != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceBytes + length, &finalLength) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytes + kNonceBytes + clear.size()) != 1)
        return std::nullopt;
    return QLatin1String(kProtectedPrefix) + QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretProtector::unprotect(const QString& value)
{
    if (!isProtected(value))
        return std::nullopt;
    const std::optional<QByteArray> secret = key();
    if (!secret)
        return std::nullopt;
    // A character outside Latin-1 turns into '?', which strict decoding rejects instead of
    // skipping.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(value.mid(prefixLength()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes, nonce and tag with no ciphertext, is the least a sealed value can have; the check
    // also keeps cipherLength from going negative.
    if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray& in = decoded.decoded;
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.constData());
    const int cipherLength = int(in.size()) - kNonceBytes - kTagBytes;
    QByteArray clear(cipherLength, '\0');
    unsigned char tag[kTagBytes];
    std::copy(bytes + kNonceBytes + cipherLength, bytes + in.size(), tag);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int length = 0, finalLength = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(secret->constData());
    // The prefix must be fed in just as in protect(), or the tag does not match. The final call
    // compares the tag, so the decrypted bytes count as text only once it has passed; until then
    // they are unverified and are dropped on failure.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, keyBytes, bytes) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &length, prefixBytes(), prefixLength()) != 1
        || EVP_DecryptUpdate(
               ctx.get(), reinterpret_cast<unsigned char*>(clear.data()), &length, bytes + kNonceBytes, cipherLength)
            != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(clear.data()) + length, &finalLength) != 1)
        return std::nullopt;
    return QString::fromUtf8(clear);
}

} // namespace Tqn::Host
