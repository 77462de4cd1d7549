#pragma once
// The device's answer to discovery on the network: a datagram whose first four bytes are the probe
// is answered with the four reply bytes, sent to the sender's address on the discovery port (not
// to the sender's port). The workshop's import sends the probe; the device manager's responder
// answers it. Both take the values from here.

#include <array>
#include <cstdint>

namespace Tqn::Discovery {

inline constexpr uint16_t kPort = 47532;
inline constexpr std::array<char, 4> kProbe { 'T', 'q', 'D', '?' };
inline constexpr std::array<char, 4> kReply { 'T', 'q', 'D', '!' };

} // namespace Tqn::Discovery
