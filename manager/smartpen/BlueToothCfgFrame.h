#pragma once
// The Bluetooth page: whether the USB dongle is present, the devices a search found, the
// devices paired from them, and the way to the SmartPen page for a paired smart pen. The
// search itself (BlueToothBrowser) only names what a search would deliver: nothing starts one.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QModelIndex;
class QPushButton;
class QTableWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

// Device kinds of the pens' Bluetooth list.
enum BtDeviceType : uint8_t { BtSmartpen = 0, BtLaser = 1 };
QString btDeviceTypeText(int type);

class BlueToothBrowser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void browseStart(bool started);
    void browseError();
    void browseAddDevice(const QString& name, uchar type, qulonglong address);
    void browseFinished();

public slots:
    void onStopBrowsing() { }
    void onStartBrowsing() { }
    void onBrowseDataReady(int) { }
    void onThreadQuit() { }
};

class BlueToothCfgFrame : public QWidget {
    Q_OBJECT
public:
    struct FoundDevice {
        QString name;
        uint8_t type = 0;
        uint64_t address = 0;
    };
    enum PairColumn : int { DeviceColumn = 0, TypeColumn = 1, PenColumn = 2 };

    explicit BlueToothCfgFrame(QWidget* parent = nullptr);
    ~BlueToothCfgFrame() override;

    // Once, by the main window.
    void setServices(Tqn::Ipc::ServiceProxies* services);
    // Run each time the page is shown.
    void activate();
    void updatePrompt();
    void updateButtons();
    // The current paired row is a smart pen of the device host's list.
    bool isSmartPenSelected();
    void resizeColumns();

    BlueToothBrowser* browser() const { return m_browser; }
    const std::vector<FoundDevice>& foundDevices() const { return m_found; }

    QGroupBox* btGroup;
    QListWidget* btBrowseList;
    QPushButton* btBrowseButton;
    QPushButton* btPairButton;
    QLabel* btPromptlabel;
    QTableWidget* btPairList;
    QPushButton* btUnpairButton;
    QPushButton* btConnectPenButton;
    QPushButton* updateSmartPenButton;
    QPushButton* closeButton;

signals:
    void showSmartPenPage();
    void done();
    void stopBrowsing();

public slots:
    void btDeviceMounted(bool mounted);
    void btBrowseStart(bool started);
    void btBrowseAddDevice(const QString& name, uchar type, qulonglong address);
    void btBrowseFinished();
    void btBrowseError();
    void btSelectionChanged(int row);
    void currentPairChanged(const QModelIndex& index);
    void nameChanged(const QString& newName);
    void on_btBrowseButton_clicked();
    void on_btPairButton_clicked();
    void on_btUnpairButton_clicked();
    void on_btConnectPenButton_clicked();
    void on_updateSmartPenButton_clicked();
    void on_closeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // The "Device" text of the current paired row; empty without one.
    QString selectedDevice() const;
    void noSelection();

    BlueToothBrowser* m_browser;
    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    std::vector<FoundDevice> m_found;
    bool m_browsing = false;
};

} // namespace Manager
