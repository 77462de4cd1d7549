#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include "workshop/quote/QuoteConditionsPage.h"
#include "workshop/quote/QuoteSettingsPage.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {
namespace {

class QuoteSettingsPages : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(QuoteSettingsPages, GeneralPageLoadsDefaults)
{
    QuoteSettingsWidget page;
    page.load();
    EXPECT_EQ(page.taxEdit()->text(), QStringLiteral("21.00"));
    EXPECT_EQ(page.paymentSpinBox()->value(), 30);
    EXPECT_EQ(page.pdfHeaderEdit()->text(), QuoteSettings().pdfHeader());
    EXPECT_EQ(page.materialAreaComboBox()->count(), 2);
    EXPECT_EQ(page.slabAreaComboBox()->count(), 3);
    EXPECT_EQ(page.materialAreaComboBox()->currentData().toInt(), 1);
    EXPECT_EQ(page.slabAreaComboBox()->currentData().toInt(), 1);
    EXPECT_FALSE(page.customPdfCheck()->isChecked());
    EXPECT_TRUE(page.customPdfCheck()->isHidden());
    EXPECT_FALSE(page.isModified());
}

TEST_F(QuoteSettingsPages, GeneralPageValidatesTax)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = { { "0.01", true }, { "7.5", true }, { "0", false }, { "-1", false }, { "tax", false },
        { "", false }, { "7,5", false } };
    for (const Case& c : cases) {
        QuoteSettingsWidget page;
        page.load();
        page.taxEdit()->setText(QString::fromLatin1(c.text));
        const QString message = page.validate();
        EXPECT_EQ(message.isEmpty(), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(message, QStringLiteral("Enter a tax percentage > 0.")) << c.text;
            EXPECT_EQ(page.taxEdit()->selectedText(), page.taxEdit()->text()) << c.text;
        }
    }
}

TEST_F(QuoteSettingsPages, GeneralPageSavesOnlyTheChangedSlabMethod)
{
    {
        QuoteSettingsWidget page;
        page.load();
        page.slabAreaComboBox()->setCurrentIndex(page.slabAreaComboBox()->findData(3));
        EXPECT_TRUE(page.isModified());
        page.save();
        EXPECT_FALSE(page.isModified());
    }
    const QuoteSettings settings;
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::InventorySlab), 3);
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::MaterialSlab), 3);
    EXPECT_EQ(settings.lastUsedArea(QuoteItem::Material), 1);
    EXPECT_DOUBLE_EQ(settings.tax(), 21.0);
}

TEST_F(QuoteSettingsPages, GeneralPageRoundTripsEveryField)
{
    {
        QuoteSettings settings;
        settings.setValue(QStringLiteral("UsePdfTemplate"), true);
        settings.setValue(QStringLiteral("PdfTemplatePath"), QStringLiteral("/tmp/own.pdfTmpl"));
    }
    {
        QuoteSettingsWidget page;
        page.load();
        EXPECT_TRUE(page.customPdfCheck()->isChecked());
        page.taxEdit()->setText(QStringLiteral("7.25"));
        page.paymentSpinBox()->setValue(14);
        page.pdfHeaderEdit()->setText(QStringLiteral("Offer"));
        page.materialAreaComboBox()->setCurrentIndex(1);
        EXPECT_TRUE(page.isModified());
        EXPECT_TRUE(page.validate().isEmpty());
        page.save();
    }
    QuoteSettingsWidget again;
    again.load();
    EXPECT_FALSE(again.isModified());
    EXPECT_EQ(again.taxEdit()->text(), QStringLiteral("7.25"));
    EXPECT_EQ(again.paymentSpinBox()->value(), 14);
    EXPECT_EQ(again.pdfHeaderEdit()->text(), QStringLiteral("Offer"));
    EXPECT_EQ(again.materialAreaComboBox()->currentData().toInt(), 2);
    // The hidden template row keeps what was stored.
    EXPECT_TRUE(QuoteSettings().value(QStringLiteral("UsePdfTemplate")).toBool());
    EXPECT_EQ(QuoteSettings().pdfTemplatePath(), QStringLiteral("/tmp/own.pdfTmpl"));
}

TEST_F(QuoteSettingsPages, ConditionsPageDefaults)
{
    ConditionsWidget page;
    page.load();
    EXPECT_FALSE(page.termsCheckBox()->isChecked());
    EXPECT_FALSE(page.termsEdit()->isEnabled());
    EXPECT_FALSE(page.paymentEdit()->isEnabled());
    EXPECT_TRUE(page.customerSignatureCheckBox()->isChecked());
    EXPECT_TRUE(page.companySignatureCheckBox()->isChecked());
    EXPECT_FALSE(page.isModified());
    EXPECT_TRUE(page.validate().isEmpty());
}

TEST_F(QuoteSettingsPages, ConditionsPageValidatesCheckedEmptyTexts)
{
    ConditionsWidget page;
    page.load();
    page.termsCheckBox()->click();
    EXPECT_TRUE(page.termsEdit()->isEnabled());
    EXPECT_TRUE(page.isModified());
    EXPECT_EQ(page.validate(), QStringLiteral("Enter the 'Terms and Conditions' or disable it."));
    page.termsEdit()->setPlainText(QStringLiteral("Net 30"));
    EXPECT_TRUE(page.validate().isEmpty());
    page.paymentCheckBox()->click();
    EXPECT_EQ(page.validate(), QStringLiteral("Enter the 'Payment Conditions' or disable it."));
}

TEST_F(QuoteSettingsPages, ConditionsKeptUnderUncheckedBoxes)
{
    {
        ConditionsWidget page;
        page.load();
        page.paymentCheckBox()->click();
        page.paymentEdit()->setPlainText(QStringLiteral("Half on order."));
        page.paymentCheckBox()->click();
        EXPECT_FALSE(page.paymentEdit()->isEnabled());
        page.customerSignatureCheckBox()->setChecked(false);
        page.companySignatureCheckBox()->setChecked(false);
        page.save();
    }
    const QuoteSettings settings;
    EXPECT_EQ(settings.payment(), QStringLiteral("Half on order."));
    EXPECT_FALSE(settings.value(QStringLiteral("GenPaymentConditions")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("GenCustomerSignature")).toBool());
    EXPECT_FALSE(settings.value(QStringLiteral("GenCompanySignature")).toBool());

    ConditionsWidget again;
    again.load();
    EXPECT_FALSE(again.isModified());
    // A changed text under an unchecked box is no change.
    again.paymentEdit()->setPlainText(QStringLiteral("Other"));
    EXPECT_FALSE(again.isModified());
    again.paymentCheckBox()->click();
    EXPECT_TRUE(again.isModified());
    again.paymentEdit()->setPlainText(QStringLiteral("Half on order."));
    EXPECT_TRUE(again.isModified()); // the box itself changed
}

} // namespace
} // namespace QuoteModule
