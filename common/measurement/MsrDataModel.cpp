#include "measurement/MsrDataModel.h"

#include <cmath>
#include <exception>
#include <string>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrVersion.h"
#include "measurement/PersistHelpers.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

char16_t* currentVersionCopy()
{
    const std::u16string text(TqnSD::SoftwareVersion);
    return Ulv::wcsdup(text.c_str());
}

bool isZero(const Ulv::Vec3& v)
{
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

} // namespace

// ---- output tables

MsrOutputTableList::MsrOutputTableList()
    : m_tables(0)
{
}

MsrOutputTableList::MsrOutputTableList(const MsrOutputTableList& other)
    : Ulv::Persistable(other)
    , m_tables(0)
{
    for (int32_t i = 0; i < other.m_tables.count(); ++i) {
        if (const MsrOutputTable* t = other.m_tables[i])
            m_tables.add(new MsrOutputTable(*t));
    }
}

MsrOutputTableList::MsrOutputTableList(Ulv::PersistentReader& reader)
    : m_tables(reader)
{
    reader.callPostProcess();
}

MsrOutputTableList::~MsrOutputTableList()
{
    m_tables.disownElements();
    for (int32_t i = 0; i < m_tables.count(); ++i)
        delete m_tables[i];
    m_tables.clear();
}

void MsrOutputTableList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    m_tables.definePersistentFields(writer);
}

void MsrOutputTableList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    m_tables.writePersistentObject(writer);
}

void MsrOutputTableList::postProcessRead(Ulv::PersistentReader& reader)
{
    // The list deletes its tables itself, whatever ownership flag a file stored.
    m_tables.disownElements();
    if (m_tables.count() > 0)
        dropRepeatedPointers(&m_tables[0], m_tables.count());
    for (int32_t i = 0; i < m_tables.count(); ++i)
        reader.claimOwned(m_tables[i], "MsrOutputTableList");
}

const MsrOutputTable* MsrOutputTableList::get(int32_t index) const
{
    if (index < 0 || index >= m_tables.count())
        throw Ulv::IndexOutOfBoundsException("MsrOutputTableList::get");
    return m_tables[index];
}

void MsrOutputTableList::append(MsrOutputTable* table)
{
    m_tables.add(table);
}

// ---- measurement

MsrDataModel::MsrDataModel(const char16_t* machineSerialNr, int64_t date, bool alongYAxis)
    : m_serial(Ulv::wcsdup(machineSerialNr))
    , m_version(currentVersionCopy())
    , m_created(date)
    , m_modified(date)
    , m_alongY(alongYAxis)
{
    createMissingMembers();
    linkMembers();
}

MsrDataModel::MsrDataModel(const MsrDataModel& other)
    : Ulv::MainPersistable(other)
    , MsrLayerOwner(other)
    , MsrModelAccess(other)
    , m_serial(Ulv::wcsdup(other.m_serial))
    , m_version(Ulv::wcsdup(other.m_version))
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
    , m_project(Ulv::wcsdup(other.m_project))
    , m_name(Ulv::wcsdup(other.m_name))
{
    if (other.m_survey) {
        m_survey = std::make_unique<MsrSurvey>();
        if (other.m_survey->method)
            m_survey->method = other.m_survey->method->clone();
        m_survey->targetPoints = other.m_survey->targetPoints;
    }
    linkMembers();
}

