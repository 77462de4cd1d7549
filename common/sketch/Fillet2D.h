#pragma once
// The fillet between the two curves of a corner: an arc tangent to both that the fillet
// tool reshapes by radius or by the station of a tangent point.
//
// Both curves end at the corner. A station is a length along a curve from its start (its
// far end). The fillet runs from its tangent point on curve 0 to its tangent point on
// curve 1; a fillet of radius 0 is a line from the corner to itself. The chain curve 0,
// fillet, curve 1 reversed is continuous and tangent-continuous.

#include <memory>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Fillet radii above this are not considered (millimetres).
inline constexpr double kLargestFilletRadius = 10000.0;

// The stations a tangent point may take on one curve (inclusive, with the station slack).
struct StationRange {
    double min = 0.0;
    double max = 0.0;
    bool isEmpty() const { return !(max > min); }
};

class Fillet2D {
public:
    virtual ~Fillet2D();
    Fillet2D(const Fillet2D&) = delete;
    Fillet2D& operator=(const Fillet2D&) = delete;

    // The current fillet curve.
    virtual const VariantCurve2D& fillet() const = 0;
    // Whether the station may carry the tangent point on curve index (0 or 1).
    virtual bool isValidStation(int index, double station) const = 0;
    // Moves the tangent point on curve index to the station, clamped into its range.
    virtual void setStation(int index, double station) = 0;
    // Recomputes the fillet for the radius when it fits; otherwise nothing changes.
    virtual void setRadius(double radius) = 0;
    // The allowed stations on curve index (for the tool's input checks and for tests).
    virtual StationRange stationRange(int index) const = 0;

    // Curve index as prepared: both end at the corner. Never changed after construction.
    const VariantCurve2D& curve(int index) const { return m_curves[slot(index)]; }
    // The part of curve index that remains beside the current fillet. Curve 1 is handed back
    // reversed: it runs away from the fillet.
    VariantCurve2D trimmedCurve(int index) const;

    // The names the drawing tools use for the same operations.
    const VariantCurve2D& arc() const { return fillet(); }
    bool canMoveTangentPoint(int index, double station) const { return isValidStation(index, station); }
    void moveTangentPoint(int index, double station) { setStation(index, station); }
    VariantCurve2D keptPiece(int index) const { return trimmedCurve(index); }

    // The fillet object that fits the two curve kinds, both curves ending at the corner;
    // nothing when a line and an arc leave no station range or the input is not finite.
    static std::unique_ptr<Fillet2D> create(const VariantCurve2D& curve0, const VariantCurve2D& curve1);

protected:
    Fillet2D(const VariantCurve2D& curve0, const VariantCurve2D& curve1)
        : m_curves { curve0, curve1 }
    {
    }
    static int slot(int index) { return index == 0 ? 0 : 1; }

    VariantCurve2D m_curves[2];
};

// Prepares two picked curves in place (trimmed or extended to their corner, oriented to end
// there) and creates the fillet; nothing when they cannot be filleted (the curves are then
// left as they were when neither trimming nor extending applied).
std::unique_ptr<Fillet2D> prepareFillet(VariantCurve2D& curve0, VariantCurve2D& curve1);
// The same on copies of the two curves, as the field application's commands call it.
inline std::unique_ptr<Fillet2D> makeFillet(VariantCurve2D curve0, VariantCurve2D curve1)
{
    return prepareFillet(curve0, curve1);
}
inline std::unique_ptr<Fillet2D> makeFillet2D(VariantCurve2D curve0, VariantCurve2D curve1)
{
    return prepareFillet(curve0, curve1);
}

} // namespace Tqn
