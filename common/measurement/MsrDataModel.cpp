/*
 * Holds one measurement in memory and moves it between streams, its XML archive and the operations
 * on layers, polylines and contours. A single field table declares, writes and reads the members;
 * after a read, postProcessMain creates what is missing, links the lists to the model, parses the
 * archive and converts older forms, in that order. Measured points pass through the newest leap
 * connection into model coordinates and are appended to a polyline, while updateProjection later
 * brings planes and contours up to date. Changes to the settings of existing layers run as steps
 * of the undo object. Dimensions and profiles refer to layers and polylines by index, so they have
 * to be told of insertions and removals.
 */
#include "measurement/MsrDataModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PArray.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/LayerProjection.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrVersion.h"
#include "measurement/Survey.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// The archive's elements naming the polylines only a save closed, and those the templater ended
// with "new contour" before a save dropped the empty polyline after them.
constexpr const char* kClosedBySaveElement = "closedBySave";
constexpr const char* kEndedElement = "endedContours";

// How far from a polyline's first point a press still closes the outline: a hand pressing the
// corner again lands within a millimetre or two of where it pressed first, and a point carried
// through a leap's fitted transformation a few hundredths beside it; never farther than the pen's
// ball reaches, so that a corner measured on purpose that close to the first stays a corner.
constexpr double kClosingReachLeast = 2.0;
constexpr double kClosingReachMost = 3.0;

Ulv::OwnedText currentVersion()
{
    const std::u16string text(TqnSD::SoftwareVersion);
    return Ulv::OwnedText(text.c_str());
}

// The comparison has no tolerance: (0, 0, 1e-12) is still taken as a direction, and only an exact
// zero vector counts as none.
bool isZero(const Ulv::Vec3& v)
{
    return Ulv::exactlyEqual(v.x, 0.0) && Ulv::exactlyEqual(v.y, 0.0) && Ulv::exactlyEqual(v.z, 0.0);
}

