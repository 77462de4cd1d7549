/*
 * Turns a library cutout's curves into line, arc and circle elements on a layer of its own, and
 * keeps the display styles in a map keyed by poly and element index. The constructor fills both;
 * painting and insertion then walk the contours in the same order, counting elements to find each
 * style again. Polys or elements reordered in the layer afterwards would therefore pick up the
 * wrong styles. Painting and the two box queries leave the cutout as it is, and insertion works on
 * a copy, so one cutout can be inserted more than once.
 */
#include "commands/CutoutLayer.h"

#include <QtCore/QString>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrPen.h"
#include "sketch/Tolerances.h"

namespace FieldCommands {

namespace {
namespace cutout_layer {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

Ulv::Vec3 planar(const Tqn::Point2D& p)
{
    return Ulv::Vec3(p.x, p.y, 0.0);
}

QPointF screen(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    const Ulv::Vec3 s = t * p;
    return QPointF(s.x, s.y);
}

// Checked before a point is rounded to integer pixels or drawn, because converting NaN or infinity
// to an integer has no defined result.
bool finite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

void extendByElement(Ulv::Rect_Ax& box, const Ulv::Elem& e, const Ulv::Trf2& t)
{
    // The element belongs to the layer's contour and transform() works in place, so a clone is
    // moved instead. It is updated before its box is read.
    std::unique_ptr<Ulv::Elem> copy = e.cloneUnique();
    copy->transform(t);
    copy->update();
    box.extend(copy->box());
}

} // namespace cutout_layer
} // namespace

TqnSD::MsrPoly* addContourPoly(const TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer)
{
    const TqnSD::MsrPenList& pens = model.pens();
    const int32_t index = model.penIndex();
    // An index outside the pen list, such as -1, gives the poly a null pen instead of reading past
    // the list.
    const TqnSD::MsrPen* pen = index >= 0 && index < pens.count() ? &pens[index] : nullptr;
    return layer.addPoly(pen, model.offsetDirection(), model.interpolationTolerance(), model.interpolateTangent(),
        model.maxArcRadius(), model.offsetLimitAngle(), false, true);
}

std::unique_ptr<Ulv::Elem> lineFromCurve(const Tqn::VariantCurve2D& curve)
{
    auto e = std::make_unique<Ulv::Elem_Line>(cutout_layer::planar(curve.start), cutout_layer::planar(curve.second));
    e->update();
    return e;
}

std::unique_ptr<Ulv::Elem> arcFromCurve(const Tqn::VariantCurve2D& curve)
{
    // For an arc, the curve's second point is the centre and the sweep is a signed angle in
    // radians, negative for clockwise. A sweep of zero ends where it starts and so becomes a
    // circle.
    const Ulv::Vec3 start = cutout_layer::planar(curve.start);
    const Ulv::Vec2 centre(curve.second.x, curve.second.y);
    const bool ccw = !(curve.sweep < 0.0);
    std::unique_ptr<Ulv::Elem> e;
    if (!Tqn::exactlyEqual(std::abs(curve.sweep), cutout_layer::kTwoPi)) {
        const double c = std::cos(curve.sweep);
        const double s = std::sin(curve.sweep);
        const double dx = start.x - centre.x;
        const double dy = start.y - centre.y;
        // The end is the start rotated about the centre by the sweep. With start (2, 0), centre
        // (0, 0) and a quarter turn, c is 0 and s is 1, so the end is (0, 2).
        const Ulv::Vec3 end(centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, 0.0);
        // The distance is squared, so 1e-6 stands for a gap of 1e-3. An arc with a smaller gap
        // leaves e empty and falls through to the circle below.
        if (start.squaredDistance(end) > 1e-6)
            e = std::make_unique<Ulv::Elem_Arc>(start, end, centre, ccw);
    }
    if (!e)
        e = std::make_unique<Ulv::Elem_Circle>(start, centre, ccw);
    e->update();
    return e;
}

CutoutLayer::CutoutLayer(
    const Tqn::CutoutInfo& item, const std::vector<Tqn::SketchContour>& contours, const TqnSD::MsrDataModel& model)
{
    const QString name = QString::fromStdString(item.name);
    m_layer.setName(reinterpret_cast<const char16_t*>(name.utf16()));
    m_layer.setCutoutInfo(item);
    for (const Tqn::SketchContour& contour : contours) {
        // Read before addContourPoly() appends the poly, so the count is the index the new poly
        // will get and the style keys match it.
        const int32_t p = m_layer.count();
        Ulv::ElemList elements;
        const std::vector<Tqn::VariantCurve2D>& curves = contour.curve().curves();
        for (size_t i = 0; i < curves.size(); ++i) {
            elements.append(curves[i].isLine() ? lineFromCurve(curves[i]) : arcFromCurve(curves[i]));
            // The display infos may be fewer than the curves. Elements without one get no map
            // entry and are later painted black.
            if (i < contour.displayInfos().size() && contour.displayInfo(i))
                m_styles[ElementKey { p, static_cast<int32_t>(i) }] = contour.displayInfo(i);
        }
        TqnSD::MsrPoly* poly = addContourPoly(model, m_layer);
        Ulv::chain(elements);
        // The contour takes over the elements and the poly takes over the released contour, so
        // neither may be used from here afterwards.
        auto built = std::make_unique<Ulv::Contour>(Ulv::Contour::adopting(elements));
        poly->setContour(built.release(), false);
    }
}

QPen CutoutLayer::elementPen(const ElementKey& key, const QPen& current) const
{
    const auto it = m_styles.find(key);
    if (it == m_styles.end() || !it->second) {
        // Starting from a copy of the painter's pen keeps its other properties, such as width and
        // line style.
        QPen black(current);
        black.setColor(Qt::black);
        return black;
    }
    QPen styled(current);
    styled.setColor(QColor::fromRgb(it->second->color));
    styled.setWidth(it->second->lineWidth);
    return styled;
}

int32_t CutoutLayer::circleChordCount(double radiusPixels)
{
    // Written as a negated comparison so that NaN also counts as a point.
    if (!(radiusPixels > 1.0))
        return 0;
    if (!std::isfinite(radiusPixels))
        return kMaxCircleChords;
    // A chord spanning the angle step lies r * (1 - cos(step / 2)) inside the circle at its
    // middle; setting that to half a pixel gives this formula. For a radius of 100, step is about
    // 0.2001, and 2 pi / step is about 31.4, so 31 chords.
    const double step = 2.0 * std::acos((radiusPixels - 0.5) / radiusPixels);
    const double n = std::floor(cutout_layer::kTwoPi / step);
    if (!(n >= 1.0))
        return 1;
    // The limit is applied before the cast: for a huge radius the quotient above rounds to 1, step
    // becomes 0 and n infinite, which does not fit an integer. The cap takes effect from a radius
    // of roughly 106,000 pixels.
    return static_cast<int32_t>(std::min(n, static_cast<double>(kMaxCircleChords)));
}

void CutoutLayer::paint(QPainter* painter, Ulv::Trf3 view) const
{
    Ulv::Trf3 inverse;
    if (!painter || !m_layer.planeTransformation().invert(inverse))
        return;
    // The elements are in layer coordinates, so the product first takes a point from the layer to
    // the model and then to the screen. A layer transformation that cannot be inverted paints
    // nothing.
    view *= inverse;
    // Pixels per layer unit, needed for the circle radius. For a rotation with uniform scale, the
    // length of one matrix row is that scale.
    const double scale = std::hypot(view.m[0][0], view.m[0][1], view.m[0][2]);
    painter->save();
    const QPen current = painter->pen();
    painter->setBrush(Qt::NoBrush);
    for (int32_t p = 0; p < m_layer.count(); ++p) {
        const TqnSD::MsrPoly* poly = m_layer.polyAt(p);
        const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
        if (!contour)
            continue;
        int32_t i = 0;
        Ulv::ElemList::Node* const head = contour->elements().head();
        // The element list is a ring, so the walk ends when the next node is the head again. The
        // index also advances past empty nodes and after each continue, which keeps it in step
        // with the style keys.
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next, ++i) {
            if (!n->value)
                continue;
            const Ulv::Elem& e = *n->value;
            painter->setPen(elementPen(ElementKey { p, i }, current));
            if (e.isLine()) {
                const QPointF a = cutout_layer::screen(view, e.getStartPnt());
                const QPointF b = cutout_layer::screen(view, e.getEndPnt());
                if (cutout_layer::finite(a) && cutout_layer::finite(b))
                    painter->drawLine(a.toPoint(), b.toPoint());
            }
            else if (e.isArc()) {
                FieldDrawing::DrawingFrame::drawArc(painter, e, view);
            }
            else {
                // Reached by elimination: the cast relies on the layer holding only the lines,
                // arcs and circles that the constructor makes.
                const auto& circle = static_cast<const Ulv::Elem_Circle&>(e);
                const Ulv::Vec3 centre(circle.centre().x, circle.centre().y, e.getStartPnt().z);
                const int32_t chords = circleChordCount(circle.radius() * scale);
                if (chords == 0) {
                    const QPointF c = cutout_layer::screen(view, centre);
                    if (cutout_layer::finite(c))
                        painter->drawPoint(c);
                    continue;
                }
                QPolygonF polygon;
                polygon.reserve(chords);
                const Ulv::Vec3& s = e.getStartPnt();
                for (int32_t k = 0; k < chords; ++k) {
                    // Each vertex is the start point rotated by k / chords of a turn; four chords
                    // give 0, 90, 180 and 270 degrees. The loop stops short of the full turn
                    // because drawPolygon() closes the outline itself.
                    const double a = cutout_layer::kTwoPi * k / chords;
                    const double dx = s.x - centre.x;
                    const double dy = s.y - centre.y;
                    polygon << cutout_layer::screen(view,
                        Ulv::Vec3(centre.x + std::cos(a) * dx - std::sin(a) * dy,
                            centre.y + std::sin(a) * dx + std::cos(a) * dy, s.z));
                }
                painter->drawPolygon(polygon);
            }
        }
    }
    painter->restore();
}

