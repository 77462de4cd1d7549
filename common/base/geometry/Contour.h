#pragma once

// An ordered chain of contour elements, open or closed, with the derived
// values every user needs often: box, plan and developed length, closed flag
// and (lazily) the signed area.

#include "base/forward.h"
#include "base/geometry/Elem.h"
#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ulv {

// The element index of a contour (built by the code that searches it); the
// contour owns it and drops it whenever its elements change.
using ElemIndexPtr = std::unique_ptr<ElemIndex, void (*)(ElemIndex*)>;

// A position on a contour (an element and a station offset along it) with
// the local geometry there: the point, the tangents and curvatures arriving
// and leaving. Inside an element both sides are equal. A plain value: it
// stays usable while its element stays in its contour.
struct ContourPoint {
    Contour* contour = nullptr;
    ElemList::Iterator element;
    // Within 1e-4 of an element's start or end (set by the frame).
    bool atVertex = false;
    Vec3 point;
    Vec3 inTangent3;
    Vec2 inTangent2;
    Vec3 outTangent3;
    Vec2 outTangent2;
    double inCurvature = 0.0;
    double outCurvature = 0.0;
    double offset = 0.0;

    ContourPoint() = default;
    // Placed at the station; an invalid point (no contour) when that fails.
    ContourPoint(Contour& c, double station);

    bool isValid() const { return contour != nullptr && element.isValid(); }
    // The element's start station plus the offset; the contour's end station
    // without an element; 0 without a contour.
    double station() const;
    // Places the point at a station (within 1e-4 outside the contour is
    // clamped onto it; a closed contour's end is expressed at its start).
    bool setStation(double station);
    // Fills the tangents and curvatures from the element and offset: at an
    // element's start or end also the neighbour's side, and a point at an
    // element's end that joins the next element moves onto that one.
    bool computeFrame();
};

// One crossing of two contours: the place on each.
struct ContourCrossing {
    ContourPoint onA;
    ContourPoint onB;
    bool flag = false;
};

class Contour : public Persistable, public Rect_Ax {
public:
    using ElemIterator = ElemList::Iterator;
    static constexpr double kClosingTolerance = 1e-4;

    Contour();
    explicit Contour(PersistentReader& reader);
    Contour(const Contour& other);
    Contour& operator=(const Contour& other);
    // A closed rectangle of four lines over the box: (x1, y1, z1), (x2, y1, 0),
    // (x2, y2, z2), (x1, y2, 0).
    explicit Contour(const Rect_Ax& box);
    // Copies the first connected chain of the source (starts within 1e-4 of
    // the previous end); with rest, that list is emptied and receives copies
    // of every element after the chain. Stations run on from the first.
    explicit Contour(const ElemList& source, ElemList* rest = nullptr);
    // Copies every element of the list, connected or not; stations from the first one's.
    static Contour copyOfAll(const ElemList& source);
    // Takes over the list's nodes (the list ends empty); stations from the first one's.
    static Contour adopting(ElemList& source);
    ~Contour() override;

    // Copies the derived values (box, both lengths, the self-intersection
    // cache, closed flag, the 32-bit value and the caches); neither the
    // elements nor the index.
    void copyAttributes(const Contour& other);

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;
    void postProcessRead(PersistentReader& reader) override;
    void abandonRead() noexcept override;

    // Registers the contour and its element classes under their stored names.
    static void registerTypes(PersistentTypeDef& types);

    ElemList& elements() { return m_elems; }
    const ElemList& elements() const { return m_elems; }
    ElemList::Iterator begin() { return m_elems.begin(); }
    ElemList::Iterator end() { return m_elems.end(); }

    // Deletes every element (no update).
    void releaseElements();
    // Inserts a clone of e (an empty slot for null) before the position.
    void appendClone(ElemList::Iterator& before, const Elem* e);
    // Appends a clone at the end.
    void appendClone(const Elem* e)
    {
        ElemList::Iterator it = m_elems.end();
        appendClone(it, e);
    }
    // Takes ownership of e and appends it.
    void append(std::unique_ptr<Elem> e)
    {
        m_index.reset();
        m_elems.append(std::move(e));
    }

    // Element editing. Every edit drops the index and runs update(1e-4);
    // edits that change order or lengths then renumber from the station the
    // first element had before.

    // Appends a copy.
    void appendElement(const Elem& e);
    // Inserts a copy before the position (a circle, or at the end: appended);
    // the position then names the copy. Nothing for a foreign position.
    void insertElement(ElemIterator& pos, const Elem& e);
    // Destroys the element at the position, which moves to the next one (the
    // end after the last); false when the position is not in this contour.
    bool removeElementAt(ElemIterator& pos);
    // Chains the elements (see chain()).
    void reorder();
    // Consecutive stations from s.
    void renumber(double s);
    // Destroys every element, then update.
    void clearElements();
    void transform(const Trf2& t);
    // Owner tags of every element (attributes: the index stays).
    void setOwner(int32_t layer, int32_t poly);
    // Every element's colour to "not set"; true when one had another.
    bool resetColors();
    bool setElemColor(const ElemIterator& pos, int32_t color);
    // Whether the position names a node of this contour's list (a walk).
    bool holds(const ElemIterator& pos) const;

