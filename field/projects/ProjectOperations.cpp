#include "projects/ProjectOperations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QUuid>

#include "base/files/FileTypes.h"
#include "base/files/LogFile.h"
#include "core/DeviceFolders.h"
#include "core/ProgramConstants.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrProject.h"
#include "projects/ProjectFolders.h"
#include "projects/ProjectInfoFile.h"

namespace FieldProjects {

namespace {

constexpr int kListedNames = 15;
// The on-screen keyboard of the prompts: the text keyboard.
constexpr int kTextKeyboard = 6;
const QString kMeasurementSuffix = QStringLiteral(".tqn8");
const QString kProjectSuffix = QStringLiteral(".tqnp");
const QString kDxfSuffix = QStringLiteral(".dxf");

QString tr(const char* text)
{
    return QCoreApplication::translate("FieldProjects::OpenFileFrame", text);
}

QString ok()
{
    return QStringLiteral("Ok");
}

QString cancel()
{
    return QStringLiteral("Cancel");
}

QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

QFileInfoList plainFiles(const QDir& folder)
{
    return QDir(folder.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

// A free name in parent: base, then base (2), base (3) and so on.
QString freeFolderName(const QDir& parent, const QString& base)
{
    QString name = base;
    for (int n = 2; parent.exists(name); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    return name;
}

bool insideWorkingFolder(const QFileInfo& file)
{
    return isWorkingProjectFolder(QDir(file.absolutePath()));
}

void log(const QString& message, const QString& detail)
{
    (void)Tqn::LogFile::instance().write(message, detail);
}

} // namespace

int TouchOperationDialogs::box(Kind kind, const QString& title, const QString& text, const QStringList& buttons)
{
    Kit::MsgBox box(m_parent);
    box.setWindowTitle(title);
    box.msgGroup->setTitle(title);
    box.textLabel->setText(text);
    box.setIcon(kind);
    QPushButton* const all[4] = { box.button0, box.button1, box.button2, box.button3 };
    for (int i = 0; i < 4; ++i) {
        all[i]->setVisible(i < buttons.size());
        if (i < buttons.size())
            all[i]->setText(buttons[i]);
        box.buttonCodes[i] = i;
    }
    box.m_escapeResult = -1;
    return box.exec();
}

std::optional<QString> TouchOperationDialogs::prompt(const QString& title, const QString& label, const QString& text)
{
    Kit::PromptDlg dialog(m_parent, title, label, kTextKeyboard, text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

bool isWorkingProjectFolder(const QDir& folder)
{
    const QFileInfo info(folder.absolutePath());
    if (!info.exists() || !info.isDir() || info.isSymLink())
        return false;
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return !parent.isEmpty()
        && (parent == QFileInfo(FieldCore::newProjectsDir().absolutePath()).canonicalFilePath()
            || parent == QFileInfo(FieldCore::inTransferDir().absolutePath()).canonicalFilePath());
}

void removeFolderIfEmpty(const QDir& folder)
{
    const QDir dir(folder.absolutePath());
    if (!dir.exists()
        || !dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        return;
    QDir parent(dir.absolutePath());
    if (parent.cdUp())
        (void)parent.rmdir(dir.dirName());
}

void collectMeasurementFiles(const QDir& folder, QList<QFileInfo>& files)
{
    const QDir dir(folder.absolutePath());
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!sub.isSymLink())
            collectMeasurementFiles(QDir(sub.absoluteFilePath()), files);
    }
    for (const QFileInfo& file :
        dir.entryInfoList({ QStringLiteral("*") + kMeasurementSuffix }, QDir::Files, QDir::Unsorted))
        files.append(file);
}

QDir newProjectFolder(const QString& project)
{
    QDir dir(FieldCore::newProjectsDir().filePath(project));
    if (!QFileInfo(dir.absolutePath()).isDir())
        (void)QDir().mkpath(dir.absolutePath());
    return dir;
}

bool writeImportedMeasurement(const QDir& folder, const QString& extension, const TqnSD::MsrDataModel& model)
{
    const QString name = text16(model.name());
    if (name.isEmpty() || !Tqn::isValidFileName(name))
        return false;
    return bool(TqnSD::storeMsrDataModel(model, folder.filePath(name + extension)));
}

int ProjectOperations::critical(const QString& title, const QString& text, const QStringList& buttons)
{
    return m_dialogs.box(OperationDialogs::Critical, title, text, buttons);
}

AfterOperation ProjectOperations::copyProjects(const QList<QDir>& folders)
{
    for (const QDir& folder : folders) {
        QDir parent(folder.absolutePath());
        if (!isWorkingProjectFolder(folder) || !parent.cdUp())
            continue;
        const QString name = freeFolderName(parent, folder.dirName() + tr(" - copy"));
        if (!parent.mkdir(name)) {
            critical(tr("Error copying project"), tr("Could not create the project."));
            return AfterOperation::NoReload;
        }
        const QDir target(parent.filePath(name));
        for (const QFileInfo& file : plainFiles(folder)) {
            if (!QFile::copy(file.absoluteFilePath(), target.filePath(file.fileName()))) {
                critical(tr("Error copying project"), tr("Could not copy the file \"%1\".").arg(file.fileName()));
                return AfterOperation::NoReload;
            }
        }
    }
    return AfterOperation::Reload;
}

AfterOperation ProjectOperations::renameProjects(const QList<QDir>& folders)
{
    if (folders.isEmpty() || folders.size() > 2)
        return AfterOperation::NoReload;
    const QString oldName = folders.front().dirName();
    QString newName;
    for (;;) {
        const std::optional<QString> answer = m_dialogs.prompt(tr("Rename Project"), tr("New Project Name"), oldName);
        if (!answer)
            return AfterOperation::NoReload;
        newName = answer->trimmed();
        if (!newName.isEmpty() && Tqn::isValidFileName(newName))
            break;
        critical(tr("Error renaming project"), tr("Please provide a valid project name."));
    }
    for (const QDir& folder : folders) {
        QDir parent(folder.absolutePath());
        if (!isWorkingProjectFolder(folder) || !parent.cdUp())
            continue;
        if (parent.exists(newName)) {
            critical(tr("Error renaming project"), tr("Project already exists:\n %1").arg(newName));
            continue;
        }
        if (!parent.rename(folder.dirName(), newName))
            critical(tr("Error renaming project"), tr("Could not rename project:\n %1 -> %2").arg(oldName, newName));
    }
    return AfterOperation::Reload;
}

AfterOperation ProjectOperations::deleteProjects(const QList<QDir>& folders)
{
    QStringList listed;
    QString list;
    for (const QDir& folder : folders) {
        if (listed.size() == kListedNames) {
            list += QStringLiteral("\n  ...");
            break;
        }
        if (!listed.contains(folder.dirName())) {
            listed << folder.dirName();
            list += QStringLiteral("\n  ") + folder.dirName();
        }
    }
    const QString word = listed.size() == 1 ? tr("project") : tr("projects");
    if (m_dialogs.box(OperationDialogs::Question, tr("Delete %1").arg(word),
            tr("The following %1 will be deleted:%2").arg(word, list), { ok(), cancel() })
        != 0)
        return AfterOperation::NoReload;
    for (const QDir& folder : folders) {
        // A linked folder or one outside the working folders is never emptied: its files are
        // not the project's.
        bool all = isWorkingProjectFolder(folder);
        if (all) {
            for (const QFileInfo& file : plainFiles(folder)) {
                if (!Kit::FileOperations::removeFile(file).isEmpty()) {
                    all = false;
                    break;
                }
            }
        }
        if (all) {
            removeFolderIfEmpty(folder);
            log(QStringLiteral("Delete project"), folder.dirName());
        }
        else {
            critical(
                tr("Error removing project"), tr("Could not delete all files of project\n%1").arg(folder.dirName()));
        }
    }
    return AfterOperation::Reload;
}

AfterOperation ProjectOperations::copyFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QFileInfo source(path);
        const QString suffix = QStringLiteral(".") + source.suffix();
        const QString base = source.completeBaseName() + tr(" - copy");
        const QString project = QFileInfo(source.absolutePath()).fileName();
        QString name = base;
        for (int n = 2; projectFileExists(project, name); ++n)
            name = base + QStringLiteral(" (%1)").arg(n);
        bool copied = false;
        if (insideWorkingFolder(source) && Tqn::isValidFileName(project)) {
            const QDir target = newProjectFolder(project);
            if (target.exists() && QFile::copy(source.absoluteFilePath(), target.filePath(name + suffix))) {
                copied = true;
                const QString dxf = source.dir().filePath(source.completeBaseName() + kDxfSuffix);
                if (QFileInfo(dxf).isFile())
                    (void)QFile::copy(dxf, target.filePath(name + kDxfSuffix));
            }
        }
        if (!copied
            && critical(tr("Error copying file"),
                   tr("Could not copy file:\n %1 -> %2").arg(source.completeBaseName(), name), { ok(), cancel() })
                == 1)
            break;
    }
    return AfterOperation::Reload;
}

AfterOperation ProjectOperations::renameFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QFileInfo file(path);
        QDir folder = file.dir();
        const QString suffix = QStringLiteral(".") + file.suffix();
        const QString oldName = file.completeBaseName();
        const QString project = folder.dirName();
        QString newName;
        for (;;) {
            const std::optional<QString> answer = m_dialogs.prompt(tr("Rename File"), tr("New File Name"), oldName);
            if (!answer || answer->trimmed().isEmpty())
                return AfterOperation::NoReload;
            newName = answer->trimmed();
            // A name that cannot be a file name is refused like one that fails, and asked again.
            if (!Tqn::isValidFileName(newName))
                critical(tr("Error renaming file"), tr("Could not rename file:\n %1 -> %2").arg(oldName, newName));
            else if (projectFileExists(project, newName))
                critical(tr("Error renaming file"), tr("File already exists:\n %1").arg(newName));
            else
                break;
        }
        if (!insideWorkingFolder(file) || !folder.rename(file.fileName(), newName + suffix)) {
            critical(tr("Error renaming file"), tr("Could not rename file:\n %1 -> %2").arg(oldName, newName));
            return AfterOperation::NoReload;
        }
        if (QFileInfo(folder.filePath(oldName + kDxfSuffix)).isFile())
            (void)folder.rename(oldName + kDxfSuffix, newName + kDxfSuffix);
    }
    return AfterOperation::Reload;
}

AfterOperation ProjectOperations::deleteFiles(const QStringList& paths)
{
    QString list;
    int listed = 0;
    for (const QString& path : paths) {
        if (listed == kListedNames) {
            list += QStringLiteral("\n  ...");
            break;
        }
        ++listed;
        list += QStringLiteral("\n  ") + QFileInfo(path).completeBaseName();
    }
    if (m_dialogs.box(OperationDialogs::Question, tr("Delete Files"), tr("The following files will be deleted:") + list,
            { ok(), cancel() })
        != 0)
        return AfterOperation::NoReload;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink())
            continue;
        // Only a file of a project folder goes; a link goes as a link, never its target.
        if (insideWorkingFolder(file) && Kit::FileOperations::removeFile(file).isEmpty()) {
            removeFolderIfEmpty(file.dir());
            log(QStringLiteral("Delete file"), file.absoluteFilePath());
        }
        else {
            critical(tr("Error removing file"), tr("Could not remove file\n%1").arg(file.absoluteFilePath()));
        }
    }
    return AfterOperation::Reload;
}

