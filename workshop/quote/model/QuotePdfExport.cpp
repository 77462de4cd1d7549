#include "workshop/quote/model/QuotePdfExport.h"

#include <algorithm>
#include <limits>
#include <set>

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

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

int toDevice(const QPaintDevice& device, int32_t v)
{
    return static_cast<int>(static_cast<int64_t>(v) * device.logicalDpiX() / 1200);
}

QFont sized(const QFont& base, double pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPointSizeF(std::max(1.0, pointSize));
    font.setWeight(weight);
    return font;
}

// The height a text takes when drawn into the box with the flags.
int drawnText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    QRect bounds;
    painter.drawText(box, flags, text, &bounds);
    return bounds.height();
}

// The titles the built-in quote template gives its blocks, so that they follow the user's
// language; a custom template's own titles are printed as they are.
[[maybe_unused]] constexpr const char* kBuiltInTitles[] = { QT_TRANSLATE_NOOP("QuoteTemplate", "Customer"),
    QT_TRANSLATE_NOOP("QuoteTemplate", "Quote details"), QT_TRANSLATE_NOOP("QuoteTemplate", "Materials and edges") };

QString itemTitle(const PdfItem& item)
{
    if (!item.title())
        return QString();
    return QCoreApplication::translate("QuoteTemplate", QString::fromUtf16(item.title()).toUtf8().constData());
}

bool settingFlag(const char* key, bool fallback)
{
    return QuoteSettings().value(QString::fromLatin1(key), fallback).toBool();
}

// Restores the painter's font and pen when a drawing step ends.
class PainterLook {
public:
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
    PainterLook(const PainterLook&) = delete;
    PainterLook& operator=(const PainterLook&) = delete;

private:
    QPainter& m_painter;
    QFont m_font;
    QPen m_pen;
};

} // namespace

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
        QPainter painter;
        if (!output.begin(painter, m_name, TemplatePages::paperSize(m_template.paperSize()),
                m_pages.portrait() ? QPageLayout::Portrait : QPageLayout::Landscape)) {
            m_error = cannotWrite;
            return false;
        }
        QPdfWriter& writer = output.writer();
        m_writer = &writer;
        PdfTemplate scaled = m_pages.createTemplate(painter);
        closeEmptyPictureBlocks(scaled, *painter.device());
        for (int32_t p = 0; p < scaled.pageCount(); ++p) {
            const PdfPage& page = scaled.pages()[p];
            if (p > 0)
                writer.newPage();
            drawPageItems(painter, page);
            if (page.pageType() != PdfPage::Quote)
                continue;
            const PdfItem* table = nullptr;
            const PdfItem* signature = nullptr;
            for (int32_t k = 0; k < page.items().count(); ++k) {
                const PdfItem& item = page.items()[k];
                if (!table && item.typeId() == PdfItem::TypeQuoteTable)
                    table = &item;
                if (!signature && item.typeId() == PdfItem::TypeSignature)
                    signature = &item;
            }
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

bool QuotePdfExport::newPage(QPainter& painter, const PdfPage& page)
{
    if (!m_writer || !m_writer->newPage())
        return false;
    drawPageItems(painter, page);
    return true;
}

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
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, QuoteSettings().pdfHeader() + u'\n' + m_name);
}

