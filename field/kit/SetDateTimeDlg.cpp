/*
 * Lets the user pick a day in a calendar and step hours and minutes, then sets the clock. The
 * steps are kept as offsets from the running clock, not as a fixed time, so the display goes on
 * ticking while the user adjusts it. chosenDateTime() joins the calendar's day to the shifted
 * time; the one-second timer, the step buttons and OK all go through it. setupUi() must run first
 * in the constructor, because it creates the widgets the rest uses.
 */
#include "kit/SetDateTimeDlg.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/SystemClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 3600;

// Looks texts up in the context "SetDateTimeDlg", while setupUi() uses "SetDateTimeDlgClass"; a
// translation has to be filed under the matching one.
QString trDlg(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("SetDateTimeDlg", text, comment);
}

} // namespace

SetDateTimeDlg::SetDateTimeDlg(QWidget* parent, SystemClock* clock)
    : Dialog(parent)
    , m_clock(clock ? clock : &SystemClock::system())
{
    // The translation of "en" serves as the calendar's locale name. Where it is untranslated, "en"
    // comes back and the calendar keeps its default locale.
    m_calendarLocaleName = trDlg("en", "Set to correct ISO country code");
    setupUi();
    setFullScreenGeometry(this);
    if (m_calendarLocaleName != QLatin1String("en")) {
        QLocale locale(m_calendarLocaleName);
        // Keeps thousands separators out of numbers formatted with this locale.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        m_calendar->setLocale(locale);
    }
    m_groupBox->setTitle(windowTitle());
    // The calendar starts on the clock's own day, which need not be the machine's.
    m_calendar->setSelectedDate(m_clock->now().date());
    // Fills the fields at once; the timer's first tick is a second away.
    updateTime();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SetDateTimeDlg::updateTime);
    m_timer->start(1000);
    // The date format choices are built and named but not shown.
    m_usDateFmtRadio->hide();
    m_euDateFmtRadio->hide();
}

