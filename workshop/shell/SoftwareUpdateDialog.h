#pragma once

// What an update check found: an offer (Download, then Install) or a notice of a newer version
// that is not offered, with the maker's contact details and "Don't show again". A top-level
// window that stays on top and deletes itself when closed; its workers (the background check,
// the download) report only through posted events and are cancelled and joined when it goes or
// the program quits.

#include "workshop/shell/UpdateCheck.h"

#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <atomic>
#include <optional>
#include <thread>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Tqn {

class DownloadEvent : public QEvent {
public:
    explicit DownloadEvent(bool success);
    bool success;
};

class SoftwareUpdateDialog : public QDialog {
    Q_OBJECT
public:
    class UpdateEvent : public QEvent {
    public:
        explicit UpdateEvent(Workshop::UpdateInfo info);
        Workshop::UpdateInfo info;
    };

    // config: the server of downloads; the settings' by default. folder: where installers go;
    // "download" in the application's data folder by default.
    explicit SoftwareUpdateDialog(
        std::optional<Workshop::UpdateServerConfig> config = std::nullopt, const QString& folder = QString());
    ~SoftwareUpdateDialog() override;

    // The background check's worker: its result is posted here, or the dialog is deleted when
    // there is nothing to show.
    void startBackgroundCheck(const QString& serial, const QString& installedVersion);

    bool isDownloading() const { return m_downloadThread.joinable(); }
    const QString& targetFile() const { return m_target; }
    QString statusText() const;

public slots:
    void on_downloadButton_clicked();
    void on_installButton_clicked();
    void on_closeButton_clicked();
    // Cancels the workers and waits for them.
    void stopWorkers();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void takeUpdate(const Workshop::UpdateInfo& info);
    void takeDownload(bool success);
    void addContactRow(const Workshop::ContactEntry& entry);

    Workshop::UpdateServerConfig m_config;
    QString m_folder;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_newVersionLabel = nullptr;
    QWidget* m_contactWidget = nullptr;
    QGridLayout* m_contactLayout = nullptr;
    QCheckBox* m_notAgain = nullptr;
    QPushButton* m_installButton = nullptr;
    QPushButton* m_downloadButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QByteArray m_href;
    QByteArray m_md5;
    std::optional<QByteArray> m_sha256;
    QString m_target;
    std::atomic<bool> m_cancel { false };
    std::thread m_checkThread;
    std::thread m_downloadThread;
};

} // namespace Tqn

namespace Workshop {

// Starts a check of the configured server for the workshop product. Without a parent: in the
// background, silent unless there is something to show; returns the hidden dialog that waits
// for the result, or null when nothing is configured (no request is made). With a parent: under
// a wait dialog, ending in a message box or the update dialog (returned).
Tqn::SoftwareUpdateDialog* checkForUpdates(const QString& serial, QWidget* parent);
Tqn::SoftwareUpdateDialog* checkForUpdates(
    const UpdateServerConfig& config, const QString& serial, QWidget* parent, const QString& installedVersion);

} // namespace Workshop
