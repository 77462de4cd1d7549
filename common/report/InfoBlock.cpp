// The information block of a report: merge-field HTML or a table of labels and values.

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>

#include <optional>

#include "base/text/Units.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrAttrText.h"
#include "measurement/StairsAttributes.h"
#include "report/DoorFieldMerger.h"
#include "report/InfoBlock.h"
#include "report/MergeText.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "report/ReportNames.h"
#include "report/TextTable.h"
#include "report/Translate.h"
#include "sketch/ClosedOutline.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"

namespace Tqn {

QVariant ReportHtmlDocument::loadResource(int type, const QUrl& name)
{
    (void)type;
    const QByteArray bytes = loadReportResource(name);
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

QByteArray loadReportResource(const QUrl& name)
{
    // Report pages come from users and other machines: what they name is outside input.
    // Only images compiled into the program and images carried in the page itself load.
    constexpr qint64 kMaxBytes = 8LL * 1024 * 1024;
    if (name.scheme() == QStringLiteral("data")) {
        const QByteArray encoded = name.toEncoded();
        const qsizetype comma = encoded.indexOf(',');
        if (comma < 0 || encoded.size() > 2 * kMaxBytes)
            return {};
        const QByteArray header = encoded.mid(5, comma - 5);
        const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
        if (header.endsWith(";base64")) {
            auto decoded = QByteArray::fromBase64Encoding(payload);
            return decoded ? *decoded : QByteArray();
        }
        return payload;
    }
    QString path;
    if (name.scheme() == QStringLiteral("qrc"))
        path = QLatin1Char(':') + name.path();
    else if (name.scheme().isEmpty() && name.path().startsWith(QStringLiteral(":/")))
        path = name.path();
    if (path.isEmpty() || path.contains(QStringLiteral("/../")))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxBytes)
        return {};
    return file.readAll();
}

QString attributeText(const TqnSD::MsrAttrList& list, int32_t index)
{
    const TqnSD::MsrAttrDef& def = list.definitions()[index];
    switch (def.typeId()) {
    case TqnSD::MsrAttrDef::String:
    case TqnSD::MsrAttrDef::Remark: {
        const char16_t* text = list.getString(index);
        return text ? QString::fromUtf16(text) : QString();
    }
    case TqnSD::MsrAttrDef::Integer:
        return list.isSet(index) ? QString::number(list.getInt(index)) : QString();
    case TqnSD::MsrAttrDef::Double:
        // As the information screen shows the field: in the device's unit, with its decimals.
        return list.isSet(index) ? TqnSD::numberAttributeText(
                   static_cast<const TqnSD::MsrAttrDefDouble&>(def), list.getDouble(index), currentUnitIndex())
                                 : QString();
    default:
        return QString();
    }
}

std::vector<std::pair<QString, QString>> attributeRows(const TqnSD::MsrAttrList& list, int32_t mask)
{
    const bool showFields = (mask & (PdfInfo::MsrCustom | PdfInfo::PrjCustom)) != 0;
    const bool showRemark = (mask & (PdfInfo::MsrRemark | PdfInfo::PrjRemark)) != 0;
    std::vector<std::pair<QString, QString>> rows;
    int32_t remark = -1;
    const int32_t n = std::min(list.count(), list.definitions().count());
    for (int32_t i = 0; i < n; ++i) {
        const TqnSD::MsrAttrDef& def = list.definitions()[i];
        // A staircase's own values (its design, step lists and counters) are the stairs mode's
        // working state, printed by its fitting table: in the block they crowded the templater's
        // information into an unreadable type and printed their "not set" marks.
        if (!def.isVisible() || TqnSD::isStairsWorkingValue(list, i))
            continue;
        if (def.typeId() == TqnSD::MsrAttrDef::Remark) {
            remark = i;
            continue;
        }
        const QString name = def.name() ? QString::fromUtf16(def.name()) : QString();
        if (showFields && !name.isEmpty())
            rows.emplace_back(name, attributeText(list, i));
    }
    if (showRemark && remark >= 0) {
        const TqnSD::MsrAttrDef& def = list.definitions()[remark];
        const QString name = def.name() ? QString::fromUtf16(def.name()) : QString();
        if (!name.isEmpty())
            rows.emplace_back(name, attributeText(list, remark));
    }
    return rows;
}

void addAttributeMergeFields(MergeFields& fields, const TqnSD::MsrAttrList& list, const QString& prefix)
{
    const int32_t n = std::min(list.count(), list.definitions().count());
    for (int32_t i = 0; i < n; ++i) {
        const TqnSD::MsrAttrDef& def = list.definitions()[i];
        if (!def.name())
            continue;
        fields.add(prefix + QString::fromUtf16(def.name()), attributeText(list, i));
    }
}

QString PdfGenerator::areaText(double area)
{
    if (area > 0.0)
        return formatArea(area, currentUnitIndex() == 3 ? 4 : 2);
    return trPdf("indeterminate", "area cannot be calculated");
}

QString PdfGenerator::expandMergeTexts(const QString& text, int pageIndex) const
{
    MergeFields fields;
    fields.setRemovablePrefixes({ QStringLiteral("Tqn"), ReportNames::ProjectAttributePrefix,
        ReportNames::MeasurementAttributePrefix, QStringLiteral("Skt") });
    const QDateTime& when = m_item->dateTime();
    fields.add(ReportNames::Project, m_item->projectName());
    fields.add(ReportNames::Measurement, m_item->measurementName());
    fields.add(ReportNames::Date,
        when.toString(m_template->euFormat() ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy")));
    fields.add(ReportNames::Time, when.toString(ReportNames::TimeFormat));
    if (switchOn(ProjectInfo) && m_item->projectAttributes())
        addAttributeMergeFields(fields, *m_item->projectAttributes(), ReportNames::ProjectAttributePrefix);
    if (m_item->measurementAttributes())
        addAttributeMergeFields(fields, *m_item->measurementAttributes(), ReportNames::MeasurementAttributePrefix);
    if (switchOn(Sketches))
        if (const ReportSketchEntry* entry = sketchEntryForPage(pageIndex))
            fields.add(QStringLiteral("SktName"), QString::fromStdString(entry->name));
    if (const auto door = pageToDoor(pageIndex); door && switchOn(Doors)) {
        const ReportDoor* d = m_item->getDoor(door->first);
        QHash<QString, QString> values;
        if (const auto* opening = dynamic_cast<const OpeningReportDoor*>(d)) {
            m_merger->fillFieldValues(values, opening->opening(), door->second);
        }
        else {
            for (const auto& [key, value] : d->mergeFields(door->second))
                values.insert(key, value);
        }
        if (d->isDouble())
            values.insert(QStringLiteral("MsrName"),
                d->name() + (door->second ? QStringLiteral(" (Active)") : QStringLiteral(" (Passive)")));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fields.add(it.key(), it.value());
    }
    return fields.expand(text);
}

void PdfGenerator::drawInfo(QPainter& painter, const PdfItem& item, int pageIndex)
{
    const auto& info = static_cast<const PdfInfo&>(item);
    QRect rect;
    const int titleHeight = drawFrame(painter, item, rect);
    const int y0 = rect.top() + titleHeight;
    QPaintDevice* device = painter.device();

    if (info.fieldMask() < 1) {
        const QString html = info.infoHtml() ? QString::fromUtf16(info.infoHtml()) : QString();
        if (html.isEmpty())
            return;
        ReportHtmlDocument doc;
        doc.documentLayout()->setPaintDevice(device);
        const auto [hs, ws] = pageScales(device);
        // The item's width in document units: plain paragraphs wrap at the item's edge,
        // tables in the HTML keep the widths they give.
        doc.setTextWidth(std::max(1.0, (rect.width()) / hs));
        doc.setHtml(expandMergeTexts(html, pageIndex));
        painter.save();
        QTransform t = painter.worldTransform();
        t.scale(hs, ws);
        t.translate(rect.left() / hs, y0 / ws);
        painter.setWorldTransform(t);
        doc.drawContents(&painter);
        painter.restore();
        return;
    }

    const int32_t mask = info.fieldMask();
    std::vector<std::pair<QString, QString>> rows;
    if (mask & PdfInfo::Tracelon) {
        rows.emplace_back(trPdf("Project"), m_item->projectName());
        rows.emplace_back(m_item->measurementLabel(), m_item->measurementName());
        if (switchOn(Sketches))
            if (const ReportSketchEntry* entry = sketchEntryForPage(pageIndex)) {
                rows.emplace_back(trPdf("Sketch"), QString::fromStdString(entry->name));
                if (switchOn(Measures) && entry->sketch) {
                    // A piece without a closed outline has no stone to measure: the page says so in the
                    // words the workshop's views and its quote use, rather than give it an area.
                    const std::optional<double> area = stoneArea(*entry->sketch, CutoutOpenings::TakenAway);
                    rows.emplace_back(trPdf("Area"), area ? areaText(*area) : trPdf("No closed outline"));
                    rows.emplace_back(trPdf("Bounding box"), areaText(entry->sketch->boundingRectangleArea(0.0, 0.0)));
                }
            }
        rows.emplace_back(trPdf("Date"),
            m_item->dateTime().toString(
                m_template->euFormat() ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy")));
    }
    if ((mask & (PdfInfo::PrjCustom | PdfInfo::PrjRemark)) && switchOn(ProjectInfo) && m_item->projectAttributes())
        for (auto& row : attributeRows(*m_item->projectAttributes(), mask & (PdfInfo::PrjCustom | PdfInfo::PrjRemark)))
            rows.push_back(std::move(row));
    if ((mask & (PdfInfo::MsrCustom | PdfInfo::MsrRemark)) && switchOn(MeasurementInfo)
        && m_item->measurementAttributes())
        for (auto& row :
            attributeRows(*m_item->measurementAttributes(), mask & (PdfInfo::MsrCustom | PdfInfo::MsrRemark)))
            rows.push_back(std::move(row));
    if (rows.empty())
        return;

    // The rows at a size of the block's font (1: as the template sets it).
    const auto makeTable = [&](double scale) {
        QFont value = painter.font();
        value.setFamily(QStringLiteral("Arial"));
        value.setPointSizeF(8.0 * scale * widthScale(device));
        value.setBold(false);
        QFont label = value;
        label.setBold(true);
        TextTable table(30, 200, 15, 100, 0, 0);
        for (const auto& [l, v] : rows) {
            const int r = table.addRow();
            table.setCell(r, l, label, Qt::AlignLeft | Qt::AlignTop);
            table.setCell(r, v, value, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        }
        return table;
    };
    const int width = rect.right() - rect.left() + 1;
    const int height = rect.bottom() - y0 + 1;
    // The rows of each column, top to bottom, when they fit the block's height in at most
    // columns columns; nothing when they do not.
    const auto columnsOf = [&](const TextTable::Layout& layout, int columns) {
        std::vector<std::vector<int>> out(1);
        int used = 0;
        for (int r = 0; r < static_cast<int>(layout.rowHeights.size()); ++r) {
            const int h = layout.rowHeights[static_cast<std::size_t>(r)];
            if (used + h > height && !out.back().empty()) {
                out.emplace_back();
                used = 0;
            }
            if (h > height || static_cast<int>(out.size()) > columns)
                return std::vector<std::vector<int>>();
            out.back().push_back(r);
            used += h;
        }
        return out;
    };
    // A block of many rows (a shop's long list of fields) would run off the page below: it is set
    // in columns side by side, then in a smaller font, until every row lies inside the block.
    // A block that fits is drawn as the template has it.
    constexpr double kScales[] = { 1.0, 0.875, 0.75, 0.625, 0.5 };
    constexpr int kMaxColumns = 4;
    for (const double scale : kScales) {
        const TextTable table = makeTable(scale);
        for (int columns = 1; columns <= kMaxColumns && height > 0; ++columns) {
            const int columnWidth = width / columns;
            const TextTable::Layout layout = table.layout(painter, 1, columnWidth);
            // The labels leave the values room (a value too long for it wraps onto more lines).
            if (columns > 1 && layout.columnWidths.front() * 4 > columnWidth * 3)
                break;
            const std::vector<std::vector<int>> placed = columnsOf(layout, columns);
            if (placed.empty())
                continue;
            for (std::size_t c = 0; c < placed.size(); ++c)
                table.paint(painter, QPoint(rect.left() + static_cast<int>(c) * columnWidth, y0), layout, placed[c]);
            return;
        }
    }
    // More than the block can hold even so: drawn at the smallest size inside the block, the
    // rows beyond its end cut off there rather than drawn over the page below it.
    const TextTable table = makeTable(height > 0 ? kScales[std::size(kScales) - 1] : 1.0);
    const TextTable::Layout layout = table.layout(painter, 1, width);
    painter.save();
    if (height > 0)
        painter.setClipRect(QRect(rect.left(), y0, width, height), Qt::IntersectClip);
    table.paint(painter, QPoint(rect.left(), y0), layout);
    painter.restore();
}

} // namespace Tqn