// An index of a polyline mark: the whole text a decimal number below limit, as the writer writes
// it; nothing for any other text (none, a sign, a letter, a number beyond 32 bits).
std::optional<int32_t> polyMarkIndex(const Tqn::XmlNode* entry, const char* name, int32_t limit)
{
    const Tqn::XmlAttribute* attribute = Tqn::xmlFindAttribute(entry, name);
    if (attribute == nullptr)
        return std::nullopt;
    const std::string text = Tqn::xmlValue(attribute);
    int64_t value = -1;
    const char* const end = text.data() + text.size();
    // Parsing into 64 bits keeps a text such as "4294967296" from wrapping to a small index; the
    // limit then refuses it. The end check refuses "12a", where parsing stops at the letter. With
    // a limit of 3, "2" gives 2 and "3" gives nothing.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || value < 0 || value >= limit)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

// ---- output tables

MsrOutputTableList::MsrOutputTableList()
    : m_growth(Ulv::PArray<MsrOutputTable*>::kDefaultGrowth)
{
}

// A copy leaves out the empty slots of a damaged stream and starts with the default growth.
MsrOutputTableList::MsrOutputTableList(const MsrOutputTableList& other)
    : Ulv::Persistable(other)
    , m_growth(Ulv::PArray<MsrOutputTable*>::kDefaultGrowth)
{
    // Each table is copied as an object of its own, so both lists can free their tables
    // independently. The copy may have fewer entries than the source, and indexes then differ.
    for (const MsrOutputTable* t : other.m_tables) {
        if (t != nullptr)
            m_tables.append(std::make_unique<MsrOutputTable>(*t));
    }
}

MsrOutputTableList::MsrOutputTableList(Ulv::PersistentReader& reader)
    : m_growth(Ulv::PArray<MsrOutputTable*>::kDefaultGrowth)
{
    // Reading the fields only takes in the stored tables; repeats and ownership claims are settled
    // afterwards in postProcessRead.
    fields().read(reader, *this);
    reader.callPostProcess();
}

MsrOutputTableList::~MsrOutputTableList() = default;

const Ulv::FieldTable<MsrOutputTableList>& MsrOutputTableList::fields()
{
    using L = MsrOutputTableList;
    using Generic = Ulv::PArray<MsrOutputTable*>;
    // Built once, on the first call, and shared by every list from then on. The hooks must
    // therefore keep no state and work only on the list and the reader or writer they are given.
    static const auto table
        = Ulv::FieldTable<L>()
              // The list always owns its tables: a stored ownership flag is outside input, read
              // past and written as the generic array writes a list it does not own.
              .custom(
                  { Ulv::PArrayOwnerSuffix },
                  [](Ulv::PersistentWriter& w) { w.addField<bool>(Ulv::PArrayOwnerSuffix); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readBool(Ulv::PArrayOwnerSuffix, false); },
                  [](Ulv::PersistentWriter& w, const L&) { w.writeBool(Ulv::PArrayOwnerSuffix, false); })
              .value("PArrayCapIncPercent", &L::m_growth, Generic::kDefaultGrowth,
                  [](int32_t percent) { return std::clamp(percent, Generic::kMinGrowth, Generic::kMaxGrowth); })
              // The tables are claimed by the read hook; an empty list is written as null.
              .custom(
                  { "PArrayLst" },
                  [](Ulv::PersistentWriter& w) {
                      // Checked before anything is declared, as the generic array does.
                      if (w.typeDef().lookup(typeid(MsrOutputTable)) == nullptr)
                          throw Ulv::OperationNotSupportedException("Cant write array of Persistable");
                      w.addPersistableArrayField<MsrOutputTable>("PArrayLst");
                  },
                  [](Ulv::PersistentReader& r, L& l) {
                      l.m_tables = r.readOwnedObjects<MsrOutputTable>("PArrayLst", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeArrayField<MsrOutputTable*>(
                          "PArrayLst", l.count() > 0 ? l.m_tables.data() : nullptr, l.count());
                  });
    return table;
}

void MsrOutputTableList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrOutputTableList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrOutputTableList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go first, so that a table which a damaged stream names twice is claimed by this list
    // only once.
    m_tables.dropRepeats();
    m_tables.claimAll(reader, "MsrOutputTableList");
}

// Second stage for the tables, started by the model's postProcessMain. Slots can still be empty
// here after a damaged read.
void MsrOutputTableList::completeRead()
{
    for (MsrOutputTable* table : m_tables) {
        if (table != nullptr)
            table->completeRead();
    }
}

// An index out of range throws, but a valid index may still yield null when the slot is empty, so
// callers have to test the result.
const MsrOutputTable* MsrOutputTableList::get(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrOutputTableList::get");
    return m_tables[index];
}

// The list takes ownership of the raw pointer; the caller must not delete it afterwards.
void MsrOutputTableList::append(MsrOutputTable* table)
{
    m_tables.append(std::unique_ptr<MsrOutputTable>(table));
}

void MsrOutputTableList::clear()
{
    // Assigning an empty list frees the tables and leaves the growth setting alone.
    m_tables = Ulv::OwnedList<MsrOutputTable>();
}

// ---- measurement

MsrDataModel::MsrDataModel(const char16_t* machineSerialNr, int64_t date, bool alongYAxis)
    : m_serial(machineSerialNr)
    , m_version(currentVersion())
    , m_created(date)
    , m_modified(date)
    , m_alongY(alongYAxis)
{
    // The lists must exist before they are linked, because linkMembers dereferences them without a
    // test.
    createMissingMembers();
    linkMembers();
}

// Copies deeply, so that the two models share no list. The source must be complete: only the
// attribute list, the tube data and the survey may be null, and the other lists are dereferenced
// untested. The parsed archive is not taken over, since writeArchive builds a new one from the
// members.
MsrDataModel::MsrDataModel(const MsrDataModel& other)
    : Ulv::MainPersistable(other)
    , MsrLayerOwner(other)
    , MsrModelAccess(other)
    , m_serial(other.m_serial)
    , m_version(other.m_version)
    , m_created(other.m_created)
    , m_modified(other.m_modified)
    , m_info(new MsrInfo(*other.m_info))
    , m_attrList(other.m_attrList ? new MsrAttrList(*other.m_attrList) : nullptr)
    , m_pens(new MsrPenList(*other.m_pens))
    , m_penIdx(other.m_penIdx)
    , m_offDir(other.m_offDir)
    , m_interpTol(other.m_interpTol)
    , m_interpTangent(other.m_interpTangent)
    , m_maxArcRad(other.m_maxArcRad)
    , m_offLimAng(other.m_offLimAng)
    , m_layers(new MsrLayerList(*other.m_layers))
    , m_dims(new MsrDimList(*other.m_dims))
    , m_sketches(new MsrSketchList(*other.m_sketches))
    , m_archiveSketches(other.m_archiveSketches)
    , m_preview(other.m_preview)
    , m_ctProfiles(new MsrCtProfileList(*other.m_ctProfiles))
    , m_tables(new MsrOutputTableList(*other.m_tables))
    , m_report(other.m_report)
    , m_tube(other.m_tube ? new MsrTubeCheckData(*other.m_tube) : nullptr)
    , m_signature(new MsrSignature(*other.m_signature))
    , m_leapDefs(new MsrLeapDefList(*other.m_leapDefs))
    , m_leapConns(new MsrLeapConnectList(*other.m_leapConns))
    , m_workTrf(other.m_workTrf)
    , m_userTrf(new Ulv::PTrf3(*other.m_userTrf))
    , m_gravity(other.m_gravity)
    , m_hasGravity(other.m_hasGravity)
    , m_changed(other.m_changed)
    , m_transferred(other.m_transferred)
    , m_curClosed(other.m_curClosed)
    , m_singlePlane(other.m_singlePlane)
    , m_alongY(other.m_alongY)
    , m_project(other.m_project)
    , m_name(other.m_name)
{
    // The method is cloned through its own interface because only its base type is known here. A
    // survey without a method is copied without one, and writeArchive then leaves it out.
    if (other.m_survey) {
        m_survey = std::make_unique<MsrSurvey>();
        if (other.m_survey->method)
            m_survey->method = other.m_survey->method->clone();
        m_survey->targetPoints = other.m_survey->targetPoints;
    }
    // The copied lists have to point back to this model, not to the one they were copied from.
    linkMembers();
}

// Every field is read before anything is allocated here: a read that fails
// leaves only reader storage, which the reader releases itself. Missing lists
// are created by the end-of-read step.
MsrDataModel::MsrDataModel(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

MsrDataModel::~MsrDataModel() = default;

const Ulv::FieldTable<MsrDataModel>& MsrDataModel::fields()
{
    using M = MsrDataModel;
    // Each custom entry gives its field names, then a function that declares them, one that reads
    // and one that writes. A null write function means the field is declared and read but gets no
    // value at that place. The entry at the very end is the opposite case: no names, only a write.
    static const auto table
        = Ulv::FieldTable<M>()
              .text("Name", &M::m_name, nullptr)
              .text("Project", &M::m_project, nullptr)
              .text("MachineSerialNr", &M::m_serial, nullptr)
              // Read as stored; every write stores the version of this program.
              .custom(
                  { "SoftwareVersion" }, [](Ulv::PersistentWriter& w) { w.addField<char16_t*>("SoftwareVersion"); },
                  [](Ulv::PersistentReader& r, M& m) { m.m_version = r.readText("SoftwareVersion", nullptr); },
                  [](Ulv::PersistentWriter& w, const M&) {
                      // Only the stream gets the current version. The member m_version stays as it
                      // was read, and after loading it decides which version conversions apply.
                      const std::u16string version(TqnSD::SoftwareVersion);
                      w.writeString("SoftwareVersion", version.c_str());
                  })
              .value("DateCreated", &M::m_created, int64_t { 0 })
              .value("DateModified", &M::m_modified, int64_t { 0 })
              // Declared here but written last, once the archive is rebuilt (see the end).
              .custom(
                  { "XmlArchive" }, [](Ulv::PersistentWriter& w) { MsrXmlArchive::defineField(w, "XmlArchive"); },
                  [](Ulv::PersistentReader& r, M& m) {
                      // Only the bytes are taken in here. Parsing waits for readArchive, because
                      // the polyline marks and the signature strokes go into members that may not
                      // have been read or created yet.
                      int32_t size = 0;
                      char* stored = r.readStringField("XmlArchive", &size);
                      m.m_archive.adoptStored(stored, size);
                  },
                  nullptr)
              .owned("Info", &M::m_info, nullptr)
              .owned("AttrLst", &M::m_attrList, nullptr)
              .owned("Pens", &M::m_pens, nullptr)
              .value("PenIdx", &M::m_penIdx, int16_t { 0 })
              .owned("Layer", &M::m_layers, nullptr)
              .owned("DimList", &M::m_dims, nullptr)
              .owned("SketchList", &M::m_sketches, nullptr)
              .owned("CtProfilelist", &M::m_ctProfiles, nullptr)
              // Only older streams hold it; the end-of-read step converts and drops it.
              .custom(
                  { "CtObjectList" }, [](Ulv::PersistentWriter& w) { w.addField<MsrCtLinkList>("CtObjectList"); },
                  [](Ulv::PersistentReader& r, M& m) {
                      // Kept just until postProcessMain has turned the links into materials,
                      // profile shapes and cutout data.
                      m.m_ctLinks = r.readOwned<MsrCtLinkList>("CtObjectList", nullptr);
                  },
                  nullptr)
              .owned("OutputTableList", &M::m_tables, nullptr)
              .owned("TubeCheckData", &M::m_tube, nullptr)
              .owned("Signature", &M::m_signature, nullptr)
              .owned("LeapDefs", &M::m_leapDefs, nullptr)
              .owned("LeapConns", &M::m_leapConns, nullptr)
              // One byte; anything but 1 and 2 means no offset direction.
              .custom(
                  { "OffDir" }, [](Ulv::PersistentWriter& w) { w.addField<char>("OffDir"); },
                  [](Ulv::PersistentReader& r, M& m) {
                      const char offDir = r.readByte("OffDir", 0);
                      m.m_offDir = (offDir == 1 || offDir == 2) ? offDir : 0;
                  },
                  [](Ulv::PersistentWriter& w, const M& m) { w.writeByte("OffDir", static_cast<char>(m.m_offDir)); })
              .value("InterpTol", &M::m_interpTol, 0.7)
              .value("InterpTangent", &M::m_interpTangent, false)
              .value("MaxArcRad", &M::m_maxArcRad, 9999.9)
              .value("OffLimAng", &M::m_offLimAng, 1.605702911834783)
              .owned("UserTrf", &M::m_userTrf, nullptr)
              // Written only with a direction; a writer without one still declares the
              // three fields and leaves them zero, and a zero vector is no direction.
              .custom(
                  { "GravDirX", "GravDirY", "GravDirZ" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<double>("GravDirX");
                      w.addField<double>("GravDirY");
                      w.addField<double>("GravDirZ");
                  },
                  [](Ulv::PersistentReader& r, M& m) {
                      // Whether the field exists has to be asked separately, since the default
                      // alone could not tell an older stream from a stored vertical direction. A
                      // missing field and a stored (0, 0, 0) both end with no direction and the
                      // vector (0, 0, 1); a stored (0, 0, 1) counts as a real direction.
                      const bool stored = r.fieldExists("GravDirX");
                      m.m_gravity = Ulv::Vec3(
                          r.readDouble("GravDirX", 0.0), r.readDouble("GravDirY", 0.0), r.readDouble("GravDirZ", 1.0));
                      m.m_hasGravity = stored && !isZero(m.m_gravity);
                      if (stored && !m.m_hasGravity)
                          m.m_gravity = Ulv::Vec3(0.0, 0.0, 1.0);
                  },
                  [](Ulv::PersistentWriter& w, const M& m) {
                      if (m.m_hasGravity) {
                          w.writeDouble("GravDirX", m.m_gravity.x);
                          w.writeDouble("GravDirY", m.m_gravity.y);
                          w.writeDouble("GravDirZ", m.m_gravity.z);
                      }
                  })
              // The plane settings: one flag now; older streams hold three fields instead,
              // which every write still derives from the flag and the layers' modes.
              .custom(
                  { "SinglePlane", "PlaneMode", "NoProjection", "GravPlaneMode" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<bool>("SinglePlane");
                      w.addField<int16_t>("PlaneMode");
                      w.addField<bool>("NoProjection");
                      w.addField<char>("GravPlaneMode");
                  },
                  [](Ulv::PersistentReader& r, M& m) {
                      m.m_singlePlane = r.readBool("SinglePlane", true);
                      // The older values can't be applied yet, because they act on the modes of
                      // all layers together. They wait in m_legacy, and m_hasLegacy tells
                      // postProcessMain to apply them.
                      if (!r.fieldExists("SinglePlane")) {
                          m.m_hasLegacy = true;
                          m.m_legacy.noProjection = r.readBool("NoProjection", false);
                          // The cast fixes the sign: a stored byte of 0xFF becomes -1 whether or
                          // not the platform's char is signed.
                          m.m_legacy.gravPlaneMode = static_cast<signed char>(r.readByte("GravPlaneMode", 0));
                          m.m_legacy.planeMode = r.readShort("PlaneMode", 0);
                      }
                  },
                  [](Ulv::PersistentWriter& w, const M& m) {
                      w.writeBool("SinglePlane", m.m_singlePlane);
                      const LegacyPlaneFields legacy = legacyPlaneFields(m.m_singlePlane, m.layerModes());
                      w.writeShort("PlaneMode", legacy.planeMode);
                      w.writeBool("NoProjection", legacy.noProjection);
                      w.writeByte("GravPlaneMode", legacy.gravPlaneMode);
                  })
              .value("AlongYAxis", &M::m_alongY, false)
              .value("CurClosed", &M::m_curClosed, true)
              .value("Transferred", &M::m_transferred, false)
              // The archive, rebuilt from the members it carries, is the last thing written.
              .custom({}, nullptr, nullptr, [](Ulv::PersistentWriter& w, const M& m) { m.writeArchive(w); });
    return table;
}

// Fills only what is null, so it can run after any read without touching loaded members. The
// attribute list, the tube data and the survey are left null on purpose, since null there means
// that the measurement has none. Much of the other code uses the remaining lists without a test
// and relies on this step.
void MsrDataModel::createMissingMembers()
{
    if (!m_info)
        m_info = Ulv::makeOwned<MsrInfo>();
    if (!m_pens)
        m_pens = Ulv::makeOwned<MsrPenList>();
    if (!m_layers)
        m_layers = Ulv::makeOwned<MsrLayerList>();
    if (!m_dims)
        m_dims = Ulv::makeOwned<MsrDimList>();
    if (!m_sketches)
        m_sketches = Ulv::makeOwned<MsrSketchList>();
    if (!m_ctProfiles)
        m_ctProfiles = Ulv::makeOwned<MsrCtProfileList>();
    if (!m_tables)
        m_tables = Ulv::makeOwned<MsrOutputTableList>();
    if (!m_leapDefs)
        m_leapDefs = Ulv::makeOwned<MsrLeapDefList>();
    if (!m_leapConns)
        m_leapConns = Ulv::makeOwned<MsrLeapConnectList>();
    if (!m_userTrf)
        m_userTrf = Ulv::makeOwned<Ulv::PTrf3>();
    if (!m_signature)
        m_signature = Ulv::makeOwned<MsrSignature>();
}

// Sets the way back from the lists to the model. It has to run again whenever these objects have
// been newly created, read or copied.
void MsrDataModel::linkMembers()
{
    m_layers->setOwner(this);
    m_dims->setModel(this);
    m_sketches->setOwner(this);
    m_ctProfiles->setParent(this);
    m_signature->setParent(this);
}

void MsrDataModel::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrDataModel::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrDataModel::writeArchive(Ulv::PersistentWriter& writer) const
{
    // Made for this write only: the writer keeps a copy of the bytes until it writes them.
    MsrXmlArchive archive;
    // The content comes from the members alone; the archive that was loaded plays no part in a
    // write. A new kind of archive data therefore needs both a member filled in readArchive and a
    // line here.
    archive.clear();
    Tqn::XmlDocument& doc = archive.document();
    Tqn::xmlWriteElements(doc, Tqn::xmlAppendChild(doc, &doc, "sketchList"), m_archiveSketches);
    writeSignatureStrokes(doc, Tqn::xmlAppendChild(doc, &doc, "signature"), m_signature->strokes());
    writePayload(doc, Tqn::xmlAppendChild(doc, &doc, "preview"), m_preview);
    m_report.writeXml(doc, Tqn::xmlAppendChild(doc, &doc, "reportItemList"));
    // A survey without its reference method could not be read back.
    if (m_survey && m_survey->method)
        writeSurveyXml(doc, Tqn::xmlAppendChild(doc, &doc, "survey"), *m_survey);
    // The polylines only a save closed, which a later run goes on with, and those the templater
    // ended, after which it starts a contour of its own; an element only when there is one, so
    // that every other file is written as it always was (older readers pass over an element they
    // do not know).
    writePolyMarks(doc, kClosedBySaveElement, [](const MsrPoly& poly) { return poly.isClosedBySave(); });
    writePolyMarks(doc, kEndedElement, [](const MsrPoly& poly) { return poly.isEnded(); });
    // Turns the finished document into bytes, so every element has to be appended before this
    // point.
    archive.storeBytes();
    writer.writeArrayCopy<char>("XmlArchive", archive.storedData(), archive.storedSize());
}

// Replaces the survey and takes ownership; null removes it. The change flag is left alone, which
// is why setSurveyData wraps this call.
void MsrDataModel::setSurvey(std::unique_ptr<MsrSurvey> survey)
{
    m_survey = std::move(survey);
}

const Ulv::Trf3& MsrDataModel::userTransformation() const
{
    return *m_userTrf;
}

void MsrDataModel::setUserTransformation(const Ulv::Trf3& t)
{
    *m_userTrf = t;
}

void MsrDataModel::postProcessMain(Ulv::PersistentReader& reader)
{
    // First of all, before anything can fail: a definition that a damaged
    // stream shares between the lists gets a second owner's copy, so that the
    // destructor frees each once.
    if (m_leapDefs && m_leapConns)
        separateSharedLeapDefinitions(m_leapDefs.get(), m_leapConns.get());
    // The steps from here build on each other: linking needs the created lists, and reading the
    // archive needs the layers and the signature to place marks and strokes in.
    createMissingMembers();
    linkMembers();
    m_tables->completeRead();
    if (m_tube) {
        m_tube->finishRead();
    }
    readArchive();
    // With 3 pens a stored index of 7 becomes 2. With no pens it becomes -1 and then 0, so index 0
    // can stand beside an empty list, and users of the index still have to check it against the
    // count.
    if (m_penIdx >= m_pens->count())
        m_penIdx = static_cast<int16_t>(m_pens->count() - 1);
    if (m_penIdx < 0)
        m_penIdx = 0;
    m_layers->readCutoutInfos();
    m_ctProfiles->restoreXml();
    if (m_attrList)
        m_attrList->postProcessMain(reader);
    if (m_hasLegacy) {
        // The older settings may change the modes as well as the single-plane flag. They work on a
        // plain list with one entry per layer, which is then written back in the same order.
        std::vector<int32_t> modes = layerModes();
        m_singlePlane = applyLegacyPlaneSettings(m_legacy, modes);
        for (int32_t i = 0; i < m_layers->count(); ++i)
            (*m_layers)[i].setPlaneMode(modes[static_cast<size_t>(i)]);
        m_hasLegacy = false;
    }
    // Comes after the archive, the cutout data and the profile XML have been read. The conversion
    // fills only shapes and cutout data that are still absent, and readArchive would replace the
    // sketches that receive the material.
    if (m_ctLinks) {
        convertCtLinks();
        m_ctLinks.reset();
    }
    applyVersionConversions();
}

// Sketches, preview, report and survey are set back to empty before their element is looked for,
// so an archive without the element leaves them empty and not with older content.
void MsrDataModel::readArchive()
{
    m_archive.parse();
    const Tqn::XmlDocument& doc = m_archive.document();
    m_archiveSketches = Tqn::SketchList();
    if (const Tqn::XmlNode* node = doc.first_node("sketchList")) {
        Tqn::xmlCheckVersion(node);
        Tqn::xmlReadElements(node, m_archiveSketches);
    }
    if (const Tqn::XmlNode* node = doc.first_node("signature")) {
        Tqn::xmlCheckVersion(node);
        readSignatureStrokes(node, m_signature->strokes());
    }
    m_preview = BinaryPayload();
    if (const Tqn::XmlNode* node = doc.first_node("preview")) {
        Tqn::xmlCheckVersion(node);
        m_preview = readPayload(node);
    }
    m_report = MsrReportContent();
    if (const Tqn::XmlNode* node = doc.first_node("reportItemList")) {
        Tqn::xmlCheckVersion(node);
        m_report = MsrReportContent::readXml(node);
    }
    m_survey.reset();
    if (const Tqn::XmlNode* node = doc.first_node("survey"))
        m_survey = std::make_unique<MsrSurvey>(readSurveyXml(node));
    // The mark is accepted only on a polyline that is closed. appendPoint opens a marked outline
    // again, so the mark has meaning only together with the closed flag.
    readPolyMarks(doc, kClosedBySaveElement, [](MsrPoly& poly) {
        if (poly.isClosed())
            poly.setClosedBySave(true);
    });
    readPolyMarks(doc, kEndedElement, [](MsrPoly& poly) { poly.setEnded(true); });
}

void MsrDataModel::writePolyMarks(
    Tqn::XmlDocument& doc, const char* element, const std::function<bool(const MsrPoly&)>& marked) const
{
    // Created at the first marked polyline, so a measurement without marks gets no element at all.
    Tqn::XmlNode* node = nullptr;
    for (int32_t l = 0; m_layers && l < m_layers->count(); ++l) {
        const MsrLayer& layer = (*m_layers)[l];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* poly = layer.polyAt(k);
            if (poly == nullptr || !marked(*poly))
                continue;
            if (node == nullptr)
                node = Tqn::xmlAppendChild(doc, &doc, element);
            Tqn::XmlNode* entry = Tqn::xmlAppendChild(doc, node, "poly");
            // The numbers are positions in the lists, and empty slots count too. The third slot of
            // the first layer is written as layer 0, index 2, and finds the same slot on reading.
            Tqn::xmlAddAttribute(doc, entry, "layer", Tqn::xmlIntText(l));
            Tqn::xmlAddAttribute(doc, entry, "index", Tqn::xmlIntText(k));
        }
    }
}

void MsrDataModel::readPolyMarks(
    const Tqn::XmlDocument& doc, const char* element, const std::function<void(MsrPoly&)>& mark)
{
    // A mark is a help for going on with an outline, never needed to read the measurement: an
    // entry that names no polyline of the file (a damaged one, an index that is no number or lies
    // beyond the file's) is passed over, and so is the whole mark of a newer kind than this reader
    // knows.
    const Tqn::XmlNode* node = doc.first_node(element);
    // A missing attribute and the value "0" are both accepted; any other text makes the reader
    // pass over the whole element.
    const Tqn::XmlAttribute* minVersion = node ? Tqn::xmlFindAttribute(node, "minVersion") : nullptr;
    if (node == nullptr || (minVersion != nullptr && Tqn::xmlValue(minVersion) != "0"))
        return;
    for (const Tqn::XmlNode* entry = node->first_node("poly"); entry; entry = entry->next_sibling("poly")) {
        const std::optional<int32_t> layer = polyMarkIndex(entry, "layer", m_layers->count());
        if (!layer)
            continue;
        const MsrLayer& owner = (*m_layers)[*layer];
        // The index can be checked only once the layer is known, because each layer has its own
        // count. An empty slot within the range is passed over as well.
        const std::optional<int32_t> index = polyMarkIndex(entry, "index", owner.count());
        if (MsrPoly* poly = index ? owner.polyAt(*index) : nullptr)
            mark(*poly);
    }
}

// One mode per layer, in list order. The test for missing layers matters to the write hooks, which
// can run on a model whose lists were never created.
std::vector<int32_t> MsrDataModel::layerModes() const
{
    std::vector<int32_t> modes;
    if (!m_layers)
        return modes;
    modes.reserve(static_cast<size_t>(m_layers->count()));
    for (int32_t i = 0; i < m_layers->count(); ++i)
        modes.push_back((*m_layers)[i].planeMode());
    return modes;
}

void MsrDataModel::convertCtLinks()
{
    const MsrCtLinkList& links = *m_ctLinks;
    // Only the first material link is used. All archive sketches share the one material object
    // made from it.
    const std::vector<int32_t> materials = links.indexesOfKind(MsrCtLinkObject::Material);
    if (!materials.empty()) {
        auto material = std::make_shared<Tqn::Material>();
        // Assigns just the named-item part of the material; everything else keeps the values of a
        // new material.
        static_cast<Tqn::NamedItem&>(*material) = libraryItemFromLink(*links.get(materials.front()));
        for (size_t i = 0; i < m_archiveSketches.elements.size(); ++i)
            m_archiveSketches.mutableSketch(i).material = material;
    }
    for (int32_t index : links.indexesOfKind(MsrCtLinkObject::Profile)) {
        const MsrCtLinkObject& link = *links.get(index);
        for (int32_t p = 0; p < m_ctProfiles->count(); ++p) {
            MsrCtProfile& profile = m_ctProfiles->get(p);
            if (Ulv::compareWide(profile.typeName(), link.objectName()) != 0)
                continue;
            // A shape already restored from the profile's own XML takes precedence. Either way the
            // search ends at the first profile whose type name matches, so one link serves at most
            // one profile.
            if (profile.shape() == nullptr) {
                Tqn::Profile shape;
                static_cast<Tqn::NamedItem&>(shape) = libraryItemFromLink(link);
                profile.setShape(&shape);
            }
            break;
        }
    }
    for (int32_t index : links.indexesOfKind(MsrCtLinkObject::Cutout)) {
        const MsrCtLinkObject& link = *links.get(index);
        // Cutouts find their layer by name: a link named "A" belongs to the layer "Cutout_A". The
        // loop does not stop at a match, so every layer of that name without cutout data receives
        // it.
        std::u16string layerName = u"Cutout_";
        if (link.objectName())
            layerName += link.objectName();
        Tqn::CutoutInfo info;
        static_cast<Tqn::NamedItem&>(info) = libraryItemFromLink(link);
        for (int32_t i = 0; i < m_layers->count(); ++i) {
            MsrLayer& layer = (*m_layers)[i];
            if (layer.cutoutInfo() == nullptr && Ulv::compareWide(layer.objectName(), layerName.c_str()) == 0)
                layer.setCutoutInfo(info);
        }
    }
}

// Depends on the version that the stream held, and comes last so that it sees the plane modes
// after the older settings have been applied.
void MsrDataModel::applyVersionConversions()
{
    const LegacyVersionConversions c = legacyVersionConversions(m_version);
    if (c.clearVerticalOffset) {
        for (int32_t i = 0; i < m_layers->count(); ++i) {
            MsrLayer& layer = (*m_layers)[i];
            if (layer.planeMode() == 3 || layer.planeMode() == 4)
                layer.setApplyVerticalOffsetToPlane(false);
        }
    }
    // Only the exact vertical direction is dropped. The vector itself may stay, as (0, 0, 1) is
    // also the value kept while there is no direction.
    if (c.dropUpGravity && m_hasGravity && Ulv::exactlyEqual(m_gravity.x, 0.0) && Ulv::exactlyEqual(m_gravity.y, 0.0)
        && Ulv::exactlyEqual(m_gravity.z, 1.0))
        m_hasGravity = false;
}

// ---- owner services

void MsrDataModel::markChanged()
{
    // Sets the flag here and in the attribute list. Methods that assign m_changed directly leave
    // the attribute list's flag as it is.
    m_changed = true;
    if (m_attrList)
        m_attrList->setChanged(true);
}

void MsrDataModel::notifyObserver()
{
    if (m_observer)
        m_observer->modelChanged();
}

bool MsrDataModel::leapTransformation(int32_t leapIndex, Ulv::Trf3& t) const
{
    // The caller gets the identity for an index out of range and after an exception. The second
    // reset is needed because the failed call may already have written part of its result into t.
    t = Ulv::Trf3();
    if (!m_leapConns || leapIndex < 0 || leapIndex >= m_leapConns->count())
        return false;
    try {
        return (*m_leapConns)[leapIndex].transformation(t);
    }
    catch (const std::exception&) {
        t = Ulv::Trf3();
        return false;
    }
}

int32_t MsrDataModel::layerCount() const
{
    return m_layers->count();
}

int32_t MsrDataModel::objectCount(int32_t layer) const
{
    if (layer < 0 || layer >= m_layers->count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[]");
    return (*m_layers)[layer].count();
}

const MsrPoly* MsrDataModel::poly(int32_t layer, int32_t index) const
{
    if (layer < 0 || layer >= m_layers->count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[]");
    const MsrLayer& l = (*m_layers)[layer];
    if (index < 0 || index >= l.count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::operator[]");
    // A wrong index throws, but a slot that the layer refuses with IllegalStateException comes
    // back as null. The loops below can thus go over every index of a damaged layer and need only
    // test for null.
    try {
        return &l[index];
    }
    catch (const Ulv::IllegalStateException&) {
        return nullptr;
    }
}

// ---- accessors

void MsrDataModel::setProject(const char16_t* text)
{
    // Compared before the assignment, since afterwards the two texts would always be equal.
    // Setting the same text again leaves the change flag alone.
    if (Ulv::wcsCompare(m_project, text) != 0)
        m_changed = true;
    m_project = text;
}

void MsrDataModel::setName(const char16_t* text)
{
    if (Ulv::wcsCompare(m_name, text) != 0)
        m_changed = true;
    m_name = text;
}

void MsrDataModel::setAttrList(const MsrAttrList& list)
{
    // The copy is complete before the old list is released, so passing the model's own list works
    // too. The change flag is not touched here.
    m_attrList = Ulv::makeOwned<MsrAttrList>(list);
}

MsrDimList& MsrDataModel::getDimList() const
{
    // Null is possible only on a model built from a reader whose postProcessMain has not run yet.
    if (!m_dims)
        throw Ulv::NullPointerException("MsrDataModel::getDimList");
    return *m_dims;
}

MsrSketchList& MsrDataModel::getSketchList() const
{
    if (!m_sketches)
        throw Ulv::NullPointerException("MsrDataModel::getSketchList");
    return *m_sketches;
}

void MsrDataModel::clearSketchList()
{
    getSketchList().clear(true);
}

MsrCtProfileList& MsrDataModel::getCtProfileList() const
{
    if (!m_ctProfiles)
        throw Ulv::NullPointerException("MsrDataModel::getCtProfileList");
    return *m_ctProfiles;
}

void MsrDataModel::setTubeCheckData(MsrTubeCheckData* data)
{
    // Takes ownership of the data, and null removes it. Passing the object already held has to do
    // nothing, because resetting to the same pointer would free the data still in use.
    if (data != m_tube.get())
        m_tube.reset(data);
}

MsrLeapDef& MsrDataModel::getLeapDef(int16_t index) const
{
    if (index < 0 || index >= m_leapDefs->count())
        throw Ulv::IndexOutOfBoundsException("MsrDataModel::getLeapDef");
    return (*m_leapDefs)[index];
}

void MsrDataModel::setReportItems(const MsrReportContent& items)
{
    m_report = items;
    markChanged();
}

const std::vector<MsrSignatureStroke>& MsrDataModel::signatureStrokes() const
{
    return m_signature->strokes();
}

void MsrDataModel::setSignatureStrokes(std::vector<MsrSignatureStroke> strokes)
{
    m_signature->setStrokes(std::move(strokes));
}

void MsrDataModel::setGravityDirection(const Ulv::Vec3& g)
{
    if (isZero(g)) {
        clearGravityDirection();
        return;
    }
    // Built anew from the three components, so that nothing else the argument carries is stored
    // with it. The length is kept as given; nothing is normalized here.
    m_gravity = Ulv::Vec3(g.x, g.y, g.z);
    m_hasGravity = true;
}

void MsrDataModel::clearGravityDirection()
{
    m_gravity = Ulv::Vec3(0.0, 0.0, 1.0);
    m_hasGravity = false;
}

void MsrDataModel::clearChanged()
{
    m_changed = false;
    // The list and its definitions carry separate flags. Both have to be cleared, or
    // isChangedWithAttributes would go on reporting a change.
    if (m_attrList) {
        m_attrList->setChanged(false);
        m_attrList->definitions().setChanged(false);
    }
}

bool MsrDataModel::isChangedWithAttributes() const
{
    return m_changed || isAttrListChanged();
}

bool MsrDataModel::isAttrListChanged() const
{
    return m_attrList && (m_attrList->isChanged() || m_attrList->definitions().isChanged());
}

// ---- queries

bool MsrDataModel::namesAreAscii() const
{
    auto ascii = [](const char16_t* text) {
        for (const char16_t* p = text; p && *p; ++p) {
            // The highest character accepted is 126, the tilde; 127 and everything above it fail.
            // A missing or empty name passes.
            if (*p > 126)
                return false;
        }
        return true;
    };
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        if (!ascii(layer.objectName()))
            return false;
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* p = poly(i, k);
            if (p && !ascii(p->objectName()))
                return false;
        }
    }
    return true;
}

bool MsrDataModel::hasNonIdentityTransform() const
{
    const Ulv::Trf3 identity;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Compared exactly over 3 rows of 4 entries, so a rounding remainder of 1e-15 in a
            // single entry already makes the transformation count as non-identity.
            if (!Ulv::exactlyEqual(m_userTrf->m[r][c], identity.m[r][c]))
                return true;
        }
    }
    return false;
}

