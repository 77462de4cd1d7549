// Output tables split over pages and the report's text sections.

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include "measurement/MsrOutputTable.h"
#include "measurement/MsrReportContent.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "report/TextTable.h"
#include "report/Translate.h"

namespace Tqn {

namespace {

// The height of a row in text lines is that of its tallest cell: cells "a" and "b\nc" give 2, and
// a row without cells still counts as 1.
int rowLines(const TqnSD::MsrOutputTable::Row& row)
{
    int h = 1;
    for (const auto& cell : row)
        h = std::max(h, static_cast<int>(std::count(cell.text.begin(), cell.text.end(), u'\n')) + 1);
    return h;
}

} // namespace

// Cuts the tables into pages, one segment a page. Every table gets a first segment, even a null
// one, and without a limit that is its only one. With a limit of 3 and five one-line rows of which
// row 0 is a header, row 3 brings the count to 4, so the segments start at rows 0 and 3, the
// second repeating the header.
std::vector<TableSegment> buildTableSegments(
    const std::vector<std::shared_ptr<const TqnSD::MsrOutputTable>>& tables, std::optional<int32_t> lineLimit)
{
    std::vector<TableSegment> segments;
    for (size_t t = 0; t < tables.size(); ++t) {
        const int32_t ti = static_cast<int32_t>(t);
        segments.push_back({ ti, 0, false });
        if (!tables[t] || !lineLimit)
            continue;
        const auto& rows = tables[t]->rows();
        int64_t used = 0;
        int64_t headerLines = 0;
        bool repeat = false;
        for (size_t r = 0; r < rows.size(); ++r) {
            const int h = rowLines(rows[r]);
            used += h;
            // One header cell in row 0 is enough to make the whole row a header that later pages
            // repeat.
            if (r == 0 && std::any_of(rows[0].begin(), rows[0].end(), [](const auto& c) { return c.header; })) {
                headerLines = h;
                repeat = true;
            }
            const bool last = r + 1 == rows.size();
            // A row never fits a page that it starts: a page holds at least one row, and
            // the table's first row always opens the first page.
            if (r > 0 && used > static_cast<int64_t>(*lineLimit) + (last ? 1 : 0)
                && segments.back().firstRow != static_cast<int32_t>(r)) {
                segments.push_back({ ti, static_cast<int32_t>(r), repeat });
                // The new page already holds this row and the header that drawTable repeats above
                // it.
                used = h + headerLines;
            }
        }
    }
    return segments;
}

void PdfGenerator::drawTable(QPainter& painter, const PdfItem& item, int pageIndex)
{
    const ReportModel* model = m_item->reportModel();
    if (!model || pageIndex < rangeStart(PdfPage::Table) || pageIndex >= rangeEnd(PdfPage::Table))
        return;
    // Table pages follow the segments one to one: if the range starts at page 5, page 7 shows
    // segment 2. A page that leads to no table returns before even the border is drawn.
    const size_t si = static_cast<size_t>(pageIndex - rangeStart(PdfPage::Table));
    if (si >= m_segments.size())
        return;
    const TableSegment& s = m_segments[si];
    if (s.table < 0 || static_cast<size_t>(s.table) >= model->outputTables.size()
        || !model->outputTables[static_cast<size_t>(s.table)])
        return;
    const TqnSD::MsrOutputTable& table = *model->outputTables[static_cast<size_t>(s.table)];
    const auto& rows = table.rows();

    drawBorder(painter, item);
    // The table's own name comes first, then the item's title, then an empty title.
    const QString title = table.objectName() && *table.objectName()
        ? QString::fromUtf16(table.objectName())
        : (item.title() ? QString::fromUtf16(item.title()) : QString());
    const int titleHeight = drawPageTitle(painter, item, &title);
    QRect rect;
    calcDrawRect(item, painter.device(), rect);
    const int y0 = rect.top() + titleHeight;

    const double ws = widthScale(painter.device());
    QFont normal = painter.font();
    normal.setFamily(QStringLiteral("Arial"));
    normal.setPointSizeF(12.0 * ws);
    normal.setBold(false);
    QFont header = normal;
    header.setBold(true);
    // Adding 0.5 before the cast rounds to the nearest dot: a scale of 0.25 gives 2.5 and so 3,
    // not 2.
    const int32_t a = static_cast<int32_t>(10 * ws + 0.5);
    TextTable text(a, a, static_cast<int32_t>(50 * ws + 0.5), static_cast<int32_t>(100 * ws + 0.5), 2, 2);

    // end is exclusive. It is the next segment's first row if that segment continues this table,
    // otherwise the row count, so the pages neither repeat nor lose a row.
    size_t end = rows.size();
    if (si + 1 < m_segments.size() && m_segments[si + 1].table == s.table)
        end = static_cast<size_t>(m_segments[si + 1].firstRow);
    const auto addRow = [&](size_t r) {
        const int ri = text.addRow();
        for (const auto& cell : rows[r])
            text.setCell(ri, QString::fromStdU16String(cell.text), cell.header ? header : normal, cell.alignment);
    };
    if (s.repeatHeader && !rows.empty())
        addRow(0);
    for (size_t r = static_cast<size_t>(std::max(0, s.firstRow)); r < end && r < rows.size(); ++r)
        addRow(r);
    // Rows are left over only when the next segment continues this table, so its last page carries
    // no note.
    if (end < rows.size()) {
        const int ri = text.addRow();
        text.setCell(ri, trPdf("(continued on next page)"), normal, Qt::AlignLeft | Qt::AlignTop);
    }
    if (text.rowCount() == 0)
        return;
    const TextTable::Layout layout = text.layout(painter, -1, 0);
    text.paint(painter, QPoint(rect.left(), y0), layout);
}

// Draws the field tables and then the text blocks in one column; y is the running top edge, moved
// down by the measured height of each piece.
void PdfGenerator::drawReportText(QPainter& painter, const PdfItem& item)
{
    const ReportModel* model = m_item->reportModel();
    if (!model || !model->reportContent)
        return;
    QRect rect;
    calcDrawRect(item, painter.device(), rect);
    int y = rect.top();
    QPaintDevice* device = painter.device();
    // Eight millimetres in device dots, times the width scale: at 1200 dots per inch and scale 1
    // this is 377, the fraction cut off.
    const int gap = static_cast<int>(widthScale(device) * device->logicalDpiX() * 8 / 25.4);
    const QFont old = painter.font();
    QFont titleFont = old;
    titleFont.setBold(true);
    titleFont.setPointSizeF(10.0 * pageScales(device).first);
    // Copied after the size is set, so text and title differ only in weight.
    QFont textFont = titleFont;
    textFont.setBold(false);
    // QRect's right edge is the last dot inside, hence the 1: left 100 and right 299 are 200 dots
    // wide.
    const int width = rect.right() - rect.left() + 1;
    const int wrapTop = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    for (const auto& section : model->reportContent->textTables) {
        TextTable table(30, 200, 15, 100, 0, 0);
        // Names and values pair by index and may differ in number; three names with two values
        // give a third row with an empty value.
        const size_t n = std::max(section.fields.size(), section.values.size());
        for (size_t i = 0; i < n; ++i) {
            const QString name = i < section.fields.size() ? QString::fromStdString(section.fields[i]) : QString();
            const QString value = i < section.values.size() ? QString::fromStdString(section.values[i]) : QString();
            if (name.isEmpty() && value.isEmpty())
                continue;
            const int r = table.addRow();
            table.setCell(r, name, textFont, Qt::AlignLeft | Qt::AlignTop);
            table.setCell(r, value, textFont, wrapTop);
        }
        // A section whose rows were all blank prints neither its title nor a gap.
        if (table.rowCount() == 0)
            continue;
        painter.setFont(titleFont);
        QRect bounds;
        painter.drawText(QRect(rect.left(), y, width, rect.bottom() - y + 1), wrapTop,
            QString::fromStdString(section.title), &bounds);
        y += bounds.height();
        // The layout is measured before painting, and its height then places the next section.
        const TextTable::Layout layout = table.layout(painter, 1, width);
        table.paint(painter, QPoint(rect.left(), y), layout);
        y += layout.height() + gap;
    }
    for (const auto& block : model->reportContent->textBlocks) {
        // A block without text is left out together with its title.
        if (block.text.empty())
            continue;
        QRect bounds;
        painter.setFont(titleFont);
        // Once y has passed the bottom the remaining height would be negative; the minimum of 1
        // keeps the rectangle valid.
        painter.drawText(QRect(rect.left(), y, width, std::max(1, rect.bottom() - y + 1)), wrapTop,
            QString::fromStdString(block.title), &bounds);
        y += bounds.height();
        painter.setFont(textFont);
        painter.drawText(QRect(rect.left(), y, width, std::max(1, rect.bottom() - y + 1)), wrapTop,
            QString::fromStdString(block.text), &bounds);
        y += bounds.height() + gap;
    }
    // The caller gets its font back; the early return above comes before any change to it.
    painter.setFont(old);
}

} // namespace Tqn
