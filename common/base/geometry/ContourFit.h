#pragma once

// Least-squares fitting of a measured contour into a short chain of lines
// and arcs: every point within the tolerance of its element, consecutive
// elements meeting (by intersection or tangentially), arc radii between ten
// tolerances and a maximum, and each element covering as many consecutive
// points as it can. Points measured out of order are moved back into the
// element they belong to.
//
// Numeric failure is a false answer (the caller falls back to a polyline);
// only argument faults throw.

#include "base/geometry/ContourMeasured.h"
#include "base/geometry/Geometry.h"
#include "base/linalg/Matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ulv {

class LsAprxCnt;
class LsAprxArc;

// One fitted element over the circular point range first..last.
class LsAprxEl {
public:
    explicit LsAprxEl(LsAprxCnt* owner);
    LsAprxEl(const LsAprxEl&) = default;
    virtual ~LsAprxEl() = default;

    // Copies range, end points, error and tangent flag from an element of
    // the same owner and contour (IllegalStateException "LsAprxEl::operator=").
    LsAprxEl& operator=(const LsAprxEl& other);

    virtual LsAprxEl* clone() const = 0;
    virtual double length() const = 0;
    // Where the element crosses the circle of 1.41 tolerances about its last
    // covered point, with the parameter along the element.
    virtual void toleranceEntry(Vec2& point, double& param) const = 0;
    virtual void toleranceExit(Vec2& point, double& param) const = 0;
    virtual Vec2 direction(const Vec2& at) const = 0;
    // Crossings with another fitted element (unbounded, near misses
    // accepted): points and parameters on this and the other element.
    virtual int32_t intersect(const LsAprxEl& other, Vec2* points, double* tThis, double* tOther) const = 0;
    virtual int32_t type() const = 0;
    // Foot, parameter from the start and signed distance (unbounded).
    virtual bool project(const Vec2& q, Vec2& foot, double& param, double& signedDistance) const = 0;

    int32_t pointCount() const;
    // Join with the predecessor: the crossing nearest this element's first
    // point, if the join check holds for it; start becomes that point.
    bool joinWith(const LsAprxEl& previous);
    // The join check of a crossing x at parameter t1 on the predecessor and t2 here.
    bool joinCheck(const LsAprxEl& previous, const Vec2& x, double t1, double t2) const;

    LsAprxCnt* owner;
    MsrCont* contour;
    int32_t first = 0;
    int32_t last = 0;
    Vec2 start;
    Vec2 end;
    double error = 0.0;
    bool tangent = false;

protected:
    Vec2 pt(int32_t i) const;
    double tolerance() const;
    double maxRadius() const;
    LsWorkMatrices& work() const;
};

class LsAprxLine : public LsAprxEl {
public:
    using LsAprxEl::LsAprxEl;
    LsAprxLine(const LsAprxLine&) = default;
    LsAprxLine& operator=(const LsAprxLine& other)
    {
        LsAprxEl::operator=(other);
        return *this;
    }

    LsAprxEl* clone() const override { return new LsAprxLine(*this); }
    double length() const override;
    void toleranceEntry(Vec2& point, double& param) const override;
    void toleranceExit(Vec2& point, double& param) const override;
    Vec2 direction(const Vec2& at) const override;
    int32_t intersect(const LsAprxEl& other, Vec2* points, double* tThis, double* tOther) const override;
    int32_t type() const override { return 0; }
    bool project(const Vec2& q, Vec2& foot, double& param, double& signedDistance) const override;

    // Free fit over the range.
    bool computeLs();
    // Fit through q over the range after its first point.
    bool computePointLs(const Vec2& q);
    // Tangent line leaving the predecessor arc.
    bool computeTangentLs(const LsAprxArc& previous);

private:
    // Evaluation through base c with unit normal n over first..last; reports
    // the first and last points that still lie on the line's extent.
    void evaluate(
        const Vec2& c, const Vec2& n, int32_t from, double tol, int32_t& reportedFirst, int32_t& reportedLast);
    void toleranceCrossing(bool exit, Vec2& point, double& param) const;
};

class LsAprxArc : public LsAprxEl {
public:
    using LsAprxEl::LsAprxEl;
    LsAprxArc(const LsAprxArc&) = default;
    LsAprxArc& operator=(const LsAprxArc& other)
    {
        LsAprxEl::operator=(other);
        centre = other.centre;
        ccw = other.ccw;
        return *this;
    }

    LsAprxEl* clone() const override { return new LsAprxArc(*this); }
    double length() const override;
    void toleranceEntry(Vec2& point, double& param) const override;
    void toleranceExit(Vec2& point, double& param) const override;
    Vec2 direction(const Vec2& at) const override;
    int32_t intersect(const LsAprxEl& other, Vec2* points, double* tThis, double* tOther) const override;
    int32_t type() const override { return 1; }
    bool project(const Vec2& q, Vec2& foot, double& param, double& signedDistance) const override;
    double radius() const;

    bool computeLs();
    bool computePointLs(const Vec2& q);
    bool computeTangentToLineLs(const LsAprxLine& line);
    bool computeTangentToArcLs(const LsAprxArc& arc);

    Vec2 centre;
    bool ccw = true;

private:
    void evaluate(double r, int32_t from, double tol, int32_t& reportedFirst, int32_t& reportedLast);
    void toleranceCrossing(bool exit, Vec2& point, double& param) const;
};

class LsAprxCnt {
public:
    // IllegalArgumentException "LsAprxCnt::LsAprxCnt" unless both are above 0.
    LsAprxCnt(MsrCont& contour, double tolerance, double maxRadius);
    ~LsAprxCnt();
    LsAprxCnt(const LsAprxCnt&) = delete;
    LsAprxCnt& operator=(const LsAprxCnt&) = delete;

    bool compute();

    int32_t count() const { return static_cast<int32_t>(m_elements.size()); }
    LsAprxEl& operator[](int32_t i);

    bool linesOnly = false;

    MsrCont* contour() const { return m_contour; }
    double tolerance() const { return m_tolerance; }
    double maxRadius() const { return m_maxRadius; }
    // The fits' work storage, kept by the fitting object and only grown.
    LsWorkMatrices& work() { return m_work; }

private:
    friend class LsAprxEl;
    bool computeRing(bool ring);
    std::unique_ptr<LsAprxEl> firstElement();
    std::unique_ptr<LsAprxEl> nextLine(const LsAprxEl& q, int32_t stop);
    std::unique_ptr<LsAprxEl> nextArc(const LsAprxEl& q, int32_t stop);
    bool reinsertLatePoints(LsAprxEl& q, int32_t stop);
    bool throughTolerancePoint(const LsAprxEl& q, const LsAprxEl& candidate, Vec2& point) const;

    std::vector<std::unique_ptr<LsAprxEl>> m_elements;
    MsrCont* m_contour;
    double m_tolerance;
    double m_maxRadius;
    LsWorkMatrices m_work;
};

} // namespace Ulv
