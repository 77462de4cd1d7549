#pragma once
// The receiver of the arm's remote controls: it reports button presses (button 1 to 4, short or
// long), its programming LED and the name of the remote it paired with, and its programming
// button can be held from the host (request 1004). The receiver is an interface: the arm's board carries one whose
// reports come in the encoder stream; tests drive their own.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace Tqn::Enc {
class EncoderLink;
struct Frame;
} // namespace Tqn::Enc

namespace Tqn::Host {

inline constexpr int32_t kRemoteButtonCount = 4;

// One report of a receiver.
struct RemoteReport {
    enum class Kind { Button, Led, Name };
    Kind kind = Kind::Button;
    int32_t button = 0; // 1 to 4
    bool longPress = false;
    bool ledOn = false;
    QString name; // the paired remote's; never empty in a Name report
};

// A report from a frame of the arm's board; nullopt for another frame, a button outside 1 to 4,
// or a name that is empty, holds a byte outside printable ASCII or a byte after its end.
std::optional<RemoteReport> decodeRemoteFrame(const Enc::Frame& frame);

class RemoteReceiver {
public:
    struct Handlers {
        std::function<void(int32_t button, bool longPress)> button;
        std::function<void(bool on)> led;
        std::function<void(const QString& name)> name;
    };
    virtual ~RemoteReceiver() = default;
    // Holds (true) or releases the receiver's programming button; false without a receiver.
    virtual bool setProgramButton(bool pressed) = 0;

    void setHandlers(Handlers handlers);
    // Passes a report on to the handlers (any thread).
    void report(const RemoteReport& r);

private:
    std::mutex m_mutex;
    Handlers m_handlers;
};

// The receiver on the arm's board: its reports are frames of the encoder stream, its programming
// button a command frame to the board.
class ArmRemoteReceiver final : public RemoteReceiver {
public:
    explicit ArmRemoteReceiver(Enc::EncoderLink& link);
    bool setProgramButton(bool pressed) override;
    // Called with every frame the link reads (its reading hook).
    void onFrame(const Enc::Frame& frame);

private:
    Enc::EncoderLink& m_link;
};

} // namespace Tqn::Host
