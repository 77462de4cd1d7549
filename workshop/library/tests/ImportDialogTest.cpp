// The library import: which field fits which, the tabs and mappings the dialog offers, the
// price factor, fixed values, pictures and stops, and an exported library imported into an
// empty one compared by the sqlite3 tool.

#include "LibraryTestSupport.h"

#include "base/text/Units.h"
#include "widgets/db/PropertyValues.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryExport.h"

#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {
namespace import_dialog_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace PT = Tqn::PropertyType;

// Fills a source and a destination library, each in a folder of its own, lets the import dialog
// map the source's fields to the destination's, and checks what arrives. Items and fields are set
// up before the dialog is made, because its tabs, summaries and first mappings are checked right
// after construction. A test may then change mappings or the price factor before importInto writes
// to the destination. Results are mostly read from the destination's file with the sqlite3 tool,
// independently of the library classes. Helpers find columns and rows by field name, since the
// tests do not fix the ids of added fields.
Tqn::PropertyInfo info(int type, int32_t id = FieldId::FirstCustom + 5)
{
    Tqn::PropertyInfo f;
    f.type = type;
    f.fieldId = id;
    return f;
}

// One direction of one pair of types. sameId tells whether both sides are the same field, which
// decides the case for Data.
struct FitCase {
    const char* name;
    int source;
    int destination;
    bool sameId;
    FieldFit fit;
};

class FieldFitTable : public ::testing::TestWithParam<FitCase> { };

// The source has id 1001, the destination 1001 or 1002. Apart from type and id the two fields are
// alike, so nothing else can explain the result.
TEST_P(FieldFitTable, Compatibility)
{
    const FitCase& c = GetParam();
    const Tqn::PropertyInfo source = info(c.source, 1001);
    const Tqn::PropertyInfo destination = info(c.destination, c.sameId ? 1001 : 1002);
    EXPECT_EQ(fieldCompatibility(source, destination), c.fit);
}

// The table is not symmetric: a decimal going into an integer loses its fraction, while an integer
// going into a decimal fits. Kinds of length or area convert both ways, but a price does not
// become a price per length, nor a length an area.
INSTANTIATE_TEST_SUITE_P(Cases, FieldFitTable,
    ::testing::Values(FitCase { "SameType", PT::Price, PT::Price, false, FieldFit::Fits },
        FitCase { "DataOfTheSameField", PT::Data, PT::Data, true, FieldFit::Fits },
        FitCase { "DataOfAnotherField", PT::Data, PT::Data, false, FieldFit::None },
        FitCase { "IntegerFromDecimalLoses", PT::Number, PT::Integer, false, FieldFit::Lossy },
        FitCase { "DecimalFromInteger", PT::Integer, PT::Number, false, FieldFit::Fits },
        FitCase { "DateFromDateTimeLoses", PT::DateTime, PT::Date, false, FieldFit::Lossy },
        FitCase { "DateTimeFromDate", PT::Date, PT::DateTime, false, FieldFit::Fits },
        FitCase { "LengthKinds", PT::Length, PT::LargeLength, false, FieldFit::Fits },
        FitCase { "LengthKindsBack", PT::LargeLength, PT::Length, false, FieldFit::Fits },
        FitCase { "AreaKinds", PT::LargeArea, PT::Area, false, FieldFit::Fits },
        FitCase { "TextIntoNumber", PT::Text, PT::Number, false, FieldFit::None },
        FitCase { "PriceIntoPricePerLength", PT::Price, PT::PricePerLength, false, FieldFit::None },
        FitCase { "LengthIntoArea", PT::Length, PT::Area, false, FieldFit::None }),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

// Custom fields added to a table: (name, type) each.
void addFields(LibraryTable& table, const std::vector<std::pair<std::string, int>>& extra)
{
    // setFields takes the complete list, and a field left out of it is removed, so the present
    // fields come first and the new ones are appended.
    std::vector<Tqn::PropertyInfo> fields = table.fields();
    for (const auto& [name, type] : extra) {
        // The new fields are all handed over with the same id, so the id a field ends up with is
        // looked up afterwards by name.
        Tqn::PropertyInfo f = info(type, FieldId::FirstCustom);
        f.name = name;
        fields.push_back(f);
    }
    // A failed assertion leaves only this helper; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(table.setFields(fields));
}

// Compares the name exactly, upper and lower case included, unlike the dialog's own matching. Each
// library is asked for its own column, because a field of the same name may have another id there.
// An unknown name gives an empty string, which would make a query built with it invalid.
QString customColumn(const LibraryTable& table, const std::string& name)
{
    for (const Tqn::PropertyInfo& f : table.fields()) {
        if (f.name == name)
            return Tqn::PropertyTable::columnNameOfId(f.fieldId);
    }
    return {};
}

// A model row and the destination field at the same position belong together, and mappings() is
// indexed by that row too. The result is -1 when no field has the name, which must not reach an
// index cast to size_t.
int rowOf(const ImportTableModel& model, const QString& displayName)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.destination()[static_cast<size_t>(r)].displayName == displayName)
            return r;
    }
    return -1;
}

