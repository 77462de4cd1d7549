/*
 * Keeps the painted sketch in an image and copies that to the widget on each frame. paint()
 * compares the new key, area, pixel ratio and view with those of the kept picture, then reuses it,
 * shifts it and fills the uncovered strips, or paints it anew. Both kinds of painting go through
 * repaint(), which may split the work over threads and calls paintDrawingRegion for each part.
 * repaint() reads the view, the boxes and the image from members, so these must be up to date
 * before it is called.
 */
#include "workshop/draw/editor/DrawingLayerCache.h"

#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

#include "base/Numbers.h"
#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "paint/SketchColours.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"

namespace DrawingModule {

namespace {

// Beyond the widest pen: the open-end circle (7 pixels and its outline), the corner square
// (5) and the smooth-joint tick (the pen width plus 5), with a pixel of antialiasing.
constexpr double kMarkReachPixels = 6.0;

// A picture this many rows high or more is painted in bands on worker threads, at most
// kMaxBands of them.
constexpr int kRowsPerBand = 160;
constexpr int kMaxBands = 4;

// Most curves of a contour share one pen: the painter's pen is set again only when it
// changes, which a drawing of many thousand curves notices.
class PenKeepingTarget final : public Tqn::QtSketchPaintTarget {
public:
    using QtSketchPaintTarget::QtSketchPaintTarget;

