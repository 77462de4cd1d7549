// The CSV import dialog: preview, errors and counts of a file, the checks of Import, and the
// items written, compared with the sqlite3 tool's own CSV of the source table.

#include "LibraryTestSupport.h"

#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryExport.h"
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

#include <iterator>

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
    static QString importAnswer(LibraryImportCsvDialog& d, std::deque<QMessageBox::StandardButton> answers = {})
    {
        BoxAnswers boxes(std::move(answers));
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

static QStringList noteTexts(LibraryImportCsvDialog& d)
{
    QStringList texts;
    for (int i = 0; i < d.notesModel().rowCount(); ++i)
        texts << d.notesModel().data(d.notesModel().index(i), Qt::DisplayRole).toString();
    return texts;
}

// A header that names a field in other letters than the field has is refused, naming the
// field: it is no new field beside that one.
TEST_F(CsvDialog, HeaderNamingAFieldInOtherLettersShowsOnlyItsErrorAndBlocksImport)
{
    auto d = open(db->materials(), "Name;unit price\nA;1\n");
    EXPECT_EQ(d->previewModel().rowCount(), 0);
    EXPECT_EQ(d->previewModel().columnCount(), 0);
    EXPECT_EQ(errorTexts(*d),
        QStringList { QStringLiteral("Column 'unit price' is not a valid field. The field is called 'Unit price'.") });
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(d->existingItemCountLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(d->importButton()->isEnabled());
    EXPECT_EQ(importAnswer(*d), QStringLiteral("Fix the errors and reload the file."));
}

// A column the materials have no field for (a thickness, which a new library has not) is
// taken as a new field, said in the notes before Import, and its values arrive.
TEST_F(CsvDialog, ColumnWithoutAFieldIsImportedIntoANewField)
{
    auto d = open(db->materials(), "Name;Thickness;Unit price\nA;20;1\nB;30,5;2\n");
    EXPECT_TRUE(errorTexts(*d).isEmpty()) << errorTexts(*d).join(u'|').toStdString();
    EXPECT_EQ(noteTexts(*d),
        QStringList { QStringLiteral("Column 'Thickness' is no field yet: Import adds it as a field of text.") })
        << "with the decimal point 30,5 is no number";
    d->decimalCombo()->setCurrentIndex(d->decimalCombo()->findText(QStringLiteral(",")));
    EXPECT_EQ(noteTexts(*d),
        QStringList { QStringLiteral("Column 'Thickness' is no field yet: Import adds it as a field of numbers.") });
    EXPECT_EQ(d->previewModel().rowCount(), 2);
    ASSERT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));
    EXPECT_EQ(sqlite3(library,
                  "SELECT columnId >= 1000, type, editable, visible FROM materialFields WHERE displayName = "
                  "'Thickness'"),
        "1|2|1|1");
    const Tqn::PropertyInfo& added = db->materials().fields().back();
    ASSERT_EQ(added.name, "Thickness");
    EXPECT_EQ(sqlite3(library, "SELECT _1, _" + std::to_string(added.fieldId) + ", _101 FROM materials ORDER BY rowid"),
        "A|20.0|1.0\nB|30.5|2.0");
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
    EXPECT_EQ(errorTexts(*d), QStringList { QStringLiteral("Line 3:\tValue must be a number") });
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
            QStringLiteral("Line 4:\tValue must be a number"), QStringLiteral("Line 5:\tIncorrect number of cells") }));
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

