#pragma once
// The dialog that edits how many pieces of one slab record are available, reserved and sold.
// A record of one piece is edited with three choices; a record of several pieces (or none)
// with a count per status. The caller stores the result.

#include <QtWidgets/QDialog>

#include "workshop/slabs/db/SlabFields.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace SlabInventoryModule {

class EditSlabStatusDialog : public QDialog {
    Q_OBJECT
public:
    // An empty name hides the slab's row.
    EditSlabStatusDialog(const QString& slabName, const SlabStatusCounts& counts, QWidget* parent = nullptr);
    ~EditSlabStatusDialog() override;

    // What the page on show says: the three counts, or one piece in the checked status
    // (none when nothing is checked).
    SlabStatusCounts statusCounts() const;

    QStackedWidget* stackedWidget() const { return m_stack; }
    QRadioButton* radioButton(int status) const { return m_radio[status]; }
    QSpinBox* spinBox(int status) const { return m_spin[status]; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* oldValueLabel(int row) const { return m_old[row]; }
    QLabel* slabNameLabel() const { return m_nameLabel; }
    QPushButton* okButton() const { return m_ok; }

public slots:
    void showAdvanced();
    void updateTotal();
    void on_okButton_clicked();

private:
    QLabel* m_slabLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QStackedWidget* m_stack = nullptr;
    QRadioButton* m_radio[3] {};
    QSpinBox* m_spin[3] {};
    QLabel* m_total = nullptr;
    QLabel* m_old[4] {};
    QPushButton* m_ok = nullptr;
};

} // namespace SlabInventoryModule