void QuotePdfExport::drawInfo(QPainter& painter, const PdfItem& item)
{
    const auto& info = static_cast<const PdfInfo&>(item);
    const int32_t fields = info.fieldMask();
    if ((fields & PdfInfo::CTInfo) != 0) {
        drawItemPictures(painter, item);
        return;
    }
    PainterLook look(painter);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    if (fields <= 0)
        return;
    const double s = m_pages.pageScale(*painter.device());
    const QFont font = sized(painter.font(), ((fields & PdfInfo::CustomerInfo) != 0 ? 10.0 : 8.0) * s);
    TextTable table(0, 0, 0, 300, 0, 0);
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const bool projectRows = (fields & (PdfInfo::PrjCustom | PdfInfo::PrjRemark)) != 0;
    if (projectRows) {
        const ValueFormatter& formatter = ValueFormatter::current();
        for (const Property& property : m_properties) {
            const QString text = formatValueText(property.type, property.value, false, formatter);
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
    if (table.rowCount() == 0)
        return;
    const QRect rect = m_pages.calcDrawRect(item, painter.device());
    const TextTable::Layout layout = table.layout(painter, projectRows ? 1 : 0, rect.width());
    table.paint(painter, QPoint(rect.left(), rect.top() + titleHeight), layout);
}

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
        return holder->source == QuoteItem::Profile || !itemPicture(*holder).isNull();
    });
}

void QuotePdfExport::closeEmptyPictureBlocks(PdfTemplate& scaled, const QPaintDevice& device) const
{
    if (hasItemPictures())
        return;
    for (int32_t p = 0; p < scaled.pageCount(); ++p) {
        Ulv::PArray<PdfItem>& items = scaled.pages()[p].items();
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
            const double rise = below.empty() ? 0.0 : next - room.top();
            for (const int32_t j : below) {
                PdfItem& item = items[j];
                const bool atFoot = m_pages.calcDrawRect(item, &device).bottom() == lowest;
                item.setPosY(item.posY() - rise);
                if (atFoot)
                    item.setHeight(item.height() + rise);
            }
            items.remove(k);
        }
    }
}

void QuotePdfExport::drawItemPictures(QPainter& painter, const PdfItem& item)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    const QRect rect = m_pages.calcDrawRect(item, &device);
    const int p = std::min(static_cast<int>(400 * s), rect.width());
    const int t = std::min(static_cast<int>(1000 * s), rect.width());
    const int g = static_cast<int>(50 * s);
    const int bigGap = static_cast<int>(200 * s);
    const QFont captionFont = sized(painter.font(), 6.0 * s);
    const QFont textFont = sized(painter.font(), 8.0 * s);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    int y = rect.top() + titleHeight;

    // Pictures of materials and slabs, in item order; without a price source there are none,
    // and the profiles below are named without their shapes.
    std::vector<std::pair<QString, QImage>> pictures;
    std::set<QString> names;
    for (const QuoteItemHolder& holder : m_quote.items) {
        QImage picture = itemPicture(*holder);
        if (picture.isNull())
            continue;
        pictures.emplace_back(QString::fromStdString(holder->name), std::move(picture));
        names.insert(holder->typeDisplayText());
    }
    const auto line = [&](const QString& text) {
        painter.setFont(textFont);
        y += drawnText(painter, QRect(rect.left(), y, rect.width(), t), flags, text) + g;
    };
    if (!pictures.empty()) {
        QStringList joined(names.begin(), names.end());
        line(joined.join(u' ' + tr("and", "e.g. Materials and Slabs") + u' '));
        const int bh = static_cast<int>(1.5 * p);
        const int bw = static_cast<int>(1.5 * bh);
        int offset = 0;
        int tallest = 0;
        for (const auto& [name, picture] : pictures) {
            if (offset > 0 && rect.left() + offset + bw > rect.right()) {
                y += tallest + bigGap;
                offset = 0;
                tallest = 0;
            }
            const QRect box(rect.left() + offset, y, bw, bh);
            painter.drawImage(box, picture);
            painter.setFont(captionFont);
            const int caption = drawnText(painter, QRect(box.left(), box.bottom() + 1 + g, bw, t), flags, name);
            tallest = std::max(tallest, caption + g + bh);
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
        if (record.curves.empty() && record.name.empty())
            continue;
        if (offset > 0 && rect.left() + offset + p > rect.right()) {
            y += tallest + bigGap;
            offset = 0;
            tallest = 0;
        }
        const QRect square(rect.left() + offset, y, p, p);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        {
            QtSketchPaintTarget target(painter);
            drawProfileShape(target, record, square, 0xFF000000u, 10.0);
        }
        painter.restore();
        painter.setFont(captionFont);
        const int caption = drawnText(painter, QRect(square.left(), square.bottom() + 1 + g, std::max(p, 1), t), flags,
            QString::fromStdString(record.name));
        tallest = std::max(tallest, caption + g + p);
        offset += p + 2 * g;
    }
}

