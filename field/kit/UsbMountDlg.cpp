#include "kit/UsbMountDlg.h"

#include "client/ServiceProxies.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

namespace {

QString trUsb(const char* text)
{
    return QCoreApplication::translate("UsbMountDlg", text);
}

} // namespace

UsbMountDlg::UsbMountDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services)
    : Dialog(parent)
    , proxies(services)
{
    setObjectName(QStringLiteral("UsbMountDlgClass"));
    resize(375, 214);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    mainGroup = new QGroupBox(this);
    mainGroup->setObjectName(QStringLiteral("mainGroup"));
    auto* column = new QVBoxLayout(mainGroup);
    column->addStretch();
    auto* row = new QHBoxLayout;
    iconLabel = new QLabel(mainGroup);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/USBLogo.png")));
    progressLabel = new QLabel(mainGroup);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    row->addWidget(iconLabel);
    row->addWidget(progressLabel, 1);
    column->addLayout(row);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelButton = new QPushButton(mainGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(100, 48);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);
    outer->addWidget(mainGroup);
    const auto tr = [](const char* text) { return QCoreApplication::translate("UsbMountDlgClass", text); };
    mainGroup->setTitle(tr("Mount USB Disk"));
    progressLabel->setText(tr("Please insert a USB disk."));
    cancelButton->setText(tr("Cancel"));
    QMetaObject::connectSlotsByName(this);

    Tqn::Ipc::DevNotifier* notifier = proxies->devNotifier.get();
    connect(notifier, &Tqn::Ipc::DevNotifier::usbMounting, this, &UsbMountDlg::mountingDisk);
    connect(notifier, &Tqn::Ipc::DevNotifier::usbMountFailed, this, &UsbMountDlg::mountFailed);
    connect(notifier, &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &UsbMountDlg::diskMounted);
}

int UsbMountDlg::exec()
{
    QString folder;
    if (proxies->devNotifier->isUsbDiskMounted(folder))
        return QDialog::Accepted;
    return Dialog::exec();
}

void UsbMountDlg::mountingDisk()
{
    progressLabel->setText(trUsb("Mounting USB disk."));
}

void UsbMountDlg::mountFailed()
{
    setWindowTitle(trUsb("Mount Failed"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    progressLabel->setText(trUsb("The USB disk is not accessible."));
    cancelButton->setText(trUsb("Ok"));
    proxies->sound->errorBeep(false);
}

void UsbMountDlg::diskMounted(bool mounted)
{
    if (mounted) {
        proxies->sound->confirmBeep(false);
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
