// The CSV import dialog: preview, errors and counts of a file, the checks of Import, and the
// items written, compared with the sqlite3 tool's own CSV of the source table.

#include "LibraryTestSupport.h"

#include "workshop/library/LibraryImportCsvDialog.h"
#include "workshop/library/LibrarySettings.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace {
namespace library_import_csv_dialog_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

class CsvDialog : public ::testing::Test {
protected:
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
    void SetUp() override
    {
        Settings(QString()).remove(QString());
        db = std::make_unique<LibraryDatabase>(qpath(library), 0);
    }
    void TearDown() override { Settings(QString()).remove(QString()); }

    // A dialog on the table with the file loaded as browsing would (delimiter ';').
    std::unique_ptr<LibraryImportCsvDialog> open(
        LibraryTable& table, const std::string& text, const char* delimiter = "Semicolon")
    {
        TqnTest::writeFileBytes(csv, text.data(), text.size());
        auto dialog = std::make_unique<LibraryImportCsvDialog>(*db, table);
        dialog->setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return qpath(csv); });
        dialog->delimiterCombo()->setCurrentIndex(dialog->delimiterCombo()->findText(QString::fromLatin1(delimiter)));
        EXPECT_TRUE(dialog->on_browseFileButton_clicked());
        return dialog;
    }
    static QStringList errorTexts(LibraryImportCsvDialog& d)
    {
        QStringList texts;
        for (int i = 0; i < d.errorModel().rowCount(); ++i)
            texts << d.errorModel().data(d.errorModel().index(i), Qt::DisplayRole).toString();
        return texts;
    }
    // The message Import answers with, or "accepted".
    static QString importAnswer(LibraryImportCsvDialog& d)
    {
        BoxAnswers boxes;
        d.on_importButton_clicked();
        if (d.result() == QDialog::Accepted)
            return QStringLiteral("accepted");
        return boxes.texts.isEmpty() ? QString() : boxes.texts.front();
    }

    TqnTest::TempDir dir;
    std::filesystem::path library = dir.file("library.db");
    std::filesystem::path csv = dir.file("items.csv");
    std::unique_ptr<LibraryDatabase> db;
};

TEST_F(CsvDialog, HeaderNamingNoFieldShowsOnlyItsErrorAndBlocksImport)
{
    auto d = open(db->materials(), "Name;Nonsense\nA;1\n");
    EXPECT_EQ(d->previewModel().rowCount(), 0);
    EXPECT_EQ(d->previewModel().columnCount(), 0);
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("Column 'Nonsense' is not a valid field.") });
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(d->existingItemCountLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(d->importButton()->isEnabled());
    EXPECT_EQ(importAnswer(*d), QStringLiteral("Fix the errors and reload the file."));
}

// Read with the wrong delimiter the header is one title that names no field: Import is off
// until the right delimiter makes the header read, and stays on through errors in the rows.
TEST_F(CsvDialog, ImportIsOffExactlyWhileTheHeaderIsRefused)
{
    auto d = open(db->materials(), "Name;Unit price\nA;1\nB;x\n", "Tab");
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("Column 'Name;Unit price' is not a valid field.") });
    EXPECT_EQ(d->records().size(), 0U);
    EXPECT_FALSE(d->importButton()->isEnabled());
    d->delimiterCombo()->setCurrentIndex(d->delimiterCombo()->findText(QStringLiteral("Semicolon")));
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("Row 2:\tValue must be a number") });
    EXPECT_TRUE(d->importButton()->isEnabled());
    d->delimiterCombo()->setCurrentIndex(d->delimiterCombo()->findText(QStringLiteral("Comma")));
    EXPECT_FALSE(d->importButton()->isEnabled());
}

