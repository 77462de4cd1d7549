#pragma once
// The open page's project and file operations: copy, rename and delete whole projects and single
// files on the device, and import measurement and project files from a USB disk or a share.
// They act only inside the two working folders "new" and "inTransfer"; new material always lands
// under "new". The questions and messages go through an interface so that every run can be
// answered without a screen.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldProjects {

class OperationDialogs {
public:
    enum Kind { Information = 1, Warning = 2, Critical = 3, Question = 4 };
    virtual ~OperationDialogs() = default;
    // A message box with the buttons given (one to four texts); the index of the button
    // pressed, -1 when the box was closed otherwise.
    virtual int box(Kind kind, const QString& title, const QString& text, const QStringList& buttons) = 0;
    // A text prompt opening with text; nothing when cancelled.
    virtual std::optional<QString> prompt(const QString& title, const QString& label, const QString& text) = 0;
};

// The touch message boxes and the text prompt over the given widget.
class TouchOperationDialogs : public OperationDialogs {
public:
    explicit TouchOperationDialogs(QWidget* parent)
        : m_parent(parent)
    {
    }
    int box(Kind kind, const QString& title, const QString& text, const QStringList& buttons) override;
    std::optional<QString> prompt(const QString& title, const QString& label, const QString& text) override;

private:
    QWidget* m_parent;
};

// Whether the caller should reload its project list.
enum class AfterOperation { Reload, NoReload };

class ProjectOperations {
public:
    explicit ProjectOperations(OperationDialogs& dialogs)
        : m_dialogs(dialogs)
    {
    }

    AfterOperation copyProjects(const QList<QDir>& folders);
    AfterOperation renameProjects(const QList<QDir>& folders);
    AfterOperation deleteProjects(const QList<QDir>& folders);
    AfterOperation copyFiles(const QStringList& paths);
    AfterOperation renameFiles(const QStringList& paths);
    AfterOperation deleteFiles(const QStringList& paths);
    // Imports the files, or with none the measurement files below the folders; the summary
    // closes every run.
    void import(const QList<QFileInfo>& files, const QList<QDir>& folders);

private:
    bool importMeasurement(const QFileInfo& file, bool& yesToAll, bool& noToAll);
    bool importProjectFile(const QFileInfo& file, int& imported);
    int critical(const QString& title, const QString& text, const QStringList& buttons = { QStringLiteral("Ok") });

    OperationDialogs& m_dialogs;
};

// Removes the folder through its parent once it holds no files (hidden ones not counted) and no
// folders; otherwise it stays, silently.
void removeFolderIfEmpty(const QDir& folder);
// The measurement files below folder: those of every subfolder first (deepest first), then the
// folder's own. Links to folders are not entered.
void collectMeasurementFiles(const QDir& folder, QList<QFileInfo>& files);
// The project's folder in "new", made with its parents when missing.
QDir newProjectFolder(const QString& project);
// The measurement as folder/<its name><extension>, written beside and renamed over an existing
// file; false for an empty or invalid name or a failed store.
bool writeImportedMeasurement(const QDir& folder, const QString& extension, const TqnSD::MsrDataModel& model);
// Whether folder is a real project folder directly inside "new" or "inTransfer".
bool isWorkingProjectFolder(const QDir& folder);

} // namespace FieldProjects
