// A CSV file from anywhere, mutated: every header and row either becomes a record or an error
// naming its row, column and line, through the reader, the column mapping (unknown titles made
// new fields or refused), the cell conversions of every field type with either decimal sign
// (pictures and shapes named by cells included) and the notes of what imports unasked.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "FuzzApplication.h"
#include "base/text/ValueFormatter.h"
#include "workshop/library/LibraryCsvImporter.h"
#include "workshop/library/LibraryDatabase.h"

namespace {

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<LibraryModule::LibraryDatabase> db;

    Setup()
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        db = std::make_unique<LibraryModule::LibraryDatabase>(dir.filePath(QStringLiteral("library.db")), 0);
        // Every type code once, so that each conversion is reachable from a header.
        std::vector<Tqn::PropertyInfo> fields = db->miscellaneous().fields();
        for (int type = 0; type < 20; ++type) {
            Tqn::PropertyInfo f;
            f.name = "T" + std::to_string(type);
            f.fieldId = LibraryModule::FieldId::FirstCustom;
            f.type = type;
            f.isMandatory = type % 3 == 0;
            fields.push_back(f);
        }
        (void)db->miscellaneous().setFields(fields);
        QDir(dir.path()).mkpath(QStringLiteral("csv/pictures"));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        (void)picture.save(dir.filePath(QStringLiteral("csv/pictures/a.png")));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LibraryFuzz::ensureApplication();
    static Setup setup;
    if (size < 1)
        return 0;
    constexpr char kDelimiters[] = { '\t', ';', ',', ' ' };
    const char delimiter = kDelimiters[data[0] & 3];
    const char decimal = (data[0] & 4) != 0 ? ',' : '.';
    const bool newFields = (data[0] & 8) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CsvTextConverter reader = LibraryModule::csvFromBytes(text);
    // The dialog's first question of a file: whatever it answers, the rows still convert.
    (void)LibraryModule::checkCsvText(reader);
    for (LibraryModule::ItemTable kind :
        { LibraryModule::ItemTable::Miscellaneous, LibraryModule::ItemTable::Cutouts }) {
        LibraryModule::LibraryCsvImporter importer(
            QDir(setup.dir.filePath(QStringLiteral("csv"))), setup.db->table(kind), decimal);
        importer.setNewFieldsForUnknownTitles(newFields);
        const std::vector<std::string> titles = reader.readHeader(delimiter);
        std::vector<Tqn::RecordValues> records;
        if (importer.readHeader(titles)) {
            while (reader.next()) {
                std::optional<Tqn::RecordValues> record = importer.readRow(reader);
                if (record && static_cast<size_t>(record->size()) > importer.columns().size())
                    throw std::logic_error("a record holds more values than the row has cells");
                if (record)
                    records.push_back(std::move(*record));
            }
            importer.finishNewFields(records);
        }
        if (!newFields && !importer.newFields().empty())
            throw std::logic_error("a new field without being asked for");
        for (const auto* list : { &importer.errors(), &importer.notes() }) {
            for (const LibraryModule::LibraryCsvImporter::Remark& e : *list) {
                if (e.message.isEmpty() || e.row < -1 || e.column < -1 || (e.row > 0) != (e.line > 0))
                    throw std::logic_error("an error or note without a message or a place");
            }
        }
    }
    return 0;
}
