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

QString trDlg(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("SetDateTimeDlg", text, comment);
}

} // namespace

SetDateTimeDlg::SetDateTimeDlg(QWidget* parent, SystemClock* clock)
    : Dialog(parent)
    , m_clock(clock ? clock : &SystemClock::system())
{
    calendarLocaleName = trDlg("en", "Set to correct ISO country code");
    setupUi();
    setFullScreenGeometry(this);
    if (calendarLocaleName != QLatin1String("en")) {
        QLocale locale(calendarLocaleName);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        calendar->setLocale(locale);
    }
    groupBox->setTitle(windowTitle());
    // The calendar starts on the clock's own day, which need not be the machine's.
    calendar->setSelectedDate(m_clock->now().date());
    updateTime();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SetDateTimeDlg::updateTime);
    m_timer->start(1000);
    usDateFmtRadio->hide();
    euDateFmtRadio->hide();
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
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* verticalLayout2 = new QVBoxLayout(groupBox);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    calendar = new QCalendarWidget(groupBox);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QPalette palette = calendar->palette();
    const QColor highlight(51, 153, 255, 255);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, highlight);
    calendar->setPalette(palette);
    verticalLayout2->addWidget(calendar);

    auto* horizontalLayout3 = new QHBoxLayout;
    horizontalLayout3->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto timeRow = [this, horizontalLayout3](const char* rowName, QLabel*& label, const char* labelName,
                       LineEdit*& edit, const char* editName) {
        auto* row = new QHBoxLayout;
        row->setObjectName(QString::fromLatin1(rowName));
        label = new QLabel(groupBox);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new LineEdit(groupBox);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setReadOnly(true);
        edit->setMinimumHeight(48);
        edit->setMaximumWidth(50);
        row->addWidget(label);
        row->addWidget(edit);
        horizontalLayout3->addLayout(row);
        return row;
    };
    auto stepButton = [this](QHBoxLayout* row, const char* name) {
        auto* button = new QPushButton(groupBox);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(48, 48);
        row->addWidget(button);
        return button;
    };
    QHBoxLayout* hoursRow = timeRow("horizontalLayout", hoursLabel, "hoursLabel", hourEdit, "hourEdit");
    hourAddButton = stepButton(hoursRow, "hourAddButton");
    hourSubtractButton = stepButton(hoursRow, "hourSubtractButton");
    horizontalLayout3->addStretch();
    QHBoxLayout* minutesRow = timeRow("horizontalLayout_2", minutesLabel, "minutesLabel", minuteEdit, "minuteEdit");
    minuteAddButton = stepButton(minutesRow, "minuteAddButton");
    minuteSubtractButton = stepButton(minutesRow, "minuteSubtractButton");
    horizontalLayout3->addStretch();
    timeRow("horizontalLayout_4", secondsLabel, "secondsLabel", secondEdit, "secondEdit");
    horizontalLayout3->addStretch();
    auto* formats = new QVBoxLayout;
    formats->setObjectName(QStringLiteral("verticalLayout"));
    usDateFmtRadio = new QRadioButton(groupBox);
    usDateFmtRadio->setObjectName(QStringLiteral("usDateFmtRadio"));
    euDateFmtRadio = new QRadioButton(groupBox);
    euDateFmtRadio->setObjectName(QStringLiteral("euDateFmtRadio"));
    formats->addWidget(usDateFmtRadio);
    formats->addWidget(euDateFmtRadio);
    horizontalLayout3->addLayout(formats);
    verticalLayout2->addLayout(horizontalLayout3);
    vboxLayout->addWidget(groupBox);

    auto* hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->addStretch();
    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : { okButton, cancelButton }) {
        button->setMinimumSize(100, 48);
        button->setMaximumHeight(48);
        hboxLayout->addWidget(button);
    }
    vboxLayout->addLayout(hboxLayout);
    setTabOrder(okButton, cancelButton);

    const auto tr = [](const char* text) { return QCoreApplication::translate("SetDateTimeDlgClass", text); };
    setWindowTitle(tr("Date/Time"));
    groupBox->setTitle(tr("Date/Time"));
    hoursLabel->setText(tr("Hours"));
    minutesLabel->setText(tr("Minutes"));
    secondsLabel->setText(tr("Seconds"));
    hourAddButton->setText(tr("+"));
    hourSubtractButton->setText(tr("-"));
    minuteAddButton->setText(tr("+"));
    minuteSubtractButton->setText(tr("-"));
    usDateFmtRadio->setText(tr("mm/dd/yyyy"));
    euDateFmtRadio->setText(tr("dd-mm-yyyy"));
    okButton->setText(tr("Ok"));
    cancelButton->setText(tr("Cancel"));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

QDateTime SetDateTimeDlg::chosenDateTime() const
{
    // 64-bit and reduced to one day: the offsets have no bounds.
    const qint64 shift = (qint64(hourOffset) * 3600 + qint64(minuteOffset) * 60) % kSecondsPerDay;
    const QTime time = m_clock->now().time().addSecs(int(shift));
    return QDateTime(calendar->selectedDate(), time);
}

void SetDateTimeDlg::updateTime()
{
    const QTime time = chosenDateTime().time();
    hourEdit->setText(QString::number(time.hour()));
    minuteEdit->setText(QString::number(time.minute()));
    secondEdit->setText(QString::number(time.second()));
}

void SetDateTimeDlg::on_okButton_clicked()
{
    const QDateTime chosen = chosenDateTime();
    const QDateTime whole(chosen.date(), QTime(chosen.time().hour(), chosen.time().minute(), chosen.time().second()));
    if (!m_clock->setLocalTime(whole)) {
        MsgBox::warning(this, trDlg("Date/Time"), trDlg("The clock could not be set."), MsgBox::Ok);
    }
    accept();
}

void SetDateTimeDlg::on_hourAddButton_clicked()
{
    ++hourOffset;
    updateTime();
}

void SetDateTimeDlg::on_hourSubtractButton_clicked()
{
    --hourOffset;
    updateTime();
}

void SetDateTimeDlg::on_minuteAddButton_clicked()
{
    ++minuteOffset;
    updateTime();
}

void SetDateTimeDlg::on_minuteSubtractButton_clicked()
{
    --minuteOffset;
    updateTime();
}

} // namespace Kit
