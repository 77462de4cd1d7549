/*
 * Converts slab files between XML bytes and SlabFileContent, and reads or creates the identity
 * file of a slab folder. A read goes from the locked file through parseSlabFile() to
 * readDocument(), which checks counts, image number and version and takes the slab's id from the
 * caller. SlabFileEntry works on its open file, so that must be held before read() or write(). The
 * folder identity is 16 raw bytes and is created only when none can be read.
 */
#include "workshop/slabs/db/SlabFile.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/LibraryItemId.h"
#include "workshop/nesting/model/XmlFailure.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <array>
#include <cstring>

namespace SlabInventoryModule {

namespace {

// The top-level element of a leftover's source slab, after the four every slab file holds.
constexpr const char* kLeftoverOfElement = "leftoverOf";

// The thumbnail's text as the writer makes it (plain base64, padded, no line breaks) decoded
// by table, several times faster than the general decoder, which takes anything else: the
// thumbnail is most of a slab file, and a full synchronisation reads every changed one.
QByteArray decodeThumbnail(const char* text, size_t size)
{
    // Maps each character to its 6-bit value and everything else, "=" included, to -1. Built once,
    // even if two threads arrive here together.
    static const auto table = [] {
        std::array<int8_t, 256> t {};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    // Wraps the text without copying it, which is enough because the decoding ends before the text
    // goes away.
    const auto general
        = [&] { return QByteArray::fromBase64(QByteArray::fromRawData(text, static_cast<qsizetype>(size))); };
    if (size % 4 != 0)
        return general();
    size_t padding = 0;
    while (padding < 2 && padding < size && text[size - 1 - padding] == '=')
        ++padding;
    // Four characters carry three bytes, less one for each "=": 8 characters with one "=" give 8 /
    // 4 * 3 - 1 = 5 bytes. Empty text gives an empty array, and both decoding steps are skipped.
    QByteArray bytes(static_cast<qsizetype>(size / 4 * 3 - padding), Qt::Uninitialized);
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    // A padded last group is left to the code after the loop, since its "=" would count as a
    // foreign character here.
    const size_t whole = size - (padding ? 4 : 0);
    for (size_t i = 0; i < whole; i += 4) {
        const int a = table[in[i]], b = table[in[i + 1]], c = table[in[i + 2]], d = table[in[i + 3]];
        // One -1 makes the combined value negative, so a single test covers all four. The general
        // decoder then starts again from the beginning, and the bytes written so far are dropped.
        if ((a | b | c | d) < 0)
            return general();
        // "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        *out++ = static_cast<char>(v >> 16);
        *out++ = static_cast<char>(v >> 8);
        *out++ = static_cast<char>(v);
    }
    if (padding) {
        const size_t i = whole;
        // With two "=" the third value is set to 0, as the table would give -1. "TQ==" joins 19
        // and 16 to 0x4D0000 and yields the one byte 0x4D.
        const int a = table[in[i]], b = table[in[i + 1]], c = padding == 1 ? table[in[i + 2]] : 0;
        if ((a | b | c) < 0)
            return general();
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
        *out++ = static_cast<char>(v >> 16);
        if (padding == 1)
            *out++ = static_cast<char>(v >> 8);
    }
    return bytes;
}

Tqn::Result<SlabFileContent> readDocument(const QByteArray& archived, const Tqn::LibraryId& id)
{
    Tqn::XmlArchive archive(archived.toStdString());
    const Tqn::XmlDocument& doc = archive.document();
    SlabFileContent content;
    const Tqn::XmlNode* statusNode = Tqn::xmlChild(&doc, "status");
    content.status = Tqn::readSlabStatus(statusNode);
    if (content.status.available < 0 || content.status.reserved < 0 || content.status.sold < 0)
        return Tqn::Failure(QStringLiteral("A status count of the slab is negative."));
    const int64_t image = Tqn::xmlReadInt64(Tqn::xmlChild(&doc, "imageId"));
    // 0 is accepted although file numbers start at 1, so it names no image file. The test comes
    // before the cast to 32 bits.
    if (image < 0 || image > kMaxFileNumber)
        return Tqn::Failure(QStringLiteral("The image number %1 is outside 0 to %2.").arg(image).arg(kMaxFileNumber));
    content.imageNumber = static_cast<int32_t>(image);
    // The photograph is never loaded here: it is its own file, read when it is shown.
    const Tqn::XmlNode* slabNode = Tqn::xmlChild(&doc, "slab");
    // Comes before the slab is read, so an element beyond the version this program knows is
    // refused rather than misread.
    Tqn::xmlCheckVersionLimit(slabNode, Tqn::kSlabVersion);
    // The reader asks for an image through this callback and gets an empty one.
    Tqn::Result<Tqn::Slab> slab = Tqn::readSlabElement(slabNode, [](const Tqn::Slab&) { return QImage(); });
    if (!slab)
        return slab.failure();
    content.slab = std::move(slab).value();
    // The id passed in replaces whatever the element yielded, so a copied file belongs to the
    // folder and number it was read under.
    content.slab.id = id;
    // Decoded straight from the parsed text: the thumbnail is most of a slab file's bytes.
    const Tqn::XmlNode* thumbnail = Tqn::xmlChild(&doc, "thumbnail");
    // The text points into archive, which lives until this function returns; the decoded bytes are
    // a copy of their own.
    content.thumbnail = decodeThumbnail(thumbnail->value(), thumbnail->value_size());
    if (const Tqn::XmlNode* source = Tqn::xmlFindChild(&doc, kLeftoverOfElement))
        content.leftoverOf = Tqn::xmlReadLibraryRef(source);
    return content;
}

} // namespace

// The boundary for exceptions: whatever readDocument() throws as a standard exception becomes a
// failure, so one damaged file does not break off its caller.
Tqn::Result<SlabFileContent> parseSlabFile(const QByteArray& archived, const Tqn::LibraryId& id)
{
    if (archived.isEmpty())
        return Tqn::Failure(QStringLiteral("The slab file is empty."));
    try {
        return readDocument(archived, id);
    }
    catch (const Tqn::XmlReadError& e) {
        return Tqn::xmlReadFailure(e);
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QStringLiteral("Not a slab file (%1).").arg(QString::fromUtf8(e.what())));
    }
}

QByteArray printSlabFile(const SlabFileContent& content)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    Tqn::writeSlabStatus(doc, Tqn::xmlAppendChild(doc, &doc, "status"), content.status);
    Tqn::xmlWriteInt64(doc, Tqn::xmlAppendChild(doc, &doc, "imageId"), content.imageNumber);
    Tqn::XmlNode* slab = Tqn::xmlAppendChild(doc, &doc, "slab");
    // The version goes onto the slab element itself, where readDocument() checks it.
    Tqn::xmlWriteVersion2Min2(doc, slab);
    Tqn::writeSlab(doc, slab, content.slab);
    // Qt's default base64 is padded and has no line breaks, which is the form decodeThumbnail()
    // reads by table.
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, &doc, "thumbnail"), content.thumbnail.toBase64().toStdString());
    if (content.leftoverOf)
        Tqn::xmlWriteLibraryRef(doc, Tqn::xmlAppendChild(doc, &doc, kLeftoverOfElement), *content.leftoverOf);
    return archive.toByteArray();
}

