/*
 * Turns a report item and a page template into a PDF file, or into pages drawn on a caller's
 * painter. Construction fixes the door units, orientation and paper size, then plans a run of
 * consecutive page indexes for the known page types in the template. Drawing goes through
 * generate(), which scales a copy of the template to the target device, looks up the template page
 * for an index and hands its items one by one to the draw functions. Page counts, door lookup and
 * sketch lookup rely on the same plan, so the report item must not change after planning.
 */
#include "report/PdfGenerator.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QPixmap>

#include "base/Exceptions.h"
#include "base/files/AtomicFile.h"
#include "base/text/Units.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrToSketch.h"
#include "report/DoorFieldMerger.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "report/TemplatePages.h"
#include "report/Translate.h"
#include "sketch/OutlineMeasures.h"

namespace Tqn {

namespace {

// Orientation read by the static functions widthScale() and pageScales(), which have no generator
// to ask. Set it through PortraitScope, so that it returns to its former value even when drawing
// throws.
bool g_portrait = true;

// Reference page in units of 1/1200 inch: 9917 / 1200 * 25.4 is about 210 mm and 14033 gives about
// 297 mm. A page of this size has a scale of about 1.0 at any resolution.
constexpr double kRefShort = 9917.0;
constexpr double kRefLong = 14033.0;

// Dots per inch both for planning and for the PDF writer. The two must agree, so that pages are
// planned at the scale at which they are drawn.
constexpr int kResolution = 1200;

} // namespace

bool reportPortrait()
{
    return g_portrait;
}

// Remembers the old orientation before setting the new one, so scopes can nest, as
// scaledTemplate() does inside generate(). They must end in reverse order of their creation.
PortraitScope::PortraitScope(bool portrait)
    : m_previous(g_portrait)
{
    g_portrait = portrait;
}

PortraitScope::~PortraitScope()
{
    g_portrait = m_previous;
}

ProfileEndingSettings ProfileEndingSettings::load(QSettings& settings)
{
    ProfileEndingSettings s;
    s.show = settings.value(QStringLiteral("ProfileEndings/Show"), false).toBool();
    s.penStyle = settings.value(QStringLiteral("ProfileEndings/PenStyle"), 3).toInt();
    // A missing key leaves the colour at the default of the struct instead of turning it into
    // colour 0.
    const QVariant colour = settings.value(QStringLiteral("ProfileEndings/LineColor"));
    if (colour.isValid())
        s.lineColor = QColor::fromRgb(static_cast<QRgb>(colour.toUInt()));
    // Text that is no number clears ok. Text such as "nan" or "inf" can still convert, hence the
    // extra finite test; a rejected value falls back to 5.0, not to the nearest limit.
    bool ok = false;
    const double length = settings.value(QStringLiteral("ProfileEndings/LineLength"), 5.0).toDouble(&ok);
    // A mark longer than a page or a non-number would make the drawing vanish.
    s.lineLength = ok && std::isfinite(length) && length >= 0.0 && length <= 1000.0 ? length : 5.0;
    return s;
}

// Writes the same four keys that load() reads; a key renamed in one place must be renamed in the
// other, or the setting silently returns to its default.
void ProfileEndingSettings::store(QSettings& settings) const
{
    settings.setValue(QStringLiteral("ProfileEndings/Show"), show);
    settings.setValue(QStringLiteral("ProfileEndings/PenStyle"), penStyle);
    settings.setValue(QStringLiteral("ProfileEndings/LineColor"), static_cast<uint32_t>(lineColor.rgba()));
    settings.setValue(QStringLiteral("ProfileEndings/LineLength"), lineLength);
}

// Keeps plain pointers to the item, the template and the door texts, so the three must outlive the
// generator. A null item or template throws before anything reads through it.
PdfGenerator::PdfGenerator(AbstractPdfDataItem* item, PdfTemplate* tmpl, const QString& fileName,
    const char* contentSwitches, const DoorTexts& doorTexts, const ProfileEndingSettings& endings, QObject* parent)
    : QObject(parent)
    , m_item(item)
    , m_template(tmpl)
    , m_doorTexts(&doorTexts)
    , m_switches(contentSwitches)
    , m_fileName(fileName)
    , m_endings(endings)
{
    if (!item)
        throw Ulv::NullPointerException("PdfGenerator::PdfGenerator");
    if (!tmpl)
        throw Ulv::NullPointerException("PdfGenerator::PdfGenerator");
    // 0 means that no unit has been chosen yet. The first door item of a door page decides, and if
    // its value is 0 the search goes on with the next door page. With values 0 and 2 on two door
    // pages the result is 2; when 0 remains, resolveDoorUnits() gets it along with the current
    // unit index.
    int32_t unitChoice = 0;
    for (int32_t p = 0; p < tmpl->pageCount() && unitChoice == 0; ++p) {
        const PdfPage& page = tmpl->pages()[p];
        if (page.pageType() != PdfPage::Door)
            continue;
        for (int32_t i = 0; i < page.items().count(); ++i)
            if (page.items()[i].typeId() == PdfItem::TypeDoor) {
                unitChoice = static_cast<const PdfDoor&>(page.items()[i]).unitDisplay();
                break;
            }
    }
    m_doorUnits = resolveDoorUnits(unitChoice, currentUnitIndex());
    const DoorUnitsSetting unitsSetting = DoorFieldMerger::retranslateUnitsDisplay(static_cast<int>(m_doorUnits));
    m_merger
        = std::make_unique<DoorFieldMerger>(tmpl->euFormat(), DoorFieldMerger::lengthUnitFor(unitsSetting), doorTexts);
    // Orientation and paper size must be set before planPages(), which reads both.
    m_portrait = tmpl->paperOrientation() == PdfTemplate::Portrait;
    m_paperSize = tmpl->paperSize();
    planPages();
}

// Plans on a copy of the template scaled to the paper at 1200 dots per inch, without needing a
// paint device. May run again: buildPagePlan() clears the former ranges first.
void PdfGenerator::planPages()
{
    QSize size = TemplatePages::paperSize(m_paperSize).sizePixels(kResolution);
    if (!m_portrait)
        size.transpose();
    PortraitScope portrait(m_portrait);
    PdfTemplate scaled(*m_template);
    // The resolution factors of widthScale() cancel out at 1200 dots per inch, so the plain width
    // ratio is enough. With a ratio of 1.0 the margin is 1200 * 5 / 25.4 = 236 pixels, which is 5
    // mm.
    const double ws = size.width() / (m_portrait ? kRefShort : kRefLong);
    const int margin = static_cast<int>(ws * kResolution * 5 / 25.4);
    scaled.scaleToPage(size.width(), size.height(), margin);
    buildPagePlan(scaled);
}

// Plans an overview page even if no sketch is marked for the exploded view. This can move the
// pages behind it up by one index, so call it before using page numbers. Further calls change
// nothing.
void PdfGenerator::planOverviewAlways()
{
    if (m_overviewAlways)
        return;
    m_overviewAlways = true;
    planPages();
}

PdfGenerator::~PdfGenerator() = default;

int PdfGenerator::pageCount() const
{
    // Ranges follow the order of the template's pages, not of the type numbers, so the last type
    // need not end last. The largest end is the total; types without a page have end 0 and do not
    // count.
    int n = 0;
    for (int t = 0; t < kPageTypeCount; ++t)
        n = std::max(n, rangeEnd(t));
    return n;
}

// The first half of m_ranges holds the start of each type's run, the second half its end, which is
// exclusive. For an overview, one double and one single door, and a table of two segments, in that
// order, the ranges are 0 to 1, 1 to 4 and 4 to 6. An empty type gets equal start and end.
void PdfGenerator::buildPagePlan(const PdfTemplate& scaled)
{
    m_ranges.fill(0);
    const ReportSketchEntries* entries = m_item->sketchEntries();
    int count = 0;
    for (int32_t p = 0; p < scaled.pageCount(); ++p) {
        const PdfPage& page = scaled.pages()[p];
        const int32_t type = page.pageType();
        // The plan has one range per known type; pages of other types yield nothing.
        if (type < 0 || type >= kPageTypeCount)
            continue;
        int n = 0;
        switch (type) {
        case PdfPage::Overview:
            if (m_overviewAlways)
                n = 1;
            else if (entries)
                n = std::any_of(entries->begin(), entries->end(),
                        [](const ReportSketchEntry& e) { return e.hasFlag(ReportSketchEntry::ExplodedView); })
                    ? 1
                    : 0;
            break;
        case PdfPage::Sketch:
            if (entries)
                n = static_cast<int>(std::count_if(entries->begin(), entries->end(),
                    [](const ReportSketchEntry& e) { return e.hasFlag(ReportSketchEntry::OwnPage); }));
            break;
        case PdfPage::Door:
            // A double door takes two pages, a single door one. pageToDoor() walks the doors by
            // the same rule, so the two must change together.
            for (int d = 0; d < m_item->doorCount(); ++d)
                n += m_item->getDoor(d)->isDouble() ? 2 : 1;
            break;
        case PdfPage::Table: {
            // The first table item on the page sets the line limit; without such an item the limit
            // stays unset. The segments are kept in m_segments, one for each planned table page.
            std::optional<int32_t> limit;
            for (int32_t i = 0; i < page.items().count(); ++i)
                if (page.items()[i].typeId() == PdfItem::TypeTable) {
                    limit = static_cast<const PdfTable&>(page.items()[i]).maxLinesPerPage();
                    break;
                }
            const ReportModel* model = m_item->reportModel();
            m_segments = model ? buildTableSegments(model->outputTables, limit) : std::vector<TableSegment> {};
            n = static_cast<int>(m_segments.size());
            break;
        }
        case PdfPage::ReportText: {
            const ReportModel* model = m_item->reportModel();
            if (switchOn(ReportTexts) && model && model->reportContent
                && (!model->reportContent->textTables.empty() || !model->reportContent->textBlocks.empty()))
                n = 1;
            break;
        }
        default:
            break;
        }
        m_ranges[static_cast<size_t>(type)] = count;
        count += n;
        m_ranges[static_cast<size_t>(type + kPageTypeCount)] = count;
    }
}

// A page index belongs to the type whose half-open range holds it; an empty range matches nothing.
// Throws for an index outside the plan, and also when the given template has no page of the type
// found.
const PdfPage* PdfGenerator::getPdfTemplatePage(const PdfTemplate& scaled, int pageIndex) const
{
    for (int t = 0; t < kPageTypeCount; ++t) {
        if (pageIndex >= rangeStart(t) && pageIndex < rangeEnd(t)) {
            if (const PdfPage* page = scaled.pageOfType(t))
                return page;
            break;
        }
    }
    throw Ulv::IndexOutOfBoundsException("PdfGenerator::getPdfTemplatePage");
}

// Ratio of the device's width to the reference width, both as physical lengths, so the resolution
// drops out. A device 794 pixels wide at 96 dots per inch gives 794 / 9917 * 1200 / 96, about 1.0,
// in portrait. Depends on the orientation set by PortraitScope; no device gives 1.0.
double PdfGenerator::widthScale(const QPaintDevice* device)
{
    if (!device)
        return 1.0;
    const double ref = g_portrait ? kRefShort : kRefLong;
    return device->width() / ref * 1200.0 / device->logicalDpiX();
}

// The height factor comes first and the width factor second. The title and the signature texts
// take the first one for their font sizes.
std::pair<double, double> PdfGenerator::pageScales(const QPaintDevice* device)
{
    if (!device)
        return { 1.0, 1.0 };
    const double refW = g_portrait ? kRefShort : kRefLong;
    const double refH = g_portrait ? kRefLong : kRefShort;
    return { device->height() / refH * 1200.0 / device->logicalDpiX(),
        device->width() / refW * 1200.0 / device->logicalDpiY() };
}

// Converts a length in 1/1200 inch to device pixels: 5 stays 5 at 1200 dots per inch and becomes
// 0.4 at 96. Without a device the number comes back unchanged.
double PdfGenerator::toDeviceUnits(const QPaintDevice* device, double n)
{
    return device ? n * device->logicalDpiX() / 1200.0 : n;
}

// Gives the box of an item in device pixels; the item must come from a template already scaled to
// this device. With a content size, a box too small for the content takes the content's
// proportions, while one large enough keeps its own size.
void PdfGenerator::calcDrawRect(const PdfItem& item, QPaintDevice* device, QRect& out, const QSize* content)
{
    if (!device)
        throw Ulv::NullPointerException("PdfGenerator::calcDrawRect");
    const int margin = static_cast<int>(widthScale(device) * device->logicalDpiX() * 5 / 25.4);
    int w = static_cast<int>(item.width());
    int h = static_cast<int>(item.height());
    // Empty boxes are left out because the ratios divide by w and h. The tighter side decides: a
    // box of 400 by 200 with content of 800 by 800 has ratios 2 and 4, so r is 4 and the box
    // becomes 200 by 200.
    if (content && w > 0 && h > 0) {
        const double r
            = std::max(static_cast<double>(content->height()) / h, static_cast<double>(content->width()) / w);
        if (r > 1.0) {
            w = static_cast<int>(content->width() / r);
            h = static_cast<int>(content->height() / r);
        }
    }
    // Right and bottom alignment measure from the page edge with the final size, so a box that was
    // shrunk still ends at the margin. The stored position counts for the other alignments.
    const int x = item.align() == PdfItem::AlignRight ? device->width() - w - margin : static_cast<int>(item.posX());
    const int y = item.vAlign() == PdfItem::AlignBottom ? device->height() - h - margin : static_cast<int>(item.posY());
    // QRect includes its bottom right corner, hence the -1; without it the box would be one pixel
    // too wide and too high.
    out = QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
}

// Returns a copy fitted to the device and leaves the template itself unscaled, so it can serve
// devices of different sizes.
PdfTemplate PdfGenerator::scaledTemplate(QPaintDevice* device) const
{
    if (!device)
        throw Ulv::NullPointerException("PdfGenerator::scaledTemplate");
    // Must come before widthScale(), which reads the orientation. The margin follows the same
    // formula as in calcDrawRect(), so aligned and positioned items share one page edge.
    PortraitScope portrait(m_portrait);
    PdfTemplate scaled(*m_template);
    const int margin = static_cast<int>(widthScale(device) * device->logicalDpiX() * 5 / 25.4);
    scaled.scaleToPage(device->width(), device->height(), margin);
    return scaled;
}

// Stacks pages downwards on one painter: the origin moves below the page just drawn and stays
// there for the next. With a height of 1000, page 1 starts at 1020 and page 2 at 2030. The line is
// 10 wide and centred at -5, so it fills the strip directly above the new page. The pen is
// restored, the transform is not.
void PdfGenerator::drawPageSeparator(QPainter& painter, int pageIndex)
{
    QPaintDevice* device = painter.device();
    const int height = device ? device->height() : 0;
    const int width = device ? device->width() : 0;
    QTransform t = painter.worldTransform();
    t.translate(0, height + (pageIndex == 0 ? 20 : 10));
    painter.setWorldTransform(t);
    const QPen saved = painter.pen();
    QPen pen = saved;
    pen.setWidth(10);
    pen.setColor(m_paperColor);
    painter.setPen(pen);
    painter.drawLine(0, -5, width, -5);
    painter.setPen(saved);
}

// A negative page means the whole report, otherwise just that page index is drawn. With a painter
// the pages go onto its device and no file is touched; without one they go to the PDF file.
// Returns false with a text in m_error on the failures handled here; exceptions from page lookup
// or drawing pass through.
bool PdfGenerator::generate(int page, QPainter* painter)
{
    m_error.clear();
    const int n = pageCount();
    const int first = page < 0 ? 0 : page;
    const int last = page < 0 ? n : std::min(n, page + 1);
    // Both scopes must last through all drawing below, since scaling reads the orientation and
    // door values depend on the units.
    PortraitScope portrait(m_portrait);
    DoorUnitsScope units(m_doorUnits);

    if (painter != nullptr) {
        if (!painter->device()) {
            m_error = QStringLiteral("The painter is not active.");
            return false;
        }
        const PdfTemplate scaled = scaledTemplate(painter->device());
        for (int i = first; i < last; ++i) {
            renderItem(*painter, *getPdfTemplatePage(scaled, i), i);
            drawPageSeparator(*painter, i);
        }
        return true;
    }

    if (n == 0) {
        m_error = QStringLiteral("The report has no page.");
        return false;
    }
    // A page past the end draws nothing; the file is left as it was.
    if (first >= last)
        return true;

    // Replaced whole, durably: a report killed half-way leaves the old PDF. The temporary is made
    // first, so a folder that cannot be written fails before any drawing.
    AtomicFile file(m_fileName);
    if (!file.open()) {
        m_error = file.errorString();
        return false;
    }
    // The PDF is built in memory and reaches the file in one write. The inner block ends the
    // painter and then the writer before the bytes are read.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&content);
        // The resolution has to be set before scaledTemplate() measures the writer, because its
        // pixel width depends on it.
        writer.setResolution(kResolution);
        writer.setTitle(m_item->measurementName());
        writer.setCreator(QStringLiteral("Tracelon"));
        writer.setPageLayout(QPageLayout(TemplatePages::paperSize(m_paperSize),
            m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
            QPageLayout::Millimeter));
        QPainter pdfPainter;
        if (!pdfPainter.begin(&writer)) {
            m_error = QStringLiteral("Cannot start drawing the PDF file.");
            return false;
        }
        const PdfTemplate scaled = scaledTemplate(&writer);
        for (int i = first; i < last; ++i) {
            renderItem(pdfPainter, *getPdfTemplatePage(scaled, i), i);
            // begin() already supplies the first page, so a new one is started between pages and
            // not after the last, which would leave a blank page at the end.
            if (i < last - 1 && !writer.newPage()) {
                pdfPainter.end();
                m_error = QStringLiteral("Cannot start a new page.");
                return false;
            }
        }
        if (!pdfPainter.end()) {
            m_error = QStringLiteral("Cannot finish the PDF file.");
            return false;
        }
    }
    const QByteArray& bytes = content.data();
    if (!file.write(bytes.constData(), static_cast<size_t>(bytes.size())) || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

// Draws the items in template order, so a later item covers an earlier one. A content switch
// suppresses single items, not the page: border, logo and info are drawn regardless. Unknown item
// types are skipped.
void PdfGenerator::renderItem(QPainter& painter, const PdfPage& page, int pageIndex)
{
    for (int32_t k = 0; k < page.items().count(); ++k) {
        const PdfItem& item = page.items()[k];
        switch (item.typeId()) {
        case PdfItem::TypeBorder:
            drawBorder(painter, item);
            break;
        case PdfItem::TypeLogo:
            drawLogo(painter, item);
            break;
        case PdfItem::TypeOverview:
            drawOverview(painter, item);
            break;
        case PdfItem::TypeSketch:
            if (switchOn(Sketches))
                drawSketch(painter, item, pageIndex);
            break;
        case PdfItem::TypeExplodedView:
            if (switchOn(Sketches))
                drawExplodedView(painter, item);
            break;
        case PdfItem::TypeInfo:
            drawInfo(painter, item, pageIndex);
            break;
        case PdfItem::TypeDoor:
            if (switchOn(Doors))
                drawDoor(painter, item, pageIndex);
            break;
        case PdfItem::TypeSignature:
            if (switchOn(Signature))
                drawSignature(painter, item);
            break;
        case PdfItem::TypeTable:
            drawTable(painter, item, pageIndex);
            break;
        case PdfItem::TypeReportText:
            if (switchOn(ReportTexts))
                drawReportText(painter, item);
            break;
        default:
            break;
        }
    }
}

bool PdfGenerator::drawBorder(QPainter& painter, const PdfItem& item)
{
    if (item.border() < 1)
        return false;
    QRect rect;
    calcDrawRect(item, painter.device(), rect);
    const QPen old = painter.pen();
    // The border width is in 1/1200 inch. A border of 10 at 96 dots per inch comes to 0.8, is cut
    // to 0 and then raised to 1, so it stays visible. The product is taken in 64 bits to avoid
    // overflow.
    QPen pen = old;
    pen.setWidth(
        std::max(1, static_cast<int>(static_cast<int64_t>(item.border()) * painter.device()->logicalDpiX() / 1200)));
    painter.setPen(pen);
    painter.drawRect(rect);
    painter.setPen(old);
    return true;
}

// Draws the given text, or the item's own title when text is null, and returns the height used in
// device pixels. This includes a gap of 125/1200 inch, which is 10 pixels at 96 dots per inch. An
// empty title returns 0, so callers can add the result without a test.
int PdfGenerator::drawPageTitle(QPainter& painter, const PdfItem& item, const QString* text)
{
    QString title = text ? *text : (item.title() ? QString::fromUtf16(item.title()) : QString());
    if (title.isEmpty())
        return 0;
    // Titles are matched by their exact English text and then translated; other titles are drawn
    // as they are.
    static const char* const kTranslated[] = { "Split Measurement", "Measurement Overview", "Detailed Measurement" };
    for (const char* t : kTranslated)
        if (title == QLatin1String(t))
            title = trPdf(t);
    QRect rect;
    calcDrawRect(item, painter.device(), rect);
    const QFont old = painter.font();
    QFont font = old;
    font.setBold(true);
    font.setPointSizeF(12.0 * pageScales(painter.device()).first);
    painter.setFont(font);
    QRect bounds;
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, title, &bounds);
    painter.setFont(old);
    return (bounds.bottom() - bounds.top() + 1) + painter.device()->logicalDpiX() * 125 / 1200;
}

// Common start of the boxed items. The rectangle returned is the whole box including the title, so
// the caller must move its top down by the returned height.
int PdfGenerator::drawFrame(QPainter& painter, const PdfItem& item, QRect& rect)
{
    drawBorder(painter, item);
    const int titleHeight = drawPageTitle(painter, item);
    calcDrawRect(item, painter.device(), rect);
    return titleHeight;
}

void PdfGenerator::drawLogo(QPainter& painter, const PdfItem& item)
{
    QRect rect;
    const int titleHeight = drawFrame(painter, item, rect);
    const QPixmap& logo = m_item->logo();
    // Border and title are already drawn here, so an item without a logo still shows its frame.
    if (logo.isNull())
        return;
    // Takes the logo as 96 pixels per inch: at 1200 dots per inch and page scale 1.0, a logo 192
    // pixels wide becomes 2400 pixels, or 2 inches.
    const double k = widthScale(painter.device()) * painter.device()->logicalDpiX() / 96.0;
    const QSize content(static_cast<int>(logo.width() * k), static_cast<int>(logo.height() * k));
    calcDrawRect(item, painter.device(), rect, &content);
    rect.setTop(rect.top() + titleHeight);
    painter.drawPixmap(rect, logo);
}

// What an overview shows: a picture, or else a list of sketches. The list may point to the layers
// member of the same object, so a filled object must not be copied or moved. Its other pointers
// lead into the report item's sketch list.
struct PdfGenerator::OverviewContent {
    QPixmap picture;
    ReportSketchEntry layers;
    std::vector<const ReportSketchEntry*> entries;
    bool hasPicture() const { return !picture.isNull(); }
};

void PdfGenerator::collectOverview(OverviewContent& out) const
{
    const ReportModel* model = m_item->reportModel();
    // The picture counts if it decodes and has at least one pixel each way; otherwise it is reset
    // to null, which starts the fallbacks below.
    if (!(model && !model->overviewImage.isEmpty() && out.picture.loadFromData(model->overviewImage)
            && out.picture.width() >= 1 && out.picture.height() >= 1))
        out.picture = QPixmap();
    if (out.hasPicture())
        return;
    // Without a picture of the measurement the overview shows the sketches of the exploded
    // view: a drawing has no picture, and its overview page would be empty.
    if (switchOn(Sketches))
        if (const ReportSketchEntries* all = m_item->sketchEntries())
            for (const ReportSketchEntry& e : *all)
                if (e.hasFlag(ReportSketchEntry::ExplodedView))
                    out.entries.push_back(&e);
    // Without those either, the measurement's layers as the explorer's preview shows them.
    if (out.entries.empty())
        if (const TqnSD::MsrDataModel* measurement = m_item->model()) {
            out.layers.sketch = std::make_shared<Sketch>(layersDrawing(*measurement));
            out.layers.flags = ReportSketchEntry::ExplodedView;
            // A drawing with empty bounds is not listed, so overviewHasDrawing() answers false for
            // a measurement with nothing to show.
            if (!sketchBoundingRect(*out.layers.sketch, Transformation2D::identity()).isEmpty())
                out.entries.push_back(&out.layers);
        }
}

// Uses the same collection step as drawOverview(), so the answer matches what is drawn. It decodes
// the picture or builds the drawing anew on each call.
bool PdfGenerator::overviewHasDrawing() const
{
    OverviewContent content;
    collectOverview(content);
    return content.hasPicture() || !content.entries.empty();
}

void PdfGenerator::drawOverview(QPainter& painter, const PdfItem& item)
{
    OverviewContent content;
    collectOverview(content);
    // With neither a report model nor a sketch even the frame is left out; with a model the frame
    // is drawn although it may stay empty.
    if (!m_item->reportModel() && content.entries.empty())
        return;
    QRect rect;
    const int titleHeight = drawFrame(painter, item, rect);
    if (!content.hasPicture()) {
        rect.setTop(rect.top() + titleHeight);
        if (!content.entries.empty())
            drawSketches(painter, content.entries, rect, 0, static_cast<const PdfOverview&>(item).lineWidth());
        return;
    }
    const QPixmap& pixmap = content.picture;
    // The picture keeps its proportions and is centred in the space below the title. With 800 by
    // 500 free and a picture of 400 by 200, k is the smaller of 2.5 and 2, giving 800 by 400 with
    // 50 pixels above and below.
    const int H = rect.bottom() + 1 - titleHeight - rect.top();
    const int W = rect.right() - rect.left() + 1;
    const double k = std::min(static_cast<double>(H) / pixmap.height(), static_cast<double>(W) / pixmap.width());
    const int dw = static_cast<int>(pixmap.width() * k + 0.5);
    const int dh = static_cast<int>(pixmap.height() * k + 0.5);
    const int x = rect.left() + (rect.right() - rect.left() - dw + 1) / 2;
    const int y = rect.top() + titleHeight + (H - dh) / 2;
    painter.drawPixmap(QRect(x, y, dw, dh), pixmap);
}

// Places the name at the bottom, the disclaimer at the top and the strokes in what remains. The
// order matters, because each text shrinks the area left for the next part.
void PdfGenerator::drawSignature(QPainter& painter, const PdfItem& item)
{
    const ReportModel* model = m_item->reportModel();
    if (!model)
        return;
    QRect rect;
    const int titleHeight = drawFrame(painter, item, rect);
    QRect area = rect;
    area.setTop(area.top() + titleHeight);
    const QFont old = painter.font();
    QFont font = old;
    font.setPointSizeF(8.0 * pageScales(painter.device()).first);
    painter.setFont(font);
    const int c = static_cast<int>(widthScale(painter.device()) * 5 + 0.5);
    const ReportSignature& sig = model->signature;
    if (!sig.name.isEmpty()) {
        QRect bounds;
        painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, sig.name, &bounds);
        area.setBottom(bounds.top() - c);
    }
    if (!sig.disclaimer.trimmed().isEmpty()) {
        QRect target = area;
        // Keeps about a third of the area for the strokes, however long the disclaimer is. With
        // rows 0 to 299 and a gap of 5, the text ends by row 194 and the strokes start no lower
        // than row 199. The minimum below is needed because the reported text bounds can reach
        // past the target.
        const int reduced = area.bottom() - (area.bottom() - area.top() + 1) / 3 - c;
        target.setBottom(reduced);
        QRect bounds;
        painter.drawText(target, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sig.disclaimer, &bounds);
        area.setTop(c + std::min(bounds.bottom(), reduced));
    }
    painter.setFont(old);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& line : sig.polylines)
        for (const QPointF& p : line) {
            // A single non-finite coordinate would spoil the bounds and the scale for the whole
            // signature, so such points are skipped here and again when drawing.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            if (!any) {
                minX = maxX = p.x();
                minY = maxY = p.y();
                any = true;
            }
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    if (!any)
        return;
    // A signature of one point or one straight stroke has no extent along an axis.
    const double ky = maxY > minY ? (area.bottom() - area.top() + 1) / (maxY - minY) : HUGE_VAL;
    const double kx = maxX > minX ? (area.right() - area.left() + 1) / (maxX - minX) : HUGE_VAL;
    // An axis without extent is infinite and loses to the other one. If both are infinite, as with
    // a single point, the scale becomes 1.
    double k = std::min(kx, ky);
    if (!std::isfinite(k))
        k = 1.0;
    const QPen oldPen = painter.pen();
    painter.setPen(
        QPen(QBrush(Qt::black), toDeviceUnits(painter.device(), 5), Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // One scale serves both axes, with the strokes set against the left and bottom edges: minX
    // lands on area.left() and maxY on area.bottom(). Strokes 100 by 50 in an area of 400 by 100
    // have factors 4 and 2, so they are drawn 200 by 100.
    for (const auto& line : sig.polylines) {
        QPolygonF poly;
        for (const QPointF& p : line)
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                poly << QPointF(p.x() * k + area.left() - minX * k, p.y() * k + area.bottom() - maxY * k);
        painter.drawPolyline(poly);
    }
    painter.setPen(oldPen);
}

// Gives the door index for a page and true for the door's first page, false for the second page of
// a double door. Pages outside the door range give no value.
std::optional<std::pair<int, bool>> PdfGenerator::pageToDoor(int pageIndex) const
{
    if (pageIndex < rangeStart(PdfPage::Door) || pageIndex >= rangeEnd(PdfPage::Door))
        return std::nullopt;
    // n is the page within the door range, less the second pages of the double doors passed, so it
    // can be compared with k directly. For a double door followed by a single one, page 0 gives
    // door 0 true, page 1 drops to 0 and gives door 0 false, and page 2 drops to 1 and gives door
    // 1 true.
    int n = pageIndex - rangeStart(PdfPage::Door);
    for (int k = 0; k < m_item->doorCount(); ++k) {
        if (k == n)
            return std::make_pair(k, true);
        if (m_item->getDoor(k)->isDouble()) {
            --n;
            if (k == n)
                return std::make_pair(k, false);
        }
    }
    return std::nullopt;
}

// Finds the sketch for a page by counting the entries marked for their own page, as the plan did.
// The pointer leads into the item's list; null means the page is no sketch page.
const ReportSketchEntry* PdfGenerator::sketchEntryForPage(int pageIndex) const
{
    const ReportSketchEntries* entries = m_item->sketchEntries();
    if (!entries || pageIndex < rangeStart(PdfPage::Sketch) || pageIndex >= rangeEnd(PdfPage::Sketch))
        return nullptr;
    int n = pageIndex - rangeStart(PdfPage::Sketch);
    for (const ReportSketchEntry& e : *entries)
        if (e.hasFlag(ReportSketchEntry::OwnPage) && n-- == 0)
            return &e;
    return nullptr;
}

} // namespace Tqn
