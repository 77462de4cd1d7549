/*
 * Builds a warning dialog with two message pages, a note below them and one button that closes it.
 * The constructor creates the widgets, fills in their texts through retranslateUi and connects the
 * button; a language change runs retranslateUi again. The dialog does not choose the page itself:
 * stackedWidget is public, and Page gives the index of each message.
 */
#include "measuring/MotionDetectionDialog.h"

#include "measuring/DialogParts.h"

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

MotionDetectionDialog::MotionDetectionDialog(QWidget* parent)
    : Kit::Dialog(parent)
{
    // groupBox is filled in by this call and is the parent of the widgets below, so the frame has
    // to come first.
    QBoxLayout* column = framedDialog(*this, "MotionDetectionDialog", 331, 207, groupBox);

    auto* messageRow = new QHBoxLayout();
    iconLabel = warningSign(groupBox);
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

    infoLabel = noteLabel(groupBox, "infoLabel");
    column->addWidget(infoLabel);

    m_hitLabel = new QLabel(stackedWidget);
    m_inclinationLabel = new QLabel(stackedWidget);
    // The order of adding gives the page numbers: the hit label becomes 0 and the inclination
    // label 1, as the enum Page states. A swap here would show the wrong message.
    for (QLabel* label : { m_hitLabel, m_inclinationLabel }) {
        label->setWordWrap(true);
        stackedWidget->addWidget(label);
    }
    // No page is current until the controller chooses one.
    stackedWidget->setCurrentIndex(-1);
    retranslateUi();
    // Continue hides the dialog instead of deleting it, so the same object can be shown again.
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
