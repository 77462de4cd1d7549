#include "measuring/WarningDialog.h"

#include "measuring/DialogParts.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace FieldMeasuring {

WarningDialog::WarningDialog(QWidget* parent)
    : Kit::Dialog(parent)
{
    QBoxLayout* column = framedDialog(*this, "ProjectionWarningDialog", 409, 270, groupBox);

    auto* messageRow = new QHBoxLayout();
    iconLabel = warningSign(groupBox);
    iconLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageRow->addWidget(iconLabel);
    messageLabel = new QLabel(groupBox);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageRow->addWidget(messageLabel, 1);
    column->addLayout(messageRow);

    auto* buttonRow = new QHBoxLayout();
    ignoreButton = new QPushButton(groupBox);
    ignoreButton->setObjectName(QStringLiteral("ignoreButton"));
    ignoreButton->setMinimumSize(120, 48);
    closeButton = new QPushButton(groupBox);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setMinimumSize(120, 48);
    buttonRow->addWidget(ignoreButton);
    buttonRow->addWidget(closeButton);
    column->addLayout(buttonRow);
    column->addItem(new QSpacerItem(0, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

    notAgainCheckBox = new QCheckBox(groupBox);
    notAgainCheckBox->setObjectName(QStringLiteral("notAgainCheckBox"));
    column->addWidget(notAgainCheckBox);
    infoLabel = noteLabel(groupBox, "infoLabel");
    infoLabel->hide();
    column->addWidget(infoLabel);

    setTabOrder(closeButton, notAgainCheckBox);
    setTabOrder(notAgainCheckBox, ignoreButton);
    retranslateUi();

    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(notAgainCheckBox, &QCheckBox::toggled, infoLabel, &QWidget::setVisible);
    infoLabel->installEventFilter(this);
}

void WarningDialog::retranslateUi()
{
    groupBox->setTitle(tr("Projection Plane"));
    messageLabel->setText(tr("The points are quite close together.\nThe projection may be inaccurate."));
    ignoreButton->setText(tr("Proceed anyway"));
    closeButton->setText(tr("Stay in same contour"));
    notAgainCheckBox->setText(tr("Don't show this warning again"));
    infoLabel->setText(tr("You can re-enable this warning in the measurement settings."));
}

void WarningDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

bool WarningDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The note takes room of its own: the dialog grows and shrinks with it.
    if (watched == infoLabel && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        groupBox->updateGeometry();
        adjustSize();
    }
    return Kit::Dialog::eventFilter(watched, event);
}

void WarningDialog::hideEvent(QHideEvent* event)
{
    if (notAgainCheckBox->isChecked()) {
        QSettings().setValue(QLatin1String(kCheckProjectionKey), false);
        notAgainCheckBox->setChecked(false);
    }
    Kit::Dialog::hideEvent(event);
}

} // namespace FieldMeasuring
