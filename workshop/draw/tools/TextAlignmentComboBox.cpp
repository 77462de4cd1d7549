/*
 * Offers the nine text alignments as checkable icon buttons in a popup grid and mirrors the choice
 * on the closed combo box. One table drives both: the popup makes a button per row and the box
 * adds an item per button, so one index fits the table, the popup's entries and the combo items. A
 * click runs onAlignmentSelected, which sets the index, emits the value and closes the grid;
 * setAlignment selects from code without emitting alignmentSelected.
 */
#include "workshop/draw/tools/TextAlignmentComboBox.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

#include <array>

namespace {

struct AlignmentEntry {
    int row;
    int column;
    const char* icon;
    // Sum of a horizontal Qt flag (1 left, 2 right, 4 centre) and a vertical one (32 top, 64
    // bottom, 128 middle): 129 is 128 + 1, middle left.
    int32_t value;
};

constexpr std::array<AlignmentEntry, 9> kEntries { {
    { 0, 0, ":/images/text_align_top_left.png", 33 },
    { 0, 1, ":/images/text_align_top_center.png", 36 },
    { 0, 2, ":/images/text_align_top_right.png", 34 },
    { 1, 0, ":/images/text_align_middle_left.png", 129 },
    { 1, 1, ":/images/text_align_middle_center.png", 132 },
    { 1, 2, ":/images/text_align_middle_right.png", 130 },
    { 2, 0, ":/images/text_align_bottom_left.png", 65 },
    { 2, 1, ":/images/text_align_bottom_center.png", 68 },
    { 2, 2, ":/images/text_align_bottom_right.png", 66 },
} };

} // namespace

TextAlignmentComboBox::PopupWidget::PopupWidget(QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    group = new QButtonGroup(this);
    // Checking one button unchecks the previous one, so setAlignment needs to touch only the new
    // button.
    group->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (const AlignmentEntry& e : kEntries) {
        auto* button = new QPushButton(this);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        button->setIconSize(QSize(24, 24));
        button->setIcon(QIcon(QLatin1String(e.icon)));
        entries.emplace_back(button, e.value);
        group->addButton(button);
        grid->addWidget(button, e.row, e.column);
    }
    setAutoFillBackground(true);
}

TextAlignmentComboBox::PopupWidget::~PopupWidget() = default;

void TextAlignmentComboBox::PopupWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on the box that closes the grid must not open it again at once.
    if (auto* box = qobject_cast<TextAlignmentComboBox*>(parentWidget())) {
        const QPoint global = event->globalPosition().toPoint();
        // The box is another widget than the one that gets the press, so the two are compared in
        // global coordinates.
        const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (boxRect.contains(global) || rect().contains(event->position().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

void TextAlignmentComboBox::PopupWidget::hideEvent(QHideEvent* event)
{
    // A grid that closes by itself, as on a press outside it, still has to run the combo box's own
    // closing steps.
    if (auto* box = qobject_cast<TextAlignmentComboBox*>(parentWidget()))
        box->hidePopup();
    QWidget::hideEvent(event);
}

TextAlignmentComboBox::TextAlignmentComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_popup(new PopupWidget(this))
{
    setIconSize(QSize(24, 24));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& [button, value] : m_popup->entries) {
        addItem(button->icon(), QString(), value);
        connect(button, &QPushButton::clicked, this, &TextAlignmentComboBox::onAlignmentSelected);
    }
}

TextAlignmentComboBox::~TextAlignmentComboBox()
{
    // The popup is a child of the box as well; deleting it here takes it out of the child list, so
    // the base destructor does not delete it again.
    delete m_popup;
    m_popup = nullptr;
}

void TextAlignmentComboBox::setAlignment(int32_t alignment)
{
    for (size_t i = 0; i < m_popup->entries.size(); ++i) {
        if (m_popup->entries[i].second == alignment) {
            // setChecked does not emit clicked, so onAlignmentSelected is not run from here.
            m_popup->entries[i].first->setChecked(true);
            setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

void TextAlignmentComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel would step through the alignments unseen: it scrolls the parent instead.
    event->ignore();
}

void TextAlignmentComboBox::showPopup()
{
    const QScreen* screen = this->screen();
    // Without a screen the huge rectangle makes both overflow tests fail, and the grid opens below
    // the box with left edges aligned.
    const QRect desktop = screen != nullptr ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QPoint bottomRight = mapToGlobal(rect().bottomRight());
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QSize size = m_popup->sizeHint();
    const int y
        = desktop.height() < bottomRight.y() + size.height() + 1 ? topLeft.y() - size.height() : bottomRight.y() + 1;
    const int x = desktop.width() < topLeft.x() + size.width() ? bottomRight.x() - size.width() + 1 : topLeft.x();
    m_popup->move(x, y);
    m_popup->show();
}

void TextAlignmentComboBox::hidePopup()
{
    // Hiding a visible grid calls back here through hideEvent; the nested hide() finds it hidden
    // already, so the recursion stops there.
    m_popup->hide();
    QComboBox::hidePopup();
}

void TextAlignmentComboBox::onAlignmentSelected()
{
    for (size_t i = 0; i < m_popup->entries.size(); ++i) {
        // The button is known only through sender(), so this has to run as a slot of a button's
        // signal.
        if (m_popup->entries[i].first == sender()) {
            setCurrentIndex(static_cast<int>(i));
            emit alignmentSelected(m_popup->entries[i].second);
            break;
        }
    }
    hidePopup();
}
