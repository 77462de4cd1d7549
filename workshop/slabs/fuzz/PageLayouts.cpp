// The stored label layouts come from the settings file, which anyone can edit: every byte
// string reads to a set of layouts (possibly empty), never a crash, and what reads is placed
// on its page and written again.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/slabs/QrCodePageLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SlabInventoryModule::QrCodePageLayoutMap layouts = SlabInventoryModule::readStoredQrCodePageLayouts(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const auto& [name, layout] : layouts)
        (void)SlabInventoryModule::qrStickerGeometry(layout);
    if (!layouts.empty())
        (void)SlabInventoryModule::storedQrCodePageLayouts(layouts);
    return 0;
}
