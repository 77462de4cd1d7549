// A project file from a USB disk on arbitrary bytes, imported into a temporary device: it reads
// or is refused, never crashes or leaks, and nothing lands outside the device's "new" folder.

#include <cstdint>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "core/ProcessState.h"
#include "projects/ProjectOperations.h"

namespace {

class Answers : public FieldProjects::OperationDialogs {
public:
    int box(Kind, const QString&, const QString&, const QStringList&) override { return 0; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryDir root;
    if (!root.isValid())
        return 0;
    const QString projects = root.filePath(QStringLiteral("projects"));
    const QString usb = root.filePath(QStringLiteral("usb"));
    QDir().mkpath(projects);
    QDir().mkpath(usb);
    FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [projects] { return projects; } });
    QFile file(usb + QStringLiteral("/Job.tqnp"));
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    Answers answers;
    FieldProjects::ProjectOperations operations(answers);
    operations.import({ QFileInfo(file.fileName()) }, {});
    // Whatever was imported lies in the project's folder under "new".
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(usb) && !path.startsWith(projects + QStringLiteral("/new/Job/")))
            __builtin_trap();
    }
    FieldCore::resetProcessState();
    return 0;
}
