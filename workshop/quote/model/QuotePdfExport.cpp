/*
 * Writes a quote to a PDF by scaling a page template to the output device, fitting its blocks to
 * their content and then painting page by page. exportPdf drives it: it opens the output, drops
 * picture blocks with nothing to show, grows info blocks that are too small, and then draws each
 * page's general items. On a quote page the price table comes next and the conditions last,
 * because the table returns where it ended and the conditions are placed by that. Both may run on
 * over further pages through newPage, which repaints the general items and needs m_writer, set
 * only while exportPdf paints. Blocks are measured by the same code that paints them, or by the
 * same rows and fonts, so that the two passes agree.
 */
#include "workshop/quote/model/QuotePdfExport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>

#include "base/text/ValueFormatter.h"
#include "paint/ContourPaint.h"
#include "paint/QtSketchPaintTarget.h"
#include "report/PdfTemplate.h"
#include "report/PdfWriterSetup.h"
#include "report/TextTable.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteModelKeys.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/quote/model/QuoteUserFields.h"

namespace QuoteModule {

namespace {

using namespace Tqn;

// The columns the printed table shows, in print order: no status, library total or remarks.
constexpr int kPrintedColumns[] = { QuoteTableModel::NameColumn, QuoteTableModel::TypeColumn,
    QuoteTableModel::LengthPriceColumn, QuoteTableModel::LengthColumn, QuoteTableModel::AreaPriceColumn,
    QuoteTableModel::AreaColumn, QuoteTableModel::ItemPriceColumn, QuoteTableModel::QuantityColumn,
    QuoteTableModel::CurrencyColumn, QuoteTableModel::TotalColumn };
// Rules of the quote table in 1/1200 inch.
constexpr int32_t kRuleWidth = 20;

// Converts 1/1200 inch to device pixels: 20 units are 10 pixels at 600 dpi. The product is taken
// in 64 bits so that a large length cannot overflow, and the division truncates, so a thin width
// can become 0 on a coarse device and callers must set their own minimum.
int toDevice(const QPaintDevice& device, int32_t v)
{
    return static_cast<int>(static_cast<int64_t>(v) * device.logicalDpiX() / 1200);
}

// The size is held at 1 point or more because Qt rejects a point size of zero or less, which a
// very small page scale could otherwise approach.
QFont sized(const QFont& base, double pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPointSizeF(std::max(1.0, pointSize));
    font.setWeight(weight);
    return font;
}

// The height a text takes in the box, left- and top-aligned and wrapped to the box's width:
// at word boundaries, and inside a word only where one word is wider than the box. Drawn when
// paint is set; the box's height clips it.
int wrappedText(QPainter& painter, const QRect& box, const QString& text, bool paint)
{
    // The same option object serves measuring and drawing, so a height obtained with paint false
    // matches the wrapping of the later drawing, provided the box has the same width and the
    // painter the same font.
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRectF bounds = painter.boundingRect(QRectF(box), text, option);
    if (paint)
        painter.drawText(QRectF(box), text, option);
    // Rounded up so that a fraction of a pixel is not lost, and capped at the box, since text
    // beyond it is not counted as taking room.
    return std::min(box.height(), static_cast<int>(std::ceil(bounds.height())));
}

// The height TemplatePages::drawItemTitle gives an item's title, measured without drawing.
int itemTitleHeight(QPainter& painter, const TemplatePages& pages, const PdfItem& item, const QString& text)
{
    // An item without a title, or whose title or translated text is empty, takes no title space at
    // all, not even the 10 pixels added below.
    if (!item.title() || QString::fromUtf16(item.title()).isEmpty() || text.isEmpty())
        return 0;
    const QRect rect = pages.calcDrawRect(item, painter.device());
    const QFont old = painter.font();
    QFont font = old;
    font.setWeight(QFont::Bold);
    // Bold at 10 points by the height scale, not the page scale used for the other texts. Font and
    // padding must stay in step with what drawItemTitle does, or contentHeight would reserve a
    // different height from the one painted.
    font.setPointSizeF(10.0 * pages.heightScale(*painter.device()));
    painter.setFont(font);
    const QRect bounds = painter.boundingRect(rect, Qt::AlignLeft | Qt::AlignTop, text);
    painter.setFont(old);
    return bounds.height() + 10;
}

// The titles the built-in quote template gives its blocks, so that they follow the user's
// language; a custom template's own titles are printed as they are.
[[maybe_unused]] constexpr const char* kBuiltInTitles[] = { QT_TRANSLATE_NOOP("QuoteTemplate", "Customer"),
    QT_TRANSLATE_NOOP("QuoteTemplate", "Quote details"), QT_TRANSLATE_NOOP("QuoteTemplate", "Materials and edges") };

// The template's title text is itself the translation key. translate returns the key unchanged
// when no translation is found, which is how a custom title passes through; a title equal to a
// built-in one is translated too.
QString itemTitle(const PdfItem& item)
{
    if (!item.title())
        return QString();
    return QCoreApplication::translate("QuoteTemplate", QString::fromUtf16(item.title()).toUtf8().constData());
}

// The fallback applies when the key has never been stored; a stored false stays false even where
// the fallback is true.
bool settingFlag(const char* key, bool fallback)
{
    return QuoteSettings().value(QString::fromLatin1(key), fallback).toBool();
}

// One part of the conditions block: a line of a heading or of a condition's text, or the row
// of signatures, with the height it takes and how it paints itself at a top left corner.
struct ConditionPiece {
    int height = 0;
    bool keepWithNext = false; // a heading stays on the page of its text's first line
    // Called after all pieces have been measured, possibly on a later page, so it must hold or
    // share whatever it draws from.
    std::function<void(QPainter&, QPoint)> paint;
};

// The lines of a text laid out into the width, each paragraph on its own lines (so only full
// lines are justified), words wider than the width broken inside; one piece per line.
void appendLines(std::vector<ConditionPiece>& pieces, const QPaintDevice& device, const QString& text,
    const QFont& font, Qt::Alignment alignment, int width, bool keepWithNext)
{
    // Some fonts report a negative leading, which would pull lines into each other; it is treated
    // as 0.
    const qreal leading = std::max<qreal>(0.0, QFontMetricsF(font, &device).leading());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Empty paragraphs count: "a\n" splits into "a" and "", and the empty one still yields one
    // line of normal height. That is how a trailing newline becomes a blank line in the output.
    for (const QString& paragraph : text.split(u'\n')) {
        // Shared, because each line's paint function below keeps the layout alive; the last piece
        // destroyed frees it.
        auto layout = std::make_shared<QTextLayout>(paragraph, font, &device);
        layout->setTextOption(option);
        layout->beginLayout();
        qreal y = 0.0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, y));
            // Each line advances by a whole number of pixels, the same rounding as the piece
            // height below, so heights add up exactly when pieces are stacked with integer
            // positions.
            y += std::ceil(line.height() + leading);
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            pieces.push_back({ static_cast<int>(std::ceil(line.height() + leading)), keepWithNext,
                [layout, i](QPainter& painter, QPoint at) {
                    const QTextLine drawn = layout->lineAt(i);
                    drawn.draw(&painter, QPointF(at) - drawn.position());
                } });
        }
    }
}

