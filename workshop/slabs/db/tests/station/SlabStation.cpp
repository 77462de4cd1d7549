// One workstation of the shared-folder tests: commands on stdin, one answer line each on stdout.
// "kill-after <step>" makes the process kill itself with SIGKILL when an allocation passes that
// step, which is how the tests stop a workstation at a known point of the protocol.
//
//   open <folder> <extension>          -> ok
//   kill-after <step>                  -> ok
//   allocate <count> <tag>             -> ok <first> <last>   (or failed <text>)
//   scan <rounds>                      -> ok <files seen>     (or partial <name>)
//   edit <path>                        -> opened | busy | missing | failed   (the lock is held)
//   release <path>                     -> ok
//   save <path> <tag>                  -> saved | failed    (the file must be held by edit)
//   guid <folder>                      -> guid <32 hex digits> | failed <text>

#include "workshop/slabs/db/SequentialIdDir.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/station/StationContent.h"

#include <QtCore/QFile>

#include <csignal>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace SlabInventoryModule;

int main()
{
    std::unique_ptr<SequentialIdDir> dir;
    std::string killStep;
    std::map<std::string, LockedFile> held;
    const auto killAt = [&killStep](std::string_view step) {
        if (!killStep.empty() && step == killStep)
            std::raise(SIGKILL);
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string answer;
        if (command == "open") {
            std::string folder, extension;
            in >> folder >> extension;
            dir = std::make_unique<SequentialIdDir>(
                QDir(QString::fromStdString(folder)), QString::fromStdString(extension));
            dir->setStepObserver(killAt);
            answer = "ok";
        }
        else if (command == "kill-after") {
            in >> killStep;
            answer = "ok";
        }
        else if (command == "allocate" && dir) {
            int count = 0;
            std::string tag;
            in >> count >> tag;
            int32_t first = 0, last = 0;
            answer.clear();
            for (int i = 0; i < count; ++i) {
                auto allocation = dir->allocate(SlabStationContent::make(tag, i));
                if (!allocation) {
                    answer = "failed " + allocation.message().toStdString();
                    break;
                }
                allocation->keep();
                last = allocation->number();
                first = i == 0 ? last : first;
            }
            if (answer.empty())
                answer = "ok " + std::to_string(first) + " " + std::to_string(last);
        }
        else if (command == "scan" && dir) {
            int rounds = 0;
            in >> rounds;
            answer = SlabStationContent::scan(*dir, rounds);
        }
        else if (command == "edit") {
            std::string path;
            in >> path;
            LockedFile file;
            switch (openForEdit(QString::fromStdString(path), file)) {
            case OpenOutcome::Opened:
                answer = "opened";
                held[path] = std::move(file);
                break;
            case OpenOutcome::Busy:
                answer = "busy";
                break;
            case OpenOutcome::Missing:
                answer = "missing";
                break;
            case OpenOutcome::Failed:
                answer = "failed";
                break;
            case OpenOutcome::ReadOnly:
                answer = "read-only";
                break;
            }
        }
        else if (command == "save") {
            std::string path, tag;
            in >> path >> tag;
            auto found = held.find(path);
            answer = found != held.end() && replaceUnderLock(found->second, SlabStationContent::make(tag, 0), killAt)
                ? "saved"
                : "failed";
        }
        else if (command == "guid") {
            std::string folder;
            in >> folder;
            const auto guid = ensureFolderGuid(QString::fromStdString(folder));
            answer = guid ? "guid " + QByteArray(reinterpret_cast<const char*>(guid->data()), 16).toHex().toStdString()
                          : "failed " + guid.message().toStdString();
        }
        else if (command == "release") {
            std::string path;
            in >> path;
            held.erase(path);
            answer = "ok";
        }
        else {
            answer = "unknown " + command;
        }
        std::cout << answer << std::endl;
    }
    return 0;
}
