/*
 * Copies measurement and door job files from a folder on the computer, with all its subfolders,
 * into the device's project folder. A run walks the tree twice: the first walk counts the files
 * and notes which of them differ from a copy on the device, the second copies them. The first has
 * to come before the second, because its counts set the progress range and decide whether a
 * question offers an answer for all files. The lists of copied, replaced, kept, unchanged and
 * skipped files grow during the second walk and make up the closing messages. Every folder choice,
 * question and message goes through replaceable hooks.
 */
#include "workshop/measure/AddProjectDlg.h"

#include "base/files/FileHelpers.h"
#include "measurement/MeasurementFiles.h"
#include "workshop/measure/MeasureNames.h"
#include "workshop/measure/TqnRemoteNet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressDialog>

namespace TracelonModule {

namespace {

// Measurements and door jobs: the device lists, opens and transfers both from a project folder.
constexpr char kMeasurementPattern[] = "*.tqn8";
constexpr char kDoorJobPattern[] = "*.tqno";
constexpr int kProgressMinimumWidth = 300;
// The projects (and files) named at the end; a longer list ends with the count of the others.
constexpr qsizetype kNamedProjects = 20;

// Both walks use this list. Symbolic links are left out, so a link back to a parent cannot make
// the recursion endless. Hidden folders are included, and sorting by name gives a repeatable
// order.
QFileInfoList subfolders(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

// Whether the two files hold the same bytes; false when either cannot be read.
bool sameBytes(const QString& one, const QString& other)
{
    // The sizes are compared first, so files of different length are told apart without being
    // read. A file that cannot be read counts as different, which leads to a question to the user
    // and not to a silent skip.
    const QFileInfo a(one);
    const QFileInfo b(other);
    if (a.size() != b.size())
        return false;
    QByteArray first;
    QByteArray second;
    return Tqn::readWholeFile(one, TqnSD::kMaxMeasurementFileBytes, first, nullptr)
        && Tqn::readWholeFile(other, TqnSD::kMaxMeasurementFileBytes, second, nullptr) && first == second;
}

// In digits: the program's language need not be the system's.
QString changedText(const QDateTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

AddProjectDlg::AddProjectDlg(const QString& projectFolder, QWidget* parent)
    : AddProjectDlg(projectFolder, Hooks {}, parent)
{
}

// A hook left empty gets the standard Qt dialog here, so the other methods call the hooks without
// testing them. A caller may replace just some of them.
AddProjectDlg::AddProjectDlg(const QString& projectFolder, Hooks hooks, QWidget* parent)
    : QDialog(parent)
    , m_projectFolder(projectFolder)
    , m_nameFilters { QLatin1String(kMeasurementPattern), QLatin1String(kDoorJobPattern) }
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.chooseFolder) {
        m_hooks.chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
            return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
        };
    }
    if (!m_hooks.showError) {
        m_hooks.showError = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::critical(owner, title, text);
        };
    }
    if (!m_hooks.showWarning) {
        m_hooks.showWarning = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::warning(owner, title, text);
        };
    }
    if (!m_hooks.showInformation) {
        m_hooks.showInformation = [](QWidget* owner, const QString& title, const QString& text) {
            QMessageBox::information(owner, title, text);
        };
    }
    if (!m_hooks.askReplace) {
        m_hooks.askReplace = [](QWidget* owner, const ReplaceQuestion& question) {
            // The title and buttons of the import from a device, so that both imports ask alike.
            QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
            if (question.several)
                buttons |= QMessageBox::YesToAll | QMessageBox::NoToAll;
            QMessageBox box(QMessageBox::Warning, tr("Confirm Import"), replaceQuestionText(question), buttons, owner);
            // Any other way of closing the box counts as No, so the device's copy is kept.
            switch (box.exec()) {
            case QMessageBox::Yes:
                return ReplaceAnswer::Yes;
            case QMessageBox::YesToAll:
                return ReplaceAnswer::YesToAll;
            case QMessageBox::NoToAll:
                return ReplaceAnswer::NoToAll;
            default:
                return ReplaceAnswer::No;
            }
        };
    }
    // The canonical path has its links resolved and is empty when the folder does not exist;
    // isProjectFolder then finds no folder to be inside it.
    if (!m_projectFolder.isEmpty())
        m_projectCanonical = QFileInfo(m_projectFolder).canonicalFilePath();

    m_progress = new QProgressDialog(this);
    auto* label = new QLabel(tr("Searching for Projects..."), m_progress);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progress->setLabel(label);
    m_progress->setCancelButtonText(tr("Abort"));
    m_progress->setMinimumWidth(kProgressMinimumWidth);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setWindowTitle(tr("Add Projects"));
    // The reset and hide below belong with this: a new progress dialog starts a timer that would
    // show it by itself, and reset stops that timer. run shows the dialog once a folder is chosen.
    m_progress->setMinimumDuration(0);
    // Without these two the dialog would reset and close itself on reaching its maximum; run hides
    // it instead.
    m_progress->setAutoReset(false);
    m_progress->setAutoClose(false);
    m_progress->reset();
    m_progress->hide();
    connect(m_progress, &QProgressDialog::canceled, this, &AddProjectDlg::progCanceled);
}

