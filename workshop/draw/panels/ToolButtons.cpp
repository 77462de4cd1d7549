/*
 * Implements two tool buttons whose drop-down menu changes what the button stands for. The first
 * remembers the action triggered last and triggers it again on a click. The second keeps recently
 * used profiles: entry 0 removes the profile, the profiles follow with the latest choice in front,
 * and a browse action ends the menu. Menu choices and browsing both go through useEntry, which
 * reorders list and menu together and writes the setting if the order changed; profileSelected
 * then announces the choice. The vector and the menu must keep the same order.
 */
#include "workshop/draw/panels/ToolButtons.h"

#include <QtCore/QVariant>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawPanelKeys.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/SelectLibraryItemDialog.h"

namespace DrawingModule {

namespace {

constexpr int kMenuIconSize = 32;

bool hasField(const LibraryModule::LibraryTable& table, int32_t fieldId)
{
    for (const Tqn::PropertyInfo& field : table.fields()) {
        if (field.fieldId == fieldId)
            return true;
    }
    return false;
}

bool sameId(const Tqn::LibraryId& a, const Tqn::LibraryId& b)
{
    return a.toByteArray() == b.toByteArray();
}

} // namespace

// Built from the style's name, the proxy gets a base style of its own. Given the application's
// style object, it would take over its ownership.
ToolButtonMenuStyle::ToolButtonMenuStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

// Menus take their icon size from this metric; the other metrics pass through to the base style.
int ToolButtonMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return kMenuIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

MenuToolButton::MenuToolButton(QWidget* parent)
    : QToolButton(parent)
    , m_style(std::make_unique<ToolButtonMenuStyle>())
{
    m_menu.setStyle(m_style.get());
    setMenu(&m_menu);
    connect(this, &QToolButton::clicked, this, &MenuToolButton::onClicked);
}

MenuToolButton::~MenuToolButton()
{
    // The menu is a member: the button must not reach it once it is gone.
    setMenu(nullptr);
}

// The menu does not own the action and m_current is a plain pointer, so the action must live as
// long as the button uses it.
void MenuToolButton::addMenuAction(QAction* action)
{
    if (m_current == nullptr) {
        m_current = action;
        setIcon(action->icon());
    }
    m_menu.addAction(action);
    connect(action, &QAction::triggered, this, &MenuToolButton::actionTriggered);
}

QSize MenuToolButton::minimumSizeHint() const
{
    return QToolButton::sizeHint() + QSize(2, 2);
}

// sender() tells which of the menu's actions fired; a plain call outside a signal has no sender
// and changes nothing.
void MenuToolButton::actionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    m_current = action;
    setIcon(action->icon());
    setChecked(true);
}

// Goes through trigger() so that the action's own receivers run, and actionTriggered then checks
// the button again if the click had just unchecked it.
void MenuToolButton::onClicked()
{
    if (m_current != nullptr)
        m_current->trigger();
}

ProfileToolButton::ProfileToolButton(QWidget* parent)
    : QToolButton(parent)
    , m_style(std::make_unique<ToolButtonMenuStyle>())
{
    const std::shared_ptr<LibraryModule::LibraryDatabase> database = LibraryModule::Module::instance().database();
    build(database.get());
}

ProfileToolButton::ProfileToolButton(QWidget* parent, LibraryModule::LibraryDatabase* database)
    : QToolButton(parent)
    , m_style(std::make_unique<ToolButtonMenuStyle>())
{
    build(database);
}

ProfileToolButton::~ProfileToolButton()
{
    setMenu(nullptr);
}

// The menu is the parent, so actions still in use die with it. useEntry and reload delete the ones
// they drop.
QAction* ProfileToolButton::newEntryAction()
{
    auto* action = new QAction(&m_menu);
    connect(action, &QAction::triggered, this, &ProfileToolButton::actionTriggered);
    return action;
}

