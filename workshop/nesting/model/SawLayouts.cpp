/*
 * Builds one cutting drawing per slab of a nesting, and later tells in such a drawing which
 * contours are the slab's own parts and which are pieces. buildSawLayouts groups the items by slab
 * and hands each group to LayoutBuilder, which adds the slab's parts first and the pieces after
 * them. For a stored list, sawLayoutSlabs finds the slabs again by position, and sawLayoutContours
 * places a slab's parts anew and compares curves. Both directions must keep the same shift to the
 * working area's corner, or the parts are no longer recognised.
 */
#include "workshop/nesting/model/SawLayouts.h"

#include <memory>
#include <utility>
#include <vector>

#include "sketch/OverlapDifference.h"
#include "workshop/nesting/model/Nesting.h"

namespace NestingModule {

namespace {

using namespace Tqn;

// Keeps references to the options and names, so both must outlive the builder. It has no other
// state, which lets one builder serve all slabs.
class LayoutBuilder {
public:
    LayoutBuilder(const SawLayoutOptions& options, const SawLayoutNames& names)
        : m_options(options)
        , m_names(names)
    {
    }

    // Slab parts go in before pieces because sawLayoutContours gives a part to the first contour
    // that matches it: a piece with the slab's exact outline, added earlier, would be taken for
    // the outline.
    Sketch build(const NestingSlab& placed, const std::vector<const NestingItem*>& items) const
    {
        // An empty record in place of a missing one spares the code below its null checks;
        // addSlabParts finds nothing in it to add.
        static const Slab noRecord;
        const Slab& slab = placed.slab ? *placed.slab : noRecord;
        Sketch sketch;
        auto material = std::make_shared<Material>();
        material->id = slab.id;
        material->name = slab.name;
        sketch.material = std::move(material);

        // An empty working area keeps its box's corner of (1, 1), as every reader of these
        // layouts has always taken it.
        const Point2D corner = slab.workingArea.boundingBox().minimum();
        const Transformation2D toSlab = Transformation2D::translation({ -corner.x, -corner.y });
        addSlabParts(sketch, slab, toSlab);

        // Undoes the slab's place in the nesting and then moves the working area's corner to the
        // origin. With the corner at (10, 20) and the slab at (1000, 0), a nesting point (1060,
        // 50) becomes (50, 30).
        const Transformation2D toLayout
            = Transformation2D::translation({ -(corner.x + placed.translation.x), -(corner.y + placed.translation.y) });
        for (const NestingItem* item : items)
            addPiece(sketch, *item, toLayout * item->transformation);

        // Runs after everything is added, so it replaces the names of slab parts and centre lines
        // too. The contours were all created by this builder, so renaming them leaves the
        // nesting's shapes alone.
        if (m_options.layerOption == SawLayoutOptions::SingleLayer)
            for (const SketchContourPtr& contour : sketch.contours)
                contour->setName(m_options.layerName);
        return sketch;
    }

private:
    static void addChain(
        Sketch& sketch, const std::string& name, const CompositeCurve2D& chain, const Transformation2D& t)
    {
        sketch.contours.push_back(std::make_shared<SketchContour>(name, chain.transformed(t), nullptr));
    }

    // Empty contours are skipped. The order outline, defects, working area, reference points is
    // also the order in which sawLayoutContours meets them when it reads an unedited layout.
    void addSlabParts(Sketch& sketch, const Slab& slab, const Transformation2D& toSlab) const
    {
        if (m_options.slabContour && !slab.contour.isEmpty())
            addChain(sketch, slab.name, slab.contour.curve(), toSlab);
        if (m_options.slabDefects)
            for (const SlabContour& defect : slab.defects)
                if (!defect.isEmpty())
                    addChain(sketch, m_names.defects, defect.curve(), toSlab);
        if (m_options.workingArea && !slab.workingArea.isEmpty())
            addChain(sketch, m_names.workingArea, slab.workingArea.curve(), toSlab);
        if (m_options.referencePoints)
            for (const Point2D& p : slab.referencePoints) {
                // A line whose ends coincide: what a saw reads as a point to touch.
                const Point2D q = toSlab.apply(p);
                // q is already in layout coordinates, hence the identity; passing toSlab here
                // would shift the point twice.
                addChain(sketch, m_names.reference, CompositeCurve2D::fromCurve(VariantCurve2D::line(q, q)),
                    Transformation2D::identity());
            }
    }

