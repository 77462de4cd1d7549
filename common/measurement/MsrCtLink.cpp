#include "measurement/MsrCtLink.h"

#include <QtCore/QDebug>

#include <cmath>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {

void replaceText(char16_t*& slot, const char16_t* text)
{
    char16_t* copy = Ulv::wcsdup(text);
    delete[] slot;
    slot = copy;
}

} // namespace

MsrCtLinkObject::MsrCtLinkObject()
    : m_articleCode(Ulv::wcsdup(u""))
{
}

MsrCtLinkObject::MsrCtLinkObject(const MsrCtLinkObject& other)
    : MsrObject(other)
    , m_id(other.m_id)
    , m_articleCode(Ulv::wcsdup(other.m_articleCode))
    , m_unitPrice(other.m_unitPrice)
    , m_quantity(other.m_quantity)
    , m_layerIndex(other.m_layerIndex)
    , m_polyIndex(other.m_polyIndex)
    , m_elemIndex(other.m_elemIndex)
{
}

MsrCtLinkObject::Stored MsrCtLinkObject::readStored(Ulv::PersistentReader& reader)
{
    Stored s {};
    s.id = reader.readInt("Id", -1);
    s.unitPrice = reader.readDouble("UnitPrice", 0.0);
    s.quantity = reader.readInt("Quantity", 1);
    s.layerIndex = reader.readInt("LayerIndex", -1);
    s.polyIndex = reader.readInt("PolyIndex", -1);
    s.elemIndex = reader.readInt("ElemIndex", -1);
    s.articleCode = reader.readString("ArticleCode", u"");
    s.objName = reader.readString("ObjName", nullptr);
    return s;
}

MsrCtLinkObject::MsrCtLinkObject(Ulv::PersistentReader& reader)
    : MsrCtLinkObject(readStored(reader))
{
}

MsrCtLinkObject::MsrCtLinkObject(const Stored& s)
    : MsrObject(s.objName, Adopt {})
    , m_id(s.id)
    , m_articleCode(s.articleCode)
    , m_unitPrice(s.unitPrice)
    , m_quantity(s.quantity)
    , m_layerIndex(s.layerIndex)
    , m_polyIndex(s.polyIndex)
    , m_elemIndex(s.elemIndex)
{
}

MsrCtLinkObject::~MsrCtLinkObject()
{
    delete[] m_articleCode;
}

void MsrCtLinkObject::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    writer.addField<int32_t>("Id");
    writer.addField<char16_t*>("ArticleCode");
    writer.addField<double>("UnitPrice");
    writer.addField<int32_t>("Quantity");
    writer.addField<int32_t>("LayerIndex");
    writer.addField<int32_t>("PolyIndex");
    writer.addField<int32_t>("ElemIndex");
}

void MsrCtLinkObject::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    writer.writeInt("Id", m_id);
    writer.writeString("ArticleCode", m_articleCode);
    writer.writeDouble("UnitPrice", m_unitPrice);
    writer.writeInt("Quantity", m_quantity);
    writer.writeInt("LayerIndex", m_layerIndex);
    writer.writeInt("PolyIndex", m_polyIndex);
    writer.writeInt("ElemIndex", m_elemIndex);
}

void MsrCtLinkObject::setArticleCode(const char16_t* text)
{
    replaceText(m_articleCode, text);
}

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

MsrCtLinkCutout::Own MsrCtLinkCutout::readOwn(Ulv::PersistentReader& reader)
{
    return Own { reader.readDouble("Area", 0.0), reader.readDouble("AreaPrice", 0.0) };
}

MsrCtLinkCutout::MsrCtLinkCutout(Ulv::PersistentReader& reader)
    : MsrCtLinkCutout(readStored(reader), readOwn(reader))
{
}

MsrCtLinkCutout::MsrCtLinkCutout(const MsrCtLinkObject::Stored& base, const Own& own)
    : MsrCtLinkObject(base)
    , m_area(own.area)
    , m_areaPrice(own.areaPrice)
{
}

void MsrCtLinkCutout::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    writer.addField<double>("Area");
    writer.addField<double>("AreaPrice");
}

void MsrCtLinkCutout::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    writer.writeDouble("Area", m_area);
    writer.writeDouble("AreaPrice", m_areaPrice);
}

// ---- profile

MsrCtLinkProfile::Own MsrCtLinkProfile::readOwn(Ulv::PersistentReader& reader)
{
    Own o {};
    o.length = reader.readDouble("Length", 0.0);
    o.lengthPrice = reader.readDouble("LengthPrice", 0.0);
    o.thickness = reader.readDouble("Thickness", -1.0);
    return o;
}

MsrCtLinkProfile::MsrCtLinkProfile(Ulv::PersistentReader& reader)
    : MsrCtLinkProfile(readStored(reader), readOwn(reader))
{
}

MsrCtLinkProfile::MsrCtLinkProfile(const MsrCtLinkObject::Stored& base, const Own& own)
    : MsrCtLinkObject(base)
    , m_length(own.length)
    , m_lengthPrice(own.lengthPrice)
    , m_thickness(own.thickness)
{
}

void MsrCtLinkProfile::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    writer.addField<double>("Length");
    writer.addField<double>("LengthPrice");
    writer.addField<double>("Thickness");
}

void MsrCtLinkProfile::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    writer.writeDouble("Length", m_length);
    writer.writeDouble("LengthPrice", m_lengthPrice);
    writer.writeDouble("Thickness", m_thickness);
}

