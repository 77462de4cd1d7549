/*
 * Paints a nesting's slabs, pieces, cutting areas and designs through a QPainter. Curves become
 * stroke runs in the shape's own plane, chorded for one scale, and a cache per thread keeps them
 * between paints. A draw call composes the placement with the view, leaves out what the clip
 * hides, finds or builds the strokes, then fills and strokes. Many cutting areas in view at once
 * are painted by several threads on separate pictures, which the calling thread lays down in
 * order. The free functions at the end give colours, bounds, a drawing interface for reports and
 * the thumbnail.
 */
#include "workshop/nest/NestingPainter.h"

#include <cmath>

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include "base/xml/XmlParallel.h"
#include "sketch/ArcStepper.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/slabs/SlabPainter.h"

namespace NestingModule {

namespace {

using SlabInventoryModule::toQTransform;

uint32_t argbOf(const QColor& c)
{
    return static_cast<uint32_t>(c.rgba());
}

} // namespace

// Each thread gets a cache of its own, which lives until the thread ends, so nothing here takes a
// lock. A reference to it must not be handed to another thread.
NestingPaintCache& NestingPaintCache::forThisThread()
{
    thread_local NestingPaintCache cache;
    return cache;
}

NestingPaintCache::NestingPaintCache() = default;
NestingPaintCache::~NestingPaintCache() = default;

namespace {

// Counted in paints, not in time: an entry last used in paint 10 is still there in paint 74 (10 +
// 64 < 74 is false) and goes at the start of paint 75.
constexpr uint64_t kKeptPaints = 64;

// Exactly the same value: a pen or a scale either matches or is made again.
bool same(double a, double b)
{
    return !(a < b) && !(b < a);
}

} // namespace

// Runs once for each NestingPainter made with a cache, so a paint is the life of one painter. It
// must come before find and store, which stamp entries with the current count. Entries are aged
// out here and not during drawing, so strokes just handed out are not dropped under their user.
void NestingPaintCache::beginPaint()
{
    ++m_paint;
    std::erase_if(m_entries, [this](const auto& entry) { return entry.second.lastPaint + kKeptPaints < m_paint; });
}

// A hit needs the same scale as well as the same key, because the chords of arcs were chosen for
// that scale. Panning leaves the scale alone and reuses the strokes; zooming misses, and store
// then replaces the old entry. A hit also renews the entry's age.
const NestingPaintCache::Entry* NestingPaintCache::find(const void* key, double scale)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || !same(found->second.scale, scale))
        return nullptr;
    found->second.lastPaint = m_paint;
    return &found->second;
}

// There is one entry per key, whatever the scale: storing a shape at a second scale overwrites its
// strokes for the first, also for whoever still holds a reference to them.
const NestingPaintCache::Entry& NestingPaintCache::store(const void* key, Entry entry)
{
    entry.lastPaint = m_paint;
    Entry& stored = m_entries[key];
    stored = std::move(entry);
    return stored;
}

