/*
 * Fits a plane through measured points by a singular value decomposition of their centred
 * coordinates and judges the largest distance from it against a tolerance. A check that does not
 * pass, for lack of a plane or because of a deviation, goes through one approval question to the
 * caller's approver, and the answer is kept beside the status. Turning hardware points into
 * heights along a leaf side is a separate calculation that uses none of the plane fit. No state is
 * kept between calls.
 */
#include "measurement/doors/FrameCheck.h"

#include <cmath>
#include <limits>

#include <QtCore/QCoreApplication>

#include "base/Numbers.h"
#include "base/linalg/Matrix.h"
#include "base/text/Units.h"

namespace TqnSD {

bool isFrameMirrored(int32_t position, int32_t swing)
{
    return (position == 1 && swing == 0) || (position == 0 && swing == 1);
}

std::optional<std::vector<double>> frameDeviations(const std::vector<Ulv::Vec3>& points, bool mirrored)
{
    const size_t n = points.size();
    // The upper bound keeps the narrowing to int32_t for the matrix row count below from
    // overflowing.
    if (n < static_cast<size_t>(kMinFrameCheckPoints) || n > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    const int32_t rows = static_cast<int32_t>(n);

    // A least-squares plane passes through the centroid, so once that is subtracted only the
    // direction of the normal is left to find.
    double cx = 0.0, cy = 0.0, cz = 0.0;
    for (const Ulv::Vec3& p : points) {
        cx += p.x;
        cy += p.y;
        cz += p.z;
    }
    cx /= static_cast<double>(n);
    cy /= static_cast<double>(n);
    cz /= static_cast<double>(n);

    Ulv::Matrix a(rows, 3);
    for (int32_t i = 0; i < rows; ++i) {
        const Ulv::Vec3& p = points[static_cast<size_t>(i)];
        a(i, 0) = p.x - cx;
        a(i, 1) = p.y - cy;
        a(i, 2) = p.z - cz;
    }
    Ulv::Matrix v(3, 3);
    int32_t iterations = 0;
    // The call overwrites a, whose diagonal then holds the singular values; the distances further
    // down are therefore computed from points again.
    if (!Ulv::Matrix::svdToV(a, rows, 3, v, iterations))
        return std::nullopt;

    // The normal is the right singular vector of the smallest singular value;
    // the decomposition leaves the values signed and unsorted.
    double best = std::numeric_limits<double>::max();
    double normal[3] = { 0.0, 0.0, 0.0 };
    for (int32_t k = 0; k < 3; ++k) {
        const double d = a(k, k);
        // NaN never compares less, so if no value is usable best keeps its start value and the
        // test after the loop returns no result.
        if (std::fabs(d) < best) {
            best = std::fabs(d);
            const double sign = d < 0.0 ? -1.0 : 1.0;
            for (int32_t j = 0; j < 3; ++j)
                normal[j] = sign * v(k, j);
        }
    }
    if (!(best < std::numeric_limits<double>::max()))
        return std::nullopt;

    // With cz = 5 an unmirrored frame is flipped and a mirrored one is not; with cz = -5 it is the
    // reverse. Only signs change, never the magnitudes that checkFrame judges.
    const bool flip = mirrored != (cz >= 0.0);
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Ulv::Vec3& p = points[i];
        const double d = normal[0] * (p.x - cx) + normal[1] * (p.y - cy) + normal[2] * (p.z - cz);
        out[i] = flip ? -d : d;
    }
    return out;
}

bool askApprove(OpeningProcApprove& approver, const QString& title, const QString& message)
{
    const QString text = QCoreApplication::translate("OpeningProcessor", "%1<br>Approve anyway?").arg(message);
    return approver.approve(title, text);
}

FrameCheckResult checkFrame(
    const std::vector<Ulv::Vec3>& points, double tolerance, bool mirrored, OpeningProcApprove& approver)
{
    FrameCheckResult result;
    const QString title = QCoreApplication::translate("OpeningProcessor", "Frame Check");
    std::optional<std::vector<double>> deviations = frameDeviations(points, mirrored);
    if (!deviations) {
        // Without a plane nothing was checked: that is never a pass.
        result.status = FrameCheckStatus::NotEnoughPoints;
        result.message = QCoreApplication::translate("OpeningProcessor",
            "Not enough points for the frame check: %1 measured, at "
            "least %2 on a plane are needed.")
                             .arg(QString::number(points.size()), QString::number(kMinFrameCheckPoints));
        result.approved = askApprove(approver, title, result.message);
        return result;
    }
    result.deviations = std::move(*deviations);
    for (double d : result.deviations)
        result.maxDeviation = std::max(result.maxDeviation, std::fabs(d));
    // With tolerance 0, a largest deviation of 4e-10 still passes thanks to the slack.
    if (tolerance + kFrameCheckSlack >= result.maxDeviation) {
        result.status = FrameCheckStatus::Passed;
        return result;
    }
    result.status = FrameCheckStatus::Failed;
    result.message = QCoreApplication::translate("OpeningProcessor",
        "Not all frame check points are within tolerance.<br>Maximum "
        "deviation is <b>%1</b>, tolerance is %2.")
                         .arg(Tqn::formatLength(result.maxDeviation), Tqn::formatLength(tolerance));
    // Approval leaves the status at Failed; only accepted() combines the two.
    result.approved = askApprove(approver, title, result.message);
    return result;
}

std::vector<double> hardwarePositionsFromPoints(PointList& contour, const std::vector<Ulv::Vec3>& hardware,
    const Ulv::Trf3& leafView, bool leftSide, bool fromBottom)
{
    std::vector<double> out;
    const std::optional<PointList::Rectangle> r = contour.checkRectangle();
    if (!r)
        return out;
    const double bottom = leftSide ? r->bottomLeft.y : r->bottomRight.y;
    const double top = leftSide ? r->topLeft.y : r->topRight.y;
    out.reserve(hardware.size());
    for (const Ulv::Vec3& p : hardware) {
        // Only the y row of the transform is needed. The contour corners are used untransformed,
        // so they must already be in the coordinates leafView maps to.
        const double y = leafView.m[1][0] * p.x + leafView.m[1][1] * p.y + leafView.m[1][2] * p.z + leafView.m[1][3];
        // With bottom 0, top 2000 and y 300 this gives 300 from the bottom or 1700 from the top; a
        // point beyond the reference corner gives a negative height.
        out.push_back(fromBottom ? y - bottom : top - y);
    }
    return out;
}

} // namespace TqnSD