bool ProjectOperations::importMeasurement(const QFileInfo& file, bool& yesToAll, bool& noToAll)
{
    QString project = QFileInfo(file.absolutePath()).fileName();
    if (project.isEmpty())
        project = QStringLiteral("_");
    const QString name = file.completeBaseName();
    if (!Tqn::isValidFileName(project) || !Tqn::isValidFileName(name)) {
        critical(tr("File Import"), tr("Could not import the file."));
        return false;
    }
    bool replace = false;
    if (projectFileExists(project, name)) {
        if (noToAll)
            return false;
        if (!yesToAll) {
            const int answer = m_dialogs.box(OperationDialogs::Warning, tr("Confirm Import"),
                tr("File \"%1\" of project \"%2\" already exists.\nDo you want to replace it?").arg(name, project),
                { QStringLiteral("Yes"), QStringLiteral("Yes to All"), QStringLiteral("No"),
                    QStringLiteral("No to All") });
            yesToAll = answer == 1;
            noToAll = answer == 3;
            if (answer != 0 && answer != 1)
                return false;
        }
        replace = true;
    }
    // The copy comes in beside its final name and replaces the older copies only once whole.
    const QDir target = newProjectFolder(project);
    const QString temporary = target.filePath(
        QStringLiteral(".") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".importing"));
    const QString finalPath = target.filePath(file.fileName());
    bool done = QFile::copy(file.absoluteFilePath(), temporary);
    if (done && replace)
        (void)removeProjectFiles(project, name);
    if (done) {
        (void)QFile::remove(finalPath);
        done = QFile::rename(temporary, finalPath);
    }
    if (!done) {
        (void)QFile::remove(temporary);
        critical(tr("File Import"), tr("Could not import the file."));
    }
    return done;
}