// Looks for a plane mode other than PlaneNone and stops at the first one; a model without layers
// gives false.
bool MsrDataModel::hasLayerOtherThanKind6() const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        if ((*m_layers)[i].planeMode() != PlaneNone)
            return true;
    }
    return false;
}

bool MsrDataModel::hasPoints() const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* p = poly(i, k);
            if (p && p->count() > 0)
                return true;
        }
    }
    return false;
}

// ---- queries over the computed contours

bool MsrDataModel::hasContourElements() const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* p = poly(i, k);
            if (p && p->contour() && !p->contour()->elements().isEmpty())
                return true;
        }
    }
    return false;
}

bool MsrDataModel::getBoundingBox(const Ulv::Trf3& t, double step, Ulv::Rect_Ax& box) const
{
    // The caller's box is emptied first, so earlier content is lost. It becomes valid only if some
    // polyline extends it, and the result tells whether one did.
    box.clear();
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            if (const MsrPoly* p = poly(i, k))
                p->extendBoundingBox(t, step, box);
        }
    }
    return box.valid;
}

const Ulv::Elem* MsrDataModel::findElemById(int32_t id) const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* p = poly(i, k);
            if (p == nullptr || p->contour() == nullptr)
                continue;
            // Once around the ring, from its first element.
            const Ulv::ElemList& ring = p->contour()->elements();
            const auto* node = ring.head();
            // The count ends the walk, because in a ring the next pointer leads back to the start.
            // The node test covers an empty list.
            for (int32_t n = 0; node && n < ring.count(); ++n, node = node->next) {
                const Ulv::Elem* e = node->value.get();
                if (e && e->id() == id)
                    return e;
            }
        }
    }
    return nullptr;
}

} // namespace TqnSD

