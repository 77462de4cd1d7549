#pragma once
// The picking of a camera setup's four targets on a photograph: the photograph is drawn in the
// view, every press adds a target in pixel coordinates, and the list goes to a function object
// that decides what comes next (more picking, or the corrected photograph); and the transform
// the picked targets give.

#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "workshop/widgets/Shapes2DWidget.h"

namespace SlabInventoryModule {

// Pixel (u, v) of a photograph `height` pixels high lies at model point (u, height - v): the
// photograph covers (0, 0) to (width, height) with its top row at the top.
QTransform photographToModel(int height);

// The projective transform carrying the picked pixels onto the target corners, or none: picks
// not exactly as many as the four corners, in no general position, outside the photograph,
// where the transform's denominator vanishes (the picture would reach infinity there), or with
// that denominator changing its sign between picks (picks in the wrong order: the slab would
// cross the horizon), or turning the opposite way to the corners as seen on the photograph
// (picks in the mirrored order: the photograph would be stored mirrored).
std::optional<QTransform> perspectiveFromPicks(
    const std::vector<QPointF>& picks, const QPolygonF& corners, QSize photograph);

// Draws the image through a projective transform (image pixels to the painter's logical
// coordinates). Qt's raster engine walks every output pixel through the general projective
// fetch, several times slower than a warp of the visible box, so a painter on a plain raster
// device gets the warp of a four-byte or three-byte (lens-corrected) picture, the same pixels
// for both; anything else (scaled devices, a transform that sends part of the image beyond the
// horizon, other formats) is left to Qt.
void drawProjectedImage(QPainter& painter, const QImage& image, const QTransform& transform);

class CorrectPerspectiveState : public Tqn::Shapes2DWidget::State {
public:
    using PointHandler = std::function<std::unique_ptr<State>(const std::vector<QPointF>& picks)>;

    CorrectPerspectiveState(Tqn::Shapes2DWidget* view, QImage photograph, PointHandler handler);

    Tqn::BoundingBox2D contentBounds() const override;
    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;

    const std::vector<QPointF>& picks() const { return m_picks; }
    // Drops the last pick and hands the rest to the handler, returning what it returns: with
    // fewer picks than corners nothing, but after picks beyond the corners the remaining four
    // may give the transform, and the owner then moves on just as after a press.
    std::unique_ptr<State> undoLastPick();
    // The pixel under a widget position.
    QPointF pixelAt(QPointF widgetPosition) const;

    // A press this close to a pick, in widget pixels, is taken for that pick again.
    static constexpr double kSamePickPixels = 7.5;

private:
    QTransform pixelToWidget() const;

    QImage m_photograph;
    PointHandler m_handler;
    std::vector<QPointF> m_picks;
};

} // namespace SlabInventoryModule
