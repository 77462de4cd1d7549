/*
 * Keeps three transforms and multiplies them into one that takes model coordinates to pixels: the
 * orientation acts first, then the user's zoom and pan, then the viewport scale. Fitting sets the
 * orientation's translation and the viewport scale from the painter's extents. A drag begins by
 * saving the transform it will change, and its moves update that transform and rebuild the
 * composite. Code that changes one of the three from outside must call updateComposite for it to
 * take effect.
 */
#include "measurement/MsrDisplay2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace TqnSD {

namespace {

// a after b.
Ulv::Trf3 viewAfter(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

Ulv::Trf3 viewShift(double x, double y, double z)
{
    return Ulv::Trf3(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z);
}

Ulv::Trf3 scaling(double f)
{
    return Ulv::Trf3(f, 0, 0, 0, 0, f, 0, 0, 0, 0, f, 0);
}

// The second row is negated because pixels count downwards while the view's y points up. With s =
// 2 and cy = 200, y = 50 lands on pixel row 100.
Ulv::Trf3 viewportRows(double s, double cx, double cy)
{
    return Ulv::Trf3(s, 0, 0, cx, 0, -s, 0, cy, 0, 0, s, 0);
}

// The scale that fits the extents into width x height, over the extents above 0.
double fitScale(int32_t width, int32_t height, double extentWidth, double extentHeight)
{
    // An axis without extent sets no limit. For 600 x 400 pixels and extents of 300 x 100 the
    // ratios are 2 and 4, and the smaller one, 2, lets both fit. The result is 0 when neither axis
    // has an extent.
    double s = 0.0;
    bool any = false;
    if (extentWidth > 0.0) {
        s = width / extentWidth;
        any = true;
    }
    if (extentHeight > 0.0) {
        const double sy = height / extentHeight;
        s = any ? std::min(s, sy) : sy;
    }
    return s;
}

} // namespace

MsrDisplay2::MsrDisplay2(MsrDisplay2Painter* painter)
    : m_painter(painter)
{
}

double MsrDisplay2::zoomFactor(int32_t n)
{
    // |n| without overflow for the smallest int.
    uint32_t e = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    double base = kZoomStep;
    double f = 1.0;
    // Each round squares the base and multiplies it in where the bit is set. For n = 5, binary
    // 101, the factors are 1.01 and 1.01^4.
    while (e != 0) {
        if (e & 1u)
            f *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / f : f;
}

// The identity fallback keeps pointer handling going when a transform cannot be inverted, so
// callers need no error path.
Ulv::Trf3 MsrDisplay2::inverseOf(const Ulv::Trf3& t)
{
    Ulv::Trf3 inverse;
    if (!MsrLayer::isUsablePlane(t) || !t.invert(inverse))
        return Ulv::Trf3();
    return inverse;
}

double MsrDisplay2::rowLength(const Ulv::Trf3& t, int row)
{
    return std::sqrt(t.m[row][0] * t.m[row][0] + t.m[row][1] * t.m[row][1] + t.m[row][2] * t.m[row][2]);
}

void MsrDisplay2::updateComposite()
{
    m_composite = viewAfter(m_viewportTransform, viewAfter(m_userTransform, options.orientation));
}

// Needs a model and a valid index; both callers check that first. It only sets the orientation, so
// a fit has to follow.
void MsrDisplay2::orientToLayer(int32_t n)
{
    const MsrLayer& layer = m_model->layers()[n];
    if (layer.hasUsablePlane()) {
        options.orientation = layer.planeTransformation();
        m_report.clear();
    }
    else {
        // A damaged plane is shown unturned rather than thrown into painting.
        options.orientation = Ulv::Trf3();
        m_report = "Layer " + std::to_string(n) + ": the plane transformation cannot be used; shown unturned";
    }
}

void MsrDisplay2::setModel(MsrDataModel* model)
{
    m_model = model;
    m_dragMode = DragNone;
    m_report.clear();
    if (m_model != nullptr && m_model->layers().count() > 0) {
        orientToLayer(0);
        resetView();
        return;
    }
    m_userTransform = Ulv::Trf3();
    fitView();
}

// Drops the user's zoom and pan and any drag in progress, but keeps the orientation's rotation if
// there is something to fit.
void MsrDisplay2::resetView()
{
    m_dragMode = DragNone;
    m_userTransform = Ulv::Trf3();
    fitView();
}

void MsrDisplay2::zoomToLayer(int32_t n)
{
    if (m_model == nullptr || n < 0 || n >= m_model->layers().count())
        return;
    orientToLayer(n);
    resetView();
}

void MsrDisplay2::fitView()
{
    Ulv::Rect_Ax box;
    if (m_model != nullptr && m_painter != nullptr)
        box = m_painter->modelExtents(*m_model, options, m_right - m_left, m_bottom - m_top);
    const bool usable = box.valid && std::isfinite(box.minCorner.x) && std::isfinite(box.maxCorner.x)
        && std::isfinite(box.minCorner.y) && std::isfinite(box.maxCorner.y) && std::isfinite(box.minCorner.z)
        && std::isfinite(box.maxCorner.z);
    m_extentWidth = usable ? std::fabs(box.maxCorner.x - box.minCorner.x) : 0.0;
    m_extentHeight = usable ? std::fabs(box.maxCorner.y - box.minCorner.y) : 0.0;
    // With nothing to fit, the view falls back to an unturned model at one pixel per unit, centred
    // in the viewport.
    if (!(m_extentWidth > 0.0) && !(m_extentHeight > 0.0)) {
        options.orientation = Ulv::Trf3();
        m_viewportTransform = viewportRows(1.0, (m_left + m_right) / 2, (m_top + m_bottom) / 2);
        updateComposite();
        return;
    }
    const double s = fitScale(m_right - m_left, m_bottom - m_top, m_extentWidth, m_extentHeight);
    Ulv::Trf3& o = options.orientation;
    const double length = rowLength(o, 0);
    for (auto& row : o.m) {
        row[3] = 0.0;
        if (length > 0.0)
            for (int c = 0; c < 3; ++c)
                row[c] /= length;
    }
    // Moves the middle of the box to the origin, which the viewport transform puts at the centre
    // of the widget. A box from 20 to 120 in x gives a translation of -70.
    o.m[0][3] = -(box.minCorner.x + box.maxCorner.x) / 2;
    o.m[1][3] = -(box.minCorner.y + box.maxCorner.y) / 2;
    o.m[2][3] = -(box.minCorner.z + box.maxCorner.z) / 2;
    setViewportScale(s);
}

void MsrDisplay2::setViewportScale(double s)
{
    m_viewportTransform = viewportRows(s, (m_left + m_right) * 0.5, (m_top + m_bottom) * 0.5);
    updateComposite();
}

// Takes corners in either order and refits the scale without touching the user's zoom and pan.
void MsrDisplay2::setViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const double oldWidth = static_cast<double>(m_right) - m_left;
    const double oldHeight = static_cast<double>(m_bottom) - m_top;
    // Must be computed before the members are overwritten. Growing from 600 x 400 to 1200 x 600
    // gives min(2, 1.5) = 1.5, used only when there are no extents to fit.
    const double ratio
        = std::min((static_cast<double>(right) - left) / oldWidth, (static_cast<double>(bottom) - top) / oldHeight);
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    if (m_left > m_right)
        std::swap(m_left, m_right);
    if (m_top > m_bottom)
        std::swap(m_top, m_bottom);
    m_right = std::max(m_right, m_left + kMinViewportSize);
    m_bottom = std::max(m_bottom, m_top + kMinViewportSize);
    double s = 0.0;
    if (m_extentWidth > 0.0 || m_extentHeight > 0.0)
        s = fitScale(m_right - m_left, m_bottom - m_top, m_extentWidth, m_extentHeight);
    else
        s = ratio * rowLength(m_viewportTransform, 0);
    // A scale of 0 (or one that is no number) would leave nothing to invert.
    if (!(s > 0.0) || !std::isfinite(s))
        s = rowLength(m_viewportTransform, 0);
    setViewportScale(s);
}

// The start transform is the user transform for zoom and pan but the orientation for rotate and
// spin, so a move method must match the begin method called before it.
void MsrDisplay2::beginZoom(int32_t x, int32_t y)
{
    m_dragMode = DragZoom;
    m_pressX = m_lastX = x;
    m_pressY = m_lastY = y;
    m_dragStart = m_userTransform;
}

void MsrDisplay2::beginPan(int32_t x, int32_t y)
{
    m_dragMode = DragPan;
    m_pressX = m_lastX = x;
    m_pressY = m_lastY = y;
    m_dragStart = m_userTransform;
}

void MsrDisplay2::beginRotate(int32_t x, int32_t y, double depth)
{
    m_dragMode = DragRotate;
    m_pressX = m_lastX = x;
    m_pressY = m_lastY = y;
    m_dragStart = options.orientation;
    m_rotationDepth = depth;
}

void MsrDisplay2::beginSpin(int32_t x, int32_t y)
{
    m_dragMode = DragSpin;
    m_pressX = m_lastX = x;
    m_pressY = m_lastY = y;
    m_dragStart = options.orientation;
}

bool MsrDisplay2::moved(int32_t x, int32_t y, bool yOnly)
{
    // Measured from the last accepted position, not from the last event, so slow movements add up
    // until they reach 2 pixels.
    const bool far = std::abs(y - m_lastY) >= 2 || (!yOnly && std::abs(x - m_lastX) >= 2);
    if (far) {
        m_lastX = x;
        m_lastY = y;
    }
    return far;
}

void MsrDisplay2::zoomDrag(int32_t x, int32_t y)
{
    if (!moved(x, y, false))
        return;
    const double g = rowLength(m_dragStart, 0);
    // Counted from the press, so returning to the press row gives factor 1 again. Dragging down
    // enlarges: 70 pixels give 1.01^70, about 2.
    double f = zoomFactor(y - m_pressY);
    // The limits apply to the resulting user scale g * f, not to the factor. From a start scale of
    // 500, f stops at 2.
    if (f * g < 0.1)
        f = 0.1 / g;
    if (f * g > 1000.0)
        f = 1000.0 / g;
    // The pressed pixel is taken back into the space the user transform maps to. Shifting it to
    // the origin, scaling and shifting back keeps what lies under it in place.
    Ulv::Vec3 p(m_pressX, m_pressY, 0.0);
    inverseOf(m_viewportTransform).apply(p);
    m_userTransform = viewAfter(
        viewShift(p.x, p.y, 0.0), viewAfter(scaling(f), viewAfter(viewShift(-p.x, -p.y, 0.0), m_dragStart)));
    updateComposite();
}

void MsrDisplay2::panDrag(int32_t x, int32_t y)
{
    if (!moved(x, y, false))
        return;
    const Ulv::Trf3 m = inverseOf(m_viewportTransform);
    Ulv::Vec3 to(x, y, 0.0);
    Ulv::Vec3 from(m_pressX, m_pressY, 0.0);
    m.apply(to);
    m.apply(from);
    // Starts again from the saved transform, so rounding does not build up over the moves. At a
    // viewport scale of 2, 100 pixels to the right add 50 to the translation.
    m_userTransform = m_dragStart;
    m_userTransform.m[0][3] += to.x - from.x;
    m_userTransform.m[1][3] += to.y - from.y;
    updateComposite();
}

void MsrDisplay2::rotateDrag(int32_t x, int32_t y)
{
    // The differences must be taken before moved() runs, because it overwrites the last position.
    // Unlike the other drags, this one turns the current orientation a little further with each
    // accepted move.
    const int32_t dx = x - m_lastX;
    const int32_t dy = y - m_lastY;
    if (!moved(x, y, false))
        return;
    Ulv::Vec3 c((m_left + m_right) * 0.5, (m_top + m_bottom) * 0.5, 0.0);
    inverseOf(viewAfter(m_viewportTransform, m_userTransform)).apply(c);
    c.z = m_rotationDepth;
    // 640 pixels make half a turn, so 320 pixels turn the model by 90 degrees.
    const double a = dx * std::numbers::pi / 640.0;
    const double b = -dy * std::numbers::pi / 640.0;
    const Ulv::Trf3 A(std::cos(a), 0, std::sin(a), 0, 0, 1, 0, 0, -std::sin(a), 0, std::cos(a), 0);
    const Ulv::Trf3 B(1, 0, 0, 0, 0, std::cos(b), std::sin(b), 0, 0, -std::sin(b), std::cos(b), 0);
    options.orientation = viewAfter(viewShift(c.x, c.y, c.z),
        viewAfter(A, viewAfter(B, viewAfter(viewShift(-c.x, -c.y, -c.z), options.orientation))));
    updateComposite();
}

void MsrDisplay2::spinDrag(int32_t x, int32_t y)
{
    if (!moved(x, y, true))
        return;
    Ulv::Vec3 c((m_left + m_right) * 0.5, (m_top + m_bottom) * 0.5, 0.0);
    inverseOf(viewAfter(m_viewportTransform, m_userTransform)).apply(c);
    // Half a degree for each pixel of vertical travel since the press; sideways movement has no
    // effect.
    const double w = (y - m_pressY) * std::numbers::pi / 360.0;
    const Ulv::Trf3 W(std::cos(w), std::sin(w), 0, 0, -std::sin(w), std::cos(w), 0, 0, 0, 0, 1, 0);
    options.orientation
        = viewAfter(viewShift(c.x, c.y, 0.0), viewAfter(W, viewAfter(viewShift(-c.x, -c.y, 0.0), m_dragStart)));
    updateComposite();
}

void MsrDisplay2::endDrag()
{
    if (m_dragMode == DragRotate) {
        // The inverse's translation is the model point that lay at the orientation's origin when
        // the drag began. The shift the rotation gave it in x and y moves into the user transform,
        // and the orientation gets that point back at its origin. The two changes cancel in x and
        // y, so the picture does not jump.
        const Ulv::Trf3 startInverse = inverseOf(m_dragStart);
        Ulv::Vec3 p(startInverse.m[0][3], startInverse.m[1][3], startInverse.m[2][3]);
        options.orientation.apply(p);
        m_userTransform = viewAfter(m_userTransform, viewShift(p.x, p.y, 0.0));
        options.orientation = viewAfter(viewShift(-p.x, -p.y, -p.z), options.orientation);
    }
    m_dragMode = DragNone;
}

void MsrDisplay2::wheelZoom(int32_t x, int32_t y, int32_t steps)
{
    m_dragStart = m_userTransform;
    // Here the limits apply to the whole scale in pixels per model unit, viewport fit included,
    // whereas the zoom drag limits the user's part alone.
    const double g = rowLength(m_composite, 1);
    double f = zoomFactor(steps);
    if (f * g < 0.01)
        f = 0.01 / g;
    if (f * g > 1000.0)
        f = 1000.0 / g;
    Ulv::Vec3 p(x, y, 0.0);
    inverseOf(m_viewportTransform).apply(p);
    m_userTransform = viewAfter(
        viewShift(p.x, p.y, 0.0), viewAfter(scaling(f), viewAfter(viewShift(-p.x, -p.y, 0.0), m_dragStart)));
    updateComposite();
}

} // namespace TqnSD