// ================================================================ field operations

namespace TqnSD {

namespace {

// The poly's points and, in a usable plane, its contour; a damaged plane
// would make the contour's way back into measurement coordinates throw.
void extendPolyBox(const MsrLayer& layer, const MsrPoly& poly, const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box)
{
    // Both the layer's own plane and the requested view must be usable, since either can spoil the
    // contour's part. Otherwise the raw points alone extend the box.
    if (layer.hasUsablePlane() && MsrLayer::isUsablePlane(t)) {
        poly.extendBoundingBox(t, tol, box);
        return;
    }
    for (int32_t k = 0; k < poly.count(); ++k) {
        // A stored list may hold an empty slot; it has no place to extend the box by.
        if (!poly.hasPoint(k))
            continue;
        Ulv::Vec3 p = poly.getPnt(k);
        // Cleared so that the transformation treats the value as a place and not as a derivative.
        p.isDerivative = false;
        t.apply(p);
        // With an unusable transformation a coordinate can come out infinite or undefined, and one
        // such value would spoil the box for all the others.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            box.extend(p);
    }
}

bool sameWide(const char16_t* a, const char16_t* b)
{
    // A missing name equals only another missing name, not an empty one. The test also keeps null
    // away from the text comparison.
    if (a == nullptr || b == nullptr)
        return a == b;
    return Ulv::compareWide(a, b) == 0;
}

// A connection of definition with the points measured after the move;
// appended only when its transformation could be computed.
bool connectLeap(MsrLeapConnectList& connections, const MsrLeapDef& definition, const MsrPointList& points)
{
    auto c = std::make_unique<MsrLeapConnect>();
    c->setLeapDef(&definition);
    // Index -1 names no connection, so these points stay as the instrument measured them after the
    // move.
    for (int32_t k = 0; k < points.count(); ++k)
        c->append(points.getRawPnt(k), -1);
    if (!c->computeTransformation())
        return false;
    // The list owns the connection from here on. On the failing path above, the unique pointer
    // frees it.
    connections.append(c.release());
    return true;
}

} // namespace

// ---- references of dimensions and profiles

void MsrDataModel::polyInserted(int32_t layer, int32_t index)
{
    if (m_ctProfiles && layer >= 0)
        m_ctProfiles->insertPoly(layer, index);
    if (!m_dims || layer < 0)
        return;
    for (int32_t i = 0; i < m_dims->count(); ++i) {
        MsrDim* d = const_cast<MsrDim*>(m_dims->at(i));
        if (d == nullptr)
            continue;
        // After an insertion at index 2 a reference to polyline 1 stays, while 2 becomes 3 and 3
        // becomes 4. References into other layers are untouched. Both ends of a dimension are
        // moved in one call.
        auto shift = [&](int32_t l, int32_t p) { return l == layer && p >= index ? p + 1 : p; };
        d->setReferences(
            d->layIdx1(), shift(d->layIdx1(), d->polyIdx1()), d->layIdx2(), shift(d->layIdx2(), d->polyIdx2()));
    }
}

void MsrDataModel::polyRemoved(int32_t layer, int32_t index)
{
    if (m_ctProfiles && layer >= 0)
        m_ctProfiles->removePoly(layer, index);
    if (m_dims && layer >= 0)
        m_dims->polyRemoved(layer, index);
}

void MsrDataModel::layerRemoved(int32_t layer)
{
    if (m_ctProfiles)
        m_ctProfiles->removeLayer(layer);
    if (m_dims)
        m_dims->layerRemoved(layer);
}

void MsrDataModel::layerInserted(int32_t layer, bool dimensions, bool profiles)
{
    // The caller chooses separately whether profiles and dimensions are renumbered, so a caller
    // that has already dealt with one of them can leave it out.
    if (profiles && m_ctProfiles)
        m_ctProfiles->insertLayer(layer);
    if (!dimensions || !m_dims)
        return;
    for (int32_t i = 0; i < m_dims->count(); ++i) {
        MsrDim* d = const_cast<MsrDim*>(m_dims->at(i));
        if (d == nullptr)
            continue;
        // With a layer inserted at 1, references to layer 0 stay and those to layer 1 move to 2.
        // Polyline indexes do not change, because the layers move as a whole.
        auto shift = [&](int32_t l) { return l >= layer ? l + 1 : l; };
        d->setReferences(shift(d->layIdx1()), d->polyIdx1(), shift(d->layIdx2()), d->polyIdx2());
    }
}

bool MsrDataModel::recomputeContours(MsrPoly& poly)
{
    try {
        return poly.recomputeContour();
    }
    catch (const std::exception& e) {
        // A contour panic or a fit that refuses its settings: the poly keeps
        // no contour, as after a fit that fails.
        poly.setContour(nullptr);
        // Both flags are cleared along with the contour. A poly left outdated would make
        // updateProjection find work on every call and run into the same failure again.
        poly.setContourModified(false);
        poly.setContourOutdated(false);
        m_projectionReports.push_back(std::string("Contour not rebuilt: ") + e.what());
        return false;
    }
}

void MsrDataModel::updatePolyReferences(int32_t layer, int32_t poly)
{
    // Dimensions keep their references across a refit: only profile
    // elements name contour elements.
    if (m_ctProfiles)
        m_ctProfiles->updatePoly(layer, poly);
}

void MsrDataModel::removeEmptyProfiles()
{
    if (m_ctProfiles)
        m_ctProfiles->removeEmptyProfiles();
}

// ---- layers, pens, queries

MsrLayer* MsrDataModel::findLayer(const char16_t* name) const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        MsrLayer* layer = &(*m_layers)[i];
        if (sameWide(layer->objectName(), name))
            return layer;
    }
    return nullptr;
}

