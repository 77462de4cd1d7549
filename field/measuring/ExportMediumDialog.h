#pragma once
// Where a transfer's files go: a USB disk, a network share or a phone over Bluetooth. Offers
// the media that are possible, preselects the one used last and remembers the choice.

#include "kit/Dialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace FieldMeasuring {

inline constexpr char kExportMediumKey[] = "ExportMedium";

enum ExportMedium : int { kUsbMedium = 0, kNetworkMedium = 1, kBluetoothMedium = 2 };

class ExportMediumDialog : public Kit::Dialog {
    Q_OBJECT
public:
    // Without a usable network profile the network medium is not offered.
    ExportMediumDialog(QWidget* parent, bool networkAvailable);
    int exec() override;
    // The checked medium.
    int medium() const;

    QGroupBox* m_groupBox = nullptr;
    QRadioButton* m_usbRadio = nullptr;
    QRadioButton* m_networkRadio = nullptr;
    QRadioButton* m_bluetoothRadio = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void on_okButton_clicked();
};

} // namespace FieldMeasuring
