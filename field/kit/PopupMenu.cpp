/*
 * Keeps a tool-bar button and its popup grid in step. PopupButton tells a tap from a long press
 * with a single-shot timer: a tap clicks the menu's current item, a timeout lays the menu out and
 * shows it beside the button. Either way the item's own signal comes back through the
 * QSignalMapper to butToggled(), which records the current item and copies its look and check
 * state to the button. Menu and button point at each other through m_menuButton and m_popupMenu,
 * and detaching clears just the second.
 */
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
    // setParent() clears the window type, so the popup flag has to be put back; without it the
    // menu would be an ordinary child drawn inside the parent.
    setParent(parent);
    setWindowFlags(windowFlags() | Qt::Popup);
    hide();
}

// An item with neither icon nor text counts as absent. hideItem() relies on this by clearing both.
bool PopupMenu::isPresent(const QAbstractButton* item)
{
    return !item->icon().isNull() || !item->text().isEmpty();
}

// Searches for buttons at any depth; the filler cells are plain widgets and so do not turn up
// among the items.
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
    if (!m_menuButton || !m_currentButton)
        return;
    const QIcon icon = m_currentButton->icon();
    m_menuButton->setIcon(icon);
    // An icon wins over the text, and the old text is cleared so that the two never show together.
    m_menuButton->setText(icon.isNull() ? m_currentButton->text() : QString());
}

void PopupMenu::attachButton(QAbstractButton* button)
{
    m_menuButton = button;
    const QList<QAbstractButton*> items = itemButtons();
    // Deleting the old mapper also drops its connections, so attaching again does not make an item
    // report twice.
    delete m_mapper;
    m_mapper = new QSignalMapper(this);
    for (QAbstractButton* item : items) {
        // A checkable item reports through toggled, which also fires when code or an exclusive
        // group changes it; a plain item has no such change to report, so its click is used.
        if (item->isCheckable())
            connect(item, &QAbstractButton::toggled, m_mapper, qOverload<>(&QSignalMapper::map));
        else
            connect(item, &QAbstractButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(item, item);
    }
    connect(m_mapper, &QSignalMapper::mappedObject, this, [this](QObject* item) {
        if (auto* widget = qobject_cast<QWidget*>(item))
            butToggled(widget);
    });
    if (!m_currentButton && !items.isEmpty())
        m_currentButton = items.first();
    showCurrentOnButton();
}

void PopupMenu::butToggled(QWidget* widget)
{
    auto* item = qobject_cast<QAbstractButton*>(widget);
    if (!item)
        return;
    // An item that has just been unchecked reports here too and must not become current. A plain
    // item has no checked state, so its click is enough.
    if (!item->isCheckable() || item->isChecked()) {
        m_currentButton = item;
        showCurrentOnButton();
    }
    hide();
    syncChecked();
}

void PopupMenu::syncChecked()
{
    if (m_currentButton && m_menuButton)
        m_menuButton->setChecked(m_currentButton->isCheckable() && m_currentButton->isChecked());
}

void PopupMenu::setItemEnabled(QAbstractButton* item, bool enabled)
{
    if (!item)
        return;
    item->setEnabled(enabled);
    if (item != m_currentButton || !m_menuButton)
        return;
    if (enabled && !m_menuButton->isEnabled()) {
        m_menuButton->setEnabled(true);
        return;
    }
    // The first usable item in child order takes over. isHidden() is asked because isVisible()
    // would be false for every item while the menu is closed; if nothing is usable, the button
    // itself is disabled.
    for (QAbstractButton* candidate : itemButtons()) {
        if (!candidate->isHidden() && candidate->isEnabled()) {
            m_currentButton = candidate;
            m_menuButton->setEnabled(true);
            showCurrentOnButton();
            syncChecked();
            return;
        }
    }
    m_menuButton->setEnabled(false);
}

void PopupMenu::enableAll()
{
    const QList<QAbstractButton*> items = itemButtons();
    for (QAbstractButton* item : items)
        item->setEnabled(true);
    if (m_menuButton)
        m_menuButton->setEnabled(true);
    if (!m_currentButton && !items.isEmpty()) {
        m_currentButton = items.first();
        showCurrentOnButton();
        syncChecked();
    }
}

// Lets go only if the button still points at this menu, so a button already handed to another menu
// keeps that one. m_menuButton stays set, which lets layoutButtons() wire the button to the last
// item afterwards.
void PopupMenu::detachFromButton()
{
    if (auto* popupButton = qobject_cast<PopupButton*>(m_menuButton); popupButton && popupButton->m_popupMenu == this)
        popupButton->setPopupMenu(nullptr);
}

void PopupMenu::hideItem(QAbstractButton* item)
{
    if (!item)
        return;
    item->hide();
    item->setIcon(QIcon());
    item->setText(QString());
    if (item == m_currentButton) {
        const QList<QAbstractButton*> left = presentItems();
        if (!left.isEmpty()) {
            m_currentButton = left.first();
            showCurrentOnButton();
            syncChecked();
        }
        else {
            m_currentButton = nullptr;
            detachFromButton();
            if (m_menuButton) {
                m_menuButton->setIcon(QIcon());
                m_menuButton->setText(QString());
            }
        }
    }
    // Closes the gap in the grid, or turns the button into a direct one when a single item
    // remains.
    layoutButtons();
}

void PopupMenu::layoutButtons()
{
    const int cols = std::max(1, columns());
    // A single column takes the menu's present width and leaves the items' own sizes alone; a
    // wider grid uses fixed square cells.
    const int cellWidth = cols == 1 ? width() : kCellPitch;
    const QList<QAbstractButton*> items = presentItems();
    if (items.size() == 1 && m_menuButton) {
        // One command left: the tool-bar button runs it directly and opens no menu.
        detachFromButton();
        QAbstractButton* single = items.first();
        // Layout can run again with one item left. Disconnecting first keeps a single connection,
        // so one press does not run the command twice.
        disconnect(m_menuButton, &QAbstractButton::clicked, single, &QAbstractButton::click);
        connect(m_menuButton, &QAbstractButton::clicked, single, &QAbstractButton::click);
        return;
    }
    int index = 0;
    for (QAbstractButton* item : items) {
        // Fills row by row: with three columns, index 4 lands in column 1 of row 1, at (50, 50).
        item->move(cellWidth * (index % cols), kCellPitch * (index / cols));
        if (cols > 1)
            item->resize(kItemSize, kItemSize);
        ++index;
    }
    // Four items in three columns give lastRowCount 1 and rows 2, so fillers go to x 50 and x 100
    // at y 50, and the menu becomes 148 x 98. The 2 taken off is the gap after the last cell,
    // pitch 50 less item size 48.
    const int count = int(items.size());
    const int lastRowCount = count % cols;
    const int rows = (count + cols - 1) / cols;
    const bool incomplete = lastRowCount > 0 && lastRowCount < cols;
    const int lastRowY = kCellPitch * (rows - 1);
    if (incomplete) {
        if (!m_fillerRight)
            m_fillerRight = new ButtonFiller(this);
        m_fillerRight->setGeometry(cellWidth * 2, lastRowY, kItemSize, kItemSize);
        m_fillerRight->show();
    }
    else {
        delete m_fillerRight;
        m_fillerRight = nullptr;
    }
    if (incomplete && lastRowCount == 1) {
        if (!m_fillerMiddle)
            m_fillerMiddle = new ButtonFiller(this);
        m_fillerMiddle->setGeometry(cellWidth, lastRowY, kItemSize, kItemSize);
        m_fillerMiddle->show();
    }
    else {
        delete m_fillerMiddle;
        m_fillerMiddle = nullptr;
    }
    if (rows == 0)
        return;
    // A lone short row shrinks the menu to its items: two items make it 98 wide, and the right
    // filler at x 100 falls outside.
    const int cells = rows == 1 && incomplete ? lastRowCount : cols;
    if (cols > 1)
        setFixedSize(cells * kCellPitch - 2, rows * kCellPitch - 2);
    else
        setFixedSize(cellWidth, rows * kCellPitch - 2);
}

void PopupMenu::placeAtButton()
{
    QWidget* parent = parentWidget();
    if (!parent || !m_menuButton)
        return;
    // Positions are worked out in the parent's coordinates and turned global at the end, because a
    // popup is a window of its own. With a parent 600 high, a menu 98 high and the button's centre
    // at 580, y starts at 531 and is pulled up to 502.
    const QPoint centre = parent->mapFromGlobal(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height() / 2)));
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
    , m_longPressTimer(new QTimer(this))
{
    m_longPressTimer->setSingleShot(true);
    connect(m_longPressTimer, &QTimer::timeout, this, &PopupButton::timerFired);
}