    // Both branches name the contour after the piece; they differ in whether the copy keeps the
    // operation and profile of the source contour.
    void addContour(
        Sketch& sketch, const std::string& pieceName, const SketchContour& contour, const Transformation2D& t) const
    {
        if (m_options.layerOption == SawLayoutOptions::PreserveLayers) {
            auto copy = std::make_shared<SketchContour>(contour.transformed(t));
            copy->setName(pieceName);
            sketch.contours.push_back(std::move(copy));
        }
        else {
            // The other layer structures name layers after pieces only: operations and
            // profiles, which would name their own layers, are left out.
            addChain(sketch, pieceName, contour.curve(), t);
        }
    }

    // An item without a shape adds nothing, not even its centre lines, since these are named after
    // the shape.
    void addPiece(Sketch& sketch, const NestingItem& item, const Transformation2D& t) const
    {
        if (!item.shape)
            return;
        const std::string& name = item.shape->name();
        if (m_options.pieceContour) {
            const Sketch& shape = item.shape->sketch();
            for (const SketchContourPtr& contour : shape.contours)
                if (contour)
                    addContour(sketch, name, *contour, t);
            // The cutout contours the saw cuts: those the cutting area cuts, which carry a profile.
            for (const CutoutPtr& cutout : shape.cutouts) {
                if (!cutout || !cutout->contours)
                    continue;
                // A cutout's contours are in its own coordinates: they go first into the piece by
                // the cutout's transformation, then into the layout by t.
                const Transformation2D placed = t * cutout->transformation;
                for (const SketchContour& contour : *cutout->contours)
                    if (hasProfile(contour))
                        addContour(sketch, name, contour, placed);
            }
        }
        // Independent of pieceContour, so a layout can hold centre lines alone. Cuts whose outline
        // is None are left out.
        if (m_options.cutCenterLines && item.cuttingArea) {
            const std::string lineName = name + '_' + m_names.centreLines;
            for (const NestingCut& cut : item.cuttingArea->cuts())
                if (cut.outline != NestingCut::Outline::None)
                    addChain(sketch, lineName, CompositeCurve2D::fromCurve(cut.centreLine), t);
        }
    }

