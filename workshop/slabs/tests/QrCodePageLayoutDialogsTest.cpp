// The label layout dialogs as the user meets them: the edit dialog's checks on OK in the
// arithmetic the print job uses, its largest code, the fields' order, names compared without
// case, the names of copies, and the print dialog's start from what the settings hold.

#include "workshop/slabs/QrCodePageLayoutDialogs.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabOutputDialogs.h"

#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/slabs/SlabModuleSettings.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {
namespace qr_code_page_layout_dialogs_test {

using namespace SlabInventoryModule;

// The ids have gaps and differ from the positions, so a mix-up of id and index shows up in the
// tests below.
const QrPrintableFields kFields { { 1, QStringLiteral("Name") }, { 6, QStringLiteral("Material") },
    { 10, QStringLiteral("Status") } };

// Clicks OK; the texts of the message boxes it shows, each answered with the named button.
// The boxes are modal: they run inside the click, and the watch ends with it.
QStringList clickOk(EditQrCodePageLayoutDialog& dialog, const QString& answer = QStringLiteral("OK"))
{
    QStringList shown;
    QTimer watch;
    // The click does not return while a box is open, but the box's own event loop keeps timers
    // running, so a short poll can reach it from inside.
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Null when no modal widget is open or when it is not a message box; the poll then just
        // tries again 10 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        shown << box->text();
        // Button texts may carry a mnemonic mark, so "&OK" is compared as "OK". text() returns a
        // copy, and the button keeps its mark.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == answer) {
                b->click();
                return;
            }
        // No button has the wanted text: the box is closed all the same, or the click would never
        // return and the test would hang.
        box->reject();
    });
    // Shown with show() and not exec(), so control comes back here and the caller can look at a
    // dialog that stayed open.
    dialog.show();
    watch.start();
    dialog.okButton()->click();
    watch.stop();
    return shown;
}

// One change to a layout that would be accepted, and what OK makes of it. tab is the page expected
// in front after a refusal; accepted cases do not look at it.
struct OkCase {
    const char* name;
    std::function<void(EditQrCodePageLayoutDialog&)> set;
    QString message; // empty: accepted
    int tab;
};

class EditLayoutOk : public ::testing::TestWithParam<OkCase> {
protected:
    // The current unit is shared by the whole program, so it is set before each case for the typed
    // numbers to mean the same length.
    void SetUp() override { Tqn::setCurrentUnitIndex(0); }
};

TEST_P(EditLayoutOk, RefusesWhatThePrintJobCouldNotPlace)
{
    const OkCase& c = GetParam();
    QrCodePageLayout layout = newQrCodePageLayout();
    // Wide enough to keep out the question about small codes, which a width of 20 raises, and
    // narrow enough that the default layout accepts it.
    layout.qrCodeWidth = 60;
    // The function is asked whether a name may be used; here any name may.
    EditQrCodePageLayoutDialog dialog(QStringLiteral("A"), layout, kFields, 27.75, [](const QString&) { return true; });
    c.set(dialog);
    const QStringList shown = clickOk(dialog);
    if (c.message.isEmpty()) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << shown.join(u'|').toStdString();
        EXPECT_EQ(shown.size(), 0);
        return;
    }
    // One fault gives one message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), c.message);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open with the values typed";
    // The page holding the faulty field comes to the front, so the user sees what the message is
    // about.
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), c.tab);
}

