#pragma once

// The explorer's page of the settings dialog: the root folders, added and removed only after
// the administrator password, and the fields each root defines for its projects and files
// (kept in the root's ".tqnfields", which its cache follows).

#include "workshop/core/settings/AbstractSettingsPage.h"
#include "workshop/explorer/PropertyFiles.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>

class QComboBox;
class QListWidget;
class QPushButton;

namespace Tqn {
class FieldSettingsWidget;
}

namespace ExplorerModule {

class ExplorerFrame;

// New fields (id kFirstUserFieldId, as the field editor hands them out) get ids above every
// id the list already holds, so a field's column never changes its meaning.
std::vector<Tqn::PropertyInfo> assignFieldIds(std::vector<Tqn::PropertyInfo> fields);
// The ".tqnfields" file of a root folder.
QString rootFieldsFile(const QString& rootFolder);

class ExplorerSettingsPage : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    ExplorerSettingsPage(ExplorerFrame* frame, QWidget* parent = nullptr);
    ~ExplorerSettingsPage() override;

    void load() override;
    bool isModified() const override;
    QString validate() override;
    // Writes the root folders and every root's changed fields, then reopens the caches.
    void save() override;

    QStringList rootFolders() const;
    QListWidget* rootList() const { return m_roots; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QComboBox* fieldRootCombo() const { return m_fieldRoot; }
    Tqn::FieldSettingsWidget* projectFieldsWidget() const { return m_projectFields; }
    Tqn::FieldSettingsWidget* fileFieldsWidget() const { return m_fileFields; }

public slots:
    // Both ask for the administrator password first.
    void on_addButton_clicked();
    void on_removeButton_clicked();

private:
    void showFieldsOf(const QString& root);
    void keepEditedFields();

    ExplorerFrame* m_frame;
    QStringList m_storedRoots;
    QListWidget* m_roots;
    QPushButton* m_add;
    QPushButton* m_remove;
    QComboBox* m_fieldRoot;
    Tqn::FieldSettingsWidget* m_projectFields = nullptr;
    Tqn::FieldSettingsWidget* m_fileFields = nullptr;
    QString m_shownRoot;
    std::map<QString, RootFields> m_loadedFields;
    std::map<QString, RootFields> m_editedFields;
};

} // namespace ExplorerModule
