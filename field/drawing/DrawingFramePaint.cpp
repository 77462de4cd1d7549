// What the drawing view paints, in which order and with which pens, and the painting helpers
// the commands call from their own paint.

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "base/Numbers.h"
#include "base/geometry/ElemArc.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "drawing/SelectionModel.h"
#include "drawing/ViewCommand.h"
#include "measurement/Leap.h"
#include "measurement/ModelPainter.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldDrawing {

using Opt = TqnSD::MsrDisplay2::Options;

namespace {

// Below this scale (pixels per millimetre) a mark built in model units is not drawn.
constexpr double kFrameTinyScale = 1e-10;
// Two ends closer than this in the plane are one point (squared: 1e-8).
constexpr double kFrameSamePointSq = 1e-8;
// The same tolerance as kFrameSamePointSq, unsquared, for code that compares coordinates or
// distances directly. Change the two together, or a line could count as a point in one helper and
// as a real line in another.
constexpr double kFrameSamePoint = 1e-4;
// An arc or circle never gets more chords than this, however deep the zoom: beyond it the chords
// lie off the screen or below a pixel anyway, and a paint must stay bounded.
constexpr int32_t kFrameMaxChords = 2048;
// How many raw points ahead of the one being mapped are fetched early.
constexpr int32_t kFramePrefetchAhead = 8;
// A joint is tangent-continuous when the cross product of the tangents stays below this.
constexpr double kFrameTangentCross = 0.001;

// Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xFF8000 gives 255, 128,
// 0. The top byte is dropped, so the result is opaque, and a "no colour" marker has to be sorted
// out before the call.
QColor frameRgbColour(uint32_t c)
{
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

// t applied to p, x and y only: the same sums in the same order as Trf3::apply, inlined, since a
// paint maps every raw point and contour end of the model.
inline QPointF frameScreenPoint(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    double x = t.m[0][0] * p.x + t.m[0][1] * p.y + t.m[0][2] * p.z;
    double y = t.m[1][0] * p.x + t.m[1][1] * p.y + t.m[1][2] * p.z;
    // A derivative is a direction, which a shift must not move, so the translation column goes to
    // positions only. The z row is not computed at all, because painting needs no depth.
    if (!p.isDerivative) {
        x += t.m[0][3];
        y += t.m[1][3];
    }
    return QPointF(x, y);
}

// Nearly every drawing call is guarded by this, so that a NaN or infinite coordinate reaches
// neither the painter nor a cast to int.
bool frameFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Walks the circular list once, from the head until the head comes round again, and skips nodes
// without a value. The flag passed to f is true for the node whose next is the head; if that node
// has no value, no call gets true. The next pointer is read after f returns, so f must not remove
// the current node.
template <class F> void forEachFrameElem(const Ulv::ElemList& list, F&& f)
{
    const auto* head = list.head();
    if (!head)
        return;
    const auto* n = head;
    do {
        if (n->value)
            f(*n->value, n->next == head);
        n = n->next;
    } while (n != head);
}

// Chords of an arc of radius r pixels turning through sweep, each within half a pixel.
int32_t frameChordCount(double sweep, double rs)
{
    // Written as a negated comparison so that a NaN radius lands here too. One chord is the answer
    // for anything of at most a pixel in radius or not finite.
    if (!(rs > 1.0) || !std::isfinite(rs) || !std::isfinite(sweep))
        return 1;
    // A chord turning through angle w bulges r(1 - cos(w/2)) from its arc; setting that to 0.5
    // gives this step. For rs = 100 it is 2 acos(0.995), about 0.2001 rad, so a full circle of
    // 6.2832 takes floor(31.4) = 31 chords.
    const double step = 2.0 * std::acos((rs - 0.5) / rs);
    // For a huge radius the quotient rounds to 1 and the step to 0, which would divide by zero
    // below; such an arc gets the maximum count instead.
    if (!(step > 0.0))
        return kFrameMaxChords;
    const double n = std::floor(std::fabs(sweep) / step);
    return static_cast<int32_t>(std::clamp(n, 1.0, static_cast<double>(kFrameMaxChords)));
}

// The polyline of the start point turned about the centre through sweep in n steps, at the
// centre's height, mapped by t.
QPolygonF frameTurnedPolyline(
    const Ulv::Vec3& start, const Ulv::Vec2& centre, double z, double sweep, int32_t n, const Ulv::Trf3& t)
{
    QPolygonF poly;
    poly.reserve(n + 1);
    const double dx = start.x - centre.x;
    const double dy = start.y - centre.y;
    for (int32_t i = 0; i <= n; ++i) {
        // Each angle is taken from the start and not from the previous point, so rounding does not
        // add up along the arc. A quarter turn of (1, 0) about the origin with n = 2 gives the
        // angles 0, 45 and 90 degrees and ends at (0, 1). n must be at least 1, which
        // frameChordCount ensures.
        const double a = sweep * i / n;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const QPointF q = frameScreenPoint(t, Ulv::Vec3(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, z));
        // A damaged element (a sweep or centre that is not finite) draws nothing.
        if (!frameFinitePoint(q))
            return {};
        poly.append(q);
    }
    return poly;
}

// Receives the strokes of a dimension and puts them on the painter with whatever pen is set. It
// takes x and y as pixels and ignores z: the mapping to the screen is given to MsrDim::draw, not
// to this class. The painter is borrowed and must outlive it.
class FrameDimPainter : public TqnSD::MsrDimPainter {
public:
    explicit FrameDimPainter(QPainter* p)
        : m_p(p)
    {
    }
    void drawLine(const Ulv::Vec3& from, const Ulv::Vec3& to) override
    {
        const QPointF a(from.x, from.y);
        const QPointF b(to.x, to.y);
        if (frameFinitePoint(a) && frameFinitePoint(b))
            m_p->drawLine(a, b);
    }
    // Draws the three sides as lines and sets no brush, so a triangle shows as an outline in the
    // dimension's pen.
    void fillTriangle(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c) override
    {
        drawLine(a, b);
        drawLine(b, c);
        drawLine(c, a);
    }

private:
    QPainter* m_p;
};

} // namespace

// The one place where the current view is combined with a layer's plane. Callers must test the
// result and draw nothing on false, since out is then not meant for use.
bool DrawingFrame::layerToScreen(const Ulv::Trf3& layerTransform, Ulv::Trf3& out) const
{
    return TqnSD::layerPictureTransform(m_display.composite(), layerTransform, out);
}

// The SeamView form has no way to report failure, so an unusable plane is answered with NaN in
// every entry; drawContour recognises that and returns before painting.
Ulv::Trf3 DrawingFrame::layerToScreen(const Ulv::Trf3& placement) const
{
    Ulv::Trf3 t;
    if (layerToScreen(placement, t))
        return t;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return Ulv::Trf3(nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan);
}

// Paints with the pen already set on the painter and leaves it as it is. One entry that is not
// finite rejects the whole transform, so no element is tried with it.
void DrawingFrame::drawContour(QPainter& painter, const Ulv::Contour& contour, const Ulv::Trf3& toScreen) const
{
    for (const auto& row : toScreen.m)
        for (double v : row)
            if (!std::isfinite(v))
                return;
    forEachFrameElem(contour.elements(), [&](const Ulv::Elem& e, bool) { paintElement(&painter, e, toScreen); });
}

// An object index of -1 asks for the layer itself. Without a visibility object everything belongs
// to pass 0, the normal one.
int32_t DrawingFrame::passOf(int32_t layer, int32_t object) const
{
    return m_layerVisibility ? m_layerVisibility->pass(layer, object) : 0;
}

// Asks layer by layer and object by object and stops at the first one in pass 1. With no
// visibility object there is nothing to search, as passOf would answer 0 throughout.
bool DrawingFrame::hasFadedPass() const
{
    if (!m_layerVisibility || !m_model)
        return false;
    const TqnSD::MsrLayerList& layers = m_model->layers();
    for (int32_t k = 0; k < layers.count(); ++k) {
        if (passOf(k, -1) == 1)
            return true;
        for (int32_t j = 0; j < layers[k].count(); ++j)
            if (passOf(k, j) == 1)
                return true;
    }
    return false;
}

// Compares addresses, not geometry: an equal element elsewhere in the model is not highlighted.
// Either of the two highlight positions may be unset.
bool DrawingFrame::isHighlighted(const Ulv::Elem* e) const
{
    return e
        && ((m_highlight1.isSet() && m_highlight1.element->get() == e)
            || (m_highlight2.isSet() && m_highlight2.element->get() == e));
}

// A model that answers with a logic_error counts as having no profile for the element, so the
// caller falls back to its ordinary line width and the paint goes on.
bool DrawingFrame::isProfiled(int32_t layer, int32_t object, const Ulv::Elem& e) const
{
    if (!m_model)
        return false;
    try {
        return m_model->getCtProfileList().findProfile(layer, object, e) >= 0;
    }
    catch (const std::logic_error&) {
        return false;
    }
}

// ---------------------------------------------------------------- the paint

void DrawingFrame::paintEvent(QPaintEvent*)
{
    // Exceptions must not leave a Qt event handler, hence the catch around the whole paint. The
    // painter is created outside the try block, so what was drawn before a throw stays in the
    // picture.
    QPainter p(this);
    try {
        paintAll(&p);
    }
    catch (const std::exception&) {
        // A model that a file left inconsistent shows what could be painted; the paint goes on
        // with the next event.
    }
}

void DrawingFrame::paintAll(QPainter* p)
{
    const QRect r = rect();
    // Cleared before the clip is set, so the border outside the clip is white as well. What
    // follows is painted back to front: each later step covers the earlier ones.
    p->fillRect(r, Qt::white);
    p->setClipRect(QRect(QPoint(r.left() + 4, r.top() + 4), QPoint(r.right() - 4, r.bottom() - 4)));
    const Opt& o = m_display.options;
    if (m_model) {
        // White under the white veil stays white: without a faded layer or object the veil is
        // left out, which spares a blend of every pixel on each paint.
        if (hasFadedPass()) {
            paintLayers(p, 1);
            if (o.displayCtProfiles)
                paintCtProfiles(p, 1);
            // Has to come after everything of pass 1 and before anything of pass 0, since it fades
            // whatever is already there. With alpha 192 a black line becomes the light grey 192,
            // 192, 192, and white stays white.
            p->fillRect(r, QColor(255, 255, 255, kVeilAlpha));
        }
        paintLayers(p, 0);
        if (o.displayCtProfiles)
            paintCtProfiles(p, 0);
        // Dimensions and the marks after them are painted once, above both passes, so the veil
        // does not dim them. These steps use m_model without testing it and rely on the check
        // around this block.
        if (o.displayDimensions)
            paintDimensions(p, m_display.composite());
        if (m_showHover1)
            paintPickMark(p, m_hoverPoint1);
        if (m_showHover2)
            paintPickMark(p, m_hoverPoint2);
        if (o.shownLeapDef >= 0)
            paintLeapDef(p, o.shownLeapDef);
        if (o.displayMchOrigin)
            paintMachineOrigin(p);
        if (o.displaySelection)
            paintSelection(p);
        if (o.displaySelRawPointSeq)
            paintSelRawPointSeq(p);
    }
    if (m_cmdStack) {
        // Runs from the highest level down to 0, so the command at level 0 paints last and lies on
        // top. Save and restore keep a command's pen, brush or clip from reaching the next one.
        // Commands and the overlay are painted even without a model.
        for (int32_t level = ViewCommandStack::kLevels - 1; level >= 0; --level) {
            if (ViewCommand* c = m_cmdStack->command(level)) {
                p->save();
                c->paint(p);
                p->restore();
            }
        }
    }
    if (m_overlay) {
        p->save();
        m_overlay(p);
        p->restore();
    }
}

// Needs a model; the caller has checked. An object appears only when its layer and the object
// itself are both in the requested pass. The origin and zero plane of a layer go first and lie
// under its objects.
void DrawingFrame::paintLayers(QPainter* p, int32_t pass)
{
    const Opt& o = m_display.options;
    QPen pen(QBrush(Qt::black), m_lineThickness, Qt::SolidLine, Qt::RoundCap);
    const bool singlePlane = m_model->singlePlane();
    const bool projected = m_model->hasLayerOtherThanKind6();
    const TqnSD::MsrLayerList& layers = m_model->layers();
    for (int32_t k = 0; k < layers.count(); ++k) {
        const TqnSD::MsrLayer& layer = layers[k];
        if (passOf(k, -1) != pass)
            continue;
        // A layer counts as having content once one object holds a raw point or a contour with
        // elements. Empty layers get no origin or zero plane mark, and when the model has a single
        // plane only layer 0 can get one, which avoids painting the same mark repeatedly.
        bool content = false;
        for (int32_t j = 0; j < layer.count() && !content; ++j) {
            const TqnSD::MsrPoly* poly = layer.polyAt(j);
            content = poly && (poly->count() > 0 || (poly->contour() && !poly->contour()->elements().isEmpty()));
        }
        if (content && (!singlePlane || k == 0)) {
            if (o.displayOrigin)
                paintOrigin(p, layer.planeTransformation());
            if (o.displayZeroPlane)
                paintZeroPlane(p, layer.planeTransformation());
        }
        for (int32_t j = 0; j < layer.count(); ++j) {
            const TqnSD::MsrPoly* poly = layer.polyAt(j);
            if (!poly || passOf(k, j) != pass)
                continue;
            QPen objectPen = pen;
            // Singles out the first object of a layer in plane mode 0 or 1, unless it is a contour
            // only. It is shown dark grey and dashed in place of its own colour.
            const bool identify = o.displayIdentifyFirstContour && j == 0
                && (layer.planeMode() == TqnSD::PlaneMode0 || layer.planeMode() == TqnSD::PlaneMode1)
                && !poly->isContourOnly();
            if (identify) {
                objectPen.setColor(Qt::darkGray);
                objectPen.setStyle(Qt::DashLine);
            }
            else {
                // The colour is looked up from the inside out: the object's own, then its parent
                // layer's, then that of the layer being painted, then black. An object whose
                // parent is not a MsrLayer goes straight to black.
                uint32_t c = poly->color();
                if (c == TqnSD::MsrPoly::kNoColour) {
                    const auto* parent = dynamic_cast<const TqnSD::MsrLayer*>(poly->parentLayer());
                    if (!parent)
                        c = 0;
                    else if (parent->color() != TqnSD::MsrLayer::kNoColour)
                        c = parent->color();
                    else if (layer.color() != TqnSD::MsrLayer::kNoColour)
                        c = layer.color();
                    else
                        c = 0;
                }
                objectPen.setColor(frameRgbColour(c));
            }
            p->setPen(objectPen);
            if (o.displayRawData) {
                paintRawData(p, *poly);
                // A single point has no polyline to show it, so it gets a small diagonal cross of
                // 4 pixels in the plain black pen. The object's pen is put back because the
                // contour pass below starts from it.
                if (poly->count() == 1) {
                    const QPointF at = frameScreenPoint(m_display.composite(), poly->getPnt(0));
                    if (frameFinitePoint(at)) {
                        p->setPen(pen);
                        p->drawLine(at + QPointF(-2, -2), at + QPointF(2, 2));
                        p->drawLine(at + QPointF(-2, 2), at + QPointF(2, -2));
                        p->setPen(objectPen);
                    }
                }
            }
            if (projected && o.displayZLines)
                paintZLines(p, *poly);
            if (o.displayCompensatedContour && poly->contour())
                paintContour(p, *poly->contour(), k, j, objectPen, false);
        }
    }
}

// Draws one element in the painter's current pen. Sizes are judged in pixels by multiplying with
// the transform's scale, so the same circle can be a dot when zoomed out and a polyline when
// zoomed in.
void DrawingFrame::paintElement(QPainter* p, const Ulv::Elem& e, const Ulv::Trf3& t)
{
    const double s = TqnSD::transformScale(t);
    const Ulv::Vec3& a = e.getStartPnt();
    const Ulv::Vec3& b = e.getEndPnt();
    if (e.isArc()) {
        drawArc(p, e, t);
    }
    else if (const auto* circle = dynamic_cast<const Ulv::Elem_Circle*>(&e)) {
        const Ulv::Vec2& c = circle->centre();
        const double rs = circle->radius() * s;
        // At most a pixel in radius, or a radius that is NaN: one dot at the centre. The centre
        // has only x and y, so the height is borrowed from the start point.
        if (!(rs > 1.0)) {
            const QPointF at = frameScreenPoint(t, Ulv::Vec3(c.x, c.y, a.z));
            if (frameFinitePoint(at))
                p->drawPoint(at);
            return;
        }
        const int32_t n = std::max(1, frameChordCount(2 * std::numbers::pi, rs));
        QPolygonF poly = frameTurnedPolyline(a, c, a.z, 2 * std::numbers::pi, n, t);
        p->drawPolyline(poly);
    }
    else {
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const QPointF sa = frameScreenPoint(t, a);
        if (dx * dx + dy * dy < kFrameSamePointSq) {
            if (frameFinitePoint(sa))
                p->drawPoint(sa);
            return;
        }
        const QPointF sb = frameScreenPoint(t, b);
        if (frameFinitePoint(sa) && frameFinitePoint(sb))
            p->drawLine(sa, sb);
    }
}

// Walks the contour once and gathers joined lines into m_contourRun; arcs, circles, points and pen
// changes interrupt the run. The painter's pen is the same on return as on entry. With keepPen the
// elements use that pen, and neither element colours nor highlights are applied. A layer index out
// of range paints nothing.
void DrawingFrame::paintContour(
    QPainter* p, const Ulv::Contour& contour, int32_t layerIndex, int32_t objectIndex, QPen pen, bool keepPen)
{
    if (!m_model || layerIndex < 0 || layerIndex >= m_model->layers().count())
        return;
    const TqnSD::MsrLayer& layer = m_model->layers()[layerIndex];
    Ulv::Trf3 t;
    if (!layerToScreen(layer.planeTransformation(), t))
        return;
    const Opt& o = m_display.options;
    const QColor defaultColour = pen.color();
    QPen highlight(QBrush(QColor(255, 0, 0)), 2 * m_lineThickness, Qt::SolidLine, Qt::RoundCap);
    // Only contours of layers without a plane mode get the start mark: a dot at the first
    // element's start and a circle of 4 pixels radius at its end.
    bool markFirst = layer.planeMode() == TqnSD::PlaneNone;
    const QPen saved = p->pen();
    // Joined lines in one pen go out as one polyline: contours of tens of thousands of
    // elements are common, and QPainter draws a polyline far faster than its lines one by one.
    // Kept by the view from paint to paint, so a contour allocates nothing once the view has
    // painted one as long.
    std::vector<QPointF>& run = m_contourRun;
    run.clear();
    // What the run's pen is made of: a pen is built only when this changes, since copying and
    // recolouring one per element costs an allocation each.
    struct PenKey {
        QRgb colour = 0;
        int32_t litWidth = -1; // 0: not highlighted
        bool operator==(const PenKey&) const = default;
    };
    PenKey runKey;
    QPen runPen = keepPen ? saved : pen;
    // Sends the collected polyline out in runPen and empties the run. It touches the painter's pen
    // only when there was something to draw, so code that draws an element directly must set
    // runPen itself.
    auto flush = [&] {
        if (run.size() > 1) {
            p->setPen(runPen);
            p->drawPolyline(run.data(), static_cast<int>(run.size()));
        }
        run.clear();
    };
    // An element's own colour wins over the pen handed in, even over the dark grey of an
    // identified first contour; the dash style stays, as penFor copies it from that pen. A
    // highlighted element is 3 wide if it belongs to a shown profile, otherwise twice the line
    // thickness.
    auto keyOf = [&](const Ulv::Elem& e) {
        PenKey key;
        if (keepPen)
            return key;
        const uint32_t c = static_cast<uint32_t>(e.color());
        key.colour = c == TqnSD::MsrPoly::kNoColour ? defaultColour.rgba() : frameRgbColour(c).rgba();
        key.litWidth = 0;
        if (isHighlighted(&e))
            key.litWidth = o.displayCtProfiles && isProfiled(layerIndex, objectIndex, e) ? 3 : 2 * m_lineThickness;
        return key;
    };
    auto penFor = [&](const PenKey& key) {
        if (keepPen)
            return saved;
        if (key.litWidth > 0) {
            QPen lit = highlight;
            lit.setWidth(key.litWidth);
            return lit;
        }
        QPen plain = pen;
        plain.setColor(QColor::fromRgba(key.colour));
        return plain;
    };
    // False until the first element has been seen. It forces a pen for that element and keeps the
    // still empty lastEnd from being taken for a previous end point.
    bool haveKey = false;
    QPointF lastEnd;
    Ulv::Vec3 lastEndModel;
    forEachFrameElem(contour.elements(), [&](const Ulv::Elem& e, bool) {
        const PenKey key = keyOf(e);
        const bool newPen = !haveKey || !(key == runKey);
        const Ulv::Vec3& a = e.getStartPnt();
        const Ulv::Vec3& b = e.getEndPnt();
        // The same test paintElement makes: such a line is drawn there as a dot and must not enter
        // the polyline.
        const bool point = e.isLine() && (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) < kFrameSamePointSq;
        if (point)
            markFirst = false;
        // Joined elements share their screen point.
        const bool joined = haveKey && Ulv::exactlyEqual(a.x, lastEndModel.x) && Ulv::exactlyEqual(a.y, lastEndModel.y)
            && Ulv::exactlyEqual(a.z, lastEndModel.z);
        // Exact equality is required before the old screen point is reused, so sharing it changes
        // no pixel. It saves one mapping per joint and lets the run continue below.
        const QPointF sa = joined ? lastEnd : frameScreenPoint(t, a);
        const QPointF sb = frameScreenPoint(t, b);
        lastEnd = sb;
        lastEndModel = b;
        if (newPen) {
            // The collected lines belong to the old pen, so they must go out before runPen is
            // replaced.
            flush();
            runKey = key;
            runPen = penFor(key);
            haveKey = true;
        }
        if (e.isLine() && !point && frameFinitePoint(sa) && frameFinitePoint(sb)) {
            // A start that does not continue the run opens a new one. Lines A-B, B-C, D-E thus
            // become the polylines A-B-C and D-E, with no stroke from C to D.
            if (run.empty() || run.back() != sa) {
                flush();
                run.push_back(sa);
            }
            run.push_back(sb);
        }
        else {
            // The lines gathered so far are drawn first, which keeps the elements in contour order
            // where they overlap.
            flush();
            p->setPen(runPen);
            paintElement(p, e, t);
        }
        if (markFirst) {
            flush();
            p->setPen(runPen);
            if (frameFinitePoint(sa) && frameFinitePoint(sb)) {
                p->drawPoint(sa);
                p->drawEllipse(sb, 4.0, 4.0);
            }
            // Cleared after the first element whatever it was; if that one was a point, the
            // contour gets no start mark.
            markFirst = false;
        }
    });
    flush();
    p->setPen(saved);
    // The marks come after all the lines so that they lie on top. Layers with a plane mode get
    // joint and gap marks, the others numbered markers, and those only when element points are
    // shown.
    if (o.displayElemPoints || o.displayOpenElems) {
        if (layer.planeMode() != TqnSD::PlaneNone)
            paintContourMarks(p, contour, t, o.displayElemPoints, o.displayOpenElems);
        else if (o.displayElemPoints)
            paintElementPointMarkers(p, contour, t);
    }
}

void DrawingFrame::drawArc(QPainter* p, const Ulv::Elem& arc, const Ulv::Trf3& transform)
{
    const auto* a = dynamic_cast<const Ulv::Elem_Arc*>(&arc);
    const Ulv::Vec3& start = arc.getStartPnt();
    const Ulv::Vec3& end = arc.getEndPnt();
    const double s = TqnSD::transformScale(transform);
    // An element that claims to be an arc but is not an Elem_Arc has no centre to turn about, so
    // its chord is drawn.
    if (!a) {
        const QPointF sa = frameScreenPoint(transform, start);
        const QPointF sb = frameScreenPoint(transform, end);
        if (frameFinitePoint(sa) && frameFinitePoint(sb))
            p->drawLine(sa, sb);
        return;
    }
    const Ulv::Vec2& c = a->centre();
    // The radius is measured from the start point, the point the polyline is turned from, so the
    // chord count fits the curve actually drawn.
    const double r = std::hypot(start.x - c.x, start.y - c.y);
    const double rs = r * s;
    if (!(rs > 1.0) || !std::isfinite(rs)) {
        const QPointF sa = frameScreenPoint(transform, start);
        const QPointF sb = frameScreenPoint(transform, end);
        if (frameFinitePoint(sa) && frameFinitePoint(sb))
            p->drawLine(sa, sb);
        return;
    }
    // The sweep decides both direction and end: the last vertex is the start turned through the
    // full sweep, and the stored end point is not used here. A sweep that is not finite yields an
    // empty polyline and draws nothing.
    const double sweep = arc.getSweep();
    const int32_t n = frameChordCount(sweep, rs);
    p->drawPolyline(frameTurnedPolyline(start, c, start.z, sweep, n, transform));
}

void DrawingFrame::paintContourOutline(QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& transform)
{
    Ulv::Trf3 t;
    if (layerToScreen(transform, t))
        drawContour(*p, contour, t);
}

// Paints from the element at from up to, but not including, the one at to; equal positions
// therefore paint nothing. Both must be set and lie in the same contour. The pen is put back
// afterwards.
void DrawingFrame::paintElementRun(
    QPainter* p, const Ulv::Trf3& layerTransform, const QPen& pen, const Position& from, const Position& to)
{
    if (!from.isSet() || !to.isSet() || from.contour != to.contour)
        return;
    Ulv::Trf3 t;
    if (!layerToScreen(layerTransform, t))
        return;
    const QPen saved = p->pen();
    p->setPen(pen);
    Ulv::ElemList::Iterator it = from.element;
    // At most one round: a position that is not in the run ends it at the list's end.
    for (int32_t guard = from.contour->elements().count(); it.isValid() && !(it == to.element) && guard > 0; --guard) {
        if (*it)
            paintElement(p, **it, t);
        it.next();
    }
    p->setPen(saved);
}

// Works in two steps: the walk over the elements collects joints and gaps in m_marks and draws the
// tangent ticks, then the loop at the end draws the collected marks. m_marks is shared view state,
// so it is cleared before and after use.
void DrawingFrame::paintContourMarks(
    QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& t, bool elemPoints, bool openElems)
{
    const double s = TqnSD::transformScale(t);
    if (!(s >= kFrameTinyScale))
        return;
    const Ulv::ElemList& list = contour.elements();
    if (list.isEmpty())
        return;
    const QPen saved = p->pen();
    QPen black(QBrush(Qt::black), 1);
    p->setPen(black);
    m_marks.clear();
    // The list is circular, so the node before the head is the last element. Starting with its end
    // compares the contour's start with its end: a closed contour shows a normal joint there, an
    // open one a gap with both ends marked.
    const Ulv::Elem* last = list.head()->prev->value.get();
    Ulv::Vec3 prevEnd = last ? last->getEndPnt() : Ulv::Vec3();
    Ulv::Vec2 prevTangent = last ? last->getEndDir() : Ulv::Vec2();
    bool firstDone = false;
    forEachFrameElem(list, [&](const Ulv::Elem& e, bool isLast) {
        const Ulv::Vec3& a = e.getStartPnt();
        const Ulv::Vec3& b = e.getEndPnt();
        // Very short elements are passed over without updating prevEnd or prevTangent, so the next
        // element is compared with the last one that counted. The last element is exempt.
        if (!isLast && (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) < kFrameSamePointSq)
            return;
        // A difference above 0.0001 in x or y is a gap. After an end at (10, 0), a start at (10,
        // 0.5) marks both points, while a start at (10, 0.00005) counts as joined.
        if (std::fabs(a.x - prevEnd.x) > kFrameSamePoint || std::fabs(a.y - prevEnd.y) > kFrameSamePoint) {
            m_marks.add(Ulv::Vec2(prevEnd.x, prevEnd.y), false, prevEnd.z);
            m_marks.add(Ulv::Vec2(a.x, a.y), false, a.z);
        }
        else {
            const Ulv::Vec2 tan = e.getStartDir();
            const double dot = tan.x * prevTangent.x + tan.y * prevTangent.y;
            const double cross = tan.x * prevTangent.y - tan.y * prevTangent.x;
            // The cross product alone would also accept a reversal: directions (1, 0) and (-1, 0)
            // give 0. The positive dot product rules that out, so a contour turning back on itself
            // is marked as a corner.
            if (dot > 0.0 && std::fabs(cross) < kFrameTangentCross) {
                const int32_t i = m_marks.add(Ulv::Vec2(a.x, a.y), true, a.z);
                // The joint stays in the list but the drawing loop skips it, so a smooth
                // transition shows at most a tick and no dot.
                m_marks.get(i).suppressed = true;
                if (elemPoints && m_tangentMarks) {
                    // Dividing by the scale makes the tick reach 4 pixels to each side at any
                    // zoom. At 2 pixels per unit h is 2 units. The offset is the tangent turned by
                    // 90 degrees, so the tick stands across the contour.
                    const double h = 4.0 / s;
                    const Ulv::Vec3 off(-tan.y * h, tan.x * h, 0.0);
                    const QPointF u = frameScreenPoint(t, a + off);
                    const QPointF v = frameScreenPoint(t, a - off);
                    if (frameFinitePoint(u) && frameFinitePoint(v)) {
                        QPen tick = black;
                        tick.setWidth(2);
                        p->setPen(tick);
                        p->drawLine(u, v);
                        p->setPen(black);
                    }
                }
            }
            else {
                m_marks.add(Ulv::Vec2(prevEnd.x, prevEnd.y), true, prevEnd.z);
            }
        }
        prevEnd = b;
        prevTangent = e.getEndDir();
        // The first element that counts shows where the contour begins and which way it runs: a
        // cross at its start and a circle at its end. If it is also the last one, the circle is
        // left out.
        if (!firstDone) {
            firstDone = true;
            if (elemPoints) {
                const QPointF sa = frameScreenPoint(t, a);
                if (frameFinitePoint(sa)) {
                    p->drawLine(sa + QPointF(-4, -4), sa + QPointF(4, 4));
                    p->drawLine(sa + QPointF(4, -4), sa + QPointF(-4, 4));
                }
                const QPointF sb = frameScreenPoint(t, b);
                if (!isLast && frameFinitePoint(sb))
                    p->drawEllipse(sb, 4.0, 4.0);
            }
        }
    });
    // Drawn after the walk so the dots and squares lie above the ticks. Gaps depend on openElems
    // and joints on elemPoints, so either kind can be shown without the other.
    for (int32_t i = 0; i < m_marks.count(); ++i) {
        const DrwMarkList::Mark& m = m_marks.get(i);
        if (m.suppressed)
            continue;
        const QPointF at = frameScreenPoint(t, Ulv::Vec3(m.point.x, m.point.y, m.z));
        if (!frameFinitePoint(at))
            continue;
        if (m.open) {
            if (openElems) {
                p->setPen(QPen(QBrush(Qt::red), 1));
                p->setBrush(Qt::NoBrush);
                p->drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
                p->setPen(black);
            }
        }
        else if (elemPoints) {
            QPen dot = black;
            dot.setWidth(5);
            p->setPen(dot);
            p->drawPoint(at);
            p->setPen(black);
        }
    }
    m_marks.clear();
    p->setPen(saved);
}

// Numbers the points along the contour and leaves the shape of each marker to drawPointMarker. Two
// joined lines get the markers 0, 1 and 2; with a visible gap between them they get 0 to 3.
void DrawingFrame::paintElementPointMarkers(QPainter* p, const Ulv::Contour& contour, const Ulv::Trf3& t)
{
    const QPen saved = p->pen();
    p->setPen(QPen(QBrush(Qt::black), 1));
    int32_t i = 0;
    bool first = true;
    QPointF prevEnd;
    // The limit of 1e9 keeps the casts within int32_t, where a larger double would be undefined
    // behaviour. The counter outside goes on even if a marker is dropped, so the remaining points
    // keep their numbers.
    auto marker = [&](const QPointF& at, int32_t kind) {
        if (frameFinitePoint(at) && std::fabs(at.x()) < 1e9 && std::fabs(at.y()) < 1e9)
            drawPointMarker(p, static_cast<int32_t>(at.x()), static_cast<int32_t>(at.y()), kind);
    };
    forEachFrameElem(contour.elements(), [&](const Ulv::Elem& e, bool) {
        const Ulv::Vec3& a = e.getStartPnt();
        const Ulv::Vec3& b = e.getEndPnt();
        if (!e.isCircle() && a.distance(b) < kFrameSamePoint)
            return;
        const QPointF sa = frameScreenPoint(t, a);
        const QPointF sb = frameScreenPoint(t, b);
        if (first) {
            marker(sa, i);
            ++i;
            first = false;
        }
        else {
            // Measured on the screen: a start within one pixel of the previous end shares its
            // marker. Zooming in can therefore split one marker into two and shift the numbers
            // after it.
            const double dx = sa.x() - prevEnd.x();
            const double dy = sa.y() - prevEnd.y();
            if (dx * dx + dy * dy > 1.0) {
                marker(sa, i);
                ++i;
            }
        }
        marker(sb, i);
        ++i;
        prevEnd = sb;
    });
    p->setPen(saved);
}

// The shape is given in pixels, as an angle with arrow tips at (20, 0) and (0, 20). Dividing by
// the scale cancels the zoom, so the mark keeps its size but still turns and foreshortens with the
// layer.
void DrawingFrame::paintOrigin(QPainter* p, const Ulv::Trf3& layerTransform)
{
    static constexpr double kShape[12][2] = { { -4, -4 }, { 12, -4 }, { 12, -8 }, { 20, 0 }, { 12, 8 }, { 12, 4 },
        { 4, 4 }, { 4, 12 }, { 8, 12 }, { 0, 20 }, { -8, 12 }, { -4, 12 } };
    Ulv::Trf3 t;
    if (!layerToScreen(layerTransform, t))
        return;
    const double s = TqnSD::transformScale(t);
    if (!(s >= kFrameTinyScale))
        return;
    QPolygonF poly;
    for (const auto& q : kShape) {
        const QPointF at = frameScreenPoint(t, Ulv::Vec3(q[0] / s, q[1] / s, 0.0));
        if (!frameFinitePoint(at))
            return;
        poly.append(at);
    }
    p->save();
    p->setPen(QPen(QBrush(Qt::black), 1));
    // The entry is the share of the layer's z axis along the view's z axis. Its sign changes when
    // the layer is seen from the other side, and the colour changes with it.
    p->setBrush(t.m[2][2] >= 0.0 ? Qt::green : Qt::red);
    p->drawPolygon(poly, Qt::OddEvenFill);
    p->restore();
}

void DrawingFrame::paintZeroPlane(QPainter* p, const Ulv::Trf3& layerTransform)
{
    Ulv::Trf3 t;
    if (!layerToScreen(layerTransform, t))
        return;
    const double s = TqnSD::transformScale(t);
    if (!(s >= kFrameTinyScale))
        return;
    const Ulv::Vec3& g = m_model->gravityDirection();
    // Scaled like the axis points, so the gravity end lies as many pixels from the origin as the
    // vector is long. The derivative flag is carried over because frameScreenPoint uses it to
    // decide whether the translation is added.
    Ulv::Vec3 gs = g / s;
    gs.isDerivative = g.isDerivative;
    const QPointF a = frameScreenPoint(t, gs);
    const QPointF x = frameScreenPoint(t, Ulv::Vec3(64 / s, 0, 0));
    const QPointF y = frameScreenPoint(t, Ulv::Vec3(0, 64 / s, 0));
    const QPointF z = frameScreenPoint(t, Ulv::Vec3(0, 0, 64 / s));
    // One unusable point drops the whole figure, as the four lines share their corners. The limit
    // also makes the casts to int in ip valid.
    for (const QPointF& q : { a, x, y, z })
        if (!frameFinitePoint(q) || std::fabs(q.x()) > 1e9 || std::fabs(q.y()) > 1e9)
            return;
    auto ip = [](const QPointF& q) { return QPoint(static_cast<int>(q.x()), static_cast<int>(q.y())); };
    const QPen saved = p->pen();
    p->setPen(QPen(QBrush(QColor(255, 165, 0)), 1));
    p->drawLine(ip(a), ip(x));
    p->drawLine(ip(a), ip(y));
    p->drawLine(ip(a), ip(z));
    p->drawLine(ip(x), ip(y));
    p->setPen(saved);
}

// Uses the view transform without any layer, so the axes show the model's own origin. They are 32
// pixels long before foreshortening: x red, y green, z blue.
void DrawingFrame::paintMachineOrigin(QPainter* p)
{
    const Ulv::Trf3& t = m_display.composite();
    const double s = TqnSD::transformScale(t);
    if (!(s >= kFrameTinyScale))
        return;
    const QPointF o = frameScreenPoint(t, Ulv::Vec3(0, 0, 0));
    const QPointF ends[3] = { frameScreenPoint(t, Ulv::Vec3(32 / s, 0, 0)),
        frameScreenPoint(t, Ulv::Vec3(0, 32 / s, 0)), frameScreenPoint(t, Ulv::Vec3(0, 0, 32 / s)) };
    const QColor colours[3] = { Qt::red, Qt::green, Qt::blue };
    const QPen saved = p->pen();
    for (int i = 0; i < 3; ++i) {
        if (!frameFinitePoint(o) || !frameFinitePoint(ends[i]))
            continue;
        p->setPen(QPen(QBrush(colours[i]), 1));
        p->drawLine(o, ends[i]);
    }
    p->setPen(saved);
}

void DrawingFrame::paintDimensions(QPainter* p, const Ulv::Trf3& transform)
{
    const TqnSD::MsrDimList* dims = nullptr;
    try {
        dims = &m_model->getDimList();
    }
    catch (const std::logic_error&) {
        return;
    }
    // A list that belongs to another model is not painted.
    if (dims->model() != m_model)
        return;
    const QPen saved = p->pen();
    QPen pen = saved;
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidth(1);
    pen.setColor(frameRgbColour(TqnSD::DimStyle::current().colour));
    p->setPen(pen);
    FrameDimPainter painter(p);
    const double scale = m_model->dimensionScale();
    for (int32_t i = 0; i < dims->count(); ++i) {
        const TqnSD::MsrDim* d = dims->at(i);
        if (!d)
            continue;
        // Each dimension has a try block of its own, so one that cannot be drawn is skipped and
        // those after it still appear.
        try {
            d->draw(transform, scale, painter);
        }
        catch (const std::logic_error&) {
        }
    }
    p->setPen(saved);
}

// Draws the list as a blue polyline in the width of the current pen, with markers at the first two
// points and the last, or at every point when m_labelAllRawPoints is set. The points are mapped
// with the view transform alone, without a layer's plane.
void DrawingFrame::paintRawData(QPainter* p, const TqnSD::MsrPointList& object)
{
    const int32_t n = object.count();
    if (n == 0)
        return;
    const Ulv::Trf3& t = m_display.composite();
    const QPen saved = p->pen();
    QPen blue = saved;
    blue.setColor(Qt::blue);
    blue.setStyle(Qt::SolidLine);
    p->setPen(blue);
    auto marker = [&](const QPointF& at, int32_t kind) {
        if (frameFinitePoint(at) && std::fabs(at.x()) < 1e9 && std::fabs(at.y()) < 1e9)
            drawPointMarker(p, static_cast<int32_t>(at.x()), static_cast<int32_t>(at.y()), kind);
    };
    if (n == 1) {
        const QPointF at = frameScreenPoint(t, object.getPnt(0));
        if (frameFinitePoint(at)) {
            p->fillRect(QRectF(at.x() - 1, at.y() - 1, 3, 3), Qt::blue);
            marker(at, 0);
        }
        p->setPen(saved);
        return;
    }
    // All points mapped in one pass into a buffer the view keeps, then one polyline per run of
    // finite points: a paint maps a million points, so the loop does nothing else, with the
    // transform in a local the point reads cannot alias.
    std::vector<QPointF>& screen = m_screenPoints;
    // Sets the size without giving memory back when the list is shorter than the last one. The
    // pointer taken from the buffer below stays valid because nothing resizes it again during this
    // paint.
    screen.resize(static_cast<size_t>(n));
    const Ulv::Trf3 local = t;
    bool allFinite = true;
    for (int32_t i = 0; i < n; ++i) {
        // Each point lives in an object of its own: asking for one a few ahead early hides the
        // wait for memory, which is most of this loop.
        if (i + kFramePrefetchAhead < n)
            __builtin_prefetch(&object.getPnt(i + kFramePrefetchAhead));
        const QPointF q = frameScreenPoint(local, object.getPnt(i));
        allFinite &= frameFinitePoint(q);
        screen[static_cast<size_t>(i)] = q;
    }
    const QPointF* pts = screen.data();
    // The run is [runStart, end); the markers go out in the same order as the points.
    int32_t runStart = 0;
    // Draws the run before end and starts the next one behind it, so the point at end itself is
    // left out. With five points of which number 2 is not finite, flush(2) draws 0-1 and sets the
    // start to 3, and the final flush(5) draws 3-4.
    auto flush = [&](int32_t end) {
        if (end - runStart > 1)
            p->drawPolyline(pts + runStart, end - runStart);
        runStart = end + 1;
    };
    // Here runStart is still 0, so the final flush covers the entire list. A list of two gets only
    // marker 0 in the loop, because the last point is marked further down.
    if (allFinite && !m_labelAllRawPoints) {
        // The common case: the first two markers, then the whole list as one polyline.
        for (int32_t i = 1; i < std::min(n, 3); ++i)
            marker(pts[i - 1], i - 1);
    }
    else {
        // The loop below tests points from 1 onwards, so a bad first point has to be excluded
        // here.
        runStart = frameFinitePoint(pts[0]) ? 0 : 1;
        for (int32_t i = 1; i < n; ++i) {
            if (!frameFinitePoint(pts[i]))
                flush(i);
            if (i < 3 || m_labelAllRawPoints)
                marker(pts[i - 1], i - 1);
        }
    }
    flush(n);
    const QPointF first = pts[0];
    const QPointF previous = pts[n - 1];
    marker(previous, n - 1);
    // With two points the closing line would only repeat the one already drawn, hence the test for
    // more than two.
    if (object.isClosed() && n > 2 && frameFinitePoint(previous) && frameFinitePoint(first))
        p->drawLine(previous, first);
    p->setPen(saved);
}

// Connects each raw point with its foot on the layer's plane: the point is taken into layer
// coordinates, its z is set to 0, and the result is taken back. With an identity plane (3, 4, 5)
// has its foot at (3, 4, 0). The plane is tested first because it must be inverted.
void DrawingFrame::paintZLines(QPainter* p, const TqnSD::MsrPoly& object)
{
    const TqnSD::MsrPolyParent* parent = object.parentLayer();
    if (object.count() == 0 || !parent)
        return;
    const Ulv::Trf3& plane = parent->planeTransformation();
    if (!TqnSD::MsrLayer::isUsablePlane(plane))
        return;
    Ulv::Trf3 back;
    plane.invert(back);
    const Ulv::Trf3& t = m_display.composite();
    const QPen saved = p->pen();
    p->setPen(QPen(QBrush(Qt::darkBlue), 1));
    for (int32_t i = 0; i < object.count(); ++i) {
        const Ulv::Vec3& q = object.getPnt(i);
        Ulv::Vec3 foot = plane * q;
        foot.z = 0.0;
        back.apply(foot);
        const QPointF a = frameScreenPoint(t, q);
        const QPointF b = frameScreenPoint(t, foot);
        if (frameFinitePoint(a) && frameFinitePoint(b))
            p->drawLine(a, b);
    }
    p->setPen(saved);
}

// Paints the profiles over the contours that paintLayers has drawn in the same pass, so it must
// run after it. A model that cannot supply its profile list shows none.
void DrawingFrame::paintCtProfiles(QPainter* p, int32_t pass)
{
    const TqnSD::MsrCtProfileList* profiles = nullptr;
    try {
        profiles = &m_model->getCtProfileList();
    }
    catch (const std::logic_error&) {
        return;
    }
    const TqnSD::MsrLayerList& layers = m_model->layers();
    for (int32_t i = 0; i < profiles->count(); ++i) {
        const TqnSD::MsrCtProfile& profile = profiles->get(i);
        if (profile.elementCount() == 0)
            continue;
        // Negative widths are raised to 0, which Qt draws as a line one pixel wide at any scale.
        QPen pen(QBrush(frameRgbColour(profile.color())), std::max(0, profile.lineWidth()), Qt::SolidLine, Qt::RoundCap,
            Qt::BevelJoin);
        if (!profile.dashPattern().empty()) {
            QList<qreal> dashes;
            for (double d : profile.dashPattern())
                dashes.append(d);
            // A Qt dash pattern is made of pairs of dash and gap, so one with an odd number of
            // entries is not applied and the line stays solid.
            if (dashes.size() % 2 == 0)
                pen.setDashPattern(dashes);
        }
        for (int32_t r = 0; r < profile.elementCount(); ++r) {
            const TqnSD::MsrCtProfileElem& ref = profile.element(r);
            if (ref.layerIdx() < 0 || ref.layerIdx() >= layers.count() || passOf(ref.layerIdx(), ref.polyIdx()) != pass)
                continue;
            const TqnSD::MsrLayer& layer = layers[ref.layerIdx()];
            const TqnSD::MsrPoly* poly = layer.polyAt(ref.polyIdx());
            if (!poly || !poly->contour())
                continue;
            Ulv::Trf3 t;
            if (!ref.beginPoint() || !ref.endPoint() || !layerToScreen(layer.planeTransformation(), t))
                continue;
            const Ulv::Vec3 b = *ref.beginPoint();
            const Ulv::Vec3 e = *ref.endPoint();
            const QPen saved = p->pen();
            p->setPen(pen);
            // A profile element names its layer and object by index, but the contour element is
            // found by type and end points. Every element that matches is painted, so duplicates
            // are all covered.
            forEachFrameElem(poly->contour()->elements(), [&](const Ulv::Elem& el, bool) {
                // Highlighted elements are left out because the profile would otherwise cover the
                // highlight that paintContour has already drawn.
                if (isHighlighted(&el) || el.getType() != ref.type())
                    return;
                const Ulv::Vec3& s = el.getStartPnt();
                const Ulv::Vec3& end = el.getEndPnt();
                // Both directions are accepted, so a contour that was reversed keeps its profile.
                // Each end may be off by at most 0.0001.
                if ((s.distance(b) <= kFrameSamePoint && end.distance(e) <= kFrameSamePoint)
                    || (s.distance(e) <= kFrameSamePoint && end.distance(b) <= kFrameSamePoint))
                    paintElement(p, el, t);
            });
            p->setPen(saved);
        }
    }
}

// Takes a point in model coordinates and draws a red circle 12 pixels across, independent of the
// zoom.
void DrawingFrame::paintPickMark(QPainter* p, const Ulv::Vec3& point)
{
    const QPointF at = frameScreenPoint(m_display.composite(), point);
    if (!frameFinitePoint(at))
        return;
    const QPen saved = p->pen();
    p->setPen(QPen(QBrush(Qt::red), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p->drawEllipse(QRectF(at.x() - 6, at.y() - 6, 12, 12));
    p->setPen(saved);
}

// Repaints the picked things in red over the finished picture: raw points first, then contour
// picks, then dimensions. Elements are drawn again from the model, so nothing on the contours has
// to be changed to show a selection.
void DrawingFrame::paintSelection(QPainter* p)
{
    const QPen saved = p->pen();
    const QPen pen(QBrush(Qt::red), 2 * m_lineThickness, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    for (int32_t i = 0; i < m_selection->rawCount(); ++i)
        paintPickMark(p, m_selection->getRaw(i).modelPoint());
    const TqnSD::MsrLayerList& layers = m_model->layers();
    // Pick results carry indices, so the layer is checked on each call and an outdated index draws
    // nothing. Profiled elements get width 3 while profiles are shown, as the highlight does.
    auto element = [&](int32_t layer, int32_t object, const Ulv::Elem& e) {
        if (layer < 0 || layer >= layers.count())
            return;
        Ulv::Trf3 t;
        if (!layerToScreen(layers[layer].planeTransformation(), t))
            return;
        QPen sel = pen;
        if (m_display.options.displayCtProfiles && isProfiled(layer, object, e))
            sel.setWidth(3);
        p->setPen(sel);
        paintElement(p, e, t);
    };
    auto contourOf = [&](int32_t layer, int32_t object) {
        if (layer < 0 || layer >= layers.count())
            return;
        const TqnSD::MsrPoly* poly = layers[layer].polyAt(object);
        if (poly && poly->contour())
            forEachFrameElem(poly->contour()->elements(), [&](const Ulv::Elem& e, bool) { element(layer, object, e); });
    };
    for (int32_t i = 0; i < m_selection->contCount(); ++i) {
        const TqnSD::MsrPickContResult& pick = m_selection->getCont(i);
        switch (pick.kind()) {
        // The whole model includes every contour and dimension, so the remaining picks need no
        // painting. The pen must be put back here because this return bypasses the end of the
        // method.
        case TqnSD::MsrAbstractPickResult::ModelKind:
            paintSelectAll(p, pen);
            p->setPen(saved);
            return;
        case TqnSD::MsrAbstractPickResult::EndPointKind:
            paintPickMark(p, pick.pickedPoint());
            break;
        case TqnSD::MsrAbstractPickResult::ElementKind:
            if (const Ulv::Elem* e = pick.element())
                element(pick.layerIndex(), pick.polyIndex(), *e);
            break;
        case TqnSD::MsrAbstractPickResult::PolyKind:
            contourOf(pick.layerIndex(), pick.polyIndex());
            break;
        case TqnSD::MsrAbstractPickResult::LayerKind:
            if (pick.layerIndex() >= 0 && pick.layerIndex() < layers.count())
                for (int32_t j = 0; j < layers[pick.layerIndex()].count(); ++j)
                    contourOf(pick.layerIndex(), j);
            break;
        default:
            break;
        }
    }
    if (m_selection->dimCount() > 0) {
        p->setPen(pen);
        FrameDimPainter painter(p);
        for (int32_t i = 0; i < m_selection->dimCount(); ++i) {
            if (const TqnSD::MsrDim* d = m_selection->getDim(i).getDim()) {
                try {
                    d->draw(m_display.composite(), m_model->dimensionScale(), painter);
                }
                catch (const std::logic_error&) {
                }
            }
        }
    }
    p->setPen(saved);
}

// Repaints every element that has a usable layer plane, then the dimensions in red. It leaves its
// own pen on the painter; paintSelection restores the previous one.
void DrawingFrame::paintSelectAll(QPainter* p, const QPen& pen)
{
    const TqnSD::MsrLayerList& layers = m_model->layers();
    for (int32_t k = 0; k < layers.count(); ++k) {
        Ulv::Trf3 t;
        if (!layerToScreen(layers[k].planeTransformation(), t))
            continue;
        for (int32_t j = 0; j < layers[k].count(); ++j) {
            const TqnSD::MsrPoly* poly = layers[k].polyAt(j);
            if (!poly || !poly->contour())
                continue;
            forEachFrameElem(poly->contour()->elements(), [&](const Ulv::Elem& e, bool) {
                QPen sel = pen;
                if (m_display.options.displayCtProfiles && isProfiled(k, j, e))
                    sel.setWidth(3);
                p->setPen(sel);
                paintElement(p, e, t);
            });
        }
    }
    // One try block spans the loop: a dimension that throws a logic_error ends the painting of
    // those after it.
    try {
        const TqnSD::MsrDimList& dims = m_model->getDimList();
        p->setPen(QPen(QBrush(Qt::red), 2 * m_lineThickness, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        FrameDimPainter painter(p);
        for (int32_t i = 0; i < dims.count(); ++i)
            if (const TqnSD::MsrDim* d = dims.at(i))
                d->draw(m_display.composite(), m_model->dimensionScale(), painter);
    }
    catch (const std::logic_error&) {
    }
}

// Writes each picked raw point's place in the selection beside it, 4 pixels to the right and 4 up.
// Font and pen are both changed, hence the full save and restore.
void DrawingFrame::paintSelRawPointSeq(QPainter* p)
{
    p->save();
    p->setPen(Qt::red);
    QFont font = p->font();
    font.setWeight(QFont::Bold);
    p->setFont(font);
    for (int32_t i = 0; i < m_selection->rawCount(); ++i) {
        // Numbers come from the index in the selection, so a skipped pick leaves a hole: if the
        // second of three is invalid, 1 and 3 are shown.
        const TqnSD::MsrPickResult& pick = m_selection->getRaw(i);
        if (!pick.isValid())
            continue;
        const QPointF at = frameScreenPoint(m_display.composite(), pick.modelPoint());
        if (!frameFinitePoint(at) || std::fabs(at.x()) > 1e9 || std::fabs(at.y()) > 1e9)
            continue;
        p->drawText(static_cast<int>(at.x()) + 4, static_cast<int>(at.y()) - 4, QString::number(i + 1));
    }
    p->restore();
}

// Draws the points of one definition as small squares, numbered from 1. The caller excludes only
// negative indices, so the upper bound is checked here in case the option still holds an index
// beyond the current model's list.
void DrawingFrame::paintLeapDef(QPainter* p, int32_t index)
{
    if (index < 0 || index >= m_model->leapDefs().count())
        return;
    const TqnSD::MsrLeapDef& def = m_model->leapDefs()[index];
    p->save();
    p->setPen(Qt::red);
    QFont font = p->font();
    font.setWeight(QFont::Bold);
    p->setFont(font);
    for (int32_t i = 0; i < def.count(); ++i) {
        // A point that is not finite is skipped but keeps its number, so the labels still match
        // the positions in the definition.
        const QPointF at = frameScreenPoint(m_display.composite(), def.getPnt(i));
        if (!frameFinitePoint(at))
            continue;
        p->drawRect(QRectF(at.x() - 1, at.y() - 1, 3, 3));
        p->drawText(at + QPointF(3, 0), QString::number(i + 1));
    }
    p->restore();
}

} // namespace FieldDrawing
