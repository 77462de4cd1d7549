#pragma once
// The line edit of every touch form: a press opens the on-screen keypad or keyboard that suits
// the value it holds (its input kind).

#include <QtCore/QPointer>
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
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Set from the press that opened a keyboard or keypad until its release: the panel opens
    // with the whole text selected, so that what is typed replaces it, and a finger that moves a
    // little on the field while it taps must not drag that selection smaller.
    bool m_panelTap = false;
};

// Hides a keyboard or keypad panel once edit lost the focus that opened it. A tap beside the
// panel (a dialog's Ok) takes the focus from the line edit on its press: the panel goes once that
// press is handled, since hiding a window in the middle of it lost the tap under a window
// manager, and only a second tap reached the button. The panel may be another line edit's by
// then (current, the panel's own pointer to the edit it serves): it goes only when it is still
// this one's.
QMetaObject::Connection hidePanelWhenEditHidden(QWidget* panel, LineEdit* edit, const QPointer<LineEdit>* current);

} // namespace Kit
