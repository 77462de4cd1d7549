#pragma once
// Reads the CSV text files of the library import. The file is read whole
// when the object is made; the importer then picks the separator, takes the
// first row as column names and walks the rows. Everything is bytes: the
// importer converts texts to Qt strings and reads the numbers itself.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFileInfo;

class CsvTextConverter {
public:
    class InvalidFileError : public std::runtime_error {
    public:
        InvalidFileError()
            : std::runtime_error("Cannot open file.")
        {
        }
    };

    // Throws InvalidFileError when the file cannot be opened.
    explicit CsvTextConverter(const QFileInfo& file);
    // The same over text already in memory (tests, fuzzing).
    static CsvTextConverter fromText(std::string_view text);

    // Stores the separator, maps the header fields to their columns and
    // returns them (empty for a file without records).
    std::vector<std::string> readHeader(char separator);
    // Moves to the next record; false past the last one.
    bool nextRow();
    // The current field at index, empty when there is none.
    std::string field(int64_t index) const;

    // Column of a header text, -1 when the header has no such column.
    int32_t columnIndex(const std::string& name) const;
    const std::vector<std::string>& records() const { return m_records; }
    const std::vector<std::string>& currentFields() const { return m_fields; }
    int64_t row() const { return m_row; }
    // The line of the file (counted from 1) on which a record begins; 0 for no such record.
    // A record that runs over several lines inside quotes is one row, so the rows and the
    // lines of a file part after it.
    int64_t lineOfRecord(int64_t record) const;
    // The line on which the current row begins (0 before the header and past the last row).
    int64_t line() const { return lineOfRecord(m_row); }
    char separator() const { return m_separator; }

    // Names used by the library import.
    bool next() { return nextRow(); }
    std::string cell(int64_t index) const { return field(index); }
    int64_t rowIndex() const { return m_row; }
    const std::vector<std::string>& cells() const { return m_fields; }

    // The records of a text: lines up to each LF (a CR before it dropped),
    // ending at the first empty line; a record with an open quote takes the
    // following lines, joined by LF, until its quotes balance.
    static std::vector<std::string> readRecords(std::string_view text);
    // The records with the line each begins on.
    struct Records {
        std::vector<std::string> texts;
        std::vector<int64_t> firstLines;
    };
    static Records readNumberedRecords(std::string_view text);
    // Fields of a record: the separator ends a field outside quotes, a double
    // quote switches quoting and is dropped, a backslash is kept as it is;
    // every field is trimmed of white space.
    static std::vector<std::string> splitRecord(std::string_view record, char separator);

private:
    explicit CsvTextConverter(Records records);

    std::vector<std::string> m_records;
    std::vector<int64_t> m_firstLines; // by record
    std::unordered_map<std::string, int32_t> m_columns;
    char m_separator = 0;
    int64_t m_row = -1;
    std::vector<std::string> m_fields;
};
