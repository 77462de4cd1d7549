/*
 * Builds the code symbol for a slab id and draws stickers carrying that symbol and a block of text
 * onto PDF pages. An id becomes text, the text a module matrix, and the matrix is painted once per
 * sticker beside the values of the slab. A print job is opened on a device, fed one slab after
 * another and then finished. Its writer, painter and count of used cells persist between slabs, so
 * the next slab continues on the page where the last one stopped. The layout is in millimetres and
 * is scaled to device pixels only while drawing.
 */
#include "workshop/slabs/QrLabelRendering.h"

#include "report/TextTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SlabInventoryModule {

namespace {

// The writer's resolution: a module of a 30 mm code is still some thirty device pixels.
constexpr int kResolution = 1200;
// Quiet zone modules on each side of the symbol.
constexpr int kQuietZone = 4;
constexpr double kMinimumModuleMm = 0.75;

// The symbol is allocated by libqrencode, so it has to go back through QRcode_free and not through
// delete.
struct CodeDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

std::string slabQrCodeText(const Tqn::LibraryId& id)
{
    // toHex writes two lower-case digits per byte; the encoder folds them to upper case later.
    return "Slab " + id.toByteArray().toHex().toStdString();
}

QrCodeMatrix makeQrCodeMatrix(const std::string& text)
{
    // Version 0 lets the library pick the smallest symbol that holds the text at this correction
    // level, so the width depends on the text. The owner frees the symbol on the throwing path
    // too.
    const std::unique_ptr<QRcode, CodeDeleter> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_H, QR_MODE_8, 0));
    if (!code || code->width <= 0)
        throw std::runtime_error("Cannot generate QR code");
    QrCodeMatrix matrix;
    matrix.width = code->width;
    const size_t count = static_cast<size_t>(code->width) * static_cast<size_t>(code->width);
    matrix.modules.resize(count);
    // Only the lowest bit of a libqrencode module byte tells dark from light. The higher bits
    // describe the module's role in the symbol, so testing the whole byte would turn light modules
    // dark.
    for (size_t i = 0; i < count; ++i)
        matrix.modules[i] = (code->data[i] & 1) != 0;
    return matrix;
}

double recommendedMinimumQrSize()
{
    const QrCodeMatrix matrix = makeQrCodeMatrix(slabQrCodeText(Tqn::LibraryId()));
    // The quiet zone counts twice, once per side: a symbol 29 modules wide would give (29 + 8) *
    // 0.75 = 27.75 mm.
    return (matrix.width + 2 * kQuietZone) * kMinimumModuleMm;
}

QString QrLabelPrintJob::failureText()
{
    return QCoreApplication::translate("SlabInventoryFrame", "Cannot generate the PDF.");
}

Tqn::Result<std::unique_ptr<QrLabelPrintJob>> QrLabelPrintJob::open(
    QIODevice& device, const QString& documentName, const QrCodePageLayout& layout, int32_t stickersToSkip)
{
    const QrStickerGeometry geometry = qrStickerGeometry(layout);
    // A device that cannot take the file ends the run here instead of copying an empty one.
    if (geometry.fit != QrFit::Fits || !device.isWritable())
        return Tqn::Failure(failureText());
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<QrLabelPrintJob> job(new QrLabelPrintJob);
    job->m_layout = layout;
    job->m_geometry = geometry;
    // At least one cell stays free on the first page: with 8 rows of 3 columns the skip is held to
    // 0..23. The clamp needs a grid of at least one cell, or its upper bound would fall below the
    // lower one.
    job->m_used = std::clamp(stickersToSkip, 0, layout.nRows * layout.nColumns - 1);
    job->m_font = QFont(QString::fromStdString(layout.fontName));
    // Qt accepts only point sizes above zero, hence the lower bound.
    job->m_font.setPointSize(std::clamp(static_cast<int>(layout.fontSize), 1, 99));
    job->m_writer = std::make_unique<QPdfWriter>(&device);
    QPdfWriter& writer = *job->m_writer;
    writer.setTitle(documentName);
    // The resolution is set before the page layout and the painter, and the millimetre scale below
    // is read back from it: 1200 / 25.4 is about 47.2 pixels per millimetre.
    writer.setResolution(kResolution);
    const std::array<double, 2> paper
        = qrPaperSize(layout.paperSize, layout.customPaperWidth, layout.customPaperHeight);
    const QrCodeMargins& m = layout.paperMargins;
    // The page margins go into the writer's page layout, which puts the painter's origin at the
    // corner inside them. That is why the sticker positions below never add the paper margins.
    const QPageLayout page(QPageSize(QSizeF(paper[0], paper[1]), QPageSize::Millimeter),
        layout.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(m.left, m.top, m.right, m.bottom), QPageLayout::Millimeter);
    if (!writer.setPageLayout(page))
        return Tqn::Failure(failureText());
    job->m_pixelsPerMm = writer.resolution() / 25.4;
    job->m_painter = std::make_unique<QPainter>();
    if (!job->m_painter->begin(&writer))
        return Tqn::Failure(failureText());
    return job;
}

