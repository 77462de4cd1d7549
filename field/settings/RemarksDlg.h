#pragma once
// Fills in the project or the measurement information on a copy of its list and, on request,
// edits the list's template in place; the changed template may be stored as the device's
// template for projects or measurements. The caller takes the copy after an accepted dialog.

#include "kit/Dialog.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class UserFieldsFrame;
}
namespace TqnSD {
class MsrAttrDefList;
class MsrAttrList;
} // namespace TqnSD

namespace Field {

class RemarksDlg : public Kit::Dialog {
    Q_OBJECT
public:
    enum Mode : int { kValues = 0, kTemplate = 1 };

    RemarksDlg(bool isProjectInfo, bool canSaveDefault, QWidget* parent = nullptr);
    ~RemarksDlg() override;

    // Drops the copy held so far and edits a copy of list.
    void setAttrList(const TqnSD::MsrAttrList& list);
    // The copy being edited; null until a list was given.
    const TqnSD::MsrAttrList* attrList() const { return m_list.get(); }
    int mode() const { return m_mode; }

    // The form ("RemarksDlgClass").
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* remarksGroup = nullptr;
    QVBoxLayout* groupLayout = nullptr;
    Kit::UserFieldsFrame* userFields = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QPushButton* editTmplButton = nullptr;
    QCheckBox* saveTmplAsDefaultCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void attrDefChanged();
    void on_editTmplButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;
    // Writes the definitions over the template file of the current information configuration
    // (project or measurement); false when there is none or it was not written.
    virtual bool storeDefaultTemplate(const TqnSD::MsrAttrDefList& definitions);

private:
    void setupUi();
    void retranslateUi();
    void showValues();

    int m_mode = kValues;
    const bool m_isProjectInfo;
    const bool m_canSaveDefault;
    std::unique_ptr<TqnSD::MsrAttrList> m_list;
};

} // namespace Field