// Each test starts with two new libraries, so ids and counts do not depend on the tests before it.
class LibraryImport : public ::testing::Test {
protected:
    // Sets the currency that the dialog's unit label is compared with.
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
    void SetUp() override
    {
        // The folders come first, since SQLite creates a missing file but not a missing folder.
        std::filesystem::create_directories(dir.file("source"));
        std::filesystem::create_directories(dir.file("destination"));
        source = std::make_unique<LibraryDatabase>(qpath(dir.file("source/library.db")), 0);
        destination = std::make_unique<LibraryDatabase>(qpath(dir.file("destination/library.db")), 0);
    }
    // Fills the name, the unit price in _101 and, for an id other than 0, the picture in _51.
    // Without a picture the column is left out, which is not the same as storing 0. Callers check
    // that the returned item number is above 0 to know that the insert worked.
    Tqn::LibraryId addMaterial(LibraryDatabase& db, const QString& name, double price, int32_t image = 0)
    {
        Tqn::RecordValues v = named(name);
        v.insert(QStringLiteral("_101"), price);
        if (image != 0)
            v.insert(QStringLiteral("_51"), image);
        return db.materials().insertItem(v);
    }
    // The tool opens the file on its own connection, so it sees what has been committed and not
    // what the library object merely holds in memory.
    std::string destinationQuery(const std::string& sql) { return sqlite3(dir.file("destination/library.db"), sql); }

    // Declared before the databases, so it is destroyed after them and the files are closed when
    // the directory goes.
    TqnTest::TempDir dir;
    std::unique_ptr<LibraryDatabase> source;
    std::unique_ptr<LibraryDatabase> destination;
};

// Items are matched by id and not by name. Marble's id already exists in the destination under the
// name \"Old marble\", so it counts as updated and takes the new name, while Granite counts as
// added. Kinds without items in the source get no tab, hence two tabs for materials and profiles.
TEST_F(LibraryImport, TabsOnlyForKindsWithItemsAndSummaries)
{
    ASSERT_GT(addMaterial(*source, QStringLiteral("Granite"), 10).item, 0);
    const Tqn::LibraryId marble = addMaterial(*source, QStringLiteral("Marble"), 20);
    ASSERT_GT(source->profiles().insertItem(named(QStringLiteral("Ogee"))).item, 0);
    ASSERT_TRUE(destination->materials().insertItemWithId(marble, named(QStringLiteral("Old marble"))));
    ImportDialog d(*source, *destination);
    // Asserted because the lines below use tabs 0 and 1 by index.
    ASSERT_EQ(d.tabWidget()->count(), 2);
    EXPECT_EQ(d.tabWidget()->tabText(0), QStringLiteral("Materials"));
    EXPECT_EQ(d.tabWidget()->tabText(1), QStringLiteral("Profiles"));
    EXPECT_EQ(d.kind(1), ItemTable::Profiles);
    EXPECT_EQ(d.summary(0)->text(), QStringLiteral("1 item will be added.\n1 item will be updated."));
    EXPECT_EQ(d.summary(1)->text(), QStringLiteral("1 item will be added."));
    EXPECT_FALSE(d.currencyFactorWidget()->isHidden());
    EXPECT_EQ(d.currencyUnitLabel()->text(), QStringLiteral("? to ") + Tqn::currentCurrencyCode());

    // The empty second argument means that nobody is asked whether to go on, so the import runs to
    // its end.
    ASSERT_TRUE(d.importInto(*destination, {}));
    EXPECT_EQ(destinationQuery("SELECT _1 FROM materials ORDER BY _1"), "Granite\nMarble");
    EXPECT_EQ(destinationQuery("SELECT count(*) FROM profiles"), "1");
    // The next number of the destination's own items is not touched by ids of another library.
    EXPECT_EQ(destination->materials().insertItem(named(QStringLiteral("Own"))).item, 1);
}