// A library that holds a name twice (an earlier list that had it twice, imported as new) still
// takes a supplier's next list: the rows of its other names update their items, the doubled
// name is named as not updated and changes neither item, and Enter updates.
TEST_F(CsvDialog, TableWithDuplicateNamesUpdatesTheOtherNames)
{
    for (const char* name : { "Twin", "Twin", "Single" }) {
        Tqn::RecordValues v = named(QString::fromLatin1(name));
        v.insert(QStringLiteral("_101"), 1.0);
        ASSERT_GT(db->materials().insertItem(v).item, 0);
    }
    auto d = open(db->materials(), "Name;Unit price\nTwin;5\nSingle;6\nNew;7\n");
    EXPECT_TRUE(d->updateExistingRadio()->isEnabled());
    EXPECT_EQ(d->existingItemCountLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("1"));
    BoxAnswers boxes({ QMessageBox::Yes });
    d->on_importButton_clicked();
    ASSERT_EQ(d->result(), QDialog::Accepted) << boxes.texts.join(u'|').toStdString();
    EXPECT_EQ(boxes.texts,
        QStringList {
            QStringLiteral("Items of the file that the library holds already (by name): 2 of 3.\nNot updated, "
                           "because the library holds each of these names more than once:\n\tTwin\nUpdate "
                           "those items, or add every row as a new item?") });
    EXPECT_EQ(boxes.defaults, QStringList { QStringLiteral("Update existing items") });
    EXPECT_TRUE(d->updateExistingRadio()->isChecked());
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));
    EXPECT_EQ(sqlite3(library, "SELECT _1, printf('%.2f', _101) FROM materials ORDER BY rowid"),
        "Twin|1.00\nTwin|1.00\nSingle|6.00\nNew|7.00");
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

// The first dialog of a German install reads ";" and ",", an English one "," and "."; what the
// user chose last is where the next dialog starts, also when that import never ran.
TEST_F(CsvDialog, StartsFromTheLanguageAndKeepsTheLastChoice)
{
    const auto choices = [this] {
        LibraryImportCsvDialog d(*db, db->materials());
        return d.delimiterCombo()->currentText() + u' ' + d.decimalCombo()->currentText();
    };
    {
        const LibraryTest::ProgramLanguage german("Deutsch");
        EXPECT_EQ(choices(), QStringLiteral("Semicolon ,"));
        LibraryImportCsvDialog d(*db, db->materials());
        d.delimiterCombo()->setCurrentIndex(d.delimiterCombo()->findText(QStringLiteral("Tab")));
        d.decimalCombo()->setCurrentIndex(d.decimalCombo()->findText(QStringLiteral(".")));
        d.reject();
    }
    const LibraryTest::ProgramLanguage german("Deutsch");
    EXPECT_EQ(choices(), QStringLiteral("Tab ."));
    Settings(QString()).remove(QString());
    const LibraryTest::ProgramLanguage english("English");
    EXPECT_EQ(choices(), QStringLiteral("Comma ."));
}

// One material of a German supplier's list: the cells as the file has them, and what the
// library holds of them.
struct SupplierRow {
    const char* name;
    const char* price; // as typed in the file, German form
    const char* stored; // the price the library holds, two decimals; empty for none
    const char* supplier;
    const char* country;
    const char* thickness;
};

