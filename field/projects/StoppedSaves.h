#pragma once
// What saves that stopped before their rename (power gone, the program killed) left in the
// device's project folders, where the file under its own name is missing: at start a whole one
// is put in place, so that its project and file are listed again; one that broke off is moved,
// under its name, to a folder of its own outside the project folders, where nothing removes it.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace FieldProjects {

struct StoppedSavesFound {
    // "<project>/<file>" of each file put back.
    QStringList restored;
    // The same of each incomplete one, and the folder they were moved into.
    QStringList keptAside;
    QString asideFolder;
    // What could not be done, one line each; the temporaries stay where they are.
    QStringList failures;

    bool empty() const { return restored.isEmpty() && keptAside.isEmpty() && failures.isEmpty(); }
};

// The folder below the project folder that incomplete saves are kept in.
QString stoppedSavesFolder(const QString& projectDir);

// Looks through every project folder under "new" and "inTransfer" of projectDir. A measurement or
// a door job is whole when it reads; another file when its save had written every byte. log gets
// each step (message, path), as the start-up's clean-up gives its own.
using StoppedSaveLog = std::function<void(const QString& message, const QString& path)>;
StoppedSavesFound recoverStoppedSaves(const QString& projectDir, const StoppedSaveLog& log = {});

// What the templater is told at start; empty when nothing was found.
QString stoppedSavesNotice(const StoppedSavesFound& found);

} // namespace FieldProjects
