#pragma once

// The explorer's dialogs, through which every module opens, saves and chooses files and
// projects of the root folders. They read the lists from the roots' caches and write through
// them, so a file saved here is listed at once.

#include "sketch/Property.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QAbstractItemView;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace Tqn {
class FieldsWidget;
}

namespace ExplorerModule {

inline constexpr int kPreviewBoxSize = 160;

// The file lists of the explorer's page and of its dialogs: each name whole on one line, the
// first column (the names) as wide as they need, the last one taking the rest. A table or a
// tree view; its model gives the full name as the tool tip.
void setUpFileListView(QAbstractItemView* view);

// Project list, file list and preview over every root of ExplorerRoots::current().
class ExplorerBrowser : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Files, Projects };
    explicit ExplorerBrowser(Mode mode, QWidget* parent = nullptr);

    // Only files ending with one of these (case ignored); empty: every file.
    void setSuffixes(const QStringList& suffixes);
    // Selects the project of the path and, for a file path, the file.
    void selectPath(const Workshop::ExplorerPath& path);
    void setProjectFilter(const QString& filter);
    // Reads the lists again from the caches.
    void refresh();

    Workshop::ExplorerPath currentProject() const;
    Workshop::ExplorerPath currentFile() const;
    QListWidget* projectList() const { return m_projects; }
    QTreeWidget* fileList() const { return m_files; }
    QLabel* previewLabel() const { return m_preview; }
    QLineEdit* filterEdit() const { return m_filter; }

signals:
    void projectChanged(const Workshop::ExplorerPath& project);
    void fileChanged(const Workshop::ExplorerPath& file);
    void fileActivated(const Workshop::ExplorerPath& file);

private:
    void fillFiles();
    void fitListWidths();
    void showPreview();

    Mode m_mode;
    QStringList m_suffixes;
    QLineEdit* m_filter;
    QListWidget* m_projects;
    QTreeWidget* m_files;
    QLabel* m_preview;
};

// What a dialog asks the user, replaceable for scripted use and tests: a yes/no question
// (true for yes) and a warning.
struct DialogPrompts {
    std::function<bool(QWidget* parent, const QString& text)> ask;
    std::function<void(QWidget* parent, const QString& text)> warn;
    static DialogPrompts standard();
};

class OpenFileDialog : public QDialog {
    Q_OBJECT
public:
    OpenFileDialog(const QStringList& recent, const QString& type, const QString& title, QWidget* parent = nullptr);

    void setPreviewVisible(bool visible);
    Workshop::ExplorerPath selectedPath() const { return m_selected; }
    // The chosen file's bytes through its root's cache; empty when no root holds it.
    QByteArray selectedFileData() const;
    // The recent list without the entries whose file is gone.
    const QStringList& recentFiles() const { return m_recent; }
    ExplorerBrowser* browser() const { return m_browser; }
    QListWidget* recentList() const { return m_recentList; }

public slots:
    void accept() override;

private:
    ExplorerBrowser* m_browser;
    QListWidget* m_recentList;
    QGroupBox* m_previewBox;
    QStringList m_recent;
    Workshop::ExplorerPath m_selected;
};

class SaveFileDialog : public QDialog {
    Q_OBJECT
public:
    struct FileContents {
        QByteArray bytes;
        QImage thumbnail; // null for documents without a preview
        std::vector<QByteArray> slabIds; // 20-byte identities of the slabs the file uses
    };
    using ContentsFunction = std::function<FileContents(const std::vector<Tqn::Property>& properties)>;

    // mode 1: a module frame's document. path: the current document or project (empty: the
    // last project browsed).
    SaveFileDialog(int mode, ContentsFunction contents, const QString& type, const Workshop::ExplorerPath& path,
        const std::vector<Tqn::Property>& properties, const QString& title, QWidget* parent = nullptr);

    void setProperties(const std::vector<Tqn::Property>& properties);
    const std::vector<Tqn::Property>& properties() const { return m_properties; }
    // The file the document was last read from or written to and its bytes as they were
    // then (empty: none known). A save over that file once another program has written it
    // says so and offers to keep the other copy, where another file of the name is only
    // asked about replacing.
    void setOpenedFile(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    Workshop::ExplorerPath selectedPath() const { return m_selected; }
    // The path the contents function is asked for, while it runs.
    const Workshop::ExplorerPath& writingPath() const { return m_writing; }
    int mode() const { return m_mode; }
    void setPrompts(DialogPrompts prompts) { m_prompts = std::move(prompts); }
    QLineEdit* nameEdit() const { return m_name; }
    ExplorerBrowser* browser() const { return m_browser; }

    // What Save of a document that already has its file does, without showing the dialog: the
    // file the document was opened from or last saved to (setOpenedFile) is written again with
    // no question while it is as it was read or written. One that another program changed
    // meanwhile is asked about as accept asks; No declines, and the caller shows the dialog for
    // another name. Failed: the reason was shown over the dialog's parent, nothing written.
    enum class InPlace { Saved, Declined, Failed };
    [[nodiscard]] InPlace saveOverOpenedFile();

public slots:
    // Checks the name, asks before replacing, writes the file and accepts; stays open (with
    // the reason shown) when anything fails.
    void accept() override;

private:
    // Writes the document under the name in the project; asks before replacing another file of
    // the name (or, asking only when it changed elsewhere, the opened file). The reason of a
    // failure is shown over the given widget.
    InPlace writeTo(const Workshop::ExplorerPath& project, const QString& name, bool askPlainReplace, QWidget* over);

    int m_mode;
    ContentsFunction m_contents;
    QString m_type;
    std::vector<Tqn::Property> m_properties;
    ExplorerBrowser* m_browser;
    QLineEdit* m_name;
    Tqn::FieldsWidget* m_fields;
    DialogPrompts m_prompts;
    Workshop::ExplorerPath m_selected;
    Workshop::ExplorerPath m_writing;
    Workshop::ExplorerPath m_openedPath;
    QByteArray m_openedBytes;
};

class SelectFileDialog : public QDialog {
    Q_OBJECT
public:
    SelectFileDialog(
        QWidget* parent, const QString& title, const QStringList& types, const Workshop::ExplorerPath& start);

    Workshop::ExplorerPath selectedPath() const { return m_selected; }
    QByteArray selectedFileData() const;
    ExplorerBrowser* browser() const { return m_browser; }

public slots:
    void accept() override;

private:
    ExplorerBrowser* m_browser;
    Workshop::ExplorerPath m_selected;
};

class SelectProjectDialog : public QDialog {
    Q_OBJECT
public:
    SelectProjectDialog(const Workshop::ExplorerPath& start, QWidget* parent = nullptr);

    Workshop::ExplorerPath selectedPath() const { return m_selected; }
    void setPrompts(DialogPrompts prompts) { m_prompts = std::move(prompts); }
    ExplorerBrowser* browser() const { return m_browser; }

public slots:
    // Accepts only a project path (one that ends with "/").
    void accept() override;

private:
    ExplorerBrowser* m_browser;
    DialogPrompts m_prompts;
    Workshop::ExplorerPath m_selected;
};

// The text that refuses a name, or empty when the name can be a file's base name.
QString checkFileName(const QString& name);

} // namespace ExplorerModule
