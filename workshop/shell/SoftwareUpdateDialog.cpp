/*
 * Tells the user about a newer version and, where the server permits it, downloads the installer.
 * checkForUpdates obtains the update information, in a worker thread or behind a wait dialog, and
 * hands it to the dialog as an UpdateEvent, which fills and shows the window. The download runs in
 * a second thread that reports back with a DownloadEvent. Workers never touch widgets: they work
 * on copies, watch m_cancel and post events. A joinable m_downloadThread marks a download as in
 * progress until takeDownload joins it.
 */
#include "workshop/shell/SoftwareUpdateDialog.h"

#include "widgets/services/WaitDialog.h"
#include "workshop/core/display/DisplayConstants.h"
#include "workshop/core/files/OpenUrl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace Tqn {

namespace {

constexpr int kDialogWidth = 350;
constexpr int kDialogHeight = 180;
constexpr int kIconSize = 32;

// The translation context is fixed here. Since the literal arrives as a variable, callers wrap it
// in QT_TRANSLATE_NOOP so that the translation tools can still find it.
QString formText(const char* text)
{
    return QCoreApplication::translate("SoftwareUpdateDialog", text);
}

// Registers the types first, because the event constructors need the type number for their QEvent
// base before anything else in them runs.
QEvent::Type registeredType(Workshop::EventKind kind)
{
    Workshop::registerEventTypes();
    return Workshop::eventType(kind);
}

} // namespace

DownloadEvent::DownloadEvent(bool succeeded)
    : QEvent(registeredType(Workshop::EventKind::Download))
    , success(succeeded)
{
}

SoftwareUpdateDialog::UpdateEvent::UpdateEvent(Workshop::UpdateInfo update)
    : QEvent(registeredType(Workshop::EventKind::SoftwareUpdate))
    , info(std::move(update))
{
}