TEST_F(CsvDialog, BadCellMarkedListedAndSelectionsMirrored)
{
    auto d = open(db->materials(), "Name;Unit price\nA;1\nB;2\nC;x\nShort\n");
    ASSERT_EQ(d->previewModel().rowCount(), 4);
    EXPECT_EQ(errorTexts(*d),
        (QStringList {
            QStringLiteral("Row 3:\tValue must be a number"), QStringLiteral("Row 4:\tIncorrect number of cells") }));
    const QModelIndex bad = d->previewModel().index(2, 1);
    EXPECT_EQ(d->previewModel().data(bad, Qt::BackgroundRole).value<QColor>(), QColor(255, 204, 204));
    EXPECT_FALSE(d->previewModel().data(d->previewModel().index(2, 0), Qt::BackgroundRole).isValid());
    // The short row's missing cell carries its row error; its own cell does not.
    EXPECT_EQ(d->previewModel().errorIndex(3, 1), 1);
    EXPECT_EQ(d->previewModel().errorIndex(3, 0), -1);

    d->previewTableView()->setCurrentIndex(bad);
    EXPECT_EQ(d->errorListView()->currentIndex().row(), 0);
    d->errorListView()->setCurrentIndex(d->errorModel().index(1));
    EXPECT_EQ(d->previewTableView()->currentIndex(), d->previewModel().index(3, 1));
    d->previewTableView()->setCurrentIndex(d->previewModel().index(0, 0));
    EXPECT_FALSE(d->errorListView()->currentIndex().isValid());
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("2"));
}

struct ImportCheckCase {
    const char* name;
    const char* text;
    bool update;
    const char* answer;
};

class CsvDialogImportChecks : public CsvDialog, public ::testing::WithParamInterface<ImportCheckCase> { };

TEST_P(CsvDialogImportChecks, AnswerInOrder)
{
    auto d = open(db->materials(), GetParam().text);
    if (GetParam().update)
        d->updateExistingRadio()->setChecked(true);
    EXPECT_EQ(importAnswer(*d), QString::fromUtf8(GetParam().answer));
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvDialogImportChecks,
    ::testing::Values(ImportCheckCase { "OnlyAHeader", "Name;Unit price\n", false, "The file contains no items." },
        ImportCheckCase { "EmptyFirstLine", "\nName\nA\n", false, "The file contains no items." },
        ImportCheckCase { "DuplicateNamesWhenUpdating", "Name\nA\nA\n", true,
            "Cannot update existing items.\nThe file contains duplicate names." },
        ImportCheckCase { "DuplicateNamesAddedAsNew", "Name\nA\nA\n", false, "accepted" },
        ImportCheckCase { "ErrorsFirst", "Name;Unit price\nA;A\nA;1\n", true, "Fix the errors and reload the file." }),
    [](const ::testing::TestParamInfo<ImportCheckCase>& p) { return std::string(p.param.name); });

