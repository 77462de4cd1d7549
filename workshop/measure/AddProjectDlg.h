#pragma once

// Copies project folders from any folder of the computer into the device host's project folder:
// every folder of the chosen tree that holds measurement files or door jobs becomes one project
// folder of the same name, with those files, in the project folder's "new", where the field
// application keeps the projects it lists (and where the import from a device puts them). A
// window-modal progress dialog shows the count and can cancel; at the end the user is told what
// was copied where. The dialog itself is never shown, it only parents the others.
//
// The walk never follows a symbolic link to a folder (a loop would never end, and a link may
// lead anywhere), recognises the project folder and everything below it by its canonical path
// however it is reached, and never lets a later folder of the same name replace a file it copied
// earlier in the run. A file of the same name that the device holds already, in "new" or
// transferred in "inTransfer" (perhaps changed there since an earlier import), is replaced only
// when the user says so, file by file or for all, told which copy is newer; one that holds the
// same bytes needs no question and is left as it is. Yes puts the computer's copy into "new" and
// takes the device's transferred copy of that name away, so that the device lists one copy; No
// copies nothing. The end names the files replaced, those kept and those the device had already.

#include "workshop/measure/TqnRemoteNet.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QProgressDialog;

namespace TracelonModule {

class AddProjectDlg : public QDialog {
    Q_OBJECT
public:
    // A file of the computer that the device holds another copy of.
    struct ReplaceQuestion {
        QString file;
        QString project;
        // More files than this one are in the way, so that an answer for all is offered.
        bool several = false;
        // When each copy was last changed.
        QDateTime device;
        QDateTime computer;
    };
    // The question's text: the file, its project, which copy is newer, and whether to replace.
    static QString replaceQuestionText(const ReplaceQuestion& question);

    struct Hooks {
        // The chosen folder, empty when cancelled; default: a folder chooser.
        std::function<QString(QWidget* parent, const QString& title, const QString& start)> chooseFolder;
        // Tells the user; default: a critical message box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
        // Tells the user what was left out; default: a warning box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showWarning;
        // Tells the user what was copied; default: an information box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showInformation;
        // Whether the device's file of that name in the project is replaced by the computer's.
        // Default: a warning box with Yes and No, and Yes to All and No to All for several.
        std::function<ReplaceAnswer(QWidget* parent, const ReplaceQuestion& question)> askReplace;
    };

    AddProjectDlg(const QString& projectFolder, QWidget* parent);
    AddProjectDlg(const QString& projectFolder, Hooks hooks, QWidget* parent);
    ~AddProjectDlg() override;

    // The whole import; true when every step succeeded.
    virtual bool run();

    // The walk's steps, public for the tests.
    void countProjects(const QString& folder, int& projects, int& files);
    bool importFolder(const QString& folder);

    int copied() const { return m_copied; }
    // Where the projects are copied to: "new" in the project folder.
    QString targetFolder() const;
    // The project folders that received files in this run, in the order of the walk.
    const QStringList& importedProjects() const { return m_imported; }
    // Files a later folder of the same name would have replaced, as "folder/file".
    const QStringList& skipped() const { return m_skipped; }
    // Files of the target replaced by the computer's copy, those kept as they were, and those
    // the device holds with the same bytes already, as "folder/file".
    const QStringList& replaced() const { return m_replaced; }
    const QStringList& kept() const { return m_kept; }
    const QStringList& unchanged() const { return m_unchanged; }
    QProgressDialog* progress() const { return m_progress; }

public slots:
    void progCanceled();

private:
    bool isProjectFolder(const QString& folder) const;
    void fail(const QString& title, const QString& text);
    void tellCopied(const QString& chosen);
    // The device's copies of that file of the project: in "new" and in "inTransfer", each when
    // it is a file.
    QStringList deviceCopies(const QString& project, const QString& name) const;
    // Whether the computer's file is one of those the user is asked about: the device holds a
    // copy of its name whose bytes differ (its copy in "new" when there is one, else the
    // transferred one).
    bool isInTheWay(const QString& from, const QStringList& copies) const;
    bool mayReplace(const QString& from, const QStringList& copies, const QString& file, const QString& project);
    bool copyOver(const QString& from, const QString& to);

    QString m_projectFolder;
    QString m_projectCanonical;
    QStringList m_nameFilters;
    Hooks m_hooks;
    QProgressDialog* m_progress = nullptr;
    bool m_canceled = false;
    int m_copied = 0;
    QSet<QString> m_written; // target files made in this run
    QSet<QString> m_inTheWay; // computer's files asked about, found when the run counted its files
    int m_asked = 0;
    std::optional<bool> m_replaceAll; // the answer for all, once given
    QStringList m_skipped;
    QStringList m_replaced;
    QStringList m_kept;
    QStringList m_unchanged;
    QStringList m_imported;
};

} // namespace TracelonModule
