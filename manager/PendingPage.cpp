/*
 * Builds a page of a centred title and an "Ok" button whose click is passed on as done(). Both
 * texts are set in retranslate(), which the constructor and each language change call.
 */
#include "manager/PendingPage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

// Keeps the title pointer itself, since retranslate() looks the text up again later. The caller
// must pass text that outlives the page, such as a literal.
PendingPage::PendingPage(const char* objectName, const char* title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_titleLabel(new QLabel(this))
    , m_okButton(new QPushButton(this))
{
    setObjectName(QString::fromLatin1(objectName));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setMinimumSize(100, 48);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_titleLabel, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_okButton);
    layout->addLayout(row);
    // Signal joined to signal: the click leaves the page as done() with no slot between.
    connect(m_okButton, &QPushButton::clicked, this, &PendingPage::done);
    retranslate();
}

void PendingPage::start()
{
    ++m_starts;
}

void PendingPage::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("TracelonConfig", m_title));
    m_okButton->setText(QCoreApplication::translate("TracelonConfig", "Ok"));
}

void PendingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace Manager
