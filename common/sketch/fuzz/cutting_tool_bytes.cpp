// The byte forms of cutting tools and profile styles are read from library cells that other
// workstations wrote. The first byte picks the form; with its low bit set the rest is taken
// as XML text and archived first, so that the readers see well-formed archives with any
// content. Every input reads (or gives the default) without crashing; what was read writes
// and reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/xml/XmlArchive.h"
#include "sketch/CuttingTool.h"
#include "sketch/ProfileStyle.h"

namespace {

QByteArray inputBytes(const uint8_t* data, size_t size)
{
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) == 0)
        return QByteArray::fromStdString(rest);
    return QByteArray::fromStdString(Tqn::XmlArchive::save(rest));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = inputBytes(data, size);
    if ((data[0] & 2) == 0) {
        const Tqn::CuttingTool tool = Tqn::cuttingToolFromBytes(bytes);
        if (tool.kind() != Tqn::CuttingTool::Kind::None
            && !Tqn::sameTool(Tqn::cuttingToolFromBytes(Tqn::cuttingToolToBytes(tool)), tool))
            std::abort();
    }
    else {
        const Tqn::ProfileStyle style = Tqn::profileStyleFromBytes(bytes);
        if (!(Tqn::profileStyleFromBytes(Tqn::profileStyleToBytes(style)) == style))
            std::abort();
    }
    return 0;
}
