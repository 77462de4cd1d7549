#include "measurement/doors/Opening.h"

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorFields.h"

namespace TqnSD {

using DoorFields::readByteValue;
using DoorFields::readText;
using DoorFields::toByte;

namespace {

MsrDataModel* newEmptyModel()
{
    return new MsrDataModel(nullptr, 0, false);
}

} // namespace

// ---------------------------------------------------------------- layer access

int32_t doorLayerObjectCount(const MsrDataModel& model, int32_t layer)
{
    if (layer < 0 || layer >= model.layerCount())
        return 0;
    try {
        return model.objectCount(layer);
    }
    catch (const Ulv::IllegalStateException&) {
        return 0; // an empty slot of a damaged file
    }
}

const MsrPoly* doorLayerObject(const MsrDataModel& model, int32_t layer, int32_t index)
{
    if (index < 0 || index >= doorLayerObjectCount(model, layer))
        return nullptr;
    return model.poly(layer, index);
}

// ---------------------------------------------------------------- Opening

Opening::Opening()
    : m_model(newEmptyModel())
    , m_placement(new DoorPlacement)
{
}

Opening::Opening(const Opening& other)
    : Ulv::MainPersistable(other)
    , m_name(other.m_name)
    , m_templateName(other.m_templateName)
    , m_state(other.m_state)
    , m_failed(other.m_failed)
    , m_ncExported(other.m_ncExported)
    , m_model(other.m_model)
    , m_forcedOpening(other.m_forcedOpening)
    , m_forcedLock(other.m_forcedLock)
    , m_forcedHinge(other.m_forcedHinge)
    , m_msrCorner(other.m_msrCorner)
    , m_msrFrameCheck(other.m_msrFrameCheck)
    , m_frameCheckTolerance(other.m_frameCheckTolerance)
    , m_frameCheckPoints(other.m_frameCheckPoints)
    , m_style(other.m_style)
    , m_thickness(other.m_thickness)
    , m_remark(other.m_remark)
    , m_position(other.m_position)
    , m_userPosition(other.m_userPosition)
    , m_msrDateTime(other.m_msrDateTime)
    , m_storedPlaneTrf(other.m_storedPlaneTrf)
    , m_placement(other.m_placement)
    , m_production(other.m_production)
    , m_trfPointsOnLoad(other.m_trfPointsOnLoad)
    , m_changed(other.m_changed)
{
    if (!m_model)
        m_model.reset(newEmptyModel());
    if (!m_placement)
        m_placement.reset(new DoorPlacement);
}

// Reads only: what a file left out is made by the post-read step, so that a
// stream that breaks later leaves nothing of ours behind.
Opening::Opening(Ulv::PersistentReader& reader)
{
    m_name = readText(reader, "Name");
    m_templateName = readText(reader, "TemplateName");
    m_state = readByteValue(reader, "State", 0);
    m_failed = reader.readBool("Failed", false);
    m_ncExported = reader.readBool("NcExported", false);
    m_model = reader.readOwned<MsrDataModel>("Model", nullptr);
    m_forcedOpening = reader.readInt("ForcedOpeningPntReq", -1);
    m_forcedLock = reader.readInt("ForcedLockPntReq", -1);
    m_forcedHinge = reader.readInt("ForcedHingePntReq", -1);
    m_msrCorner = readByteValue(reader, "MsrCorner", 2);
    m_msrFrameCheck = readByteValue(reader, "MsrFrameCheck", 0);
    m_frameCheckTolerance = reader.readDouble("FrameCheckTolerance", 5.0);
    m_frameCheckPoints.takeFrom(reader, "FrameCheckPoints");
    m_style = readText(reader, "Style");
    m_thickness = readText(reader, "Thickness");
    m_remark = readText(reader, "Remark");
    m_position = reader.readShort("Position", 1);
    m_userPosition = reader.fieldExists("UserPosition") ? reader.readShort("UserPosition", 0)
                                                        : userPositionFromPosition(m_position);
    m_msrDateTime = reader.readLong("MsrDateTime", 0);
    m_storedPlaneTrf = reader.readBool("StoredPlaneTrf", false);
    m_placement = reader.readOwned<DoorPlacement>("Placement", nullptr);
    m_production = reader.readOwned<OpeningProduction>("Production", nullptr);
    m_trfPointsOnLoad = reader.readBool("TrfPointsOnLoad", true);
    reader.callPostProcess();
}

Opening::~Opening() = default;

int32_t Opening::userPositionFromPosition(int32_t position)
{
    if (position == 1)
        return 0;
    if (position == 0)
        return 1;
    return 2;
}

void Opening::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<char16_t*>("TemplateName");
    writer.addField<char>("State");
    writer.addField<bool>("Failed");
    writer.addField<bool>("NcExported");
    writer.addField<MsrDataModel>("Model");
    writer.addField<int32_t>("ForcedOpeningPntReq");
    writer.addField<int32_t>("ForcedLockPntReq");
    writer.addField<int32_t>("ForcedHingePntReq");
    writer.addField<char>("MsrCorner");
    writer.addField<char>("MsrFrameCheck");
    writer.addField<double>("FrameCheckTolerance");
    DoorOwnedArray<Ulv::PVec3>::declare(writer, "FrameCheckPoints");
    writer.addField<char16_t*>("Style");
    writer.addField<char16_t*>("Thickness");
    writer.addField<char16_t*>("Remark");
    writer.addField<int16_t>("Position");
    writer.addField<int16_t>("UserPosition");
    writer.addField<int64_t>("MsrDateTime");
    writer.addField<bool>("StoredPlaneTrf");
    writer.addField<DoorPlacement>("Placement");
    writer.addField<OpeningProduction>("Production");
    writer.addField<bool>("TrfPointsOnLoad");
}

