#include "kit/LogoGesture.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace Kit {

LogoGesture::LogoGesture(QObject* parent)
    : QObject(parent)
{
}

void LogoGesture::watch(QWidget* logo, QWidget* address, std::initializer_list<QWidget*> others)
{
    m_logo = logo;
    m_address = address;
    for (QWidget* widget : { logo, address })
        widget->installEventFilter(this);
    for (QWidget* widget : others)
        widget->installEventFilter(this);
}

void LogoGesture::reset()
{
    m_pressCount = 0;
    m_complete = false;
}

bool LogoGesture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    if (watched == m_logo) {
        ++m_pressCount;
        m_complete = false;
    }
    else if (watched == m_address && m_pressCount == kLogoPresses) {
        m_complete = true;
        m_pressCount = 0;
    }
    else {
        reset();
    }
    return true;
}

} // namespace Kit