namespace {

using Run = NestingPaintCache::Run;

// Chords stand this far off an arc, in device units, as the sketch painter draws them.
constexpr double kChordTolerance = 0.25;

// Adds a curve of the piece's plane (placed by where) to the runs as the sketch painter
// would draw it: a segment too short to see as a cross, an arc as chords for the scale.
void addCurve(
    std::vector<Run>& runs, const Tqn::VariantCurve2D& curve, const Tqn::Transformation2D& where, double scale)
{
    // The caller must have pushed a run with the right pen first; back() on an empty list is
    // undefined.
    Run& run = runs.back();
    if (curve.isLine()) {
        const Tqn::Point2D a = where.apply(curve.start);
        // Crosses are kept as bare points and not as path lines, because their arms have a fixed
        // size on the device and must not grow with the scale.
        if (Tqn::coincide(curve.start, curve.second)) {
            run.crosses.push_back(a);
            return;
        }
        const Tqn::Point2D b = where.apply(curve.second);
        run.path.moveTo(a.x, a.y);
        run.path.lineTo(b.x, b.y);
        return;
    }
    const Tqn::VariantCurve2D placed = curve.transformed(where);
    // Written as a negation so that a NaN scale is turned away too. A zero scale would make the
    // tolerance below a division by zero.
    if (!placed.isFinite() || !(scale > 0.0))
        return;
    // The tolerance is turned from device units into the plane's units: at scale 2 it is 0.25 / 2
    // = 0.125, which is 0.25 again once painted. The curve is placed before it is stepped, so a
    // scaling in its own placement is taken into account.
    Tqn::ArcStepper stepper = Tqn::ArcStepper::forTolerance(placed, kChordTolerance / scale);
    run.path.moveTo(placed.start.x, placed.start.y);
    for (int i = 0; i < stepper.count; ++i) {
        const Tqn::Point2D p = stepper.next();
        run.path.lineTo(p.x, p.y);
    }
    // The last chord goes to the curve's own end point, so rounding gathered over the steps opens
    // no gap to the next curve.
    const Tqn::Point2D end = placed.endPoint();
    run.path.lineTo(end.x, end.y);
}

// Leaves toolCut out of the comparison: the runs of a piece, the ones compared here, are all made
// with it false.
bool samePen(const Run& run, uint32_t argb, double width, const std::vector<double>& dashes)
{
    return run.argb == argb && same(run.width, width) && run.dashPattern == dashes;
}

// Neighbouring curves with the same pen share a run, also across contours, while a pen that comes
// back later starts a new one: red, red, black, red gives three runs. This saves pen changes and
// still paints in the order of the curves. A curve without display info gets a solid black pen of
// width 1.
void addContour(
    std::vector<Run>& runs, const Tqn::SketchContour& contour, const Tqn::Transformation2D& where, double scale)
{
    const auto& curves = contour.curve().curves();
    static const std::vector<double> solid;
    for (size_t i = 0; i < curves.size(); ++i) {
        const Tqn::SketchContour::DisplayInfoPtr info
            = i < contour.displayInfos().size() ? contour.displayInfo(i) : nullptr;
        const uint32_t argb = info ? info->color : 0xFF000000u;
        const double width = info ? info->lineWidth : 1.0;
        const std::vector<double>& dashes = info ? info->dashPattern : solid;
        if (runs.empty() || !samePen(runs.back(), argb, width, dashes))
            runs.push_back(Run { argb, width, dashes, false, {}, {} });
        addCurve(runs, curves[i], where, scale);
    }
}

// The strokes stay in the piece's plane, with the cutouts already moved to their place in it. The
// piece's own placement is left out, so one entry serves wherever the piece lies, as long as the
// scale is the same.
NestingPaintCache::Entry shapeStrokes(const Tqn::NestingItemShape& shape, double scale)
{
    NestingPaintCache::Entry entry;
    entry.scale = scale;
    for (const Tqn::SketchContourPtr& contour : shape.sketch().contours)
        addContour(entry.runs, *contour, {}, scale);
    for (const auto& cutout : shape.sketch().cutouts) {
        for (const Tqn::SketchContour& contour : *cutout->contours)
            addContour(entry.runs, contour, cutout->transformation, scale);
    }
    return entry;
}

NestingPaintCache::Entry areaStrokes(const Tqn::NestingCuttingArea& area, double scale)
{
    NestingPaintCache::Entry entry;
    entry.scale = scale;
    for (const Tqn::NestingCut& cut : area.cuts()) {
        if (cut.outline == Tqn::NestingCut::Outline::None)
            continue;
        const bool toolCut = area.effectiveTool(cut).kind() != Tqn::CuttingTool::Kind::None;
        // Runs are split by toolCut because paintArea picks one colour per run. The black given
        // here is never painted; paintArea passes its own colour to strokeRun.
        if (entry.runs.empty() || entry.runs.back().toolCut != toolCut)
            entry.runs.push_back(Run { 0xFF000000u, 1.0, {}, toolCut, {}, {} });
        addCurve(entry.runs, cut.centreLine, {}, scale);
    }
    return entry;
}

} // namespace

NestingPainter::NestingPainter(QPainter& p, const Tqn::Transformation2D& view)
    : NestingPainter(p, view, &NestingPaintCache::forThisThread())
{
}