Tqn::Result<void> SlabFileEntry::read(const Tqn::LibraryId& id)
{
    Tqn::Result<QByteArray> bytes = readAllFrom(file, Tqn::XmlArchive::kMaxFileSize);
    if (!bytes)
        return bytes.failure();
    Tqn::Result<SlabFileContent> read = parseSlabFile(*bytes, id);
    // The content is replaced only after a complete parse; on failure the earlier one stays.
    if (!read)
        return Tqn::Failure(read.failure()).at(file.path());
    content = std::move(read).value();
    return {};
}

Tqn::Result<void> SlabFileEntry::write()
{
    return replaceUnderLock(file, printSlabFile(content));
}

std::optional<std::array<uint8_t, 16>> readFolderGuid(const QString& folder)
{
    QFile file(QDir(folder).absoluteFilePath(QString::fromLatin1(kGuidFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than an identity has, so that a file that is too long shows up as 17
    // bytes and is refused like one that is too short.
    const QByteArray bytes = file.read(17);
    if (bytes.size() != 16)
        return std::nullopt;
    std::array<uint8_t, 16> guid {};
    std::memcpy(guid.data(), bytes.constData(), guid.size());
    return guid;
}

// Returns the folder's identity, creating it if needed. Slab ids contain these bytes, so an
// existing identity must be kept: a new one would change the id of every slab in the folder.
Tqn::Result<std::array<uint8_t, 16>> ensureFolderGuid(const QString& folder)
{
    if (auto existing = readFolderGuid(folder))
        return *existing;
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(kGuidFileName));
    // The RFC 4122 form is exactly the 16 bytes that readFolderGuid() expects.
    const QByteArray fresh = QUuid::createUuid().toRfc4122();
    LockedFile created;
    // Mode 0444 leaves the new file without write permission for anyone, as the identity is not
    // meant to change.
    switch (createUnderLock(path, fresh, 0444, created)) {
    case CreateOutcome::Created:
        break;
    case CreateOutcome::AlreadyExists:
        // Another workstation won the race, or a damaged identity is in the way; it is not ours
        // to replace.
        if (auto theirs = readFolderGuid(folder))
            return *theirs;
        return Tqn::Failure(QStringLiteral("The identity file of the slab folder is damaged."), path);
    case CreateOutcome::Failed:
        return Tqn::Failure(QStringLiteral("Cannot create the identity file of the slab folder."), path);
    }
    std::array<uint8_t, 16> guid {};
    std::memcpy(guid.data(), fresh.constData(), guid.size());
    return guid;
}

} // namespace SlabInventoryModule
