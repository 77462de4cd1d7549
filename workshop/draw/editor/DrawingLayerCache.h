#pragma once
// The editor's drawing as last painted, kept between frames. A pan moves the kept picture
// and paints only the strips it uncovers; a zoom or any change of what the picture shows
// paints it afresh, skipping the curves outside the view by their boxes. What a tool draws
// over the drawing (previews, the rubber band, hover marks) never enters the picture.

#include <QtCore/QRect>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QRgb>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/NestedSelection.h"
#include "sketch/Transformation.h"

class QPainter;

namespace Tqn {
class Sketch;
} // namespace Tqn

namespace DrawingModule {

// Everything the picture depends on besides the view's translation. Two frames with equal
// keys paint the same pixels, shifted by the change of translation.
struct DrawingLayerKey {
    std::shared_ptr<const Tqn::Sketch> sketch;
    Tqn::NestedSelection<2> contours;
    Tqn::NestedSelection<1> cutouts;
    Tqn::NestedSelection<1> features;
    // The tool's looks: excluded elements (contour by contour, in order), cutouts and
    // features in the plain look, and the cutouts whose vertices are marked.
    struct ToolLooks {
        std::vector<bool> elementExcluded;
        std::vector<bool> cutoutExcluded;
        std::vector<bool> cutoutVertices;
        std::vector<bool> featureExcluded;
        bool operator==(const ToolLooks& other) const = default;
    };
    ToolLooks toolLooks;
    bool plain = false;
    QRgb dimensionColour = 0;
    // Raised by the editor for display changes that none of the above carries.
    uint64_t generation = 0;
    QFont font;

    bool operator==(const DrawingLayerKey& other) const;
};

// The boxes by which a paint skips what lies outside the region it paints, in world
// coordinates, built once per sketch.
struct DrawingLayerBoxes {
    std::vector<Tqn::BoundingBox2D> contours;
    std::vector<std::vector<Tqn::BoundingBox2D>> elements;
    std::vector<Tqn::BoundingBox2D> cutouts;
    // Where each contour's elements begin in the key's excluded elements.
    std::vector<size_t> firstElement;
    // How far a curve's pen and vertex marks reach beyond its box, in pixels.
    double reachPixels = 0.0;
};

// The drawing as the key shows it under the view, into a painter clipped to `region` (widget
// pixels); the curves whose boxes miss the region are left out. It reads nothing but its
// arguments, so that bands of one picture can be painted side by side.
void paintDrawingRegion(QPainter& painter, const DrawingLayerKey& key, const DrawingLayerBoxes& boxes,
    const Tqn::Transformation2D& view, const QRect& region);

class DrawingLayerCache {
public:
    // How the last frame was made, for the tests and the benchmark.
    enum class Frame { Painted, Shifted, Reused };

    // Draws the picture of `area` under `view` onto the painter, repainting what the key,
    // the scale or the translation made stale.
    void paint(QPainter& painter, const QRect& area, const Tqn::Transformation2D& view, DrawingLayerKey key);
    // The next frame is painted afresh.
    void invalidate();
    // Lets go of every sketch the picture holds (a document replaced by another); the next
    // frame is painted afresh.
    void release();
    // Off: every frame is painted afresh and nothing is kept (the uncached paint).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    Frame lastFrame() const { return m_lastFrame; }
    // How many frames of each kind were made so far.
    int frameCount(Frame kind) const { return m_counts[static_cast<int>(kind)]; }
    // The sketch's content box, measured by `measure` once per sketch object.
    Tqn::BoundingBox2D contentBounds(
        const std::shared_ptr<const Tqn::Sketch>& sketch, const std::function<Tqn::BoundingBox2D()>& measure);

private:
    const DrawingLayerBoxes& boxesFor(const Tqn::Sketch& sketch);
    // Paints `region` of the kept picture afresh; a large region in bands on worker threads.
    void repaint(const QRect& area, const QRect& region, const DrawingLayerKey& key);
    // Moves the kept pixels by whole device pixels and clears what they uncover.
    void shiftPixels(int dx, int dy);

    bool m_enabled = true;
    Frame m_lastFrame = Frame::Painted;
    int m_counts[3] = { 0, 0, 0 };
    QImage m_image;
    QRect m_area;
    qreal m_ratio = 1.0;
    Tqn::Transformation2D m_view;
    DrawingLayerKey m_key;
    bool m_valid = false;
    std::shared_ptr<const Tqn::Sketch> m_boxesSketch;
    DrawingLayerBoxes m_boxes;
    std::shared_ptr<const Tqn::Sketch> m_boundsSketch;
    Tqn::BoundingBox2D m_bounds;
};

} // namespace DrawingModule
