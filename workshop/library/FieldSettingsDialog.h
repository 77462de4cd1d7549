#pragma once
// "Manage fields": the field lists of all five item tables, one tab each, edited at once and
// written back on OK.

#include <QtWidgets/QDialog>

#include <array>

class QTabWidget;

namespace Tqn {
class FieldSettingsWidget;
}

namespace LibraryModule {

class LibraryDatabase;

class FieldSettingsDialog : public QDialog {
    Q_OBJECT
public:
    FieldSettingsDialog(LibraryDatabase& database, int tabIndex, QWidget* parent = nullptr);
    ~FieldSettingsDialog() override;

    QTabWidget* tabWidget() const { return m_tabs; }
    Tqn::FieldSettingsWidget* editor(int tab) const { return m_editors[static_cast<size_t>(tab)]; }

public slots:
    void on_okButton_clicked();

private:
    LibraryDatabase* m_database;
    QTabWidget* m_tabs;
    std::array<Tqn::FieldSettingsWidget*, 5> m_editors {};
};

} // namespace LibraryModule
