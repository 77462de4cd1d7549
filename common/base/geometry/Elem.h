#pragma once

// Contour elements: the abstract interface shared by lines, arcs and full
// circles, the intersection record and the element lists.
//
// Elements are 3D: the plan geometry lies in XY and z runs linearly with the
// station, so an arc with different end heights is a piece of helix. A
// station is a position measured in 3D length from bPar; a plan position s
// from the start corresponds to the station bPar + s * stationSpan / planLength.
// An element whose plan length is below stationSpan * 1e-16 (vertical)
// cannot convert between the two and answers false where it would have to.

#include "base/forward.h"
#include "base/geometry/CircList.h"
#include "base/geometry/Geometry.h"
#include "base/persistence/Persistable.h"

#include <cstdint>
#include <memory>

namespace Ulv {

// One crossing of two elements, seen from the first ("this") element.
struct ElemIsect {
    Vec3 point; // plan position of the crossing, z of the first element
    Vec3 dirThis; // unit space tangent of the first element there
    double stationThis = 0.0; // station on the first element
    double curvatureThis = 0.0; // 0 for a line, +-1/r for arcs and circles (sign: direction)
    Vec3 dirOther;
    double stationOther = 0.0;
    double curvatureOther = 0.0;

    // Exchanges the two elements' parts.
    void swapSides();
};

using ElemIsectList = CircList<ElemIsect>;
using ElemList = CircList<std::unique_ptr<Elem>, CircListBlockAlloc>;

// Orders an intersection list by the station on the first element; stations
// within 1e-4 of each other count as equal and are ordered by the station on
// the second. That rule is not a strict weak ordering, so the sort is a
// stable insertion sort.
void sortIsectList(ElemIsectList& list);

class Elem : public Persistable, public Rect_Ax {
public:
    static constexpr int32_t kDefaultColor = static_cast<int32_t>(0x80010101u);
    static constexpr double kVerticalRatio = 1e-16;
    enum Type : int32_t { LineType = 0, ArcType = 1, CircleType = 2 };

    ~Elem() override;
    Elem& operator=(const Elem&) = delete;

    // Persistence: "bPar", "Color", "Id", then the subclass's fields.
    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

    // A copy of this element.
    virtual Elem* clone(bool flag = false) const = 0;
    std::unique_ptr<Elem> cloneUnique() const { return std::unique_ptr<Elem>(clone()); }

    virtual int32_t getType() const = 0;
    bool isLine() const { return getType() == LineType; }
    bool isArc() const { return getType() == ArcType; }
    bool isCircle() const { return getType() == CircleType; }

    virtual const Vec3& getStartPnt() const = 0;
    virtual const Vec3& getEndPnt() const = 0;
    virtual void setStartZ(double z) = 0;
    virtual void setEndZ(double z) = 0;

    // Point at a station; stations outside the element extrapolate.
    virtual bool getPntAtPar(double station, Vec3& out) const = 0;
    // The point in the middle of the element's station range (its start
    // station when that range is vanishingly small beside its length).
    bool midPoint(Vec3& out) const;

    virtual Vec2 getStartDir() const = 0;
    Vec2 getStartDir2() const { return getStartDir(); }
    virtual Vec2 getEndDir() const = 0;
    Vec2 getEndDir2() const { return getEndDir(); }
    virtual bool getDirAtPar(double station, Vec2& out) const = 0;

    // Unit space tangents: the plan tangent scaled by planLength with the
    // height change as z, normalised in 3D.
    Vec3 getStartDir3() const { return spaceTangent(getStartDir()); }
    Vec3 getStartDir3b() const { return getStartDir3(); }
    Vec3 getEndDir3() const { return spaceTangent(getEndDir()); }
    Vec3 getEndDir3b() const { return getEndDir3(); }
    bool getDir3AtPar(double station, Vec3& out) const;

    virtual double getStartCurv() const = 0;
    virtual double getEndCurv() const = 0;
    bool getCurvAtPar(double, double& out) const
    {
        out = getStartCurv();
        return true;
    }

    // Contributions to a closed contour's area and first moments (Green).
    virtual double getAreaPart() const = 0;
    virtual double getMomentXPart() const = 0;
    virtual double getMomentYPart() const = 0;
    virtual double getSweep() const = 0;

    // Reverses the direction of travel; bPar and the lengths stay.
    virtual void reverse() = 0;

    // Nearest point: the projection, or for a bounded element whose
    // projection falls outside it the nearer end point.
    bool closestPnt(
        const Vec3& q, double tolerance, bool bounded, Vec3& foot, double& station, double& signedDistance) const;
    // Bounded projection; false when it falls outside.
    bool projectPnt(const Vec3& q, double tolerance, Vec3& foot, double& station, double& signedDistance) const;
    // Plan-only nearest point (the form used by the element index).
    bool nearestPoint(const Vec2& q, Vec3& foot, double& station, double& signedDistance) const
    {
        return closestPnt(Vec3(q.x, q.y, 0.0), 1e-4, true, foot, station, signedDistance);
    }

    // Crossings within both elements (tolerance 1e-4); answers whether any.
    bool intersectWithin(const Elem& other, bool countTouching, ElemIsectList& out) const;
    // As intersectWithin, tangential contacts not counted.
    bool intersectNoTouch(const Elem& other, ElemIsectList& out) const;
    // Crossings of the underlying infinite line and full circle.
    bool intersectExtended(const Elem& other, bool countTouching, ElemIsectList& out) const;

