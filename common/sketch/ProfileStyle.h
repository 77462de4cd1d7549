#pragma once
// The line with which a profile's edges are drawn: a width and a dash pattern in units of
// that width (empty for a solid line). The library stores it as bytes of an archived XML
// document, root "profileStyle" with the children "lineWidth" and "dashPattern".

#include <cstdint>
#include <vector>

#include <QtCore/QByteArray>

namespace Tqn {

struct ProfileStyle {
    static constexpr int32_t kDefaultLineWidth = 3;
    // What a stored width may be; the style dialog offers 1 to 9.
    static constexpr int32_t kMaxLineWidth = 1000;

    int32_t lineWidth = kDefaultLineWidth;
    std::vector<double> dashPattern;

    // Equal widths and dash entries that differ by less than 1e-12.
    bool operator==(const ProfileStyle& other) const;
};

QByteArray profileStyleToBytes(const ProfileStyle& style);
// Empty or unreadable bytes, a width outside 1 to kMaxLineWidth and a dash entry that is
// not a finite positive number give the default style; nothing is thrown.
ProfileStyle profileStyleFromBytes(const QByteArray& bytes);

} // namespace Tqn