// Finish fits in spite of its small initial in the source. Grade has a matching name too, but text
// does not fit a number, so it stays at no change. Depth is mapped although decimals go into an
// integer, and carries a warning.
TEST_F(LibraryImport, CustomFieldsMatchByNameIgnoringCaseWhenTheyFit)
{
    addFields(source->materials(), { { "finish", PT::Text }, { "grade", PT::Text }, { "Depth", PT::Number } });
    addFields(destination->materials(), { { "Finish", PT::Text }, { "Grade", PT::Number }, { "Depth", PT::Integer } });
    ASSERT_GT(addMaterial(*source, QStringLiteral("Granite"), 10).item, 0);
    ImportDialog d(*source, *destination);
    ImportTableModel& m = *d.model(0);
    const int finish = rowOf(m, QStringLiteral("Finish"));
    const int grade = rowOf(m, QStringLiteral("Grade"));
    const int depth = rowOf(m, QStringLiteral("Depth"));
    ASSERT_GE(finish, 0);
    EXPECT_EQ(m.data(m.index(finish, 1), Qt::DisplayRole).toString(), QStringLiteral("Import from 'finish'"));
    EXPECT_EQ(m.data(m.index(grade, 1), Qt::DisplayRole).toString(), QStringLiteral("No change"));
    EXPECT_EQ(m.data(m.index(depth, 1), Qt::DisplayRole).toString(), QStringLiteral("Import from 'Depth'"));
    EXPECT_EQ(
        m.data(m.index(depth, 2), Qt::ToolTipRole).toString(), QStringLiteral("Imported values may loose precision."));
    // The third column carries the warning, as an icon and a tool tip. A mapping without loss,
    // such as Finish, must have no tool tip at all.
    EXPECT_FALSE(m.data(m.index(depth, 2), Qt::DecorationRole).isNull());
    EXPECT_FALSE(m.data(m.index(finish, 2), Qt::ToolTipRole).isValid());
    // A standard field maps to the same id.
    const int price = rowOf(m, QStringLiteral("Unit price"));
    EXPECT_EQ(m.data(m.index(price, 1), Qt::DisplayRole).toString(), QStringLiteral("Import from 'Unit price'"));
}

// 2.6 arrives as 3, where cutting off the fraction would give 2. The integer 7 arrives as a real
// number, which the tool prints as 7.0, so the stored kind is checked along with the value.
TEST_F(LibraryImport, DecimalToIntegerRoundsAndReverseKeeps)
{
    addFields(source->materials(), { { "Depth", PT::Number }, { "Count", PT::Integer } });
    addFields(destination->materials(), { { "Depth", PT::Integer }, { "Count", PT::Number } });
    Tqn::RecordValues v = named(QStringLiteral("Granite"));
    v.insert(customColumn(source->materials(), "Depth"), 2.6);
    v.insert(customColumn(source->materials(), "Count"), qlonglong(7));
    ASSERT_GT(source->materials().insertItem(v).item, 0);
    ImportDialog d(*source, *destination);
    ASSERT_TRUE(d.importInto(*destination, {}));
    EXPECT_EQ(destinationQuery("SELECT " + customColumn(destination->materials(), "Depth").toStdString() + ", "
                  + customColumn(destination->materials(), "Count").toStdString() + " FROM materials"),
        "3|7.0");
}

