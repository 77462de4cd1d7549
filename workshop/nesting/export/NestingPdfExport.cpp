#include "workshop/nesting/export/NestingPdfExport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTransform>

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "base/text/ValueFormatterValue.h"
#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "report/PdfTemplate.h"
#include "report/PdfWriterSetup.h"
#include "report/TextTable.h"
#include "sketch/Dimension.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/SketchPainter.h"

namespace NestingModule {

namespace {

using namespace Tqn;

// Property type of dates, for the date of the information block.
constexpr int kDateType = 5;

// The legend's lengths are device pixels of the 1200 dpi page and do not follow the page
// scale.
constexpr int kLegendColumn = 2850;
constexpr int kLegendInset = 150;
constexpr int kLegendRow = 400;
constexpr int kLegendPitch = 550;
constexpr int kLegendNameOffset = 550;
constexpr int kLegendNameWidth = 2000;
constexpr int kLegendTitleWidth = 2700;
constexpr int kLegendFirstBelowTop = 1250;

// The texts written over slabs and saw layouts, in points at the page scale; lengths on paper
// in millimetres.
constexpr double kPieceNamePoints = 9.0;
// A piece too small for its name at that size gets it smaller, down to this, before the name
// is left off the piece and listed under the drawing.
constexpr double kPieceNameLeastPoints = 5.0;
// The room kept round a name's ground, per unit of its height.
constexpr double kPieceNameMargin = 0.1;
constexpr double kCutLengthPoints = 7.0;
constexpr double kCutLengthGapMm = 0.8;
constexpr double kShortestLabelledEdgeMm = 1.0;
constexpr double kLabelPadMm = 0.6;
constexpr int kLabelGroundAlpha = 210;
constexpr QRgb kCutLengthColour = 0xFF1F3F7F;
// Between a frame and the first line of text inside it.
constexpr double kFrameInsetMm = 1.5;
// Layouts of a drawing with the list of names left off its pieces: each pass gives the list the
// room the last one lacked.
constexpr int kListPasses = 4;

int millimetres(const QPaintDevice& device, double mm)
{
    return static_cast<int>(std::lround(mm * device.logicalDpiY() / 25.4));
}

double millimetresExact(const QPaintDevice& device, double mm)
{
    return mm * device.logicalDpiY() / 25.4;
}

QFont pieceNameFont(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    return font;
}

// The light ground a name is written on at a font size, centred on the origin, upright; its pad
// shrinks with the font.
QRectF nameGround(const QPaintDevice& device, const QString& text, double points)
{
    const QFontMetricsF metrics(pieceNameFont(points), &device);
    const double pad = millimetresExact(device, kLabelPadMm) * points / kPieceNamePoints;
    const double width = metrics.horizontalAdvance(text) + 2 * pad;
    return QRectF(-width / 2, -metrics.height() / 2 - pad, width, metrics.height() + 2 * pad);
}

// A piece's name and its material in device pixels.
struct NameOnPage {
    QString text;
    MaterialArea material;
};

// A name placed on its piece: the centre of its ground, its font's size, and whether it runs
// up the page (read from below).
struct PlacedName {
    QString text;
    QPointF centre;
    double points = 0.0;
    bool turned = false;
};

struct PlacedNames {
    std::vector<PlacedName> placed;
    // The names no piece had room for even at the least size, in the pieces' order.
    QStringList left;
};

// Each name on its material at the page's size, or smaller where the piece is small, turned up
// it where it fits better so, clear of the texts already written.
PlacedNames placeNames(const QPaintDevice& device, double pageScale, const std::vector<NameOnPage>& names,
    const std::vector<LabelQuad>& keepClear)
{
    PlacedNames result;
    const double wanted = kPieceNamePoints * pageScale;
    const double least = std::min(wanted, kPieceNameLeastPoints);
    for (const NameOnPage& name : names) {
        if (name.text.isEmpty())
            continue;
        const QRectF ground = nameGround(device, name.text, wanted);
        LabelRequest request;
        request.aspect = ground.width() / ground.height();
        request.height = ground.height();
        request.leastHeight = ground.height() * least / wanted;
        request.margin = kPieceNameMargin;
        request.mayTurn = true;
        request.keepClear = keepClear;
        if (const std::optional<LabelPlace> place = placeLabel(name.material, request))
            result.placed.push_back({ name.text, QPointF(place->centre.x, place->centre.y),
                wanted * place->height / request.height, place->turned });
        else
            result.left << name.text;
    }
    return result;
}

void drawName(QPainter& painter, const PlacedName& name)
{
    const QRectF ground = nameGround(*painter.device(), name.text, name.points);
    const double pad = millimetresExact(*painter.device(), kLabelPadMm) * name.points / kPieceNamePoints;
    painter.save();
    painter.translate(name.centre);
    if (name.turned)
        painter.rotate(-90.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, kLabelGroundAlpha));
    painter.drawRoundedRect(ground, pad, pad);
    painter.setFont(pieceNameFont(name.points));
    painter.setPen(Qt::black);
    painter.drawText(ground, Qt::AlignCenter, name.text);
    painter.restore();
}

QFont noteFont(double pageScale)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kCutLengthPoints * pageScale);
    return font;
}

