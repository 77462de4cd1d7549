#pragma once
// Editing one item of a quote: name, prices, profile length, area method, quantity and tax
// exemption, with the library's present prices beside the item's own and "Use this" to swap
// them. Prices are shown in the quote's currency and stored in the base currency; amounts are
// shown and typed as the program's language writes numbers.

#include <QtWidgets/QDialog>

#include <map>
#include <optional>
#include <vector>

#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteData.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace LibraryModule {
class LibraryDatabase;
}

namespace QuoteModule {

class EditQuoteItemDlg : public QDialog {
    Q_OBJECT
public:
    // A library entry the name can be picked from.
    struct LibraryName {
        QString name;
        Tqn::LibraryId id;
    };

    // names: the library items of the item's kind as the library returns them; prices: makes
    // the source the pricing of a newly picked name is looked up in, for that look-up alone
    // (may be empty). A library pricing without any price set means the item's own.
    EditQuoteItemDlg(const QuoteItem& item, double exchangeRate, int currency, const QuoteItem::Pricing& libraryPricing,
        std::vector<LibraryName> names = {}, PriceSourceFactory prices = {}, QWidget* parent = nullptr);

    // The names and ids of the library table of the kind (cutouts, profiles, materials) that
    // its filter admits, in the library's order; none for the other kinds or without a
    // library. An id whose packed form is not 20 bytes is the null id.
    static std::vector<LibraryName> collectLibraryNames(LibraryModule::LibraryDatabase* database, int32_t source);

    const QuoteItem& item() const { return m_item; }
    const QuoteItem::Pricing& libraryPricing() const { return m_libraryPricing; }

    QComboBox* nameComboBox() const { return m_nameComboBox; }
    QLineEdit* priceEdit() const { return m_priceEdit; }
    QLineEdit* libraryPriceEdit() const { return m_libraryPriceEdit; }
    QLabel* libraryPriceLabel() const { return m_libraryPriceLabel; }
    QPushButton* updatePriceButton() const { return m_updatePriceButton; }
    QLineEdit* lengthPriceEdit() const { return m_lengthPriceEdit; }
    QLineEdit* libraryLengthPriceEdit() const { return m_libraryLengthPriceEdit; }
    QLineEdit* lengthEdit() const { return m_lengthEdit; }
    QLineEdit* areaPriceEdit() const { return m_areaPriceEdit; }
    QLineEdit* libraryAreaPriceEdit() const { return m_libraryAreaPriceEdit; }
    QPushButton* updateAreaPriceButton() const { return m_updateAreaPriceButton; }
    QLineEdit* areaEdit() const { return m_areaEdit; }
    QSpinBox* quantitySpinBox() const { return m_quantitySpinBox; }
    QCheckBox* noTaxesCheckBox() const { return m_noTaxesCheckBox; }
    QLabel* totalEditLabel() const { return m_totalEditLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QWidget* libSpacerWidget(int index) const { return m_libSpacers[index - 1]; }

public slots:
    void nameChanged(const QString& text);
    void nameChanged(int index);
    void on_updatePriceButton_clicked();
    void on_updateLengthPriceButton_clicked();
    void on_updateAreaPriceButton_clicked();
    void on_changeAreaButton_clicked();
    void editingFinished();
    void updateValues();
    void updateValuesAndTotal();
    void updateTotal();
    void on_okButton_clicked();
    void fixLabelColumnWidth();

private:
    // What an amount edit was last given: the stored value and the text it was shown as.
    struct Shown {
        QString text;
        double value = 0.0;
    };

    void showItem();
    void setRowVisible(std::initializer_list<QWidget*> widgets, bool visible);
    // Shows the stored value's text in the edit and remembers both.
    void showAmount(QLineEdit* edit, double value, const QString& text);
    // The stored value of the edit's amount: the value it was given while its text is the one
    // shown, else the typed text converted; nothing for a text that is no number.
    std::optional<double> amountOf(QLineEdit* edit, AmountKind kind) const;
    void swapRow(QLineEdit* own, QLineEdit* library, QLabel* label, const QString& libraryText, const QString& oldText);

    QuoteItem m_item;
    double m_exchangeRate;
    int m_currency;
    QuoteItem::Pricing m_libraryPricing;
    PriceSourceFactory m_prices;
    // The program language's: amounts are shown and typed with it.
    char m_decimalSign;
    // The texts shown are rounded (two decimals of a price per foot or metre): a text nobody
    // changed keeps the value it came from, so that opening and accepting changes no price.
    std::map<const QLineEdit*, Shown> m_shown;

    QComboBox* m_nameComboBox = nullptr;
    QWidget* m_libSpacers[4] = {};
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_priceEdit = nullptr;
    QLabel* m_priceUnitLabel = nullptr;
    QLabel* m_libraryPriceLabel = nullptr;
    QLineEdit* m_libraryPriceEdit = nullptr;
    QLabel* m_libraryPriceUnitLabel = nullptr;
    QPushButton* m_updatePriceButton = nullptr;
    QLabel* m_lengthPriceLabel = nullptr;
    QLineEdit* m_lengthPriceEdit = nullptr;
    QLabel* m_lengthPriceUnitLabel = nullptr;
    QLabel* m_libraryLengthPriceLabel = nullptr;
    QLineEdit* m_libraryLengthPriceEdit = nullptr;
    QLabel* m_libraryLengthPriceUnitLabel = nullptr;
    QPushButton* m_updateLengthPriceButton = nullptr;
    QLabel* m_areaPriceLabel = nullptr;
    QLineEdit* m_areaPriceEdit = nullptr;
    QLabel* m_areaPriceUnitLabel = nullptr;
    QLabel* m_libraryAreaPriceLabel = nullptr;
    QLineEdit* m_libraryAreaPriceEdit = nullptr;
    QLabel* m_libraryAreaPriceUnitLabel = nullptr;
    QPushButton* m_updateAreaPriceButton = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLineEdit* m_lengthEdit = nullptr;
    QLabel* m_lengthUnitLabel = nullptr;
    QLabel* m_areaLabel = nullptr;
    QLineEdit* m_areaEdit = nullptr;
    QLabel* m_areaUnitLabel = nullptr;
    QPushButton* m_changeAreaButton = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QSpinBox* m_quantitySpinBox = nullptr;
    QLabel* m_totalEditLabel = nullptr;
    QLabel* m_totalUnitLabel = nullptr;
    QCheckBox* m_noTaxesCheckBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace QuoteModule
