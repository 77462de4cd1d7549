#pragma once
// Choosing how the area of a material or slab item is measured (the pieces, their bounding
// boxes, the whole slab or a typed rectangle), and the calculator of the typed rectangle.

#include <QtWidgets/QDialog>

#include <utility>

#include "workshop/quote/model/QuoteData.h"

class QCheckBox;
class QCommandLinkButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace QuoteModule {

// The unit quote lengths are shown in: the foot when the display unit is the inch, else the
// metre; areas are shown in its square.
int quoteUnitIndex();

class EditMaterialAreaDialog : public QDialog {
    Q_OBJECT
public:
    EditMaterialAreaDialog(const QuoteItem& item, double exchangeRate, int currency, QWidget* parent = nullptr);

    const QuoteItem& item() const { return m_item; }

    QCommandLinkButton* button(int areaType) const;
    QCheckBox* setAsDefaultCheck() const { return m_setAsDefaultCheck; }

public slots:
    void setMode(int areaType);

private:
    void updateDescriptions();
    void setAreaDescription(QCommandLinkButton* button, double area, double price);

    QuoteItem m_item;
    double m_exchangeRate;
    int m_currency;
    QCommandLinkButton* m_buttons[4] = {};
    QCheckBox* m_setAsDefaultCheck = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

class CalculateCustomAreaDialog : public QDialog {
    Q_OBJECT
public:
    // The size in mm; the area price per mm² in the quote's currency.
    CalculateCustomAreaDialog(
        std::pair<double, double> size, double areaPrice, int currency, QWidget* parent = nullptr);

    // Length and width in mm; a text that is no number counts 0.
    std::pair<double, double> customSize() const;
    // The area in mm², or -1 when a side is no number or negative.
    double customArea() const;

    QLineEdit* lengthEdit() const { return m_lengthEdit; }
    QLineEdit* widthEdit() const { return m_widthEdit; }
    QLabel* areaValueLabel() const { return m_areaValueLabel; }
    QLabel* priceLabel() const { return m_priceLabel; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void updateAreaAndPrice();
    void on_okButton_clicked();

private:
    double m_areaPrice;
    // Lengths are shown and typed as the program's language writes numbers.
    char m_decimalSign;
    QLineEdit* m_lengthEdit = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLabel* m_areaValueLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace QuoteModule