    void save() override
    {
        QtSketchPaintTarget::save();
        m_known = false;
    }
    // The painter returns to the pen of the matching save, which the remembered values may not
    // describe, so the next setPen has to go through.
    void restore() override
    {
        QtSketchPaintTarget::restore();
        m_known = false;
    }
    void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override
    {
        if (m_known && argb == m_argb && Tqn::exactlyEqual(width, m_width) && dashPattern == m_dashPattern)
            return;
        QtSketchPaintTarget::setPen(argb, width, dashPattern);
        m_known = true;
        m_argb = argb;
        m_width = width;
        m_dashPattern = dashPattern;
    }

private:
    // False until a pen was set through this class, so the initial values below are never taken
    // for the painter's real pen.
    bool m_known = false;
    uint32_t m_argb = 0;
    double m_width = 0.0;
    std::vector<double> m_dashPattern;
};

// An index past the end counts as not set, so a tool that excludes nothing can leave its list
// empty.
bool flag(const std::vector<bool>& flags, size_t i)
{
    return i < flags.size() && flags[i];
}

// Compares scale and rotation only; the translation in m02 and m12 is left to the caller. The test
// is exact because kept pixels can be moved but not rescaled.
bool sameScale(const Tqn::Transformation2D& a, const Tqn::Transformation2D& b)
{
    return Tqn::exactlyEqual(a.m00, b.m00) && Tqn::exactlyEqual(a.m01, b.m01) && Tqn::exactlyEqual(a.m10, b.m10)
        && Tqn::exactlyEqual(a.m11, b.m11);
}

// The shift as whole device pixels, or nothing when the translation moved by a fraction.
bool wholePixels(double shift, double ratio, int& pixels)
{
    const double device = shift * ratio;
    const double rounded = std::round(device);
    // Written as negations so that NaN fails too, and the limit of 1e6 keeps the cast within int.
    // A shift of 1.5 at ratio 2 is 3 device pixels; at ratio 1 it is half a pixel off and is
    // refused.
    if (!(std::fabs(device - rounded) < 1e-6) || !(std::fabs(rounded) < 1e6))
        return false;
    pixels = static_cast<int>(rounded);
    return true;
}

} // namespace

// Paints contours, then cutouts, then features, so later kinds lie over earlier ones. In each kind
// the tool's exclusion wins over the selection, and the selection over the general look. A curve
// that meets the region is not cut to it here; that is left to the painter's clip.
void paintDrawingRegion(QPainter& painter, const DrawingLayerKey& key, const DrawingLayerBoxes& boxes,
    const Tqn::Transformation2D& view, const QRect& region)
{
    if (!key.sketch)
        return;
    const Tqn::Sketch& s = *key.sketch;
    const DrawingLayerKey::ToolLooks& looks = key.toolLooks;
    // The region in world coordinates; boxes meet it when they come within the reach of
    // pens and vertex marks.
    const double scale = std::sqrt(view.m00 * view.m00 + view.m01 * view.m01);
    // Turns the reach from pixels into world units: 8 pixels at a scale of 4 pixels per unit are 2
    // units. A scale of zero would divide by zero and gets no reach.
    const double reach = scale > 0.0 ? boxes.reachPixels / scale : 0.0;
    // QRect's right() and bottom() name the last pixel, so 1 is added to reach the far edge: a
    // region 100 wide at 0 spans 0 to 100.
    const Tqn::BoundingBox2D shown
        = Tqn::BoundingBox2D(region.left(), region.top(), region.right() + 1.0, region.bottom() + 1.0)
              .transformed(view.inverse());
    const auto inView = [&shown, reach](const Tqn::BoundingBox2D& box) { return shown.overlaps(box, reach); };

    PenKeepingTarget target(painter);
    Tqn::SketchPainter sketchPainter(target, view, 1.0);
    const Tqn::PaintState global = key.plain ? Tqn::PaintState::Plain : Tqn::PaintState::OwnStyle;
    for (size_t c = 0; c < s.contours.size(); ++c) {
        // A contour without a box is painted, not skipped.
        if (c < boxes.contours.size() && !inView(boxes.contours[c]))
            continue;
        const auto ci = static_cast<int32_t>(c);
        // The exclusion flags form one flat list over the contours. With contours of 3 and 5
        // elements the second starts at 3, so its element 2 has flag 5. Without a known start the
        // index begins past the list's end, where no flag is set.
        const size_t first = c < boxes.firstElement.size() ? boxes.firstElement[c] : looks.elementExcluded.size();
        const Tqn::PaintStateFunction stateOf = [&key, &looks, first, ci, global](int32_t e) {
            if (flag(looks.elementExcluded, first + static_cast<size_t>(e)))
                return Tqn::PaintState::Plain;
            if (key.contours.getPart(ci, e))
                return Tqn::PaintState::Selected;
            return global;
        };
        Tqn::ElementFilter drawn;
        if (c < boxes.elements.size()) {
            drawn = [&elements = boxes.elements[c], &inView](int32_t e) {
                return static_cast<size_t>(e) >= elements.size() || inView(elements[static_cast<size_t>(e)]);
            };
        }
        Tqn::paintContourCurves(sketchPainter, *s.contours[c], stateOf, drawn);
        Tqn::paintContourVertices(
            sketchPainter, *s.contours[c], stateOf, Tqn::kMarkFirstPoint | Tqn::kMarkLastPoint, drawn);
    }
    for (size_t j = 0; j < s.cutouts.size(); ++j) {
        if (j < boxes.cutouts.size() && !inView(boxes.cutouts[j]))
            continue;
        const Tqn::Cutout& cutout = *s.cutouts[j];
        // The cutout's contours are in its own coordinates: its transformation places them in the
        // sketch, then the view brings them to pixels.
        sketchPainter.setTransformation(view * cutout.transformation);
        const Tqn::PaintState cutoutState = flag(looks.cutoutExcluded, j) ? Tqn::PaintState::Plain
            : key.cutouts.get(static_cast<int32_t>(j))                    ? Tqn::PaintState::Selected
                                                                          : global;
        const Tqn::PaintStateFunction constant = [cutoutState](int32_t) { return cutoutState; };
        for (const Tqn::SketchContour& contour : *cutout.contours) {
            Tqn::paintContourCurves(sketchPainter, contour, constant);
            if (flag(looks.cutoutVertices, j))
                Tqn::paintContourVertices(sketchPainter, contour, constant, Tqn::kMarkFirstPoint | Tqn::kMarkLastPoint);
        }
    }
    // The last cutout left its own placement in the painter. Features are placed by the view
    // alone, so it has to be put back.
    sketchPainter.setTransformation(view);
    for (size_t k = 0; k < s.features.size(); ++k) {
        uint32_t colour = key.dimensionColour;
        if (flag(looks.featureExcluded, k))
            colour = Tqn::kPlainColor;
        else if (key.features.get(static_cast<int32_t>(k)))
            colour = Tqn::kSelectedColor;
        else if (global == Tqn::PaintState::Plain)
            colour = Tqn::kPlainColor;
        sketchPainter.setColor(colour);
        sketchPainter.paintFeature(*s.features[k], Tqn::Transformation2D::identity());
    }
}

// The sketch is compared by address, not by content. A change inside the same object therefore
// goes unnoticed unless the generation is raised.
bool DrawingLayerKey::operator==(const DrawingLayerKey& other) const
{
    return sketch == other.sketch && plain == other.plain && dimensionColour == other.dimensionColour
        && generation == other.generation && contours == other.contours && cutouts == other.cutouts
        && features == other.features && toolLooks == other.toolLooks && font == other.font;
}

// The image stays allocated, so the next frame of the same size paints into the same memory.
void DrawingLayerCache::invalidate()
{
    m_valid = false;
}

// The key, the boxes and the bounds each hold a shared pointer to a sketch. Clearing only the
// valid flag would keep a replaced document alive.
void DrawingLayerCache::release()
{
    m_valid = false;
    m_key = {};
    m_boxesSketch.reset();
    m_boxes = {};
    m_boundsSketch.reset();
    m_bounds = {};
}

// Either switch drops the picture, so one kept from before cannot return later. The boxes stay,
// since direct painting uses them as well.
void DrawingLayerCache::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_valid = false;
    if (!enabled)
        m_image = QImage();
}

