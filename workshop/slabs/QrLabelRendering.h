#pragma once
// QR labels of slabs on PDF pages: the text a slab's code carries, its module matrix, and a
// print job that places the stickers of one slab after another by a page layout, starting a
// page whenever the grid is full. A job is made, used and destroyed on one thread (the print
// task's worker); its writer, painter and font never leave it.

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "sketch/LibraryItemId.h"
#include "workshop/slabs/QrCodePageLayout.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace SlabInventoryModule {

// "Slab " and the 40 hexadecimal digits of the 20-byte id (identity, then the number in
// little-endian order).
std::string slabQrCodeText(const Tqn::LibraryId& id);

struct QrCodeMatrix {
    int32_t width = 0; // modules per side, quiet zone not included
    std::vector<bool> modules; // row-major, true for a dark module
    bool dark(int32_t row, int32_t column) const
    {
        return modules[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    }
};

// Level H, 8-bit hint, letters upper-cased (so the digits and "SLAB " go in the compact
// modes). Throws std::runtime_error "Cannot generate QR code".
QrCodeMatrix makeQrCodeMatrix(const std::string& text);

// The recommended smallest printed code: 0.75 mm per module of the all-zero id's symbol, its
// quiet zone included.
double recommendedMinimumQrSize();

// Where one sticker went, for whoever checks a job.
struct QrStickerPlace {
    int32_t page = 0; // from 0
    int32_t row = 0;
    int32_t column = 0;
};

class QrLabelPrintJob {
public:
    // The text of every way a job fails to produce a file.
    static QString failureText();

    // Opens the writer on the device (opened for writing) with its painter begun. Fails when
    // the layout does not place its stickers or the painter cannot begin on the device.
    static Tqn::Result<std::unique_ptr<QrLabelPrintJob>> open(
        QIODevice& device, const QString& documentName, const QrCodePageLayout& layout, int32_t stickersToSkip);
    ~QrLabelPrintJob();
    QrLabelPrintJob(const QrLabelPrintJob&) = delete;
    QrLabelPrintJob& operator=(const QrLabelPrintJob&) = delete;

    // Draws count stickers of one slab, continuing the current page; false when a new page
    // could not be started. Throws as makeQrCodeMatrix does, before drawing anything.
    [[nodiscard]] bool printSlabQrLabels(const std::string& qrText, const std::vector<QString>& values,
        const std::vector<QString>& headings, int32_t count);
    // Ends the painter, which completes the PDF; false when the writer failed.
    [[nodiscard]] bool finish();

    const std::vector<QrStickerPlace>& placed() const { return m_placed; }
    // Device pixels per millimetre.
    double pixelsPerMm() const { return m_pixelsPerMm; }

private:
    QrLabelPrintJob() = default;

    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QrStickerGeometry m_geometry;
    QrCodePageLayout m_layout;
    double m_pixelsPerMm = 0;
    int32_t m_used = 0;
    int32_t m_page = 0;
    std::vector<QrStickerPlace> m_placed;
};

} // namespace SlabInventoryModule
