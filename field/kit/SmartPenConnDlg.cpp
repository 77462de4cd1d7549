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
    , m_link(penLink)
    , m_address(penAddress)
    , m_deviceName(name)
{
    setObjectName(QStringLiteral("SmartPenConnDlgClass"));
    resize(358, 134);
    auto* outer = new QVBoxLayout(this);
    m_smartPenConnGroup = new QGroupBox(this);
    m_smartPenConnGroup->setObjectName(QStringLiteral("smartPenConnGroup"));
    auto* column = new QVBoxLayout(m_smartPenConnGroup);
    m_statusLabel = new QLabel(m_smartPenConnGroup);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_statusLabel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_cancelButton = new QPushButton(m_smartPenConnGroup);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setMinimumSize(120, 48);
    row->addWidget(m_cancelButton);
    column->addLayout(row);
    outer->addWidget(m_smartPenConnGroup);
    m_smartPenConnGroup->setTitle(tr("BlueTooth Connection"));
    m_statusLabel->setText(tr("Connecting  . . ."));
    m_cancelButton->setText(tr("Cancel"));
    QMetaObject::connectSlotsByName(this);
}

void SmartPenConnDlg::connectLink()
{
    if (m_link.isNull())
        return;
    connect(m_link, &BlueTooth::deviceMounted, this, &SmartPenConnDlg::btMounted);
    connect(m_link, &BlueTooth::deviceConnected, this, &SmartPenConnDlg::btConnected);
}

int SmartPenConnDlg::exec()
{
    if (m_link.isNull() || m_link->m_state == BlueTooth::NoAdapter) {
        MsgBox::warning(parentWidget(), tr("No BlueTooth"), tr("Please insert a BlueTooth device."), MsgBox::Ok);
        return 0;
    }
    if (!m_link->connectDevice(m_address)) {
        show();
        MsgBox::warning(
            parentWidget(), tr("Cannot Connect"), tr("Cannot initiate a BlueTooth connection."), MsgBox::Ok);
        return 0;
    }
    m_statusLabel->setText(tr("Connecting to %1 . . .").arg(m_deviceName));
    // Connected at once: the signal came before the loop; the result stands.
    if (m_link->m_state == BlueTooth::Connected)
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
            MsgBox::warning(this, tr("Cannot Connect"), tr("Cannot connect to %1.").arg(m_deviceName), MsgBox::Ok);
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
    if (!m_link.isNull()) {
        disconnect(m_link, nullptr, this, nullptr);
        m_link->disconnectSocket();
    }
    reject();
}

} // namespace Kit
