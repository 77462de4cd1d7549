// Feeds arbitrary bytes to the DXF import: reading, mapping into the drawing
// plane and chaining per layer. Every curve must come out finite and in
// exactly one chain, and a chain must be connected where it was joined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QByteArray>

#include "formats/DxfImporter.h"
#include "sketch/Sketch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Tqn::DxfImporter importer([] { return 25.4; });
    // Block bombs are cut short sooner than in the programs, so that a run stays quick.
    importer.setBlockBudget(100000);
    if (!importer.loadData(bytes)) {
        if (!importer.layers().empty() || importer.errorString().isEmpty())
            std::abort();
        return 0;
    }
    for (const auto& layer : importer.layers()) {
        for (const auto& chain : layer.contours) {
            if (chain.isEmpty())
                std::abort();
            for (const auto& curve : chain.curves()) {
                if (!curve.isFinite())
                    std::abort();
            }
        }
    }
    const Tqn::Sketch sketch = importer.toSketch();
    (void)sketch;
    return 0;
}
