#pragma once

// The computations run on one measured door opening: its frame check and the
// positions of hinges and locks along the side of a leaf. The plane fit and
// the corner recognition themselves are in FrameCheck.h; this applies them to
// the opening's frame check points and measurement.
//
// The one question to the user (approve a failed frame check anyway) goes to
// the OpeningProcApprove that the caller supplies; nothing here shows a dialog.

#include <array>
#include <cstdint>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "base/geometry/Geometry.h"
#include "measurement/doors/FrameCheck.h"

namespace TqnSD {

class MsrPoly;
class Opening;

class OpeningProcessor : public QObject {
public:
    // The policy is not owned and must outlive the processor.
    explicit OpeningProcessor(OpeningProcApprove& policy, QObject* parent = nullptr);
    OpeningProcessor(QObject* parent, OpeningProcApprove& policy)
        : OpeningProcessor(policy, parent)
    {
    }
    ~OpeningProcessor() override;
    OpeningProcessor(const OpeningProcessor&) = delete;
    OpeningProcessor& operator=(const OpeningProcessor&) = delete;

    // Whether the opening is seen from the mirrored side of its swing
    // (kinds without a leaf never are).
    static bool isMirrored(const Opening& opening);

    // The signed distance of every frame check point from the plane fitted
    // through them, in the order of the points. Empty when there is no plane:
    // fewer than four points, or a decomposition that fails.
    std::vector<double> frameDeviations(const Opening& opening) const;

    // The whole check with its status: NotEnoughPoints (never a pass) when
    // there is no plane. A check that did not pass is put to the policy under
    // the title "Frame Check"; its text becomes the message.
    FrameCheckResult frameCheck(const Opening& opening);
    // True when the check passed, or did not and the policy approved it.
    bool checkFrame(const Opening& opening) { return frameCheck(opening).accepted(); }

    // "<message><br>Approve anyway?" put to the policy under the title; the
    // message is not changed.
    bool askApprove(const QString& title);

    // Empty until a check fails.
    const QString& message() const { return m_message; }
    OpeningProcApprove& policy() const { return *m_policy; }

    // The contour lists and transforms of the field application's processing.
    std::array<PointList, 6>& pointLists() { return m_lists; }
    std::array<Ulv::Trf3, 3>& transforms() { return m_transforms; }

private:
    OpeningProcApprove* m_policy;
    QString m_message;
    std::array<PointList, 6> m_lists;
    std::array<Ulv::Trf3, 3> m_transforms = { Ulv::Trf3::identity(), Ulv::Trf3::identity(), Ulv::Trf3::identity() };
};

// The vertices of a contour: the start of its first element, then the end of
// every element. Empty for a missing contour or one without elements.
std::vector<Ulv::Vec3> contourVertices(const MsrPoly* object);

// Heights of the hardware of one layer along one side of a leaf, measured
// from the bottom corner of that side (fromBottom) or down from its top
// corner, in the leaf's view. The leaf's contour is the first object of layer
// 0 (active leaf) or 1 (passive leaf). Empty when the contour is missing, has
// no element or is not a rectangle listed clockwise from its bottom-left
// corner. A missing hardware layer has no hardware; hardware objects without
// a contour are skipped.
std::vector<double> hardwarePositions(
    const Opening& opening, bool activeLeaf, int32_t hardwareLayer, bool leftSide, bool fromBottom);
// Hinge heights below the top of the leaf, on the hinge side (layer 3 for the
// active leaf, 4 for the passive leaf).
std::vector<double> hingePositions(const Opening& opening, bool activeLeaf);
// Lock heights on the side opposite the hinges of a single door (the left
// side for every other kind); none for double doors.
std::vector<double> lockPositions(const Opening& opening, bool fromBottom);
// reference 0: measured down from the top; 1: up from the bottom.
inline std::vector<double> lockPositions(const Opening& opening, int32_t reference)
{
    return lockPositions(opening, reference != 0);
}

} // namespace TqnSD
