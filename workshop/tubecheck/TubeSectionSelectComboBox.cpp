/*
 * Lets the user tick sections in a drop-down list that stays open, and shows the ticks as text.
 * Choosing an item emits activated; toggleCheckState then flips the flag in the model, whose
 * checkStateChanged makes updateCheckedItems rewrite the text and emit changed. The event filter
 * sets m_allowHide on mouse events, and hidePopup does nothing unless it is set. While the list is
 * open, clicks on the text are suppressed, and a zero timer enables them again after it closes.
 */
#include "workshop/tubecheck/TubeSectionSelectComboBox.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>

#include "workshop/tubecheck/TubeMasterDataModel.h"

namespace TubeCheck {

// ---------------------------------------------------------------- the list model

TubeSectionSelectComboModel::TubeSectionSelectComboModel(bool pairLabels, std::vector<bool> selection, QObject* parent)
    : QAbstractListModel(parent)
    , m_pairLabels(pairLabels)
    , m_selection(std::move(selection))
{
}

TubeSectionSelectComboModel::~TubeSectionSelectComboModel() = default;

int TubeSectionSelectComboModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_selection.size());
}

QVariant TubeSectionSelectComboModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return tubeSectionLabel(index.row(), m_pairLabels);
    if (role == Qt::CheckStateRole)
        return m_selection[static_cast<size_t>(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TubeSectionSelectComboModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount())
        return false;
    // Anything but Unchecked ticks the item, a partial state included.
    const bool on = value.toInt() != Qt::Unchecked;
    auto flag = m_selection.begin() + index.row();
    // Writing the state an item already has succeeds without a signal.
    if (*flag == on)
        return true;
    *flag = on;
    emit checkStateChanged();
    return true;
}

Qt::ItemFlags TubeSectionSelectComboModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

void TubeSectionSelectComboModel::setEvery(bool on)
{
    m_selection.assign(m_selection.size(), on);
    // An empty list has no first or last index to report. checkStateChanged below goes out
    // regardless, even when no flag changed.
    if (!m_selection.empty())
        emit dataChanged(index(0), index(rowCount() - 1));
    emit checkStateChanged();
}

void TubeSectionSelectComboModel::selectAll()
{
    setEvery(true);
}

void TubeSectionSelectComboModel::selectNone()
{
    setEvery(false);
}

// ---------------------------------------------------------------- the line edit

TubeSectionSelectLineEdit::TubeSectionSelectLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // Undoes a selection as soon as it is made. Clearing an empty selection emits nothing, so this
    // does not loop.
    connect(this, &QLineEdit::selectionChanged, this, &TubeSectionSelectLineEdit::deselect);
}

void TubeSectionSelectLineEdit::deselect()
{
    QLineEdit::deselect();
}

void TubeSectionSelectLineEdit::mousePressEvent(QMouseEvent*)
{
    // The base class is not called, so a press neither moves the cursor nor starts a selection; it
    // only becomes a signal.
    if (!m_clicksSuppressed)
        emit clicked();
}

// ---------------------------------------------------------------- the combo box

TubeSectionSelectComboBox::TubeSectionSelectComboBox(
    bool pairLabels, const std::vector<bool>& selection, QWidget* parent)
    : QComboBox(parent)
    , m_menu(new QMenu(this))
    , m_model(pairLabels, selection)
{
    // The model is a member without a parent, so the combo does not delete it.
    setModel(&m_model);
    auto* edit = new TubeSectionSelectLineEdit(this);
    edit->setReadOnly(true);
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    // setLineEdit makes the combo editable and wires its own completer; the text is ours.
    setCompleter(nullptr);
    m_menu->addAction(tr("Select all"), &m_model, &TubeSectionSelectComboModel::selectAll);
    m_menu->addAction(tr("Select none"), &m_model, &TubeSectionSelectComboModel::selectNone);
    QAbstractItemView* list = view();
    // Mouse and key events go to whichever of these widgets is hit or focused, so each needs both
    // the menu and the filter.
    QWidget* watched[] = { this, edit, list, list->window(), list->viewport() };
    for (QWidget* w : watched) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, &TubeSectionSelectComboBox::contextMenu);
    }
    // activated also fires when the current item is chosen again; currentIndexChanged would miss
    // the second click that unticks it.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TubeSectionSelectComboBox::toggleCheckState);
    connect(&m_model, &TubeSectionSelectComboModel::checkStateChanged, this,
        &TubeSectionSelectComboBox::updateCheckedItems);
    connect(edit, &TubeSectionSelectLineEdit::clicked, this, &TubeSectionSelectComboBox::editClicked);
    for (QWidget* w : watched)
        w->installEventFilter(this);
    // The initial flags emit no signal, so the first text is set by hand.
    updateCheckedItems();
}

