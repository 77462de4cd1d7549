#pragma once
// The touch dialog that saves a measurement into the workshop program that started this one: it
// shows the workshop's project, asks for the file name, hands the measurement's bytes over,
// asks the workshop to store them under that name, and waits for its answer, asking before an
// existing file is replaced. The measurement changes only in its name, its modification time
// and its change state, and keeps those changes only when the workshop stored it.

#include "kit/Dialog.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class Host;
}

namespace TqnSD {
class MsrDataModel;
}

namespace FieldShell {

class SaveToHostDialog : public Kit::Dialog {
    Q_OBJECT
public:
    // How long the message page waits for the workshop's answer before it gives the entry back.
    static constexpr int kAnswerWaitMs = 30000;

    // Neither the host nor the measurement is owned; both outlive the dialog.
    SaveToHostDialog(QWidget* parent, const QString& title, Tqn::Ipc::Host* host, TqnSD::MsrDataModel* measurement);
    ~SaveToHostDialog() override;

    // The file name field without leading and trailing blanks.
    QString fileName() const;
    // True while the message page waits for the workshop.
    bool isWaiting() const;
    // The wait for the workshop's answer; a test may shorten it.
    QTimer* answerTimer() const;

    QGroupBox* groupBox = nullptr;
    QLabel* onlyContourWarningLabel = nullptr;
    QLabel* projectLabel = nullptr;
    QLineEdit* projectEdit = nullptr;
    QLabel* fileNameLabel = nullptr;
    Kit::LineEdit* fileNameEdit = nullptr;
    QWidget* dimensionWarningWidget = nullptr;
    QLabel* dimensionWarningIconLabel = nullptr;
    QLabel* dimensionWarningLabel = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* buttonsPage = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QWidget* messagePage = nullptr;
    QLabel* messageLabel = nullptr;

public slots:
    void on_okButton_clicked();
    void onSaveMeasurementResponse(bool fileExists, const QString& errorMessage);
    // Refused while the message page waits: the workshop may still store the measurement.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    void retranslateUi();
    void showEntry();
    void showWaiting();
    void answerTimedOut();
    void showError(const QString& text);
    void setWaitCursor(bool on);

    std::unique_ptr<Private> d;
};

} // namespace FieldShell
