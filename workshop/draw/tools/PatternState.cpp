/*
 * Groups closed chains into regions with holes, previews a pattern clipped to them and, on
 * confirmation, cuts the pattern's curves at the region outlines. Dragging and the rotation input
 * change m_offset and m_angle; patternTransform turns these into the placement that both paint and
 * buildFill read, so preview and result agree. hitTest has to run before dragTo, because it
 * records the point from which the first drag step is measured. commit edits a copy of the sketch
 * and hands it over in one call, or keeps the tool open when buildFill refuses.
 */
#include "workshop/draw/tools/PatternState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTransform>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

#include "basegui/CursorGuards.h"
#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/RayCrossing.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/PatternInputWidget.h"
#include "workshop/draw/tools/ToolSupport.h"

namespace DrawingModule {

namespace {

// Where the nesting test samples a chain: just past its start, off the first vertex.
constexpr double kNestingStation = 0.004;
constexpr double kContainsTolerance = 0.001;

QString patternStateText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::PatternState", text);
}

// Qt multiplies row vectors, so the matrix goes in transposed, with the translation m02, m12 last.
// Passing the fields row by row would turn the picture the opposite way.
QTransform toQTransform(const Tqn::Transformation2D& t)
{
    return QTransform(t.m00, t.m10, t.m01, t.m11, t.m02, t.m12);
}

// The leading integer of the text after white space: an optional sign and the digits that
// follow; 0 when no digit comes. Parsed by hand, so no locale and no overflow can play in.
int64_t leadingInteger(const std::string& text, size_t pos)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) != 0)
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int64_t value = 0;
    constexpr int64_t kLimit = 1000000000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < kLimit) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return negative ? -value : value;
}

} // namespace

// ---- the area

bool PatternFillRegion::contains(Tqn::Point2D p) const
{
    // One ray collects the crossings of all chains, so a point in a hole is counted against both
    // the outer chain and the hole and ends up outside.
    Tqn::RayCrossing ray(p);
    for (const Tqn::CompositeCurve2D& chain : chains) {
        if (!chain.isEmpty())
            ray.addChain(chain);
    }
    return ray.inside;
}

bool PatternFillRegion::containsCurveMidpoint(const Tqn::VariantCurve2D& curve) const
{
    // For an arc, second holds the centre and not the end point, so averaging would miss the
    // curve. An arc with a sweep of pi is sampled a quarter turn after its start.
    const Tqn::Point2D mid = curve.isLine() ? (curve.start + curve.second) / 2.0
                                            : Tqn::rotationAbout(curve.sweep / 2.0, curve.second).apply(curve.start);
    return contains(mid);
}

Tqn::Point2D chainPointAtStation(const Tqn::CompositeCurve2D& chain, double station)
{
    const auto& curves = chain.curves();
    const auto& stations = chain.stations();
    if (curves.empty())
        return {};
    // stations[i] is where curve i ends. With lengths 3 and 4 the stations are 3 and 7: station 5
    // gives curve 1 at 5 - 3 = 2, station 3 gives the end of curve 0, and station 10 is clamped to
    // 4, the end of curve 1.
    size_t i = 0;
    while (i + 1 < curves.size() && stations[i] < station)
        ++i;
    const double within = std::clamp(station - chain.startStation(i), 0.0, curves[i].length());
    return curves[i].pointAtStation(within);
}

