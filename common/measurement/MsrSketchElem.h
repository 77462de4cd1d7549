#pragma once

// The elements of a measurement's sketches: lines, arcs and circles carried in
// 3D vectors with a transformation of their own, and the group that holds
// them. The operations take a further 2D transform from the caller (the
// sketch's placement and the view).

#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrObject.h"

namespace TqnSD {

// Draws the lines of the sketch preview. Coordinates arrive truncated
// towards zero (and clamped to the 32-bit range).
class MsrSketchPainter {
public:
    virtual ~MsrSketchPainter() = default;
    virtual void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int32_t width) = 0;
};

class MsrSketchElem : public MsrObject {
public:
    enum Kind : int32_t { Line = 0, Arc = 1, Circle = 2 };
    static constexpr uint32_t kNoColour = 0x80010101u;
    // Chord counts are capped: a degenerate radius would otherwise ask for
    // millions of steps.
    static constexpr int32_t kMaxChords = 100000;

    MsrSketchElem() = default;
    MsrSketchElem(const MsrSketchElem& other);
    explicit MsrSketchElem(Ulv::PersistentReader& reader);
    ~MsrSketchElem() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    virtual MsrSketchElem* clone() const = 0;
    virtual int32_t kind() const = 0;
    // Intersection points of this element under t and other under u; -1 when
    // the other's kind is not a line, an arc or a circle.
    double intersectionCount(const Ulv::Trf2& t, const MsrSketchElem& other, const Ulv::Trf2& u) const;
    // Distance from (x, y) to the element under its own transformation; -1
    // when it cannot be hit.
    virtual double distanceTo(double x, double y) const = 0;
    virtual void paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const = 0;
    virtual Ulv::Rect_Ax boundingBox(const Ulv::Trf2& t) const = 0;

    // Identity when none is stored.
    Ulv::Trf3 transformation() const;
    void setTransformation(const Ulv::Trf3& t);
    uint32_t lineColor() const { return m_lineColor; }
    void setLineColor(uint32_t v) { m_lineColor = v; }
    int32_t lineWidth() const { return m_lineWidth; }
    void setLineWidth(int32_t v) { m_lineWidth = v; }
    int32_t modelElemId() const { return m_modelElemId; }
    void setModelElemId(int32_t v) { m_modelElemId = v; }

    // Makes every owned vector and transform a separate object (a damaged
    // stream may name one object in two fields); seen collects the ones kept.
    virtual void separateShared(std::vector<const void*>& seen);

protected:
    // The element's transformation after the caller's 2D transform (z kept).
    Ulv::Trf3 composed(const Ulv::Trf2& t) const;
    // Point through the element's transformation only.
    Ulv::Vec3 local(const Ulv::Vec3& p) const;
    static Ulv::Vec3 apply(const Ulv::Trf3& t, const Ulv::Vec3& p);
    static double firstRowLength(const Ulv::Trf3& t);
    static int32_t chordCount(double sweep, double R, double tol);
    static double hitDistance(double d);
    void drawLine(MsrSketchPainter& painter, const Ulv::Vec3& a, const Ulv::Vec3& b) const;
    // Value of an owned vector, zero when none is stored.
    static Ulv::Vec3 value(const Ulv::Owned<Ulv::PVec3>& v);
    static void setVector(Ulv::Owned<Ulv::PVec3>& slot, const Ulv::Vec3& v);
    static void separate(Ulv::Owned<Ulv::PVec3>& slot, std::vector<const void*>& seen);

private:
    static const Ulv::FieldTable<MsrSketchElem>& fields();

    // Null stands for the identity; an element without one writes m_unsetTrf instead, so
    // that writing allocates nothing.
    Ulv::Owned<Ulv::PTrf3> m_trf;
    Ulv::PTrf3 m_unsetTrf;
    uint32_t m_lineColor = 0;
    int32_t m_lineWidth = 1;
    int32_t m_modelElemId = -1;
};