Tqn::BoundingBox2D DrawingLayerCache::contentBounds(
    const std::shared_ptr<const Tqn::Sketch>& sketch, const std::function<Tqn::BoundingBox2D()>& measure)
{
    // Holding the shared pointer keeps the address from being taken by another sketch, so
    // comparing pointers is enough. A null sketch matches the initial state and returns the
    // default box without calling measure.
    if (m_boundsSketch != sketch) {
        m_bounds = measure();
        m_boundsSketch = sketch;
    }
    return m_bounds;
}

// Returns the kept boxes for the same sketch object and otherwise builds them in one pass. It gets
// only a reference, so the caller must store the shared pointer afterwards, or the next call would
// build them again.
const DrawingLayerBoxes& DrawingLayerCache::boxesFor(const Tqn::Sketch& sketch)
{
    if (m_boxesSketch.get() == &sketch)
        return m_boxes;
    m_boxes = {};
    int32_t widest = 1;
    size_t elements = 0;
    m_boxes.contours.reserve(sketch.contours.size());
    m_boxes.elements.reserve(sketch.contours.size());
    for (const Tqn::SketchContourPtr& contour : sketch.contours) {
        std::vector<Tqn::BoundingBox2D> boxes;
        Tqn::BoundingBox2D all;
        const auto& curves = contour->curve().curves();
        // Recorded before the count grows, so it is the number of elements in the contours before
        // this one.
        m_boxes.firstElement.push_back(elements);
        elements += curves.size();
        boxes.reserve(curves.size());
        for (const Tqn::VariantCurve2D& curve : curves) {
            boxes.push_back(curve.boundingBox());
            all.extend(boxes.back());
        }
        for (size_t e = 0; e < contour->displayInfos().size(); ++e) {
            if (contour->displayInfo(e))
                widest = std::max(widest, contour->displayInfo(e)->lineWidth);
        }
        // Pushed for empty contours too, which keeps the indices in step with the sketch's
        // contours.
        m_boxes.contours.push_back(all);
        m_boxes.elements.push_back(std::move(boxes));
    }
    for (const Tqn::CutoutPtr& cutout : sketch.cutouts) {
        Tqn::BoundingBox2D box;
        for (const Tqn::SketchContour& contour : *cutout->contours) {
            if (!contour.curve().isEmpty())
                box.extend(contour.curve().boundingBox().transformed(cutout->transformation));
            for (size_t e = 0; e < contour.displayInfos().size(); ++e) {
                if (contour.displayInfo(e))
                    widest = std::max(widest, contour.displayInfo(e)->lineWidth);
            }
        }
        m_boxes.cutouts.push_back(box);
    }
    // A selected curve is a pixel wider than its own pen.
    m_boxes.reachPixels = (static_cast<double>(widest) + 1.0) + kMarkReachPixels;
    return m_boxes;
}

