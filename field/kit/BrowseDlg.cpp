#include "kit/BrowseDlg.h"

#include "base/files/FileHelpers.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QFileDialog>

namespace Kit {

namespace {

BrowseDlg::FileDialogHook& fileDialogHook()
{
    static BrowseDlg::FileDialogHook hook;
    return hook;
}

BrowseDlg::DeviceFolders& deviceFolders()
{
    static BrowseDlg::DeviceFolders folders;
    return folders;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// What the file dialog gave back: the file, and the type filter chosen in it.
struct FileAnswer {
    QString path;
    QString filter;
};

// The suffix of a filter entry "Description (*.csv)", or of the first pattern of one with several.
QString filterSuffix(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    if (open < 0)
        return QString();
    const qsizetype from = open + 2;
    qsizetype end = from;
    while (end < filter.size() && filter[end] != QLatin1Char(' ') && filter[end] != QLatin1Char(')'))
        ++end;
    return filter.mid(from, end - from);
}

// The dialog's frame inside the frame of the program's window (the window that the parent's
// dialogs stand over; the screen's free area without one, and never beyond it), the window
// decoration taken as that window's own.
void fitIntoWindow(QDialog& dialog, QWidget* parent)
{
    QWidget* window = parent != nullptr ? parent->window() : nullptr;
    while (window != nullptr && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    QScreen* screen = window != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    QMargins decoration;
    if (window != nullptr) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        decoration = QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom());
        area = area.isValid() ? area.intersected(frame) : frame;
    }
    if (!area.isValid())
        return;
    const QRect inside = area.marginsRemoved(decoration);
    const QSize wanted = dialog.sizeHint().boundedTo(inside.size()).expandedTo(inside.size() * 3 / 4);
    const QSize size = wanted.boundedTo(inside.size());
    dialog.setGeometry(QRect(QPoint(inside.left() + (inside.width() - size.width()) / 2,
                                 inside.top() + (inside.height() - size.height()) / 2),
        size));
}

FileAnswer runFileDialog(const BrowseDlg::FileQuestion& question)
{
    if (const BrowseDlg::FileDialogHook& hook = fileDialogHook())
        return { hook(question), QString() };
    // As the standard open and save functions make it, but Qt's own dialog, sized and placed
    // so that it lies inside the program's window: on its own it comes up wider than the
    // device's screen, with its buttons below it.
    QFileDialog dialog(question.parent, question.caption, question.startPath, question.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets the chosen type's before the dialog asks about a file
    // it would replace.
    if (question.save) {
        dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()).mid(1));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter).mid(1)); });
    }
    fitIntoWindow(dialog, question.parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return { dialog.selectedFiles().value(0), dialog.selectedNameFilter() };
}

// The path with links resolved as far as it exists: a file still to be saved lies in a folder
// that does.
QString canonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString whole = info.canonicalFilePath();
    if (!whole.isEmpty())
        return whole;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return QDir(folder).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

BrowseDlg::BrowseDlg(QWidget* parent, bool save)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_saveMode(save)
{
}

void BrowseDlg::setFileDialogHook(FileDialogHook hook)
{
    fileDialogHook() = std::move(hook);
}

void BrowseDlg::setDeviceFolders(DeviceFolders folders)
{
    deviceFolders() = std::move(folders);
}

void BrowseDlg::setNameFilters(const QList<FilterEntry>& entries)
{
    m_suffixes.clear();
    for (const FilterEntry& entry : entries)
        m_suffixes << entry.second;
    // Every entry names its patterns: an empty one would read as "all files" to the file dialog.
    QStringList filters;
    if (entries.size() > 1) {
        QStringList patterns;
        for (const FilterEntry& entry : entries)
            patterns << QLatin1Char('*') + entry.second;
        filters << QStringLiteral("%1 (%2)").arg(tr("Supported Files"), patterns.join(QLatin1Char(' ')));
    }
    for (const FilterEntry& entry : entries)
        filters << QStringLiteral("%1 (*%2)").arg(entry.first, entry.second);
    m_filter = filters.join(QStringLiteral(";;"));
}

