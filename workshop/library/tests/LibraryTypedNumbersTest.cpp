// Numbers typed into the library's fields as the program's language writes them: a price cell
// of the table, the new record's form and the import's factor read "329,90" in German and
// "329.90" in English, and refuse the other form with the reason, never dropping a separator.

#include "FrameTestSupport.h"

#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/RecordDialogs.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <limits>

namespace {
namespace library_typed_numbers_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::named;
using LibraryTest::ProgramLanguage;

constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

struct TypedRow {
    const char* name;
    const char* language;
    const char* typed;
    double stored; // kRefused: the cell keeps its price and the user is told why
    // Whether the refusal says how the language writes a number: where the other decimal sign
    // is the likely slip, not for a word.
    bool hinted = true;
};

const QString kGermanHint = QStringLiteral("Write the number with \",\" as the decimal sign, for example 1.234,50.");
const QString kEnglishHint = QStringLiteral("Write the number with \".\" as the decimal sign, for example 1,234.50.");

QString hintOf(const char* language)
{
    return QString::fromLatin1(language) == QStringLiteral("Deutsch") ? kGermanHint : kEnglishHint;
}

const TypedRow kTypedRows[] = {
    { "GermanDecimalComma", "Deutsch", "329,90", 329.90 },
    { "GermanThousandsDot", "Deutsch", "1.329,90", 1329.90 },
    { "GermanDecimalPointRefused", "Deutsch", "329.90", kRefused },
    { "GermanThousandsDotWithoutDecimals", "Deutsch", "32.990", 32990.0 },
    { "GermanMisplacedDotRefused", "Deutsch", "3.29,90", kRefused },
    { "EnglishDecimalPoint", "English", "329.90", 329.90 },
    { "EnglishDecimalCommaRefused", "English", "329,90", kRefused },
    { "EnglishThousandsComma", "English", "1,329.90", 1329.90 },
    { "GermanWordRefusedWithoutTheHint", "Deutsch", "abc", kRefused, false },
};

class PriceCell : public LibraryTest::EditingFrame, public ::testing::WithParamInterface<TypedRow> { };

// The cell is typed into as a user does: its editor opened on the price, the text typed, Return.
TEST_P(PriceCell, ReadsTheLanguagesNumbersOrSaysWhyNot)
{
    const TypedRow& row = GetParam();
    const ProgramLanguage language(row.language);
    Tqn::RecordValues granite = named(QStringLiteral("Granite"));
    granite.insert(QStringLiteral("_101"), 312.45);
    ASSERT_GT(db->materials().insertItem(granite).item, 0);
    LibraryTabWidget* page = frame->tabWidget(0);
    page->refresh();
    frame->show();
    QTableView* view = page->tableView();
    int priceColumn = -1;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("Unit price"))
            priceColumn = c;
    }
    ASSERT_GE(priceColumn, 0);
    const QModelIndex cell = view->model()->index(0, priceColumn);
    // The editor opens on the price as the language writes it.
    const QString shown = QString::fromLatin1(row.language) == QStringLiteral("Deutsch") ? QStringLiteral("312,45")
                                                                                         : QStringLiteral("312.45");
    EXPECT_EQ(view->model()->data(cell, Qt::EditRole).toString(), shown);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), shown);
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(row.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    if (std::isnan(row.stored)) {
        EXPECT_TRUE(LibraryTest::processUntil([this] { return !messages.isEmpty(); })) << "the refusal is told";
    }
    QCoreApplication::processEvents();
    const std::string stored = copyQuery("SELECT printf('%.2f', _101) FROM materials");
    if (std::isnan(row.stored)) {
        EXPECT_EQ(stored, "312.45");
        EXPECT_EQ(messages,
            QStringList {
                QStringLiteral("Library: \"%1\" is not a value for 'Unit price'.").arg(QString::fromLatin1(row.typed))
                + (row.hinted ? u' ' + hintOf(row.language) : QString()) });
    }
    else {
        EXPECT_EQ(stored, QString::number(row.stored, 'f', 2).toStdString());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, PriceCell, ::testing::ValuesIn(kTypedRows),
    [](const ::testing::TestParamInfo<TypedRow>& p) { return std::string(p.param.name); });

class RecordForm : public ::testing::TestWithParam<TypedRow> {
protected:
    TqnTest::TempDir dir;
};

// The new material's form: the price typed as the language writes it is the price stored;
// the other form is refused naming the field, and the form keeps what was typed.
TEST_P(RecordForm, ReadsTheLanguagesNumbersOrSaysWhyNot)
{
    const TypedRow& row = GetParam();
    const ProgramLanguage language(row.language);
    LibraryDatabase db(LibraryTest::qpath(dir.file("library.db")), 0);
    AddRecordDialog dialog(nullptr, QStringLiteral("Add New Material"), db.materials());
    dialog.fieldsWidget()->setFieldValue(FieldId::Name, QStringLiteral("Granite"));
    QLineEdit* price = nullptr;
    for (const Tqn::FieldsWidget::Row& line : dialog.fieldsWidget()->rows()) {
        if (line.info && line.info->fieldId == FieldId::UnitPrice)
            price = qobject_cast<QLineEdit*>(line.widget);
    }
    ASSERT_NE(price, nullptr);
    price->setText(QString::fromLatin1(row.typed));
    BoxAnswers boxes;
    dialog.on_okButton_clicked();
    if (std::isnan(row.stored)) {
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.texts,
            QStringList { QStringLiteral("The field 'Unit price' must be a number.")
                + (row.hinted ? u' ' + hintOf(row.language) : QString()) });
        EXPECT_EQ(price->text(), QString::fromLatin1(row.typed));
    }
    else {
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << boxes.texts.join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(dialog.values().value(QStringLiteral("_101")).toDouble(), row.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RecordForm, ::testing::ValuesIn(kTypedRows),
    [](const ::testing::TestParamInfo<TypedRow>& p) { return std::string(p.param.name); });

// A clone's form shows the template's price with the language's decimal sign.
TEST(RecordFormShown, TemplatePriceAsTheLanguageWritesIt)
{
    const ProgramLanguage language("Deutsch");
    TqnTest::TempDir dir;
    LibraryDatabase db(LibraryTest::qpath(dir.file("library.db")), 0);
    Tqn::RecordValues granite = named(QStringLiteral("Granite"));
    granite.insert(QStringLiteral("_101"), 312.45);
    const Tqn::LibraryId id = db.materials().insertItem(granite);
    ASSERT_GT(id.item, 0);
    AddRecordDialog dialog(
        nullptr, QStringLiteral("Clone Material"), db.materials(), db.materials().record(QVariant(id.toByteArray())));
    QStringList prices;
    for (const Tqn::FieldsWidget::Row& line : dialog.fieldsWidget()->rows()) {
        if (line.info && line.info->fieldId == FieldId::UnitPrice)
            prices << qobject_cast<QLineEdit*>(line.widget)->text();
    }
    EXPECT_EQ(prices, QStringList { QStringLiteral("312,45") });
}

// The import's price factor reads as the language writes it too.
TEST(ImportFactor, ReadAsTheLanguageWritesIt)
{
    const ProgramLanguage language("Deutsch");
    TqnTest::TempDir dir;
    LibraryDatabase source(LibraryTest::qpath(dir.file("source.db")), 0);
    LibraryDatabase destination(LibraryTest::qpath(dir.file("destination.db")), 0);
    ASSERT_GT(source.materials().insertItem(named(QStringLiteral("Slate"))).item, 0);
    ImportDialog dialog(source, destination);
    EXPECT_EQ(dialog.currencyFactorEdit()->text(), QStringLiteral("1,0000"));
    dialog.currencyFactorEdit()->setText(QStringLiteral("1,2"));
    EXPECT_DOUBLE_EQ(dialog.plan().priceFactor, 1.2);
    dialog.currencyFactorEdit()->setText(QStringLiteral("1.2"));
    BoxAnswers boxes;
    dialog.on_okButton_clicked();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Enter a value. ") + kGermanHint });
}

} // namespace library_typed_numbers_test
} // namespace