TubeSectionSelectComboBox::~TubeSectionSelectComboBox()
{
    // The list view's window and viewport may outlive the filter by a moment while Qt tears
    // the combo down; they must not call into a half-destroyed object.
    QAbstractItemView* list = view();
    for (QObject* w : { static_cast<QObject*>(lineEdit()), static_cast<QObject*>(list),
             static_cast<QObject*>(list->window()), static_cast<QObject*>(list->viewport()) })
        w->removeEventFilter(this);
    removeEventFilter(this);
}

TubeSectionSelectLineEdit* TubeSectionSelectComboBox::textEdit() const
{
    // Valid only while the line edit installed by the constructor stays in place.
    return static_cast<TubeSectionSelectLineEdit*>(lineEdit());
}

QString TubeSectionSelectComboBox::summaryText(const std::vector<bool>& flags, bool pairLabels)
{
    QString text;
    const int32_t n = static_cast<int32_t>(flags.size());
    for (int32_t a = 0; a < n; ++a) {
        if (!flags[static_cast<size_t>(a)])
            continue;
        int32_t b = a;
        while (b + 1 < n && flags[static_cast<size_t>(b + 1)])
            ++b;
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += tubeSectionLabel(a, pairLabels);
        if (b > a)
            text += QLatin1Char('-') + tubeSectionLabel(b, pairLabels);
        // Continues after the run just written. Flags 1, 1, 0, 1 without pair labels give "1-2",
        // then skip the third, then add ",4".
        a = b;
    }
    return text;
}

void TubeSectionSelectComboBox::updateCheckedItems()
{
    QString text = summaryText(m_model.selection(), m_model.pairLabels());
    if (text.isEmpty())
        text = tr("select...");
    // Qt puts the chosen item's label into the line edit before it emits activated, so the summary
    // written here replaces it.
    setEditText(text);
    emit changed();
}

void TubeSectionSelectComboBox::toggleCheckState(int index)
{
    const QVariant state = itemData(index, Qt::CheckStateRole);
    // An index outside the list, such as -1, yields no state.
    if (!state.isValid())
        return;
    setItemData(index, state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void TubeSectionSelectComboBox::showPopup()
{
    QComboBox::showPopup();
    m_popupOpen = true;
    textEdit()->setClicksSuppressed(true);
}

void TubeSectionSelectComboBox::hidePopup()
{
    // Qt calls this itself when an item is chosen; ignoring that call is what keeps the list open.
    if (!m_allowHide)
        return;
    QComboBox::hidePopup();
    // Clicks count again only once control is back in the event loop, after the event that closed
    // the list.
    if (m_popupOpen) {
        m_popupOpen = false;
        QTimer::singleShot(0, this, &TubeSectionSelectComboBox::reenableEdit);
    }
}

void TubeSectionSelectComboBox::closeList()
{
    // Forces the list shut, then restores the flag so that later calls are judged by the last
    // mouse event again.
    const bool before = m_allowHide;
    m_allowHide = true;
    hidePopup();
    m_allowHide = before;
}

void TubeSectionSelectComboBox::reenableEdit()
{
    textEdit()->setClicksSuppressed(false);
}

void TubeSectionSelectComboBox::lostFocus()
{
    // Whichever of hidePopup and this slot comes first clears m_popupOpen, so the other does not
    // start a second timer.
    if (m_popupOpen) {
        m_popupOpen = false;
        QTimer::singleShot(0, this, &TubeSectionSelectComboBox::reenableEdit);
    }
}

void TubeSectionSelectComboBox::editClicked()
{
    showPopup();
}

void TubeSectionSelectComboBox::contextMenu(const QPoint& pos)
{
    // The position is relative to the widget that sent the signal; a direct call has no sender and
    // uses the combo.
    auto* from = qobject_cast<QWidget*>(sender());
    m_menu->popup((from ? from : this)->mapToGlobal(pos));
}

bool TubeSectionSelectComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Right clicks stop here, so they cannot tick an item or close the list; the context menu
        // arrives as a separate event.
        if (mouse->button() == Qt::RightButton)
            return true;
        // A press outside the list lands on its window: that click closes it.
        m_allowHide = event->type() == QEvent::MouseButtonPress && watched == list->window();
        // Only the permission is updated; the event goes on to Qt's own handling, which may then
        // call hidePopup.
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // On the combo itself these keys would change the current item; a press opens the list
        // instead, and the release is swallowed.
        if (watched == this && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            if (event->type() == QEvent::KeyPress)
                showPopup();
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            closeList();
            // Return and Enter end here, with the list open or closed; Escape is passed on.
            return key != Qt::Key_Escape;
        }
        return false;
    }
    case QEvent::FocusOut:
        // Deferred so that the focus change is complete before the state is updated.
        if (watched == list)
            QTimer::singleShot(0, this, &TubeSectionSelectComboBox::lostFocus);
        return false;
    case QEvent::Wheel:
        // The wheel may scroll the list, but elsewhere it is swallowed because it would change the
        // combo's current item.
        return watched != list->viewport();
    default:
        return false;
    }
}

} // namespace TubeCheck
