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
    if (frame.type == uint8_t(Enc::FrameType::RemoteName)) {
        // The bytes come from a serial line: only printable ASCII up to the first zero, and
        // nothing but zeros after it, so a damaged frame never reaches a client as a name.
        std::size_t end = 0;
        while (end < frame.length && frame.payload[end] != 0) {
            if (frame.payload[end] < 0x20 || frame.payload[end] > 0x7E)
                return std::nullopt;
            ++end;
        }
        if (end == 0)
            return std::nullopt;
        for (std::size_t i = end; i < frame.length; ++i) {
            if (frame.payload[i] != 0)
                return std::nullopt;
        }
        r.kind = RemoteReport::Kind::Name;
        r.name = QString::fromLatin1(reinterpret_cast<const char*>(frame.payload.data()), qsizetype(end));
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
    else if (r.kind == RemoteReport::Kind::Name && handlers.name)
        handlers.name(r.name);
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