// Bytes of no text file, the same on every run.
std::string randomBytes()
{
    std::string bytes(4096, '\0');
    uint32_t state = 0x9E3779B9u;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A semicolon file that would import, written as UTF-16 (little-endian) without its mark.
std::string utf16WithoutMark()
{
    const QString text = QStringLiteral("Name;Unit price\nJade;12\n");
    return std::string(reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2);
}

struct NotCsvCase {
    const char* name;
    std::string bytes;
};

class CsvDialogNotCsvText : public CsvDialog, public ::testing::WithParamInterface<NotCsvCase> { };

TEST_P(CsvDialogNotCsvText, OneMessageNoPreviewAndNoImport)
{
    auto d = open(db->materials(), GetParam().bytes);
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("The file is not a CSV text file.") });
    EXPECT_EQ(d->previewModel().rowCount(), 0);
    EXPECT_EQ(d->previewModel().columnCount(), 0);
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(d->importButton()->isEnabled());
    // Another delimiter changes nothing of it.
    d->delimiterCombo()->setCurrentIndex(d->delimiterCombo()->findText(QStringLiteral("Comma")));
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("The file is not a CSV text file.") });
    EXPECT_EQ(d->previewModel().rowCount(), 0);
    EXPECT_FALSE(d->importButton()->isEnabled());
    // A text file loaded next imports again.
    const std::string good = "Name;Unit price\nJade;12\n";
    TqnTest::writeFileBytes(csv, good.data(), good.size());
    d->delimiterCombo()->setCurrentIndex(d->delimiterCombo()->findText(QStringLiteral("Semicolon")));
    d->loadFile();
    EXPECT_TRUE(errorTexts(*d).isEmpty()) << errorTexts(*d).join(u'|').toStdString();
    EXPECT_TRUE(d->importButton()->isEnabled());
    EXPECT_EQ(importAnswer(*d), QStringLiteral("accepted"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvDialogNotCsvText,
    ::testing::Values(NotCsvCase { "randomBytes", randomBytes() },
        NotCsvCase { "utf16WithoutMark", utf16WithoutMark() },
        NotCsvCase { "oneWordThatNamesNoField", "Nonsense\nJade\n" }),
    [](const ::testing::TestParamInfo<NotCsvCase>& p) { return std::string(p.param.name); });

struct NotUtf8Case {
    const char* name;
    std::string bytes;
    int64_t line; // of the file, as an editor numbers it
};

class CsvDialogNotUtf8 : public CsvDialog, public ::testing::WithParamInterface<NotUtf8Case> { };

// Text in a Windows code page: refused, with the line to look at, and nothing to import.
TEST_P(CsvDialogNotUtf8, SaysSoWithTheLineAndRefusesTheImport)
{
    const QString expected = QStringLiteral("The file is not UTF-8 text (line %1).").arg(GetParam().line);
    auto d = open(db->materials(), GetParam().bytes);
    EXPECT_EQ(errorTexts(*d), QStringList { expected });
    EXPECT_EQ(d->previewModel().rowCount(), 0);
    EXPECT_TRUE(d->records().empty());
    EXPECT_FALSE(d->importButton()->isEnabled());
    EXPECT_EQ(importAnswer(*d), QStringLiteral("Select a file."));
    const Tqn::Result<void> checked = checkCsvText(csvFromBytes(GetParam().bytes));
    EXPECT_EQ(checked.message(), expected);
    EXPECT_EQ(checked.failure().line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvDialogNotUtf8,
    ::testing::Values(NotUtf8Case { "accentInAName", "Name;Unit price\nCaf\xE9;12\n", 2 },
        NotUtf8Case { "accentInTheFirstLine", "Name\xE9;Unit price\nJade;12\n", 1 },
        NotUtf8Case { "invalidUtf8InALaterLine",
            "Name;Unit price\nJade;1\nJ\xE9\xE9"
            "ade;12\n",
            3 },
        NotUtf8Case { "afterAQuotedLineBreak", "Name;Unit price\n\"Two\nlines\";1\nCaf\xE9;2\n", 4 },
        NotUtf8Case { "insideAQuotedLineBreak", "Name;Unit price\n\"Two\nl\xE9ines\";1\n", 3 },
        NotUtf8Case { "withWindowsLineEnds", "Name;Unit price\r\nJade;1\r\nCaf\xE9;2\r\n", 3 },
        NotUtf8Case { "afterAByteOrderMark", "\xEF\xBB\xBFName;Unit price\nCaf\xE9;2\n", 2 },
        NotUtf8Case { "anOverlongSlash",
            "Name;Unit price\nA\xC0\xAF"
            "B;2\n",
            2 },
        NotUtf8Case { "aSurrogate", "Name;Unit price\nA\xED\xA0\x80;2\n", 2 },
        NotUtf8Case { "aSequenceCutShortAtTheLineEnd", "Name;Unit price\nJade;2\xE2\x82\n", 2 }),
    [](const ::testing::TestParamInfo<NotUtf8Case>& p) { return std::string(p.param.name); });

// Letters beyond ASCII in UTF-8, of two, three and four bytes, read as they stand.
TEST_F(CsvDialog, Utf8TextOfEveryLengthImports)
{
    auto d = open(db->materials(), "Name;Unit price\nCaf\xC3\xA9;1\n\xE2\x82\xAC;2\n\xF0\x9F\xAA\xA8;3\n");
    EXPECT_TRUE(errorTexts(*d).isEmpty()) << errorTexts(*d).join(u'|').toStdString();
    ASSERT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));
    EXPECT_EQ(sqlite3(library, "SELECT hex(_1) FROM materials ORDER BY _101"), "436166C3A9\nE282AC\nF09FAAA8");
}

TEST_F(CsvDialog, OneColumnOfNamesIsStillATable)
{
    auto d = open(db->materials(), "Name\nJade\nOnyx\n");
    EXPECT_TRUE(errorTexts(*d).isEmpty()) << errorTexts(*d).join(u'|').toStdString();
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("2"));
    EXPECT_TRUE(d->importButton()->isEnabled());
}