// Granite exists in the destination and Marble does not. The factor 1.2 applies to both: 100
// becomes 120 and 50 becomes 60. The fixed brand and area price go to Marble alone, and Granite
// keeps its own brand.
TEST_F(LibraryImport, FactorScalesImportedPricesFixedValuesOnlyForAddedItems)
{
    const Tqn::LibraryId granite = addMaterial(*source, QStringLiteral("Granite"), 100);
    ASSERT_GT(addMaterial(*source, QStringLiteral("Marble"), 50).item, 0);
    Tqn::RecordValues old = named(QStringLiteral("Granite"));
    old.insert(customColumn(destination->materials(), "Brand"), QStringLiteral("Kept"));
    ASSERT_TRUE(destination->materials().insertItemWithId(granite, old));
    ImportDialog d(*source, *destination);
    ImportTableModel& m = *d.model(0);
    d.model(0)->setFixedValue(rowOf(m, QStringLiteral("Brand")), QStringLiteral("Fixed brand"));
    // A fixed price is taken as entered: the factor would turn 0.003 into 0.0036, but 0.003 is
    // expected in the file.
    d.model(0)->setFixedValue(rowOf(m, QStringLiteral("Area price")), 0.003);
    EXPECT_EQ(m.data(m.index(rowOf(m, QStringLiteral("Brand")), 1), Qt::DisplayRole).toString(),
        QStringLiteral("Fixed: Fixed brand"));
    d.currencyFactorEdit()->setText(QStringLiteral("1.2"));
    // OK is where the factor's text is checked, so it is pressed before the import, as a user
    // would do.
    d.on_okButton_clicked();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    ASSERT_TRUE(d.importInto(*destination, {}));
    const std::string brand = customColumn(destination->materials(), "Brand").toStdString();
    // Rounded because 1.2 has no exact binary form, so the product may differ from 120 in its last
    // digits.
    EXPECT_EQ(destinationQuery("SELECT _1, round(_101, 9), " + brand + ", _102 FROM materials ORDER BY _1"),
        "Granite|120.0|Kept|-1.0e+300\nMarble|60.0|Fixed brand|0.003");
}

struct FactorCase {
    const char* name;
    const char* text;
    const char* message; // null: accepted
};

class LibraryImportFactor : public LibraryImport, public ::testing::WithParamInterface<FactorCase> { };

// The message list is made before OK is pressed. An accepted factor must leave it empty, and a
// refused one must leave exactly one title and one text while the dialog is not accepted.
TEST_P(LibraryImportFactor, CheckedOnOk)
{
    ASSERT_GT(addMaterial(*source, QStringLiteral("Granite"), 100).item, 0);
    ImportDialog d(*source, *destination);
    d.currencyFactorEdit()->setText(QString::fromUtf8(GetParam().text));
    BoxAnswers boxes;
    d.on_okButton_clicked();
    if (GetParam().message == nullptr) {
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    else {
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.titles, QStringList { QStringLiteral("Invalid input") });
        EXPECT_EQ(boxes.texts, QStringList { QString::fromUtf8(GetParam().message) });
    }
}

// Number parsers commonly accept \"nan\" and \"inf\", but the dialog must treat them like the word
// \"abc\". Zero and negative numbers are readable and get the message about the range instead.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryImportFactor,
    ::testing::Values(FactorCase { "Default", "1.0000", nullptr }, FactorCase { "Zero", "0", "Enter a value > 0." },
        FactorCase { "Negative", "-1.5", "Enter a value > 0." }, FactorCase { "Text", "abc", "Enter a value." },
        FactorCase { "NotANumber", "nan", "Enter a value." }, FactorCase { "Infinite", "inf", "Enter a value." }),
    [](const ::testing::TestParamInfo<FactorCase>& p) { return std::string(p.param.name); });

// The price fields are taken from the source alone; the destination keeps its own. With nothing to
// scale, OK must not ask for a factor, and the plan must hold exactly 1.
TEST_F(LibraryImport, WithoutPriceFieldsTheFactorIsHiddenAndOne)
{
    // All kinds are stripped, though only materials gets an item, so no price field is left in the
    // source to call for a factor.
    for (ItemTable kind : kImportKinds) {
        std::vector<Tqn::PropertyInfo> kept;
        for (const Tqn::PropertyInfo& f : source->table(kind).fields()) {
            if (f.type != PT::Price && f.type != PT::PricePerLength && f.type != PT::PricePerArea)
                kept.push_back(f);
        }
        ASSERT_TRUE(source->table(kind).setFields(kept));
    }
    ASSERT_GT(source->materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
    ImportDialog d(*source, *destination);
    EXPECT_TRUE(d.currencyFactorWidget()->isHidden());
    d.on_okButton_clicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.plan().priceFactor, 1.0);
}