const SupplierRow kSupplierList[] = {
    { "Nero Assoluto", "289,90", "289.90", "Steinwerk M\xC3\xBCller", "Deutschland", "20" },
    { "Wei\xC3\x9F"
      "er Carrara",
        "312,45", "312.45",
        "Marmor Gro\xC3\x9F"
        "handel",
        "Italien", "20" },
    { "Granit Rosa Porri\xC3\xB1o", "245,50", "245.50",
        "Piedras Pe\xC3\xB1"
        "arroya",
        "Espa\xC3\xB1"
        "a",
        "30" },
    { "Kashmir White", "198,00", "198.00", "Steinwerk M\xC3\xBCller", "Indien", "20" },
    { "Impala Dunkel", "176,35", "176.35", "Naturstein Gr\xC3\xBCn",
        "S\xC3\xBC"
        "dafrika",
        "30" },
    { "Blue Pearl", "1.089,00", "1089.00", "Steinhaus Nord", "Norwegen", "30" },
    { "Emerald Pearl", "1.249,99", "1249.99", "Steinhaus Nord", "Norwegen", "30" },
    { "Star Galaxy", "402,10", "402.10", "Naturstein Gr\xC3\xBCn", "Indien", "20" },
    { "Juparana Colombo", "233,00", "233.00",
        "Piedras Pe\xC3\xB1"
        "arroya",
        "Indien", "30" },
    { "Baltic Brown", "187,75", "187.75", "Steinhaus Nord", "Finnland", "30" },
    { "Crema Marfil", "", "",
        "Piedras Pe\xC3\xB1"
        "arroya",
        "Espa\xC3\xB1"
        "a",
        "20" },
    { "Travertin R\xC3\xB6misch", "264,80", "264.80",
        "Marmor Gro\xC3\x9F"
        "handel",
        "Italien", "30" },
    { "Schiefer Gr\xC3\xA4"
      "fenberg",
        "149,90", "149.90",
        "Steinbruch \xC3\x96"
        "sterreich",
        "\xC3\x96"
        "sterreich",
        "20" },
    { "Quarzit Taj Mahal", "1.035,60", "1035.60", "Naturstein Gr\xC3\xBCn", "Brasilien", "20" },
    { "Basalt Eifel", "221,15", "221.15", "Steinwerk M\xC3\xBCller", "Deutschland", "30" },
    { "Labrador Antique", "498,00", "498.00", "Steinhaus Nord", "Norwegen", "30" },
    { "Verde Guatemala", "356,40", "356.40",
        "Marmor Gro\xC3\x9F"
        "handel",
        "Indien", "20" },
    { "Nero Marquina", "329,90", "329.90",
        "Piedras Pe\xC3\xB1"
        "arroya",
        "Espa\xC3\xB1"
        "a",
        "20" },
    { "Bianco Sardo", "205,25", "205.25",
        "Marmor Gro\xC3\x9F"
        "handel",
        "Italien", "30" },
    { "Labrador Blue Eyes", "612,00", "612.00", "Steinhaus Nord", "Norwegen", "30" },
    { "Silver Cloud", "288,88", "288.88", "Naturstein Gr\xC3\xBCn", "Brasilien", "20" },
    { "Giallo Veneziano", "274,30", "274.30", "Naturstein Gr\xC3\xBCn", "Brasilien", "30" },
    { "Muschelkalk Jura", "238,60", "238.60", "Steinwerk M\xC3\xBCller", "Deutschland", "20" },
    { "Paradiso Classic", "251,05", "251.05", "Naturstein Gr\xC3\xBCn", "Indien", "30" },
    { "Nero Assoluto", "295,00", "295.00", "Naturstein Gr\xC3\xBCn", "Simbabwe", "30" },
    { "Absolute Black", "301,70", "301.70", "Naturstein Gr\xC3\xBCn", "Indien", "20" },
    { "Fantasy Brown", "344,45", "344.45", "Naturstein Gr\xC3\xBCn", "Indien", "20" },
    { "Sandstein Main", "169,00", "169.00",
        "Steinbruch \xC3\x96"
        "sterreich",
        "Deutschland", "30" },
    { "Porphyr Lausitz", "212,35", "212.35", "Steinwerk M\xC3\xBCller", "Deutschland", "30" },
    { "Gneis Maggia", "366,90", "366.90",
        "Marmor Gro\xC3\x9F"
        "handel",
        "Schweiz", "20" },
};

std::string supplierFile()
{
    std::string text = "Name;Unit price;Supplier;Country;St\xC3\xA4rke\r\n";
    for (const SupplierRow& r : kSupplierList)
        text += std::string(r.name) + ';' + r.price + ';' + r.supplier + ';' + r.country + ';' + r.thickness + "\r\n";
    return text;
}

