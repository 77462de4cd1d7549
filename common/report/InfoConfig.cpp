#include "report/InfoConfig.h"

#include <cstring>
#include <unordered_set>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "report/PdfTemplate.h"
#include "report/PersistIo.h"

namespace Tqn {

namespace {

constexpr char16_t kFirstVersion[] = u"1.0";

char* copyBytes(const char* data, int32_t size)
{
    if (size <= 0 || data == nullptr)
        return nullptr;
    char* copy = static_cast<char*>(Ulv::allocArrayStorage(static_cast<size_t>(size)));
    std::memcpy(copy, data, static_cast<size_t>(size));
    return copy;
}

} // namespace

// ---------------------------------------------------------------- LogoData

LogoData::LogoData(const char* data, int32_t size, const char16_t* format)
{
    setData(data, size);
    m_format = Ulv::wcsdup(format);
}

LogoData::LogoData(const LogoData& other)
    : Ulv::Persistable(other)
    , m_data(copyBytes(other.m_data, other.m_size))
    , m_size(m_data != nullptr ? other.m_size : 0)
    , m_format(Ulv::wcsdup(other.m_format))
{
}

LogoData::Stored LogoData::readStored(Ulv::PersistentReader& reader)
{
    Stored s {};
    s.data = reader.readStringField("Data", &s.size);
    s.format = reader.readString("Format", nullptr);
    if (s.data == nullptr || s.size < 0)
        s.size = 0;
    return s;
}

LogoData::LogoData(Ulv::PersistentReader& reader)
    : LogoData(readStored(reader))
{
}

LogoData::LogoData(const Stored& s)
    : m_data(s.data)
    , m_size(s.size)
    , m_format(s.format)
{
}

LogoData::~LogoData()
{
    Ulv::freeArrayStorage(m_data);
    delete[] m_format;
}

void LogoData::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addArrayField<char>("Data");
    writer.addField<char16_t*>("Format");
}

void LogoData::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeArrayField<char>("Data", m_size > 0 ? m_data : nullptr, m_size);
    writer.writeString("Format", m_format);
}

int32_t LogoData::compare(const LogoData& other) const
{
    if (m_size != other.m_size)
        return m_size < other.m_size ? -1 : 1;
    if (m_size > 0) {
        if (const int c = std::memcmp(m_data, other.m_data, static_cast<size_t>(m_size)))
            return c < 0 ? -1 : 1;
    }
    const int c = Ulv::compareWide(m_format, other.m_format);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QByteArray LogoData::bytes() const
{
    return m_size > 0 ? QByteArray(m_data, m_size) : QByteArray();
}

void LogoData::setData(const char* data, int32_t size)
{
    if (size < 0 || (size > 0 && data == nullptr))
        throw Ulv::IllegalArgumentException("LogoData::setData");
    char* copy = copyBytes(data, size);
    Ulv::freeArrayStorage(m_data);
    m_data = copy;
    m_size = copy != nullptr ? size : 0;
}

void LogoData::setFormat(const char16_t* format)
{
    char16_t* copy = Ulv::wcsdup(format);
    delete[] m_format;
    m_format = copy;
}

QString LogoData::sniffFormat(const QByteArray& b)
{
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("PNG");
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8
        && static_cast<unsigned char>(b[2]) == 0xFF)
        return QStringLiteral("JPEG");
    if (b.startsWith("BM") && b.size() >= 14)
        return QStringLiteral("BMP");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return QStringLiteral("GIF");
    return {};
}

bool LogoData::fromFile(const QString& path, LogoData& target, QString* error)
{
    QByteArray bytes;
    if (!PersistIo::readWholeFile(path, kMaxFileBytes, bytes, error))
        return false;
    const QString format = sniffFormat(bytes);
    if (format.isEmpty()) {
        if (error != nullptr)
            *error
                = QStringLiteral("File \"%1\" is not a PNG, JPEG, BMP or GIF image.").arg(QFileInfo(path).fileName());
        return false;
    }
    target.setData(bytes.constData(), static_cast<int32_t>(bytes.size()));
    target.setFormat(reinterpret_cast<const char16_t*>(format.utf16()));
    return true;
}

// ---------------------------------------------------------------- InfoConfig

InfoConfig::InfoConfig()
    : m_version(Ulv::wcsdup(kFirstVersion))
{
}

InfoConfig::InfoConfig(Ulv::PersistentReader& reader)
    : m_version(reader.readString("Version", kFirstVersion))
    , m_projectTemplateName(reader.readString("ProjectTemplateName", nullptr))
    , m_measurementTemplateName(reader.readString("MeasurementTemplateName", nullptr))
    , m_pdfTemplateName(reader.readString("PdfTemplateName", nullptr))
    , m_logoName(reader.readString("LogoName", nullptr))
    , m_projectTemplate(reader.readOwnedObject<TqnSD::MsrAttrDefList>("ProjectTemplate", nullptr))
    , m_measurementTemplate(reader.readOwnedObject<TqnSD::MsrAttrDefList>("MeasurementTemplate", nullptr))
    , m_pdfTemplate(reader.readOwnedObject<PdfTemplate>("PdfTemplate", nullptr))
    , m_logo(reader.readOwnedObject<LogoData>("Logo", nullptr))
{
    reader.callPostProcess();
}