int QuotePdfExport::drawQuoteTable(QPainter& painter, const PdfPage& page, const PdfItem& item)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    m_pages.drawBorder(painter, item);
    const int titleHeight = m_pages.drawItemTitle(painter, item, itemTitle(item));
    const QRect rect = m_pages.calcDrawRect(item, &device);
    const int top = rect.top() + titleHeight;

    const QFont font = sized(painter.font(), 8.0 * s);
    QuoteTableModel model(&m_quote, font, m_prices);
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
        ruled.push_back(code < 0 || r == 0);
        for (const int column : kPrintedColumns) {
            const QModelIndex index = model.index(r, column);
            QFont cellFont = model.data(index, Qt::FontRole).value<QFont>();
            cellFont.setPointSizeF((code == QuoteTableModel::kTotalRow ? 10.0 : 8.0) * s);
            const int alignment = model.data(index, Qt::TextAlignmentRole).toInt();
            table.setCell(row, model.data(index, Qt::DisplayRole).toString(), cellFont, alignment);
        }
    }
    const TextTable::Layout layout = table.layout(painter, 0, rect.width());
    const int rule = std::max(1, toDevice(device, kRuleWidth));
    const int headerHeight = layout.rowHeights[0];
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
        if (pageHasRows && room - cost < 0) {
            // The rest goes on a new page with the page's general items and the header again.
            newPage(painter, page);
            room = fullRoom;
            y = paintHeader();
            pageHasRows = false;
        }
        if (!pageHasRows || ruled[r]) {
            drawRule(y);
            y += rule;
        }
        table.paint(painter, QPoint(rect.left(), y), layout, { row });
        y += layout.rowHeights[r];
        room -= cost;
        pageHasRows = true;
    }
    return rect.bottom() - room;
}

void QuotePdfExport::drawConditions(QPainter& painter, const PdfPage& page, const PdfItem& item, int tableEnd)
{
    PainterLook look(painter);
    QPaintDevice& device = *painter.device();
    const double s = m_pages.pageScale(device);
    const QFont normal = sized(painter.font(), 8.0 * s);
    const QFont bold = sized(painter.font(), 8.0 * s, QFont::Bold);
    QuoteSettings settings;

    // The condition texts take the whole width; the signatures share one row beneath them.
    TextTable conditions(0, 0, 0, 0, 0, 0);
    const auto addCondition = [&](const QString& heading, QString text) {
        conditions.setCell(conditions.addRow(), heading, bold, Qt::AlignLeft | Qt::AlignBottom);
        if (!text.endsWith(u'\n'))
            text += u'\n';
        conditions.setCell(conditions.addRow(), text, normal, Qt::AlignJustify | Qt::AlignBottom | Qt::TextWordWrap);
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
    if (conditions.rowCount() == 0 && signatures.rowCount() == 0)
        return;

    const QRect rect = m_pages.calcDrawRect(item, &device);
    const TextTable::Layout textLayout = conditions.layout(painter, 0, rect.width());
    const TextTable::Layout signatureLayout = signatures.layout(painter, 1, rect.width());
    const int height = textLayout.height() + signatureLayout.height();
    if (rect.bottom() < tableEnd + height)
        newPage(painter, page);
    const int blockTop = rect.bottom() - height;
    conditions.paint(painter, QPoint(rect.left(), blockTop), textLayout);
    signatures.paint(painter, QPoint(rect.left(), blockTop + textLayout.height()), signatureLayout);
}

} // namespace QuoteModule