// With a null cache strokes are built for each call and nothing is kept. The paint target base has
// to be constructed before the sketch painter, which is handed its surface.
NestingPainter::NestingPainter(QPainter& p, const Tqn::Transformation2D& view, NestingPaintCache* cache)
    : detail::NestingPaintTarget(p)
    , Tqn::SketchPainter(surface, view)
    , m_cache(cache)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (m_cache != nullptr)
        m_cache->beginPaint();
    // Only a clip in the coordinates the pieces are placed in can tell what stays unseen.
    if (p.hasClipping() && p.worldTransform().isIdentity())
        m_visible = p.clipBoundingRect();
}

NestingPainter::~NestingPainter() = default;

// Answers false only when the placed box is known to lie out of sight; without a usable clip or
// box the shape is drawn. With the visible area starting at x = 100, a box ending at 84 is still
// drawn and one ending at 83 is not.
bool NestingPainter::mayShow(const Tqn::BoundingBox2D& box, const Tqn::Transformation2D& composed) const
{
    if (m_visible.isEmpty() || box.isEmpty())
        return true;
    const Tqn::BoundingBox2D placed = box.transformed(composed);
    if (placed.isEmpty())
        return true;
    // Wide pens and crosses reach a few pixels beyond the curves.
    constexpr double kReach = 16.0;
    return placed.xmax >= m_visible.left() - kReach && placed.xmin <= m_visible.right() + kReach
        && placed.ymax >= m_visible.top() - kReach && placed.ymin <= m_visible.bottom() + kReach;
}

void NestingPainter::drawSlab(const Tqn::NestingSlab& slab)
{
    if (!slab.slab)
        return;
    // Transformations apply from right to left: first the slab's place in the nesting, then the
    // view.
    const Tqn::Transformation2D placed = transformation() * Tqn::Transformation2D::translation(slab.translation);
    painter().setRenderHint(QPainter::Antialiasing, true);
    SlabInventoryModule::SlabPainter(painter(), placed).drawSlab(*slab.slab);
}

void NestingPainter::strokeRun(const NestingPaintCache::Run& run, uint32_t argb, const Tqn::Transformation2D& composed)
{
    // The pen the sketch painter would set, kept at its width in device pixels whatever the
    // placement does to the path.
    setupPen(argb, run.width, run.dashPattern);
    QPen pen = painter().pen();
    if (!run.path.isEmpty()) {
        QPen cosmetic = pen;
        // The path is stroked under the full placement, which would scale the pen as well; a
        // cosmetic pen keeps its width in device pixels. That is what lets cached paths in the
        // shape's plane be stroked directly.
        cosmetic.setCosmetic(true);
        painter().setTransform(toQTransform(composed));
        painter().strokePath(run.path, cosmetic);
        // This leaves the identity, not whatever transform was set before. The crosses below rely
        // on it, as their points are already in device coordinates.
        painter().resetTransform();
    }
    // Half the cross's size, in device units: with a line width factor of 1, a point at (10, 10)
    // gets arms from (7, 7) to (13, 13) and from (7, 13) to (13, 7).
    const double h = 3.0 * lineWidthFactor();
    for (const Tqn::Point2D& at : run.crosses) {
        const Tqn::Point2D c = composed.apply(at);
        const Tqn::Point2D a[2] = { c + Tqn::Point2D { -h, -h }, c + Tqn::Point2D { h, h } };
        const Tqn::Point2D b[2] = { c + Tqn::Point2D { -h, h }, c + Tqn::Point2D { h, -h } };
        surface.drawPolyline(a);
        surface.drawPolyline(b);
    }
}

void NestingPainter::paintItem(const Tqn::NestingItemShape& shape, const NestingPaintCache::Entry& strokes,
    const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D composed = transformation() * placement;
    // A fully transparent fill means no fill. The fill goes down before the strokes, which would
    // otherwise be half covered by it.
    if (fill.alpha() != 0) {
        painter().setTransform(toQTransform(composed));
        painter().fillPath(shape.outline(), QBrush(fill));
        painter().resetTransform();
    }
    for (const NestingPaintCache::Run& run : strokes.runs)
        strokeRun(run, run.argb, composed);
}

