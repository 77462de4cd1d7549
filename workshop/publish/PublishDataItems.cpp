#include "workshop/publish/PublishDataItems.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "report/Translate.h"
#include "sketch/LabelPlacement.h"
#include "sketch/OutlineMeasures.h"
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
// largest free area, smaller where that area is too small. A piece without stone (no
// closed outline) has the name at its centre.
Tqn::SketchPtr nameLabel(const Tqn::Sketch& piece, const std::string& name, const Tqn::SketchBoundingRect& box)
{
    auto label = std::make_shared<Tqn::Sketch>();
    if (name.empty() || box.isEmpty())
        return label;
    const double w = box.x2 - box.x1, h = box.y2 - box.y1;
    Tqn::LabelRequest request;
    request.aspect = std::max(nameAspect(name), 0.1);
    request.height = std::max(0.1 * std::min(w, h), 0.02 * std::max(w, h));
    // The clear room kept around the name's box, per unit of its height.
    request.margin = 0.25;
    if (!(request.height > 0.0))
        return label;
    Tqn::Point2D at { (box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2 };
    double height = request.height;
    if (const std::optional<Tqn::LabelPlace> place = Tqn::placeLabel(Tqn::MaterialArea::ofSketch(piece), request)) {
        at = place->centre;
        height = place->height;
    }
    Tqn::SketchText text;
    text.text = name;
    text.alignment = Qt::AlignCenter;
    text.size = { height * request.aspect, height };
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