// The name made of two spaces counts as empty, and a negative spacing is refused even while its
// field is disabled, so the checks read the fields whatever their state.
INSTANTIATE_TEST_SUITE_P(Cases, EditLayoutOk,
    ::testing::Values(OkCase { "DefaultFits", [](EditQrCodePageLayoutDialog&) {}, QString(), 0 },
        OkCase { "MarginsUsingTheWholeWidth",
            [](EditQrCodePageLayoutDialog& d) {
                // Together 210, exactly the paper width: margins that leave no width are refused
                // as well as larger ones. setText passes by any validator of the field, so it is
                // the check on OK that has to catch bad values.
                d.leftPageMarginEdit()->setText(QStringLiteral("105"));
                d.rightPageMarginEdit()->setText(QStringLiteral("105"));
            },
            QStringLiteral("The combined left and right page margin cannot be larger than the paper width."), 0 },
        OkCase { "ThreeColumnsPortraitAreTooNarrow",
            [](EditQrCodePageLayoutDialog& d) { d.columnsSpinBox()->setValue(3); },
            QStringLiteral("The QR code size is larger than the available space."), 2 },
        OkCase { "ThreeColumnsLandscapeFit",
            [](EditQrCodePageLayoutDialog& d) {
                // Three codes of 60 need 180 across before any spacing. That is too much for the
                // upright page of the case above, but fits once the page is turned.
                d.columnsSpinBox()->setValue(3);
                d.landscapeRadioButton()->setChecked(true);
            },
            QString(), 0 },
        OkCase { "CustomPaperWithoutWidth",
            [](EditQrCodePageLayoutDialog& d) {
                d.paperSizeComboBox()->setCurrentIndex(2);
                // An empty field is not a number, and is refused with the same message as a width
                // of 0.
                d.paperWidthEdit()->clear();
            },
            QStringLiteral("Paper width has to be larger than 0."), 0 },
        OkCase { "DisabledSpacingIsStillChecked",
            [](EditQrCodePageLayoutDialog& d) { d.columnSpacingEdit()->setText(QStringLiteral("-1")); },
            QStringLiteral("Spacing between columns has to be at least 0."), 1 },
        OkCase { "NoCode", [](EditQrCodePageLayoutDialog& d) { d.qrSizeEdit()->setText(QStringLiteral("0")); },
            QStringLiteral("QR code size has to be larger than 0."), 2 },
        OkCase { "EmptyName", [](EditQrCodePageLayoutDialog& d) { d.nameEdit()->setText(QStringLiteral("  ")); },
            QStringLiteral("Enter a name."), 0 }),
    [](const ::testing::TestParamInfo<OkCase>& row) { return std::string(row.param.name); });

struct TypedMarginRow {
    const char* name;
    char decimalSign; // of the program's language
    const char* text;
    std::optional<double> margin; // none: refused
};

// googletest finds this overload through the row's namespace, so it has to stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const TypedMarginRow& row, std::ostream* os)
{
    *os << row.name;
}

class TypedMargin : public ::testing::TestWithParam<TypedMarginRow> {
protected:
    void SetUp() override { Tqn::setCurrentUnitIndex(0); }
    // The decimal sign is global too. Left at ',' it would make later tests refuse texts such as
    // "7.5".
    void TearDown() override { Tqn::setTypedDecimalSign('.'); }
};

// A margin is read as the program's language writes numbers, and starts so; a misplaced
// separator is refused, never dropped.
TEST_P(TypedMargin, ReadsAsTheLanguageWritesIt)
{
    const TypedMarginRow& row = GetParam();
    // Has to come before the dialog is built, because the constructor already writes the margins
    // into the fields with this sign.
    Tqn::setTypedDecimalSign(row.decimalSign);
    QrCodePageLayout layout = newQrCodePageLayout();
    layout.qrCodeWidth = 60;
    // A value with a fraction, so that the starting text shows which sign was used.
    layout.paperMargins.left = 12.5;
    EditQrCodePageLayoutDialog dialog(QStringLiteral("A"), layout, kFields, 27.75, [](const QString&) { return true; });
    EXPECT_EQ(
        dialog.leftPageMarginEdit()->text(), row.decimalSign == ',' ? QStringLiteral("12,5") : QStringLiteral("12.5"));
    dialog.leftPageMarginEdit()->setText(QString::fromUtf8(row.text));
    const QStringList shown = clickOk(dialog);
    if (!row.margin) {
        // Text that cannot be read gets the message for a margin out of range; there is no
        // separate one for a wrong separator.
        EXPECT_EQ(shown, QStringList { QStringLiteral("Left page margin has to be at least 0.") });
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        return;
    }
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << shown.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(dialog.layout().paperMargins.left, *row.margin);
}

// Both signs are tried with both texts. Dropping the foreign separator would turn "7.5" into 75, a
// margin that looks valid but is ten times too wide, hence the refusals.
INSTANTIATE_TEST_SUITE_P(Rows, TypedMargin,
    ::testing::Values(TypedMarginRow { "germanComma", ',', "7,5", 7.5 },
        TypedMarginRow { "germanPointIsRefused", ',', "7.5", std::nullopt },
        TypedMarginRow { "englishPoint", '.', "7.5", 7.5 },
        TypedMarginRow { "englishCommaIsRefused", '.', "7,5", std::nullopt }),
    [](const ::testing::TestParamInfo<TypedMarginRow>& row) { return std::string(row.param.name); });

