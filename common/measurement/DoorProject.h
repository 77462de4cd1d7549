#pragma once

// The door files: the type set with which every door file is read and
// written, the light listing of a job's openings, and storing and loading of
// door files.

#include <cstdint>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/Persistable.h"
#include "measurement/DoorOwnedArray.h"
#include "measurement/DoorText.h"
#include "measurement/MsrDataDef.h"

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
    DoorClaim doorClaim;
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

    const DoorOwnedArray<OpeningSummary>& openings() const { return m_openings; }
    DoorOwnedArray<OpeningSummary>& openings() { return m_openings; }

private:
    DoorText m_name;
    DoorText m_nameAsRead;
    bool m_ownerFlag = true;
    DoorOwnedArray<OpeningSummary> m_openings;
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

}  // namespace TqnSD
