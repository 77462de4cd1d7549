/*
 * Shows a tolerance given in millimetres as a number in the current length unit, with an optional
 * choice of scope below it. The constructor converts on the way in; nothing converts back, so the
 * value read from the dialog is still in the displayed unit. Apply closes the dialog only when the
 * field parses to a usable number, and the reading method can be called again afterwards for the
 * result.
 */
#include "commands/ChangeTolDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cmath>

#include "base/text/Units.h"
#include "commands/DialogButtons.h"
#include "commands/NumberInput.h"
#include "commands/PromptState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

namespace FieldCommands {

ChangeTolDlg::ChangeTolDlg(QWidget* parent, double tolerance, bool showScope)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("ChangeTolDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(340, 343);
    auto* column = new QVBoxLayout(this);
    tolBox = new QGroupBox(this);
    tolBox->setObjectName(QStringLiteral("tolBox"));
    auto* inner = new QVBoxLayout(tolBox);
    auto* valueRow = new QHBoxLayout();
    label = new QLabel(tolBox);
    label->setObjectName(QStringLiteral("label"));
    tolEdit = new Kit::LineEdit(tolBox);
    tolEdit->setObjectName(QStringLiteral("tolEdit"));
    tolEdit->m_inputKind = kInputUnsignedDecimal;
    unitLabel = new QLabel(tolBox);
    unitLabel->setObjectName(QStringLiteral("unitLabel"));
    valueRow->addWidget(label);
    valueRow->addWidget(tolEdit, 1);
    valueRow->addWidget(unitLabel);
    inner->addLayout(valueRow);
    applyToLabel = new QLabel(tolBox);
    applyToLabel->setObjectName(QStringLiteral("applyToLabel"));
    inner->addWidget(applyToLabel);
    polyRadio = new QRadioButton(tolBox);
    polyRadio->setObjectName(QStringLiteral("polyRadio"));
    layerRadio = new QRadioButton(tolBox);
    layerRadio->setObjectName(QStringLiteral("layerRadio"));
    allLayerRadio = new QRadioButton(tolBox);
    allLayerRadio->setObjectName(QStringLiteral("allLayerRadio"));
    for (QRadioButton* r : { polyRadio, layerRadio, allLayerRadio })
        inner->addWidget(r);
    column->addWidget(tolBox, 1);
    addDialogButtons(this, column, "applyButton", applyButton, cancelButton);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the number
    // field would then press one of them.
    for (QPushButton* b : { applyButton, cancelButton })
        b->setAutoDefault(false);
    retranslateUi();

    // NaN fails the first test and infinity the second, so both leave the field empty. Dividing by
    // the millimetres per unit converts the rest: with inches, 1.0 / 25.4 shows as 0.0393701, six
    // significant digits, with a dot as the decimal sign whatever the system locale.
    if (tolerance >= 0.0 && std::isfinite(tolerance))
        tolEdit->setText(QLocale::c().toString(tolerance / Tqn::unitToMm(Tqn::currentUnitIndex()), 'g', 6));
    // Checked even when the scope is hidden below, so a caller reading the buttons then finds the
    // single contour chosen. The three buttons share a parent, which makes them exclusive without
    // a button group.
    polyRadio->setChecked(true);
    if (!showScope) {
        for (QWidget* w : { static_cast<QWidget*>(applyToLabel), static_cast<QWidget*>(polyRadio),
                 static_cast<QWidget*>(layerRadio), static_cast<QWidget*>(allLayerRadio) })
            w->hide();
        // The fixed size set above leaves room for the scope rows; without them the dialog shrinks
        // to its content.
        adjustSize();
    }
    connect(applyButton, &QPushButton::clicked, this, &ChangeTolDlg::on_applyButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ChangeTolDlg::retranslateUi()
{
    tolBox->setTitle(QCoreApplication::translate("ChangeTolDlgClass", "Tolerance"));
    label->setText(QCoreApplication::translate("ChangeTolDlgClass", "Tolerance"));
    // The unit's name comes from the unit settings, not from this dialog's translations.
    unitLabel->setText(Tqn::currentUnitName());
    applyToLabel->setText(QCoreApplication::translate("ChangeTolDlgClass", "Apply To:"));
    polyRadio->setText(QCoreApplication::translate("ChangeTolDlgClass", "Contour"));
    layerRadio->setText(QCoreApplication::translate("ChangeTolDlgClass", "Layer"));
    allLayerRadio->setText(QCoreApplication::translate("ChangeTolDlgClass", "All Layers"));
    applyButton->setText(QCoreApplication::translate("ChangeTolDlgClass", "Apply"));
    cancelButton->setText(QCoreApplication::translate("ChangeTolDlgClass", "Cancel"));
}

void ChangeTolDlg::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

std::optional<double> ChangeTolDlg::typedTolerance() const
{
    const std::optional<double> v = parseTypedNumber(tolEdit->text());
    // Zero passes as a valid tolerance; text that does not parse and negative numbers give no
    // value.
    if (!v || *v < 0.0)
        return std::nullopt;
    return v;
}

void ChangeTolDlg::on_applyButton_clicked()
{
    // An unusable entry is reported and the dialog stays open with its text, so an accepted dialog
    // has passed this check.
    if (!typedTolerance()) {
        Kit::MsgBox::critical(this, tr("Invalid Number"), tr("The specified tolerance is invalid"), Kit::MsgBox::Ok);
        return;
    }
    accept();
}

} // namespace FieldCommands
