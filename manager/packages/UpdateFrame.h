#pragma once
// The Update page: the packages installed on the device and those in a folder of the USB disk;
// installs and removes them through the package manager after a summary that the user
// confirms, and asks for a restart when the package manager needs one. The log page shows
// what a check refused, the summary and what the transaction reported.

#include "packages/PackageListModel.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

class PackageManager;
class Rebooter;

class UpdateFrame : public QWidget {
    Q_OBJECT
public:
    UpdateFrame(
        std::unique_ptr<PackageManager> packages, std::unique_ptr<Rebooter> rebooter, QWidget* parent = nullptr);
    ~UpdateFrame() override;

    // Replaces the package manager and, when one is given, the restart.
    void setBackends(std::unique_ptr<PackageManager> packages, std::unique_ptr<Rebooter> rebooter);
    // Once, by the main window; the folder chooser of the USB disk comes with them.
    void setServices(Tqn::Ipc::ServiceProxies* services);
    void setConfirmMode(bool on);
    bool confirmMode() const { return m_confirm; }
    bool packagesChanged() const { return m_packagesChanged; }
    bool rebootRequired() const { return m_rebootRequired; }
    void writeSummary();
    // Asks for the restart when one is needed, else reports the page done.
    void finish();

    PackageListModel* installedModel() const { return m_installedModel; }
    PackageListModel* usbModel() const { return m_usbModel; }
    const UlvRpm::PackageList& transactionList() const { return m_transaction; }
    int pressCounter() const { return m_pressCounter; }

    // The package folder chosen on the USB disk; empty when none was chosen.
    std::function<QString()> chooseFolder;

    QGroupBox* programsGroup;
    QStackedWidget* mainStack;
    QWidget* tabPage;
    QWidget* logPage;
    QTabWidget* tabWidget;
    QWidget* installedTab;
    QWidget* usbTab;
    QTableView* installedView;
    QPushButton* installedNoneButton;
    QLabel* hiddenInstalledLabel;
    QPushButton* installedRemoveButton;
    QPushButton* installedCloseButton;
    QTableView* usbView;
    QPushButton* usbSourceButton;
    QPushButton* usbInstallButton;
    QPushButton* usbCloseButton;
    QPlainTextEdit* logEdit;
    QProgressBar* logProgressBar;
    QPushButton* logBackButton;
    QPushButton* logCloseButton;

signals:
    void done();

public slots:
    void diskMounted(bool mounted);
    void tabWidgetChanged();
    void installSelectionChanged();
    void on_installedNoneButton_clicked();
    void on_installedRemoveButton_clicked();
    void on_installedCloseButton_clicked();
    void usbSelectionChanged();
    void on_usbSourceButton_clicked();
    void on_usbInstallButton_clicked();
    void on_usbCloseButton_clicked();
    void on_logBackButton_clicked();
    void on_logCloseButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void log(const QString& line);
    void showLog();
    void emptyUsbList();
    void readInstalled();
    void runTransaction();

    std::unique_ptr<PackageManager> m_packages;
    std::unique_ptr<Rebooter> m_rebooter;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    PackageListModel* m_installedModel;
    PackageListModel* m_usbModel;
    UlvRpm::PackageList m_transaction;
    bool m_confirm = false;
    bool m_rebootRequired = false;
    bool m_packagesChanged = false;
    int m_pressCounter = 0;
};

} // namespace Manager