void ProfileToolButton::build(LibraryModule::LibraryDatabase* database)
{
    m_browse = new QAction(drawIcon(QStringLiteral("search.png")), tr("Browse..."), &m_menu);
    connect(m_browse, &QAction::triggered, this, &ProfileToolButton::browseActionTriggered);

    // Has to be pushed first: the other methods count on index 0 being the remove action, and
    // reload recognises it by an item id of 0.
    MenuEntry remove;
    remove.action = newEntryAction();
    remove.action->setText(tr("Remove profile"));
    remove.action->setIcon(drawIcon(QStringLiteral("remove_profile.png")));
    m_entries.push_back(std::move(remove));
    setIcon(drawIcon(QStringLiteral("profile.png")));

    {
        DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
        const QVariant stored = settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles));
        if (stored.isValid()) {
            const QVariantList list = stored.toList();
            // The list alternates id and colour. With five values only the pairs (0, 1) and (2, 3)
            // are read, and the odd last one is ignored.
            for (qsizetype i = 0; i + 1 < list.size(); i += 2) {
                const QByteArray bytes = list[i].toByteArray();
                if (bytes.size() != 20)
                    continue;
                const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(bytes);
                // An id with item 0 would pass for the remove entry later on.
                if (id.item == 0)
                    continue;
                MenuEntry entry;
                entry.action = newEntryAction();
                entry.profile.id = id;
                const QVariant& colour = list[i + 1];
                if (colour.canConvert<QColor>())
                    entry.color = colour.value<QColor>();
                m_entries.push_back(std::move(entry));
            }
        }
    }
    if (database != nullptr) {
        reload(*database);
    }
    else {
        for (MenuEntry& entry : m_entries)
            m_menu.addAction(entry.action);
        m_menu.addAction(m_browse);
    }
    m_menu.setStyle(m_style.get());
    setMenu(&m_menu);
    connect(this, &QToolButton::toggled, this, &ProfileToolButton::onToggled);
}

void ProfileToolButton::decorate(MenuEntry& entry)
{
    entry.action->setText(QString::fromStdString(entry.profile.name));
    entry.action->setIcon(QIcon(profileIcon(entry.profile.curves, entry.color, entry.style)));
}

void ProfileToolButton::reload(LibraryModule::LibraryDatabase& database)
{
    // Everything leaves the menu first, because the surviving actions are added again at the end
    // in the order of m_entries.
    for (const MenuEntry& entry : m_entries)
        m_menu.removeAction(entry.action);
    m_menu.removeAction(m_browse);

    LibraryModule::LibraryTable& table = database.profiles();
    const bool hasColour = hasField(table, LibraryModule::FieldId::Color);
    const bool hasStyle = hasField(table, LibraryModule::FieldId::Style);
    std::vector<MenuEntry> kept;
    for (MenuEntry& entry : m_entries) {
        if (entry.profile.id.item == 0) {
            kept.push_back(std::move(entry));
            continue;
        }
        QColor colour;
        Tqn::ProfileStyle style;
        Tqn::Profile record = database.itemRecord(entry.profile.id, &colour, &style);
        if (record.id.item == 0) {
            delete entry.action;
            continue;
        }
        entry.profile = std::move(record);
        // Without a colour field the remembered colour stays; overwriting it would lose what the
        // setting held.
        if (hasColour)
            entry.color = colour;
        if (hasStyle)
            entry.style = style;
        kept.push_back(std::move(entry));
    }
    m_entries = std::move(kept);

    // The limit of six counts the remove entry, so the list is filled up to five profiles. With
    // the remove entry and two profiles, up to three more come from the library.
    if (m_entries.size() <= kMaxEntries - 1) {
        for (const Tqn::LibraryId& id : LibraryModule::selectItemIds(table, table.filter())) {
            if (m_entries.size() >= kMaxEntries)
                break;
            bool listed = false;
            for (const MenuEntry& entry : m_entries)
                listed = listed || sameId(entry.profile.id, id);
            if (listed)
                continue;
            MenuEntry entry;
            QColor colour;
            Tqn::ProfileStyle style;
            entry.profile = database.itemRecord(id, &colour, &style);
            if (entry.profile.id.item == 0)
                continue;
            if (hasColour)
                entry.color = colour;
            if (hasStyle)
                entry.style = style;
            entry.action = newEntryAction();
            m_entries.push_back(std::move(entry));
        }
    }
    for (MenuEntry& entry : m_entries) {
        if (entry.profile.id.item != 0)
            decorate(entry);
        m_menu.addAction(entry.action);
    }
    m_menu.addAction(m_browse);
}

