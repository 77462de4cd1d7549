#include "workshop/publish/PublishDataItems.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "report/Translate.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/RayCrossing.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/draw/model/DrawingData.h"

namespace ExplorerModule {

namespace {

QString textOf(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

// The piece with the dimensions of its drawing that measure it (the piece lies in its
// drawing's plane coordinates); the drawing's texts stay on the overview.
Tqn::SketchPtr pieceWithDimensions(const Tqn::SketchPtr& piece, const Tqn::Sketch* drawing)
{
    if (!piece || drawing == nullptr)
        return piece;
    std::vector<Tqn::SketchFeaturePtr> added;
    for (const Tqn::SketchFeaturePtr& feature : drawing->features) {
        if (!feature || feature->kind() == Tqn::SketchFeature::Text)
            continue;
        const bool held = std::find(piece->features.begin(), piece->features.end(), feature) != piece->features.end();
        if (!held && piece->testFeaturePoints(*feature))
            added.push_back(feature);
    }
    if (added.empty())
        return piece;
    auto copy = std::make_shared<Tqn::Sketch>(*piece);
    copy->features.insert(copy->features.end(), added.begin(), added.end());
    return copy;
}

// Whether a point of a piece is stone: inside its outline (even-odd over its contours, so
// that holes drawn as contours count) and inside none of its cutouts.
bool isStone(const Tqn::Sketch& piece, Tqn::Point2D p)
{
    Tqn::RayCrossing outline(p);
    for (const Tqn::SketchContourPtr& contour : piece.contours)
        if (contour)
            outline.addChain(contour->curve());
    if (!outline.inside)
        return false;
    for (const Tqn::CutoutPtr& cutout : piece.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        Tqn::RayCrossing hole(p);
        for (const Tqn::SketchContour& contour : *cutout->contours)
            hole.addChain(contour.curve(), cutout->transformation);
        if (hole.inside)
            return false;
    }
    return true;
}

// The stone of a piece sampled on square cells over its box, with the sums that tell at once
// whether a block of cells is all stone.
class StoneGrid {
public:
    StoneGrid(const Tqn::Sketch& piece, const Tqn::SketchBoundingRect& box)
        : m_x0(box.x1)
        , m_y0(box.y1)
    {
        const double w = box.x2 - box.x1, h = box.y2 - box.y1;
        m_cell = std::max({ std::max(w, h) / 200.0, std::sqrt(w * h / kMostCells), 1e-9 });
        m_nx = std::max(1, static_cast<int>(std::ceil(w / m_cell)));
        m_ny = std::max(1, static_cast<int>(std::ceil(h / m_cell)));
        m_rock.assign(static_cast<size_t>(m_nx + 1) * static_cast<size_t>(m_ny + 1), 0);
        for (int j = 0; j < m_ny; ++j)
            for (int i = 0; i < m_nx; ++i) {
                const bool stone = isStone(piece, { m_x0 + (i + 0.5) * m_cell, m_y0 + (j + 0.5) * m_cell });
                at(i + 1, j + 1) = (stone ? 0 : 1) + at(i, j + 1) + at(i + 1, j) - at(i, j);
            }
    }

    // Whether every cell that the w x h block centred on c touches is stone.
    bool clear(Tqn::Point2D c, double w, double h) const
    {
        const int i0 = static_cast<int>(std::floor((c.x - w / 2 - m_x0) / m_cell));
        const int j0 = static_cast<int>(std::floor((c.y - h / 2 - m_y0) / m_cell));
        const int i1 = static_cast<int>(std::ceil((c.x + w / 2 - m_x0) / m_cell));
        const int j1 = static_cast<int>(std::ceil((c.y + h / 2 - m_y0) / m_cell));
        return i0 >= 0 && j0 >= 0 && i1 <= m_nx && j1 <= m_ny && rock(i0, j0, i1, j1) == 0;
    }

    // The centre of the w x h block, all stone, that lies nearest to the wanted centre.
    std::optional<Tqn::Point2D> place(double w, double h, Tqn::Point2D wanted) const
    {
        // One cell more each way: a block's edge rarely meets the cells' edges.
        const int cw = static_cast<int>(std::ceil(w / m_cell)) + 1;
        const int ch = static_cast<int>(std::ceil(h / m_cell)) + 1;
        std::optional<Tqn::Point2D> best;
        double bestDistance = 0.0;
        for (int j = 0; j + ch <= m_ny; ++j)
            for (int i = 0; i + cw <= m_nx; ++i) {
                if (rock(i, j, i + cw, j + ch) != 0)
                    continue;
                const Tqn::Point2D c { m_x0 + (i + cw / 2.0) * m_cell, m_y0 + (j + ch / 2.0) * m_cell };
                const double d = (c - wanted).lengthSquared();
                if (!best || d < bestDistance)
                    best = c, bestDistance = d;
            }
        return best;
    }

private:
    static constexpr double kMostCells = 20000.0;

    // The cells from (i0, j0) up to, not including, (i1, j1) that are not stone.
    int rock(int i0, int j0, int i1, int j1) const { return at(i1, j1) - at(i0, j1) - at(i1, j0) + at(i0, j0); }
    int at(int i, int j) const
    {
        return m_rock[static_cast<size_t>(j) * static_cast<size_t>(m_nx + 1) + static_cast<size_t>(i)];
    }
    int& at(int i, int j)
    {
        return m_rock[static_cast<size_t>(j) * static_cast<size_t>(m_nx + 1) + static_cast<size_t>(i)];
    }

    double m_x0, m_y0, m_cell = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<int> m_rock; // sums of the cells that are not stone, below and left of each corner
};

// Width of a name per unit of its height, as the report's sketch font draws it.
double nameAspect(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0.6 * static_cast<double>(text.size());
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(100);
    return QFontMetricsF(font).horizontalAdvance(text) / 100.0;
}

// A sketch holding only the piece's name, sized to the piece: a tenth of its smaller side (a
// fiftieth of its longer one for a long, narrow piece). It stands on the piece's centre when the
// stone there leaves it clear of the edges and cutouts; otherwise in the middle of the piece's
// largest free area, smaller where that area is too small for it. A piece without stone (no
// closed outline) has the name at its centre.
Tqn::SketchPtr nameLabel(const Tqn::Sketch& piece, const std::string& name, const Tqn::SketchBoundingRect& box)
{
    auto label = std::make_shared<Tqn::Sketch>();
    if (name.empty() || box.isEmpty())
        return label;
    const double w = box.x2 - box.x1, h = box.y2 - box.y1;
    const double aspect = std::max(nameAspect(name), 0.1);
    const Tqn::Point2D centre { (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2 };
    // The clear room kept around the name's box, per unit of its height.
    constexpr double kMargin = 0.25;
    const auto block = [&](double height) {
        return Tqn::Point2D { (aspect + 2 * kMargin) * height, (1 + 2 * kMargin) * height };
    };
    double height = std::max(0.1 * std::min(w, h), 0.02 * std::max(w, h));
    if (!(height > 0.0))
        return label;
    Tqn::Point2D at = centre;
    const StoneGrid stone(piece, box);
    if (!stone.clear(centre, block(height).x, block(height).y)) {
        // The middle of the largest free area: where the name could stand largest (found to a
        // four-thousandth of the most it could be), nearest to the centre among such places.
        double fits = 0.0, fails = std::min(w / block(1.0).x, h / block(1.0).y) * 1.001;
        std::optional<Tqn::Point2D> found;
        for (int step = 0; step < 12; ++step) {
            const double mid = (fits + fails) / 2;
            if (const std::optional<Tqn::Point2D> spot = stone.place(block(mid).x, block(mid).y, centre))
                fits = mid, found = spot;
            else
                fails = mid;
        }
        if (found)
            height = std::min(height, fits), at = *found;
    }
    Tqn::SketchText text;
    text.text = name;
    text.alignment = Qt::AlignCenter;
    text.size = { height * aspect, height };
    text.position = at - text.size / 2.0;
    label->features.push_back(std::make_shared<Tqn::SketchFeature>(std::move(text)));
    return label;
}

} // namespace

Tqn::ReportSketchEntries drawingReportEntries(const DrawingModule::DrawingData& document)
{
    using Entry = Tqn::ReportSketchEntry;
    using Element = Tqn::SketchList::Element;
    Tqn::ReportSketchEntries entries;
    const Tqn::SketchList laidOut = DrawingModule::layOutDrawings(document);
    const std::vector<Element>& pieces = document.productionPieces->elements;
    if (pieces.empty()) {
        for (const Element& e : laidOut.elements)
            entries.push_back({ e.sketch, e.name, e.transformation, static_cast<int32_t>(e.flags) });
        return entries;
    }
    Tqn::SketchBoundingRect all;
    const auto widen = [&all](const Tqn::SketchBoundingRect& b) {
        if (b.isEmpty())
            return;
        if (all.isEmpty()) {
            all = b;
            return;
        }
        all.x1 = std::min(all.x1, b.x1), all.y1 = std::min(all.y1, b.y1);
        all.x2 = std::max(all.x2, b.x2), all.y2 = std::max(all.y2, b.y2);
    };
    for (const Element& e : laidOut.elements) {
        entries.push_back({ e.sketch, e.name, e.transformation, Entry::ExplodedView });
        if (e.sketch)
            widen(Tqn::sketchBoundingRect(*e.sketch, e.transformation));
    }
    const std::vector<int32_t>& drawingOf = *document.productionPieceToDrawingIndex;
    const auto drawingIndex = [&](size_t piece) -> int32_t {
        const int32_t d = piece < drawingOf.size() ? drawingOf[piece] : -1;
        return d >= 0 && static_cast<size_t>(d) < laidOut.elements.size() ? d : -1;
    };
    // Used pieces that lie on no drawing stand in a row to the right of the drawings.
    double looseX = all.isEmpty() ? 0.0 : all.x2;
    const double gap = all.isEmpty() ? 100.0 : std::max(100.0, 0.05 * (all.x2 - all.x1));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Element& piece = pieces[i];
        if ((piece.flags & Element::ExplodedView) == 0 || !piece.sketch)
            continue;
        const Tqn::SketchBoundingRect own = Tqn::sketchBoundingRect(*piece.sketch, {});
        if (own.isEmpty())
            continue;
        const int32_t d = drawingIndex(i);
        Tqn::Transformation2D placement;
        if (d >= 0) {
            placement = laidOut.elements[static_cast<size_t>(d)].transformation;
        }
        else {
            const double bottom = all.isEmpty() ? own.y1 : all.y1;
            placement = Tqn::Transformation2D::translation({ looseX + gap - own.x1, bottom - own.y1 });
            looseX += gap + (own.x2 - own.x1);
            entries.push_back({ piece.sketch, piece.name, placement, Entry::ExplodedView });
        }
        entries.push_back({ nameLabel(*piece.sketch, piece.name, own), piece.name, placement, Entry::ExplodedView });
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Element& piece = pieces[i];
        if ((piece.flags & Element::PdfPage) == 0)
            continue;
        const int32_t d = drawingIndex(i);
        const Tqn::Sketch* drawing = d >= 0 ? document.drawings[static_cast<size_t>(d)]->sketch.get() : nullptr;
        entries.push_back(
            { pieceWithDimensions(piece.sketch, drawing), piece.name, piece.transformation, Entry::OwnPage });
    }
    return entries;
}

QPixmap publishLogo(const QPixmap& logo)
{
    if (!logo.isNull())
        return logo;
    return QPixmap(QStringLiteral(":/images/DravikLarge.png"));
}

// The base keeps an empty list of its own: the project's list is built from the properties as
// the host's report configuration builds it, so both reports show the same texts.
MeasurementPdfDataItem::MeasurementPdfDataItem(QString projectName, const std::vector<Tqn::Property>& projectProperties,
    const TqnSD::MsrDataModel* model, const QPixmap& logo)
    : Tqn::AbstractPdfDataItem(Tqn::TypedAttrValues {}, model)
    , m_projectAttributes(Tqn::toMsrAttrList(projectProperties))
    , m_projectName(std::move(projectName))
    , m_measurementName(model != nullptr ? textOf(model->name()) : QString())
    , m_dateTime(model != nullptr ? QDateTime::fromSecsSinceEpoch(model->dateModified()) : QDateTime())
    , m_logo(publishLogo(logo))
{
}

MeasurementPdfDataItem::~MeasurementPdfDataItem() = default;

TqnSD::MsrAttrList* MeasurementPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

DrawingPdfDataItem::DrawingPdfDataItem(const Workshop::ExplorerPath& path,
    const std::vector<Tqn::Property>& projectProperties, const std::vector<Tqn::Property>& fileProperties,
    const Tqn::ReportSketchEntries* entries, const QPixmap& logo)
    : Tqn::AbstractPdfDataItem(Tqn::TypedAttrValues {}, nullptr, entries)
    , m_projectAttributes(Tqn::toMsrAttrList(projectProperties))
    , m_fileAttributes(Tqn::toMsrAttrList(fileProperties))
    , m_projectName(Workshop::fileBaseName(Workshop::parentFolderPath(path)))
    , m_fileName(Workshop::fileBaseName(path))
    , m_dateTime(QDateTime::currentDateTime())
    , m_logo(publishLogo(logo))
{
}

DrawingPdfDataItem::~DrawingPdfDataItem() = default;

QString DrawingPdfDataItem::measurementLabel() const
{
    return Tqn::trPdf("Drawing");
}

TqnSD::MsrAttrList* DrawingPdfDataItem::projectAttributes() const
{
    return m_projectAttributes.get();
}

TqnSD::MsrAttrList* DrawingPdfDataItem::measurementAttributes() const
{
    return m_fileAttributes.get();
}

} // namespace ExplorerModule
