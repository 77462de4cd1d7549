#pragma once
// The parameters of a price change of the whole library: a factor, the price fields and the
// part of the library (the whole of it, all active catalogs or one). The dialog only collects
// and checks them; the frame changes the prices.

#include "workshop/library/CatalogNameTable.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace LibraryModule {

class ChangePricesDialog : public QDialog {
    Q_OBJECT
public:
    ChangePricesDialog(
        const std::vector<CatalogRecord>& activeCatalogs, const QStringList& fieldLabels, QWidget* parent = nullptr);

    // The factor text as a number (0 when it is none).
    double factor() const;
    // 0 the whole library, -1 all active catalogs, otherwise a catalog id.
    int32_t catalogChoice() const { return m_catalogChoice; }
    const std::vector<bool>& selectedFields() const { return m_selected; }

    QLineEdit* factorEdit() const { return m_factorEdit; }
    QLabel* exampleLabel() const { return m_exampleLabel; }
    const std::vector<QRadioButton*>& catalogButtons() const { return m_catalogButtons; }
    const std::vector<QCheckBox*>& fieldBoxes() const { return m_fieldBoxes; }
    QPushButton* okButton() const { return m_okButton; }

public slots:
    void on_factorEdit_textChanged(const QString& text);
    void onCatalogToggled(bool checked);
    void onFieldToggled(bool checked);
    void on_okButton_clicked();

private:
    void refuse(const QString& text, QWidget* focus);

    QLineEdit* m_factorEdit;
    QLabel* m_exampleLabel;
    QPushButton* m_okButton;
    std::vector<QRadioButton*> m_catalogButtons;
    std::vector<int32_t> m_catalogValues;
    std::vector<QCheckBox*> m_fieldBoxes;
    std::vector<bool> m_selected;
    int32_t m_catalogChoice = 0;
};

} // namespace LibraryModule
