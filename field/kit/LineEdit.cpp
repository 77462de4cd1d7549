#include "kit/LineEdit.h"

#include "kit/KeyboardExtDlg.h"
#include "kit/Keyboards.h"

#include <QtGui/QFocusEvent>

#include <cstddef>

namespace Kit {

namespace {

// The keypad of the input kinds 0 to 5.
struct InputKeypad {
    bool integerOnly;
    bool exponentAllowed;
    bool negativeAllowed;
};
constexpr InputKeypad kInputKeypads[] = { { true, false, true }, { true, false, false }, { false, false, true },
    { false, false, false }, { false, true, true }, { false, true, false } };

} // namespace

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

LineEdit::~LineEdit()
{
    // A shared panel attached to us would otherwise go down with us as our child.
    detachSharedPanels(this);
}

void LineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (isReadOnly()) {
        emit clickedWhileReadonly();
        return;
    }
    emit clicked();
    // The panels that open beside the field (the keypads and the keyboards, not the modal extended
    // keyboard) are set before they show: the tap that opened one ends with the whole text
    // selected for it.
    m_panelTap = false;
    switch (m_inputKind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        const InputKeypad& keypad = kInputKeypads[static_cast<size_t>(m_inputKind)];
        m_panelTap = true;
        showKeypad(keypad.integerOnly, keypad.exponentAllowed, keypad.negativeAllowed);
        break;
    }
    case 6:
    case 7:
        m_panelTap = true;
        KeyboardDlg::showFor(this);
        break;
    case 8:
        m_panelTap = true;
        KeyboardAllDlg::showFor(this);
        break;
    case 9:
        KeyboardExtDlg::editLineEdit(this, QString());
        break;
    default:
        break;
    }
}

void LineEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panelTap)
        return;
    QLineEdit::mouseMoveEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (!m_panelTap)
        return;
    m_panelTap = false;
    // A tap on a field whose text was selected already deselects it as it ends: the panel's
    // whole selection comes back.
    selectAll();
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (event->reason() != Qt::PopupFocusReason)
        emit lineEditHidden();
    QLineEdit::focusOutEvent(event);
}

void LineEdit::hideEvent(QHideEvent* event)
{
    emit lineEditHidden();
    QLineEdit::hideEvent(event);
}

QMetaObject::Connection hidePanelWhenEditHidden(QWidget* panel, LineEdit* edit, const QPointer<LineEdit>* current)
{
    return QObject::connect(
        edit, &LineEdit::lineEditHidden, panel,
        [panel, current, hidden = QPointer<LineEdit>(edit)] {
            if (hidden && *current == hidden)
                panel->hide();
        },
        Qt::QueuedConnection);
}

} // namespace Kit
