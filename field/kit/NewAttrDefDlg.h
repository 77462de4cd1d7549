#pragma once

// Adds an optional free-text information field, named by the user, to an attribute list.

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace TqnSD {
class MsrAttrList;
}

namespace Kit {

class LineEdit;

class NewAttrDefDlg : public Dialog {
    Q_OBJECT
public:
    // list belongs to the caller and must outlive the dialog.
    NewAttrDefDlg(TqnSD::MsrAttrList& list, int maxNameLength, QWidget* parent = nullptr);

    // 1 when a field was appended, 0 when cancelled.
    int exec() override;

    // The refusal of a name another field has, as this dialog shows it: the field editor refuses
    // a rename in the same words.
    static void refuseNameInUse(QWidget* parent);

    QGroupBox* m_newAttrDefGroup = nullptr;
    QLabel* m_nameLabel = nullptr;
    LineEdit* m_nameEdit = nullptr;
    QLabel* m_nameWarnLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void on_nameEdit_textChanged(const QString& text);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    TqnSD::MsrAttrList& m_list;
};

} // namespace Kit
