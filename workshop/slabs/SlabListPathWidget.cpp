/*
 * Offers the choice between the workstation's own slab list, which path() reports as an empty
 * string, and a shared folder. A folder chosen by browsing or typing passes refuseLocalFolder
 * first and agreeToCopy second, and only then becomes the text remembered in m_taken; setPath
 * fills the field without these checks. agreeToCopy may lead to askToCopySlabs, which runs
 * copySlabFolder behind a wait dialog and brings its questions back to the GUI thread. validate()
 * repeats the check of a typed folder, so it is the last call to make before path() is used.
 */
#include "workshop/slabs/SlabListPathWidget.h"

#include "widgets/services/WaitDialog.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/db/FolderIdentity.h"
#include "workshop/slabs/db/SequentialIdDir.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/SlabFieldsFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>

#include <future>

namespace SlabInventoryModule {

// Matches by name alone and never opens the file. The fixed names are compared case-sensitively
// and in full, so a file that merely begins like one of them is not taken for part of the slab
// folder.
bool isSlabFolderFile(const QString& fileName)
{
    const QString slab = QString::fromLatin1(kSlabExtension);
    const QString image = QString::fromLatin1(kImageExtension);
    // numberedFileNumber gives 0 for a name that does not fit the extension, so a file numbered 0
    // would not count as a slab or an image here.
    if (numberedFileNumber(fileName, slab) != 0 || numberedFileNumber(fileName, image) != 0)
        return true;
    // Slabs and images each have a counter, named by the extension itself followed by ".nextId".
    if (fileName == QLatin1String(kGuidFileName) || fileName == QLatin1String(kFieldsFileName)
        || fileName == slab + QStringLiteral(".nextId") || fileName == image + QStringLiteral(".nextId"))
        return true;
    // SQLite keeps "-wal" and "-shm" beside a database in write-ahead mode and "-journal" in
    // rollback mode. Each may be present next to the cache, so the three belong to the folder as
    // well.
    const QString cache = QString::fromLatin1(kCacheFileName);
    if (fileName == cache || fileName == cache + QStringLiteral("-wal") || fileName == cache + QStringLiteral("-shm")
        || fileName == cache + QStringLiteral("-journal"))
        return true;
    return isClaimTemporary(fileName);
}

// Works synchronously on the calling thread and calls both callbacks there. onFailure must be
// callable, whereas progress may be empty. A folder without files to copy reports (0, 0) and
// returns true unless the run was already stopped.
bool copySlabFolder(const QDir& local, const QDir& target, std::atomic<Tqn::RunState>& abort,
    const std::function<CopyFailureAnswer(const QString& fileName)>& onFailure,
    const std::function<void(int32_t done, int32_t total)>& progress)
{
    const QString cache = QString::fromLatin1(kCacheFileName);
    const QString guid = QString::fromLatin1(kGuidFileName);
    QStringList names;
    bool hasGuid = false;
    // Subfolders and symbolic links are not listed, hidden files are. The cache is left out by its
    // prefix, which covers its journal files too, and claim temporaries are left out although
    // isSlabFolderFile accepts them.
    for (const QString& name : local.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (name.startsWith(cache, Qt::CaseInsensitive) || isClaimTemporary(name) || !isSlabFolderFile(name))
            continue;
        if (name == guid)
            hasGuid = true;
        else
            names << name;
    }
    // The identity last: until it is there, the target is no slab list another workstation
    // would take for finished.
    if (hasGuid)
        names << guid;
    // Counted after the identity was appended, so the total includes it. The first report gives
    // the maximum before any file is copied: 12 files start with (0, 12).
    const int32_t total = static_cast<int32_t>(names.size());
    int32_t done = 0;
    if (progress)
        progress(done, total);
    for (const QString& name : names) {
        // The state is looked at between files, so a stop request lets the file being copied come
        // to its end. Files copied before it stay in the target.
        if (abort.load() != Tqn::RunState::Running)
            return false;
        // The existence test runs again on each retry, so a file that has appeared in the target
        // meanwhile ends the loop without another question. QFile::copy does not overwrite either;
        // without the test, a file already there would count as a failure.
        const QString to = target.absoluteFilePath(name);
        // Nothing of the target is ever replaced: a file already there is left as it is.
        while (!QFileInfo::exists(to) && !QFile::copy(local.absoluteFilePath(name), to)) {
            const CopyFailureAnswer answer = onFailure(name);
            // Leaves the retry loop, not the copy: the skipped file still counts as done and does
            // not turn the result into false.
            if (answer == CopyFailureAnswer::Skip)
                break;
            if (answer == CopyFailureAnswer::Abort) {
                // The answer is also recorded in the shared state, so that whoever watches it sees
                // a cancelled run and not merely a false result.
                Tqn::settleRun(abort, Tqn::RunState::Cancelled);
                return false;
            }
        }
        // Counts files copied, found in place and skipped alike, so an uninterrupted run ends with
        // done equal to total.
        if (progress)
            progress(++done, total);
    }
    // Read once more because a stop may arrive during the last file, after the last test in the
    // loop. The result is then false even though that file was copied.
    return abort.load() == Tqn::RunState::Running;
}

// The widget starts on the local choice with the warning hidden. The same state can be set again
// later with setPath and an empty folder.
SlabListPathWidget::SlabListPathWidget(const QDir& localSlabFolder, QWidget* parent)
    : QWidget(parent)
    , m_localRadio(new QRadioButton(
          QCoreApplication::translate("SlabListPathWidget", "Use my own slab list (not shared)"), this))
    , m_remoteRadio(new QRadioButton(
          QCoreApplication::translate("SlabListPathWidget", "Use the following shared slab list:"), this))
    , m_remoteLocationEdit(new QLineEdit(this))
    , m_browseButton(new QPushButton(QCoreApplication::translate("SlabListPathWidget", "..."), this))
    , m_warningIconLabel(new QLabel(this))
    , m_warningTextLabel(new QLabel(
          QCoreApplication::translate("SlabListPathWidget",
              "The local slabs and images will be removed.\nTo preserve your changes, make a copy before proceeding."),
          this))
    , m_local(localSlabFolder)
{
    setObjectName(QStringLiteral("SlabListPathWidget"));
    resize(370, 101);
    m_localRadio->setObjectName(QStringLiteral("localRadio"));
    m_localRadio->setWhatsThis(QCoreApplication::translate(
        "SlabListPathWidget", "The slab list will be stored on this computer and cannot be shared with other people."));
    m_remoteRadio->setObjectName(QStringLiteral("remoteRadio"));
    m_remoteRadio->setWhatsThis(QCoreApplication::translate("SlabListPathWidget",
        "The slab list will be stored in the specified location and can be shared by "
        "multiple people. Only one person at a time can make changes to the slab list."));
    m_remoteLocationEdit->setObjectName(QStringLiteral("remoteLocationEdit"));
    m_remoteLocationEdit->setPlaceholderText(QCoreApplication::translate("SlabListPathWidget", "Shared folder"));
    m_remoteLocationEdit->setWhatsThis(
        QCoreApplication::translate("SlabListPathWidget", "The folder where to store the shared slab list."));
    m_browseButton->setObjectName(QStringLiteral("browseRemoteLocationButton"));
    m_browseButton->setMaximumWidth(30);
    m_browseButton->setAutoDefault(false);
    m_browseButton->setWhatsThis(QCoreApplication::translate(
        "SlabListPathWidget", "Browse for the folder where to store the shared slab list."));
    m_warningIconLabel->setObjectName(QStringLiteral("warningIconLabel"));
    m_warningIconLabel->setMaximumSize(24, 24);
    m_warningIconLabel->setScaledContents(true);
    m_warningIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/warning.png")));
    m_warningTextLabel->setObjectName(QStringLiteral("warningTextLabel"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_localRadio, 0, 0, 1, 4);
    grid->addWidget(m_remoteRadio, 1, 0, 1, 4);
    // An empty cell of fixed width in column 0 indents the folder field and the warning below the
    // radio buttons, which span the four columns.
    grid->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 0);
    grid->addWidget(m_remoteLocationEdit, 2, 1, 1, 2);
    grid->addWidget(m_browseButton, 2, 3);
    grid->addWidget(m_warningIconLabel, 3, 1);
    grid->addWidget(m_warningTextLabel, 3, 2, 1, 2);
    grid->setColumnStretch(2, 1);
    setTabOrder(m_localRadio, m_remoteRadio);
    setTabOrder(m_remoteRadio, m_remoteLocationEdit);
    setTabOrder(m_remoteLocationEdit, m_browseButton);

    connect(m_remoteRadio, &QRadioButton::toggled, this, &SlabListPathWidget::on_remoteRadio_toggled);
    // textEdited reports typing but not setText, so filling the field from setPath or after
    // browsing does not switch the radio button through this connection.
    connect(m_remoteLocationEdit, &QLineEdit::textEdited, this, &SlabListPathWidget::on_remoteLocationEdit_textEdited);
    connect(m_remoteLocationEdit, &QLineEdit::editingFinished, this, &SlabListPathWidget::checkTypedFolder);
    connect(m_browseButton, &QPushButton::clicked, this, &SlabListPathWidget::on_browseRemoteLocationButton_clicked);
    m_localRadio->setChecked(true);
    m_warningIconLabel->setVisible(false);
    m_warningTextLabel->setVisible(false);
}

void SlabListPathWidget::setPath(const QString& folder)
{
    // Stored before the radio buttons change, because toggling m_remoteRadio calls
    // on_remoteRadio_toggled at once and that reads m_lastSet.
    m_lastSet = folder;
    (folder.isEmpty() ? m_localRadio : m_remoteRadio)->setChecked(true);
    m_remoteLocationEdit->setText(QDir::toNativeSeparators(folder));
    // Read back from the field, so that checkTypedFolder compares like with like, native
    // separators included, and leaves an unedited folder alone.
    m_taken = m_remoteLocationEdit->text();
    // Hidden explicitly because the toggled handler does not run when the radio button keeps its
    // state. If the user had already picked the shared list and seen the warning, setting a shared
    // folder now would otherwise leave it on screen.
    m_warningIconLabel->setVisible(false);
    m_warningTextLabel->setVisible(false);
}

// An empty result stands for the workstation's own list, even if the field still holds a folder.
// Otherwise the text comes back with the separators shown in the field, and its existence is not
// checked here.
QString SlabListPathWidget::path() const
{
    return m_localRadio->isChecked() ? QString() : m_remoteLocationEdit->text().trimmed();
}

// Returns an empty string when the choice can be used, otherwise the message for the user. It may
// open the refusal and copy questions on the way, so it is more than a plain test.
QString SlabListPathWidget::validate()
{
    // A folder typed and not yet left: it meets the checks a browsed one meets.
    if (m_remoteRadio->isChecked())
        checkTypedFolder();
    // Read after checkTypedFolder, which may have put the previously taken folder back into the
    // field.
    const QString typed = QDir::fromNativeSeparators(m_remoteLocationEdit->text().trimmed());
    // An empty field fails as well, since an empty path is not absolute. A relative path such as
    // "slabs" fails even if a folder of that name exists under the current directory.
    if (m_remoteRadio->isChecked() && (!QDir::isAbsolutePath(typed) || !QFileInfo(typed).isDir())) {
        m_remoteLocationEdit->selectAll();
        m_remoteLocationEdit->setFocus();
        return QCoreApplication::translate("SlabListPathWidget", "Please select a valid location.");
    }
    return QString();
}

// The warning belongs to the step from the own list to a shared one. If setPath last gave a shared
// folder, or the remote button is being switched off, it is hidden.
void SlabListPathWidget::on_remoteRadio_toggled(bool checked)
{
    const bool leavingLocal = checked && m_lastSet.isEmpty();
    m_warningIconLabel->setVisible(leavingLocal);
    m_warningTextLabel->setVisible(leavingLocal);
}

void SlabListPathWidget::on_remoteLocationEdit_textEdited()
{
    // checkTypedFolder ignores the field while the local choice is active, so typing has to select
    // the shared one first.
    m_remoteRadio->setChecked(true);
}

void SlabListPathWidget::on_browseRemoteLocationButton_clicked()
{
    QString start = QDir::fromNativeSeparators(m_remoteLocationEdit->text());
    if (start.isEmpty())
        start = lastDatabaseBrowseDir();
    const QString caption = QCoreApplication::translate("SlabListPathWidget", "Select Slab Folder");
    const QString chosen = m_prompts.chooseFolder
        ? m_prompts.chooseFolder(start)
        : QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
    // Cancelling the dialog and picking the local folder both leave the field, the radio buttons
    // and m_taken as they were.
    if (chosen.isEmpty() || refuseLocalFolder(chosen))
        return;
    // Remembered before the copy question, so the next browse starts here even if the user cancels
    // that question.
    storeLastDatabaseBrowseDir(QDir(chosen).absolutePath());
    if (!agreeToCopy(chosen))
        return;
    m_remoteLocationEdit->setText(QDir::toNativeSeparators(chosen));
    // Marks the folder as checked; without this, leaving the field or calling validate would ask
    // about copying a second time.
    m_taken = m_remoteLocationEdit->text();
    m_remoteRadio->setChecked(true);
}

// The path comparison ignores case and settles the plain spellings; isSameFolder is asked only
// when the texts differ. A set refuse prompt replaces the message box, and the result is the same.
bool SlabListPathWidget::refuseLocalFolder(const QString& chosen)
{
    const QDir& local = m_local;
    // Any spelling of the local slab folder, a link to it included, is the local slab folder.
    if (chosen.compare(local.absolutePath(), Qt::CaseInsensitive) != 0 && !isSameFolder(chosen, local.absolutePath()))
        return false;
    const QString text = QCoreApplication::translate("SlabListPathWidget", "The selected folder is not allowed.");
    if (m_prompts.refuse)
        m_prompts.refuse(text);
    else
        QMessageBox::critical(
            this, QCoreApplication::translate("SlabListPathWidget", "Select Slab Folder"), text, QMessageBox::Ok);
    return true;
}

bool SlabListPathWidget::agreeToCopy(const QString& chosen)
{
    // The conditions are tried from left to right, and the question comes last because it also
    // does the copying. Coming from a shared folder, having no local slabs, or choosing a folder
    // that already holds slabs each gives true without asking.
    return !(m_lastSet.isEmpty() && containsSlabs(m_local) && !containsSlabs(QDir(chosen)) && !askToCopySlabs(chosen));
}

void SlabListPathWidget::checkTypedFolder()
{
    const QString typed = m_remoteLocationEdit->text().trimmed();
    // Both editingFinished and validate lead here. Text equal to m_taken has been through the
    // checks before, so it raises no second question.
    if (typed == m_taken || !m_remoteRadio->isChecked())
        return;
    const QString folder = QDir::fromNativeSeparators(typed);
    // What is no folder yet is left to validate, which says so.
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return;
    const QString absolute = QDir(folder).absolutePath();
    // A refused folder never reaches the copy question. If either step says no, the field goes
    // back to m_taken, which may be empty, and validate then reports the missing location.
    if (!refuseLocalFolder(absolute) && agreeToCopy(absolute))
        m_taken = typed;
    else
        m_remoteLocationEdit->setText(m_taken);
}

// Returns true when the caller may go on with the folder: after a finished copy or the answer not
// to copy. False means cancelled or stopped, and the caller then keeps the folder it had.
bool SlabListPathWidget::askToCopySlabs(const QString& target)
{
    int answer = 2;
    if (m_prompts.askCopy) {
        answer = m_prompts.askCopy();
    }
    else {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
            QCoreApplication::translate(
                "SlabListPathWidget", "Would you like to copy your slabs to the selected folder?"),
            QMessageBox::NoButton, this);
        QPushButton* copy
            = box.addButton(QCoreApplication::translate("SlabListPathWidget", "Copy slabs"), QMessageBox::AcceptRole);
        QPushButton* dontCopy = box.addButton(
            QCoreApplication::translate("SlabListPathWidget", "Don't copy slabs"), QMessageBox::DestructiveRole);
        QPushButton* cancel
            = box.addButton(QCoreApplication::translate("SlabListPathWidget", "Cancel"), QMessageBox::RejectRole);
        // Enter, Escape and closing the box all mean Cancel, so copying takes a deliberate click.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        answer = box.clickedButton() == copy ? 0 : box.clickedButton() == dontCopy ? 1 : 2;
    }
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;

