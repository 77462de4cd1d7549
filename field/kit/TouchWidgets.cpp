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
    m_selected = on;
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
    if (!m_current)
        labelClicked(label);
    m_labels.append(label);
    connect(label, qOverload<Label*>(&Label::clicked), this, &ExclusiveLabelSelect::labelClicked);
}

void ExclusiveLabelSelect::labelClicked(Label* label)
{
    if (!label)
        return;
    if (m_current) {
        m_current->setSelected(false);
        m_previous = m_current;
    }
    m_current = label;
    m_current->setSelected(true);
    emit labelSelected(label);
}

void ExclusiveLabelSelect::select(Label* label)
{
    if (m_labels.lastIndexOf(label) >= 0)
        labelClicked(label);
}

void ExclusiveLabelSelect::revert()
{
    if (!m_previous)
        return;
    if (m_current)
        m_current->setSelected(false);
    m_current = m_previous;
    m_current->setSelected(true);
    m_previous = nullptr;
}

void ExclusiveLabelSelect::setEnabled(bool enabled)
{
    for (Label* label : std::as_const(m_labels))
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
        m_clock->now(), m_euDateFormat ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy hh:mm:ss"));
}

void DateTimeField::tick()
{
    setText(formattedNow());
    update();
}

void DateTimeField::okClicked()
{
    SetDateTimeDlg dialog(parentWidget(), m_clock);
    dialog.m_usDateFmtRadio->setVisible(m_formatSelectable);
    dialog.m_euDateFmtRadio->setVisible(m_formatSelectable);
    dialog.m_dateFormatSelectable = m_formatSelectable;
    if (m_euDateFormat)
        dialog.m_euDateFmtRadio->setChecked(true);
    else
        dialog.m_usDateFmtRadio->setChecked(true);
    if (dialog.exec() == QDialog::Accepted && m_formatSelectable) {
        m_euDateFormat = dialog.m_euDateFmtRadio->isChecked();
        tick();
        emit dateFormatChanged(m_euDateFormat);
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
    m_tracelonGroup = new QGroupBox(this);
    m_tracelonGroup->setObjectName(QStringLiteral("tracelonGroup"));
    auto* inner = new QVBoxLayout(m_tracelonGroup);
    inner->setSpacing(10);
    inner->setContentsMargins(20, 20, 20, 20);
    m_logoLabel = new QLabel(m_tracelonGroup);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/Logo.png")));
    m_logoLabel->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_logoLabel);
    inner->addSpacing(16);
    m_disclaimerEdit = new QTextEdit(m_tracelonGroup);
    m_disclaimerEdit->setObjectName(QStringLiteral("disclaimerEdit"));
    m_disclaimerEdit->setReadOnly(true);
    m_disclaimerEdit->setFocusPolicy(Qt::NoFocus);
    m_disclaimerEdit->setAcceptDrops(false);
    inner->addWidget(m_disclaimerEdit);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_okButton = new QPushButton(m_tracelonGroup);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setMinimumSize(100, 48);
    row->addWidget(m_okButton);
    inner->addLayout(row);
    outer->addWidget(m_tracelonGroup);
    retranslateUi();
    connect(m_okButton, &QPushButton::clicked, this, &DisclaimerFrame::accepted);
}

void DisclaimerFrame::retranslateUi()
{
    m_tracelonGroup->setTitle(QCoreApplication::translate("DisclaimerFrameClass", "Disclaimer"));
    m_okButton->setText(QCoreApplication::translate("DisclaimerFrameClass", "Ok"));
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
    m_disclaimerGroup = new QGroupBox(this);
    m_disclaimerGroup->setObjectName(QStringLiteral("disclaimerGroup"));
    auto* column = new QVBoxLayout(m_disclaimerGroup);
    auto* top = new QHBoxLayout;
    m_titleLabel = new QLabel(m_disclaimerGroup);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setText(QStringLiteral("Dravik\nCorvane"));
    m_logoLabel = new QLabel(m_disclaimerGroup);
    m_logoLabel->setObjectName(QStringLiteral("logoLabel"));
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/DravikSmall.png")));
    top->addWidget(m_titleLabel);
    top->addStretch();
    top->addWidget(m_logoLabel);
    column->addLayout(top);
    m_disclaimerEdit = new QTextEdit(m_disclaimerGroup);
    m_disclaimerEdit->setObjectName(QStringLiteral("disclaimerEdit"));
    m_disclaimerEdit->setReadOnly(true);
    column->addWidget(m_disclaimerEdit);
    auto* bottom = new QHBoxLayout;
    m_neverShowAgainCheck = new QCheckBox(m_disclaimerGroup);
    m_neverShowAgainCheck->setObjectName(QStringLiteral("neverShowAgainCheck"));
    bottom->addWidget(m_neverShowAgainCheck);
    bottom->addStretch();
    m_acceptButton = new QPushButton(m_disclaimerGroup);
    m_acceptButton->setObjectName(QStringLiteral("acceptButton"));
    m_declineButton = new QPushButton(m_disclaimerGroup);
    m_declineButton->setObjectName(QStringLiteral("declineButton"));
    for (QPushButton* button : { m_acceptButton, m_declineButton }) {
        button->setMinimumSize(120, 48);
        button->setMaximumHeight(48);
        bottom->addWidget(button);
    }
    column->addLayout(bottom);
    outer->addWidget(m_disclaimerGroup);
    const auto tr = [](const char* text) { return QCoreApplication::translate("DisclaimerDlgClass", text); };
    m_disclaimerGroup->setTitle(tr("Tracelon License Agreement"));
    m_neverShowAgainCheck->setText(tr("Do not show again."));
    m_acceptButton->setText(tr("Accept"));
    m_declineButton->setText(tr("Decline"));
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