bool ProjectOperations::importProjectFile(const QFileInfo& file, int& imported)
{
    const QString project = file.completeBaseName();
    if (!Tqn::isValidFileName(project)) {
        m_dialogs.box(OperationDialogs::Critical, tr("Internal Error"), tr("Could not load the project."), { ok() });
        return false;
    }
    const bool exists = !projectFolders(project).isEmpty();
    if (exists
        && m_dialogs.box(OperationDialogs::Warning, tr("Import Project"),
               tr("Project \"%1\" already exists.\nDo you want to replace it?").arg(project), { ok(), cancel() })
            != 0)
        return false;
    auto loaded = TqnSD::MsrDataProject::load(file.absoluteFilePath());
    if (!loaded) {
        m_dialogs.box(OperationDialogs::Critical, tr("Internal Error"), tr("Could not load the project."), { ok() });
        return false;
    }
    // The project is built in a hidden folder beside its final place and swapped in by renames
    // once complete, so that a failure keeps the local project as it was.
    const QDir made = FieldCore::newProjectsDir();
    const QString staging = QStringLiteral(".") + project + QStringLiteral(".importing");
    (void)Kit::FileOperations::removeDirectoryTree(made.filePath(staging));
    if (!QDir(made.absolutePath()).mkdir(staging)) {
        critical(tr("Import Project"), tr("Could not remove all local contents of project \"%1\".").arg(project));
        return false;
    }
    const QDir target(made.filePath(staging));
    const TqnSD::MsrDataProject& data = **loaded;
    if (const TqnSD::MsrAttrList* attributes = data.attrList()) {
        FILE* out = std::fopen(
            QFile::encodeName(target.filePath(FieldCore::Program::projectInfoFileName())).constData(), "wb");
        const bool stored = out && TqnSD::MsrAttrList::store(*attributes, out);
        const bool closed = out && std::fclose(out) == 0;
        if (!stored || !closed)
            m_dialogs.box(OperationDialogs::Critical, tr("Import Project Info"),
                tr("Could not import the Project Info."), { ok() });
    }
    int written = 0;
    bool failed = false;
    for (int32_t i = 0; i < data.count(); ++i) {
        const TqnSD::MsrDataModel* model = data.get(i);
        if (!model)
            continue;
        if (writeImportedMeasurement(target, kMeasurementSuffix, *model)) {
            ++written;
        }
        else {
            failed = true;
            critical(tr("Import Project"), tr("Could not import measurement \"%1\".").arg(text16(model->name())));
        }
    }
    if (failed) {
        (void)Kit::FileOperations::removeDirectoryTree(target.absolutePath());
        return false;
    }
    const QString aside = QStringLiteral(".") + project + QStringLiteral(".replaced");
    QDir madeDir(made.absolutePath());
    (void)Kit::FileOperations::removeDirectoryTree(made.filePath(aside));
    const bool hadNew = QFileInfo(made.filePath(project)).isDir();
    if ((hadNew && !madeDir.rename(project, aside)) || !madeDir.rename(staging, project)) {
        if (hadNew)
            (void)madeDir.rename(aside, project);
        (void)Kit::FileOperations::removeDirectoryTree(target.absolutePath());
        critical(tr("Import Project"), tr("Could not remove all local contents of project \"%1\".").arg(project));
        return false;
    }
    (void)Kit::FileOperations::removeDirectoryTree(made.filePath(aside));
    const QDir transferred(FieldCore::inTransferDir().filePath(project));
    if (isWorkingProjectFolder(transferred) && !Kit::FileOperations::removeDirectoryTree(transferred.absolutePath()))
        critical(tr("Import Project"), tr("Could not remove all local contents of project \"%1\".").arg(project));
    imported += written;
    return written > 0;
}

