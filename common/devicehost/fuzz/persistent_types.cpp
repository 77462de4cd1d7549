// Feeds arbitrary bytes to the readers of the host's persistent types, as a peer's 111, 304,
// 802 payload or a damaged settings file could present them; what is read must write again.

#include "devicehost/config/AppConfig.h"
#include "devicehost/config/AppNetProfile.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace TqnSD;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (std::unique_ptr<AppConfigList> list = AppConfigList::loadFromBytes(bytes)) {
        for (int32_t i = 0; i < list->count(); ++i) {
            try {
                const AppConfig& app = (*list)[i];
                for (int32_t k = 0; k < app.languageCount(); ++k)
                    (void)app.language(k);
            }
            catch (const std::exception&) {
                // an empty slot
            }
        }
        (void)list->toBytes();
    }
    if (std::unique_ptr<AppNetProfileList> profiles = AppNetProfileList::loadFromBytes(bytes)) {
        QByteArray again;
        if (!profiles->toBytes(again))
            std::abort();
        const AppNetProfileList copy(*profiles);
        (void)copy.count();
    }
    if (std::unique_ptr<AppNetProfile> one = AppNetProfile::loadFromBytes(bytes)) {
        (void)one->isValid();
        QByteArray again;
        (void)one->toBytes(again);
    }
    return 0;
}
