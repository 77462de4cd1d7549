/*
 * Works out how stickers divide a printed page and converts layouts to and from XML. The geometry
 * narrows step by step from page to usable area, grid cell and cell content, and stops at the
 * first step that leaves no room. The stored form nests the same way in both directions: margins
 * inside a layout, layouts inside a named map, the map inside an archive. Writers and readers are
 * tied together by their element names, so a name must change on both sides at once. Read errors
 * travel up as exceptions until readStoredQrCodePageLayouts catches them.
 */
#include "workshop/slabs/QrCodePageLayout.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/GeometryXml.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace SlabInventoryModule {

namespace {

constexpr const char* kRootName = "pageLayouts";

void writeDouble(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const char* name, double value)
{
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, parent, name), value);
}

void writeInt(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const char* name, int32_t value)
{
    Tqn::xmlWriteInt(doc, Tqn::xmlAppendChild(doc, parent, name), value);
}

double readDouble(const Tqn::XmlNode* parent, const char* name)
{
    return Tqn::xmlReadDouble(Tqn::xmlChild(parent, name));
}

int32_t readInt(const Tqn::XmlNode* parent, const char* name)
{
    // Read as 64 bits and clamped, so 3000000000 becomes 2147483647 and does not wrap to a
    // negative number.
    const int64_t value = Tqn::xmlReadInt64(Tqn::xmlChild(parent, name));
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Grid counts come from the settings file: one outside what the dialogs offer would make the
// print job divide by zero or count past the int range.
int32_t readGridCount(const Tqn::XmlNode* parent, const char* name)
{
    const Tqn::XmlNode* node = Tqn::xmlChild(parent, name);
    // The range is tested before narrowing: 4294967297 cut to 32 bits would be 1 and pass. The
    // node is kept so that the error can name it.
    const int64_t value = Tqn::xmlReadInt64(node);
    if (value < 1 || value > kMaxStickerGrid)
        throw Tqn::XmlReadError::at(node, Tqn::XmlReadError::BadElementText, "1..99");
    return static_cast<int32_t>(value);
}

bool finite(double value)
{
    return std::isfinite(value);
}

} // namespace

QrCodePageLayout newQrCodePageLayout()
{
    QrCodePageLayout layout;
    // The struct's own default is an empty field list; the starting field belongs to new layouts
    // alone.
    layout.fieldIds = { 1 };
    return layout;
}

std::array<double, 2> qrPaperSize(int32_t paperCode, double customWidth, double customHeight)
{
    switch (paperCode) {
    case QrPaper::kA4:
        return { 210.0, 297.0 };
    case QrPaper::kLetter:
        return { 215.9, 279.4 };
    case QrPaper::kCustom:
        return { customWidth, customHeight };
    default:
        // With the default margins of 25.4 a zero page gives a usable width of -50.8, which
        // qrStickerGeometry reports as PageMarginsTooWide.
        return { 0.0, 0.0 };
    }
}

std::array<double, 2> qrPageSize(const QrCodePageLayout& layout)
{
    std::array<double, 2> size = qrPaperSize(layout.paperSize, layout.customPaperWidth, layout.customPaperHeight);
    // Applies to custom paper too: 100 x 150 becomes 150 x 100. An orientation other than 1 counts
    // as portrait.
    if (layout.orientation == 1)
        std::swap(size[0], size[1]);
    return size;
}

