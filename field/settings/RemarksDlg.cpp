/*
 * Runs one dialog in two modes over a single list copy, m_list. setAttrList fills the copy and
 * hands it to the field frame; in value mode OK applies the fields to it and accepts. Edit
 * Template switches the same frame to the definitions, where OK applies them and Cancel fills the
 * frame from m_list again, both going back to value mode without closing. So of the buttons, only
 * OK and Cancel pressed in value mode end the dialog. Without a list, the OK and Edit Template
 * handlers return at once.
 */
#include "settings/RemarksDlg.h"
#include "settings/InfoItemLimits.h"
#include "settings/TouchButton.h"

#include "kit/MsgBox.h"
#include "kit/UserFieldsFrame.h"
#include "projects/ProjectInfoFile.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace Field {

namespace {
namespace remarks_dlg {

constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;

// Form texts are looked up in the context RemarksDlgClass, the handlers' messages in RemarksDlg. A
// text asked for in the wrong context is not found and comes back untranslated.
QString uiText(const char* text)
{
    return QCoreApplication::translate("RemarksDlgClass", text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("RemarksDlg", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    return touchButton(parent, name, kButtonWidth, kButtonHeight);
}

} // namespace remarks_dlg
} // namespace

RemarksDlg::RemarksDlg(bool isProjectInfo, bool canSaveDefault, QWidget* parent)
    : Kit::Dialog(parent)
    , m_isProjectInfo(isProjectInfo)
    , m_canSaveDefault(canSaveDefault)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Creates the widgets that the rest of the constructor uses, so it comes first. The texts are
    // set separately so that a language change can set them again.
    setupUi();
    retranslateUi();
    // The box belongs to template mode; on_editTmplButton_clicked shows it when the caller allows
    // storing a default.
    saveTmplAsDefaultCheck->hide();
    connect(userFields, &Kit::UserFieldsFrame::attrDefChanged, this, &RemarksDlg::attrDefChanged);
    connect(editTmplButton, &QPushButton::clicked, this, &RemarksDlg::on_editTmplButton_clicked);
    connect(okButton, &QPushButton::clicked, this, &RemarksDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &RemarksDlg::on_cancelButton_clicked);
    applyInfoItemLimits(*userFields);
    userFields->m_editDefinitions = false;
    Kit::fitToMainWindow(this);
}

RemarksDlg::~RemarksDlg() = default;

void RemarksDlg::setupUi()
{
    using remarks_dlg::button;
    setObjectName(QStringLiteral("RemarksDlgClass"));
    resize(739, 501);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    remarksGroup = new QGroupBox(this);
    remarksGroup->setObjectName(QStringLiteral("remarksGroup"));
    groupLayout = new QVBoxLayout(remarksGroup);
    groupLayout->setObjectName(QStringLiteral("groupLayout"));
    userFields = new Kit::UserFieldsFrame(remarksGroup);
    userFields->setObjectName(QStringLiteral("userFields"));
    userFields->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    groupLayout->addWidget(userFields);
    buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(QStringLiteral("buttonRow"));
    editTmplButton = button(remarksGroup, "editTmplButton");
    saveTmplAsDefaultCheck = new QCheckBox(remarksGroup);
    saveTmplAsDefaultCheck->setObjectName(QStringLiteral("saveTmplAsDefaultCheck"));
    okButton = button(remarksGroup, "okButton");
    cancelButton = button(remarksGroup, "cancelButton");
    buttonRow->addWidget(editTmplButton);
    buttonRow->addWidget(saveTmplAsDefaultCheck);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);
    groupLayout->addLayout(buttonRow);
    verticalLayout->addWidget(remarksGroup);
}

void RemarksDlg::retranslateUi()
{
    using remarks_dlg::uiText;
    editTmplButton->setText(uiText("Edit Template"));
    saveTmplAsDefaultCheck->setText(uiText("Save as default"));
    okButton->setText(uiText("Ok"));
    cancelButton->setText(uiText("Cancel"));
}

void RemarksDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void RemarksDlg::setAttrList(const TqnSD::MsrAttrList& list)
{
    // The caller's list stays untouched: the frame is filled from this copy, which attrList()
    // hands out later.
    m_list = std::make_unique<TqnSD::MsrAttrList>(list);
    userFields->setAttrList(*m_list);
}

void RemarksDlg::attrDefChanged()
{
    // Entering template mode disables OK, so the first changed definition is what makes it usable
    // there.
    okButton->setEnabled(true);
}

void RemarksDlg::showValues()
{
    // The flag is set before the list is handed over, here and in on_editTmplButton_clicked, so
    // that the frame is filled for the mode just chosen.
    userFields->m_editDefinitions = false;
    if (m_list)
        userFields->setAttrList(*m_list);
    editTmplButton->show();
    saveTmplAsDefaultCheck->hide();
    m_mode = kValues;
}

void RemarksDlg::on_editTmplButton_clicked()
{
    if (!m_list)
        return;
    (void)userFields->apply(*m_list, false);
    // The values typed so far were just applied to m_list, so that the refill below starts from
    // them. The result is ignored: a refused apply does not keep the user from the template.
    m_list->definitions().setLocked(false);
    userFields->m_editDefinitions = true;
    userFields->setAttrList(*m_list);
    m_mode = kTemplate;
    editTmplButton->hide();
    okButton->setEnabled(false);
    saveTmplAsDefaultCheck->setChecked(false);
    // With canSaveDefault false the box stays hidden and unchecked, so OK does not reach
    // storeDefaultTemplate.
    saveTmplAsDefaultCheck->setVisible(m_canSaveDefault);
}

bool RemarksDlg::storeDefaultTemplate(const TqnSD::MsrAttrDefList& definitions)
{
    // The second argument is the opposite of the dialog's flag: true for measurement information,
    // false for project information.
    return FieldProjects::saveTemplateAsDefault(definitions, !m_isProjectInfo);
}

void RemarksDlg::on_okButton_clicked()
{
    if (!m_list)
        return;
    if (m_mode == kValues) {
        if (userFields->apply(*m_list, true))
            accept();
        return;
    }
    // The definitions must reach m_list first, because storeDefaultTemplate is given the ones held
    // there. A refused apply leaves the dialog in template mode.
    if (!userFields->apply(*m_list, true))
        return;
    // A failed store is only reported: the changed template stays in m_list and the dialog goes
    // back to the values all the same.
    if (saveTmplAsDefaultCheck->isChecked() && !storeDefaultTemplate(m_list->definitions()))
        Kit::MsgBox::critical(this, remarks_dlg::tr("Internal Error"),
            remarks_dlg::tr("Could not save the template as default."), Kit::MsgBox::Ok);
    showValues();
}

void RemarksDlg::on_cancelButton_clicked()
{
    if (m_mode == kValues) {
        reject();
        return;
    }
    showValues();
    // If no definition was changed, OK is still disabled from entering template mode, and the
    // values could not be confirmed.
    okButton->setEnabled(true);
}

} // namespace Field
