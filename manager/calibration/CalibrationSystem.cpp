// The System tab's buttons that handle files rather than the arm: the customer logo's import
// and the device log, saved to the USB disk or started anew.

#include "manager/calibration/CalibrationDlg.h"

#include "base/files/FileHelpers.h"
#include "base/files/LogFile.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QImageReader>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QProgressDialog>

namespace Manager {

namespace {

// The context here is CalibrationDlg, another one than the measuring procedures use, so a text
// translated for one is not found by the other.
QString sysText(const char* text)
{
    return QCoreApplication::translate("CalibrationDlg", text);
}

// Larger pictures are not refused, they only bring up a question. The text of that question
// repeats both numbers, so they must be changed together.
constexpr int kIdealLogoWidth = 600;
constexpr int kIdealLogoHeight = 400;

} // namespace

// The name is built from the time of the last change and the suffix: a log with the suffix txt
// that was last written at 14:07:09 ends in "-140709.txt". A log that has not changed gets the
// same name again, which is how a second save or reset is noticed.
QString CalibrationDlg::logBackupName(const QFileInfo& log)
{
    return QStringLiteral("log-%1.%2")
        .arg(log.lastModified().toString(QStringLiteral("yyyy-MM-dd-hhmmss")), log.suffix());
}

// Returns an empty string for a serial number that cannot be used; the caller must check for it.
// "A/12" gives "Logs-A_12", and an empty serial number gives "Logs-".
QString CalibrationDlg::logFolderName(const QString& serialNr)
{
    // The serial number comes with the calibration, which a file or a peer may have set: it
    // must not reach outside the folder it is joined to.
    if (serialNr == QStringLiteral(".") || serialNr == QStringLiteral(".."))
        return {};
    QString name = serialNr;
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return QStringLiteral("Logs-") + name;
}

// Unchecking the group drops the loaded logo at once, so after checking it again a logo has to be
// imported anew.
void CalibrationDlg::on_logoGroup_clicked()
{
    if (!logoGroup->isChecked())
        m_logoBytes.clear();
    updateButtons(nullptr);
}

// Loads a logo into m_logoBytes. A file from outside the logo folder is first copied there under
// the suffix .logo and then read from the copy; a file already in the folder is read where it is.
// Each early return leaves m_logoBytes as it was.
void CalibrationDlg::on_importLogoButton_clicked()
{
    const QString folder = logoFolder();
    if (folder.isEmpty()) {
        Kit::MsgBox::customButtons(this, sysText("Internal Error"), sysText("Could not locate the logo folder."),
            QString(), QString(), QString(), -1);
        return;
    }
    Kit::BrowseDlg browse(this, false);
    browse.m_caption = sysText("Select custom logo");
    browse.m_baseDir = folder;
    browse.setNameFilters({ { sysText("Tracelon Logo"), QStringLiteral(".logo") },
        { sysText("PNG Image"), QStringLiteral(".png") }, { sysText("JPG Image"), QStringLiteral(".jpg") },
        { sysText("JPEG Image"), QStringLiteral(".jpeg") }, { sysText("Bitmap Image"), QStringLiteral(".bmp") } });
    // The choice starts in the logo folder.
    QSettings().setValue(QString::fromLatin1(Kit::BrowseDlg::kLastOpenDirKey), folder);
    if (browse.browse() != 1)
        return;
    QFileInfo chosen = browse.m_selected;
    if (chosen.fileName() == QStringLiteral("custom.logo")) {
        Kit::MsgBox::customButtons(this, sysText("Invalid Filename"),
            sysText("Filename \"custom.logo\" is not allowed."), QString(), QString(), QString(), -1);
        return;
    }
    if (!browse.isInBaseDir()) {
        // Only the last suffix is dropped: "my.shop.png" becomes "my.shop.logo". Pictures that
        // differ only in their suffix, such as a.png and a.jpg, therefore share one target, and
        // the second one brings up the question about replacing.
        const QString base = chosen.completeBaseName();
        const QString target = QDir(folder).absoluteFilePath(base + QStringLiteral(".logo"));
        // Only the header is read for the size: the picture is never decoded here, so a file
        // that claims a huge size costs nothing (and one Qt cannot read counts as 0 x 0).
        QImageReader reader(chosen.absoluteFilePath());
        const QSize size = reader.size().isValid() ? reader.size() : QSize(0, 0);
        // The question is asked only if one side is over its limit: 600 x 400 passes without it,
        // and so does a picture of unknown size, counted as 0 x 0.
        if ((size.width() > kIdealLogoWidth || size.height() > kIdealLogoHeight)
            && Kit::MsgBox::warning(this, sysText("Icon Size"),
                   sysText("The icon size is %1 x %2 pixels.\nIdeally it should not exceed 600 x 400 "
                           "pixels.\nImport it anyway?")
                       .arg(size.width())
                       .arg(size.height()),
                   Kit::MsgBox::Yes, Kit::MsgBox::No)
                != Kit::MsgBox::Yes)
            return;
        if (QFileInfo::exists(target)) {
            if (Kit::MsgBox::warning(this, sysText("Logo Exists"),
                    sysText("There is already a logo with the name %1\nDo you want to replace it?").arg(base),
                    Kit::MsgBox::Yes, Kit::MsgBox::No)
                != Kit::MsgBox::Yes)
                return;
            // QFile::copy does not overwrite an existing file, so the old logo has to go first.
            if (!QFile::remove(target)) {
                Kit::MsgBox::customButtons(this, sysText("Delete Failed"), sysText("Could not delete the old logo."),
                    QString(), QString(), QString(), -1);
                return;
            }
        }
        if (!QFile::copy(chosen.absoluteFilePath(), target)) {
            Kit::MsgBox::customButtons(this, sysText("Copy Failed"),
                sysText("Could not copy the logo to the Tracelon."), QString(), QString(), QString(), -1);
            return;
        }
        // From here on the copy in the logo folder is meant, so that both ways end in the same
        // read.
        chosen = QFileInfo(target);
    }
    QByteArray bytes;
    if (!Tqn::readWholeFile(chosen.absoluteFilePath(), kMaxLogoBytes, bytes, nullptr)) {
        Kit::MsgBox::customButtons(this, sysText("Invalid Icon Format"),
            sysText("The logo is corrupt or has an unknown format."), QString(), QString(), QString(), -1);
        return;
    }
    // Assigned only after the whole file was read, so a failed read keeps the logo loaded before.
    m_logoBytes = bytes;
    updateButtons(nullptr);
}

// Copies the old logs and then the current one to a folder on the USB disk that is named after the
// serial number. The old logs are copied even if there is no current log.
void CalibrationDlg::on_saveLogButton_clicked()
{
    QString disk;
    if (!m_services->devNotifier->isUsbDiskMounted(disk) || disk.isEmpty()) {
        Kit::MsgBox::customButtons(
            this, sysText("Save log"), sysText("Please insert USB-stick."), QString(), QString(), QString(), -1);
        return;
    }
    const QString folderName = logFolderName(m_services->encoders->calibrationName());
    if (folderName.isEmpty()) {
        Kit::MsgBox::customButtons(this, sysText("Save log"), sysText("The serial number cannot name a folder."),
            QString(), QString(), QString(), -1);
        return;
    }
    QDir stick(disk);
    (void)stick.mkpath(QStringLiteral("Tracelon/") + folderName);
    // mkpath also succeeds for a folder that is already there. Moving the QDir into it lets the
    // copies below be named by file name alone.
    stick.setPath(stick.absoluteFilePath(QStringLiteral("Tracelon/") + folderName));

    // The range of 1 stands for the current log. The dialog has no cancel button and no frame, so
    // the user is offered no way to stop the copying.
    QProgressDialog progress(sysText("Copying files..."), QString(), 0, 1, this, Qt::FramelessWindowHint);
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setValue(0);

    const QFileInfo log(m_services->settings->getLogFilePath());
    const QDir oldLogs(log.absoluteDir().absoluteFilePath(QStringLiteral("oldLogs")));
    int done = 0;
    if (oldLogs.exists()) {
        const QFileInfoList files = oldLogs.entryInfoList(QDir::Files, QDir::Unsorted);
        // One step for each old log and one for the current log: 3 old logs make a maximum of 4,
        // reached after the last copy.
        progress.setMaximum(int(files.size()) + 1);
        for (const QFileInfo& old : files) {
            const QFileInfo copy(stick.absoluteFilePath(old.fileName()));
            // QFile::copy never overwrites. A copy of another size is removed so that the copy
            // below can replace it.
            if (copy.exists() && copy.size() != old.size())
                (void)QFile::remove(copy.absoluteFilePath());
            // A copy of equal size is taken for the same log and left in place.
            (void)QFile::copy(old.absoluteFilePath(), copy.absoluteFilePath());
            progress.setValue(++done);
        }
    }
    if (!log.exists()) {
        Kit::MsgBox::customButtons(
            this, sysText("Save log"), sysText("Log doesn't exist."), QString(), QString(), QString(), -1);
        return;
    }
    // If the log has not changed since the last save, its name is already taken on the disk and
    // the copy fails, which the message reports as already saved.
    const bool copied = QFile::copy(log.absoluteFilePath(), stick.absoluteFilePath(logBackupName(log)));
    progress.setValue(++done);
    if (copied)
        Kit::MsgBox::information(this, sysText("Save log"), sysText("Log successfully saved."));
    else
        Kit::MsgBox::warning(this, sysText("Save log"), sysText("Log already saved."), Kit::MsgBox::Ok);
}

// Moves the current log to the folder oldLogs and starts a new one at the same path.
void CalibrationDlg::on_resetLogButton_clicked()
{
    const QString path = m_services->settings->getLogFilePath();
    Tqn::LogFile& logFile = Tqn::LogFile::instance();
    // The log must be closed before it is moved: Windows does not rename a file that is held open
    // in the usual way, and a handle kept open elsewhere would go on writing to the moved file.
    logFile.close();
    const QFileInfo log(path);
    if (!log.exists())
        return;
    QDir oldLogs(log.absoluteDir());
    (void)oldLogs.mkpath(QStringLiteral("oldLogs"));
    oldLogs.setPath(oldLogs.absoluteFilePath(QStringLiteral("oldLogs")));
    const QString backup = oldLogs.absoluteFilePath(logBackupName(log));
    // QFile::rename does not replace an existing file, so a taken name is reported on its own. All
    // three outcomes go on to open the log at its usual path again, so logging continues even if
    // nothing was moved.
    if (QFileInfo::exists(backup)) {
        Kit::MsgBox::warning(this, sysText("Reset log"), sysText("Log already has been reset."), Kit::MsgBox::Ok);
    }
    else if (QFile::rename(log.absoluteFilePath(), backup)) {
        (void)logFile.open(backup);
        (void)logFile.write(QStringLiteral("Resetting log"));
        // The closing line went into the moved log. It is closed here so that the shared LogFile
        // can be opened at the usual path again.
        logFile.close();
        Kit::MsgBox::information(this, sysText("Reset log"), sysText("Log reset success."));
    }
    else {
        Kit::MsgBox::warning(this, sysText("Reset log"), sysText("Previous log cannot be saved."), Kit::MsgBox::Ok);
    }
    (void)logFile.open(path);
    (void)logFile.write(QStringLiteral("Reset log"));
}

} // namespace Manager
