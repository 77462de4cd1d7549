/*
 * Drives the quote module's dialogs and settings pages through their real widgets and checks what
 * they show, refuse and hand back. A test builds an item or a list of offered items, types into
 * fields or clicks buttons, and compares the labels, the recorded message boxes and the resulting
 * item. Dialogs that block in an event loop of their own are operated from a zero-delay timer
 * queued before the loop starts; others are clicked without being run. Stored prices are per
 * piece, per mm or per mm² before the exchange rate, while the fields show them converted and
 * rounded, so the tests compare both sides. Display unit, formatter, language, decimal sign,
 * currency index and QSettings are shared by the whole process and must be set before a dialog is
 * built, since its constructor already fills the fields.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCommandLinkButton>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/TestSupport.h"
#include "widgets/editors/CurrencyComboBox.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/quote/CurrencyDialog.h"
#include "workshop/quote/CustomerFieldsDialog.h"
#include "workshop/quote/EditQuoteItemDialog.h"
#include "workshop/quote/MaterialAreaDialogs.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/QuoteConditionsPage.h"
#include "workshop/quote/QuoteSettingsPage.h"
#include "workshop/quote/TypedNumbers.h"
#include "workshop/quote/model/LibraryPriceSource.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {
namespace {

// Records every message box and answers it with OK.
class Messages {
public:
    // The handler captures this object by pointer, so the recorder has to stay in place and
    // outlive the clicks that may raise a box.
    Messages()
    {
        setMessageExec([this](QMessageBox& box) {
            // Title and text are stored together, so the same index in both lists describes the
            // same box, and the sizes count the refusals in the order they came.
            titles.push_back(box.windowTitle());
            texts.push_back(box.text());
            return int(QMessageBox::Ok);
        });
    }
    // Clears the handler outright instead of restoring an earlier one. Two recorders must
    // therefore not overlap: when the inner one ended, the outer one would stop receiving boxes.
    ~Messages() { setMessageExec({}); }
    std::vector<QString> titles;
    std::vector<QString> texts;
};

// Runs the dialog and acts on it inside its own event loop; the action must end it.
template <class Dialog, class Run> int runWith(Dialog& dialog, Run run, std::function<void()> act)
{
    // A zero-delay timer fires once an event loop runs, so the action starts inside run() and not
    // here. With the dialog as context, the call is dropped if the dialog is destroyed first. The
    // action's captured references stay valid because run() returns before the caller's locals go.
    QTimer::singleShot(0, &dialog, [act] { act(); });
    return run();
}

// The application keeps the display unit and the formatter's unit system in step.
void setMetric()
{
    // Unit index 0 belongs to unit system 0 of the formatter, as index 3 belongs to system 1 in
    // the imperial counterpart. Changing one call without the other would let typed lengths and
    // shown prices use different units.
    Tqn::setCurrentUnitIndex(0);
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
}

// Must run before the dialog under test is built, because the fields are filled in the unit that
// is current then. Tests that call it rely on a fixture's TearDown to go back to metric.
void setImperial()
{
    Tqn::setCurrentUnitIndex(3);
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 1, "EUR"));
}

std::vector<QuoteItem> offeredItems()
{
    // The order is part of the contract with the tests: the sink is entry 0, whose id is compared,
    // and the delivery is entry 1, which is selected by index.
    QuoteItem sink;
    sink.name = "Sink Basin";
    sink.typeName = "Sinks";
    sink.pricing.unitPrice = 120.0;
    sink.quantity = 2;
    sink.isTaxExempt = true;
    // A non-default id, so that a test can tell an item that kept its library link from one that
    // has none. The delivery below is left without an id.
    sink.id = Tqn::LibraryId::fromByteArray(QByteArray(20, '\x07'));
    QuoteItem delivery;
    delivery.name = "Delivery";
    delivery.typeName = "Services";
    delivery.pricing.unitPrice = 45.5;
    delivery.quantity = 1;
    return { sink, delivery };
}

TEST(NewQuoteItemDialog, PicksByNameIgnoringCase)
{
    struct Case {
        const char* typed;
        const char* type;
        const char* price;
        int quantity;
        bool exempt;
    };
    // The first two rows differ from the offered names in letter case alone and must bring type,
    // price, quantity and tax flag along. The third matches nothing and expects the values of an
    // untouched dialog: no type, 0.00 and quantity 1.
    const Case cases[] = {
        { "sink basin", "Sinks", "120.00", 2, true },
        { "DELIVERY", "Services", "45.50", 1, false },
        { "Unknown", "", "0.00", 1, false },
    };
    const auto offered = offeredItems();
    for (const Case& c : cases) {
        Messages messages;
        // A new dialog for each row matters: a name without an offered item leaves the fields as
        // they are, so a reused dialog would still show the previous row's type and price.
        NewQuoteItemDlg dialog(offered);
        const int result = runWith(
            dialog, [&] { return dialog.run(); },
            [&] {
                // Setting the edit text alone has to fill the other fields; no entry is selected
                // and no key is pressed.
                dialog.nameCombo()->setEditText(QString::fromLatin1(c.typed));
                EXPECT_EQ(dialog.typeEdit()->text(), QString::fromLatin1(c.type)) << c.typed;
                EXPECT_EQ(dialog.priceEdit()->text(), QString::fromLatin1(c.price)) << c.typed;
                EXPECT_EQ(dialog.quantitySpinBox()->value(), c.quantity) << c.typed;
                EXPECT_EQ(dialog.noTaxesCheckBox()->isChecked(), c.exempt) << c.typed;
                dialog.okButton()->click();
            });
        ASSERT_EQ(result, QDialog::Accepted) << c.typed;
        EXPECT_TRUE(messages.texts.empty());
        // The new quote item counts as the user's own even when its values were picked from a
        // library item; the link to the library lies in the id alone.
        EXPECT_EQ(dialog.item().source, QuoteItem::User);
        // A name picked from the library's items keeps the item's id, so that the price check
        // finds it; a name typed anew has none.
        const bool picked = std::string(c.typed) == "sink basin";
        EXPECT_EQ(dialog.item().id, picked ? offered[0].id : Tqn::LibraryId()) << c.typed;
        EXPECT_EQ(dialog.item().typeName, c.type);
        // Compared without case, so the test accepts either the typed or the offered spelling as
        // the item's name.
        EXPECT_EQ(
            QString::fromStdString(dialog.item().name).compare(QString::fromLatin1(c.typed), Qt::CaseInsensitive), 0);
    }
}

TEST(NewQuoteItemDialog, TotalAndRefusals)
{
    const auto offered = offeredItems();
    Messages messages;
    NewQuoteItemDlg dialog(offered);
    const int result = runWith(
        dialog, [&] { return dialog.run(); },
        [&] {
            // The untouched dialog has price 0.00 and quantity 1, which gives a total of 0.00 and
            // not an empty label.
            EXPECT_EQ(dialog.totalEditLabel()->text(), QStringLiteral("0.00 ") + Tqn::currentCurrencyCode());
            EXPECT_EQ(dialog.unitPriceLabel()->text(), Tqn::currentCurrencyCode());
            // The name is still empty, so this click gives the first of the two expected refusals
            // and the dialog stays open for the next steps.
            dialog.okButton()->click();
            dialog.nameCombo()->setEditText(QStringLiteral("Install"));
            dialog.priceEdit()->setText(QString());
            // Without a readable price the total is blank, not 0.00, so a missing price cannot be
            // taken for a free item. The OK that follows gives the second refusal.
            EXPECT_TRUE(dialog.totalEditLabel()->text().isEmpty());
            dialog.okButton()->click();
            dialog.priceEdit()->setText(QStringLiteral("12.5"));
            // Setting the text from code does not emit editingFinished, so the slot is called by
            // hand to get the rewriting to two decimals, 12.5 to 12.50.
            dialog.on_priceEdit_editingFinished();
            EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("12.50"));
            dialog.quantitySpinBox()->setValue(3);
            // 3 pieces at 12.50 make 37.50; the total follows the spin box at once, without OK.
            EXPECT_EQ(dialog.totalEditLabel()->text(), QStringLiteral("37.50 ") + Tqn::currentCurrencyCode());
            // A quantity of 0 is allowed: this OK closes the dialog without a third message, and
            // the item keeps the 0.
            dialog.quantitySpinBox()->setValue(0);
            dialog.okButton()->click();
        });
    ASSERT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(messages.texts.size(), 2U);
    EXPECT_EQ(messages.titles[0], QStringLiteral("Invalid Name"));
    EXPECT_EQ(messages.texts[0], QStringLiteral("Enter a name."));
    EXPECT_EQ(messages.titles[1], QStringLiteral("Invalid Price"));
    EXPECT_EQ(messages.texts[1], QStringLiteral("Price is not a valid number."));
    EXPECT_EQ(dialog.item().name, "Install");
    EXPECT_DOUBLE_EQ(*dialog.item().pricing.unitPrice, 12.5);
    EXPECT_EQ(dialog.item().quantity, 0);
}

TEST(NewQuoteItemDialog, EnteredNameHasNoOfferedItem)
{
    const auto offered = offeredItems();
    Messages messages;
    NewQuoteItemDlg dialog(offered);
    const int result = runWith(
        dialog, [&] { return dialog.run(); },
        [&] {
            // Selects the delivery first, so that type and price hold values that a later entry
            // without an offered item could wrongly clear.
            dialog.nameCombo()->setCurrentIndex(1);
            ASSERT_EQ(dialog.typeEdit()->text(), QStringLiteral("Services"));
            dialog.nameCombo()->setEditText(QStringLiteral("Polishing"));
            // Return makes the combo box append the typed text as an entry of its own. Two names
            // were offered, so the count becomes 3 and the new entry has index 2, which has no
            // counterpart in the offered list.
            QTest::keyClick(dialog.nameCombo()->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(dialog.nameCombo()->count(), 3);
            dialog.nameCombo()->setCurrentIndex(2);
            // An entry without an offered item leaves the fields as they were.
            EXPECT_EQ(dialog.typeEdit()->text(), QStringLiteral("Services"));
            EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("45.50"));
            dialog.okButton()->click();
        });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.item().name, "Polishing");
    EXPECT_EQ(dialog.item().id, Tqn::LibraryId());
}

TEST(CurrencyDialog, LabelRangeAndRates)
{
    // Indices into the currency table; the labels checked below tie 2 to EUR and 5 to USD.
    const int eur = 2;
    const int usd = 5;
    EditCurrencyDialog dialog(eur, 1.0);
    EXPECT_EQ(dialog.currentCurrency(), eur);
    EXPECT_EQ(dialog.exchangeRateUnitLabel()->text(), QStringLiteral("(EUR to EUR)"));
    // The row is looked up by the currency index kept as item data, so the test does not depend on
    // the order in which the combo box lists the currencies. The label keeps the opening currency
    // on the left and follows the selection on the right.
    dialog.currencyComboBox()->setCurrentIndex(dialog.currencyComboBox()->findData(usd));
    EXPECT_EQ(dialog.exchangeRateUnitLabel()->text(), QStringLiteral("(EUR to USD)"));
    EXPECT_EQ(dialog.exchangeRateSpinBox()->decimals(), 4);
    EXPECT_DOUBLE_EQ(dialog.exchangeRateSpinBox()->maximum(), 9999.0);
    EXPECT_DOUBLE_EQ(dialog.exchangeRateSpinBox()->singleStep(), 0.1);
    // A rate of 0 cannot be entered.
    dialog.exchangeRateSpinBox()->setValue(0.0);
    // The spin box lifts 0 to its minimum, 0.0001, the smallest value four decimals can show.
    // Amounts are divided by the rate when a typed price is stored, so it must stay above 0.
    EXPECT_DOUBLE_EQ(dialog.rate(), 0.0001);
    // The same holds for a rate of 0 handed to the constructor, not just for one that is entered.
    EditCurrencyDialog zero(eur, 0.0);
    EXPECT_GT(zero.rate(), 0.0);

    // An empty result stands for an entered rate that must not be applied to the old one.
    struct Case {
        double old;
        double entered;
        std::optional<double> result;
    };
    // The result is the product of the old and the entered rate, as 2.0 and 1.1 give 2.2. Nothing
    // comes back for 0, for NaN, or when the product overflows: 1e300 times 1e300 is no longer a
    // finite double.
    const Case cases[] = {
        { 2.0, 3.0, 6.0 },
        { 2.0, 1.1, 2.2 },
        { 2.0, 1.0, 2.0 },
        { 2.0, 0.0, std::nullopt },
        { 1e300, 1e300, std::nullopt },
        { 1.0, std::nan(""), std::nullopt },
    };
    for (const Case& c : cases) {
        const auto rate = changedExchangeRate(c.old, c.entered);
        // The presence of a result is asserted first, so that the expected value is read only in
        // rows that have one.
        ASSERT_EQ(rate.has_value(), c.result.has_value()) << c.old << " " << c.entered;
        if (rate) {
            EXPECT_DOUBLE_EQ(*rate, *c.result);
        }
    }
    // Two changes in turn multiply: 2 then 3 gives 6.
    EXPECT_DOUBLE_EQ(*changedExchangeRate(*changedExchangeRate(1.0, 2.0), 3.0), 6.0);
}

// Two text fields: a mandatory one without a value, which must make OK refuse, and an optional one
// whose value must pass through untouched.
std::vector<Tqn::Property> customerFields()
{
    Tqn::Property name;
    // Field id 0 gets its caption from elsewhere than its stored name, which the test checks by
    // expecting the caption to differ; id 20 is captioned with its own name.
    name.fieldId = 0;
    name.name = "stored name";
    name.type = Tqn::PropertyType::Text;
    name.isMandatory = true;
    Tqn::Property note;
    note.fieldId = 20;
    note.name = "Note";
    note.type = Tqn::PropertyType::Text;
    note.value = Tqn::Value::fromText("ring twice");
    return { name, note };
}

TEST(CustomerFieldsDialog, MandatoryFieldRefused)
{
    Messages messages;
    FieldsDialog dialog(customerFields());
    ASSERT_EQ(dialog.fieldsWidget()->rows().size(), 2U);
    EXPECT_NE(dialog.fieldsWidget()->rows()[0].caption->text(), QStringLiteral("stored name:"));
    EXPECT_EQ(dialog.fieldsWidget()->rows()[1].caption->text(), QStringLiteral("Note:"));
    auto* nameEdit = qobject_cast<QLineEdit*>(dialog.fieldsWidget()->rows()[0].widget);
    ASSERT_NE(nameEdit, nullptr);
    const int result = runWith(
        dialog, [&] { return dialog.exec(); },
        [&] {
            // The mandatory name is still empty, so the dialog shows one message and stays open.
            // The second click, after a name is typed, closes it without another.
            dialog.okButton()->click();
            EXPECT_EQ(messages.texts.size(), 1U);
            EXPECT_TRUE(dialog.isVisible());
            nameEdit->setText(QStringLiteral("Ada"));
            dialog.okButton()->click();
        });
    ASSERT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(messages.titles.size(), 1U);
    EXPECT_EQ(messages.titles[0], QStringLiteral("Customer Info"));
    // The values are looked up by field id, 0 and 20, and not by row, 0 and 1. The note was never
    // edited and still has to be in the result.
    EXPECT_EQ(dialog.values().value(0).toString(), QStringLiteral("Ada"));
    EXPECT_EQ(dialog.values().value(20).toString(), QStringLiteral("ring twice"));
}

TEST(CustomerFieldsDialog, NoFieldsAcceptsAtOnce)
{
    Messages messages;
    // Without rows there is no mandatory field that could be empty, so the first click on OK ends
    // exec() without a message.
    FieldsDialog dialog({});
    const int result = runWith(
        dialog, [&] { return dialog.exec(); }, [&] { dialog.okButton()->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(messages.texts.empty());
}

// The three areas are 2, 3 and 5 m² held in mm², so at 200 per m² they cost 400, 600 and 1000. As
// the amounts differ, a shown price tells which area was used.
QuoteItem materialItem(QuoteItem::Source source)
{
    QuoteItem item(source);
    item.name = "Granite";
    item.pricing.areaPrice = 200.0 / 1e6; // 200 per m²
    // A zero unit price keeps the expected amounts free of anything but area times area price.
    item.pricing.unitPrice = 0.0;
    item.areaData = QuoteItem::AreaData {};
    item.areaData->type = QuoteItem::ShapeArea;
    item.areaData->shapeArea = 2e6;
    item.areaData->shapeBBoxArea = 3e6;
    item.areaData->slabArea = 5e6;
    // Sides of 0 mean that no custom area has been entered yet; the dialog then shows question
    // marks for its area and price.
    item.areaData->customLength = 0.0;
    item.areaData->customWidth = 0.0;
    return item;
}

// The dialogs in these tests can store a default area per item kind in QSettings. Clearing it
// before and after keeps a default stored by one test from checking a different button in the
// next.
class MaterialArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        setMetric();
    }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(MaterialArea, ButtonsFollowTheKind)
{
    // The number given to button() and setMode() is the same as the area type kept in the item, so
    // 1 is the shape's area, 3 the slab and 4 the custom area. A plain material has no slab to
    // charge for, so button 3 is hidden.
    EditMaterialAreaDialog material(materialItem(QuoteItem::Material), 1.0, 2);
    EXPECT_TRUE(material.button(3)->isHidden());
    EXPECT_TRUE(material.button(1)->isChecked());
    EXPECT_TRUE(material.button(4)->description().startsWith(QStringLiteral("Area: ? ")));
    EXPECT_TRUE(material.button(4)->description().contains(QStringLiteral("Price: ? ")));
    // 2e6 mm² are shown as 2.0000 m², and times 200 / 1e6 per mm² that is 400.00.
    EXPECT_TRUE(material.button(1)->description().contains(QStringLiteral("2.0000")))
        << material.button(1)->description().toStdString();
    EXPECT_TRUE(material.button(1)->description().contains(QStringLiteral("400.00 EUR")));

    EditMaterialAreaDialog slab(materialItem(QuoteItem::MaterialSlab), 1.0, 2);
    EXPECT_FALSE(slab.button(3)->isHidden());
    // The slab choice names its price, 5e6 mm² times 0.0002 = 1000.00, but no area.
    EXPECT_FALSE(slab.button(3)->description().contains(QStringLiteral("Area")));
    EXPECT_TRUE(slab.button(3)->description().contains(QStringLiteral("1000.00 EUR")))
        << slab.button(3)->description().toStdString();
}

TEST_F(MaterialArea, DefaultMethodStoredUnderTheKindsKey)
{
    struct Case {
        QuoteItem::Source source;
        int mode;
        bool stored;
    };
    const Case cases[] = {
        { QuoteItem::Material, 2, true },
        { QuoteItem::InventorySlab, 3, true },
        { QuoteItem::MaterialSlab, 1, true },
    };
    for (const Case& c : cases) {
        Messages messages;
        EditMaterialAreaDialog dialog(materialItem(c.source), 1.0, 2);
        // The box has to be checked before setMode(), because setMode() both takes the area and
        // accepts the dialog; there is no later step that could store the default.
        dialog.setAsDefaultCheck()->setChecked(true);
        dialog.setMode(c.mode);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.item().areaData->type, c.mode);
        // Read through a new settings object, so the check sees what was written to the store and
        // not a value held by the dialog.
        EXPECT_EQ(QuoteSettings().lastUsedArea(c.source), c.mode);
        EXPECT_TRUE(messages.texts.empty());
    }
    // The kind's text is part of the key, which gives each of the kinds tested here a default of
    // its own.
    EXPECT_EQ(QuoteSettings::lastUsedAreaKey(QuoteItem::Material),
        QStringLiteral("LastUsedArea") + QuoteItem::typeText(QuoteItem::Material));
    // Still 2 after the last round stored 1 for MaterialSlab, so the kinds do not overwrite one
    // another.
    EXPECT_EQ(QuoteSettings().value(QuoteSettings::lastUsedAreaKey(QuoteItem::Material)).toInt(), 2);
}

TEST_F(MaterialArea, CustomAreaCannotBeTheDefault)
{
    Messages messages;
    EditMaterialAreaDialog dialog(materialItem(QuoteItem::Material), 1.0, 2);
    dialog.setAsDefaultCheck()->setChecked(true);
    // Queued before setMode(4), since that call opens the calculator in a modal loop and does not
    // return until it is closed. The calculator belongs to the dialog's inner workings, so it is
    // reached as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* calculator = qobject_cast<CalculateCustomAreaDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(calculator, nullptr);
        calculator->lengthEdit()->setText(QStringLiteral("2000"));
        calculator->widthEdit()->setText(QStringLiteral("500"));
        calculator->okButton()->click();
    });
    dialog.setMode(4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The refusal concerns the default alone: the item still takes the custom area with its sides
    // of 2000 and 500 mm, while the stored default reads back as 1, the shape's area.
    ASSERT_EQ(messages.titles.size(), 1U);
    EXPECT_EQ(messages.titles[0], QStringLiteral("Invalid Default"));
    EXPECT_EQ(messages.texts[0],
        QStringLiteral("'Custom Area' cannot be used as default.\nThe default will remain 'Shape's Area'."));
    EXPECT_EQ(dialog.item().areaData->type, QuoteItem::CustomArea);
    EXPECT_DOUBLE_EQ(*dialog.item().areaData->customLength, 2000.0);
    EXPECT_DOUBLE_EQ(*dialog.item().areaData->customWidth, 500.0);
    EXPECT_EQ(QuoteSettings().lastUsedArea(QuoteItem::Material), 1);
}

TEST_F(MaterialArea, CalculatorAreaAndRefusals)
{
    // 2000 by 500 mm is 1e6 mm², shown as 1.0000 m², and at 200 per m² it costs 200.00.
    CalculateCustomAreaDialog calculator({ 2000.0, 500.0 }, 200.0 / 1e6, 2);
    EXPECT_EQ(calculator.areaValueLabel()->text(), QStringLiteral("1.0000"));
    EXPECT_EQ(calculator.priceLabel()->text(), QStringLiteral("200.00"));

    struct Case {
        const char* length;
        const char* width;
    };
    // Zero, a negative number, a word, and "5,5", which is neither a decimal nor a thousands group
    // while the decimal sign is a point. One bad side is enough to refuse both.
    const Case refused[] = { { "0", "500" }, { "2000", "-1" }, { "2000", "wide" }, { "2000", "5,5" } };
    for (const Case& c : refused) {
        // A recorder per row makes the count of 1 belong to this row's click. The calculator
        // itself is reused, as a refusal leaves it ready for the next attempt.
        Messages messages;
        calculator.lengthEdit()->setText(QString::fromLatin1(c.length));
        calculator.widthEdit()->setText(QString::fromLatin1(c.width));
        calculator.okButton()->click();
        ASSERT_EQ(messages.titles.size(), 1U) << c.length << " " << c.width;
        EXPECT_EQ(messages.titles[0], QStringLiteral("Invalid Area"));
        EXPECT_EQ(messages.texts[0],
            QStringLiteral("The custom area must have a\npositive number for the Length and Width."));
        EXPECT_NE(calculator.result(), QDialog::Accepted);
    }
}

TEST_F(MaterialArea, CancelledCalculatorKeepsTheDialogOpen)
{
    EditMaterialAreaDialog dialog(materialItem(QuoteItem::Material), 1.0, 2);
    QTimer::singleShot(0, [] {
        auto* calculator = qobject_cast<CalculateCustomAreaDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(calculator, nullptr);
        calculator->reject();
    });
    // Returns once the calculator is rejected. The outer dialog must not take that as an answer:
    // it stays unaccepted with the custom choice still checked, so the user can choose again.
    dialog.setMode(4);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.button(4)->isChecked());
}

// The unit settings outlive a test, so they are put back to metric even when a test that switched
// to imperial stops early on a failed assertion.
class EditItem : public ::testing::Test {
protected:
    void SetUp() override { setMetric(); }
    void TearDown() override { setMetric(); }
};

TEST_F(EditItem, LengthPriceTypedPerFootStoredPerMm)
{
    struct Case {
        bool imperial;
        double factor; // mm per quote unit
    };
    // Typed prices are per foot or per metre and are divided by the factor, typed lengths are
    // multiplied by it. In metric, 12.00 becomes 0.012 per mm and 3 becomes 3000 mm; in imperial,
    // 12 / 304.8 per mm and 914.4 mm.
    const Case cases[] = { { true, Tqn::kMmPerFoot }, { false, 1000.0 } };
    for (const Case& c : cases) {
        c.imperial ? setImperial() : setMetric();
        QuoteItem profile(QuoteItem::Profile);
        profile.name = "Bullnose";
        profile.pricing.unitPrice = 0.0;
        profile.pricing.lengthPrice = 0.01;
        profile.length = 1000.0;
        Messages messages;
        EditQuoteItemDlg dialog(profile, 1.0, 2, QuoteItem::Pricing {});
        // An empty library pricing means there is nothing to compare with, so the row with the
        // library's price stays hidden.
        EXPECT_TRUE(dialog.libraryLengthPriceEdit()->isHidden());
        dialog.lengthPriceEdit()->setText(QStringLiteral("12.00"));
        dialog.lengthEdit()->setText(QStringLiteral("3"));
        // The dialog is not run here; the click goes straight to the OK handling, which sets
        // result() and updates item().
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << c.imperial;
        EXPECT_DOUBLE_EQ(*dialog.item().pricing.lengthPrice, 12.0 / c.factor);
        EXPECT_DOUBLE_EQ(*dialog.item().length, 3.0 * c.factor);
        // Shown again, the typed values come back unchanged.
        EditQuoteItemDlg again(dialog.item(), 1.0, 2, QuoteItem::Pricing {});
        EXPECT_EQ(again.lengthPriceEdit()->text(), QStringLiteral("12.00"));
        EXPECT_EQ(again.lengthEdit()->text(), QStringLiteral("3.0000"));
    }
}

TEST_F(EditItem, UseThisSwapsTwice)
{
    QuoteItem cutout(QuoteItem::Cutout);
    cutout.name = "Sink cutout";
    cutout.pricing.unitPrice = 10.0;
    cutout.quantity = 1;
    QuoteItem::Pricing library;
    library.unitPrice = 12.0;
    // At a rate of 2 the item's 10.0 is shown as 20.00 and the library's 12.0 as 24.00. The item
    // itself stays in the unconverted currency throughout.
    EditQuoteItemDlg dialog(cutout, 2.0, 2, library);
    EXPECT_FALSE(dialog.libraryPriceEdit()->isHidden());
    EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("20.00"));
    EXPECT_EQ(dialog.libraryPriceEdit()->text(), QStringLiteral("24.00"));
    // The button exchanges the two prices: the library's goes into the item and the item's former
    // price takes its place in the second row, under a label that says so. A second click
    // therefore undoes the first.
    dialog.updatePriceButton()->click();
    EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("24.00"));
    EXPECT_EQ(dialog.libraryPriceLabel()->text(), QStringLiteral("Old item price"));
    // The item changes on the click already, without OK, and holds the unconverted 12.0 and not
    // the shown 24.00.
    EXPECT_DOUBLE_EQ(*dialog.item().pricing.unitPrice, 12.0);
    dialog.updatePriceButton()->click();
    EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("20.00"));
    EXPECT_EQ(dialog.libraryPriceLabel()->text(), QStringLiteral("Library item price"));
    // Entering 30 at a rate of 2 stores 15.
    dialog.priceEdit()->setText(QStringLiteral("30"));
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(*dialog.item().pricing.unitPrice, 15.0);
    EXPECT_FALSE(dialog.item().isTaxExempt);
}

TEST_F(EditItem, LibraryRowsFollowTheDifference)
{
    struct Case {
        double library;
        bool shown;
    };
    // A difference of 0.0005 is ignored and one of 0.0011 shows the row. The tolerance keeps a
    // library price that differs by less than the two shown decimals can express from appearing as
    // a change.
    const Case cases[] = { { 10.0005, false }, { 10.0011, true }, { 10.0, false } };
    for (const Case& c : cases) {
        QuoteItem cutout(QuoteItem::Cutout);
        cutout.pricing.unitPrice = 10.0;
        QuoteItem::Pricing library;
        library.unitPrice = c.library;
        EditQuoteItemDlg dialog(cutout, 1.0, 2, library);
        EXPECT_EQ(!dialog.libraryPriceEdit()->isHidden(), c.shown) << c.library;
        // The spacer next to the library price has to follow the row, or the layout would keep a
        // gap for a price that is not shown.
        EXPECT_EQ(!dialog.libSpacerWidget(1)->isHidden(), c.shown) << c.library;
    }
}

TEST_F(EditItem, RefusalsOnOk)
{
    QuoteItem profile(QuoteItem::Profile);
    profile.name = "Ogee";
    profile.pricing.lengthPrice = 0.01;
    profile.length = 0.0;
    Messages messages;
    EditQuoteItemDlg dialog(profile, 1.0, 2, QuoteItem::Pricing {});
    // The wrong values pile up and are not corrected between the clicks. Since each click gives a
    // single message, the sequence fixes the order of the checks: the name goes before the price,
    // and the price before the length.
    dialog.okButton()->click();
    dialog.lengthEdit()->setText(QStringLiteral("long"));
    dialog.okButton()->click();
    // The length is still "long" here, yet the message is about the price.
    dialog.priceEdit()->setText(QString());
    dialog.okButton()->click();
    dialog.nameComboBox()->setEditText(QString());
    dialog.okButton()->click();
    const std::vector<QString> expected
        = { QStringLiteral("Length must be larger than 0."), QStringLiteral("Length is not a valid number."),
              QStringLiteral("Price is not a valid number."), QStringLiteral("Name cannot be empty.") };
    EXPECT_EQ(messages.texts, expected);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Every dialog and page shown at its own size holds its contents whole; with
// TQN_QUOTE_PICTURES set to a folder the pictures are written there to be looked at.
TEST_F(EditItem, DialogsAndPagesFitTheirContents)
{
    // The two settings pages load from QSettings, so it is cleared to have them show their
    // defaults and not what another test left.
    QSettings().clear();
    const auto offered = offeredItems();
    QuoteItem slab = materialItem(QuoteItem::MaterialSlab);
    slab.quantity = 1;
    // Both library prices differ from the slab's own, 5 against 0 and 250 against 200 per m², so
    // the edit dialog is measured with its library rows visible and takes its largest form.
    QuoteItem::Pricing library;
    library.unitPrice = 5.0;
    library.areaPrice = 250.0 / 1e6;
    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> widgets;
    auto newItem = std::make_unique<NewQuoteItemDlg>(offered);
    newItem->nameCombo()->addItem(QStringLiteral("Sink Basin"));
    widgets.emplace_back("new_item", std::move(newItem));
    widgets.emplace_back("edit_item", std::make_unique<EditQuoteItemDlg>(slab, 1.0, 2, library));
    widgets.emplace_back("material_area", std::make_unique<EditMaterialAreaDialog>(slab, 1.0, 2));
    widgets.emplace_back(
        "custom_area", std::make_unique<CalculateCustomAreaDialog>(std::pair { 2000.0, 500.0 }, 0.0002, 2));
    widgets.emplace_back("currency", std::make_unique<EditCurrencyDialog>(2, 1.0));
    widgets.emplace_back("customer", std::make_unique<FieldsDialog>(customerFields()));
    auto general = std::make_unique<QuoteSettingsWidget>();
    // Called before the page moves into the list, which keeps plain QWidget pointers that offer no
    // load().
    general->load();
    widgets.emplace_back("general_page", std::move(general));
    auto conditions = std::make_unique<ConditionsWidget>();
    conditions->load();
    widgets.emplace_back("conditions_page", std::move(conditions));
    // Empty when the variable is not set; the sizes are checked all the same and no file is
    // written.
    const QString folder = qEnvironmentVariable("TQN_QUOTE_PICTURES");
    for (auto& [name, widget] : widgets) {
        widget->show();
        // The events are processed first so that the layout has settled before the size is
        // compared with the smallest size the contents ask for.
        QApplication::processEvents();
        const QSize hint = widget->minimumSizeHint();
        EXPECT_GE(widget->width(), hint.width()) << name;
        EXPECT_GE(widget->height(), hint.height()) << name;
        const QPixmap picture = widget->grab();
        EXPECT_FALSE(picture.isNull()) << name;
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        widget->hide();
    }
}

// An item opened and accepted keeps every price it had, bit for bit: the two decimals shown
// (1.86 for 20 per m² shown per ft²) are not turned back into prices nobody typed.
struct UnchangedRow {
    // Also used as the suffix of the test's name, so it has to be unique among the rows and made
    // of letters and digits.
    const char* name;
    bool imperial;
    QuoteItem::Source source;
    double unitPrice;
    double areaPrice; // per mm²
    double lengthPrice; // per mm
    double exchangeRate;
};

// Built on EditItem for its reset of the units, which matters because rows switch between imperial
// and metric.
class EditItemUnchanged : public EditItem, public ::testing::WithParamInterface<UnchangedRow> { };

TEST_P(EditItemUnchanged, OkWithoutAnEditKeepsEveryPrice)
{
    const UnchangedRow& row = GetParam();
    row.imperial ? setImperial() : setMetric();
    QuoteItem item(row.source);
    item.name = "Kept";
    item.pricing.unitPrice = row.unitPrice;
    if (item.source == QuoteItem::Profile) {
        item.pricing.lengthPrice = row.lengthPrice;
        // Chosen so that the shown text cannot reproduce it: 1234.5678 mm appears as 1.2346 m, and
        // reading that back would give 1234.6 mm.
        item.length = 1234.5678;
    }
    if (item.isAreaPriced() || item.source == QuoteItem::InventorySlab) {
        item.pricing.areaPrice = row.areaPrice;
        item.areaData->type = QuoteItem::ShapeArea;
        item.areaData->shapeArea = 1'234'567.0;
    }
    item.quantity = 2;
    // The library holds the item's own prices: no difference before, none after.
    const QuoteItem::Pricing library = item.pricing;
    Messages messages;
    EditQuoteItemDlg dialog(item, row.exchangeRate, 2, library);
    EXPECT_TRUE(dialog.libraryPriceEdit()->isHidden());
    // Only the quantity changes where the item has one.
    const bool counted = !dialog.quantitySpinBox()->isHidden();
    if (counted)
        dialog.quantitySpinBox()->setValue(3);
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts.empty());
    const QuoteItem& back = dialog.item();
    EXPECT_TRUE(back.pricing == library);
    // The presence of each price is compared before the values are read; a price that the item did
    // not have must not appear as a 0.
    ASSERT_EQ(back.pricing.unitPrice.has_value(), item.pricing.unitPrice.has_value());
    ASSERT_EQ(back.pricing.areaPrice.has_value(), item.pricing.areaPrice.has_value());
    ASSERT_EQ(back.pricing.lengthPrice.has_value(), item.pricing.lengthPrice.has_value());
    // Compared exactly because EXPECT_DOUBLE_EQ lets values a few steps apart pass, which would
    // hide a price converted to the shown unit and back.
    EXPECT_TRUE(Ulv::exactlyEqual(*back.pricing.unitPrice, *item.pricing.unitPrice));
    if (item.pricing.areaPrice) {
        EXPECT_TRUE(Ulv::exactlyEqual(*back.pricing.areaPrice, *item.pricing.areaPrice)) << *back.pricing.areaPrice;
    }
    if (item.pricing.lengthPrice) {
        EXPECT_TRUE(Ulv::exactlyEqual(*back.pricing.lengthPrice, *item.pricing.lengthPrice));
        EXPECT_TRUE(Ulv::exactlyEqual(*back.length, *item.length));
    }
    EXPECT_EQ(back.areaData, item.areaData);
    EXPECT_EQ(back.quantity, counted ? 3 : 2);
    // A copy of the original with only the quantity taken over, so equal totals mean that the
    // prices, length and area enter the sum unchanged.
    QuoteItem expected = item;
    expected.quantity = back.quantity;
    EXPECT_TRUE(Ulv::exactlyEqual(back.total(), expected.total()));
}

// The prices are picked so that rounding loses something. 0.00002 per mm² is 1.858 per ft² and
// shown as 1.86, which would read back as about 0.00002002. A unit price of 10.004 is shown as
// 10.00, and at a rate of 0.7 as 7.00, which would read back as 10.0. Values that do not apply to
// the row's kind are left at 0 and not used.
INSTANTIATE_TEST_SUITE_P(Rows, EditItemUnchanged,
    ::testing::Values(
        UnchangedRow { "ImperialMaterialAt20PerSquareMetre", true, QuoteItem::Material, 0.0, 0.00002, 0.0, 1.0 },
        UnchangedRow { "MetricMaterialAt20PerSquareMetre", false, QuoteItem::Material, 0.0, 0.00002, 0.0, 1.0 },
        UnchangedRow { "ImperialMaterialOddAreaPrice", true, QuoteItem::Material, 0.0, 0.000012345, 0.0, 1.0 },
        UnchangedRow { "MetricMaterialOddAreaPriceAtARate", false, QuoteItem::Material, 0.0, 0.000012345, 0.0, 1.1 },
        UnchangedRow { "ImperialSlabOddPrices", true, QuoteItem::InventorySlab, 10.004, 0.000012345, 0.0, 1.0 },
        UnchangedRow { "ImperialCutoutThreeDecimals", true, QuoteItem::Cutout, 10.004, 0.0, 0.0, 1.0 },
        UnchangedRow { "MetricCutoutThreeDecimalsAtARate", false, QuoteItem::Cutout, 10.004, 0.0, 0.0, 0.7 },
        UnchangedRow { "ImperialProfileOddLengthPrice", true, QuoteItem::Profile, 1.5, 0.0, 0.0123456, 1.0 },
        UnchangedRow { "MetricProfileOddLengthPrice", false, QuoteItem::Profile, 1.5, 0.0, 0.0123456, 1.0 }),
    [](const ::testing::TestParamInfo<UnchangedRow>& row) { return std::string(row.param.name); });

// What is typed is converted; what "Use this" brings is the library's own value.
TEST_F(EditItem, TypedPricesConvertAndLibraryPricesAreTakenAsTheyAre)
{
    setImperial();
    QuoteItem profile(QuoteItem::Profile);
    profile.name = "Ogee";
    profile.pricing.unitPrice = 0.0;
    profile.pricing.lengthPrice = 0.01;
    profile.length = 1000.0;
    {
        EditQuoteItemDlg dialog(profile, 1.0, 2, QuoteItem::Pricing {});
        // Only the price per foot is edited. It is stored as 12.5 / 304.8 per mm, while the
        // untouched length must stay exactly 1000 mm.
        dialog.lengthPriceEdit()->setText(QStringLiteral("12.50"));
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(*dialog.item().pricing.lengthPrice, 12.5 / Tqn::kMmPerFoot);
        EXPECT_TRUE(Ulv::exactlyEqual(*dialog.item().length, 1000.0));
    }
    QuoteItem material = materialItem(QuoteItem::Material);
    material.pricing.areaPrice = 0.00002;
    QuoteItem::Pricing library = material.pricing;
    // 25 against 20 per m². The gap is just 0.000005 per mm², far below the 0.0005 that is ignored
    // for a unit price, and must still bring up the library row.
    library.areaPrice = 0.000025;
    EditQuoteItemDlg dialog(material, 1.0, 2, library);
    ASSERT_FALSE(dialog.libraryAreaPriceEdit()->isHidden());
    dialog.updateAreaPriceButton()->click();
    dialog.okButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Exact equality shows that the library's number was copied. Taking it from the shown 2.32 per
    // ft² would give about 0.00002497.
    EXPECT_TRUE(Ulv::exactlyEqual(*dialog.item().pricing.areaPrice, 0.000025));
    EXPECT_TRUE(dialog.item().pricing == library);
}

// A quote whose currency index lies outside the table is shown in the application's currency
// in every dialog, as in its table.
TEST_F(EditItem, CurrencyOutsideTheTableShowsTheApplicationsCode)
{
    // The application's currency is process-wide, so its index is kept here and put back at the
    // end of the test.
    const int before = Tqn::currentCurrencyIndex();
    // USD is set so that the fallback can be told from the EUR that index 2 stands for in the
    // other tests.
    Tqn::setCurrentCurrencyIndex(5);
    const QString code = QStringLiteral("USD");
    constexpr int kOutside = 999;
    QuoteItem slab = materialItem(QuoteItem::MaterialSlab);
    EditQuoteItemDlg edit(slab, 1.0, kOutside, QuoteItem::Pricing {});
    // These labels are reached by their object names, which makes the names in the dialogs' forms
    // part of what the test depends on.
    for (const char* name : { "priceUnitLabel", "totalUnitLabel" })
        EXPECT_EQ(edit.findChild<QLabel*>(QString::fromLatin1(name))->text(), code) << name;
    EXPECT_TRUE(edit.findChild<QLabel*>(QStringLiteral("areaPriceUnitLabel"))->text().startsWith(code + u'/'));
    EditMaterialAreaDialog area(slab, 1.0, kOutside);
    EXPECT_TRUE(area.button(1)->description().endsWith(u' ' + code)) << area.button(1)->description().toStdString();
    CalculateCustomAreaDialog custom({ 2000.0, 500.0 }, 0.0002, kOutside);
    EXPECT_EQ(custom.findChild<QLabel*>(QStringLiteral("priceUnitLabel"))->text(), code);
    EditCurrencyDialog currency(kOutside, 1.0);
    EXPECT_EQ(currency.exchangeRateUnitLabel()->text(), QStringLiteral("(USD to USD)"));
    // The dialog falls back for the index as well as for the label: it reports 5 and not 999, so
    // accepting it hands back an index inside the table.
    EXPECT_EQ(currency.currentCurrency(), 5);
    Tqn::setCurrentCurrencyIndex(before);
}

// Builds a record from a name and a unit price. The two keys are the ones under which the
// library's item names and prices are read back in the test below.
Tqn::RecordValues libraryRecord(const char* name, double unitPrice)
{
    Tqn::RecordValues values;
    values.insert(QStringLiteral("_1"), QString::fromLatin1(name));
    values.insert(QStringLiteral("_101"), unitPrice);
    return values;
}

TEST_F(EditItem, NamesFromTheLibraryAndTypedNames)
{
    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // file.
    const TqnTest::TempDir dir;
    LibraryModule::LibraryDatabase db(QString::fromStdString(dir.file("library.db").string()), 0);
    // The records go in as sink, Hob, Tap hole. Sorted by character code, the lower-case "sink"
    // would come last; ignoring case, it comes second, which is what the entries are checked for.
    const Tqn::LibraryId sink = db.cutouts().insertItem(libraryRecord("sink", 80.0));
    const Tqn::LibraryId hob = db.cutouts().insertItem(libraryRecord("Hob", 60.0));
    db.cutouts().insertItem(libraryRecord("Tap hole", 5.0));

    auto names = EditQuoteItemDlg::collectLibraryNames(&db, QuoteItem::Cutout);
    ASSERT_EQ(names.size(), 3U);
    // A kind without a library table and a missing database both give an empty list, so a caller
    // need not test for either beforehand.
    EXPECT_TRUE(EditQuoteItemDlg::collectLibraryNames(&db, QuoteItem::User).empty());
    EXPECT_TRUE(EditQuoteItemDlg::collectLibraryNames(nullptr, QuoteItem::Cutout).empty());

    QuoteItem cutout(QuoteItem::Cutout);
    cutout.name = "Hob";
    cutout.id = hob;
    cutout.pricing.unitPrice = 60.0;
    // Each look-up has a source of its own, gone once the pricing is read: the library is not
    // held while the dialog waits.
    int made = 0;
    // Counts how often the dialog asks for a price source. It captures the database and the
    // counter by reference, so both have to outlive the dialog.
    const auto prices = [&db, &made]() -> std::unique_ptr<PriceSource> {
        ++made;
        return std::make_unique<LibraryPriceSource>(db);
    };
    EditQuoteItemDlg dialog(cutout, 1.0, 2, QuoteItem::Pricing {}, names, prices);
    // Opening the dialog must not look anything up, even though the item carries a library id; it
    // works with the pricing handed to it until a name is picked.
    EXPECT_EQ(made, 0);
    // Sorted without regard to case; the item's own entry is current.
    EXPECT_EQ(dialog.nameComboBox()->itemText(0), QStringLiteral("Hob"));
    EXPECT_EQ(dialog.nameComboBox()->itemText(1), QStringLiteral("sink"));
    EXPECT_EQ(dialog.nameComboBox()->currentIndex(), 0);
    EXPECT_TRUE(dialog.libraryPriceEdit()->isHidden());

    // The exact name picks the entry and its library price.
    dialog.nameComboBox()->setEditText(QStringLiteral("sink"));
    // An exact match sets the id as soon as the text is there, and one look-up brings the 80.00
    // that differs from the item's 60.00.
    EXPECT_EQ(dialog.item().id, sink);
    EXPECT_FALSE(dialog.libraryPriceEdit()->isHidden());
    EXPECT_EQ(dialog.libraryPriceEdit()->text(), QStringLiteral("80.00"));
    EXPECT_EQ(made, 1);
    // Other letter case stays red, clears the id and keeps the library rows.
    dialog.nameComboBox()->setEditText(QStringLiteral("SINK"));
    // Here, unlike in the new-item dialog, the letter case counts. Without the id the item is no
    // longer linked to the library entry.
    EXPECT_EQ(dialog.item().id, Tqn::LibraryId());
    EXPECT_EQ(dialog.nameComboBox()->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(dialog.libraryPriceEdit()->text(), QStringLiteral("80.00"));
}

// ---- numbers as the program's language types them

// The program's language while it lives; English again afterwards.
class ProgramLanguage {
public:
    // As the start-up gives the language to typed numbers: German writes a decimal comma.
    explicit ProgramLanguage(const char* language)
    {
        // The language and the decimal sign are two separate settings and are changed together. An
        // object of this class has to exist before a dialog is built, as the constructor already
        // writes numbers such as "10,00".
        Workshop::setHostLanguage(QString::fromLatin1(language));
        Tqn::setTypedDecimalSign(QString::fromLatin1(language) == QStringLiteral("Deutsch") ? ',' : '.');
    }
    // Goes back to English and a decimal point whatever was set before. When two of these are
    // nested, the end of the inner one therefore also ends the outer one's language.
    ~ProgramLanguage()
    {
        Workshop::setHostLanguage(QStringLiteral("English"));
        Tqn::setTypedDecimalSign('.');
    }
    // Copying is ruled out because the end of a copy would reset the language while the original
    // is still in use.
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;
};

struct TypedRow {
    const char* name;
    const char* language;
    const char* typed;
    const char* shown; // the field once left; the typed text when it is no number
    double stored; // the price taken on OK; NaN when OK refuses it
};

// GoogleTest calls this when it prints a parameter, for example in a failure, and finds it because
// it stands in the same namespace as the struct. The row's name says more than a dump of its
// bytes.
void PrintTo(const TypedRow& row, std::ostream* os)
{
    *os << row.name;
}

// Marks a refusal in the tables. NaN is unequal even to itself, so rows are tested with std::isnan
// and not by comparison.
constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

class TypedPrices : public ::testing::TestWithParam<TypedRow> {
protected:
    void SetUp() override { setMetric(); }
    void TearDown() override { setMetric(); }
};

// A price typed in the new-item and the edit dialog is read as the program's language writes
// it, or refused with the dialog's words; a separator where the language would not put one is
// never dropped (before, "48,33" became 4833.00 on leaving the field).
TEST_P(TypedPrices, ReadAsTheLanguageWritesItOrRefused)
{
    const TypedRow& row = GetParam();
    const ProgramLanguage language(row.language);
    const bool refused = std::isnan(row.stored);
    const auto offered = offeredItems();
    {
        Messages messages;
        NewQuoteItemDlg dialog(offered);
        const int result = runWith(
            dialog, [&] { return dialog.run(); },
            [&] {
                // A valid name is set so that the price is the only thing OK can refuse.
                dialog.nameCombo()->setEditText(QStringLiteral("Install"));
                dialog.priceEdit()->setText(QString::fromLatin1(row.typed));
                dialog.on_priceEdit_editingFinished();
                EXPECT_EQ(dialog.priceEdit()->text(), QString::fromLatin1(row.shown));
                dialog.okButton()->click();
                // After a refusal the dialog is still open, and run() would not return; rejecting
                // it ends the loop and leaves a result that is not Accepted.
                if (dialog.isVisible())
                    dialog.reject();
            });
        EXPECT_EQ(result == QDialog::Accepted, !refused);
        if (refused)
            EXPECT_EQ(messages.texts, std::vector<QString> { QStringLiteral("Price is not a valid number.") });
        else
            EXPECT_DOUBLE_EQ(dialog.item().pricing.unitPrice.value_or(0.0), row.stored);
    }
    // The same text now goes through the edit dialog, which is not run. The first recorder is
    // already gone by the end of the block above, so the new one receives this dialog's messages.
    QuoteItem cutout(QuoteItem::Cutout);
    cutout.name = "Sink";
    cutout.pricing.unitPrice = 10.0;
    Messages messages;
    EditQuoteItemDlg dialog(cutout, 1.0, 2, QuoteItem::Pricing {});
    EXPECT_EQ(dialog.priceEdit()->text(),
        row.language == std::string("Deutsch") ? QStringLiteral("10,00") : QStringLiteral("10.00"));
    dialog.priceEdit()->setText(QString::fromLatin1(row.typed));
    // Called directly for the same reason as the slot above: text set from code does not count as
    // the user leaving the field.
    dialog.editingFinished();
    EXPECT_EQ(dialog.priceEdit()->text(), QString::fromLatin1(row.shown));
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, !refused);
    if (refused)
        EXPECT_EQ(messages.texts, std::vector<QString> { QStringLiteral("Price is not a valid number.") });
    else
        EXPECT_DOUBLE_EQ(dialog.item().pricing.unitPrice.value_or(0.0), row.stored);
}

// In German "1.234,50" is 1234.5 and shown without the dot, and "4,833" is a decimal that is cut
// to 4,83 on leaving the field, which is also what gets stored. In English the same "4,833" is a
// thousands group and gives 4833. A separator with the wrong number of digits behind it, as in
// "48,33" in English, is refused and the text stays as typed.
INSTANTIATE_TEST_SUITE_P(Prices, TypedPrices,
    ::testing::Values(TypedRow { "GermanDecimalComma", "Deutsch", "48,33", "48,33", 48.33 },
        TypedRow { "GermanThousandsDot", "Deutsch", "1.234,50", "1234,50", 1234.5 },
        TypedRow { "GermanDecimalPointRefused", "Deutsch", "48.33", "48.33", kRefused },
        TypedRow { "GermanThreeDecimals", "Deutsch", "4,833", "4,83", 4.83 },
        TypedRow { "EnglishDecimalCommaRefused", "English", "48,33", "48,33", kRefused },
        TypedRow { "EnglishGermanThousandsRefused", "English", "1.234,50", "1.234,50", kRefused },
        TypedRow { "EnglishDecimalPoint", "English", "48.33", "48.33", 48.33 },
        TypedRow { "EnglishThousandsComma", "English", "4,833", "4833.00", 4833.0 }),
    [](const ::testing::TestParamInfo<TypedRow>& row) { return std::string(row.param.name); });

// The other number fields of the module follow the language as well: the tax on the settings
// page, the custom area's sides and the exchange rate, which refuses a thousands separator.
TEST(TypedNumbers, TaxCustomAreaAndRateInGerman)
{
    // With nothing stored the page shows the default tax, which the test expects to be 21.
    QSettings().clear();
    setMetric();
    const ProgramLanguage language("Deutsch");
    EXPECT_EQ(Tqn::typedDecimalSign(), ',');
    {
        QuoteSettingsWidget page;
        page.load();
        QLineEdit* tax = page.taxEdit();
        EXPECT_EQ(tax->text(), QStringLiteral("21,00"));
        tax->setText(QStringLiteral("19,5"));
        // validate() returns the error text, so an empty string means that the page can be saved.
        EXPECT_TRUE(page.validate().isEmpty());
        page.save();
        // The setting is kept as a number: the decimal comma is a matter of the field and does not
        // reach the store.
        EXPECT_DOUBLE_EQ(QuoteSettings().tax(), 19.5);
        // One digit after the dot is no thousands group, so the page reports an error and does not
        // read 195.
        tax->setText(QStringLiteral("19.5"));
        EXPECT_FALSE(page.validate().isEmpty());
    }
    CalculateCustomAreaDialog area({ 2000.0, 600.0 }, 0.0001, 2);
    area.lengthEdit()->setText(QStringLiteral("2500,5"));
    area.widthEdit()->setText(QStringLiteral("600"));
    EXPECT_DOUBLE_EQ(area.customArea(), 2500.5 * 600.0);
    // With three digits behind it the dot is a thousands separator, so this is 2500 mm and not
    // 2.5.
    area.lengthEdit()->setText(QStringLiteral("2.500"));
    EXPECT_DOUBLE_EQ(area.customArea(), 2500.0 * 600.0);
    area.lengthEdit()->setText(QStringLiteral("25.00"));
    // Two digits after the dot make the side unreadable, and a negative area is how the calculator
    // reports that there is none.
    EXPECT_LT(area.customArea(), 0.0);
    // Creates a language object inside the scope of the German one and so leaves English behind.
    // The checks that rely on the outer German have to come before the first call.
    const auto typeRate = [](const char* name, const char* text) {
        const ProgramLanguage rateLanguage(name);
        EditCurrencyDialog currency(2, 1.0);
        // The text goes into the spin box's inner line edit and is then interpreted explicitly,
        // because setValue() would bypass the reading of typed text that is tested here.
        auto* line = currency.exchangeRateSpinBox()->findChild<QLineEdit*>();
        line->setText(QString::fromLatin1(text));
        currency.exchangeRateSpinBox()->interpretText();
        return currency.rate();
    };
    EXPECT_DOUBLE_EQ(typeRate("Deutsch", "0,935"), 0.935);
    EXPECT_DOUBLE_EQ(typeRate("English", "0.935"), 0.935);
    // In English a comma is no decimal sign and "1,5" no number, never 15: the rate stays as
    // it was.
    EXPECT_DOUBLE_EQ(typeRate("English", "1,5"), 1.0);
    // The mirror case: in German the point is no decimal sign and one digit is no group, so the
    // opening rate of 1.0 stays.
    EXPECT_DOUBLE_EQ(typeRate("Deutsch", "1.5"), 1.0);
    QSettings().clear();
}

// The custom area's sides typed in inches as a shop writes them: a whole and a fraction, apart
// by a blank or a hyphen, with an inch mark or without, as Slab Stock and Draw read a length;
// the area is shown in ft² and taken in millimetres. A fraction that is not less than 1 is
// refused, and so is a fraction in millimetres. Before, "97 1/2" was refused here.
struct SideRow {
    // The sides are given as typed in the unit the row selects, the expected sizes in mm, and the
    // area label in ft² or m² with the language's decimal sign.
    const char* name;
    const char* language;
    bool imperial;
    const char* length;
    const char* width;
    double lengthMm; // NaN when OK refuses the sides
    double widthMm;
    const char* area; // the area label
};

// Keeps failure output to the row's name.
void PrintTo(const SideRow& row, std::ostream* os)
{
    *os << row.name;
}

// Rows switch to imperial, so the units go back to metric even when a refused row returns early.
class CustomAreaSides : public ::testing::TestWithParam<SideRow> {
protected:
    void TearDown() override { setMetric(); }
};

TEST_P(CustomAreaSides, InchesTakeAWholeAndAFraction)
{
    const SideRow& row = GetParam();
    const ProgramLanguage language(row.language);
    row.imperial ? setImperial() : setMetric();
    // Opens with valid sides of 2000 and 600 mm, so a refused row has to replace an area that was
    // already shown. The price plays no part and is 0.
    CalculateCustomAreaDialog calculator({ 2000.0, 600.0 }, 0.0, 2);
    calculator.lengthEdit()->setText(QString::fromUtf8(row.length));
    calculator.widthEdit()->setText(QString::fromUtf8(row.width));
    // Checked before OK: the label follows the typing, and sides that cannot be read show 0.0000
    // and not the last valid area.
    EXPECT_EQ(calculator.areaValueLabel()->text(), QString::fromLatin1(row.area));
    Messages messages;
    calculator.okButton()->click();
    // A NaN length marks the row as refused; the sizes are not compared then, as there are none to
    // expect.
    if (std::isnan(row.lengthMm)) {
        EXPECT_EQ(messages.texts,
            std::vector<QString> {
                QStringLiteral("The custom area must have a\npositive number for the Length and Width.") });
        EXPECT_NE(calculator.result(), QDialog::Accepted);
        return;
    }
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(calculator.result(), QDialog::Accepted);
    // The accepted sides come back in mm whatever unit they were typed in, so 97 1/2 inches are
    // 97.5 times 25.4, or 2476.5 mm.
    EXPECT_DOUBLE_EQ(calculator.customSize().first, row.lengthMm);
    EXPECT_DOUBLE_EQ(calculator.customSize().second, row.widthMm);
    EXPECT_DOUBLE_EQ(calculator.customArea(), row.lengthMm * row.widthMm);
}

// 97.5 by 25.25 inches are 2461.875 square inches, and divided by 144 that is 17.0964 ft². The
// fraction and the decimal spelling must give the same label and size. "97 3/2" is refused because
// the fraction is above 1, and "2000 1/2" because the unit is metric.
INSTANTIATE_TEST_SUITE_P(Inches, CustomAreaSides,
    ::testing::Values(
        SideRow { "wholeAndFraction", "English", true, "97 1/2", "25 1/4", 97.5 * 25.4, 25.25 * 25.4, "17.0964" },
        SideRow { "hyphenAndInchMark", "English", true, "97-1/2\"", "25", 97.5 * 25.4, 25.0 * 25.4, "16.9271" },
        SideRow { "decimalInches", "English", true, "97.5", "25.25", 97.5 * 25.4, 25.25 * 25.4, "17.0964" },
        SideRow { "germanDecimalAndFraction", "Deutsch", true, "97,5", "25 1/4", 97.5 * 25.4, 25.25 * 25.4, "17,0964" },
        SideRow { "fractionNotBelowOneRefused", "English", true, "97 3/2", "25", kRefused, kRefused, "0.0000" },
        SideRow { "fractionInMillimetresRefused", "English", false, "2000 1/2", "600", kRefused, kRefused, "0.0000" }),
    [](const ::testing::TestParamInfo<SideRow>& row) { return std::string(row.param.name); });

// On a CHF quote at 0.935 the new item's price is asked in CHF, as the edit dialog asks it,
// and the currency is named beside the price and the total; a library item's price is shown
// in CHF and taken as the library holds it. Before, it asked in the workshop's EUR.
TEST(NewQuoteItemDialog, AsksInTheQuotesCurrency)
{
    setMetric();
    const int chf = 4;
    const auto offered = offeredItems();
    Messages messages;
    NewQuoteItemDlg dialog(offered, 0.935, chf);
    const int result = runWith(
        dialog, [&] { return dialog.run(); },
        [&] {
            EXPECT_EQ(dialog.unitPriceLabel()->text(), QStringLiteral("CHF"));
            dialog.nameCombo()->setEditText(QStringLiteral("Delivery"));
            // 45.50 EUR is 42.54 CHF.
            EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("42.54"));
            EXPECT_EQ(dialog.totalEditLabel()->text(), QStringLiteral("42.54 CHF"));
            dialog.okButton()->click();
        });
    ASSERT_EQ(result, QDialog::Accepted);
    // The untouched price is returned as the offered 45.5. Converting the shown 42.54 back at
    // 0.935 would give about 45.497.
    EXPECT_DOUBLE_EQ(dialog.item().pricing.unitPrice.value_or(0.0), 45.5);

    // A second dialog for a name the library does not offer, where the price is typed in CHF and
    // has to be converted when it is stored.
    NewQuoteItemDlg typed(offered, 0.935, chf);
    ASSERT_EQ(runWith(
                  typed, [&] { return typed.run(); },
                  [&] {
                      typed.nameCombo()->setEditText(QStringLiteral("Install"));
                      typed.priceEdit()->setText(QStringLiteral("50"));
                      typed.quantitySpinBox()->setValue(2);
                      // 2 pieces at the typed 50 make 100.00; the total is in the same currency as
                      // the price field, without another conversion.
                      EXPECT_EQ(typed.totalEditLabel()->text(), QStringLiteral("100.00 CHF"));
                      typed.okButton()->click();
                  }),
        QDialog::Accepted);
    // The typed 50 CHF are divided by the rate, which stores about 53.476, the same base that
    // library prices are held in.
    EXPECT_DOUBLE_EQ(typed.item().pricing.unitPrice.value_or(0.0), 50.0 / 0.935);
    QuoteItem row = typed.item();
    // Applying the rate again has to give the 100 the dialog showed, so a typed price is the same
    // amount in the quote as it was on entry.
    EXPECT_DOUBLE_EQ(row.shownTotal(0.935), 100.0);
    // The edit dialog asks the same row in the same currency.
    EditQuoteItemDlg edit(row, 0.935, chf, QuoteItem::Pricing {});
    EXPECT_EQ(edit.priceEdit()->text(), QStringLiteral("50.00"));
    EXPECT_EQ(edit.totalEditLabel()->text(), QStringLiteral("100.00"));
}

} // namespace
} // namespace QuoteModule
