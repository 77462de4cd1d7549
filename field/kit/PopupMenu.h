#pragma once
// The tool-bar buttons of the field application that stand for a group of commands: a short
// tap runs the group's current command, a long press opens a popup grid of 48 x 48 items, and
// the item chosen there becomes the current one.

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QSignalMapper;
class QTimer;

namespace Kit {

// A blank cell that fills the last row of the grid.
class ButtonFiller : public QWidget {
    Q_OBJECT
public:
    explicit ButtonFiller(QWidget* parent = nullptr);
};

class PopupMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellPitch = 50;
    static constexpr int kItemSize = 48;

    explicit PopupMenu(QWidget* parent = nullptr);

    virtual int columns() const;
    // Re-parents the menu, keeps it a popup window, and hides it.
    virtual void setParentWindow(QWidget* parent);

    // Takes the tool-bar button over: collects the items and maps their presses; the first
    // item becomes current when none is.
    void attachButton(QAbstractButton* button);
    // The tool-bar button is checked exactly when the current item is checkable and checked.
    void syncChecked();
    void setItemEnabled(QAbstractButton* item, bool enabled);
    void enableAll();
    // Hides the item for good (it counts as absent afterwards).
    void hideItem(QAbstractButton* item);
    void layoutButtons();
    // Beside the tool-bar button at the parent's right edge, kept inside the parent.
    void placeAtButton();
    QList<QAbstractButton*> itemButtons() const;

    QAbstractButton* m_currentButton = nullptr;
    QAbstractButton* m_menuButton = nullptr;
    QSignalMapper* m_mapper = nullptr;
    ButtonFiller* m_fillerRight = nullptr;
    ButtonFiller* m_fillerMiddle = nullptr;

public slots:
    void butToggled(QWidget* item);

private:
    static bool isPresent(const QAbstractButton* item);
    QList<QAbstractButton*> presentItems() const;
    void showCurrentOnButton();
    void detachFromButton();
};

class PopupButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 350;

    explicit PopupButton(QWidget* parent = nullptr);

    // With a menu the button's own signals are blocked and a tap runs the menu's current item;
    // null gives a plain push button again, as checkable as it was before.
    void setPopupMenu(PopupMenu* menu);

    PopupMenu* m_popupMenu = nullptr;
    QTimer* m_longPressTimer = nullptr;
    // Whether the button was checkable before a menu made it so.
    bool m_checkableWithoutMenu = false;

public slots:
    void timerFired();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Kit
