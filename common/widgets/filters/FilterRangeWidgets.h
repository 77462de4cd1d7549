/*
 * Lets a user narrow a column to a range and turns that range into an SQL condition. RangeEditor
 * adapts each value type to its editor widget and to the stored milliseconds, so
 * FilterFromUntilWidget holds the logic for dates, times and date-times just once. loadValues()
 * asks the database for the smallest and largest value and keeps them as bounds; the editors start
 * on these bounds, and a selection exists when at least one editor differs from its bound.
 * condition() then reads the editors and binds both ends. FilterMinMaxSliderWidget declares the
 * same calls for a pair of doubles over a RangeSlider.
 */
#pragma once
// Filter contents that narrow a column to a range: from/until editors for dates, times and
// date-times, and a two-handle slider for numbers.

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/editors/DateTimeEdit.h"
#include "widgets/filters/FilterItemContentsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTimeEdit>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// Declared outside Tqn because the slider class lives in the global namespace; inside Tqn this
// would name a different class.
class RangeSlider;

namespace Tqn {

namespace detail {

// 24 * 60 * 60 * 1000.
inline constexpr int64_t kMsPerDay = 86400000;

// Stored milliseconds from outside: kept far from the ends of the range so that rounding
// them up never overflows.
inline int64_t saneMilliseconds(int64_t ms)
{
    // A quarter of the 64-bit range leaves ample room for the + 999 in the fromStoredMax()
    // functions; INT64_MAX itself would overflow there.
    return std::clamp<int64_t>(ms, INT64_MIN / 4, INT64_MAX / 4);
}

// Declared without a body, so a value type that has no specialization below fails to compile.
template <class T> struct RangeEditor;

// Whole days. The stored minimum is cut down to its day and the maximum is raised to the next
// midnight, so the two dates enclose the stored values.
template <> struct RangeEditor<QDate> {
    using Editor = DateTimeEdit;
    static constexpr int type = PropertyType::Date;
    static Editor* make(QWidget* parent) { return new DateTimeEdit(false, parent); }
    static QDate get(const Editor* e) { return e->dateTime().date(); }
    static void set(Editor* e, const QDate& v) { e->setDate(v); }
    // The target is the connection's context object, so the callback is no longer called once the
    // target is destroyed. The signal's own arguments are dropped because f takes none.
    static void connectChange(Editor* e, QObject* target, const std::function<void()>& f)
    {
        QObject::connect(e, &DateTimeEdit::valueChanged, target, f);
    }
    // Read as UTC so that the day does not depend on the time zone of the machine.
    static QDate fromStoredMin(int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date(); }
    static QDate fromStoredMax(int64_t ms)
    {
        const QDate d = fromStoredMin(ms);
        // A value past midnight needs the following day as its upper end: 86400001 lies on
        // 1970-01-02 and gives 1970-01-03, while 86400000 is exactly midnight and stays
        // 1970-01-02.
        return ms % kMsPerDay != 0 ? d.addDays(1) : d;
    }
};

// Date and time together, with bounds on whole seconds in UTC.
template <> struct RangeEditor<QDateTime> {
    using Editor = DateTimeEdit;
    static constexpr int type = PropertyType::DateTime;
    static Editor* make(QWidget* parent) { return new DateTimeEdit(true, parent); }
    static QDateTime get(const Editor* e) { return e->dateTime(); }
    static void set(Editor* e, const QDateTime& v) { e->setDateTime(v); }
    static void connectChange(Editor* e, QObject* target, const std::function<void()>& f)
    {
        QObject::connect(e, &DateTimeEdit::valueChanged, target, f);
    }
    static QDateTime fromStoredMin(int64_t ms)
    {
        // Cuts the milliseconds off: 1999 becomes 1000.
        return QDateTime::fromMSecsSinceEpoch(ms / 1000 * 1000, QTimeZone::utc());
    }
    static QDateTime fromStoredMax(int64_t ms)
    {
        // Goes up to the next whole second so that the stored maximum stays inside the range: 1001
        // becomes 2000, and 2000 stays 2000.
        return QDateTime::fromMSecsSinceEpoch((ms + 999) / 1000 * 1000, QTimeZone::utc());
    }
};

// A time of day without a date, edited in a plain QTimeEdit.
template <> struct RangeEditor<QTime> {
    using Editor = QTimeEdit;
    static constexpr int type = PropertyType::Time;
    static Editor* make(QWidget* parent) { return new QTimeEdit(parent); }
    static QTime get(const Editor* e) { return e->time(); }
    static void set(Editor* e, const QTime& v) { e->setTime(v); }
    static void connectChange(Editor* e, QObject* target, const std::function<void()>& f)
    {
        QObject::connect(e, &QTimeEdit::timeChanged, target, f);
    }
    // Whole days are dropped before the seconds are added to midnight: 90061000 ms is 90061 s,
    // which leaves 3661 s, or 01:01:01.
    static QTime fromStoredMin(int64_t ms) { return QTime(0, 0).addSecs(static_cast<int>((ms / 1000) % 86400)); }
    static QTime fromStoredMax(int64_t ms)
    {
        // Rounding up may reach a full day, which would wrap round to 00:00:00. The cap prevents
        // that: 86399500 ms rounds to 86400 s and is held at 86399, or 23:59:59.
        const int64_t secs = std::min<int64_t>((ms + 999) / 1000, 86399);
        return QTime(0, 0).addSecs(static_cast<int>(secs % 86400));
    }
};

} // namespace detail

// The shared from/until logic; T needs a RangeEditor specialization. Qt's moc does not handle
// class templates, so there is no Q_OBJECT here: the labels name their translation context
// themselves, and the inherited signal is emitted from lambdas.
template <class T> class FilterFromUntilWidget : public FilterItemContentsWidget {
public:
    using Selection = std::pair<T, T>;
    using Traits = detail::RangeEditor<T>;

    FilterFromUntilWidget()
        : m_from(Traits::make(this))
        , m_until(Traits::make(this))
    {
        auto* grid = new QGridLayout(this);
        grid->addWidget(new QLabel(QCoreApplication::translate("FilterFromUntilWidget", "From:"), this), 0, 0);
        grid->addWidget(m_from, 0, 1);
        grid->addWidget(new QLabel(QCoreApplication::translate("FilterFromUntilWidget", "Until:"), this), 1, 0);
        grid->addWidget(m_until, 1, 1);
        grid->setColumnStretch(2, 1);
        // Both bounds are still default-constructed and therefore invalid at this point. The
        // change signals are connected only afterwards, so this first filling reports nothing.
        Traits::set(m_from, m_minimum);
        Traits::set(m_until, m_maximum);
        Traits::connectChange(m_from, this, [this] { emit selectionChanged(); });
        Traits::connectChange(m_until, this, [this] { emit selectionChanged(); });
    }

    // An empty any means the full range is chosen; otherwise it holds the pair that setSelection()
    // takes back.
    std::any selection() const override
    {
        if (!hasSelection())
            return {};
        return Selection { Traits::get(m_from), Traits::get(m_until) };
    }
    void setSelection(const std::any& selection) override
    {
        if (!selection.has_value()) {
            clearSelection();
            return;
        }
        // An any holding another type makes the cast throw std::bad_any_cast.
        const auto& s = std::any_cast<const Selection&>(selection);
        Traits::set(m_from, s.first);
        Traits::set(m_until, s.second);
        // The editors can report their own changes while they are being set, so one call may emit
        // more than once. At this last signal both ends are in place.
        emit selectionChanged();
    }
    void setContentsFont(const QFont& f) override
    {
        setFont(f);
        // Relies on the constructor having installed a QGridLayout. The labels are not kept as
        // members, so they are found again through column 0.
        auto* grid = static_cast<QGridLayout*>(layout());
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (QLayoutItem* item = grid->itemAtPosition(row, 0); item && item->widget())
                item->widget()->setFont(f);
        }
        m_from->setFont(f);
        m_until->setFont(f);
    }
    bool hasSelection() const override
    {
        // Invalid bounds mean that no usable range is loaded, and then whatever the editors show
        // does not count as a selection.
        if (!m_minimum.isValid() || !m_maximum.isValid())
            return false;
        // Moving one end is enough. An editor set back to its bound by hand counts as not moved.
        return !(Traits::get(m_from) == m_minimum && Traits::get(m_until) == m_maximum);
    }
    QString condition(const QString& column, std::vector<QVariant>& values) const override
    {
        const T from = Traits::get(m_from);
        const T until = Traits::get(m_until);
        // The two values must be pushed in the order of the placeholders, from first and until
        // second. An invalid editor value goes in as an empty QVariant, which variantToSqlValue()
        // converts for this column type.
        values.push_back(variantToSqlValue(from.isValid() ? QVariant(from) : QVariant(), Traits::type));
        values.push_back(variantToSqlValue(until.isValid() ? QVariant(until) : QVariant(), Traits::type));
        return column + QStringLiteral(" BETWEEN ? AND ?");
    }
    bool loadValues(SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause) override
    {
        // The stored form of an empty value is the lower limit. The query compares with a strict
        // >, so rows holding exactly that value do not pull the minimum down.
        const auto [lo, hi]
            = selectMinMaxValues(db, table, column, clause, variantToSqlValue(QVariant(), Traits::type));
        // Equal ends leave nothing to narrow, and a query without a result gives invalid ends. The
        // bounds are made invalid before clearSelection(), which copies them to the editors and
        // reports the change.
        if (lo == hi || !lo.isValid() || !hi.isValid()) {
            m_minimum = T();
            m_maximum = T();
            clearSelection();
            return false;
        }
        // Must be worked out before the bounds are replaced, since an end counts as moved when it
        // differs from the old bound. With the old range 1 to 9 and the editors at 3 and 9, a new
        // range 0 to 12 keeps 3 and moves the other end to 12.
        const bool fromMoved = m_minimum.isValid() && !(Traits::get(m_from) == m_minimum);
        const bool untilMoved = m_maximum.isValid() && !(Traits::get(m_until) == m_maximum);
        m_minimum = Traits::fromStoredMin(detail::saneMilliseconds(lo.toLongLong()));
        m_maximum = Traits::fromStoredMax(detail::saneMilliseconds(hi.toLongLong()));
        if (!fromMoved)
            Traits::set(m_from, m_minimum);
        if (!untilMoved)
            Traits::set(m_until, m_maximum);
        // Rounding can make different stored values meet: the times 86399000 and 86399500 both
        // become 23:59:59, and the range is then reported as not worth filtering.
        return !(m_minimum == m_maximum);
    }
    // Puts both ends back on the loaded bounds, which is the state that hasSelection() treats as
    // no selection.
    void clearSelection() override
    {
        Traits::set(m_from, m_minimum);
        Traits::set(m_until, m_maximum);
        emit selectionChanged();
    }

