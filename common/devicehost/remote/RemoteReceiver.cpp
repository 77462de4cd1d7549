#include "devicehost/remote/RemoteReceiver.h"

#include "devicehost/encoder/EncFrames.h"
#include "devicehost/encoder/EncoderLink.h"

namespace Tqn::Host {

std::optional<RemoteReport> decodeRemoteFrame(const Enc::Frame& frame)
{
    const std::optional<std::size_t> length = Enc::payloadLength(frame.type);
    if (!length || frame.length != *length)
        return std::nullopt;
    RemoteReport r;
    if (frame.type == uint8_t(Enc::FrameType::RemoteButton)) {
        const int32_t button = frame.payload[0];
        if (button < 1 || button > kRemoteButtonCount)
            return std::nullopt;
        r.kind = RemoteReport::Kind::Button;
        r.button = button;
        r.longPress = frame.payload[1] != 0;
        return r;
    }
    if (frame.type == uint8_t(Enc::FrameType::RemoteLed)) {
        r.kind = RemoteReport::Kind::Led;
        r.ledOn = frame.payload[0] != 0;
        return r;
    }
    return std::nullopt;
}

void RemoteReceiver::setHandlers(Handlers handlers)
{
    std::lock_guard lock(m_mutex);
    m_handlers = std::move(handlers);
}

void RemoteReceiver::report(const RemoteReport& r)
{
    Handlers handlers;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
    }
    if (r.kind == RemoteReport::Kind::Button && handlers.button)
        handlers.button(r.button, r.longPress);
    else if (r.kind == RemoteReport::Kind::Led && handlers.led)
        handlers.led(r.ledOn);
}

ArmRemoteReceiver::ArmRemoteReceiver(Enc::EncoderLink& link)
    : m_link(link)
{
}

bool ArmRemoteReceiver::setProgramButton(bool pressed)
{
    const uint8_t value = pressed ? 1 : 0;
    return m_link.sendCommand(Enc::FrameType::RemoteProgram, &value, 1);
}

void ArmRemoteReceiver::onFrame(const Enc::Frame& frame)
{
    if (const std::optional<RemoteReport> r = decodeRemoteFrame(frame))
        report(*r);
}

} // namespace Tqn::Host
