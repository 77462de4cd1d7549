/*
 * Turns CSV text into records for one library table and collects errors and notes on the way.
 * readCsvFile loads the bytes and checkCsvText judges the text; neither calls the other.
 * readHeader must succeed before readRow is used, because it fills the columns by which the cells
 * of a row are placed and forgets the item names of an earlier run. readRow gives a record, or
 * none with the reasons among the errors. finishNewFields comes last, as it needs the cells of all
 * rows to choose the types of columns that are no fields yet.
 */
#include "workshop/library/LibraryCsvImporter.h"

#include "base/files/FileTypes.h"
#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibraryPicture.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/ShapeEditor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QColor>

#include <algorithm>
#include <array>

namespace LibraryModule {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Left in place, the mark would become part of the first title, which then would match no field.
// Text shorter than the mark is returned as it is.
std::string_view withoutBom(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom)
        bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

// "#RRGGBB": exactly six hexadecimal digits after the sign; what follows the seventh
// character is not looked at.
std::optional<QColor> parseCsvColour(const std::string& cell)
{
    // The last digit read is at index 6, hence the minimum of seven characters. "#1A2B3C" gives 1
    // * 16 + 10 = 26, then 43 and 60.
    if (cell.size() < 7 || cell[0] != '#')
        return std::nullopt;
    std::array<int, 3> parts {};
    for (size_t i = 0; i < 3; ++i) {
        const int high = Tqn::hexDigitValue(cell[1 + 2 * i]);
        const int low = Tqn::hexDigitValue(cell[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = high * 16 + low;
    }
    return QColor(parts[0], parts[1], parts[2]);
}

QString dateFormatText(const Tqn::ValueFormatter& f)
{
    return f.dateFormat == 1 ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd-MM-yyyy");
}

QString parseFailureText(int type, const Tqn::ValueFormatter& f)
{
    namespace PT = Tqn::PropertyType;
    switch (type) {
    case PT::YesNo:
        // Both words go in by one call of arg, so a "%2" inside the first is not taken for a place
        // to fill.
        return QCoreApplication::translate("LibraryCsvImporter", "Value must be: '%1' or '%2'")
            .arg(QString::fromStdString(f.yesText), QString::fromStdString(f.noText));
    case PT::Integer:
    case PT::Number:
    case PT::Price:
    case PT::PricePerLength:
    case PT::PricePerArea:
    case PT::Length:
    case PT::Area:
    case PT::LargeLength:
    case PT::LargeArea:
        return QCoreApplication::translate("LibraryCsvImporter", "Value must be a number");
    case PT::Date:
        return QCoreApplication::translate("LibraryCsvImporter", "Value must have the format: %1")
            .arg(dateFormatText(f));
    case PT::Time:
        return QCoreApplication::translate("LibraryCsvImporter", "Value must have the format: %1")
            .arg(QStringLiteral("hh:mm:ss"));
    case PT::DateTime:
        return QCoreApplication::translate("LibraryCsvImporter", "Value must have the format: %1")
            .arg(dateFormatText(f) + QStringLiteral(" hh:mm:ss"));
    default:
        return QCoreApplication::translate("LibraryCsvImporter", "Value is invalid");
    }
}

// Well-formed UTF-8 as the standard defines it: no stray continuation byte, no sequence cut
// short, no overlong form, no surrogate and nothing above U+10FFFF.
bool isUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // Only the second byte has narrower bounds, and they depend on the lead byte. After E0
        // anything below A0 would be overlong, ED A0 would begin a surrogate, after F0 anything
        // below 90 would be overlong and F4 90 would begin U+110000. Leads C0 and C1 could only
        // start overlong pairs, so they match no branch and fail.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        }
        else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        else
            return false;
        // Checked before the following bytes are read, so a sequence cut off at the end never
        // reads past the text.
        if (text.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xBF)
                return false;
        }
        i += length;
    }
    return true;
}