constexpr int kNoteFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height the list of names left off their pieces takes at the width.
double leftNamesHeight(const QPaintDevice& device, double pageScale, const QString& list, double width)
{
    if (list.isEmpty() || !(width > 0.0))
        return 0.0;
    const QFontMetricsF metrics(noteFont(pageScale), &device);
    return metrics.boundingRect(QRectF(0, 0, width, 1e9), kNoteFlags, list).height();
}

// An edge's length on the page: its text centred on the point, turned by the angle.
struct LengthOnPage {
    QString text;
    QPointF at;
    double degrees = 0.0;
    QRectF box; // about the point, before the turn
};

struct PieceTexts {
    std::vector<LengthOnPage> lengths;
    // Whether the unit's line stands under the drawing (else above it).
    bool unitUnder = true;
    // Per piece (its name), the lengths that no place on the drawing holds, in the order of
    // its edges.
    std::vector<std::pair<QString, QStringList>> leftLengths;
    PlacedNames names;
};

// Whether two convex quads overlap: no separating axis among their sides.
bool quadsOverlap(const LabelQuad& a, const LabelQuad& b)
{
    const auto separated = [](const LabelQuad& p, const LabelQuad& q) {
        for (size_t i = 0; i < p.size(); ++i) {
            const Point2D side = p[(i + 1) % p.size()] - p[i];
            const Point2D axis { -side.y, side.x };
            double pMin = 0.0, pMax = 0.0, qMin = 0.0, qMax = 0.0;
            for (size_t k = 0; k < p.size(); ++k) {
                const double v = dot(p[k], axis);
                pMin = k == 0 ? v : std::min(pMin, v);
                pMax = k == 0 ? v : std::max(pMax, v);
            }
            for (size_t k = 0; k < q.size(); ++k) {
                const double v = dot(q[k], axis);
                qMin = k == 0 ? v : std::min(qMin, v);
                qMax = k == 0 ? v : std::max(qMax, v);
            }
            if (pMax <= qMin || qMax <= pMin)
                return true;
        }
        return false;
    };
    return !separated(a, b) && !separated(b, a);
}

LabelQuad quadOf(const QRectF& r)
{
    return { Point2D { r.left(), r.top() }, Point2D { r.right(), r.top() }, Point2D { r.right(), r.bottom() },
        Point2D { r.left(), r.bottom() } };
}

// Where the lengths may stand: inside the room the drawing has on the page, clear of the texts
// written under or over the drawing.
struct LengthRoom {
    QRectF room;
    std::vector<LabelQuad> taken;

    bool holds(const LabelQuad& quad) const
    {
        return std::all_of(quad.begin(), quad.end(), [&](Point2D p) {
            return room.left() <= p.x && p.x <= room.right() && room.top() <= p.y && p.y <= room.bottom();
        }) && std::none_of(taken.begin(), taken.end(), [&](const LabelQuad& t) { return quadsOverlap(quad, t); });
    }
};