// The top left of area is the image's first pixel, and region is the part of area to renew, both
// in widget pixels.
void DrawingLayerCache::repaint(const QRect& area, const QRect& region, const DrawingLayerKey& key)
{
    const Tqn::Transformation2D view = m_view;
    const DrawingLayerBoxes& boxes = m_boxes;
    // Works on its arguments and on locals of this call, which outlive the workers because their
    // futures are awaited below. The font comes by value, so each band has its own.
    const auto paintBand = [&key, &boxes, &view](QImage& image, QPoint origin, const QRect& band, QFont font) {
        QPainter p(&image);
        // After this the painting code can use widget coordinates: the point at origin lands on
        // the image's first pixel.
        p.translate(-origin);
        p.setClipRect(band);
        // Source mode replaces the old pixels with transparency. Under SourceOver a transparent
        // fill would change nothing, and the new drawing would pile up on the old.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(band, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setFont(font);
        paintDrawingRegion(p, key, boxes, view, band);
    };
    // The count may be 0 when the system cannot tell, hence the lower limit of 1 below. With 8
    // threads, 650 rows give min(4, 8, 4) = 4 bands, while 300 rows give 1 and are painted here in
    // one go.
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int bands = std::min({ kMaxBands, std::max(1, hardware), region.height() / kRowsPerBand });
    // Bands need whole device rows: only at a ratio of 1.
    if (bands <= 1 || !Tqn::exactlyEqual(m_ratio, 1.0)) {
        paintBand(m_image, area.topLeft(), region, key.font);
        return;
    }
    // Each band paints through an image of its own over its rows of the picture, so that no
    // two painters share an image.
    const int rows = (region.height() + bands - 1) / bands;
    std::vector<std::future<void>> running;
    std::vector<QImage> views;
    // The workers hold references to these images. Without the reserve, a growing vector would
    // move them away under a running thread.
    views.reserve(static_cast<size_t>(bands));
    for (int b = 0; b < bands; ++b) {
        // The rows per band are rounded up and the last band is trimmed: 650 rows in 4 bands
        // become 163, 163, 163 and 161.
        const QRect band = region.intersected(QRect(region.left(), region.top() + b * rows, region.width(), rows));
        if (band.isEmpty())
            continue;
        const int firstRow = band.top() - area.top();
        // Wraps rows of the picture without copying or owning them, so m_image must keep its
        // memory until the bands are done.
        views.emplace_back(m_image.bits() + static_cast<qsizetype>(firstRow) * m_image.bytesPerLine(), m_image.width(),
            band.height(), m_image.bytesPerLine(), m_image.format());
        QImage& rowsImage = views.back();
        // The wrapped image has the picture's full width but begins at the band's first row, so
        // only the vertical origin differs between bands.
        const QPoint origin(area.left(), band.top());
        // The first band is left to the calling thread, which paints it below once the others have
        // started.
        if (b == 0)
            continue;
        // std::async copies its arguments, so std::ref is needed for the worker to paint into the
        // image in the vector.
        running.push_back(std::async(std::launch::async, paintBand, std::ref(rowsImage), origin, band, key.font));
    }
    const QRect firstBand = region.intersected(QRect(region.left(), region.top(), region.width(), rows));
    paintBand(views.front(), QPoint(area.left(), firstBand.top()), firstBand, key.font);
    // Waits for each worker and passes on an exception it threw. The picture is complete only
    // after this loop.
    for (std::future<void>& band : running)
        band.get();
}

// Positive values move the picture right and down. The caller ensures that both are smaller in
// size than the image's width and height; otherwise kept would drop to zero or below and rows
// outside the image would be touched.
void DrawingLayerCache::shiftPixels(int dx, int dy)
{
    const int w = m_image.width();
    const int h = m_image.height();
    const qsizetype stride = m_image.bytesPerLine();
    uchar* bits = m_image.bits();
    // For a width of 100 and dx = -10, 90 columns are kept: they are read from column 10, written
    // to column 0, and the gap starts at column 90.
    const int kept = w - std::abs(dx);
    const size_t pixel = sizeof(QRgb);
    const auto moveRow = [&](int y) {
        const uchar* from = bits + (y - dy) * stride + std::max(0, -dx) * pixel;
        uchar* to = bits + y * stride + std::max(0, dx) * pixel;
        // With dy = 0 source and target overlap within one row, which memmove allows and memcpy
        // does not.
        std::memmove(to, from, static_cast<size_t>(kept) * pixel);
        // The columns the move uncovers on this row.
        uchar* gap = bits + y * stride + (dx > 0 ? 0 : kept) * pixel;
        std::memset(gap, 0, static_cast<size_t>(std::abs(dx)) * pixel);
    };
    // Rows are moved away from the side they come from, so that none is read after it was
    // overwritten.
    if (dy > 0) {
        for (int y = h - 1; y >= dy; --y)
            moveRow(y);
        for (int y = 0; y < dy; ++y)
            std::memset(bits + y * stride, 0, static_cast<size_t>(w) * pixel);
    }
    else {
        // This branch also takes dy = 0: each row then moves within itself and the clearing loop
        // below does nothing.
        for (int y = 0; y < h + dy; ++y)
            moveRow(y);
        for (int y = h + dy; y < h; ++y)
            std::memset(bits + y * stride, 0, static_cast<size_t>(w) * pixel);
    }
}