bool MsrDataModel::findParallelLayer(const Ulv::Trf3& t, int32_t& index) const
{
    Ulv::Trf3 inverse;
    if (!MsrLayer::isUsablePlane(t) || !t.invert(inverse))
        return false;
    // The inverse leads from the plane back to model coordinates, so its third column is the
    // direction of the plane's normal in the model. A layer's normal is read from the third row of
    // its own forward transformation instead.
    Ulv::Vec3 n(inverse.m[0][2], inverse.m[1][2], inverse.m[2][2]);
    n.normalize();
    // The score is the cosine of the angle between the normals, without its sign, so opposite
    // normals match as well. Starting at 0.1 admits angles up to about 84 degrees: the result is
    // the layer closest to parallel, not necessarily a parallel one. Of equal scores the first
    // layer wins, and index stays untouched when none is found.
    double best = 0.1;
    bool found = false;
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const Ulv::Trf3& p = (*m_layers)[i].planeTransformation();
        const double score = std::fabs(n.dot(Ulv::Vec3(p.m[2][0], p.m[2][1], p.m[2][2])));
        if (score > best) {
            best = score;
            index = i;
            found = true;
        }
    }
    return found;
}

void MsrDataModel::setCurrentPen(const MsrPen& pen)
{
    int32_t found = -1;
    // An equal pen already in the list is used again, so repeated changes between the same pens do
    // not lengthen it.
    for (int32_t i = 0; i < m_pens->count() && found < 0; ++i)
        if ((*m_pens)[i].isEqual(pen))
            found = i;
    if (found < 0) {
        m_pens->add(pen);
        found = m_pens->count() - 1;
    }
    m_penIdx = static_cast<int16_t>(found);
    if (m_layers->count() == 0)
        return;
    MsrLayer& last = (*m_layers)[m_layers->count() - 1];
    // Only a last polyline without points takes the new pen. One that has points was measured with
    // its own pen and keeps it. In an empty layer the index is -1, and the code counts on a null
    // answer.
    MsrPoly* poly = last.polyAt(last.count() - 1);
    if (poly != nullptr && poly->count() == 0)
        poly->setPen(&(*m_pens)[found]);
}

