#pragma once
// The seam between two countertop pieces cut from one measured outline: a seam line from one
// picked contour element to another, optionally widened into a gap on one side or both, and
// written into the measurement as new polylines while the contours it crosses are cut.
//
// All geometry lies in the plane of the first picked element's layer (the seam layer), in
// millimetres. The seam command owns one record per run, feeds it the picks and the prompt
// panel's values, paints it over the drawing view and applies it once.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "measurement/MsrPick.h"
#include "sketch/LibraryItemId.h"

class QPainter;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {

// The values of the prompt panel's direction list.
enum SeamDirection : int32_t {
    SeamDirectionNone = 0,
    SeamDirectionLeft = 1,
    SeamDirectionRight = 2,
    SeamDirectionMiddle = 3,
};

// Appends the elements of the seam line, from the first pick towards the second, to the list;
// an empty list means no seam can be built between the two picks. One per seam type; the seam
// command chooses it.
using SeamLineBuilder = std::function<void(
    Ulv::ElemList& out, const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)>;

// What the seam preview needs of the drawing view.
class SeamView {
public:
    virtual ~SeamView() = default;
    // The transform from the plane coordinates of a layer with this placement to the screen.
    virtual Ulv::Trf3 layerToScreen(const Ulv::Trf3& placement) const = 0;
    // Draws the contour with the painter's current pen.
    virtual void drawContour(QPainter& painter, const Ulv::Contour& contour, const Ulv::Trf3& layerToScreen) const = 0;
};

class SeamCalculator {
public:
    // Distances and stations closer than this are the same.
    static constexpr double kTolerance = 1e-4;
    // How far inside an element its ends are tested for lying in the gap.
    static constexpr double kInsideProbe = 0.1;
    // The preview arrows' length and head, in screen units.
    static constexpr double kArrowLength = 25.0;
    static constexpr double kArrowHead = 10.0;

    enum class ApplyResult {
        Done,
        // No seam line has been computed.
        NoSeam,
        // The seam layer is no longer in the measurement.
        NoLayer,
    };

    explicit SeamCalculator(SeamLineBuilder builder);

    // Drops the seam line and the offset edges, for a new first pick after a complete seam.
    void reset();
    // Builds the seam line between the picks; false (and no seam line) when the builder gives
    // no element.
    bool computeLine(const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second);
    // Stores direction and gap width and rebuilds the offset edges, each fitted at its ends to
    // the picked contours; false, with no offset edges, when an edge cannot be built or would
    // have to move an end by more than half the seam's length. limitAngle is the measurement's
    // offset limit angle.
    bool setOffset(int32_t direction, double offset, double limitAngle);
    // The preview: the seam line (unless two edges hide it), the edges in red, and blue arrows
    // from the middle of the seam towards the gap.
    void paint(QPainter& painter, const SeamView& view, const Ulv::Trf3& placement) const;

    // Writes the seam into the measurement: the seam edges become contour-only polylines of the
    // seam layer, the coplanar contours they cross are split or cut back to the gap, and with a
    // profile id (item number not 0) the edges carry that countertop profile. The caller runs
    // it inside an undo step over every layer (applyAsStep does that). The record's own seam
    // line and edges gain the crossing vertices only when the whole write succeeded, so an
    // exception leaves the record as it was and the step's revert restores the model.
    [[nodiscard]] ApplyResult apply(TqnSD::MsrDataModel& model, const Tqn::LibraryId& profileId);
    // apply inside one undo step of the measurement that records every layer: committed and the
    // model marked changed on success, reverted (and the exception passed on) on a throw.
    [[nodiscard]] ApplyResult applyAsStep(TqnSD::MsrDataModel& model, const Tqn::LibraryId& profileId);

    int32_t direction() const { return m_direction; }
    double offset() const { return m_offset; }
    int32_t seamLayer() const { return m_seamLayer; }
    const Ulv::Contour& seamContour() const { return m_seam; }
    const std::vector<Ulv::Contour>& offsetEdges() const { return m_edges; }
    const TqnSD::MsrPickContResult& firstPick() const { return m_first; }
    const TqnSD::MsrPickContResult& secondPick() const { return m_second; }
    bool hasSeamLine() const { return !m_seam.isEmpty(); }

    // Tests: called after every contour apply has visited (null: none); a throw there stands
    // for a kernel panic in the middle of the write.
    void setFaultHookForTests(std::function<void()> hook) { m_faultHook = std::move(hook); }

private:
    struct Crossing {
        double station = 0.0; // on the edge
        double distance = 0.0; // from the edge's end
    };
    std::optional<Ulv::Contour> buildEdge(double d, double limitAngle, double endLimit) const;
    bool fitEnd(Ulv::Contour& edge, const TqnSD::MsrPickContResult& pick, bool atEnd, double endLimit) const;
    std::optional<Crossing> nearestCrossing(Ulv::Contour& edge, const TqnSD::MsrPickContResult& pick, bool atEnd) const;

    SeamLineBuilder m_builder;
    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    int32_t m_direction = SeamDirectionNone;
    double m_offset = 0.0;
    Ulv::Contour m_seam;
    std::vector<Ulv::Contour> m_edges;
    int32_t m_seamLayer = -1;
    std::function<void()> m_faultHook;
};

// The crossings of a contour with one element (stations on both), pairs within 1e-4 in both
// stations counted once.
struct ContourElemCrossing {
    double onContour = 0.0;
    double onElement = 0.0;
};
std::vector<ContourElemCrossing> crossingsOf(Ulv::Contour& contour, const Ulv::Elem& element);

// A copy of the contour lengthened by straight lines at either end so that it reaches as far
// along its own direction as the other contour's first start and last end.
Ulv::Contour extendedToMatch(const Ulv::Contour& contour, const Ulv::Contour& other);

} // namespace FieldDrawing
