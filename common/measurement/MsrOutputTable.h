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

private:
    static const Ulv::FieldTable<MsrOutputTable>& fields();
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
