/*
 * Draws the schematic page of one door leaf and writes its lengths in the door unit display.
 * drawDoor lays out the item's rectangle, draws the frame, then takes the leaf's outline and looks
 * for its four corners; these supply the width and height dimensions and the reference heights for
 * the hinge and lock columns. Without recognised corners the frame and columns still appear, but
 * no dimensions. Outline coordinates are millimetres with y upwards, while the painter's are
 * device units with y downwards. The drawing helpers put back the pen and brush they change, so
 * they can be called in any order.
 */
#include "report/DoorSheet.h"

#include <cmath>

#include <QtCore/QLocale>

#include <QtGui/QPainter>

#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"

#include "report/MergeText.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "report/Translate.h"

namespace Tqn {

namespace {

// Drops the noise of the division by 25.4 below a millionth of an inch before the value is split
// or printed.
double roundTo6(double v)
{
    return std::round(v * 1e6) / 1e6;
}

} // namespace

// Tries the fractions i/j below 1 whose j is a power of two and keeps the one closest to the part
// after the whole number. maxDenominator must be at least 1. Example: 5.76 with 8 gives whole 5
// and 3/4, which is off by 0.01.
InchFraction inchFraction(double x, int maxDenominator)
{
    InchFraction out;
    const int D = maxDenominator;
    // Half of the finest step: anything nearer than this to a whole number becomes that number
    // without a fraction. With 16 the margin is 0.03125, so 2.97 gives 3.
    const double half = 1.0 / (2.0 * D);
    double d = std::floor(x);
    out.whole = static_cast<int64_t>(d);
    if (x - d < half)
        return out;
    if (std::ceil(x) - x < half) {
        out.whole = static_cast<int64_t>(std::ceil(x));
        return out;
    }
    double best = 0.0;
    bool have = false;
    for (int i = D; i >= 1; --i)
        for (int j = D; j >= 1; --j) {
            const bool powerOfTwo = (j & (j - 1)) == 0;
            if (!powerOfTwo || i >= j || !(i == 1 || j % i != 0))
                continue;
            const double err = std::fabs(x - d - static_cast<double>(i) / j);
            // Equal errors replace the earlier find, and numerators run downwards, so the reduced
            // form wins: 6/8 passes the filter above, but 3/4 comes later with the same error and
            // takes its place.
            if (!have || err <= best) {
                best = err;
                out.numerator = i;
                out.denominator = j;
                have = true;
            }
        }
    return out;
}

QString formatDoorLength(double mm, DoorUnits units)
{
    const QLocale c = QLocale::c();
    const int u = static_cast<int>(units);
    QString text;
    // This test has to precede the inch branches, because inchFraction converts the whole part to
    // a 64-bit integer, which is undefined for NaN or values out of range.
    if (!std::isfinite(mm) || std::fabs(mm) > 1e12) {
        text = QStringLiteral("-");
    }
    else if (u == 2) {
        text = c.toString(roundTo6(mm / 25.4), 'f', 3);
    }
    else if (u >= 3 && u <= 9) {
        // The shift turns the unit's number into its largest denominator: 3 gives 2, 6 gives 16
        // and 9 gives 128.
        const InchFraction f = inchFraction(roundTo6(mm / 25.4), 1 << (u - 2));
        // A whole part of 0 is left out before a fraction, so 12.7 mm in sixteenths becomes "
        // 1/2", with the leading blank.
        if (f.whole > 0 || f.numerator == 0)
            text = QString::number(f.whole);
        if (f.numerator != 0)
            text += QStringLiteral(" %1/%2").arg(f.numerator).arg(f.denominator);
    }
    else {
        text = c.toString(mm, 'f', 1);
    }
    return escapeHtml(text);
}

// Splits the points at their mean into left and right and picks, for each quadrant, the point with
// the largest product of its distances from the mean. Example: (0,0), (0,2000), (800,2000),
// (800,0), (0,0) has the mean (320,800) and gives the corners 0, 1, 2 and 3.
std::optional<DoorOutlineCorners> recogniseDoorOutline(const std::vector<Point2D>& pts)
{
    const int n = static_cast<int>(pts.size());
    // The lower right corner has to be the last point but one, so four corners need a fifth point
    // that closes the outline.
    if (n < 5)
        return std::nullopt;
    Point2D c;
    for (const Point2D& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        c += p;
    }
    c = c / n;
    int ll = -1, ul = -1, ur = -1, lr = -1;
    double mll = 0, mul = 0, mur = 0, mlr = 0;
    for (int i = 0; i < n; ++i) {
        // Positive in the lower left and upper right quadrants, negative in the other two, which
        // is why the upper left and lower right searches negate it.
        const double prod = (pts[i].y - c.y) * (pts[i].x - c.x);
        if (pts[i].x < c.x) {
            // The strict comparison keeps the first of equal points. A closing point that repeats
            // the start therefore does not move the lower left corner away from index 0.
            if (ll < 0 || prod > mll)
                ll = i, mll = prod;
            if (ul < 0 || -prod > mul)
                ul = i, mul = -prod;
        }
        else {
            if (ur < 0 || prod > mur)
                ur = i, mur = prod;
            if (lr < 0 || -prod > mlr)
                lr = i, mlr = -prod;
        }
    }
    // A negative maximum means that the quadrant holds no point at all, so the index found belongs
    // to a point of the neighbouring one.
    if (ll < 0 || ul < 0 || ur < 0 || lr < 0 || mll < 0 || mul < 0 || mur < 0 || mlr < 0)
        return std::nullopt;
    if (ll != 0 || lr != n - 2 || !(ll < ul && ul < ur && ur < lr))
        return std::nullopt;
    return DoorOutlineCorners { ll, ul, ur, lr };
}

// Takes the segments in outline order, so the result is the first hit along the outline and not
// the one nearest to x1. x1 and x2 may come in either order and both ends count. The points must
// repeat the start for the closing side to be tested.
std::optional<double> outlineCrossing(const std::vector<Point2D>& pts, double x1, double x2, double y)
{
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    for (size_t i = 1; i < pts.size(); ++i) {
        const Point2D a = pts[i - 1], b = pts[i];
        // A level segment would divide by zero; it meets the line at its ends, if at all.
        if ((a.y - y) * (b.y - y) > 0.0 || Ulv::exactlyEqual(a.y, b.y))
            continue;
        // Linear interpolation: from (0,0) to (10,200) at y = 50 a quarter of the way is covered,
        // which gives x = 2.5.
        const double x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (x >= lo && x <= hi)
            return x;
    }
    return std::nullopt;
}

std::optional<double> outlineCrossing(const Ulv::Contour& outline, double x1, double x2, double y)
{
    const Ulv::ElemList::Node* head = outline.elements().head();
    if (head == nullptr)
        return std::nullopt;
    const Ulv::Elem_Line probe(Ulv::Vec3(x1, y, 0.0), Ulv::Vec3(x2, y, 0.0));
    const Ulv::ElemList::Node* n = head;
    // The element list is a ring, so the walk ends on returning to the head; testing afterwards
    // lets a ring of one element be examined too.
    do {
        if (const Ulv::Elem* e = n->value.get()) {
            Ulv::ElemIsectList hits;
            if (e->intersectWithin(probe, true, hits)) {
                // The first crossing along the element, as the outline runs.
                return hits.head()->value.point.x;
            }
        }
        n = n->next;
    } while (n != head);
    return std::nullopt;
}

// The bars are a twentieth of the width thick. The blue lines start at the two corners of the
// hinge side and end on the opposite side, h / 15 above and below the middle: for h = 300 at 130
// and 170 below the top.
void drawDoorFrame(QPainter& painter, int x, int y, int w, int h, bool hingesLeft)
{
    const QPen old = painter.pen();
    QPen pen = old;
    pen.setColor(Qt::black);
    painter.setPen(pen);
    const int f = w / 20;
    painter.drawRect(x, y, f, h);
    painter.drawRect(x + w - f, y, f, h);
    painter.drawRect(x + f, y, w - 2 * f, f);
    painter.drawRect(x + f, y + h - f, w - 2 * f, f);
    pen.setColor(Qt::blue);
    painter.setPen(pen);
    if (hingesLeft) {
        painter.drawLine(x, y, x + w, y + h / 2 - h / 15);
        painter.drawLine(x, y + h, x + w, y + h / 2 + h / 15);
    }
    else {
        painter.drawLine(x + w, y, x, y + h / 2 - h / 15);
        painter.drawLine(x + w, y + h, x, y + h / 2 + h / 15);
    }
    painter.setPen(old);
}

// a is the arrow length, and the label height and line overshoot derive from it. A horizontal
// dimension expects x1 to the left of x2; a vertical one may run either way.
void drawDoorDimension(QPainter& painter, int a, int x1, int y1, int x2, int y2, int offset, double g, double h)
{
    const QPen old = painter.pen();
    const QBrush oldBrush = painter.brush();
    QPen pen = old;
    pen.setColor(Qt::red);
    painter.setPen(pen);
    painter.setBrush(QBrush(Qt::red));
    // Extension lines run a quarter arrow past the dimension line, on the side the offset points
    // to: a = 24 and offset = -20 end them 26 above the measured points.
    const int l = offset < 0 ? -a / 4 : a / 4;
    const int th = static_cast<int>(a / 1.5);
    const int flags = Qt::AlignCenter;
    // Rich-text escapes are not wanted in a plain drawn label.
    const auto plain = [](double v) {
        QString s = formatDoorLength(v);
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return s;
    };
    if (y1 == y2) {
        if (offset != 0) {
            painter.drawLine(x1, y1, x1, y1 + l + offset);
            painter.drawLine(x2, y2, x2, y2 + l + offset);
        }
        const int ly = y1 + offset;
        painter.drawLine(x1 + a, ly, x2 - a, ly);
        painter.drawPolygon(QPolygon({ QPoint(x1, ly), QPoint(x1 + a, ly - a / 4), QPoint(x1 + a, ly + a / 4) }));
        painter.drawPolygon(QPolygon({ QPoint(x2, ly), QPoint(x2 - a, ly - a / 4), QPoint(x2 - a, ly + a / 4) }));
        const QRect box(x1 - a / 2, ly - th, x2 + a - x1, th);
        painter.drawText(box, flags, plain(g + h));
        // The total stands above the line; the two parts go below it, each centred in its half of
        // the box.
        if (!Ulv::exactlyEqual(h, 0.0)) { // no second length
            const int half = box.width() / 2;
            painter.drawText(QRect(box.left(), box.top() + th, half, th), flags,
                QStringLiteral("(") + plain(g) + QStringLiteral(")     "));
            painter.drawText(QRect(box.left() + half, box.top() + th, half, th), flags,
                QStringLiteral("   (") + plain(h) + QStringLiteral(")"));
        }
    }
    else {
        if (offset != 0) {
            painter.drawLine(x1, y1, x1 + l + offset, y1);
            painter.drawLine(x2, y2, x2 + l + offset, y2);
        }
        const int lx = x1 + offset;
        const int dir = y2 >= y1 ? 1 : -1;
        painter.drawLine(lx, y1 + dir * a, lx, y2 - dir * a);
        painter.drawPolygon(
            QPolygon({ QPoint(lx, y1), QPoint(lx - a / 4, y1 + dir * a), QPoint(lx + a / 4, y1 + dir * a) }));
        painter.drawPolygon(
            QPolygon({ QPoint(lx, y2), QPoint(lx - a / 4, y2 - dir * a), QPoint(lx + a / 4, y2 - dir * a) }));
        // The label is laid out around the origin, which is moved to the middle of the line and
        // turned so that the text reads upwards. The restore below is needed to undo this
        // transform for later drawing.
        painter.save();
        painter.translate(lx, (y1 + y2) / 2);
        painter.rotate(270);
        const int len = std::abs(y2 - y1) + a;
        const QRect box(-len / 2, -th, len, th);
        painter.drawText(box, flags, plain(g + h));
        if (!Ulv::exactlyEqual(h, 0.0)) { // no second length
            painter.drawText(
                QRect(box.left(), 0, len / 2, th), flags, QStringLiteral("(") + plain(g) + QStringLiteral(")"));
            painter.drawText(QRect(0, 0, len / 2, th), flags, QStringLiteral("(") + plain(h) + QStringLiteral(")"));
        }
        painter.restore();
    }
    painter.setBrush(oldBrush);
    painter.setPen(old);
}

void PdfGenerator::drawDoor(QPainter& painter, const PdfItem& item, int pageIndex)
{
    const auto leaf = pageToDoor(pageIndex);
    if (!leaf || !painter.device())
        return;
    const ReportDoor* door = m_item->getDoor(leaf->first);
    const bool active = leaf->second;
    QRect rect;
    const int titleHeight = drawFrame(painter, item, rect);
    const int top = rect.top() + titleHeight;
    const int W = rect.right() - rect.left() + 1, H = rect.bottom() + 1 - top;
    if (W < 1 || H < 1)
        return;
    const int t = W / 25, third = W / 3, e8 = H / 8;
    // The door takes the middle third of the width and leaves an eighth of the height free above
    // and below. bw is what remains after both side thirds, so rounding stays inside the door: W =
    // 100 gives 33, 34 and 33.
    const int x0 = rect.left() + third, y0 = top + e8, bw = W - 2 * third, bh = H - 2 * e8;
    const int xr = rect.right() + 1 - third, yb = y0 + bh;

    const QFont oldFont = painter.font();
    const QPen oldPen = painter.pen();
    QFont font = oldFont;
    font.setPointSizeF(9.0 * pageScales(painter.device()).first);
    painter.setFont(font);
    const int lineWidth = static_cast<const PdfDoor&>(item).lineWidth();
    painter.setPen(QPen(QBrush(Qt::black), toDeviceUnits(painter.device(), lineWidth), Qt::SolidLine, Qt::RoundCap));

    const bool o = door->hingesLeft(active);
    drawDoorFrame(painter, x0, y0, bw, bh, o);

    const std::vector<Point2D> outline = door->leafOutline(active);
    const auto corners = recogniseDoorOutline(outline);
    // These stay 0 when the corners are not recognised, and the hinge and lock heights are then
    // skipped.
    double hingeRef = 0.0, lockRef = 0.0;
    if (corners) {
        const Point2D ll = outline[static_cast<size_t>(corners->lowerLeft)];
        const Point2D ul = outline[static_cast<size_t>(corners->upperLeft)];
        const Point2D ur = outline[static_cast<size_t>(corners->upperRight)];
        const Point2D lr = outline[static_cast<size_t>(corners->lowerRight)];
        double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
        for (const Point2D& p : outline) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Half the extents serve as the centre's coordinates, which presumes an outline that
        // starts at 0 both ways. A leaf of 800 by 2000 gives K = 400 and I = 1000, and its top
        // dimension reads 800 with the parts 400 and 400.
        const double K = std::fabs(maxX - minX) / 2, I = std::fabs(maxY - minY) / 2;
        const int a = (xr - x0) / 12;
        drawDoorDimension(painter, a, x0, y0, xr, y0, -t, K - ul.x, ur.x - K);
        const Ulv::Contour* elements = door->leafContour(active);
        const auto crossing = [&](double from, double to) {
            return elements != nullptr ? outlineCrossing(*elements, from, to, I)
                                       : outlineCrossing(outline, from, to, I);
        };
        // The search reaches 1 mm beyond the extent on each side, so that a side lying exactly on
        // the edge is still inside the range.
        const auto left = crossing(-1, K);
        const auto right = crossing(K, 2 * K + 1);
        if (left && right)
            drawDoorDimension(painter, a, x0, y0 + bh / 2, xr, y0 + bh / 2, 0, K - *left, *right - K);
        drawDoorDimension(painter, a, x0, yb, xr, yb, t, K - ll.x, lr.x - K);
        drawDoorDimension(painter, a, x0, y0, x0, yb, -t, ul.y - I, I - ll.y);
        drawDoorDimension(painter, a, xr, y0, xr, yb, t, ur.y - I, I - lr.y);
        // Heights are measured down from the top corner on their own side, since the two upper
        // corners can differ in height.
        hingeRef = o ? ul.y : ur.y;
        lockRef = o ? ur.y : ul.y;
    }

    const int cw = bw / 14;
    const double x = t + bw / 2 + third / 2.5;
    const int s = static_cast<int>(t / 1.5);
    const int leftX = x0 + bw / 2 - static_cast<int>(x), rightX = x0 + bw / 2 + static_cast<int>(x);
    struct Column {
        int x, width, step;
        bool onLeft;
        bool isHinge;
    };
    // Left columns have a negative width and step, so the same sums grow outwards on both sides;
    // the rectangle is normalised before it is drawn.
    const Column hinges = o ? Column { leftX, -cw, -s, true, true } : Column { rightX, cw, s, false, true };
    const Column locks = o ? Column { rightX, cw, s, false, false } : Column { leftX, -cw, -s, true, false };
    const bool single = !door->isDouble();
    for (const Column& c : single ? std::vector<Column> { hinges, locks } : std::vector<Column> { hinges }) {
        painter.drawRect(QRect(c.x, y0, c.width, bh).normalized());
        const QString label = c.isHinge ? trPdf("Hinges") : trPdf("Locks");
        painter.drawText(QRect(c.onLeft ? rect.left() : c.x, top, third / 2, e8), Qt::AlignCenter, label);
    }
    // Heights are drawn relative to the frame's top corner; an outline that was not
    // recognised gives no reference, and a reference of 0 would divide by zero.
    const auto positions = [&](const std::vector<double>& heights, double r, const Column& c) {
        if (!(r > 0.0))
            return;
        // The first dimension clears the column and each further one moves a step outwards: width
        // 7 and step 8 give 15, 23, 31, or the negatives on the left.
        int offset = c.width + c.step;
        for (double p : heights) {
            if (!std::isfinite(p))
                continue;
            // Scales the distance below the top corner to the frame: r = 2000, p = 1800 and bh =
            // 300 end 30 below the frame's top, labelled with 200 mm. The range check that follows
            // protects the conversion to int.
            const double yEnd = y0 + bh / r * (r - p);
            if (!std::isfinite(yEnd) || std::fabs(yEnd) > 1e9)
                continue;
            drawDoorDimension(painter, bh / 30, c.x, y0, c.x, static_cast<int>(yEnd), offset, r - p, 0.0);
            offset += c.step;
        }
    };
    positions(door->hingeHeights(active), hingeRef, hinges);
    if (single)
        positions(door->lockHeights(), lockRef, locks);
    painter.setFont(oldFont);
    painter.setPen(oldPen);
}

} // namespace Tqn
