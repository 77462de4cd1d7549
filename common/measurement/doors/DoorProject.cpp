/*
 * Defines which classes a door file may contain, how a job and its light listing are stored, and
 * the calls that turn them into bytes or a file and back. Each storing or loading call builds its
 * own ProjectDataDef, so the calls share no type set. One field table per class serves reading,
 * declaring and writing alike. Reading a job goes in steps: the reading constructor takes the
 * fields, postProcessRead settles who owns the openings, and postProcessMain fills in what the
 * file left out. Until that last step has run, the attribute lists of a job may still be null.
 */
#include "measurement/doors/DoorProject.h"

#include <optional>
#include <string>
#include <utility>

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/doors/DoorFields.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorRecords.h"

namespace TqnSD {

// ---------------------------------------------------------------- type set

ProjectDataDef::ProjectDataDef()
    : MsrDataDef(FirstId, SecondId)
{
    registerDoorTypes(*this);
}

// The names are stored in files character for character, the misspelt
// summaries and the older prefixes included.
void ProjectDataDef::registerDoorTypes(Ulv::PersistentTypeDef& set)
{
    // Opening is registered as abstract, so a file can name it as a base while only the concrete
    // kinds below are built. A new kind of opening needs its own line here; without one its slot
    // stays empty on reading and Project::postProcessRead refuses the job.
    set.addAbstractType<Opening>("dravik.tracelonSD.TracelonDoor.Opening");
    set.addType<OpeningInterior>("dravik.tracelonSD.TracelonDoor.OpeningInterior");
    set.addType<OpeningInteriorDbl>("dravik.tracelonSD.TracelonDoor.OpeningInteriorDbl");
    set.addType<OpeningExterior>("dravik.tracelonSD.TracelonDoor.OpeningExterior");
    set.addType<OpeningExteriorDbl>("dravik.tracelonSD.TracelonDoor.OpeningExteriorDbl");
    set.addType<OpeningPrehung>("dravik.tracelonSD.TracelonDoor.OpeningPrehung");
    set.addType<OpeningBifold>("dravik.tracelonSD.TracelonDoor.OpeningBifold");
    set.addType<OpeningBypass>("dravik.tracelonSD.TracelonDoor.OpeningBypass");
    set.addType<OpeningFreeForm>("dravik.tracelonSD.TracelonDoor.OpeningFreeForm");
    set.addType<OpeningHinge>("dravik.tracelonSD.TracelonDoor.OpeningHinge");
    set.addType<OpeningLock>("dravik.tracelonSD.TracelonDoor.OpeningLock");
    set.addType<OpeningPanel>("dravik.tracelonSD.TracelonDoor.OpeningPanel");
    set.addType<Project>("dravik.tracelonSD.TracelonDoor.Project");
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

const Ulv::FieldTable<OpeningSummary>& OpeningSummary::fields()
{
    // Built on the first call and reused afterwards; C++ makes the initialisation of a local
    // static thread-safe. The last argument of an entry is what a record without that field reads
    // as, here 0, false and 0. The members source and listClaim have no entry and so are not
    // stored.
    static const Ulv::FieldTable<OpeningSummary> table
        = DoorFields::DoorTable<OpeningSummary>()
              .text<&OpeningSummary::name, "Name">()
              .byte<&OpeningSummary::state, "State", 0>()
              .value("Failed", &OpeningSummary::failed, false)
              .value("MsrDateTime", &OpeningSummary::msrDateTime, int64_t { 0 });
    return table;
}

OpeningSummary::OpeningSummary(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void OpeningSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void OpeningSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- ProjectSummary

// The lines are settled in postProcessRead.
const Ulv::FieldTable<ProjectSummary>& ProjectSummary::fields()
{
    // A record without the owner flag reads as false, although a summary made by the program
    // starts with true. The list has a custom entry because it declares, reads and writes itself.
    static const Ulv::FieldTable<ProjectSummary> table
        = DoorFields::DoorTable<ProjectSummary>()
              .text<&ProjectSummary::m_name, "Name">()
              .value("OpeningLstPArrayObjOwner", &ProjectSummary::m_ownerFlag, false)
              .custom(
                  { "OpeningLst" },
                  [](Ulv::PersistentWriter& w) { Ulv::OwnedList<OpeningSummary>::declare(w, "OpeningLst"); },
                  [](Ulv::PersistentReader& r, ProjectSummary& o) { o.m_openings.read(r, "OpeningLst"); },
                  [](Ulv::PersistentWriter& w, const ProjectSummary& o) { o.m_openings.write(w, "OpeningLst"); });
    return table;
}

ProjectSummary::ProjectSummary(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // The lines are filled only after the object bodies, so the constructor cannot settle them
    // itself and asks the reader for the later step.
    reader.callPostProcess();
}

void ProjectSummary::postProcessRead(Ulv::PersistentReader&)
{
    m_openings.settleClaims();
}

// After the hand-over: an allocation here is freed with the summary whatever
// happens next.
void ProjectSummary::postProcessMain(Ulv::PersistentReader&)
{
    m_nameAsRead = m_name;
}

void ProjectSummary::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void ProjectSummary::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- Project

MsrAttrList* Project::newDefaultAttrList()
{
    // The definitions carry a version text but no entries. The result is a bare pointer that the
    // caller must take over; the callers here put it straight into m_attrList.
    MsrAttrDefList definitions;
    definitions.setVersion(kDefaultAttrVersion);
    return new MsrAttrList(definitions);
}

// Makes both lists at once, because the accessors return references and dereference without a
// test.
Project::Project()
    : m_libVersion(kDefaultLibVersion)
    , m_opAttrDefs(new MsrAttrDefList)
    , m_attrList(newDefaultAttrList())
{
}

// The members are listed by hand, so a new member must be added here too or a copy starts with its
// default value. The two attribute lists are copied deeply by DoorOwnedPtr, so the copy and the
// original can be deleted independently.
Project::Project(const Project& other)
    : Ulv::MainPersistable(other)
    , m_libVersion(other.m_libVersion)
    , m_opAttrDefs(other.m_opAttrDefs)
    , m_name(other.m_name)
    , m_nameAsRead(other.m_nameAsRead)
    , m_author(other.m_author)
    , m_dateTime(other.m_dateTime)
    , m_remark(other.m_remark)
    , m_openings(other.m_openings)
    , m_attrList(other.m_attrList)
{
}

// The two lists are written as held, or as new empty ones when a file left
// them out; the openings are settled in postProcessRead.
const Ulv::FieldTable<Project>& Project::fields()
{
    static const Ulv::FieldTable<Project> table
        = DoorFields::DoorTable<Project>()
              .text<&Project::m_libVersion, "LibVersion">()
              .custom(
                  { "OpAttrDefLst" }, [](Ulv::PersistentWriter& w) { w.addField<MsrAttrDefList>("OpAttrDefLst"); },
                  [](Ulv::PersistentReader& r, Project& o) {
                      // A null result marks a list that the file left out. It stays null until
                      // postProcessMain makes an empty one.
                      o.m_opAttrDefs = r.readOwned<MsrAttrDefList>("OpAttrDefLst", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const Project& o) {
                      // Goes through the accessor, which dereferences the list, so a project must
                      // have been completed before it is written.
                      w.writeObject("OpAttrDefLst", &o.openingAttrDefs());
                  })
              .text<&Project::m_name, "Name">()
              .text<&Project::m_author, "Author">()
              .text<&Project::m_dateTime, "DateTime">()
              .text<&Project::m_remark, "Remark">()
              .custom(
                  { "OpeningLst" }, [](Ulv::PersistentWriter& w) { Ulv::OwnedList<Opening>::declare(w, "OpeningLst"); },
                  [](Ulv::PersistentReader& r, Project& o) { o.m_openings.read(r, "OpeningLst"); },
                  [](Ulv::PersistentWriter& w, const Project& o) { o.m_openings.write(w, "OpeningLst"); })
              .custom(
                  { "AttrLst" }, [](Ulv::PersistentWriter& w) { w.addField<MsrAttrList>("AttrLst"); },
                  [](Ulv::PersistentReader& r, Project& o) {
                      o.m_attrList = r.readOwned<MsrAttrList>("AttrLst", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const Project& o) { w.writeObject("AttrLst", &o.attrList()); });
    return table;
}

// Reads only: the texts and lists a file left out are made by the post-read
// step.
Project::Project(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

Project::~Project() = default;

void Project::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void Project::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// The test for empty slots comes before settling, while the slots are still as the file gave them.
// Throwing here ends the read, so postProcessMain can rely on every opening being present.
void Project::postProcessRead(Ulv::PersistentReader& reader)
{
    // An opening of a kind this program does not know is not built, yet its
    // measurement is, and nothing would own it: such a job cannot be read.
    if (m_openings.hasEmptySlots())
        throw Ulv::StreamCorruptedException("Project: an opening of an unknown kind");
    // The project deletes its openings: an opening that a damaged file also
    // gives to another owner (or makes the main object) fails the read.
    m_openings.settleClaims();
    m_openings.claimAll(reader, "Project");
}

// Texts handed out by a reader are never shared between fields, so every
// opening's measurement already owns its own software-version text.
void Project::postProcessMain(Ulv::PersistentReader& reader)
{
    // The test is for null, not for empty: a version stored as an empty text stays empty, and only
    // a missing one becomes "1.0".
    if (m_libVersion.isNull())
        m_libVersion.set(kDefaultLibVersion);
    m_nameAsRead = m_name;
    // No null test is needed, since postProcessRead has already refused a list with an empty slot.
    for (int32_t i = 0; i < m_openings.size(); ++i)
        m_openings[i]->postProcessMain(reader);
    // A list that was read gets its own completion step, while a missing one is made complete from
    // the start and needs none.
    if (m_attrList)
        m_attrList->postProcessMain(reader);
    else
        m_attrList.reset(newDefaultAttrList());
    if (!m_opAttrDefs)
        m_opAttrDefs.reset(new MsrAttrDefList);
}

MsrAttrDefList& Project::openingAttrDefs()
{
    // Relies on the list being present. The default constructor, postProcessMain and
    // setOpeningAttrDefs each ensure this; between the reading constructor and postProcessMain it
    // does not hold.
    return *m_opAttrDefs;
}

const MsrAttrDefList& Project::openingAttrDefs() const
{
    return *m_opAttrDefs;
}

MsrAttrList& Project::attrList()
{
    return *m_attrList;
}

const MsrAttrList& Project::attrList() const
{
    return *m_attrList;
}

void Project::setOpeningAttrDefs(MsrAttrDefList* list)
{
    // The project deletes the list from now on, and the one held before is dropped, so references
    // from openingAttrDefs() must not be kept across this call. Null gives a new empty list, which
    // keeps the accessor valid.
    m_opAttrDefs.reset(list != nullptr ? list : new MsrAttrDefList);
}

void Project::setAttrList(MsrAttrList* list)
{
    // Null gives the default list with its version text "1.1", the same as a job gets whose file
    // stored no values.
    m_attrList.reset(list != nullptr ? list : newDefaultAttrList());
}

bool Project::isChanged() const
{
    // The attribute list and the definitions inside it carry separate flags, so both are asked.
    // The null tests let this run on a project that is not completed yet.
    if ((m_attrList && (m_attrList->isChanged() || m_attrList->definitions().isChanged()))
        || (m_opAttrDefs && m_opAttrDefs->isChanged()))
        return true;
    for (int32_t i = 0; i < m_openings.size(); ++i) {
        if (m_openings[i]->isChanged())
            return true;
    }
    return false;
}

// Mirrors isChanged: each flag that is asked there has to be cleared here, otherwise the project
// would still count as changed right after a store.
void Project::clearChanged()
{
    if (m_attrList) {
        m_attrList->setChanged(false);
        m_attrList->definitions().setChanged(false);
    }
    if (m_opAttrDefs)
        m_opAttrDefs->setChanged(false);
    for (int32_t i = 0; i < m_openings.size(); ++i)
        m_openings[i]->clearChanged();
}

// Makes one line per opening in the same order, so line i of the summary stands for opening i at
// the time of the call. The values are taken once; later changes to the project do not reach the
// summary.
std::unique_ptr<ProjectSummary> Project::makeSummary() const
{
    auto summary = std::make_unique<ProjectSummary>();
    summary->setName(m_name.get());
    for (int32_t i = 0; i < m_openings.size(); ++i) {
        const Opening* opening = m_openings[i];
        auto line = std::make_unique<OpeningSummary>();
        line->name = opening->name();
        line->state = opening->state();
        line->failed = opening->isFailed();
        line->msrDateTime = opening->msrDateTime();
        // A plain pointer without ownership. It points to an opening only as long as the project
        // keeps that opening alive.
        line->source = opening;
        summary->openings().append(std::move(line));
    }
    return summary;
}

// ---------------------------------------------------------------- files

QByteArray writeDoorBytes(const Ulv::MainPersistable& main, QString* error)
{
    ProjectDataDef types;
    std::string why;
    std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, main, &why);
    // Moves the bytes out of the optional instead of copying the whole document.
    if (bytes)
        return *std::move(bytes);
    if (error)
        *error = QString::fromStdString(why);
    // A failed write gives an empty array, with the reason in error when the caller passed one.
    return QByteArray();
}

namespace {

std::unique_ptr<Ulv::MainPersistable> doorObjectOf(Ulv::LoadResult<Ulv::MainPersistable> loaded, QString* error)
{
    // Writes to error only on failure, so after a successful load the caller's string is as it was
    // before.
    if (!loaded && error)
        *error = QString::fromStdString(loaded.error.message);
    // The move must be spelled out: object is a member of the parameter, which is not moved
    // implicitly on return, and a unique_ptr cannot be copied.
    return std::move(loaded.object);
}

} // namespace

// Accepts any main class of the type set, be it a project, a summary or an opening. Callers that
// need one kind narrow the result with castDoorObject.
std::unique_ptr<Ulv::MainPersistable> readDoorBytes(const QByteArray& bytes, QString* error)
{
    ProjectDataDef types;
    return doorObjectOf(Ulv::loadMain<Ulv::MainPersistable>(types, bytes), error);
}

bool storeDoorFile(const QString& path, const Ulv::MainPersistable& main, QString* error)
{
    ProjectDataDef types;
    std::string why;
    if (Ulv::saveMainFile(types, main, path, &why))
        return true;
    if (error)
        *error = QString::fromStdString(why);
    return false;
}

// On failure the reason is already in error when null is returned. castDoorObject sets its own
// message only for an object of another kind, so it does not overwrite this one.
std::unique_ptr<Ulv::MainPersistable> loadDoorFile(const QString& path, QString* error)
{
    ProjectDataDef types;
    return doorObjectOf(Ulv::loadMainFile<Ulv::MainPersistable>(types, path), error);
}

} // namespace TqnSD