QrLabelPrintJob::~QrLabelPrintJob()
{
    // Covers a job dropped without finish(): the painter is ended while its writer still exists.
    // The pointer is null when open() gave up before creating the painter.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool QrLabelPrintJob::printSlabQrLabels(
    const std::string& qrText, const std::vector<QString>& values, const std::vector<QString>& headings, int32_t count)
{
    if (count <= 0)
        return true;
    // One matrix serves all the stickers of this call.
    const QrCodeMatrix matrix = makeQrCodeMatrix(qrText);
    constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    Tqn::TextTable table(30, 200, 0, 0, 0, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        const int row = table.addRow();
        // Without headings a row has a single cell, the value. With them it has two, and a value
        // beyond the end of the headings gets an empty first cell so that the columns stay
        // aligned.
        if (!headings.empty())
            table.setCell(row, i < headings.size() ? headings[i] : QString(), m_font, kTextFlags);
        table.setCell(row, values[i], m_font, kTextFlags);
    }
    QPainter& painter = *m_painter;
    const double k = m_pixelsPerMm;
    const double stickerWidth = m_geometry.stickerWidth * k;
    const double stickerHeight = m_geometry.stickerHeight * k;
    const double columnSpacing = m_layout.columnSpacing * k;
    const double rowSpacing = m_layout.rowSpacing * k;
    const QrCodeMargins& sm = m_layout.stickerMargins;
    const double w = m_geometry.contentWidth * k;
    const double h = m_geometry.contentHeight * k;
    const double qrSize = m_layout.qrCodeWidth * k;
    // The configured code size includes the quiet zone: a 41 mm code of 33 modules has 41 units
    // across, so each module is 1 mm.
    const double module = qrSize / (matrix.width + 2 * kQuietZone);
    const int32_t perPage = m_layout.nRows * m_layout.nColumns;
    const bool right
        = m_layout.qrCodePosition == QrPosition::kTopRight || m_layout.qrCodePosition == QrPosition::kBottomRight;
    const bool bottom
        = m_layout.qrCodePosition == QrPosition::kBottomLeft || m_layout.qrCodePosition == QrPosition::kBottomRight;
    for (int32_t sticker = 0; sticker < count; ++sticker) {
        if (m_used >= perPage) {
            // Only when another sticker follows: a full last page gets no empty one after it.
            if (!m_writer->newPage())
                return false;
            ++m_page;
            m_used = 0;
        }
        // Cells fill along a row first: with 3 columns, 7 used cells lead to column 1 of row 2,
        // both counted from 0.
        const int32_t column = m_used % m_layout.nColumns;
        const int32_t row = m_used / m_layout.nColumns;
        // Spacing lies between stickers, so it is part of the step: at 60 mm width and 2 mm
        // spacing, column 2 starts at 124 mm, plus the sticker's own left margin.
        const double x = (stickerWidth + columnSpacing) * column + sm.left * k;
        const double y = (stickerHeight + rowSpacing) * row + sm.top * k;
        // Replacing the clip matters: intersecting it with the previous sticker's would leave
        // nothing to draw in. It also cuts long text off at the content box.
        painter.setClipRect(QRectF(x, y, w, h), Qt::ReplaceClip);
        const double left = right ? x + w - qrSize : x;
        const double top = bottom ? y + h - qrSize : y;
        // i runs down the rows and j across the columns. The quiet zone is only an offset; nothing
        // is painted there.
        for (int32_t i = 0; i < matrix.width; ++i)
            for (int32_t j = 0; j < matrix.width; ++j)
                if (matrix.dark(i, j))
                    painter.fillRect(
                        QRectF(left + (j + kQuietZone) * module, top + (i + kQuietZone) * module, module, module),
                        Qt::black);
        if (table.rowCount() > 0) {
            // The text wraps in the width the code leaves free, on the opposite side, and starts
            // at the top of the content even when the code sits at the bottom.
            const Tqn::TextTable::Layout textLayout
                = table.layout(painter, 1, static_cast<int>(std::floor(w - qrSize)));
            const double textX = right ? x : x + qrSize;
            table.paint(
                painter, QPoint(static_cast<int>(std::lround(textX)), static_cast<int>(std::lround(y))), textLayout);
        }
        // Recorded before the cell is counted as used, so row and column are those just drawn on.
        m_placed.push_back({ m_page, row, column });
        ++m_used;
    }
    return true;
}

bool QrLabelPrintJob::finish()
{
    return m_painter->end();
}

} // namespace SlabInventoryModule
