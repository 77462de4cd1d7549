/*
 * Holds the state of a measured door opening, reads and writes it, and decides whether its
 * measurement is complete. One field table drives declaring, reading and writing; the kinds
 * without a leaf add tables of their own, handled after the base fields. Reading has two stages:
 * the constructor takes in what the stream holds, and postProcessMain then fills in a missing
 * model or placement, which the accessors rely on. Completeness compares the model's layers with
 * the point counts that the opening rules derive from pointInput.
 */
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

namespace {

// The caller takes ownership; the uses in this file hand the result straight to m_model.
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
    // objectCount throws for an empty slot, so the layer is reported as empty and callers need no
    // handler of their own.
    try {
        return model.objectCount(layer);
    }
    catch (const Ulv::IllegalStateException&) {
        return 0; // an empty slot of a damaged file
    }
}

const MsrPoly* doorLayerObject(const MsrDataModel& model, int32_t layer, int32_t index)
{
    // The count also covers a bad layer: it is 0 there, so even index 0 is refused and the model
    // is not asked.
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

// Members are copied by hand, so a new one has to be added here as well as to the field table, or
// copies silently lose it.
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
    // The source may have been read but not yet post-processed, with no model or placement. The
    // copy gets default ones, because the accessors dereference without a check.
    if (!m_model)
        m_model.reset(newEmptyModel());
    if (!m_placement)
        m_placement.reset(new DoorPlacement);
}