    const SawLayoutOptions& m_options;
    const SawLayoutNames& m_names;
};

} // namespace

// Slabs without items get a layout as well, because sawLayoutSlabs later matches layouts and slabs
// by count and position.
Tqn::SketchList buildSawLayouts(
    const Tqn::Nesting& nesting, const SawLayoutOptions& options, const SawLayoutNames& names)
{
    // The items of each slab in item order, gathered in one pass.
    std::vector<std::vector<const Tqn::NestingItem*>> itemsOfSlab(nesting.slabs.size());
    // An index below zero or past the last slab leaves the item out of every layout. The pointers
    // refer into the nesting, which stays unchanged while the layouts are built.
    for (const Tqn::Nesting::ItemHolder& item : nesting.items)
        if (item->slabIndex >= 0 && static_cast<size_t>(item->slabIndex) < itemsOfSlab.size())
            itemsOfSlab[static_cast<size_t>(item->slabIndex)].push_back(&*item);

    const LayoutBuilder builder(options, names);
    Tqn::SketchList layouts;
    layouts.elements.reserve(nesting.slabs.size());
    for (size_t k = 0; k < nesting.slabs.size(); ++k) {
        const Tqn::NestingSlab& placed = *nesting.slabs[k];
        auto sketch = std::make_shared<Tqn::Sketch>(builder.build(placed, itemsOfSlab[k]));
        Tqn::SketchList::Element& element
            = layouts.add(std::move(sketch), placed.slab ? placed.slab->name : std::string());
        element.flags |= kSawLayoutFlag;
    }
    return layouts;
}

// Coverage is asked both ways because one way is not enough: a line from 0 to 4 is covered by one
// from 0 to 10, but not the reverse. An empty chain equals nothing, not even another empty one.
bool sameCurves(const Tqn::CompositeCurve2D& a, const Tqn::CompositeCurve2D& b)
{
    // What a curve of one leaves uncovered of a curve of the other is looked for again, as Draw
    // judges a piece against its drawing.
    return !a.isEmpty() && !b.isEmpty() && Tqn::coveredBy(a.curves(), b.curves())
        && Tqn::coveredBy(b.curves(), a.curves());
}

// Flags saw, leftover, saw with two slabs give slab 0, null, slab 1. The pointers refer into the
// nesting and are valid only as long as its slabs stay in place.
std::vector<const Tqn::NestingSlab*> sawLayoutSlabs(const Tqn::SketchList& layouts, const Tqn::Nesting& nesting)
{
    std::vector<const Tqn::NestingSlab*> slabs(layouts.elements.size(), nullptr);
    size_t next = 0;
    for (size_t i = 0; i < layouts.elements.size(); ++i) {
        if ((layouts.elements[i].flags & kSlabLeftoverFlag) != 0)
            continue;
        // More layouts than slabs: the pairs found so far are dropped too, since nothing tells
        // which layout is the extra one.
        if (next >= nesting.slabs.size())
            return std::vector<const Tqn::NestingSlab*>(layouts.elements.size(), nullptr);
        slabs[i] = &*nesting.slabs[next++];
    }
    // Slabs left over mean that a layout is gone, and every slab after the gap would be paired
    // wrongly.
    if (next != nesting.slabs.size())
        return std::vector<const Tqn::NestingSlab*>(layouts.elements.size(), nullptr);
    return slabs;
}

// The result runs parallel to the layout's contours, and its entries start as pieces; the code
// below changes those it recognises.
std::vector<SawLayoutContour> sawLayoutContours(const Tqn::Sketch& layout, const Tqn::NestingSlab* placed)
{
    std::vector<SawLayoutContour> result(layout.contours.size());
    if (placed == nullptr || !placed->slab)
        return result;
    const Tqn::Slab& slab = *placed->slab;
    // The slab's parts where buildSawLayouts puts them.
    const Tqn::Point2D corner = slab.workingArea.boundingBox().minimum();
    const Tqn::Transformation2D toSlab = Tqn::Transformation2D::translation({ -corner.x, -corner.y });
    struct Part {
        SawLayoutPart kind;
        Tqn::CompositeCurve2D curves;
        bool taken = false;
    };
    // Order decides when parts coincide: if the working area is the whole slab, the first matching
    // contour becomes the outline and the second the working area.
    std::vector<Part> parts;
    if (!slab.contour.isEmpty())
        parts.push_back({ SawLayoutPart::SlabOutline, slab.contour.curve().transformed(toSlab) });
    if (!slab.workingArea.isEmpty())
        parts.push_back({ SawLayoutPart::WorkingArea, slab.workingArea.curve().transformed(toSlab) });
    for (const Tqn::SlabContour& defect : slab.defects)
        if (!defect.isEmpty())
            parts.push_back({ SawLayoutPart::Defect, defect.curve().transformed(toSlab) });
    for (const Tqn::Point2D& p : slab.referencePoints) {
        const Tqn::Point2D q = toSlab.apply(p);
        parts.push_back(
            { SawLayoutPart::Reference, Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line(q, q)) });
    }
    for (size_t i = 0; i < layout.contours.size(); ++i) {
        const Tqn::SketchContourPtr& contour = layout.contours[i];
        // A null or empty contour keeps its place in the result as a piece, so indices still agree
        // with the layout.
        if (!contour || contour->size() == 0)
            continue;
        for (Part& part : parts) {
            // A part is given out once. A second contour with the outline's curves therefore finds
            // it taken and stays a piece, unless another free part matches.
            if (part.taken || !sameCurves(contour->curve(), part.curves))
                continue;
            part.taken = true;
            result[i].part = part.kind;
            break;
        }
        if (result[i].part == SawLayoutPart::Piece)
            continue;
        // Looks only at earlier contours already found to be slab parts, which are thus not null.
        // With outline 0 and an equal working area 1, entry 1 gets sameAs 0; a third equal part
        // would get 0 as well.
        for (size_t j = 0; j < i; ++j) {
            if (result[j].part != SawLayoutPart::Piece && sameCurves(contour->curve(), layout.contours[j]->curve())) {
                result[i].sameAs = static_cast<int32_t>(j);
                break;
            }
        }
    }
    return result;
}

} // namespace NestingModule
