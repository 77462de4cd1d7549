#pragma once
// The two panels that the insert commands show in the prompt area while the templater places
// something: the cutout panel (a base line with offset and flip, then moves along it) and the
// file panel (reference points, then move and rotate steps). The panels only show pages and
// keep their step values, in the current length unit on screen and in millimetres in the
// settings, written back when the panel goes; the commands connect the buttons.

#include <memory>

#include <QtWidgets/QFrame>

namespace Kit {
class LineEdit;
}
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace FieldCore {

struct InsertCutoutPanelForm {
    QGridLayout* gridLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* baselinePage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* baselinePromptLabel = nullptr;
    QPushButton* continueButton = nullptr;
    QLabel* offsetLabel = nullptr;
    Kit::LineEdit* offsetEdit = nullptr;
    QPushButton* flipButton = nullptr;
    QWidget* centerlinePage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* centerlinePromptLabel = nullptr;
    QPushButton* applyButton = nullptr;
    QLabel* moveLabel = nullptr;
    Kit::LineEdit* moveEdit = nullptr;
    QPushButton* moveLeftButton = nullptr;
    QPushButton* moveRightButton = nullptr;
};

class InsertCutoutPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kBaselinePage = 0;
    static constexpr int kCenterlinePage = 1;

    explicit InsertCutoutPanel(QWidget* parent = nullptr);
    ~InsertCutoutPanel() override;

    InsertCutoutPanelForm& form() { return *m_form; }
    // The fields' numbers in millimetres; 0 for a text that is no finite number.
    double offset() const;
    double move() const;
    // Writes both values to the settings now (the destructor does it too).
    void storeSettings() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    std::unique_ptr<InsertCutoutPanelForm> m_form;
};

struct InsertFilePanelForm {
    QGridLayout* gridLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* referencePointsPage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* referencePointsPromptLabel = nullptr;
    QPushButton* continueButton = nullptr;
    QWidget* movePage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* movePromptLabel = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* rotateButton = nullptr;
    Kit::LineEdit* moveEdit = nullptr;
    QPushButton* moveLeftButton = nullptr;
    QPushButton* moveRightButton = nullptr;
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;
    QWidget* rotatePage = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* rotatePromptLabel = nullptr;
    QPushButton* apply2Button = nullptr;
    QPushButton* moveButton = nullptr;
    Kit::LineEdit* angleEdit = nullptr;
    QLabel* angleSignLabel = nullptr;
    QPushButton* rotateCwButton = nullptr;
    QPushButton* rotateCcwButton = nullptr;
};

class InsertFilePanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kReferencePointsPage = 0;
    static constexpr int kMovePage = 1;
    static constexpr int kRotatePage = 2;

    explicit InsertFilePanel(QWidget* parent = nullptr);
    ~InsertFilePanel() override;

    InsertFilePanelForm& form() { return *m_form; }
    // The move step in millimetres and the angle step in degrees; 0 for a text that is no
    // finite number.
    double move() const;
    double angle() const;
    void storeSettings() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    std::unique_ptr<InsertFilePanelForm> m_form;
};

// A length typed in the current unit, in millimetres; 0 for a text that is no finite number
// (C locale, at most 1e7 in magnitude).
double typedLengthMm(const QString& text);
// A typed number; 0 for a text that is no finite number.
double typedNumberOrZero(const QString& text);

} // namespace FieldCore
