/*
 * Declares an abstract link that holds identity, article, quantity and position in the
 * measurement, and four concrete kinds that add their own figures and persisted fields. The base
 * computes the price and asks the kind, through hasLengthPrice() and hasAreaPrice(), which parts
 * count. The position indices and measured figures are plain stored values: setting an index does
 * not refresh a length or area, so updateMeasure() has to follow before price() is used. An index
 * of -1 means that no layer, polyline or element is chosen.
 */
#pragma once

// Priced countertop links of older measurements: a cutout, an edge profile, a
// material or a user-defined price attached to the measured geometry. Their
// persisted form is read from old files; the workshop turns them into library
// items while reading.

#include <cstdint>

#include "base/persistence/Owned.h"
#include "measurement/MsrObject.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrModelAccess;

// Holds what the kinds share. Links are handled through pointers to this class, and the virtual
// destructor lets an owner delete any kind that way.
class MsrCtLinkObject : public MsrObject {
public:
    // Answered by kind() from the class of the object; the field tables do not store it.
    // MsrCtLinkList::indexesOfKind() compares against these values.
    enum Kind : int32_t { Cutout = 0, Profile = 1, Material = 2, User = 3 };

    MsrCtLinkObject();
    MsrCtLinkObject(const MsrCtLinkObject& other);
    explicit MsrCtLinkObject(Ulv::PersistentReader& reader);
    ~MsrCtLinkObject() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Returns a new object of the same concrete kind, made with its copy constructor. The caller
    // owns it.
    virtual MsrCtLinkObject* clone() const = 0;
    virtual int32_t kind() const = 0;
    // The base rule asks just for an Id of 0 or more, so a new link with Id -1 is invalid. The
    // kinds override it with rules of their own.
    virtual bool isValid() const { return m_id >= 0; }
    virtual double thickness() const = 0;
    // This flag, not a nonzero lengthPrice(), decides whether price() adds the length part.
    // hasAreaPrice() does the same for the area part.
    virtual bool hasLengthPrice() const = 0;
    virtual double length() const = 0;
    virtual double lengthPrice() const = 0;
    virtual bool hasAreaPrice() const = 0;
    virtual double area() const = 0;
    virtual double areaPrice() const = 0;
    // Pieces times unit price, plus the length or area part where the kind has one.
    virtual double price() const;
    // Refreshes the length or area from the measured geometry.
    virtual void updateMeasure(const MsrModelAccess& model) = 0;
    // True for another polyline than the linked one; for the linked one, true
    // only when its contour still holds the element whose Id is ElemIndex.
    // Indices outside the measurement are logged and answer false.
    virtual bool isLinkIntact(const MsrModelAccess& model, int32_t layerIndex, int32_t polyIndex) const;

    int32_t id() const { return m_id; }
    void setId(int32_t v) { m_id = v; }
    const char16_t* articleCode() const { return m_articleCode; }
    void setArticleCode(const char16_t* text);
    double unitPrice() const { return m_unitPrice; }
    void setUnitPrice(double v) { m_unitPrice = v; }
    int32_t quantity() const { return m_quantity; }
    void setQuantity(int32_t v) { m_quantity = v; }
    int32_t layerIndex() const { return m_layerIndex; }
    // Does not touch the measured figures, which still belong to the old position until
    // updateMeasure() runs. The same holds for the polyline and element setters.
    void setLayerIndex(int32_t v) { m_layerIndex = v; }
    int32_t polyIndex() const { return m_polyIndex; }
    void setPolyIndex(int32_t v) { m_polyIndex = v; }
    // Despite its name this is compared with the Id of a contour element, not with its position in
    // the contour.
    int32_t elemIndex() const { return m_elemIndex; }
    void setElemIndex(int32_t v) { m_elemIndex = v; }

private:
    // Not virtual: each derived class declares its own fields(), which hides this one, so a class
    // reads and writes its own members here and leaves the rest to its base.
    static const Ulv::FieldTable<MsrCtLinkObject>& fields();

    int32_t m_id = -1;
    Ulv::OwnedText m_articleCode;
    double m_unitPrice = 0.0;
    int32_t m_quantity = 1;
    int32_t m_layerIndex = -1;
    int32_t m_polyIndex = -1;
    int32_t m_elemIndex = -1;
};