// Fills the result in the order of the checks; after a failure the lengths of later steps stay 0,
// so look at fit before using them. Portrait A4 with default margins leaves 159.2 x 246.2; two
// columns 5 apart and four rows without spacing give stickers of 77.1 x 61.55, and a code of 50
// fits.
QrStickerGeometry qrStickerGeometry(const QrCodePageLayout& layout)
{
    QrStickerGeometry g;
    const auto [pageWidth, pageHeight] = qrPageSize(layout);
    const QrCodeMargins& page = layout.paperMargins;
    const QrCodeMargins& sticker = layout.stickerMargins;
    // A comparison with NaN is false: "not above 0" refuses it with the step it spoils.
    g.usableWidth = pageWidth - page.left - page.right;
    // Infinity passes the comparison with 0, which is why finite is asked as well.
    if (!(g.usableWidth > 0) || !finite(g.usableWidth)) {
        g.fit = QrFit::PageMarginsTooWide;
        return g;
    }
    g.usableHeight = pageHeight - page.top - page.bottom;
    if (!(g.usableHeight > 0) || !finite(g.usableHeight)) {
        g.fit = QrFit::PageMarginsTooHigh;
        return g;
    }
    // Must come before the divisions below. A bad count is reported under the spacing verdict of
    // its direction, columns first.
    if (layout.nColumns < 1 || layout.nRows < 1) {
        g.fit = layout.nColumns < 1 ? QrFit::ColumnSpacingTooWide : QrFit::RowSpacingTooHigh;
        return g;
    }
    // n columns have n - 1 gaps between them: three columns 5 apart on 159.2 give (159.2 - 10) /
    // 3, about 49.73.
    g.stickerWidth = (g.usableWidth - (layout.nColumns - 1) * layout.columnSpacing) / layout.nColumns;
    if (!(g.stickerWidth > 0) || !finite(g.stickerWidth)) {
        g.fit = QrFit::ColumnSpacingTooWide;
        return g;
    }
    g.stickerHeight = (g.usableHeight - (layout.nRows - 1) * layout.rowSpacing) / layout.nRows;
    if (!(g.stickerHeight > 0) || !finite(g.stickerHeight)) {
        g.fit = QrFit::RowSpacingTooHigh;
        return g;
    }
    g.contentWidth = g.stickerWidth - sticker.left - sticker.right;
    if (!(g.contentWidth > 0) || !finite(g.contentWidth)) {
        g.fit = QrFit::StickerMarginsTooWide;
        return g;
    }
    g.contentHeight = g.stickerHeight - sticker.top - sticker.bottom;
    if (!(g.contentHeight > 0) || !finite(g.contentHeight)) {
        g.fit = QrFit::StickerMarginsTooHigh;
        return g;
    }
    // The code is square, so the smaller side decides. The negated comparison refuses a NaN width,
    // and the content sides are known to be finite here. With CodeTooLarge the lengths above are
    // still filled in.
    if (!(layout.qrCodeWidth > 0) || layout.qrCodeWidth > std::min(g.contentWidth, g.contentHeight))
        g.fit = QrFit::CodeTooLarge;
    return g;
}

void writeQrCodeMargins(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodeMargins& margins)
{
    writeDouble(doc, node, "left", margins.left);
    writeDouble(doc, node, "top", margins.top);
    writeDouble(doc, node, "right", margins.right);
    writeDouble(doc, node, "bottom", margins.bottom);
}

QrCodeMargins readQrCodeMargins(const Tqn::XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    QrCodeMargins margins;
    margins.left = readDouble(node, "left");
    margins.top = readDouble(node, "top");
    margins.right = readDouble(node, "right");
    margins.bottom = readDouble(node, "bottom");
    return margins;
}

void writeQrCodePageLayout(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodePageLayout& layout)
{
    writeInt(doc, node, "paperSize", layout.paperSize);
    // Width travels as x and height as y; readQrCodePageLayout takes them back in that order.
    Tqn::xmlWritePoint2D(doc, Tqn::xmlAppendChild(doc, node, "customPaperSize"),
        Tqn::Point2D { layout.customPaperWidth, layout.customPaperHeight });
    writeInt(doc, node, "orientation", layout.orientation);
    writeQrCodeMargins(doc, Tqn::xmlAppendChild(doc, node, "paperMargins"), layout.paperMargins);
    writeInt(doc, node, "nRows", layout.nRows);
    writeInt(doc, node, "nColumns", layout.nColumns);
    writeDouble(doc, node, "rowSpacing", layout.rowSpacing);
    writeDouble(doc, node, "columnSpacing", layout.columnSpacing);
    writeQrCodeMargins(doc, Tqn::xmlAppendChild(doc, node, "stickerMargins"), layout.stickerMargins);
    writeInt(doc, node, "qrCodePosition", layout.qrCodePosition);
    writeDouble(doc, node, "qrCodeWidth", layout.qrCodeWidth);
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, node, "fontName"), layout.fontName);
    writeDouble(doc, node, "fontSize", layout.fontSize);
    Tqn::xmlWriteIntVector(doc, Tqn::xmlAppendChild(doc, node, "fieldIds"), layout.fieldIds);
    Tqn::xmlWriteBool(doc, Tqn::xmlAppendChild(doc, node, "mustPrintFieldHeaders"), layout.mustPrintFieldHeaders);
}