TEST(EditLayout, ACodeBelowTheRecommendedMinimumAsksFirst)
{
    Tqn::setCurrentUnitIndex(0);
    // The question has two ways out, so the dialog is built afresh for each answer: Cancel must
    // leave it unaccepted, Continue must accept the small code.
    for (const auto& [answer, accepted] :
        { std::pair { QStringLiteral("Cancel"), false }, std::pair { QStringLiteral("Continue"), true } }) {
        QrCodePageLayout layout = newQrCodePageLayout();
        layout.qrCodeWidth = 20;
        // The empty function stands where the name check goes; OK works without one.
        EditQrCodePageLayoutDialog dialog(QStringLiteral("A"), layout, kFields, 27.75, {});
        const QStringList shown = clickOk(dialog, answer);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front(),
            QStringLiteral("The QR code size is smaller than the recommended minimum size.\n"
                           "Are you sure you want to continue?"));
        EXPECT_EQ(dialog.result() == QDialog::Accepted, accepted) << answer.toStdString();
    }
}

TEST(EditLayout, TheLargestCodeIsTheSmallerContentSide)
{
    Tqn::setCurrentUnitIndex(0);
    EditQrCodePageLayoutDialog dialog(QStringLiteral("A"), newQrCodePageLayout(), kFields, 27.75, {});
    // The label is read after switching to its page, so the steps below leave the page, change a
    // margin and come back.
    dialog.tabWidget()->setCurrentIndex(2);
    EXPECT_EQ(dialog.maximumQrSizeValueLabel()->text(), Tqn::formatLengthWithUnit(159.2, 0));
    dialog.tabWidget()->setCurrentIndex(0);
    // With a margin that cannot be read there is no content width to work from; the label must say
    // so and not keep the earlier number.
    dialog.leftPageMarginEdit()->setText(QStringLiteral("x"));
    dialog.tabWidget()->setCurrentIndex(2);
    EXPECT_EQ(dialog.maximumQrSizeValueLabel()->text(), QStringLiteral("indeterminate"));
}

TEST(EditLayout, FieldsInPrintingOrderAndIdsNoLongerOfferedDropOut)
{
    QrCodePageLayout layout = newQrCodePageLayout();
    // Id 4711 is not among kFields and disappears. The chosen fields come first in their stored
    // order, Status then Name, and the remaining Material follows unchecked: three rows.
    layout.fieldIds = { 10, 4711, 1 };
    EditQrCodePageLayoutDialog dialog(QStringLiteral("A"), layout, kFields, 27.75, {});
    QListWidget* list = dialog.fieldsListWidget();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Status"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    // The button moves the current row, so Material is made current before the click.
    list->setCurrentRow(2);
    list->item(2)->setCheckState(Qt::Checked);
    dialog.findChild<QPushButton*>(QStringLiteral("moveFieldUpButton"))->click();
    EXPECT_TRUE(clickOk(dialog).isEmpty());
    // The ids follow the rows from top to bottom, not their numbers: Material moved above Name
    // gives Status, Material, Name, or 10, 6, 1.
    EXPECT_EQ(dialog.layout().fieldIds, (std::vector<int32_t> { 10, 6, 1 }));
}

// existing are the names already taken, copied is the one being copied, and expected is the name
// its copy must get.
struct CopyCase {
    const char* name;
    std::vector<const char*> existing;
    const char* copied;
    const char* expected;
};

class CopyNames : public ::testing::TestWithParam<CopyCase> { };

TEST_P(CopyNames, CountOnToTheNextFreeName)
{
    // The dialog is never shown; its map is filled directly and copyName is asked for the result.
    ManageQrCodePageLayoutDialog dialog(kFields, 27.75);
    for (const char* name : GetParam().existing)
        dialog.layouts.emplace(QString::fromUtf8(name), newQrCodePageLayout());
    EXPECT_EQ(dialog.copyName(QString::fromUtf8(GetParam().copied)), QString::fromUtf8(GetParam().expected));
}

