// Processing a measured door opening into leaf contours: loading the contour
// and marks, the rectangle tolerance, reveals, panel and leaf splits, and the
// hinge and lock checks of single and double doors.
#include <cmath>
#include <exception>

#include <QtCore/QCoreApplication>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"

namespace TqnSD {

namespace {

QString procText(const char* text)
{
    // The context has to match the one used for the translations, and texts passed in have to be
    // whole phrases with their placeholders, not joined pieces.
    return QCoreApplication::translate("OpeningProcessor", text);
}

// A height as the messages show it: in the display unit, rounded to its step.
QString shownHeight(double mm)
{
    // The number has at most six significant digits, so a value of 1234.5678 after rounding would
    // show as 1234.57.
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

// The translation that moves the box's lower-left corner to the origin.
Ulv::Trf3 boxFrame(const PointList& list)
{
    // A box from (3, -2) gives a shift of (-3, 2). An empty list has no valid box and gets no
    // shift.
    const Ulv::Rect_Ax box = list.boundingBox();
    Ulv::Trf3 t;
    if (box.valid) {
        t.m[0][3] = -box.minCorner.x;
        t.m[1][3] = -box.minCorner.y;
    }
    return t;
}

// a after b: b applied first.
Ulv::Trf3 composed(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

void setOpeningApproved(BaseDoor& door, bool approved)
{
    // Comparing first keeps a repeated value from marking the door as edited.
    if (door.isOpeningApproved() != approved) {
        door.setOpeningApproved(approved);
        door.markEdited();
    }
}

// Qty is kept as one signed byte.
int32_t markQuantity(uint8_t qty)
{
    // A stored 3 stays 3, but 255 becomes -1, which can match no number of marks, so the hinge and
    // lock count checks then fail.
    return static_cast<int32_t>(static_cast<int8_t>(qty));
}

double floorAllowance(const BaseDoor& door)
{
    // The same sum is used for the panel split, the bottom reveal, the split height and the limits
    // of the marks, so these stay consistent with each other.
    return door.floorOffset() + door.floorReveal();
}

} // namespace

bool OpeningProcessor::askContourTolerance()
{
    // The question shows whatever m_message holds, so it has to be asked directly after the
    // rectangle check, before another step writes a message.
    return TqnSD::askApprove(*m_policy, procText("Contour Tolerance"), m_message);
}

bool OpeningProcessor::process(Opening& opening, double sideTolerance, double bottomTolerance, double topTolerance,
    const LibDefs& library, bool& declined)
{
    try {
        return processBody(opening, sideTolerance, bottomTolerance, topTolerance, library, declined);
    }
    catch (const std::exception& e) {
        // A damaged measurement (an empty slot, a point that is no point)
        // fails the run with its reason, like any other bad input.
        declined = false;
        m_message = procText("Internal error: %1").arg(QString::fromUtf8(e.what()).toHtmlEscaped());
        return false;
    }
}

bool OpeningProcessor::processBody(
    Opening& opening, double a, double b, double c, const LibDefs& library, bool& declined)
{
    // The blanks are dropped before the kind is looked at, so an opening of a kind that cannot be
    // processed loses them too.
    opening.clearBlanks();
    switch (opening.kind()) {
    case OpeningKind::Interior:
    case OpeningKind::Exterior:
        // The reference cast throws if the object does not match its kind; process turns that into
        // a failed run with a message.
        return processSingleDoor(dynamic_cast<SingleDoor&>(opening), a, b, c, declined);
    case OpeningKind::InteriorDbl:
    case OpeningKind::ExteriorDbl:
        return processDoubleDoor(dynamic_cast<DoubleDoor&>(opening), a, b, c, declined);
    case OpeningKind::Bifold:
        // The sliding kinds take no part in the tolerance question, so a refusal carried in from
        // an earlier run is cleared here.
        declined = false;
        return processBifold(dynamic_cast<OpeningBifold&>(opening));
    case OpeningKind::Bypass:
        declined = false;
        return processBypass(dynamic_cast<OpeningBypass&>(opening), library);
    case OpeningKind::Prehung:
    case OpeningKind::FreeForm:
        break;
    }
    declined = false;
    m_message = procText("Cannot process this opening type.");
    return false;
}

QString OpeningProcessor::readOpeningContour(
    Opening& opening, PointList& contour, Ulv::Trf3& transform, PointList* hinges, PointList* locks)
{
    // An empty result means success, any other text is the reason for failure. On success,
    // transform leads from the loaded points to the upright contour and does not include the load
    // transform itself.
    MsrDataModel& model = opening.model();
    contour.clear();
    // A fixed opening with a contour replaces the measurement: no pen is needed, no offset or
    // levelling is applied, and the mark lists are left as they came in. Without a contour the
    // measured points are read as usual.
    if (const MsrLayer* fixed = model.layers().findFixedOpening(); fixed != nullptr && fixed->count() > 0) {
        const MsrPoly* poly = fixed->polyAt(0);
        const Ulv::Contour* given = poly != nullptr ? poly->contour() : nullptr;
        if (given != nullptr) {
            if (const Ulv::ElemList::Node* head = given->elements().head()) {
                const Ulv::ElemList::Node* n = head;
                // The element list is a ring, so the walk ends on returning to the head. Taking
                // each start point gives every corner once, since an element ends where the next
                // begins.
                do {
                    if (const Ulv::Elem* e = n->value.get()) {
                        const Ulv::Vec3 p = e->getStartPnt();
                        contour.append(Ulv::Vec2(p.x, p.y, p.isDerivative));
                    }
                    n = n->next;
                } while (n != head);
            }
            transform = Ulv::Trf3::identity();
            return QString();
        }
    }
    // The pen is needed for the offset below, so its index is checked before any points are read.
    const int32_t penIndex = model.penIndex();
    if (penIndex < 0 || penIndex >= model.pens().count())
        return procText("Internal error, no pen in model.");
    (void)model.updateProjection();
    if (model.layers().count() < 1)
        return procText("Internal error: Not enough layers.");
    const MsrLayer& layer0 = model.layers()[OpeningLayerContour];
    const MsrPoly* outline = layer0.polyAt(0);
    if (outline == nullptr)
        return procText("Internal error: No data in Opening layer.");

    Ulv::Trf3 load = Ulv::Trf3::identity();
    if (opening.trfPointsOnLoad() && !opening.openingTransform(load))
        return procText("The door plane cannot be aligned with the measured side.");
    contour.setPoints(*outline, load);
    // With measured corners the points already are the corners; otherwise they lie along the sides
    // and the corners have to be worked out first.
    if (opening.msrCorner() == 0 && !contour.findCorners())
        return contour.message();
    if (!contour.checkPointOrder())
        return contour.message();
    // The measured points are pen centres, and the opening lies one radius farther out. With a
    // radius of 3, a width of 800 between centres becomes 806.
    if (!contour.offsetOutward(model.pens()[penIndex].rad()))
        return contour.message();
    // The upright frame is taken from the offset contour, so it has to be computed after the
    // offset and before the marks are moved.
    if (!contour.uprightTransform(transform))
        return contour.message();
    contour.transform(transform);
    // Levelling follows the upright transform because the bottom has to be near the horizontal by
    // then. It changes the contour alone, and its result does not decide the run.
    if (const auto* door = dynamic_cast<const BaseDoor*>(&opening); door != nullptr && door->floorAlignment() == 1)
        (void)contour.levelBottom();

    // The marks go through the same load and upright transforms as the contour, which keeps them
    // in place relative to it, but they are not offset by the pen radius.
    const std::pair<PointList*, int32_t> marks[2] = { { hinges, OpeningLayerHinges }, { locks, OpeningLayerLocks } };
    for (const auto& [list, layerIndex] : marks) {
        // A null list means the caller does not want these marks; the double door leaves out the
        // locks this way.
        if (list == nullptr)
            continue;
        if (layerIndex >= model.layers().count())
            return procText("Internal error: Not enough layers.");
        list->setFirstPoints(model.layers()[layerIndex], load);
        list->transform(transform);
    }
    return QString();
}

bool OpeningProcessor::rectangleTolerance(PointList& contour, double a, double b, double c, double split, bool& passed)
{
    try {
        // The return value says whether the contour could be judged, passed says how the judgement
        // went. Callers need both, because a contour out of tolerance may still be accepted by the
        // user.
        passed = contour.checkRectTolerance(a, b, c, split);
        return true;
    }
    catch (const Ulv::IndexOutOfBoundsException&) {
        // A split that lies outside the contour's top or bottom cannot be
        // judged; it is a fault of the input, reported like any other.
        m_message = procText("The contour cannot be checked at the split position %1.").arg(shownHeight(split));
        return false;
    }
}

bool OpeningProcessor::panelSplit(BaseDoor& door, PointList& contour, const Ulv::Trf3& contourTransform)
{
    PointList& panel = list(ListPanel);
    const OpeningPanel& p = *door.panel();
    // The panel is cut off while the contour still has the size of the opening, so the top reveal
    // and floor allowance are passed in. Reveals for the remaining leaf are applied later by the
    // caller.
    if (!contour.splitPanel(p.height, p.offset, door.topReveal(), floorAllowance(door), panel))
        return false;
    if (panel.isEmpty()) {
        // With no panel part left over, the alignment is still set, so it does not keep the value
        // of an earlier run.
        alignment(AlignPanel) = contourTransform;
        return true;
    }
    // The arguments run left, top, right, bottom. The panel gets no reveal at the bottom, where it
    // meets the leaf.
    if (!panel.applyReveals(door.reveal(), door.topReveal(), door.reveal(), 0.0))
        return false;
    const Ulv::Trf3 frame = boxFrame(panel);
    panel.transform(frame);
    // The contour transform comes first and the shift to the origin second, so the result leads
    // from the loaded points straight to the panel's own coordinates.
    alignment(AlignPanel) = composed(frame, contourTransform);
    return true;
}

bool OpeningProcessor::processSingleDoor(SingleDoor& door, double a, double b, double c, bool& declined)
{
    m_toleranceFailed = false;
    // The flag works in both directions: true on entry means the user has already refused, and a
    // contour out of tolerance is then declined without asking again.
    const bool declinedOnEntry = declined;
    declined = false;
    door.clearContours();
    // Approvals and old lists go before anything is read, so a run that stops early leaves no
    // approval from the previous one.
    setOpeningApproved(door, false);
    if (door.isDoorApproved()) {
        door.setDoorApproved(false);
        door.markEdited();
    }
    for (PointList& l : m_lists)
        l.clear();

    PointList& leaf = list(ListActive);
    m_message = readOpeningContour(door, leaf, alignment(AlignActive), &list(ListActiveHinges), &list(ListLocks));
    if (!m_message.isEmpty())
        return false;
    bool passed = false;
    if (!rectangleTolerance(leaf, a, b, c, -1.0, passed))
        return false;
    if (!passed && (declinedOnEntry || !askContourTolerance())) {
        m_toleranceFailed = true;
        declined = true;
        return false;
    }
    // The corner heights are taken before the panel is cut off and the reveals are applied,
    // because the limits for the marks refer to the whole opening.
    std::array<double, 4> corners {};
    if (!leaf.cornerHeights(corners))
        return false;
    const bool panel = door.panel()->present == 1;
    if (panel && !panelSplit(door, leaf, alignment(AlignActive)))
        return false;
    if (!leaf.applyReveals(door.reveal(), door.topReveal(), door.reveal(), floorAllowance(door)))
        return false;
    // The reveals have moved the leaf's edges, so its corner is brought back to the origin.
    // Hinges, locks and alignment must follow by the same shift, or the height and edge checks
    // would compare different frames.
    const Ulv::Trf3 frame = boxFrame(leaf);
    leaf.transform(frame);
    list(ListActiveHinges).transform(frame);
    list(ListLocks).transform(frame);
    alignment(AlignActive) = composed(frame, alignment(AlignActive));
    if (!checkSingleHardware(door, corners, panel, declined))
        return false;
    // If the user accepted a contour out of tolerance, the run succeeds but passed is still false,
    // and the opening stays unapproved.
    setOpeningApproved(door, passed);
    return true;
}

bool OpeningProcessor::processDoubleDoor(DoubleDoor& door, double a, double b, double c, bool& declined)
{
    m_toleranceFailed = false;
    const bool declinedOnEntry = declined;
    declined = false;
    door.clearContours();
    setOpeningApproved(door, false);
    door.clearDoorApproval();
    for (PointList& l : m_lists)
        l.clear();

    // The whole opening is held in a local list, since the active and passive lists are meant for
    // the two leaves. Both local lists report into the same message.
    PointList whole(&m_message);
    PointList hinges(&m_message);
    Ulv::Trf3 load;
    m_message = readOpeningContour(door, whole, load, &hinges, nullptr);
    if (!m_message.isEmpty())
        return false;

    const Ulv::Rect_Ax box = whole.boundingBox();
    const bool mirrored = isMirrored(door);
    double split = 0.0;
    // For an opening from x = 0 to 1600 with split 900 and reveal 3, type 0 gives 903, or 697 when
    // mirrored. Type 1 gives these the other way round. Other types split at the middle, 800, and
    // ignore the entered split.
    switch (door.doubleType()) {
    case 0:
        split = !mirrored ? door.split() + door.reveal() : box.maxCorner.x - door.split() - door.reveal();
        break;
    case 1:
        split = !mirrored ? box.maxCorner.x - door.split() - door.reveal() : door.split() + door.reveal();
        break;
    default:
        split = box.valid ? (box.minCorner.x + box.maxCorner.x) / 2.0 : 0.0;
        break;
    }
    bool passed = false;
    if (!rectangleTolerance(whole, a, b, c, split, passed))
        return false;
    if (!passed && (declinedOnEntry || !askContourTolerance())) {
        // The refused contour is handed over in the active list, where the single door has it as
        // well, so the caller can still get at it.
        list(ListActive).assign(whole);
        m_toleranceFailed = true;
        declined = true;
        return false;
    }
    std::array<double, 4> corners {};
    if (!whole.cornerHeights(corners))
        return false;
    const bool panel = door.panel()->present == 1;
    if (panel && !panelSplit(door, whole, load))
        return false;
    // The height is read after the panel has been cut off, so it is that of the leaves. With 2100
    // at the split, a top reveal of 3 and a floor allowance of 10 it is 2087.
    const double splitHeight = whole.heightAt(split) - door.topReveal() - floorAllowance(door);
    if (!Ulv::exactlyEqual(door.splitHeight(), splitHeight)) {
        door.setSplitHeight(splitHeight);
        door.markEdited();
    }
    PointList& left = list(ListActive);
    PointList& right = list(ListPassive);
    if (!whole.splitDoubleDoor(split, left, right))
        return false;
    // The halves and hinges go back to the frame of the loaded points. Each leaf's upright
    // transform then starts from there, so its alignment is complete without the transform of the
    // whole opening.
    Ulv::Trf3 back;
    if (!load.invert(back)) {
        m_message = procText("Internal error: the contour frame cannot be inverted.");
        return false;
    }
    left.transform(back);
    right.transform(back);
    hinges.transform(back);
    if (!left.uprightTransform(alignment(AlignActive)) || !right.uprightTransform(alignment(AlignPassive)))
        return false;
    PointList& leftHinges = list(ListActiveHinges);
    PointList& rightHinges = list(ListPassiveHinges);
    // The hinges are divided while both halves still share one frame; after this each group
    // follows its own leaf.
    hinges.splitHalves(leftHinges, rightHinges);
    left.transform(alignment(AlignActive));
    leftHinges.transform(alignment(AlignActive));
    right.transform(alignment(AlignPassive));
    rightHinges.transform(alignment(AlignPassive));

    // Just exterior double doors are asked about a negative astragal. If the user agrees,
    // processing goes on with the negative value.
    if (door.kind() == OpeningKind::ExteriorDbl && door.astragal() < 0.0) {
        m_message = procText("Astragal has to be at least 0.0.");
        if (!askApprove(procText("Invalid Astragal"))) {
            declined = true;
            return false;
        }
    }
    const double floor = floorAllowance(door);
    const double astragal = door.astragal();
    double leftInner = 0.0, rightInner = 0.0;
    // Type 2 shares the astragal: 6 takes 3 off each inner edge. Otherwise one leaf gives up all
    // of it, the left one if the active side is not 0 and the right one if it is, which is the
    // leaf opposite the active side.
    if (door.doubleType() == 2) {
        leftInner = astragal / 2.0;
        rightInner = astragal / 2.0;
    }
    else if (door.activeSide() != 0) {
        leftInner = astragal;
    }
    else {
        rightInner = astragal;
    }
    // The outer edges get the side reveal and the inner edges the astragal share, so the order of
    // the side arguments differs between the two leaves.
    if (!left.applyReveals(door.reveal(), door.topReveal(), leftInner, floor)
        || !right.applyReveals(rightInner, door.topReveal(), door.reveal(), floor))
        return false;
    // The quantity is that of one leaf, so a value of 3 needs three marks in the left half.
    if (door.hinges()->msr == 1 && leftHinges.count() != markQuantity(door.hinges()->qty)) {
        m_message = procText("Internal error: wrong number of hinges.");
        return false;
    }
    const Ulv::Trf3 leftFrame = boxFrame(left);
    left.transform(leftFrame);
    leftHinges.transform(leftFrame);
    alignment(AlignActive) = composed(leftFrame, alignment(AlignActive));
    const Ulv::Trf3 rightFrame = boxFrame(right);
    right.transform(rightFrame);
    rightHinges.transform(rightFrame);
    alignment(AlignPassive) = composed(rightFrame, alignment(AlignPassive));

    // The check has to run before the swap and the mirroring below, as it expects the left leaf's
    // hinges at its left edge and the right leaf's at its right edge.
    if (!checkDoubleHardware(door, corners, panel, declined))
        return false;
    // Up to here the active list holds the left leaf. If the right one is active, contours, hinges
    // and alignments change places together, so that list and alignment of a leaf still match.
    if (door.activeSide() == 1) {
        std::swap(alignment(AlignActive), alignment(AlignPassive));
        left.swap(right);
        leftHinges.swap(rightHinges);
    }
    if (door.doubleSwing() == 1) {
        const Ulv::Rect_Ax passiveBox = right.boundingBox();
        // The passive leaf is mirrored within its own box: with x from 0 to 800, a hinge at 200
        // moves to 600, and heights stay the same. After the swap, right means the passive leaf on
        // whichever side it was.
        const Ulv::Trf3 mirror = Ulv::Trf3::fromOriginAxes(
            Ulv::Vec3(passiveBox.minCorner.x + passiveBox.maxCorner.x, 0, 0), Ulv::Vec3(0, 0, -1), Ulv::Vec3(-1, 0, 0));
        right.transform(mirror);
        rightHinges.transform(mirror);
        // Mirroring turns the running direction of the contour round, and reversing the points
        // restores it.
        right.reverse();
        alignment(AlignPassive) = composed(mirror, alignment(AlignPassive));
    }
    setOpeningApproved(door, passed);
    return true;
}

// ---------------------------------------------------------------- hinges and locks

bool OpeningProcessor::checkMarkHeights(PointList& marks, int32_t firstNumber, double lower, double upper,
    double panelThreshold, bool panel, bool hinges, bool& declined)
{
    for (int32_t i = 0; i < marks.count(); ++i) {
        const double y = marks[i].y;
        // Messages count from firstNumber, so the hinges of a second leaf can continue the
        // numbering of the first.
        const int32_t number = firstNumber + i;
        if (y > upper) {
            m_message = procText(hinges ? "Hinge %1 is above opening." : "Lock %1 is above opening.").arg(number);
            return false;
        }
        // Between the leaf's top and the upper limit lies the panel. With a threshold of 2040 and
        // an upper limit of 2400, a mark at 2100 fails without a panel and is put to the user with
        // one. Marks exactly on a limit pass.
        if (y > panelThreshold) {
            if (!panel) {
                m_message = procText(hinges ? "Hinge %1 is above opening." : "Lock %1 is above opening.").arg(number);
                return false;
            }
            m_message = procText(
                hinges ? "Hinge %1 is at or above panel (above %2 %3)." : "Lock %1 is at or above panel (above %2 %3).")
                            .arg(number)
                            .arg(shownHeight(panelThreshold), Tqn::currentUnitName().toHtmlEscaped());
            if (!askApprove(procText(hinges ? "Hinge Location" : "Lock Location"))) {
                declined = true;
                return false;
            }
        }
        if (y < lower) {
            m_message = procText(hinges ? "Hinge %1 is below opening." : "Lock %1 is below opening.").arg(number);
            return false;
        }
    }
    return true;
}

bool OpeningProcessor::snapMarks(PointList& leaf, PointList& marks, bool leftEdge, bool hinges, int32_t firstNumber)
{
    int32_t index = -1;
    const bool ok = leftEdge ? leaf.snapToLeftEdge(marks, kHardwareEdgeDistance, index)
                             : leaf.snapToRightEdge(marks, kHardwareEdgeDistance, index);
    if (ok)
        return true;
    // The index still at -1 means that no single mark was to blame, so the message already set is
    // kept instead of naming a mark.
    if (index < 0)
        return false; // the contour's own message
    const char* text = hinges ? (leftEdge ? "Hinge %1 too far from the left." : "Hinge %1 too far from the right.")
                              : (leftEdge ? "Lock %1 too far from the left." : "Lock %1 too far from the right.");
    // The index counts from 0 within this list: a first number of 4 and index 1 name mark 5.
    m_message = procText(text).arg(firstNumber + index);
    return false;
}

bool OpeningProcessor::checkSingleHardware(
    SingleDoor& door, const std::array<double, 4>& corners, bool panel, bool& declined)
{
    PointList& leaf = list(ListActive);
    PointList& hinges = list(ListActiveHinges);
    PointList& locks = list(ListLocks);
    const bool hingesMeasured = door.hinges()->msr == 1;
    const bool locksMeasured = door.locks()->msr == 1;
    // The count is compared just for measured hinges, as the quantity says nothing about marks
    // when none were to be measured.
    if (hingesMeasured && hinges.count() != markQuantity(door.hinges()->qty)) {
        m_message = procText("Internal error: wrong number of hinges.");
        return false;
    }
    if (locksMeasured && locks.count() != markQuantity(door.locks()->qty)) {
        m_message = procText("Internal error: wrong number of locks.");
        return false;
    }
    const double floor = floorAllowance(door);
    // The corner heights run left bottom, left top, right top, right bottom, so each jamb gets
    // limits of its own when floor or header slopes.
    const double leftLower = corners[0] + floor;
    const double leftUpper = corners[1] - door.topReveal();
    const double rightLower = corners[3] + floor;
    const double rightUpper = corners[2] - door.topReveal();
    const bool hingesLeft = door.hingeSide() == 0;
    const double doorHeight = leaf.boundingBox().height();
    if (hingesMeasured
        && !checkMarkHeights(hinges, 1, hingesLeft ? leftLower : rightLower, hingesLeft ? leftUpper : rightUpper,
            doorHeight, panel, true, declined))
        return false;
    // Locks sit on the jamb opposite the hinges, so the limits of the two sides are exchanged
    // compared with the call above.
    if (locksMeasured
        && !checkMarkHeights(locks, 1, hingesLeft ? rightLower : leftLower, hingesLeft ? rightUpper : leftUpper,
            doorHeight, panel, false, declined))
        return false;
    // Exterior doors have their marks moved to the edge whether or not they were flagged as
    // measured; the other single doors need the flag.
    const bool always = door.kind() == OpeningKind::Exterior;
    if ((always || hingesMeasured) && !snapMarks(leaf, hinges, hingesLeft, true, 1))
        return false;
    if ((always || locksMeasured) && !snapMarks(leaf, locks, !hingesLeft, false, 1))
        return false;
    return true;
}

bool OpeningProcessor::checkDoubleHardware(
    DoubleDoor& door, const std::array<double, 4>& corners, bool panel, bool& declined)
{
    PointList& left = list(ListActive);
    PointList& right = list(ListPassive);
    PointList& leftHinges = list(ListActiveHinges);
    PointList& rightHinges = list(ListPassiveHinges);
    std::array<double, 4> l {};
    std::array<double, 4> r {};
    // These are the heights of the finished leaves, after panel cut, reveals and shift, while
    // corners still describes the whole opening.
    if (!left.cornerHeights(l) || !right.cornerHeights(r))
        return false;
    const double floor = floorAllowance(door);
    if (door.hinges()->msr == 1) {
        // The opening height at the left jamb less reveal and floor allowance, counted from the
        // leaf's bottom: 2400 - 3 - 10 + 0 gives 2387. The leaf's own top l[1] is lower if a panel
        // was cut off, and hinges in between are put to the user.
        const double leftUpper = (corners[1] - corners[0]) - door.topReveal() - floor + l[0];
        if (!checkMarkHeights(leftHinges, 1, l[0], leftUpper, l[1], panel, true, declined))
            return false;
        const double rightUpper = (corners[2] - corners[3]) - door.topReveal() - floor + r[3];
        // Numbering goes on after the left leaf, so with three hinges there the first one on the
        // right is reported as hinge 4.
        if (!checkMarkHeights(rightHinges, leftHinges.count() + 1, r[3], rightUpper, r[2], panel, true, declined))
            return false;
    }
    // Hinges are moved to the outer edges, left for the left leaf and right for the right one,
    // without asking whether they were flagged as measured.
    if (!snapMarks(left, leftHinges, true, true, 1))
        return false;
    return snapMarks(right, rightHinges, false, true, leftHinges.count() + 1);
}

} // namespace TqnSD
