/*
 * Derives what a nesting needs to know about a piece: which points lie in it, its outline and box,
 * the cuts along its contours, and where pieces and slabs lie. One walk over the sketch's closed
 * chains serves both the point tests and the outline, so they agree on what bounds the piece. When
 * a cutting area's cuts change, its box is recomputed at once and its painter path is rebuilt on
 * the next request.
 */
#include <cmath>

#include "sketch/Distance2D.h"
#include "sketch/RayCrossing.h"
#include "workshop/nesting/model/NestPaths.h"
#include "workshop/nesting/model/NestingRecords.h"

namespace Tqn {

namespace {

// A chain counts as closed when its ends meet and it has length; so does a probe's offset.
constexpr double kMinChainLength = 0.001;
constexpr double kProbeOffset = 0.002;

bool isOutlineChain(const CompositeCurve2D& chain)
{
    return !chain.isEmpty() && chain.totalLength() > kMinChainLength
        && coincide(chain.curves().back().endPoint(), chain.curves().front().start);
}

} // namespace

bool hasProfile(const SketchContour& contour)
{
    for (size_t i = 0; i < contour.size(); ++i) {
        if (contour.profile(i))
            return true;
    }
    return false;
}

// A null transformation means that the chain is already in the sketch's coordinates; otherwise the
// visitor has to apply it. The pointers refer into the sketch.
void forEachOutlineChain(
    const Sketch& sketch, const std::function<void(const CompositeCurve2D&, const Transformation2D*)>& visit)
{
    for (const SketchContourPtr& c : sketch.contours) {
        if (c && isOutlineChain(c->curve()))
            visit(c->curve(), nullptr);
    }
    for (const CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& c : *cutout->contours) {
            if (hasProfile(c) && isOutlineChain(c.curve()))
                visit(c.curve(), &cutout->transformation);
        }
    }
}

bool sketchContainsPoint(const Sketch& sketch, Point2D p)
{
    RayCrossing ray(p);
    forEachOutlineChain(sketch, [&ray](const CompositeCurve2D& chain, const Transformation2D* t) {
        if (t != nullptr)
            ray.addChain(chain, *t);
        else
            ray.addChain(chain);
    });
    return ray.inside;
}

NestingItemShape::NestingItemShape(std::string name, Sketch sketch, std::optional<NestingSolidInfo> solid)
    : m_name(std::move(name))
    , m_sketch(std::move(sketch))
    , m_solid(solid)
{
    forEachOutlineChain(m_sketch, [this](const CompositeCurve2D& chain, const Transformation2D* t) {
        addChainToPath(m_outline, t != nullptr ? chain.transformed(*t) : chain, true);
    });
    // The box takes in open contours too, and below also cutout contours without a profile, so it
    // can be larger than the outline.
    for (const SketchContourPtr& c : m_sketch.contours) {
        if (!c)
            continue;
        const BoundingBox2D box = c->boundingBox();
        if (!box.isEmpty())
            m_box.extend(box);
    }
    for (const CutoutPtr& cutout : m_sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& c : *cutout->contours) {
            // Each curve is transformed before it is boxed, since turning a finished box would
            // enlarge it: a line from (0, 0) to (10, 10) turned by 45 degrees is 14.14 high and
            // has no width, while its turned box would be 14.14 both ways.
            for (const VariantCurve2D& curve : c.curve().curves())
                m_box.extend(curve.transformed(cutout->transformation).boundingBox());
        }
    }
}

bool NestingItemShape::containsPoint(Point2D p) const
{
    return sketchContainsPoint(m_sketch, p);
}

bool NestingItemShape::onOutline(Point2D p) const
{
    bool on = false;
    forEachOutlineChain(m_sketch, [&](const CompositeCurve2D& chain, const Transformation2D* t) {
        // The walk cannot be ended early, so the remaining chains are skipped here once a curve is
        // near enough.
        if (on)
            return;
        for (const VariantCurve2D& c : chain.curves()) {
            if (pointCurveDistanceSquared(p, t != nullptr ? c.transformed(*t) : c) < kPointToleranceSquared) {
                on = true;
                return;
            }
        }
    });
    return on;
}

NestingCuttingArea::NestingCuttingArea(std::vector<NestingCut> cuts, CuttingOperationPtr defaultOperation)
    : m_cuts(std::move(cuts))
    , m_default(std::move(defaultOperation))
{
    refresh();
}