// Every field is read before anything is allocated here: a read that fails
// leaves only reader storage, which the reader releases itself. Missing lists
// are created by the end-of-read step.
MsrDataModel::MsrDataModel(Ulv::PersistentReader& reader)
{
    m_name = reader.readString("Name", nullptr);
    m_project = reader.readString("Project", nullptr);
    m_serial = reader.readString("MachineSerialNr", nullptr);
    m_version = reader.readString("SoftwareVersion", nullptr);
    m_created = reader.readLong("DateCreated", 0);
    m_modified = reader.readLong("DateModified", 0);
    int32_t archiveSize = 0;
    char* archive = reader.readStringField("XmlArchive", &archiveSize);
    m_archive.adoptStored(archive, archiveSize);
    m_info = reader.readOwnedObject<MsrInfo>("Info", nullptr);
    m_attrList = reader.readOwnedObject<MsrAttrList>("AttrLst", nullptr);
    m_pens = reader.readOwnedObject<MsrPenList>("Pens", nullptr);
    m_penIdx = reader.readShort("PenIdx", 0);
    m_layers = reader.readOwnedObject<MsrLayerList>("Layer", nullptr);
    m_dims = reader.readOwnedObject<MsrDimList>("DimList", nullptr);
    m_sketches = reader.readOwnedObject<MsrSketchList>("SketchList", nullptr);
    m_ctProfiles = reader.readOwnedObject<MsrCtProfileList>("CtProfilelist", nullptr);
    m_ctLinks = reader.readOwnedObject<MsrCtLinkList>("CtObjectList", nullptr);
    m_tables = reader.readOwnedObject<MsrOutputTableList>("OutputTableList", nullptr);
    m_tube = reader.readOwnedObject<MsrTubeCheckData>("TubeCheckData", nullptr);
    m_signature = reader.readOwnedObject<MsrSignature>("Signature", nullptr);
    m_leapDefs = reader.readOwnedObject<MsrLeapDefList>("LeapDefs", nullptr);
    m_leapConns = reader.readOwnedObject<MsrLeapConnectList>("LeapConns", nullptr);
    const char offDir = reader.readByte("OffDir", 0);
    m_offDir = (offDir == 1 || offDir == 2) ? offDir : 0;
    m_interpTol = reader.readDouble("InterpTol", 0.7);
    m_interpTangent = reader.readBool("InterpTangent", false);
    m_maxArcRad = reader.readDouble("MaxArcRad", 9999.9);
    m_offLimAng = reader.readDouble("OffLimAng", 1.605702911834783);
    m_userTrf = reader.readOwnedObject<Ulv::PTrf3>("UserTrf", nullptr);
    const bool gravityStored = reader.fieldExists("GravDirX");
    m_gravity = Ulv::Vec3(
        reader.readDouble("GravDirX", 0.0), reader.readDouble("GravDirY", 0.0), reader.readDouble("GravDirZ", 1.0));
    m_singlePlane = reader.readBool("SinglePlane", true);
    if (!reader.fieldExists("SinglePlane")) {
        m_hasLegacy = true;
        m_legacy.noProjection = reader.readBool("NoProjection", false);
        m_legacy.gravPlaneMode = static_cast<signed char>(reader.readByte("GravPlaneMode", 0));
        m_legacy.planeMode = reader.readShort("PlaneMode", 0);
    }
    m_alongY = reader.readBool("AlongYAxis", false);
    m_curClosed = reader.readBool("CurClosed", true);
    m_transferred = reader.readBool("Transferred", false);
    // A writer without a gravity direction still declares the three fields and
    // leaves them zero: a zero vector is no direction.
    m_hasGravity = gravityStored && !isZero(m_gravity);
    if (gravityStored && !m_hasGravity)
        m_gravity = Ulv::Vec3(0.0, 0.0, 1.0);
}

MsrDataModel::~MsrDataModel()
{
    delete[] m_serial;
    delete[] m_version;
    delete m_info;
    delete m_attrList;
    delete m_pens;
    delete m_layers;
    delete m_dims;
    delete m_sketches;
    delete m_ctProfiles;
    delete m_ctLinks;
    delete m_tables;
    delete m_tube;
    delete m_signature;
    delete m_leapConns;
    delete m_leapDefs;
    delete m_userTrf;
    delete[] m_project;
    delete[] m_name;
    m_undo.clear();
}

