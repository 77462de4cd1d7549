#include "workshop/nest/NestingPainter.h"

#include <cmath>

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include "workshop/slabs/SlabPainter.h"

namespace NestingModule {

namespace {

using SlabInventoryModule::toQTransform;

uint32_t argbOf(const QColor& c)
{
    return static_cast<uint32_t>(c.rgba());
}

} // namespace

NestingPainter::NestingPainter(QPainter& p, const Tqn::Transformation2D& view)
    : detail::NestingPaintTarget(p)
    , Tqn::SketchPainter(surface, view)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

NestingPainter::~NestingPainter() = default;

void NestingPainter::drawSlab(const Tqn::NestingSlab& slab)
{
    if (!slab.slab)
        return;
    const Tqn::Transformation2D placed = transformation() * Tqn::Transformation2D::translation(slab.translation);
    painter().setRenderHint(QPainter::Antialiasing, true);
    SlabInventoryModule::SlabPainter(painter(), placed).drawSlab(*slab.slab);
}

void NestingPainter::drawItem(
    const Tqn::NestingItemShape& shape, const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D before = transformation();
    const Tqn::Transformation2D composed = before * placement;
    if (fill.alpha() != 0) {
        painter().setTransform(toQTransform(composed));
        painter().fillPath(shape.outline(), QBrush(fill));
        painter().resetTransform();
    }
    setTransformation(composed);
    for (const Tqn::SketchContourPtr& contour : shape.sketch().contours)
        paintContour(*contour);
    for (const auto& cutout : shape.sketch().cutouts) {
        for (const Tqn::SketchContour& contour : *cutout->contours)
            paintContour(contour, cutout->transformation);
    }
    setTransformation(before);
}

void NestingPainter::drawCuttingArea(
    const Tqn::NestingCuttingArea& area, const Tqn::Transformation2D& placement, const QColor& fill)
{
    const Tqn::Transformation2D before = transformation();
    const Tqn::Transformation2D composed = before * placement;
    if (fill.alpha() != 0) {
        painter().setTransform(toQTransform(composed));
        painter().fillPath(area.outline(), QBrush(fill));
        painter().resetTransform();
    }
    setTransformation(composed);
    for (const Tqn::NestingCut& cut : area.cuts()) {
        const bool grey = fill.alpha() == 0 || area.effectiveTool(cut).kind() == Tqn::CuttingTool::Kind::None;
        setupPen(grey ? argbOf(kCutAreaColour) : argbOf(Qt::white), 1.0, {});
        if (cut.outline != Tqn::NestingCut::Outline::None)
            drawCurve(cut.centreLine);
    }
    setTransformation(before);
}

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
            p.setClipPath(picture.contour.path(), Qt::IntersectClip);
            p.setTransform(picture.transformation * p.transform());
            p.drawImage(QPointF(0, 0), *picture.picture);
        }
        p.restore();
    }
}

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
        Tqn::BoundingBox2D own = item->shapeBox();
        if (withCuttingAreas)
            own.extend(item->cuttingBox());
        if (!own.isEmpty())
            box.extend(own.transformed(item->transformation));
    }
    return box;
}

QImage makeNestingThumbnail(const Tqn::Nesting& nesting)
{
    QImage image(kNestingThumbnailSize, kNestingThumbnailSize, QImage::Format_RGB32);
    image.fill(Qt::white);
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
        if (item->shape)
            painter.drawItem(*item->shape, item->transformation, QColor(0xc0, 0xc0, 0xc0));
    }
    return image;
}

} // namespace NestingModule