// A cutout has a measured area but is priced by the piece: quantity 2 at unit price 40 costs 80
// whatever the area.
class MsrCtLinkCutout : public MsrCtLinkObject {
public:
    MsrCtLinkCutout() = default;
    MsrCtLinkCutout(const MsrCtLinkCutout& other) = default;
    explicit MsrCtLinkCutout(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<MsrCtLinkCutout>& fields();

public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrCtLinkObject* clone() const override { return new MsrCtLinkCutout(*this); }
    int32_t kind() const override { return Cutout; }
    // The polyline index may stay -1, since updateMeasure() then adds up the whole layer.
    bool isValid() const override { return id() >= 0 && layerIndex() >= 0; }
    double thickness() const override { return 0.0; }
    bool hasLengthPrice() const override { return false; }
    double length() const override { return 0.0; }
    double lengthPrice() const override { return 0.0; }
    // Keeps the area out of price(), although areaPrice() returns the stored value.
    bool hasAreaPrice() const override { return false; }
    double area() const override { return m_area; }
    double areaPrice() const override { return m_areaPrice; }
    void updateMeasure(const MsrModelAccess& model) override;

    // Holds until the next updateMeasure(), which overwrites it with the measured sum.
    void setArea(double v) { m_area = v; }
    void setAreaPrice(double v) { m_areaPrice = v; }

private:
    double m_area = 0.0;
    double m_areaPrice = 0.0;
};

// An edge profile tied to one contour element and priced by its length on top of the piece price.
class MsrCtLinkProfile : public MsrCtLinkObject {
public:
    MsrCtLinkProfile() = default;
    MsrCtLinkProfile(const MsrCtLinkProfile& other) = default;
    explicit MsrCtLinkProfile(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<MsrCtLinkProfile>& fields();

public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrCtLinkObject* clone() const override { return new MsrCtLinkProfile(*this); }
    int32_t kind() const override { return Profile; }
    bool isValid() const override
    {
        // Needs the full position, layer, polyline and element. A thickness of 0 is accepted,
        // while the initial -1 marks a profile as invalid until a thickness is set.
        return id() >= 0 && m_thickness >= 0.0 && layerIndex() >= 0 && polyIndex() >= 0 && elemIndex() >= 0;
    }
    double thickness() const override { return m_thickness; }
    bool hasLengthPrice() const override { return true; }
    double length() const override { return m_length; }
    double lengthPrice() const override { return m_lengthPrice; }
    bool hasAreaPrice() const override { return false; }
    double area() const override { return 0.0; }
    double areaPrice() const override { return 0.0; }
    void updateMeasure(const MsrModelAccess& model) override;

    // Replaced by the next updateMeasure(), which also sets 0 when the element is not found.
    void setLength(double v) { m_length = v; }
    void setLengthPrice(double v) { m_lengthPrice = v; }
    void setThickness(double v) { m_thickness = v; }

private:
    double m_length = 0.0;
    double m_lengthPrice = 0.0;
    double m_thickness = -1.0; // never set
};

// A material priced by area on top of the piece price. Quantity 1, unit price 50, area 2 and area
// price 100 give 50 + 200 = 250.
class MsrCtLinkMaterial : public MsrCtLinkObject {
public:
    MsrCtLinkMaterial() = default;
    MsrCtLinkMaterial(const MsrCtLinkMaterial& other) = default;
    explicit MsrCtLinkMaterial(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<MsrCtLinkMaterial>& fields();

public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrCtLinkObject* clone() const override { return new MsrCtLinkMaterial(*this); }
    int32_t kind() const override { return Material; }
    // Asks for no position, so a material can be valid with its layer, polyline and element
    // indices all at -1.
    bool isValid() const override { return id() >= 0 && m_thickness >= 0.0; }
    double thickness() const override { return m_thickness; }
    bool hasLengthPrice() const override { return false; }
    double length() const override { return 0.0; }
    double lengthPrice() const override { return 0.0; }
    bool hasAreaPrice() const override { return true; }
    double area() const override { return m_area; }
    double areaPrice() const override { return m_areaPrice; }
    void updateMeasure(const MsrModelAccess& model) override;

    void setArea(double v) { m_area = v; }
    void setAreaPrice(double v) { m_areaPrice = v; }
    void setThickness(double v) { m_thickness = v; }
    bool isInSlabDatabase() const { return m_inSlabDatabase; }
    void setInSlabDatabase(bool v) { m_inSlabDatabase = v; }
    int32_t areaType() const { return m_areaType; }
    void setAreaType(int32_t v) { m_areaType = v; }

private:
    double m_area = 0.0;
    double m_areaPrice = 0.0;
    double m_thickness = -1.0; // never set
    bool m_inSlabDatabase = false;
    int32_t m_areaType = 3;
};

// A free price with a type name of its own. Neither length nor area counts, so price() is quantity
// times unit price.
class MsrCtLinkUser : public MsrCtLinkObject {
public:
    MsrCtLinkUser() = default;
    // Written out member by member, so a new member must be added to it for clone() to carry it
    // over.
    MsrCtLinkUser(const MsrCtLinkUser& other);
    explicit MsrCtLinkUser(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<MsrCtLinkUser>& fields();

public:
    ~MsrCtLinkUser() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrCtLinkObject* clone() const override { return new MsrCtLinkUser(*this); }
    int32_t kind() const override { return User; }
    // Answers false whatever the Id, so code that filters links by isValid() passes over this
    // kind.
    bool isValid() const override { return false; }
    double thickness() const override { return 0.0; }
    bool hasLengthPrice() const override { return false; }
    double length() const override { return 0.0; }
    double lengthPrice() const override { return 0.0; }
    bool hasAreaPrice() const override { return false; }
    double area() const override { return 0.0; }
    double areaPrice() const override { return 0.0; }
    void updateMeasure(const MsrModelAccess& model) override;

    const char16_t* typeName() const { return m_typeName; }
    void setTypeName(const char16_t* text);
    // Stored for the reader of the link; price() gives the same amount with or without it.
    bool isTaxExempt() const { return m_taxExempt; }
    void setTaxExempt(bool v) { m_taxExempt = v; }

private:
    Ulv::OwnedText m_typeName;
    bool m_taxExempt = false;
};

} // namespace TqnSD