PatternFillArea PatternFillArea::fromChains(const std::vector<Tqn::CompositeCurve2D>& chains)
{
    PatternFillArea area;
    const size_t n = chains.size();
    // inside[s][r]: chain s contains chain r.
    std::vector<std::vector<bool>> inside(n, std::vector<bool>(n, false));
    // Each pair is tested by a single sample point, first r in s and then s in r. One point is
    // enough because the chains must not cross: if it lies inside the other chain, so does the
    // rest.
    for (size_t r = 0; r < n; ++r) {
        for (size_t s = r + 1; s < n; ++s) {
            if (chains[r].isEmpty() || chains[s].isEmpty())
                continue;
            if (chains[s].contains(chainPointAtStation(chains[r], kNestingStation), kContainsTolerance))
                inside[s][r] = true;
            else if (chains[r].contains(chainPointAtStation(chains[s], kNestingStation), kContainsTolerance))
                inside[r][s] = true;
        }
    }
    std::vector<int64_t> label(n);
    for (size_t k = 0; k < n; ++k)
        label[k] = static_cast<int64_t>(k);
    // Passes labels inwards until a nested chain carries that of its outermost one. With chain 0
    // inside 1 and 1 inside 2, the labels 0, 1, 2 become 1, 1, 2 at i = 1 and 2, 2, 2 at i = 2.
    // Chain order does not matter, since inside also holds indirect pairs such as 2 around 0.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (inside[i][j])
                label[j] = label[i];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (label[i] < 0)
            continue;
        const int64_t own = label[i];
        PatternFillRegion region;
        // No member can come before i, as it would have opened the region already. The region's
        // first chain is therefore the one with the lowest index, which need not be the outer one.
        for (size_t k = i; k < n; ++k) {
            if (label[k] != own)
                continue;
            region.chains.push_back(chains[k]);
            const Tqn::BoundingBox2D box = chains[k].boundingBox();
            if (!box.isEmpty())
                region.box.extend(box);
            label[k] = -1;
        }
        area.regions.push_back(std::move(region));
    }
    area.path.setFillRule(Qt::OddEvenFill);
    Tqn::BoundingBox2D all;
    for (const PatternFillRegion& region : area.regions) {
        for (const Tqn::CompositeCurve2D& chain : region.chains)
            appendChainToPath(area.path, chain);
        if (!region.box.isEmpty())
            all.extend(region.box);
    }
    if (!all.isEmpty())
        area.centre = all.centre();
    return area;
}

bool PatternFillArea::contains(Tqn::Point2D p) const
{
    return std::any_of(regions.begin(), regions.end(), [p](const PatternFillRegion& r) { return r.contains(p); });
}

void raiseIndexPast(Tqn::IndexedName& name, const std::string& contourName)
{
    if (contourName.compare(0, name.base.size(), name.base) != 0)
        return;
    size_t pos = name.base.size();
    while (pos < contourName.size()
        && (std::isspace(static_cast<unsigned char>(contourName[pos])) != 0 || contourName[pos] == name.separator))
        ++pos;
    // A name that ends after the base counts as 1. For the base "Stars", "Stars 3" raises the
    // index to at least 4, while "Starship" passes the prefix test but yields 0, and 0 + 1 does
    // not raise an index that starts at 1.
    const int64_t value = pos >= contourName.size() ? 1 : leadingInteger(contourName, pos);
    name.index = static_cast<int32_t>(std::max<int64_t>(name.index, value + 1));
}

// ---- the tool

PatternState::PatternState(DrawingModuleState& previous, QString toolName,
    const std::vector<Tqn::CompositeCurve2D>& chains, Pattern pattern, Confirm confirm)
    : DraggingState(previous, std::move(toolName), Phase::Idle, std::move(confirm))
    , m_area(PatternFillArea::fromChains(chains))
    , m_pattern(std::move(pattern))
{
    for (const Tqn::CompositeCurve2D& chain : m_pattern.shape.curves) {
        if (chain.isEmpty())
            continue;
        if (chain.totalLength() <= kPatternRepeatTolerance)
            m_patternPoints.push_back(chain.curves().front().start);
        else
            appendChainToPath(m_patternPath, chain);
    }
    const Tqn::BoundingBox2D& box = m_pattern.shape.boundingBox;
    // m_centre is the pivot of patternTransform. With the box centre at (5, 5) and the area centre
    // at (100, 40), a single copy gets the offset (95, 35). An empty box leaves the pivot at its
    // default.
    if (!box.isEmpty())
        m_centre = box.centre();
    // A single copy starts centred in the area; a lattice is anchored at the drawing origin.
    if (!m_pattern.shape.isRepeating())
        m_offset = m_area.centre - m_centre;
}