// The refusal of a cell that holds a separator where the chosen decimal sign would not put one.
QString typedNumberFailure(char decimalSign)
{
    return decimalSign == ',' ? QCoreApplication::translate(
               "LibraryCsvImporter", "Value must be a number with \",\" as the decimal sign, for example 1.234,50")
                              : QCoreApplication::translate("LibraryCsvImporter",
                                  "Value must be a number with \".\" as the decimal sign, for example 1,234.50");
}

// The most significant digits a field of numbers keeps: a double holds 15 of them exactly.
constexpr int kNumberDigits = 15;

// Whether the cell, read as a number, would lose what is written: a leading zero before a
// digit ("004711", a supplier's code; "0,5" keeps its zero), or more digits than a number keeps
// (a 20-digit article number). Such a column is codes, not quantities.
bool losesDigitsAsNumber(const QString& cell)
{
    qsizetype i = 0;
    if (i < cell.size() && (cell[i] == u'+' || cell[i] == u'-'))
        ++i;
    if (i + 1 < cell.size() && cell[i] == u'0' && cell[i + 1].isDigit())
        return true;
    // Signs and separators are passed over, and zeros count only after the first other digit:
    // "0,0012" has two significant digits, while a 1 followed by 15 zeros has 16 and is taken for
    // a code.
    int significant = 0;
    bool leading = true;
    for (; i < cell.size(); ++i) {
        if (!cell[i].isDigit())
            continue;
        leading = leading && cell[i] == u'0';
        if (!leading)
            ++significant;
    }
    return significant > kNumberDigits;
}

// Goes by the name alone; whether the content can be read shows only when the shape is loaded.
bool hasShapeEnding(const QString& path)
{
    const Tqn::FileKind kind = Tqn::fileKindOfName(path);
    return kind == Tqn::FileKind::Dxf || kind == Tqn::FileKind::Measurement;
}

} // namespace

CsvTextConverter csvFromBytes(std::string_view bytes)
{
    return CsvTextConverter::fromText(withoutBom(bytes));
}

Tqn::Result<void> checkCsvText(const CsvTextConverter& reader)
{
    // Goes over all records before any line is counted: Latin text in UTF-16 is full of zero bytes
    // and gets this message instead of one about a line that is not UTF-8.
    for (const std::string& record : reader.records()) {
        if (record.find('\0') != std::string::npos)
            return Tqn::Failure(QCoreApplication::translate("LibraryCsvImporter", "The file is not a CSV text file."));
    }
    // A record that runs over several lines holds them joined by line feeds, and the records
    // follow each other line by line up to the first empty one: counting the lines of the
    // records gives the line of the file. A byte sequence never spans a line feed, so each
    // line is checked on its own.
    int64_t line = 0;
    for (const std::string& record : reader.records()) {
        size_t start = 0;
        // With <= an empty record still counts as one line. A record of "ab", a line feed and "cd"
        // is checked from 0 to 2 and from 3 to 5; then start is 6 and the loop ends, two lines on.
        while (start <= record.size()) {
            ++line;
            const size_t end = std::min(record.find('\n', start), record.size());
            if (!isUtf8(std::string_view(record).substr(start, end - start)))
                return Tqn::Failure(
                    QCoreApplication::translate("LibraryCsvImporter", "The file is not UTF-8 text (line %1).")
                        .arg(line),
                    QString(), -1, line);
            start = end + 1;
        }
    }
    return {};
}