InfoConfig::~InfoConfig()
{
    delete[] m_version;
    delete[] m_projectTemplateName;
    delete[] m_measurementTemplateName;
    delete[] m_pdfTemplateName;
    delete[] m_logoName;
    delete m_projectTemplate;
    delete m_measurementTemplate;
    delete m_pdfTemplate;
    delete m_logo;
}

void InfoConfig::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Version");
    writer.addField<char16_t*>("ProjectTemplateName");
    writer.addField<char16_t*>("MeasurementTemplateName");
    writer.addField<char16_t*>("PdfTemplateName");
    writer.addField<char16_t*>("LogoName");
    writer.addField<TqnSD::MsrAttrDefList>("ProjectTemplate");
    writer.addField<TqnSD::MsrAttrDefList>("MeasurementTemplate");
    writer.addField<PdfTemplate>("PdfTemplate");
    writer.addField<LogoData>("Logo");
}

void InfoConfig::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Version", version());
    writer.writeString("ProjectTemplateName", m_projectTemplateName);
    writer.writeString("MeasurementTemplateName", m_measurementTemplateName);
    writer.writeString("PdfTemplateName", m_pdfTemplateName);
    writer.writeString("LogoName", m_logoName);
    writer.writeObject("ProjectTemplate", m_projectTemplate);
    writer.writeObject("MeasurementTemplate", m_measurementTemplate);
    writer.writeObject("PdfTemplate", m_pdfTemplate);
    writer.writeObject("Logo", m_logo);
}

void InfoConfig::postProcessRead(Ulv::PersistentReader&)
{
    // A damaged stream may hand one definition to both templates; both lists
    // would delete it. (One list for both templates fails the owning reads.)
    std::unordered_set<const void*> seen;
    for (const TqnSD::MsrAttrDefList* list : { m_projectTemplate, m_measurementTemplate }) {
        if (list == nullptr)
            continue;
        for (int32_t i = 0; i < list->count(); ++i) {
            if (!seen.insert(&(*list)[i]).second)
                throw Ulv::StreamCorruptedException("InfoConfig: definition stored twice");
        }
    }
}

const char16_t* InfoConfig::version() const
{
    return m_version != nullptr ? m_version : kFirstVersion;
}

void InfoConfig::setText(char16_t*& member, const char16_t* text)
{
    if (Ulv::compareWide(member, text) == 0)
        return;
    char16_t* copy = Ulv::wcsdup(text);
    delete[] member;
    member = copy;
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
template <class T> bool replaceObject(T*& held, const T& given)
{
    if (held != nullptr && held->compare(given) == 0)
        return false;
    T* copy = new T(given);
    delete held;
    held = copy;
    return true;
}

} // namespace

void InfoConfig::setProjectTemplate(const TqnSD::MsrAttrDefList& list)
{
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
    const bool ok = PersistIo::writeMain(types, sink, *this, error);
    if (ok)
        m_modified = false;
    return ok;
}

bool InfoConfig::toBytes(QByteArray& bytes, std::string* error)
{
    Tqn::ByteArrayWriter sink;
    InfoDef types;
    const bool ok = PersistIo::writeMain(types, sink, *this, error);
    bytes = ok ? sink.bytes() : QByteArray();
    if (ok)
        m_modified = false;
    return ok;
}

InfoConfig* InfoConfig::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("InfoConfig::load");
    Ulv::StdioReader source(file);
    InfoDef types;
    return PersistIo::readMain<InfoConfig>(types, source, error);
}

InfoConfig* InfoConfig::fromBytes(const QByteArray& bytes, std::string* error)
{
    Tqn::ByteArrayReader source(bytes);
    InfoDef types;
    return PersistIo::readMain<InfoConfig>(types, source, error);
}

InfoConfig* InfoConfig::loadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!PersistIo::readWholeFile(path, kMaxFileBytes, bytes, error))
        return nullptr;
    std::string reason;
    InfoConfig* result = fromBytes(bytes, &reason);
    if (result == nullptr && error != nullptr)
        *error = QStringLiteral("File \"%1\" is not an information configuration: %2")
                     .arg(QFileInfo(path).fileName(), QString::fromStdString(reason));
    return result;
}

bool InfoConfig::storeFile(const QString& path, QString* error)
{
    QByteArray bytes;
    std::string reason;
    if (!toBytes(bytes, &reason)) {
        if (error != nullptr)
            *error = QString::fromStdString(reason);
        return false;
    }
    if (!PersistIo::writeWholeFile(path, bytes, error)) {
        m_modified = true;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- type set

InfoDef::InfoDef()
    : Ulv::PersistentTypeDef(kFirstId, kSecondId)
{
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
