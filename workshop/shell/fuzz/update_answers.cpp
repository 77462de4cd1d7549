// The update server's answers and the installer link: any bytes give a decision, a contact
// list or the structure error, and a file name that stays inside the download folder.
#include "workshop/shell/UpdateCheck.h"

#include <QtCore/QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const Workshop::UpdateDecision decision
            = Workshop::readUpdateAnswer(bytes, QStringLiteral("4.0.2-1 (2021-07-06)"));
        if (decision.verdict == Workshop::UpdateVerdict::UpToDate && !decision.href.isEmpty())
            std::abort();
    }
    catch (const Json::StructureError&) {
    }
    try {
        static_cast<void>(Workshop::readContactAnswer(bytes));
    }
    catch (const Json::StructureError&) {
    }
    const QString name = Workshop::installerFileName(QUrl::fromEncoded(bytes));
    if (name.isEmpty() || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        std::abort();
    return 0;
}
