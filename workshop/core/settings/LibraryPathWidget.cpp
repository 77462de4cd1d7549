/*
 * Offers the choice between the user's own library and a shared folder, and warns before the own
 * one would be given up. The controls themselves hold the pending choice: setPath fills them from
 * the stored location, the slots keep the radio buttons, field and warning in step, and path and
 * validate read them back. Paths appear with native separators but are handed out with "/". The
 * warning depends on the location last given to setPath, not on what is typed.
 */
#include "workshop/core/settings/LibraryPathWidget.h"

#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>

namespace Workshop {

QPixmap libraryWarningPixmap(int size)
{
    // A resource that cannot be loaded gives a null pixmap, which selects the style's icon
    // instead. Scaling keeps the proportions, so a 48 x 24 picture at size 24 becomes 24 x 12.
    QPixmap picture(QStringLiteral(":/images/warning.png"));
    if (picture.isNull())
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size);
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

LibraryPathWidget::LibraryPathWidget(QWidget* parent, const QString& moduleGroup)
    : QWidget(parent)
    , m_moduleGroup(moduleGroup.isEmpty() ? QString::fromLatin1(Keys::kGroupLibrary) : moduleGroup)
{
    resize(370, 101);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 1);

    m_localRadio = new QRadioButton(tr("Use my own library (not shared)"), this);
    m_localRadio->setWhatsThis(
        tr("The library will be stored on this computer and cannot be shared with other people."));
    grid->addWidget(m_localRadio, 0, 0, 1, 4);

    m_remoteRadio = new QRadioButton(tr("Use the following shared library:"), this);
    m_remoteRadio->setObjectName(QStringLiteral("remoteRadio"));
    m_remoteRadio->setWhatsThis(tr("The library will be stored in the specified location and can be shared by "
                                   "multiple people. Only one person at a time can make changes to the library."));
    grid->addWidget(m_remoteRadio, 1, 0, 1, 4);

    // The fixed 12 pixel column indents the folder row and the warning, which both start in column
    // 1.
    grid->addItem(new QSpacerItem(12, 1, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 0);
    m_remoteLocationEdit = new QLineEdit(this);
    m_remoteLocationEdit->setObjectName(QStringLiteral("remoteLocationEdit"));
    m_remoteLocationEdit->setPlaceholderText(tr("Shared folder"));
    m_remoteLocationEdit->setWhatsThis(tr("The folder where to store the shared library."));
    grid->addWidget(m_remoteLocationEdit, 2, 1, 1, 2);
    m_browseButton = new QPushButton(QStringLiteral("..."), this);
    m_browseButton->setObjectName(QStringLiteral("browseRemoteLocationButton"));
    m_browseButton->setMaximumWidth(30);
    // In a dialog, an auto-default button could take the Enter key and open the folder dialog.
    m_browseButton->setAutoDefault(false);
    m_browseButton->setWhatsThis(tr("Browse for the folder where to store the shared library."));
    grid->addWidget(m_browseButton, 2, 3);

    m_warningIcon = new QLabel(this);
    m_warningIcon->setPixmap(libraryWarningPixmap(24));
    m_warningIcon->setMaximumSize(24, 24);
    m_warningIcon->setScaledContents(true);
    grid->addWidget(m_warningIcon, 3, 1);
    m_warningText = new QLabel(
        tr("The local database and images will be removed.\nTo preserve your changes, make a copy before proceeding."),
        this);
    grid->addWidget(m_warningText, 3, 2, 1, 2);
    m_warningIcon->hide();
    m_warningText->hide();

    m_chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    // Connects the on_<object name>_<signal> slots by the children's object names, so it must come
    // after the children are made and named. Renaming a child or a slot silently breaks the
    // connection.
    QMetaObject::connectSlotsByName(this);
}

void LibraryPathWidget::setPath(const QString& path)
{
    // Set before the radio buttons, because checking the remote one runs on_remoteRadio_toggled,
    // which reads this value.
    m_storedPath = path;
    if (path.isEmpty())
        m_localRadio->setChecked(true);
    else
        m_remoteRadio->setChecked(true);
    // setText emits textChanged but not textEdited, so filling the field does not select the
    // remote choice.
    m_remoteLocationEdit->setText(QDir::toNativeSeparators(path));
    // Needed when the remote button was already checked: setChecked then emits no toggled signal,
    // and a warning from the earlier choice would stay.
    m_warningIcon->hide();
    m_warningText->hide();
}

QString LibraryPathWidget::path() const
{
    if (!m_remoteRadio->isChecked())
        return {};
    return QDir::fromNativeSeparators(m_remoteLocationEdit->text());
}

bool LibraryPathWidget::isWarningShown() const
{
    // isVisible would be false as long as the window itself is not shown; isHidden tells whether
    // the label was hidden explicitly.
    return !m_warningText->isHidden();
}

QString LibraryPathWidget::validate()
{
    if (m_remoteRadio->isChecked()) {
        const QString folder = QDir::fromNativeSeparators(m_remoteLocationEdit->text());
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            m_remoteLocationEdit->selectAll();
            m_remoteLocationEdit->setFocus();
            return tr("Please select a valid location.");
        }
    }
    return {};
}

void LibraryPathWidget::on_remoteRadio_toggled(bool checked)
{
    // Replacing a user's own library by a shared one removes the local one.
    const bool warn = checked && m_storedPath.isEmpty();
    m_warningIcon->setVisible(warn);
    m_warningText->setVisible(warn);
}

void LibraryPathWidget::on_remoteLocationEdit_textEdited()
{
    m_remoteRadio->setChecked(true);
}

void LibraryPathWidget::on_browseRemoteLocationButton_clicked()
{
    const QString sub = QString::fromLatin1(Keys::kLibraryPathWidget);
    const QString key = QString::fromLatin1(Keys::kLastBrowseDir);
    QString start = QDir::fromNativeSeparators(m_remoteLocationEdit->text());
    // A typed folder wins; otherwise the widget's own last folder, then the group's, then the home
    // folder.
    if (start.isEmpty()) {
        HostSettings settings;
        settings.beginGroup(m_moduleGroup);
        start = settings.value(sub + u'/' + key, settings.value(key, QDir::homePath())).toString();
    }
    const QString folder = m_chooseFolder(this, tr("Select remote location"), start);
    if (folder.isEmpty())
        return;
    const QString chosen = QDir::fromNativeSeparators(folder);
    HostSettings settings;
    settings.beginGroup(m_moduleGroup);
    // Both entries are written: the first is this widget's own, the second the group-wide fallback
    // read above.
    settings.setValue(sub + u'/' + key, chosen);
    settings.setValue(key, chosen);
    m_remoteLocationEdit->setText(QDir::toNativeSeparators(chosen));
    m_remoteRadio->setChecked(true);
}

} // namespace Workshop