void PopupButton::setPopupMenu(PopupMenu* menu)
{
    const bool hadMenu = m_popupMenu != nullptr;
    // Recorded only on the step from no menu to a menu. When one menu replaces another, the button
    // is checkable because of the first, and that must not be taken for its own setting.
    if (menu && !hadMenu)
        m_checkableWithoutMenu = isCheckable();
    m_popupMenu = menu;
    // While blocked, the button's own clicked reaches nobody, so a tap runs just the item.
    // Detaching unblocks it, which the direct connection made in layoutButtons() depends on.
    blockSignals(menu != nullptr);
    if (menu) {
        menu->attachButton(this);
        setCheckable(true);
    }
    else if (hadMenu) {
        // A plain button again: a press of a button that runs one command leaves it unchecked.
        setChecked(false);
        setCheckable(m_checkableWithoutMenu);
    }
    update();
}

void PopupButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (m_popupMenu)
        m_longPressTimer->start(kLongPressMs);
}

void PopupButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    if (!m_popupMenu)
        return;
    // A timer still running means the release came before the long-press time was up. After a
    // timeout the menu has been handled already and the release runs nothing.
    const bool shortTap = m_longPressTimer->isActive();
    m_longPressTimer->stop();
    if (shortTap && m_popupMenu->m_currentButton)
        m_popupMenu->m_currentButton->click();
}

void PopupButton::timerFired()
{
    if (!m_popupMenu)
        return;
    // Raised by hand, so the button is not drawn pressed under the open menu and a later release
    // does not count as its click.
    setDown(false);
    m_popupMenu->layoutButtons();
    // Laying out may have detached a menu down to one item.
    if (!m_popupMenu)
        return;
    m_popupMenu->show();
    m_popupMenu->placeAtButton();
    m_popupMenu->syncChecked();
    m_popupMenu->layoutButtons();
}

void PopupButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_popupMenu)
        return;
    QPainter painter(this);
    painter.setPen(Qt::white);
    const QRect r = rect();
    // Eight lines, each one pixel shorter than the one below, make a small triangle in the bottom
    // left corner that marks a button with a menu.
    for (int k = 0; k < 8; ++k)
        painter.drawLine(r.left() + 3, r.bottom() - 3 - k, r.left() + 11 - k, r.bottom() - 3 - k);
}

} // namespace Kit
