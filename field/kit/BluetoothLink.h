#pragma once

// The link to the phone application: the local adapter, a scan for reachable devices and the
// RFCOMM connection to one of the phone's services. The connect dialog runs scan and connect
// on pool threads and afterwards hands the connected socket to the read/write worker.
//
// On the connection every message travels as a 4-byte big-endian length and its bytes. The
// phone's messages are commands, so a length the phone application never sends (zero or above
// kMaxFrameBytes) ends the link instead of being resynchronised.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kit {

inline constexpr size_t kMaxFrameBytes = 64 * 1024;
inline constexpr size_t kFrameHeaderBytes = 4;

// The message with its length in front; empty for an empty or oversized message, which the
// link never carries.
std::string frameMessage(std::string_view message);

// Cuts a byte stream into messages. Bytes may arrive split anywhere.
class FrameReader {
public:
    // Hands every completed message to onFrame, in order. False once the stream is broken
    // (a zero or oversized length); everything after that is ignored.
    bool feed(const char* data, size_t size, const std::function<void(std::string&&)>& onFrame);
    bool broken() const { return m_broken; }
    // Bytes of an unfinished message held back.
    size_t pending() const { return m_buffer.size(); }

private:
    std::string m_buffer;
    bool m_broken = false;
};

// One opened local adapter and, after a successful connect, the connection to the phone.
// scan and connect block and may run on any single thread at a time.
class BluetoothLink {
public:
    virtual ~BluetoothLink();
    // The names (UTF-8) of the reachable devices; throws when the adapter cannot scan.
    virtual std::vector<std::string> scan() = 0;
    // True once the phone's service named serviceName on the device named deviceName is
    // connected; only a device of exactly that name is ever connected.
    virtual bool connect(const std::string& deviceName, const std::string& serviceName) = 0;
    // The connected socket, handed over to the caller; -1 without a connection.
    virtual int takeSocket() = 0;
    // The name of the connected device, empty without a connection.
    virtual std::string connectedDevice() const = 0;
};

// Opens the local adapter; throws std::runtime_error when there is no usable one.
using BluetoothLinkOpener = std::function<std::unique_ptr<BluetoothLink>()>;

// BlueZ: HCI inquiry for the scan, the service found by its name over SDP, RFCOMM to it.
std::unique_ptr<BluetoothLink> openBlueZLink();

} // namespace Kit
