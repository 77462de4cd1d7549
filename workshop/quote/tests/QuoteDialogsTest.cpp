#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "widgets/editors/CurrencyComboBox.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/quote/CurrencyDialog.h"
#include "workshop/quote/CustomerFieldsDialog.h"
#include "workshop/quote/NewQuoteItemDialog.h"

namespace QuoteModule {
namespace {

// Records every message box and answers it with OK.
class Messages {
public:
    Messages()
    {
        setMessageExec([this](QMessageBox& box) {
            titles.push_back(box.windowTitle());
            texts.push_back(box.text());
            return int(QMessageBox::Ok);
        });
    }
    ~Messages() { setMessageExec({}); }
    std::vector<QString> titles;
    std::vector<QString> texts;
};

// Runs the dialog and acts on it inside its own event loop; the action must end it.
template <class Dialog, class Run> int runWith(Dialog& dialog, Run run, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [act] { act(); });
    return run();
}

std::vector<QuoteItem> offeredItems()
{
    QuoteItem sink;
    sink.name = "Sink Basin";
    sink.typeName = "Sinks";
    sink.pricing.unitPrice = 120.0;
    sink.quantity = 2;
    sink.isTaxExempt = true;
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
    const Case cases[] = {
        { "sink basin", "Sinks", "120.00", 2, true },
        { "DELIVERY", "Services", "45.50", 1, false },
        { "Unknown", "", "0.00", 1, false },
    };
    const auto offered = offeredItems();
    for (const Case& c : cases) {
        Messages messages;
        NewQuoteItemDlg dialog(offered);
        const int result = runWith(
            dialog, [&] { return dialog.run(); },
            [&] {
                dialog.nameCombo()->setEditText(QString::fromLatin1(c.typed));
                EXPECT_EQ(dialog.typeEdit()->text(), QString::fromLatin1(c.type)) << c.typed;
                EXPECT_EQ(dialog.priceEdit()->text(), QString::fromLatin1(c.price)) << c.typed;
                EXPECT_EQ(dialog.quantitySpinBox()->value(), c.quantity) << c.typed;
                EXPECT_EQ(dialog.noTaxesCheckBox()->isChecked(), c.exempt) << c.typed;
                dialog.okButton()->click();
            });
        ASSERT_EQ(result, QDialog::Accepted) << c.typed;
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(dialog.item().source, QuoteItem::User);
        EXPECT_EQ(dialog.item().id, Tqn::LibraryId());
        EXPECT_EQ(dialog.item().typeName, c.type);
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
            EXPECT_EQ(dialog.totalEditLabel()->text(), QStringLiteral("0.00 ") + Tqn::currentCurrencyCode());
            EXPECT_EQ(dialog.unitPriceLabel()->text(), Tqn::currentCurrencyCode());
            dialog.okButton()->click();
            dialog.nameCombo()->setEditText(QStringLiteral("Install"));
            dialog.priceEdit()->setText(QString());
            EXPECT_TRUE(dialog.totalEditLabel()->text().isEmpty());
            dialog.okButton()->click();
            dialog.priceEdit()->setText(QStringLiteral("12.5"));
            dialog.on_priceEdit_editingFinished();
            EXPECT_EQ(dialog.priceEdit()->text(), QStringLiteral("12.50"));
            dialog.quantitySpinBox()->setValue(3);
            EXPECT_EQ(dialog.totalEditLabel()->text(), QStringLiteral("37.50 ") + Tqn::currentCurrencyCode());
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

TEST(CurrencyDialog, LabelRangeAndRates)
{
    const int eur = 2;
    const int usd = 5;
    EditCurrencyDialog dialog(eur, 1.0);
    EXPECT_EQ(dialog.currentCurrency(), eur);
    EXPECT_EQ(dialog.exchangeRateUnitLabel()->text(), QStringLiteral("(EUR to EUR)"));
    dialog.currencyComboBox()->setCurrentIndex(dialog.currencyComboBox()->findData(usd));
    EXPECT_EQ(dialog.exchangeRateUnitLabel()->text(), QStringLiteral("(EUR to USD)"));
    EXPECT_EQ(dialog.exchangeRateSpinBox()->decimals(), 4);
    EXPECT_DOUBLE_EQ(dialog.exchangeRateSpinBox()->maximum(), 9999.0);
    EXPECT_DOUBLE_EQ(dialog.exchangeRateSpinBox()->singleStep(), 0.1);
    // A rate of 0 cannot be entered.
    dialog.exchangeRateSpinBox()->setValue(0.0);
    EXPECT_DOUBLE_EQ(dialog.rate(), 0.0001);
    EditCurrencyDialog zero(eur, 0.0);
    EXPECT_GT(zero.rate(), 0.0);

    struct Case {
        double old;
        double entered;
        std::optional<double> result;
    };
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
        ASSERT_EQ(rate.has_value(), c.result.has_value()) << c.old << " " << c.entered;
        if (rate) {
            EXPECT_DOUBLE_EQ(*rate, *c.result);
        }
    }
    // Two changes in turn multiply: 2 then 3 gives 6.
    EXPECT_DOUBLE_EQ(*changedExchangeRate(*changedExchangeRate(1.0, 2.0), 3.0), 6.0);
}

std::vector<Tqn::Property> customerFields()
{
    Tqn::Property name;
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
            dialog.okButton()->click();
            EXPECT_EQ(messages.texts.size(), 1U);
            EXPECT_TRUE(dialog.isVisible());
            nameEdit->setText(QStringLiteral("Ada"));
            dialog.okButton()->click();
        });
    ASSERT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(messages.titles.size(), 1U);
    EXPECT_EQ(messages.titles[0], QStringLiteral("Customer Info"));
    EXPECT_EQ(dialog.values().value(0).toString(), QStringLiteral("Ada"));
    EXPECT_EQ(dialog.values().value(20).toString(), QStringLiteral("ring twice"));
}

TEST(CustomerFieldsDialog, NoFieldsAcceptsAtOnce)
{
    Messages messages;
    FieldsDialog dialog({});
    const int result = runWith(
        dialog, [&] { return dialog.exec(); }, [&] { dialog.okButton()->click(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
} // namespace QuoteModule