AddProjectDlg::~AddProjectDlg() = default;

// Just sets a flag, which both walks test on entering a folder. A cancel during the copying
// therefore takes effect at the next folder, and the remaining files of the current one are still
// handled.
void AddProjectDlg::progCanceled()
{
    m_canceled = true;
}

void AddProjectDlg::fail(const QString& title, const QString& text)
{
    m_hooks.showError(this, title, text);
}

// The difference is positive when the device's copy is later: computer 10:00:00 and device
// 10:00:05 give 5. The times are shown to the minute, so the text may call one copy newer and
// still show the same time twice.
QString AddProjectDlg::replaceQuestionText(const ReplaceQuestion& question)
{
    // The copies compared to the second: a copy made a moment ago is no newer than its source.
    const qint64 apart = question.computer.secsTo(question.device);
    QString which;
    if (apart > 0)
        which = tr("The device's copy is newer (changed %1) than the computer's (%2).")
                    .arg(changedText(question.device), changedText(question.computer));
    else if (apart < 0)
        which = tr("The computer's copy is newer (changed %1) than the device's (%2).")
                    .arg(changedText(question.computer), changedText(question.device));
    else
        which = tr("Both copies were last changed %1.").arg(changedText(question.device));
    // One arg call fills all three places together, so a "%2" in a file name stays as it is.
    return tr("File \"%1\" of project \"%2\" already exists.\n%3\nDo you want to replace it?")
        .arg(question.file, question.project, which);
}

QString AddProjectDlg::targetFolder() const
{
    // The field application lists the projects of "new" (made on the device, not yet
    // transferred) and of "inTransfer"; the project folder's own top level it never looks at.
    return QDir(m_projectFolder).filePath(QString::fromUtf16(kDownloadSubfolder));
}

// The slash added to the prefix keeps a neighbour out: with the project folder "/x/Jobs",
// "/x/Jobs/new" is inside but "/x/Jobs2" is not. Comparing canonical paths also catches a folder
// reached through a link.
bool AddProjectDlg::isProjectFolder(const QString& folder) const
{
    if (m_projectCanonical.isEmpty())
        return false;
    // Its "new" and "inTransfer" and their projects are the device's own: copying from them
    // would only repeat the device's projects in "new".
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical == m_projectCanonical || canonical.startsWith(m_projectCanonical + QLatin1Char('/'));
}