void CutoutLayer::insertInto(TqnSD::MsrDataModel& model, int32_t index) const
{
    // The copy goes into the model before any style is applied, because profile links address an
    // element by its layer index, which is settled only by the insertion.
    auto copy = std::make_unique<TqnSD::MsrLayer>(m_layer);
    for (int32_t p = 0; p < copy->count(); ++p)
        if (TqnSD::MsrPoly* poly = copy->polyAt(p))
            poly->setContourOutdated(false);
    TqnSD::MsrLayer* inserted = copy.get();
    // An index beyond the end appends and a negative one inserts at the front. The links below
    // must use this clamped value, not the index passed in.
    const int32_t at = std::clamp(index, 0, model.layers().count());
    model.layers().insert(at, copy.release(), true, true);

    TqnSD::MsrCtProfileList& profiles = model.getCtProfileList();
    std::vector<std::pair<Tqn::LibraryId, TqnSD::MsrCtProfile*>> found;
    // Looks first among the profiles already used in this insertion, then in the model's list by
    // library id, and only then makes a new one. The style must carry a profile, which the caller
    // checks.
    const auto profileFor = [&](const Tqn::SketchContour::DisplayInfo& style) -> TqnSD::MsrCtProfile* {
        const Tqn::LibraryId& id = style.profile->id;
        for (const auto& [known, profile] : found)
            if (known == id)
                return profile;
        TqnSD::MsrCtProfile* match = nullptr;
        for (int32_t k = 0; k < profiles.count() && !match; ++k) {
            TqnSD::MsrCtProfile& candidate = profiles.get(k);
            if (candidate.shape() && candidate.shape()->id == id)
                match = &candidate;
        }
        if (!match) {
            auto made = std::make_unique<TqnSD::MsrCtProfile>(&profiles, style.profile.get());
            match = made.get();
            profiles.append(made.release());
            // Only a newly made profile takes the style's colour and width; one already in the
            // model keeps its own. If two styles share a library profile, the first one met
            // decides.
            bool changed = false;
            if (match->color() != style.color) {
                match->setColor(style.color);
                changed = true;
            }
            if (match->lineWidth() != style.lineWidth) {
                match->setLineWidth(style.lineWidth);
                changed = true;
            }
            if (changed)
                profiles.markModified();
        }
        found.emplace_back(id, match);
        return match;
    };

    for (int32_t p = 0; p < inserted->count(); ++p) {
        TqnSD::MsrPoly* poly = inserted->polyAt(p);
        Ulv::Contour* contour = poly ? poly->contour() : nullptr;
        if (!contour)
            continue;
        int32_t i = 0;
        for (Ulv::Contour::ElemIterator it = contour->begin(); !it.atEnd(); it.next(), ++i) {
            const auto style = m_styles.find(ElementKey { p, i });
            if (style == m_styles.end() || !style->second || !it.current() || !it.current()->value)
                continue;
            // A style becomes either a profile link or an element colour, never both.
            if (style->second->profile)
                profileFor(*style->second)->addElement(at, p, *it.current()->value);
            else
                poly->setElemColor(it, style->second->color);
        }
    }
}

