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
#include <QtCore/QHash>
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
    // What the importer has to say of a place of the file: an error, or a note of something
    // the import takes as it is but the user should know.
    struct Remark {
        int row = -1; // -1: the header (or the file); else the reader's row, the header being 0
        int column = -1; // -1: the whole row
        QString message;
        int64_t line = 0; // the line of the file where the row begins; 0 for the header's and the file's
        bool operator==(const Remark& other) const = default;
    };

    // A column whose title names no field of the table: the import adds a custom field of that
    // name, of the type its cells read as (numbers: "Decimal number", otherwise text).
    struct NewField {
        int column = -1;
        QString name;
        int type = 0;
        QString key; // the key of its values in the records until the field is made
    };

    // Numbers are read with the decimal sign, the other of "." and "," taken only as a thousands
    // separator between groups of three ("1.089,00" with ",").
    LibraryCsvImporter(const QDir& csvFolder, LibraryTable& table, char decimalSign);

    // With this on, a title that names no field becomes a new field, as long as another title
    // names one (without, the delimiter is wrong or the file is no table of the library).
    void setNewFieldsForUnknownTitles(bool on) { m_newFields = on; }

    // Maps the titles (UTF-8) to fields; true when every title names an editable field once
    // (or, with new fields on, becomes one).
    bool readHeader(const std::vector<std::string>& titles);
    // The reader's current row as a record (column name to stored value, empty cells left
    // out); none when the row added an error. A cell is read as a field of its type reads
    // what a user types (Tqn::parseTypedValue), with the importer's decimal sign.
    std::optional<Tqn::RecordValues> readRow(const CsvTextConverter& reader);
    // After the last row: gives each new field its type from the values its column holds and
    // converts them in the records, with a note per new field.
    void finishNewFields(std::vector<Tqn::RecordValues>& records);

    const std::vector<Remark>& errors() const { return m_errors; }
    std::vector<Remark> takeErrors() { return std::move(m_errors); }
    // Notes of rows that import: an empty price, a name the file has on an earlier line too,
    // and the fields the import adds.
    const std::vector<Remark>& notes() const { return m_notes; }
    std::vector<Remark> takeNotes() { return std::move(m_notes); }
    // Whether the name of a record read is on an earlier row too (each such row has its note).
    bool repeatsNames() const { return m_repeatsNames; }
    const std::vector<Tqn::PropertyInfo>& columns() const { return m_columns; }
    const std::vector<NewField>& newFields() const { return m_newFieldList; }

    // A file name of a cell made absolute against the CSV folder ("\" a separator too), with
    // "/" separators; inside is false for an absolute name or one that leaves the folder tree.
    struct NamedFile {
        QString path;
        bool inside = false;
    };
    NamedFile resolve(const std::string& cell) const;

private:
    void addError(int row, int column, const QString& message, int64_t line = 0);
    void addNote(int row, int column, const QString& message, int64_t line);
    // The field the title names: exactly, else none; `nearly` receives a field whose display
    // name equals it but for letter case.
    const Tqn::PropertyInfo* fieldOfTitle(const QString& title, QString& nearly) const;
    // The named file when it may be read: inside the tree (links resolved), regular, not too large.
    bool isReadable(const NamedFile& file) const;

    std::vector<Remark> m_errors;
    std::vector<Remark> m_notes;
    QDir m_folder;
    QString m_canonicalFolder;
    LibraryTable* m_table;
    std::vector<Tqn::PropertyInfo> m_columns;
    std::vector<QString> m_columnNames; // by column, the stored name of its field (or a new field's key)
    bool m_newFields = false;
    char m_decimalSign;
    std::vector<NewField> m_newFieldList;
    // The name of every record so far, with the line it is on.
    QHash<QString, int64_t> m_nameLines;
    bool m_repeatsNames = false;
};

} // namespace LibraryModule
