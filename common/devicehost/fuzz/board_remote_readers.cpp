// The readers of the extension board's answers and of the remote-control receiver's reports:
// arbitrary bytes as a damaged serial line could deliver them. A report is always a button 1 to 4,
// an LED state or a name of 1 to 12 characters; a board answer is its last byte.

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/remote/RemoteReceiver.h"
#include "devicehost/sound/ExtensionBoard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace Tqn::Enc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Tqn::Host::BoardAnswer> answer
        = Tqn::Host::readBoardAnswer(std::span<const uint8_t>(data, size));
    if (answer.has_value() != (size > 0) || (answer && answer->success != (data[size - 1] < 64)))
        std::abort();
    FrameParser parser;
    parser.feed(data, size, [](const Frame& frame) {
        const std::optional<Tqn::Host::RemoteReport> r = Tqn::Host::decodeRemoteFrame(frame);
        if (!r)
            return;
        if (r->kind == Tqn::Host::RemoteReport::Kind::Button && (r->button < 1 || r->button > 4))
            std::abort();
        if (r->kind == Tqn::Host::RemoteReport::Kind::Name
            && (r->name.isEmpty() || r->name.size() > qsizetype(kRemoteNameLength)))
            std::abort();
        if (frame.type != uint8_t(FrameType::RemoteButton) && frame.type != uint8_t(FrameType::RemoteLed)
            && frame.type != uint8_t(FrameType::RemoteName))
            std::abort();
    });
    return 0;
}