PatternState::~PatternState() = default;

// The rotation applies first and leaves m_centre in place, so the box centre lands on m_centre +
// m_offset at any angle. dragTo relies on this for the pivot of a single copy.
Tqn::Transformation2D PatternState::patternTransform() const
{
    return Tqn::Transformation2D::translation(m_offset) * Tqn::rotationAbout(m_angle, m_centre);
}

void PatternState::showToolInstruction(const QString& warning)
{
    auto input = std::make_unique<PatternInputWidget>();
    // setValue does not echo, so the two-way link below cannot run in a circle: setRotation emits,
    // the input shows the value and stops there. The connections are made before ownership of the
    // input moves on.
    input->setValue(m_angle);
    QObject::connect(this, &PatternState::rotationChanged, input.get(), &PatternInputWidget::setValue);
    QObject::connect(input.get(), &PatternInputWidget::rotationChanged, this, &PatternState::setRotation);
    QString text
        = bulletLine(patternStateText(QT_TRANSLATE_NOOP("DrawingModule::PatternState", "Drag the pattern to move it.")))
        + QLatin1Char('\n')
        + bulletLine(
            patternStateText(QT_TRANSLATE_NOOP("DrawingModule::PatternState", "Hold Ctrl and drag to rotate it.")))
        + QLatin1Char('\n')
        + bulletLine(patternStateText(QT_TRANSLATE_NOOP("DrawingModule::PatternState", "Click anywhere to confirm.")));
    if (warning.isEmpty())
        showInstruction(text, std::move(input));
    else
        showWarning(bulletLine(warning) + QLatin1Char('\n') + text, std::move(input));
}

void PatternState::enter()
{
    showToolInstruction(QString());
}

// The pattern can be grabbed anywhere in the area, even where none of its curves lies, but not in
// a hole. The hit point becomes the start of the drag.
bool PatternState::hitTest(Tqn::Point2D world, QCursor& cursor)
{
    if (m_area.contains(world)) {
        m_lastDrag = world;
        cursor = QCursor(Qt::OpenHandCursor);
        return true;
    }
    cursor = QCursor(Qt::ArrowCursor);
    return false;
}

void PatternState::dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers)
{
    view->setCursor(Qt::ClosedHandCursor);
    if (modifiers.testFlag(Qt::ControlModifier)) {
        const Tqn::Point2D pivot = m_pattern.shape.isRepeating() ? m_area.centre : m_centre + m_offset;
        const Tqn::Point2D u = m_lastDrag - pivot;
        const Tqn::Point2D v = world - pivot;
        const double uu = u.x * u.x + u.y * u.y;
        if (uu > 0.0) {
            // Solves v as u turned and scaled, with k as the sine part and g as the cosine part;
            // dividing by the larger component of u avoids a zero divisor. For u = (2, 0) and v =
            // (0, 2), k = 4 / 4 = 1 and g = 0 / 2 = 0, so the step is pi / 2. The scale cancels
            // out in atan2.
            const double k = (u.x * v.y - u.y * v.x) / uu;
            const double g = std::fabs(u.x) > std::fabs(u.y) ? (v.x + u.y * k) / u.x : (v.y - u.x * k) / u.y;
            double angle = m_angle + std::atan2(k, g);
            // Brings the sum back to within half a turn: 3.0 + 0.5 = 3.5 becomes about -2.78. One
            // correction is enough while m_angle itself lies in that range.
            if (std::fabs(angle) > std::numbers::pi)
                angle += angle < 0.0 ? 2.0 * std::numbers::pi : -2.0 * std::numbers::pi;
            setRotation(angle);
        }
    }
    else {
        m_offset = m_offset + (world - m_lastDrag);
    }
    m_lastDrag = world;
    repaint();
}