TEST_F(CsvDialog, UnreadableFileListedAndNothingChosenNothingDone)
{
    auto d = std::make_unique<LibraryImportCsvDialog>(*db, db->materials());
    d->setFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    EXPECT_FALSE(d->on_browseFileButton_clicked());
    EXPECT_EQ(importAnswer(*d), QStringLiteral("Select a file."));
    d->fileEdit()->setText(qpath(dir.file("missing.csv")));
    d->loadFile();
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("Cannot open file") });
    EXPECT_EQ(importAnswer(*d), QStringLiteral("Select a file."));
}

TEST_F(CsvDialog, EmptyLineEndsTheFile)
{
    auto d = open(db->materials(), "Name\nA\nB\nC\nD\nE\n\nF\nG\n");
    EXPECT_EQ(d->previewModel().rowCount(), 5);
    EXPECT_EQ(d->records().size(), 5U);
}

TEST_F(CsvDialog, DelimiterAndDecimalChangeReparsesWithoutReading)
{
    auto d = open(db->materials(), "Name\tUnit price\nA\t1,5\n", "Tab");
    ASSERT_EQ(d->errorModel().rowCount(), 1);
    std::filesystem::remove(csv);
    d->decimalCombo()->setCurrentIndex(d->decimalCombo()->findText(QStringLiteral(",")));
    ASSERT_EQ(d->records().size(), 1U);
    EXPECT_EQ(d->records().front().value(QStringLiteral("_101")).toDouble(), 1.5);
}

TEST_F(CsvDialog, TableWithDuplicateNamesRefusesUpdating)
{
    for (int i = 0; i < 2; ++i)
        ASSERT_GT(db->materials().insertItem(named(QStringLiteral("Twin"))).item, 0);
    Settings(QStringLiteral("LibraryImportCsvDialog")).setValue(QStringLiteral("ImportExistingOption"), 1);
    auto d = open(db->materials(), "Name\nTwin\nNew\n");
    EXPECT_TRUE(d->addNewRadio()->isChecked());
    EXPECT_EQ(d->existingItemCountLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("1"));
    BoxAnswers boxes;
    d->updateExistingRadio()->setChecked(true);
    EXPECT_EQ(boxes.texts,
        QStringList { QStringLiteral("Cannot update existing items.\nThe database contains duplicate names.") });
    EXPECT_TRUE(d->addNewRadio()->isChecked());
}

TEST_F(CsvDialog, WithoutANameColumnEveryRecordIsNew)
{
    ASSERT_GT(db->materials().insertItem(named(QStringLiteral("A"))).item, 0);
    auto d = open(db->materials(), "Unit price\n1\n2\n");
    EXPECT_FALSE(d->updateExistingRadio()->isEnabled());
    EXPECT_TRUE(d->addNewRadio()->isChecked());
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));
    EXPECT_EQ(sqlite3(library, "SELECT count(*) FROM materials"), "3");
}

TEST_F(CsvDialog, PictureNamedTwiceCopiedOnceAndMissingOnesListed)
{
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(qpath(dir.file("red.png"))));
    auto d = open(db->materials(), "Name;Image\nA;red.png\nB;red.png\n");
    ASSERT_EQ(d->records().size(), 2U);
    ASSERT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));
    EXPECT_EQ(sqlite3(library, "SELECT count(DISTINCT _51), min(_51) > 0 FROM materials"), "1|1");
    EXPECT_EQ(sqlite3(library, "SELECT count(*) FROM images"), "1");
}