// The German supplier's list as it is sent (semicolons, decimal commas, thousands dots,
// umlauts, ß and ñ, a material without price, a name twice, a thickness column the library has
// no field for), imported with the defaults of a German install: every row as in the file,
// the two notes before Import; the same file again asks before it doubles anything.
TEST_F(CsvDialog, GermanSupplierListImportsAsSent)
{
    const LibraryTest::ProgramLanguage german("Deutsch");
    const std::string text = supplierFile();
    TqnTest::writeFileBytes(csv, text.data(), text.size());
    auto d = std::make_unique<LibraryImportCsvDialog>(*db, db->materials());
    d->setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return qpath(csv); });
    ASSERT_TRUE(d->on_browseFileButton_clicked());
    EXPECT_TRUE(errorTexts(*d).isEmpty()) << errorTexts(*d).join(u'|').toStdString();
    EXPECT_EQ(d->records().size(), std::size(kSupplierList));
    EXPECT_EQ(d->newItemCountLabel()->text(), QStringLiteral("30"));
    EXPECT_EQ(noteTexts(*d),
        (QStringList { QStringLiteral("Column 'St\u00e4rke' is no field yet: Import adds it as a field of numbers."),
            QStringLiteral("Line 12:\tThe price 'Unit price' is empty: the item has none."),
            QStringLiteral("Line 26:\tThe name 'Nero Assoluto' is on line 2 as well.") }));
    EXPECT_EQ(d->previewModel().headerData(10, Qt::Vertical, Qt::DisplayRole).toInt(), 12) << "rows by the file's line";
    ASSERT_EQ(importAnswer(*d), QStringLiteral("accepted"));
    ASSERT_TRUE(d->importItems(db->materials(), *db, {}));

    std::string supplier;
    std::string country;
    std::string thickness;
    for (const Tqn::PropertyInfo& f : db->materials().fields()) {
        const std::string column = Tqn::PropertyTable::columnNameOfId(f.fieldId).toStdString();
        if (f.name == "Supplier")
            supplier = column;
        else if (f.name == "Country")
            country = column;
        else if (f.name == "St\xC3\xA4rke")
            thickness = column;
    }
    ASSERT_FALSE(supplier.empty() || country.empty() || thickness.empty());
    std::string expected;
    for (const SupplierRow& r : kSupplierList)
        expected += std::string(expected.empty() ? "" : "\n") + r.name + '|' + r.stored + '|' + r.supplier + '|'
            + r.country + '|' + r.thickness;
    EXPECT_EQ(sqlite3(library,
                  "SELECT _1, CASE WHEN _101 < -1e299 THEN '' ELSE printf('%.2f', _101) END, " + supplier + ", "
                      + country + ", printf('%d', " + thickness + ") FROM materials ORDER BY rowid"),
        expected);

    // Again: the 30 names are there, one of them twice, which no update changes; Enter would
    // update the others.
    auto again = open(db->materials(), text, "Semicolon");
    EXPECT_EQ(again->existingItemCountLabel()->text(), QStringLiteral("30"));
    BoxAnswers cancel({ QMessageBox::Cancel });
    again->on_importButton_clicked();
    EXPECT_NE(again->result(), QDialog::Accepted);
    EXPECT_EQ(cancel.texts,
        QStringList { QStringLiteral("Items of the file that the library holds already (by name): 30 of 30.\nNot "
                                     "updated, because the library holds each of these names more than once:\n\tNero "
                                     "Assoluto\nUpdate those items, or add every row as a new item?") });
    EXPECT_EQ(cancel.defaults, QStringList { QStringLiteral("Update existing items") });
    EXPECT_EQ(sqlite3(library, "SELECT count(*) FROM materials"), "30");
}

// The supplier's list of a German install with its codes, as sent: the name the list has twice
// is "Granit Nero Impala", and every material has a code with its zeros ("004711").
struct CodedRow {
    std::string name;
    std::string price; // German form; empty for none
    std::string stored; // two decimals; empty for none
    std::string supplier;
    std::string country;
    std::string code;
};

std::vector<CodedRow> codedList()
{
    std::vector<CodedRow> rows;
    int code = 4711;
    for (const SupplierRow& r : kSupplierList) {
        const std::string name = std::string(r.name) == "Nero Assoluto" ? "Granit Nero Impala" : r.name;
        rows.push_back({ name, r.price, r.stored, r.supplier, r.country, "00" + std::to_string(code++) });
    }
    return rows;
}

