/*
 * Translates between the layers' plane modes and the older plane fields, in both directions, and
 * derives conversions and library items from older streams. The functions keep no state and work
 * on the values passed in; applyLegacyPlaneSettings alone changes an argument, the mode list. Text
 * from link objects passes through legacyNameToUtf8 before it is stored in an item.
 */
#include "measurement/LegacyStream.h"

#include <cstdio>

#include "measurement/MsrCtLink.h"

namespace TqnSD {

LegacyPlaneFields legacyPlaneFields(bool singlePlane, const std::vector<int32_t>& layerModes)
{
    if (layerModes.empty())
        return { 0, false, 0 };
    const uint32_t m0 = static_cast<uint32_t>(layerModes.front());
    if (!singlePlane) {
        // The value 4 is a local marker for "no common mode" and is stored as noProjection with
        // plane mode 0. Modes {0, 0} give plane mode 3 and {2, 2} give 2, while {0, 1} differ and
        // give the marker. The unsigned cast sends negative modes to the marker as well.
        int32_t c = m0 <= 1 ? 3 : (m0 == 2 ? 2 : 4);
        for (size_t i = 1; i < layerModes.size() && c != 4; ++i) {
            if (static_cast<uint32_t>(layerModes[i]) != m0)
                c = 4;
        }
        return { static_cast<int16_t>(c == 4 ? 0 : c), c == 4, 0 };
    }
    // With a single plane the first layer alone decides. Modes 3 and 4 become gravity modes 1 and
    // 2, the reverse of the mapping in applyLegacyPlaneSettings.
    switch (m0) {
    case 2:
        return { 0, false, 0 };
    case 3:
        return { 1, false, 1 };
    case 4:
        return { 1, false, 2 };
    case 0:
    case 1:
        return { 1, false, 0 };
    default:
        return { 0, true, 0 };
    }
}

// The fields have a precedence: noProjection overrides the gravity mode, which overrides
// planeMode. For three layers, planeMode 1 gives modes 0, 5, 5 and true, planeMode 3 gives 0, 0, 0
// and false, and planeMode 0 gives 2, 2, 2 and true.
bool applyLegacyPlaneSettings(const LegacyPlaneSettings& settings, std::vector<int32_t>& layerModes)
{
    if (settings.noProjection) {
        for (int32_t& m : layerModes)
            m = 6;
        return true;
    }
    if (settings.gravPlaneMode != 0) {
        for (size_t i = 0; i < layerModes.size(); ++i)
            layerModes[i] = i == 0 ? (settings.gravPlaneMode == 1 ? 3 : 4) : 5;
        return true;
    }
    const int32_t p = settings.planeMode;
    const bool single = p != 2 && p != 3;
    const int32_t d = (p == 1 || p == 3) ? 0 : 2;
    for (size_t i = 0; i < layerModes.size(); ++i)
        layerModes[i] = i == 0 ? d : ((single && d == 0) ? 5 : d);
    return single;
}

LegacyVersionConversions legacyVersionConversions(const char16_t* version)
{
    int major = 0;
    int minor = 0;
    if (version != nullptr) {
        // Only the leading "%d.%d" matters; the text is outside input, so it is
        // bounded before it is narrowed.
        std::string text;
        for (const char16_t* c = version; *c != 0 && text.size() < 64; ++c)
            text.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
        // sscanf counts conversions only, so "3.1" passes without the second dot. "3.0.5" asks for
        // both conversions, "4.0" for dropUpGravity alone and "4.1" for neither. A null version
        // skips this block and is treated as 0.0.
        if (std::sscanf(text.c_str(), "%d.%d.", &major, &minor) != 2)
            return {};
    }
    LegacyVersionConversions out;
    out.clearVerticalOffset = major < 3 || (major == 3 && minor < 1);
    out.dropUpGravity = major < 4 || (major == 4 && minor <= 0);
    return out;
}

// Lone surrogates become U+FFFD; the rest of the name is kept.
std::string legacyNameToUtf8(const char16_t* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    auto put = [&out](uint32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        }
        else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    for (const char16_t* p = text; *p != 0; ++p) {
        const uint32_t c = *p;
        // Looking at p[1] stays within the text, since at worst it is the terminator, which fails
        // the range test. The pair D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600, and the
        // extra increment steps over its second half.
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            put(0x10000 + ((c - 0xD800) << 10) + (uint32_t(p[1]) - 0xDC00));
            ++p;
        }
        else if (c >= 0xD800 && c < 0xE000) {
            put(0xFFFD);
        }
        else {
            put(c);
        }
    }
    return out;
}

namespace {

Tqn::Property numberProperty(std::string name, int32_t fieldId, int32_t type, double value)
{
    Tqn::Property p;
    p.name = std::move(name);
    p.fieldId = fieldId;
    p.type = type;
    p.isMandatory = false;
    p.isEditable = true;
    p.isVisible = true;
    p.value = Tqn::Value::fromDecimal(value);
    return p;
}

} // namespace

Tqn::NamedItem libraryItemFromLink(const MsrCtLinkObject& link)
{
    Tqn::NamedItem item;
    item.id.item = link.id();
    item.name = legacyNameToUtf8(link.objectName());
    Tqn::Property code;
    code.name = "Article Code";
    code.fieldId = -1;
    code.type = 3;
    code.isMandatory = false;
    code.isEditable = true;
    code.isVisible = true;
    code.value = Tqn::Value::fromText(legacyNameToUtf8(link.articleCode()));
    item.properties.push_back(std::move(code));
    item.properties.push_back(numberProperty("", 101, 8, link.unitPrice()));
    // Field 102 carries the length price with type 9 for kind 1, but the area price with type 10
    // for kind 2, so a reader has to look at the type as well. An unknown kind keeps just the
    // common properties.
    switch (link.kind()) {
    case 0:
        item.properties.push_back(numberProperty("Area Price", -2, 10, link.areaPrice()));
        break;
    case 1:
        item.properties.push_back(numberProperty("", 102, 9, link.lengthPrice()));
        item.properties.push_back(numberProperty("Thickness", -2, 2, link.thickness()));
        break;
    case 2:
        item.properties.push_back(numberProperty("", 102, 10, link.areaPrice()));
        item.properties.push_back(numberProperty("Thickness", -2, 2, link.thickness()));
        break;
    default:
        break;
    }
    return item;
}

} // namespace TqnSD
