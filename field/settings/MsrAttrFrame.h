#pragma once
// The information panel of the project or of the measurement: it edits the values of one
// information list in place and, when allowed, the list's fields themselves ("Edit Template"),
// optionally storing the edited fields as the device's template of their kind. When the panel
// is left, project information is offered for saving into the project's information file and
// measurement information is written back into the measurement's list.

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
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

class MsrAttrFrame : public QWidget {
    Q_OBJECT
public:
    explicit MsrAttrFrame(QWidget* parent = nullptr);
    ~MsrAttrFrame() override;

    // Project information: the panel owns the list from now on. Its changed marks are cleared,
    // so that only edits made on the panel count as changes. Null shows nothing.
    void setProjectInfo(std::unique_ptr<TqnSD::MsrAttrList> list, bool allowSaveAsDefault);
    // Measurement information: the list stays the measurement's and must outlive the panel or
    // be replaced first. Null shows nothing.
    void setMeasurementInfo(TqnSD::MsrAttrList* list, bool allowSaveAsDefault);

    // The list shown; null when none was given.
    const TqnSD::MsrAttrList* attrList() const { return m_list; }
    bool isProjectInfo() const { return m_isProjectInfo; }
    bool allowSaveAsDefault() const { return m_allowSaveAsDefault; }
    bool isEditingTemplate() const { return m_editingTemplate; }

    // The form ("MsrAttrFrameClass").
    QVBoxLayout* verticalLayout = nullptr;
    Kit::UserFieldsFrame* userFields = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* editTmplButton = nullptr;
    QCheckBox* saveTmplAsDefaultCheck = nullptr;
    QPushButton* okTmplButton = nullptr;
    QPushButton* cancelTmplButton = nullptr;

public slots:
    void attrDefChanged();
    void on_editTmplButton_clicked();
    void on_okTmplButton_clicked();
    void on_cancelTmplButton_clicked();

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Writes the definitions over the current configuration's template of the panel's kind;
    // false when there is none or it was not written.
    virtual bool storeDefaultTemplate(const TqnSD::MsrAttrDefList& definitions);

private:
    void setupUi();
    void retranslateUi();
    void take(TqnSD::MsrAttrList* list, bool isProjectInfo, bool allowSaveAsDefault);
    // Back to viewing: the list shown again for its values and the menu area usable.
    void endTemplateEditing();
    void showViewingControls();
    void setMenuAreaEnabled(bool enabled);
    void commitProjectInfo();

    TqnSD::MsrAttrList* m_list = nullptr;
    std::unique_ptr<TqnSD::MsrAttrList> m_ownedList;
    bool m_isProjectInfo = true;
    bool m_allowSaveAsDefault = false;
    bool m_editingTemplate = false;
};

} // namespace Field