// The supplier's next list: the doubled name set right, a new price for every material.
std::vector<CodedRow> nextList()
{
    std::vector<CodedRow> rows = codedList();
    rows[24].name += " geflammt";
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].price = std::to_string(100 + i) + ",50";
        rows[i].stored = std::to_string(100 + i) + ".50";
    }
    return rows;
}

std::string codedFile(const std::vector<CodedRow>& rows)
{
    std::string text = "Name;St\xC3\xBC"
                       "ckpreis;Lieferant;Land;Lieferantencode\r\n";
    for (const CodedRow& r : rows)
        text += r.name + ';' + r.price + ';' + r.supplier + ';' + r.country + ';' + r.code + "\r\n";
    return text;
}

// The column of the library's material field of that stored name.
std::string materialColumn(LibraryDatabase& library, const std::string& name)
{
    for (const Tqn::PropertyInfo& f : library.materials().fields()) {
        if (f.name == name)
            return Tqn::PropertyTable::columnNameOfId(f.fieldId).toStdString();
    }
    return {};
}

// What the sqlite3 tool reads of the materials, row by row in item order: name, price, supplier,
// country, code and the code's stored type.
std::string materialRows(
    const std::filesystem::path& file, const std::string& supplier, const std::string& country, const std::string& code)
{
    return sqlite3(file,
        "SELECT _1, CASE WHEN _101 < -1e299 THEN '' ELSE printf('%.2f', _101) END, " + supplier + ", " + country + ", "
            + code + ", typeof(" + code + ") FROM materials ORDER BY id");
}

std::string expectedRows(const std::vector<CodedRow>& rows)
{
    std::string out;
    for (const CodedRow& r : rows)
        out += std::string(out.empty() ? "" : "\n") + r.name + '|' + r.stored + '|' + r.supplier + '|' + r.country + '|'
            + r.code + "|text";
    return out;
}

