#pragma once
// The two dialogs of the door module: the double door's type, astragal and split (the stored
// defaults for new double doors, or one opening's values), and the choice of the measuring pen.

#include "kit/Dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace TqnSD {
class MsrPenList;
class Opening;
} // namespace TqnSD

namespace FieldMeasuring {

// Double-door type codes, the item data of the type combo.
inline constexpr int kDoubleDoorLeft = 0;
inline constexpr int kDoubleDoorRight = 1;
inline constexpr int kDoubleDoorSymmetrical = 2;

class DoubleDoorSettingsDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // The opening is not owned and must outlive the dialog; null edits the stored defaults.
    explicit DoubleDoorSettingsDlg(QWidget* parent = nullptr, TqnSD::Opening* opening = nullptr);
    ~DoubleDoorSettingsDlg() override;

    // The three fields from the stored defaults.
    void loadSettings();
    // The three fields from the opening; IllegalStateException for no opening or one that is
    // not a double door.
    void loadOpening();
    // The three current values become the stored defaults.
    void saveSettings();
    // Tells the user what is wrong with the edits; false then.
    bool validate();

    int doubleType() const;
    // Millimetres; 0 for a text that is not a number.
    double astragal() const;
    double split() const;

    // Loads the opening (or the defaults), then runs as every touch dialog.
    int exec() override;

    QGroupBox* doubleDoorsettingsGroup = nullptr;
    QLabel* typeLabel = nullptr;
    QComboBox* typeCombo = nullptr;
    QLabel* astragalLabel = nullptr;
    Kit::LineEdit* astragalEdit = nullptr;
    QLabel* splitLabel = nullptr;
    Kit::LineEdit* splitEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_typeCombo_currentIndexChanged(int index);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void showValues(int type, double astragalMm, double splitMm);

    TqnSD::Opening* m_opening;
};

class DoorSettingsDialog : public Kit::Dialog {
    Q_OBJECT
public:
    // One pen item per pen of the list, the given index current.
    DoorSettingsDialog(const TqnSD::MsrPenList& pens, int current, QWidget* parent = nullptr);
    ~DoorSettingsDialog() override;

    QGroupBox* settingsGroupBox = nullptr;
    QLabel* penLabel = nullptr;
    QComboBox* penComboBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldMeasuring
