/*
 * Keeps one replaceable search function and turns what it finds into the question shown before
 * items are removed. registerItemUsersFinder stores the search and findItemUsers reads it, both
 * under one mutex; until something is registered, a lookup finds nothing. removeUsedItemsQuestion
 * holds no state: it splits the users it is given into files that were read and files that were
 * not, and builds the text from the two halves.
 */
#include "workshop/library/ItemUsers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <algorithm>
#include <mutex>

namespace LibraryModule {

namespace {

// The limit holds for each of the two lists on its own: 13 files that were read give ten lines and
// then "and 3 more".
constexpr size_t kListedUsers = 10;

// A static inside a function is built on its first use, so a registration that runs while other
// globals are still being initialised finds the mutex and the finder ready.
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
        // The lock covers only the copy. The search runs on that copy after the lock is gone, so a
        // long search holds up no registration, and one that registers a finder itself does not
        // deadlock.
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
    // Pointers into users, which outlives them here; each half keeps the order of the search.
    std::vector<const ItemUser*> read, unread;
    for (const ItemUser& user : users)
        (user.read ? read : unread).push_back(&user);
    // Entries may have no items, so the name comes from the first entry that has one; if none has,
    // name stays empty and the wording without a name is used.
    const auto named = std::find_if(users.begin(), users.end(), [](const ItemUser& u) { return !u.items.empty(); });
    const QString name = oneItem && named != users.end() ? nameOf(named->items.front()) : QString();
    const auto list = [](QString& text, const std::vector<const ItemUser*>& listed, const auto& line) {
        for (size_t i = 0; i < listed.size() && i < kListedUsers; ++i)
            text += QStringLiteral("\n - ") + line(*listed[i]);
        if (listed.size() > kListedUsers)
            text += QStringLiteral("\n - ")
                + trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "and %1 more"))
                      .arg(listed.size() - kListedUsers);
    };
    QString text;
    if (!read.empty()) {
        text = !name.isEmpty()
            ? trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "'%1' is used in:")).arg(name)
            : trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "Items to be removed are used in:"));
        list(text, read, [&](const ItemUser& user) {
            if (oneItem)
                return user.file;
            QStringList names;
            for (const Tqn::LibraryId& id : user.items)
                names << nameOf(id);
            return user.file + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        });
    }
    // A share that is away keeps its drawings out of the search: removing is not offered as if
    // nothing used the items.
    if (!unread.empty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        if (!read.empty())
            text += oneItem
                ? trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "These could not be read and may use it too:"))
                : trUsers(
                    QT_TRANSLATE_NOOP("LibraryModule::ItemUsers", "These could not be read and may use them too:"));
        else if (!name.isEmpty())
            text += trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
                                "Whether '%1' is used is not known: these could not be read and may use it:"))
                        .arg(name);
        else
            text += trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
                "Whether the items to be removed are used is not known: these could not be read and may use them:"));
        list(text, unread, [](const ItemUser& user) {
            QString reason = user.reason;
            // A line feed in the reason would break the entry over two lines of the list.
            reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (reason.isEmpty())
                return user.file;
            return Workshop::isRootPath(user.file) ? reason : user.file + QStringLiteral(": ") + reason;
        });
    }
    text += QStringLiteral("\n\n")
        + (oneItem ? trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
               "Those files keep it, but the library can no longer price it there. Remove it anyway?"))
                   : trUsers(QT_TRANSLATE_NOOP("LibraryModule::ItemUsers",
                       "Those files keep them, but the library can no longer price them there. Remove them "
                       "anyway?")));
    return text;
}

} // namespace LibraryModule
