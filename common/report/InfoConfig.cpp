/*
 * Keeps an information configuration (two attribute templates, a report template, a logo and their
 * names) in memory and turns it into bytes or files and back. Setters compare before they copy,
 * and the modified flag records whether anything differs since the last successful save. Both
 * classes have one field table that serves reading, defining and writing, so the three stay in
 * step. Saving and loading go through a freshly built InfoDef, and postProcessRead checks that the
 * templates share no definition. The file functions that take a path are built on the byte
 * functions and read with a size limit.
 */
#include "report/InfoConfig.h"

#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "report/PdfTemplate.h"

namespace Tqn {

namespace {

constexpr char16_t kFirstVersion[] = u"1.0";

} // namespace

// ---------------------------------------------------------------- LogoData

LogoData::LogoData(const char* data, int32_t size, const char16_t* format)
    : m_format(format)
{
    setData(data, size);
}

LogoData::LogoData(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<LogoData>& LogoData::fields()
{
    // An empty block is stored as no block, as it always was.
    static const auto table
        = Ulv::FieldTable<LogoData>()
              .custom(
                  { "Data" }, [](Ulv::PersistentWriter& w) { w.addArrayField<char>("Data"); },
                  [](Ulv::PersistentReader& r, LogoData& l) { l.m_data = r.readOwnedArray<char>("Data", nullptr); },
                  [](Ulv::PersistentWriter& w, const LogoData& l) {
                      w.writeArrayField<char>("Data", l.data(), l.size());
                  })
              .text("Format", &LogoData::m_format, nullptr);
    return table;
}

void LogoData::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LogoData::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

int32_t LogoData::compare(const LogoData& other) const
{
    // Sizes are compared first, so the memcmp below runs over equal lengths and a 3-byte logo
    // sorts before a 5-byte one whatever their content.
    if (size() != other.size())
        return size() < other.size() ? -1 : 1;
    // With both sizes 0, data() is null on both sides, and memcmp must not be given null pointers
    // even for a length of 0.
    if (size() > 0) {
        if (const int c = std::memcmp(data(), other.data(), static_cast<size_t>(size())))
            return c < 0 ? -1 : 1;
    }
    const int c = Ulv::compareWide(m_format, other.m_format);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray LogoData::bytes() const
{
    return size() > 0 ? QByteArray(data(), size()) : QByteArray();
}

void LogoData::setData(const char* data, int32_t size)
{
    if (size < 0 || (size > 0 && data == nullptr))
        throw Ulv::IllegalArgumentException("LogoData::setData");
    // The new bytes go into a fresh array before m_data is replaced, so data may point into this
    // object's own block. The format is not touched; a caller changing both must call setFormat
    // too.
    Ulv::OwnedArray<char> copy(size);
    if (size > 0)
        std::memcpy(copy.data(), data, static_cast<size_t>(size));
    m_data = std::move(copy);
}

void LogoData::setFormat(const char16_t* format)
{
    m_format = format;
}

QString LogoData::sniffFormat(const QByteArray& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("PNG");
    // The casts matter where char is signed: the byte 0xFF would then read as -1 and never equal
    // 0xFF. The size test must come before the indexing.
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8
        && static_cast<unsigned char>(b[2]) == 0xFF)
        return QStringLiteral("JPEG");
    // Two letters alone could begin an ordinary text, so at least the 14 bytes of a BMP file
    // header must be there as well.
    if (b.startsWith("BM") && b.size() >= 14)
        return QStringLiteral("BMP");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return QStringLiteral("GIF");
    return {};
}

bool LogoData::fromFile(const QString& path, LogoData& target, QString* error)
{
    QByteArray bytes;
    if (!Tqn::readWholeFile(path, kMaxFileBytes, bytes, error))
        return false;
    // The format is decided before target is touched, so a file that cannot be read or recognised
    // leaves the target's old bytes and format as they were.
    const QString format = sniffFormat(bytes);
    if (format.isEmpty()) {
        if (error != nullptr)
            *error
                = QStringLiteral("File \"%1\" is not a PNG, JPEG, BMP or GIF image.").arg(QFileInfo(path).fileName());
        return false;
    }
    // The 16 MiB limit passed to the read keeps the byte count far below the int32_t maximum, so
    // the cast loses nothing.
    target.setData(bytes.constData(), static_cast<int32_t>(bytes.size()));
    target.setFormat(reinterpret_cast<const char16_t*>(format.utf16()));
    return true;
}

// ---------------------------------------------------------------- InfoConfig

InfoConfig::InfoConfig()
    : m_version(kFirstVersion)
{
}

InfoConfig::InfoConfig(Ulv::PersistentReader& reader)
{
    // The table fills the members directly, not through the setters, so a freshly read
    // configuration starts unmodified. callPostProcess comes last because postProcessRead walks
    // the finished templates.
    fields().read(reader, *this);
    reader.callPostProcess();
}

InfoConfig::InfoConfig(const InfoConfig& other)
    : m_version(other.m_version)
    , m_projectTemplateName(other.m_projectTemplateName)
    , m_measurementTemplateName(other.m_measurementTemplateName)
    , m_pdfTemplateName(other.m_pdfTemplateName)
    , m_logoName(other.m_logoName)
    , m_name(other.m_name)
    , m_modified(other.m_modified)
{
    if (other.m_projectTemplate)
        m_projectTemplate = Ulv::makeOwned<TqnSD::MsrAttrDefList>(*other.m_projectTemplate);
    if (other.m_measurementTemplate)
        m_measurementTemplate = Ulv::makeOwned<TqnSD::MsrAttrDefList>(*other.m_measurementTemplate);
    if (other.m_pdfTemplate)
        m_pdfTemplate = Ulv::makeOwned<PdfTemplate>(*other.m_pdfTemplate);
    if (other.m_logo)
        m_logo = Ulv::makeOwned<LogoData>(*other.m_logo);
}

InfoConfig::~InfoConfig() = default;

void InfoConfig::removeObjects()
{
    // The flag is decided before the resets, because afterwards all four pointers are null and the
    // test could not tell whether anything was held.
    if (m_projectTemplate || m_measurementTemplate || m_pdfTemplate || m_logo)
        m_modified = true;
    m_projectTemplate.reset();
    m_measurementTemplate.reset();
    m_pdfTemplate.reset();
    m_logo.reset();
}

const Ulv::FieldTable<InfoConfig>& InfoConfig::fields()
{
    // The version is written as "1.0" when a stream stored none (or a null text).
    static const auto table
        = Ulv::FieldTable<InfoConfig>()
              .custom(
                  { "Version" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("Version"); },
                  [](Ulv::PersistentReader& r, InfoConfig& c) { c.m_version = r.readText("Version", kFirstVersion); },
                  [](Ulv::PersistentWriter& w, const InfoConfig& c) { w.writeString("Version", c.version()); })
              .text("ProjectTemplateName", &InfoConfig::m_projectTemplateName, nullptr)
              .text("MeasurementTemplateName", &InfoConfig::m_measurementTemplateName, nullptr)
              .text("PdfTemplateName", &InfoConfig::m_pdfTemplateName, nullptr)
              .text("LogoName", &InfoConfig::m_logoName, nullptr)
              .owned("ProjectTemplate", &InfoConfig::m_projectTemplate, nullptr)
              .owned("MeasurementTemplate", &InfoConfig::m_measurementTemplate, nullptr)
              .owned("PdfTemplate", &InfoConfig::m_pdfTemplate, nullptr)
              .owned("Logo", &InfoConfig::m_logo, nullptr);
    return table;
}

void InfoConfig::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void InfoConfig::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void InfoConfig::postProcessRead(Ulv::PersistentReader&)
{
    // A damaged stream may hand one definition to both templates; both lists
    // would delete it. (One list for both templates fails the owning reads.)
    std::unordered_set<const void*> seen;
    for (const TqnSD::MsrAttrDefList* list : { m_projectTemplate.get(), m_measurementTemplate.get() }) {
        if (list == nullptr)
            continue;
        for (int32_t i = 0; i < list->count(); ++i) {
            // The addresses from both lists go into one set, so a definition repeated within one
            // list is caught as well as one shared between the two: insert answers false the
            // second time the same pointer arrives.
            if (!seen.insert(&(*list)[i]).second)
                throw Ulv::StreamCorruptedException("InfoConfig: definition stored twice");
        }
    }
}

const char16_t* InfoConfig::version() const
{
    return m_version.isNull() ? kFirstVersion : m_version.get();
}

void InfoConfig::setText(Ulv::OwnedText& member, const char16_t* text)
{
    // Equal text returns early, which keeps the flag unchanged and also means that handing in the
    // member's own pointer never reaches the assignment.
    if (Ulv::compareWide(member, text) == 0)
        return;
    member = text;
    m_modified = true;
}

void InfoConfig::setProjectTemplateName(const char16_t* name)
{
    setText(m_projectTemplateName, name);
}

void InfoConfig::setMeasurementTemplateName(const char16_t* name)
{
    setText(m_measurementTemplateName, name);
}

void InfoConfig::setPdfTemplateName(const char16_t* name)
{
    setText(m_pdfTemplateName, name);
}

void InfoConfig::setLogoName(const char16_t* name)
{
    setText(m_logoName, name);
}

namespace {

// Replaces held by a copy of given unless they compare equal; answers whether it did.
template <class T> bool replaceObject(Ulv::Owned<T>& held, const T& given)
{
    // With nothing held, the given object is taken even if it is empty. Otherwise the copy is
    // finished before the old object is released, so an exception while copying keeps the old one.
    if (held && held->compare(given) == 0)
        return false;
    held = Ulv::makeOwned<T>(given);
    return true;
}

} // namespace

void InfoConfig::setProjectTemplate(const TqnSD::MsrAttrDefList& list)
{
    // The |= operator evaluates its right side even when the flag is already true; a
    // short-circuiting || would skip the replacement on a configuration that is already modified.
    m_modified |= replaceObject(m_projectTemplate, list);
}

void InfoConfig::setMeasurementTemplate(const TqnSD::MsrAttrDefList& list)
{
    m_modified |= replaceObject(m_measurementTemplate, list);
}

void InfoConfig::setPdfTemplate(const PdfTemplate& pdfTemplate)
{
    m_modified |= replaceObject(m_pdfTemplate, pdfTemplate);
}

void InfoConfig::setLogo(const LogoData& logo)
{
    m_modified |= replaceObject(m_logo, logo);
}

bool InfoConfig::store(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("InfoConfig::store");
    Ulv::StdioWriter sink(file);
    InfoDef types;
    const bool ok = Ulv::saveMain(types, *this, sink, error);
    if (ok)
        m_modified = false;
    return ok;
}

bool InfoConfig::toBytes(QByteArray& bytes, std::string* error)
{
    InfoDef types;
    std::optional<QByteArray> stored = Ulv::saveMainBytes(types, *this, error);
    // On failure the caller's array is emptied, so it never keeps bytes from an earlier call.
    bytes = stored.value_or(QByteArray());
    if (stored)
        m_modified = false;
    return stored.has_value();
}

InfoConfig* InfoConfig::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("InfoConfig::load");
    Ulv::StdioReader source(file);
    InfoDef types;
    Ulv::LoadResult<InfoConfig> loaded = Ulv::loadMain<InfoConfig>(types, source);
    if (error != nullptr)
        *error = loaded ? std::string() : loaded.error.message;
    // Ownership passes to the caller, who must delete the object; a failed load gives null, with
    // the message in error.
    return loaded.object.release();
}

InfoConfig* InfoConfig::fromBytes(const QByteArray& bytes, std::string* error)
{
    InfoDef types;
    Ulv::LoadResult<InfoConfig> loaded = Ulv::loadMain<InfoConfig>(types, bytes);
    if (error != nullptr)
        *error = loaded ? std::string() : loaded.error.message;
    return loaded.object.release();
}

InfoConfig* InfoConfig::loadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    // When the read fails, the message is left to readWholeFile; the text below is for bytes that
    // were read but do not form a configuration. After a successful load name() stays empty until
    // setName is called.
    if (!Tqn::readWholeFile(path, kMaxFileBytes, bytes, error))
        return nullptr;
    std::string reason;
    InfoConfig* result = fromBytes(bytes, &reason);
    // Passing both values to one arg call replaces %1 and %2 in a single pass, so a file name
    // containing "%2" is not filled in with the reason.
    if (result == nullptr && error != nullptr)
        *error = QStringLiteral("File \"%1\" is not an information configuration: %2")
                     .arg(QFileInfo(path).fileName(), QString::fromStdString(reason));
    return result;
}

