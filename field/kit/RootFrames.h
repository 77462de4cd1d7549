#pragma once
// The containers of the field program's main window. They add no behaviour: each is a class of
// its own so that the application style can tell the top bar, the page stack and the button
// column apart by class and give them their palettes and button drawing.

#include <QtWidgets/QFrame>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QWidget>

namespace Kit {

class TopRootFrame : public QFrame {
    Q_OBJECT
public:
    explicit TopRootFrame(QWidget* parent = nullptr);
    ~TopRootFrame() override;
};

class MainRootFrame : public QStackedWidget {
    Q_OBJECT
public:
    explicit MainRootFrame(QWidget* parent = nullptr);
    ~MainRootFrame() override;
};

class ButtonRootFrame : public QWidget {
    Q_OBJECT
public:
    explicit ButtonRootFrame(QWidget* parent = nullptr);
    ~ButtonRootFrame() override;
};

} // namespace Kit
