/*
 * Places touch widgets relative to the main window and gives modal dialogs their shared behaviour.
 * The main window is looked up once and remembered, and centring, fitting and dimming all start
 * from that lookup. A dialog is positioned before its modal loop starts; showing it then lays a
 * dimming sheet over the main window, and hiding it removes the sheet again.
 */
#include "kit/Dialog.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>

namespace Kit {

namespace {

QPointer<QMainWindow>& cachedMainWindow()
{
    static QPointer<QMainWindow> window;
    return window;
}

} // namespace

QMainWindow* findMainWindow()
{
    QPointer<QMainWindow>& cached = cachedMainWindow();
    if (cached)
        return cached;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* widget : tops) {
        if (auto* window = qobject_cast<QMainWindow*>(widget)) {
            cached = window;
            return window;
        }
    }
    return nullptr;
}

void centerOverWidget(QWidget* reference, QWidget* widget, int raise)
{
    if (!reference || !widget)
        return;
    // With a reference of 800 x 600 at (0, 0), a widget of 600 x 450 and raise 20, the target is
    // (100, 75 - 20) = (100, 55).
    const QPoint origin = reference->mapToGlobal(QPoint(0, 0));
    const QSize diff = reference->size() - widget->size();
    const int dx = qRound(diff.width() / 2.0);
    const int dy = qRound(diff.height() / 2.0);
    QPoint target = origin + QPoint(dx, dy - raise);
    // move() takes screen coordinates for a window but the parent's coordinates for a child, so a
    // child's target is converted first.
    if (!widget->isWindow() && widget->parentWidget())
        target = widget->parentWidget()->mapFromGlobal(target);
    widget->move(target);
}

void fitToMainWindow(QWidget* widget)
{
    QMainWindow* window = findMainWindow();
    if (!window || !widget)
        return;
    widget->move(widget->pos() + QPoint(10, 10));
    widget->setFixedSize(window->size() - QSize(20, 20));
}

bool setFullScreenGeometry(QWidget* widget)
{
    widget->setMinimumSize(kScreenWidth, kScreenHeight);
    widget->setMaximumSize(kScreenWidth, kScreenHeight);
    widget->resize(kScreenWidth, kScreenHeight);
    widget->move(0, 0);
    return true;
}

void setComboItemHeight(QComboBox* combo)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, QSize(0, kTouchItemHeight), Qt::SizeHintRole);
}

void setListItemHeight(QListWidget* list, int height)
{
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setData(Qt::SizeHintRole, QSize(0, height));
}

Dialog::Dialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dimmer(new QWidget)
{
    m_dimmer->setStyleSheet(QStringLiteral("QWidget { background-color: rgba(0,0,0,80) }"));
}

Dialog::~Dialog()
{
    // If the main window was destroyed first, the guarded pointer is null and the delete does
    // nothing.
    delete m_dimmer.data();
}

int Dialog::exec()
{
    centerOverWidget(findMainWindow(), this, m_raiseOffset);
    return QDialog::exec();
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape and press the default button on Return or Enter; returning
    // early keeps these keys from ending the dialog.
    if (!m_keysEnabled) {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

void Dialog::showEvent(QShowEvent* event)
{
    if (QMainWindow* window = findMainWindow(); window && m_dimmer) {
        // setParent() hides the widget, so show() has to follow it at each showing.
        m_dimmer->setParent(window);
        m_dimmer->move(0, 0);
        m_dimmer->setFixedSize(window->size());
        m_dimmer->show();
    }
    QDialog::showEvent(event);
}

void Dialog::hideEvent(QHideEvent* event)
{
    if (m_dimmer)
        m_dimmer->hide();
    QDialog::hideEvent(event);
}

} // namespace Kit
