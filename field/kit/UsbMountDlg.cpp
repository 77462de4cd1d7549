/*
 * Waits for a USB disk in a modal dialog that the device notifier's signals drive. exec first asks
 * whether a disk is already mounted and opens the dialog only if not; from then on mounting,
 * failure and disk events change its texts or close it, and the user may cancel. Callers thus read
 * Accepted as a mounted disk. A separate function answers the same question without any dialog.
 */
#include "kit/UsbMountDlg.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace Kit {

namespace {

Q_LOGGING_CATEGORY(lcUsbDisk, "tracelon.kit.usbdisk")

QString trUsb(const char* text)
{
    return QCoreApplication::translate("UsbMountDlg", text);
}

} // namespace

// Keeps two outcomes apart: an empty string means that no disk is mounted or no notifier exists, a
// Failure that the query threw, with the exception's text as its message.
Tqn::Result<QString> mountedUsbDisk(Tqn::Ipc::ServiceProxies* proxies)
{
    if (!proxies || !proxies->devNotifier)
        return QString();
    try {
        QString folder;
        return proxies->devNotifier->isUsbDiskMounted(folder) ? folder : QString();
    }
    catch (const std::exception& error) {
        qCWarning(lcUsbDisk) << "The USB disk could not be asked for:" << error.what();
        return Tqn::Failure(QString::fromUtf8(error.what()));
    }
}

// The services must be present with their notifier, which is used here unchecked. Child widgets
// belong to their Qt parents and are not deleted by hand.
UsbMountDlg::UsbMountDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services)
    : Dialog(parent)
    , m_proxies(services)
{
    setObjectName(QStringLiteral("UsbMountDlgClass"));
    resize(375, 214);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_mainGroup = new QGroupBox(this);
    m_mainGroup->setObjectName(QStringLiteral("mainGroup"));
    auto* column = new QVBoxLayout(m_mainGroup);
    column->addStretch();
    auto* row = new QHBoxLayout;
    m_iconLabel = new QLabel(m_mainGroup);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/USBLogo.png")));
    m_progressLabel = new QLabel(m_mainGroup);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    row->addWidget(m_iconLabel);
    row->addWidget(m_progressLabel, 1);
    column->addLayout(row);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(m_mainGroup);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setMinimumSize(100, 48);
    buttons->addWidget(m_cancelButton);
    column->addLayout(buttons);
    outer->addWidget(m_mainGroup);
    const auto tr = [](const char* text) { return QCoreApplication::translate("UsbMountDlgClass", text); };
    m_mainGroup->setTitle(tr("Mount USB Disk"));
    m_progressLabel->setText(tr("Please insert a USB disk."));
    m_cancelButton->setText(tr("Cancel"));
    // Binds on_cancelButton_clicked by the button's object name, so it must run after the button
    // is created and named; renaming either one breaks the link.
    QMetaObject::connectSlotsByName(this);

    Tqn::Ipc::DevNotifier* notifier = m_proxies->devNotifier.get();
    connect(notifier, &Tqn::Ipc::DevNotifier::usbMounting, this, &UsbMountDlg::mountingDisk);
    connect(notifier, &Tqn::Ipc::DevNotifier::usbMountFailed, this, &UsbMountDlg::mountFailed);
    connect(notifier, &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &UsbMountDlg::diskMounted);
}

// The folder is only needed for the call and is dropped. An exception from the query passes on to
// the caller.
int UsbMountDlg::exec()
{
    QString folder;
    if (m_proxies->devNotifier->isUsbDiskMounted(folder))
        return QDialog::Accepted;
    return Dialog::exec();
}

void UsbMountDlg::mountingDisk()
{
    m_progressLabel->setText(trUsb("Mounting USB disk."));
}

// The dialog stays open so that the message can be read. The relabelled button still rejects, and
// a disk mounted later still accepts.
void UsbMountDlg::mountFailed()
{
    setWindowTitle(trUsb("Mount Failed"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    m_progressLabel->setText(trUsb("The USB disk is not accessible."));
    m_cancelButton->setText(trUsb("Ok"));
    m_proxies->sound->errorBeep(false);
}

// Also closes the dialog when the event reports no mounted disk, with Rejected and without a beep.
void UsbMountDlg::diskMounted(bool mounted)
{
    if (mounted) {
        m_proxies->sound->confirmBeep(false);
        accept();
    }
    else {
        reject();
    }
}

void UsbMountDlg::on_cancelButton_clicked()
{
    reject();
}

} // namespace Kit
