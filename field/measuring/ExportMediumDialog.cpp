/*
 * Builds the medium chooser and carries one setting through it. The constructor reads the stored
 * medium and checks the matching radio button, exec centres the dialog and runs it, and OK writes
 * the checked medium back before accepting. Cancel goes straight to reject, so the stored value
 * stays as it was. A caller reads medium() once exec has returned Accepted.
 */
#include "measuring/ExportMediumDialog.h"

#include "measuring/DialogParts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace FieldMeasuring {

namespace {

// The context string is given by hand because a free function has no tr() of the dialog class;
// translations are looked up under exactly this name.
QString mediumText(const char* text)
{
    return QCoreApplication::translate("ExportMediumDialog", text);
}

// The parent owns the button. Radio buttons with the same parent exclude one another by Qt's
// default, so the three media need no button group as long as they share m_groupBox.
QRadioButton* mediumRadio(const QString& name, const QString& text, const QString& icon, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    radio->setIcon(QIcon(icon));
    radio->setIconSize(QSize(32, 32));
    radio->setMinimumHeight(48);
    return radio;
}

} // namespace

ExportMediumDialog::ExportMediumDialog(QWidget* parent, bool networkAvailable)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("ExportMediumDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(350, 258);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_groupBox = new QGroupBox(mediumText("Choose Export Medium"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    outer->addWidget(m_groupBox);
    auto* column = new QVBoxLayout(m_groupBox);
    m_usbRadio = mediumRadio(
        QStringLiteral("usbRadio"), mediumText("USB"), QStringLiteral(":/images/USBstick_color.png"), m_groupBox);
    m_networkRadio = mediumRadio(QStringLiteral("networkRadio"), mediumText("Network"),
        QStringLiteral(":/images/Network_color.png"), m_groupBox);
    m_bluetoothRadio = mediumRadio(QStringLiteral("bluetoothRadio"), mediumText("Bluetooth"),
        QStringLiteral(":/images/BlueTooth.png"), m_groupBox);
    column->addWidget(m_usbRadio);
    column->addWidget(m_networkRadio);
    column->addWidget(m_bluetoothRadio);
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_okButton = rowButton(QStringLiteral("okButton"), mediumText("OK"), m_groupBox, QSize(120, 48));
    m_cancelButton = rowButton(QStringLiteral("cancelButton"), mediumText("Cancel"), m_groupBox, QSize(120, 48));
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    column->addLayout(row);

    // The button is hidden, not left out, so medium() can still query it.
    if (!networkAvailable)
        m_networkRadio->hide();
    // Falls back to USB for a missing or unknown value, and for a stored 1 (network) while no
    // network is available; a hidden button is therefore not preselected.
    const int stored = QSettings().value(kExportMediumKey, kUsbMedium).toInt();
    if (stored == kNetworkMedium && networkAvailable)
        m_networkRadio->setChecked(true);
    else if (stored == kBluetoothMedium)
        m_bluetoothRadio->setChecked(true);
    else
        m_usbRadio->setChecked(true);

    connect(m_okButton, &QPushButton::clicked, this, &ExportMediumDialog::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ExportMediumDialog::reject);
}

int ExportMediumDialog::exec()
{
    Kit::centerOverWidget(Kit::findMainWindow(), this, 0);
    return QDialog::exec();
}

int ExportMediumDialog::medium() const
{
    // USB is the answer when neither of the other two is checked.
    if (m_bluetoothRadio->isChecked())
        return kBluetoothMedium;
    if (m_networkRadio->isChecked())
        return kNetworkMedium;
    return kUsbMedium;
}

void ExportMediumDialog::on_okButton_clicked()
{
    // Saved before accept(), so the setting is already current when exec returns to the caller.
    QSettings().setValue(kExportMediumKey, medium());
    accept();
}

} // namespace FieldMeasuring