    const T& minimum() const { return m_minimum; }
    const T& maximum() const { return m_maximum; }
    typename Traits::Editor* fromEditor() const { return m_from; }
    typename Traits::Editor* untilEditor() const { return m_until; }

private:
    // Bounds from the last loadValues(), rounded by the traits. The default value is invalid and
    // stands for no range.
    T m_minimum;
    T m_maximum;
    // Both editors are created with this widget as parent, so Qt deletes them together with it.
    typename Traits::Editor* m_from;
    typename Traits::Editor* m_until;
};

// Names for the three supported value types; all behaviour comes from the template.
class FilterMinMaxDateWidget : public FilterFromUntilWidget<QDate> { };
class FilterMinMaxTimeWidget : public FilterFromUntilWidget<QTime> { };
class FilterMinMaxDateTimeWidget : public FilterFromUntilWidget<QDateTime> { };

// Works with doubles whatever numeric column type it is given. Unlike the template above it can
// have Q_OBJECT, as it is an ordinary class.
class FilterMinMaxSliderWidget : public FilterItemContentsWidget {
    Q_OBJECT
public:
    using Selection = std::pair<double, double>;
    static constexpr int kPositions = 1000;
    static constexpr int kReportDelayMs = 200;

    explicit FilterMinMaxSliderWidget(int type);
    ~FilterMinMaxSliderWidget() override;

    std::any selection() const override;
    void setSelection(const std::any& selection) override;
    void setContentsFont(const QFont& font) override;
    bool hasSelection() const override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
    bool loadValues(
        SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause) override;
    void clearSelection() override;

    int type() const { return m_type; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    RangeSlider* slider() const { return m_slider; }
    // value(p) and position(v) of the current range; a range without width maps every
    // value to the ends.
    double valueAt(int position) const;
    int positionOf(double value, int whenNoWidth) const;
    QString lowerText() const;
    QString upperText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString valueText(double v) const;
    bool hasWidth() const;

    int m_type;
    // Both ends start equal, which is the range without width described above.
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    RangeSlider* m_slider;
    QTimer m_timer;
};

} // namespace Tqn
