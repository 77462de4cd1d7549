/*
 * Builds the texts that name the files planning a slab and asks the user whether to go on.
 * usersList writes the part the texts share, a headline with a capped file list; slabUsersQuestion
 * closes it with a question, while plannedSlabsText joins several lists and adds none.
 * confirmSlabUse counts every path it is given, so a caller that plans the slab itself must first
 * drop its own file with otherSlabUsers.
 */
#include "workshop/slabs/SlabUsersQuestion.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtWidgets/QMessageBox>

namespace SlabInventoryModule {

namespace {

constexpr size_t kListedFiles = 10;
constexpr size_t kListedSlabs = 5;

// QT_TRANSLATE_NOOP only marks a literal for extraction; the lookup happens here, so both must
// name the same context or the text stays untranslated.
QString trUsers(const char* source)
{
    return QCoreApplication::translate("SlabInventoryModule::SlabUsers", source);
}

// The slab and each file on a line of its own (the first ten, then how many more).
QString usersList(SlabUse use, const QString& slabName, const std::vector<Workshop::ExplorerPath>& users)
{
    QString text;
    switch (use) {
    case SlabUse::Plan:
        text = trUsers(QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "Slab '%1' is already planned in:"));
        break;
    case SlabUse::Delete:
    case SlabUse::Sell:
        text = trUsers(QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "Slab '%1' is used in:"));
        break;
    }
    // The name goes in before the paths are appended, so a "%1" inside a path is left alone.
    text = text.arg(slabName);
    for (size_t i = 0; i < users.size() && i < kListedFiles; ++i)
        text += QStringLiteral("\n - ") + users[i];
    // Twelve files give ten lines and "and 2 more"; exactly ten give no extra line.
    if (users.size() > kListedFiles)
        text += QStringLiteral("\n - ")
            + trUsers(QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "and %1 more"))
                  .arg(users.size() - kListedFiles);
    return text;
}

} // namespace

std::vector<Workshop::ExplorerPath> otherSlabUsers(
    std::vector<Workshop::ExplorerPath> users, const Workshop::ExplorerPath& asking)
{
    // Removes every entry equal to the asking file, duplicates included.
    if (!asking.isEmpty())
        users.erase(std::remove(users.begin(), users.end(), asking), users.end());
    return users;
}

QString slabUsersQuestion(SlabUse use, const QString& slabName, const std::vector<Workshop::ExplorerPath>& users)
{
    QString text = usersList(use, slabName, users) + QStringLiteral("\n\n");
    switch (use) {
    case SlabUse::Plan:
        text += trUsers(QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "Plan it in this nesting too?"));
        break;
    case SlabUse::Delete:
        text += trUsers(QT_TRANSLATE_NOOP(
            "SlabInventoryModule::SlabUsers", "Those files will plan a slab that no longer exists. Delete it anyway?"));
        break;
    case SlabUse::Sell:
        text += trUsers(QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "Mark it as sold anyway?"));
        break;
    }
    return text;
}

QString plannedSlabsText(SlabUse use, const std::vector<PlannedSlab>& slabs)
{
    QStringList parts;
    for (size_t i = 0; i < slabs.size() && i < kListedSlabs; ++i)
        parts << usersList(use, slabs[i].name, slabs[i].users);
    // Seven slabs give five lists and a last part counting 2.
    if (slabs.size() > kListedSlabs)
        parts << trUsers(
            QT_TRANSLATE_NOOP("SlabInventoryModule::SlabUsers", "%1 more slabs are used in project files."))
                     .arg(slabs.size() - kListedSlabs);
    return parts.join(QStringLiteral("\n\n"));
}

bool confirmSlabUse(QWidget* parent, const QString& title, SlabUse use, const QString& slabName,
    const std::vector<Workshop::ExplorerPath>& users)
{
    if (users.empty())
        return true;
    QMessageBox box(QMessageBox::Question, title, slabUsersQuestion(use, slabName, users),
        QMessageBox::Yes | QMessageBox::No, parent);
    // Enter and Escape both answer No, so going on takes a deliberate Yes.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace SlabInventoryModule