void AddProjectDlg::tellCopied(const QString& chosen)
{
    // Skipped files need no test here: a file is skipped when its target was written earlier in
    // the run, so at least one was copied.
    if (m_copied == 0 && m_kept.isEmpty() && m_unchanged.isEmpty()) {
        m_hooks.showInformation(this, tr("Add Projects"),
            tr("No measurement files were found in '%1'.").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    // Shortens a long list: 23 names give 20 lines and then "and 3 more".
    const auto namedLines = [](const QStringList& names) {
        QStringList named = names.mid(0, kNamedProjects);
        if (names.size() > kNamedProjects)
            named << tr("and %1 more").arg(names.size() - kNamedProjects);
        return named.join(QLatin1Char('\n'));
    };
    const QString target = QDir::toNativeSeparators(targetFolder());
    QString text;
    // One copied file implies one project, so the cases below tell apart one file, several files
    // of one project, and several projects. Numbers are filled in first, then path and names in
    // one call, so a percent sign in a name is not taken for a placeholder.
    if (m_copied == 0)
        text = tr("No files were copied into '%1'.").arg(target);
    else if (m_copied == 1)
        text = tr("1 file of 1 project was copied into '%1', where the Tracelon App lists it:\n%2")
                   .arg(target, namedLines(m_imported));
    else if (m_imported.size() == 1)
        text = tr("%1 files of 1 project were copied into '%2', where the Tracelon App lists it:\n%3")
                   .arg(m_copied)
                   .arg(target, namedLines(m_imported));
    else
        text = tr("%1 files of %2 projects were copied into '%3', where the Tracelon App lists them:\n%4")
                   .arg(m_copied)
                   .arg(m_imported.size())
                   .arg(target, namedLines(m_imported));
    // These files are part of the copied count above as well; the list names those that took the
    // place of a device copy.
    if (!m_replaced.isEmpty())
        text += QStringLiteral("\n\n")
            + tr("Replaced on the device by the computer's copy:\n%1").arg(namedLines(m_replaced));
    if (!m_kept.isEmpty())
        text += QStringLiteral("\n\n") + tr("Not copied, the device's copy is kept:\n%1").arg(namedLines(m_kept));
    if (!m_unchanged.isEmpty())
        text += QStringLiteral("\n\n")
            + tr("Not copied, the device holds the same file already:\n%1").arg(namedLines(m_unchanged));
    m_hooks.showInformation(this, tr("Add Projects"), text);
}

// Gives up to two paths, or none when the device lacks the file. The order is part of the result:
// isInTheWay and mayReplace look at the front one alone.
QStringList AddProjectDlg::deviceCopies(const QString& project, const QString& name) const
{
    // "new" first: the copy the device's Open page offers first and a save writes over.
    QStringList copies;
    for (const QString& folder :
        { targetFolder(), QDir(m_projectFolder).filePath(QString::fromUtf16(kTransferredSubfolder)) }) {
        const QFileInfo copy(QDir(folder).filePath(project + QLatin1Char('/') + name));
        if (copy.isFile())
            copies << copy.filePath();
    }
    return copies;
}

// Only the front copy is compared. When "new" holds the same bytes the file is not in the way,
// even if an older transferred copy differs.
bool AddProjectDlg::isInTheWay(const QString& from, const QStringList& copies) const
{
    return !copies.isEmpty() && !sameBytes(from, copies.front());
}

// The copies must not be empty, since the front one supplies the device's date. After an answer
// for all, m_replaceAll holds it and the rest of the run asks nothing more.
bool AddProjectDlg::mayReplace(
    const QString& from, const QStringList& copies, const QString& file, const QString& project)
{
    if (m_replaceAll)
        return *m_replaceAll;
    ReplaceQuestion question;
    question.file = file;
    question.project = project;
    // Answers for all are offered while more than one question may still come. With three files in
    // the way the counts are 3, 2 and 1, so the third question offers just Yes and No. m_asked
    // must therefore be raised after this line.
    question.several = m_inTheWay.size() - m_asked > 1;
    question.device = QFileInfo(copies.front()).lastModified();
    question.computer = QFileInfo(from).lastModified();
    ++m_asked;
    switch (m_hooks.askReplace(this, question)) {
    case ReplaceAnswer::YesToAll:
        m_replaceAll = true;
        return true;
    case ReplaceAnswer::NoToAll:
        m_replaceAll = false;
        return false;
    case ReplaceAnswer::Yes:
        return true;
    case ReplaceAnswer::No:
        break;
    }
    return false;
}

bool AddProjectDlg::copyOver(const QString& from, const QString& to)
{
    // Written beside the device's file and renamed over it: a copy that fails keeps the device's.
    QByteArray bytes;
    // The source is read completely before the target is touched, so an unreadable source changes
    // nothing on the device.
    return Tqn::readWholeFile(from, TqnSD::kMaxMeasurementFileBytes, bytes, nullptr)
        && Tqn::writeWholeFile(to, bytes, nullptr);
}

// True means the whole tree was walked without failure or noticed cancel, even if no file was
// copied. False covers a missing project folder, no choice, a cancel and a failed import.
bool AddProjectDlg::run()
{
    if (m_projectFolder.isEmpty()) {
        fail(tr("Invalid Project Directory"), tr("The Project Directory on the computer is invalid."));
        return false;
    }
    QString start = storedAddProjectDir();
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString chosen = m_hooks.chooseFolder(this, tr("Select root or project directory"), start);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return false;
    // Stored before the import starts, so the next run opens at this folder even if this one
    // fails.
    storeAddProjectDir(chosen);
    m_progress->show();

    int projects = 0;
    int files = 0;
    // A cancel during this count ends the run without a message, as nothing has been copied yet.
    countProjects(chosen, projects, files);
    if (m_canceled)
        return false;
    m_progress->setMaximum(files);
    m_progress->setValue(0);
    m_progress->setLabelText(tr("Importing %1 Projects (%2 files)...").arg(projects).arg(files));
    const bool ok = importFolder(chosen);
    m_progress->hide();
    if (!m_skipped.isEmpty()) {
        m_hooks.showWarning(this, tr("Add Projects"),
            tr("These files were not copied, since a folder of the same name was imported before:\n%1")
                .arg(m_skipped.join(QLatin1Char('\n'))));
    }
    // What was copied stays after a failure or a cancel too: the user learns what is there.
    if (ok || m_copied > 0)
        tellCopied(chosen);
    return ok;
}

// Adds to both counters, so the caller starts them at 0. Every folder that directly holds matching
// files counts as a project: two files in the root and three in a subfolder give 2 projects and 5
// files.
void AddProjectDlg::countProjects(const QString& folder, int& projects, int& files)
{
    if (m_canceled)
        return;
    // Lets the Abort button and the repainting work, as the walk runs in the thread of the user
    // interface.
    QCoreApplication::processEvents();
    const QStringList names = QDir(folder).entryList(m_nameFilters, QDir::Files | QDir::Hidden);
    const qsizetype found = names.size();
    if (found > 0)
        ++projects;
    files += int(found);
    // The files of the device's that are in the way, so that the questions can offer an answer
    // for all.
    const QString project = QFileInfo(folder).fileName();
    for (const QString& name : names) {
        const QString from = QDir(folder).filePath(name);
        // The set holds target paths, so two source folders of the same name with the same file
        // count once.
        if (isInTheWay(from, deviceCopies(project, name)))
            m_inTheWay.insert(QDir(targetFolder()).filePath(project + QLatin1Char('/') + name));
    }
    for (const QFileInfo& sub : subfolders(folder))
        countProjects(sub.filePath(), projects, files);
}

bool AddProjectDlg::importFolder(const QString& folder)
{
    if (m_canceled)
        return false;
    QCoreApplication::processEvents();
    // Tested for every folder and not just the chosen one, because the project folder may lie
    // somewhere below it. Projects copied before it is reached stay on the device.
    if (isProjectFolder(folder)) {
        fail(tr("Invalid Path"), tr("Cannot import projects from the Project Folder."));
        return false;
    }
    const QDir source(folder);
    const QStringList names = source.entryList(m_nameFilters, QDir::Files | QDir::Hidden, QDir::Name);
    if (!names.isEmpty()) {
        // The folder's own name becomes the project name and its parents are dropped: "A/Kitchen"
        // and "B/Kitchen" both go into "Kitchen".
        const QString folderName = QFileInfo(folder).fileName();
        const QString target = QDir(targetFolder()).filePath(folderName);
        QDir targetDir(target);
        // Covers a target that cannot be made, a file standing in its place and a folder without
        // write permission.
        if ((!targetDir.exists() && !QDir().mkpath(target)) || !targetDir.exists() || !QFileInfo(target).isWritable()) {
            fail(tr("Project Invalid"), tr("Directory '%1' is invalid.").arg(QFileInfo(target).absoluteFilePath()));
            return false;
        }
        for (const QString& name : names) {
            const QString from = source.filePath(name);
            const QString to = targetDir.filePath(name);
            const QString shown = folderName + QLatin1Char('/') + name;
            // Must come before the search for device copies. Otherwise the file just copied from
            // "A/Kitchen" would pass for the device's own, and "B/Kitchen" would ask to replace
            // it.
            if (m_written.contains(to)) {
                m_skipped << shown;
                continue;
            }
            // The device's copy, in "new" or transferred, may have been changed there since an
            // earlier import; one with the same bytes is the file already.
            const QStringList copies = deviceCopies(folderName, name);
            if (!copies.isEmpty() && !isInTheWay(from, copies)) {
                m_unchanged << shown;
                // The progress is the sum of copied, kept and unchanged files, so it moves on for
                // files that are not copied too.
                m_progress->setValue(m_copied + int(m_kept.size() + m_unchanged.size()));
                continue;
            }
            if (!copies.isEmpty() && !mayReplace(from, copies, name, folderName)) {
                m_kept << shown;
                m_progress->setValue(m_copied + int(m_kept.size() + m_unchanged.size()));
                continue;
            }
            // The target can be missing although there are copies, namely when the device has the
            // file just among the transferred ones.
            const bool exists = QFileInfo::exists(to);
            // QFile::copy refuses to write over an existing file, so a present target goes through
            // copyOver.
            if (!(exists ? copyOver(from, to) : QFile::copy(from, to))) {
                fail(tr("Import Failed"), tr("Could not copy '%1'.").arg(shown));
                return false;
            }
            if (!copies.isEmpty()) {
                m_replaced << shown;
                // The computer's copy takes the transferred one's place too: the device lists one
                // copy of the file, the one it was told to keep.
                for (const QString& copy : copies) {
                    // Reached after the new file is in place, so a failed copy cannot cost the
                    // device its last one. The target is itself in the list when it existed
                    // before, hence the comparison. A copy that cannot be removed is logged and
                    // the import goes on.
                    if (QFileInfo(copy) != QFileInfo(to) && !QFile::remove(copy))
                        logMeasureError(QStringLiteral("replaced transferred copy kept: ") + copy);
                }
            }
            // Noted after a successful copy, so a file the user chose to keep does not block one
            // from a later folder of the same name.
            m_written.insert(to);
            // Folders of the same name share one entry, which keeps the project count in the
            // closing message right.
            if (!m_imported.contains(folderName))
                m_imported << folderName;
            ++m_copied;
            m_progress->setValue(m_copied + int(m_kept.size() + m_unchanged.size()));
        }
    }
    // A folder's own files come before its subfolders. One that cannot be entered or read ends the
    // whole import, not just its branch.
    for (const QFileInfo& sub : subfolders(folder)) {
        if (!sub.isExecutable() || !sub.isReadable()) {
            fail(tr("Project Invalid"), tr("Directory '%1' is invalid.").arg(sub.absoluteFilePath()));
            return false;
        }
        // A failure or cancel is passed up through all levels, so no further sibling folder is
        // started.
        if (!importFolder(sub.filePath()))
            return false;
    }
    return true;
}

} // namespace TracelonModule
