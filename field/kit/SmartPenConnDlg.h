#pragma once

// Runs while the link to a smart pen is being made; closes accepted once it is made, rejected
// when it fails, the adapter goes or the user cancels.

#include "kit/Dialog.h"

#include <QtCore/QPointer>

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {

class BlueTooth;

class SmartPenConnDlg : public Dialog {
    Q_OBJECT
public:
    // The owner connects the link's deviceMounted to btMounted and deviceConnected to
    // btConnected (connectLink does both).
    SmartPenConnDlg(BlueTooth* link, uint64_t address, const QString& deviceName, QWidget* parent = nullptr);
    void connectLink();

    int exec() override;

    QPointer<BlueTooth> m_link;
    uint64_t m_address = 0;
    QString m_deviceName;

    QGroupBox* m_smartPenConnGroup = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void on_cancelButton_clicked();
    void btMounted(bool mounted);
    void btConnected(bool connected);

private:
    bool m_failurePending = false;
};

} // namespace Kit