void NestingPainter::paintArea(const QPainterPath& outline, const std::vector<NestingPaintCache::Run>& runs,
    const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D composed = transformation() * placement;
    if (fill.alpha() != 0) {
        painter().setTransform(toQTransform(composed));
        painter().fillPath(outline, QBrush(fill));
        painter().resetTransform();
    }
    for (const NestingPaintCache::Run& run : runs) {
        // White shows up only against a fill, so it is used for tool cuts on a filled area; other
        // cuts, and every cut of an unfilled area, take the cutting area colour.
        const bool grey = fill.alpha() == 0 || !run.toolCut;
        strokeRun(run, grey ? argbOf(kCutAreaColour) : argbOf(Qt::white), composed);
    }
}

// Taken by reference, the shape has no owning handle to keep with an entry, so the cache is passed
// by and the strokes are built anew on each call.
void NestingPainter::drawItem(
    const Tqn::NestingItemShape& shape, const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D composed = transformation() * placement;
    if (!mayShow(shape.boundingBox(), composed))
        return;
    paintItem(shape, shapeStrokes(shape, std::hypot(composed.m00, composed.m01)), placement, fill);
}

void NestingPainter::drawItem(
    const Tqn::NestingItemShapePtr& shape, const Tqn::Transformation2D& placement, const QColor& fill)
{
    if (!shape)
        return;
    if (m_cache == nullptr) {
        drawItem(*shape, placement, fill);
        return;
    }
    const Tqn::Transformation2D composed = transformation() * placement;
    // Tested before the cache is asked, so a piece out of sight costs no strokes. Its entry is not
    // renewed either and ages out if the piece stays hidden.
    if (!mayShow(shape->boundingBox(), composed))
        return;
    // The length of one matrix row is the scale whatever the rotation: scale 2 turned by 30
    // degrees has entries of size 1.732 and 1, and their hypotenuse is 2. It assumes the same
    // scale in both directions.
    const double s = std::hypot(composed.m00, composed.m01);
    const NestingPaintCache::Entry* strokes = m_cache->find(shape.get(), s);
    if (strokes == nullptr) {
        NestingPaintCache::Entry made = shapeStrokes(*shape, s);
        // The key is a bare address, which identifies the shape only while it lives, so the handle
        // is stored along with the strokes.
        made.source = shape;
        strokes = &m_cache->store(shape.get(), std::move(made));
    }
    paintItem(*shape, *strokes, placement, fill);
}

void NestingPainter::drawCuttingArea(
    const Tqn::NestingCuttingArea& area, const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D composed = transformation() * placement;
    if (!mayShow(area.boundingBox(), composed))
        return;
    paintArea(area.outline(), areaStrokes(area, std::hypot(composed.m00, composed.m01)).runs, placement, fill);
}

void NestingPainter::drawCuttingArea(
    const Tqn::NestingCuttingAreaPtr& area, const Tqn::Transformation2D& placement, const QColor& fill)
{
    // Items without a cutting area come through here from drawCuttingAreas, which does not test
    // for them on its one by one route.
    if (!area)
        return;
    if (m_cache == nullptr) {
        drawCuttingArea(*area, placement, fill);
        return;
    }
    const Tqn::Transformation2D composed = transformation() * placement;
    if (!mayShow(area->boundingBox(), composed))
        return;
    const double s = std::hypot(composed.m00, composed.m01);
    const NestingPaintCache::Entry* strokes = m_cache->find(area.get(), s);
    if (strokes == nullptr) {
        NestingPaintCache::Entry made = areaStrokes(*area, s);
        made.source = area;
        strokes = &m_cache->store(area.get(), std::move(made));
    }
    paintArea(area->outline(), strokes->runs, placement, fill);
}

// The area must not be null. The result refers either into the cache or to scratch, so scratch has
// to outlive its use, and the caller copies the runs out before asking for the next area.
const NestingPaintCache::Entry& NestingPainter::areaEntry(
    const Tqn::NestingCuttingAreaPtr& area, double s, NestingPaintCache::Entry& scratch)
{
    if (m_cache != nullptr) {
        if (const NestingPaintCache::Entry* found = m_cache->find(area.get(), s))
            return *found;
        NestingPaintCache::Entry made = areaStrokes(*area, s);
        made.source = area;
        return m_cache->store(area.get(), std::move(made));
    }
    scratch = areaStrokes(*area, s);
    return scratch;
}