// Starts at 1 because build makes the remove entry anew each time. Three profiles give six values,
// in the pairs that build reads.
void ProfileToolButton::storeEntries() const
{
    QVariantList list;
    for (size_t i = 1; i < m_entries.size(); ++i) {
        list.append(m_entries[i].profile.id.toByteArray());
        list.append(m_entries[i].color);
    }
    DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kProfileToolButton) };
    settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedProfiles), list);
}

// Takes a copy because callers pass elements of m_entries, which is rearranged below.
void ProfileToolButton::useEntry(MenuEntry entry)
{
    setIcon(entry.action->icon());
    size_t at = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].action == entry.action)
            at = i;
    }
    // The remove entry never moves, and a profile already in front leaves order and setting
    // unchanged.
    if (at == 0 || at == 1)
        return;
    // Fetched before the list changes: the used profile goes in ahead of the first one, or ahead
    // of the browse action if there is none. From remove, A, B, C, using C gives remove, C, A, B.
    QAction* before = m_entries.size() >= 2 ? m_entries[1].action : m_browse;
    if (at == m_entries.size()) {
        m_menu.insertAction(before, entry.action);
        m_entries.insert(m_entries.begin() + 1, std::move(entry));
        // A sixth profile makes seven entries, so the last one falls out of the menu and the list.
        if (m_entries.size() > kMaxEntries) {
            QAction* last = m_entries.back().action;
            m_menu.removeAction(last);
            delete last;
            m_entries.pop_back();
        }
    }
    else {
        m_menu.removeAction(entry.action);
        m_menu.insertAction(before, entry.action);
        MenuEntry moved = std::move(m_entries[at]);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        m_entries.insert(m_entries.begin() + 1, std::move(moved));
    }
    storeEntries();
}

void ProfileToolButton::selectProfile(LibraryModule::LibraryDatabase& database, const Tqn::LibraryId& id)
{
    for (const MenuEntry& entry : m_entries) {
        if (entry.profile.id.item != 0 && sameId(entry.profile.id, id)) {
            // This may rearrange m_entries, so the loop must not go on afterwards.
            useEntry(entry);
            return;
        }
    }
    MenuEntry entry;
    entry.profile = database.itemRecord(id, &entry.color, &entry.style);
    if (entry.profile.id.item == 0)
        return;
    if (!hasField(database.profiles(), LibraryModule::FieldId::Color))
        entry.color = QColor();
    entry.action = newEntryAction();
    // Comes before useEntry, which copies the action's icon to the button.
    decorate(entry);
    useEntry(std::move(entry));
}

void ProfileToolButton::actionTriggered()
{
    QObject* from = sender();
    size_t at = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].action == from)
            at = i;
    }
    if (at == m_entries.size())
        return;
    useEntry(m_entries[at]);
    setChecked(true);
    // useEntry has moved a chosen profile to index 1, so the old index no longer fits. Entry 0
    // stays put and sends its empty profile.
    const MenuEntry& chosen = at == 0 ? m_entries[0] : m_entries[1];
    emit profileSelected(chosen.profile, chosen.color, chosen.style);
}

void ProfileToolButton::browseActionTriggered()
{
    const QString title = tr("Select profile");
    std::optional<BrowseChoice> choice;
    if (m_browseDialog) {
        choice = m_browseDialog(this, title);
    }
    else {
        LibraryModule::SelectLibraryItemDialog dialog(title, &LibraryModule::profilesTable, this, true);
        if (dialog.exec() == QDialog::Accepted)
            choice = BrowseChoice { dialog.database(), dialog.selectedId() };
    }
    if (!choice || !choice->database)
        return;
    const Tqn::LibraryId id = choice->id;
    selectProfile(*choice->database, id);
    // selectProfile changes nothing when the library cannot supply the record, so only a front
    // entry with the chosen id shows that it worked. The signal is sent from here, as
    // selectProfile sends none.
    if (m_entries.size() >= 2 && sameId(m_entries[1].profile.id, id)) {
        setChecked(true);
        emit profileSelected(m_entries[1].profile, m_entries[1].color, m_entries[1].style);
    }
}

// Unchecking brings back the neutral icon; checking keeps the one that useEntry has set.
void ProfileToolButton::onToggled(bool checked)
{
    if (!checked)
        setIcon(drawIcon(QStringLiteral("profile.png")));
}

QSize ProfileToolButton::minimumSizeHint() const
{
    return QToolButton::sizeHint() + QSize(2, 2);
}

} // namespace DrawingModule
