#include "kit/PopupMenu.h"

#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>

#include <algorithm>

// --- ButtonFiller --------------------------------------------------------------------------------

namespace Kit {

ButtonFiller::ButtonFiller(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    resize(PopupMenu::kItemSize, PopupMenu::kItemSize);
}

// --- PopupMenu -----------------------------------------------------------------------------------

PopupMenu::PopupMenu(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::Popup);
}

int PopupMenu::columns() const
{
    return 3;
}

void PopupMenu::setParentWindow(QWidget* parent)
{
    setParent(parent);
    setWindowFlags(windowFlags() | Qt::Popup);
    hide();
}

bool PopupMenu::isPresent(const QAbstractButton* item)
{
    return !item->icon().isNull() || !item->text().isEmpty();
}

QList<QAbstractButton*> PopupMenu::itemButtons() const
{
    return findChildren<QAbstractButton*>();
}

QList<QAbstractButton*> PopupMenu::presentItems() const
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* item : itemButtons()) {
        if (isPresent(item))
            out.append(item);
    }
    return out;
}

void PopupMenu::showCurrentOnButton()
{
    if (!menuButton || !currentButton)
        return;
    const QIcon icon = currentButton->icon();
    menuButton->setIcon(icon);
    menuButton->setText(icon.isNull() ? currentButton->text() : QString());
}

