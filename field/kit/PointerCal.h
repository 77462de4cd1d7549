#pragma once
// The touch screen's pointer calibration file: seven decimal integers separated by white
// space, six coefficients and a divisor. A divisor of 0 marks the file as unusable, and the
// check at start-up removes such a file, but only such a file: the path comes from the
// environment and may name anything.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>

namespace Kit {

namespace PointerCal {

// Larger files are not calibration files and are never read in full.
inline constexpr qint64 kMaxFileBytes = 4096;

// Exactly seven integers (an optional sign and decimal digits, each within 32 bits) separated
// by white space; anything else gives no value.
std::optional<std::array<int32_t, 7>> parse(const QByteArray& bytes);

enum class CheckResult {
    Missing, // nothing to open
    Kept, // seven integers, divisor not 0
    Deleted, // seven integers, divisor 0: removed
    NotRegularFile, // a symbolic link, a folder, a device...: left alone
    NotCalibration, // not seven integers, or too large: left alone
    DeleteFailed, // should have gone, but removing it failed
};

// The file the check looks at: "POINTERCAL_FILE", or "/etc/pointercal" when that is empty.
QString path();
[[nodiscard]] CheckResult checkFile(const QString& path);

} // namespace PointerCal

} // namespace Kit
