#include "kit/LineEdit.h"

#include "kit/KeyboardExtDlg.h"
#include "kit/Keyboards.h"

#include <QtGui/QFocusEvent>

namespace Kit {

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
    m_panelTap = m_inputKind >= 0 && m_inputKind <= 8;
    switch (m_inputKind) {
    case 0:
        showKeypad(true, false, true);
        break;
    case 1:
        showKeypad(true, false, false);
        break;
    case 2:
        showKeypad(false, false, true);
        break;
    case 3:
        showKeypad(false, false, false);
        break;
    case 4:
        showKeypad(false, true, true);
        break;
    case 5:
        showKeypad(false, true, false);
        break;
    case 6:
    case 7:
        KeyboardDlg::showFor(this);
        break;
    case 8:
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