// A and B share one picture in the source and must share one copy in the destination, so the count
// of distinct ids is 1. C stores the id 0 and must not end up with a picture.
TEST_F(LibraryImport, PicturesCopiedOncePerSourcePictureAndNoneForIdZero)
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const int32_t image = source->addImage(red, QStringLiteral("red.png"));
    ASSERT_GT(image, 0);
    ASSERT_GT(addMaterial(*source, QStringLiteral("A"), 1, image).item, 0);
    ASSERT_GT(addMaterial(*source, QStringLiteral("B"), 1, image).item, 0);
    Tqn::RecordValues none = named(QStringLiteral("C"));
    none.insert(QStringLiteral("_51"), 0);
    ASSERT_GT(source->materials().insertItem(none).item, 0);
    // The new picture is committed before the dialog reads the source, and the copies are
    // committed in the same way after the import.
    source->commitImages();
    ImportDialog d(*source, *destination);
    ASSERT_TRUE(d.importInto(*destination, {}));
    destination->commitImages();
    EXPECT_EQ(destinationQuery("SELECT _1, _51 > 0 FROM materials ORDER BY _1"), "A|1\nB|1\nC|0");
    EXPECT_EQ(destinationQuery("SELECT count(DISTINCT _51) FROM materials WHERE _51 > 0"), "1");
    // The id is read from the destination, since the copy need not have the number it has in the
    // source.
    const int32_t copied
        = destination->materials().value(destination->materials().itemIds({}).front().toByteArray(), 51).toInt();
    EXPECT_EQ(destination->image(copied).size(), QSize(3, 2));
    EXPECT_EQ(destination->imageFileName(copied), QStringLiteral("red.png"));
}

// A stop is not undone: importInto returns false, and the items written before it stay in the
// destination.
TEST_F(LibraryImport, StopEndsAfterTheCurrentItemAndKeepsWhatWasWritten)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_GT(addMaterial(*source, QStringLiteral("M%1").arg(i), i).item, 0);
    ImportDialog d(*source, *destination);
    int asked = 0;
    // Asked once for the kind, then before each item: the third item is refused.
    EXPECT_FALSE(d.importInto(*destination, [&] { return ++asked <= 3; }));
    // Calls 1 to 3 answer true. The first is for the kind, so calls 2 and 3 let two items through
    // and call 4 ends the import.
    EXPECT_EQ(destinationQuery("SELECT count(*) FROM materials"), "2");
}

