#pragma once
// The modal import of projects and files from a measuring device on the network: the user picks a
// device found by discovery and connects, picks projects, whose files are then listed, and picks
// files to download. A 60 s watch offers to give up on a device that has gone silent.
//
// The FTP login (user and password, and the port) are settings of the module's group; none is
// built in. When none is stored, Connect asks for it, and stores it on request, the password in
// protected form only.

#include "workshop/measure/TqnRemoteNet.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace TracelonModule {

struct FtpLogin {
    QString user;
    QString password;
    bool remember = false;
};

// The import's settings in the module's group, the password made clear.
struct ImportSettings {
    TqnRemoteNet::Options options;
    QString user;
    QString password;
};
ImportSettings loadImportSettings();
// Stores the login; false when the password could not be protected (then none is stored).
bool storeFtpLogin(const QString& user, const QString& password);

class ImportDlg : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Default: a critical message box.
        std::function<void(QWidget* parent, const QString& title, const QString& text)> showError;
        // Yes or no; default: a warning box.
        std::function<bool(QWidget* parent, const QString& title, const QString& text)> askYesNo;
        // The login for the device; empty when cancelled. Default: a small dialog.
        std::function<std::optional<FtpLogin>(QWidget* parent, const QString& user)> askLogin;
        // Whether an existing local file is replaced; default: the remote client's question.
        std::function<ReplaceAnswer(const QString& file, const QString& folder)> askReplace;
        int watchIntervalMs = 60000;
    };

    ImportDlg(const QString& downloadFolder, QWidget* parent);
    ImportDlg(const QString& downloadFolder, Hooks hooks, QWidget* parent);
    ~ImportDlg() override;

    TqnRemoteNet* remote() const { return m_remote; }
    const QHash<QString, QString>& devices() const { return m_devices; }
    QTimer& watch() { return m_timer; }
    int total() const { return m_total; }
    int doneSteps() const { return m_done; }

    QListWidget* tracelonListWidget = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* refreshButton = nullptr;
    QGroupBox* tracelonGroup = nullptr;
    QGroupBox* projectGroup = nullptr;
    QListWidget* projectListWidget = nullptr;
    QPushButton* projectSelectAllButton = nullptr;
    QPushButton* projectSelectNoneButton = nullptr;
    QGroupBox* fileGroup = nullptr;
    QListWidget* fileListWidget = nullptr;
    QPushButton* fileSelectAllButton = nullptr;
    QPushButton* fileSelectNoneButton = nullptr;
    QProgressBar* statusProgress = nullptr;
    QPushButton* downloadButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* statusLabel = nullptr;

public slots:
    void on_connectButton_clicked();
    void on_refreshButton_clicked();
    void on_downloadButton_clicked();
    void on_tracelonListWidget_currentTextChanged(const QString& text);
    void on_tracelonListWidget_itemDoubleClicked(QListWidgetItem* item);
    void on_projectListWidget_itemSelectionChanged();
    void on_fileListWidget_itemSelectionChanged();
    void tracelonFound(const QString& name, const QString& address);
    void tracelonConnected(bool ok);
    void projectFound(const QString& name);
    void projectSynced();
    void fileFound(const QFileInfo& info);
    void fileDownloaded();
    void filesNotDownloaded(int count);
    void updateStatusMsg(const QString& text);
    void ftpTimeoutExceeded();

private:
    void buildForm();
    void resetLists();
    void resetAll();
    void busyProgress();
    // The bar still and empty, as when nothing runs.
    void idleProgress();
    // Counts one step; true when the operation is complete.
    bool progressStep();
    bool ensureLogin();

    Hooks m_hooks;
    TqnRemoteNet* m_remote = nullptr;
    QHash<QString, QString> m_devices;
    QTimer m_timer;
    int m_total = 0;
    int m_done = 0;
};

} // namespace TracelonModule