bool MsrDataModel::leapConnect(int16_t definition, const MsrPointList& points)
{
    if (definition < 0 || definition >= m_leapDefs->count())
        throw Ulv::IndexOutOfBoundsException("MsrDataModel::leapConnect");
    // On success the new connection is the last one in the list, and deviceToModel applies it to
    // the points measured from then on. If the transformation cannot be computed, the model stays
    // as it was.
    if (!connectLeap(*m_leapConns, (*m_leapDefs)[definition], points))
        return false;
    m_changed = true;
    return true;
}

void MsrDataModel::setSurveyData(std::unique_ptr<MsrSurvey> data)
{
    setSurvey(std::move(data));
    markChanged();
}

void MsrDataModel::adoptAttrList(std::unique_ptr<MsrAttrList> list)
{
    // Takes over the given object, where setAttrList makes a copy. Null removes the list, and the
    // change flag is not set.
    m_attrList.reset(list.release());
}

bool MsrDataModel::hasModifiedContours() const
{
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k)
            if (const MsrPoly* p = layer.polyAt(k); p && p->isContourModified())
                return true;
    }
    return false;
}

// ---- settings with undo

namespace {

// Side 1 and side 2 are the two offset directions, coded as in the stored OffDir; any other number
// means no offset.
MsrPoly::OffsetDir sideOf(int32_t side)
{
    return side == 1 ? MsrPoly::OffsetFirst : side == 2 ? MsrPoly::OffsetSecond : MsrPoly::OffsetNone;
}

} // namespace

void MsrDataModel::updatePoly(MsrLayer& layer, int32_t k)
{
    if (MsrPoly* p = layer.polyAt(k))
        recomputeContours(*p);
    // Comes after the refit, because profile elements name elements of the contour that has just
    // been replaced. It also runs when the refit failed.
    updatePolyReferences(layer.indexInList(), k);
}

bool MsrDataModel::compensateLayer(MsrLayer& layer, int32_t side)
{
    for (int32_t k = 0; k < layer.count(); ++k) {
        MsrPoly* p = layer.polyAt(k);
        if (p == nullptr)
            continue;
        // Only a polyline whose side really differs is marked outdated and counted as a change,
        // but the refit and the update of references run for each one.
        if (p->offsetDir() != sideOf(side)) {
            p->setOffsetDir(sideOf(side));
            p->setContourOutdated(true);
            markChanged();
        }
        updatePoly(layer, k);
    }
    // Returning true tells the undo step to stay; a false result lets the caller's step be
    // dropped.
    return true;
}

bool MsrDataModel::tolerateLayer(MsrLayer& layer, double tolerance)
{
    for (int32_t k = 0; k < layer.count(); ++k) {
        MsrPoly* p = layer.polyAt(k);
        if (p == nullptr)
            continue;
        p->setInterpTol(tolerance);
        markChanged();
        p->setContourOutdated(true);
        updatePoly(layer, k);
    }
    return true;
}

int32_t MsrDataModel::polyTotal() const
{
    int32_t total = 0;
    for (int32_t i = 0; i < m_layers->count(); ++i)
        total += (*m_layers)[i].count();
    return total;
}

void MsrDataModel::setCompensation(int32_t side, bool applyToAll)
{
    const int32_t before = m_offDir;
    // Without applyToAll only the default and the last polyline change, and no undo step is made.
    // With applyToAll but no layers, just the default changes.
    if (!applyToAll || m_layers->count() == 0) {
        setOffsetDirection(side);
        if (!applyToAll)
            m_layers->setLastPolyCompensation(m_offDir);
    }
    else {
        // The default changes inside the step, so that undo restores it too.
        m_undo.runRangeStep(*this, 0, m_layers->count() - 1, [&] {
            setOffsetDirection(side);
            for (int32_t i = 0; i < m_layers->count(); ++i)
                compensateLayer((*m_layers)[i], m_offDir);
            // Layers without any polyline leave nothing worth undoing, so the step is dropped.
            return polyTotal() > 0;
        });
        // A dropped step leaves the new default.
        setOffsetDirection(side);
    }
    if (before != m_offDir)
        m_changed = true;
}

void MsrDataModel::setLayerCompensation(MsrLayer& layer, int32_t side)
{
    // A layer that does not belong to this model's list gets index -1 and is left alone, because
    // the undo step records layers by their index in that list. The other setters for a layer or a
    // polyline use the same test.
    const int32_t index = layer.parentList() == m_layers.get() ? layer.indexInList() : -1;
    if (index < 0 || layer.count() == 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] { return compensateLayer(layer, side); });
}

void MsrDataModel::setPolyCompensation(MsrPoly& poly, int32_t side)
{
    // The polyline knows its parent only by a more general type. A null or foreign parent fails
    // the cast or the list test, and nothing is changed.
    auto* layer = dynamic_cast<MsrLayer*>(poly.parentLayer());
    const int32_t index = layer && layer->parentList() == m_layers.get() ? layer->indexInList() : -1;
    if (index < 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] {
        if (poly.offsetDir() != sideOf(side)) {
            poly.setOffsetDir(sideOf(side));
            poly.setContourOutdated(true);
            markChanged();
        }
        // updatePoly needs the polyline's position, which it does not know itself, so it is found
        // by comparing addresses.
        for (int32_t k = 0; k < layer->count(); ++k)
            if (layer->polyAt(k) == &poly)
                updatePoly(*layer, k);
        return true;
    });
}

void MsrDataModel::setTolerance(double tolerance)
{
    // A tolerance the fit cannot take is refused before anything changes:
    // stored as the default, it would make every new polyline throw.
    if (!MsrPoly::isUsableTolerance(tolerance))
        return;
    // Taken before the default is changed. A new default alone is enough to keep the undo step,
    // even when the layers hold no polylines.
    const bool differs = !Ulv::exactlyEqual(tolerance, m_interpTol);
    if (m_layers->count() == 0) {
        m_interpTol = tolerance;
        return;
    }
    // The default changes inside the step, so that undo restores it too.
    m_undo.runRangeStep(*this, 0, m_layers->count() - 1, [&] {
        m_interpTol = tolerance;
        for (int32_t i = 0; i < m_layers->count(); ++i)
            tolerateLayer((*m_layers)[i], tolerance);
        return differs || polyTotal() > 0;
    });
    // Set again because a dropped step may have taken the default back with it.
    m_interpTol = tolerance;
}

