#pragma once

// What passes between the device and its two Bluetooth partners: the smart pen's display
// messages and the phone application's service names and remote-control codes.

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ulv {
class Vec3;
}

namespace Kit {

enum BluetoothService : int {
    kSurveyService = 1,
    kFileTransferService = 2,
    kRemoteControlService = 3,
};

// The name of the phone's service; empty for an unknown id. The phone announces it untranslated,
// so the service is looked up with translated false.
QString bluetoothServiceName(int serviceId, bool translated = true);

inline constexpr int kRemoteCodeCount = 7;

struct RemoteCode {
    int button = 0;
    bool longPress = false;
};

// The button of a code 0-6; the code is also the index of that button's description.
RemoteCode remoteCode(int code);

// The valid codes of a message from the phone, in order: the text is trimmed and split at
// every blank, and each token that is not a decimal number 0-6 is skipped on its own.
std::vector<int> remoteControlCodes(QByteArrayView message);

inline constexpr size_t kPenUpsideDownBytes = 2;
inline constexpr size_t kPenCoordinateBytes = 14;

std::array<uint8_t, kPenUpsideDownBytes> penUpsideDownMessage(bool upsideDown);

// x, y and z in mm scaled for the pen's display in the given unit (0 millimetres, else
// inches): one decimal for mm and two for inches, one fewer when the largest coordinate does
// not fit. None for a point that has no such form (not finite, beyond 32 bits): the pen
// would show garbage.
std::optional<std::array<uint8_t, kPenCoordinateBytes>> penCoordinateMessage(const Ulv::Vec3& point, int unitIndex);

// A pen message read back, as the pen's firmware reads it.
struct PenMessage {
    bool coordinates = false;
    bool upsideDown = false;
    uint8_t decimals = 0;
    std::array<int32_t, 3> values {};
};
// The one message at the start of the bytes and its length; none when they hold no whole one.
std::optional<std::pair<PenMessage, size_t>> readPenMessage(const uint8_t* data, size_t size);

} // namespace Kit
