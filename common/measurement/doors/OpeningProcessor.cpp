/*
 * Runs the frame check of a measured opening and reads hinge and lock heights off its contour
 * layers. The frame part hands the opening's check points, tolerance and mirrored state to the
 * free functions; a check that does not pass leaves its text in the message, which askApprove puts
 * to the policy. The hardware part keeps no state: hingePositions and lockPositions choose a layer
 * and a side, and hardwarePositions collects one point per mark and measures them against the leaf
 * contour.
 */
#include "measurement/doors/OpeningProcessor.h"

#include <optional>

#include <QtCore/QCoreApplication>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/Opening.h"

namespace TqnSD {

// All six lists get the address of the one m_message. It is declared before m_lists, so it is
// built before them and destroyed after them; keep that order.
OpeningProcessor::OpeningProcessor(OpeningProcApprove& policy, QObject* parent)
    : QObject(parent)
    , m_policy(&policy)
    , m_lists { PointList(&m_message), PointList(&m_message), PointList(&m_message), PointList(&m_message),
        PointList(&m_message), PointList(&m_message) }
{
}

OpeningProcessor::~OpeningProcessor() = default;

bool OpeningProcessor::isMirrored(const Opening& opening)
{
    return isFrameMirrored(opening.position(), opening.swing());
}

std::vector<double> OpeningProcessor::frameDeviations(const Opening& opening) const
{
    // The qualifier is needed: unqualified, the name would find this member instead of the free
    // function.
    return TqnSD::frameDeviations(opening.frameCheckPoints(), isMirrored(opening)).value_or(std::vector<double>());
}

FrameCheckResult OpeningProcessor::frameCheck(const Opening& opening)
{
    FrameCheckResult result
        = TqnSD::checkFrame(opening.frameCheckPoints(), opening.frameCheckTolerance(), isMirrored(opening), *m_policy);
    // A pass leaves the message alone, so text from an earlier failure can still be there.
    if (result.status != FrameCheckStatus::Passed)
        m_message = result.message;
    return result;
}

bool OpeningProcessor::askApprove(const QString& title)
{
    return TqnSD::askApprove(*m_policy, title, m_message);
}

std::vector<Ulv::Vec3> contourVertices(const MsrPoly* object)
{
    std::vector<Ulv::Vec3> out;
    const Ulv::Contour* contour = object ? object->contour() : nullptr;
    if (contour == nullptr)
        return out;
    const Ulv::ElemList::Node* head = contour->elements().head();
    if (head == nullptr)
        return out;
    const Ulv::ElemList::Node* n = head;
    // The elements form a ring, so the head also marks the end. The test has to come after the
    // step, or the loop would stop before the first element.
    do {
        if (const Ulv::Elem* e = n->value.get()) {
            // Later start points are not read, so elements are taken to join end to end. Four
            // elements give five points, the last repeating the first when the contour is closed.
            if (out.empty())
                out.push_back(e->getStartPnt());
            out.push_back(e->getEndPnt());
        }
        n = n->next;
    } while (n != head);
    return out;
}

namespace {

// The start of the first element of an object's contour; none without one.
std::optional<Ulv::Vec3> hardwarePoint(const MsrPoly* object)
{
    const std::vector<Ulv::Vec3> vertices = contourVertices(object);
    if (vertices.empty())
        return std::nullopt;
    return vertices.front();
}

} // namespace

std::vector<double> hardwarePositions(
    const Opening& opening, bool activeLeaf, int32_t hardwareLayer, bool leftSide, bool fromBottom)
{
    const MsrDataModel& model = opening.model();
    PointList contour(
        contourVertices(doorLayerObject(model, activeLeaf ? OpeningLayerContour : OpeningLayerPassiveContour, 0)));
    if (contour.points().empty())
        return {};
    std::vector<Ulv::Vec3> hardware;
    const int32_t count = doorLayerObjectCount(model, hardwareLayer);
    for (int32_t i = 0; i < count; ++i) {
        // Skipped objects leave no gap, so an index into the collected points need not match the
        // object's index in the layer.
        if (const std::optional<Ulv::Vec3> p = hardwarePoint(doorLayerObject(model, hardwareLayer, i)))
            hardware.push_back(*p);
    }
    const LeafView view = opening.leafViewTransform(activeLeaf);
    return hardwarePositionsFromPoints(contour, hardware, view.transform, leftSide, fromBottom);
}

std::vector<double> hingePositions(const Opening& opening, bool activeLeaf)
{
    const auto* door = dynamic_cast<const BaseDoor*>(&opening);
    const bool left = door != nullptr && door->hingesOnLeft(activeLeaf);
    return hardwarePositions(
        opening, activeLeaf, activeLeaf ? OpeningLayerHinges : OpeningLayerPassiveHinges, left, false);
}

std::vector<double> lockPositions(const Opening& opening, bool fromBottom)
{
    if (isDoubleDoor(opening.kind()))
        return {};
    bool left = true;
    // A hingeSide of 0 means hinges on the left, which makes left false and measures the locks
    // along the right side.
    if (const auto* single = dynamic_cast<const SingleDoor*>(&opening))
        left = single->hingeSide() != 0; // the locks sit opposite the hinges
    return hardwarePositions(opening, true, OpeningLayerLocks, left, fromBottom);
}

} // namespace TqnSD