// The change-value dialog stays until its choice is complete, then sets the row's mapping.
TEST_F(LibraryImport, ChangeValueAsksAgainUntilTheChoiceIsComplete)
{
    // The names differ on purpose: both fields are text and would fit, but without a common name
    // the dialog makes no mapping itself and the row starts at no change.
    addFields(source->materials(), { { "Grain", PT::Text } });
    addFields(destination->materials(), { { "Texture", PT::Text } });
    ASSERT_GT(addMaterial(*source, QStringLiteral("Granite"), 10).item, 0);
    ImportDialog d(*source, *destination);
    ImportTableModel& m = *d.model(0);
    const int row = rowOf(m, QStringLiteral("Texture"));
    ASSERT_EQ(m.mappings()[static_cast<size_t>(row)].mode, ImportMapping::NoChange);
    // Finds a radio button by its label. The cast on the null result gives both returns the same
    // type, which the lambda needs to deduce its own.
    const auto radio = [](QDialog& dialog, const QString& text) {
        for (QRadioButton* r : dialog.findChildren<QRadioButton*>()) {
            if (r->text() == text)
                return r;
        }
        return static_cast<QRadioButton*>(nullptr);
    };
    int runs = 0;
    // Stands in for running the dialog modally and returns its result code. Run 1 accepts without
    // a chosen field and is answered by a message. Run 2 picks Grain and does not tick the radio
    // button again. A third run would be rejected, so a dialog that kept asking could not loop
    // forever.
    d.runChangeValue = [&](QDialog& dialog) {
        ++runs;
        QComboBox* combo = dialog.findChild<QComboBox*>();
        if (runs == 1) {
            // Offered but not chosen yet.
            EXPECT_NE(combo, nullptr);
            radio(dialog, QStringLiteral("Import value from:"))->setChecked(true);
            return int(QDialog::Accepted);
        }
        if (runs == 2) {
            combo->setCurrentIndex(combo->findText(QStringLiteral("Grain")));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    BoxAnswers boxes;
    d.onCellDoubleClicked(m.index(row, 1));
    // Two runs and one message: the incomplete choice was asked again, and the complete one ended
    // the dialog.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Select a field to import from.") });
    EXPECT_EQ(m.data(m.index(row, 1), Qt::DisplayRole).toString(), QStringLiteral("Import from 'Grain'"));

    // The fixed value keeps the last source field for the next opening.
    d.runChangeValue = [&](QDialog& dialog) {
        radio(dialog, QStringLiteral("Fixed value:"))->setChecked(true);
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("coarse"));
        return int(QDialog::Accepted);
    };
    d.onCellDoubleClicked(m.index(row, 1));
    EXPECT_EQ(m.mappings()[static_cast<size_t>(row)].mode, ImportMapping::Fixed);
    EXPECT_EQ(m.mappings()[static_cast<size_t>(row)].fixedValue.toString(), QStringLiteral("coarse"));
    // The mode is Fixed now, yet the source field chosen before is still stored beside the fixed
    // value.
    EXPECT_TRUE(m.mappings()[static_cast<size_t>(row)].sourceFieldId.has_value());
}

// A fixed number is read as the language writes it, by the field's own editor: the other
// decimal sign is refused with how to write the number, a word without the hint that does not
// apply to it.
TEST_F(LibraryImport, FixedNumberIsReadAsTheLanguageWritesIt)
{
    // The first object in the test, so the language stays in force until the dialog and the
    // libraries' own values are done with.
    const LibraryTest::ProgramLanguage german("Deutsch");
    addFields(destination->materials(), { { "Thickness", PT::Number } });
    ASSERT_GT(addMaterial(*source, QStringLiteral("Granite"), 10).item, 0);
    ImportDialog d(*source, *destination);
    ImportTableModel& m = *d.model(0);
    const int row = rowOf(m, QStringLiteral("Thickness"));
    ASSERT_GE(row, 0);
    // One entry for each run, in this order: the wrong decimal sign, a word, and the number as
    // German writes it. The first two are refused, which brings the dialog up again.
    const QStringList typed { QStringLiteral("2.5"), QStringLiteral("abc"), QStringLiteral("2,5") };
    qsizetype runs = 0;
    d.runChangeValue = [&](QDialog& dialog) {
        for (QRadioButton* r : dialog.findChildren<QRadioButton*>()) {
            if (r->text() == QStringLiteral("Fixed value:"))
                r->setChecked(true);
        }
        QLineEdit* edit = dialog.findChild<QLineEdit*>();
        // Rejecting once the entries are used up ends the questions even if the last one is
        // refused; the count of runs would still be 3, but the mapping would not be Fixed.
        if (edit == nullptr || runs >= typed.size())
            return int(QDialog::Rejected);
        edit->setText(typed[runs++]);
        return int(QDialog::Accepted);
    };
    BoxAnswers boxes;
    d.onCellDoubleClicked(m.index(row, 1));
    EXPECT_EQ(runs, 3);
    // The extra parentheses are needed because the comma between the two texts would otherwise
    // split the macro's arguments; braces do not protect it.
    EXPECT_EQ(boxes.texts,
        (QStringList { QStringLiteral("Enter a number. Write the number with \",\" as the decimal sign, for example "
                                      "1.234,50."),
            QStringLiteral("Enter a number.") }));
    EXPECT_EQ(m.mappings()[static_cast<size_t>(row)].mode, ImportMapping::Fixed);
    EXPECT_DOUBLE_EQ(m.mappings()[static_cast<size_t>(row)].fixedValue.toDouble(), 2.5);
}

// The file's fields the library lacks are offered as new fields and made by the import with
// their values; a field whose name the library has for values of another kind is named as not
// imported, and so are the file's cutting operations.
TEST_F(LibraryImport, FieldsTheLibraryLacksAreAddedAndWhatItCannotTakeIsNamed)
{
    // Four cases in one table: a new number, a name the library uses for another type, and two new
    // texts, of which Origin is later switched off. The escapes spell the name in UTF-8, and the r
    // ends the second one because it is not a hex digit.
    addFields(source->materials(),
        { { "St\xC3\xA4rke", PT::Number }, { "grade", PT::Text }, { "Finish", PT::Text }, { "Origin", PT::Text } });
    addFields(destination->materials(), { { "Grade", PT::Number } });
    const std::string thickness = customColumn(source->materials(), "St\xC3\xA4rke").toStdString();
    for (int i = 0; i < 3; ++i) {
        Tqn::RecordValues v = named(QStringLiteral("M%1").arg(i));
        // Gives 20, 30 and 40, so that a value landing at the wrong item would show.
        v.insert(QString::fromStdString(thickness), 20.0 + 10 * i);
        v.insert(customColumn(source->materials(), "Finish"), QStringLiteral("polished"));
        v.insert(customColumn(source->materials(), "Origin"), QStringLiteral("Norway"));
        ASSERT_GT(source->materials().insertItem(v).item, 0);
    }
    // Cutting operations get no tab, only the label that counts them, here 1.
    ASSERT_GT(source->cuttingOperations().insertItem(named(QStringLiteral("Saw"))).item, 0);
    ImportDialog d(*source, *destination);
    ImportTableModel& m = *d.model(0);
    EXPECT_EQ(d.summary(0)->text(),
        QStringLiteral("3 items will be added.\nNew fields, which the import adds to the library: St\u00e4rke, Finish, "
                       "Origin.\nNot imported: 'grade': the library's field of that name holds values of another "
                       "kind."));
    EXPECT_EQ(d.notTakenLabel()->text(), QStringLiteral("The file's cutting operations (1) are not imported."));
    const int row = rowOf(m, QStringLiteral("St\u00e4rke"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(
        m.data(m.index(row, 1), Qt::DisplayRole).toString(), QStringLiteral("New field, imported from 'St\u00e4rke'"));
    // A new field set to no change is not made.
    const int origin = rowOf(m, QStringLiteral("Origin"));
    // For a field the library lacks, no change means that it is not created at all, hence the
    // different text in the row and its absence from the fields read below.
    m.setNoChange(origin);
    EXPECT_EQ(m.data(m.index(origin, 1), Qt::DisplayRole).toString(), QStringLiteral("Not imported"));
    ASSERT_TRUE(d.importInto(*destination, {}));
    // The query would also return \"grade\" if the import had made a second field of that name.
    // The destination's own \"Grade\" does not match, since SQLite compares text with regard to
    // case by default.
    EXPECT_EQ(destinationQuery("SELECT displayName, type FROM materialFields WHERE columnId >= 1000 AND displayName "
                               "IN ('St\xC3\xA4rke', 'Finish', 'Origin', 'grade') ORDER BY columnOrder"),
        "St\xC3\xA4rke|2\nFinish|3");
    // This column exists only after the import, and its id belongs to the destination, so it
    // cannot be looked up earlier. An empty name would break the next query, hence the assertion.
    const std::string made = customColumn(destination->materials(), "St\xC3\xA4rke").toStdString();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(destinationQuery("SELECT _1, " + made + ", "
                  + customColumn(destination->materials(), "Finish").toStdString() + " FROM materials ORDER BY _1"),
        "M0|20.0|polished\nM1|30.0|polished\nM2|40.0|polished");
    // Imported again, the field is the library's own: nothing more is added.
    ImportDialog again(*source, *destination);
    // The three items now exist under the same ids and count as updates. Origin was left out the
    // first time, so it is still missing and offered again, and the conflict over \"grade\"
    // remains.
    EXPECT_EQ(again.summary(0)->text(),
        QStringLiteral("3 items will be updated.\nNew fields, which the import adds to the library: Origin.\nNot "
                       "imported: 'grade': the library's field of that name holds values of another kind."));
}

// A standard field the library's table lacks (a profile's unit price, which a new library's
// profiles have not) is added under its own id.
TEST_F(LibraryImport, AStandardFieldTheTableLacksIsAddedUnderItsId)
{
    // The field is added with the id of the standard unit price and not with a custom one, so that
    // the import has to keep that id.
    std::vector<Tqn::PropertyInfo> fields = source->profiles().fields();
    fields.push_back(info(PT::Price, FieldId::UnitPrice));
    ASSERT_TRUE(source->profiles().setFields(fields));
    Tqn::RecordValues ogee = named(QStringLiteral("Ogee"));
    ogee.insert(QStringLiteral("_101"), 12.5);
    ASSERT_GT(source->profiles().insertItem(ogee).item, 0);
    // Makes sure that the field is really missing beforehand; otherwise the checks after the
    // import would prove nothing.
    ASSERT_EQ(destination->profiles().field(FieldId::UnitPrice), nullptr);
    ImportDialog d(*source, *destination);
    // Index 0 is the profiles tab here, since no other kind has an item in the source.
    EXPECT_EQ(d.summary(0)->text(),
        QStringLiteral("1 item will be added.\nNew fields, which the import adds to the library: Unit price."));
    ASSERT_TRUE(d.importInto(*destination, {}));
    EXPECT_NE(destination->profiles().field(FieldId::UnitPrice), nullptr);
    // The value is in _101, the same column as in the source, and unchanged because the factor was
    // left at its default.
    EXPECT_EQ(destinationQuery("SELECT _1, _101 FROM profiles"), "Ogee|12.5");
}

// What an export writes, an import into an empty library reproduces.
TEST_F(LibraryImport, ExportThenImportIntoAnEmptyLibrary)
{
    // Puts items into three kinds, with names, prices, a check mark and large integers among the
    // values, so that each table compared below has something to lose.
    for (const char* name : { "Granite", "Marble", "Quartz" })
        ASSERT_GT(addMaterial(*source, QString::fromUtf8(name), 12.5).item, 0);
    Tqn::RecordValues cutout = named(QStringLiteral("Sink"));
    cutout.insert(QStringLiteral("_101"), 80.0);
    cutout.insert(customColumn(source->cutouts(), "Verified"), 1);
    ASSERT_GT(source->cutouts().insertItem(cutout).item, 0);
    Tqn::RecordValues profile = named(QStringLiteral("Ogee"));
    profile.insert(QStringLiteral("_102"), 0.05);
    // The number is above the largest signed 32-bit value, so it is passed as a 64-bit integer to
    // stay positive.
    profile.insert(QStringLiteral("_103"), qlonglong(0xFF102030));
    ASSERT_GT(source->profiles().insertItem(profile).item, 0);
    const std::filesystem::path exported = dir.file("exported.tqnctlib");
    ExportOptions options;
    ASSERT_EQ(exportLibraryTo(*source, qpath(exported), options, {}), ExportResult::Written);
    // The written file is opened as one from outside and serves as the import's source, so both
    // export and import lie between the original and the copy.
    LibraryDatabase file(qpath(exported), 0, FileOrigin::Outside);
    ImportDialog d(file, *destination);
    ASSERT_TRUE(d.importInto(*destination, {}));
    const std::filesystem::path sourceFile = dir.file("source/library.db");
    // Only the listed columns are compared. The Verified column is looked up in the source and
    // used for both files, so it needs the same id in each.
    for (const auto& [table, columns] : { std::pair<std::string, std::string> { "materials", "id, _1, _101, _102" },
             { "cutouts", "id, _1, _101, " + customColumn(source->cutouts(), "Verified").toStdString() },
             { "profiles", "id, _1, _102, _103" } }) {
        // EXCEPT works in one direction, so it runs twice: first for rows of the source missing in
        // the destination, then for the reverse. A price of 12.5 that arrived as 13 would count
        // once in each. The id in the columns keeps equal rows from being merged.
        EXPECT_EQ(destinationQuery("ATTACH '" + sourceFile.string() + "' AS src; SELECT count(*) FROM (SELECT "
                      + columns + " FROM src." + table + " EXCEPT SELECT " + columns + " FROM main." + table
                      + "); SELECT count(*) FROM (SELECT " + columns + " FROM main." + table + " EXCEPT SELECT "
                      + columns + " FROM src." + table + ");"),
            "0\n0")
            << table;
    }
}

} // namespace import_dialog_test
} // namespace
