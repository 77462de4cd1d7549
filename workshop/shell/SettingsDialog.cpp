/*
 * Lets the user edit settings pages picked from a tree. A page's position in the stack is its key
 * throughout: tree items store it, and m_loaded holds a flag at the same position. A selection
 * change first has the page of m_shown validated, then moves m_shown on and loads the new page if
 * its flag is unset. OK repeats that validation for the last page and then walks the stack to
 * save; Cancel leaves without saving.
 */
#include "workshop/shell/SettingsDialog.h"

#include "workshop/core/settings/AbstractSettingsPage.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

namespace Workshop {

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsDialogClass"));
    setWindowTitle(tr("Settings"));
    resize(700, 450);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setRowStretch(0, 1);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("menuTreeWidget"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabel(tr("Modules"));
    m_tree->setMinimumWidth(200);
    m_tree->setMaximumWidth(200);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIndentation(15);
    grid->addWidget(m_tree, 0, 0);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagesStackedWidget"));
    m_pages->setMinimumWidth(400);
    grid->addWidget(m_pages, 0, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_warning = new QStackedWidget(this);
    m_warning->setObjectName(QStringLiteral("warningStackedWidget"));
    auto* empty = new QWidget(m_warning);
    empty->setObjectName(QStringLiteral("emptyPage"));
    auto* warningPage = new QWidget(m_warning);
    warningPage->setObjectName(QStringLiteral("warningPage"));
    auto* warningLayout = new QHBoxLayout(warningPage);
    warningLayout->setObjectName(QStringLiteral("horizontalLayout"));
    warningLayout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(warningPage);
    icon->setObjectName(QStringLiteral("label_3"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    auto* text = new QLabel(
        tr("Changes to the general settings will only be applied when you restart the program."), warningPage);
    text->setObjectName(QStringLiteral("label_4"));
    text->setWordWrap(true);
    warningLayout->addWidget(icon);
    warningLayout->addWidget(text, 1);
    // The order fixes the indices that isWarningVisible and setWarningVisible use: 0 is blank, 1
    // is the warning. The first page added becomes current, so the warning starts hidden.
    m_warning->addWidget(empty);
    m_warning->addWidget(warningPage);
    empty->setFixedHeight(warningPage->sizeHint().height());
    bottom->addWidget(m_warning, 1);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Otherwise Enter typed in a field of a page could press OK and close the dialog.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    bottom->addWidget(cancel, 0, Qt::AlignBottom);
    grid->addLayout(bottom, 1, 0, 1, 2);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connects on_menuTreeWidget_itemSelectionChanged and on_okButton_clicked through the object
    // names set above. The tree and the button must exist by now, and renaming an object or a slot
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void SettingsDialog::addPages(const QString& title, const SettingsPageList& pages, bool select)
{
    auto* top = new QTreeWidgetItem(QStringList { title });
    // The title item opens the group's first page: with 3 pages in the stack and 2 being added,
    // the title gets index 3 and its children get 3 and 4.
    top->setData(0, kPageIndexRole, m_pages->count());
    for (const auto& [page, pageTitle] : pages) {
        if (pages.size() >= 2) {
            auto* child = new QTreeWidgetItem(top, QStringList { pageTitle });
            child->setData(0, kPageIndexRole, m_pages->count());
        }
        m_pages->addWidget(page);
    }
    // Grows with false and keeps the flags of earlier groups. It must come before setCurrentItem,
    // whose selection signal runs the slot that reads m_loaded.
    m_loaded.resize(static_cast<size_t>(m_pages->count()), false);
    m_tree->addTopLevelItem(top);
    if (select) {
        top->setExpanded(true);
        m_tree->setCurrentItem(top->childCount() > 0 ? top->child(0) : top);
    }
}

bool SettingsDialog::isWarningVisible() const
{
    return m_warning->currentIndex() == 1;
}

void SettingsDialog::setWarningVisible(bool visible)
{
    m_warning->setCurrentIndex(visible ? 1 : 0);
}

QString SettingsDialog::itemPath(const QTreeWidgetItem* item)
{
    QStringList parts;
    for (; item != nullptr; item = item->parent())
        parts.prepend(item->text(0));
    return parts.join(QStringLiteral(" - "));
}

AbstractSettingsPage* SettingsDialog::pageAt(int index) const
{
    return qobject_cast<AbstractSettingsPage*>(m_pages->widget(index));
}

bool SettingsDialog::shownPageAccepts()
{
    if (m_shown == nullptr)
        return true;
    AbstractSettingsPage* page = pageAt(m_shown->data(0, kPageIndexRole).toInt());
    const QString message = page ? page->validate() : QString();
    if (message.isEmpty())
        return true;
    {
        // Going back to m_shown changes the selection again. With signals on, the slot would
        // validate the same page a second time and show a second message.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(m_shown);
    }
    QMessageBox::critical(this, itemPath(m_shown), message, QMessageBox::Ok);
    return false;
}

void SettingsDialog::on_menuTreeWidget_itemSelectionChanged()
{
    if (!shownPageAccepts())
        return;
    m_shown = m_tree->currentItem();
    if (m_shown == nullptr) {
        m_tree->setCurrentIndex(m_tree->rootIndex());
        return;
    }
    const int index = m_shown->data(0, kPageIndexRole).toInt();
    m_pages->setCurrentIndex(index);
    // Loading just once keeps the user's unsaved edits when they leave a page and come back to it.
    if (index >= 0 && static_cast<size_t>(index) < m_loaded.size() && !m_loaded[static_cast<size_t>(index)]) {
        if (AbstractSettingsPage* page = pageAt(index))
            page->load();
        m_loaded[static_cast<size_t>(index)] = true;
    }
}

void SettingsDialog::on_okButton_clicked()
{
    if (!shownPageAccepts())
        return;
    // Checking the shown page was enough: the other visited pages passed validation when the user
    // left them.
    for (int i = 0; i < m_pages->count(); ++i) {
        AbstractSettingsPage* page = pageAt(i);
        // A page that was never opened holds no loaded values, so saving it could overwrite stored
        // settings. Indexing by i relies on pages entering the stack through addPages, which keeps
        // m_loaded at the same length.
        if (page && m_loaded[static_cast<size_t>(i)] && page->isModified())
            page->save();
    }
    accept();
}

} // namespace Workshop
