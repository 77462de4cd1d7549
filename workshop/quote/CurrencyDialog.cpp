#include "workshop/quote/CurrencyDialog.h"

#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "base/text/Units.h"
#include "widgets/editors/CurrencyComboBox.h"
#include "workshop/quote/TypedNumbers.h"
#include "workshop/quote/model/QuoteData.h"

namespace QuoteModule {

EditCurrencyDialog::EditCurrencyDialog(int currency, double rate, QWidget* parent)
    : QDialog(parent)
    , m_currency(currency)
{
    setObjectName(QStringLiteral("EditCurrencyDialogClass"));
    setWindowTitle(tr("Set currency"));
    resize(298, 109);

    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    auto* currencyLabel = new QLabel(tr("Currency:"), this);
    currencyLabel->setObjectName(QStringLiteral("currencyLabel"));
    m_currencyComboBox = new CurrencyComboBox(this);
    m_currencyComboBox->setObjectName(QStringLiteral("currencyComboBox"));
    m_currencyComboBox->setWhatsThis(tr("Select the currency that will be used for this quote."));
    auto* rateLabel = new QLabel(tr("Exchange rate:"), this);
    rateLabel->setObjectName(QStringLiteral("exchangeRateLabel"));
    // The rate is typed as the program's language writes numbers; a separator where the
    // language would not put one is no rate, never one with it dropped (0,935 in English is no
    // rate of 935).
    m_exchangeRateSpinBox = new TypedDoubleSpinBox(this);
    m_exchangeRateSpinBox->setObjectName(QStringLiteral("exchangeRateSpinBox"));
    m_exchangeRateSpinBox->setDecimals(4);
    m_exchangeRateSpinBox->setRange(kMinimumRate, 9999.0);
    m_exchangeRateSpinBox->setSingleStep(0.1);
    m_exchangeRateSpinBox->setValue(1.0);
    m_exchangeRateSpinBox->setWhatsThis(tr("Specify the exchange rate between library prices and this quote."));
    m_exchangeRateUnitLabel = new QLabel(this);
    m_exchangeRateUnitLabel->setObjectName(QStringLiteral("exchangeRateUnitLabel"));
    grid->addWidget(currencyLabel, 0, 0);
    grid->addWidget(m_currencyComboBox, 0, 1, 1, 3);
    grid->addWidget(rateLabel, 1, 0);
    grid->addWidget(m_exchangeRateSpinBox, 1, 1, 1, 2);
    grid->addWidget(m_exchangeRateUnitLabel, 1, 3);
    column->addLayout(grid);
    column->addStretch();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    column->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_currencyComboBox, &QComboBox::currentIndexChanged, this, &EditCurrencyDialog::updateExchangeRateLabel);

    // A quote whose index is outside the table is shown in the application's currency: that one
    // is the present currency here too.
    m_currencyComboBox->setCurrentIndex(m_currencyComboBox->findData(quoteCurrencyIndex(currency)));
    updateExchangeRateLabel();
    // The spin box's minimum takes a rate of 0 or less (and NaN) up to its smallest step.
    m_exchangeRateSpinBox->setValue(rate > 0.0 ? rate : 0.0);
}

int EditCurrencyDialog::currentCurrency() const
{
    return m_currencyComboBox->currentCurrency();
}

double EditCurrencyDialog::rate() const
{
    return m_exchangeRateSpinBox->value();
}

void EditCurrencyDialog::updateExchangeRateLabel()
{
    m_exchangeRateUnitLabel->setText(tr("(%1 to %2)", "valuta to valuta, eg. US Dollars to Euro")
                                         .arg(quoteCurrencyCode(m_currency), quoteCurrencyCode(currentCurrency())));
}

std::optional<double> changedExchangeRate(double oldRate, double enteredRate)
{
    const double rate = oldRate * enteredRate;
    if (!std::isfinite(rate) || !(rate > 0.0))
        return std::nullopt;
    return rate;
}

} // namespace QuoteModule
