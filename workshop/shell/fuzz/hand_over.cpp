// What a later start sends to the running instance, and the command line it reads first.
#include "workshop/shell/SingleInstance.h"
#include "workshop/shell/Startup.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Workshop::SingleInstance::Frame frame = Workshop::SingleInstance::decodeFrame(bytes);
    if (frame.status == Workshop::SingleInstance::FrameStatus::Complete) {
        if (frame.consumed > bytes.size())
            std::abort();
        // What was read, written again, reads back the same.
        const Workshop::SingleInstance::Frame again
            = Workshop::SingleInstance::decodeFrame(Workshop::SingleInstance::encodeFrame(frame.message));
        if (again.status != Workshop::SingleInstance::FrameStatus::Complete || again.message != frame.message)
            std::abort();
    }
    const std::string_view argument(reinterpret_cast<const char*>(data), size);
    static_cast<void>(Workshop::parseLogLevelArgument(argument));
    // The limit is on the argument's bytes; bytes that are not UTF-8 become one
    // replacement character each, so the name never has more code units than that.
    if (const auto name = Workshop::parseDemoNameArgument(argument); name && name->size() > Workshop::kMaxDemoNameBytes)
        std::abort();
    return 0;
}