// Restores the painter's font and pen when a drawing step ends.
class PainterLook {
public:
    // Holds a reference, so it must be destroyed before the painter; as a local in a drawing
    // method it is. Brush, render hints and transform are not covered.
    explicit PainterLook(QPainter& painter)
        : m_painter(painter)
        , m_font(painter.font())
        , m_pen(painter.pen())
    {
    }
    ~PainterLook()
    {
        m_painter.setFont(m_font);
        m_painter.setPen(m_pen);
    }
    // A copy would restore the look a second time, at the wrong moment.
    PainterLook(const PainterLook&) = delete;
    PainterLook& operator=(const PainterLook&) = delete;

private:
    QPainter& m_painter;
    QFont m_font;
    QPen m_pen;
};

} // namespace

// prices may be null: pictures and profile shapes are then left out, and the table model gets the
// null pointer as well. The template's orientation is handed to m_pages here, and exportPdf reads
// it back from there when it begins the PDF.
QuotePdfExport::QuotePdfExport(QObject* parent, const Tqn::PdfTemplate& tmpl, const QuoteData& quote,
    const Workshop::CompanyInfo& customer, std::vector<Tqn::Property> properties, const QString& name,
    const Workshop::CompanyInfo& company, const QPixmap& logo, const QString& outputFile, PriceSource* prices)
    : QObject(parent)
    , m_template(tmpl)
    , m_quote(quote)
    , m_customer(customer)
    , m_properties(std::move(properties))
    , m_name(name)
    , m_company(company)
    , m_logo(logo)
    , m_outputFile(outputFile)
    , m_prices(prices)
    , m_pages(tmpl, "QuotePdfExport")
{
    m_pages.setPortrait(tmpl.paperOrientation() == PdfTemplate::Portrait);
}

QuotePdfExport::~QuotePdfExport() = default;

PdfTemplate QuotePdfExport::createTemplate(const QPainter& painter) const
{
    return m_pages.createTemplate(painter);
}

