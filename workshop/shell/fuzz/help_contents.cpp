// The manual's table of contents: any bytes give a consistent tree or none, never a crash.
#include "workshop/shell/HelpModels.h"

#include <cstdint>
#include <cstdlib>

namespace {

void walk(const Workshop::HelpContentsItemModel& model, const QModelIndex& parent)
{
    const int rows = model.rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        if (!index.isValid() || model.parent(index) != parent)
            std::abort();
        walk(model, index);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Workshop::HelpContentsItemModel model(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!model.isValid() && !model.items().empty())
        std::abort();
    walk(model, QModelIndex());
    static_cast<void>(model.indexOfPage(QStringLiteral("index.html")));
    return 0;
}
