#include "projects/NewProjectDlg.h"

#include "projects/ProjectFolders.h"
#include "projects/ProjectKeys.h"

#include "core/DeviceFolders.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "base/files/FileTypes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace FieldProjects {

namespace {
namespace new_project_dlg {

// The full on-screen keyboard.
constexpr int kFullKeyboard = 8;

} // namespace new_project_dlg
} // namespace

NewProjectDlg::NewProjectDlg(QWidget* parent)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("NewProjectDlgClass"));
    resize(356, 102);
    auto* outer = new QVBoxLayout(this);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* row = new QHBoxLayout(groupBox);
    nameLabel = new QLabel(groupBox);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new Kit::LineEdit(groupBox);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->m_inputKind = new_project_dlg::kFullKeyboard;
    row->addWidget(nameLabel);
    row->addWidget(nameEdit);
    outer->addWidget(groupBox);
    retranslateUi();
    connect(nameEdit, &Kit::LineEdit::escapeEntered, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

NewProjectDlg::~NewProjectDlg() = default;

void NewProjectDlg::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("NewProjectDlgClass", "New Project"));
    groupBox->setTitle(QCoreApplication::translate("NewProjectDlgClass", "New Project"));
    nameLabel->setText(QCoreApplication::translate("NewProjectDlgClass", "Name"));
}

void NewProjectDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void NewProjectDlg::openKeyboard()
{
    const QPointF origin(0, 0);
    QCoreApplication::postEvent(nameEdit,
        new QMouseEvent(QEvent::MouseButtonPress, origin, nameEdit->mapToGlobal(origin), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
}

int NewProjectDlg::exec()
{
    openKeyboard();
    return Kit::Dialog::exec();
}

void NewProjectDlg::on_nameEdit_returnPressed()
{
    const QString name = nameEdit->text().trimmed();
    if (name.isEmpty()) {
        Kit::MsgBox::critical(
            this, tr("No Name Entered"), tr("Please enter a name for the new project."), Kit::MsgBox::Ok);
        openKeyboard();
        return;
    }
    if (!Tqn::isValidFileName(name)) {
        Kit::MsgBox::critical(this, tr("Invalid Name"),
            tr("A project name must not hold any of the characters \\ / : * ? \" < > |."), Kit::MsgBox::Ok);
        openKeyboard();
        return;
    }
    if (!existingProjectName(name).isEmpty()) {
        Kit::MsgBox::critical(
            this, tr("Project Already Exists"), tr("The specified project name already exists."), Kit::MsgBox::Ok);
        openKeyboard();
        return;
    }
    if (!FieldCore::ensureDirExists(QDir(FieldCore::newProjectsDir().absoluteFilePath(name)))) {
        Kit::MsgBox::critical(this, tr("Unable To Create Project"),
            tr("Cannot create the specified project directory:\n%1").arg(name), Kit::MsgBox::Ok);
        openKeyboard();
        return;
    }
    QSettings().setValue(QLatin1String(Keys::kLastProject), name);
    accept();
}

} // namespace FieldProjects
