/*
 * Stores and reads priced links through one field table per class, and refreshes their length or
 * area from the polylines of a measurement. Reading goes down the class chain, base constructor
 * first, and defining and writing call the base version first, so all three keep one field order.
 * updateMeasure() leaves the measured figure in the link and price() multiplies that stored
 * figure, so a price follows changed geometry once updateMeasure() has run again. Helpers turn
 * stored indices outside the measurement into a log line and an empty answer, which lets the loops
 * over layers and polylines carry on.
 */
#include "measurement/MsrCtLink.h"

#include <QtCore/QDebug>

#include <cmath>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

MsrCtLinkObject::MsrCtLinkObject()
    : m_articleCode(u"")
{
}

// Lists the members by hand, so a new member has to be added here too or copies fall back to its
// initial value. The copy constructors of the derived classes, and through them clone(), rely on
// this one.
MsrCtLinkObject::MsrCtLinkObject(const MsrCtLinkObject& other)
    : MsrObject(other)
    , m_id(other.m_id)
    , m_articleCode(other.m_articleCode)
    , m_unitPrice(other.m_unitPrice)
    , m_quantity(other.m_quantity)
    , m_layerIndex(other.m_layerIndex)
    , m_polyIndex(other.m_polyIndex)
    , m_elemIndex(other.m_elemIndex)
{
}

MsrCtLinkObject::MsrCtLinkObject(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtLinkObject>& MsrCtLinkObject::fields()
{
    using L = MsrCtLinkObject;
    // Built once, on the first call, and shared by reading, defining and writing. The names are
    // the stored form, so renaming one cuts the link to existing files. The last argument of each
    // entry matches the value a newly constructed link starts with, so keep the two in step.
    static const auto table = Ulv::FieldTable<L>()
                                  .value("Id", &L::m_id, -1)
                                  .text("ArticleCode", &L::m_articleCode, u"")
                                  .value("UnitPrice", &L::m_unitPrice, 0.0)
                                  .value("Quantity", &L::m_quantity, 1)
                                  .value("LayerIndex", &L::m_layerIndex, -1)
                                  .value("PolyIndex", &L::m_polyIndex, -1)
                                  .value("ElemIndex", &L::m_elemIndex, -1);
    return table;
}

void MsrCtLinkObject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtLinkObject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrCtLinkObject::setArticleCode(const char16_t* text)
{
    m_articleCode = text;
}

// Works from the figures held in the link and does not look at the geometry. A profile with
// quantity 2, unit price 30, length 1.5 and length price 20 gives 2 * 30 + 20 * 1.5 = 90. The
// quantity multiplies the unit price alone, not the length or area part.
double MsrCtLinkObject::price() const
{
    double p = static_cast<double>(m_quantity) * m_unitPrice;
    if (hasLengthPrice())
        p += lengthPrice() * length();
    if (hasAreaPrice())
        p += areaPrice() * area();
    return p;
}

// ---- cutout

MsrCtLinkCutout::MsrCtLinkCutout(Ulv::PersistentReader& reader)
    : MsrCtLinkObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtLinkCutout>& MsrCtLinkCutout::fields()
{
    using L = MsrCtLinkCutout;
    static const auto table
        = Ulv::FieldTable<L>().value("Area", &L::m_area, 0.0).value("AreaPrice", &L::m_areaPrice, 0.0);
    return table;
}

void MsrCtLinkCutout::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtLinkCutout::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// ---- profile

MsrCtLinkProfile::MsrCtLinkProfile(Ulv::PersistentReader& reader)
    : MsrCtLinkObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtLinkProfile>& MsrCtLinkProfile::fields()
{
    using L = MsrCtLinkProfile;
    static const auto table = Ulv::FieldTable<L>()
                                  .value("Length", &L::m_length, 0.0)
                                  .value("LengthPrice", &L::m_lengthPrice, 0.0)
                                  .value("Thickness", &L::m_thickness, -1.0);
    return table;
}

void MsrCtLinkProfile::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtLinkProfile::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// ---- material

MsrCtLinkMaterial::MsrCtLinkMaterial(Ulv::PersistentReader& reader)
    : MsrCtLinkObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtLinkMaterial>& MsrCtLinkMaterial::fields()
{
    using L = MsrCtLinkMaterial;
    static const auto table = Ulv::FieldTable<L>()
                                  .value("Area", &L::m_area, 0.0)
                                  .value("AreaPrice", &L::m_areaPrice, 0.0)
                                  .value("Thickness", &L::m_thickness, -1.0)
                                  .value("InSlabDatabase", &L::m_inSlabDatabase, false)
                                  .value("AreaType", &L::m_areaType, 3);
    return table;
}

void MsrCtLinkMaterial::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtLinkMaterial::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// ---- user-defined price

MsrCtLinkUser::MsrCtLinkUser(const MsrCtLinkUser& other)
    : MsrCtLinkObject(other)
    , m_typeName(other.m_typeName)
    , m_taxExempt(other.m_taxExempt)
{
}

MsrCtLinkUser::MsrCtLinkUser(Ulv::PersistentReader& reader)
    : MsrCtLinkObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrCtLinkUser>& MsrCtLinkUser::fields()
{
    using L = MsrCtLinkUser;
    static const auto table
        = Ulv::FieldTable<L>().text("TypeName", &L::m_typeName, u"").value("TaxExempt", &L::m_taxExempt, false);
    return table;
}

void MsrCtLinkUser::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrCtLinkUser::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrCtLinkUser::setTypeName(const char16_t* text)
{
    m_typeName = text;
}

} // namespace TqnSD

// ---- the measured geometry behind the links