QString BrowseDlg::startFolder(const QString& key) const
{
    const QString stored = QSettings().value(key).toString();
    if (isFolder(m_startFolder)) {
        const QString start = QDir::cleanPath(QFileInfo(m_startFolder).absoluteFilePath());
        const QString last = isFolder(stored) ? QDir::cleanPath(QFileInfo(stored).absoluteFilePath()) : QString();
        return !last.isEmpty() && (last == start || last.startsWith(start + QLatin1Char('/'))) ? stored : m_startFolder;
    }
    if (isFolder(stored))
        return stored;
    // A documents folder the device does not have would come up as a name to save to.
    if (const DeviceFolders& device = deviceFolders()) {
        const QString folder = device(m_saveMode);
        if (isFolder(folder))
            return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

QString BrowseDlg::savedFileName(const QString& chosen, const QString& filter, const QString& start) const
{
    const QFileInfo info(chosen);
    // A folder, or the start folder given back as it was proposed, names no file to write.
    if (info.fileName().isEmpty() || info.isDir()
        || (m_defaultName.isEmpty() && QDir::cleanPath(info.absoluteFilePath()) == QDir::cleanPath(start)))
        return QString();
    if (m_suffixes.isEmpty())
        return chosen;
    for (const QString& suffix : m_suffixes) {
        if (info.fileName().endsWith(suffix, Qt::CaseInsensitive) && info.fileName().size() > suffix.size())
            return chosen;
    }
    const QString chosenSuffix = filterSuffix(filter);
    return chosen + (m_suffixes.contains(chosenSuffix) ? chosenSuffix : m_suffixes.front());
}

int BrowseDlg::browse()
{
    const QString key = QString::fromLatin1(m_saveMode ? kLastSaveDirKey : kLastOpenDirKey);
    const QString folder = startFolder(key);
    const QString start
        = m_saveMode && !m_defaultName.isEmpty() ? QDir(folder).absoluteFilePath(m_defaultName) : folder;
    const FileAnswer answer = runFileDialog({ parentWidget(), m_caption, start, m_filter, m_saveMode });
    QString chosen = answer.path;
    if (chosen.isEmpty())
        return 0;
    if (m_saveMode) {
        const QString named = savedFileName(chosen, answer.filter, folder);
        if (named.isEmpty())
            return 0;
        // The dialog asked about the name it was given; one that the suffix made is asked here.
        if (named != chosen && QFileInfo::exists(named)
            && MsgBox::warning(parentWidget(), m_caption,
                   tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(named).fileName()), MsgBox::Yes,
                   MsgBox::No)
                != MsgBox::Yes)
            return 0;
        chosen = named;
    }
    m_selected = QFileInfo(chosen);
    QSettings().setValue(key, m_selected.absolutePath());
    return 1;
}

bool BrowseDlg::isInBaseDir() const
{
    if (m_baseDir.isEmpty() || m_selected.filePath().isEmpty())
        return false;
    const QString base = canonicalPath(m_baseDir);
    const QString path = canonicalPath(m_selected.absoluteFilePath());
    if (base.isEmpty() || path.isEmpty())
        return false;
    if (path == base)
        return true;
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return path.startsWith(prefix);
}

// --- FileIconProvider ----------------------------------------------------------------------------

void FileIconProvider::setIcon(int index, const QIcon& icon)
{
    if (index >= 0 && index < kIconCount)
        m_icons[index] = icon;
}

QIcon FileIconProvider::icon(IconType type) const
{
    const int index = int(type);
    if (index >= 0 && index < kIconCount && !m_icons[index].isNull())
        return m_icons[index];
    return QFileIconProvider::icon(type);
}

QIcon FileIconProvider::fileIcon() const
{
    return icon(QFileIconProvider::File);
}

QIcon FileIconProvider::icon(const QFileInfo& info) const
{
    if (info.isFile()) {
        const QString suffix = info.suffix();
        int own = -1;
        if (suffix == QLatin1String("xml"))
            own = kXmlIcon;
        else if (suffix == QLatin1String("tqnd"))
            own = kTqndIcon;
        if (own >= 0 && !m_icons[own].isNull())
            return m_icons[own];
        return fileIcon();
    }
    if (info.isDir())
        return icon(QFileIconProvider::Folder);
    return QFileIconProvider::icon(info);
}

// --- FileOperations ------------------------------------------------------------------------------

namespace FileOperations {

namespace {

QString writeProtected()
{
    return QCoreApplication::translate("FileOperations", "The file is write protected.");
}

} // namespace

QString removeFile(const QFileInfo& file)
{
    QFileInfo info(file);
    info.refresh();
    if (info.exists() && !info.permission(QFile::WriteOwner))
        return writeProtected();
    if (!QFile::remove(info.absoluteFilePath()))
        return QCoreApplication::translate("FileOperations", "Cannot remove the file.");
    return QString();
}

QString checkWritable(const QFileInfo& file)
{
    QFileInfo info(file);
    info.refresh();
    if (info.exists() && !info.permission(QFile::WriteOwner))
        return writeProtected();
    return QString();
}

bool removeDirectoryTree(const QString& folder)
{
    return Tqn::removeDirectory(folder);
}

} // namespace FileOperations

} // namespace Kit
