// A second workstation for the shared-library tests: one process on a shared library folder,
// driven by one command per line on stdin, answering one line per command on stdout.
//   open <local folder> <library folder> <poll ms, 0 for the automatic watcher>
//   current                 "db <materials>" or "none"
//   begin                   the begin-edit result code
//   add <name>              adds a material to the edited copy: "added" or "failed"
//   save [<step>]           the save result code; with a step, SIGKILL right after that step
//   revert                  "reverted"
//   modified                "yes" when the library is modified in the edit, else "no"
//   wait <ms>               "modified", "disconnected" or "timeout"
//   quit

#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/SharedDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <csignal>
#include <iostream>
#include <memory>
#include <string>

namespace {

class Callback : public LibraryModule::SharedDatabase::Callback {
public:
    std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool) override
    {
        return std::make_shared<LibraryModule::LibraryDatabase>(path, 0);
    }
    bool needsUpgrade(const QString& path) override
    {
        const int version = Tqn::PropertyDatabase::fileVersion(path);
        return version >= 0 && version < LibraryModule::LibraryDatabase::kFormatVersion;
    }
};

void answer(const QString& text)
{
    std::cout << text.toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<LibraryModule::SharedDatabase> shared;
    LibraryModule::EditableDatabase editable;
    QString event;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString& command = words[0];
        if (command == QStringLiteral("open") && words.size() == 4) {
            shared = std::make_unique<LibraryModule::SharedDatabase>(words[1], words[2], std::make_unique<Callback>());
            const int poll = words[3].toInt();
            if (poll > 0)
                shared->setWatchOptions(
                    ExplorerModule::MonitorDirectoryChanges::Backend::Polling, std::chrono::milliseconds(poll));
            QObject::connect(shared.get(), &LibraryModule::SharedDatabase::remoteModified,
                [&event] { event = QStringLiteral("modified"); });
            QObject::connect(shared.get(), &LibraryModule::SharedDatabase::remoteDisconnected,
                [&event] { event = QStringLiteral("disconnected"); });
            answer(QStringLiteral("opened"));
        }
        else if (command == QStringLiteral("current") && shared) {
            auto db = std::dynamic_pointer_cast<LibraryModule::LibraryDatabase>(shared->currentDatabase());
            answer(db ? QStringLiteral("db %1").arg(db->materials().countRecords({})) : QStringLiteral("none"));
        }
        else if (command == QStringLiteral("begin") && shared) {
            answer(QString::number(static_cast<int>(shared->beginEdit(editable).result)));
        }
        else if (command == QStringLiteral("add") && words.size() == 2 && editable.isEditing()) {
            auto& db = static_cast<LibraryModule::LibraryDatabase&>(*editable.database());
            Tqn::RecordValues values;
            values.insert(QStringLiteral("_1"), words[1]);
            answer(db.materials().insertItem(values).item == 0 ? QStringLiteral("failed") : QStringLiteral("added"));
        }
        else if (command == QStringLiteral("save")) {
            if (words.size() == 2) {
                const int killAt = words[1].toInt();
                editable.setStepHook([killAt](int step) {
                    if (step == killAt)
                        std::raise(SIGKILL);
                });
            }
            answer(QString::number(static_cast<int>(editable.save())));
        }
        else if (command == QStringLiteral("revert")) {
            editable.revert();
            answer(QStringLiteral("reverted"));
        }
        else if (command == QStringLiteral("modified")) {
            answer(editable.isModified() ? QStringLiteral("yes") : QStringLiteral("no"));
        }
        else if (command == QStringLiteral("wait") && words.size() == 2) {
            QElapsedTimer timer;
            timer.start();
            while (event.isEmpty() && timer.elapsed() < words[1].toInt())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            answer(event.isEmpty() ? QStringLiteral("timeout") : event);
            event.clear();
        }
        else if (command == QStringLiteral("quit")) {
            answer(QStringLiteral("bye"));
            return 0;
        }
        else {
            answer(QStringLiteral("error"));
        }
    }
    return 0;
}