// Whether a text's box written beside a piece would stand on any piece's material (its own
// included): its corners, its centre and the middles of its sides are tested.
bool onAnyMaterial(const LabelQuad& quad, const std::vector<MaterialArea>& materials)
{
    std::vector<Point2D> probes(quad.begin(), quad.end());
    for (size_t k = 0; k < quad.size(); ++k)
        probes.push_back((quad[k] + quad[(k + 1) % quad.size()]) / 2);
    probes.push_back((quad[0] + quad[2]) / 2);
    return std::any_of(materials.begin(), materials.end(), [&](const MaterialArea& material) {
        return std::any_of(probes.begin(), probes.end(), [&](Point2D p) { return material.contains(p); });
    });
}

// Where the pieces' names and the lengths of their straight edges go over a saw layout fitted
// to the page: each length along its edge (inside the piece where there is room, else beside
// it where it stands on no piece), then each name on its piece, clear of the lengths. A length
// that its edge is too short for on paper, or that finds no such place in the room, is kept for
// the list under the drawing.
PieceTexts planPieceTexts(const QPaintDevice& device, double s, const Transformation2D& fit, const Sketch& layout,
    const QString& slabName, const LengthRoom& room)
{
    PieceTexts texts;
    const QFontMetricsF lengthMetrics(noteFont(s), &device);
    const double gap = millimetres(device, kCutLengthGapMm);
    const std::vector<LayoutPiece> pieces = layoutPieces(layout, slabName.toStdString(), sawLayoutContourNames());
    std::vector<MaterialArea> onPage;
    onPage.reserve(pieces.size());
    for (const LayoutPiece& piece : pieces)
        onPage.push_back(piece.material.transformed(fit));
    std::vector<LabelQuad> written;
    for (const LayoutPiece& piece : pieces) {
        QStringList left;
        for (const PieceEdge& edge : pieceEdges(piece.material, kShortestLabelledEdgeMm, piece.records)) {
            const Point2D middle = fit.apply(edge.middle);
            Point2D along = fit.applyVector(edge.direction);
            const Point2D inward = fit.applyVector(edge.inward);
            const double span = along.length();
            if (!(span > 0.0) || !(inward.length() > 0.0))
                continue;
            along = along / span;
            // As the program's dimensions write lengths (their decimals, or fractions of an inch).
            const QString text = QString::fromStdString(dimensionLengthText(edge.length));
            const double advance = lengthMetrics.horizontalAdvance(text);
            // Only where the number fits along the edge on paper.
            if (advance + 2 * gap > edge.length * span) {
                left << text;
                continue;
            }
            double degrees = std::atan2(along.y, along.x) * 180.0 / std::numbers::pi;
            // Read from below or from the right, as drawings write their dimensions.
            if (degrees >= 90.0)
                degrees -= 180.0;
            else if (degrees < -90.0)
                degrees += 180.0;
            // Inside the piece where the material leaves room for this text and the one of the
            // edge across; else outside.
            const double scale = inward.length();
            const double reach = gap + lengthMetrics.height() / 2;
            const bool inside = edge.depth * scale >= 2 * (2 * gap + lengthMetrics.height());
            const Point2D at = middle + inward / scale * (inside ? reach : -reach);
            const QRectF box(
                -advance / 2 - gap, -lengthMetrics.height() / 2, advance + 2 * gap, lengthMetrics.height());
            const QTransform placed = QTransform().translate(at.x, at.y).rotate(degrees);
            LabelQuad quad;
            const QPointF corners[] = { box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft() };
            for (size_t k = 0; k < quad.size(); ++k) {
                const QPointF c = placed.map(corners[k]);
                quad[k] = { c.x(), c.y() };
            }
            // Beside the piece only where it stands on no piece, this one or another; anywhere
            // in the room, clear of the lengths already written.
            if ((!inside && onAnyMaterial(quad, onPage)) || !room.holds(quad)
                || std::any_of(written.begin(), written.end(),
                    [&](const LabelQuad& other) { return quadsOverlap(quad, other); })) {
                left << text;
                continue;
            }
            texts.lengths.push_back({ text, QPointF(at.x, at.y), degrees, box });
            written.push_back(quad);
        }
        if (!left.isEmpty())
            texts.leftLengths.emplace_back(QString::fromStdString(piece.name), left);
    }
    std::vector<NameOnPage> names;
    for (size_t i = 0; i < pieces.size(); ++i)
        names.push_back({ QString::fromStdString(pieces[i].name), onPage[i] });
    texts.names = placeNames(device, s, names, written);
    return texts;
}

