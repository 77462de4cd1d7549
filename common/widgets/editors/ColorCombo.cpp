/*
 * Shows the chosen colour as the single item of a combo box and opens a popup of buttons in place
 * of the usual list; the popup is built on first opening and then kept. A button click comes back
 * to the combo as a slot, which stores the colour, closes the popup and then emits activated,
 * whereas setColor called directly does not emit it. Closing works from either end: hidePopup
 * hides the popup, and the popup's hide event calls hidePopup.
 */
#include "widgets/editors/ColorCombo.h"

#include "widgets/editors/DateTimeEdit.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace Tqn {

const std::array<QColor, 24>& ColorCombo::presetColors()
{
    static const std::array<QColor, 24> colors { QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0),
        QColor(192, 255, 0), QColor(0, 255, 0), QColor(255, 0, 255), QColor(192, 0, 255), QColor(0, 0, 255),
        QColor(0, 192, 255), QColor(0, 255, 255), QColor(192, 0, 0), QColor(128, 64, 0), QColor(192, 192, 0),
        QColor(96, 128, 0), QColor(0, 160, 0), QColor(160, 0, 128), QColor(96, 0, 192), QColor(0, 0, 128),
        QColor(0, 96, 128), QColor(0, 192, 192), QColor(0, 0, 0), QColor(128, 128, 128), QColor(192, 192, 192),
        QColor(224, 224, 224) };
    return colors;
}

ColorCombo::ColorCombo(QWidget* parent)
    : QComboBox(parent)
{
}

void ColorCombo::setColor(const QColor& c)
{
    m_color = c;
    QPixmap swatch(16, 16);
    swatch.fill(c);
    // Clearing first keeps the swatch the only item; color() reads m_color, not the item.
    clear();
    addItem(QIcon(swatch), QString());
    setCurrentIndex(0);
}

void ColorCombo::showPopup()
{
    if (!m_popup)
        m_popup = new PopupWidget(this);
    m_popup->move(mapToGlobal(rect().bottomLeft()) + QPoint(0, 1));
    m_popup->show();
}

void ColorCombo::hidePopup()
{
    // The visibility test ends the recursion: hiding the popup runs its hideEvent, which calls
    // this method again, by then with the popup no longer visible.
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    QComboBox::hidePopup();
}

void ColorCombo::selectPresetColor()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // Only a click from one of the popup's preset buttons counts; a direct call has no such sender
    // and changes nothing.
    if (!m_popup || !button || !m_popup->presets().contains(button))
        return;
    setColor(m_popup->presets().value(button));
    m_popup->hide();
    emit activated();
}

QColor ColorCombo::askCustomColor(const QColor& initial)
{
    return QColorDialog::getColor(initial, this);
}

void ColorCombo::selectCustomColor()
{
    const QColor c = askCustomColor(m_color);
    // After a cancelled dialog the old colour stays, the popup is left as it is and nothing is
    // emitted.
    if (!c.isValid())
        return;
    setColor(c);
    if (m_popup)
        m_popup->hide();
    emit activated();
}

ColorCombo::PopupWidget::PopupWidget(ColorCombo* combo)
    : QWidget(combo, Qt::Popup)
    , m_combo(combo)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* grid = new QGridLayout(this);
    const auto& colors = presetColors();
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const QColor& c = colors[static_cast<size_t>(i)];
        auto* b = new QPushButton(QString(), this);
        b->setStyleSheet(
            QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red()).arg(c.green()).arg(c.blue()));
        connect(b, &QPushButton::clicked, combo, &ColorCombo::selectPresetColor);
        m_presets.insert(b, c);
        m_buttons[static_cast<size_t>(i)] = b;
        // Five buttons to a row: index 7 goes to row 1, column 2, and the last, 23, to row 4,
        // column 3, which leaves row 4, column 4 free for the custom button.
        grid->addWidget(b, i / 5, i % 5);
    }
    m_custom = new QPushButton(QStringLiteral("..."), this);
    m_custom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_custom, &QPushButton::clicked, combo, &ColorCombo::selectCustomColor);
    grid->addWidget(m_custom, 4, 4);
}

void ColorCombo::PopupWidget::mousePressEvent(QMouseEvent* event)
{
    // Without the attribute, the press that closes the popup would be replayed to the combo
    // beneath and open it again.
    if (pressOnComboArrow(m_combo, event->globalPosition().toPoint()) || rect().contains(event->position().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    QWidget::mousePressEvent(event);
}

void ColorCombo::PopupWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_combo->hidePopup();
}

} // namespace Tqn
