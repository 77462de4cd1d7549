/*
 * Keeps a UTC value and the text of an editable combo in step, with a calendar as the drop-down.
 * The setters write the value and then the text; in the other direction, typed text reaches the
 * held value when editing finishes or the drop-down opens. dateTime() parses the text at the
 * moment of the call, so it can differ from value() while the user types. The line edit's
 * placeholder doubles as the display format that parsing, writing and the size hint share.
 */
#include "widgets/editors/DateTimeEdit.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Tqn {

// Example for a screen 1920 by 1080 and a popup 200 by 180: with the combo's bottom at 500 the
// popup ends at 680 and goes below; with the bottom at 1000 it would end at 1180, so it goes
// above, ending at the combo's top. If there is no room above either, it is centred on the screen.
// Horizontally it starts at the combo's left edge, or ends at its right edge when it would pass
// the screen's width.
QPoint popupPosition(const QRect& s, const QSize& popup, const QPoint& b, const QPoint& t)
{
    const int w = popup.width();
    const int h = popup.height();
    if (s.height() < h + b.y()) {
        if (t.y() - h < 0)
            return { (s.left() + s.right()) / 2 - w / 2, (s.top() + s.bottom()) / 2 - h / 2 };
        return { s.width() < b.x() + w ? t.x() - w : b.x(), t.y() - h };
    }
    return { s.width() < b.x() + w ? t.x() - w : b.x(), b.y() };
}

bool pressOnComboArrow(QComboBox* combo, const QPoint& globalPos)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
    // The style answers in the combo's own coordinates, so the corner is moved to global ones to
    // match the press.
    arrow.moveTopLeft(combo->mapToGlobal(arrow.topLeft()));
    return arrow.contains(globalPos);
}

QString DateTimeEdit::displayFormatFor(int dateFormat, bool withTime)
{
    QString f;
    if (dateFormat == 0)
        f = QStringLiteral("dd-MM-yyyy");
    else if (dateFormat == 1)
        f = QStringLiteral("MM/dd/yyyy");
    else
        return {};
    if (withTime)
        f += QStringLiteral(" HH:mm:ss");
    return f;
}

DateTimeEdit::DateTimeEdit(bool withTime, QWidget* parent)
    : QWidget(parent)
    , m_value(QDateTime(QDate(), QTime(), QTimeZone::utc()))
    , m_combo(new ComboBox(this, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_combo);
    m_combo->setEditable(true);
    // The format is taken from the formatter once, here; displayFormat reads it back from the
    // placeholder.
    m_combo->lineEdit()->setPlaceholderText(displayFormatFor(ValueFormatter::current().dateFormat, withTime));
    // textEdited fires for typing but not for setText, which is why the setters emit nothing.
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &DateTimeEdit::valueEdited);
    connect(m_combo->lineEdit(), &QLineEdit::editingFinished, this, &DateTimeEdit::onEditingFinished);
}

QString DateTimeEdit::displayFormat() const
{
    return m_combo->lineEdit()->placeholderText();
}

QCalendarWidget* DateTimeEdit::calendar() const
{
    return m_combo->popup() ? m_combo->popup()->calendar() : nullptr;
}

QDateTime DateTimeEdit::parseText() const
{
    const QString format = displayFormat();
    if (format.isEmpty())
        return {};
    const QDateTime parsed = QLocale::c().toDateTime(m_combo->lineEdit()->text().trimmed(), format);
    if (!parsed.isValid())
        return {};
    // The typed date and time are relabelled as UTC, not converted: 14:30 typed means 14:30 UTC.
    return QDateTime(parsed.date(), parsed.time(), QTimeZone::utc());
}

QDateTime DateTimeEdit::dateTime() const
{
    return parseText();
}

bool DateTimeEdit::isEmpty() const
{
    return m_combo->lineEdit()->text().isEmpty();
}

void DateTimeEdit::writeText()
{
    m_combo->lineEdit()->setText(m_value.isValid() ? QLocale::c().toString(m_value, displayFormat()) : QString());
}