QString todayText()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return formatValueText(kDateType, Value::fromTimePoint(ms), false, ValueFormatter::current());
}

} // namespace

struct NestingPdfExport::Page {
    const PdfPage* templatePage = nullptr;
    QString title;
    QString entryLabel;
    QString entryName;
    const NestingPicture* picture = nullptr;
    const Sketch* sawLayout = nullptr;
};

NestingPdfExport::NestingPdfExport(const QString& projectName, const QString& nestingName,
    const Tqn::SketchList& sawLayouts, const std::vector<NamedPicture>& pictures, const QStringList& companyLines,
    const QPixmap& logo, const Tqn::PdfTemplate& tmpl, const QString& outputFile, QObject* parent)
    : QObject(parent)
    , m_projectName(projectName)
    , m_nestingName(nestingName)
    , m_sawLayouts(sawLayouts)
    , m_pictures(pictures)
    , m_companyLines(companyLines)
    , m_logo(logo)
    , m_template(tmpl)
    , m_outputFile(outputFile)
    , m_pages(tmpl, "NestingPdfExport")
{
}

NestingPdfExport::~NestingPdfExport() = default;

bool NestingPdfExport::exportPdf(const QString& title, const QString& entryLabel)
{
    m_error.clear();
    const PdfPage* picturePage = m_pictures.empty() ? nullptr : m_template.pageOfType(PdfPage::ReportPicture);
    const PdfPage* layoutPage = m_sawLayouts.elements.empty() ? nullptr : m_template.pageOfType(PdfPage::Sketch);
    if (!picturePage && !layoutPage)
        return true;

    const QString cannotWrite = tr("Cannot write file '%1'.").arg(m_outputFile);
    TemplatePdfOutput output(m_outputFile);
    if (!output.open()) {
        m_error = cannotWrite;
        return false;
    }
    {
        QPainter painter;
        // The first page is upright when pictures come first, turned when saw layouts do.
        if (!output.begin(painter, m_nestingName, TemplatePages::paperSize(m_template.paperSize()),
                picturePage ? QPageLayout::Portrait : QPageLayout::Landscape)) {
            m_error = cannotWrite;
            return false;
        }
        QPdfWriter& writer = output.writer();
        bool first = true;
        const auto nextPage = [&](QPageLayout::Orientation orientation) {
            writer.setPageOrientation(orientation);
            if (!first)
                writer.newPage();
            first = false;
        };
        if (picturePage) {
            m_pages.setPortrait(true);
            nextPage(QPageLayout::Portrait);
            const PdfTemplate scaled = m_pages.createTemplate(painter);
            const PdfPage* page = scaled.pageOfType(PdfPage::ReportPicture);
            for (size_t i = 0; i < m_pictures.size(); ++i) {
                if (i > 0)
                    nextPage(QPageLayout::Portrait);
                drawPageItems(painter, { page, title, entryLabel, m_pictures[i].first, &m_pictures[i], nullptr });
            }
        }
        if (layoutPage) {
            m_pages.setPortrait(false);
            nextPage(QPageLayout::Landscape);
            const PdfTemplate scaled = m_pages.createTemplate(painter);
            const PdfPage* page = scaled.pageOfType(PdfPage::Sketch);
            for (size_t i = 0; i < m_sawLayouts.elements.size(); ++i) {
                if (i > 0)
                    nextPage(QPageLayout::Landscape);
                const SketchList::Element& layout = m_sawLayouts.elements[i];
                drawPageItems(painter,
                    { page, title, entryLabel, QString::fromStdString(layout.name), nullptr, layout.sketch.get() });
            }
        }
        if (!output.finish(painter)) {
            m_error = cannotWrite;
            return false;
        }
    }
    return true;
}

void NestingPdfExport::drawPageItems(QPainter& painter, const Page& page)
{
    const Ulv::PArray<PdfItem>& items = page.templatePage->items();
    for (int32_t k = 0; k < items.count(); ++k) {
        const PdfItem& item = items[k];
        switch (item.typeId()) {
        case PdfItem::TypeBorder:
            m_pages.drawBorder(painter, item);
            break;
        case PdfItem::TypeLogo:
            m_pages.drawLogo(painter, item, m_logo);
            break;
        case PdfItem::TypeSketch:
            if (page.sawLayout)
                drawSawLayout(painter, item, page);
            break;
        case PdfItem::TypeInfo:
            drawInfo(painter, item, page);
            break;
        case PdfItem::TypeTitle:
            // A saw layout page without a title of the caller's still says what it is.
            drawTitle(painter, item, page.title.isEmpty() && page.sawLayout ? sawLayoutHeading(page) : page.title);
            break;
        case PdfItem::TypeReportPicture:
            if (page.picture)
                drawPicture(painter, item, *page.picture);
            break;
        default:
            break;
        }
    }
}