// A German shop's year with its supplier: the list with codes imports with every zero kept
// (a field of text, said in the notes); the next list, whose doubled name is set right, updates
// every other material at Enter and leaves the doubled one alone, saying so; and the library,
// exported and imported into an English install, lands in that install's own fields (Supplier,
// Country), not beside them under German names.
TEST_F(CsvDialog, GermanCodesTheNextListAndAnEnglishInstall)
{
    const std::filesystem::path german = dir.file("german/library.db");
    const std::filesystem::path exported = dir.file("german.tqnctlib");
    std::filesystem::create_directories(german.parent_path());
    std::vector<CodedRow> held = codedList();
    {
        const LibraryTest::GermanInstall install;
        ASSERT_TRUE(install.loaded());
        LibraryDatabase shop(qpath(german), 0);
        const std::string supplier = materialColumn(shop, "Lieferant");
        const std::string country = materialColumn(shop, "Land");
        ASSERT_FALSE(supplier.empty() || country.empty()) << "the German names of a new library's fields";

        // 1. The list with its codes.
        std::string text = codedFile(held);
        TqnTest::writeFileBytes(csv, text.data(), text.size());
        auto first = std::make_unique<LibraryImportCsvDialog>(shop, shop.materials());
        first->setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return qpath(csv); });
        ASSERT_TRUE(first->on_browseFileButton_clicked());
        EXPECT_TRUE(errorTexts(*first).isEmpty()) << errorTexts(*first).join(u'|').toStdString();
        EXPECT_EQ(noteTexts(*first),
            (QStringList { QStringLiteral("Die Spalte 'Lieferantencode' ist noch kein Feld: Importieren legt sie als "
                                          "Textfeld an, das \u201e004711\u201c so beh\u00e4lt."),
                QStringLiteral("Zeile 12:\tDer Preis 'St\u00fcckpreis' ist leer: der Eintrag erh\u00e4lt keinen."),
                QStringLiteral("Zeile 26:\tDer Name 'Granit Nero Impala' steht auch in Zeile 2.") }))
            << noteTexts(*first).join(u'|').toStdString();
        ASSERT_EQ(importAnswer(*first), QStringLiteral("accepted"));
        ASSERT_TRUE(first->importItems(shop.materials(), shop, {}));
        const std::string code = materialColumn(shop, "Lieferantencode");
        ASSERT_FALSE(code.empty());
        EXPECT_EQ(sqlite3(german, "SELECT type FROM materialFields WHERE displayName = 'Lieferantencode'"), "3");
        EXPECT_EQ(materialRows(german, supplier, country, code), expectedRows(held));

        // 2. The next list: Enter updates, and the doubled name is named as not updated.
        const std::vector<CodedRow> next = nextList();
        text = codedFile(next);
        TqnTest::writeFileBytes(csv, text.data(), text.size());
        auto second = std::make_unique<LibraryImportCsvDialog>(shop, shop.materials());
        second->setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return qpath(csv); });
        ASSERT_TRUE(second->on_browseFileButton_clicked());
        EXPECT_EQ(second->existingItemCountLabel()->text(), QStringLiteral("29"));
        EXPECT_EQ(second->newItemCountLabel()->text(), QStringLiteral("1"));
        BoxAnswers boxes({ QMessageBox::Yes });
        second->on_importButton_clicked();
        ASSERT_EQ(second->result(), QDialog::Accepted) << boxes.texts.join(u'|').toStdString();
        EXPECT_EQ(boxes.texts,
            QStringList { QStringLiteral("Eintr\u00e4ge der Datei, die die Bibliothek schon enth\u00e4lt (nach Namen): "
                                         "29 von 30.\nNicht aktualisiert, weil die Bibliothek jeden dieser Namen "
                                         "mehrfach enth\u00e4lt:\n\tGranit Nero Impala\nDiese Eintr\u00e4ge "
                                         "aktualisieren oder jede Zeile als neuen Eintrag hinzuf\u00fcgen?") })
            << boxes.texts.join(u'|').toStdString();
        EXPECT_EQ(boxes.defaults, QStringList { QStringLiteral("Vorhandene Eintr\u00e4ge aktualisieren") });
        ASSERT_TRUE(second->importItems(shop.materials(), shop, {}));
        // Every unique name takes its new price; both "Granit Nero Impala" keep theirs; the name
        // set right is a new material, last.
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i].name != "Granit Nero Impala")
                held[i] = next[i];
        }
        held.push_back(next[24]);
        EXPECT_EQ(materialRows(german, supplier, country, code), expectedRows(held));
        EXPECT_EQ(sqlite3(german, "SELECT count(*) FROM materials"), "31");

        ExportOptions options;
        ASSERT_EQ(exportLibraryTo(shop, qpath(exported), options, {}), ExportResult::Written);
    }

    // 3. The English install imports the German library.
    LibraryDatabase file(qpath(exported), 0, FileOrigin::Outside);
    ImportDialog d(file, *db);
    ASSERT_TRUE(d.importInto(*db, {}));
    EXPECT_EQ(sqlite3(library,
                  "SELECT group_concat(displayName, '|') FROM (SELECT displayName FROM materialFields WHERE "
                  "columnId >= 1000 ORDER BY columnOrder)"),
        "Kind|Type|Brand|Series|Producer|Price Group|Year|Standard Size|In Stock|Supplier|Country|Lieferantencode");
    EXPECT_EQ(materialRows(library, materialColumn(*db, "Supplier"), materialColumn(*db, "Country"),
                  materialColumn(*db, "Lieferantencode")),
        expectedRows(held));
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
    // The rows are there already: Import asks, and its answer updates them.
    ASSERT_EQ(importAnswer(*again, { QMessageBox::Yes }), QStringLiteral("accepted"));
    EXPECT_TRUE(again->updateExistingRadio()->isChecked());
    ASSERT_TRUE(again->importItems(db->profiles(), *db, {}));
    EXPECT_EQ(sqlite3(library, all), before);
}

} // namespace library_import_csv_dialog_test
} // namespace
