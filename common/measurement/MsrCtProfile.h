#pragma once

// Countertop edge profiles: which measured contour elements carry which edge
// profile, with the profile's cross-section, drawing style and price. The
// cross-section and the dash pattern travel in the profile's XML archive.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/PersistHelpers.h"

namespace Ulv {
class Elem;
template <class T> class FieldTable;
} // namespace Ulv

namespace Tqn {
struct Profile;
}

namespace TqnSD {

class MsrCtProfileList;
class MsrModelAccess;

// One contour element that carries a profile: element kind, layer, polyline
// and the element's two ends.
class MsrCtProfileElem : public Ulv::Persistable {
public:
    MsrCtProfileElem() = default;
    MsrCtProfileElem(int32_t type, int32_t layerIdx, int32_t polyIdx, const Ulv::Vec3& begin, const Ulv::Vec3& end);
    // The element e of polyline (layerIdx, polyIdx): its type and its ends.
    MsrCtProfileElem(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e);
    MsrCtProfileElem(const MsrCtProfileElem& other);
    explicit MsrCtProfileElem(Ulv::PersistentReader& reader);
    MsrCtProfileElem& operator=(const MsrCtProfileElem&) = delete;
    ~MsrCtProfileElem() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t type() const { return m_type; }
    int32_t layerIdx() const { return m_layerIdx; }
    int32_t polyIdx() const { return m_polyIdx; }
    // The element's ends; null when it has none (an element read from a stream that lacked
    // the point). The pointer stays valid while the element keeps the point.
    const Ulv::Vec3* beginPoint() const { return m_hasBegin ? &m_begin : nullptr; }
    const Ulv::Vec3* endPoint() const { return m_hasEnd ? &m_end : nullptr; }
    // Same kind and ends within 1e-4 in either orientation.
    bool matches(const Ulv::Elem& e) const;
    // Whether the element still fits after polyline (layerIdx, polyIdx)
    // changed: always for another polyline, otherwise only when that
    // polyline's contour holds a matching element. The model's
    // IndexOutOfBoundsException for a polyline it does not hold.
    bool validFor(const MsrModelAccess& model, int32_t layerIdx, int32_t polyIdx) const;
    void setIndices(int32_t layerIdx, int32_t polyIdx);
    // Both ends in x and y (translation for points, not for directions).
    void transform(const Ulv::Trf2& t);

private:
    static const Ulv::FieldTable<MsrCtProfileElem>& fields();

    int32_t m_type = -1;
    int32_t m_layerIdx = -1;
    int32_t m_polyIdx = -1;
    // The two ends, written as the point objects of the element (zero when a stream lacked them).
    Ulv::PVec3 m_begin;
    Ulv::PVec3 m_end;
    bool m_hasBegin = false;
    bool m_hasEnd = false;
    // The point objects a stream held; their values are taken once the read is complete.
    Ulv::Owned<Ulv::PVec3> m_storedBegin;
    Ulv::Owned<Ulv::PVec3> m_storedEnd;
};

class MsrCtProfile : public Ulv::Persistable {
public:
    MsrCtProfile();
    // A profile of list made from a library profile (none: every default):
    // a copy of its shape, its name as the type name, property 103 (an
    // integer) as colour and property 101 (a decimal) as unit price, else 0.
    MsrCtProfile(MsrCtProfileList* list, const Tqn::Profile* library);
    // A null parent and a new, empty archive; everything else copied.
    MsrCtProfile(const MsrCtProfile& other);
    explicit MsrCtProfile(Ulv::PersistentReader& reader);
    MsrCtProfile& operator=(const MsrCtProfile&) = delete;
    ~MsrCtProfile() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    // Also rebuilds and stores the archive ("profile" when there is a shape,
    // then "dashPattern").
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Parses the archive and takes the shape and dash pattern from it.
    void restoreXml();

    MsrCtProfileList* parent() const;
    void setParent(MsrCtProfileList* list);
    const char16_t* typeName() const { return m_typeName; }
    void setTypeName(const char16_t* name);
    int32_t lineWidth() const { return m_lineWidth; }
    void setLineWidth(int32_t v) { m_lineWidth = v; }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t v) { m_color = v; }
    double unitPrice() const { return m_unitPrice; }
    void setUnitPrice(double v) { m_unitPrice = v; }
    const std::vector<double>& dashPattern() const { return m_dashPattern; }
    // Replaces the pattern when it differs in length or any value (exactly),
    // marking the list and the model changed then.
    void setDashPattern(std::vector<double> v);
    const Tqn::Profile* shape() const { return m_shape.get(); }
    void setShape(const Tqn::Profile* shape);
    const MsrXmlArchive& archive() const { return m_archive; }

