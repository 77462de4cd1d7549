#include "kit/BluetoothMessages.h"

#include "base/geometry/Geometry.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Kit {

QString bluetoothServiceName(int serviceId, bool translated)
{
    const char* name = nullptr;
    switch (serviceId) {
    case kSurveyService:
        name = QT_TRANSLATE_NOOP("BluetoothService", "Tracelon Survey");
        break;
    case kFileTransferService:
        name = QT_TRANSLATE_NOOP("BluetoothService", "Tracelon File Transfer");
        break;
    case kRemoteControlService:
        name = QT_TRANSLATE_NOOP("BluetoothService", "Tracelon Remote Control");
        break;
    default:
        return {};
    }
    return translated ? QCoreApplication::translate("BluetoothService", name) : QString::fromLatin1(name);
}

RemoteCode remoteCode(int code)
{
    static constexpr std::array<RemoteCode, kRemoteCodeCount> kCodes { { { 1, false }, { 1, true }, { 2, false },
        { 3, false }, { 3, true }, { 4, false }, { 4, true } } };
    return code >= 0 && code < kRemoteCodeCount ? kCodes[size_t(code)] : RemoteCode {};
}

std::vector<int> remoteControlCodes(QByteArrayView message)
{
    const QByteArrayView text = message.trimmed();
    std::vector<int> codes;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(' ', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView token = text.sliced(start, end - start);
        int code = -1;
        const auto [rest, failure] = std::from_chars(token.data(), token.data() + token.size(), code);
        if (!token.isEmpty() && failure == std::errc() && rest == token.data() + token.size() && code >= 0
            && code < kRemoteCodeCount)
            codes.push_back(code);
        start = end + 1;
    }
    return codes;
}

std::array<uint8_t, kPenUpsideDownBytes> penUpsideDownMessage(bool upsideDown)
{
    return { 0x01, uint8_t(upsideDown ? 0x01 : 0x00) };
}

std::optional<std::array<uint8_t, kPenCoordinateBytes>> penCoordinateMessage(const Ulv::Vec3& point, int unitIndex)
{
    const std::array<double, 3> mm { point.x, point.y, point.z };
    if (!std::all_of(mm.begin(), mm.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    // The signed maximum decides, as the pen's firmware expects.
    const double largest = std::max({ mm[0], mm[1], mm[2] });
    int decimals = 0;
    double scale = 1.0;
    if (unitIndex == 0) {
        decimals = largest > 10000.0 ? 0 : 1;
        scale = std::pow(10.0, decimals);
    }
    else {
        decimals = largest > 2540.0 ? 1 : 2;
        scale = std::pow(10.0, decimals) / 2.54;
    }
    std::array<uint8_t, kPenCoordinateBytes> message {};
    message[0] = 0x00;
    message[1] = uint8_t(decimals);
    for (size_t i = 0; i < 3; ++i) {
        const double scaled = Tqn::roundToStep(mm[i] * scale, 1.0);
        if (!(scaled >= double(std::numeric_limits<int32_t>::min())
                && scaled <= double(std::numeric_limits<int32_t>::max())))
            return std::nullopt;
        const auto value = uint32_t(int32_t(scaled));
        for (size_t b = 0; b < 4; ++b)
            message[2 + 4 * i + b] = uint8_t(value >> (8 * b));
    }
    return message;
}

std::optional<std::pair<PenMessage, size_t>> readPenMessage(const uint8_t* data, size_t size)
{
    if (size == 0)
        return std::nullopt;
    PenMessage message;
    if (data[0] == 0x01) {
        if (size < kPenUpsideDownBytes || data[1] > 1)
            return std::nullopt;
        message.upsideDown = data[1] == 0x01;
        return std::pair { message, kPenUpsideDownBytes };
    }
    if (data[0] != 0x00 || size < kPenCoordinateBytes)
        return std::nullopt;
    message.coordinates = true;
    message.decimals = data[1];
    for (size_t i = 0; i < 3; ++i) {
        uint32_t value = 0;
        for (size_t b = 0; b < 4; ++b)
            value |= uint32_t(data[2 + 4 * i + b]) << (8 * b);
        message.values[i] = int32_t(value);
    }
    return std::pair { message, kPenCoordinateBytes };
}

} // namespace Kit