bool InfoConfig::storeFile(const QString& path, QString* error)
{
    QByteArray bytes;
    std::string reason;
    // The whole configuration is turned into bytes first, so one that cannot be stored fails
    // before the target file is written.
    if (!toBytes(bytes, &reason)) {
        if (error != nullptr)
            *error = QString::fromStdString(reason);
        return false;
    }
    if (!Tqn::writeWholeFile(path, bytes, error)) {
        // toBytes has already cleared the flag, but the file was not written successfully, so the
        // flag is set again.
        m_modified = true;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- type set

InfoDef::InfoDef()
    : Ulv::PersistentTypeDef(kFirstId, kSecondId)
{
    // store, toBytes, load and fromBytes each build this same set, so a type added here is known
    // to writing and reading alike.
    setOwnershipDeclared(true);
    addType<InfoConfig>("dravik.tracelon8.InfoConfig");
    addType<LogoData>("dravik.tracelon8.LogoData");
    addAbstractType<TqnSD::MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    addType<TqnSD::MsrAttrDefInteger>("dravik.tracelon8.MsrAttrDefInteger");
    addType<TqnSD::MsrAttrDefDouble>("dravik.tracelon8.MsrAttrDefDouble");
    addType<TqnSD::MsrAttrDefString>("dravik.tracelon8.MsrAttrDefString");
    addType<TqnSD::MsrAttrDefRemark>("dravik.tracelon8.MsrAttrDefRemark");
    addType<TqnSD::MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    addType<TqnSD::MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    PdfTemplateDataDef::registerTypes(*this, false);
}

} // namespace Tqn
