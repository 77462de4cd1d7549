#include "sketch/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sketch/RayCrossing.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

// The grid's cells: at most this many, and never coarser than a two-hundredth of the material's
// larger side.
constexpr double kMostLabelCells = 20000.0;
constexpr double kLabelCellsAlong = 200.0;
// Turned, the text is read with the head tilted: only a clearly larger box is worth it.
constexpr double kTurnGain = 1.05;
// Steps of the search for the largest box, each halving the interval.
constexpr int kLabelSearchSteps = 12;

bool insideChains(const std::vector<CompositeCurve2D>& chains, Point2D p)
{
    RayCrossing ray(p);
    for (const CompositeCurve2D& chain : chains)
        if (!chain.isEmpty())
            ray.addChain(chain);
    return ray.inside;
}

BoundingBox2D boxOf(const LabelQuad& quad)
{
    BoundingBox2D box;
    for (const Point2D& p : quad)
        box.extend(p);
    return box;
}

// Whether the quad (convex) and the axis-aligned box overlap: no separating axis among the
// box's two and the quad's four edge normals.
bool overlaps(const LabelQuad& quad, const BoundingBox2D& box)
{
    const BoundingBox2D own = boxOf(quad);
    if (own.xmax <= box.xmin || own.xmin >= box.xmax || own.ymax <= box.ymin || own.ymin >= box.ymax)
        return false;
    const Point2D corners[]
        = { { box.xmin, box.ymin }, { box.xmax, box.ymin }, { box.xmax, box.ymax }, { box.xmin, box.ymax } };
    for (size_t k = 0; k < quad.size(); ++k) {
        const Point2D edge = quad[(k + 1) % quad.size()] - quad[k];
        const Point2D normal { -edge.y, edge.x };
        double quadLow = 0.0, quadHigh = 0.0, boxLow = 0.0, boxHigh = 0.0;
        for (size_t i = 0; i < quad.size(); ++i) {
            const double d = dot(normal, quad[i]);
            quadLow = i == 0 ? d : std::min(quadLow, d);
            quadHigh = i == 0 ? d : std::max(quadHigh, d);
        }
        for (size_t i = 0; i < 4; ++i) {
            const double d = dot(normal, corners[i]);
            boxLow = i == 0 ? d : std::min(boxLow, d);
            boxHigh = i == 0 ? d : std::max(boxHigh, d);
        }
        if (quadHigh <= boxLow || boxHigh <= quadLow)
            return false;
    }
    return true;
}

// The material sampled on square cells over its box, with the sums that tell at once whether a
// block of cells is all free. A cell is free when its centre and its four corners lie in the
// material and no text to keep clear of covers any of it.
class FreeCells {
public:
    FreeCells(const MaterialArea& material, const BoundingBox2D& box, const std::vector<LabelQuad>& keepClear)
        : m_x0(box.xmin)
        , m_y0(box.ymin)
    {
        const double w = box.width(), h = box.height();
        m_cell = std::max({ std::max(w, h) / kLabelCellsAlong, std::sqrt(w * h / kMostLabelCells), 1e-9 });
        m_nx = std::max(1, static_cast<int>(std::ceil(w / m_cell)));
        m_ny = std::max(1, static_cast<int>(std::ceil(h / m_cell)));
        std::vector<const LabelQuad*> near;
        for (const LabelQuad& quad : keepClear)
            if (boxOf(quad).overlaps(box, m_cell))
                near.push_back(&quad);
        std::vector<char> corner(static_cast<size_t>(m_nx + 1) * static_cast<size_t>(m_ny + 1));
        const auto cornerAt = [&](int i, int j) -> char& {
            return corner[static_cast<size_t>(j) * static_cast<size_t>(m_nx + 1) + static_cast<size_t>(i)];
        };
        for (int j = 0; j <= m_ny; ++j)
            for (int i = 0; i <= m_nx; ++i)
                cornerAt(i, j) = material.contains({ m_x0 + i * m_cell, m_y0 + j * m_cell }) ? 1 : 0;
        m_taken.assign(static_cast<size_t>(m_nx + 1) * static_cast<size_t>(m_ny + 1), 0);
        for (int j = 0; j < m_ny; ++j)
            for (int i = 0; i < m_nx; ++i) {
                const BoundingBox2D cell(
                    m_x0 + i * m_cell, m_y0 + j * m_cell, m_x0 + (i + 1) * m_cell, m_y0 + (j + 1) * m_cell);
                bool free = cornerAt(i, j) && cornerAt(i + 1, j) && cornerAt(i, j + 1) && cornerAt(i + 1, j + 1)
                    && material.contains(cell.centre());
                for (size_t q = 0; free && q < near.size(); ++q)
                    free = !overlaps(*near[q], cell);
                at(i + 1, j + 1) = (free ? 0 : 1) + at(i, j + 1) + at(i + 1, j) - at(i, j);
            }
    }

