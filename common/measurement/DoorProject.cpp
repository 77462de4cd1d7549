/*
 * Registers the door classes under their stored names, reads and writes the summaries field by
 * field, and moves a main object between memory, bytes and a file. Storing encodes to bytes before
 * it touches the disk; loading reads the whole file and then decodes it. Each conversion builds
 * its own ProjectDataDef, so calls share no type set. Failures come back as an empty or false
 * result, with a text in error if the caller passed one; on success error is left as it was.
 */
#include "measurement/DoorProject.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include "base/ByteArrayStream.h"
#include "base/Exceptions.h"
#include "base/PersistentReader.h"
#include "base/PersistentWriter.h"
#include "measurement/DoorRecords.h"

namespace TqnSD {

// ---------------------------------------------------------------- type set

ProjectDataDef::ProjectDataDef() : MsrDataDef(FirstId, SecondId)
{
    registerDoorTypes(*this);
}

// The names are stored in files character for character, the misspelt
// summaries and the older prefixes included.
void ProjectDataDef::registerDoorTypes(Ulv::PersistentTypeDef& set)
{
    // The string, not the C++ class name, is what files hold: a class may be renamed freely as
    // long as its string stays.
    set.addType<OpeningHinge>("dravik.tracelonSD.TracelonDoor.OpeningHinge");
    set.addType<OpeningLock>("dravik.tracelonSD.TracelonDoor.OpeningLock");
    set.addType<OpeningPanel>("dravik.tracelonSD.TracelonDoor.OpeningPanel");
    set.addType<ProjectSummary>("dravik.tracelonSD.TracelonDoor.ProjectSumary");
    set.addType<OpeningSummary>("dravik.tracelonSD.TracelonDoor.OpeningSumary");
    set.addType<DoorDeviation>("dravik.tracelonSD.TracelonDoor.DoorDeviation");
    set.addType<StringList>("no.dravik.tracelonSD.TracelonDoor.StringList");
    set.addType<ProductionItem>("no.dravik.tracelonSD.TracelonDoor.ProductionItem");
    set.addType<OpeningProduction>("no.dravik.tracelonSD.TracelonDoor.OpeningProduction");
    set.addType<DoorPlacement>("no.dravik.tracelonSD.TracelonDoor.DoorPlacement");
    set.addType<LibDefBlankDoor>("dravik.tracelon8.LibDefBlankDoor");
}

// ---------------------------------------------------------------- OpeningSummary

OpeningSummary::OpeningSummary(Ulv::PersistentReader& reader)
    : name(DoorText::adopt(reader.readString("Name", nullptr))),
      state(static_cast<signed char>(reader.readByte("State", 0))),
      failed(reader.readBool("Failed", false)),
      msrDateTime(reader.readLong("MsrDateTime", 0))
{
}

// Names and types here have to agree with writePersistentObject and the reading constructor; a new
// field belongs in all three.
void OpeningSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char>("State");
    writer.addField<bool>("Failed");
    writer.addField<int64_t>("MsrDateTime");
}

void OpeningSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", name.get());
    // Passing through signed char on both ways keeps negative states intact where plain char is
    // unsigned: -1 is stored as 0xFF and read as -1. Only -128 to 127 survive the round trip.
    writer.writeByte("State", static_cast<char>(static_cast<signed char>(state)));
    writer.writeBool("Failed", failed);
    writer.writeLong("MsrDateTime", msrDateTime);
}

// ---------------------------------------------------------------- ProjectSummary

ProjectSummary::ProjectSummary(Ulv::PersistentReader& reader)
    : m_name(DoorText::adopt(reader.readString("Name", nullptr))),
      m_ownerFlag(reader.readBool("OpeningLstPArrayObjOwner", false))
{
    // The list is read in two steps: taken from the reader here, settled in postProcessRead.
    m_openings.takeFrom(reader, "OpeningLst");
    reader.callPostProcess();
}

void ProjectSummary::postProcessRead(Ulv::PersistentReader&)
{
    m_openings.settleAfterRead();
}

// After the hand-over: an allocation here is freed with the summary whatever
// happens next.
void ProjectSummary::postProcessMain(Ulv::PersistentReader&)
{
    // Keeps the name that came from the file beside m_name. Writing uses m_name, so this copy is
    // not stored.
    m_nameAsRead = m_name;
}

void ProjectSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<bool>("OpeningLstPArrayObjOwner");
    // The array declares its own fields under this key, which must be the one given to takeFrom
    // and write.
    DoorOwnedArray<OpeningSummary>::declare(writer, "OpeningLst");
}

void ProjectSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", m_name.get());
    writer.writeBool("OpeningLstPArrayObjOwner", m_ownerFlag);
    m_openings.write(writer, "OpeningLst");
}

// ---------------------------------------------------------------- files

QByteArray writeDoorBytes(const Ulv::MainPersistable& main, QString* error)
{
    try {
        // The writer works on sink and types, so both are declared before it and outlive it.
        Tqn::ByteArrayWriter sink;
        ProjectDataDef types;
        Ulv::PersistentWriter writer(types, sink);
        if (writer.writeMainObject(main))
            return sink.bytes();
        if (error)
            *error = QString::fromUtf8(writer.getErrorText() ? writer.getErrorText() : "write failed");
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(Ulv::describeException(e));
    }
    // An empty array is the failure signal that storeDoorFile tests for.
    return QByteArray();
}

std::unique_ptr<Ulv::MainPersistable> readDoorBytes(const QByteArray& bytes, QString* error)
{
    try {
        Tqn::ByteArrayReader source(bytes);
        ProjectDataDef types;
        Ulv::PersistentReader reader(types, source);
        // Owned from the moment it is returned, so nothing leaks if building the error text
        // throws. The bytes decide which main class comes back, so the caller has to check it.
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        if (!main && error)
            *error = QString::fromUtf8(reader.getErrorText() ? reader.getErrorText() : "unreadable");
        return main;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(Ulv::describeException(e));
    }
    return nullptr;
}

bool storeDoorFile(const QString& path, const Ulv::MainPersistable& main, QString* error)
{
    const QByteArray bytes = writeDoorBytes(main, error);
    // The error text was already set by writeDoorBytes, and an existing file at path has not been
    // touched.
    if (bytes.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so each early
    // return below leaves the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write counts as a failure too, otherwise a truncated file could be committed.
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Buffered data is flushed here, so a full disk may show up only now; success must not be
    // reported earlier.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::unique_ptr<Ulv::MainPersistable> loadDoorFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and returns what it got, so only error() tells a
    // broken read from a short file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return nullptr;
    }
    return readDoorBytes(bytes, error);
}

}  // namespace TqnSD
