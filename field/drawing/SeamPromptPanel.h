#pragma once
// The panel the seam command shows in the prompt area while it runs: one page for the
// command's prompt, one asking for the seam direction and the gap width with the Done button.
// Lengths are typed and shown in the current length unit and handed over in millimetres.

#include <memory>

#include <QtWidgets/QFrame>

namespace Kit {
class LineEdit;
}
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace FieldDrawing {

// The panel's widgets; the seam command writes its prompts into promptLabel and switches the
// pages of stackedWidget.
struct SeamPromptPanelForm {
    QHBoxLayout* horizontalLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* promptPage = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* promptLabel = nullptr;
    QWidget* offsetPage = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* offsetTextLabel = nullptr;
    QLabel* directionLabel = nullptr;
    QComboBox* offsetDirectionCombo = nullptr;
    QLabel* offsetLabel = nullptr;
    Kit::LineEdit* offsetEdit = nullptr;
    QLabel* offsetUnitLabel = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QPushButton* doneButton = nullptr;
};

class SeamPromptPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kPromptPage = 0;
    static constexpr int kOffsetPage = 1;

    explicit SeamPromptPanel(QWidget* parent = nullptr);
    ~SeamPromptPanel() override;

    // Shows the offset page with "None" selected and the width in the current unit.
    void setOffset(double mm);
    // The typed width in millimetres; 0 for a text that is no finite number.
    double offset() const;
    // The selected seam direction (SeamDirection).
    int direction() const;

    SeamPromptPanelForm& form() { return *m_form; }

signals:
    void doneClicked();
    void offsetChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fillDirections();

    std::unique_ptr<SeamPromptPanelForm> m_form;
};

} // namespace FieldDrawing