void MsrDataModel::createMissingMembers()
{
    if (!m_info)
        m_info = new MsrInfo();
    if (!m_pens)
        m_pens = new MsrPenList();
    if (!m_layers)
        m_layers = new MsrLayerList();
    if (!m_dims)
        m_dims = new MsrDimList();
    if (!m_sketches)
        m_sketches = new MsrSketchList();
    if (!m_ctProfiles)
        m_ctProfiles = new MsrCtProfileList();
    if (!m_tables)
        m_tables = new MsrOutputTableList();
    if (!m_leapDefs)
        m_leapDefs = new MsrLeapDefList();
    if (!m_leapConns)
        m_leapConns = new MsrLeapConnectList();
    if (!m_userTrf)
        m_userTrf = new Ulv::PTrf3();
    if (!m_signature)
        m_signature = new MsrSignature();
}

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
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("Project");
    writer.addField<char16_t*>("MachineSerialNr");
    writer.addField<char16_t*>("SoftwareVersion");
    writer.addField<int64_t>("DateCreated");
    writer.addField<int64_t>("DateModified");
    MsrXmlArchive::defineField(writer, "XmlArchive");
    writer.addField<MsrInfo>("Info");
    writer.addField<MsrAttrList>("AttrLst");
    writer.addField<MsrPenList>("Pens");
    writer.addField<int16_t>("PenIdx");
    writer.addField<MsrLayerList>("Layer");
    writer.addField<MsrDimList>("DimList");
    writer.addField<MsrSketchList>("SketchList");
    writer.addField<MsrCtProfileList>("CtProfilelist");
    writer.addField<MsrCtLinkList>("CtObjectList");
    writer.addField<MsrOutputTableList>("OutputTableList");
    writer.addField<MsrTubeCheckData>("TubeCheckData");
    writer.addField<MsrSignature>("Signature");
    writer.addField<MsrLeapDefList>("LeapDefs");
    writer.addField<MsrLeapConnectList>("LeapConns");
    writer.addField<char>("OffDir");
    writer.addField<double>("InterpTol");
    writer.addField<bool>("InterpTangent");
    writer.addField<double>("MaxArcRad");
    writer.addField<double>("OffLimAng");
    writer.addField<Ulv::PTrf3>("UserTrf");
    writer.addField<double>("GravDirX");
    writer.addField<double>("GravDirY");
    writer.addField<double>("GravDirZ");
    writer.addField<bool>("SinglePlane");
    writer.addField<int16_t>("PlaneMode");
    writer.addField<bool>("NoProjection");
    writer.addField<char>("GravPlaneMode");
    writer.addField<bool>("AlongYAxis");
    writer.addField<bool>("CurClosed");
    writer.addField<bool>("Transferred");
}

void MsrDataModel::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", m_name);
    writer.writeString("Project", m_project);
    writer.writeString("MachineSerialNr", m_serial);
    const std::u16string version(TqnSD::SoftwareVersion);
    writer.writeString("SoftwareVersion", version.c_str());
    writer.writeLong("DateCreated", m_created);
    writer.writeLong("DateModified", m_modified);
    writer.writeObject("Info", m_info);
    writer.writeObject("AttrLst", m_attrList);
    writer.writeObject("Pens", m_pens);
    writer.writeShort("PenIdx", m_penIdx);
    writer.writeObject("Layer", m_layers);
    writer.writeObject("DimList", m_dims);
    writer.writeObject("SketchList", m_sketches);
    writer.writeObject("CtProfilelist", m_ctProfiles);
    writer.writeObject("OutputTableList", m_tables);
    writer.writeObject("TubeCheckData", m_tube);
    writer.writeObject("Signature", m_signature);
    writer.writeObject("LeapDefs", m_leapDefs);
    writer.writeObject("LeapConns", m_leapConns);
    writer.writeObject("UserTrf", m_userTrf);
    writer.writeByte("OffDir", static_cast<char>(m_offDir));
    writer.writeDouble("InterpTol", m_interpTol);
    writer.writeBool("InterpTangent", m_interpTangent);
    writer.writeDouble("MaxArcRad", m_maxArcRad);
    writer.writeDouble("OffLimAng", m_offLimAng);
    if (m_hasGravity) {
        writer.writeDouble("GravDirX", m_gravity.x);
        writer.writeDouble("GravDirY", m_gravity.y);
        writer.writeDouble("GravDirZ", m_gravity.z);
    }
    writer.writeBool("SinglePlane", m_singlePlane);
    const LegacyPlaneFields legacy = legacyPlaneFields(m_singlePlane, layerModes());
    writer.writeShort("PlaneMode", legacy.planeMode);
    writer.writeBool("NoProjection", legacy.noProjection);
    writer.writeByte("GravPlaneMode", legacy.gravPlaneMode);
    writer.writeBool("AlongYAxis", m_alongY);
    writer.writeBool("CurClosed", m_curClosed);
    writer.writeBool("Transferred", m_transferred);

    m_archive.clear();
    Tqn::XmlDocument& doc = m_archive.document();
    Tqn::xmlWriteElements(doc, Tqn::xmlAppendChild(doc, &doc, "sketchList"), m_archiveSketches);
    writeSignatureStrokes(doc, Tqn::xmlAppendChild(doc, &doc, "signature"), m_signature->strokes());
    writePayload(doc, Tqn::xmlAppendChild(doc, &doc, "preview"), m_preview);
    m_report.writeXml(doc, Tqn::xmlAppendChild(doc, &doc, "reportItemList"));
    // A survey without its reference method could not be read back.
    if (m_survey && m_survey->method)
        writeSurveyXml(doc, Tqn::xmlAppendChild(doc, &doc, "survey"), *m_survey);
    m_archive.store(writer, "XmlArchive");
}

