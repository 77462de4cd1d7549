#include "measurement/MsrOutputTable.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <limits>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

MsrOutputTable::MsrOutputTable(const MsrOutputTable& other)
    : MsrObject(other)
    , m_rows(other.m_rows)
{
}

MsrOutputTable::MsrOutputTable(Ulv::PersistentReader& reader)
    : MsrObject()
{
    fields().read(reader, *this);
    char16_t* name = reader.readString("ObjName", nullptr);
    m_rowsPending = true;
    m_objName = Ulv::OwnedText::adopting(name);
}

const Ulv::FieldTable<MsrOutputTable>& MsrOutputTable::fields()
{
    using T = MsrOutputTable;
    // In memory the cells are rows; they are stored as four flat arrays, which have no
    // default (a stored declaration without them fails the read).
    static const auto table = Ulv::FieldTable<T>().custom(
        { "RowSize", "AllText", "AllAlign", "AllHeaders" },
        [](Ulv::PersistentWriter& w) {
            w.addArrayField<int32_t>("RowSize");
            w.addArrayField<char16_t*>("AllText");
            w.addArrayField<int32_t>("AllAlign");
            w.addArrayField<char>("AllHeaders");
        },
        [](Ulv::PersistentReader& r, T& t) {
            t.m_readRowSize = r.readOwnedArray<int32_t>("RowSize");
            t.m_readTexts = r.readOwnedArray<char16_t*>("AllText");
            t.m_readAlign = r.readOwnedArray<int32_t>("AllAlign");
            t.m_readHeaders = r.readOwnedArray<char>("AllHeaders");
        },
        [](Ulv::PersistentWriter& w, const T& t) { t.writeCells(w); });
    return table;
}

void MsrOutputTable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrOutputTable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrOutputTable::writeCells(Ulv::PersistentWriter& writer) const
{
    if (m_rows.empty())
        return;
    // The writer keeps copies of the flattened arrays until it writes their records; the
    // texts they name are the cells' own, which outlive the write.
    std::vector<int32_t> rowSize;
    std::vector<char16_t*> texts; // the writer only reads them
    std::vector<int32_t> align;
    std::vector<char> headers;
    rowSize.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        if (row.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw Ulv::IllegalStateException("MsrOutputTable::writePersistentObject: row too long");
        rowSize.push_back(static_cast<int32_t>(row.size()));
        for (const Cell& c : row) {
            texts.push_back(const_cast<char16_t*>(c.text.c_str()));
            align.push_back(c.alignment);
            headers.push_back(c.header ? 1 : 0);
        }
    }
    if (texts.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Ulv::IllegalStateException("MsrOutputTable::writePersistentObject: too many cells");
    const auto cells = static_cast<int32_t>(texts.size());
    writer.writeArrayCopy<int32_t>("RowSize", rowSize.data(), static_cast<int32_t>(rowSize.size()));
    // Rows without cells store no cell arrays at all.
    if (cells > 0) {
        writer.writeArrayCopy<char16_t*>("AllText", texts.data(), cells);
        writer.writeArrayCopy<int32_t>("AllAlign", align.data(), cells);
        writer.writeArrayCopy<char>("AllHeaders", headers.data(), cells);
    }
    else {
        writer.writeArrayField<char16_t*>("AllText", nullptr, 0);
        writer.writeArrayField<int32_t>("AllAlign", nullptr, 0);
        writer.writeArrayField<char>("AllHeaders", nullptr, 0);
    }
}

void MsrOutputTable::completeRead()
{
    if (!m_rowsPending)
        return;
    m_rowsPending = false;
    struct {
        const int32_t* rowSize;
        int32_t rowCount;
        char16_t* const* texts;
        int32_t textCount;
        const int32_t* align;
        int32_t alignCount;
        const char* headers;
        int32_t headerCount;
    } const a { m_readRowSize.data(), m_readRowSize.size(), m_readTexts.data(), m_readTexts.size(), m_readAlign.data(),
        m_readAlign.size(), m_readHeaders.data(), m_readHeaders.size() };
    m_rows.clear();
    // Every stored row is kept. Cells beyond the stored arrays are empty; their count comes
    // from the file, so the empty cells of the whole table are bounded (a negative size is
    // an empty row) and a row asking for more is cut short.
    const int64_t backed = std::max({ int64_t { a.textCount }, int64_t { a.alignCount }, int64_t { a.headerCount } });
    int64_t allowed = backed + kMaxPaddedCells;
    bool cut = false;
    m_rows.resize(static_cast<size_t>(std::max(a.rowCount, 0)));
    int32_t i = 0;
    for (int32_t r = 0; r < a.rowCount; ++r) {
        const int64_t wanted = std::max(a.rowSize[r], 0);
        const int64_t size = std::min(wanted, allowed);
        cut = cut || size < wanted || a.rowSize[r] < 0;
        allowed -= size;
        Row& row = m_rows[static_cast<size_t>(r)];
        row.resize(static_cast<size_t>(size));
        for (Cell& c : row) {
            if (i < a.textCount && a.texts[i] != nullptr)
                c.text = a.texts[i];
            if (i < a.alignCount)
                c.alignment = a.align[i];
            if (i < a.headerCount)
                c.header = a.headers[i] != 0;
            ++i;
        }
    }
    // The arrays stay until the destructor. Not thrown: the read is complete, and the other
    // tables and the measurement stay readable.
    if (cut)
        qWarning("MsrOutputTable: row sizes exceed what the table can hold; rows are cut short");
}

// ---- editing

namespace {

// Row and cell counts of a table that a caller can ask for: a negative count means none.
size_t countOf(int32_t n)
{
    return n > 0 ? static_cast<size_t>(n) : 0;
}

} // namespace

MsrOutputTable::Row& MsrOutputTable::checkedRow(int32_t row, const char* where)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        throw Ulv::IndexOutOfBoundsException(where);
    return m_rows[static_cast<size_t>(row)];
}