// Every refusal gives the same failure. The text itself is not looked at here; that is left to
// checkCsvText.
Tqn::Result<CsvTextConverter> readCsvFile(const QString& path)
{
    const Tqn::Failure cannotOpen(QCoreApplication::translate("LibraryCsvImporter", "Cannot open file."), path);
    const QFileInfo info(path);
    // A FIFO or a device would block the read or never end it.
    if (path.isEmpty() || !info.isFile() || info.size() > kCsvFileByteLimit)
        return cannotOpen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen;
    // One byte more than the limit is asked for: the file may have grown since its size was taken,
    // and the extra byte shows it.
    const QByteArray bytes = file.read(kCsvFileByteLimit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kCsvFileByteLimit)
        return cannotOpen;
    return csvFromBytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The table is kept by pointer and must outlive the importer. The canonical folder is taken once,
// here; for a folder that does not exist it is empty, and isReadable then refuses each file.
LibraryCsvImporter::LibraryCsvImporter(const QDir& csvFolder, LibraryTable& table, char decimalSign)
    : m_folder(csvFolder)
    , m_canonicalFolder(csvFolder.canonicalPath())
    , m_table(&table)
    , m_decimalSign(decimalSign)
{
}

// A row of -1 stands for the header and a column of -1 for the whole row. An error added while a
// row is read costs that row its record, a note does not.
void LibraryCsvImporter::addError(int row, int column, const QString& message, int64_t line)
{
    m_errors.push_back({ row, column, message, line });
}

void LibraryCsvImporter::addNote(int row, int column, const QString& message, int64_t line)
{
    m_notes.push_back({ row, column, message, line });
}

// An exact name wins even when a name in other letter case comes before it, as the loop goes on
// after noting the first such name in nearly. Names in other languages are tried only if both
// fail. The result points into the fields of the table, so it is good only as long as these stay
// as they are.
const Tqn::PropertyInfo* LibraryCsvImporter::fieldOfTitle(const QString& title, QString& nearly) const
{
    nearly.clear();
    for (const Tqn::PropertyInfo& field : m_table->fields()) {
        const QString name = m_table->displayName(field);
        if (name == title)
            return &field;
        if (nearly.isEmpty() && name.compare(title, Qt::CaseInsensitive) == 0)
            nearly = name;
    }
    if (!nearly.isEmpty())
        return nullptr;
    // A standard field of a new library under its name in another language: a German
    // supplier's "Lieferant" is this library's "Supplier".
    if (const std::optional<QString> starter = starterFieldNameOf(title)) {
        for (const Tqn::PropertyInfo& field : m_table->fields()) {
            if (starterFieldName(field) == starter)
                return &field;
        }
    }
    return nullptr;
}

bool LibraryCsvImporter::readHeader(const std::vector<std::string>& titles)
{
    // What an earlier header left would shift the columns and report names of another file as
    // repeated. Errors and notes are not cleared here.
    m_columns.clear();
    m_columnNames.clear();
    m_newFieldList.clear();
    m_nameLines.clear();
    m_repeatsNames = false;
    std::vector<QString> texts;
    bool anyField = false;
    // A first pass only to learn whether any title is a field, since that also decides how unknown
    // titles that stand before it are treated.
    for (const std::string& t : titles) {
        texts.push_back(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
        QString nearly;
        anyField = anyField || fieldOfTitle(texts.back(), nearly) != nullptr;
    }
    // A header of which no title names a field is read with the wrong delimiter or is no
    // table of the library: its titles make no fields.
    const bool newFields = m_newFields && anyField;
    QSet<QString> seen;
    QSet<QString> reported;
    // A field named twice, in two languages ("Supplier" and "Lieferant"), is one column too many.
    QSet<int32_t> takenIds;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int column = static_cast<int>(i);
        const QString& title = texts[i];
        QString nearly;
        const Tqn::PropertyInfo* match = fieldOfTitle(title, nearly);
        // A title that differs from a field's name only in letter case is a misspelt field,
        // not a new one beside it.
        const bool becomesField = match == nullptr && newFields && !title.isEmpty() && nearly.isEmpty();
        // Unknown, read-only and repeated are tested in this order, so a column gets one error at
        // most. The loop goes on after an error, so that one reading reports on the whole header.
        if (match == nullptr && !becomesField) {
            if (!nearly.isEmpty())
                addError(-1, column,
                    QCoreApplication::translate(
                        "LibraryCsvImporter", "Column '%1' is not a valid field. The field is called '%2'.")
                        .arg(title, nearly));
            else
                addError(-1, column,
                    QCoreApplication::translate("LibraryCsvImporter", "Column '%1' is not a valid field.").arg(title));
        }
        else if (match != nullptr && !match->isEditable)
            addError(
                -1, column, QCoreApplication::translate("LibraryCsvImporter", "Field '%1' is read-only.").arg(title));
        else if (seen.contains(title) || (match != nullptr && takenIds.contains(match->fieldId))) {
            // A title that stands three times gives one error, not two.
            if (!reported.contains(title))
                addError(-1, column,
                    QCoreApplication::translate("LibraryCsvImporter", "Column '%1' is used more than once.")
                        .arg(title));
            reported.insert(title);
        }
        else if (match != nullptr) {
            takenIds.insert(match->fieldId);
            m_columns.push_back(*match);
            m_columnNames.push_back(Tqn::PropertyTable::columnNameOfId(match->fieldId));
        }
        else {
            // Its values wait under a key no field column has ("_" and digits) until the
            // field is made and its type known.
            NewField field { column, title, Tqn::PropertyType::Text, QStringLiteral("?%1").arg(column) };
            Tqn::PropertyInfo info;
            info.name = title.toStdString();
            // Id 0 marks a column without a field: readRow keeps its cells as raw text, and the
            // notes on empty prices pass it by.
            info.fieldId = 0;
            info.type = field.type;
            info.isEditable = true;
            info.isVisible = true;
            m_columns.push_back(info);
            m_columnNames.push_back(field.key);
            m_newFieldList.push_back(std::move(field));
        }
        seen.insert(title);
    }
    // Each refused title leaves m_columns one short, so equal sizes mean that none was refused.
    // Only then does an index in m_columns equal the column in the file, which readRow counts on.
    return m_columns.size() == titles.size();
}

// Needs the records of all rows with the new cells still as text, so it is to run once, after the
// last readRow. A column becomes numbers if it has cells, all of them parse and none would lose
// digits. With "," as the decimal sign, "12" and "3,5" make numbers; "12" and "n/a", or "12" and
// "0471", make text; a column without a filled cell makes text too.
void LibraryCsvImporter::finishNewFields(std::vector<Tqn::RecordValues>& records)
{
    namespace PT = Tqn::PropertyType;
    // As a field of decimal numbers reads its cells.
    const auto numberOf = [this](const QVariant& value) {
        return Tqn::parseTypedNumber(value.toString().toStdString(), m_decimalSign);
    };
    std::vector<Remark> fieldNotes;
    for (NewField& field : m_newFieldList) {
        bool numbers = false;
        bool texts = false;
        QString code; // the first cell that a number would change
        for (const Tqn::RecordValues& record : records) {
            if (const auto value = record.constFind(field.key); value != record.constEnd()) {
                const bool number = numberOf(*value).has_value();
                numbers = numbers || number;
                texts = texts || !number;
                if (number && code.isEmpty() && losesDigitsAsNumber(value->toString()))
                    code = value->toString();
            }
        }
        field.type = numbers && !texts && code.isEmpty() ? PT::Number : PT::Text;
        if (field.type == PT::Number) {
            // Each cell parsed in the pass above, or the type would not be Number, so the result
            // can be taken without a test.
            for (Tqn::RecordValues& record : records) {
                if (const auto value = record.find(field.key); value != record.end())
                    *value = Tqn::variantToSqlValue(QVariant(*numberOf(*value)), PT::Number);
            }
        }
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columnNames[i] == field.key)
                m_columns[i].type = field.type;
        }
        // The code is named only if it alone decided: with other cells that are no numbers the
        // column would be text anyway.
        QString text;
        if (field.type == PT::Number)
            text = QCoreApplication::translate(
                "LibraryCsvImporter", "Column '%1' is no field yet: Import adds it as a field of numbers.")
                       .arg(field.name);
        else if (!code.isEmpty() && !texts)
            text = QCoreApplication::translate("LibraryCsvImporter",
                "Column '%1' is no field yet: Import adds it as a field of text, which keeps \"%2\" as written.")
                       .arg(field.name, code);
        else
            text = QCoreApplication::translate(
                "LibraryCsvImporter", "Column '%1' is no field yet: Import adds it as a field of text.")
                       .arg(field.name);
        fieldNotes.push_back({ -1, field.column, text, 0 });
    }
    // Before the notes of the rows, as the header is before them.
    m_notes.insert(m_notes.begin(), fieldNotes.begin(), fieldNotes.end());
}