void Opening::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", m_name.get());
    writer.writeString("TemplateName", m_templateName.get());
    writer.writeByte("State", toByte(m_state));
    writer.writeBool("Failed", m_failed);
    writer.writeBool("NcExported", m_ncExported);
    writer.writeObject("Model", &model());
    writer.writeInt("ForcedOpeningPntReq", m_forcedOpening);
    writer.writeInt("ForcedLockPntReq", m_forcedLock);
    writer.writeInt("ForcedHingePntReq", m_forcedHinge);
    writer.writeByte("MsrCorner", toByte(m_msrCorner));
    writer.writeByte("MsrFrameCheck", toByte(m_msrFrameCheck));
    writer.writeDouble("FrameCheckTolerance", m_frameCheckTolerance);
    m_frameCheckPoints.write(writer, "FrameCheckPoints");
    writer.writeString("Style", m_style.get());
    writer.writeString("Thickness", m_thickness.get());
    writer.writeString("Remark", m_remark.get());
    writer.writeShort("Position", static_cast<int16_t>(m_position));
    writer.writeShort("UserPosition", static_cast<int16_t>(m_userPosition));
    writer.writeLong("MsrDateTime", m_msrDateTime);
    writer.writeBool("StoredPlaneTrf", m_storedPlaneTrf);
    writer.writeObject("Placement", &placement());
    writer.writeObject("Production", m_production.get());
    writer.writeBool("TrfPointsOnLoad", m_trfPointsOnLoad);
}

void Opening::postProcessRead(Ulv::PersistentReader& reader)
{
    m_frameCheckPoints.settleAfterRead();
    for (int32_t i = 0; i < m_frameCheckPoints.count(); ++i)
        reader.claimOwned(m_frameCheckPoints.at(i), "Opening");
}

void Opening::postProcessMain(Ulv::PersistentReader& reader)
{
    if (!m_placement)
        m_placement.reset(new DoorPlacement);
    if (m_production)
        m_production->handDownMachineName();
    if (m_model)
        m_model->postProcessMain(reader);
    else
        m_model.reset(newEmptyModel());
}

MsrDataModel& Opening::model()
{
    if (!m_model)
        m_model.reset(newEmptyModel());
    return *m_model;
}

const MsrDataModel& Opening::model() const
{
    if (!m_model)
        m_model.reset(newEmptyModel());
    return *m_model;
}

void Opening::setModel(MsrDataModel* model)
{
    m_model.reset(model);
}

bool Opening::isChanged() const
{
    const MsrDataModel& m = model();
    return m_changed || m.isChanged() || m.info().isChanged();
}

void Opening::clearChanged()
{
    m_changed = false;
    MsrDataModel& m = model();
    m.setChanged(false);
    m.info().clearChanged();
}

void Opening::setName(const char16_t* name)
{
    DoorText text(name);
    if (!(text == m_name))
        markEdited();
    m_name = std::move(text);
}

std::vector<Ulv::Vec3> Opening::frameCheckPoints() const
{
    std::vector<Ulv::Vec3> out;
    out.reserve(static_cast<size_t>(m_frameCheckPoints.count()));
    for (int32_t i = 0; i < m_frameCheckPoints.count(); ++i)
        out.push_back(*m_frameCheckPoints.at(i));
    return out;
}

void Opening::appendFrameCheckPoint(const Ulv::Vec3& p)
{
    m_frameCheckPoints.append(new Ulv::PVec3(p));
}

