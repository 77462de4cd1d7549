// The material field on a real library: the combo form with names sorted without regard to
// case, free text, ids that the list does not hold, Return on a named item, the browse
// dialog's signal order; and the plain line edit of a library without materials.

#include "LibraryTestSupport.h"

#include "testsupport/ModalAnswer.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/SelectLibraryItemDialog.h"
#include "workshop/library/SelectMaterialWidget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>
#include <vector>

namespace {
namespace select_material_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;

// Exercises the material field against a real library database made new for each case in a
// temporary directory. Cases add materials through the module singleton before they build the
// widget: with none present it has a bare line edit, otherwise a combo box and a browse button. A
// material added after the widget is built is not in its list, so the order of those two steps
// decides what is tested. Choices are read back in two ways, as the shown text and as an id, where
// a default LibraryId means free text or no usable choice.
QStringList itemTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

class MaterialChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings(QString()).remove(QString());
        // The catalog selection is kept outside the fixture, so it is put back to the whole
        // library before the module is created.
        setSelectedCatalogId(CatalogSelection::WholeLibrary);
        Module::create(qpath(dir.file("Library")));
        // A fatal failure in SetUp skips the test body, so add() can use the database pointer
        // without checking it.
        ASSERT_TRUE(Module::instance().database());
    }
    // TearDown runs before the members are destroyed, so the module is gone by the time dir is.
    void TearDown() override { Module::destroy(); }

    Tqn::LibraryId add(const QString& name)
    {
        const Tqn::LibraryId id = Module::instance().database()->materials().insertItem(named(name));
        // A failed insert is reported but does not stop the case; the id is returned either way.
        EXPECT_GT(id.item, 0);
        return id;
    }

    TqnTest::TempDir dir;
};

TEST_F(MaterialChooser, WithoutMaterialsItIsAPlainLineEdit)
{
    SelectMaterialWidget widget;
    // These two checks are fatal because the lines below use the line edit directly.
    ASSERT_EQ(widget.comboBox(), nullptr);
    ASSERT_NE(widget.lineEdit(), nullptr);
    EXPECT_EQ(widget.browseButton(), nullptr);
    EXPECT_FALSE(widget.hasLibrary());
    QSignalSpy edits(&widget, &SelectMaterialWidget::valueEdited);
    QTest::keyClicks(widget.lineEdit(), QStringLiteral("Basalt"));
    EXPECT_EQ(widget.currentText(), QStringLiteral("Basalt"));
    // One signal for each typed character: "Basalt" has six letters.
    EXPECT_EQ(edits.count(), 6);
    EXPECT_EQ(widget.current(), Tqn::LibraryId {});
    widget.show();
    // The text counts as selected in full only after select(); typing leaves the cursor behind the
    // last letter with no selection.
    widget.select();
    EXPECT_EQ(widget.lineEdit()->selectedText(), QStringLiteral("Basalt"));
}

// Sorting ignores case but matching a name does not. Byte order would put "quartz" last as well,
// so the lookup of "marble" is what shows the difference here: it finds no item although "Marble"
// is listed.
TEST_F(MaterialChooser, NamesAreSortedWithoutRegardToCaseAndMatchedWithIt)
{
    add(QStringLiteral("quartz"));
    const Tqn::LibraryId marble = add(QStringLiteral("Marble"));
    add(QStringLiteral("Granite"));
    SelectMaterialWidget widget;
    QComboBox* combo = widget.comboBox();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Granite"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Marble"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("quartz"));

    widget.setCurrent(QStringLiteral("marble"));
    EXPECT_EQ(widget.currentText(), QStringLiteral("marble"));
    // The text is shown as given while no item is current, which is how the combo holds free text.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(widget.current(), Tqn::LibraryId {});

    widget.setCurrent(QStringLiteral("Marble"));
    EXPECT_EQ(widget.current(), marble);
    // Typing over the shown name makes it free text again.
    combo->setEditText(QStringLiteral("Marble, honed"));
    EXPECT_EQ(widget.current(), Tqn::LibraryId {});
    widget.setCurrent(marble);
    EXPECT_EQ(widget.current(), marble);
    EXPECT_EQ(widget.currentText(), QStringLiteral("Marble"));
    // Selecting the text for editing must not turn a chosen item back into free text.
    widget.select();
    EXPECT_EQ(widget.current(), marble);
}

// SQLite's case-blind order folds ASCII letters only; names with other letters are ordered as
// the case-insensitive comparison orders them all the same.
TEST_F(MaterialChooser, NamesWithLettersBeyondAsciiAreSortedTheSameWay)
{
    // With only ASCII folded, U+00C9 sorts before U+00E9 and "Émeraude" would come ahead of
    // "éclat". Compared without case the first letters are equal, so c against m decides and
    // "éclat" comes first. Both still follow "Zinc".
    for (const char16_t* name : { u"\u00C9meraude", u"\u00E9clat", u"apple", u"Zinc", u"Ardoise" })
        add(QString::fromUtf16(name));
    SelectMaterialWidget widget;
    QComboBox* combo = widget.comboBox();
    ASSERT_NE(combo, nullptr);
    const QStringList shown = itemTexts(*combo);
    EXPECT_EQ(shown,
        (QStringList { QStringLiteral("apple"), QStringLiteral("Ardoise"), QStringLiteral("Zinc"),
            QString::fromUtf16(u"\u00E9clat"), QString::fromUtf16(u"\u00C9meraude") }));
}

