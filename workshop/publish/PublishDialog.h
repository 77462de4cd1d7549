#pragma once
// The window in which a selection of project files is published into a folder in one run:
// the outputs on offer per file type as a tree of check boxes, the target folder, the settings
// of the outputs that have any, and the run itself with its progress. Every choice is
// remembered for the next opening.

#include <array>
#include <functional>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/publish/Publisher.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QResizeEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace ExplorerModule {

class ExplorerDatabase;

// The pages of the publish settings dialog, in the dialog's order.
enum class PublishSettingsPage : int {
    MeasurementDxf,
    SketchDxf,
    SketchDxfMorvek,
    SketchDxfIntermac,
    NestingDxf,
    NestingDxfMorvek,
    MeasurementPdf,
};
inline constexpr int kPublishSettingsPageCount = 7;
using PublishSettingsPages = std::array<bool, kPublishSettingsPageCount>;

class PublishDialog : public QDialog {
    Q_OBJECT
public:
    // Everything the dialog asks the user or the desktop, replaceable for scripted use.
    struct Prompts {
        std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)> message;
        // A folder, or empty when the user cancelled.
        std::function<QString(QWidget* parent, const QString& title, const QString& start)> chooseFolder;
        // The publish settings dialog for the pages; runs modally.
        std::function<void(QWidget* parent, const PublishSettingsPages& pages)> runSettings;
        // What the Publisher asks during a run; null: message boxes over the dialog.
        PublishAsker* asker = nullptr;
        static Prompts standard();
    };

    enum class State { Idle, Running, Done };

    // The database is the explorer's and must outlive the dialog; it is only handed on.
    PublishDialog(ExplorerDatabase* database, std::vector<Workshop::ExplorerPath> files, QWidget* parent = nullptr);
    PublishDialog(ExplorerDatabase* database, std::vector<Workshop::ExplorerPath> files, Prompts prompts,
        QWidget* parent = nullptr);
    ~PublishDialog() override;

    // Without any output to offer, says so over the parent and returns 0 without showing.
    int exec() override;
    // During a run the run is stopped after its current output and the dialog stays.
    void reject() override;

    // The key of every row of the tree, groups included.
    const QSet<QString>& shownKeys() const { return m_shownKeys; }
    bool hasExportSettings() const;
    PublishSettingsPages settingsPages() const;
    // The keys of the checked options whose group is checked, in tree order.
    QStringList chosenKeys() const;
    QDir outputFolder() const { return m_outputFolder; }
    State state() const { return m_state; }

public slots:
    void onPublishClicked();
    void onOpenFolderClicked();
    void on_browseFolderButton_clicked();
    void on_treeWidget_itemChanged(QTreeWidgetItem* item, int column);
    void on_settingsButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void buildTree();
    void storeChoices(const QString& folder);
    void setRunning(bool running);
    void reportProgress(int fileIndex, int value);
    // The outputs of the last run that had nothing to write, a line each: the file, the
    // output and why.
    void showNotices(const std::vector<Publisher::Notice>& notices);
    // Sizes the list of those lines to them, up to half the dialog.
    void fitNoticeList();
    // The height that shows every line of the list without scrolling.
    int noticeLinesHeight() const;
    void message(QMessageBox::Icon icon, const QString& title, const QString& text);

    ExplorerDatabase* m_database;
    std::vector<Workshop::ExplorerPath> m_files;
    Prompts m_prompts;
    QSet<QString> m_shownKeys;
    QDir m_outputFolder;
    State m_state = State::Idle;
    // The run under way, so that "Stop" reaches it.
    Publisher* m_running = nullptr;

    QLabel* m_folderLabel = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QCheckBox* m_subFolderCheck = nullptr;
    QTreeWidget* m_tree = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_progressLabel = nullptr;
    QListWidget* m_noticeList = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QPushButton* m_publishButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace ExplorerModule
