#pragma once

// The door files: the type set with which every door file is read and
// written, the light listing of a job's openings, and storing and loading of
// door files.

#include <cstdint>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorText.h"
#include "measurement/doors/Opening.h"

namespace Ulv {
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class ProjectDataDef : public MsrDataDef {
public:
    static constexpr uint32_t FirstId = 0x5F3BA6D2u;
    static constexpr uint32_t SecondId = 0xBCA67F33u;

    ProjectDataDef();

    // Registers the door classes (after the measurement classes) into any set.
    static void registerDoorTypes(Ulv::PersistentTypeDef& set);
};

// One line of a job's listing.
class OpeningSummary : public Ulv::Persistable {
public:
    OpeningSummary() = default;
    OpeningSummary(const OpeningSummary&) = default;
    explicit OpeningSummary(Ulv::PersistentReader& reader);
    OpeningSummary& operator=(const OpeningSummary&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    DoorText name;
    int32_t state = 0;
    bool failed = false;
    int64_t msrDateTime = 0;
    // Transient: the opening this line stands for, never stored.
    const void* source = nullptr;
    Ulv::ListClaim listClaim;

private:
    static const Ulv::FieldTable<OpeningSummary>& fields();
};

class ProjectSummary : public Ulv::MainPersistable {
public:
    ProjectSummary() = default;
    ProjectSummary(const ProjectSummary&) = default;
    explicit ProjectSummary(Ulv::PersistentReader& reader);
    ProjectSummary& operator=(const ProjectSummary&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    void postProcessMain(Ulv::PersistentReader& reader) override;

    const DoorText& name() const { return m_name; }
    void setName(const char16_t* name)
    {
        m_name.set(name);
        m_nameAsRead.set(name);
    }
    const DoorText& nameAsRead() const { return m_nameAsRead; }
    // The flag is stored as held; the summary owns its lines whatever it says.
    bool ownerFlag() const { return m_ownerFlag; }
    void setOwnerFlag(bool on) { m_ownerFlag = on; }

    const Ulv::OwnedList<OpeningSummary>& openings() const { return m_openings; }
    Ulv::OwnedList<OpeningSummary>& openings() { return m_openings; }

private:
    static const Ulv::FieldTable<ProjectSummary>& fields();

    DoorText m_name;
    DoorText m_nameAsRead;
    bool m_ownerFlag = true;
    Ulv::OwnedList<OpeningSummary> m_openings;
};

// A door job: its openings in order, with the job's texts, the definitions of
// the per-opening information fields and the job's own information values.
class Project : public Ulv::MainPersistable {
public:
    // "1.0" for a file that does not say.
    static constexpr char16_t kDefaultLibVersion[] = u"1.0";
    // The version text of the definitions of a job that stored no values.
    static constexpr char16_t kDefaultAttrVersion[] = u"1.1";

    Project();
    // Deep: every opening is cloned.
    Project(const Project& other);
    explicit Project(Ulv::PersistentReader& reader);
    Project& operator=(const Project&) = delete;
    ~Project() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Settles the opening list: each opening owned once.
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Runs every opening's post-read step, in order; completes the lists a
    // file left out.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    const DoorText& libVersion() const { return m_libVersion; }
    void setLibVersion(const char16_t* text) { m_libVersion.set(text); }
    const DoorText& name() const { return m_name; }
    // Also the name as read.
    void setName(const char16_t* text)
    {
        m_name.set(text);
        m_nameAsRead.set(text);
    }
    const DoorText& nameAsRead() const { return m_nameAsRead; }
    const DoorText& author() const { return m_author; }
    void setAuthor(const char16_t* text) { m_author.set(text); }
    const DoorText& dateTime() const { return m_dateTime; }
    void setDateTime(const char16_t* text) { m_dateTime.set(text); }
    const DoorText& remark() const { return m_remark; }
    void setRemark(const char16_t* text) { m_remark.set(text); }

    // Never null: empty lists when a file had none.
    MsrAttrDefList& openingAttrDefs();
    const MsrAttrDefList& openingAttrDefs() const;
    MsrAttrList& attrList();
    const MsrAttrList& attrList() const;
    // Take ownership.
    void setOpeningAttrDefs(MsrAttrDefList* list);
    void setAttrList(MsrAttrList* list);

    int32_t openingCount() const { return m_openings.size(); }
    // IndexOutOfBoundsException "DoorOwnedArray::at" outside the list.
    Opening* opening(int32_t index) const { return m_openings[checkedDoorIndex(index, openingCount())]; }
    // Takes ownership.
    void appendOpening(Opening* opening) { m_openings.append(std::unique_ptr<Opening>(opening)); }
    // Hands the opening to the caller.
    Opening* takeOpening(int32_t index) { return m_openings.take(checkedDoorIndex(index, openingCount())).release(); }

    // Any opening changed.
    bool isChanged() const;
    void clearChanged();

    // The light listing of the job.
    std::unique_ptr<ProjectSummary> makeSummary() const;

private:
    static const Ulv::FieldTable<Project>& fields();
    // The job's own values of a job that stored none.
    static MsrAttrList* newDefaultAttrList();

    DoorText m_libVersion;
    // Never null outside a read: a list a file left out is made by the completion step.
    DoorOwnedPtr<MsrAttrDefList> m_opAttrDefs;
    DoorText m_name;
    DoorText m_nameAsRead;
    DoorText m_author;
    DoorText m_dateTime;
    DoorText m_remark;
    Ulv::OwnedList<Opening> m_openings;
    DoorOwnedPtr<MsrAttrList> m_attrList;
};

// Door files in memory and on disk. Loading answers null with the reason in
// error (a wrong type set, a damaged stream, another main class than T).
QByteArray writeDoorBytes(const Ulv::MainPersistable& main, QString* error = nullptr);
std::unique_ptr<Ulv::MainPersistable> readDoorBytes(const QByteArray& bytes, QString* error = nullptr);

// Written to a temporary file beside the target and renamed over it only when
// everything was written, so a failed store never damages the old file.
bool storeDoorFile(const QString& path, const Ulv::MainPersistable& main, QString* error = nullptr);
std::unique_ptr<Ulv::MainPersistable> loadDoorFile(const QString& path, QString* error = nullptr);

template <class T>
std::unique_ptr<T> castDoorObject(std::unique_ptr<Ulv::MainPersistable> main, QString* error = nullptr)
{
    if (auto* typed = dynamic_cast<T*>(main.get())) {
        main.release();
        return std::unique_ptr<T>(typed);
    }
    if (main && error)
        *error = QStringLiteral("The file does not hold the expected kind of door data.");
    return nullptr;
}

// An opening file (".tqno") and a door project file; null with the reason when
// the file holds something else or cannot be read.
inline std::unique_ptr<Opening> loadOpeningFile(const QString& path, QString* error = nullptr)
{
    return castDoorObject<Opening>(loadDoorFile(path, error), error);
}
inline std::unique_ptr<Project> loadProjectFile(const QString& path, QString* error = nullptr)
{
    return castDoorObject<Project>(loadDoorFile(path, error), error);
}

} // namespace TqnSD
