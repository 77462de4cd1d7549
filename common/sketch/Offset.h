#pragma once
// Offsetting a whole chain of lines and arcs sideways: every curve is moved, the joints are
// repaired (overlaps trimmed, gaps bridged by a round or a sharp corner) and the loops
// where the offset crosses itself are cut away.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

namespace OffsetDetail {
class CurveGrid;
}

class ChainOffsetter {
public:
    // A positive distance moves to the left of the direction of travel.
    ChainOffsetter(double distance, bool roundCorners)
        : m_distance(distance)
        , m_roundCorners(roundCorners)
    {
    }

    // Offsets the chain; true when the result (kept in result()) is usable: not empty,
    // not crossing itself and connected.
    bool run(const CompositeCurve2D& input);
    const CompositeCurve2D& result() const { return m_result; }
    double distance() const { return m_distance; }
    bool roundCorners() const { return m_roundCorners; }
    // How many joints the last run tried. The joining looks ahead past unresolved corners;
    // this stays proportional to the chain's length so that a long chain cannot stall it.
    size_t jointsTried() const { return m_jointsTried; }
    // Whether the stretches of the joined offset that lie wholly inside the loops to be cut
    // away are passed over when cutting at crossings. By default (Far) only when the distance
    // exceeds twice the input's mean curve length: nearer, few stretches lie in loops and
    // proving them costs more than it saves. Never cuts every crossing, as a reference that
    // must give the same outline; far out that costs the square of the distance.
    enum class PassOverCovered { Far, Always, Never };
    void setPassOverCovered(PassOverCovered when) { m_passOverCovered = when; }

    // The repair of one joint between an earlier curve a and a later curve b.
    struct Joint {
        CompositeCurve2D first; // replaces a; ends with any connecting pieces on its side
        CompositeCurve2D second; // replaces b; starts with any connecting pieces on its side
        bool unresolved = false; // a corner could not be connected
    };
    // Nothing when the two cannot be joined (a sharp corner between parallel tangents).
    std::optional<Joint> join(const VariantCurve2D& a, const VariantCurve2D& b) const;

private:
    std::optional<Joint> roundCorner(const VariantCurve2D& a, const VariantCurve2D& b) const;
    std::optional<Joint> sharpCorner(const VariantCurve2D& a, const VariantCurve2D& b) const;
    std::optional<Joint> tryJoin(const VariantCurve2D& a, const VariantCurve2D& b);
    // The working curves joined from curve start on (start < working.size()).
    std::vector<VariantCurve2D> accumulate(std::span<const VariantCurve2D> working, size_t start);
    std::vector<VariantCurve2D> joinChain(std::span<const VariantCurve2D> working);
    // Walks the outline through the pieces of the joined curves cut at their crossings into
    // the result; false when the walk left the outline.
    bool walkOutline(const std::vector<VariantCurve2D>& pieces, const OffsetDetail::CurveGrid& inputGrid);
    // Whether the result is a usable outline that the walk followed to its natural end.
    bool isCleanOutline(const CompositeCurve2D& input, const std::vector<VariantCurve2D>& joined) const;

    double m_distance;
    bool m_roundCorners;
    CompositeCurve2D m_result;
    size_t m_jointsTried = 0;
    PassOverCovered m_passOverCovered = PassOverCovered::Far;
};

// The chain offset by distance (round corners when introduceArcs is set), or an empty chain
// when the offset fails. This is the chain's own offset operation.
CompositeCurve2D offsetChain(const CompositeCurve2D& chain, double distance, bool introduceArcs);

} // namespace Tqn