// A copy of a copy does not pile up suffixes: "Shelf - copy" leads to "Shelf - copy (2)". A
// numbered name counts on from its own number, so "(2)" leads to "(3)" even where the plain "Shelf
// - copy" is free. Taken names are compared without case, so "a - COPY" blocks "A - copy".
INSTANTIATE_TEST_SUITE_P(Cases, CopyNames,
    ::testing::Values(CopyCase { "First", { "Shelf" }, "Shelf", "Shelf - copy" },
        CopyCase { "Second", { "Shelf", "Shelf - copy" }, "Shelf", "Shelf - copy (2)" },
        CopyCase { "OfACopy", { "Shelf", "Shelf - copy" }, "Shelf - copy", "Shelf - copy (2)" },
        CopyCase { "OfANumberedCopy", { "Shelf - copy (2)" }, "Shelf - copy (2)", "Shelf - copy (3)" },
        CopyCase { "PastATakenNumber", { "A - copy", "A - copy (2)" }, "A - copy", "A - copy (3)" },
        CopyCase { "TakenWithoutCase", { "A", "a - COPY" }, "A", "A - copy (2)" }),
    [](const ::testing::TestParamInfo<CopyCase>& row) { return std::string(row.param.name); });

TEST(ManageLayouts, ANameDifferingOnlyInCaseIsTaken)
{
    ManageQrCodePageLayoutDialog manage(kFields, 27.75);
    manage.layouts.emplace(QStringLiteral("default"), newQrCodePageLayout());
    QString refused;
    // exec() and the clicks below block while a dialog is open, so each step is registered before
    // the call that opens its dialog. The nesting follows the user's path: manage, new layout,
    // refusal, second try, back to manage.
    TqnTest::whenModal<ManageQrCodePageLayoutDialog>([&](ManageQrCodePageLayoutDialog* dialog) {
        TqnTest::whenModal<EditQrCodePageLayoutDialog>([&](EditQrCodePageLayoutDialog* edit) {
            EXPECT_EQ(edit->windowTitle(), QStringLiteral("New Page Layout"));
            // The spaces are trimmed and the case ignored, so this collides with "default"; the
            // message still shows the capitals as typed.
            edit->nameEdit()->setText(QStringLiteral(" DEFAULT "));
            TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
                // Copied out now, because the box is gone by the time the text is compared.
                refused = box->text();
                box->accept();
                // Registered after accept() and still in time: the box's event loop ends only
                // after this callback has returned.
                TqnTest::whenModal<EditQrCodePageLayoutDialog>([&](EditQrCodePageLayoutDialog* again) {
                    again->nameEdit()->setText(QStringLiteral("Shelf"));
                    // Closing the edit dialog makes the manage dialog the active one again. It has
                    // to be accepted there, or exec() would not return.
                    TqnTest::whenModal<ManageQrCodePageLayoutDialog>(
                        [](ManageQrCodePageLayoutDialog* back) { back->accept(); });
                    again->okButton()->click();
                });
            });
            edit->okButton()->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("newButton"))->click();
    });
    ASSERT_EQ(manage.exec(), QDialog::Accepted);
    EXPECT_EQ(refused, QStringLiteral("The name 'DEFAULT' is already used."));
    // "default" and "Shelf": the refused name left no entry behind.
    ASSERT_EQ(manage.layouts.size(), 2u);
    EXPECT_EQ(manage.pageLayoutListWidget()->item(1)->text(), QStringLiteral("Shelf"));
    EXPECT_EQ(manage.pageLayoutListWidget()->currentRow(), 1) << "the new row is selected";
}

class PrintDialogStart : public ::testing::Test {
protected:
    // Removing the empty key clears the settings from the root down. Done before and after each
    // test, so that neither starts from values another one stored.
    void SetUp() override { SlabInventorySettings().remove(QString()); }
    void TearDown() override { SlabInventorySettings().remove(QString()); }
    // Writes into the dialog's own group, so a key stored here is found under
    // "PrintSlabQrCodeDialog/" when read from the root.
    void store(const char* key, const QVariant& value)
    {
        SlabInventorySettings s;
        s.beginGroup(QString::fromLatin1(Workshop::Keys::Slabs::kPrintSlabQrCodeDialog));
        s.setValue(QString::fromLatin1(key), value);
    }
};