QString NestingPdfExport::leftTextsList(
    const QStringList& names, const std::vector<std::pair<QString, QStringList>>& lengths)
{
    QStringList paragraphs;
    if (!names.isEmpty())
        paragraphs << tr("Pieces too small for their names: %1").arg(names.join(QStringLiteral(", ")));
    if (!lengths.empty()) {
        QStringList pieces;
        for (const auto& [piece, values] : lengths)
            pieces << QStringLiteral("%1: %2").arg(piece, values.join(QStringLiteral(", ")));
        paragraphs << tr("Lengths not on the drawing: %1").arg(pieces.join(QStringLiteral("; ")));
    }
    return paragraphs.join(QLatin1Char('\n'));
}

QString NestingPdfExport::sawLayoutHeading(const Page& page)
{
    return page.entryName.isEmpty() ? tr("Saw Layout") : tr("Saw Layout") + QStringLiteral(" - ") + page.entryName;
}

void NestingPdfExport::drawTitle(QPainter& painter, const PdfItem& item, const QString& title)
{
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item);
    QRect rect = m_pages.calcDrawRect(item, painter.device());
    rect.setTop(rect.top() + titleHeight);
    const QFont old = painter.font();
    QFont font = old;
    font.setWeight(QFont::Bold);
    font.setPointSizeF(14.0 * m_pages.pageScale(*painter.device()));
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter.setFont(old);
}

void NestingPdfExport::drawInfo(QPainter& painter, const PdfItem& item, const Page& page)
{
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item);
    const auto& info = static_cast<const PdfInfo&>(item);
    const int32_t fields = info.fieldMask();
    if (fields <= 0)
        return;
    const double s = m_pages.pageScale(*painter.device());
    QFont font = painter.font();
    font.setPointSizeF(((fields & PdfInfo::CustomerInfo) != 0 ? 10.0 : 8.0) * s);
    TextTable table(0, 0, 0, 300, 0, 0);
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if ((fields & PdfInfo::CompanyInfo) != 0)
        for (const QString& line : m_companyLines)
            table.setCell(table.addRow(), line, font, wrap);
    const bool ownRows = (fields & PdfInfo::Tracelon) != 0;
    if (ownRows) {
        const std::pair<QString, QString> rows[] = {
            { tr("Project"), m_projectName },
            { tr("Nesting"), m_nestingName },
            { page.entryLabel, page.entryName },
            { tr("Date"), todayText() },
        };
        for (const auto& [label, value] : rows) {
            const int row = table.addRow();
            table.setCell(row, label, font, Qt::AlignLeft | Qt::AlignTop);
            table.setCell(row, value, font, wrap);
        }
    }
    if (table.rowCount() == 0)
        return;
    const QRect rect = m_pages.calcDrawRect(item, painter.device());
    const TextTable::Layout layout = table.layout(painter, ownRows ? 1 : 0, rect.width());
    // The first line keeps clear of a frame drawn round the block.
    const int inset = item.border() > 0 ? millimetres(*painter.device(), kFrameInsetMm) : 0;
    table.paint(painter, QPoint(rect.left(), rect.top() + titleHeight + inset), layout);
}