void PatternState::setRotation(double radians)
{
    if (!std::isfinite(radians))
        return;
    if (m_pattern.shape.isRepeating()) {
        const Tqn::Point2D o = patternTransform().apply({ 0.0, 0.0 });
        const Tqn::Point2D turned = Tqn::rotationAbout(radians - m_angle, m_area.centre).apply(o);
        m_offset = m_offset + (turned - o);
    }
    m_angle = radians;
    repaint();
    emit rotationChanged(radians);
}

void PatternState::paintCopy(
    QPainter& painter, const Tqn::Transformation2D& viewTransform, const Tqn::Transformation2D& copy) const
{
    painter.setTransform(toQTransform(viewTransform * copy));
    painter.drawPath(m_patternPath);
}

void PatternState::paint(QPainter& painter)
{
    DraggingState::paint(painter);
    const Tqn::Transformation2D& t = view->transform();
    painter.save();
    // Must come before paintCopy changes the painter's matrix: the path is mapped to pixels here,
    // and the clip then stays put while each copy sets its own matrix.
    painter.setClipPath(toQTransform(t).map(m_area.path));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The copies are drawn under the view's transformation: a cosmetic pen keeps 2 pixels.
    QPen pen = Tqn::previewPen(Tqn::PreviewPen::Shape);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect area = view->drawingArea();
    Tqn::BoundingBox2D visible;
    for (const QPointF corner :
        { QPointF(area.topLeft()), QPointF(area.topRight()), QPointF(area.bottomLeft()), QPointF(area.bottomRight()) })
        visible.extend(view->toWorld(corner));
    std::vector<Tqn::Transformation2D> copies;
    const Tqn::Transformation2D placement = patternTransform();
    if (m_pattern.shape.isRepeating()) {
        for (const PatternFillRegion& region : m_area.regions) {
            // Asking only for the visible part keeps the number of copies down when zoomed in.
            // buildFill asks for the whole box, so it can be refused where the preview is not.
            // Boxes apart in y give an inverted range, such as ymin 20 and ymax 10 for 0 to 10
            // against 20 to 30.
            const Tqn::BoundingBox2D r { std::max(region.box.xmin, visible.xmin),
                std::max(region.box.ymin, visible.ymin), std::min(region.box.xmax, visible.xmax),
                std::min(region.box.ymax, visible.ymax) };
            if (region.box.isEmpty() || r.isEmpty() || r.ymin > r.ymax)
                continue;
            // A refused grid shows nothing; confirming says why.
            PatternCopyGrid grid = patternCopyTransforms(m_pattern.shape, placement, r);
            copies.insert(copies.end(), grid.transforms.begin(), grid.transforms.end());
        }
    }
    else {
        copies.push_back(placement);
    }
    for (const Tqn::Transformation2D& copy : copies)
        paintCopy(painter, t, copy);
    if (!m_patternPoints.empty()) {
        // The painter still holds the last copy's matrix, while the sketch painter maps through t
        // itself. Without the reset the dots would be transformed twice.
        painter.resetTransform();
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter dots(target, t);
        Tqn::setPreviewPen(dots);
        for (const Tqn::Transformation2D& copy : copies) {
            for (const Tqn::Point2D p : m_patternPoints) {
                const Tqn::Point2D at = copy.apply(p);
                dots.drawLineSegment(Tqn::VariantCurve2D::line(at, at));
            }
        }
    }
    painter.restore();
}

