#pragma once
// The information configuration: what the field application needs to collect
// project and measurement information and to print reports like the workshop
// (two information templates, one report template and the company logo).
// Stored as ".iconf" files and as the hand-over bytes, both with type set InfoDef.

#include <cstdint>
#include <cstdio>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"
#include "measurement/forward.h"
#include "report/forward.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace Tqn {

// The bytes of an image file with the name of its format.
class LogoData final : public Ulv::Persistable {
public:
    // Bound on a logo taken from a file; a company logo is a few hundred kilobytes.
    static constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

    LogoData() = default;
    LogoData(const char* data, int32_t size, const char16_t* format);
    LogoData(const LogoData& other) = default;
    explicit LogoData(Ulv::PersistentReader& reader);
    LogoData& operator=(const LogoData&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Byte count, then bytes (unsigned), then format; negative, 0 or positive.
    int32_t compare(const LogoData& other) const;

    // Reads an image file (at most kMaxFileBytes) whose content is a PNG, JPEG,
    // BMP or GIF image; the format is named from the content, not the file name.
    static bool fromFile(const QString& path, LogoData& target, QString* error = nullptr);
    // "PNG", "JPEG", "BMP", "GIF" from the leading bytes, empty when unknown.
    static QString sniffFormat(const QByteArray& bytes);

    const char* data() const { return size() > 0 ? m_data.data() : nullptr; }
    int32_t size() const { return m_data.size() > 0 ? m_data.size() : 0; }
    QByteArray bytes() const;
    const char16_t* format() const { return m_format; }
    void setData(const char* data, int32_t size);
    void setFormat(const char16_t* format);

private:
    static const Ulv::FieldTable<LogoData>& fields();

    Ulv::OwnedArray<char> m_data;
    Ulv::OwnedText m_format;
};

class InfoConfig final : public Ulv::MainPersistable {
public:
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    InfoConfig();
    explicit InfoConfig(Ulv::PersistentReader& reader);
    // A deep copy: every text and every held object is the copy's own, the modified flag
    // and the name are taken over.
    InfoConfig(const InfoConfig& other);
    InfoConfig& operator=(const InfoConfig&) = delete;
    // Defined where the held classes are complete.
    ~InfoConfig() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Setters keep a copy and set the modified flag only when something changes.
    void setProjectTemplateName(const char16_t* name);
    void setMeasurementTemplateName(const char16_t* name);
    void setPdfTemplateName(const char16_t* name);
    void setLogoName(const char16_t* name);
    void setProjectTemplate(const TqnSD::MsrAttrDefList& list);
    void setMeasurementTemplate(const TqnSD::MsrAttrDefList& list);
    void setPdfTemplate(const PdfTemplate& pdfTemplate);
    void setLogo(const LogoData& logo);
    // Deletes the two information templates, the report template and the logo; the names
    // stay. The modified flag is set when there was anything to delete.
    void removeObjects();

    // The name the configuration is known by (its file's base name); not stored.
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Writes the ".iconf" form to an open file (binary, left open); clears the
    // modified flag on success.
    bool store(FILE* file, std::string* error = nullptr);
    // The hand-over bytes (same type set); clears the modified flag on success.
    bool toBytes(QByteArray& bytes, std::string* error = nullptr);
    static InfoConfig* load(FILE* file, std::string* error = nullptr);
    static InfoConfig* fromBytes(const QByteArray& bytes, std::string* error = nullptr);
    static InfoConfig* loadFile(const QString& path, QString* error = nullptr);
    bool storeFile(const QString& path, QString* error = nullptr);

    // "1.0" when the stream held none.
    const char16_t* version() const;
    const char16_t* projectTemplateName() const { return m_projectTemplateName; }
    const char16_t* measurementTemplateName() const { return m_measurementTemplateName; }
    const char16_t* pdfTemplateName() const { return m_pdfTemplateName; }
    const char16_t* logoName() const { return m_logoName; }
    const TqnSD::MsrAttrDefList* projectTemplate() const { return m_projectTemplate.get(); }
    const TqnSD::MsrAttrDefList* measurementTemplate() const { return m_measurementTemplate.get(); }
    const PdfTemplate* pdfTemplate() const { return m_pdfTemplate.get(); }
    const LogoData* logo() const { return m_logo.get(); }
    bool isModified() const { return m_modified; }

private:
    static const Ulv::FieldTable<InfoConfig>& fields();
    void setText(Ulv::OwnedText& member, const char16_t* text);

    Ulv::OwnedText m_version;
    Ulv::OwnedText m_projectTemplateName;
    Ulv::OwnedText m_measurementTemplateName;
    Ulv::OwnedText m_pdfTemplateName;
    Ulv::OwnedText m_logoName;
    Ulv::Owned<TqnSD::MsrAttrDefList> m_projectTemplate;
    Ulv::Owned<TqnSD::MsrAttrDefList> m_measurementTemplate;
    Ulv::Owned<PdfTemplate> m_pdfTemplate;
    Ulv::Owned<LogoData> m_logo;
    QString m_name;
    bool m_modified = false;
};

// The type set of information configurations.
class InfoDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t kFirstId = 0x232F4A3Cu;
    static constexpr uint32_t kSecondId = 0x8934C903u;
    InfoDef();
};

} // namespace Tqn