void DateTimeEdit::setDate(const QDate& date)
{
    // A new date keeps the time of day already held, or takes midnight when there is none. An
    // invalid date drops the time too, which makes the value invalid and empties the text.
    const QTime time = m_value.time().isValid() ? m_value.time() : QTime(0, 0);
    m_value = QDateTime(date, date.isValid() ? time : QTime(), QTimeZone::utc());
    writeText();
}

void DateTimeEdit::setDateTime(const QDateTime& dateTime)
{
    m_value = dateTime.isValid() ? QDateTime(dateTime.date(), dateTime.time(), QTimeZone::utc())
                                 : QDateTime(QDate(), QTime(), QTimeZone::utc());
    writeText();
}

void DateTimeEdit::onEditingFinished()
{
    const QDateTime parsed = parseText();
    // Text that does not parse stays as typed and leaves the held value alone; text that parses to
    // the held value emits nothing.
    if (!parsed.isValid() || parsed == m_value)
        return;
    m_value = parsed;
    emit valueChanged();
}

void DateTimeEdit::popupDateSelected(const QDate& date)
{
    // Value and text are set before the signals go out, so a slot that reads either one sees the
    // new date.
    setDate(date);
    m_combo->hidePopup();
    emit valueEdited();
    emit valueChanged();
}

QSize DateTimeEdit::sizeHint() const
{
    const QFontMetrics fm(font());
    // The width follows the format, not the current text, so the hint does not change while
    // typing. The height is the font's rounded up, at least 14, plus 2: 16.4 gives 19.
    QSize contents(fm.boundingRect(displayFormat()).width() + 1,
        std::max(14, static_cast<int>(std::ceil(QFontMetricsF(font()).height()))) + 2);
    QStyleOptionComboBox opt;
    opt.initFrom(m_combo);
    opt.editable = true;
    // Qt 6 has no global strut to expand to.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contents, m_combo);
}

QSize DateTimeEdit::minimumSizeHint() const
{
    return sizeHint();
}

DateTimeEdit::ComboBox::ComboBox(DateTimeEdit* owner, QWidget* parent)
    : QComboBox(parent)
    , m_owner(owner)
{
}

void DateTimeEdit::ComboBox::showPopup()
{
    // Text that parses wins over the held value, so the calendar opens on the date shown in the
    // edit.
    const QDateTime parsed = m_owner->parseText();
    if (parsed.isValid())
        m_owner->m_value = parsed;
    // The connections belong to the one popup that is kept; making them on every opening would
    // deliver a single pick several times.
    if (!m_popup) {
        m_popup = new PopupWidget(this);
        connect(m_popup->calendar(), &QCalendarWidget::activated, m_owner, &DateTimeEdit::popupDateSelected);
        connect(m_popup->calendar(), &QCalendarWidget::clicked, m_owner, &DateTimeEdit::popupDateSelected);
        m_popup->calendar()->setFocus();
    }
    // The size must be settled before the move, because popupPosition works from it.
    m_popup->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    m_popup->move(
        popupPosition(screen, m_popup->size(), mapToGlobal(rect().bottomLeft()), mapToGlobal(rect().topRight())));
    m_popup->calendar()->setSelectedDate(m_owner->m_value.isValid() ? m_owner->m_value.date() : QDate::currentDate());
    m_popup->show();
}

void DateTimeEdit::ComboBox::hidePopup()
{
    // Hiding the popup leads back here through its hideEvent; the visibility test stops the second
    // round.
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    QComboBox::hidePopup();
}

DateTimeEdit::PopupWidget::PopupWidget(ComboBox* combo)
    : QWidget(combo, Qt::Popup)
    , m_combo(combo)
    , m_calendar(new QCalendarWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
}

void DateTimeEdit::PopupWidget::mousePressEvent(QMouseEvent* event)
{
    // A click on the combo's own arrow closes the drop-down instead of opening it again.
    if (pressOnComboArrow(m_combo, event->globalPosition().toPoint()) || rect().contains(event->position().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    QWidget::mousePressEvent(event);
}

void DateTimeEdit::PopupWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A popup closed by a click elsewhere has not gone through the combo, so the combo is told
    // here and can run its own closing code.
    m_combo->hidePopup();
}

} // namespace Tqn