void NestingPdfExport::drawSawLayout(QPainter& painter, const PdfItem& item, const Page& page)
{
    m_pages.drawBorder(painter, item);
    const int titleHeight
        = m_pages.drawItemTitle(painter, item, tr("Saw Layout") + QStringLiteral(" - ") + page.entryName);
    QRect area = m_pages.calcDrawRect(item, painter.device());
    area.setTop(area.top() + titleHeight);
    const auto& sketchItem = static_cast<const PdfSketch&>(item);
    const std::vector<ProfileLegendEntry> entries = collectProfiles(*page.sawLayout);
    if (sketchItem.legendaAlign() != PdfSketch::LegendaNone)
        drawProfileLegend(painter, area, entries, sketchItem.legendaAlign(), sketchItem.lineWidth());
    if (area.width() < 1 || area.height() < 1)
        return;

    QPaintDevice* device = painter.device();
    QFont font(QStringLiteral("Arial"));
    const double appSize = QGuiApplication::font().pointSizeF();
    font.setPointSizeF(appSize > 0 ? appSize : 9.0);
    const double h = QFontMetricsF(font, device).height();
    const SketchBoundingRect bounds = sketchBoundingRect(*page.sawLayout, Transformation2D::identity());
    if (bounds.isEmpty())
        return;
    BoundingBox2D box(bounds.x1, bounds.y1, bounds.x2, bounds.y2);
    const double growX = box.width() * h / 2 / area.width();
    const double growY = box.height() * h / 2 / area.height();
    if (bounds.textLeft)
        box.xmin -= growX;
    if (bounds.textRight)
        box.xmax += growX;
    if (bounds.textBottom)
        box.ymin -= growY;
    if (bounds.textTop)
        box.ymax += growY;
    // Where the pieces' texts go at the drawing's scale. Names that no piece has room for are
    // listed under the drawing: the drawing gives up the room the list needs.
    const double s = m_pages.pageScale(*device);
    const QFont note = noteFont(s);
    const QFontMetricsF noteMetrics(note, device);
    const double gap = millimetres(*device, kCutLengthGapMm);
    const QString unitText = tr("Lengths in %1").arg(currentUnitName());
    Transformation2D fit;
    PieceTexts texts;
    QString leftList;
    QRect drawing = area;
    for (int pass = 0; pass < kListPasses; ++pass) {
        fit = fitTransform(box, drawing);
        // The lengths keep inside the drawing's frame (the outline it is fitted by, which the
        // slab's outline draws) and off the unit's line and the list, which stand where they
        // are drawn below: under the drawing where there is room or a list follows, else the
        // unit's line above it.
        const auto plan = [&](bool withList) {
            const Point2D bottomLeft = fit.apply({ box.xmin, box.ymin });
            const Point2D topLeft = fit.apply({ box.xmin, box.ymax });
            const Point2D topRight = fit.apply({ box.xmax, box.ymax });
            const double line = noteMetrics.height();
            const bool under = withList || bottomLeft.y + gap + line <= drawing.bottom();
            const double unitTop = under ? bottomLeft.y + gap : topLeft.y - gap - line;
            const QRectF frame(QPointF(topLeft.x, topLeft.y), QPointF(topRight.x, bottomLeft.y));
            LengthRoom room { frame.adjusted(gap, gap, -gap, -gap) & QRectF(area).adjusted(gap, gap, -gap, -gap), {} };
            room.taken.push_back(quadOf(QRectF(bottomLeft.x, unitTop, noteMetrics.horizontalAdvance(unitText), line)
                                            .adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2)));
            if (withList)
                room.taken.push_back(quadOf(
                    QRectF(QPointF(bottomLeft.x, unitTop + line), QPointF(area.right() + 1.0, area.bottom() + 1.0))));
            texts = planPieceTexts(*device, s, fit, *page.sawLayout, page.entryName, room);
            texts.unitUnder = under;
            leftList = leftTextsList(texts.names.left, texts.leftLengths);
        };
        plan(false);
        // Taking the list's room from the lengths lists no fewer of them.
        if (!leftList.isEmpty())
            plan(true);
        if (leftList.isEmpty())
            break;
        const double listLeft = fit.apply({ box.xmin, box.ymin }).x;
        // The unit's line stands above the list when any length is drawn or listed.
        const bool unitLine = !texts.lengths.empty() || !texts.leftLengths.empty();
        const double needed = (unitLine ? gap + noteMetrics.height() : 0.0) + gap
            + leftNamesHeight(*device, s, leftList, area.right() - listLeft);
        const double overflow = fit.apply({ box.xmin, box.ymin }).y + needed - area.bottom();
        if (overflow <= 0.0)
            break;
        // The drawing stays centred: its bottom rises by half of what the area loses.
        const int bottom = drawing.bottom() - static_cast<int>(std::ceil(2 * overflow));
        if (bottom - drawing.top() < 1)
            break;
        drawing.setBottom(bottom);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    {
        // The layout's own dimensions and texts with its contours.
        QtSketchPaintTarget target(painter);
        SketchPainter sketchPainter(target, fit, sketchItem.lineWidth() * device->logicalDpiX() / 1200.0);
        sketchPainter.paintSketch(*page.sawLayout);
    }
    const QFont lengthFont = noteFont(s);
    for (const LengthOnPage& length : texts.lengths) {
        painter.save();
        painter.translate(length.at);
        painter.rotate(length.degrees);
        painter.setFont(lengthFont);
        painter.setPen(QColor(kCutLengthColour));
        painter.drawText(length.box, Qt::AlignCenter, length.text);
        painter.restore();
    }
    for (const PlacedName& name : texts.names.placed)
        drawName(painter, name);
    const Point2D low = fit.apply({ box.xmin, box.ymin });
    const Point2D high = fit.apply({ box.xmin, box.ymax });
    double below = low.y;
    painter.setFont(note);
    if (!texts.lengths.empty() || !texts.leftLengths.empty()) {
        // The unit of the lengths, under the drawing where there is room, else above it, as
        // the lengths were placed.
        const bool under = texts.unitUnder;
        const double y = under ? low.y + gap + noteMetrics.ascent() : high.y - gap - noteMetrics.descent();
        painter.setPen(QColor(kCutLengthColour));
        painter.drawText(QPointF(low.x, y), unitText);
        if (under)
            below = low.y + gap + noteMetrics.height();
    }
    if (!leftList.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(low.x, below + gap, area.right() - low.x, area.bottom() - below), kNoteFlags, leftList);
    }
    painter.restore();
}