    // Whether every cell that the w x h block centred on c touches is free.
    bool clear(Point2D c, double w, double h) const
    {
        const int i0 = static_cast<int>(std::floor((c.x - w / 2 - m_x0) / m_cell));
        const int j0 = static_cast<int>(std::floor((c.y - h / 2 - m_y0) / m_cell));
        const int i1 = static_cast<int>(std::ceil((c.x + w / 2 - m_x0) / m_cell));
        const int j1 = static_cast<int>(std::ceil((c.y + h / 2 - m_y0) / m_cell));
        return i0 >= 0 && j0 >= 0 && i1 <= m_nx && j1 <= m_ny && taken(i0, j0, i1, j1) == 0;
    }

    // The centre of the w x h block, all free, that lies nearest to the wanted centre.
    std::optional<Point2D> place(double w, double h, Point2D wanted) const
    {
        if (!std::isfinite(w / m_cell) || !std::isfinite(h / m_cell) || w / m_cell > m_nx || h / m_cell > m_ny)
            return std::nullopt;
        // One cell more each way: a block's edge rarely meets the cells' edges.
        const int cw = static_cast<int>(std::ceil(w / m_cell)) + 1;
        const int ch = static_cast<int>(std::ceil(h / m_cell)) + 1;
        std::optional<Point2D> best;
        double bestDistance = 0.0;
        for (int j = 0; j + ch <= m_ny; ++j)
            for (int i = 0; i + cw <= m_nx; ++i) {
                if (taken(i, j, i + cw, j + ch) != 0)
                    continue;
                const Point2D c { m_x0 + (i + cw / 2.0) * m_cell, m_y0 + (j + ch / 2.0) * m_cell };
                const double d = (c - wanted).lengthSquared();
                if (!best || d < bestDistance) {
                    best = c;
                    bestDistance = d;
                }
            }
        return best;
    }

private:
    // The cells from (i0, j0) up to, not including, (i1, j1) that are not free.
    int taken(int i0, int j0, int i1, int j1) const { return at(i1, j1) - at(i0, j1) - at(i1, j0) + at(i0, j0); }
    int at(int i, int j) const
    {
        return m_taken[static_cast<size_t>(j) * static_cast<size_t>(m_nx + 1) + static_cast<size_t>(i)];
    }
    int& at(int i, int j)
    {
        return m_taken[static_cast<size_t>(j) * static_cast<size_t>(m_nx + 1) + static_cast<size_t>(i)];
    }

    double m_x0, m_y0, m_cell = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<int> m_taken; // sums of the cells that are not free, below and left of each corner
};

} // namespace

MaterialArea::MaterialArea(std::vector<CompositeCurve2D> outline)
    : m_outline(std::move(outline))
{
}

MaterialArea MaterialArea::ofSketch(const Sketch& piece)
{
    MaterialArea area;
    for (const SketchContourPtr& contour : piece.contours)
        if (contour)
            area.m_outline.push_back(contour->curve());
    for (const CutoutPtr& cutout : piece.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        std::vector<CompositeCurve2D> chains;
        for (const SketchContour& contour : *cutout->contours)
            chains.push_back(contour.curve().transformed(cutout->transformation));
        area.addCutout(std::move(chains));
    }
    return area;
}

