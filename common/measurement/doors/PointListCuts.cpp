// The rectangle tolerance, the offsets, reveals and cuts of a door contour.
#include <algorithm>
#include <cmath>

#include <QtCore/QCoreApplication>

#include "base/Exceptions.h"
#include "base/text/Units.h"
#include "measurement/doors/PointList.h"

namespace TqnSD {

namespace {

// Points nearer than this to a corner or a cut are merged into it.
constexpr double kCutMergeDistance = 5.0;
// A leaf is at least this wide on either side of a double-door split.
constexpr double kMinLeafWidth = 100.0;
// The least panel height, and the least door left below a panel.
constexpr double kMinPanelHeight = 20.0;
// How far beyond its ends a side still catches a snapped point.
constexpr double kSnapReach = 0.01;

// Uses the same translation context as the texts in PointList.cpp, so the messages of the class
// are looked up in one place.
QString cutsText(const char* text)
{
    return QCoreApplication::translate("PointList", text);
}

// A length as the messages show it: in the display unit, rounded to its step.
QString shownLength(double mm)
{
    // Format 'g' with 6 gives six significant digits and no trailing zeros: 1234.5678 is shown as
    // 1234.57.
    return QString::number(Tqn::roundToUnit(mm), 'g', 6);
}

// The side picks both the message and the tolerance that is quoted in it.
enum class Side { Left, Top, Right, Bottom };

// Keeps the single largest deviation among those offered, so the user is told about one point and
// not a list. set stays false while nothing exceeds its tolerance, which is the pass result.
struct Worst {
    bool set = false;
    Side side = Side::Left;
    int32_t index = 0;
    double value = 0.0;