// Returns false with m_error set on failure, and clears an earlier error at the start. A missing
// quote page is detected before the output is opened; failures to open, begin or finish share one
// message.
bool QuotePdfExport::exportPdf()
{
    m_error.clear();
    // Without a quote page there is nothing to print, and nothing is written.
    if (!m_template.pageOfType(PdfPage::Quote)) {
        m_error = tr("The template does not contain a Quote Page.");
        return false;
    }

    const QString cannotWrite = tr("Cannot write file '%1'.").arg(m_outputFile);
    TemplatePdfOutput output(m_outputFile);
    if (!output.open()) {
        m_error = cannotWrite;
        return false;
    }
    {
        // Declared after output and in an inner scope, so the painter is gone before output, which
        // owns the writer it paints on, is destroyed.
        QPainter painter;
        if (!output.begin(painter, m_name, TemplatePages::paperSize(m_template.paperSize()),
                m_pages.portrait() ? QPageLayout::Portrait : QPageLayout::Landscape)) {
            m_error = cannotWrite;
            return false;
        }
        QPdfWriter& writer = output.writer();
        // Enables newPage for the drawing steps below. It is cleared before finish, so no page can
        // be added afterwards and no pointer to the local output's writer remains.
        m_writer = &writer;
        // A copy scaled for this painter's device. The two fitting steps change only this copy, so
        // the exporter's own template keeps its design.
        PdfTemplate scaled = m_pages.createTemplate(painter);
        // Must run before growFullBlocks: the room of a removed block goes to the blocks below it,
        // and the growth step then measures them at their final places. Growing first would also
        // spend room on blocks about to vanish.
        closeEmptyPictureBlocks(scaled, *painter.device());
        growFullBlocks(scaled, painter);
        for (int32_t p = 0; p < scaled.pageCount(); ++p) {
            const PdfPage& page = scaled.pages()[p];
            // The PDF already has its first page once painting has begun; a call for page 0 would
            // leave a blank sheet in front.
            if (p > 0)
                writer.newPage();
            drawPageItems(painter, page);
            if (page.pageType() != PdfPage::Quote)
                continue;
            const PdfItem* table = nullptr;
            const PdfItem* signature = nullptr;
            for (int32_t k = 0; k < page.items().count(); ++k) {
                const PdfItem& item = page.items()[k];
                // The first table and the first signature item win; further ones on the same page
                // are not drawn. Both are collected before drawing, so their order in the template
                // does not matter.
                if (!table && item.typeId() == PdfItem::TypeQuoteTable)
                    table = &item;
                if (!signature && item.typeId() == PdfItem::TypeSignature)
                    signature = &item;
            }
            // 0 stands for no table, and drawConditions tests for it. If the table ran over
            // several pages, the painter is now on the last of them and tableEnd refers to that
            // page.
            const int tableEnd = table ? drawQuoteTable(painter, page, *table) : 0;
            if (signature)
                drawConditions(painter, page, *signature, tableEnd);
        }
        m_writer = nullptr;
        if (!output.finish(painter)) {
            m_error = cannotWrite;
            return false;
        }
    }
    return true;
}

// Continues a quote page on a fresh sheet. Table and signature items are skipped by drawPageItems,
// so this cannot recurse into the steps that call it; they repaint their own header or go on with
// their next piece.
bool QuotePdfExport::newPage(QPainter& painter, const PdfPage& page)
{
    if (!m_writer || !m_writer->newPage())
        return false;
    drawPageItems(painter, page);
    return true;
}

// Paints in template order, so a later item lies over an earlier one where they overlap.
void QuotePdfExport::drawPageItems(QPainter& painter, const PdfPage& page)
{
    const Ulv::PArray<PdfItem>& items = page.items();
    for (int32_t k = 0; k < items.count(); ++k) {
        const PdfItem& item = items[k];
        switch (item.typeId()) {
        case PdfItem::TypeBorder:
            m_pages.drawBorder(painter, item);
            break;
        case PdfItem::TypeLogo:
            m_pages.drawLogo(painter, item, m_logo);
            break;
        case PdfItem::TypeInfo:
            drawInfo(painter, item);
            break;
        case PdfItem::TypeTitle:
            drawTitle(painter, item);
            break;
        default:
            // The quote table and the signature belong to the quote page's own steps.
            break;
        }
    }
}

void QuotePdfExport::drawTitle(QPainter& painter, const PdfItem& item)
{
    PainterLook look(painter);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    QRect rect = m_pages.calcDrawRect(item, painter.device());
    rect.setTop(rect.top() + titleHeight);
    painter.setFont(sized(painter.font(), 14.0 * m_pages.pageScale(*painter.device()), QFont::Bold));
    // The header setting and the quote's name form two lines, centred in what the item's title
    // leaves free. There is no word wrap, so a long name is not broken.
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, QuoteSettings().pdfHeader() + u'\n' + m_name);
}

void QuotePdfExport::drawInfo(QPainter& painter, const PdfItem& item)
{
    const auto& info = static_cast<const PdfInfo&>(item);
    const int32_t fields = info.fieldMask();
    // The picture flag takes precedence: a block that has it along with other flags shows pictures
    // only.
    if ((fields & PdfInfo::CTInfo) != 0) {
        drawItemPictures(painter, item, true);
        return;
    }
    PainterLook look(painter);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    const auto [table, stretch] = infoRows(painter, fields);
    if (table.rowCount() == 0)
        return;
    const QRect rect = m_pages.calcDrawRect(item, painter.device());
    const TextTable::Layout layout = table.layout(painter, stretch, rect.width());
    // Only whole rows, and only those that fit: a block that could not grow enough is cut short
    // rather than written over what lies below it.
    std::vector<int> rows;
    int y = rect.top() + titleHeight;
    for (int row = 0; row < table.rowCount(); ++row) {
        y += layout.rowHeights[static_cast<size_t>(row)];
        // bottom() is the last pixel inside the rectangle, so y may reach bottom() + 1. With top
        // 100 and height 200, bottom() is 299; a title of 20 and two rows of 90 end at y = 300 and
        // both are kept.
        if (y > rect.bottom() + 1)
            break;
        rows.push_back(row);
    }
    if (!rows.empty())
        table.paint(painter, QPoint(rect.left(), rect.top() + titleHeight), layout, rows);
}

