#include "kit/UserFieldsDlg.h"

#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "kit/UserFieldsFrame.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>

namespace Kit {

namespace {

// The definitions of a template file, or null when it cannot be opened or read.
std::unique_ptr<TqnSD::MsrAttrDefList> loadTemplate(const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr)
        return nullptr;
    // A damaged file gives null, not an exception.
    std::unique_ptr<TqnSD::MsrAttrDefList> list = TqnSD::MsrAttrDefList::load(file);
    std::fclose(file);
    return list;
}

QPushButton* touchButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumSize(120, 48);
    button->setMaximumHeight(48);
    return button;
}

} // namespace

UserFieldsDlg::UserFieldsDlg(const QString& path, QWidget* parent)
    : Dialog(parent)
    , m_templatePath(path)
{
    setObjectName(QStringLiteral("UserFieldsDlgClass"));
    resize(622, 451);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_userFieldsGroup = new QGroupBox(this);
    m_userFieldsGroup->setObjectName(QStringLiteral("userFieldsGroup"));
    auto* column = new QVBoxLayout(m_userFieldsGroup);
    m_userFields = new UserFieldsFrame(m_userFieldsGroup);
    m_userFields->setObjectName(QStringLiteral("userFields"));
    column->addWidget(m_userFields);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_saveButton = touchButton(QStringLiteral("saveButton"), m_userFieldsGroup);
    m_saveAsButton = touchButton(QStringLiteral("saveAsButton"), m_userFieldsGroup);
    m_cancelButton = touchButton(QStringLiteral("cancelButton"), m_userFieldsGroup);
    row->addWidget(m_saveButton);
    row->addWidget(m_saveAsButton);
    row->addWidget(m_cancelButton);
    column->addLayout(row);
    outer->addWidget(m_userFieldsGroup);
    m_saveButton->setText(tr("Save"));
    m_saveAsButton->setText(tr("Save As"));
    m_cancelButton->setText(tr("Cancel"));
    QMetaObject::connectSlotsByName(this);

    m_userFieldsGroup->setTitle(tr("Edit Fields"));
    m_userFields->m_editDefinitions = false;
    fitToMainWindow(this);
}

UserFieldsDlg::~UserFieldsDlg() = default;

int UserFieldsDlg::exec()
{
    std::unique_ptr<TqnSD::MsrAttrDefList> definitions = loadTemplate(m_templatePath);
    if (!definitions) {
        MsgBox::customButtons(parentWidget(), tr("Invalid Template"),
            tr("Template \"%1\" is not accessible or corrupt.").arg(QFileInfo(m_templatePath).completeBaseName()),
            tr("Ok"), QString(), QString(), -1);
        return 0;
    }
    m_writeProtected = definitions->isLocked();
    definitions->setLocked(false);
    m_attrList = std::make_unique<TqnSD::MsrAttrList>(*definitions);
    definitions.reset();
    m_userFields->setAttrList(*m_attrList);
    return Dialog::exec();
}

bool UserFieldsDlg::saveTemplate(const QString& path)
{
    bool saved = false;
    if (m_attrList) {
        TqnSD::MsrAttrDefList definitions(m_attrList->definitions());
        definitions.setLocked(false);
        // Written beside the file and renamed over it: a failed save leaves the old template.
        saved = TqnSD::MsrAttrDefList::save(definitions, path);
    }
    if (!saved)
        MsgBox::customButtons(
            this, tr("Save Failed"), tr("Unable to save the template."), tr("Ok"), QString(), QString(), -1);
    return saved;
}

bool UserFieldsDlg::isPlainName(const QString& name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool UserFieldsDlg::promptName(QString& name)
{
    PromptDlg prompt(this, tr("Save Template As"), tr("Name"), 6, name);
    if (prompt.exec() != QDialog::Accepted)
        return false;
    name = prompt.text();
    return true;
}

void UserFieldsDlg::on_saveButton_clicked()
{
    if (!m_attrList || !m_userFields->apply(*m_attrList, true))
        return;
    if (m_writeProtected) {
        if (MsgBox::critical(this, tr("Template Locked"),
                tr("This template is write protected.\nSave with different name?"), MsgBox::Yes, MsgBox::No)
            == MsgBox::Yes)
            on_saveAsButton_clicked();
        return;
    }
    if (saveTemplate(m_templatePath)) {
        m_savedAsName.clear();
        accept();
    }
}

void UserFieldsDlg::on_saveAsButton_clicked()
{
    if (!m_attrList || !m_userFields->apply(*m_attrList, true))
        return;
    const QFileInfo info(m_templatePath);
    const QString suffix = QLatin1Char('.') + info.suffix();
    QString name = info.completeBaseName();
    QString path;
    for (;;) {
        if (!promptName(name))
            return;
        if (name.isEmpty()) {
            MsgBox::customButtons(
                this, tr("Invalid Name"), tr("Name cannot be empty."), tr("Ok"), QString(), QString(), -1);
            continue;
        }
        // The name is typed by the user: it must not reach beyond the template's folder.
        if (!isPlainName(name)) {
            MsgBox::customButtons(this, tr("Invalid Name"),
                tr("A template name cannot contain \"/\", \"\\\", \"..\" or control characters."), tr("Ok"), QString(),
                QString(), -1);
            continue;
        }
        path = info.absoluteDir().absoluteFilePath(name + suffix);
        if (!QFileInfo::exists(path))
            break;
        if (MsgBox::warning(this, tr("Template Exists"),
                tr("A template with the name\n\"%1\" already exists.\nReplace it?").arg(name), MsgBox::Yes, MsgBox::No)
            != MsgBox::Yes)
            continue;
        const std::unique_ptr<TqnSD::MsrAttrDefList> existing = loadTemplate(path);
        if (!existing || !existing->isLocked())
            break;
        MsgBox::customButtons(this, tr("Save Failed"), tr("The template cannot be replaced.\nIt is write protected."),
            tr("Ok"), QString(), QString(), -1);
    }
    if (saveTemplate(path)) {
        m_savedAsName = name;
        accept();
    }
}

void UserFieldsDlg::on_cancelButton_clicked()
{
    reject();
}

} // namespace Kit
