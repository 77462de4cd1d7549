#pragma once

// The explorer's page in the main window, where users find, open, import and organise their
// projects: the root folders, the project list with its filter panel and search, the files of
// the chosen project, their details and preview, and the actions on them. It owns the caches of
// the roots for the program's run and carries the hand-overs to the other modules: open-in
// requests by suffix, a measurement edited in the field application and saved back.

#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerOperations.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace Tqn {
class FieldsWidget;
class FilterGroupBox;
class InfoConfig;
} // namespace Tqn

namespace TqnSD {
class MsrTubeCheckData;
}

namespace ExplorerModule {

class ExplorerRoots;
class FileListModel;
class ProjectListModel;

// What the new-measurement dialog asks. A tube check may come with its data prepared in the
// tube-check data dialog; without them it gets default ones.
struct NewMeasurementChoice {
    QString name;
    bool tubeCheck = false;
    std::shared_ptr<const TqnSD::MsrTubeCheckData> tubeCheckData;
};

class ExplorerFrame : public Workshop::FileModuleFrame {
    Q_OBJECT
public:
    struct Options {
        std::optional<QStringList> rootFolders; // none: the stored root folders
        ExplorerDatabase::Watching watching = ExplorerDatabase::Watching::On;
        QString cacheFolder; // empty: the user data location
        QString temporaryFolder; // empty: the system's; the open folder is made inside it
    };

    using PublishFunction = std::function<void(
        QWidget* parent, ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>& files)>;
    // A module's document: the file it is at and the module's title.
    struct OpenDocument {
        Workshop::ExplorerPath path;
        QString module;
    };
    using OpenDocumentsFunction = std::function<std::vector<OpenDocument>()>;

    // Everything the frame asks the user or the desktop, replaceable for scripted use.
    struct Hooks {
        DialogPrompts prompts;
        // A text, or none when the user cancelled.
        std::function<std::optional<QString>(
            QWidget* parent, const QString& title, const QString& label, const QString& text)>
            askText;
        std::function<QStringList(QWidget* parent)> chooseImportFiles;
        // projectFolder: the folder on disk of the project the measurement goes into (empty
        // when it cannot be named), where the tube check's master data are looked for first.
        std::function<std::optional<NewMeasurementChoice>(QWidget* parent, const QString& projectFolder)>
            chooseNewMeasurement;
        TrashFunction trash;
        std::function<bool(QWidget* parent)> askAdminPassword;
        std::function<QString(QWidget* parent)> chooseRootFolder;
        std::function<void(QWidget* parent, const QString& imageFile)> showImage;
        // The settings dialog, offered by the page shown while there is no root; none: the
        // page only says where to find it.
        std::function<void(QWidget* parent)> openSettings;
        // Publishes files of one root (the publish dialog, which the explorer does not link);
        // none: nothing is published and the Publish action stays hidden.
        PublishFunction publish;
        static Hooks standard();
    };

    explicit ExplorerFrame(QWidget* parent = nullptr);
    ExplorerFrame(Options options, Hooks hooks, QWidget* parent = nullptr);
    ~ExplorerFrame() override;

    QIcon icon() const override;
    void activate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;
    // The explorer opens no documents of its own.
    bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;
    bool openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;

    ExplorerRoots& roots() const { return *m_roots; }
    // The root folders change (the settings page): the caches are opened again.
    void reloadRoots(const QStringList& folders);
    const Hooks& hooks() const { return m_hooks; }

    // The current root, project and file.
    ExplorerDatabase* currentDatabase() const;
    void setCurrentRoot(int index);
    Workshop::ExplorerPath currentProject() const;
    Workshop::ExplorerPath currentFile() const;
    // Chooses the root, project and file of the path; false when the lists do not hold it.
    bool selectPath(const Workshop::ExplorerPath& path);
    void setSearchText(const QString& text);

    // The Draw module's icon, handed to the field application with an edit.
    void setDrawIcon(const QIcon& icon) { m_drawIcon = icon; }
    // Where files opened with the desktop's programs are copied to.
    QString openFolder() const;

    // The two services the slab stock asks of the explorer: the stored properties of the file
    // at a path, and how many files of every root use a slab.
    std::function<std::vector<Tqn::Property>(const Workshop::ExplorerPath&)> filePropertiesCallback() const;
    std::function<int(const QByteArray&)> slabUseCountCallback() const;
    // The files that use each of several slabs, asked together.
    std::function<std::map<QByteArray, std::vector<Workshop::ExplorerPath>>(const std::vector<QByteArray>&)>
    slabUsersCallback() const;
    std::function<std::vector<QByteArray>(const Workshop::ExplorerPath&)> slabsOfFileCallback() const;

    // The actions with their input given.
    OperationResult newProject(const QString& name);
    // Creates the empty measurement in the current project and offers it for editing.
    OperationResult newMeasurement(const NewMeasurementChoice& choice);
    OperationResult renameCurrent(const QString& newName);
    OperationResult deleteCurrent();
    std::vector<OperationResult> importFiles(const QStringList& files);
    // The current file where its suffix sends it: a module, the image viewer or the desktop.
    void openCurrent();
    // A file the program was given by the desktop (an absolute path): a measurement, drawing,
    // DXF, nesting or quote goes to its module as openCurrent sends it, by its explorer path
    // when it lies in a root folder (and is selected there), else by its own path; a file that
    // is missing, unreadable or of another kind is refused with a message.
    void openHandedFile(const QString& file);
    // The details pane's project fields written to the project's ".tqnprops".
    bool saveProjectFields();