    int32_t elementCount() const { return m_elems.size(); }
    const MsrCtProfileElem& element(int32_t index) const;
    void appendElement(const MsrCtProfileElem& e);
    bool hasElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const;
    // Index of the profile element that is e of polyline (layerIdx, polyIdx); -1 for none.
    int32_t indexOf(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const;
    // Adds e of the polyline unless this profile holds it already (false);
    // a profile of the same list that holds it gives it up. Marks the list
    // and the model changed.
    bool addElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e);
    // IndexOutOfBoundsException "MsrCtProfile::remove"; marks the list and the model changed.
    void remove(int32_t index);

    // Sum of the lengths of the contour elements that carry the profile, in
    // millimetres; 0 without a list or a measurement. Elements whose indices
    // lie outside the measurement are logged and skipped.
    double length() const;
    double length(const MsrModelAccess& model) const;

    void postProcessRead(Ulv::PersistentReader& reader) override;

private:
    friend class MsrCtProfileList;
    static const Ulv::FieldTable<MsrCtProfile>& fields();
    void markChanged();
    // Rebuilds the archive from the shape and the dash pattern and writes it.
    void storeArchive(Ulv::PersistentWriter& writer) const;

    MsrCtProfileList* m_parent = nullptr;
    // By value: nothing of it is allocated while the profile is read.
    MsrXmlArchive m_archive;
    Ulv::OwnedText m_typeName;
    int32_t m_lineWidth = 1;
    uint32_t m_color = 0;
    double m_unitPrice = 0.0;
    std::vector<double> m_dashPattern;
    std::unique_ptr<Tqn::Profile> m_shape;
    Ulv::OwnedList<MsrCtProfileElem> m_elems;
};

class MsrCtProfileList : public Ulv::Persistable {
public:
    static constexpr const char* kModelTypeName = kMeasurementTypeName;

    MsrCtProfileList() = default;
    // Copies the parent reference and every profile (each copy's parent is the
    // new list).
    MsrCtProfileList(const MsrCtProfileList& other);
    explicit MsrCtProfileList(Ulv::PersistentReader& reader);
    MsrCtProfileList& operator=(const MsrCtProfileList&) = delete;
    ~MsrCtProfileList() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // After the whole file has been read: every profile's archive.
    virtual void restoreXml();

    // The measurement, as a persisted object; not owned.
    Ulv::Persistable* parent() const { return m_parent; }
    void setParent(Ulv::Persistable* model) { m_parent = model; }
    // The measurement's polylines, when the parent offers them.
    const MsrModelAccess* model() const;

    int32_t count() const { return m_profiles.size(); }
    // IndexOutOfBoundsException "MsrCtProfileList::get" / "... const".
    MsrCtProfile& get(int32_t index);
    const MsrCtProfile& get(int32_t index) const;
    // Takes ownership and sets the profile's parent.
    void append(MsrCtProfile* profile);
    // The lowest index of a profile carried by the element; -1 for none.
    int32_t findProfile(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e) const;

    // Maintenance as layers, polylines and contours change. Marking
    // modified sets the list's flag and marks the measurement changed.
    bool isModified() const { return m_modified; }
    void setModified(bool v) { m_modified = v; }
    // Marks modified and the measurement (when the parent is one) changed.
    void markModified();
    // Deletes every profile; marks modified when asked.
    void clear(bool mark);
    // A new profile from a library profile, appended; marks modified.
    MsrCtProfile* addProfile(const Tqn::Profile* library);
    // Deletes every profile without elements (marking modified for each).
    void removeEmptyProfiles();
    // Removes the element from the profile that holds it; false when none does.
    bool removeElement(int32_t layerIdx, int32_t polyIdx, const Ulv::Elem& e);
    // Every element of the layer (or polyline), without renumbering.
    bool removeLayerElements(int32_t layerIdx);
    bool removePolyElements(int32_t layerIdx, int32_t polyIdx);
    // Renumbering after a layer or polyline was inserted or removed.
    void insertLayer(int32_t index);
    bool removeLayer(int32_t index);
    void insertPoly(int32_t layerIdx, int32_t index);
    bool removePoly(int32_t layerIdx, int32_t index);
    // Removes every element that no longer fits the polyline's contour;
    // profiles left empty stay.
    void updatePoly(int32_t layerIdx, int32_t polyIdx);
    // Moves the ends of every element of the layer by t.
    void transformLayer(int32_t layerIdx, const Ulv::Trf2& t);

private:
    static const Ulv::FieldTable<MsrCtProfileList>& fields();

    // Removes the elements the predicate picks, last to first; true when one went.
    template <class Pick> bool removeElementsIf(Pick pick);

    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedList<MsrCtProfile> m_profiles;
    bool m_modified = false;
};

} // namespace TqnSD
