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

namespace Ulv {

// The element index of a contour (built by the code that searches it); the
// contour owns it and drops it whenever its elements change.
using ElemIndexPtr = std::unique_ptr<ElemIndex, void (*)(ElemIndex*)>;

class Contour : public Persistable, public Rect_Ax {
public:
    static constexpr double kClosingTolerance = 1e-4;

    Contour();
    explicit Contour(PersistentReader& reader);
    Contour(const Contour& other);
    Contour& operator=(const Contour& other);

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

    // Deletes every element.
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

    // Recomputes box, lengths and the closed flag; drops the cached area.
    void update(double closingTolerance = kClosingTolerance);

    // Signed area, positive for counter-clockwise chains; cached until the next update.
    double area() const;
    // The station at the end of the chain (0 when empty).
    double endStation() const;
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

// A position on a contour: an element and an offset along it.
struct ContourPoint {
    const Contour* contour = nullptr;
    ElemList::Iterator element;
    double offset = 0.0;

    // The element's start station plus the offset; the contour's end station
    // without an element; 0 without a contour.
    double station() const;
};

// Orders objects that carry a box by the area of their plan extent, larger
// first: negative when a comes first.
int compareBySize(const Rect_Ax& a, const Rect_Ax& b);

} // namespace Ulv
