#pragma once
// Asks for the name of a new project and makes its folder under "new". Accepted means the folder
// exists; the name is then the last project, so the new-file page selects it.

#include "kit/Dialog.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;

namespace Kit {
class LineEdit;
}

namespace FieldProjects {

class NewProjectDlg : public Kit::Dialog {
    Q_OBJECT
public:
    explicit NewProjectDlg(QWidget* parent = nullptr);
    ~NewProjectDlg() override;

    // Opens the keyboard of the name field at once, then runs centred and modal.
    int exec() override;

    QGroupBox* groupBox = nullptr;
    QLabel* nameLabel = nullptr;
    Kit::LineEdit* nameEdit = nullptr;

public slots:
    // Return on the keyboard: refuses an empty name, one that is no file name and one that a
    // project already has ignoring case; otherwise makes the folder and accepts.
    void on_nameEdit_returnPressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void openKeyboard();
};

} // namespace FieldProjects
