#include "measuring/MotionDetectionDialog.h"

#include <QtCore/QEvent>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>

namespace FieldMeasuring {

namespace {

void setTextColours(QWidget* widget, const QColor& text, const QColor& disabled)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, text);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    widget->setPalette(palette);
}

} // namespace

MotionDetectionDialog::MotionDetectionDialog(QWidget* parent)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("MotionDetectionDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(331, 207);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* column = new QVBoxLayout(groupBox);
    column->setSpacing(12);

    auto* messageRow = new QHBoxLayout();
    iconLabel = new QLabel(groupBox);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/Warning.png")));
    messageRow->addWidget(iconLabel);
    stackedWidget = new QStackedWidget(groupBox);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    setTextColours(stackedWidget, QColor(192, 0, 0), QColor(120, 120, 120));
    messageRow->addWidget(stackedWidget, 1);
    column->addLayout(messageRow);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(groupBox);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(120, 48);
    okButton->setAutoDefault(false);
    buttonRow->addWidget(okButton);
    buttonRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttonRow);

    infoLabel = new QLabel(groupBox);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setWordWrap(true);
    QFont italic = infoLabel->font();
    italic.setItalic(true);
    infoLabel->setFont(italic);
    setTextColours(infoLabel, QColor(128, 128, 128), QColor(128, 128, 128));
    column->addWidget(infoLabel);

    m_hitLabel = new QLabel(stackedWidget);
    m_inclinationLabel = new QLabel(stackedWidget);
    for (QLabel* label : { m_hitLabel, m_inclinationLabel }) {
        label->setWordWrap(true);
        stackedWidget->addWidget(label);
    }
    // No page is current until the controller chooses one.
    stackedWidget->setCurrentIndex(-1);
    retranslateUi();
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void MotionDetectionDialog::retranslateUi()
{
    groupBox->setTitle(tr("Motion Detection"));
    okButton->setText(tr("Continue"));
    infoLabel->setText(tr("Sensitivity can be changed in the measurement settings."));
    m_hitLabel->setText(tr("Hit detected"));
    m_inclinationLabel->setText(tr("Tracelon inclination changed"));
}

void MotionDetectionDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

} // namespace FieldMeasuring
