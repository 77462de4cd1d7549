#pragma once
// The Setup page's pen editor: creates a pen or edits one in a working copy of the device's
// calibration (name, type, the preset it is based on, the minimum radius and, for IPT pens, the
// length and the IPT limits), hands it to the offset and length procedures and removes it. The
// opener stores the working calibration once the editor is accepted. The procedures hand the
// device the pen under test and store what they measured: the editor's Cancel gives the device
// back the calibration and the pen it had when the editor opened. OK with nothing changed
// leaves the device's calibration as it is, and a change over a calibration the arm cannot read
// is asked about first. Lengths are kept in millimetres and shown in the current unit.

#include "kit/Dialog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
class MsrPen;
} // namespace TqnSD

namespace Manager {

class EditUserPenDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // The five values of the form, in this order.
    enum Value : int { Offset = 0, Length, IptMaxError, IptMinSpread, IptMinSpread2, ValueCount };

    // services is not owned; penIndex -1 creates a pen.
    EditUserPenDlg(Tqn::Ipc::ServiceProxies* services, int penIndex, QWidget* parent = nullptr);
    ~EditUserPenDlg() override;

    bool isCreating() const { return m_penIndex < 0; }
    TqnSD::MsrCalib& workCalib() { return *m_work; }
    // After acceptance: whether the working calibration is to be stored, false when OK left
    // everything as the device had it.
    bool changesCalibration() const { return m_changes; }
    double value(Value v) const { return m_values[std::size_t(v)]; }
    // The type the combo shows.
    int selectedType() const;
    // The pen a new pen of the selected type starts from (with the preset's offset and, for IPT,
    // its length); not what the form shows.
    TqnSD::MsrPen templatePen() const;

    QGroupBox* editGroup = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QComboBox* typeCombo = nullptr;
    QLabel* basedOnLabel = nullptr;
    QComboBox* basedOnCombo = nullptr;
    QPushButton* calibrateOffsetButton = nullptr;
    QPushButton* calibrateLengthButton = nullptr;
    std::array<Kit::LineEdit*, ValueCount> valueEdits {};
    std::array<QLabel*, ValueCount> valueLabels {};
    std::array<QLabel*, ValueCount> unitLabels {};
    QCheckBox* enableCheck = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void updateButtons();
    void on_basedOnCombo_currentIndexChanged(int index);
    void on_typeCombo_currentIndexChanged(int index);
    void on_offsetEdit_editingFinished();
    void on_lengthEdit_editingFinished();
    void on_iptMaxErrorEdit_editingFinished();
    void on_iptMinSpreadEdit_editingFinished();
    void on_iptMinSpread2Edit_editingFinished();
    void on_calibrateOffsetButton_clicked();
    void on_calibrateLengthButton_clicked();
    void on_removeButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    // Cancel, Escape and a closed window alike leave the device as the editor found it.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Preset {
        int type = 0;
        std::array<double, ValueCount> values {};
    };

    void setupUi();
    void retranslateUi();
    void fillCombos();
    void showValue(Value v);
    void showAllValues();
    void finishEditing(Value v);
    void showIptRows(bool shown);
    void selectType(int type);
    // Runs a procedure on the edited pen, or on a template pen appended for it while creating;
    // the appended pen is removed again afterwards whatever the procedure did.
    template <class Run> void runOnPen(Run run);
    void restoreDevice();
    // Accepts the editor once the working calibration is as it is to be stored, unless the store
    // it asks for is declined: then the working calibration is as before (false).
    bool acceptWork(const TqnSD::MsrCalib& before);

    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<TqnSD::MsrCalib> m_work;
    // The device's calibration and pen when the editor opened, and what the procedures did to it
    // since: handed the pen under test, stored what they measured.
    std::unique_ptr<TqnSD::MsrCalib> m_deviceAtOpen;
    int32_t m_penAtOpen = 0;
    bool m_deviceHandedPen = false;
    bool m_deviceStored = false;
    bool m_changes = false;
    int m_penIndex;
    std::optional<Preset> m_preset;
    std::array<double, ValueCount> m_values {};
};

} // namespace Manager
