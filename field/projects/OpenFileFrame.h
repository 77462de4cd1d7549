#pragma once
// The open page: on the left the device's projects (or the folders of a USB disk or a share),
// on the right the measurement files of the picked ones, with a preview of the selected file.
// Open hands the chosen measurement to the main window through the frame's handlers; the copy,
// rename, delete and import buttons are the page's file operations.

#include <QtCore/QAbstractListModel>
#include <QtCore/QDir>
#include <QtCore/QItemSelection>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QFrame>

#include "projects/DeviceAccess.h"

#include <functional>
#include <memory>
#include <vector>

class QFileInfo;
class QGroupBox;
class QListView;
class QPushButton;
class QTreeView;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldProjects {

class FileSystemModel;
class OperationDialogs;

class OpenFileFrame : public QFrame {
    Q_OBJECT
public:
    // The files of the picked folders in display order.
    class FileListModel : public QAbstractListModel {
    public:
        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant data(const QModelIndex& index, int role) const override;
        // Lists the measurement files directly in each folder (and outside local mode the
        // projects and drawings too), ordered by their shown names ignoring case.
        void setFolders(bool localMode, const QList<QDir>& folders);
        const std::vector<QString>& paths() const { return m_paths; }

    private:
        QString displayText(const QString& path) const;
        std::vector<QString> m_paths;
        bool m_localMode = true;
    };

    explicit OpenFileFrame(QWidget* parent = nullptr);
    ~OpenFileFrame() override;

    // Empty: the device's projects; otherwise the folder tree below the path.
    void setRootPath(const QString& path);
    // Local mode with the last used project and file selected again.
    void showLocal();
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    // The device whose calibration a measurement made of a drawing takes its serial number and
    // pens from; none: a measurement without them.
    void setDevice(DeviceAccess device) { m_device = std::move(device); }
    bool isLocalMode() const { return m_localMode; }
    FileSystemModel* folderModel() const { return m_folders; }
    FileListModel* fileListModel() const { return m_files.get(); }

    // What Open hands on: a loaded measurement (the handler takes it) and a door project's path.
    std::function<void(std::unique_ptr<TqnSD::MsrDataModel>)> openMeasurement;
    std::function<void(const QString& path)> openDoorProject;
    std::function<void()> cancel;

    QGroupBox* projectGroupBox = nullptr;
    QTreeView* folderTree = nullptr;
    QPushButton* projectCopyButton = nullptr;
    QPushButton* projectRenameButton = nullptr;
    QPushButton* projectDeleteButton = nullptr;
    QGroupBox* fileGroupBox = nullptr;
    QListView* fileList = nullptr;
    QPushButton* fileCopyButton = nullptr;
    QPushButton* fileRenameButton = nullptr;
    QPushButton* fileDeleteButton = nullptr;
    QGroupBox* groupBox = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void clearPreview();
    void setPreview(const QPixmap& preview);

public slots:
    void on_folderTree_clicked(const QModelIndex& index);
    void onFileSelectionChanged();
    void refreshFiles();
    void on_openButton_clicked();
    void on_cancelButton_clicked();
    void on_projectCopyButton_clicked();
    void on_projectRenameButton_clicked();
    void on_projectDeleteButton_clicked();
    void on_fileCopyButton_clicked();
    void on_fileRenameButton_clicked();
    void on_fileDeleteButton_clicked();
    void on_importButton_clicked();

public:
    // Local mode: the project list again, with the projects selected before selected again.
    void reloadProjects();
    // Where the operations ask and report; the touch boxes over this page unless a caller (a
    // test, a scripted run) sets its own. Not owned.
    void setOperationDialogs(OperationDialogs* dialogs) { m_dialogs = dialogs; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void updateButtons();
    void updatePreview();
    QStringList selectedFilePaths() const;
    template <class F> void runOperation(F operation);
    // A measurement of one layer "Dxf" whose contours are the drawing's connected chains; null
    // after telling why there is none.
    std::unique_ptr<TqnSD::MsrDataModel> measurementOfDrawing(const QFileInfo& file);

    FileSystemModel* m_folders = nullptr;
    std::unique_ptr<FileListModel> m_files;
    bool m_localMode = true;
    OperationDialogs* m_dialogs = nullptr;
    DeviceAccess m_device;
};

// The preview of a stored measurement or door project's measurement: its stored picture, else
// one rendered now, else a white 1 x 1; null when the file does not read.
QPixmap measurementFilePreview(const QString& path);

} // namespace FieldProjects
