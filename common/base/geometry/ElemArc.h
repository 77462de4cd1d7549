#pragma once

// Circular arcs and full circles. In plan an arc runs from P1 to P2 about
// the centre C (counter-clockwise seen from +z when ccw); a circle starts and
// ends at P1 (P2 keeps P1's x and y, only its z may differ). The radius is
// |P1 - C|. Heights are not stored: a read arc or circle lies at z 0.

#include "base/geometry/Elem.h"

namespace Ulv {

class Elem_Arc : public Elem {
public:
    Elem_Arc(const Vec3& p1, const Vec3& p2, const Vec2& centre, bool ccw);
    explicit Elem_Arc(PersistentReader& reader);
    Elem_Arc(const Elem_Arc& other);

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

    Elem* clone(bool flag = false) const override;
    int32_t getType() const override { return ArcType; }

    const Vec3& getStartPnt() const override { return m_p1; }
    const Vec3& getEndPnt() const override { return m_p2; }
    const Vec2& centre() const { return m_c; }
    bool isCcw() const { return m_ccw; }
    double radius() const;
    void setStartZ(double z) override;
    void setEndZ(double z) override;

    bool getPntAtPar(double station, Vec3& out) const override;
    Vec2 getStartDir() const override;
    Vec2 getEndDir() const override;
    bool getDirAtPar(double station, Vec2& out) const override;
    double getStartCurv() const override;
    double getEndCurv() const override { return getStartCurv(); }

    double getAreaPart() const override;
    double getMomentXPart() const override;
    double getMomentYPart() const override;
    double getSweep() const override;

    void reverse() override;

    bool offsetElem(double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd,
        double& newPlanLength) const override;
    bool offset(double d, ElemList& out) const override;
    bool split(double station, ElemList& out) const override;
    // Two halves of equal plan length inserted before the position; false
    // (nothing inserted) for a vertical or degenerate arc.
    bool splitInHalves(ElemList::Iterator& before) const;

    void setStartPnt(const Vec2& p, bool check) override;
    void setEndPnt(const Vec2& p, bool check) override;
    void transform(const Trf2& t) override;
    void update() override;

protected:
    bool projectPlan(const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position,
        double& signedDistance) const override;
    bool fallbackToStart(const Vec2& q, double position) const override;
    bool intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const override;

private:
    friend class Elem_Circle;
    static const FieldTable<Elem_Arc>& fields();
    Vec3 m_p1;
    Vec3 m_p2;
    Vec2 m_c;
    bool m_ccw = true;
};

class Elem_Circle : public Elem {
public:
    // Circle through p1 about the centre.
    Elem_Circle(const Vec3& p1, const Vec2& centre, bool ccw);
    // One helix turn from p1 to the height of p2 (p2's x and y are not used).
    Elem_Circle(const Vec3& p1, const Vec3& p2, const Vec2& centre, bool ccw);
    explicit Elem_Circle(PersistentReader& reader);
    Elem_Circle(const Elem_Circle& other);

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

    Elem* clone(bool flag = false) const override;
    int32_t getType() const override { return CircleType; }

    const Vec3& getStartPnt() const override { return m_p1; }
    const Vec3& getEndPnt() const override { return m_p2; }
    const Vec2& centre() const { return m_c; }
    bool isCcw() const { return m_ccw; }
    double radius() const;
    // Stores the height only; length and box follow at the next update.
    void setStartZ(double z) override { m_p1.z = z; }
    void setEndZ(double z) override { m_p2.z = z; }

    bool getPntAtPar(double station, Vec3& out) const override;
    Vec2 getStartDir() const override;
    Vec2 getEndDir() const override { return getStartDir(); }
    bool getDirAtPar(double station, Vec2& out) const override;
    double getStartCurv() const override;
    double getEndCurv() const override { return getStartCurv(); }

    double getAreaPart() const override;
    double getMomentXPart() const override;
    double getMomentYPart() const override;
    double getSweep() const override;

    void reverse() override;

    bool offsetElem(double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd,
        double& newPlanLength) const override;
    bool offset(double d, ElemList& out) const override;
    // Appends (the list is not cleared) two arcs split at the station, or one copy.
    bool split(double station, ElemList& out) const override;

    void setStartPnt(const Vec2& p, bool check) override;
    void setEndPnt(const Vec2& p, bool check) override;
    void transform(const Trf2& t) override;
    void update() override;

protected:
    bool projectPlan(const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position,
        double& signedDistance) const override;
    bool fallbackToStart(const Vec2&, double) const override { return true; }
    bool intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const override;

private:
    static const FieldTable<Elem_Circle>& fields();
    Vec3 m_p1;
    Vec3 m_p2;
    Vec2 m_c;
    bool m_ccw = true;
};

} // namespace Ulv
