#include "kit/BrowseDlg.h"

#include "base/files/FileHelpers.h"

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

QString runFileDialog(const BrowseDlg::FileQuestion& question)
{
    if (const BrowseDlg::FileDialogHook& hook = fileDialogHook())
        return hook(question);
    // As the standard open and save functions make it, but Qt's own dialog, sized and placed
    // so that it lies inside the program's window: on its own it comes up wider than the
    // device's screen, with its buttons below it.
    QFileDialog dialog(question.parent, question.caption, question.startPath, question.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(question.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(question.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    fitIntoWindow(dialog, question.parent);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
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

void BrowseDlg::setNameFilters(const QList<FilterEntry>& entries)
{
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

int BrowseDlg::browse()
{
    const QString key = QString::fromLatin1(m_saveMode ? kLastSaveDirKey : kLastOpenDirKey);
    QSettings settings;
    QString start = settings.value(key).toString();
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_saveMode && !m_defaultName.isEmpty())
        start = QDir(start).absoluteFilePath(m_defaultName);
    const QString chosen = runFileDialog({ parentWidget(), m_caption, start, m_filter, m_saveMode });
    if (chosen.isEmpty())
        return 0;
    m_selected = QFileInfo(chosen);
    settings.setValue(key, m_selected.absolutePath());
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