    QComboBox* rootCombo() const { return m_rootCombo; }
    QLineEdit* searchEdit() const { return m_search; }
    Tqn::FilterGroupBox* filterPanel() const { return m_filter; }
    QTableView* projectView() const { return m_projectView; }
    QTableView* fileView() const { return m_fileView; }
    ProjectListModel* projectModel() const { return m_projectModel.get(); }
    FileListModel* fileModel() const { return m_fileModel.get(); }
    Tqn::FieldsWidget* detailsWidget() const { return m_details; }
    QLabel* previewLabel() const { return m_preview; }
    QAction* publishAction() const { return m_actionPublish; }
    // The publish hook given after the frame was made (the program's start-up); the Publish
    // action is shown exactly while there is one.
    void setPublishFunction(PublishFunction publish);
    // The modules' documents, which Rename and Delete name before they touch the file or the
    // folder that holds it.
    void setOpenDocumentsFunction(OpenDocumentsFunction documents) { m_openDocuments = std::move(documents); }
    // The selected files of the file list, for the Publish action.
    std::vector<Workshop::ExplorerPath> selectedFiles() const;
    // In place of the lists while there is no root: how to add one.
    bool showsNoRootsText() const;
    QLabel* noRootsText() const { return m_noRootsText; }
    // Over the project list while the current root holds no project.
    bool showsNoProjectsHint() const;
    // Above the lists while the current root folder cannot be reached (a share unplugged, the
    // folder renamed away): the lists show it as it was last seen until it is back.
    bool showsLostRoot() const;
    QLabel* lostRootText() const { return m_lostRootText; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void openInDraw(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void openInNest(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    void openInQuote(const Workshop::ExplorerPath& path, const QByteArray& bytes);
    // A measurement to edit in the field application: its path and bytes, the project's
    // properties, the report information, the Draw module's icon and the parent of the dialog.
    void editMeasurement(const Workshop::ExplorerPath& path, const QByteArray& bytes,
        const std::vector<Tqn::Property>& projectProperties, std::shared_ptr<const Tqn::InfoConfig> infoConfig,
        const QIcon& drawIcon, QWidget* parent);
    // true: the file exists and was not overwritten; the text is an error, empty on success.
    void saveMeasurementResponse(bool fileExists, const QString& error);
    // A file or project folder was renamed (a folder's paths closed by '/'): what the modules
    // hold there follows it.
    void renamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to);

public slots:
    void onFileSaved(const Workshop::ExplorerPath& path);
    // Another module asks to publish one of its files: the root that holds it publishes it.
    void onPublish(const Workshop::ExplorerPath& path);
    // The field application saves a measurement: the path text in the variant, the bytes, and
    // whether an existing file may be replaced. Answered through saveMeasurementResponse.
    void onSaveMeasurement(const QVariant& path, const QByteArray& bytes, bool overwrite);
    void onOpenInDrawModule(const QVariant& path);
    void showSlabProjects(const Tqn::LibraryId& slab);

    void on_actionNewProject_triggered();
    void on_actionNewMeasurement_triggered();
    void on_actionRename_triggered();
    void on_actionDelete_triggered();
    void on_actionImport_triggered();
    void on_actionOpen_triggered();
    void on_actionOpenWithDesktop_triggered();
    void on_actionPublish_triggered();

private:
    // Says once what the caches' scans found of stopped saves.
    void tellStoppedSaves();
    void buildWidgets();
    QWidget* buildNoRootsPage();
    void updateNoProjectsHint();
    void updateLostRoot();
    void fillRootCombo();
    void rebuildLists();
    void reloadLists();
    void sortProjects(int column, Qt::SortOrder order);
    void onProjectChanged();
    void onFileChanged();
    void showDetails();
    void fitPreview();
    void report(const OperationResult& result);
    void openWithDesktop(const Workshop::ExplorerPath& path);
    // Hands a drawing, nesting or quote read from path to its module.
    void openInModule(OpenTarget target, const Workshop::ExplorerPath& path, const QByteArray& bytes);
    QWidget* dialogParent();
    // The question before Rename (or Delete) touches the modules' documents at the path or
    // below it; empty when it touches none.
    QString openDocumentsQuestion(const Workshop::ExplorerPath& path, bool rename) const;

    Options m_options;
    Hooks m_hooks;
    OpenDocumentsFunction m_openDocuments;
    std::unique_ptr<ExplorerRoots> m_roots;
    QString m_openFolder;
    QIcon m_drawIcon;
    // The project folder of the measurement last handed out for editing: what the field
    // application saves back must land there.
    Workshop::ExplorerPath m_editFolder;

    QComboBox* m_rootCombo = nullptr;
    QLineEdit* m_search = nullptr;
    Tqn::FilterGroupBox* m_filter = nullptr;
    QTableView* m_projectView = nullptr;
    QTableView* m_fileView = nullptr;
    Tqn::FieldsWidget* m_details = nullptr;
    QPushButton* m_saveFields = nullptr;
    QLabel* m_preview = nullptr;
    // The selected file's picture as stored; the label shows it fitted to its size.
    QImage m_previewImage;
    QAction* m_actionPublish = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_noRootsText = nullptr;
    QLabel* m_noProjectsHint = nullptr;
    QLabel* m_lostRootText = nullptr;
    // The actions that need a root.
    std::vector<QAction*> m_rootActions;
    std::unique_ptr<ProjectListModel> m_projectModel;
    std::unique_ptr<FileListModel> m_fileModel;
    int m_currentRoot = -1;
    // The project and file the user chose last, selected again by a reload that finds them
    // after the lists lost them.
    Workshop::ExplorerPath m_lastProject;
    Workshop::ExplorerPath m_lastFile;
};

} // namespace ExplorerModule
