#pragma once
// A table of text cells laid out for a QPainter: natural column widths from the texts,
// optionally one column stretched to a total width, row heights from the wrapped texts.

#include <cstdint>
#include <vector>

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QFont>

class QPainter;
class QPaintDevice;

namespace Tqn {

class TextTable {
public:
    struct Cell {
        QString text;
        QFont font;
        int flags = 0; // Qt alignment and text flags
    };
    struct Layout {
        std::vector<int> columnWidths; // device pixels, padding included
        std::vector<int> rowHeights;
        int width() const;
        int height() const;
    };

    // In 1/1200 inch: frame margin across and down, cell padding down (added twice to a
    // row) and across (added twice to a column); frame mode 1 adds the margins around
    // the table, 2 also between columns; lines other than 0 draws the cell grid.
    TextTable(int32_t marginX, int32_t marginY, int32_t padY, int32_t padX, int32_t frameMode, int32_t lines);

    int addRow();
    void setCell(int row, const QString& text, const QFont& font, int flags);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<Cell>& row(int index) const { return m_rows[static_cast<size_t>(index)]; }

    // stretchColumn takes what the other columns leave of totalWidth; -1 keeps the natural
    // widths.
    Layout layout(QPainter& painter, int stretchColumn, int totalWidth) const;
    // Draws the rows (all of them when rows is empty) from topLeft downwards.
    void paint(QPainter& painter, QPoint topLeft, const Layout& layout, const std::vector<int>& rows = {}) const;

private:
    int toDevice(const QPaintDevice* device, int32_t v) const;

    int32_t m_marginX, m_marginY, m_padY, m_padX, m_frameMode, m_lines;
    std::vector<std::vector<Cell>> m_rows;
};

} // namespace Tqn