void MsrDataModel::postProcessMain(Ulv::PersistentReader& reader)
{
    // First of all, before anything can fail: a definition that a damaged
    // stream shares between the lists gets a second owner's copy, so that the
    // destructor frees each once.
    if (m_leapDefs && m_leapConns)
        separateSharedLeapDefinitions(m_leapDefs, m_leapConns);
    createMissingMembers();
    linkMembers();
    if (m_tube) {
        m_tube->finishRead();
    }
    readArchive();
    if (m_penIdx >= m_pens->count())
        m_penIdx = static_cast<int16_t>(m_pens->count() - 1);
    if (m_penIdx < 0)
        m_penIdx = 0;
    m_layers->readCutoutInfos();
    m_ctProfiles->restoreXml();
    if (m_attrList)
        m_attrList->postProcessMain(reader);
    if (m_hasLegacy) {
        std::vector<int32_t> modes = layerModes();
        m_singlePlane = applyLegacyPlaneSettings(m_legacy, modes);
        for (int32_t i = 0; i < m_layers->count(); ++i)
            (*m_layers)[i].setPlaneMode(modes[static_cast<size_t>(i)]);
        m_hasLegacy = false;
    }
    if (m_ctLinks) {
        convertCtLinks();
        delete m_ctLinks;
        m_ctLinks = nullptr;
    }
    applyVersionConversions();
}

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
}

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
    const std::vector<int32_t> materials = links.indexesOfKind(MsrCtLinkObject::Material);
    if (!materials.empty()) {
        auto material = std::make_shared<Tqn::Material>();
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
    if (c.dropUpGravity && m_hasGravity && m_gravity.x == 0.0 && m_gravity.y == 0.0 && m_gravity.z == 1.0)
        m_hasGravity = false;
}

// ---- owner services

void MsrDataModel::markChanged()
{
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
    if (Ulv::wcsCompare(m_project, text) != 0)
        m_changed = true;
    char16_t* copy = Ulv::wcsdup(text);
    delete[] m_project;
    m_project = copy;
}

void MsrDataModel::setName(const char16_t* text)
{
    if (Ulv::wcsCompare(m_name, text) != 0)
        m_changed = true;
    char16_t* copy = Ulv::wcsdup(text);
    delete[] m_name;
    m_name = copy;
}

void MsrDataModel::setAttrList(const MsrAttrList& list)
{
    auto* copy = new MsrAttrList(list);
    delete m_attrList;
    m_attrList = copy;
}

MsrDimList& MsrDataModel::getDimList() const
{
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

MsrCtProfileList& MsrDataModel::getCtProfileList() const
{
    if (!m_ctProfiles)
        throw Ulv::NullPointerException("MsrDataModel::getCtProfileList");
    return *m_ctProfiles;
}

void MsrDataModel::setTubeCheckData(MsrTubeCheckData* data)
{
    if (data != m_tube)
        delete m_tube;
    m_tube = data;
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
    if (m_attrList) {
        m_attrList->setChanged(false);
        m_attrList->definitions().setChanged(false);
    }
}

bool MsrDataModel::isChangedWithAttributes() const
{
    return m_changed || (m_attrList && (m_attrList->isChanged() || m_attrList->definitions().isChanged()));
}

// ---- queries

bool MsrDataModel::namesAreAscii() const
{
    auto ascii = [](const char16_t* text) {
        for (const char16_t* p = text; p && *p; ++p) {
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
            if (!(m_userTrf->m[r][c] == identity.m[r][c]))
                return true;
        }
    }
    return false;
}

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

} // namespace TqnSD
