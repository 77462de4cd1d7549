#pragma once
// Opens when the arm reports a hit or a change of its inclination: the measurement may have
// moved against the arm, and the templater confirms before measuring on.

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace FieldMeasuring {

class MotionDetectionDialog : public Kit::Dialog {
    Q_OBJECT
public:
    enum Page : int { kHitPage = 0, kInclinationPage = 1 };

    explicit MotionDetectionDialog(QWidget* parent);

    QGroupBox* groupBox = nullptr;
    QLabel* iconLabel = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QPushButton* okButton = nullptr;
    QLabel* infoLabel = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    QLabel* m_hitLabel = nullptr;
    QLabel* m_inclinationLabel = nullptr;
};

} // namespace FieldMeasuring