class MsrSketchLine : public MsrSketchElem {
public:
    MsrSketchLine() = default;
    MsrSketchLine(const Ulv::Vec3& p1, const Ulv::Vec3& p2);
    MsrSketchLine(const MsrSketchLine& other);
    explicit MsrSketchLine(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrSketchElem* clone() const override { return new MsrSketchLine(*this); }
    int32_t kind() const override { return Line; }
    double distanceTo(double x, double y) const override;
    void paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const override;
    Ulv::Rect_Ax boundingBox(const Ulv::Trf2& t) const override;
    void separateShared(std::vector<const void*>& seen) override;

    Ulv::Vec3 p1() const { return value(m_p1); }
    Ulv::Vec3 p2() const { return value(m_p2); }

private:
    static const Ulv::FieldTable<MsrSketchLine>& fields();
    double lineDistance(double x, double y) const;

    // Null vectors are zero; the unset objects are what a write names for them.
    Ulv::Owned<Ulv::PVec3> m_p1;
    Ulv::Owned<Ulv::PVec3> m_p2;
    Ulv::PVec3 m_unsetP1;
    Ulv::PVec3 m_unsetP2;
};

class MsrSketchArc : public MsrSketchElem {
public:
    MsrSketchArc() = default;
    MsrSketchArc(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& centre, bool ccw);
    MsrSketchArc(const MsrSketchArc& other);
    explicit MsrSketchArc(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrSketchElem* clone() const override { return new MsrSketchArc(*this); }
    int32_t kind() const override { return Arc; }
    double distanceTo(double x, double y) const override;
    void paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const override;
    Ulv::Rect_Ax boundingBox(const Ulv::Trf2& t) const override;
    void separateShared(std::vector<const void*>& seen) override;

    Ulv::Vec3 p1() const { return value(m_p1); }
    Ulv::Vec3 p2() const { return value(m_p2); }
    Ulv::Vec3 centre() const { return value(m_centre); }
    bool isCcw() const { return m_ccw; }
    // From the tangent at p1 to the tangent at p2 in the xy plane: [0, 2pi)
    // counter-clockwise, (-2pi, 0] clockwise.
    double sweep() const;

private:
    static const Ulv::FieldTable<MsrSketchArc>& fields();
    double arcDistance(double x, double y) const;
    // The n turned points of the painting rule, transformed by t.
    template <class F> void turnedPoints(const Ulv::Trf3& t, int32_t n, double z, F&& f) const;

    // Null vectors are zero; the unset objects are what a write names for them.
    Ulv::Owned<Ulv::PVec3> m_p1;
    Ulv::Owned<Ulv::PVec3> m_p2;
    Ulv::Owned<Ulv::PVec3> m_centre;
    Ulv::PVec3 m_unsetP1;
    Ulv::PVec3 m_unsetP2;
    Ulv::PVec3 m_unsetCentre;
    bool m_ccw = true;
};

class MsrSketchCircle : public MsrSketchElem {
public:
    MsrSketchCircle() = default;
    MsrSketchCircle(const Ulv::Vec3& p1, const Ulv::Vec3& centre, bool ccw);
    MsrSketchCircle(const MsrSketchCircle& other);
    explicit MsrSketchCircle(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    MsrSketchElem* clone() const override { return new MsrSketchCircle(*this); }
    int32_t kind() const override { return Circle; }
    double distanceTo(double x, double y) const override;
    void paint(MsrSketchPainter& painter, const Ulv::Trf2& t) const override;
    Ulv::Rect_Ax boundingBox(const Ulv::Trf2& t) const override;
    void separateShared(std::vector<const void*>& seen) override;

    Ulv::Vec3 p1() const { return value(m_p1); }
    Ulv::Vec3 centre() const { return value(m_centre); }
    double z() const { return m_z; }
    void setZ(double z) { m_z = z; }
    bool isCcw() const { return m_ccw; }

private:
    static const Ulv::FieldTable<MsrSketchCircle>& fields();
    double circleDistance(double x, double y) const;

    // Null vectors are zero; the unset objects are what a write names for them.
    Ulv::Owned<Ulv::PVec3> m_p1;
    Ulv::Owned<Ulv::PVec3> m_centre;
    Ulv::PVec3 m_unsetP1;
    Ulv::PVec3 m_unsetCentre;
    double m_z = 0.0;
    bool m_ccw = true;
};

// A group of sketch elements inside a measurement sketch.
class MsrSketchGroup : public MsrObject {
public:
    static constexpr const char* kSketchTypeName = "dravik.tracelon8.MsrSketch";

    MsrSketchGroup() = default;
    // Clones every element; the copy has no parent.
    MsrSketchGroup(const MsrSketchGroup& other);
    explicit MsrSketchGroup(Ulv::PersistentReader& reader);
    MsrSketchGroup& operator=(const MsrSketchGroup&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t type() const { return m_type; }
    void setType(int32_t v) { m_type = v; }
    // The owning sketch, as a persisted object; not owned.
    Ulv::Persistable* parent() const { return m_parent; }
    void setParent(Ulv::Persistable* sketch) { m_parent = sketch; }

    int32_t count() const { return m_elems.size(); }
    // Null only in groups read from damaged data.
    const MsrSketchElem* element(int32_t index) const;
    // The element at index; IndexOutOfBoundsException "MsrSketchGroup::get
    // const" outside 0..count-1, NullPointerException for the empty slot of
    // a damaged group.
    const MsrSketchElem& get(int32_t index) const;
    // Takes ownership.
    void append(MsrSketchElem* element);

private:
    static const Ulv::FieldTable<MsrSketchGroup>& fields();

    int32_t m_type = 4;
    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedList<MsrSketchElem> m_elems;
};

} // namespace TqnSD