OpeningPointInput Opening::pointInput() const
{
    OpeningPointInput in;
    in.kind = kind();
    in.forcedOpening = m_forcedOpening;
    in.forcedHinge = m_forcedHinge;
    in.forcedLock = m_forcedLock;
    in.msrCorner = m_msrCorner;
    if (const OpeningHinge* h = hinges()) {
        in.hingeMsr = h->msr;
        in.hingeQty = h->qty;
    }
    if (const OpeningLock* l = locks()) {
        in.lockMsr = l->msr;
        in.lockQty = l->qty;
    }
    return in;
}

const MsrPoly* Opening::firstObject(int32_t layer) const
{
    return doorLayerObject(model(), layer, 0);
}

int32_t Opening::objectCount(int32_t layer) const
{
    return doorLayerObjectCount(model(), layer);
}

bool Opening::isMeasurementComplete() const
{
    if (kind() == OpeningKind::FreeForm)
        return true;
    const MsrDataModel& m = model();
    if (const MsrLayer* fixed = m.layers().findFixedOpening(); fixed != nullptr && fixed->count() > 0) {
        try {
            if ((*fixed)[0].contour() != nullptr)
                return true;
        }
        catch (const Ulv::IllegalStateException&) {
            // an empty slot of a damaged file: no fixed contour
        }
    }
    const MsrPoly* contour = firstObject(OpeningLayerContour);
    if ((contour ? contour->count() : 0) < requiredOpeningPoints())
        return false;
    if (objectCount(OpeningLayerHinges) < requiredHingePoints())
        return false;
    return objectCount(OpeningLayerLocks) >= requiredLockPoints();
}

// ---------------------------------------------------------------- kinds without a leaf

int32_t LeaflessOpening::requiredOpeningPoints() const
{
    return TqnSD::requiredOpeningPoints(pointInput());
}

int32_t LeaflessOpening::requiredHingePoints() const
{
    return TqnSD::requiredHingePoints(pointInput());
}

int32_t LeaflessOpening::requiredLockPoints() const
{
    return TqnSD::requiredLockPoints(pointInput());
}

const Ulv::FieldTable<OpeningPrehung>& OpeningPrehung::fields()
{
    static const Ulv::FieldTable<OpeningPrehung> table
        = DoorFields::DoorTable<OpeningPrehung>()
              .value("Width", &OpeningPrehung::m_width, 0.0)
              .value("Height", &OpeningPrehung::m_height, 0.0)
              .text<&OpeningPrehung::m_jambSize, "JambSize">()
              .byte<&OpeningPrehung::m_handing, "Handing", kDoorCodeUnstated>();
    return table;
}

OpeningPrehung::OpeningPrehung(Ulv::PersistentReader& reader)
    : LeaflessOpening(reader)
{
    fields().read(reader, *this);
}

void OpeningPrehung::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    Opening::definePersistentFields(writer);
    fields().define(writer);
}

void OpeningPrehung::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    Opening::writePersistentObject(writer);
    fields().write(writer, *this);
}

const Ulv::FieldTable<OpeningBifold>& OpeningBifold::fields()
{
    static const Ulv::FieldTable<OpeningBifold> table
        = DoorFields::DoorTable<OpeningBifold>()
              .value("DeductionWidth", &OpeningBifold::m_deductionWidth, 0.0)
              .value("DeductionHeight", &OpeningBifold::m_deductionHeight, 0.0)
              .text<&OpeningBifold::m_typeOfTrack, "TypeOfTrack">()
              .shortValue<&OpeningBifold::m_doorQty, "DoorQty", 1>()
              .byte<&OpeningBifold::m_handing, "Handing", kDoorCodeUnstated>();
    return table;
}

OpeningBifold::OpeningBifold(Ulv::PersistentReader& reader)
    : LeaflessOpening(reader)
{
    fields().read(reader, *this);
}

void OpeningBifold::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    Opening::definePersistentFields(writer);
    fields().define(writer);
}

void OpeningBifold::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    Opening::writePersistentObject(writer);
    fields().write(writer, *this);
}

const Ulv::FieldTable<OpeningBypass>& OpeningBypass::fields()
{
    static const Ulv::FieldTable<OpeningBypass> table
        = DoorFields::DoorTable<OpeningBypass>()
              .value("DeductionHeight", &OpeningBypass::m_deductionHeight, 0.0)
              .text<&OpeningBypass::m_typeOfTrack, "TypeOfTrack">()
              .text<&OpeningBypass::m_typeOfPull, "TypeOfPull">()
              .shortValue<&OpeningBypass::m_doorQty, "DoorQty", 1>();
    return table;
}

OpeningBypass::OpeningBypass(Ulv::PersistentReader& reader)
    : LeaflessOpening(reader)
{
    fields().read(reader, *this);
}

void OpeningBypass::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    Opening::definePersistentFields(writer);
    fields().define(writer);
}

void OpeningBypass::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    Opening::writePersistentObject(writer);
    fields().write(writer, *this);
}

} // namespace TqnSD