namespace {

// A path of its own, sharing nothing with the one copied: Qt's paths make their drawable
// form on first use, which two threads must not do to one path at once.
QPainterPath ownCopy(const QPainterPath& path)
{
    QPainterPath copy;
    // addPath brings over the elements but not the fill rule, so it is set separately; otherwise
    // holes could come out filled.
    copy.setFillRule(path.fillRule());
    copy.addPath(path);
    return copy;
}

// Below this many areas one thread paints them all.
constexpr size_t kTiledFrom = 32;

} // namespace

// Works in steps: collect the visible areas, copy their strokes on this thread, paint the pictures
// in parallel, lay them down. Without a clip, at a fractional pixel ratio such as 1.5, or with
// another composition mode, it paints the areas one after the other instead.
void NestingPainter::drawCuttingAreas(const Tqn::Nesting& nesting, const QColor& fill)
{
    QPainter& p = painter();
    const qreal ratio = p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0;
    // A whole number of device pixels per pixel keeps every picture on the device's grid.
    const bool tiling = !m_visible.isEmpty() && p.worldTransform().isIdentity() && ratio >= 1.0
        && std::fabs(ratio - std::round(ratio)) < 1e-9 && p.compositionMode() == QPainter::CompositionMode_SourceOver;
    // Each area is painted on a picture of its own, whole pixels off its place, by as many
    // threads as there are to spare; laid down in order they give what painting one after
    // the other gives, but for the rounding of the pictures' colours.
    struct Tile {
        QRect rect;
        Tqn::Transformation2D placement;
        const Tqn::NestingCuttingAreaPtr* area;
        double scale;
        std::vector<NestingPaintCache::Run> runs;
        QImage image;
    };
    std::vector<Tile> tiles;
    if (tiling) {
        const QRect visible = m_visible.toAlignedRect();
        for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
            if (!item->cuttingArea)
                continue;
            const Tqn::Transformation2D composed = transformation() * item->transformation;
            const Tqn::BoundingBox2D box = item->cuttingArea->boundingBox().transformed(composed);
            if (box.isEmpty() || !std::isfinite(box.width()) || !std::isfinite(box.height()))
                continue;
            constexpr int kReach = 4;
            // Rounded outwards to whole pixels, then widened for pens and antialiasing: a box from
            // 10.2 to 20.7 becomes 10 to 21, then 6 to 25. Cutting it to the visible part bounds
            // the picture's size however far the view is zoomed in.
            const QRect rect = QRectF(QPointF(box.xmin, box.ymin), QPointF(box.xmax, box.ymax))
                                   .toAlignedRect()
                                   .adjusted(-kReach, -kReach, kReach, kReach)
                                   .intersected(visible);
            if (rect.isEmpty())
                continue;
            // The tile points at the nesting's own handle, so the nesting must not change until
            // the pictures are painted.
            tiles.push_back(
                { rect, item->transformation, &item->cuttingArea, std::hypot(composed.m00, composed.m01), {}, {} });
        }
    }
    // The count is of areas in view: a nesting of 100 with 31 visible is painted directly.
    if (!tiling || tiles.size() < kTiledFrom || Tqn::xmlReadThreadCount(tiles.size(), kTiledFrom / 4) <= 1) {
        for (const Tqn::Nesting::ItemHolder& item : nesting.items)
            drawCuttingArea(item->cuttingArea, item->transformation, fill);
        return;
    }
    // Only now that the tiles are painted apart: the workers get strokes of their own.
    for (Tile& tile : tiles) {
        NestingPaintCache::Entry scratch;
        // Done on the calling thread because the cache belongs to it. Copying the runs still
        // shares the path data with the cached entry, hence the separate copy of each path.
        tile.runs = areaEntry(*tile.area, tile.scale, scratch).runs;
        for (NestingPaintCache::Run& run : tile.runs)
            run.path = ownCopy(run.path);
    }
    const Tqn::Transformation2D view = transformation();
    // Each call writes to its own tile and reads the rest, so no lock is needed. The tile list
    // must not grow or shrink while this runs.
    Tqn::xmlReadEntriesInParallel(tiles.size(), kTiledFrom / 4, [&tiles, &view, ratio, &fill](size_t i) {
        Tile& tile = tiles[i];
        // Sized in device pixels: a tile of 19 by 19 at ratio 2 gets 38 by 38. If the picture
        // cannot be allocated the tile keeps a null image.
        QImage image(tile.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is moved out; an image must not be
            // moved while a painter is active on it.
            QPainter on(&image);
            // The view first, then back by the tile's corner: for a tile at (100, 50), what the
            // view puts at (110, 60) lands at (10, 10). The shift is whole pixels, so edges are
            // antialiased as they would be in place.
            const Tqn::Transformation2D shifted
                = Tqn::Transformation2D::translation({ -double(tile.rect.x()), -double(tile.rect.y()) }) * view;
            NestingPainter tilePainter(on, shifted, nullptr);
            // The outline is made once, by whichever thread asks first.
            tilePainter.paintArea(ownCopy((*tile.area)->outline()), tile.runs, tile.placement, fill);
        }
        tile.image = std::move(image);
    });
    for (const Tile& tile : tiles)
        p.drawImage(QPointF(tile.rect.topLeft()), tile.image);
}