// ---- material

MsrCtLinkMaterial::Own MsrCtLinkMaterial::readOwn(Ulv::PersistentReader& reader)
{
    Own o {};
    o.area = reader.readDouble("Area", 0.0);
    o.areaPrice = reader.readDouble("AreaPrice", 0.0);
    o.thickness = reader.readDouble("Thickness", -1.0);
    o.inSlab = reader.readBool("InSlabDatabase", false);
    o.areaType = reader.readInt("AreaType", 3);
    return o;
}

MsrCtLinkMaterial::MsrCtLinkMaterial(Ulv::PersistentReader& reader)
    : MsrCtLinkMaterial(readStored(reader), readOwn(reader))
{
}

MsrCtLinkMaterial::MsrCtLinkMaterial(const MsrCtLinkObject::Stored& base, const Own& own)
    : MsrCtLinkObject(base)
    , m_area(own.area)
    , m_areaPrice(own.areaPrice)
    , m_thickness(own.thickness)
    , m_inSlabDatabase(own.inSlab)
    , m_areaType(own.areaType)
{
}

void MsrCtLinkMaterial::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    writer.addField<double>("Area");
    writer.addField<double>("AreaPrice");
    writer.addField<double>("Thickness");
    writer.addField<bool>("InSlabDatabase");
    writer.addField<int32_t>("AreaType");
}

void MsrCtLinkMaterial::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    writer.writeDouble("Area", m_area);
    writer.writeDouble("AreaPrice", m_areaPrice);
    writer.writeDouble("Thickness", m_thickness);
    writer.writeBool("InSlabDatabase", m_inSlabDatabase);
    writer.writeInt("AreaType", m_areaType);
}

// ---- user-defined price

MsrCtLinkUser::MsrCtLinkUser(const MsrCtLinkUser& other)
    : MsrCtLinkObject(other)
    , m_typeName(Ulv::wcsdup(other.m_typeName))
    , m_taxExempt(other.m_taxExempt)
{
}

MsrCtLinkUser::Own MsrCtLinkUser::readOwn(Ulv::PersistentReader& reader)
{
    Own o {};
    o.taxExempt = reader.readBool("TaxExempt", false);
    o.typeName = reader.readString("TypeName", u"");
    return o;
}

MsrCtLinkUser::MsrCtLinkUser(Ulv::PersistentReader& reader)
    : MsrCtLinkUser(readStored(reader), readOwn(reader))
{
}

MsrCtLinkUser::MsrCtLinkUser(const MsrCtLinkObject::Stored& base, const Own& own)
    : MsrCtLinkObject(base)
    , m_typeName(own.typeName)
    , m_taxExempt(own.taxExempt)
{
}

MsrCtLinkUser::~MsrCtLinkUser()
{
    delete[] m_typeName;
}

void MsrCtLinkUser::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::definePersistentFields(writer);
    writer.addField<char16_t*>("TypeName");
    writer.addField<bool>("TaxExempt");
}

void MsrCtLinkUser::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrCtLinkObject::writePersistentObject(writer);
    writer.writeString("TypeName", m_typeName);
    writer.writeBool("TaxExempt", m_taxExempt);
}

void MsrCtLinkUser::setTypeName(const char16_t* text)
{
    replaceText(m_typeName, text);
}

} // namespace TqnSD

// ---- the measured geometry behind the links

namespace TqnSD {

namespace {

constexpr double kMeasureStep = 1e-4;

// The polyline at (layer, index), or null after logging an index outside the
// measurement: one bad stored index must not fail the whole update.
const MsrPoly* polyAt(const MsrModelAccess& model, int32_t layer, int32_t index, const char* where)
{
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

bool contourHoldsId(const MsrPoly* poly, int32_t id, double* length = nullptr)
{
    if (poly == nullptr || poly->contour() == nullptr)
        return false;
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
    if (layerIndex != m_layerIndex || polyIndex != m_polyIndex)
        return true;
    return contourHoldsId(polyAt(model, layerIndex, polyIndex, "MsrCtLinkObject::isLinkIntact"), m_elemIndex);
}

void MsrCtLinkCutout::updateMeasure(const MsrModelAccess& model)
{
    static constexpr const char* kWhere = "MsrCtLinkCutout::updateMeasure";
    double sum = 0.0;
    auto add = [&](const MsrPoly* poly) {
        if (poly && poly->contour())
            sum += std::fabs(poly->contour()->area());
    };
    const int32_t layers = model.layerCount();
    for (int32_t l = 0; l < layers; ++l) {
        if (layerIndex() >= 0 && l != layerIndex())
            continue;
        if (layerIndex() >= 0 && polyIndex() >= 0) {
            add(polyAt(model, l, polyIndex(), kWhere));
            continue;
        }
        const int32_t n = objectCountOf(model, l, kWhere);
        for (int32_t i = 0; i < n; ++i)
            add(polyAt(model, l, i, kWhere));
    }
    if (layerIndex() >= layers)
        qWarning("%s: layer %d outside the measurement", kWhere, static_cast<int>(layerIndex()));
    m_area = Ulv::roundToStep(sum, kMeasureStep);
}

void MsrCtLinkProfile::updateMeasure(const MsrModelAccess& model)
{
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

void MsrCtLinkMaterial::updateMeasure(const MsrModelAccess&)
{
    m_area = 0.0;
}

void MsrCtLinkUser::updateMeasure(const MsrModelAccess&) { }

} // namespace TqnSD