// Each contour yields a run of consecutive cuts, the first flagged kCutStartsContour; toSketch()
// relies on that order and flag.
NestingCuttingArea::NestingCuttingArea(
    const Sketch& sketch, double thickness, CuttingOperationPtr defaultOperation, const OperationLookup& lookup)
    : m_default(std::move(defaultOperation))
{
    const auto addChain = [&](const SketchContour& contour, const Transformation2D& t) {
        const CompositeCurve2D& chain = contour.curve();
        if (chain.isEmpty())
            return;
        const VariantCurve2D& first = chain.curves().front();
        const VariantCurve2D& last = chain.curves().back();
        bool reversed = false;
        if (isOutlineChain(chain)) {
            // Probe beside the first vertex on the side the chain turns to: whether the probe
            // lies in the piece tells on which side of the chain the material is.
            const Point2D u = first.tangentAtStart();
            const Point2D n = perpendicular(u);
            // The probe goes to the side the last curve is heading for, which is the wide side of
            // the corner. At a corner sharper than 90 degrees, a step square to u on the narrow
            // side would already leave the wedge between the curves.
            const bool turn = dot(last.tangentAtEnd(), n) >= 0.0;
            const Point2D probe = t.apply(first.start + n * (turn ? kProbeOffset : -kProbeOffset));
            // The chain is kept when the material is on the side of n and reversed when it is on
            // the other. With turn true and the probe outside the piece, the material is opposite
            // n, and false != true gives reversed.
            reversed = sketchContainsPoint(sketch, probe) != turn;
        }
        // A reversed chain keeps its curve order; each curve is flipped on its own, so that
        // toSketch() can flip each back in place.
        for (size_t i = 0; i < chain.size(); ++i) {
            CuttingOperationPtr operation = lookup ? lookup(contour.displayInfo(i)) : nullptr;
            const CuttingOperation* toolFrom = operation ? operation.get() : m_default.get();
            const CuttingTool tool = toolFrom != nullptr ? toolFrom->tool : CuttingTool::none();
            const VariantCurve2D& curve = chain.curve(i);
            const VariantCurve2D line = (reversed ? curve.reversed() : curve).transformed(t);
            NestingCut cut = makeCut(line, tool, thickness);
            // Stays null when the default tool was used, which is how setDefaultOperation() later
            // finds the cuts that follow the default.
            cut.operation = std::move(operation);
            cut.flags = (i == 0 ? kCutStartsContour : 0u) | (reversed ? kCutReversed : 0u);
            m_cuts.push_back(std::move(cut));
        }
    };
    for (const SketchContourPtr& c : sketch.contours) {
        if (c)
            addChain(*c, Transformation2D::identity());
    }
    for (const CutoutPtr& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const SketchContour& c : *cutout->contours) {
            if (hasProfile(c))
                addChain(c, cutout->transformation);
        }
    }
    refresh();
}

CuttingTool NestingCuttingArea::effectiveTool(const NestingCut& cut) const
{
    if (cut.operation)
        return cut.operation->tool;
    if (m_default)
        return m_default->tool;
    return CuttingTool::none();
}

// Every cut gets the operation as its own, so a later setDefaultOperation() passes them over
// unless it was null. Only the line and the flags survive; the kerf is built anew.
void NestingCuttingArea::setOperation(CuttingOperationPtr operation, double thickness)
{
    m_default = operation;
    const CuttingTool tool = operation ? operation->tool : CuttingTool::none();
    for (NestingCut& cut : m_cuts) {
        NestingCut rebuilt = makeCut(cut.line, tool, thickness);
        rebuilt.operation = operation;
        rebuilt.flags = cut.flags;
        cut = std::move(rebuilt);
    }
    refresh();
}

void NestingCuttingArea::setDefaultOperation(CuttingOperationPtr operation, double thickness)
{
    // Has to be set before the loop, because effectiveTool() reads it for the cuts without an
    // operation.
    m_default = std::move(operation);
    for (NestingCut& cut : m_cuts) {
        if (cut.operation)
            continue;
        NestingCut rebuilt = makeCut(cut.line, effectiveTool(cut), thickness);
        rebuilt.flags = cut.flags;
        cut = std::move(rebuilt);
    }
    refresh();
}

Sketch NestingCuttingArea::toSketch(const DisplayInfoForOperation& displayInfo) const
{
    Sketch sketch;
    SketchContour* current = nullptr;
    for (const NestingCut& cut : m_cuts) {
        if ((cut.flags & kCutStartsContour) != 0 || current == nullptr) {
            sketch.contours.push_back(std::make_shared<SketchContour>());
            current = sketch.contours.back().get();
        }
        const VariantCurve2D curve = (cut.flags & kCutReversed) != 0 ? cut.line.reversed() : cut.line;
        current->appendCurve(curve, displayInfo ? displayInfo(cut.operation) : nullptr);
    }
    return sketch;
}