    // Parallel copy at distance d (positive: to the left), appended when it
    // keeps a plan length above minimumLength; reports its new end points
    // and plan length.
    virtual bool offsetElem(
        double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd, double& newPlanLength) const = 0;
    virtual bool offset(double d, ElemList& out) const = 0;
    // Two pieces split at the station, or one copy when it is not strictly inside.
    virtual bool split(double station, ElemList& out) const = 0;

    // Moves an end point in plan; with check, a move above 0.001 raises the
    // contour panic (code 901) and changes nothing. Moving the start keeps the end station.
    virtual void setStartPnt(const Vec2& p, bool check) = 0;
    virtual void setEndPnt(const Vec2& p, bool check) = 0;
    // Moves both ends (start, then end), as editing commands join neighbours.
    void meet(const Vec2& start, const Vec2& end, bool check)
    {
        setStartPnt(start, check);
        setEndPnt(end, check);
    }
    // Moves this element's end and next's start to one point of the gap
    // between them, divided by their plan lengths (the longer element takes
    // the larger share of the move); with check, a move above 0.001 raises the contour panic, and the
    // end may already have moved when the start's move raises it.
    void meet(Elem& next, bool check);

    // Maps the plan geometry; a mirroring transform flips the direction.
    virtual void transform(const Trf2& t) = 0;

    // Joining two elements into one is never possible here.
    virtual bool combineWith(const Elem& other, double value, double extra = 0.0) const;

    // Recomputes the derived values (lengths, station span, box).
    virtual void update() = 0;

    // Plan station bPar + s to station, and back; always true, the caller
    // guards the divisor.
    bool planParToPar(double planPar, double& out) const
    {
        out = m_bPar + (planPar - m_bPar) * m_stationSpan / m_planLength;
        return true;
    }
    bool parToPlanPar(double station, double& out) const
    {
        out = m_bPar + (station - m_bPar) * m_planLength / m_stationSpan;
        return true;
    }
    bool isVertical() const { return m_planLength < m_stationSpan * kVerticalRatio || m_planLength <= 0.0; }

    double length() const { return m_length; }
    double stationSpan() const { return m_stationSpan; }
    double planLength() const { return m_planLength; }
    double bPar() const { return m_bPar; }
    void setBPar(double b) { m_bPar = b; }
    double endStation() const { return m_bPar + m_length; }
    const Rect_Ax& box() const { return *this; }

    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }
    int32_t color() const { return m_color; }
    void setColor(int32_t c) { m_color = c; }
    void* attachment() const { return m_attachment; }
    void setAttachment(void* a) { m_attachment = a; }

    // Owner tags, copied with the element but never stored. The field
    // application keeps the poly in aux1 (an offset copy carries its source's
    // aux1 in aux2), the layer in aux3 and the corner mark in auxFlag.
    int32_t aux1 = 0;
    int32_t aux2 = 0;
    int32_t aux3 = 0;
    uint8_t auxFlag = 0;
    int32_t polyTag() const { return aux1; }
    int32_t sourcePolyTag() const { return aux2; }
    int32_t layerTag() const { return aux3; }
    bool cornerMark() const { return auxFlag != 0; }

    // Registers the abstract element and the three element classes (and the
    // contour) under their stored type names.
    static void registerTypes(PersistentTypeDef& types);

protected:
    Elem();
    explicit Elem(PersistentReader& reader);
    Elem(const Elem& other);

    Vec3 spaceTangent(const Vec2& planTangent) const;

    // Plan projection of the subclass (step 1 of closestPnt).
    virtual bool projectPlan(
        const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position, double& signedDistance) const = 0;
    // Which end the fallback of closestPnt answers.
    virtual bool fallbackToStart(const Vec2& q, double position) const = 0;

    enum class IsectMode { Within, NoTouch, Extended };
    struct PairPoints {
        int32_t count = 0;
        Vec2 point[2];
        double sThis[2] = { 0.0, 0.0 };
        double sOther[2] = { 0.0, 0.0 };
    };
    // The pair algorithm of the subclass; false when the pair belongs to the
    // other element (the call is then delegated to it).
    virtual bool intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const = 0;

    // Throws StreamCorruptedException for coordinates that are not finite.
    static double checkedCoordinate(double v);

    double m_length = 0.0;
    double m_stationSpan = 0.0;
    double m_planLength = 0.0;
    double m_bPar = 0.0;
    int32_t m_id = 0;
    int32_t m_color = kDefaultColor;
    void* m_attachment = nullptr;

private:
    static const FieldTable<Elem>& fields();
    bool intersectImpl(const Elem& other, IsectMode mode, bool touching, ElemIsectList& out) const;
};

// Element-list operations of the contour kernel. Points are compared in
// plan (x and y) only.

// Inserts a clone of e (an empty slot for null) before the position, which
// then stands on the copy; false without a list.
bool insertCopy(ElemList::Iterator& before, const Elem* e);
// True when each element starts where the one before it ends, within the
// tolerance, and with closed also the first where the last ends. An empty
// list is not connected; a single circle is. Empty slots are passed over.
bool isConnected(const ElemList& list, bool closed, double tolerance);
// Reorders the list in place into connected chains, reversing elements
// where that makes them follow on; two ends meet when their squared plan
// distance is at most 1e-8. Circles (and empty slots) go to the end in
// their order. A list that closes into one loop keeps its first element
// first. No element is copied or destroyed.
void chain(ElemList& list);

} // namespace Ulv
