/*
 * Builds a form of four check boxes and two text fields and moves its values to and from
 * QuoteSettings. load() fills the widgets, isModified() compares them with what the settings hold
 * at that moment, validate() looks for a ticked box with an empty text, and save() writes all six
 * values back. The page keeps no copy of what it loaded. The fallbacks, off for the two texts and
 * on for the two signatures, must therefore agree between load() and isModified().
 */
#include "workshop/quote/QuoteConditionsPage.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpacerItem>

#include "workshop/quote/model/QuoteModelKeys.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {

namespace {

// Turns the char names of the settings keys into the QString that value() and setValue() are
// called with.
QString conditionKey(const char* name)
{
    return QString::fromLatin1(name);
}

// The fallback answers for a key that was never stored: a first run shows terms and payment
// unticked and both signatures ticked.
bool flag(const QuoteSettings& settings, const char* name, bool fallback)
{
    return settings.value(conditionKey(name), fallback).toBool();
}

} // namespace

ConditionsWidget::ConditionsWidget(QWidget* parent)
    : AbstractSettingsPage(parent)
{
    setObjectName(QStringLiteral("ConditionsWidgetClass"));
    resize(430, 421);
    auto* grid = new QGridLayout(this);
    auto check = [this](const char* name, const QString& text, const QString& whatsThis) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setWhatsThis(whatsThis);
        return box;
    };
    auto edit = [this](const char* name) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    m_termsCheckBox = check("termsCheckBox", tr("Show terms and conditions"),
        tr("Select this if you want to show terms and conditions when publishing a quote."));
    m_termsEdit = edit("termsEdit");
    m_paymentCheckBox = check("paymentCheckBox", tr("Show payment conditions"),
        tr("Select this if you want to show payment conditions when publishing a quote."));
    m_paymentEdit = edit("paymentEdit");
    m_customerSignatureCheckBox = check("customerSignatureCheckBox", tr("Show customer signature"),
        tr("Select this if you want to show a signature box for the customer when publishing a quote."));
    m_companySignatureCheckBox = check("companySignatureCheckBox", tr("Show company signature"),
        tr("Select this if you want to show a signature box for your company when publishing a quote."));

    // The check boxes start in column 0 and span both columns, while the texts sit in column 1
    // alone; the spacers in rows 2 and 5 keep the groups apart.
    grid->addWidget(m_termsCheckBox, 0, 0, 1, 2);
    grid->addWidget(m_termsEdit, 1, 1);
    grid->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    grid->addWidget(m_paymentCheckBox, 3, 0, 1, 2);
    grid->addWidget(m_paymentEdit, 4, 1);
    grid->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 0);
    grid->addWidget(m_customerSignatureCheckBox, 6, 0, 1, 2);
    grid->addWidget(m_companySignatureCheckBox, 7, 0, 1, 2);
    // The indent of the texts under their boxes.
    grid->setColumnMinimumWidth(0, 16);

    // Chained in pairs, each starting where the last one ended; a widget added to the form has to
    // be put into the chain at its place, or Tab visits it out of order.
    setTabOrder(m_termsCheckBox, m_termsEdit);
    setTabOrder(m_termsEdit, m_paymentCheckBox);
    setTabOrder(m_paymentCheckBox, m_paymentEdit);
    setTabOrder(m_paymentEdit, m_customerSignatureCheckBox);
    setTabOrder(m_customerSignatureCheckBox, m_companySignatureCheckBox);

    // clicked comes from the user only, not from setChecked(), so load() has to set the enabled
    // state of the texts itself.
    connect(m_termsCheckBox, &QCheckBox::clicked, m_termsEdit, &QWidget::setEnabled);
    connect(m_paymentCheckBox, &QCheckBox::clicked, m_paymentEdit, &QWidget::setEnabled);
}

void ConditionsWidget::load()
{
    const QuoteSettings settings;
    const bool terms = flag(settings, Workshop::Keys::Quote::kGenTermsAndConditions, false);
    const bool payment = flag(settings, Workshop::Keys::Quote::kGenPaymentConditions, false);
    m_termsCheckBox->setChecked(terms);
    m_paymentCheckBox->setChecked(payment);
    m_customerSignatureCheckBox->setChecked(flag(settings, Workshop::Keys::Quote::kGenCustomerSignature, true));
    m_companySignatureCheckBox->setChecked(flag(settings, Workshop::Keys::Quote::kGenCompanySignature, true));
    m_termsEdit->setPlainText(settings.terms());
    m_paymentEdit->setPlainText(settings.payment());
    m_termsEdit->setEnabled(terms);
    m_paymentEdit->setEnabled(payment);
}

bool ConditionsWidget::isModified() const
{
    const QuoteSettings settings;
    // With a fallback other than the one in load(), an untouched page whose key was never stored
    // would count as modified.
    if (m_termsCheckBox->isChecked() != flag(settings, Workshop::Keys::Quote::kGenTermsAndConditions, false)
        || m_paymentCheckBox->isChecked() != flag(settings, Workshop::Keys::Quote::kGenPaymentConditions, false)
        || m_customerSignatureCheckBox->isChecked()
            != flag(settings, Workshop::Keys::Quote::kGenCustomerSignature, true)
        || m_companySignatureCheckBox->isChecked() != flag(settings, Workshop::Keys::Quote::kGenCompanySignature, true))
        return true;
    // A text changed under an unchecked box prints nowhere, so it is no change.
    if (m_termsCheckBox->isChecked() && m_termsEdit->toPlainText() != settings.terms())
        return true;
    // With the payment box ticked and "30 days" stored, typing "14 days" gives true; with the box
    // unticked and stored so, the same typing gives false.
    return m_paymentCheckBox->isChecked() && m_paymentEdit->toPlainText() != settings.payment();
}

// Answers the first problem found, terms before payment, and puts the focus into its field; an
// empty string means that none was found. A text of blanks alone passes, since isEmpty() counts
// characters.
QString ConditionsWidget::validate()
{
    if (m_termsCheckBox->isChecked() && m_termsEdit->toPlainText().isEmpty()) {
        m_termsEdit->setFocus();
        return tr("Enter the 'Terms and Conditions' or disable it.");
    }
    if (m_paymentCheckBox->isChecked() && m_paymentEdit->toPlainText().isEmpty()) {
        m_paymentEdit->setFocus();
        return tr("Enter the 'Payment Conditions' or disable it.");
    }
    return {};
}

// Writes the texts under unticked boxes too, so they are still there when the box is ticked again.
// Nothing is checked here: validate() has to run first if an empty text under a ticked box is to
// be refused.
void ConditionsWidget::save()
{
    QuoteSettings settings;
    settings.setValue(conditionKey(Workshop::Keys::Quote::kGenTermsAndConditions), m_termsCheckBox->isChecked());
    settings.setValue(conditionKey(Workshop::Keys::Quote::kTerms), m_termsEdit->toPlainText());
    settings.setValue(conditionKey(Workshop::Keys::Quote::kGenPaymentConditions), m_paymentCheckBox->isChecked());
    settings.setValue(conditionKey(Workshop::Keys::Quote::kPayment), m_paymentEdit->toPlainText());
    settings.setValue(
        conditionKey(Workshop::Keys::Quote::kGenCompanySignature), m_companySignatureCheckBox->isChecked());
    settings.setValue(
        conditionKey(Workshop::Keys::Quote::kGenCustomerSignature), m_customerSignatureCheckBox->isChecked());
}

} // namespace QuoteModule