// Builds the rows for both drawInfo and contentHeight, so measured and painted text have the same
// content and fonts. The second value is the stretch argument for layout: 1 when project rows put
// their values in a second cell, otherwise 0. An empty mask gives an empty table.
std::pair<TextTable, int> QuotePdfExport::infoRows(const QPainter& painter, int32_t fields) const
{
    TextTable table(0, 0, 0, 300, 0, 0);
    if (fields <= 0)
        return { table, 0 };
    const double s = m_pages.pageScale(*painter.device());
    // A block that includes customer data is set at 10 points, others at 8, and the choice holds
    // for all its rows.
    const QFont font = sized(painter.font(), ((fields & PdfInfo::CustomerInfo) != 0 ? 10.0 : 8.0) * s);
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Either project flag brings in the whole property list; the two are not told apart here.
    const bool projectRows = (fields & (PdfInfo::PrjCustom | PdfInfo::PrjRemark)) != 0;
    if (projectRows) {
        const ValueFormatter& formatter = ValueFormatter::current();
        for (const Property& property : m_properties) {
            const QString text = formatValueText(property.type, property.value, false, formatter);
            // A property without a printable value gets no row, so its name does not stand alone.
            if (text.isEmpty())
                continue;
            const int row = table.addRow();
            table.setCell(row, userFieldName(property.fieldId, property.name), font, Qt::AlignLeft | Qt::AlignTop);
            table.setCell(row, text, font, wrap);
        }
    }
    if ((fields & PdfInfo::CompanyInfo) != 0)
        for (const QString& line : m_company.addressLines())
            table.setCell(table.addRow(), line, font, wrap);
    if ((fields & PdfInfo::CustomerInfo) != 0)
        for (const QString& line : m_customer.addressLines())
            table.setCell(table.addRow(), line, font, wrap);
    return { table, projectRows ? 1 : 0 };
}

// Returns a null image when there is no price source, when the item's kind has no picture, or when
// the picture has no area, so callers need to test only isNull. The source is asked anew on each
// call.
QImage QuotePdfExport::itemPicture(const QuoteItem& item) const
{
    QImage picture;
    if (!m_prices)
        return picture;
    if (item.source == QuoteItem::Material || item.source == QuoteItem::MaterialSlab)
        picture = m_prices->materialPicture(item.id);
    else if (item.source == QuoteItem::InventorySlab)
        picture = m_prices->slabThumbnail(item.id);
    return picture.isNull() || picture.width() < 1 || picture.height() < 1 ? QImage() : picture;
}

bool QuotePdfExport::hasItemPictures() const
{
    return std::any_of(m_quote.items.begin(), m_quote.items.end(), [this](const QuoteItemHolder& holder) {
        // A profile counts even without a picture, because drawItemPictures then prints at least
        // its type line.
        return holder->source == QuoteItem::Profile || !itemPicture(*holder).isNull();
    });
}

// Removes every picture block when no item can fill one, and moves up the items below it that
// share part of its width.
void QuotePdfExport::closeEmptyPictureBlocks(PdfTemplate& scaled, const QPaintDevice& device) const
{
    if (hasItemPictures())
        return;
    for (int32_t p = 0; p < scaled.pageCount(); ++p) {
        Ulv::PArray<PdfItem>& items = scaled.pages()[p].items();
        // Backwards, so that removing item k does not shift the indexes still to be visited.
        for (int32_t k = items.count() - 1; k >= 0; --k) {
            const PdfItem& block = items[k];
            if (block.typeId() != PdfItem::TypeInfo
                || (static_cast<const PdfInfo&>(block).fieldMask() & PdfInfo::CTInfo) == 0)
                continue;
            const QRect room = m_pages.calcDrawRect(block, &device);
            std::vector<int32_t> below;
            int next = std::numeric_limits<int>::max();
            int lowest = std::numeric_limits<int>::min();
            for (int32_t j = 0; j < items.count(); ++j) {
                const PdfItem& item = items[j];
                // Items held at the page's foot stay where they are.
                if (j == k || item.vAlign() == 1)
                    continue;
                const QRect r = m_pages.calcDrawRect(item, &device);
                if (r.top() <= room.bottom() || r.right() < room.left() || r.left() > room.right())
                    continue;
                below.push_back(j);
                next = std::min(next, r.top());
                lowest = std::max(lowest, r.bottom());
            }
            // The nearest item below moves to the removed block's top, and the others keep their
            // distance to it. For a block from 1000 to 1999 with items starting at 2100 and 3000,
            // rise is 1100 and they move to 1000 and 1900.
            const double rise = below.empty() ? 0.0 : next - room.top();
            for (const int32_t j : below) {
                PdfItem& item = items[j];
                // Taken before setPosY, since the rectangle changes with the move. The lowest item
                // gains in height what it rose, so its bottom edge stays put and the freed space
                // goes to it; items sharing that bottom all grow.
                const bool atFoot = m_pages.calcDrawRect(item, &device).bottom() == lowest;
                item.setPosY(item.posY() - rise);
                if (atFoot)
                    item.setHeight(item.height() + rise);
            }
            items.remove(k);
        }
    }
}