// The measurement and the placement are written as held, or as new default
// ones when there are none; an older file without "UserPosition" implies it
// from "Position" (read just before it).
const Ulv::FieldTable<Opening>& Opening::fields()
{
    // A custom entry takes its field names, then a function each for declaring, reading and
    // writing. The last argument of a value entry and the number in a byte or shortValue entry are
    // the defaults.
    static const Ulv::FieldTable<Opening> table
        = DoorFields::DoorTable<Opening>()
              .text<&Opening::m_name, "Name">()
              .text<&Opening::m_templateName, "TemplateName">()
              .byte<&Opening::m_state, "State", 0>()
              .value("Failed", &Opening::m_failed, false)
              .value("NcExported", &Opening::m_ncExported, false)
              .custom(
                  { "Model" }, [](Ulv::PersistentWriter& w) { w.addField<MsrDataModel>("Model"); },
                  [](Ulv::PersistentReader& r, Opening& o) { o.m_model = r.readOwned<MsrDataModel>("Model", nullptr); },
                  [](Ulv::PersistentWriter& w, const Opening& o) { w.writeObject("Model", &o.model()); })
              .value("ForcedOpeningPntReq", &Opening::m_forcedOpening, -1)
              .value("ForcedLockPntReq", &Opening::m_forcedLock, -1)
              .value("ForcedHingePntReq", &Opening::m_forcedHinge, -1)
              .byte<&Opening::m_msrCorner, "MsrCorner", 2>()
              .byte<&Opening::m_msrFrameCheck, "MsrFrameCheck", 0>()
              .value("FrameCheckTolerance", &Opening::m_frameCheckTolerance, 5.0)
              .custom(
                  { "FrameCheckPoints" },
                  [](Ulv::PersistentWriter& w) { Ulv::OwnedList<Ulv::PVec3>::declare(w, "FrameCheckPoints"); },
                  [](Ulv::PersistentReader& r, Opening& o) { o.m_frameCheckPoints.read(r, "FrameCheckPoints"); },
                  [](Ulv::PersistentWriter& w, const Opening& o) { o.m_frameCheckPoints.write(w, "FrameCheckPoints"); })
              .text<&Opening::m_style, "Style">()
              .text<&Opening::m_thickness, "Thickness">()
              .text<&Opening::m_remark, "Remark">()
              .shortValue<&Opening::m_position, "Position", 1>()
              .custom(
                  { "UserPosition" }, [](Ulv::PersistentWriter& w) { w.addField<int16_t>("UserPosition"); },
                  [](Ulv::PersistentReader& r, Opening& o) {
                      // The field's presence is tested because 0 is itself a valid user position,
                      // so the default could not show that it was absent. A file with Position 0
                      // and no UserPosition yields 1.
                      o.m_userPosition = r.fieldExists("UserPosition") ? r.readShort("UserPosition", 0)
                                                                       : userPositionFromPosition(o.m_position);
                  },
                  [](Ulv::PersistentWriter& w, const Opening& o) {
                      w.writeShort("UserPosition", static_cast<int16_t>(o.m_userPosition));
                  })
              .value("MsrDateTime", &Opening::m_msrDateTime, int64_t { 0 })
              .value("StoredPlaneTrf", &Opening::m_storedPlaneTrf, false)
              .custom(
                  { "Placement" }, [](Ulv::PersistentWriter& w) { w.addField<DoorPlacement>("Placement"); },
                  [](Ulv::PersistentReader& r, Opening& o) {
                      // Null is kept for now; postProcessMain replaces it.
                      o.m_placement = r.readOwned<DoorPlacement>("Placement", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const Opening& o) { w.writeObject("Placement", &o.placement()); })
              .owned<OpeningProduction, &Opening::m_production, "Production">()
              .value("TrfPointsOnLoad", &Opening::m_trfPointsOnLoad, true);
    return table;
}

// Reads only: what a file left out is made by the post-read step, so that a
// stream that breaks later leaves nothing of ours behind.
Opening::Opening(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // Base constructors run first, so a derived opening has not read its own fields when this call
    // is made.
    reader.callPostProcess();
}

Opening::~Opening() = default;

int32_t Opening::userPositionFromPosition(int32_t position)
{
    // Swaps 0 and 1 and sends the rest to 2: the default Position 1 becomes 0, and 5 or -1 becomes
    // 2.
    if (position == 1)
        return 0;
    if (position == 0)
        return 1;
    return 2;
}

void Opening::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void Opening::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void Opening::postProcessRead(Ulv::PersistentReader& reader)
{
    // Deals with the point list only; a missing model or placement waits for postProcessMain.
    m_frameCheckPoints.settleClaims();
    m_frameCheckPoints.claimAll(reader, "Opening");
}

void Opening::postProcessMain(Ulv::PersistentReader& reader)
{
    if (!m_placement)
        m_placement.reset(new DoorPlacement);
    // Production is optional and stays null when the file had none. Its read is completed before
    // the machine name is handed down.
    if (m_production) {
        m_production->completeRead();
        m_production->handDownMachineName();
    }
    // The model is nested in the opening, so its own main step is run from here. A model made new
    // was not read and skips it.
    if (m_model)
        m_model->postProcessMain(reader);
    else
        m_model.reset(newEmptyModel());
}

MsrDataModel& Opening::model()
{
    // Never null after construction or setModel; an opening just read may lack a model until
    // postProcessMain has run.
    return *m_model;
}

const MsrDataModel& Opening::model() const
{
    return *m_model;
}

// Takes ownership of the model passed in. m_changed is not touched, so isChanged then follows the
// new model's own flags.
void Opening::setModel(MsrDataModel* model)
{
    // An opening always has a measurement: none stands for a new empty one.
    m_model.reset(model != nullptr ? model : newEmptyModel());
}

bool Opening::isChanged() const
{
    // Changes are tracked in three places, the opening, the model and its info; clearChanged has
    // to reset all of them or this stays true.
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
    // Setting the same name again does not mark the opening as edited. The comparison must come
    // before the move, which may leave text empty.
    if (!(text == m_name))
        markEdited();
    m_name = std::move(text);
}

std::vector<Ulv::Vec3> Opening::frameCheckPoints() const
{
    // Returns copies, so the caller's list does not follow later changes to the opening.
    std::vector<Ulv::Vec3> out;
    out.reserve(static_cast<size_t>(m_frameCheckPoints.size()));
    for (const Ulv::PVec3* p : m_frameCheckPoints)
        out.push_back(*p);
    return out;
}

void Opening::appendFrameCheckPoint(const Ulv::Vec3& p)
{
    m_frameCheckPoints.append(std::make_unique<Ulv::PVec3>(p));
}

OpeningPointInput Opening::pointInput() const
{
    // Openings without hinge or lock data leave those inputs at the defaults of OpeningPointInput.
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
    // A contour in the first object of the fixed layer settles the matter: points, hinges and
    // locks are then not counted.
    if (const MsrLayer* fixed = m.layers().findFixedOpening(); fixed != nullptr && fixed->count() > 0) {
        try {
            if ((*fixed)[0].contour() != nullptr)
                return true;
        }
        catch (const Ulv::IllegalStateException&) {
            // an empty slot of a damaged file: no fixed contour
        }
    }
    // Points are counted inside the first contour object, and no contour counts as 0. If 4 are
    // required, a contour of 3 is incomplete, however many further objects the layer holds.
    const MsrPoly* contour = firstObject(OpeningLayerContour);
    if ((contour ? contour->count() : 0) < requiredOpeningPoints())
        return false;
    // For hinges and locks the objects in the layer are counted, not the points within them.
    if (objectCount(OpeningLayerHinges) < requiredHingePoints())
        return false;
    return objectCount(OpeningLayerLocks) >= requiredLockPoints();
}

// ---------------------------------------------------------------- kinds without a leaf

int32_t LeaflessOpening::requiredOpeningPoints() const
{
    // The namespace is needed: inside the class the bare name finds this member, which takes no
    // arguments and hides the free function.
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
    // Lists only the fields this kind adds; those of Opening stay in its own table.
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
    // The base constructor has already read the common fields, matching the base-first order used
    // for writing.
    fields().read(reader, *this);
}

void OpeningPrehung::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    // The qualified call reaches the base version; without Opening:: the method would call itself
    // endlessly.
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
    // DoorQty falls back to 1 rather than 0, and Handing to the code for unstated.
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
    // This kind has neither a width deduction nor a handing entry.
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
    // Base values go first, in the order definePersistentFields declared them.
    Opening::writePersistentObject(writer);
    fields().write(writer, *this);
}

} // namespace TqnSD
