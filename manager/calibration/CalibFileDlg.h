#pragma once
// The touch dialog that saves the calibration being edited as a file on the USB disk, or
// replaces it by one read from such a file. The disk and its mounting are the device host's;
// the dialog learns of them only from the notifier service.

#include "kit/Dialog.h"

#include <QtCore/QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class DevNotifier;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

// The extension of calibration files, appended to every name the dialog is given.
inline constexpr const char* kCalibFileExtension = ".tqn8Cal";

// Whether name can only name a file inside the folder it is joined to: not empty, no path
// separator, not "." or "..", no control character.
bool isPlainFileName(const QString& name);

class CalibFileDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // save: save calib, else replace it by what a file holds. Neither calib nor notifier is owned.
    CalibFileDlg(bool save, TqnSD::MsrCalib& calib, Tqn::Ipc::DevNotifier* notifier, QWidget* parent = nullptr);
    ~CalibFileDlg() override;

    bool isSaveMode() const { return m_save; }

    QGroupBox* mainGroup = nullptr;
    QListWidget* fileList = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* fileNameEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void mountingDisk();
    void mountFailed();
    void diskMounted(bool mounted);
    void on_fileList_itemSelectionChanged();
    void on_fileNameEdit_editingFinished();
    void on_okButton_clicked();

private:
    void setupUi();
    void showStatus(const char* text);
    // The disk's folder, or empty (with the status line shown) when no disk is mounted.
    QString mountedFolder();
    void saveTo(const QString& path);
    void loadFrom(const QString& path);

    bool m_save;
    TqnSD::MsrCalib& m_calib;
    Tqn::Ipc::DevNotifier* m_notifier;
};

} // namespace Manager
