#pragma once
// Tool buttons with drop-down menus for the Draw module's tool bars: a group of tool actions
// behind one button, and the profile picker with the profiles used last.

#include <QtGui/QColor>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Profile.h"
#include "sketch/ProfileStyle.h"

class QAction;

namespace LibraryModule {
class LibraryDatabase;
}

namespace DrawingModule {

// Menus of 32 x 32 pixel icons.
class ToolButtonMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    ToolButtonMenuStyle();
    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
};

class MenuToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit MenuToolButton(QWidget* parent);
    ~MenuToolButton() override;

    // The first action becomes the current one and gives the button its icon.
    void addMenuAction(QAction* action);
    void addToolAction(QAction* action) { addMenuAction(action); }
    QAction* currentAction() const { return m_current; }
    QMenu& menu() { return m_menu; }
    QSize minimumSizeHint() const override;

public slots:
    void actionTriggered();
    void onClicked();

private:
    QMenu m_menu;
    std::unique_ptr<ToolButtonMenuStyle> m_style;
    QAction* m_current = nullptr;
};

class ProfileToolButton : public QToolButton {
    Q_OBJECT
public:
    struct MenuEntry {
        QAction* action = nullptr;
        Tqn::Profile profile;
        QColor color;
        Tqn::ProfileStyle style;
    };
    // What the library's item selection dialog gave: the library it browsed and the item.
    struct BrowseChoice {
        std::shared_ptr<LibraryModule::LibraryDatabase> database;
        Tqn::LibraryId id;
    };
    // Runs the selection dialog (parent, title); nothing when it was cancelled.
    using BrowseDialog = std::function<std::optional<BrowseChoice>(QWidget* parent, const QString& title)>;
    // Entry 0 ("Remove profile") and at most this many profiles.
    static constexpr size_t kMaxEntries = 6;

    // Reads the remembered profiles and fills them from the library module's database.
    explicit ProfileToolButton(QWidget* parent);
    // The same with a given library (none: the remembered entries stay unread).
    ProfileToolButton(QWidget* parent, LibraryModule::LibraryDatabase* database);
    ~ProfileToolButton() override;

    // Drops the profiles the library no longer has, refreshes the others and fills the list
    // up from the library; the setting is not written.
    void reload(LibraryModule::LibraryDatabase& database);
    void reloadProfiles(LibraryModule::LibraryDatabase& database) { reload(database); }
    // Puts the profile at the front without emitting anything.
    void selectProfile(LibraryModule::LibraryDatabase& database, const Tqn::LibraryId& id);

    const std::vector<MenuEntry>& entries() const { return m_entries; }
    QMenu& menu() { return m_menu; }
    QAction* browseAction() const { return m_browse; }
    // Puts another dialog in place of the library's (a test's); an empty one restores it.
    void setBrowseDialog(BrowseDialog dialog) { m_browseDialog = std::move(dialog); }
    QSize minimumSizeHint() const override;

signals:
    void profileSelected(const Tqn::Profile& profile, const QColor& color, const Tqn::ProfileStyle& style);

public slots:
    void actionTriggered();
    void browseActionTriggered();
    void onToggled(bool checked);

private:
    void build(LibraryModule::LibraryDatabase* database);
    void useEntry(MenuEntry entry);
    void decorate(MenuEntry& entry);
    void storeEntries() const;
    QAction* newEntryAction();

    QMenu m_menu;
    std::unique_ptr<ToolButtonMenuStyle> m_style;
    std::vector<MenuEntry> m_entries;
    QAction* m_browse = nullptr;
    BrowseDialog m_browseDialog;
};

} // namespace DrawingModule
