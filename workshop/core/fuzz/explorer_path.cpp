// Explorer path texts as users type them: a checked path never climbs out of its root.
#include "base/files/FileTypes.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <cstdint>
#include <cstdlib>

#include <QtCore/QStringList>

// Aborts when a rule is broken, which the fuzzer records as a crash; returning 0 means the input
// passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Invalid UTF-8 bytes become replacement characters, so any input yields a text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto kind :
        { Workshop::ExplorerPathKind::Root, Workshop::ExplorerPathKind::Project, Workshop::ExplorerPathKind::File }) {
        const QString checked = Workshop::checkExplorerPath(kind, text);
        // An empty result holds no path to test.
        if (checked.isEmpty())
            continue;
        // Whole parts are compared: "a..b" may pass, a part ".." may not.
        for (const QString& part : checked.split(QLatin1Char('/'))) {
            if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char(':')))
                std::abort();
        }
    }
    // These results are dropped; the calls only have to survive the text.
    static_cast<void>(Workshop::fileBaseName(text));
    static_cast<void>(Workshop::fileSuffix(text));
    static_cast<void>(Workshop::parentFolderPath(text));
    static_cast<void>(Workshop::pathMiddle(text));
    static_cast<void>(Workshop::toNativePath(text));
    static_cast<void>(Workshop::childFolderPath(text, text));
    if (Tqn::isValidFileName(text) && (text.contains(QLatin1Char('/')) || text == QLatin1String("..")))
        std::abort();
    static_cast<void>(Tqn::fileKindOfName(text));
    return 0;
}