void ProjectOperations::import(const QList<QFileInfo>& files, const QList<QDir>& folders)
{
    QList<QFileInfo> entries = files;
    if (entries.isEmpty()) {
        for (const QDir& folder : folders)
            collectMeasurementFiles(folder, entries);
    }
    bool yesToAll = false;
    bool noToAll = false;
    bool unsupportedShown = false;
    int imported = 0;
    QString lastName;
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        if (Tqn::hasSuffix(fileName, kMeasurementSuffix)) {
            if (importMeasurement(entry, yesToAll, noToAll)) {
                ++imported;
                lastName = entry.completeBaseName();
            }
        }
        else if (Tqn::hasSuffix(fileName, kProjectSuffix)) {
            if (importProjectFile(entry, imported))
                lastName = entry.completeBaseName();
        }
        else if (!unsupportedShown) {
            const int answer = m_dialogs.box(OperationDialogs::Warning, tr("Import File"),
                tr("Only Tracelon Files (%1) and\nProject Files (%2) can be imported.")
                    .arg(kMeasurementSuffix, kProjectSuffix),
                { ok(), QStringLiteral("Abort") });
            if (answer != 0)
                break;
            unsupportedShown = true;
        }
    }
    QString summary;
    if (imported == 0)
        summary = tr("No files were imported.");
    else if (imported == 1)
        summary = tr("%1 is imported.").arg(lastName);
    else
        summary = tr("%1 files are imported.").arg(imported);
    m_dialogs.box(OperationDialogs::Information, tr("Import Completed"), summary, { ok() });
}

} // namespace FieldProjects
