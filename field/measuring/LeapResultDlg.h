#pragma once
// The verdict of a leap page on the four points just measured, and what to do next: measure
// again, create or connect, or leave.

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace FieldMeasuring {

class LeapResultDlg : public Kit::Dialog {
    Q_OBJECT
public:
    enum Result : int { Restart = 0, Action = 1, Cancel = 2, NoChoice = 3 };

    explicit LeapResultDlg(const QString& message, QWidget* parent = nullptr);

    // Every run starts as NoChoice, so that a dialog hidden by the points state (a remote
    // Undo) answers that, whatever an earlier run ended with.
    int exec() override;
    int resultCode() const { return m_result; }
    QString inputText() const;

    QGroupBox* groupBox = nullptr;
    QLabel* msgLabel = nullptr;
    QLabel* inputLabel = nullptr;
    Kit::LineEdit* lineEdit = nullptr;
    QPushButton* restartButton = nullptr;
    QPushButton* actionButton = nullptr;
    QPushButton* closeButton = nullptr;

private slots:
    void on_restartButton_clicked();
    void on_actionButton_clicked();
    void on_closeButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();

    int m_result = NoChoice;
};

} // namespace FieldMeasuring
