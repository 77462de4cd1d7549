/*
 * Declares the straight contour element, which stores just its two end points and inherits its
 * station, lengths and plan box from Elem. Direction is the same along the whole segment and
 * curvature is zero, so those queries are answered without looking at the station.
 */
#pragma once

// The straight contour element: a 3D segment from P1 to P2.

#include "base/geometry/Elem.h"

namespace Ulv {

class Elem_Line : public Elem {
public:
    Elem_Line(const Vec3& p1, const Vec3& p2);
    // Reads the base fields before the end points, then calls update(), since the lengths and the
    // box are not among the stored fields.
    explicit Elem_Line(PersistentReader& reader);
    Elem_Line(const Elem_Line& other);

    void definePersistentFields(PersistentWriter& writer) const override;
    void writePersistentObject(PersistentWriter& writer) const override;

    Elem* clone(bool flag = false) const override;
    int32_t getType() const override { return LineType; }

    // Returns a reference to the member, so a caller that holds it sees later moves, heights and
    // reversals.
    const Vec3& getStartPnt() const override { return m_p1; }
    const Vec3& getEndPnt() const override { return m_p2; }
    void setStartZ(double z) override;
    void setEndZ(double z) override;

    bool getPntAtPar(double station, Vec3& out) const override;
    Vec2 getStartDir() const override;
    Vec2 getEndDir() const override { return getStartDir(); }
    bool getDirAtPar(double station, Vec2& out) const override;

    double getStartCurv() const override { return 0.0; }
    double getEndCurv() const override { return 0.0; }

    double getAreaPart() const override;
    double getMomentXPart() const override;
    double getMomentYPart() const override;
    double getSweep() const override { return 0.0; }

    void reverse() override;

    bool offsetElem(double d, double minimumLength, ElemList& out, Vec3& newStart, Vec3& newEnd,
        double& newPlanLength) const override;
    bool offset(double d, ElemList& out) const override;
    bool split(double station, ElemList& out) const override;

    void setStartPnt(const Vec2& p, bool check) override;
    void setEndPnt(const Vec2& p, bool check) override;
    void transform(const Trf2& t) override;
    bool combineWith(const Elem& other, double value, double extra = 0.0) const override;
    void update() override;

protected:
    bool projectPlan(const Vec2& q, double tolerance, bool bounded, Vec2& foot, double& position,
        double& signedDistance) const override;
    // Position 0 counts as the start, so a foot exactly there answers true.
    bool fallbackToStart(const Vec2&, double position) const override { return position <= 0.0; }
    bool intersectPair(const Elem& other, IsectMode mode, bool touching, PairPoints& out) const override;

private:
    static const FieldTable<Elem_Line>& fields();
    // The caller owns the returned element.
    Elem_Line* offsetCopy(double d) const;

    // Any write to either point must be followed by update(), or lengths, station span and box
    // describe the old segment.
    Vec3 m_p1;
    Vec3 m_p2;
};

} // namespace Ulv