// Lays out the block and returns the height its content needs, title included, even where that
// exceeds the item. With paint false nothing is drawn. Positions advance in the same way in both
// modes and for cells left out, so the measured height is the one painting uses.
int QuotePdfExport::drawItemPictures(QPainter& painter, const PdfItem& item, bool paint)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    int titleHeight = 0;
    if (paint) {
        m_pages.drawBorder(painter, item);
        titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    }
    else {
        titleHeight = itemTitleHeight(painter, m_pages, item, itemTitle(item));
    }
    const QRect rect = m_pages.calcDrawRect(item, &device);
    // The unit cell of the grid, capped at the block's width. Pictures below are 1.5 p high and
    // 2.25 p wide: at scale 1, p is 400 and a picture is 900 by 600.
    const int p = std::min(static_cast<int>(400 * s), rect.width());
    // The height limit of a single text or caption; longer text is clipped there.
    const int t = std::min(static_cast<int>(1000 * s), rect.width());
    const int g = static_cast<int>(50 * s);
    const int bigGap = static_cast<int>(200 * s);
    const QFont captionFont = sized(painter.font(), 6.0 * s);
    const QFont textFont = sized(painter.font(), 8.0 * s);
    int y = rect.top() + titleHeight;
    // The lowest edge of what the block holds; what would pass the item's bottom is left out.
    int bottom = y;
    const auto fits = [&](int lowest) { return lowest <= rect.bottom(); };

    // Pictures of materials and slabs, in item order; without a price source there are none,
    // and the profiles below are named without their shapes.
    std::vector<std::pair<QString, QImage>> pictures;
    std::set<QString> names;
    for (const QuoteItemHolder& holder : m_quote.items) {
        QImage picture = itemPicture(*holder);
        if (picture.isNull())
            continue;
        pictures.emplace_back(QString::fromStdString(holder->name), std::move(picture));
        // A set, so that each type text appears once in the joined line, in sorted order, however
        // many items share it.
        names.insert(holder->typeDisplayText());
    }
    const auto line = [&](const QString& text) {
        painter.setFont(textFont);
        const QRect box(rect.left(), y, rect.width(), t);
        const int height = wrappedText(painter, box, text, false);
        if (paint && fits(y + height - 1))
            wrappedText(painter, box, text, true);
        bottom = std::max(bottom, y + height - 1);
        y += height + g;
    };
    // A caption g below its cell, as high as its wrapped text.
    const auto caption = [&](const QRect& cell, int width, const QString& text) {
        painter.setFont(captionFont);
        const QRect box(cell.left(), cell.bottom() + 1 + g, width, t);
        const int height = wrappedText(painter, box, text, false);
        return std::make_pair(box, height);
    };
    if (!pictures.empty()) {
        QStringList joined(names.begin(), names.end());
        line(joined.join(u' ' + tr("and", "e.g. Materials and Slabs") + u' '));
        const int bh = static_cast<int>(1.5 * p);
        const int bw = static_cast<int>(1.5 * bh);
        int offset = 0;
        int tallest = 0;
        for (const auto& [name, picture] : pictures) {
            // The offset test lets a picture wider than the block still take a row of its own
            // instead of wrapping for ever. At scale 1 each picture advances by 900 + 100, so a
            // block 3000 wide holds three and the fourth starts a new row.
            if (offset > 0 && rect.left() + offset + bw > rect.right()) {
                y += tallest + bigGap;
                offset = 0;
                tallest = 0;
            }
            const QRect box(rect.left() + offset, y, bw, bh);
            const auto [captionBox, captionHeight] = caption(box, bw, name);
            // Picture and caption stand or fall together: if the caption would pass the item's
            // bottom, neither is painted.
            const int cellBottom = captionBox.top() + captionHeight - 1;
            if (paint && fits(cellBottom)) {
                painter.drawImage(box, picture);
                painter.setFont(captionFont);
                wrappedText(painter, captionBox, name, true);
            }
            bottom = std::max(bottom, cellBottom);
            // The row is as high as its tallest caption requires, so the next row clears captions
            // that wrapped to several lines.
            tallest = std::max(tallest, captionHeight + g + bh);
            offset += bw + 2 * g;
        }
        y += tallest + bigGap;
    }

    // Profiles: their cross-sections when the library keeps shapes, else their names.
    bool first = true;
    int offset = 0;
    int tallest = 0;
    for (const QuoteItemHolder& holder : m_quote.items) {
        const QuoteItem& quoteItem = *holder;
        if (quoteItem.source != QuoteItem::Profile)
            continue;
        if (first) {
            line(quoteItem.typeDisplayText());
            first = false;
        }
        if (!m_prices || !m_prices->hasProfileShapes()) {
            line(QString::fromStdString(quoteItem.name));
            continue;
        }
        const Profile record = m_prices->profileRecord(quoteItem.id);
        // A record with neither curves nor a name has nothing to show and takes no cell; one with
        // only a name still gets its caption.
        if (record.curves.empty() && record.name.empty())
            continue;
        if (offset > 0 && rect.left() + offset + p > rect.right()) {
            y += tallest + bigGap;
            offset = 0;
            tallest = 0;
        }
        const QRect square(rect.left() + offset, y, p, p);
        const QString name = QString::fromStdString(record.name);
        const auto [captionBox, captionHeight] = caption(square, std::max(p, 1), name);
        const int cellBottom = captionBox.top() + captionHeight - 1;
        if (paint && fits(cellBottom)) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            {
                // The target's scope ends before painter.restore, so it is gone by the time the
                // painter's state changes back.
                QtSketchPaintTarget target(painter);
                drawProfileShape(target, record, square, 0xFF000000u, 10.0);
            }
            painter.restore();
            painter.setFont(captionFont);
            wrappedText(painter, captionBox, name, true);
        }
        bottom = std::max(bottom, cellBottom);
        tallest = std::max(tallest, captionHeight + g + p);
        offset += p + 2 * g;
    }
    // Based on the lowest edge reached and not on y, so the gap after the last row is not counted
    // as content.
    return bottom - rect.top() + 1;
}