// The bulk insert behind the import numbers on from insertItem, gives a refused record no
// number and leaves out what a record does not name as insertItem does.
TEST_F(CsvDialog, BulkInsertNumbersLikeOneInsertAtATime)
{
    ASSERT_EQ(db->materials().insertItem(named(QStringLiteral("First"))).item, 1);
    Tqn::RecordValues bad = named(QStringLiteral("Bad"));
    bad.insert(QStringLiteral("_99999"), 1);
    Tqn::RecordValues priced = named(QStringLiteral("Priced"));
    priced.insert(QStringLiteral("_101"), 2.5);
    const std::vector<Tqn::LibraryId> ids = db->materials().insertItems({ named(QStringLiteral("A")), bad, priced });
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(ids[0].item, 2);
    EXPECT_EQ(ids[1].item, 0);
    EXPECT_EQ(ids[2].item, 3);
    EXPECT_EQ(db->materials().insertItem(named(QStringLiteral("Last"))).item, 4);
    // The fields left out hold what insertItem stores for them.
    EXPECT_EQ(sqlite3(library, "SELECT count(DISTINCT quote(_102)) FROM materials"), "1");
    EXPECT_EQ(sqlite3(library, "SELECT _1, _101 FROM materials WHERE _101 > 0"), "Priced|2.5");
    EXPECT_EQ(sqlite3(library, "SELECT count(*) FROM materials WHERE cat_1 = 0"), "4");
}

// The sqlite3 tool writes the table as CSV under the display names (prices per metre, as
// the user types them), the dialog reads it into an empty library, and both tables hold the
// same rows; importing again with "Update existing items" changes nothing.
TEST_F(CsvDialog, RoundTripThroughTheToolsCsv)
{
    const std::filesystem::path source = dir.file("source.db");
    std::string type;
    {
        LibraryDatabase src(qpath(source), 0);
        for (const Tqn::PropertyInfo& f : src.profiles().fields()) {
            if (f.name == "Type")
                type = Tqn::PropertyTable::columnNameOfId(f.fieldId).toStdString();
        }
        ASSERT_FALSE(type.empty());
        const struct {
            const char* name;
            const char* type;
            double perMm;
            qlonglong colour;
        } rows[] = { { "Bullnose", "round", 0.5, 0xFF1A2B3C }, { "Ogee; deep", "", 0.125, 0xFF000000 },
            { "Bevel, 45\xC2\xB0", "flat\\angled", 2.25, 0xFFFFFFFF } };
        for (const auto& r : rows) {
            Tqn::RecordValues v = named(QString::fromUtf8(r.name));
            if (*r.type != 0)
                v.insert(QString::fromStdString(type), QString::fromUtf8(r.type));
            v.insert(QStringLiteral("_102"), r.perMm);
            v.insert(QStringLiteral("_103"), r.colour);
            ASSERT_GT(src.profiles().insertItem(v).item, 0);
        }
    }
    const TqnTest::CheckerResult dump = TqnTest::runChecker({ "sqlite3", "-csv", "-header", source.string(),
        "SELECT _1 AS \"Name\", " + type
            + " AS \"Type\", _102 * 1000 AS \"Length price\", "
              "printf('#%06X', _103 & 16777215) AS \"Color\" FROM profiles;" });
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    const std::string text = dump.output;
    auto d = open(db->profiles(), text, "Comma");
    ASSERT_EQ(errorTexts(*d), QStringList());
    ASSERT_EQ(d->records().size(), 3U);
    ASSERT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->profiles(), *db, {}));
    const std::string columns = "_1, " + type + ", round(_102, 12), _103";
    const std::string compare = "ATTACH '" + source.string() + "' AS src; SELECT count(*) FROM (SELECT " + columns
        + " FROM src.profiles EXCEPT SELECT " + columns + " FROM main.profiles); SELECT count(*) FROM (SELECT "
        + columns + " FROM main.profiles EXCEPT SELECT " + columns + " FROM src.profiles);";
    EXPECT_EQ(sqlite3(library, compare), "0\n0");
    const std::string all = "SELECT hex(id), " + columns + " FROM profiles ORDER BY id";
    const std::string before = sqlite3(library, all);

    auto again = open(db->profiles(), text, "Comma");
    EXPECT_EQ(again->existingItemCountLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(again->newItemCountLabel()->text(), QStringLiteral("0"));
    again->updateExistingRadio()->setChecked(true);
    ASSERT_EQ(importAnswer(*again), QStringLiteral("accepted"));
    ASSERT_TRUE(again->importItems(db->profiles(), *db, {}));
    EXPECT_EQ(sqlite3(library, all), before);
}

} // namespace library_import_csv_dialog_test
} // namespace
