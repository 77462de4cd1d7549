#include "workshop/library/ItemUsers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <mutex>

namespace LibraryModule {

namespace {

constexpr size_t kListedUsers = 10;

std::mutex& finderMutex()
{
    static std::mutex m;
    return m;
}

ItemUsersFinder& registeredFinder()
{
    static ItemUsersFinder finder;
    return finder;
}

QString trUsers(const char* text)
{
    return QCoreApplication::translate("LibraryModule::ItemUsers", text);
}

} // namespace

void registerItemUsersFinder(ItemUsersFinder finder)
{
    const std::lock_guard lock(finderMutex());
    registeredFinder() = std::move(finder);
}

std::vector<ItemUser> findItemUsers(ItemTable kind, const std::vector<Tqn::LibraryId>& ids)
{
    ItemUsersFinder finder;
    {
        const std::lock_guard lock(finderMutex());
        finder = registeredFinder();
    }
    if (!finder || ids.empty())
        return {};
    return finder(kind, ids);
}

QString removeUsedItemsQuestion(
    const std::vector<ItemUser>& users, bool oneItem, const std::function<QString(const Tqn::LibraryId&)>& nameOf)
{
    QString text = oneItem && !users.empty() && !users.front().items.empty()
        ? trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "'%1' is used in:"))
              .arg(nameOf(users.front().items.front()))
        : trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "Items to be removed are used in:"));
    for (size_t i = 0; i < users.size() && i < kListedUsers; ++i) {
        text += QStringLiteral("\n - ") + users[i].file;
        if (!oneItem) {
            QStringList names;
            for (const Tqn::LibraryId& id : users[i].items)
                names << nameOf(id);
            text += QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
    }
    if (users.size() > kListedUsers)
        text += QStringLiteral("\n - ")
            + trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "and %1 more")).arg(users.size() - kListedUsers);
    text += QStringLiteral("\n\n")
        + (oneItem ? trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
               "Those files keep it, but the library can no longer price it there. Remove it anyway?"))
                   : trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
                       "Those files keep them, but the library can no longer price them there. Remove them "
                       "anyway?")));
    return text;
}

} // namespace LibraryModule