void PopupMenu::attachButton(QAbstractButton* button)
{
    menuButton = button;
    const QList<QAbstractButton*> items = itemButtons();
    delete mapper;
    mapper = new QSignalMapper(this);
    for (QAbstractButton* item : items) {
        if (item->isCheckable())
            connect(item, &QAbstractButton::toggled, mapper, qOverload<>(&QSignalMapper::map));
        else
            connect(item, &QAbstractButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(item, item);
    }
    connect(mapper, &QSignalMapper::mappedObject, this, [this](QObject* item) {
        if (auto* widget = qobject_cast<QWidget*>(item))
            butToggled(widget);
    });
    if (!currentButton && !items.isEmpty())
        currentButton = items.first();
    showCurrentOnButton();
}

void PopupMenu::butToggled(QWidget* widget)
{
    auto* item = qobject_cast<QAbstractButton*>(widget);
    if (!item)
        return;
    if (!item->isCheckable() || item->isChecked()) {
        currentButton = item;
        showCurrentOnButton();
    }
    hide();
    syncChecked();
}

void PopupMenu::syncChecked()
{
    if (currentButton && menuButton)
        menuButton->setChecked(currentButton->isCheckable() && currentButton->isChecked());
}

void PopupMenu::setItemEnabled(QAbstractButton* item, bool enabled)
{
    if (!item)
        return;
    item->setEnabled(enabled);
    if (item != currentButton || !menuButton)
        return;
    if (enabled && !menuButton->isEnabled()) {
        menuButton->setEnabled(true);
        return;
    }
    for (QAbstractButton* candidate : itemButtons()) {
        if (!candidate->isHidden() && candidate->isEnabled()) {
            currentButton = candidate;
            menuButton->setEnabled(true);
            showCurrentOnButton();
            syncChecked();
            return;
        }
    }
    menuButton->setEnabled(false);
}

void PopupMenu::enableAll()
{
    const QList<QAbstractButton*> items = itemButtons();
    for (QAbstractButton* item : items)
        item->setEnabled(true);
    if (menuButton)
        menuButton->setEnabled(true);
    if (!currentButton && !items.isEmpty()) {
        currentButton = items.first();
        showCurrentOnButton();
        syncChecked();
    }
}

void PopupMenu::detachFromButton()
{
    if (auto* popupButton = qobject_cast<PopupButton*>(menuButton); popupButton && popupButton->popupMenu == this)
        popupButton->setPopupMenu(nullptr);
}

void PopupMenu::hideItem(QAbstractButton* item)
{
    if (!item)
        return;
    item->hide();
    item->setIcon(QIcon());
    item->setText(QString());
    if (item == currentButton) {
        const QList<QAbstractButton*> left = presentItems();
        if (!left.isEmpty()) {
            currentButton = left.first();
            showCurrentOnButton();
            syncChecked();
        }
        else {
            currentButton = nullptr;
            detachFromButton();
            if (menuButton) {
                menuButton->setIcon(QIcon());
                menuButton->setText(QString());
            }
        }
    }
    layoutButtons();
}

void PopupMenu::layoutButtons()
{
    const int cols = std::max(1, columns());
    const int cellWidth = cols == 1 ? width() : kCellPitch;
    const QList<QAbstractButton*> items = presentItems();
    if (items.size() == 1 && menuButton) {
        // One command left: the tool-bar button runs it directly and opens no menu.
        detachFromButton();
        QAbstractButton* single = items.first();
        disconnect(menuButton, &QAbstractButton::clicked, single, &QAbstractButton::click);
        connect(menuButton, &QAbstractButton::clicked, single, &QAbstractButton::click);
        return;
    }
    int index = 0;
    for (QAbstractButton* item : items) {
        item->move(cellWidth * (index % cols), kCellPitch * (index / cols));
        if (cols > 1)
            item->resize(kItemSize, kItemSize);
        ++index;
    }
    const int count = int(items.size());
    const int lastRowCount = count % cols;
    const int rows = (count + cols - 1) / cols;
    const bool incomplete = lastRowCount > 0 && lastRowCount < cols;
    const int lastRowY = kCellPitch * (rows - 1);
    if (incomplete) {
        if (!fillerRight)
            fillerRight = new ButtonFiller(this);
        fillerRight->setGeometry(cellWidth * 2, lastRowY, kItemSize, kItemSize);
        fillerRight->show();
    }
    else {
        delete fillerRight;
        fillerRight = nullptr;
    }
    if (incomplete && lastRowCount == 1) {
        if (!fillerMiddle)
            fillerMiddle = new ButtonFiller(this);
        fillerMiddle->setGeometry(cellWidth, lastRowY, kItemSize, kItemSize);
        fillerMiddle->show();
    }
    else {
        delete fillerMiddle;
        fillerMiddle = nullptr;
    }
    if (rows == 0)
        return;
    const int cells = rows == 1 && incomplete ? lastRowCount : cols;
    if (cols > 1)
        setFixedSize(cells * kCellPitch - 2, rows * kCellPitch - 2);
    else
        setFixedSize(cellWidth, rows * kCellPitch - 2);
}

void PopupMenu::placeAtButton()
{
    QWidget* parent = parentWidget();
    if (!parent || !menuButton)
        return;
    const QPoint centre = parent->mapFromGlobal(menuButton->mapToGlobal(QPoint(0, menuButton->height() / 2)));
    const int x = std::max(0, parent->width() - width() - 6);
    int y = centre.y() - height() / 2;
    // Taller than the parent, a menu centred above the top keeps its top edge visible.
    if (y < 0)
        y = 0;
    else if (y + height() > parent->height())
        y = parent->height() - height();
    move(parent->mapToGlobal(QPoint(x, y)));
}

// --- PopupButton ---------------------------------------------------------------------------------

PopupButton::PopupButton(QWidget* parent)
    : QPushButton(parent)
    , longPressTimer(new QTimer(this))
{
    longPressTimer->setSingleShot(true);
    connect(longPressTimer, &QTimer::timeout, this, &PopupButton::timerFired);
}

void PopupButton::setPopupMenu(PopupMenu* menu)
{
    popupMenu = menu;
    blockSignals(menu != nullptr);
    if (menu) {
        menu->attachButton(this);
        setCheckable(true);
    }
    update();
}

void PopupButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (popupMenu)
        longPressTimer->start(kLongPressMs);
}

void PopupButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    if (!popupMenu)
        return;
    const bool shortTap = longPressTimer->isActive();
    longPressTimer->stop();
    if (shortTap && popupMenu->currentButton)
        popupMenu->currentButton->click();
}

void PopupButton::timerFired()
{
    if (!popupMenu)
        return;
    setDown(false);
    popupMenu->layoutButtons();
    // Laying out may have detached a menu down to one item.
    if (!popupMenu)
        return;
    popupMenu->show();
    popupMenu->placeAtButton();
    popupMenu->syncChecked();
    popupMenu->layoutButtons();
}

void PopupButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!popupMenu)
        return;
    QPainter painter(this);
    painter.setPen(Qt::white);
    const QRect r = rect();
    for (int k = 0; k < 8; ++k)
        painter.drawLine(r.left() + 3, r.bottom() - 3 - k, r.left() + 11 - k, r.bottom() - 3 - k);
}

} // namespace Kit
