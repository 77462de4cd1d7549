#pragma once

// The settings dialog: a tree of page titles on the left, the selected page on the right, OK and
// Cancel. A page is filled when first shown, validated before the user leaves it and saved at OK
// only when it was filled and reports a change.

#include "workshop/core/frame/ModuleFrame.h"

#include <QtWidgets/QDialog>

#include <vector>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Workshop {

class AbstractSettingsPage;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Tree items keep their page's index under this role.
    static constexpr int kPageIndexRole = Qt::UserRole + 1;

    explicit SettingsDialog(QWidget* parent = nullptr);

    // A group: one tree item with the title, and one child per page when there are several.
    // Pages must be AbstractSettingsPage widgets; the dialog takes them as children.
    void addPages(const QString& title, const SettingsPageList& pages, bool select);

    QTreeWidget* tree() const { return m_tree; }
    QStackedWidget* pages() const { return m_pages; }
    bool isWarningVisible() const;
    // The item's text preceded by its parents' texts, joined by " - ".
    static QString itemPath(const QTreeWidgetItem* item);

public slots:
    void on_menuTreeWidget_itemSelectionChanged();
    void on_okButton_clicked();
    void setWarningVisible(bool visible);

private:
    // Empty when the shown page may be left; else shows the message and reselects it.
    bool shownPageAccepts();
    AbstractSettingsPage* pageAt(int index) const;

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_warning = nullptr;
    QTreeWidgetItem* m_shown = nullptr;
    std::vector<bool> m_loaded;
};

} // namespace Workshop