    // Recomputes box, lengths and the closed flag; drops the cached area and
    // the self-intersection cache. The index stays.
    void update(double closingTolerance = kClosingTolerance);

    // Signed area, positive for counter-clockwise chains; cached until the next update.
    double area() const;
    // The station at the end of the chain (0 when empty).
    double endStation() const;
    // The first element's start station (0 when empty).
    double startStation() const;
    int32_t elementCount() const { return m_elems.count(); }
    bool isEmpty() const { return m_elems.isEmpty(); }
    Vec3 startPoint() const;
    bool isClosed() const { return m_closed; }
    double planLength() const { return m_planLength; }
    double developedLength() const { return m_developedLength; }

    // The auxiliary list: the element index, when built. The edits above drop
    // it; code that edits through elements() drops it itself.
    ElemIndex* elemIndex() const { return m_index.get(); }
    void setElemIndex(ElemIndexPtr index) { m_index = std::move(index); }
    void dropElemIndex() { m_index.reset(); }
    // Builds the index anew.
    ElemIndex& buildIndex();
    // The index, built when missing.
    ElemIndex& index();

    // The nearest point of the contour to p with its frame and the signed
    // distance (positive to the left of the direction); false when empty.
    bool nearestPoint(const Vec2& p, ContourPoint& out, double& distance);
    // The point at a station; within 1e-4 before the start or after the end
    // the first or last element extrapolates.
    bool pointAtStation(double station, Vec3& out);

    // Splitting, range moves and gaps. A contour panic in the middle of one
    // of these leaves the contour updated, renumbered and without index.

    // Splits the element at the point so that the point lies on a boundary.
    bool splitAt(ContourPoint& p);
    // Splits at the point and moves everything from there on to the tail
    // (emptied first); stations stay.
    bool splitOff(ContourPoint& p, Contour& tail);
    // Splits the element into n + 1 pieces of equal length.
    bool subdivideElement(ElemIterator pos, int32_t n);
    // Makes the element and its successor meet (extended, trimmed, joined
    // or bridged by a line); no renumbering.
    bool closeGapAfter(ElemIterator pos, double tolerance);
    // closeGapAfter, then renumbered from the first start and updated.
    bool joinWithNext(ElemIterator pos, double tolerance);
    // Replaces the element by its offset copy (or removes it when none).
    bool offsetElementAt(ElemIterator pos, double d);
    // Moves [first, last] (along the ring) before the target position of
    // another contour (appended at its end); both positions then name the
    // node after the range in this contour.
    bool moveRangeBefore(ElemIterator& first, ElemIterator& last, Contour& target, ElemIterator targetPos);
    bool moveRange(ElemIterator& first, ElemIterator& last, Contour& target, bool atFront);

    // The parallel contour at d (positive: left) with arcs at outer corners,
    // sharp corners where an arc sweeps less than sharpAngle, optional
    // bevels and trimmed inner overlaps. The source never changes; a panic
    // leaves the result consistent with what was reached.
    bool offset(double d, Contour& result, double sharpAngle, bool bevel) const;

    // The crossings of a and b, in the order of a's stations.
    static std::vector<ContourCrossing> intersectionPoints(Contour& a, Contour& b);
    // Whether the contour crosses itself (cached until the next update).
    // Moves the shared vertex of neighbours onto their computed meeting
    // point; after such a move the index is dropped and the contour updated.
    bool hasSelfIntersection();

    // The self-intersection cache kept in the two state bytes.
    bool selfIntersectionKnown() const { return m_state1; }
    bool selfIntersecting() const { return m_state2; }
    void setSelfIntersection(bool known, bool intersecting)
    {
        m_state1 = known;
        m_state2 = intersecting;
    }

    int32_t value32() const { return m_value32; }
    void setValue32(int32_t v) { m_value32 = v; }

private:
    static const FieldTable<Contour>& fields();
    // Drops the index, updates and renumbers from s.
    void settle(double s);

    double m_planLength = 0.0;
    double m_developedLength = 0.0;
    ElemList m_elems;
    ElemIndexPtr m_index { nullptr, nullptr };
    bool m_state1 = false;
    bool m_state2 = false;
    bool m_closed = false;
    int32_t m_value32 = 0;
    mutable bool m_areaValid = false;
    bool m_cache2Valid = false;
    mutable double m_area = 0.0;
    double m_cached[6] = {};
    // The block of elements a read hands over; the post-processing hook moves them into
    // the chain and leaves the emptied block here (the reader's until the read succeeds).
    OwnedObjectArray<Elem> m_readElems;
};

// Orders objects that carry a box by the area of their plan extent, larger
// first: negative when a comes first.
int compareBySize(const Rect_Ax& a, const Rect_Ax& b);

} // namespace Ulv