// The height the item would need to show everything, title included. Only info blocks are
// measured; for others 0 means that they never ask to grow.
int QuotePdfExport::contentHeight(QPainter& painter, const PdfItem& item)
{
    if (item.typeId() != PdfItem::TypeInfo)
        return 0;
    const int32_t fields = static_cast<const PdfInfo&>(item).fieldMask();
    if ((fields & PdfInfo::CTInfo) != 0)
        return drawItemPictures(painter, item, false);
    const int titleHeight = itemTitleHeight(painter, m_pages, item, itemTitle(item));
    const auto [table, stretch] = infoRows(painter, fields);
    if (table.rowCount() == 0)
        return titleHeight;
    const QRect rect = m_pages.calcDrawRect(item, painter.device());
    return titleHeight + table.layout(painter, stretch, rect.width()).height();
}

// Enlarges info blocks whose content exceeds them and pushes down what lies below. The room comes
// from free space, or from the lowest item beneath, which becomes shorter while its bottom edge
// stays in place. A block that gets less than it needs is cut short when painted.
void QuotePdfExport::growFullBlocks(PdfTemplate& scaled, QPainter& painter)
{
    const QPaintDevice& device = *painter.device();
    const int pageBottom = device.height() - m_pages.margin(device) - 1;
    for (int32_t p = 0; p < scaled.pageCount(); ++p) {
        Ulv::PArray<PdfItem>& items = scaled.pages()[p].items();
        // Heights on entry, including what closeEmptyPictureBlocks gave back. They are indexed
        // like items, which holds because nothing is added or removed here.
        std::vector<double> designed;
        std::vector<int32_t> blocks;
        for (int32_t k = 0; k < items.count(); ++k) {
            designed.push_back(items[k].height());
            if (items[k].typeId() == PdfItem::TypeInfo)
                blocks.push_back(k);
        }
        // From the top down, so that a block that moves has grown its own part already.
        std::stable_sort(blocks.begin(), blocks.end(), [&](int32_t a, int32_t b) {
            return m_pages.calcDrawRect(items[a], &device).top() < m_pages.calcDrawRect(items[b], &device).top();
        });
        for (const int32_t k : blocks) {
            // Read afresh for each block, since growing an earlier one may have moved it.
            const QRect room = m_pages.calcDrawRect(items[k], &device);
            int excess = contentHeight(painter, items[k]) - room.height();
            if (excess <= 0)
                continue;
            std::vector<int32_t> below;
            int lowest = std::numeric_limits<int>::min();
            int limit = std::numeric_limits<int>::max();
            for (int32_t j = 0; j < items.count(); ++j) {
                const QRect r = m_pages.calcDrawRect(items[j], &device);
                if (j == k || r.top() <= room.bottom() || r.right() < room.left() || r.left() > room.right())
                    continue;
                // Items held at the page's foot stay where they are: the block stops above them.
                if (items[j].vAlign() == PdfItem::AlignBottom) {
                    // The free pixels between the two: with the block ending at 1999 and the held
                    // item starting at 2100, the block may grow by 100 and then ends right above
                    // it.
                    limit = std::min(limit, r.top() - 1 - room.bottom());
                    continue;
                }
                below.push_back(j);
                lowest = std::max(lowest, r.bottom());
            }
            // With nothing movable beneath, only the page margin or a held item bounds the growth.
            // Otherwise the lowest item's bottom does not move, so the page end needs no test.
            if (below.empty())
                limit = std::min(limit, pageBottom - room.bottom());
            for (const int32_t j : below) {
                // The lowest item keeps at least half its height on entry, over all growth steps
                // together. Entered at 2000, it can give 1000; after giving 600 it stands at 1400
                // and can give only 400 more.
                if (m_pages.calcDrawRect(items[j], &device).bottom() == lowest)
                    limit = std::min(limit, static_cast<int>(items[j].height() - designed[j] / 2.0));
            }
            excess = std::min(excess, limit);
            if (excess <= 0)
                continue;
            for (const int32_t j : below) {
                PdfItem& item = items[j];
                const bool atFoot = m_pages.calcDrawRect(item, &device).bottom() == lowest;
                item.setPosY(item.posY() + excess);
                if (atFoot)
                    item.setHeight(item.height() - excess);
            }
            items[k].setHeight(items[k].height() + excess);
        }
    }
}