void MsrDataModel::setLayerTolerance(MsrLayer& layer, double tolerance)
{
    if (!MsrPoly::isUsableTolerance(tolerance))
        return;
    const int32_t index = layer.parentList() == m_layers.get() ? layer.indexInList() : -1;
    if (index < 0 || layer.count() == 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] { return tolerateLayer(layer, tolerance); });
}

void MsrDataModel::setPolyTolerance(MsrPoly& poly, double tolerance)
{
    if (!MsrPoly::isUsableTolerance(tolerance))
        return;
    auto* layer = dynamic_cast<MsrLayer*>(poly.parentLayer());
    const int32_t index = layer && layer->parentList() == m_layers.get() ? layer->indexInList() : -1;
    if (index < 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] {
        poly.setInterpTol(tolerance);
        markChanged();
        poly.setContourOutdated(true);
        for (int32_t k = 0; k < layer->count(); ++k)
            if (layer->polyAt(k) == &poly)
                updatePoly(*layer, k);
        return true;
    });
}

void MsrDataModel::setColor(uint32_t colour)
{
    if (m_layers->count() == 0)
        return;
    m_undo.runRangeStep(*this, 0, m_layers->count() - 1, [&] {
        bool changed = false;
        for (int32_t i = 0; i < m_layers->count(); ++i)
            changed = (*m_layers)[i].setColor(colour) || changed;
        return changed;
    });
}

void MsrDataModel::setLayerColor(MsrLayer& layer, uint32_t colour)
{
    const int32_t index = layer.parentList() == m_layers.get() ? layer.indexInList() : -1;
    if (index < 0 || layer.count() == 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] { return layer.setColor(colour); });
}

namespace {

// A colour asked of a poly or element: "not set" is stored as a colour of its own.
uint32_t ownColour(uint32_t colour)
{
    return colour == MsrPoly::kNoColour ? 0x81010101u : colour;
}

} // namespace

void MsrDataModel::setPolyColor(MsrPoly& poly, uint32_t colour)
{
    auto* layer = dynamic_cast<MsrLayer*>(poly.parentLayer());
    const int32_t index = layer && layer->parentList() == m_layers.get() ? layer->indexInList() : -1;
    if (index < 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] {
        const uint32_t stored = ownColour(colour);
        bool changed = poly.color() != stored;
        poly.setColor(stored);
        if (Ulv::Contour* c = poly.contour())
            changed = c->resetColors() || changed;
        return changed;
    });
}

void MsrDataModel::setElemColor(MsrPoly& poly, const Ulv::ElemList::Iterator& position, uint32_t colour)
{
    auto* layer = dynamic_cast<MsrLayer*>(poly.parentLayer());
    const int32_t index = layer && layer->parentList() == m_layers.get() ? layer->indexInList() : -1;
    if (index < 0)
        return;
    m_undo.runStep(*this, index, MsrUndo::LayersChanged, [&] {
        Ulv::Contour* c = poly.contour();
        // The position may come from a contour that has since been replaced by a refit. The
        // contour is asked first, before the position is dereferenced.
        if (c == nullptr || !c->holds(position))
            return false;
        const auto stored = static_cast<int32_t>(ownColour(colour));
        if (position->get() != nullptr && position->get()->color() == stored)
            return false;
        if (!c->setElemColor(position, stored))
            return false;
        // An element colour is a manual change to the fitted contour, so the polyline then shows
        // up in hasModifiedContours.
        poly.setContourModified(true);
        return true;
    });
}

// ---- the road of a measured point

void MsrDataModel::newContourInLastLayer(bool contourOnly)
{
    if (m_layers->count() > 0)
        newPoly((*m_layers)[m_layers->count() - 1], contourOnly);
}

MsrPoly* MsrDataModel::newPoly(MsrLayer& layer, bool contourOnly)
{
    // This closes the last polyline of the last layer, which need not lie in the layer passed in.
    // The ended mark below is removed in the given layer.
    closeLastPoly();
    // Followed by another, the polyline no longer needs the mark that it was ended.
    if (MsrPoly* before = layer.polyAt(layer.count() - 1))
        before->setEnded(false);
    // The stored index can lie outside the list, for instance at 0 with no pens, and the new
    // polyline then starts without a pen.
    const MsrPen* pen = m_penIdx >= 0 && m_penIdx < m_pens->count() ? &(*m_pens)[m_penIdx] : nullptr;
    return layer.addPoly(pen, m_offDir, m_interpTol, m_interpTangent, m_maxArcRad, m_offLimAng, false, contourOnly);
}

// The outline being measured is by definition the last polyline of the last layer, whatever the
// other layers hold. The result is null without layers or when that slot is empty.
MsrPoly* MsrDataModel::currentContour()
{
    if (m_layers->count() == 0)
        return nullptr;
    MsrLayer& last = (*m_layers)[m_layers->count() - 1];
    return last.polyAt(last.count() - 1);
}

bool MsrDataModel::closeLastPoly()
{
    MsrPoly* poly = currentContour();
    if (poly == nullptr)
        return false;
    // An outline closed by a save stays closed and merely loses the mark: it now counts as
    // finished, and further points no longer open it. The method then returns false, since there
    // was nothing left to close.
    if (poly->isClosedBySave()) {
        poly->setClosedBySave(false);
        m_changed = true;
    }
    if (!m_curClosed || poly->isClosed())
        return false;
    poly->setClosed(true);
    recomputeContours(*poly);
    return true;
}

bool MsrDataModel::closeLastPolyForSave()
{
    MsrPoly* poly = currentContour();
    if (!m_curClosed || poly == nullptr || poly->isClosed())
        return false;
    // The contour is brought up to date first, so that the question whether the outline is already
    // closed is answered for the present points.
    if (poly->isContourOutdated())
        recomputeContours(*poly);
    // An outline whose last point came back onto its first is the templater's closed outline;
    // its flag is set as for any other, so that the file holds what it always held.
    const bool wasOpen = !poly->isOutlineClosed();
    poly->setClosed(true);
    poly->setClosedBySave(wasOpen);
    // Closing changes the outline, so the contour is fitted again even if it was rebuilt just
    // above.
    recomputeContours(*poly);
    return true;
}

bool MsrDataModel::endCurrentContourForSave()
{
    // An empty last polyline is the trace of a "new contour" without a point yet. Once it is
    // removed, the polyline before it becomes the last, and the mark keeps the information that it
    // was ended. newPoly takes the mark off again.
    if (m_layers->count() == 0 || !(*m_layers)[m_layers->count() - 1].removeEmptyLastPoly())
        return false;
    if (MsrPoly* poly = currentContour())
        poly->setEnded(true);
    return true;
}

void MsrDataModel::addPoint(const Ulv::Vec3& point, MsrLayer& layer)
{
    // The index of the newest connection is stored with the point, and it is -1 while there is
    // none. It has to match the connection that deviceToModel applies, which is also the last.
    // Without a polyline in the layer the point is dropped silently.
    if (MsrPoly* poly = layer.polyAt(layer.count() - 1))
        appendPoint(*poly, layer, deviceToModel(point), m_leapConns->count() - 1);
}

double MsrDataModel::closingReach(const MsrPen* pen)
{
    // A radius of 1.5 gives a reach of 2.0, 2.5 stays 2.5 and 5 is cut to 3.0. A missing pen or a
    // radius that is not finite gives 3.0.
    const double radius = pen != nullptr && std::isfinite(pen->rad()) ? pen->rad() : kClosingReachMost;
    return std::clamp(radius, kClosingReachLeast, kClosingReachMost);
}

bool MsrDataModel::addPress(const Ulv::Vec3& point, MsrLayer& layer)
{
    MsrPoly* poly = layer.polyAt(layer.count() - 1);
    if (poly == nullptr)
        return false;
    // Moved into model coordinates before any distance is taken, because the stored points are in
    // those coordinates.
    const Ulv::Vec3 p = deviceToModel(point);
    const int32_t n = poly->count();
    // An outline of three corners at least (two of them away from the first one), which has left
    // its first corner and comes back to it.
    if (n >= 3 && !poly->isContourOnly() && poly->hasPoint(0) && poly->hasPoint(n - 1)) {
        const double reach = closingReach(poly->pen());
        const Ulv::Vec3 first = poly->getRawPnt(0);
        int32_t away = 0;
        for (int32_t i = 1; i < n && away < 2; ++i)
            if (poly->hasPoint(i) && poly->getRawPnt(i).distance(first) > reach)
                ++away;
        // Take a reach of 2 and corners (0,0,0), (100,0,0) and (100,50,0). A press at (0.5,0,0)
        // finds two corners away, lies 0.5 from the first and follows a distant corner, so it
        // closes the outline. Pressing there once more does not close it again, because the last
        // point now lies on the first.
        if (away >= 2 && p.distance(first) <= reach && poly->getRawPnt(n - 1).distance(first) > reach) {
            // The first corner again, as it was measured (its leap too, so that every later
            // compensation of the two gives one point): the outline closes without a step.
            appendPoint(*poly, layer, first, (*poly)[0].leapIndex());
            // True reports that the press closed the outline. Only the point is added here; the
            // closed flag is not set.
            return true;
        }
    }
    appendPoint(*poly, layer, p, m_leapConns->count() - 1);
    return false;
}

