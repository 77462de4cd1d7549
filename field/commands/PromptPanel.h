#pragma once
// The strip under the drawing view through which the running command talks to the templater: a
// message line and a command line of up to two push buttons, two check boxes and two labelled
// value fields. It holds no command logic: typed access to its items, six signals for what the
// templater does with them, and a saved state that gives a suspended command its prompt back.

#include <QtGui/QPalette>
#include <QtWidgets/QFrame>

#include <memory>

#include "commands/PromptSink.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class LineEdit;
}

namespace FieldCommands {

struct PromptPanelForm {
    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* promptLabel = nullptr;
    QFrame* cmdPanel = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QPushButton* pushButton = nullptr;
    QPushButton* pushButton2 = nullptr;
    QCheckBox* checkBox = nullptr;
    QCheckBox* checkBox2 = nullptr;
    QLabel* cmdPromptLabel = nullptr;
    Kit::LineEdit* valueEdit = nullptr;
    QLabel* unitsLabel = nullptr;
    QLabel* cmdPromptLabel2 = nullptr;
    Kit::LineEdit* valueEdit2 = nullptr;
    QLabel* unitsLabel2 = nullptr;
};

class PromptPanel : public QFrame, public PromptSink {
    Q_OBJECT
public:
    explicit PromptPanel(QWidget* parent = nullptr);
    ~PromptPanel() override;

    PromptPanelForm& form() { return *m_form; }

    // The widget of an item flag; Ulv::IllegalArgumentException "PromptPanel::itemToWidget" for
    // any other value.
    QWidget* itemToWidget(int32_t item) const;
    // Value field 0 or 1; Ulv::IllegalArgumentException "PromptPanel::getCmdEdit" otherwise.
    Kit::LineEdit* getCmdEdit(int32_t index) const;
    // The flag of value field 0 or 1 (4 or 256); fails as getCmdEdit.
    static int32_t cmdEditItem(int32_t index);

    void setCmdPrompt(const QString& text);
    void setIntValue(int32_t value);
    // Value field 0 read as a base-10 integer; 0 for text that is none.
    int32_t intValue() const;
    void setTwoDecimalValue(double value);
    void setTextInput();
    void setButtonColor(const QColor& colour);
    void resetButtonColor();
    // Shows the items of the mask and hides the others.
    void setItemsVisible(int32_t mask);

    // PromptSink
    void saveState(PromptState& state) const override;
    void restoreState(const PromptState& state) override;
    void setPanelVisible(bool visible) override { setVisible(visible); }
    bool isPanelVisible() const override { return !isHidden(); }
    // Ulv::IllegalArgumentException "PromptPanel::setText" for a flag that is no item.
    void setText(int32_t item, const QString& text) override;
    void setItemVisible(int32_t item, bool visible) override;
    void setItemEnabled(int32_t item, bool enabled) override;
    void setCmdMode(bool visible, bool readOnly) override;
    double doubleValue(int32_t index) const override;
    void setDoubleValue(double value, int32_t decimals, int32_t index) override;
    bool isValueVisible(int32_t index) const override;
    bool isValueReadOnly(int32_t index) const override;
    QMetaObject::Connection connectButtonClicked(QObject* context, std::function<void()> slot) override;

    void setVisible(bool visible) override;

    static const QColor& defaultButtonColor();

signals:
    void editingFinished();
    void editing2Finished();
    void buttonClicked();
    void button2Clicked();
    void checkBoxClicked(bool checked);
    void checkBox2Clicked(bool checked);

public slots:
    void editingReady();
    void editing2Ready();
    void escapePressed();
    void escape2Pressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<PromptPanelForm> m_form;
    QPalette m_background;
    // Set by Escape on a field's keypad: the next end of editing of that field is not announced.
    bool m_escaped = false;
    bool m_escaped2 = false;
};

} // namespace FieldCommands
