#pragma once

// Edits an information template file (".tqad") in a fields frame and saves it under its own
// name or, as a new template, under another name in the same folder. A locked template can
// only be saved under another name.

#include "kit/Dialog.h"

#include <memory>

class QGroupBox;
class QPushButton;

namespace TqnSD {
class MsrAttrList;
}

namespace Kit {

class UserFieldsFrame;

class UserFieldsDlg : public Dialog {
    Q_OBJECT
public:
    UserFieldsDlg(const QString& templatePath, QWidget* parent = nullptr);
    ~UserFieldsDlg() override;

    // Loads the template and runs the dialog: 1 when the template was saved, 0 otherwise
    // (also when it could not be read, after saying so).
    int exec() override;

    // Writes the definitions of the list being edited to path, replacing a file there only
    // once the new one is complete; says so and answers false when that failed.
    bool saveTemplate(const QString& path);

    // Whether name can name a template beside the edited one: no folder part, no "..", no
    // control characters.
    static bool isPlainName(const QString& name);

    const QString m_templatePath;
    // The base name chosen with Save As; empty after a plain Save.
    QString m_savedAsName;
    bool m_writeProtected = false;

    QGroupBox* m_userFieldsGroup = nullptr;
    UserFieldsFrame* m_userFields = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void on_saveButton_clicked();
    void on_saveAsButton_clicked();
    void on_cancelButton_clicked();

protected:
    // Asks for the name to save under, starting from name; false when the user gave up.
    virtual bool promptName(QString& name);

private:
    std::unique_ptr<TqnSD::MsrAttrList> m_attrList;
};

} // namespace Kit
