#include "workshop/core/frame/ModuleActionBarWidget.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

namespace Workshop {

namespace {

constexpr char kBarStyle[] = "#actionBarWidget { background-color: rgb(214, 219, 233); border-top: 1px solid rgb(182, "
                             "186, 191); border-bottom: 1px solid rgb(139, 144, 151);  } QScrollArea { "
                             "background-color: transparent; border: 0px;  } QWidget#scrollAreaWidgetContents { "
                             "background-color: transparent; border: 0px;  } ";

constexpr char kButtonStyle[]
    = "QAbstractButton { background-color: transparent; border: 1px solid transparent; border-radius: 4px; margin: "
      "0px; color: rgb(129, 59, 81);  } QAbstractButton::disabled { background-color: transparent; border: 1px solid "
      "transparent; border-radius: 4px; margin: 0px; color: rgb(144, 144, 144);  } QAbstractButton::hover, "
      "QAbstractButton::checked { background-color: qlineargradient(x1: 0, y1 : 0.8, x2 : 0, y2 : 1, stop: 0 rgb(253, "
      "236, 169), stop: 1 rgb(253, 253, 235));border: 1px solid rgb(241, 202, 88);  } QAbstractButton::pressed { "
      "background-color: qlineargradient(x1: 0, y1 : 0.8, x2 : 0, y2 : 1, stop: 0 rgb(255, 227, 117), stop: 1 rgb(255, "
      "244, 128));border: 1px solid rgb(194, 138, 38);  } ";

constexpr char kSeparatorStyle[] = "QFrame { background-color: rgb(139, 144, 151);  } ";

} // namespace

ModuleActionBarWidget::ModuleActionBarWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("actionBarWidget"));
    setAttribute(Qt::WA_StyledBackground);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(0);
    setStyleSheet(QString::fromLatin1(kBarStyle));
}

QToolButton* ModuleActionBarWidget::addAction(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setMinimumWidth(50);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    m_layout->addWidget(button, 0, Qt::AlignTop);
    return button;
}

void ModuleActionBarWidget::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFixedSize(1, 45);
    line->setStyleSheet(QString::fromLatin1(kSeparatorStyle));
    m_layout->addWidget(line, 0, Qt::AlignVCenter);
}

void ModuleActionBarWidget::addStretch()
{
    m_layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Preferred));
}

void ModuleActionBarWidget::clear()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace Workshop