    const QDir& local = m_local;
    const QDir to(target);
    // The work below refers to these locals and to finished, so the code relies on
    // runWithWaitDialog returning only after the copy has ended.
    WaitCancel cancel;
    cancel.buttonText = QCoreApplication::translate("SlabListPathWidget", "Abort");
    cancel.cancelledText = QCoreApplication::translate("SlabListPathWidget", "Stopping");
    WaitProgress progress;
    bool finished = false;
    // copySlabFolder calls this from the thread doing the work, while message boxes belong to the
    // GUI thread. The question is therefore queued to the widget's thread and the caller blocks
    // until the answer arrives, which also keeps the captured references valid. Called on the GUI
    // thread itself, it would wait forever.
    const auto askOnGui = [this, &local, &to](const QString& name) {
        std::promise<CopyFailureAnswer> promise;
        std::future<CopyFailureAnswer> future = promise.get_future();
        QMetaObject::invokeMethod(
            this,
            [&] {
                QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QCoreApplication::translate(
                        "SlabListPathWidget", "Cannot copy file \"%1\"\nfrom\t\"%2\"\nto\t\"%3\".")
                        .arg(name, QDir::toNativeSeparators(local.absolutePath()),
                            QDir::toNativeSeparators(to.absolutePath())),
                    QMessageBox::NoButton, this);
                QPushButton* retry = box.addButton(
                    QCoreApplication::translate("SlabListPathWidget", "Retry"), QMessageBox::AcceptRole);
                QPushButton* skip = box.addButton(
                    QCoreApplication::translate("SlabListPathWidget", "Skip file"), QMessageBox::ActionRole);
                box.addButton(QCoreApplication::translate("SlabListPathWidget", "Abort"), QMessageBox::RejectRole);
                box.setDefaultButton(retry);
                box.exec();
                // Any outcome other than Retry or Skip counts as Abort, closing the box included.
                // The promise must be fulfilled, since the copying thread is waiting on it.
                promise.set_value(box.clickedButton() == retry ? CopyFailureAnswer::Retry
                        : box.clickedButton() == skip          ? CopyFailureAnswer::Skip
                                                               : CopyFailureAnswer::Abort);
            },
            Qt::QueuedConnection);
        return future.get();
    };
    runWithWaitDialog(
        this, QCoreApplication::applicationName(),
        QCoreApplication::translate("SlabListPathWidget", "Copying slabs..."),
        [&] {
            // cancel.state is the atomic the copy reads before each file, which is how the
            // dialog's Abort button reaches it. The progress numbers are stored first and then
            // announced with an event.
            finished = copySlabFolder(local, to, cancel.state, askOnGui, [&](int32_t done, int32_t total) {
                progress.current = done;
                progress.maximum = total;
                postProgressEvent(&progress);
            });
        },
        &cancel, &progress);
    // After a stop the files already copied remain in the target; nothing here removes them.
    return finished;
}

} // namespace SlabInventoryModule
