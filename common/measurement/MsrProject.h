#pragma once

// A measurement project: the measurements of one job with the job's name, the
// device's serial number, dates, countertop dates and job-level attribute
// values. A project file holds two main objects in one stream: the project
// summary, then the project.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include "base/Result.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrAttrList;
class MsrCtInfo;
class MsrDataModel;
class MsrDataProjectSummary;

class MsrDataProject : public Ulv::MainPersistable {
public:
    MsrDataProject(const char16_t* name, const char16_t* machineSerialNr, int64_t time);
    explicit MsrDataProject(Ulv::PersistentReader& reader);
    MsrDataProject(const MsrDataProject&) = delete;
    MsrDataProject& operator=(const MsrDataProject&) = delete;
    ~MsrDataProject() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Completes every measurement read with the project.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    const char16_t* name() const { return m_name.get(); }
    const char16_t* machineSerialNr() const { return m_serial.get(); }
    const char16_t* softwareVersion() const { return m_version.get(); }
    int64_t dateCreated() const { return m_created; }
    int64_t dateModified() const { return m_modified; }
    bool isTransferred() const { return m_transferred; }
    void setTransferred(bool v) { m_transferred = v; }
    bool isChanged() const { return m_changed; }

    const MsrCtInfo* ctInfo() const { return m_ctInfo.get(); }
    // Takes ownership (null removes it).
    void setCtInfo(MsrCtInfo* info);
    const MsrAttrList* attrList() const { return m_attrList.get(); }
    // Replaces the list by a copy and sets the change flag, unless the list
    // held compares equal.
    void setAttrList(const MsrAttrList& list);

    int32_t count() const { return m_models.size(); }
    // Null only for an empty slot of a damaged file.
    MsrDataModel* get(int32_t index) const;
    // Takes ownership.
    void append(MsrDataModel* model);

    // The project's flags and those of its attributes, countertop dates and
    // every measurement.
    void clearChanged();

    // The summary written ahead of the project.
    std::unique_ptr<MsrDataProjectSummary> makeSummary() const;

    // The project, or why a file cannot be read or holds no project.
    static Tqn::Result<std::unique_ptr<MsrDataProject>> load(const QString& path);
    // Sets the dates (the project's, and those of changed measurements), then
    // writes the file beside the old one and renames it over. After success
    // every change flag is cleared; after a failure (a failed write, flush or
    // rename) nothing is cleared and the failure says why.
    static Tqn::Result<void> store(MsrDataProject& project, const QString& path, int64_t time);

private:
    static const Ulv::FieldTable<MsrDataProject>& fields();

    bool m_changed = false;
    bool m_transferred = false;
    Ulv::OwnedText m_name;
    Ulv::OwnedText m_serial;
    Ulv::OwnedText m_version;
    int64_t m_created = 0;
    int64_t m_modified = 0;
    Ulv::Owned<MsrCtInfo> m_ctInfo;
    Ulv::Owned<MsrAttrList> m_attrList;
    // Stored as the pointer array it once was: an ownership flag (always written false, read
    // only to be ignored) before the list.
    Ulv::OwnedList<MsrDataModel> m_models;
};

} // namespace TqnSD
