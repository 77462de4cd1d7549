// A configuration file from a disk on arbitrary bytes: it reads or is refused, never crashes or
// leaks, and storing its embedded parts writes only plain files inside the store folders of the
// device, whatever names the bytes carry.

#include <cstdint>
#include <cstdlib>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <memory>

#include "core/ProcessState.h"
#include "projects/InfoConfigParts.h"
#include "report/InfoConfig.h"

namespace {

// One device for the whole run; each input starts from its empty settings folder.
struct Device {
    QTemporaryDir root;
    QString settings;
    QString projects;
    Device()
    {
        if (!root.isValid())
            std::abort();
        settings = root.filePath(QStringLiteral("device/settings"));
        projects = root.filePath(QStringLiteral("device/projects"));
        FieldCore::setDeviceBaseFolders({ [this] { return projects; }, [this] { return settings; } });
    }
    void reset() const
    {
        QDir(root.filePath(QStringLiteral("device"))).removeRecursively();
        QDir(root.path()).mkpath(settings);
        QDir(root.path()).mkpath(projects);
    }
    // Every file of the run lies in one of the store folders, directly.
    bool onlyStoreFolders() const
    {
        QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
            QDirIterator::Subdirectories);
        const QStringList folders = { QStringLiteral("attrDef"), QStringLiteral("pdfDef"), QStringLiteral("images"),
            QStringLiteral("config") };
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isDir())
                continue;
            if (QFileInfo(entry.absolutePath()).absolutePath() != QFileInfo(settings).absoluteFilePath()
                || !folders.contains(QFileInfo(entry.absolutePath()).fileName()))
                return false;
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Device device;
    device.reset();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<Tqn::InfoConfig> config(Tqn::InfoConfig::fromBytes(bytes));
    if (!config)
        return 0;
    (void)FieldProjects::storeInfoConfigParts(*config);
    config->removeObjects();
    QByteArray stripped;
    if (!config->toBytes(stripped))
        __builtin_trap();
    const std::unique_ptr<Tqn::InfoConfig> again(Tqn::InfoConfig::fromBytes(stripped));
    if (!again || again->projectTemplate() || again->logo())
        __builtin_trap();
    if (!device.onlyStoreFolders())
        __builtin_trap();
    return 0;
}
