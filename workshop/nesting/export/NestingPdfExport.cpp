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
constexpr double kCutLengthPoints = 7.0;
constexpr double kCutLengthGapMm = 0.8;
constexpr double kShortestLabelledEdgeMm = 1.0;
constexpr double kLabelPadMm = 0.6;
constexpr int kLabelGroundAlpha = 210;
constexpr QRgb kCutLengthColour = 0xFF1F3F7F;
// Between a frame and the first line of text inside it.
constexpr double kFrameInsetMm = 1.5;

int millimetres(const QPaintDevice& device, double mm)
{
    return static_cast<int>(std::lround(mm * device.logicalDpiY() / 25.4));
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
    const Transformation2D fit = fitTransform(box, area);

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
    if (drawPieceTexts(painter, fit, page)) {
        // The unit of the lengths, under the drawing where there is room, else above it.
        QFont noteFont(QStringLiteral("Arial"));
        noteFont.setPointSizeF(kCutLengthPoints * m_pages.pageScale(*device));
        const QFontMetricsF metrics(noteFont, device);
        const Point2D low = fit.apply({ box.xmin, box.ymin });
        const Point2D high = fit.apply({ box.xmin, box.ymax });
        const double gap = millimetres(*device, kCutLengthGapMm);
        const double y = low.y + gap + metrics.height() <= area.bottom() ? low.y + gap + metrics.ascent()
                                                                         : high.y - gap - metrics.descent();
        painter.setFont(noteFont);
        painter.setPen(QColor(kCutLengthColour));
        painter.drawText(QPointF(low.x, y), tr("Lengths in %1").arg(currentUnitName()));
    }
    painter.restore();
}

bool NestingPdfExport::drawPieceTexts(QPainter& painter, const Transformation2D& fit, const Page& page)
{
    bool lengths = false;
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(kPieceNamePoints * s);
    nameFont.setWeight(QFont::Bold);
    QFont lengthFont(QStringLiteral("Arial"));
    lengthFont.setPointSizeF(kCutLengthPoints * s);
    const QFontMetricsF lengthMetrics(lengthFont, &device);
    const double gap = millimetres(device, kCutLengthGapMm);
    const std::vector<LayoutPiece> pieces
        = layoutPieces(*page.sawLayout, page.entryName.toStdString(), sawLayoutContourNames());
    for (const LayoutPiece& piece : pieces)
        for (const PieceEdge& edge : pieceEdges(piece.chains, kShortestLabelledEdgeMm)) {
            const Point2D middle = fit.apply(edge.middle);
            Point2D along = fit.applyVector(edge.direction);
            const Point2D inward = fit.applyVector(edge.inward);
            const double span = along.length();
            if (!(span > 0.0) || !(inward.length() > 0.0))
                continue;
            along = along / span;
            const QString text = formatLength(edge.length);
            // Only where the number fits along the edge on paper.
            if (lengthMetrics.horizontalAdvance(text) + 2 * gap > edge.length * span)
                continue;
            double degrees = std::atan2(along.y, along.x) * 180.0 / std::numbers::pi;
            // Read from below or from the right, as drawings write their dimensions.
            if (degrees >= 90.0)
                degrees -= 180.0;
            else if (degrees < -90.0)
                degrees += 180.0;
            // Inside the piece where the material leaves room for this text and the one of the
            // edge across; else outside, where no other piece lies.
            const double scale = inward.length();
            const double reach = gap + lengthMetrics.height() / 2;
            const bool inside = edge.depth * scale >= 2 * (2 * gap + lengthMetrics.height());
            const Point2D at = middle + inward / scale * (inside ? reach : -reach);
            if (!inside) {
                const Point2D there = edge.middle - edge.inward * (reach / scale);
                if (std::any_of(pieces.begin(), pieces.end(),
                        [&](const LayoutPiece& other) { return inMaterial(other.chains, there); }))
                    continue;
            }
            painter.save();
            painter.translate(at.x, at.y);
            painter.rotate(degrees);
            painter.setFont(lengthFont);
            painter.setPen(QColor(kCutLengthColour));
            const QRectF box(-lengthMetrics.horizontalAdvance(text) / 2 - gap, -lengthMetrics.height() / 2,
                lengthMetrics.horizontalAdvance(text) + 2 * gap, lengthMetrics.height());
            painter.drawText(box, Qt::AlignCenter, text);
            painter.restore();
            lengths = true;
        }
    for (const LayoutPiece& piece : pieces)
        if (const std::optional<MaterialPoint> at = materialPoint(piece.chains)) {
            const Point2D p = fit.apply(at->at);
            const Point2D room = fit.applyVector({ at->acrossRun, at->upRun });
            drawLabel(painter, nameFont, QPointF(p.x, p.y), QString::fromStdString(piece.name),
                QSizeF(std::abs(room.x), std::abs(room.y)));
        }
    return lengths;
}

void NestingPdfExport::drawLabel(
    QPainter& painter, const QFont& font, QPointF centre, const QString& text, const QSizeF& room)
{
    if (text.isEmpty())
        return;
    QPaintDevice& device = *painter.device();
    const QFontMetricsF metrics(font, &device);
    const double pad = millimetres(device, kLabelPadMm);
    const double width = metrics.horizontalAdvance(text) + 2 * pad;
    const QRectF box(-width / 2, -metrics.height() / 2 - pad, width, metrics.height() + 2 * pad);
    painter.save();
    painter.translate(centre);
    // A name too long for a narrow piece runs up it, read from below, where it fits there.
    if (width > room.width() && room.height() > room.width())
        painter.rotate(-90.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, kLabelGroundAlpha));
    painter.drawRoundedRect(box, pad, pad);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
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
    const QRect rect = m_pages.calcDrawRect(item, painter.device());
    const bool tallRect = rect.height() > rect.width();
    const bool widePicture = picture.width() > picture.height();
    const bool tallPicture = picture.height() > picture.width();
    const bool turned = (tallRect && widePicture) || (!tallRect && tallPicture);
    QPixmap shown = picture;
    if (turned)
        shown = picture.transformed(QTransform().rotate(90));
    const double k = std::min(
        static_cast<double>(rect.width()) / shown.width(), static_cast<double>(rect.height()) / shown.height());
    painter.drawPixmap(
        QRect(rect.left(), rect.top(), static_cast<int>(shown.width() * k), static_cast<int>(shown.height() * k)),
        shown);
    if (named.labels.empty())
        return;
    // The texts stay upright where the picture was turned: their points turn with it.
    const QTransform turn
        = turned ? QPixmap::trueMatrix(QTransform().rotate(90), picture.width(), picture.height()) : QTransform();
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kPieceNamePoints * m_pages.pageScale(*painter.device()));
    font.setWeight(QFont::Bold);
    for (const PictureLabel& label : named.labels) {
        const QPointF p = turn.map(label.at);
        const QSizeF room = turned ? label.room.transposed() * k : label.room * k;
        drawLabel(painter, font, QPointF(rect.left() + p.x() * k, rect.top() + p.y() * k), label.text, room);
    }
}

} // namespace NestingModule