// Builds the window without showing it; takeUpdate does that once there is something to offer. A
// missing config or an empty folder falls back to the program's own settings.
SoftwareUpdateDialog::SoftwareUpdateDialog(std::optional<Workshop::UpdateServerConfig> config, const QString& folder)
    : QDialog(nullptr,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_config(config ? std::move(*config) : Workshop::updateServerConfig())
    , m_folder(folder.isEmpty() ? Workshop::downloadFolder() : folder)
{
    setObjectName(QStringLiteral("SoftwareUpdateDialog"));
    // Closing destroys the dialog, so it has to be created with new, and a pointer to it must not
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::applicationName());
    resize(kDialogWidth, kDialogHeight);

    auto* outer = new QGridLayout(this);
    outer->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize));
    outer->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* column = new QVBoxLayout();
    auto* heading = new QLabel(
        formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "A newer version of the software is available.")), this);
    heading->setObjectName(QStringLiteral("label"));
    column->addWidget(heading);

    auto* versions = new QGridLayout();
    versions->setSpacing(6);
    auto* installedCaption
        = new QLabel(formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Installed version:")), this);
    installedCaption->setObjectName(QStringLiteral("label_2"));
    auto* currentVersion = new QLabel(Workshop::installedVersionText(QCoreApplication::applicationVersion()), this);
    currentVersion->setObjectName(QStringLiteral("currentVersionLabel"));
    auto* newCaption = new QLabel(formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "New version:")), this);
    newCaption->setObjectName(QStringLiteral("label_3"));
    m_newVersionLabel = new QLabel(this);
    m_newVersionLabel->setObjectName(QStringLiteral("newVersionLabel"));
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    versions->addWidget(installedCaption, 0, 0);
    versions->addWidget(currentVersion, 0, 1);
    versions->addWidget(newCaption, 1, 0);
    versions->addWidget(m_newVersionLabel, 1, 1);
    versions->addWidget(m_statusLabel, 1, 2);
    versions->setColumnStretch(2, 1);
    column->addLayout(versions);

    m_contactWidget = new QWidget(this);
    m_contactWidget->setObjectName(QStringLiteral("contactInfoWidget"));
    m_contactLayout = new QGridLayout(m_contactWidget);
    m_contactLayout->setContentsMargins(0, 0, 0, 0);
    auto* contactHeading = new QLabel(
        formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Contact Dravik International for more information:")),
        m_contactWidget);
    contactHeading->setObjectName(QStringLiteral("label_4"));
    m_contactLayout->addWidget(contactHeading, 0, 0, 1, 2);
    m_contactLayout->setColumnStretch(1, 1);
    column->addWidget(m_contactWidget);
    outer->addLayout(column, 0, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    m_notAgain = new QCheckBox(formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Don't show again")), this);
    m_notAgain->setObjectName(QStringLiteral("notAgainCheckBox"));
    buttons->addWidget(m_notAgain);
    buttons->addStretch();
    auto makeButton = [this, buttons](const char* name, const char* text) {
        auto* button = new QPushButton(formText(text), this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    m_installButton = makeButton("installButton", QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Install"));
    m_downloadButton = makeButton("downloadButton", QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Download"));
    m_closeButton = makeButton("closeButton", QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Close"));
    outer->addLayout(buttons, 1, 0, 1, 2);

    connect(m_installButton, &QPushButton::clicked, this, &SoftwareUpdateDialog::on_installButton_clicked);
    connect(m_downloadButton, &QPushButton::clicked, this, &SoftwareUpdateDialog::on_downloadButton_clicked);
    connect(m_closeButton, &QPushButton::clicked, this, &SoftwareUpdateDialog::on_closeButton_clicked);
    // The dialog has no parent that would delete it at exit, so the threads are also stopped when
    // the application is about to quit.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SoftwareUpdateDialog::stopWorkers);
}

SoftwareUpdateDialog::~SoftwareUpdateDialog()
{
    stopWorkers();
}

// Raises the flag before joining, so that a worker busy with the server can give up early instead
// of being waited for to its normal end. Both threads use this object, and destroying a
// std::thread that is still joinable ends the program, so the destructor depends on this call. A
// second call finds nothing joinable and does no harm.
void SoftwareUpdateDialog::stopWorkers()
{
    m_cancel.store(true);
    if (m_checkThread.joinable())
        m_checkThread.join();
    if (m_downloadThread.joinable())
        m_downloadThread.join();
}

QString SoftwareUpdateDialog::statusText() const
{
    return m_statusLabel->text();
}

void SoftwareUpdateDialog::startBackgroundCheck(const QString& serial, const QString& installedVersion)
{
    // A thread stays joinable after its function has returned, so this permits one check per
    // dialog, not merely one at a time.
    if (m_checkThread.joinable())
        return;
    m_checkThread = std::thread([this, config = m_config, serial, installedVersion] {
        Workshop::UpdateResult result = Workshop::fetchUpdateInfo(
            config, QString::fromLatin1(Workshop::kWorkshopSoftwareId), serial, installedVersion, &m_cancel);
        // Any result other than an UpdateInfo, an error text included, ends the background check
        // silently: the dialog deletes itself without having been shown. The same happens to a
        // version that cannot be downloaded and that the user chose not to see again. A
        // downloadable version is offered every time.
        auto* info = std::get_if<Workshop::UpdateInfo>(&result);
        // Only this dialog's destructor joins this thread, and it runs in the GUI thread: posting
        // here and deferring the deletion are safe while the worker lives.
        if (info == nullptr || m_cancel.load()
            || (!info->downloadable && info->version == Workshop::lastNotifiedVersion()))
            deleteLater();
        else
            QCoreApplication::postEvent(this, new UpdateEvent(std::move(*info)));
    });
}

bool SoftwareUpdateDialog::event(QEvent* e)
{
    // The test against None keeps a plain event of type None from being cast to UpdateEvent,
    // should the type lookup itself yield None.
    if (e->type() == Workshop::eventType(Workshop::EventKind::SoftwareUpdate) && e->type() != QEvent::None) {
        takeUpdate(static_cast<UpdateEvent*>(e)->info);
        e->accept();
        return true;
    }
    if (e->type() == Workshop::eventType(Workshop::EventKind::Download) && e->type() != QEvent::None)
        takeDownload(static_cast<DownloadEvent*>(e)->success);
    return QDialog::event(e);
}

void SoftwareUpdateDialog::addContactRow(const Workshop::ContactEntry& entry)
{
    // The heading occupies row 0, so the first contact lands in row 1. Rows emptied by an earlier
    // update still count, which leaves them blank without overlap.
    const int row = m_contactLayout->rowCount();
    m_contactLayout->addWidget(new QLabel(entry.label + QLatin1Char(':'), m_contactWidget), row, 0);
    auto* value = new QLabel(m_contactWidget);
    // The server names the links: only web and mail addresses open anything.
    const QString scheme = QUrl(entry.href).scheme();
    const bool linked
        = scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto");
    if (!linked) {
        // Plain text is forced because a label would otherwise detect markup by itself and render
        // it. An entry with a file: link, for example, appears as selectable text only.
        value->setTextFormat(Qt::PlainText);
        value->setText(entry.text);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    else {
        value->setTextFormat(Qt::RichText);
        // Escaping keeps a quote or an angle bracket in the server's text from ending the
        // attribute or adding tags. Passing both values in one arg call matters too: they are
        // replaced in a single pass, so a %20 inside the link is not mistaken for a placeholder.
        value->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(entry.href.toHtmlEscaped(), entry.text.toHtmlEscaped()));
        value->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // Through the program's one door to the outside, so that tests see and stop it.
        connect(value, &QLabel::linkActivated, this, [](const QString& link) { Workshop::openUrl(QUrl(link)); });
    }
    m_contactLayout->addWidget(value, row, 1);
}

// Shows one offer, replacing an earlier one. A downloadable update gets the Download button;
// otherwise the contact rows and the "Don't show again" box appear. The members set here are what
// on_downloadButton_clicked later copies for its worker.
void SoftwareUpdateDialog::takeUpdate(const Workshop::UpdateInfo& info)
{
    // A download in progress keeps the offer it was started from.
    if (m_downloadThread.joinable())
        return;
    // A second event replaces what the first one showed.
    while (m_contactLayout->count() > 1) {
        // Item 0 is the heading and stays. takeAt gives up the layout's ownership without deleting
        // anything, so both the widget and its layout item are deleted here.
        QLayoutItem* item = m_contactLayout->takeAt(1);
        delete item->widget();
        delete item;
    }
    m_newVersionLabel->setText(info.version);
    m_statusLabel->clear();
    for (const Workshop::ContactEntry& entry : info.contacts)
        addContactRow(entry);
    m_href = info.href;
    m_md5 = info.md5;
    m_sha256 = info.sha256;
    // Stays empty when there is nothing to download; the worker treats an empty target as a failed
    // download.
    m_target = info.downloadable ? Workshop::installerPath(m_folder, QUrl::fromEncoded(m_href)) : QString();

    m_contactWidget->setVisible(!info.downloadable);
    m_notAgain->setVisible(!info.downloadable);
    m_installButton->setVisible(false);
    m_downloadButton->setVisible(info.downloadable);
    m_downloadButton->setEnabled(true);
    m_closeButton->setEnabled(true);

    // An installer already on disk that passes the check skips the download. The event is posted,
    // not handled at once, so takeDownload switches to the Install button after this method has
    // finished setting up the window.
    if (info.downloadable && !m_target.isEmpty() && Workshop::verifyDownload(m_target, m_md5, m_sha256))
        QCoreApplication::postEvent(this, new DownloadEvent(true));

    setWindowTitle(QCoreApplication::applicationName());
    adjustSize();
    // Measured after the visibility changes, so hidden contact rows take no space. The width stays
    // 350 and the height is the larger hint: with hints of 150 and 190 the window becomes 350 by
    // 190.
    setFixedSize(kDialogWidth, std::max(minimumSizeHint().height(), sizeHint().height()));
    show();
}

// Runs in the GUI thread, for a finished worker as well as for the event takeUpdate posts when no
// thread was started, hence the joinable test. Joining also clears the in-progress mark, which
// lets closeEvent accept again and a failed download be retried.
void SoftwareUpdateDialog::takeDownload(bool success)
{
    if (m_downloadThread.joinable())
        m_downloadThread.join(); // its last act was posting this event
    if (success) {
        m_statusLabel->setText(tr("Ready to install"));
        m_installButton->setVisible(true);
        m_downloadButton->setVisible(false);
    }
    else {
        m_statusLabel->setText(tr("download failed"));
        m_downloadButton->setEnabled(true);
    }
    m_closeButton->setEnabled(true);
}

void SoftwareUpdateDialog::on_downloadButton_clicked()
{
    // The thread remains joinable until takeDownload has joined it. Assigning a new thread over a
    // joinable one would end the program.
    if (m_downloadThread.joinable())
        return;
    m_statusLabel->setText(tr("downloading..."));
    m_downloadButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    // The worker gets copies of the offer, so it never reads members that the GUI thread may
    // change. Through this it uses only m_cancel and the address to post to.
    m_downloadThread
        = std::thread([this, config = m_config, target = m_target, href = m_href, md5 = m_md5, sha256 = m_sha256] {
              bool success = false;
              try {
                  if (!target.isEmpty() && QDir().mkpath(QFileInfo(target).absolutePath())) {
                      Workshop::ServerConnections connections(config, &m_cancel);
                      success = Workshop::downloadUpdate(connections, target, href, md5, sha256);
                  }
              }
              catch (...) {
                  success = false;
              }
              // Posted on success and failure alike: takeDownload is what enables the Close button
              // again and joins the thread. The event queue takes ownership of the event.
              QCoreApplication::postEvent(this, new DownloadEvent(success));
          });
}

void SoftwareUpdateDialog::on_installButton_clicked()
{
    QMessageBox::information(this, windowTitle(),
        formText(QT_TRANSLATE_NOOP("SoftwareUpdateDialog", "Close this program before installing the new version.")),
        QMessageBox::Ok);
    // The installer is never started from here: the user starts the checked file from its folder.
    Workshop::openUrl(QUrl::fromLocalFile(QFileInfo(m_target).absolutePath()));
}

void SoftwareUpdateDialog::on_closeButton_clicked()
{
    // The box counts only where it was offered, that is for updates without a download. The stored
    // text is the version that startBackgroundCheck compares with the server's next answer.
    if (!m_notAgain->isHidden() && m_notAgain->isChecked())
        Workshop::setLastNotifiedVersion(m_newVersionLabel->text());
    close();
}

void SoftwareUpdateDialog::closeEvent(QCloseEvent* e)
{
    // Closing would delete the dialog and make its destructor wait for the download, so the
    // request is refused until takeDownload has joined the thread.
    if (m_downloadThread.joinable())
        e->ignore();
    else
        e->accept();
}

} // namespace Tqn

namespace Workshop {

Tqn::SoftwareUpdateDialog* checkForUpdates(const QString& serial, QWidget* parent)
{
    return checkForUpdates(updateServerConfig(), serial, parent, QCoreApplication::applicationVersion());
}

// The parent selects the mode. Without one, the check runs in the background and the returned
// dialog may delete itself later, so callers should not rely on the pointer once the event loop
// runs. With one, the user sees a message for each outcome, and a dialog is returned only when
// there is an update to show.
Tqn::SoftwareUpdateDialog* checkForUpdates(
    const UpdateServerConfig& config, const QString& serial, QWidget* parent, const QString& installedVersion)
{
    const QString title = QCoreApplication::applicationName();
    if (parent == nullptr) {
        // Nothing configured: no request, nothing shown.
        if (config.domain.isEmpty() || config.trusted.isEmpty() || serial.isEmpty())
            return nullptr;
        auto* dialog = new Tqn::SoftwareUpdateDialog(config);
        dialog->startBackgroundCheck(serial, installedVersion);
        return dialog;
    }

    if (config.domain.isEmpty()) {
        QMessageBox::information(parent, title,
            QCoreApplication::translate("ServerConnection", "No update server is configured."), QMessageBox::Ok);
        return nullptr;
    }
    if (serial.isEmpty()) {
        QMessageBox::information(parent, title,
            QCoreApplication::translate(
                "ServerConnection", "This installation has no serial number, so updates cannot be checked."),
            QMessageBox::Ok);
        return nullptr;
    }
    UpdateResult result;
    // The lambda writes to result by reference, and the code below reads it as soon as this call
    // returns.
    runWithWaitDialog(parent, title, QCoreApplication::translate("ServerConnection", "Checking for updates..."),
        [&] { result = fetchUpdateInfo(config, QString::fromLatin1(kWorkshopSoftwareId), serial, installedVersion); });
    // A text result means there is no update to offer: empty stands for up to date, anything else
    // is the error to show.
    if (const QString* text = std::get_if<QString>(&result)) {
        if (text->isEmpty())
            QMessageBox::information(parent, title,
                QCoreApplication::translate("ServerConnection", "The software is up to date."), QMessageBox::Ok);
        else
            QMessageBox::critical(parent, title, *text, QMessageBox::Ok);
        return nullptr;
    }
    auto* dialog = new Tqn::SoftwareUpdateDialog(config);
    // This event lives on the stack and is therefore sent, not posted: the queue would try to
    // delete it. Sending also means that takeUpdate has filled and shown the dialog before it is
    // returned.
    Tqn::SoftwareUpdateDialog::UpdateEvent event(std::get<UpdateInfo>(std::move(result)));
    QCoreApplication::sendEvent(dialog, &event);
    return dialog;
}

} // namespace Workshop
