#pragma once
// The single-file choice of the field application: a type filter from (description, suffix)
// pairs, the standard open or save dialog started in the folder used last for that mode (else in
// the device's project folder for opening, its export folder for saving), and the folder
// remembered. A name saved to gets the file type's suffix, and a folder is never taken for a file.
// Besides it the icons of the program's own file lists and the two file operations that tell in
// fixed words why a file cannot be removed or written.

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileIconProvider>

#include <functional>

class QModelIndex;

namespace Kit {

class BrowseDlg : public QDialog {
    Q_OBJECT
public:
    // (description, suffix with its dot), such as ("XML File", ".xml").
    using FilterEntry = QPair<QString, QString>;

    BrowseDlg(QWidget* parent, bool saveMode);

    void setNameFilters(const QList<FilterEntry>& entries);
    // 1 when a file was chosen (in selected, its folder remembered), 0 otherwise.
    virtual int browse();
    // The chosen file lies in baseDir: compared on canonical paths, case-sensitive, and at a
    // folder boundary ("/data/abc/x" is not inside "/data/ab").
    bool isInBaseDir() const;
    bool isInTargetFolder() const { return isInBaseDir(); }

    // What the standard file dialog is asked; tests and scripted runs answer it instead.
    struct FileQuestion {
        QWidget* parent = nullptr;
        QString caption;
        QString startPath;
        QString filter;
        bool save = false;
    };
    using FileDialogHook = std::function<QString(const FileQuestion&)>;
    // An empty hook restores the standard dialog.
    static void setFileDialogHook(FileDialogHook hook);
    // Where the program keeps its files on the device, for opening (false) and for saving (true);
    // an empty answer, or none set, starts in the user's documents or home folder instead.
    using DeviceFolders = std::function<QString(bool save)>;
    static void setDeviceFolders(DeviceFolders folders);

    static constexpr const char* kLastOpenDirKey = "Browse/LastOpenDir";
    static constexpr const char* kLastSaveDirKey = "Browse/LastSaveDir";

    QString m_caption;
    // Where to open instead of the folder used last, unless that one lies inside it (a folder of
    // the same USB disk, say); ignored when it names no folder.
    QString m_startFolder;
    QString m_filter;
    QString m_defaultName;
    QFileInfo m_selected;
    QString m_baseDir;
    // The name callers of the report and library imports use for baseDir.
    QString& m_targetFolder = m_baseDir;
    const bool m_saveMode;
    // The suffixes of the filter's entries, in their order.
    QStringList m_suffixes;

private:
    // The folder the dialog opens in: one that exists.
    QString startFolder(const QString& key) const;
    // A name to save to with the chosen type's suffix; empty when the name names no file.
    QString savedFileName(const QString& chosen, const QString& filter, const QString& start) const;

public slots:
    // Slots of the dialog's own file list, which this build does not show.
    void usbMounting() { }
    void usbMounted(bool) { }
    void usbMountFailed() { }
    void on_browseTab_currentChanged(int) { }
    void on_fileNameEdit_textChanged() { }
    void on_extensionComboBox_currentIndexChanged(int) { }
    void on_localDeleteButton_clicked() { }
    void itemClicked(const QModelIndex&) { }
    void openClicked() { }
    void closeClicked() { }
};

// The icons of the program's file lists: the seven standard kinds, and ".xml" (7) and ".tqnd"
// (8) files. The model that owns the provider sets them; an empty one falls back.
class FileIconProvider : public QFileIconProvider {
public:
    static constexpr int kXmlIcon = 7;
    static constexpr int kTqndIcon = 8;
    static constexpr int kIconCount = 9;

    void setIcon(int index, const QIcon& icon);
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;

private:
    QIcon fileIcon() const;
    QIcon m_icons[kIconCount];
};

namespace FileOperations {

// Empty when removed; else "Cannot remove the file." or "The file is write protected.".
QString removeFile(const QFileInfo& file);
// "The file is write protected." when the file exists and its owner may not write it.
QString checkWritable(const QFileInfo& file);
inline QString checkWriteProtection(const QFileInfo& file)
{
    return checkWritable(file);
}
// Deletes the folder with everything in it, silently. Refuses an empty path, a filesystem
// root, the home folder or one holding it; symbolic links inside are removed, never followed.
[[nodiscard]] bool removeDirectoryTree(const QString& folder);

} // namespace FileOperations

} // namespace Kit
