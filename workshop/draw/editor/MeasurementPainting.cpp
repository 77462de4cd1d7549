/*
 * Draws measured points and contours onto the plane of a drawing. Layers lying in that plane are
 * picked from the model, and each polygon's points and contour are projected to 2D and handed to
 * the painter. Points go straight from model space to the plane, while contour elements are first
 * taken from layer space to model space. Both routes drop the depth at the end.
 */
#include <cmath>
#include <exception>
#include <numbers>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/SketchColours.h"
#include "sketch/BaseConversions.h"
#include "sketch/SketchPainter.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

namespace {

constexpr double kMarkPixels = 3.0;

// The elements form a ring, so the walk ends on coming back to the head rather than at a null
// link. The do loop is needed because the head is also the stop mark; nodes without a value are
// passed over.
template <class F> void forEachElement(const Ulv::Contour& contour, F visit)
{
    const auto* head = contour.elements().head();
    if (head == nullptr)
        return;
    const auto* node = head;
    do {
        if (node->value)
            visit(*node->value);
        node = node->next;
    } while (node != head);
}

} // namespace

void paintMeasurement(Tqn::SketchPainter& painter, const TqnSD::MsrDataModel& model, const Tqn::Transformation3D& plane,
    bool drawPoints, bool drawContours)
{
    const Ulv::Trf3 toPlane = Tqn::toTrf3(plane);
    const Tqn::Transformation2D& screen = painter.transformation();
    // The length of the first matrix row is the zoom factor, whatever the rotation of the view.
    const double scale = std::sqrt(screen.m00 * screen.m00 + screen.m01 * screen.m01);
    // Divides the zoom out so that marks keep their size on screen: at scale 2 the half-width is
    // 1.5 drawing units. A zero scale counts as 1 to avoid dividing by zero.
    const double mark = kMarkPixels / (scale > 0.0 ? scale : 1.0);
    const auto onPlane = [&toPlane](const Ulv::Vec3& p) {
        const Ulv::Vec3 q = toPlane * p;
        return Tqn::Point2D { q.x, q.y };
    };
    const TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t l = 0; l < layers.count(); ++l) {
        const TqnSD::MsrLayer* layer = nullptr;
        try {
            layer = &layers[l];
        }
        catch (const std::exception&) {
            continue; // an empty slot of damaged data
        }
        if (!layer->isSamePlane(toPlane))
            continue;
        Ulv::Trf3 layerToModel;
        // A layer whose transformation cannot be inverted still shows its points, which do not
        // need it; only its contours are left out.
        const bool invertible = layer->planeTransformation().invert(layerToModel);
        const auto fromLayer = [&](const Ulv::Vec3& p) { return onPlane(layerToModel * p); };
        for (int32_t i = 0; i < layer->count(); ++i) {
            const TqnSD::MsrPoly* poly = layer->polyAt(i);
            if (poly == nullptr)
                continue;
            const int32_t n = poly->count();
            if (drawPoints && n > 0) {
                // The first point gets a diagonal cross and the second a small circle, both with a
                // solid pen. The dashed pen is set afterwards for the connecting lines, so the
                // order matters; a single point gets the cross alone.
                painter.setupPen(Tqn::kMeasuredPointColor, 1.0, {});
                const Tqn::Point2D first = onPlane(poly->getRawPnt(0));
                painter.drawLineSegment(Tqn::VariantCurve2D::line(
                    first + Tqn::Point2D { -mark, -mark }, first + Tqn::Point2D { mark, mark }));
                painter.drawLineSegment(Tqn::VariantCurve2D::line(
                    first + Tqn::Point2D { -mark, mark }, first + Tqn::Point2D { mark, -mark }));
                if (n > 1) {
                    const Tqn::Point2D second = onPlane(poly->getRawPnt(1));
                    painter.drawArcSegment(
                        Tqn::VariantCurve2D::arc(second + Tqn::Point2D { mark, 0.0 }, second, 2.0 * std::numbers::pi));
                    painter.setupPen(Tqn::kMeasuredPointColor, 1.0, { 1.0, 1.0 });
                }
                Tqn::Point2D previous = first;
                // Joins the points in their stored order and draws no line from the last back to
                // the first.
                for (int32_t k = 1; k < n; ++k) {
                    const Tqn::Point2D next = onPlane(poly->getRawPnt(k));
                    painter.drawLineSegment(Tqn::VariantCurve2D::line(previous, next));
                    previous = next;
                }
            }
            if (!drawContours || !invertible || poly->contour() == nullptr)
                continue;
            painter.setupPen(Tqn::kMeasuredContourColor, 1.0, { 1.0, 1.0 });
            forEachElement(*poly->contour(), [&](const Ulv::Elem& elem) {
                const Tqn::Point2D start = fromLayer(elem.getStartPnt());
                if (elem.isLine()) {
                    painter.drawLineSegment(Tqn::VariantCurve2D::line(start, fromLayer(elem.getEndPnt())));
                    return;
                }
                // An element that is neither line nor circle is taken for an arc, and the casts
                // below rely on that.
                const bool circle = elem.isCircle();
                const Ulv::Vec2 c2 = circle ? static_cast<const Ulv::Elem_Circle&>(elem).centre()
                                            : static_cast<const Ulv::Elem_Arc&>(elem).centre();
                const bool ccw = circle ? static_cast<const Ulv::Elem_Circle&>(elem).isCcw()
                                        : static_cast<const Ulv::Elem_Arc&>(elem).isCcw();
                // The centre is stored in 2D, so it borrows the depth of the start point to lie in
                // the same plane before projection.
                const Tqn::Point2D centre = fromLayer(Ulv::Vec3(c2.x, c2.y, elem.getStartPnt().z));
                // The same plane seen from the drawing may be mirrored: the turn follows.
                const Ulv::Vec3 ex
                    = toPlane * (layerToModel * Ulv::Vec3(1, 0, 0)) - toPlane * (layerToModel * Ulv::Vec3(0, 0, 0));
                const Ulv::Vec3 ey
                    = toPlane * (layerToModel * Ulv::Vec3(0, 1, 0)) - toPlane * (layerToModel * Ulv::Vec3(0, 0, 0));
                // Subtracting the image of the origin leaves pure axis directions, and a negative
                // cross product means the handedness flipped. With ex = (1, 0) and ey = (0, -1) it
                // is -1, so a counter-clockwise circle is drawn with a sweep of minus two pi.
                const bool mirrored = ex.x * ey.y - ex.y * ey.x < 0.0;
                const bool turnsLeft = ccw != mirrored;
                if (circle) {
                    painter.drawArcSegment(
                        Tqn::VariantCurve2D::arc(start, centre, (turnsLeft ? 2.0 : -2.0) * std::numbers::pi));
                    return;
                }
                // The last argument is true for a right turn, hence the negation.
                painter.drawArcSegment(Tqn::makeArc(centre, start, fromLayer(elem.getEndPnt()), !turnsLeft));
            });
        }
    }
}

} // namespace DrawingModule
