#pragma once
// The line edit of every touch form: a press opens the on-screen keypad or keyboard that suits
// the value it holds (its input kind).

#include <QtWidgets/QLineEdit>

namespace Kit {

class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget* parent = nullptr);
    ~LineEdit() override;

    // Opens the shared keypad for this edit.
    void showKeypad(bool integerOnly, bool exponentAllowed, bool negativeAllowed);

    // 0..5 keypad, 6 and 7 keyboard (7 with the slash key), 8 the full keyboard, 9 the
    // extended keyboard (modal), anything else none.
    int m_inputKind = 10;
    bool m_latinOnly = false;

signals:
    void clicked();
    void clickedWhileReadonly();
    void lineEditHidden();
    void escapeEntered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace Kit
