#include "smartpen/SmartPenUpdateFileDlg.h"

#include "client/Proxies.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

QString pathOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace

SmartPenUpdateFileDlg::SmartPenUpdateFileDlg(QWidget* parent, Tqn::Ipc::DevNotifier* devNotifier)
    : Kit::Dialog(parent)
    , m_devNotifier(devNotifier)
{
    setObjectName(QStringLiteral("SmartPenUpdateFileDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(499, 437);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    mainGroup = new QGroupBox(this);
    mainGroup->setObjectName(QStringLiteral("mainGroup"));
    auto* column = new QVBoxLayout(mainGroup);
    column->setSpacing(12);
    column->setContentsMargins(9, 12, 9, 9);
    usbLabel = new QLabel(mainGroup);
    usbLabel->setObjectName(QStringLiteral("usbLabel"));
    fileList = new QListWidget(mainGroup);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList->setSpacing(3);
    fileList->setUniformItemSizes(true);
    fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(mainGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setFixedSize(100, 48);
    okButton->setDefault(true);
    cancelButton = new QPushButton(mainGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setFixedSize(100, 48);
    cancelButton->setAutoDefault(false);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    column->addWidget(usbLabel);
    column->addWidget(fileList, 1);
    column->addLayout(buttons);
    outer->addWidget(mainGroup);
    const auto trForm
        = [](const char* text) { return QCoreApplication::translate("SmartPenUpdateFileDlgClass", text); };
    mainGroup->setTitle(trForm("SmartPen Software Update File"));
    usbLabel->setText(trForm("Usb Disk"));
    okButton->setText(trForm("Ok"));
    cancelButton->setText(trForm("Cancel"));
    QMetaObject::connectSlotsByName(this);

    okButton->setEnabled(false);
    connect(m_devNotifier, &Tqn::Ipc::DevNotifier::usbMounting, this, &SmartPenUpdateFileDlg::mountingDisk);
    connect(m_devNotifier, &Tqn::Ipc::DevNotifier::usbMountFailed, this, &SmartPenUpdateFileDlg::mountFailed);
    connect(m_devNotifier, &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &SmartPenUpdateFileDlg::diskMounted);
    connect(fileList, &QListWidget::currentItemChanged, this, &SmartPenUpdateFileDlg::currentItemChanged);
    refresh();
}

void SmartPenUpdateFileDlg::refresh()
{
    QString folder;
    if (!m_devNotifier->isUsbDiskMounted(folder)) {
        okButton->setEnabled(false);
        fileList->clear();
        usbLabel->setText(tr("Please insert a USB disk."));
        return;
    }
    usbLabel->setText(
        listHexFiles(folder) ? tr("Select a SmartPen software package.") : tr("No SmartPen software packages."));
    okButton->setEnabled(fileList->currentItem() != nullptr);
}

bool SmartPenUpdateFileDlg::listHexFiles(const QString& folder)
{
    fileList->clear();
    QDir dir(folder);
    dir.setNameFilters({ QStringLiteral("*.%1").arg(QStringLiteral("hex")) });
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : dir.entryInfoList()) {
        auto* item = new QListWidgetItem(file.completeBaseName(), fileList);
        item->setData(Qt::UserRole, file.absoluteFilePath());
    }
    if (fileList->count() > 0)
        fileList->setCurrentRow(0);
    return fileList->count() > 0;
}

void SmartPenUpdateFileDlg::currentItemChanged()
{
    okButton->setEnabled(fileList->currentItem() != nullptr);
}

void SmartPenUpdateFileDlg::mountingDisk()
{
    fileList->clear();
    usbLabel->setText(tr("Mounting USB disk."));
}

void SmartPenUpdateFileDlg::mountFailed()
{
    okButton->setEnabled(false);
    fileList->clear();
    usbLabel->setText(tr("Please insert a USB disk."));
    Kit::MsgBox::warning(this, tr("Cannot Mount Disk"), tr("The USB disk is not accessible"), Kit::MsgBox::Ok);
}

void SmartPenUpdateFileDlg::diskMounted(bool)
{
    fileList->clear();
    refresh();
}

void SmartPenUpdateFileDlg::on_cancelButton_clicked()
{
    fileList->clear();
    reject();
}

void SmartPenUpdateFileDlg::on_okButton_clicked()
{
    const QListWidgetItem* item = fileList->currentItem();
    if (item == nullptr)
        return;
    const QFileInfo file(pathOf(item));
    const QString ok = tr("Ok");
    if (!file.isFile() || !file.isReadable()) {
        Kit::MsgBox::customButtons(
            this, tr("No Access"), tr("Cannot read file \"%1\", no access.").arg(file.fileName()), ok, {}, {}, 0);
        return;
    }
    if (file.size() > kMaxFileBytes) {
        Kit::MsgBox::customButtons(
            this, tr("Illegal File Size"), tr("File \"%1\" is too big.").arg(file.fileName()), ok, {}, {}, 0);
        return;
    }
    accept();
}

QString SmartPenUpdateFileDlg::selectedName() const
{
    const QListWidgetItem* item = fileList->currentItem();
    return item ? item->text() : QString();
}

QByteArray SmartPenUpdateFileDlg::selectedFileBytes() const
{
    QFile file(pathOf(fileList->currentItem()));
    if (file.fileName().isEmpty() || file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    // Read one byte past the bound: a file that grew since it was chosen gives nothing.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    return bytes.size() > kMaxFileBytes ? QByteArray() : bytes;
}

} // namespace Manager
