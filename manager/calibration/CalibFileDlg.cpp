/*
 * Offers the calibration files on the mounted USB disk by name, then either writes the calibration
 * to the chosen one or replaces the calibration by what that file holds. Signals of the notifier
 * refill the list or turn it into a status line. A picked row or a typed name lands in the name
 * field, and the OK button turns it into a path for saveTo or loadFrom. The folder is asked of the
 * notifier on each refresh and each press, never kept between them. The dialog accepts only after
 * a successful write or read; after a failure it stays open for another try.
 */
#include "manager/calibration/CalibFileDlg.h"

#include "client/Proxies.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <memory>
#include <string>

namespace Manager {

namespace {

// The context string is part of the translation key. A text moved between formText and dlgText no
// longer finds its entry and is shown untranslated.
QString formText(const char* text)
{
    return QCoreApplication::translate("CalibFileDlgClass", text);
}

QString dlgText(const char* text)
{
    return QCoreApplication::translate("CalibFileDlg", text);
}

constexpr const char* kNoDisk = "Please insert a USB disk.";

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(80, 48);
    button->setMaximumHeight(48);
    // A push button in a QDialog is auto-default, so Enter typed in the name field could press it.
    // Both settings are switched off to prevent that.
    button->setDefault(false);
    button->setAutoDefault(false);
    return button;
}

} // namespace

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return false;
    for (const QChar c : name) {
        // Both kinds of slash are refused whatever the platform, and so are tab and newline as
        // control characters. "box.2" passes, while "../box" fails at its slash.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

CalibFileDlg::CalibFileDlg(bool save, TqnSD::MsrCalib& calib, Tqn::Ipc::DevNotifier* notifier, QWidget* parent)
    : Kit::Dialog(parent)
    , m_save(save)
    , m_calib(calib)
    , m_notifier(notifier)
{
    // The widgets must exist before diskMounted runs below, since it fills fileList.
    setupUi();
    // Queued delivery runs the slots from the event loop, not inside the notifier's own emit.
    connect(m_notifier, &Tqn::Ipc::DevNotifier::usbMounting, this, &CalibFileDlg::mountingDisk, Qt::QueuedConnection);
    connect(m_notifier, &Tqn::Ipc::DevNotifier::usbMountFailed, this, &CalibFileDlg::mountFailed, Qt::QueuedConnection);
    connect(m_notifier, &Tqn::Ipc::DevNotifier::usbDiskEvent, this, &CalibFileDlg::diskMounted, Qt::QueuedConnection);
    // A disk mounted before these connections were made sends no signal here, so the list is
    // filled once by hand.
    diskMounted(true);
}

CalibFileDlg::~CalibFileDlg() = default;

void CalibFileDlg::setupUi()
{
    setObjectName(QStringLiteral("CalibFileDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(509, 529);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(0);
    mainGroup = new QGroupBox(m_save ? formText("Save Calibration File") : formText("Load Calibration File"), this);
    mainGroup->setObjectName(QStringLiteral("mainGroup"));
    outer->addWidget(mainGroup);
    auto* inner = new QVBoxLayout(mainGroup);
    inner->setContentsMargins(9, 9, 9, 9);
    inner->setSpacing(6);

    fileList = new QListWidget(mainGroup);
    fileList->setObjectName(QStringLiteral("fileList"));
    // When saving, the list only shows the names already taken. When loading, picking a row is how
    // the name is given, as the name field is read-only then.
    fileList->setSelectionMode(m_save ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    inner->addWidget(fileList);

    auto* nameRow = new QHBoxLayout();
    label = new QLabel(formText("Filename"), mainGroup);
    label->setObjectName(QStringLiteral("label"));
    fileNameEdit = new Kit::LineEdit(mainGroup);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    fileNameEdit->m_inputKind = 6;
    fileNameEdit->setReadOnly(!m_save);
    fileNameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameRow->addWidget(label);
    nameRow->addWidget(fileNameEdit);
    inner->addLayout(nameRow);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = makeButton(mainGroup, "okButton", m_save ? formText("Save") : formText("Load"));
    // Stays disabled until there is a name: a selected row enables it when loading, a finished
    // edit when saving.
    okButton->setEnabled(false);
    cancelButton = makeButton(mainGroup, "cancelButton", formText("Cancel"));
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);
    inner->addLayout(buttonRow);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects the on_ slots by object name, so the children must already exist and a renamed
    // object silently loses its slot. The cancel button has no such slot and is connected by hand
    // above.
    QMetaObject::connectSlotsByName(this);
}

void CalibFileDlg::showStatus(const char* text)
{
    fileList->clear();
    fileList->addItem(dlgText(text));
}

void CalibFileDlg::mountingDisk()
{
    showStatus("Mounting USB disk.");
}

void CalibFileDlg::mountFailed()
{
    // The list is changed first because the message box holds this function until it is answered.
    showStatus(kNoDisk);
    Kit::MsgBox::warning(
        this, dlgText("Cannot Mount Disk"), dlgText("The USB disk is not accessible"), Kit::MsgBox::Ok);
}

QString CalibFileDlg::mountedFolder()
{
    QString folder;
    // A mounted disk that reports no path counts as no disk, so callers need to test only for an
    // empty folder.
    if (!m_notifier->isUsbDiskMounted(folder) || folder.isEmpty()) {
        showStatus(kNoDisk);
        return {};
    }
    return folder;
}

// The argument is ignored: the notifier's present state decides between a list of files and the
// status line, which lets the constructor call this slot too.
void CalibFileDlg::diskMounted(bool)
{
    const QString folder = mountedFolder();
    if (folder.isEmpty())
        return;
    fileList->clear();
    const QFileInfoList files = QDir(folder).entryInfoList(
        { QStringLiteral("*") + QLatin1String(kCalibFileExtension) }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // completeBaseName cuts only the last suffix, so "box.2.tqn8Cal" is listed as "box.2" and gets
    // the same extension back when OK is pressed. baseName would leave just "box" and lose the
    // file.
    for (const QFileInfo& file : files)
        fileList->addItem(file.completeBaseName());
}

void CalibFileDlg::on_fileList_itemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = fileList->selectedItems();
    // Without a selected row the name is emptied, so no name of an earlier selection is left
    // behind.
    fileNameEdit->setText(selected.size() == 1 ? selected.front()->text() : QString());
    if (!m_save)
        okButton->setEnabled(selected.size() == 1);
}

void CalibFileDlg::on_fileNameEdit_editingFinished()
{
    // Nothing disables the button again: an empty name is caught when it is pressed.
    if (m_save && !fileNameEdit->text().isEmpty())
        okButton->setEnabled(true);
}

void CalibFileDlg::on_okButton_clicked()
{
    // Asked again because the disk can be gone since the list was filled; mountedFolder has then
    // already put up the status line.
    const QString folder = mountedFolder();
    if (folder.isEmpty())
        return;
    const QString name = fileNameEdit->text();
    if (name.isEmpty())
        return;
    // The name is joined to the disk's folder: one that reaches outside it, or names the
    // folder itself, is refused before anything is opened.
    if (!isPlainFileName(name)) {
        Kit::MsgBox::critical(this, dlgText("Invalid Filename"),
            dlgText("The name \"%1\" cannot be used for a file.").arg(name), Kit::MsgBox::Ok);
        return;
    }
    // absoluteFilePath ignores the folder when it is given an absolute name, which is one more
    // reason for the check above to come first.
    const QString path = QDir(folder).absoluteFilePath(name + QLatin1String(kCalibFileExtension));
    if (m_save)
        saveTo(path);
    else
        loadFrom(path);
}

void CalibFileDlg::saveTo(const QString& path)
{
    // Any answer but Yes returns with the dialog still open, so another name can be entered.
    if (QFileInfo::exists(path)
        && Kit::MsgBox::question(this, dlgText("File Exists"),
               dlgText("A file with this name already exists\non the usb device. Overwrite file?"), Kit::MsgBox::Yes,
               Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return;
    // Written beside the old file and renamed over it: a failed write leaves the old file whole
    // and no partial one.
    if (!TqnSD::MsrCalib::save(m_calib, path)) {
        Kit::MsgBox::critical(this, dlgText("Error writing file"),
            dlgText("Could not write to the file:\n%1").arg(path), Kit::MsgBox::Ok);
        return;
    }
    accept();
}

void CalibFileDlg::loadFrom(const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        Kit::MsgBox::critical(
            this, dlgText("Error opening file"), dlgText("Could not open the file:\n%1").arg(path), Kit::MsgBox::Ok);
        return;
    }
    // The reader hands over a raw pointer that is owned from here on, and null means the read
    // failed. The file is closed right after it, so the paths below need no cleanup of their own.
    std::unique_ptr<TqnSD::MsrCalib> read(TqnSD::MsrCalib::load(file));
    std::fclose(file);
    // A file is outside input: what the reader accepts must still be a calibration the
    // device can work with before it replaces the one being edited.
    if (!read || !TqnSD::checkCalibration(*read)) {
        Kit::MsgBox::critical(this, dlgText("Error reading file"),
            dlgText("Could not read the file:\n%1\nNot a valid calibration file").arg(path), Kit::MsgBox::Ok);
        return;
    }
    // Changes the caller's object in place through the reference. Until this line a failed load
    // has left it untouched.
    m_calib.assign(*read);
    accept();
}

} // namespace Manager
