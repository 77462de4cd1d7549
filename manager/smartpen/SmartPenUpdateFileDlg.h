#pragma once
// Picks a smart pen firmware file (".hex", in any letter case) on the USB disk. The list
// follows the disk while the dialog is open; a file that cannot be read or is larger than the
// pen's firmware can be is refused with a message and the dialog stays open.

#include "kit/Dialog.h"

#include <QtCore/QByteArray>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Tqn::Ipc {
class DevNotifier;
}

namespace Manager {

class SmartPenUpdateFileDlg : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr qint64 kMaxFileBytes = 1000000;

    SmartPenUpdateFileDlg(QWidget* parent, Tqn::Ipc::DevNotifier* devNotifier);

    void refresh();
    // Answers whether any file was found.
    bool listHexFiles(const QString& folder);
    // The current entry's complete base name; empty without one.
    QString selectedName() const;
    // The current entry's file when it opens and is at most kMaxFileBytes long; else empty.
    QByteArray selectedFileBytes() const;

    QGroupBox* mainGroup;
    QLabel* usbLabel;
    QListWidget* fileList;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void currentItemChanged();
    void mountingDisk();
    void mountFailed();
    void diskMounted(bool mounted);
    void on_cancelButton_clicked();
    void on_okButton_clicked();

private:
    Tqn::Ipc::DevNotifier* m_devNotifier;
};

} // namespace Manager
