#pragma once
// The chooser of the quoting currency: every entry of the built-in currency table, sorted by
// code, each carrying its table index.

#include <QtWidgets/QComboBox>

class CurrencyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CurrencyComboBox(QWidget* parent = nullptr);

    // The table index of the selected entry; the currency count (38) when none is selected.
    int currentCurrency() const;
};