MsrOutputTable::Cell& MsrOutputTable::checkedCell(int32_t row, int32_t column, const char* where)
{
    Row& r = checkedRow(row, where);
    if (column < 0 || static_cast<size_t>(column) >= r.size())
        throw Ulv::IndexOutOfBoundsException(where);
    return r[static_cast<size_t>(column)];
}

MsrOutputTable::Cell& MsrOutputTable::cell(int32_t row, int32_t column)
{
    return checkedCell(row, column, "MsrOutputTable::cell");
}

const MsrOutputTable::Cell& MsrOutputTable::cell(int32_t row, int32_t column) const
{
    return const_cast<MsrOutputTable*>(this)->checkedCell(row, column, "MsrOutputTable::cell const");
}

void MsrOutputTable::setSize(int32_t rows, int32_t columns)
{
    const size_t n = countOf(rows);
    const size_t kept = std::min(n, m_rows.size());
    for (size_t i = 0; i < kept; ++i)
        m_rows[i].resize(countOf(columns), defaultCell());
    m_rows.resize(n, Row(countOf(columns), defaultCell()));
}

void MsrOutputTable::setRowCount(int32_t rows)
{
    m_rows.resize(countOf(rows));
}

void MsrOutputTable::setTwoCells(int32_t row)
{
    checkedRow(row, "MsrOutputTable::setTwoCells").resize(2, defaultCell());
}

void MsrOutputTable::setText(int32_t row, int32_t column, const char16_t* text)
{
    Cell& c = checkedCell(row, column, "MsrOutputTable::setText");
    // The text may be the cell's own.
    if (text != c.text.c_str())
        c.text = text ? std::u16string(text) : std::u16string();
}

void MsrOutputTable::setAlignment(int32_t row, int32_t column, int32_t alignment)
{
    checkedCell(row, column, "MsrOutputTable::setAlignment").alignment = alignment;
}

void MsrOutputTable::setColumnAlignment(int32_t column, int32_t alignment, bool header)
{
    if (column < 0)
        return;
    for (Row& r : m_rows) {
        if (static_cast<size_t>(column) < r.size() && r[static_cast<size_t>(column)].header == header)
            r[static_cast<size_t>(column)].alignment = alignment;
    }
}

void MsrOutputTable::setHeaderRow()
{
    for (Cell& c : checkedRow(0, "MsrOutputTable::setHeaderRow"))
        c.header = true;
}

void MsrOutputTable::setHeaderColumn()
{
    for (Row& r : m_rows) {
        if (!r.empty())
            r.front().header = true;
    }
}

} // namespace TqnSD
