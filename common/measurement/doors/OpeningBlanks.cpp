// The leaves of sliding and folding doors, fitting blank doors to the leaves
// of processed doors, the minimum blank, the deviation check, and storing the
// processed contours back into the opening's measurement.
#include <cmath>

#include <QtCore/QCoreApplication>

#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"

namespace TqnSD {

namespace {

// The context must match the one the report lines of BlankFitCheck::check use, so that all texts
// here are looked up in the same group of translations.
QString blankText(const char* text)
{
    return QCoreApplication::translate("OpeningProcessor", text);
}

// Replaces whatever the list held by four corners, starting at the origin and going up the left
// side first. The start point is not repeated at the end.
void setLeafRectangle(PointList& leaf, double width, double height)
{
    leaf.clear();
    leaf.append(Ulv::Vec2(0.0, 0.0));
    leaf.append(Ulv::Vec2(0.0, height));
    leaf.append(Ulv::Vec2(width, height));
    leaf.append(Ulv::Vec2(width, 0.0));
}

// A threshold of 0 or more rounds up to whole units, but forgives an excess up to the threshold.
// With size 800.2, offset 3 and threshold 0.25, ceil(802.95) gives 803, while size 800.3 gives
// ceil(803.05) = 804. A negative threshold turns rounding off.
double neededSize(double size, double offset, double threshold)
{
    const double needed = size + offset;
    return threshold >= 0.0 ? std::ceil(needed - threshold) : needed;
}

// a after b: b applied first.
Ulv::Trf3 placedAfter(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

} // namespace

// ---------------------------------------------------------------- sliding and folding doors

bool OpeningProcessor::sliderLeaf(Opening& opening, Ulv::Rect_Ax& inner, const char* noRectangle)
{
    opening.clearContours();
    for (OpeningList which : { ListActive, ListPassive, ListActiveHinges, ListPassiveHinges, ListLocks })
        list(which).clear();
    // An empty text means success, so the result doubles as the message. The lists are cleared
    // first, so that no points of an earlier run remain in hinge, lock or passive lists that this
    // path does not fill.
    m_message = readOpeningContour(opening, list(ListActive), alignment(AlignActive), nullptr, nullptr);
    if (!m_message.isEmpty())
        return false;
    if (!list(ListActive).innerRect(inner)) {
        m_message = blankText(noRectangle);
        return false;
    }
    return true;
}

// The opening contour in ListActive serves only to find the inscribed rectangle, and is then
// overwritten by one leaf, since all leaves are equal. The width deduction is taken once from the
// whole opening, not per leaf: 1220 wide, deduction 20 and 2 doors give (1220 - 20) / 2 = 600.
bool OpeningProcessor::processBifold(OpeningBifold& opening)
{
    Ulv::Rect_Ax inner;
    if (!sliderLeaf(opening, inner, "Cannot determine inscribed rectangle for bifold."))
        return false;
    // Must precede the division below. At this point ListActive already holds the opening contour,
    // so a failure leaves that there and not a leaf.
    if (opening.doorQty() <= 0) {
        m_message = blankText("Bifold door quantity must be > 0.");
        return false;
    }
    const double height = inner.height() - opening.deductionHeight();
    const double width = (inner.width() - opening.deductionWidth()) / opening.doorQty();
    setLeafRectangle(list(ListActive), width, height);
    return true;
}

// Unlike a bifold leaf, the width comes from the library and only the height is computed. For an
// opening 1500 wide with 2 doors each leaf needs 750, so from widths 810, 700 and 760 the 760 is
// taken.
bool OpeningProcessor::processBypass(OpeningBypass& opening, const LibDefs& library)
{
    Ulv::Rect_Ax inner;
    if (!sliderLeaf(opening, inner, "Cannot determine inscribed rectangle for bypass."))
        return false;
    if (opening.doorQty() <= 0) {
        m_message = blankText("Bypass door quantity must be > 0.");
        return false;
    }
    const double height = inner.height() - opening.deductionHeight();
    const double needed = inner.width() / opening.doorQty();
    bool found = false;
    double blankWidth = 0.0;
    for (int32_t i = 0; i < library.bypass.blankWidth.count(); ++i) {
        const double w = library.bypass.blankWidth.get(i);
        // The widths may come in any order. A width exactly equal to the needed one is accepted,
        // and the found flag, not a width of 0, tells that nothing has been chosen yet.
        if (!(w < needed) && (!found || w < blankWidth)) {
            blankWidth = w;
            found = true;
        }
    }
    if (!found) {
        // Rounding affects only the text shown; the search above compared the unrounded width.
        m_message = blankText("Cannot find a blank width for bypass door.\nWidth = %1.")
                        .arg(QString::number(Tqn::roundToUnit(needed), 'g', 6));
        return false;
    }
    setLeafRectangle(list(ListActive), blankWidth, height);
    return true;
}

// ---------------------------------------------------------------- blanks

std::unique_ptr<LibDefBlankDoor> OpeningProcessor::searchBlank(const PointList& leaf, const LibDefDoorPart& part)
{
    // The size comes from the bounding box, so the blank has to cover the leaf's outermost points
    // and not just its inscribed rectangle.
    const Ulv::Rect_Ax box = leaf.boundingBox();
    const LibDefBlankDoorOffsets& offsets = part.blankDoorOffsets;
    const double w = neededSize(box.width(), offsets.widthOffset, offsets.widthRoundingThreshold);
    const double h = neededSize(box.height(), offsets.heightOffset, offsets.heightRoundingThreshold);
    // A part that lists no blanks at all gets one made to the needed size. Null is therefore
    // returned only when blanks are listed and none is large enough.
    if (part.blankDoor.count() == 0 && part.blankDoorMatrix.count() == 0)
        return makeBlankDoor(w, h);

    const LibDefBlankDoor* fromList = nullptr;
    for (int32_t i = 0; i < part.blankDoor.count(); ++i) {
        const LibDefBlankDoor& b = part.blankDoor.get(i);
        // Both dimensions must cover the need, then the smallest area wins. For 800 x 2000, a
        // blank of 850 x 2200 (1,870,000) beats one of 900 x 2100 (1,890,000). On equal areas the
        // earlier entry stays.
        if (b.width - w >= 0.0 && b.height - h >= 0.0
            && (fromList == nullptr || b.width * b.height < fromList->width * fromList->height))
            fromList = &b;
    }
    std::unique_ptr<LibDefBlankDoor> fromMatrix;
    for (int32_t i = 0; i < part.blankDoorMatrix.count(); ++i) {
        std::unique_ptr<LibDefBlankDoor> offer = part.blankDoorMatrix.get(i).lookup(w, h);
        if (offer && (!fromMatrix || offer->width * offer->height < fromMatrix->width * fromMatrix->height))
            fromMatrix = std::move(offer);
    }
    // On equal areas the matrix offer wins. The list entry still belongs to the library and must
    // be cloned, whereas the matrix offer is already owned here.
    if (fromList != nullptr
        && (!fromMatrix || fromMatrix->width * fromMatrix->height > fromList->width * fromList->height))
        return cloneBlankDoor(*fromList);
    return fromMatrix;
}

// A suggestion is taken as it is, without comparing its size with the leaf. The caller gets a copy
// of its own in either case.
std::unique_ptr<LibDefBlankDoor> OpeningProcessor::chooseBlank(
    const PointList& leaf, const LibDefBlankDoor* suggestion, const LibDefs& library, int32_t typeId) const
{
    if (suggestion != nullptr)
        return cloneBlankDoor(*suggestion);
    return searchBlank(leaf, library.doorPart(typeId));
}

// Reads the placement side as a 3 x 3 grid: side / 3 is the row from the top, side % 3 the column.
// Columns 0 and 2 swap their formulas when the hinges change sides, so a column follows the hinges
// rather than left or right. Side 4 centres both ways and ignores the offsets.
Ulv::Trf3 OpeningProcessor::placementTransform(
    const LibDefBlankDoor& blank, const PointList& leaf, const Opening& opening, bool activeLeaf)
{
    const Ulv::Rect_Ax box = leaf.boundingBox(); // an empty box lies at 0
    const double xmin = box.minCorner.x, xmax = box.maxCorner.x;
    const double ymin = box.minCorner.y, ymax = box.maxCorner.y;
    const bool hingesLeft = opening.isHingeSideZero(activeLeaf, true);
    const DoorPlacement& placement = opening.placement();
    const int32_t side = placement.side;
    const double wo = placement.widthOffset;
    const double ho = placement.heightOffset;
    // Any other side stays centred. The test is needed because integer division makes -1 / 3 equal
    // 0, which would otherwise count as the top row.
    const bool inGrid = side >= 0 && side <= 8;
    // Centres the leaf: a box from 10 to 810 in a blank 900 wide moves by 450 - 410 = 40 to 50 ..
    // 850, leaving 50 on each side.
    double b = blank.width / 2.0 - (xmin + xmax) / 2.0;
    if (inGrid && side % 3 == 0)
        b = hingesLeft ? blank.width - xmax - wo : wo + xmin;
    else if (inGrid && side % 3 == 2)
        b = hingesLeft ? wo + xmin : blank.width - xmax - wo;
    double c = blank.height / 2.0 - (ymin + ymax) / 2.0;
    // Puts the leaf's top edge the height offset below the blank's: with blank height 2100, ymax
    // 2010 and offset 20 the shift is 70 and the top lies at 2080.
    if (inGrid && side / 3 == 0)
        c = blank.height - ymax - ho;
    else if (inGrid && side / 3 == 2)
        c = ymin + ho;
    Ulv::Trf3 t;
    t.m[0][3] = b;
    t.m[1][3] = c;
    return t;
}

// The leaf must already be moved into the blank's coordinates, with the blank's lower left corner
// at the origin. The min values come from the bounding box, the others from the inscribed
// rectangle: in a blank 900 wide, a box 20 .. 870 and a rectangle 24 .. 866 give minLeft 20, left
// 24, minRight 30 and right 34.
DoorDeviation placedLeafDeviation(PointList& leaf, const LibDefBlankDoor& blank)
{
    // The inscribed rectangle's failure is no message of the fitting.
    const QString kept = leaf.message();
    Ulv::Rect_Ax inner;
    if (!leaf.innerRect(inner)) {
        inner = Ulv::Rect_Ax();
        leaf.setMessage(kept);
    }
    const Ulv::Rect_Ax outer = leaf.boundingBox();
    DoorDeviation d;
    d.minLeft = outer.minCorner.x;
    d.left = inner.minCorner.x;
    d.minTop = blank.height - outer.maxCorner.y;
    d.top = blank.height - inner.maxCorner.y;
    d.minRight = blank.width - outer.maxCorner.x;
    d.right = blank.width - inner.maxCorner.x;
    d.minBottom = outer.minCorner.y;
    d.bottom = inner.minCorner.y;
    d.version = DoorDeviation::CurrentVersion;
    return d;
}

// Chooses a blank for one leaf, moves the leaf's lists into it and records blank and deviation.
// Kinds without a leaf to fit count as success. When no blank is found the lists stay unmoved,
// null and a default deviation are handed on, and the result is false.
bool OpeningProcessor::fitBlank(Opening& opening, const LibDefs& library, bool activeLeaf)
{
    auto* door = dynamic_cast<BaseDoor*>(&opening);
    if (door == nullptr || !(isSingleDoor(opening.kind()) || isDoubleDoor(opening.kind())))
        return true;
    const bool single = isSingleDoor(opening.kind());
    // A single door has only the active leaf, so the parameter is ignored for it.
    const bool active = single || activeLeaf;
    PointList& leafList = list(active ? ListActive : ListPassive);
    PointList& hinges = list(active ? ListActiveHinges : ListPassiveHinges);
    Ulv::Trf3& transform = alignment(active ? AlignActive : AlignPassive);
    DoorLeaf& leaf = door->leaf(active);

    std::unique_ptr<LibDefBlankDoor> blank
        = chooseBlank(leafList, leaf.blankSuggestion.get(), library, opening.typeId());
    if (blank) {
        const Ulv::Trf3 placement = placementTransform(*blank, leafList, opening, active);
        leafList.transform(placement);
        hinges.transform(placement);
        if (single)
            list(ListLocks).transform(placement);
        // The shift goes on top of the leaf's earlier alignment. storeOpeningLayers projects the
        // layers with this transform, so it must move together with the lists.
        transform = placedAfter(placement, transform);
    }
    (void)setBlankDoor(opening, leaf.blank, blank.get());
    (void)setDoorDeviation(opening, leaf.deviation, blank ? placedLeafDeviation(leafList, *blank) : DoorDeviation());
    return blank != nullptr;
}

// The minimum is the plain size of the inscribed rectangle, without the library's offsets or
// rounding. When there is no such rectangle the slot keeps its former value.
bool OpeningProcessor::minimumBlankFrom(Opening& opening, PointList& leaf, DoorOwnedPtr<LibDefBlankDoor>& slot)
{
    Ulv::Rect_Ax inner;
    if (!leaf.innerRect(inner))
        return false;
    const LibDefBlankDoor minimum(u"Minimum", std::fabs(inner.width()), std::fabs(inner.height()));
    // An equal minimum is not stored again. The empty slot has to be tested first, as compareTo
    // needs an object.
    if (!slot || slot->compareTo(minimum) != 0)
        (void)setBlankDoor(opening, slot, &minimum);
    return true;
}

// False means only that a leaf had no inscribed rectangle. The passive leaf of a single door and
// kinds without a leaf have nothing to update and give true.
bool OpeningProcessor::updateMinimumBlank(Opening& opening, bool activeLeaf)
{
    auto* door = dynamic_cast<BaseDoor*>(&opening);
    if (door == nullptr)
        return true;
    if (isSingleDoor(opening.kind()))
        return !activeLeaf || minimumBlankFrom(opening, list(ListActive), door->leaf(true).blankMin);
    if (isDoubleDoor(opening.kind()))
        return minimumBlankFrom(opening, list(activeLeaf ? ListActive : ListPassive), door->leaf(activeLeaf).blankMin);
    return true;
}

// ---------------------------------------------------------------- deviation check

bool BlankFitCheck::check(const DoorDeviation& d)
{
    bool hingesLeft = false;
    const auto* single = dynamic_cast<const SingleDoor*>(&m_opening);
    const auto* dbl = dynamic_cast<const DoubleDoor*>(&m_opening);
    if (single != nullptr && isSingleDoor(m_opening.kind()))
        hingesLeft = single->hingeSide() == 0;
    else if (dbl != nullptr && isDoubleDoor(m_opening.kind())) {
        // The passive leaf has its hinges opposite the active leaf's, except with doubleSwing 1,
        // where both are on the same side.
        if (m_activeLeaf)
            hingesLeft = dbl->activeSide() == 0;
        else
            hingesLeft = dbl->doubleSwing() == 1 ? dbl->activeSide() == 0 : dbl->activeSide() != 0;
    }
    const double hingeMin = hingesLeft ? d.minLeft : d.minRight;
    const double hingeMax = hingesLeft ? d.left : d.right;
    const double lockMin = hingesLeft ? d.minRight : d.minLeft;
    const double lockMax = hingesLeft ? d.right : d.left;
    // Only the inscribed rectangle's deviations decide, and a value equal to the limit passes.
    // Both sides share one limit, so the hinge side affects just the labels of the report. With 30
    // allowed, left 24 and right 34 fail.
    if (m_side >= hingeMax && m_top >= d.top && m_side >= lockMax && m_bottom >= d.bottom)
        return true;

    const auto line = [](const char* format, double min, double max, double allowed) {
        QString text = QCoreApplication::translate("OpeningProcessor", format)
                           .arg(Tqn::formatLength(min), Tqn::formatLength(max), Tqn::formatLength(allowed));
        // Compares the unrounded values, by the same rule as the test above, so the red lines are
        // the ones that made the check fail.
        if (max > allowed)
            text = QStringLiteral("<font color=\"red\">") + text + QStringLiteral("</font>");
        return text;
    };
    QString report = blankText("The <b>BlankDoor</b> does not fit, deviations:");
    report += QStringLiteral("<br>")
        + line("Hinge side: min: %1, max: <b>%2</b> (allowed: %3)", hingeMin, hingeMax, m_side);
    report += QStringLiteral("<br>") + line("Top side: min: %1, max: <b>%2</b> (allowed: %3)", d.minTop, d.top, m_top);
    report
        += QStringLiteral("<br>") + line("Lock side: min: %1, max: <b>%2</b> (allowed: %3)", lockMin, lockMax, m_side);
    report += QStringLiteral("<br>")
        + line("Bottom side: min: %1, max: <b>%2</b> (allowed: %3)", d.minBottom, d.bottom, m_bottom);
    report += QStringLiteral("<br>");
    // Set only on failure; a blank that fits leaves the processor's message as it was.
    m_processor.setMessage(report);
    return false;
}

// ---------------------------------------------------------------- result storage

bool OpeningProcessor::storeOpeningLayers(Opening& opening, bool passive, bool hardware)
{
    MsrDataModel& model = opening.model();
    if (model.layers().count() < kOpeningLayerCount) {
        m_message = blankText("Internal error: Not enough layers.");
        return false;
    }
    // The passive and panel layers need a first object even when they are not to be stored. The
    // test runs before anything is cleared, so failing here leaves the contours in place.
    for (int32_t i = OpeningLayerContour; i <= OpeningLayerPanel; ++i) {
        if (model.layers()[i].polyAt(0) == nullptr) {
            m_message = blankText("Internal error: No data in Opening layer.");
            return false;
        }
    }
    // From here on a failure leaves the opening without its computed contours. The projection is
    // refreshed before the door plane is derived from the measurement.
    opening.clearContours();
    (void)model.updateProjection();
    Ulv::Trf3 plane;
    // On false the plane is filled in but unaligned, so it must not be used for storing.
    if (!opening.openingTransform(plane)) {
        m_message = blankText("The door plane cannot be aligned with the measured side.");
        return false;
    }
    // The door plane is applied first, then the leaf's alignment, which includes any shift into
    // the blank.
    const auto project = [&](int32_t layer, const Ulv::Trf3& alignmentOf) {
        return model.layers()[layer].setProjection(PlaneMode5, placedAfter(alignmentOf, plane), false);
    };
    const std::pair<int32_t, OpeningAlignment> projections[]
        = { { OpeningLayerContour, AlignActive }, { OpeningLayerHinges, AlignActive },
              { OpeningLayerLocks, AlignActive }, { OpeningLayerPassiveContour, AlignPassive },
              { OpeningLayerPassiveHinges, AlignPassive }, { OpeningLayerPanel, AlignPanel } };
    // All wanted projections are set before the first contour is stored, so a refused one stores
    // no contour, though layers earlier in the table keep their new projection. Hinge and lock
    // layers are projected with the active contour even when hardware is false.
    for (const auto& [layer, which] : projections) {
        const bool activeLayer
            = layer == OpeningLayerContour || layer == OpeningLayerHinges || layer == OpeningLayerLocks;
        const bool passiveLayer = layer == OpeningLayerPassiveContour || layer == OpeningLayerPassiveHinges;
        const bool wanted = activeLayer || (passive && passiveLayer) || (hardware && layer == OpeningLayerPanel);
        if (wanted && !project(layer, alignment(which))) {
            m_message = blankText("The processed opening cannot be stored in its plane.");
            return false;
        }
    }
    list(ListActive).storeContour(*model.layers()[OpeningLayerContour].polyAt(0));
    if (hardware) {
        (void)list(ListActiveHinges).storePoints(model.layers()[OpeningLayerHinges]);
        (void)list(ListLocks).storePoints(model.layers()[OpeningLayerLocks]);
    }
    if (passive) {
        list(ListPassive).storeContour(*model.layers()[OpeningLayerPassiveContour].polyAt(0));
        (void)list(ListPassiveHinges).storePoints(model.layers()[OpeningLayerPassiveHinges]);
    }
    if (hardware)
        list(ListPanel).storeContour(*model.layers()[OpeningLayerPanel].polyAt(0));
    return true;
}

bool OpeningProcessor::storeSingleDoor(SingleDoor& door)
{
    return storeOpeningLayers(door, false, true);
}

bool OpeningProcessor::storeDoubleDoor(DoubleDoor& door)
{
    return storeOpeningLayers(door, true, true);
}

// For bifold and bypass doors: the one leaf rectangle goes into layer 0, and no hinge, lock or
// panel data is written.
bool OpeningProcessor::storeActiveOnly(Opening& opening)
{
    return storeOpeningLayers(opening, false, false);
}

// The kind selects the class, and the reference casts throw std::bad_cast if the object is not of
// it. The plane is flagged as stored only after full success; a failure does not reset a flag set
// earlier.
bool OpeningProcessor::storeResult(Opening& opening)
{
    bool stored = false;
    switch (opening.kind()) {
    case OpeningKind::Interior:
    case OpeningKind::Exterior:
        stored = storeSingleDoor(dynamic_cast<SingleDoor&>(opening));
        break;
    case OpeningKind::InteriorDbl:
    case OpeningKind::ExteriorDbl:
        stored = storeDoubleDoor(dynamic_cast<DoubleDoor&>(opening));
        break;
    case OpeningKind::Bifold:
    case OpeningKind::Bypass:
        stored = storeActiveOnly(opening);
        break;
    case OpeningKind::Prehung:
    case OpeningKind::FreeForm:
        m_message = blankText("Cannot store this opening type.");
        return false;
    }
    if (stored)
        opening.setStoredPlaneTrf(true);
    return stored;
}

} // namespace TqnSD