Transformation2D NestingPdfExport::fitTransform(const BoundingBox2D& box, const QRect& area)
{
    const double w = std::max(1.0, box.width());
    const double h = std::max(1.0, box.height());
    const double k = std::min(area.height() / h, area.width() / w);
    const Point2D c = box.centre();
    const int cx = (area.left() + area.right()) / 2;
    const int cy = (area.top() + area.bottom()) / 2;
    return { k, 0.0, cx - k * c.x, 0.0, -k, cy + k * c.y };
}

std::vector<NestingPdfExport::ProfileLegendEntry> NestingPdfExport::collectProfiles(const Sketch& sawLayout)
{
    std::vector<ProfileLegendEntry> entries;
    std::vector<LibraryId> met;
    for (const SketchContourPtr& contour : sawLayout.contours) {
        if (!contour)
            continue;
        for (const SketchContour::DisplayInfoPtr& info : contour->displayInfos()) {
            if (!info || !info->profile)
                continue;
            if (std::find(met.begin(), met.end(), info->profile->id) != met.end())
                continue;
            met.push_back(info->profile->id);
            entries.push_back(
                { QString::fromStdString(info->profile->name), info->profile, QColor::fromRgba(info->color) });
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const ProfileLegendEntry& a, const ProfileLegendEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

void NestingPdfExport::drawProfileLegend(QPainter& painter, QRect& area, const std::vector<ProfileLegendEntry>& entries,
    int32_t legendAlign, int32_t lineWidth)
{
    const bool left = legendAlign == 1 || legendAlign == 3;
    const bool downward = legendAlign == 1 || legendAlign == 2;
    const int columnLeft = left ? area.left() : area.right() - kLegendColumn;
    if (!entries.empty()) {
        QPaintDevice* device = painter.device();
        const double penWidth = device->logicalDpiX() / 1200.0 * lineWidth;
        const QFont old = painter.font();
        const QPen oldPen = painter.pen();
        QFont font = old;
        font.setPointSize(8);
        font.setWeight(QFont::Normal);
        QPen pen(Qt::black, 1);
        pen.setCapStyle(Qt::FlatCap);
        painter.setFont(font);
        painter.setPen(pen);
        const int x = columnLeft + kLegendInset;
        const int n = static_cast<int>(entries.size());
        const auto rowTop = [&](int i) {
            return downward ? area.top() + kLegendFirstBelowTop + i * kLegendPitch
                            : area.bottom() - kLegendPitch - i * kLegendPitch;
        };
        for (int i = 0; i < n; ++i) {
            const ProfileLegendEntry& entry = entries[static_cast<size_t>(i)];
            const int top = rowTop(i);
            const QRect square(x, top, kLegendRow, kLegendRow);
            QtSketchPaintTarget target(painter);
            if (!entry.profile || !drawProfileShape(target, *entry.profile, square, entry.colour.rgba(), penWidth)) {
                painter.save();
                painter.setPen(QPen(entry.colour, penWidth));
                painter.drawLine(QPointF(square.left(), top + kLegendRow / 2.0),
                    QPointF(square.left() + kLegendRow, top + kLegendRow / 2.0));
                painter.restore();
            }
            painter.setPen(pen);
            painter.setFont(font);
            painter.drawText(QRect(x + kLegendNameOffset, top, kLegendNameWidth, kLegendRow),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, entry.name);
        }
        QFont titleFont = old;
        titleFont.setWeight(QFont::Bold);
        titleFont.setPointSize(10);
        painter.setFont(titleFont);
        // Downward the title stands above the first row; upward above the topmost one.
        const int titleTop = downward ? rowTop(0) - kLegendPitch : rowTop(n - 1) - kLegendPitch;
        painter.drawText(QRect(x, titleTop, kLegendTitleWidth, kLegendRow),
            Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, tr("Profiles"));
        painter.setFont(old);
        painter.setPen(oldPen);
    }
    if (left)
        area.setLeft(area.left() + kLegendColumn + 1);
    else
        area.setRight(area.right() - kLegendColumn - 1);
}

void NestingPdfExport::drawPicture(QPainter& painter, const PdfItem& item, const NestingPicture& named)
{
    const QPixmap& picture = named.second;
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return;
    QPaintDevice& device = *painter.device();
    const QRect rect = m_pages.calcDrawRect(item, &device);
    const bool tallRect = rect.height() > rect.width();
    const bool widePicture = picture.width() > picture.height();
    const bool tallPicture = picture.height() > picture.width();
    const bool turned = (tallRect && widePicture) || (!tallRect && tallPicture);
    QPixmap shown = picture;
    if (turned)
        shown = picture.transformed(QTransform().rotate(90));
    // The names stay upright where the picture was turned: the pieces' material turns with it.
    const QTransform turn
        = turned ? QPixmap::trueMatrix(QTransform().rotate(90), picture.width(), picture.height()) : QTransform();
    const double s = m_pages.pageScale(device);
    const double gap = millimetres(device, kCutLengthGapMm);
    // Names that no piece has room for are listed under the picture, which gives up the room.
    double height = rect.height();
    double k = 0.0;
    PlacedNames names;
    QString leftList;
    for (int pass = 0; pass < kListPasses; ++pass) {
        k = std::min(static_cast<double>(rect.width()) / shown.width(), height / shown.height());
        const QTransform onPage = turn * QTransform(k, 0, 0, k, rect.left(), rect.top());
        const Transformation2D toPage { onPage.m11(), onPage.m21(), onPage.dx(), onPage.m12(), onPage.m22(),
            onPage.dy() };
        std::vector<NameOnPage> onMaterial;
        for (const PictureLabel& label : named.labels)
            onMaterial.push_back({ label.text, label.material.transformed(toPage) });
        names = placeNames(device, s, onMaterial, {});
        leftList = names.left.isEmpty()
            ? QString()
            : tr("Pieces too small for their names: %1").arg(names.left.join(QStringLiteral(", ")));
        if (leftList.isEmpty())
            break;
        const double needed = gap + leftNamesHeight(device, s, leftList, rect.width());
        if (shown.height() * k + needed <= rect.height() || rect.height() - needed < 1)
            break;
        height = rect.height() - needed;
    }
    painter.drawPixmap(
        QRect(rect.left(), rect.top(), static_cast<int>(shown.width() * k), static_cast<int>(shown.height() * k)),
        shown);
    for (const PlacedName& name : names.placed)
        drawName(painter, name);
    if (!leftList.isEmpty()) {
        const double top = rect.top() + shown.height() * k + gap;
        painter.save();
        painter.setFont(noteFont(s));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), top, rect.width(), rect.bottom() - top), kNoteFlags, leftList);
        painter.restore();
    }
}

} // namespace NestingModule