// Shows the design's pieces where they belong in the design, each filled with the part of the
// slab's picture it is cut from. A piece without a slab, without a slab picture, or with a
// placement that cannot be inverted is filled grey. An index out of range draws nothing.
void NestingPainter::drawDesign(const Tqn::Nesting& nesting, int32_t designIndex)
{
    if (designIndex < 0 || static_cast<size_t>(designIndex) >= nesting.designs.size())
        return;
    const Tqn::NestingDesign& design = *nesting.designs[static_cast<size_t>(designIndex)];
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    const QBrush grey(kNoSlabColour);
    for (const Tqn::Nesting::ItemHolder& holder : nesting.items) {
        const Tqn::NestingItem& item = *holder;
        if (!design.lists(item.file) || !item.shape)
            continue;
        const Tqn::Transformation2D placed = transformation() * item.designTransformation();
        p.setTransform(toQTransform(placed));
        const QPainterPath& outline = item.shape->outline();
        const Tqn::Slab* slab = nullptr;
        Tqn::Point2D slabTranslation;
        if (item.slabIndex >= 0 && static_cast<size_t>(item.slabIndex) < nesting.slabs.size()) {
            const Tqn::NestingSlab& placedSlab = *nesting.slabs[static_cast<size_t>(item.slabIndex)];
            if (placedSlab.slab && SlabInventoryModule::slabHasImage(*placedSlab.slab)) {
                slab = placedSlab.slab.get();
                slabTranslation = placedSlab.translation;
            }
        }
        const std::optional<Tqn::Transformation2D> back = item.transformation.tryInverse();
        if (slab == nullptr || !back) {
            p.fillPath(outline, grey);
            continue;
        }
        // Saved for each piece because the clip set below would otherwise also cut the pieces that
        // follow. The fill laid first shows wherever the picture does not reach.
        p.save();
        p.fillPath(outline, QBrush(kPastPictureColour));
        p.setClipPath(outline, Qt::IntersectClip);
        // The slab where it lies under the piece: back from the nesting plane to the piece,
        // then the slab's own place.
        p.setTransform(toQTransform(placed * *back * Tqn::Transformation2D::translation(slabTranslation)));
        const Tqn::PatternContour& picture = slab->image;
        if (picture.isRepeating) {
            QBrush tiles(*picture.picture);
            tiles.setTransform(picture.transformation);
            p.fillPath(slab->contour.path(), tiles);
        }
        else {
            // Set while the slab's plane is still the current one; after the next line the same
            // contour would be read in picture pixels.
            p.setClipPath(picture.contour.path(), Qt::IntersectClip);
            // QTransform products apply from left to right, the opposite of Transformation2D:
            // picture to slab first, then slab to device.
            p.setTransform(picture.transformation * p.transform());
            p.drawImage(QPointF(0, 0), *picture.picture);
        }
        p.restore();
    }
}