    void offer(Side s, int32_t i, double v, double tolerance)
    {
        // Written as a negation so that a NaN is dropped as well; a deviation equal to the
        // tolerance passes.
        if (!(v > tolerance))
            return;
        // Deviations are compared by size and not by how far they exceed their own tolerance. The
        // strict comparison keeps the first of equals, so a corner that belongs to two sides is
        // reported for the side offered first.
        if (!set || v > value) {
            set = true;
            side = s;
            index = i;
            value = v;
        }
    }
};

// How far a split may fall beyond its segment by rounding alone (a split
// through a measured point of a turned frame).
constexpr double kSplitRounding = 1e-6;

// The point at distance d from a along the straight segment a -> b; none
// when d lies off the segment.
bool pointAlong(const Ulv::Vec2& a, const Ulv::Vec2& b, double d, Ulv::Vec2& out)
{
    // The length is taken before dir is normalized, since afterwards it is lost. A segment of
    // length 0 has no direction and is refused, as is a NaN distance.
    Ulv::Vec2 dir = b - a;
    const double length = dir.length();
    if (!(d >= -kSplitRounding && d <= length + kSplitRounding) || !(length > 0.0))
        return false;
    // Pulls a distance that is off by rounding back onto the segment, so the result does not lie
    // beyond an end: -0.0000005 becomes 0.
    d = std::clamp(d, 0.0, length);
    Ulv::normalize2D(dir);
    out = a + dir * d;
    return true;
}

} // namespace

bool PointList::checkRectTolerance(double a, double b, double c, double s)
{
    // Stands before the prologue, so a switched-off check passes even a contour without usable
    // corners and writes no message.
    if (a < 0.0 || b < 0.0 || c < 0.0)
        return true;
    // The bounding box is the ideal rectangle: a point's deviation is its distance from the box
    // side it belongs to. With a positive s, the top and bottom are instead measured per leaf,
    // against levels found below.
    const Ulv::Rect_Ax box = boundingBox();
    Corners k;
    if (!cornerPrologue(k))
        return false;
    const int32_t n = count();
    const auto at = [this](int32_t i) -> const Ulv::Vec2& { return m_points[static_cast<size_t>(i)]; };
    Worst worst;

    // Corners belong to two sides and are tested in both runs: the upper-left one here for its x
    // and in the top run for its y.
    for (int32_t i = 0; i <= k.ul; ++i)
        worst.offer(Side::Left, i, std::fabs(at(i).x - box.minCorner.x), a);

    if (s <= 0.0) {
        for (int32_t i = k.ul; i <= k.ur; ++i)
            worst.offer(Side::Top, i, std::fabs(at(i).y - box.maxCorner.y), c);
    }
    else {
        // h is the height of the top edge at the split. It is needed because usually no measured
        // point lies there, yet both leaves get a corner at that place.
        double h = 0.0;
        for (int32_t j = k.ul + 1; j <= k.ur; ++j) {
            if (at(j).x >= s) {
                Ulv::Vec2 split;
                if (!pointAlong(at(j - 1), at(j), s - at(j - 1).x, split))
                    throw Ulv::IndexOutOfBoundsException("checkRectTolerance - could not find split top");
                h = split.y;
                break;
            }
        }
        // Either leaf has its own top level, the highest of its points and h, so two leaves of
        // different height are not held against each other. A point at exactly s counts for the
        // right leaf.
        double leftLevel = h, rightLevel = h;
        for (int32_t i = k.ul; i <= k.ur; ++i)
            (at(i).x < s ? leftLevel : rightLevel) = std::max(at(i).x < s ? leftLevel : rightLevel, at(i).y);
        for (int32_t i = k.ul; i <= k.ur; ++i) {
            worst.offer(Side::Top, i, std::fabs((at(i).x < s ? leftLevel : rightLevel) - at(i).y), c);
            // Where the edge passes s between two points, the split point is tested against both
            // levels like a measured one. It has no number of its own, so the point before it is
            // named.
            if (i < k.ur && at(i).x < s && s < at(i + 1).x) {
                worst.offer(Side::Top, i, std::fabs(h - rightLevel), c);
                worst.offer(Side::Top, i, std::fabs(h - leftLevel), c);
            }
        }
    }

    for (int32_t i = k.ur; i <= k.lr; ++i)
        worst.offer(Side::Right, i, std::fabs(at(i).x - box.maxCorner.x), a);

    // The bottom run goes from the lower-right corner to the end of the list and closes with point
    // 0, which has to be added by hand because the indices wrap there.
    std::vector<int32_t> bottom;
    for (int32_t i = k.lr; i < n; ++i)
        bottom.push_back(i);
    bottom.push_back(0);
    if (s <= 0.0) {
        for (int32_t i : bottom)
            worst.offer(Side::Bottom, i, std::fabs(at(i).y - box.minCorner.y), b);
    }
    else {
        double h = 0.0;
        for (int32_t j = n - 2; j >= k.lr; --j) {
            if (at(j).x >= s) {
                Ulv::Vec2 split;
                if (!pointAlong(at(j + 1), at(j), s - at(j + 1).x, split))
                    throw Ulv::IndexOutOfBoundsException("checkRectTolerance - could not find split");
                h = split.y;
                break;
            }
        }
        // Mirrors the top: the lowest point of a leaf sets its level, and deviations are measured
        // upwards from it.
        double leftLevel = h, rightLevel = h;
        for (int32_t i : bottom)
            (at(i).x < s ? leftLevel : rightLevel) = std::min(at(i).x < s ? leftLevel : rightLevel, at(i).y);
        for (int32_t i : bottom) {
            worst.offer(Side::Bottom, i, std::fabs((at(i).x < s ? leftLevel : rightLevel) - at(i).y), b);
            // The bottom runs from right to left, so the neighbour on the right is the point
            // before i; for point 0 that is the last point of the list. The lower-right corner is
            // left out, as the point before it belongs to the right side.
            const int32_t before = i == 0 ? n - 1 : i - 1;
            if (i != k.lr && at(i).x < s && s < at(before).x) {
                worst.offer(Side::Bottom, i, std::fabs(h - rightLevel), b);
                worst.offer(Side::Bottom, i, std::fabs(h - leftLevel), b);
            }
        }
    }

    if (!worst.set)
        return true;
    const char* format = nullptr;
    // a serves the left and the right side; the cases for top and bottom replace it with c and b.
    double tolerance = a;
    switch (worst.side) {
    case Side::Left:
        format = "Contour point: %1 too far from left edge.<br>Deviation is <b>%2</b>, Maximum is %3.";
        break;
    case Side::Top:
        format = "Contour point: %1 too far from top edge.<br>Deviation is <b>%2</b>, Maximum is %3.";
        tolerance = c;
        break;
    case Side::Right:
        format = "Contour point: %1 too far from right edge.<br>Deviation is <b>%2</b>, Maximum is %3.";
        break;
    case Side::Bottom:
        format = "Contour point: %1 too far from bottom edge.<br>Deviation is <b>%2</b>, Maximum is %3.";
        tolerance = b;
        break;
    }
    // Points are numbered from 1 for the user. Deviation and limit are rounded for display alone;
    // the decision was made on the exact values.
    setMessage(cutsText(format)
                   .arg(worst.index + 1)
                   .arg(QString::number(Tqn::roundToUnit(worst.value), 'g'))
                   .arg(QString::number(Tqn::roundToUnit(tolerance), 'g')));
    return false;
}

bool PointList::offsetOutward(double distance)
{
    Corners k;
    if (!cornerPrologue(k))
        return false;
    // The sign of distance is ignored, so a negative value also enlarges the door.
    const double d = std::fabs(distance);
    const int32_t n = count();
    // The ranges overlap at the corners, which therefore move in both directions: with d = 10,
    // (0,2000) becomes (-10,2010). Inner points move only away from their own side. No point is
    // added or removed, so the indices in k stay good throughout.
    for (int32_t i = 0; i <= k.ul; ++i)
        m_points[static_cast<size_t>(i)].x -= d;
    for (int32_t i = k.ur; i <= k.lr; ++i)
        m_points[static_cast<size_t>(i)].x += d;
    for (int32_t i = k.ul; i <= k.ur; ++i)
        m_points[static_cast<size_t>(i)].y += d;
    for (int32_t i = k.lr; i < n; ++i)
        m_points[static_cast<size_t>(i)].y -= d;
    // Point 0 was moved to the left with the left side; its share of the bottom edge comes here,
    // as the loop above ends before the wrap.
    m_points[0].y -= d;
    return true;
}

// Shrinks the opening side by side, then drops inner points that the moved corners have overtaken.
// The limits are tested before the first point moves, so a refused call leaves the contour
// unchanged.
bool PointList::applyReveals(double left, double top, double right, double floor)
{
    Corners k;
    if (!cornerPrologue(k))
        return false;
    const Ulv::Rect_Ax box = boundingBox();
    // Keeping either reveal below half the width means the two sides cannot meet in the box: at a
    // width of 1000, 499 is accepted and 500 is refused.
    const double halfWidth = std::fabs(box.maxCorner.x - box.minCorner.x) / 2.0;
    const double halfHeight = std::fabs(box.maxCorner.y - box.minCorner.y) / 2.0;
    if (left >= halfWidth) {
        setMessage(cutsText("Left reveal is more than half the opening width."));
        return false;
    }
    if (right >= halfWidth) {
        setMessage(cutsText("Right reveal is more than half the opening width."));
        return false;
    }
    if (top >= halfHeight) {
        setMessage(cutsText("Top reveal is more than half the opening height."));
        return false;
    }
    if (floor >= halfHeight) {
        setMessage(cutsText("Floor reveal is more than half the opening height."));
        return false;
    }
    const int32_t n = count();
    for (int32_t i = 0; i <= k.ul; ++i)
        m_points[static_cast<size_t>(i)].x += left;
    for (int32_t i = k.ul; i <= k.ur; ++i)
        m_points[static_cast<size_t>(i)].y -= top;
    for (int32_t i = k.ur; i <= k.lr; ++i)
        m_points[static_cast<size_t>(i)].x -= right;
    for (int32_t i = k.lr; i < n; ++i)
        m_points[static_cast<size_t>(i)].y += floor;
    m_points[0].y += floor;

    const auto at = [this](int32_t i) -> const Ulv::Vec2& { return m_points[static_cast<size_t>(i)]; };
    // Removes an inner point and lowers the corner indices behind it. Corners themselves must not
    // be passed in, because an index equal to i is not adjusted.
    const auto removeAt = [this, &k](int32_t i) {
        m_points.erase(m_points.begin() + i);
        if (i < k.ul)
            --k.ul;
        if (i < k.ur)
            --k.ur;
        if (i < k.lr)
            --k.lr;
    };
    // Inner points moved only across their own side, so a corner may now lie beside or past them.
    // A left-side point at y 1990 below a corner at 2000 is dropped with a top reveal of 20: the
    // corner is now at 1980 and the limit is 1975.
    for (int32_t i = count() - 1; i > k.lr; --i) {
        if (at(i).x > at(k.lr).x - kCutMergeDistance || at(i).x < at(0).x + kCutMergeDistance)
            removeAt(i);
    }
    // The loops run downwards so that a removal shifts only points already looked at. Here the
    // lower-right index drops with a removal, while the bound k.ur stays.
    for (int32_t i = k.lr - 1; i > k.ur; --i) {
        if (at(i).y > at(k.ur).y - kCutMergeDistance || at(i).y < at(k.lr).y + kCutMergeDistance)
            removeAt(i);
    }
    for (int32_t i = k.ur - 1; i > k.ul; --i) {
        if (at(i).x > at(k.ur).x - kCutMergeDistance || at(i).x < at(k.ul).x + kCutMergeDistance)
            removeAt(i);
    }
    for (int32_t i = k.ul - 1; i > 0; --i) {
        if (at(i).y > at(k.ul).y - kCutMergeDistance || at(i).y < at(0).y + kCutMergeDistance)
            removeAt(i);
    }
    return true;
}

// Inserts a point where the left side and where the right side reach height y, and keeps the three
// corner indices in step with the changed list. True needs both crossings; after a false return
// the list may already hold one of them, so the caller has to treat it as changed.
bool PointList::cutAtHeight(
    int32_t start, int32_t& ul, int32_t& ur, int32_t& lr, double y, int32_t& leftCrossing, int32_t& rightCrossing)
{
    leftCrossing = -1;
    rightCrossing = -1;
    const auto at = [this](int32_t i) -> Ulv::Vec2& { return m_points.at(static_cast<size_t>(i)); };
    const auto crossing = [&](int32_t from, int32_t to) {
        const Ulv::Vec2 a = at(from), b = at(to);
        // Linear interpolation in y: from (0,1000) to (0,2000), y = 1500 gives the factor 0.5 and
        // the point (0,1500). The two points must differ in height.
        Ulv::Vec2 p = a + (b - a) * ((y - a.y) / (b.y - a.y));
        p.isDerivative = b.isDerivative;
        return p;
    };
    // A point removed before a crossing lets the crossing take its index; one
    // removed after it that was a corner leaves the crossing as that corner.
    const auto removeAt = [&](int32_t i, bool afterCrossing) {
        m_points.erase(m_points.begin() + i);
        for (int32_t* index : { &ul, &ur, &lr })
            if (i < *index || (afterCrossing && i == *index))
                --*index;
    };

    // Climbs the left side and stops at the first segment whose upper end is above y. The new
    // point goes in front of that end, so the three corners all move up by one.
    for (int32_t i = std::max(start, 0); i < ul && i + 1 < count(); ++i) {
        if (y < at(i + 1).y) {
            const Ulv::Vec2 p = crossing(i, i + 1);
            m_points.insert(m_points.begin() + i + 1, p);
            leftCrossing = i + 1;
            ++ul;
            ++ur;
            ++lr;
            break;
        }
    }
    // A measured point within 5 of the crossing would leave a tiny segment, so it is removed and
    // the crossing stands for it. The one below is tested first, which shifts the crossing down by
    // one.
    if (leftCrossing > 0 && at(leftCrossing - 1).distance(at(leftCrossing)) < kCutMergeDistance) {
        removeAt(leftCrossing - 1, false);
        --leftCrossing;
    }
    // The point above may be the upper-left corner. With the crossing at 4 and the corner at 5,
    // removing 5 lowers the corner index to 4, so the crossing becomes the corner.
    if (leftCrossing >= 0 && leftCrossing + 1 < count()
        && at(leftCrossing + 1).distance(at(leftCrossing)) < kCutMergeDistance)
        removeAt(leftCrossing + 1, true);

    // Climbs the right side, which means going backwards through the list from the lower-right
    // corner. These indices lie behind the left crossing, so the insert does not disturb
    // leftCrossing.
    for (int32_t k = std::min(lr, count() - 1); k > ur && k >= 1; --k) {
        if (y < at(k - 1).y) {
            const Ulv::Vec2 p = crossing(k, k - 1);
            m_points.insert(m_points.begin() + k, p);
            rightCrossing = k;
            // The new point lies behind both upper corners, so only the lower-right index moves.
            ++lr;
            break;
        }
    }
    // In the list the point before the crossing is the one above it. If that is the upper-right
    // corner, its index stays and now names the crossing.
    if (rightCrossing > 0 && at(rightCrossing - 1).distance(at(rightCrossing)) < kCutMergeDistance) {
        removeAt(rightCrossing - 1, false);
        --rightCrossing;
    }
    if (rightCrossing >= 0 && rightCrossing + 1 < count()
        && at(rightCrossing + 1).distance(at(rightCrossing)) < kCutMergeDistance)
        removeAt(rightCrossing + 1, true);
    return leftCrossing >= 0 && rightCrossing >= 0;
}

// Cuts a copy for the panel and this contour for the door below, at two heights that differ by
// offset. With bottom 0, top 2400, a top reveal of 3, height 400 and offset 20, the panel reaches
// from 1997 up to 2400 and the door up to 2017, so they overlap by 20. panel must be another list,
// as it is cleared first.
bool PointList::splitPanel(double height, double offset, double topReveal, double floorAllowance, PointList& panel)
{
    panel.clear();
    if (offset < 0.0) {
        setMessage(cutsText("Panel offset must not be negative."));
        return false;
    }
    if (offset > height) {
        setMessage(cutsText("Panel offset must be less than panel height."));
        return false;
    }
    if (height < kMinPanelHeight) {
        setMessage(cutsText("Panel height (%1) is too low.").arg(shownLength(height)));
        return false;
    }
    Corners k;
    if (!cornerPrologue(k))
        return false;
    // With uneven corners the lower top corner and the lower bottom corner are taken as reference.
    const double top = std::min(m_points[static_cast<size_t>(k.ul)].y, m_points[static_cast<size_t>(k.ur)].y);
    const double bottom = std::min(m_points[0].y, m_points[static_cast<size_t>(k.lr)].y);
    // The top reveal enters twice, once with the floor allowance and once with the panel height.
    // With a floor allowance of 5 the example gives 2400 - 8 - 403 = 1989, far above the least 20.
    if ((top - bottom) - (topReveal + floorAllowance) - (height + topReveal) < kMinPanelHeight) {
        setMessage(cutsText("Panel height (%1) is too high.").arg(shownLength(height)));
        return false;
    }
    const double y1 = top - topReveal - height;
    panel.assign(*this);
    // The cut shifts the indices it is given. The panel gets its own copy, so k still describes
    // this contour for the second cut.
    Corners pk = k;
    int32_t left = -1, right = -1;
    bool ok = panel.cutAtHeight(0, pk.ul, pk.ur, pk.lr, y1, left, right);
    if (ok) {
        // Keeps the points from the left to the right crossing, the part above the cut. The tail
        // goes first, because erasing the head would shift the index in right.
        panel.m_points.erase(panel.m_points.begin() + right + 1, panel.m_points.end());
        panel.m_points.erase(panel.m_points.begin(), panel.m_points.begin() + left);
        ok = cutAtHeight(0, k.ul, k.ur, k.lr, y1 + offset, left, right);
        // The reverse of the panel: what lies strictly between the crossings is removed, and the
        // two crossings become the upper corners of the door.
        if (ok)
            m_points.erase(m_points.begin() + left + 1, m_points.begin() + right);
    }
    if (!ok) {
        setMessage(cutsText("Cannot split off panel at %1.").arg(shownLength(height)));
        return false;
    }
    return true;
}

// Cuts the contour along the vertical at x into two contours that both run clockwise, the right
// one starting at its new lower-left corner.
bool PointList::splitDoubleDoor(double x, PointList& left, PointList& right)
{
    left.clear();
    right.clear();
    Corners k;
    if (!cornerPrologue(k))
        return false;
    // x is compared as a coordinate and not as a distance from the left edge. With the right edge
    // at 1800, values from 100 to 1700 are accepted.
    if (x < kMinLeafWidth) {
        setMessage(cutsText("Double door split value (%1) is too low.").arg(shownLength(x)));
        return false;
    }
    if (x > boundingBox().maxCorner.x - kMinLeafWidth) {
        setMessage(cutsText("Double door split value (%1) is too high.").arg(shownLength(x)));
        return false;
    }
    const std::vector<Ulv::Vec2> all = m_points; // either leaf may be this list
    const int32_t n = static_cast<int32_t>(all.size());
    const auto at = [&all](int32_t i) -> const Ulv::Vec2& { return all[static_cast<size_t>(i)]; };
    const auto yAt
        = [x](const Ulv::Vec2& a, const Ulv::Vec2& b) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };

    // hb is the height of the bottom edge at x, found on the way from the lower-right corner to
    // the left. From (1800,6) to (0,0), x = 900 gives 3. The modulo brings in point 0, where the
    // bottom edge ends.
    double hb = 0.0;
    for (int32_t i = k.lr; i < n; ++i) {
        const Ulv::Vec2& next = at((i + 1) % n);
        if (next.x < x) {
            hb = yAt(at(i), next);
            break;
        }
    }
    // The left leaf takes over the whole left side up to and including the upper-left corner.
    std::vector<Ulv::Vec2> l(all.begin(), all.begin() + k.ul + 1);
    std::vector<Ulv::Vec2> r;
    bool split = false;
    for (int32_t i = k.ul + 1; i <= k.ur && !split; ++i) {
        const Ulv::Vec2& p = at(i);
        double ht = 0.0;
        int32_t rest = 0;
        // A top point within 5 of x is replaced by the split point at its own height. The right
        // leaf then resumes behind it, so no tiny segment is left.
        if (std::fabs(p.x - x) < kCutMergeDistance) {
            ht = p.y;
            rest = i + 1;
        }
        else if (p.x < x) {
            l.push_back(p);
            continue;
        }
        else {
            ht = yAt(at(i - 1), p);
            rest = i;
        }
        split = true;
        // The cut is walked in opposite directions: down as the right side of the left leaf, up as
        // the left side of the right leaf. That keeps both clockwise and makes (x, hb) point 0 of
        // the right one.
        l.emplace_back(x, ht);
        l.emplace_back(x, hb);
        r.emplace_back(x, hb);
        r.emplace_back(x, ht);
        for (int32_t j = rest; j <= k.lr; ++j)
            r.push_back(at(j));
    }
    if (!split) {
        setMessage(cutsText("Cannot split double door at %1.").arg(shownLength(x)));
        return false;
    }
    // The rest of the bottom edge goes from right to left, so appending keeps the order in both
    // leaves: points right of x follow the lower-right corner, points left of x follow the new
    // corner (x, hb). Those within 5 of x are dropped.
    for (int32_t i = k.lr + 1; i < n; ++i) {
        const Ulv::Vec2& p = at(i);
        if (std::fabs(p.x - x) < kCutMergeDistance)
            continue;
        (p.x < x ? l : r).push_back(p);
    }
    left.m_points = std::move(l);
    right.m_points = std::move(r);
    return true;
}