QrCodePageLayout readQrCodePageLayout(const Tqn::XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    QrCodePageLayout layout;
    layout.paperSize = readInt(node, "paperSize");
    const Tqn::Point2D custom = Tqn::xmlReadPoint2D(Tqn::xmlChild(node, "customPaperSize"));
    layout.customPaperWidth = custom.x;
    layout.customPaperHeight = custom.y;
    layout.orientation = readInt(node, "orientation");
    layout.paperMargins = readQrCodeMargins(Tqn::xmlChild(node, "paperMargins"));
    // The counts are divisors in qrStickerGeometry, so a bad one fails the whole layout here;
    // paperSize and orientation are accepted as stored and meet the default cases above.
    layout.nRows = readGridCount(node, "nRows");
    layout.nColumns = readGridCount(node, "nColumns");
    layout.rowSpacing = readDouble(node, "rowSpacing");
    layout.columnSpacing = readDouble(node, "columnSpacing");
    layout.stickerMargins = readQrCodeMargins(Tqn::xmlChild(node, "stickerMargins"));
    layout.qrCodePosition = readInt(node, "qrCodePosition");
    layout.qrCodeWidth = readDouble(node, "qrCodeWidth");
    Tqn::xmlReadString(Tqn::xmlChild(node, "fontName"), layout.fontName);
    layout.fontSize = readDouble(node, "fontSize");
    const Tqn::XmlNode* ids = Tqn::xmlChild(node, "fieldIds");
    Tqn::xmlCheckVersion(ids);
    Tqn::xmlReadVector(ids, layout.fieldIds);
    layout.mustPrintFieldHeaders = Tqn::xmlReadBool(Tqn::xmlChild(node, "mustPrintFieldHeaders"));
    return layout;
}

void writeQrCodePageLayoutMap(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const QrCodePageLayoutMap& layouts)
{
    // The map iterates in LayoutNameLess order, so the file order follows the names, not the order
    // in which they were added.
    Tqn::xmlWriteList(doc, node, layouts, [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const auto& entry) {
        Tqn::xmlWriteString(d, Tqn::xmlAppendChild(d, elem, "key"), entry.first.toStdString());
        writeQrCodePageLayout(d, Tqn::xmlAppendChild(d, elem, "value"), entry.second);
    });
}

void readQrCodePageLayoutMap(const Tqn::XmlNode* node, QrCodePageLayoutMap& layouts)
{
    layouts.clear();
    for (const Tqn::XmlNode* elem = node->first_node(); elem != nullptr; elem = elem->next_sibling()) {
        // Children with another name are passed over and do not count as damage.
        if (!Tqn::xmlHasName(elem, "elem"))
            continue;
        // The layout and its key are both read before the map is touched, so a damaged entry never
        // leaves a half-filled record.
        QrCodePageLayout layout = readQrCodePageLayout(Tqn::xmlChild(elem, "value"));
        const Tqn::XmlNode* keyNode = Tqn::xmlChild(elem, "key");
        std::string key;
        Tqn::xmlReadString(keyNode, key);
        // emplace does not overwrite: with "Labels" stored first, a later "LABELS" is not
        // inserted, the first layout stays and the read fails at the second key.
        const auto [at, inserted] = layouts.emplace(QString::fromStdString(key), std::move(layout));
        (void)at;
        if (!inserted)
            throw Tqn::XmlReadError::at(keyNode, Tqn::XmlReadError::BadElementText, "unique value");
    }
}

QByteArray storedQrCodePageLayouts(const QrCodePageLayoutMap& layouts)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    // The document is passed twice, as the document to write with and as the parent, which puts
    // the root element at the top level.
    writeQrCodePageLayoutMap(doc, Tqn::xmlAppendChild(doc, &doc, kRootName), layouts);
    return archive.toByteArray();
}

QrCodePageLayoutMap readStoredQrCodePageLayouts(const QByteArray& stored)
{
    // Declared outside the try block so that it outlives an exception: if the second of three
    // entries is damaged, the first is returned and the third is not reached.
    QrCodePageLayoutMap layouts;
    try {
        // The archive owns the document that root points into, so it has to live until the map has
        // been read.
        Tqn::XmlArchive archive(stored.toStdString());
        const Tqn::XmlNode* root = Tqn::xmlChild(&archive.document(), kRootName);
        Tqn::xmlCheckVersion(root);
        readQrCodePageLayoutMap(root, layouts);
    }
    catch (const std::exception&) {
        // What was read before the damage stays; the user saves the set again from the dialog.
    }
    return layouts;
}

} // namespace SlabInventoryModule