void MaterialArea::addCutout(std::vector<CompositeCurve2D> chains)
{
    m_cutouts.push_back(std::move(chains));
}

bool MaterialArea::contains(Point2D p) const
{
    if (!insideChains(m_outline, p))
        return false;
    return std::none_of(m_cutouts.begin(), m_cutouts.end(),
        [p](const std::vector<CompositeCurve2D>& cutout) { return insideChains(cutout, p); });
}

BoundingBox2D MaterialArea::boundingBox() const
{
    BoundingBox2D box;
    for (const CompositeCurve2D& chain : m_outline)
        if (!chain.isEmpty())
            box.extend(chain.boundingBox());
    return box;
}

MaterialArea MaterialArea::transformed(const Transformation2D& t) const
{
    MaterialArea area;
    for (const CompositeCurve2D& chain : m_outline)
        area.m_outline.push_back(chain.transformed(t));
    for (const std::vector<CompositeCurve2D>& cutout : m_cutouts) {
        std::vector<CompositeCurve2D> chains;
        for (const CompositeCurve2D& chain : cutout)
            chains.push_back(chain.transformed(t));
        area.m_cutouts.push_back(std::move(chains));
    }
    return area;
}

std::optional<LabelPlace> placeLabel(const MaterialArea& material, const LabelRequest& request)
{
    const BoundingBox2D box = material.boundingBox();
    const double w = box.width(), h = box.height();
    if (box.isEmpty() || !(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    if (!(request.height > 0.0) || !std::isfinite(request.height) || !(request.aspect > 0.0)
        || !std::isfinite(request.aspect))
        return std::nullopt;
    const double margin = std::isfinite(request.margin) ? std::max(0.0, request.margin) : 0.0;
    const double least = std::isfinite(request.leastHeight) ? std::max(0.0, request.leastHeight) : 0.0;
    if (least > request.height)
        return std::nullopt;
    const FreeCells cells(material, box, request.keepClear);
    const Point2D centre = box.centre();
    // The box with its margin for a height of 1, along x and y.
    const auto unitBlock = [&](bool turned) {
        const Point2D b { request.aspect + 2 * margin, 1 + 2 * margin };
        return turned ? Point2D { b.y, b.x } : b;
    };
    const auto fitIn = [&](bool turned) -> std::optional<LabelPlace> {
        const Point2D unit = unitBlock(turned);
        if (cells.clear(centre, unit.x * request.height, unit.y * request.height))
            return LabelPlace { centre, request.height, turned };
        // The middle of the largest free area: where the box could stand largest (found to a
        // four-thousandth of the most it could be), nearest to the centre among such places.
        double fits = 0.0;
        double fails = std::min(w / unit.x, h / unit.y) * 1.001;
        std::optional<Point2D> found;
        if (least > 0.0) {
            if (least >= fails || !(found = cells.place(unit.x * least, unit.y * least, centre)))
                return std::nullopt;
            fits = least;
        }
        for (int step = 0; step < kLabelSearchSteps; ++step) {
            const double mid = (fits + fails) / 2;
            if (const std::optional<Point2D> spot = cells.place(unit.x * mid, unit.y * mid, centre)) {
                fits = mid;
                found = spot;
            }
            else {
                fails = mid;
            }
        }
        if (!found)
            return std::nullopt;
        return LabelPlace { *found, std::min(request.height, fits), turned };
    };
    const std::optional<LabelPlace> upright = fitIn(false);
    if (!request.mayTurn || (upright && upright->height >= request.height))
        return upright;
    const std::optional<LabelPlace> turned = fitIn(true);
    if (turned && (!upright || turned->height > upright->height * kTurnGain))
        return turned;
    return upright;
}

} // namespace Tqn
