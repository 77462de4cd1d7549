#pragma once

// The strip above the drawing view that carries the survey's prompt, its
// buttons and the choice of how a point is measured. The survey mode fills it.

#include <QtWidgets/QFrame>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace FieldModes {

class SurveyPromptPanel : public QFrame {
    Q_OBJECT
public:
    explicit SurveyPromptPanel(QWidget* parent = nullptr);

    // An empty text hides the prompt button.
    void setPromptButtonText(const QString& text);
    // The label and the combo box go together.
    void showMeasureMethod(bool show);
    void setVisible(bool visible) override;

    QGroupBox* groupBox = nullptr;
    QLabel* promptLabel = nullptr;
    QWidget* detailsWidget = nullptr;
    QPushButton* detailsButton = nullptr;
    QPushButton* promptButton = nullptr;
    QPushButton* redoButton = nullptr;
    QLabel* measureMethodLabel = nullptr;
    QComboBox* measureMethodComboBox = nullptr;

signals:
    void promptButtonClicked();
    void redoButtonClicked();
    void detailsButtonClicked();
    void measureMethodChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldModes
