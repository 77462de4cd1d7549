#include "settings/MsrAttrFrame.h"
#include "settings/InfoItemLimits.h"

#include "kit/MsgBox.h"
#include "kit/UserFieldsFrame.h"
#include "projects/InformationWindow.h"
#include "projects/ProjectInfoFile.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QHideEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace Field {

namespace {
namespace msr_attr_frame {

constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;

QString uiText(const char* text)
{
    return QCoreApplication::translate("MsrAttrFrameClass", text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("MsrAttrFrame", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(kButtonWidth, kButtonHeight);
    return made;
}

} // namespace msr_attr_frame
} // namespace

MsrAttrFrame::MsrAttrFrame(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();
    for (QWidget* control :
        std::initializer_list<QWidget*> { editTmplButton, saveTmplAsDefaultCheck, okTmplButton, cancelTmplButton })
        control->hide();
    connect(userFields, &Kit::UserFieldsFrame::attrDefChanged, this, &MsrAttrFrame::attrDefChanged);
    applyInfoItemLimits(*userFields);
    userFields->m_editDefinitions = false;
    QMetaObject::connectSlotsByName(this);
}

MsrAttrFrame::~MsrAttrFrame()
{
    // A panel that goes while its template is edited leaves the window usable.
    if (m_editingTemplate)
        setMenuAreaEnabled(true);
}

void MsrAttrFrame::setupUi()
{
    using msr_attr_frame::button;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MsrAttrFrameClass"));
    resize(680, 458);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    userFields = new Kit::UserFieldsFrame(this);
    userFields->setObjectName(QStringLiteral("userFields"));
    userFields->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout->addWidget(userFields);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    editTmplButton = button(this, "editTmplButton");
    saveTmplAsDefaultCheck = new QCheckBox(this);
    saveTmplAsDefaultCheck->setObjectName(QStringLiteral("saveTmplAsDefaultCheck"));
    saveTmplAsDefaultCheck->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    okTmplButton = button(this, "okTmplButton");
    cancelTmplButton = button(this, "cancelTmplButton");
    horizontalLayout->addWidget(editTmplButton);
    horizontalLayout->addWidget(saveTmplAsDefaultCheck);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(okTmplButton);
    horizontalLayout->addWidget(cancelTmplButton);
    verticalLayout->addLayout(horizontalLayout);
}

void MsrAttrFrame::retranslateUi()
{
    using msr_attr_frame::uiText;
    editTmplButton->setText(uiText("Edit Template"));
    saveTmplAsDefaultCheck->setText(uiText("Save as default"));
    okTmplButton->setText(uiText("OK"));
    cancelTmplButton->setText(uiText("Cancel"));
}

void MsrAttrFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void MsrAttrFrame::setProjectInfo(std::unique_ptr<TqnSD::MsrAttrList> list, bool allowSaveAsDefault)
{
    if (list) {
        list->setChanged(false);
        list->definitions().setChanged(false);
    }
    TqnSD::MsrAttrList* shown = list.get();
    // The previous project list goes only after the editor has let go of it.
    std::unique_ptr<TqnSD::MsrAttrList> previous = std::move(m_ownedList);
    m_ownedList = std::move(list);
    take(shown, true, allowSaveAsDefault);
}

void MsrAttrFrame::setMeasurementInfo(TqnSD::MsrAttrList* list, bool allowSaveAsDefault)
{
    std::unique_ptr<TqnSD::MsrAttrList> previous = std::move(m_ownedList);
    take(list, false, allowSaveAsDefault);
}

void MsrAttrFrame::take(TqnSD::MsrAttrList* list, bool isProjectInfo, bool allowSaveAsDefault)
{
    // A template being edited is dropped with the list it belonged to; the menu area comes back.
    if (m_editingTemplate)
        setMenuAreaEnabled(true);
    m_editingTemplate = false;
    m_list = list;
    m_isProjectInfo = isProjectInfo;
    m_allowSaveAsDefault = list && allowSaveAsDefault;
    userFields->m_editDefinitions = false;
    if (m_list)
        userFields->setAttrList(*m_list);
    else
        userFields->setAttrList(TqnSD::MsrAttrList(TqnSD::MsrAttrDefList()));
    showViewingControls();
}

void MsrAttrFrame::showViewingControls()
{
    editTmplButton->setVisible(m_list && m_allowSaveAsDefault);
    saveTmplAsDefaultCheck->hide();
    okTmplButton->hide();
    cancelTmplButton->hide();
}

void MsrAttrFrame::setMenuAreaEnabled(bool enabled)
{
    if (FieldProjects::InformationWindow* window = FieldProjects::informationWindowOf(this))
        window->setMenuAreaEnabled(enabled);
}

void MsrAttrFrame::attrDefChanged()
{
    okTmplButton->setEnabled(true);
}

void MsrAttrFrame::on_editTmplButton_clicked()
{
    if (!m_list || m_editingTemplate)
        return;
    // The values typed so far survive the switch.
    (void)userFields->apply(*m_list, false);
    m_list->definitions().setLocked(false);
    userFields->m_editDefinitions = true;
    userFields->setAttrList(*m_list);
    m_editingTemplate = true;
    okTmplButton->setEnabled(false);
    saveTmplAsDefaultCheck->setChecked(false);
    editTmplButton->hide();
    saveTmplAsDefaultCheck->setVisible(m_allowSaveAsDefault);
    okTmplButton->show();
    cancelTmplButton->show();
    setMenuAreaEnabled(false);
}

bool MsrAttrFrame::storeDefaultTemplate(const TqnSD::MsrAttrDefList& definitions)
{
    return FieldProjects::saveTemplateAsDefault(definitions, !m_isProjectInfo);
}

void MsrAttrFrame::on_okTmplButton_clicked()
{
    if (!m_list || !m_editingTemplate)
        return;
    if (!userFields->apply(*m_list, true))
        return;
    // A failed store keeps the edited fields in the list all the same.
    if (saveTmplAsDefaultCheck->isChecked() && !storeDefaultTemplate(m_list->definitions()))
        Kit::MsgBox::critical(this, msr_attr_frame::tr("Internal Error"),
            msr_attr_frame::tr("Could not save the template as default."), Kit::MsgBox::Ok);
    endTemplateEditing();
}

void MsrAttrFrame::on_cancelTmplButton_clicked()
{
    if (!m_editingTemplate)
        return;
    endTemplateEditing();
}

void MsrAttrFrame::endTemplateEditing()
{
    m_editingTemplate = false;
    userFields->m_editDefinitions = false;
    if (m_list)
        userFields->setAttrList(*m_list);
    okTmplButton->setEnabled(true);
    showViewingControls();
    setMenuAreaEnabled(true);
}

void MsrAttrFrame::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window has not left the panel; a template being edited stays in the editor
    // until OK or Cancel, and the values with it.
    if (event->spontaneous() || !m_list || m_editingTemplate || QCoreApplication::closingDown())
        return;
    if (!m_isProjectInfo) {
        (void)userFields->apply(*m_list, true);
        return;
    }
    commitProjectInfo();
}

void MsrAttrFrame::commitProjectInfo()
{
    TqnSD::MsrAttrList copy(*m_list);
    if (!userFields->apply(copy, true))
        return;
    if (!copy.isChanged() && !copy.definitions().isChanged())
        return;
    const int answer = Kit::MsgBox::warning(this, msr_attr_frame::tr("Project Info Modified"),
        msr_attr_frame::tr("The project info is modified.\nSave the changes?"), Kit::MsgBox::Yes, Kit::MsgBox::No);
    if (answer != Kit::MsgBox::Yes) {
        // Declined: the panel asks again only after a new change.
        m_list->setChanged(false);
        m_list->definitions().setChanged(false);
        return;
    }
    FieldProjects::InformationWindow* window = FieldProjects::informationWindowOf(this);
    if (window && window->saveProjectInformation(&copy, QString())) {
        *m_list = copy;
        return;
    }
    Kit::MsgBox::critical(this, msr_attr_frame::tr("Save Failed"),
        msr_attr_frame::tr("Unable to save the project info."), Kit::MsgBox::Ok);
    // The edits stay in the panel, still marked changed, so that leaving again offers them.
    *m_list = copy;
}

} // namespace Field
