#include "commands/ChangeCompDlg.h"

#include "commands/DialogButtons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "kit/MsgBox.h"

namespace FieldCommands {

ChangeCompDlg::ChangeCompDlg(QWidget* parent, int32_t side, bool showScope)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("ChangeCompDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(309, 420);
    auto* column = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* inner = new QVBoxLayout(groupBox);
    const auto radio = [&](const char* name, const char* icon) {
        auto* r = new QRadioButton(groupBox);
        r->setObjectName(QLatin1StringView(name));
        if (icon) {
            r->setIcon(QIcon(QLatin1StringView(icon)));
            r->setIconSize(QSize(32, 32));
        }
        inner->addWidget(r);
        return r;
    };
    leftRadio = radio("leftRadio", ":/images/CompLeft.png");
    noneRadio = radio("noneRadio", ":/images/CompNone.png");
    rightRadio = radio("rightRadio", ":/images/CompRight.png");
    applyToLabel = new QLabel(groupBox);
    applyToLabel->setObjectName(QStringLiteral("applyToLabel"));
    inner->addWidget(applyToLabel);
    polyRadio = radio("polyRadio", nullptr);
    layerRadio = radio("layerRadio", nullptr);
    allLayerRadio = radio("allLayerRadio", nullptr);
    m_sides = new QButtonGroup(this);
    for (QRadioButton* r : { leftRadio, noneRadio, rightRadio })
        m_sides->addButton(r);
    m_scope = new QButtonGroup(this);
    for (QRadioButton* r : { polyRadio, layerRadio, allLayerRadio })
        m_scope->addButton(r);
    column->addWidget(groupBox, 1);
    addDialogButtons(this, column, "applyButton", applyButton, cancelButton);
    for (QPushButton* b : { applyButton, cancelButton })
        b->setAutoDefault(false);
    retranslateUi();

    if (side == 0)
        noneRadio->setChecked(true);
    else if (side == 1)
        leftRadio->setChecked(true);
    else if (side == 2)
        rightRadio->setChecked(true);
    else {
        // Differing contours: no side is offered as the answer.
        m_sides->setExclusive(false);
        for (QRadioButton* r : { leftRadio, noneRadio, rightRadio })
            r->setChecked(false);
        m_sides->setExclusive(true);
    }
    polyRadio->setChecked(true);
    if (!showScope) {
        for (QWidget* w : { static_cast<QWidget*>(applyToLabel), static_cast<QWidget*>(polyRadio),
                 static_cast<QWidget*>(layerRadio), static_cast<QWidget*>(allLayerRadio) })
            w->hide();
        adjustSize();
    }
    connect(applyButton, &QPushButton::clicked, this, &ChangeCompDlg::on_applyButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ChangeCompDlg::retranslateUi()
{
    groupBox->setTitle(QCoreApplication::translate("ChangeCompDlgClass", "Pen Compensation"));
    leftRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "Left"));
    noneRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "None"));
    rightRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "Right"));
    applyToLabel->setText(QCoreApplication::translate("ChangeCompDlgClass", "Apply To:"));
    polyRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "Contour"));
    layerRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "Layer"));
    allLayerRadio->setText(QCoreApplication::translate("ChangeCompDlgClass", "All Layers"));
    applyButton->setText(QCoreApplication::translate("ChangeCompDlgClass", "Apply"));
    cancelButton->setText(QCoreApplication::translate("ChangeCompDlgClass", "Cancel"));
}

void ChangeCompDlg::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

int32_t ChangeCompDlg::chosenSide() const
{
    if (leftRadio->isChecked())
        return 1;
    if (rightRadio->isChecked())
        return 2;
    return 0;
}

void ChangeCompDlg::on_applyButton_clicked()
{
    if (!leftRadio->isChecked() && !noneRadio->isChecked() && !rightRadio->isChecked()) {
        Kit::MsgBox::warning(this, tr("No Offset"), tr("Select the pen compensation."), Kit::MsgBox::Ok);
        return;
    }
    accept();
}

} // namespace FieldCommands