TEST_F(PrintDialogStart, FirstUseOffersTheDefaultLayoutWithTheNameOnly)
{
    // The three counts are the selected slabs, those in the current view and those in the library;
    // the label with 2 slabs below shows the second.
    PrintSlabQrCodeDialog dialog(1, 2, 3, kFields, 27.75);
    ASSERT_EQ(dialog.pageLayoutComboBox()->count(), 1);
    EXPECT_EQ(dialog.pageLayoutComboBox()->itemText(0), QStringLiteral("default"));
    EXPECT_EQ(dialog.currentPageLayout().fieldIds, std::vector<int32_t> { 1 });
    EXPECT_TRUE(dialog.selectionRadioButton()->isChecked());
    EXPECT_EQ(dialog.currentViewRadioButton()->text(), QStringLiteral("Current view (2 slabs)"));
    EXPECT_FALSE(SlabInventorySettings().contains(QStringLiteral("PrintSlabQrCodeDialog/PageLayouts")))
        << "nothing is written until the user saves";
}

TEST_F(PrintDialogStart, TheScopeFollowsTheCountsWhateverTheSettingSays)
{
    store(Workshop::Keys::Slabs::kLastExportMode, 0);
    // The scope falls to the next larger set that has slabs: no selection gives the current view,
    // and an empty view as well gives the library. The empty scopes cannot be chosen, whatever
    // mode was stored.
    PrintSlabQrCodeDialog noSelection(0, 4, 9, kFields, 27.75);
    EXPECT_TRUE(noSelection.currentViewRadioButton()->isChecked());
    PrintSlabQrCodeDialog nothingShown(0, 0, 9, kFields, 27.75);
    EXPECT_TRUE(nothingShown.libraryRadioButton()->isChecked());
    EXPECT_FALSE(nothingShown.selectionRadioButton()->isEnabled());
    EXPECT_FALSE(nothingShown.currentViewRadioButton()->isEnabled());
}

TEST_F(PrintDialogStart, TheBlankStickersStayBelowTheLayoutsGrid)
{
    QrCodePageLayoutMap layouts;
    QrCodePageLayout big = newQrCodePageLayout();
    // 3 x 8 gives 24 stickers, and at most 23 may be left blank so that one remains to print on.
    big.nColumns = 3;
    big.nRows = 8;
    big.qrCodeWidth = 20;
    layouts.emplace(QStringLiteral("big"), big);
    QrCodePageLayout small = newQrCodePageLayout();
    small.nColumns = 2;
    small.nRows = 2;
    layouts.emplace(QStringLiteral("small"), small);
    store(Workshop::Keys::Slabs::kPageLayouts, storedQrCodePageLayouts(layouts));
    // Stored in other letters than the layout's name, so the start must find it without regard to
    // case.
    store(Workshop::Keys::Slabs::kLastPageLayout, QStringLiteral("BIG"));
    // More than the grid holds: the start has to cut 30 down to 23.
    store(Workshop::Keys::Slabs::kLastSkipStickers, 30);
    PrintSlabQrCodeDialog dialog(1, 1, 1, kFields, 27.75);
    EXPECT_EQ(dialog.pageLayoutComboBox()->currentText(), QStringLiteral("big")) << "found without case";
    EXPECT_EQ(dialog.skipStickersSpinBox()->maximum(), 23);
    EXPECT_EQ(dialog.skipStickersSpinBox()->value(), 23);
    // The small layout has 2 x 2 = 4 stickers, so changing to it lowers the value at once from 23
    // to 3.
    dialog.pageLayoutComboBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.skipStickersSpinBox()->value(), 3);
}

TEST_F(PrintDialogStart, DamagedStoredLayoutsKeepWhatReadAndAreNotRewritten)
{
    // Bytes that cannot be read as layouts; the dialog must still open with one layout to choose.
    store(Workshop::Keys::Slabs::kPageLayouts, QByteArray("not an archive"));
    PrintSlabQrCodeDialog dialog(1, 1, 1, kFields, 27.75);
    EXPECT_EQ(dialog.pageLayoutComboBox()->count(), 1);
    SlabInventorySettings s;
    // Read back while the dialog is open: starting with a substitute layout must not overwrite the
    // stored bytes.
    EXPECT_EQ(s.value(QStringLiteral("PrintSlabQrCodeDialog/PageLayouts")).toByteArray(), QByteArray("not an archive"));
}

} // namespace qr_code_page_layout_dialogs_test
} // namespace
