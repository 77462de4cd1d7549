#pragma once

// A named table of text cells that travels with a measurement. In memory it
// is rows of cells; it is stored as four flat arrays (cells per row, texts,
// alignments, header flags), which are turned back into rows after reading.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/persistence/Owned.h"
#include "measurement/MsrObject.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrOutputTable : public MsrObject {
public:
    // The empty cells a read adds beyond the stored cells, in all rows together.
    static constexpr int64_t kMaxPaddedCells = 65536;

    struct Cell {
        std::u16string text;
        int32_t alignment = 0; // passed on unchanged
        bool header = false;
        bool operator==(const Cell&) const = default;
    };
    using Row = std::vector<Cell>;

    MsrOutputTable() = default;
    explicit MsrOutputTable(const char16_t* name)
        : MsrObject(name)
    {
    }
    MsrOutputTable(const MsrOutputTable& other);
    // The four arrays have no default: a stored declaration without them fails
    // with NoSuchElementException.
    explicit MsrOutputTable(Ulv::PersistentReader& reader);
    ~MsrOutputTable() override = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // The completion step of a read (the holder's postProcessMain runs it): turns the
    // stored arrays into rows. Once only; nothing to do for a table made in memory.
    void completeRead();

    const std::vector<Row>& rows() const { return m_rows; }
    std::vector<Row>& rows() { return m_rows; }

    // The cell a table of a report starts with: empty, left, top, word wrap.
    static constexpr int32_t kDefaultAlignment = 0x1021;
    static Cell defaultCell() { return Cell { std::u16string(), kDefaultAlignment, false }; }

    // Tables also come from files: every cell access is checked, and a cell
    // outside the rows or a row's cells raises IndexOutOfBoundsException with
    // the operation's name ("MsrOutputTable::cell", "MsrOutputTable::setText" ...).
    Cell& cell(int32_t row, int32_t column);
    const Cell& cell(int32_t row, int32_t column) const;
    // Every row up to rows gets exactly columns cells (surplus dropped, new
    // ones default); rows beyond are dropped, new rows get columns default cells.
    void setSize(int32_t rows, int32_t columns);
    // Drops rows beyond the count, appends rows without cells.
    void setRowCount(int32_t rows);
    // Gives the row exactly two cells.
    void setTwoCells(int32_t row);
    void setText(int32_t row, int32_t column, const char16_t* text);
    void setAlignment(int32_t row, int32_t column, int32_t alignment);
    // In every row that has the column, the cells whose header flag is header
    // take the alignment.
    void setColumnAlignment(int32_t column, int32_t alignment, bool header);
    // Marks every cell of the first row as a heading; a table without rows:
    // IndexOutOfBoundsException "MsrOutputTable::setHeaderRow".
    void setHeaderRow();
    // Marks the first cell of every row that has one as a heading.
    void setHeaderColumn();

private:
    static const Ulv::FieldTable<MsrOutputTable>& fields();
    Row& checkedRow(int32_t row, const char* where);
    Cell& checkedCell(int32_t row, int32_t column, const char* where);
    // Flattens the rows and writes the four arrays.
    void writeCells(Ulv::PersistentWriter& writer) const;

    std::vector<Row> m_rows;
    // The stored arrays; the reader fills them after the object bodies. The rows
    // are made from them only once the read is complete (a hook that allocated
    // them would leak them when a later hook fails the read).
    Ulv::OwnedArray<int32_t> m_readRowSize;
    Ulv::OwnedArray<char16_t*> m_readTexts;
    Ulv::OwnedArray<int32_t> m_readAlign;
    Ulv::OwnedArray<char> m_readHeaders;
    bool m_rowsPending = false;
};

} // namespace TqnSD