// Prints the table over as many pages as it needs and returns the y where it ends on the last one,
// by which drawConditions places its block.
int QuotePdfExport::drawQuoteTable(QPainter& painter, const PdfPage& page, const PdfItem& item)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    const QRect rect = m_pages.calcDrawRect(item, &device);
    // Later pages start at the same top, although the title itself is painted only on the first.
    const int top = rect.top() + titleHeight;

    const QFont font = sized(painter.font(), 8.0 * s);
    QuoteTableModel model(&m_quote, font, m_prices);
    // The rows are read from the model below, so it has to be filled first.
    model.refresh();

    TextTable table(0, 0, 60, 50, 0, 0);
    std::vector<bool> ruled;
    const int header = table.addRow();
    ruled.push_back(true);
    const QFont headerFont = sized(font, 8.0 * s, QFont::Bold);
    for (const int column : kPrintedColumns)
        table.setCell(
            header, model.headerData(column, Qt::Horizontal).toString(), headerFont, Qt::AlignLeft | Qt::AlignTop);
    for (int r = 0; r < model.rowCount(); ++r) {
        const int row = table.addRow();
        const int code = model.rowCode(r);
        // A rule is drawn above rows with a negative row code and above the first row. Table row
        // numbers are one higher than the model's because of the header, and ruled follows the
        // table's numbering.
        ruled.push_back(code < 0 || r == 0);
        for (const int column : kPrintedColumns) {
            const QModelIndex index = model.index(r, column);
            QFont cellFont = model.data(index, Qt::FontRole).value<QFont>();
            cellFont.setPointSizeF((code == QuoteTableModel::kTotalRow ? 10.0 : 8.0) * s);
            const int alignment = model.data(index, Qt::TextAlignmentRole).toInt();
            table.setCell(row, model.data(index, Qt::DisplayRole).toString(), cellFont, alignment);
        }
    }
    // One layout for the whole table, so columns keep their widths on every page, whichever rows
    // land there.
    const TextTable::Layout layout = table.layout(painter, 0, rect.width());
    const int rule = std::max(1, toDevice(device, kRuleWidth));
    const int headerHeight = layout.rowHeights[0];
    // The room for rows on a page: the height less the header, the rule above it and the rule that
    // the first row of each page gets. With 1000 pixels, a header of 40 and rules of 2, 956
    // remain.
    const int fullRoom = rect.bottom() - top + 1 - headerHeight - 2 * rule;
    const int width = std::min(layout.width(), rect.width());

    const auto drawRule = [&](int y) { painter.fillRect(QRect(rect.left(), y, width, rule), painter.pen().color()); };
    const auto paintHeader = [&]() {
        drawRule(top);
        table.paint(painter, QPoint(rect.left(), top + rule), layout, { 0 });
        return top + rule + headerHeight;
    };

    int room = fullRoom;
    int y = paintHeader();
    bool pageHasRows = false;
    for (int row = 1; row < table.rowCount(); ++row) {
        const size_t r = static_cast<size_t>(row);
        const int cost = layout.rowHeights[r] + (ruled[r] ? rule : 0);
        // The first row of a page is placed even if it is taller than the room; without that test
        // such a row would open new pages endlessly. room then turns negative.
        if (pageHasRows && room - cost < 0) {
            // The rest goes on a new page with the page's general items and the header again.
            newPage(painter, page);
            room = fullRoom;
            y = paintHeader();
            pageHasRows = false;
        }
        // A page's first row gets a rule even if it is not a ruled one, to close off the repeated
        // header.
        if (!pageHasRows || ruled[r]) {
            drawRule(y);
            y += rule;
        }
        table.paint(painter, QPoint(rect.left(), y), layout, { row });
        y += layout.rowHeights[r];
        room -= cost;
        pageHasRows = true;
    }
    // A row whose printed figures do not make its total (an area shown rounded to its
    // decimals) is said under the table, so that the customer's sum is not taken for a slip.
    if (model.hasRoundedRows()) {
        painter.setFont(font);
        const int gap = static_cast<int>(50 * s);
        const QString note = QuoteTableModel::roundedRowsText();
        // Measured with the width used for drawing, so the wrapping is the same; the y of 0 has no
        // effect on the height.
        const int height = wrappedText(painter, QRect(rect.left(), 0, width, rect.height()), note, false);
        if (room - gap - height < 0 && pageHasRows) {
            newPage(painter, page);
            // A page that carries just the note has no header, so the header's height and both
            // rules are added back to the room.
            room = fullRoom + headerHeight + 2 * rule;
            y = top;
        }
        y += gap;
        painter.setFont(font);
        wrappedText(painter, QRect(rect.left(), y, width, height), note, true);
        room -= gap + height;
    }
    // The room left over, counted up from the item's bottom. After a row taller than a page the
    // result lies below that bottom.
    return rect.bottom() - room;
}

