#include "kit/SmartPenConnDlg.h"

#include "kit/BlueTooth.h"
#include "kit/MsgBox.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

SmartPenConnDlg::SmartPenConnDlg(BlueTooth* penLink, uint64_t penAddress, const QString& name, QWidget* parent)
    : Dialog(parent)
    , link(penLink)
    , address(penAddress)
    , deviceName(name)
{
    setObjectName(QStringLiteral("SmartPenConnDlgClass"));
    resize(358, 134);
    auto* outer = new QVBoxLayout(this);
    smartPenConnGroup = new QGroupBox(this);
    smartPenConnGroup->setObjectName(QStringLiteral("smartPenConnGroup"));
    auto* column = new QVBoxLayout(smartPenConnGroup);
    statusLabel = new QLabel(smartPenConnGroup);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(statusLabel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    cancelButton = new QPushButton(smartPenConnGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(120, 48);
    row->addWidget(cancelButton);
    column->addLayout(row);
    outer->addWidget(smartPenConnGroup);
    smartPenConnGroup->setTitle(tr("BlueTooth Connection"));
    statusLabel->setText(tr("Connecting  . . ."));
    cancelButton->setText(tr("Cancel"));
    QMetaObject::connectSlotsByName(this);
}

void SmartPenConnDlg::connectLink()
{
    if (link.isNull())
        return;
    connect(link, &BlueTooth::deviceMounted, this, &SmartPenConnDlg::btMounted);
    connect(link, &BlueTooth::deviceConnected, this, &SmartPenConnDlg::btConnected);
}

int SmartPenConnDlg::exec()
{
    if (link.isNull() || link->m_state == BlueTooth::NoAdapter) {
        MsgBox::warning(parentWidget(), tr("No BlueTooth"), tr("Please insert a BlueTooth device."), MsgBox::Ok);
        return 0;
    }
    if (!link->connectDevice(address)) {
        show();
        MsgBox::warning(
            parentWidget(), tr("Cannot Connect"), tr("Cannot initiate a BlueTooth connection."), MsgBox::Ok);
        return 0;
    }
    statusLabel->setText(tr("Connecting to %1 . . .").arg(deviceName));
    // Connected at once: the signal came before the loop; the result stands.
    if (link->m_state == BlueTooth::Connected)
        return QDialog::Accepted;
    return Dialog::exec();
}

void SmartPenConnDlg::btConnected(bool isConnected)
{
    if (isConnected) {
        accept();
        return;
    }
    // The link reports a lost adapter as a closed connection first, then as the removal:
    // the failure waits a turn of the event loop so that the removal, if it follows, speaks.
    m_failurePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_failurePending)
                return;
            m_failurePending = false;
            MsgBox::warning(this, tr("Cannot Connect"), tr("Cannot connect to %1.").arg(deviceName), MsgBox::Ok);
            reject();
        },
        Qt::QueuedConnection);
}

void SmartPenConnDlg::btMounted(bool mounted)
{
    if (mounted)
        return;
    m_failurePending = false;
    MsgBox::warning(this, tr("Device Unmounted"), tr("The BlueTooth device has been unmounted."), MsgBox::Ok);
    reject();
}

void SmartPenConnDlg::on_cancelButton_clicked()
{
    // Unhooked first: the link's closing signal must not read as a failed connection here.
    if (!link.isNull()) {
        disconnect(link, nullptr, this, nullptr);
        link->disconnectSocket();
    }
    reject();
}

} // namespace Kit
