#pragma once
// The calibration dialog's pen form: appends a new pen to a pen list, or rewrites every value of
// one of its pens, all in millimetres. The values last confirmed prefill the next new pen.

#include "kit/Dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace TqnSD {
class MsrPenList;
}

namespace Manager {

class NewPenDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // index -1 (or an empty list) makes a new pen; an index past the end edits the last pen.
    NewPenDlg(TqnSD::MsrPenList& pens, QWidget* parent, int index);
    ~NewPenDlg() override;

    bool isNewPen() const { return m_index < 0; }

    QGroupBox* penGroup = nullptr;
    Kit::LineEdit* nameEdit = nullptr;
    QComboBox* typeCombo = nullptr;
    Kit::LineEdit* minRadEdit = nullptr;
    Kit::LineEdit* horOffsetEdit = nullptr;
    Kit::LineEdit* verOffsetEdit = nullptr;
    Kit::LineEdit* diamEdit = nullptr;
    Kit::LineEdit* lengthEdit = nullptr;
    QCheckBox* sphericalCheck = nullptr;
    Kit::LineEdit* iptMaxErrorEdit = nullptr;
    Kit::LineEdit* iptMinSpreadEdit = nullptr;
    Kit::LineEdit* iptMinSpread2Edit = nullptr;
    QCheckBox* enabledCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_nameEdit_textChanged(const QString& text);
    void on_okButton_clicked();

private:
    void setupUi();
    void fillNew();
    void fillExisting();

    TqnSD::MsrPenList& m_pens;
    int m_index;
};

} // namespace Manager
