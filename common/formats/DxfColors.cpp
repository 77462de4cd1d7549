/*
 * Converts between RGB colours and palette indices and cleans layer names for DXF output. The
 * three colour functions read one constant table, in which the position of an entry is its colour
 * index. Two go from index to colour and differ in how they treat index 7 and bad input; the third
 * searches the table for the closest entry. The name function stands apart from the table. Nothing
 * here keeps state, so calls can come in any order.
 */
#include "formats/DxfColors.h"

#include <array>

namespace Tqn {

namespace {

// Reordering or inserting entries would change the colour of every index after them. The top byte
// of each entry stays zero, which lets callers add an alpha by OR and use -1 as a distinct failure
// value. Some colours occur twice, such as red at 1 and 10.
constexpr std::array<uint32_t, 256> kPalette = {
    0x000000,
    0xFF0000,
    0xFFFF00,
    0x00FF00,
    0x00FFFF,
    0x0000FF,
    0xFF00FF,
    0xFFFFFF,
    0x808080,
    0xC0C0C0,
    0xFF0000,
    0xFF7F7F,
    0xA50000,
    0xA55252,
    0x7F0000,
    0x7F3F3F,
    0x4C0000,
    0x4C2626,
    0x260000,
    0x261313,
    0xFF3F00,
    0xFF9F7F,
    0xA52900,
    0xA56752,
    0x7F1F00,
    0x7F4F3F,
    0x4C1300,
    0x4C2F26,
    0x260900,
    0x261713,
    0xFF7F00,
    0xFFBF7F,
    0xA55200,
    0xA57C52,
    0x7F3F00,
    0x7F5F3F,
    0x4C2600,
    0x4C3926,
    0x261300,
    0x261C13,
    0xFFBF00,
    0xFFDF7F,
    0xA57C00,
    0xA59152,
    0x7F5F00,
    0x7F6F3F,
    0x4C3900,
    0x4C4226,
    0x261C00,
    0x262113,
    0xFFFF00,
    0xFFFF7F,
    0xA5A500,
    0xA5A552,
    0x7F7F00,
    0x7F7F3F,
    0x4C4C00,
    0x4C4C26,
    0x262600,
    0x262613,
    0xBFFF00,
    0xDFFF7F,
    0x7CA500,
    0x91A552,
    0x5F7F00,
    0x6F7F3F,
    0x394C00,
    0x424C26,
    0x1C2600,
    0x212613,
    0x7FFF00,
    0xBFFF7F,
    0x52A500,
    0x7CA552,
    0x3F7F00,
    0x5F7F3F,
    0x264C00,
    0x394C26,
    0x132600,
    0x1C2613,
    0x3FFF00,
    0x9FFF7F,
    0x29A500,
    0x67A552,
    0x1F7F00,
    0x4F7F3F,
    0x134C00,
    0x2F4C26,
    0x092600,
    0x172613,
    0x00FF00,
    0x7FFF7F,
    0x00A500,
    0x52A552,
    0x007F00,
    0x3F7F3F,
    0x004C00,
    0x264C26,
    0x002600,
    0x132613,
    0x00FF3F,
    0x7FFF9F,
    0x00A529,
    0x52A567,
    0x007F1F,
    0x3F7F4F,
    0x004C13,
    0x264C2F,
    0x002609,
    0x135817,
    0x00FF7F,
    0x7FFFBF,
    0x00A552,
    0x52A57C,
    0x007F3F,
    0x3F7F5F,
    0x004C26,
    0x264C39,
    0x002613,
    0x13581C,
    0x00FFBF,
    0x7FFFDF,
    0x00A57C,
    0x52A591,
    0x007F5F,
    0x3F7F6F,
    0x004C39,
    0x264C42,
    0x00261C,
    0x135858,
    0x00FFFF,
    0x7FFFFF,
    0x00A5A5,
    0x52A5A5,
    0x007F7F,
    0x3F7F7F,
    0x004C4C,
    0x264C4C,
    0x002626,
    0x135858,
    0x00BFFF,
    0x7FDFFF,
    0x007CA5,
    0x5291A5,
    0x005F7F,
    0x3F6F7F,
    0x00394C,
    0x26427E,
    0x001C26,
    0x135858,
    0x007FFF,
    0x7FBFFF,
    0x0052A5,
    0x527CA5,
    0x003F7F,
    0x3F5F7F,
    0x00264C,
    0x26397E,
    0x001326,
    0x131C58,
    0x003FFF,
    0x7F9FFF,
    0x0029A5,
    0x5267A5,
    0x001F7F,
    0x3F4F7F,
    0x00134C,
    0x262F7E,
    0x000926,
    0x131758,
    0x0000FF,
    0x7F7FFF,
    0x0000A5,
    0x5252A5,
    0x00007F,
    0x3F3F7F,
    0x00004C,
    0x26267E,
    0x000026,
    0x131358,
    0x3F00FF,
    0x9F7FFF,
    0x2900A5,
    0x6752A5,
    0x1F007F,
    0x4F3F7F,
    0x13004C,
    0x2F267E,
    0x090026,
    0x171358,
    0x7F00FF,
    0xBF7FFF,
    0x5200A5,
    0x7C52A5,
    0x3F007F,
    0x5F3F7F,
    0x26004C,
    0x39267E,
    0x130026,
    0x1C1358,
    0xBF00FF,
    0xDF7FFF,
    0x7C00A5,
    0x9152A5,
    0x5F007F,
    0x6F3F7F,
    0x39004C,
    0x42264C,
    0x1C0026,
    0x581358,
    0xFF00FF,
    0xFF7FFF,
    0xA500A5,
    0xA552A5,
    0x7F007F,
    0x7F3F7F,
    0x4C004C,
    0x4C264C,
    0x260026,
    0x581358,
    0xFF00BF,
    0xFF7FDF,
    0xA5007C,
    0xA55291,
    0x7F005F,
    0x7F3F6F,
    0x4C0039,
    0x4C2642,
    0x26001C,
    0x581358,
    0xFF007F,
    0xFF7FBF,
    0xA50052,
    0xA5527C,
    0x7F003F,
    0x7F3F5F,
    0x4C0026,
    0x4C2639,
    0x260013,
    0x58131C,
    0xFF003F,
    0xFF7F9F,
    0xA50029,
    0xA55267,
    0x7F001F,
    0x7F3F4F,
    0x4C0013,
    0x4C262F,
    0x260009,
    0x261317,
    0x333333,
    0x505050,
    0x696969,
    0x828282,
    0xBEBEBE,
    0xFFFFFF,
};

} // namespace

int32_t aciPaletteEntry(int aci)
{
    if (aci < 0 || aci > 255)
        return -1;
    return static_cast<int32_t>(kPalette[static_cast<size_t>(aci)]);
}

int rgbToAci(int red, int green, int blue)
{
    // The search would not give 7 here, because entry 7 is white in the table and entry 0, the
    // black one, is not searched.
    if (red == 0 && green == 0 && blue == 0)
        return 7;
    int best = 1;
    int64_t bestDistance = INT64_MAX;
    // Starting at 1 keeps index 0 from being a result. So 1, 1, 1 gives 18 (0x260000), at distance
    // 37² + 1 + 1 = 1371.
    for (int i = 1; i <= 255; ++i) {
        const uint32_t c = kPalette[static_cast<size_t>(i)];
        // Widened to a signed type before subtracting, since the difference may be negative and
        // unsigned arithmetic would wrap.
        const int64_t dr = static_cast<int64_t>((c >> 16) & 0xFF) - red;
        const int64_t dg = static_cast<int64_t>((c >> 8) & 0xFF) - green;
        const int64_t db = static_cast<int64_t>(c & 0xFF) - blue;
        const int64_t d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lower index wins among equal colours: pure red gives 1 and not 10,
        // white gives 7 and not 255.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

uint32_t aciToRgb(int aci)
{
    // 7 has to be caught before the lookup, which would return white.
    if (aci < 1 || aci > 255 || aci == 7)
        return 0xFF000000u;
    // The OR makes the colour opaque: index 1 becomes 0xFFFF0000.
    return 0xFF000000u | kPalette[static_cast<size_t>(aci)];
}

// Different names can come out the same, as "a b" and "a.b" both give "a_b". An empty name stays
// empty.
QString dxfLayerName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        // Plain ASCII ranges, so accented letters are replaced as well: "Räume 2" gives "R_ume_2".
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'$'
            || u == u'_' || u == u'-';
        if (ok) {
            out.append(QChar(u));
            continue;
        }
        // One character beyond the basic plane is one "_", as the pattern sees it.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i;
        // An unpaired surrogate also ends here and gives one "_" of its own.
        out.append(QLatin1Char('_'));
    }
    return out;
}

} // namespace Tqn
