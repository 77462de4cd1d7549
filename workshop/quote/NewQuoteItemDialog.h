#pragma once
// The dialog that adds a hand-typed line (delivery, installation, a sink bought in) to a quote;
// a name picked from the offered items fills the rest and keeps the library entry's id, so the
// price check can tell when the library's price changes. The price is asked in the quote's
// currency, as the edit dialog asks it, with the currency named beside the price and the
// total, and typed as the program's language writes numbers.
//
// Also the one way the quote dialogs and pages show a message box, so that tests can answer
// them by table.

#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <optional>
#include <vector>

#include "workshop/quote/model/QuoteData.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace QuoteModule {

// Runs a prepared message box and answers the button pressed.
using MessageExec = std::function<int(QMessageBox&)>;
// An empty hook restores QMessageBox::exec.
void setMessageExec(MessageExec exec);
// A message box with one OK button (the usual input error of the quote dialogs).
int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok);

class NewQuoteItemDlg : public QDialog {
    Q_OBJECT
public:
    // The offered items are read by position and must outlive the dialog. Their prices, in
    // the base currency, are shown at the quote's exchange rate in its currency.
    NewQuoteItemDlg(
        const std::vector<QuoteItem>& offered, double exchangeRate, int32_t currency, QWidget* parent = nullptr);
    // At rate 1 in the workshop's currency.
    explicit NewQuoteItemDlg(const std::vector<QuoteItem>& offered, QWidget* parent = nullptr);

    int run();
    const QuoteItem& item() const { return m_item; }

    QComboBox* nameCombo() const { return m_nameCombo; }
    QLineEdit* typeEdit() const { return m_typeEdit; }
    QLineEdit* priceEdit() const { return m_priceEdit; }
    QSpinBox* quantitySpinBox() const { return m_quantitySpinBox; }
    QLabel* totalEditLabel() const { return m_totalEditLabel; }
    QLabel* unitPriceLabel() const { return m_unitPriceLabel; }
    QCheckBox* noTaxesCheckBox() const { return m_noTaxesCheckBox; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void on_nameCombo_currentIndexChanged(int index);
    void on_nameCombo_editTextChanged(const QString& text);
    void on_priceEdit_editingFinished();
    void setTotalPrice();
    void on_okButton_clicked();

private:
    // The stored price of the text in the price field: the offered price while its text is
    // the one shown for it, else the typed number at the rate.
    std::optional<double> typedPrice() const;
    void showPrice(double stored);

    const std::vector<QuoteItem>& m_offered;
    QuoteItem m_item;
    double m_exchangeRate;
    QString m_currencyCode;
    char m_decimalSign;
    QString m_shownPriceText;
    double m_shownPrice = 0.0;
    QComboBox* m_nameCombo = nullptr;
    QLineEdit* m_typeEdit = nullptr;
    QLineEdit* m_priceEdit = nullptr;
    QLabel* m_unitPriceLabel = nullptr;
    QSpinBox* m_quantitySpinBox = nullptr;
    QLabel* m_totalEditLabel = nullptr;
    QCheckBox* m_noTaxesCheckBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace QuoteModule
