#include "packages/UsbUpdateDlg.h"

#include "client/ServiceProxies.h"
#include "kit/UsbMountDlg.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAbstractFileIconProvider>
#include <QtGui/QColor>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

class PackageIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        return QIcon(info.isDir() ? QStringLiteral(":/images/Directory.png") : QStringLiteral(":/images/Package.png"));
    }
    QIcon icon(IconType type) const override
    {
        return QIcon(type == File ? QStringLiteral(":/images/Package.png") : QStringLiteral(":/images/Directory.png"));
    }
};

} // namespace

Qt::ItemFlags UsbFileSystemModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QFileSystemModel::flags(index);
    if (index.isValid() && !isDir(index))
        flags &= ~Qt::ItemIsSelectable;
    return flags;
}

QVariant UsbFileSystemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid() && !isDir(index))
        return QColor(Qt::darkGray);
    return QFileSystemModel::data(index, role);
}

UsbUpdateDlg::UsbUpdateDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services)
    : Kit::Dialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("UsbUpdateDlgClass"));
    resize(745, 548);
    auto* outer = new QVBoxLayout(this);
    usbUpdateGroup = new QGroupBox(this);
    usbUpdateGroup->setObjectName(QStringLiteral("usbUpdateGroup"));
    auto* column = new QVBoxLayout(usbUpdateGroup);
    treeView = new QTreeView(usbUpdateGroup);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setFocusPolicy(Qt::ClickFocus);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setIconSize(QSize(40, 40));
    treeView->setUniformRowHeights(true);
    treeView->setHeaderHidden(true);
    promptLabel = new QLabel(usbUpdateGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    auto* buttons = new QHBoxLayout;
    okButton = new QPushButton(usbUpdateGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(100, 48);
    cancelButton = new QPushButton(usbUpdateGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(100, 48);
    buttons->addWidget(promptLabel, 1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    column->addWidget(treeView, 1);
    column->addLayout(buttons);
    outer->addWidget(usbUpdateGroup);
    const auto tr = [](const char* t) { return QCoreApplication::translate("UsbUpdateDlgClass", t); };
    usbUpdateGroup->setTitle(tr("Select Source Directory"));
    okButton->setText(tr("Ok"));
    cancelButton->setText(tr("Cancel"));
    okButton->setEnabled(false);
    QMetaObject::connectSlotsByName(this);
    connect(treeView, &QTreeView::pressed, this, &UsbUpdateDlg::itemClicked);
    if (m_services != nullptr)
        connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &UsbUpdateDlg::diskMounted);
}

UsbUpdateDlg::~UsbUpdateDlg()
{
    delete m_model;
}

int UsbUpdateDlg::exec()
{
    m_chosen.clear();
    if (m_services == nullptr)
        return 0;
    Kit::UsbMountDlg mount(this, m_services);
    if (mount.exec() != QDialog::Accepted) {
        reject();
        return 0;
    }
    QString folder;
    if (!m_services->devNotifier->isUsbDiskMounted(folder)) {
        reject();
        return 0;
    }
    setRootPath(folder);
    return Dialog::exec() == QDialog::Accepted && !m_chosen.isEmpty() ? 1 : 0;
}

void UsbUpdateDlg::setRootPath(const QString& folder)
{
    if (m_model == nullptr) {
        m_icons = std::make_unique<PackageIcons>();
        m_model = new UsbFileSystemModel(this);
        m_model->setIconProvider(m_icons.get());
        connect(m_model, &QFileSystemModel::rowsInserted, this, &UsbUpdateDlg::itemsAdded);
    }
    m_model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_model->setNameFilters({ QStringLiteral("*.tqnpkg") });
    m_model->setNameFilterDisables(false);
    m_model->setReadOnly(true);
    m_model->sort(0, Qt::AscendingOrder);
    const QModelIndex root = m_model->setRootPath(folder);
    treeView->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        treeView->hideColumn(c);
    treeView->header()->setStretchLastSection(true);
    treeView->setRootIndex(root);
    itemClicked(root);
}

void UsbUpdateDlg::chooseCurrentWhenItHoldsAPackage()
{
    m_chosen.clear();
    if (m_model != nullptr && m_current.isValid() && treeView->selectionModel()->isSelected(m_current)) {
        for (int r = 0; r < m_model->rowCount(m_current); ++r) {
            if (!m_model->isDir(m_model->index(r, 0, m_current))) {
                m_chosen = m_model->filePath(m_current);
                break;
            }
        }
    }
    okButton->setEnabled(!m_chosen.isEmpty());
}

void UsbUpdateDlg::itemClicked(const QModelIndex& index)
{
    if (!index.isValid() || m_model == nullptr || treeView->selectionModel() == nullptr) {
        promptLabel->clear();
        return;
    }
    QItemSelectionModel* selection = treeView->selectionModel();
    if (m_model->isDir(index)) {
        if (!treeView->isExpanded(index))
            treeView->expand(index);
        else if (index == m_current)
            treeView->collapse(index);
        m_current = index;
        if (m_model->rowCount(index) == 0)
            promptLabel->setText(tr("No Package Files"));
        else
            promptLabel->clear();
        // The root is not a row of the tree, but it may be the chosen folder all the same.
        if (treeView->isExpanded(index) || index == treeView->rootIndex())
            selection->select(index, QItemSelectionModel::ClearAndSelect);
        else
            selection->clearSelection();
    }
    else {
        selection->select(index.parent(), QItemSelectionModel::ClearAndSelect);
        promptLabel->clear();
    }
    chooseCurrentWhenItHoldsAPackage();
}

void UsbUpdateDlg::itemsAdded(const QModelIndex& parent, int, int)
{
    // The tree lets go of the model when the disk goes.
    if (treeView->selectionModel() == nullptr || !treeView->selectionModel()->isSelected(parent))
        return;
    promptLabel->clear();
    chooseCurrentWhenItHoldsAPackage();
}

void UsbUpdateDlg::diskMounted(bool mounted)
{
    if (!mounted) {
        treeView->setModel(nullptr);
        reject();
    }
    if (m_services != nullptr)
        m_services->sound->confirmBeep(false);
}

void UsbUpdateDlg::on_okButton_clicked()
{
    accept();
}

void UsbUpdateDlg::on_cancelButton_clicked()
{
    reject();
}

} // namespace Manager