// Looks for the first side on which the foot of the perpendicular from the point falls, and that
// side alone decides: if the foot is too far away, later sides are not tried. For a side from
// (0,0) to (0,2000), the mark (2,500) and a tolerance of 3, the foot is (0,500) at distance 2, so
// the mark moves there.
bool PointList::snapToEdge(int32_t first, int32_t end, Ulv::Vec2& point, double tolerance) const
{
    for (int32_t i = std::max(first, 0); i < end && i + 1 < count(); ++i) {
        const Ulv::Vec2& a = m_points[static_cast<size_t>(i)];
        const Ulv::Vec2& b = m_points[static_cast<size_t>(i + 1)];
        Ulv::Vec2 dir = b - a;
        const double length = dir.length();
        Ulv::normalize2D(dir);
        const Ulv::Vec2 rel = point - a;
        const double t = rel.x * dir.x + rel.y * dir.y;
        // The small reach beyond both ends keeps a foot near a joint from slipping between two
        // sides through rounding.
        if (!(t > -kSnapReach && t < length + kSnapReach))
            continue;
        Ulv::Vec2 foot = a + dir * t;
        if (foot.distance(point) > std::fabs(tolerance))
            return false;
        // The snapped point takes the flag of the side's end point, as the crossings in
        // cutAtHeight do.
        foot.isDerivative = b.isDerivative;
        point = foot;
        return true;
    }
    return true;
}

} // namespace TqnSD
