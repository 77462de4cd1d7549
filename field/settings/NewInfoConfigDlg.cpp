/*
 * Builds the form in code, offers the caller's named configurations as a starting point and, on
 * OK, checks the typed name before it adds a configuration. The constructor creates the widgets
 * first, because setting the texts, connecting the buttons and filling the combo all need them.
 * The caller's list is held by reference: it must outlive the dialog, and it changes only when
 * both name checks have passed.
 */
#include "settings/NewInfoConfigDlg.h"
#include "settings/TouchButton.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "report/InfoConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace Field {

namespace {
namespace new_info_config {

constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 48;
constexpr int kComboHeight = 48;

QString uiText(const char* text)
{
    // Form texts and messages are looked up in two different contexts. A string moved from one
    // helper to the other needs a translation in that context too, or the English source text is
    // shown.
    return QCoreApplication::translate("NewInfoConfigDlgClass", text);
}

// The dialog's messages, in a context of its own name.
QString tr(const char* text)
{
    return QCoreApplication::translate("NewInfoConfigDlg", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    return touchButton(parent, name, kButtonWidth, kButtonHeight);
}

} // namespace new_info_config
} // namespace

NewInfoConfigDlg::NewInfoConfigDlg(QWidget* parent, InfoConfigList& configs)
    : Kit::Dialog(parent)
    , m_configs(configs)
{
    setupUi();
    retranslateUi();
    // These lines are what run the two slots, as setupUi does not call connectSlotsByName. With
    // that call added, one click would run a slot twice, and the second OK would find the name
    // just added.
    connect(okButton, &QPushButton::clicked, this, &NewInfoConfigDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &NewInfoConfigDlg::on_cancelButton_clicked);
    fillBaseList();
}

NewInfoConfigDlg::~NewInfoConfigDlg() = default;

void NewInfoConfigDlg::setupUi()
{
    using namespace new_info_config;
    setObjectName(QStringLiteral("NewInfoConfigDlgClass"));
    resize(443, 225);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    configGroup = new QGroupBox(this);
    configGroup->setObjectName(QStringLiteral("configGroup"));
    gridLayout = new QGridLayout(configGroup);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    nameLabel = new QLabel(configGroup);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new Kit::LineEdit(configGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    configsLabel = new QLabel(configGroup);
    configsLabel->setObjectName(QStringLiteral("configsLabel"));
    configsCombo = new QComboBox(configGroup);
    configsCombo->setObjectName(QStringLiteral("configsCombo"));
    configsCombo->setFixedHeight(kComboHeight);
    gridLayout->addWidget(nameLabel, 0, 0);
    gridLayout->addWidget(nameEdit, 0, 1);
    gridLayout->addWidget(configsLabel, 1, 0);
    gridLayout->addWidget(configsCombo, 1, 1);
    // The expanding row takes up the spare height, so the buttons stay at the bottom; the
    // expanding spacer in their own row keeps them to the right.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = button(configGroup, "okButton");
    cancelButton = button(configGroup, "cancelButton");
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    gridLayout->addLayout(buttons, 3, 0, 1, 2);
    verticalLayout->addWidget(configGroup);
}

void NewInfoConfigDlg::retranslateUi()
{
    using new_info_config::uiText;
    configGroup->setTitle(uiText("New Info Configuration"));
    nameLabel->setText(uiText("Name"));
    configsLabel->setText(uiText("Based on"));
    okButton->setText(uiText("OK"));
    cancelButton->setText(uiText("Cancel"));
}

void NewInfoConfigDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void NewInfoConfigDlg::fillBaseList()
{
    configsCombo->clear();
    configsCombo->addItem(QString());
    for (const auto& config : m_configs) {
        // An unnamed configuration would look just like the blank first entry, and findConfig
        // could not find it again.
        if (!config->name().isEmpty())
            configsCombo->addItem(config->name());
    }
    Kit::setComboItemHeight(configsCombo);
}

// Compares exactly, case included, and returns the first match. The list keeps ownership;
// appending to it may move the unique_ptrs but not the configurations, so the pointer survives a
// push_back. The list must hold no null entries.
Tqn::InfoConfig* NewInfoConfigDlg::findConfig(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& config : m_configs) {
        if (config->name() == name)
            return config.get();
    }
    return nullptr;
}

void NewInfoConfigDlg::on_okButton_clicked()
{
    const QString name = nameEdit->text();
    if (name.isEmpty()) {
        Kit::MsgBox::critical(
            this, new_info_config::tr("Invalid Name"), new_info_config::tr("Name cannot be empty."), Kit::MsgBox::Ok);
        return;
    }
    if (findConfig(name)) {
        Kit::MsgBox::critical(this, new_info_config::tr("Invalid Name"),
            new_info_config::tr("The name is already in use."), Kit::MsgBox::Ok);
        return;
    }
    // The blank entry has an empty text, for which findConfig gives null, so a default
    // configuration is made. Otherwise the base is copied, its name included, which is why setName
    // comes after: with "A" chosen and "C" typed, a copy of "A" becomes "C" and is appended last.
    const Tqn::InfoConfig* base = findConfig(configsCombo->currentText());
    auto made = base ? std::make_unique<Tqn::InfoConfig>(*base) : std::make_unique<Tqn::InfoConfig>();
    made->setName(name);
    m_configs.push_back(std::move(made));
    accept();
}

void NewInfoConfigDlg::on_cancelButton_clicked()
{
    reject();
}

} // namespace Field
