// A workstation with a whole slab database on a shared folder, for the tests that watch one
// database follow another: commands on stdin, one answer line each on stdout. Error texts are
// answered with their line breaks as '|'.
//
//   open <folder> <cache>              -> state <n> | error <text>
//   kill-after <step>                  -> ok    (SIGKILL when a creation or save passes it)
//   create <name> [<length> <width> [<available> <reserved> <sold>]]
//                                      -> id <number> | error <text>
//   hold <number>                      -> held | error <text>      (the edit lock is kept)
//   release <number>                   -> ok
//   save <number> <name>               -> saved | unchanged | error <text>  (a held slab)
//   rename <number> <name>             -> saved | error <text>     (hold, save)
//   delete <number>                    -> deleted | refused
//   status <number>                    -> status <a> <r> <s> | none
//   add-field <name>                   -> saved | error <text>

#include "workshop/slabs/db/SlabDatabase.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QCoreApplication>

#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace SlabInventoryModule;

namespace {

// Keeps an answer on one line, which the reader on the other side relies on: a message "a\nb" is
// answered as "error a|b".
std::string errorAnswer(const SlabDatabase::Error& error)
{
    QString text = error.message();
    return "error " + text.replace(u'\n', u'|').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // The application's event loop is never started, and the process blocks in getline between
    // commands. What the database does therefore follows from the commands, not from watcher
    // events arriving in between.
    QCoreApplication application(argc, argv);
    std::unique_ptr<SlabDatabase> database;
    // Edits opened by "hold", keyed by slab number. An entry keeps its edit lock for as long as it
    // stays in this map.
    std::map<int32_t, SlabFileEntry> held;
    std::string killStep;
    // Captures killStep by reference, so "kill-after" also works on a database that is already
    // open. SIGKILL cannot be caught: no destructor runs, and the files stay as they were at that
    // step.
    const auto killAt = [&killStep](std::string_view step) {
        if (!killStep.empty() && step == killStep)
            std::raise(SIGKILL);
    };
    // Commands carry only the item number; the folder's guid completes the id. It dereferences the
    // database, so it may be called only in the branches behind the "not open" check.
    const auto idOf
        = [&](int32_t number) { return slabId(database->guid().value_or(std::array<uint8_t, 16> {}), number); };
    std::string line;
    while (std::getline(std::cin, line)) {
        // Words are split at white space, so folders, caches and names given in a command must not
        // contain any.
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string answer;
        try {
            if (command == "open") {
                std::string folder, cache;
                in >> folder >> cache;
                // Has its own handler because opening may fail with other exceptions than
                // SlabDatabase::Error. If the constructor throws, the assignment does not happen
                // and a database opened earlier stays in place.
                try {
                    database = std::make_unique<SlabDatabase>(
                        QString::fromStdString(cache), QDir(QString::fromStdString(folder)));
                    database->setStepObserver(killAt);
                    // Without a connection there is nothing to compare, and the answer then
                    // carries the state that checkGuid() left.
                    if (database->checkGuid() != SynchronizationState::NotConnected)
                        database->synchronize();
                    answer = "state " + std::to_string(static_cast<int>(database->state()));
                }
                catch (const std::exception& e) {
                    answer = std::string("error ") + e.what();
                }
            }
            else if (command == "kill-after") {
                in >> killStep;
                answer = "ok";
            }
            else if (!database) {
                // Stands before all commands that use the database, so those below can dereference
                // it. Only "open" and "kill-after" are answered earlier.
                answer = "error not open";
            }
            else if (command == "create") {
                std::string name;
                double length = 0, width = 0;
                // Arguments missing at the end of the line leave these defaults, so "create foo"
                // makes one available slab. A word that is not a number sets its variable to 0 and
                // ends the reading.
                int32_t available = 1, reserved = 0, sold = 0;
                in >> name >> length >> width >> available >> reserved >> sold;
                Tqn::Slab slab;
                slab.name = name;
                // Needs both sizes: "create foo 2000" leaves the width at 0, and the slab gets
                // neither contour nor working area.
                if (length > 0 && width > 0) {
                    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { length, 0 }, { length, width },
                        { 0, width } };
                    slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
                    slab.workingArea = slab.contour;
                }
                answer = "id "
                    + std::to_string(
                        database->createSlab(slab, SlabStatusCounts { available, reserved, sold }, QByteArray()).item);
            }
            else if (command == "hold") {
                int32_t number = 0;
                in >> number;
                // The right side is evaluated first, so a beginEdit() that throws adds no empty
                // entry to the map.
                held[number] = database->beginEdit(idOf(number), false);
                answer = "held";
            }
            else if (command == "release") {
                int32_t number = 0;
                in >> number;
                // Destroying the entry lets its lock go. A number that is not held is answered
                // "ok" as well.
                held.erase(number);
                answer = "ok";
            }
            else if (command == "save" || command == "rename") {
                int32_t number = 0;
                std::string name;
                in >> number >> name;
                // "rename" takes the lock itself and then runs through the same code as "save",
                // which expects an earlier "hold".
                if (command == "rename")
                    held[number] = database->beginEdit(idOf(number), false);
                auto found = held.find(number);
                if (found == held.end()) {
                    answer = "error not held";
                }
                else {
                    // Taken out of the map before saving, so the slab is no longer held whether
                    // save() succeeds, changes nothing or throws. A second "save" without a new
                    // "hold" answers "error not held".
                    SlabFileEntry entry = std::move(found->second);
                    held.erase(found);
                    entry.content.slab.name = name;
                    entry.changeFlags |= SlabChange::kName;
                    answer = database->save(std::move(entry)) ? "saved" : "unchanged";
                }
            }
            else if (command == "delete") {
                int32_t number = 0;
                in >> number;
                answer = database->deleteSlabs({ idOf(number) }) ? "deleted" : "refused";
            }
            else if (command == "status") {
                int32_t number = 0;
                in >> number;
                const SlabFolderStatus status = database->readSlabStatus(idOf(number));
                // The counts are used only when the status was really read; every other kind
                // answers "none".
                answer = status.kind == SlabFolderStatus::Kind::Read
                    ? "status " + std::to_string(status.counts.available) + " " + std::to_string(status.counts.reserved)
                        + " " + std::to_string(status.counts.sold)
                    : "none";
            }
            else if (command == "add-field") {
                std::string name;
                in >> name;
                SlabFieldsFile fields = database->beginEditFields();
                std::vector<SlabField> list = fields.fields();
                SlabField field;
                field.name = name;
                // Marks the field as new, so that setFields() has to give it an id. A refusal is
                // answered as "no id", and nothing is saved.
                field.fieldId = kNewFieldId;
                field.type = Tqn::PropertyType::Text;
                list.push_back(field);
                if (!fields.setFields(std::move(list)))
                    answer = "error no id";
                else {
                    database->saveFields(std::move(fields));
                    answer = "saved";
                }
            }
            else {
                answer = "unknown " + command;
            }
        }
        catch (const SlabDatabase::Error& e) {
            answer = errorAnswer(e);
        }
        // std::endl also flushes. Into a pipe the answer would otherwise stay in the buffer while
        // the other side waits for it.
        std::cout << answer << std::endl;
    }
    // The held edits are dropped before the database they came from.
    held.clear();
    database.reset();
    return 0;
}