void SetDateTimeDlg::setupUi()
{
    setObjectName(QStringLiteral("SetDateTimeDlgClass"));
    resize(892, 615);
    setMaximumSize(1000, 1000);
    auto* vboxLayout = new QVBoxLayout(this);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(2);
    vboxLayout->setContentsMargins(2, 2, 2, 2);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* verticalLayout2 = new QVBoxLayout(m_groupBox);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_calendar = new QCalendarWidget(m_groupBox);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette palette = m_calendar->palette();
    const QColor highlight(51, 153, 255, 255);
    // Set for all three groups, so the chosen day keeps its colour when the window is inactive or
    // the calendar disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, highlight);
    m_calendar->setPalette(palette);
    verticalLayout2->addWidget(m_calendar);

    auto* horizontalLayout3 = new QHBoxLayout;
    horizontalLayout3->setObjectName(QStringLiteral("horizontalLayout_3"));
    // Creates a label and a field and stores them through the reference parameters. The row is
    // returned so that step buttons can be added behind the field; the seconds row gets none.
    auto timeRow = [this, horizontalLayout3](const char* rowName, QLabel*& label, const char* labelName,
                       LineEdit*& edit, const char* editName) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QString::fromLatin1(rowName));
        label = new QLabel(m_groupBox);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new LineEdit(m_groupBox);
        edit->setObjectName(QString::fromLatin1(editName));
        // The fields only display the time. Typing is ruled out because updateTime() rewrites them
        // every second.
        edit->setReadOnly(true);
        edit->setMinimumHeight(48);
        edit->setMaximumWidth(50);
        row->addWidget(label);
        row->addWidget(edit);
        horizontalLayout3->addLayout(row);
        return row;
    };
    auto stepButton = [this](QHBoxLayout* row, const char* name) {
        auto* button = new QPushButton(m_groupBox);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(48, 48);
        row->addWidget(button);
        return button;
    };
    QHBoxLayout* hoursRow = timeRow("horizontalLayout", m_hoursLabel, "hoursLabel", m_hourEdit, "hourEdit");
    m_hourAddButton = stepButton(hoursRow, "hourAddButton");
    m_hourSubtractButton = stepButton(hoursRow, "hourSubtractButton");
    horizontalLayout3->addStretch();
    QHBoxLayout* minutesRow = timeRow("horizontalLayout_2", m_minutesLabel, "minutesLabel", m_minuteEdit, "minuteEdit");
    m_minuteAddButton = stepButton(minutesRow, "minuteAddButton");
    m_minuteSubtractButton = stepButton(minutesRow, "minuteSubtractButton");
    horizontalLayout3->addStretch();
    timeRow("horizontalLayout_4", m_secondsLabel, "secondsLabel", m_secondEdit, "secondEdit");
    horizontalLayout3->addStretch();
    auto* formats = new QVBoxLayout;
    formats->setObjectName(QStringLiteral("verticalLayout"));
    m_usDateFmtRadio = new QRadioButton(m_groupBox);
    m_usDateFmtRadio->setObjectName(QStringLiteral("usDateFmtRadio"));
    m_euDateFmtRadio = new QRadioButton(m_groupBox);
    m_euDateFmtRadio->setObjectName(QStringLiteral("euDateFmtRadio"));
    formats->addWidget(m_usDateFmtRadio);
    formats->addWidget(m_euDateFmtRadio);
    horizontalLayout3->addLayout(formats);
    verticalLayout2->addLayout(horizontalLayout3);
    vboxLayout->addWidget(m_groupBox);

    auto* hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->addStretch();
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : { m_okButton, m_cancelButton }) {
        button->setMinimumSize(100, 48);
        button->setMaximumHeight(48);
        hboxLayout->addWidget(button);
    }
    vboxLayout->addLayout(hboxLayout);
    setTabOrder(m_okButton, m_cancelButton);

    const auto tr = [](const char* text) { return QCoreApplication::translate("SetDateTimeDlgClass", text); };
    setWindowTitle(tr("Date/Time"));
    m_groupBox->setTitle(tr("Date/Time"));
    m_hoursLabel->setText(tr("Hours"));
    m_minutesLabel->setText(tr("Minutes"));
    m_secondsLabel->setText(tr("Seconds"));
    m_hourAddButton->setText(tr("+"));
    m_hourSubtractButton->setText(tr("-"));
    m_minuteAddButton->setText(tr("+"));
    m_minuteSubtractButton->setText(tr("-"));
    m_usDateFmtRadio->setText(tr("mm/dd/yyyy"));
    m_euDateFmtRadio->setText(tr("dd-mm-yyyy"));
    m_okButton->setText(tr("Ok"));
    m_cancelButton->setText(tr("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects the on_<name>_<signal> slots by object name, so it has to come after the children
    // are created and named. Renaming okButton or a step button without its slot would break the
    // link with no compile error. Cancel has no such slot and is connected by hand above.
    QMetaObject::connectSlotsByName(this);
}

QDateTime SetDateTimeDlg::chosenDateTime() const
{
    // 64-bit and reduced to one day: the offsets have no bounds.
    const qint64 shift = (qint64(m_hourOffset) * 3600 + qint64(m_minuteOffset) * 60) % kSecondsPerDay;
    // addSecs() on a QTime wraps at midnight: 23:30 plus one hour gives 00:30. The date is not
    // carried along; it is the calendar's selection alone.
    const QTime time = m_clock->now().time().addSecs(int(shift));
    return QDateTime(m_calendar->selectedDate(), time);
}

// Rewrites all three fields, since one step can change more than its own: a minute added to 10:59
// gives 11:00.
void SetDateTimeDlg::updateTime()
{
    const QTime time = chosenDateTime().time();
    m_hourEdit->setText(QString::number(time.hour()));
    m_minuteEdit->setText(QString::number(time.minute()));
    m_secondEdit->setText(QString::number(time.second()));
}

void SetDateTimeDlg::on_okButton_clicked()
{
    const QDateTime chosen = chosenDateTime();
    // Drops the milliseconds that the clock's current time may carry, so a whole second is passed
    // on.
    const QDateTime whole(chosen.date(), QTime(chosen.time().hour(), chosen.time().minute(), chosen.time().second()));
    // A refusal is reported in a box that waits for the user; the dialog is accepted in both
    // cases.
    if (!m_clock->setLocalTime(whole)) {
        MsgBox::warning(this, trDlg("Date/Time"), trDlg("The clock could not be set."), MsgBox::Ok);
    }
    accept();
}

void SetDateTimeDlg::on_hourAddButton_clicked()
{
    // The offset may grow past a day, since chosenDateTime() reduces it. The redraw follows at
    // once instead of waiting for the next tick.
    ++m_hourOffset;
    updateTime();
}

void SetDateTimeDlg::on_hourSubtractButton_clicked()
{
    --m_hourOffset;
    updateTime();
}

void SetDateTimeDlg::on_minuteAddButton_clicked()
{
    ++m_minuteOffset;
    updateTime();
}

void SetDateTimeDlg::on_minuteSubtractButton_clicked()
{
    // May go below zero: at 00:00 one step back shows 23:59, with the selected day unchanged.
    --m_minuteOffset;
    updateTime();
}

} // namespace Kit
