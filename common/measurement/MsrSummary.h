#pragma once

// Summaries at the head of a measurement project file, so that a project can
// be described without rebuilding its measurements: the project's texts,
// dates, state, countertop dates and attributes, and one summary per
// measurement with its preview image.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"
#include "measurement/MsrObject.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrAttrList;

// Dates of a countertop job, seconds since 1970-01-01 UTC.
class MsrCtInfo : public MsrObject {
public:
    MsrCtInfo() = default;
    // Copies the three dates; the copy has no name.
    MsrCtInfo(const MsrCtInfo& other);
    explicit MsrCtInfo(Ulv::PersistentReader& reader);
    MsrCtInfo& operator=(const MsrCtInfo&) = delete;
    ~MsrCtInfo() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Set by whoever edits the dates; the project's clearChanged clears it. Never stored, and
    // a copy or a read starts without it.
    bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }

private:
    static const Ulv::FieldTable<MsrCtInfo>& fields();

    bool m_changed = false;

public:
    int64_t measureDate = 0;
    int64_t fabricateDate = 0;
    int64_t installDate = 0;
};

// State codes: 0 nothing measured, 1 measured and not transferred, 2 transferred.
int32_t measurementSummaryState(bool hasPointOrContour, bool transferred);
// 0 all 0 (or none), 1 some 1 and none 2, 2 some but not all 2, 3 all 2.
int32_t projectSummaryState(const std::vector<int32_t>& measurementStates);

// What a measurement summary is built from.
struct MsrModelSummarySource {
    const char16_t* name = nullptr;
    const char16_t* machineSerialNr = nullptr;
    const char16_t* softwareVersion = nullptr;
    int64_t dateCreated = 0;
    int64_t dateModified = 0;
    bool hasPointOrContour = false;
    bool transferred = false;
    bool tubeCheckData = false;
    const MsrAttrList* attributes = nullptr;
    QByteArray previewImage;
    std::string previewFormat;
};

class MsrDataModelSummary : public Ulv::Persistable {
public:
    MsrDataModelSummary() = default;
    explicit MsrDataModelSummary(const MsrModelSummarySource& source);
    MsrDataModelSummary(const MsrDataModelSummary& other);
    explicit MsrDataModelSummary(Ulv::PersistentReader& reader);
    MsrDataModelSummary& operator=(const MsrDataModelSummary&) = delete;
    ~MsrDataModelSummary() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    const char16_t* name() const { return m_name; }
    const char16_t* machineSerialNr() const { return m_serial; }
    const char16_t* softwareVersion() const { return m_version; }
    int64_t dateCreated() const { return m_created; }
    int64_t dateModified() const { return m_modified; }
    int32_t state() const { return m_state; }
    bool tubeCheckData() const { return m_tubeCheck; }
    const MsrAttrList* attributes() const { return m_attributes.get(); }
    QByteArray previewImage() const;
    std::string previewFormat() const;

private:
    friend class MsrDataProjectSummary;
    static const Ulv::FieldTable<MsrDataModelSummary>& fields();

    Ulv::OwnedText m_name;
    Ulv::OwnedText m_serial;
    Ulv::OwnedText m_version;
    int64_t m_created = 0;
    int64_t m_modified = 0;
    int32_t m_state = 0;
    bool m_tubeCheck = false;
    Ulv::Owned<MsrAttrList> m_attributes;
    Ulv::OwnedArray<char> m_preview;
    Ulv::OwnedArray<char> m_format;
};

struct MsrProjectSummarySource {
    const char16_t* name = nullptr;
    const char16_t* machineSerialNr = nullptr;
    const char16_t* softwareVersion = nullptr;
    int64_t dateCreated = 0;
    int64_t dateModified = 0;
    const MsrCtInfo* ctInfo = nullptr;
    const MsrAttrList* attributes = nullptr;
    std::vector<MsrModelSummarySource> measurements;
};

class MsrDataProjectSummary : public Ulv::MainPersistable {
public:
    MsrDataProjectSummary();
    explicit MsrDataProjectSummary(const MsrProjectSummarySource& source);
    explicit MsrDataProjectSummary(Ulv::PersistentReader& reader);
    MsrDataProjectSummary(const MsrDataProjectSummary&) = delete;
    MsrDataProjectSummary& operator=(const MsrDataProjectSummary&) = delete;
    ~MsrDataProjectSummary() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    const char16_t* name() const { return m_name; }
    const char16_t* machineSerialNr() const { return m_serial; }
    const char16_t* softwareVersion() const { return m_version; }
    int64_t dateCreated() const { return m_created; }
    int64_t dateModified() const { return m_modified; }
    int32_t state() const { return m_state; }
    const MsrCtInfo* ctInfo() const { return m_ctInfo.get(); }
    const MsrAttrList* attributes() const { return m_attributes.get(); }
    int32_t measurementCount() const { return m_models.size(); }
    // Null for an empty slot of a damaged file.
    const MsrDataModelSummary* measurement(int32_t index) const;

private:
    static const Ulv::FieldTable<MsrDataProjectSummary>& fields();

    Ulv::OwnedText m_name;
    Ulv::OwnedText m_serial;
    Ulv::OwnedText m_version;
    int64_t m_created = 0;
    int64_t m_modified = 0;
    int32_t m_state = 0;
    Ulv::Owned<MsrCtInfo> m_ctInfo;
    Ulv::Owned<MsrAttrList> m_attributes;
    Ulv::OwnedList<MsrDataModelSummary> m_models;
};

// Registers the three summary classes under their persisted names.
void registerSummaryTypes(Ulv::PersistentTypeDef& set);

// Writes the summary and then the project as two main objects of one file.
// The file is written beside the old one and renamed over it, so that a
// failed write leaves the old file as it was. False with a message on failure.
bool storeProjectFile(const QString& path, Ulv::PersistentTypeDef& types, const MsrDataProjectSummary& summary,
    const Ulv::MainPersistable& project, QString* error = nullptr);

} // namespace TqnSD
