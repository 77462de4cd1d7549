#pragma once

// The named, ordered list of measured points with a closed flag, a point-set
// flag and the pen the points were taken with. Base of the polyline, the leap
// definition and the leap connection, and a persisted class of its own.

#include <cstdint>
#include <optional>

#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrObject.h"

namespace TqnSD {

class MsrPen;
class MsrPoint;

class MsrPointList : public MsrObject {
public:
    MsrPointList();
    // Copies every point and the pen; same capacity.
    MsrPointList(const MsrPointList& other);
    explicit MsrPointList(Ulv::PersistentReader& reader);
    // An empty, unnamed list with a copy of pen (none for null).
    explicit MsrPointList(const MsrPen* pen);
    // Takes the other's name, points, flags and pen: the points both lists
    // hold are assigned in place, surplus points deleted, missing ones
    // copied. Nothing happens for self-assignment.
    MsrPointList& operator=(const MsrPointList& other);
    ~MsrPointList() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    virtual void setClosed(bool closed);
    // Deletes every point; the capacity stays.
    virtual void clear();
    // Derived lists that keep a contour built from the points answer whether it
    // lags behind them; a plain list has none.
    virtual bool isContourOutdated() const { return false; }
    // New point at index (0 to count) with raw and corrected coordinate p and the
    // leap index cut to 16 bits; IndexOutOfBoundsException "MsrPointList::operator[]".
    virtual MsrPoint* insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex);
    virtual MsrPoint* append(const Ulv::Vec3& p, int32_t leapIndex);
    // IndexOutOfBoundsException "MsrPointList::remove".
    virtual void remove(int32_t index);
    // Reverses the order; the auto-trim marks move so that each stays on the same
    // segment.
    virtual void reverse();
    virtual void transform(const Ulv::Trf3& t);

    // The names under which the polyline code knows the same operations.
    MsrPoint* insertPoint(int32_t index, const Ulv::Vec3& p, int32_t leapIndex) { return insert(index, p, leapIndex); }
    MsrPoint* appendPoint(const Ulv::Vec3& p, int32_t leapIndex) { return append(p, leapIndex); }
    void removePoint(int32_t index) { remove(index); }

    int32_t count() const { return m_points.size(); }
    int32_t capacity() const { return m_points.capacity(); }
    bool isClosed() const { return m_closed; }
    bool isPointSet() const { return m_pointSet; }
    void setPointSet(bool v) { m_pointSet = v; }

    // Owned by the list; may be null.
    const MsrPen* pen() const { return m_pen.get(); }
    MsrPen* pen() { return m_pen.get(); }
    // Stores a copy of pen (null removes the pen).
    void setPen(const MsrPen* pen);

    // Element access: IndexOutOfBoundsException outside the list,
    // IllegalStateException for an empty slot (damaged data only).
    const MsrPoint& operator[](int32_t index) const;
    // The same for editing: "MsrPointList::operator[]".
    MsrPoint& operator[](int32_t index);
    Ulv::Vec3& getPnt(int32_t index);
    const Ulv::Vec3& getPnt(int32_t index) const;
    Ulv::Vec3 getRawPnt(int32_t index) const;
    // Whether index names a point: inside the list and not an empty slot.
    bool hasPoint(int32_t index) const { return index >= 0 && index < count() && m_points[index] != nullptr; }

    // Mean of the corrected coordinates of the points; nothing for a list
    // without points.
    std::optional<Ulv::Vec3> centroid() const;
    // The same as an out parameter: false (out untouched) without points.
    bool centroid(Ulv::Vec3& out) const;

private:
    static const Ulv::FieldTable<MsrPointList>& fields();
    void growFor(int32_t needed);
    const MsrPoint& at(int32_t index, const char* where) const;

    Ulv::OwnedList<MsrPoint> m_points;
    bool m_closed = false;
    bool m_pointSet = false;
    Ulv::Owned<MsrPen> m_pen;
};

} // namespace TqnSD
