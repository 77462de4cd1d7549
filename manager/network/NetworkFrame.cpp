#include "network/NetworkFrame.h"

#include "network/EditProfileCifsDlg.h"
#include "network/ProfileListEditing.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"
#include "kit/NetworkProfiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

constexpr int kFrameWidth = 662;
constexpr int kFrameHeight = 488;
constexpr QSize kFrameButtonSize(100, 48);

QString frameFormText(const char* text)
{
    return QCoreApplication::translate("NetworkFrameClass", text);
}

QString frameMessageText(const char* text)
{
    return QCoreApplication::translate("NetworkFrame", text);
}

} // namespace

NetworkFrame::NetworkFrame(QWidget* parent)
    : QWidget(parent)
    , m_model(new Kit::NetworkTableModel(nullptr, this))
{
    fetchProfileBytes = []() -> std::optional<QByteArray> {
        QByteArray bytes;
        if (!Tqn::Ipc::requestByteArray(Tqn::Ipc::NetProfilesMsg::Profiles, bytes))
            return std::nullopt;
        return bytes;
    };
    storeProfiles = [](const TqnSD::AppNetProfileList& list) { return Tqn::Ipc::setNetProfiles(list); };
    setupUi();
    networkTableView->setModel(m_model);
    updateButtons();
}

NetworkFrame::~NetworkFrame()
{
    // The view lets go of the model before the lists it shows go.
    networkTableView->setModel(nullptr);
}

void NetworkFrame::setupUi()
{
    setObjectName(QStringLiteral("NetworkFrameClass"));
    resize(kFrameWidth, kFrameHeight);
    auto* outer = new QVBoxLayout(this);
    networkGoup = new QGroupBox(this);
    networkGoup->setObjectName(QStringLiteral("networkGoup"));
    outer->addWidget(networkGoup);
    auto* groupLayout = new QVBoxLayout(networkGoup);
    networkTableView = new QTableView(networkGoup);
    networkTableView->setObjectName(QStringLiteral("networkTableView"));
    networkTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    networkTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    networkTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    networkTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    networkTableView->setCornerButtonEnabled(false);
    QPalette palette = networkTableView->palette();
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, QColor(51, 153, 255));
    networkTableView->setPalette(palette);
    groupLayout->addWidget(networkTableView);
    auto* row = new QHBoxLayout;
    groupLayout->addLayout(row);
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(networkGoup);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(kFrameButtonSize);
        return b;
    };
    newButton = button("newButton");
    editButton = button("editButton");
    removeButton = button("removeButton");
    saveButton = button("saveButton");
    cancelButton = button("cancelButton");
    row->addWidget(newButton);
    row->addWidget(editButton);
    row->addWidget(removeButton);
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(saveButton);
    row->addWidget(cancelButton);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void NetworkFrame::retranslateUi()
{
    networkGoup->setTitle(frameFormText("Network Connections"));
    newButton->setText(frameFormText("New"));
    editButton->setText(frameFormText("Edit"));
    removeButton->setText(frameFormText("Remove"));
    saveButton->setText(frameFormText("Save"));
    cancelButton->setText(frameFormText("Cancel"));
}

void NetworkFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void NetworkFrame::activate()
{
    if (!m_services)
        return;
    m_model->setProfiles(nullptr);
    m_saved.reset();
    m_working.reset();
    // A list that does not read is refused like a missing one: taking it as empty would let
    // "Save" replace the host's profiles with nothing.
    const std::optional<QByteArray> bytes = fetchProfileBytes();
    std::unique_ptr<TqnSD::AppNetProfileList> fetched
        = bytes ? TqnSD::AppNetProfileList::loadFromBytes(*bytes) : nullptr;
    if (!fetched) {
        (void)Kit::MsgBox::customButtons(this, frameMessageText("No Network Profiles"),
            frameMessageText("Cannot read network profiles."), frameMessageText("Ok"), QString(), QString(), 0);
        updateButtons();
        emit done();
        return;
    }
    m_saved = std::move(fetched);
    m_working = std::make_unique<TqnSD::AppNetProfileList>(*m_saved);
    for (int32_t i = m_working->count() - 1; i >= 0; --i) {
        if (m_working->get(i).kind() != TqnSD::AppNetProfile::Cifs)
            (void)m_working->remove(i);
    }
    m_model->setProfiles(m_working.get());
    fitColumns();
    networkTableView->horizontalHeader()->setStretchLastSection(true);
    if (m_working->count() > 0)
        networkTableView->selectRow(0);
    updateButtons();
}

void NetworkFrame::fitColumns()
{
    networkTableView->resizeColumnToContents(0);
    networkTableView->resizeColumnToContents(1);
}

int NetworkFrame::currentRow() const
{
    if (!networkTableView->selectionModel() || !networkTableView->selectionModel()->hasSelection())
        return -1;
    const QModelIndex current = networkTableView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void NetworkFrame::updateButtons()
{
    const bool lists = m_saved && m_working;
    const bool selected = lists && networkTableView->selectionModel()
        && networkTableView->selectionModel()->hasSelection() && m_working->count() > 0;
    newButton->setEnabled(lists);
    editButton->setEnabled(selected);
    removeButton->setEnabled(selected);
    saveButton->setEnabled(lists && !m_working->compare(*m_saved));
    cancelButton->setEnabled(true);
}

void NetworkFrame::on_networkTableView_doubleClicked(const QModelIndex& index)
{
    if (index.isValid())
        on_editButton_clicked();
}

void NetworkFrame::editProfile(int row)
{
    EditProfileCifsDlg dialog(this, m_services, m_working.get(), row);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TqnSD::AppNetProfileCifs made;
    if (!dialog.profile(made) || !made.isValid())
        return;
    if (row >= 0) {
        (void)m_working->remove(row);
        m_model->reload();
    }
    const int32_t at = insertProfile(*m_working, made);
    m_model->reload();
    fitColumns();
    if (at >= 0)
        networkTableView->selectRow(at);
    updateButtons();
}

void NetworkFrame::on_newButton_clicked()
{
    if (!m_services || !m_working)
        return;
    editProfile(-1);
}

void NetworkFrame::on_editButton_clicked()
{
    if (!m_services || !m_working)
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_working->count())
        return;
    editProfile(row);
}

void NetworkFrame::on_removeButton_clicked()
{
    if (!m_services || !m_working)
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_working->count())
        return;
    const char16_t* name = m_working->get(row).name();
    const QString shown = name ? QString::fromUtf16(name) : QString();
    if (Kit::MsgBox::question(this, frameMessageText("Remove Connection"),
            frameMessageText("Really remove connection: %1?").arg(shown), Kit::MsgBox::Yes, Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return;
    (void)m_working->remove(row);
    m_model->reload();
    fitColumns();
    updateButtons();
}

void NetworkFrame::on_cancelButton_clicked()
{
    if (m_saved && m_working && !m_working->compare(*m_saved)) {
        if (Kit::MsgBox::question(this, frameMessageText("Connection List Changed"),
                frameMessageText("The connection list has been changed.\nCancel anyway?"), Kit::MsgBox::Yes,
                Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
            return;
    }
    finish();
}

void NetworkFrame::on_saveButton_clicked()
{
    if (m_working)
        (void)storeProfiles(*m_working);
    finish();
}

void NetworkFrame::finish()
{
    m_model->setProfiles(nullptr);
    m_saved.reset();
    m_working.reset();
    updateButtons();
    emit done();
}

} // namespace Manager