namespace TqnSD {

namespace {

// Measured lengths and areas are rounded to multiples of this step before they are stored.
constexpr double kMeasureStep = 1e-4;

// The polyline at (layer, index), or null after logging an index outside the
// measurement: one bad stored index must not fail the whole update.
const MsrPoly* polyAt(const MsrModelAccess& model, int32_t layer, int32_t index, const char* where)
{
    // An index past the end and an empty slot raise different exceptions, so each has its own
    // message. Other exceptions pass through to the caller.
    try {
        return model.poly(layer, index);
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        qWarning("%s: layer %d, polyline %d outside the measurement (%s)", where, static_cast<int>(layer),
            static_cast<int>(index), e.what());
    }
    catch (const Ulv::IllegalStateException& e) {
        qWarning("%s: layer %d, polyline %d is empty (%s)", where, static_cast<int>(layer), static_cast<int>(index),
            e.what());
    }
    return nullptr;
}

// A layer outside the measurement counts as holding no objects, so a loop running up to this
// result skips it.
int32_t objectCountOf(const MsrModelAccess& model, int32_t layer, const char* where)
{
    try {
        return model.objectCount(layer);
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        qWarning("%s: layer %d outside the measurement (%s)", where, static_cast<int>(layer), e.what());
    }
    return 0;
}

// Searches the contour for an element by its Id, not by its position. length is written only on a
// match, so the caller's value stays as it was after a false answer. A null polyline, as polyAt()
// returns for a bad index, or one without a contour answers false.
bool contourHoldsId(const MsrPoly* poly, int32_t id, double* length = nullptr)
{
    if (poly == nullptr || poly->contour() == nullptr)
        return false;
    // The cast is there to reach elements() from a const contour; the loop itself only reads.
    for (auto it = const_cast<Ulv::Contour*>(poly->contour())->elements().begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e && e->id() == id) {
            if (length)
                *length = e->length();
            return true;
        }
    }
    return false;
}

} // namespace

bool MsrCtLinkObject::isLinkIntact(const MsrModelAccess& model, int32_t layerIndex, int32_t polyIndex) const
{
    // Says nothing about the link when asked about another polyline: a link on layer 0, polyline 2
    // answers true for layer 0, polyline 3 without looking at the model.
    if (layerIndex != m_layerIndex || polyIndex != m_polyIndex)
        return true;
    return contourHoldsId(polyAt(model, layerIndex, polyIndex, "MsrCtLinkObject::isLinkIntact"), m_elemIndex);
}

// The stored indices choose how much is added up. Layer 1 with polyline 2 takes that polyline
// alone, layer 1 with polyline -1 takes the whole of layer 1, and layer -1 takes all layers,
// whatever the polyline index.
void MsrCtLinkCutout::updateMeasure(const MsrModelAccess& model)
{
    static constexpr const char* kWhere = "MsrCtLinkCutout::updateMeasure";
    double sum = 0.0;
    auto add = [&](const MsrPoly* poly) {
        // Absolute values keep contours with areas of opposite sign from cancelling out: -0.5 and
        // 0.3 add up to 0.8. Polylines without a contour add nothing.
        if (poly && poly->contour())
            sum += std::fabs(poly->contour()->area());
    };
    const int32_t layers = model.layerCount();
    for (int32_t l = 0; l < layers; ++l) {
        if (layerIndex() >= 0 && l != layerIndex())
            continue;
        // With both indices set there is one polyline to fetch, so the object count of the layer
        // is not needed.
        if (layerIndex() >= 0 && polyIndex() >= 0) {
            add(polyAt(model, l, polyIndex(), kWhere));
            continue;
        }
        const int32_t n = objectCountOf(model, l, kWhere);
        for (int32_t i = 0; i < n; ++i)
            add(polyAt(model, l, i, kWhere));
    }
    // For such an index the loop has skipped all layers without a message, so it is logged here
    // and the area becomes 0.
    if (layerIndex() >= layers)
        qWarning("%s: layer %d outside the measurement", kWhere, static_cast<int>(layerIndex()));
    // The member is written once, at the end, so an exception that leaves the loop keeps the
    // previous area.
    m_area = Ulv::roundToStep(sum, kMeasureStep);
}

// Looks for the element Id in all layers and polylines, without using the stored layer and
// polyline indices, and takes the first match. A profile whose polyline has moved to another index
// is therefore still measured.
void MsrCtLinkProfile::updateMeasure(const MsrModelAccess& model)
{
    // Cleared before the search, so a profile without an element, or whose element is no longer
    // found, ends with length 0 instead of an outdated one.
    m_length = 0.0;
    if (elemIndex() < 0)
        return;
    static constexpr const char* kWhere = "MsrCtLinkProfile::updateMeasure";
    double length = 0.0;
    const int32_t layers = model.layerCount();
    for (int32_t l = 0; l < layers; ++l) {
        const int32_t n = objectCountOf(model, l, kWhere);
        for (int32_t i = 0; i < n; ++i) {
            if (contourHoldsId(polyAt(model, l, i, kWhere), elemIndex(), &length)) {
                m_length = Ulv::roundToStep(length, kMeasureStep);
                return;
            }
        }
    }
}

// Does not read the model. A figure given through setArea() is replaced by 0, which removes the
// area part from price() until an area is set again.
void MsrCtLinkMaterial::updateMeasure(const MsrModelAccess&)
{
    m_area = 0.0;
}

// Length and area of this kind are constant zeros, so there is no measured figure to refresh.
void MsrCtLinkUser::updateMeasure(const MsrModelAccess&) { }

} // namespace TqnSD