// The item must be a valid index. The overlap lists may be shorter than the item list; an item
// beyond their end counts as not overlapping. Lying on a slab without a conflict gives green, any
// conflict red.
QColor itemFillColour(const Tqn::Nesting& nesting, size_t item, double opacity)
{
    QColor colour = kNoSlabColour;
    if (nesting.items[item]->slabIndex >= 0) {
        const bool overlaps = item < nesting.overlappedItems.size() && !nesting.overlappedItems[item].empty();
        const bool outside = item < nesting.overlappedSlabs.size() && nesting.overlappedSlabs[item];
        colour = overlaps || outside ? QColor(Qt::red) : QColor(Qt::green);
    }
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

// The width is in the view's plane, for a painter that carries the view transform: at scale 0.5 it
// is 30, which shows as 15. A scale of zero or one that is not finite falls back to 15 undivided.
QPen highlightPen(const Tqn::Transformation2D& view)
{
    const double scale = std::hypot(view.m00, view.m01);
    QPen pen(QColor(255, 255, 0));
    pen.setWidthF(scale > 0.0 && std::isfinite(scale) ? 15.0 / scale : 15.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

Tqn::BoundingBox2D nestingBounds(const Tqn::Nesting& nesting, bool withCuttingAreas)
{
    Tqn::BoundingBox2D box;
    for (const Tqn::Nesting::SlabHolder& slab : nesting.slabs)
        box.extend(slab->boundingBox(true));
    for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
        // The piece's boxes are joined in its own plane and placed once. For a turned piece the
        // result is the box around a turned box, which can be larger than the piece needs.
        Tqn::BoundingBox2D own = item->shapeBox();
        if (withCuttingAreas)
            own.extend(item->cuttingBox());
        if (!own.isEmpty())
            box.extend(own.transformed(item->transformation));
    }
    return box;
}

namespace {

// Pieces on a printed slab: the Nest view's fill, light enough for the photograph to show.
constexpr double kReportFillOpacity = 0.35;

} // namespace

// One stateless object serves the whole program. Its painters get no cache: with one painter per
// call, a report of more than 64 pieces would count as that many paints and age out the strokes
// the views keep on the same thread.
const NestingPictureDrawing& nestingPictureDrawing()
{
    class Drawing final : public NestingPictureDrawing {
    public:
        void drawSlab(QPainter& p, const Tqn::Transformation2D& view, const Tqn::NestingSlab& slab) const override
        {
            NestingPainter(p, view, nullptr).drawSlab(slab);
        }
        void drawDesign(QPainter& p, const Tqn::Transformation2D& view, const Tqn::Nesting& nesting,
            int32_t designIndex) const override
        {
            NestingPainter(p, view, nullptr).drawDesign(nesting, designIndex);
        }
        // As the Nest view shows it, in the fill of where it lies, light enough for the
        // slab's photograph to show through on paper.
        void drawItem(
            QPainter& p, const Tqn::Transformation2D& view, const Tqn::Nesting& nesting, size_t item) const override
        {
            const Tqn::NestingItem& piece = *nesting.items[item];
            NestingPainter(p, view, nullptr)
                .drawItem(piece.shape, piece.transformation, itemFillColour(nesting, item, kReportFillOpacity));
        }
    };
    static const Drawing drawing;
    return drawing;
}

QImage makeNestingThumbnail(const Tqn::Nesting& nesting)
{
    QImage image(kNestingThumbnailSize, kNestingThumbnailSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The cutting areas count towards the bounds although only slabs and pieces are drawn, so the
    // picture keeps room around the pieces for them.
    const Tqn::BoundingBox2D bounds = nestingBounds(nesting, true);
    // A single point has nothing to fit: scaling it up would divide by its size.
    if (bounds.isEmpty() || (bounds.width() <= 0.0 && bounds.height() <= 0.0))
        return image;
    const Tqn::Transformation2D view
        = Tqn::fitToViewTransformation(kNestingThumbnailSize, kNestingThumbnailSize, bounds, 5);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(QGuiApplication::font());
    NestingPainter painter(p, view);
    for (const Tqn::Nesting::SlabHolder& slab : nesting.slabs)
        painter.drawSlab(*slab);
    for (const Tqn::Nesting::ItemHolder& item : nesting.items) {
        // Passed by reference to stay out of the thread's cache: an entry made at thumbnail scale
        // would replace the one the view holds for the same shape.
        if (item->shape)
            painter.drawItem(*item->shape, item->transformation, QColor(0xc0, 0xc0, 0xc0));
    }
    return image;
}

} // namespace NestingModule
