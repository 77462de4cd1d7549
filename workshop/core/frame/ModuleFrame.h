#pragma once

// The page every workshop module shows in the main window, and the base of the modules that
// open and save files. The main window knows the modules only through these types.

#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>

#include <optional>

namespace Workshop {

// A settings page (an AbstractSettingsPage of the settings dialog) and its title.
using SettingsPageList = QList<QPair<QWidget*, QString>>;

class ModuleFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    virtual QIcon icon() const = 0;
    // The module becomes the current one.
    virtual void activate() { }
    // Before another module becomes current, an open-in request or closing; false keeps this one.
    [[nodiscard]] virtual bool deactivate() { return true; }
    // Once, when the main window closes.
    virtual void saveSettings() { }
    // The module's pages of the settings dialog, made with the dialog as parent.
    virtual SettingsPageList settingsPages(QWidget* parent)
    {
        Q_UNUSED(parent);
        return {};
    }

signals:
    // The text before the application name in the window title; empty leaves the name alone.
    void updateWindowTitle(const QString& text);
    void showHelp(const QString& page);
};

inline constexpr qsizetype kMaxRecentFiles = 10;

class FileModuleFrame : public ModuleFrame {
    Q_OBJECT
public:
    // Loads the recent-file list of the settings group (the module's fixed name).
    FileModuleFrame(const QString& settingsGroup, QWidget* parent);
    // Writes the recent-file list.
    ~FileModuleFrame() override;

    const QString& settingsGroup() const { return m_settingsGroup; }
    const QStringList& recentFiles() const { return m_recentFiles; }
    void setRecentFiles(const QStringList& files);
    void addRecentFile(const QString& path);

    // Takes over a file of a foreign kind as a new document; false when it failed (the module
    // has told the user).
    [[nodiscard]] virtual bool importFile(const ExplorerPath& path, const QByteArray& bytes) = 0;
    // Opens a file of the module's own kind; false when it failed.
    [[nodiscard]] virtual bool openFile(const ExplorerPath& path, const QByteArray& bytes) = 0;
    // Asked before anything replaces the module's document: a changed one is saved or given
    // up as the user answers; false keeps it, and nothing may replace it.
    [[nodiscard]] virtual bool maybeSave() { return true; }
    // The file the document was opened from, saved to or taken over from; a folder or
    // nothing while it has none.
    virtual ExplorerPath documentPath() const { return {}; }
    // The explorer renamed a file or folder (from, to): a document at it or below it takes the
    // new path and keeps its changes, so that its next save writes the new name.
    virtual void documentRenamed(const ExplorerPath& from, const ExplorerPath& to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
    }

signals:
    void fileSaved(const Workshop::ExplorerPath& path);
    void publish(const Workshop::ExplorerPath& path);

private:
    QString m_settingsGroup;
    QStringList m_recentFiles;
};

// The list rules, apart from the settings, for the frames and the tests.
// Moves an entry equal to the path (case ignored) to the front, or inserts the path there and
// keeps the first ten.
void addRecentFileTo(QStringList& list, const QString& path);
// Absolute paths of the legacy list turned into explorer paths where they lie below one of the
// root folders (case ignored, first root in order); others stay as they are.
QStringList convertLegacyRecentFiles(const QStringList& legacy, const QStringList& rootFolders);
// The list stored in a settings group; converts (and stores) a legacy list once.
QStringList loadRecentFiles(const QString& settingsGroup);
void saveRecentFiles(const QString& settingsGroup, const QStringList& list);
// The path once a file or folder (from, a folder closed by '/') is renamed (to): the file
// itself, or a path below the folder, moved with it; none when the rename leaves it alone.
std::optional<ExplorerPath> renamedPath(const ExplorerPath& path, const ExplorerPath& from, const ExplorerPath& to);

// The question a module asks before its changed document is given up or replaced, naming the
// document by its title (the file's base name, or "Untitled") without the mark of a change:
// with several modules holding documents, the user knows which one is meant.
QString saveChangesQuestion(const QString& documentTitle);

} // namespace Workshop