void QuotePdfExport::drawConditions(QPainter& painter, const PdfPage& page, const PdfItem& item, int tableEnd)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    const QFont normal = sized(painter.font(), 8.0 * s);
    const QFont bold = sized(painter.font(), 8.0 * s, QFont::Bold);
    const QRect rect = m_pages.calcDrawRect(item, &device);
    QuoteSettings settings;

    // The condition texts take the whole width, line by line, so that a text taller than the
    // item can go on over further pages; the signatures share one row beneath them.
    std::vector<ConditionPiece> pieces;
    const auto addCondition = [&](const QString& heading, QString text) {
        // All lines of the heading are marked, so one that wraps to two lines stays whole and with
        // its text.
        appendLines(pieces, device, heading, bold, Qt::AlignLeft, rect.width(), true);
        // The closing newline makes appendLines add a blank line, which separates this condition
        // from what follows. Text that already ends with one gets no second.
        if (!text.endsWith(u'\n'))
            text += u'\n';
        appendLines(pieces, device, text, normal, Qt::AlignJustify, rect.width(), false);
    };
    if (settingFlag(Workshop::Keys::Quote::kGenTermsAndConditions, false))
        addCondition(tr("Terms and Conditions"), settings.terms());
    if (settingFlag(Workshop::Keys::Quote::kGenPaymentConditions, false))
        addCondition(tr("Payment Conditions"), settings.payment());
    TextTable signatures(0, 0, 0, 0, 0, 0);
    const QString line
        = QStringLiteral(" _______________________________   ") + tr("Date") + QStringLiteral(" _____________");
    int signatureRow = -1;
    const auto addSignature = [&](const QString& who) {
        // The row is made by the first signature wanted, and the second adds its two cells beside
        // it. With both switched off the table has no rows and no piece is added.
        if (signatureRow < 0)
            signatureRow = signatures.addRow();
        const int flags = Qt::AlignLeft | Qt::AlignBottom;
        signatures.setCell(signatureRow, u'\n' + who + u'\n' + tr("Signature"), normal, flags);
        signatures.setCell(signatureRow, line, normal, flags);
    };
    if (settingFlag(Workshop::Keys::Quote::kGenCustomerSignature, true))
        addSignature(tr("Customer"));
    if (settingFlag(Workshop::Keys::Quote::kGenCompanySignature, true))
        addSignature(tr("Company"));
    if (signatures.rowCount() > 0) {
        const TextTable::Layout layout = signatures.layout(painter, 1, rect.width());
        pieces.push_back({ layout.height(), false,
            [signatures, layout](QPainter& p, QPoint at) { signatures.paint(p, at, layout); } });
    }
    if (pieces.empty())
        return;

    int height = 0;
    for (const ConditionPiece& piece : pieces)
        height += piece.height;
    if (height <= rect.height()) {
        // The block sits at the item's bottom, on a page of its own when the table reaches it.
        if (rect.bottom() < tableEnd + height)
            newPage(painter, page);
        int y = rect.bottom() - height;
        for (const ConditionPiece& piece : pieces) {
            piece.paint(painter, QPoint(rect.left(), y));
            y += piece.height;
        }
        return;
    }
    // Taller than the item: from a gap below the table on, and on every further page from the
    // item's top, each page taking what fits and at least one piece; a heading goes with its
    // first line.
    int y = tableEnd > 0 ? std::max(rect.top(), tableEnd + 1 + static_cast<int>(200 * s)) : rect.top();
    bool pageHasPieces = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        int need = pieces[i].height;
        // Follows the chain of marked pieces: a heading of two lines of 20 before a text line of
        // 15 needs 55, so the page breaks before the heading and not inside it.
        for (size_t j = i; j + 1 < pieces.size() && pieces[j].keepWithNext; ++j)
            need += pieces[j + 1].height;
        // A break needs something to gain: either the page already holds pieces or y is below the
        // item's top. At the top of a fresh page the piece is painted even if it is too tall, so
        // the loop moves on.
        if (y + need - 1 > rect.bottom() && (pageHasPieces || y > rect.top())) {
            newPage(painter, page);
            y = rect.top();
            pageHasPieces = false;
        }
        pieces[i].paint(painter, QPoint(rect.left(), y));
        y += pieces[i].height;
        pageHasPieces = true;
    }
}

} // namespace QuoteModule