void MsrDataModel::appendPoint(MsrPoly& poly, MsrLayer& layer, const Ulv::Vec3& point, int32_t leapIndex)
{
    // The save closed it for the file only: the templater goes on with the open outline, which
    // the next save or closing press closes again.
    if (poly.isClosedBySave())
        poly.setClosed(false);
    poly.append(point, leapIndex);
    // No contour is fitted at this point. The layer is told of the change, and the plane and the
    // contour follow with a later updateProjection.
    layer.markPointChange();
    m_changed = true;
}

Ulv::Vec3 MsrDataModel::deviceToModel(const Ulv::Vec3& point) const
{
    Ulv::Vec3 p = point;
    // Only the last connection is applied, so its transformation alone has to lead into model
    // coordinates. If it cannot be computed, the point is taken over unmoved.
    if (m_leapConns->count() > 0) {
        Ulv::Trf3 t;
        if (leapTransformation(m_leapConns->count() - 1, t))
            t.apply(p);
    }
    return p;
}

bool MsrDataModel::updateProjection()
{
    m_projectionReports.clear();
    const int32_t n = m_layers->count();
    if (n == 0)
        return false;
    const MsrLayer& first = (*m_layers)[0];
    bool work = false;
    // Looks for a reason to project at all and stops at the first, so that a call with nothing
    // changed costs little and returns false.
    for (int32_t i = 0; i < n && !work; ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count() && !work; ++k)
            if (const MsrPoly* p = layer.polyAt(k); p && p->isContourOutdated())
                work = true;
        // With a single plane, a dirty layer other than the first counts only in PlaneMode2;
        // otherwise the first layer alone settles the plane. With separate planes every dirty
        // layer counts.
        const bool counts = i == 0 || !m_singlePlane || first.planeMode() == PlaneMode2;
        if (layer.isProjectionDirty() && counts)
            work = true;
    }
    if (!work)
        return false;
    // Stays empty for a single plane, where no choice between layers is made.
    std::vector<bool> dirty;
    if (!m_singlePlane)
        for (int32_t i = 0; i < n; ++i)
            dirty.push_back((*m_layers)[i].isProjectionDirty());
    ProjectionSetting setting;
    setting.kind = first.planeMode();
    // In this mode the plane is given and not derived from points, so the first layer's
    // transformation is handed over with the mode.
    if (setting.kind == PlaneMode5)
        setting.transformation = first.planeTransformation();
    LayerProjection projection(*this, m_singlePlane, setting, LayerProjection::LayerVerticalOffset, dirty);
    const bool result = projection.apply(*this, false);
    // Put in front, so that messages which recomputeContours adds while the projection runs are
    // kept and come after the projection's own.
    m_projectionReports.insert(m_projectionReports.begin(), projection.reports().begin(), projection.reports().end());
    return result;
}

bool MsrDataModel::removeLayer(int32_t index)
{
    if (index < 0 || index >= m_layers->count())
        return false;
    int32_t kind = ProjectNoChange;
    bool verticalOffset = true;
    if (m_singlePlane) {
        // Read before the removal, because the first layer carries the common plane's settings and
        // may be the very one that goes.
        const MsrLayer& first = (*m_layers)[0];
        verticalOffset = first.applyVerticalOffsetToPlane();
        const int32_t k = first.planeMode();
        // In PlaneMode2 removing any layer calls for a new common plane. In modes 0, 1, 3 and 4
        // only the loss of the first layer does. For example, in mode 3 removing layer 0 projects
        // again with mode 3, while removing layer 1 goes on to updateProjection.
        if (k == PlaneMode2)
            kind = PlaneMode2;
        else if (index == 0 && (k == PlaneMode0 || k == PlaneMode1 || k == PlaneMode3 || k == PlaneMode4))
            kind = k;
    }
    m_layers->remove(index);
    m_changed = true;
    m_projectionReports.clear();
    if (kind == ProjectNoChange) {
        updateProjection();
        return true;
    }
    ProjectionSetting setting;
    setting.kind = kind;
    LayerProjection projection(*this, m_singlePlane, setting,
        verticalOffset ? LayerProjection::ApplyVerticalOffset : LayerProjection::NoVerticalOffset, {});
    // The new first layer does not carry the old settings by itself, so the mode and the vertical
    // offset saved above are passed in.
    projection.apply(*this, true);
    m_projectionReports = projection.reports();
    return true;
}

bool MsrDataModel::getExtents(const MsrDisplay2::Options& options, double size, Ulv::Rect_Ax& box) const
{
    box.clear();
    const Ulv::Trf3& view = options.orientation;
    auto include = [&](Ulv::Vec3 p) {
        // Tested before the view is applied, so that an undefined origin cannot reach the box.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return;
        view.apply(p);
        box.extend(p);
    };
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        // With a single plane all layers share one origin, so only the first layer adds it; a
        // layer without points or contour adds none.
        if (options.displayOrigin && (!m_singlePlane || i == 0)) {
            bool content = false;
            for (int32_t k = 0; k < layer.count() && !content; ++k) {
                const MsrPoly* p = layer.polyAt(k);
                content = p && (p->count() > 0 || (p->contour() && !p->contour()->isEmpty()));
            }
            Ulv::Vec3 origin;
            if (content && layer.getOrigin(origin))
                include(origin);
        }
        for (int32_t k = 0; k < layer.count(); ++k)
            if (const MsrPoly* p = layer.polyAt(k))
                extendPolyBox(layer, *p, view, size, box);
    }
    // A negative or outdated number shows no leap definition and is passed over without an error.
    if (options.shownLeapDef >= 0 && options.shownLeapDef < m_leapDefs->count()) {
        const MsrLeapDef& def = (*m_leapDefs)[options.shownLeapDef];
        for (int32_t k = 0; k < def.count(); ++k) {
            Ulv::Vec3 p = def.getPnt(k);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                continue;
            view.apply(p);
            box.extend(p);
        }
    }
    if (options.displayMchOrigin)
        include(Ulv::Vec3(0, 0, 0));
    return box.valid;
}

// ---- layer name and colour, dimension scale

void MsrDataModel::renameLayer(MsrLayer& layer, const char16_t* name)
{
    // Giving a layer the name it already has makes no undo step and no change.
    if (layer.parentList() != m_layers.get() || sameWide(layer.objectName(), name))
        return;
    const int32_t index = layer.indexInList();
    if (index < 0)
        return;
    // The step has to begin before the name changes, so that it records the old state. If setName
    // throws, the step is taken back and the exception passes on, leaving no open step behind.
    m_undo.beginStep(*this, index, MsrUndo::LayersChanged);
    try {
        layer.setName(name);
    }
    catch (...) {
        m_undo.revertStep();
        throw;
    }
    m_changed = true;
    m_undo.commitStep();
}

void MsrDataModel::setLayerNameAndColor(MsrLayer& layer, const char16_t* name, uint32_t colour)
{
    const int32_t index = layer.parentList() == m_layers.get() ? layer.indexInList() : -1;
    if (index < 0)
        return;
    // Name and colour share one step, so a single undo restores both. If the colour fails after
    // the name was set, the revert takes back the name as well.
    m_undo.beginStep(*this, index, MsrUndo::LayersChanged);
    try {
        layer.setName(name);
        layer.setColor(colour);
    }
    catch (...) {
        m_undo.revertStep();
        throw;
    }
    m_changed = true;
    m_undo.commitStep();
}

double MsrDataModel::dimensionScale() const
{
    Ulv::Rect_Ax box;
    const Ulv::Trf3 identity;
    // Measured in model coordinates, with the identity in place of a view, so the scale does not
    // depend on how the drawing is turned.
    for (int32_t i = 0; i < m_layers->count(); ++i) {
        const MsrLayer& layer = (*m_layers)[i];
        for (int32_t k = 0; k < layer.count(); ++k)
            if (const MsrPoly* p = layer.polyAt(k))
                extendPolyBox(layer, *p, identity, 0.0, box);
    }
    double d = 0.0;
    if (box.valid) {
        d = std::max({ std::fabs(box.maxCorner.x - box.minCorner.x), std::fabs(box.maxCorner.y - box.minCorner.y),
            std::fabs(box.maxCorner.z - box.minCorner.z) });
    }
    // The longest side of the box decides. A side of 600 gives 0.5, a side of 3 gives 100, and
    // anything smaller, an empty model included, stays at 100. The limit also keeps the division
    // away from zero.
    return d < 3.0 ? 100.0 : 300.0 / d;
}

} // namespace TqnSD
