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
#include <memory>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "base/geometry/Geometry.h"
#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorRecords.h"
#include "measurement/doors/FrameCheck.h"
#include "measurement/doors/PointList.h"

namespace TqnSD {

class BaseDoor;
class DoubleDoor;
class LibDefDoorPart;
class LibDefs;
class MsrPoly;
class Opening;
class OpeningBifold;
class OpeningBypass;
class SingleDoor;

// The processor's six point lists, by index.
enum OpeningList : int32_t {
    ListActive = 0, // A: the contour, the left (active) leaf, the sliding leaf
    ListPassive = 1, // B: the right (passive) leaf
    ListActiveHinges = 2, // C
    ListPassiveHinges = 3, // D
    ListLocks = 4, // E
    ListPanel = 5, // F
};
// Its three transforms, by index.
enum OpeningAlignment : int32_t { AlignActive = 0, AlignPassive = 1, AlignPanel = 2 };

// Marks farther than this from their leaf edge are not moved onto it.
inline constexpr double kHardwareEdgeDistance = 100.0;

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
    void setMessage(const QString& text) { m_message = text; }
    OpeningProcApprove& policy() const { return *m_policy; }

    // The contour lists and transforms of the field application's processing.
    std::array<PointList, 6>& pointLists() { return m_lists; }
    std::array<Ulv::Trf3, 3>& transforms() { return m_transforms; }
    PointList& list(OpeningList which) { return m_lists[static_cast<size_t>(which)]; }
    Ulv::Trf3& alignment(OpeningAlignment which) { return m_transforms[static_cast<size_t>(which)]; }
    // A contour failed the rectangle tolerance and that was not approved.
    bool toleranceFailed() const { return m_toleranceFailed; }

    // ---- processing a measured opening into leaf contours

    // Processes one opening: true when done; on false the message says why.
    // Negative tolerances skip the rectangle check. declined: on entry true
    // means the tolerance question is not asked (and counts as declined); on
    // return true exactly when a question was declined. Bad input fails with
    // a message, never an exception.
    bool process(Opening& opening, double sideTolerance, double bottomTolerance, double topTolerance,
        const LibDefs& library, bool& declined);
    // "Contour Tolerance" with the message and "Approve anyway?".
    bool askContourTolerance();
    // Loads the opening contour into contour (and the marks into the lists
    // given) with the transform to the upright frame; the error text, empty
    // on success.
    QString readOpeningContour(
        Opening& opening, PointList& contour, Ulv::Trf3& transform, PointList* hinges, PointList* locks);
    bool processSingleDoor(SingleDoor& door, double a, double b, double c, bool& declined);
    bool processDoubleDoor(DoubleDoor& door, double a, double b, double c, bool& declined);
    bool processBifold(OpeningBifold& opening);
    bool processBypass(OpeningBypass& opening, const LibDefs& library);

    // ---- blank doors

    // Fits a blank to a leaf (single doors: the door; double doors: the active
    // leaf, or the passive one) and stores blank and deviation; true when a
    // blank was found (always for other kinds). Moves the leaf lists onto the
    // blank.
    bool fitBlank(Opening& opening, const LibDefs& library, bool activeLeaf);
    // The leaf's inscribed rectangle as the minimum blank "Minimum"; false
    // when there is none.
    bool updateMinimumBlank(Opening& opening, bool activeLeaf);
    std::unique_ptr<LibDefBlankDoor> chooseBlank(
        const PointList& leaf, const LibDefBlankDoor* suggestion, const LibDefs& library, int32_t typeId) const;
    static std::unique_ptr<LibDefBlankDoor> searchBlank(const PointList& leaf, const LibDefDoorPart& part);
    // The translation that places the leaf on the blank as the opening's
    // placement asks.
    static Ulv::Trf3 placementTransform(
        const LibDefBlankDoor& blank, const PointList& leaf, const Opening& opening, bool activeLeaf);

    // ---- the result back into the opening's measurement

    bool storeResult(Opening& opening);
    bool storeSingleDoor(SingleDoor& door);
    bool storeDoubleDoor(DoubleDoor& door);
    bool storeActiveOnly(Opening& opening);

private:
    bool processBody(Opening& opening, double a, double b, double c, const LibDefs& library, bool& declined);
    bool rectangleTolerance(PointList& contour, double a, double b, double c, double split, bool& passed);
    bool checkSingleHardware(SingleDoor& door, const std::array<double, 4>& corners, bool panel, bool& declined);
    bool checkDoubleHardware(DoubleDoor& door, const std::array<double, 4>& corners, bool panel, bool& declined);
    bool checkMarkHeights(PointList& marks, int32_t firstNumber, double lower, double upper, double panelThreshold,
        bool panel, bool hinges, bool& declined);
    bool snapMarks(PointList& leaf, PointList& marks, bool leftEdge, bool hinges, int32_t firstNumber);
    bool panelSplit(BaseDoor& door, PointList& contour, const Ulv::Trf3& contourTransform);
    bool storeOpeningLayers(Opening& opening, bool passive, bool hardware);
    bool sliderLeaf(Opening& opening, Ulv::Rect_Ax& inner, const char* noRectangle);
    bool minimumBlankFrom(Opening& opening, PointList& leaf, DoorOwnedPtr<LibDefBlankDoor>& slot);

    OpeningProcApprove* m_policy;
    QString m_message;
    std::array<PointList, 6> m_lists;
    std::array<Ulv::Trf3, 3> m_transforms = { Ulv::Trf3::identity(), Ulv::Trf3::identity(), Ulv::Trf3::identity() };
    bool m_toleranceFailed = false;
};

// The deviation of a leaf placed on its blank: how far the blank reaches
// beyond the leaf's inscribed rectangle (its values 0 when there is none) and
// beyond its bounding box on each side.
DoorDeviation placedLeafDeviation(PointList& leaf, const LibDefBlankDoor& blank);

// The check of a stored deviation against the allowed values that the door
// frame shows the templater.
class BlankFitCheck {
public:
    BlankFitCheck(const Opening& opening, const bool& activeLeaf, const double& side, const double& top,
        const double& bottom, OpeningProcessor& processor)
        : m_opening(opening)
        , m_activeLeaf(activeLeaf)
        , m_side(side)
        , m_top(top)
        , m_bottom(bottom)
        , m_processor(processor)
    {
    }

    // True when the deviation is within the allowed values; otherwise the
    // report becomes the processor's message.
    bool check(const DoorDeviation& deviation);

private:
    const Opening& m_opening;
    const bool& m_activeLeaf;
    const double& m_side;
    const double& m_top;
    const double& m_bottom;
    OpeningProcessor& m_processor;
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