PatternState::Fill PatternState::buildFill(const std::vector<std::shared_ptr<Tqn::SketchContour>>& existing) const
{
    Fill fill;
    Tqn::IndexedName name { 1, m_pattern.name, ' ', false };
    for (const Tqn::SketchContourPtr& contour : existing) {
        if (contour)
            raiseIndexPast(name, contour->name());
    }
    const Tqn::Transformation2D placement = patternTransform();
    const bool repeating = m_pattern.shape.isRepeating();
    for (const PatternFillRegion& region : m_area.regions) {
        Tqn::Sketch scratch;
        if (repeating) {
            PatternCopyGrid grid = patternCopyTransforms(m_pattern.shape, placement, region.box);
            if (grid.isRefused()) {
                // Drops the contours of earlier regions too, so a refusal does not leave half a
                // fill.
                fill.contours.clear();
                fill.refusal = grid.refusal;
                return fill;
            }
            for (const Tqn::Transformation2D& copy : grid.transforms) {
                for (const Tqn::CompositeCurve2D& chain : m_pattern.shape.curves) {
                    if (!chain.isEmpty())
                        scratch.addContour(std::string(), chain.transformed(copy));
                }
            }
            scratch.mergeContours();
            for (Tqn::SketchContourPtr& contour : scratch.contours) {
                if (std::optional<Tqn::SketchContour> simpler = contour->simplify([](int32_t) { return true; }))
                    contour = std::make_shared<Tqn::SketchContour>(std::move(*simpler));
            }
        }
        else {
            for (const Tqn::CompositeCurve2D& chain : m_pattern.shape.curves) {
                if (!chain.isEmpty())
                    scratch.addContour(std::string(), chain.transformed(placement));
            }
        }
        // k marks the end of the pattern's contours. The region's chains go behind them as
        // cutters, each keyed in perimeter by the index it is about to get: with 5 pattern
        // contours and 2 chains the keys are 5 and 6, and resize(5) drops both again. This needs
        // intersect to keep the order and number of contours.
        const size_t k = scratch.contours.size();
        Tqn::Sketch::ElementList perimeter;
        for (const Tqn::CompositeCurve2D& chain : region.chains) {
            if (chain.isEmpty())
                continue;
            for (size_t e = 0; e < chain.size(); ++e)
                perimeter[scratch.contours.size()].insert(e);
            scratch.addContour(std::string(), chain);
        }
        scratch.intersect(perimeter, false);
        scratch.contours.resize(k);
        const std::string regionName = name.text();
        // Feeding the name back moves the index on, so the pieces of one region share a name and
        // the next region gets a new one, even if this one keeps no piece.
        raiseIndexPast(name, regionName);
        // After the cuts no curve should cross the region's outline any more, so its midpoint can
        // decide for the whole curve.
        for (const Tqn::SketchContourPtr& contour : scratch.contours) {
            const auto& curves = contour->curve().curves();
            for (Tqn::SketchContour& piece : contour->filterChains([&region, &curves](int32_t e) {
                     return region.containsCurveMidpoint(curves[static_cast<size_t>(e)]);
                 })) {
                piece.setName(regionName);
                fill.contours.push_back(std::move(piece));
            }
        }
    }
    return fill;
}

bool PatternState::commit()
{
    const Tqn::Sketch* current = sketch();
    if (current == nullptr)
        return true;
    Fill fill;
    {
        Tqn::WaitCursorGuard wait;
        fill = buildFill(current->contours);
    }
    if (!fill.refusal.isEmpty()) {
        showToolInstruction(fill.refusal);
        return false;
    }
    Tqn::Sketch copy = *current;
    DrawingWidget& widget = *drawingWidget();
    // The new contours become the element selection; cutouts and features stay selected.
    Tqn::NestedSelection<2> made;
    Tqn::Sketch::ElementList listed;
    for (Tqn::SketchContour& contour : fill.contours) {
        // The size before the append is the new contour's index. The elements are listed before
        // the contour is moved from, and existing contours keep their indices.
        const size_t n = copy.contours.size();
        made.setItem(true, static_cast<int32_t>(n));
        for (size_t e = 0; e < contour.size(); ++e)
            listed[n].insert(e);
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(contour)));
    }
    Tqn::WaitCursorGuard wait;
    SketchCommit edit = SketchCommit::edit(std::move(copy), listed, true);
    edit.contours = std::move(made);
    widget.commitSketch(std::move(edit));
    return true;
}

} // namespace DrawingModule