NestingCuttingArea::NestingCuttingArea(const NestingCuttingArea& other)
    : m_cuts(other.m_cuts)
    , m_default(other.m_default)
    , m_box(other.m_box)
{
}

NestingCuttingArea& NestingCuttingArea::operator=(const NestingCuttingArea& other)
{
    if (this != &other) {
        m_cuts = other.m_cuts;
        m_default = other.m_default;
        m_box = other.m_box;
        // A std::once_flag can be neither copied nor reset, so a new cache replaces the old one
        // and the path is built from the new cuts when asked for.
        m_outline = std::make_unique<Outline>();
    }
    return *this;
}

const QPainterPath& NestingCuttingArea::outline() const
{
    // A moved-from area has none; it answers the empty path of no cuts.
    static const QPainterPath none;
    if (!m_outline)
        return none;
    std::call_once(m_outline->made, [this] {
        QPainterPath path;
        // With the odd-even rule, places where two kerfs overlap would come out as holes.
        path.setFillRule(Qt::WindingFill);
        for (const NestingCut& cut : m_cuts) {
            if (cut.outline == NestingCut::Outline::Kerf)
                path.addPath(cut.outlinePath());
        }
        m_outline->path = std::move(path);
    });
    return m_outline->path;
}

// Needed after every change of m_cuts: the box would otherwise be stale, and the used once flag
// would keep outline() on the old path.
void NestingCuttingArea::refresh()
{
    m_box = BoundingBox2D();
    for (const NestingCut& cut : m_cuts)
        m_box.extend(cut.boundingBox());
    m_outline = std::make_unique<Outline>();
}

bool NestingDesign::lists(const NestingInputFilePtr& file) const
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

Transformation2D NestingItem::designTransformation() const
{
    const Point2D c = shapeBox().centre();
    const double ca = std::cos(designRotationAngle);
    const double sa = std::sin(designRotationAngle);
    // A turn about the centre c of the shape's box, then the shift. For 90 degrees, c = (10, 5)
    // and no shift, the constants are 10 + 5 = 15 and 5 - 10 = -5, so the centre maps to (-5 + 15,
    // 10 - 5) = (10, 5).
    return { ca, -sa, (1.0 - ca) * c.x + sa * c.y + designTranslation.x, sa, ca,
        (1.0 - ca) * c.y - sa * c.x + designTranslation.y };
}

const BoundingBox2D& NestingItem::shapeBox() const
{
    static const BoundingBox2D none;
    return shape ? shape->boundingBox() : none;
}

const BoundingBox2D& NestingItem::cuttingBox() const
{
    static const BoundingBox2D none;
    return cuttingArea ? cuttingArea->boundingBox() : none;
}

Point2D NestingItem::centre() const
{
    return transformation.apply(shapeBox().centre());
}

BoundingBox2D NestingItem::placementBox() const
{
    BoundingBox2D box = shapeBox();
    box.extend(cuttingBox());
    return box;
}

BoundingBox2D NestingSlab::boundingBox(bool inNesting) const
{
    if (!slab)
        return {};
    BoundingBox2D box;
    if (slab->image.picture && !slab->image.picture->isNull() && !slab->image.contour.curve().isEmpty())
        box = slab->image.contour.boundingBox();
    else if (!slab->contour.boundingBox().isEmpty())
        box = slab->contour.boundingBox();
    else
        box = slab->workingArea.boundingBox();
    return inNesting ? box.transformed(Transformation2D::translation(translation)) : box;
}

BoundingBox2D NestingSlab::workingAreaBox() const
{
    if (!slab)
        return {};
    return slab->workingArea.boundingBox().transformed(Transformation2D::translation(translation));
}

void NestingSlab::setPosition(double x)
{
    // Asked for without the translation, since the old position must not enter the new one. A box
    // starting at (-50, 30) and put at x = 200 gets the translation (250, -30) and then starts at
    // (200, 0).
    const BoundingBox2D box = boundingBox(false);
    // A slab without a reference box has no extent to line up: it starts at x.
    translation = box.isEmpty() ? Point2D { x, 0.0 } : Point2D { x - box.xmin, -box.ymin };
}

} // namespace Tqn