// The key comes by value so that a fresh paint can move it into the cache.
void DrawingLayerCache::paint(
    QPainter& painter, const QRect& area, const Tqn::Transformation2D& view, DrawingLayerKey key)
{
    if (area.isEmpty() || !key.sketch)
        return;
    const DrawingLayerBoxes& boxes = boxesFor(*key.sketch);
    // Keeps the sketch alive as long as its boxes, so the address test in boxesFor cannot match a
    // new sketch at an old address.
    m_boxesSketch = key.sketch;
    if (!m_enabled) {
        // Straight onto the target, as if no picture were kept.
        painter.save();
        // Intersecting keeps a clip the caller has already set, such as the widget's update
        // region.
        painter.setClipRect(area, Qt::IntersectClip);
        paintDrawingRegion(painter, key, boxes, view, area);
        painter.restore();
        m_lastFrame = Frame::Painted;
        ++m_counts[static_cast<int>(m_lastFrame)];
        return;
    }
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // The translation is left out on purpose: it alone may differ and still let the kept pixels be
    // used.
    const bool sameFrame
        = m_valid && m_area == area && Tqn::exactlyEqual(m_ratio, ratio) && sameScale(m_view, view) && m_key == key;
    int dx = 0;
    int dy = 0;
    // dx and dy hold a full result only if this is true, as the chain stops at the first failure.
    // A move by the whole width or height leaves nothing to keep and counts as a fresh paint.
    const bool shifted = sameFrame && wholePixels(view.m02 - m_view.m02, ratio, dx)
        && wholePixels(view.m12 - m_view.m12, ratio, dy) && std::abs(dx) < m_image.width()
        && std::abs(dy) < m_image.height();
    if (shifted && dx == 0 && dy == 0) {
        // m_view stays as it was painted, so tiny differences under the tolerance are still
        // measured from the real picture and cannot add up unseen.
        m_lastFrame = Frame::Reused;
    }
    else if (shifted) {
        shiftPixels(dx, dy);
        // Must come before the strips are painted, because repaint() reads the view from the
        // member.
        m_view = view;
        // The uncovered strips, in widget pixels: one across the full width, one along the rest.
        const QRect device(QPoint(0, 0), m_image.size());
        // For a 200 by 100 image moved by dx = 10 and dy = -5, this strip is the bottom 5 rows at
        // full width and the other one is the left 10 columns of the upper 95 rows. They do not
        // overlap, so the corner is painted once.
        const QRect rows = dy > 0 ? QRect(0, 0, device.width(), dy)
            : dy < 0              ? QRect(0, device.height() + dy, device.width(), -dy)
                                  : QRect();
        // The columns below or above the rows' strip.
        const int top = std::max(0, dy);
        const int height = device.height() - std::abs(dy);
        const QRect columns = dx > 0 ? QRect(0, top, dx, height)
            : dx < 0                 ? QRect(device.width() + dx, top, -dx, height)
                                     : QRect();
        for (const QRect& strip : { rows, columns }) {
            if (strip.isEmpty())
                continue;
            // Rounds outwards, so no uncovered pixel is missed at a fractional ratio: device
            // columns 0 to 9 at ratio 1.5 become widget columns 0 to 6. Some kept pixels may be
            // painted again, which repaint() allows by clearing first.
            const QRect logical(QPoint(static_cast<int>(std::floor(strip.left() / ratio)),
                                    static_cast<int>(std::floor(strip.top() / ratio))),
                QPoint(static_cast<int>(std::ceil((strip.right() + 1) / ratio)) - 1,
                    static_cast<int>(std::ceil((strip.bottom() + 1) / ratio)) - 1));
            repaint(area, logical.translated(area.topLeft()).intersected(area), key);
        }
        m_lastFrame = Frame::Shifted;
    }
    else {
        // Rounded up so that the picture still covers the area at a fractional ratio.
        const QSize size(
            static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio)));
        if (m_image.size() != size || !Tqn::exactlyEqual(m_image.devicePixelRatio(), ratio)) {
            // This format has 4 bytes per pixel and is transparent when they are zero; shiftPixels
            // relies on both. The new image's contents are undefined until repaint() clears them.
            m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(ratio);
        }
        m_area = area;
        m_ratio = ratio;
        m_view = view;
        m_key = std::move(key);
        m_valid = true;
        // The parameter was moved from above, so the stored key has to be passed.
        repaint(area, area, m_key);
        m_lastFrame = Frame::Painted;
    }
    ++m_counts[static_cast<int>(m_lastFrame)];
    // The image carries its device pixel ratio, so it is drawn at its size in widget pixels.
    painter.drawImage(area.topLeft(), m_image);
}

} // namespace DrawingModule