// Works on the path as text, without following links. cleanPath resolves ".." first: in the folder
// /data/csv the cell "../csv2/a.png" becomes /data/csv2/a.png, and the slash added to root keeps
// that from passing as inside. An absolute path returns before the test.
LibraryCsvImporter::NamedFile LibraryCsvImporter::resolve(const std::string& cell) const
{
    QString name = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    name.replace(u'\\', u'/');
    NamedFile file;
    file.path = QDir::cleanPath(m_folder.absoluteFilePath(name));
    if (QDir::isAbsolutePath(name))
        return file;
    const QString root = QDir::cleanPath(m_folder.absolutePath());
    file.inside = file.path.startsWith(root + u'/') && file.path.size() > root.size() + 1;
    return file;
}

bool LibraryCsvImporter::isReadable(const NamedFile& file) const
{
    if (!file.inside || m_canonicalFolder.isEmpty())
        return false;
    const QFileInfo info(file.path);
    // A link inside the folder may point anywhere: what it names must lie in the tree too.
    const QString canonical = info.canonicalFilePath();
    // Empty when nothing exists at the path. The comparison needs the canonical folder, not the
    // folder as given, because links on the way to the folder are resolved in the path of the file
    // too.
    if (canonical.isEmpty() || !canonical.startsWith(m_canonicalFolder + u'/'))
        return false;
    const QFileInfo target(canonical);
    return target.isFile() && target.size() <= kCsvNamedFileByteLimit;
}

