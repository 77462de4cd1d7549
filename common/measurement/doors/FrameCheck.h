#pragma once

// The frame check of a measured door opening: how far the frame check points
// lie from the plane fitted through them, judged against a tolerance; and the
// corner recognition of a measured rectangular door contour.
//
// Everything here works on plain points, so the numbers can be checked without
// a measurement. The one question to the user (accept a failed check anyway)
// goes through an OpeningProcApprove that the caller supplies; nothing here
// shows a dialog.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QString>

#include "base/geometry/Geometry.h"
#include "measurement/doors/PointList.h"

namespace TqnSD {

// Decides whether a failed frame check is accepted anyway.
class OpeningProcApprove {
public:
    virtual ~OpeningProcApprove() = default;
    virtual bool approve(const QString& title, const QString& text) = 0;
};

// Never accepts: where nobody can be asked, a failed check stays failed.
class OpeningProcApproveNone : public OpeningProcApprove {
public:
    bool approve(const QString&, const QString&) override { return false; }
};

// A plane needs more than three points to say anything about a frame.
inline constexpr int32_t kMinFrameCheckPoints = 4;
// Rounding of the plane fit (far below any measuring accuracy): points on one
// plane pass a tolerance of 0.
inline constexpr double kFrameCheckSlack = 1e-9;

// Whether a door is seen from its mirrored side: measured from position 1 with
// swing 0, or from position 0 with swing 1. Swing 2 (not stated) never is.
bool isFrameMirrored(int32_t position, int32_t swing);

// The signed distance of every point from the least-squares plane through all
// of them, in the order of the points; none when there are fewer than four
// points or the decomposition fails (for example on a point that is not
// finite). The sign follows the plane normal as the decomposition gives it,
// turned over when mirrored differs from (centroid z >= 0).
std::optional<std::vector<double>> frameDeviations(const std::vector<Ulv::Vec3>& points, bool mirrored);

enum class FrameCheckStatus {
    Passed, // every deviation within the tolerance
    Failed, // some deviation beyond the tolerance
    NotEnoughPoints, // no plane: fewer than four points or a failed decomposition
};

struct FrameCheckResult {
    FrameCheckStatus status = FrameCheckStatus::NotEnoughPoints;
    // The deviations (empty without a plane) and the largest absolute one.
    std::vector<double> deviations;
    double maxDeviation = 0.0;
    // The text that explains a check that did not pass (empty when it passed).
    QString message;
    // A check that did not pass and that the approval policy accepted.
    bool approved = false;

    bool accepted() const { return status == FrameCheckStatus::Passed || approved; }
};

// Runs the check. A check that does not pass, including one without enough
// points, is put to the approval policy with the title "Frame Check".
FrameCheckResult checkFrame(
    const std::vector<Ulv::Vec3>& points, double tolerance, bool mirrored, OpeningProcApprove& approver);

// "<message><br>Approve anyway?" put to the policy under the title.
bool askApprove(OpeningProcApprove& approver, const QString& title, const QString& message);

// Heights of hardware (hinges, locks) along one side of a door leaf. contour:
// the vertices of the leaf's contour (start of the first element, then the end
// of every element); hardware: the first point of each hardware object, in
// order; leafView: the leaf's view transform (identity when not mirrored).
// Each height is measured from the bottom corner of the chosen side when
// fromBottom, else down from its top corner. Empty when the contour is not a
// rectangle listed clockwise from its bottom-left corner (the reason is left in
// the contour's error text).
std::vector<double> hardwarePositionsFromPoints(PointList& contour, const std::vector<Ulv::Vec3>& hardware,
    const Ulv::Trf3& leafView, bool leftSide, bool fromBottom);

} // namespace TqnSD
