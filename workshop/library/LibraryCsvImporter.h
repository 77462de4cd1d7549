#pragma once
// The rows of a CSV file as records of one library table: column titles mapped to the table's
// fields by display name, every cell converted to its field's stored form, and one error per
// problem found. It writes nothing; the CSV import dialog shows its rows and errors and writes
// its records. Everything a row names is outside input: picture and shape files are read only
// when they are regular files inside the CSV file's folder tree and not larger than the limit.

#include "base/Result.h"
#include "formats/CsvTextConverter.h"
#include "sketch/Property.h"
#include "widgets/db/PropertyTable.h"

#include <QtCore/QDir>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LibraryModule {

class LibraryTable;

// The largest CSV file read, and the largest picture or shape file one of its cells may name.
inline constexpr int64_t kCsvFileByteLimit = int64_t { 256 } * 1024 * 1024;
inline constexpr int64_t kCsvNamedFileByteLimit = int64_t { 256 } * 1024 * 1024;

// The file's lines for the importer: only a regular file of at most kCsvFileByteLimit bytes,
// a leading UTF-8 byte-order mark dropped. Fails with "Cannot open file." naming the path.
Tqn::Result<CsvTextConverter> readCsvFile(const QString& path);
// The same over bytes in memory (the byte-order mark dropped as well).
CsvTextConverter csvFromBytes(std::string_view bytes);
// Whether the lines read are text of the import's encoding: UTF-8 without a NUL character. A
// file in another encoding or no text at all would only give columns of mojibake. Fails with
// "The file is not a CSV text file." where a line holds a NUL character (no text, or UTF-16
// without its mark), else with "The file is not UTF-8 text (line %1)." naming the file's first
// line that is no UTF-8 (a Windows code page), its number in the failure's line as well.
Tqn::Result<void> checkCsvText(const CsvTextConverter& reader);

class LibraryCsvImporter {
public:
    struct Error {
        int row = -1; // -1: the header (or the file); else the reader's row, the header being 0
        int column = -1; // -1: the whole row
        QString message;
        bool operator==(const Error& other) const = default;
    };

    LibraryCsvImporter(const QDir& csvFolder, LibraryTable& table);

    // Maps the titles (UTF-8) to fields; true when every title names an editable field once.
    bool readHeader(const std::vector<std::string>& titles);
    // The reader's current row as a record (column name to stored value, empty cells left
    // out); none when the row added an error.
    std::optional<Tqn::RecordValues> readRow(const CsvTextConverter& reader);

    const std::vector<Error>& errors() const { return m_errors; }
    std::vector<Error> takeErrors() { return std::move(m_errors); }
    const std::vector<Tqn::PropertyInfo>& columns() const { return m_columns; }

    // A file name of a cell made absolute against the CSV folder ("\" a separator too), with
    // "/" separators; inside is false for an absolute name or one that leaves the folder tree.
    struct NamedFile {
        QString path;
        bool inside = false;
    };
    NamedFile resolve(const std::string& cell) const;

private:
    void addError(int row, int column, const QString& message);
    // The named file when it may be read: inside the tree (links resolved), regular, not too large.
    bool isReadable(const NamedFile& file) const;

    std::vector<Error> m_errors;
    QDir m_folder;
    QString m_canonicalFolder;
    LibraryTable* m_table;
    std::vector<Tqn::PropertyInfo> m_columns;
    std::vector<QString> m_columnNames; // by column, the stored name of its field
};

} // namespace LibraryModule
