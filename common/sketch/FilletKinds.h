#pragma once
// The concrete fillet kinds. Internal to the fillet code: other code reaches them only
// through Tqn::Fillet2D.

#include "sketch/Fillet2D.h"

namespace Tqn::FilletDetail {

// Below this fraction of a half turn from 0 or pi the law of cosines loses its precision
// and the law of sines takes over.
inline constexpr double kCosineLawMargin = 0.01;

// acos that forgives rounding just outside [-1, 1] and gives NaN beyond it.
double forgivingAcos(double x);
// A radius-0 fillet: the line from p to itself.
inline VariantCurve2D pointFillet(Point2D p)
{
    return VariantCurve2D::line(p, p);
}

// Two lines, or a line (curve 0) and an arc (curve 1).
class GenericFillet2D final : public Fillet2D {
public:
    GenericFillet2D(const VariantCurve2D& line0, const VariantCurve2D& curve1);

    const VariantCurve2D& fillet() const override { return m_fillet; }
    bool isValidStation(int index, double station) const override;
    void setStation(int index, double station) override;
    void setRadius(double radius) override;
    StationRange stationRange(int index) const override { return { m_min[slot(index)], m_max[slot(index)] }; }

    // The fillet whose tangent point on curve index lies at the station.
    VariantCurve2D filletAt(int index, double station) const;

private:
    void initTwoLines();
    void initLineArc();
    void refineLimits();
    Point2D normalAt(int index, Point2D tangent) const;
    double arcStation(Point2D p) const;
    double lineStation(Point2D p) const;

    VariantCurve2D m_fillet;
    double m_min[2] = { 0.0, 0.0 };
    double m_max[2] = { 0.0, 0.0 };
    bool m_centreOnLeft[2] = { false, false };
};

// Two arcs.
class TwoArcsFillet2D final : public Fillet2D {
public:
    TwoArcsFillet2D(const VariantCurve2D& arc0, const VariantCurve2D& arc1);

    const VariantCurve2D& fillet() const override { return m_fillet; }
    bool isValidStation(int index, double station) const override;
    void setStation(int index, double station) override;
    void setRadius(double radius) override;
    StationRange stationRange(int index) const override { return { m_min[slot(index)], m_max[slot(index)] }; }

    VariantCurve2D filletAt(int index, double station) const;
    // Stations strictly between low and high give fillets above the largest radius.
    std::pair<double, double> poleInterval(int index) const
    {
        return { m_poleLow[slot(index)], m_poleHigh[slot(index)] };
    }
    // The station whose fillet is the common tangent line; -1 when there is none.
    double poleStation(int index) const { return m_hasPole[slot(index)] ? m_pole[slot(index)] : kNoPole; }
    static constexpr double kNoPole = -1.0;

private:
    bool sameTurn() const { return (m_curves[0].sweep < 0.0) == (m_curves[1].sweep < 0.0); }
    bool insidePole(int index, double station) const;
    void addCandidates(double p1, double p0, double radius, std::vector<VariantCurve2D>& out) const;
    double stationOnArc0(Point2D p) const;

    VariantCurve2D m_fillet;
    double m_min[2] = { 0.0, 0.0 };
    double m_max[2] = { 0.0, 0.0 };
    double m_poleLow[2] = { -1.0, -1.0 };
    double m_poleHigh[2] = { -1.0, -1.0 };
    double m_pole[2] = { -1.0, -1.0 };
    // Whether the fillet passes through a straight tangent at all (a pole station may round
    // to a tiny negative value, so the -1 marker is not tested by sign).
    bool m_hasPole[2] = { false, false };
};

} // namespace Tqn::FilletDetail