// Goes on to the other cells after one fails, so that one reading reports them all, and gives a
// record only if the row added no error. The record is keyed by column name; an empty cell leaves
// its key out rather than storing an empty value.
std::optional<Tqn::RecordValues> LibraryCsvImporter::readRow(const CsvTextConverter& reader)
{
    const int row = static_cast<int>(reader.rowIndex());
    const int64_t line = reader.line();
    // Without equal counts the cells cannot be matched to columns, so this is the one error that
    // ends the row at once.
    if (reader.cells().size() != m_columns.size()) {
        addError(row, -1, QCoreApplication::translate("LibraryCsvImporter", "Incorrect number of cells"), line);
        return std::nullopt;
    }
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    const size_t errorsBefore = m_errors.size();
    Tqn::RecordValues record;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Tqn::PropertyInfo& field = m_columns[i];
        const int column = static_cast<int>(i);
        const int type = field.type;
        const QString& columnName = m_columnNames[i];
        const std::string cell = reader.cell(static_cast<int64_t>(i));
        if (cell.empty()) {
            if (field.isMandatory)
                addError(row, column, QCoreApplication::translate("LibraryCsvImporter", "Value cannot be empty"), line);
            continue;
        }
        // Must come before the tests by type, as the type of such a column is not settled yet;
        // finishNewFields turns the text into a number if the whole column allows it.
        if (field.fieldId == 0) {
            record.insert(columnName, QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));
            continue;
        }
        if (type == Tqn::PropertyType::Image) {
            const NamedFile file = resolve(cell);
            // The picture is loaded as a test only: the record gets the path, not the image.
            // Loading goes through the canonical path, the one whose place and size isReadable
            // looks at.
            if (isReadable(file) && loadLibraryPicture(QFileInfo(file.path).canonicalFilePath()))
                record.insert(columnName, file.path);
            else
                addError(row, column,
                    QCoreApplication::translate("LibraryCsvImporter", "Cannot load image: %1")
                        .arg(QDir::toNativeSeparators(file.path)),
                    line);
            continue;
        }
        if (field.fieldId == FieldId::Shape) {
            const NamedFile file = resolve(cell);
            if (!hasShapeEnding(file.path))
                addError(row, column, QCoreApplication::translate("LibraryCsvImporter", "Unsupported file type"), line);
            std::optional<QByteArray> shape;
            // Unlike a picture, the shape goes into the record as bytes. Without a shape editor in
            // the table nothing can be loaded, and the cell ends in the error below.
            if (isReadable(file) && m_table->shapeEditor() != nullptr)
                shape = m_table->shapeEditor()->loadShape(QFileInfo(file.path).canonicalFilePath(), nullptr);
            if (shape)
                record.insert(columnName, *shape);
            else
                addError(row, column,
                    QCoreApplication::translate("LibraryCsvImporter", "Cannot load file: %1")
                        .arg(QDir::toNativeSeparators(file.path)),
                    line);
            continue;
        }
        if (type == Tqn::PropertyType::Color) {
            if (const std::optional<QColor> colour = parseCsvColour(cell))
                record.insert(columnName, Tqn::variantToSqlValue(QVariant(*colour), type));
            else
                addError(row, column,
                    QCoreApplication::translate("LibraryCsvImporter", "Value must have the format: %1")
                        .arg(QStringLiteral("#RRGGBB")),
                    line);
            continue;
        }
        // As the field reads what is typed into it: a number with the chosen decimal sign and
        // the other sign only between groups of three, never dropped where it stands
        // elsewhere; in inches a length also as a whole and a fraction ("97 1/2").
        const Tqn::Value value = Tqn::parseTypedValue(cell, type, formatter, m_decimalSign);
        QVariant variant;
        Tqn::propertyValueToVariant(variant, type, value);
        // A filled cell that does not parse is an error, never an empty value: the empty cells
        // have already been passed over above.
        if (value.isEmpty() || !variant.isValid()) {
            const QString text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
            addError(row, column,
                isTypedNumberType(type) && wantsDecimalSignHint(text, m_decimalSign)
                    ? typedNumberFailure(m_decimalSign)
                    : parseFailureText(type, formatter),
                line);
            continue;
        }
        record.insert(columnName, Tqn::variantToSqlValue(variant, type));
    }
    // Comes before the notes and the names, so a refused row leaves no notes and its name does not
    // count as used.
    if (m_errors.size() != errorsBefore)
        return std::nullopt;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (isPriceType(m_columns[i].type) && m_columns[i].fieldId != 0 && !record.contains(m_columnNames[i]))
            addNote(row, static_cast<int>(i),
                QCoreApplication::translate("LibraryCsvImporter", "The price '%1' is empty: the item has none.")
                    .arg(m_table->displayName(m_columns[i])),
                line);
    }
    const QString nameColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Name);
    if (const auto name = record.constFind(nameColumn); name != record.constEnd()) {
        const QString text = name->toString();
        const auto first = m_nameLines.constFind(text);
        if (first != m_nameLines.constEnd()) {
            m_repeatsNames = true;
            int nameIndex = 0;
            // Ends without a test of the size, because the record can hold the name only if its
            // column is in the list.
            while (m_columnNames[static_cast<size_t>(nameIndex)] != nameColumn)
                ++nameIndex;
            addNote(row, nameIndex,
                QCoreApplication::translate("LibraryCsvImporter", "The name '%1' is on line %2 as well.")
                    .arg(text)
                    .arg(*first),
                line);
        }
        else
            m_nameLines.insert(text, line);
    }
    return record;
}

} // namespace LibraryModule
