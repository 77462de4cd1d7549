#pragma once
// The on-screen remote control: five buttons over the top-left corner of the drawing view while
// a standard measurement runs, and the keys of a presentation clicker (B, Page Up, Page Down).
// It decides nothing itself: every button and key goes to the measuring controller, which
// treats it as it treats the arm's remote.

#include <QtWidgets/QWidget>

class QGroupBox;
class QPushButton;

namespace FieldMeasuring {
class ExternalDevicesController;
}

namespace FieldShell {

inline constexpr char kShowOnScreenRemoteKey[] = "ShowOnScreenRemote";

class RemoteCtrlDlg : public QWidget {
    Q_OBJECT
public:
    explicit RemoteCtrlDlg(QWidget* parent = nullptr);

    // None outside measuring; not owned.
    void setController(FieldMeasuring::ExternalDevicesController* controller) { m_controller = controller; }
    FieldMeasuring::ExternalDevicesController* controller() const { return m_controller; }

    QGroupBox* remoteGroup = nullptr;
    QPushButton* msrButton = nullptr;
    QPushButton* newContourButton = nullptr;
    QPushButton* newLayerButton = nullptr;
    QPushButton* delPointButton = nullptr;
    QPushButton* delContourButton = nullptr;

public slots:
    void on_msrButton_clicked();
    void on_newContourButton_clicked();
    void on_newLayerButton_clicked();
    void on_delPointButton_clicked();
    void on_delContourButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void simulate(int key);

    FieldMeasuring::ExternalDevicesController* m_controller = nullptr;
};

} // namespace FieldShell
