#pragma once
// Switching the currency of a quote with the rate from its present currency to the new one.
// The dialog changes nothing itself; newExchangeRate is what the caller stores.

#include <QtWidgets/QDialog>

#include <optional>

class CurrencyComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace QuoteModule {

class EditCurrencyDialog : public QDialog {
    Q_OBJECT
public:
    // The smallest rate the spin box offers: a rate of 0 would zero every price.
    static constexpr double kMinimumRate = 0.0001;

    EditCurrencyDialog(int currency, double rate, QWidget* parent = nullptr);

    int currentCurrency() const;
    double rate() const;

    CurrencyComboBox* currencyComboBox() const { return m_currencyComboBox; }
    QDoubleSpinBox* exchangeRateSpinBox() const { return m_exchangeRateSpinBox; }
    QLabel* exchangeRateUnitLabel() const { return m_exchangeRateUnitLabel; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void updateExchangeRateLabel();

private:
    int m_currency;
    CurrencyComboBox* m_currencyComboBox = nullptr;
    QDoubleSpinBox* m_exchangeRateSpinBox = nullptr;
    QLabel* m_exchangeRateUnitLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The quote's exchange rate after a currency change: the old one times the entered one, or
// nothing when the product is not a finite number above 0 (the quote then keeps its rate).
std::optional<double> changedExchangeRate(double oldRate, double enteredRate);

} // namespace QuoteModule