// Cells the sqlite3 tool stores as the program never would: a number, no name, bytes that are
// no UTF-8, a text holding U+FFFF, an id of another length. The chooser reads SQLite's own
// statement: each name shows as the table's query through QtSql gives it, and the short id
// chooses nothing.
TEST_F(MaterialChooser, OddCellsShowAsTheTablesQueryReadsThem)
{
    add(QStringLiteral("Granite"));
    const std::filesystem::path file = Module::instance().database()->fileName().toStdString();
    // Five rows go in beside Granite, which makes the six items expected below. Only the first has
    // a two-byte id; the others get 20 random bytes.
    LibraryTest::sqlite3(file,
        "INSERT INTO materials (id, _1) VALUES (X'0102', 42), (randomblob(20), NULL), "
        "(randomblob(20), CAST(X'4AC3' AS TEXT)), (randomblob(20), 'a' || char(65535)), "
        "(randomblob(20), CAST(X'C3A96D61696C' AS TEXT))");
    QStringList queried;
    for (const auto& [name, id] : Module::instance().database()->materials().columnValues(FieldId::Name))
        queried << name.toString();
    SelectMaterialWidget widget;
    QComboBox* combo = widget.comboBox();
    ASSERT_NE(combo, nullptr);
    const QStringList shown = itemTexts(*combo);
    ASSERT_EQ(shown.size(), 6);
    QStringList sortedShown = shown;
    // Both lists are sorted the same way because the query need not return names in the chooser's
    // order; only the set of names and their repeats are compared.
    queried.sort();
    sortedShown.sort();
    EXPECT_EQ(sortedShown, queried);
    EXPECT_TRUE(shown.contains(QString::fromUtf16(u"\u00E9mail")));
    // This is the name of the row with the two-byte id. It is shown like any other, yet current()
    // stays empty.
    widget.setCurrent(QStringLiteral("42"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("42"));
    EXPECT_EQ(widget.current(), Tqn::LibraryId {});
}

TEST_F(MaterialChooser, AnIdOutsideTheListShowsItsNameButIsNoChoice)
{
    add(QStringLiteral("Granite"));
    SelectMaterialWidget widget;
    // Inserted after the widget read its list, so the library knows this id and the combo does
    // not.
    const Tqn::LibraryId later = add(QStringLiteral("Onyx"));
    widget.setCurrent(later);
    EXPECT_EQ(widget.currentText(), QStringLiteral("Onyx"));
    EXPECT_EQ(widget.current(), Tqn::LibraryId {});
    Tqn::LibraryId unknown = later;
    // Only two materials exist, so an item number raised by 100 belongs to no row and there is no
    // name to show.
    unknown.item += 100;
    widget.setCurrent(unknown);
    EXPECT_TRUE(widget.currentText().isEmpty());
}

// One row of the Return test: the suffix of the test name, the text put in the field, and whether
// Return should click the dialog's default button.
struct ReturnRow {
    const char* name;
    const char* text;
    bool reachesDialog;
};

class MaterialChooserReturn : public MaterialChooser, public testing::WithParamInterface<ReturnRow> { };

TEST_P(MaterialChooserReturn, OnANamedItemStaysInTheField)
{
    add(QStringLiteral("Granite"));
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* widget = new SelectMaterialWidget(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // A Return that the field leaves unhandled travels up to QDialog, which clicks its visible
    // default button. The click count therefore tells who took the key, and the dialog has to be
    // shown first.
    ok->setDefault(true);
    layout->addWidget(widget);
    layout->addWidget(ok);
    QSignalSpy clicks(ok, &QPushButton::clicked);
    dialog.show();
    widget->setCurrent(QString::fromLatin1(GetParam().text));
    widget->comboBox()->lineEdit()->setFocus();
    QTest::keyClick(widget->comboBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), GetParam().reachesDialog ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, MaterialChooserReturn,
    testing::Values(ReturnRow { "namedItem", "Granite", false },
        ReturnRow { "otherCaseTakesTheItem", "granite", false }, ReturnRow { "freeText", "Basalt", true }),
    [](const testing::TestParamInfo<ReturnRow>& p) { return std::string(p.param.name); });

TEST_F(MaterialChooser, BrowsingEmitsValueEditedBeforeCurrentChanged)
{
    const Tqn::LibraryId granite = add(QStringLiteral("Granite"));
    add(QStringLiteral("Marble"));
    SelectMaterialWidget widget;
    // Both handlers append to one list, since two separate signal spies would give counts but not
    // the order between the signals.
    std::vector<QString> order;
    QObject::connect(&widget, &SelectMaterialWidget::valueEdited, [&] { order.push_back(QStringLiteral("edited")); });
    QObject::connect(
        &widget, &SelectMaterialWidget::currentChanged, [&] { order.push_back(QStringLiteral("current")); });
    // The answer is set up before the click because the click does not return until the modal
    // dialog closes. Rejecting it must emit neither signal.
    TqnTest::whenModal<SelectLibraryItemDialog>([](SelectLibraryItemDialog* dialog) { dialog->reject(); });
    widget.browseButton()->click();
    EXPECT_TRUE(order.empty());

    // OK is pressed without picking a row, and Granite, the first name in order, comes back as the
    // choice.
    TqnTest::whenModal<SelectLibraryItemDialog>([](SelectLibraryItemDialog* dialog) { dialog->on_okButton_clicked(); });
    widget.browseButton()->click();
    EXPECT_EQ(order, (std::vector<QString> { QStringLiteral("edited"), QStringLiteral("current") }));
    EXPECT_EQ(widget.current(), granite);
}

} // namespace select_material_test
} // namespace