Ulv::Rect_Ax CutoutLayer::profiledBounds(const Ulv::Trf2& transformation) const
{
    Ulv::Rect_Ax box;
    for (int32_t p = 0; p < m_layer.count(); ++p) {
        // The style of element 0 decides for the whole poly: with a profile there, all its
        // elements count, while a poly profiled only from element 1 on is skipped.
        const auto first = m_styles.find(ElementKey { p, 0 });
        if (first == m_styles.end() || !first->second || !first->second->profile)
            continue;
        const TqnSD::MsrPoly* poly = m_layer.polyAt(p);
        const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
        if (!contour)
            continue;
        Ulv::ElemList::Node* const head = contour->elements().head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value)
                cutout_layer::extendByElement(box, *n->value, transformation);
    }
    return box;
}

Ulv::Rect_Ax CutoutLayer::bounds(const Ulv::Trf2& transformation) const
{
    // The elements' own coordinates go through the given transformation alone; the layer's
    // transformation is not applied, so a caller that wants it must include it.
    Ulv::Rect_Ax box;
    for (int32_t p = 0; p < m_layer.count(); ++p) {
        const TqnSD::MsrPoly* poly = m_layer.polyAt(p);
        const Ulv::Contour* contour = poly ? poly->contour() : nullptr;
        if (!contour)
            continue;
        Ulv::ElemList::Node* const head = contour->elements().head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value)
                cutout_layer::extendByElement(box, *n->value, transformation);
    }
    return box;
}

} // namespace FieldCommands
