#include "kit/TabWidget.h"

#include <QtGui/QMouseEvent>

namespace Kit {

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
}

void TabBar::mousePressEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && index != currentIndex()) {
        QEvent request(QEvent::User);
        request.accept();
        emit barClicked(&request);
        if (!request.isAccepted()) {
            event->ignore();
            return;
        }
    }
    QTabBar::mousePressEvent(event);
}

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    auto* bar = new TabBar(this);
    connect(bar, &TabBar::barClicked, this, &TabWidget::onTabBarClicked);
    setTabBar(bar);
}

void TabWidget::onTabBarClicked(QEvent* event)
{
    emit tabChangeRequest(event);
}

} // namespace Kit
