/*
 * Builds a small modal form with two radio buttons and remembers the user's answer between runs.
 * The constructor lays out the form and ties its two buttons to accept and reject. The static
 * choose does the rest: it reads the last answer from the settings, checks the matching radio,
 * runs the dialog and turns the radios back into a Choice. The setting is written only after
 * acceptance.
 */
#include "modes/survey/ReferenceMeasurementDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace FieldModes {

namespace {
namespace reference_measurement_dialog {

QString tr(const char* text)
{
    return QCoreApplication::translate("ReferenceMeasurementDialog", text);
}

} // namespace reference_measurement_dialog
} // namespace

ReferenceMeasurementDialog::ReferenceMeasurementDialog(QWidget* parent)
    : Kit::Dialog(parent)
{
    // Declared here, so that the form's texts keep the form's context rather than the class's.
    using reference_measurement_dialog::tr;
    setObjectName(QStringLiteral("ReferenceMeasurementDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(362, 224);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Reference measurement"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(groupBox);
    auto* column = new QVBoxLayout(groupBox);
    methodLabel = new QLabel(tr("Method:"), groupBox);
    methodLabel->setObjectName(QStringLiteral("methodLabel"));
    column->addWidget(methodLabel);
    referenceModelRadio = new QRadioButton(tr("Reference model"), groupBox);
    referenceModelRadio->setObjectName(QStringLiteral("referenceModelRadio"));
    selectPointsRadio = new QRadioButton(tr("Select points"), groupBox);
    selectPointsRadio->setObjectName(QStringLiteral("selectPointsRadio"));
    // Both radios share one parent, so Qt lets only one of them be checked at a time. They start
    // unchecked, and choose relies on that to show Neither.
    for (QRadioButton* radio : { referenceModelRadio, selectPointsRadio }) {
        radio->setFixedHeight(36);
        radio->setChecked(false);
        column->addWidget(radio);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    okButton = new QPushButton(tr("Next"), groupBox);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(tr("Cancel"), groupBox);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* b : { okButton, cancelButton }) {
        b->setMinimumSize(100, 48);
        // Push buttons in a dialog are auto-default in Qt, which would let Enter press one of
        // them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int ReferenceMeasurementDialog::choose(QWidget* parent)
{
    const QLatin1String key("ReferenceMethod");
    ReferenceMeasurementDialog dialog(parent);
    QSettings settings;
    // With nothing stored the default is Neither, so no radio gets checked; any stored number
    // other than 0 or 1 has the same effect.
    const int last = settings.value(key, Neither).toInt();
    if (last == SelectPoints)
        dialog.selectPointsRadio->setChecked(true);
    else if (last == ReferenceModel)
        dialog.referenceModelRadio->setChecked(true);
    if (dialog.exec() != QDialog::Accepted)
        return Rejected;
    // Accepting with no radio checked is a valid answer: it gives Neither (2), which is stored and
    // leaves both radios empty next time.
    const int choice = dialog.selectPointsRadio->isChecked() ? SelectPoints
        : dialog.referenceModelRadio->isChecked()            ? ReferenceModel
                                                             : Neither;
    settings.setValue(key, choice);
    return choice;
}

} // namespace FieldModes
