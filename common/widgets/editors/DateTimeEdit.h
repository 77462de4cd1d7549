#pragma once
// An editable combo box whose text is a date (optionally with a time) in the user's date
// format and whose drop-down is a calendar. The value is always UTC.

#include <QtCore/QDateTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

class QCalendarWidget;

namespace Tqn {

class DateTimeEdit : public QWidget {
    Q_OBJECT
public:
    class ComboBox;
    class PopupWidget;

    explicit DateTimeEdit(bool withTime, QWidget* parent = nullptr);

    // Set the value and rewrite the text; emit nothing.
    void setDate(const QDate& date);
    void setDateTime(const QDateTime& dateTime);
    // The text parsed with the display format, UTC; invalid when it does not parse.
    QDateTime dateTime() const;
    QDate date() const { return dateTime().date(); }
    bool isEmpty() const;
    // The held value (changed by editing, the calendar or the setters).
    const QDateTime& value() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // "dd-MM-yyyy" for day first (0), "MM/dd/yyyy" for month first (1), empty otherwise;
    // " HH:mm:ss" appended with time.
    static QString displayFormatFor(int dateFormat, bool withTime);
    QString displayFormat() const;
    ComboBox* comboBox() const { return m_combo; }
    // The calendar of the drop-down; null until it was first shown.
    QCalendarWidget* calendar() const;

signals:
    void valueChanged();
    void valueEdited();

public slots:
    void onEditingFinished();
    void popupDateSelected(const QDate& date);

private:
    friend class ComboBox;
    void writeText();
    QDateTime parseText() const;

    QDateTime m_value;
    ComboBox* m_combo;
};

class DateTimeEdit::ComboBox : public QComboBox {
public:
    ComboBox(DateTimeEdit* owner, QWidget* parent);
    void showPopup() override;
    void hidePopup() override;
    PopupWidget* popup() const { return m_popup; }

private:
    DateTimeEdit* m_owner;
    PopupWidget* m_popup = nullptr;
};

class DateTimeEdit::PopupWidget : public QWidget {
public:
    explicit PopupWidget(ComboBox* combo);
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ComboBox* m_combo;
    QCalendarWidget* m_calendar;
};

// Where a drop-down of size `popup` goes below (or above) a combo whose global bottom-left
// and top-right corners are given, on a screen of geometry `screen`.
QPoint popupPosition(const QRect& screen, const QSize& popup, const QPoint& bottomLeft, const QPoint& topRight);

// Whether a press at a global position lies on the arrow of a combo box.
bool pressOnComboArrow(QComboBox* combo, const QPoint& globalPos);

} // namespace Tqn
