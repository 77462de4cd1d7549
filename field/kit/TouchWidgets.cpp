#include "kit/TouchWidgets.h"

#include "kit/SetDateTimeDlg.h"
#include "kit/SystemClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// --- Label ---------------------------------------------------------------------------------------

namespace Kit {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // Without it styles such as Fusion never paint the label's background role.
    setAutoFillBackground(true);
    setSelected(false);
}

void Label::setSelected(bool on)
{
    QPalette p = palette();
    p.setColor(backgroundRole(), on ? p.color(QPalette::Active, QPalette::Highlight) : QColor(Qt::transparent));
    setPalette(p);
    selected = on;
}

void Label::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    emit clicked(this);
    emit clicked();
}

// --- ExclusiveLabelSelect ------------------------------------------------------------------------

ExclusiveLabelSelect::ExclusiveLabelSelect(QObject* parent)
    : QObject(parent)
{
}

void ExclusiveLabelSelect::addLabel(Label* label)
{
    if (!label)
        return;
    if (!current)
        labelClicked(label);
    labels.append(label);
    connect(label, qOverload<Label*>(&Label::clicked), this, &ExclusiveLabelSelect::labelClicked);
}

void ExclusiveLabelSelect::labelClicked(Label* label)
{
    if (!label)
        return;
    if (current) {
        current->setSelected(false);
        previous = current;
    }
    current = label;
    current->setSelected(true);
    emit labelSelected(label);
}

void ExclusiveLabelSelect::select(Label* label)
{
    if (labels.lastIndexOf(label) >= 0)
        labelClicked(label);
}

void ExclusiveLabelSelect::revert()
{
    if (!previous)
        return;
    if (current)
        current->setSelected(false);
    current = previous;
    current->setSelected(true);
    previous = nullptr;
}

void ExclusiveLabelSelect::setEnabled(bool enabled)
{
    for (Label* label : std::as_const(labels))
        label->setEnabled(enabled);
}

// --- DateTimeField -------------------------------------------------------------------------------

DateTimeField::DateTimeField(QWidget* parent, SystemClock* clock)
    : QPushButton(parent)
    , m_clock(clock ? clock : &SystemClock::system())
    , m_timer(new QTimer(this))
{
    QFont f = font();
    f.setFixedPitch(true);
    setFont(f);
    connect(m_timer, &QTimer::timeout, this, &DateTimeField::tick);
    m_timer->start(1000);
    connect(this, &QPushButton::clicked, this, &DateTimeField::okClicked);
    tick();
}

QString DateTimeField::formattedNow() const
{
    return QLocale::c().toString(
        m_clock->now(), euDateFormat ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

void DateTimeField::tick()
{
    setText(formattedNow());
    update();
}

void DateTimeField::okClicked()
{
    SetDateTimeDlg dialog(parentWidget(), m_clock);
    dialog.usDateFmtRadio->setVisible(formatSelectable);
    dialog.euDateFmtRadio->setVisible(formatSelectable);
    dialog.dateFormatSelectable = formatSelectable;
    if (euDateFormat)
        dialog.euDateFmtRadio->setChecked(true);
    else
        dialog.usDateFmtRadio->setChecked(true);
    if (dialog.exec() == QDialog::Accepted && formatSelectable) {
        euDateFormat = dialog.euDateFmtRadio->isChecked();
        tick();
        emit dateFormatChanged(euDateFormat);
    }
}

void DateTimeField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        tick();
    QPushButton::changeEvent(event);
}

// --- DisclaimerFrame -----------------------------------------------------------------------------

DisclaimerFrame::DisclaimerFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DisclaimerFrameClass"));
    resize(733, 498);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    tracelonGroup = new QGroupBox(this);
    tracelonGroup->setObjectName(QStringLiteral("tracelonGroup"));
    auto* inner = new QVBoxLayout(tracelonGroup);
    inner->setSpacing(10);
    inner->setContentsMargins(20, 20, 20, 20);
    logoLabel = new QLabel(tracelonGroup);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/Logo.png")));
    logoLabel->setAlignment(Qt::AlignCenter);
    inner->addWidget(logoLabel);
    inner->addSpacing(16);
    disclaimerEdit = new QTextEdit(tracelonGroup);
    disclaimerEdit->setObjectName(QStringLiteral("disclaimerEdit"));
    disclaimerEdit->setReadOnly(true);
    disclaimerEdit->setFocusPolicy(Qt::NoFocus);
    disclaimerEdit->setAcceptDrops(false);
    inner->addWidget(disclaimerEdit);
    auto* row = new QHBoxLayout;
    row->addStretch();
    okButton = new QPushButton(tracelonGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(100, 48);
    row->addWidget(okButton);
    inner->addLayout(row);
    outer->addWidget(tracelonGroup);
    retranslateUi();
    connect(okButton, &QPushButton::clicked, this, &DisclaimerFrame::accepted);
}

void DisclaimerFrame::retranslateUi()
{
    tracelonGroup->setTitle(QCoreApplication::translate("DisclaimerFrameClass", "Disclaimer"));
    okButton->setText(QCoreApplication::translate("DisclaimerFrameClass", "Ok"));
}

void DisclaimerFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// --- DisclaimerDlg -------------------------------------------------------------------------------

DisclaimerDlg::DisclaimerDlg(QWidget* parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("DisclaimerDlgClass"));
    resize(716, 566);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    disclaimerGroup = new QGroupBox(this);
    disclaimerGroup->setObjectName(QStringLiteral("disclaimerGroup"));
    auto* column = new QVBoxLayout(disclaimerGroup);
    auto* top = new QHBoxLayout;
    titleLabel = new QLabel(disclaimerGroup);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setText(QStringLiteral("Dravik\nCorvane"));
    logoLabel = new QLabel(disclaimerGroup);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/DravikSmall.png")));
    top->addWidget(titleLabel);
    top->addStretch();
    top->addWidget(logoLabel);
    column->addLayout(top);
    disclaimerEdit = new QTextEdit(disclaimerGroup);
    disclaimerEdit->setObjectName(QStringLiteral("disclaimerEdit"));
    disclaimerEdit->setReadOnly(true);
    column->addWidget(disclaimerEdit);
    auto* bottom = new QHBoxLayout;
    neverShowAgainCheck = new QCheckBox(disclaimerGroup);
    neverShowAgainCheck->setObjectName(QStringLiteral("neverShowAgainCheck"));
    bottom->addWidget(neverShowAgainCheck);
    bottom->addStretch();
    acceptButton = new QPushButton(disclaimerGroup);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    declineButton = new QPushButton(disclaimerGroup);
    declineButton->setObjectName(QStringLiteral("declineButton"));
    for (QPushButton* button : { acceptButton, declineButton }) {
        button->setMinimumSize(120, 48);
        button->setMaximumHeight(48);
        bottom->addWidget(button);
    }
    column->addLayout(bottom);
    outer->addWidget(disclaimerGroup);
    const auto tr = [](const char* text) { return QCoreApplication::translate("DisclaimerDlgClass", text); };
    disclaimerGroup->setTitle(tr("Tracelon License Agreement"));
    neverShowAgainCheck->setText(tr("Do not show again."));
    acceptButton->setText(tr("Accept"));
    declineButton->setText(tr("Decline"));
    QMetaObject::connectSlotsByName(this);
    fitToMainWindow(this);
}

void DisclaimerDlg::on_acceptButton_clicked()
{
    accept();
}

void DisclaimerDlg::on_declineButton_clicked()
{
    reject();
}

} // namespace Kit
