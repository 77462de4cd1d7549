/*
 * Cuts CSV text into records at construction and splits them into fields one row at a time. A
 * record is one line, or several joined while a quote is open, and the number of its first line is
 * kept beside it. readHeader() comes first: it sets the separator, rewinds and indexes the first
 * row's names. Each nextRow() then replaces the fields that field() reads. Records are cut without
 * regard to the separator, so readHeader() can start over with another one.
 */
#include "formats/CsvTextConverter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// The classic locale's space class.
bool isCsvSpace(char c)
{
    // The bytes of multi-byte UTF-8 characters never match, so trimming cannot cut one apart.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmed(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isCsvSpace(s[b]))
        ++b;
    while (e > b && isCsvSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Walks the text line by line as a text-mode stream would deliver it.
class LineSource {
public:
    // Only a view is kept, so the text must outlive this object and the lines it hands out.
    explicit LineSource(std::string_view text)
        : m_text(text)
    {
    }

    bool next(std::string_view& line)
    {
        // A final line feed opens no further line: "a\n" gives just "a".
        if (m_pos >= m_text.size())
            return false;
        const size_t lf = m_text.find('\n', m_pos);
        const size_t end = lf == std::string_view::npos ? m_text.size() : lf;
        line = m_text.substr(m_pos, end - m_pos);
        // A carriage return is dropped only in front of a line feed; one at the very end of the
        // text stays in the line.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

size_t countQuotes(std::string_view s)
{
    size_t n = 0;
    for (char c : s)
        n += c == '"' ? 1 : 0;
    return n;
}

} // namespace

namespace {

// The records of a file read whole.
CsvTextConverter::Records fileRecords(const QFileInfo& file)
{
    QFile f(file.absoluteFilePath());
    if (file.filePath().isEmpty() || !f.open(QIODevice::ReadOnly))
        throw CsvTextConverter::InvalidFileError();
    const QByteArray bytes = f.readAll();
    // readAll() has no failure result of its own, so the error state is what tells a broken read
    // from a short file.
    if (f.error() != QFileDevice::NoError)
        throw CsvTextConverter::InvalidFileError();
    return CsvTextConverter::readNumberedRecords(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

// Both vectors run in parallel: entry i of m_firstLines belongs to entry i of m_records.
CsvTextConverter::CsvTextConverter(Records records)
    : m_records(std::move(records.texts))
    , m_firstLines(std::move(records.firstLines))
{
}

CsvTextConverter::CsvTextConverter(const QFileInfo& file)
    : CsvTextConverter(fileRecords(file))
{
}

CsvTextConverter CsvTextConverter::fromText(std::string_view text)
{
    return CsvTextConverter(readNumberedRecords(text));
}

std::vector<std::string> CsvTextConverter::readRecords(std::string_view text)
{
    return readNumberedRecords(text).texts;
}

CsvTextConverter::Records CsvTextConverter::readNumberedRecords(std::string_view text)
{
    Records records;
    LineSource lines(text);
    std::string_view line;
    int64_t lineNumber = 0;
    // The first empty line outside quotes ends the reading, so "a\n\nb" gives one record. A line
    // of blanks is not empty and counts as a record.
    while (lines.next(line) && !line.empty()) {
        ++lineNumber;
        records.firstLines.push_back(lineNumber);
        std::string record(line);
        // The parity is kept as lines are joined: counting the whole record
        // again for every joined line made one stray quote cost quadratic time.
        size_t quotes = countQuotes(line);
        while (quotes % 2 != 0 && lines.next(line)) {
            ++lineNumber;
            record += '\n';
            record.append(line);
            quotes += countQuotes(line);
        }
        records.texts.push_back(std::move(record));
    }
    return records;
}

int64_t CsvTextConverter::lineOfRecord(int64_t record) const
{
    // Records count from 0 and lines from 1, so 0 can stand for "no such record".
    if (record < 0 || record >= static_cast<int64_t>(m_firstLines.size()))
        return 0;
    return m_firstLines[static_cast<size_t>(record)];
}

std::vector<std::string> CsvTextConverter::splitRecord(std::string_view record, char separator)
{
    // Escaped-list rules with every backslash doubled beforehand: an escape
    // is always followed by a backslash, so backslashes arrive unchanged. The
    // escape is tested first, then the separator, then the quote, so a
    // separator that is a quote or a backslash keeps that precedence.
    std::vector<std::string> fields;
    if (record.empty())
        return fields;
    std::string current;
    bool inQuote = false;
    for (char c : record) {
        if (c == '\\') {
            current += '\\';
        }
        else if (c == separator && !inQuote) {
            fields.push_back(trimmed(current));
            current.clear();
        }
        else if (c == '"') {
            inQuote = !inQuote;
        }
        else {
            current += c;
        }
    }
    // The last field has no separator after it and is added here; "a," therefore gives "a" and an
    // empty field.
    fields.push_back(trimmed(current));
    return fields;
}

std::vector<std::string> CsvTextConverter::readHeader(char separator)
{
    m_separator = separator;
    m_columns.clear();
    m_fields.clear();
    // nextRow() steps forward first, so -1 makes it land on record 0. The header row is then used
    // up, and the caller's next call gives record 1.
    m_row = -1;
    if (nextRow()) {
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_columns[m_fields[i]] = static_cast<int32_t>(i);
    }
    return m_fields;
}

bool CsvTextConverter::nextRow()
{
    // The row stops at the record count, so further calls past the end keep returning false with
    // no fields.
    if (m_row < static_cast<int64_t>(m_records.size()))
        ++m_row;
    if (m_row >= static_cast<int64_t>(m_records.size())) {
        m_fields.clear();
        return false;
    }
    m_fields = splitRecord(m_records[static_cast<size_t>(m_row)], m_separator);
    return true;
}

std::string CsvTextConverter::field(int64_t index) const
{
    // A short row reads like one with empty fields, and the -1 from columnIndex() for an unknown
    // name also gives an empty text here.
    if (index < 0 || index >= static_cast<int64_t>(m_fields.size()))
        return {};
    return m_fields[static_cast<size_t>(index)];
}

int32_t CsvTextConverter::columnIndex(const std::string& name) const
{
    const auto it = m_columns.find(name);
    return it == m_columns.end() ? -1 : it->second;
}
