#pragma once
// A tab widget whose owner may refuse a tab change: before a pressed tab becomes current the
// widget asks through tabChangeRequest, and a receiver that ignores the event keeps the tab.

#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace Kit {

class TabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

signals:
    void barClicked(QEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);

signals:
    // Valid only during the emission; ignore() refuses the change.
    void tabChangeRequest(QEvent* event);

public slots:
    void onTabBarClicked(QEvent* event);
};

} // namespace Kit
