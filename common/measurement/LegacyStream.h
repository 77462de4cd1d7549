#pragma once

// Rules for streams of earlier versions of the measurement format: the plane
// fields that older streams carry instead of the layers' plane modes (read, and
// still derived on writing for older readers), the conversions chosen by the
// software version a stream carries, and the library-item records made from the
// countertop links of older streams.
//
// Each rule works on plain values so that the measurement applies it to its
// layers in its end-of-read step and in its writer.

#include <cstdint>
#include <string>
#include <vector>

#include "sketch/Profile.h"

namespace TqnSD {

class MsrCtLinkObject;

// The plane fields of a legacy stream (a class without "SinglePlane").
struct LegacyPlaneSettings {
    bool noProjection = false; // "NoProjection"
    int32_t gravPlaneMode = 0; // "GravPlaneMode", a sign-extended byte
    int32_t planeMode = 0; // "PlaneMode", a 16-bit value
};

// What the writer stores for older readers.
struct LegacyPlaneFields {
    int16_t planeMode = 0;
    bool noProjection = false;
    char gravPlaneMode = 0;

    bool operator==(const LegacyPlaneFields&) const = default;
};

// layerModes: the plane modes of the layers in order.
LegacyPlaneFields legacyPlaneFields(bool singlePlane, const std::vector<int32_t>& layerModes);

// Sets the layers' plane modes from a legacy stream's fields; answers the
// measurement's single-plane flag.
bool applyLegacyPlaneSettings(const LegacyPlaneSettings& settings, std::vector<int32_t>& layerModes);

// The conversions that the software version of a stream calls for.
struct LegacyVersionConversions {
    // Layers of plane mode 3 or 4 lose their apply-vertical-offset flag (below 3.1).
    bool clearVerticalOffset = false;
    // A gravity direction of exactly (0, 0, 1) is dropped (up to 4.0).
    bool dropUpGravity = false;

    bool operator==(const LegacyVersionConversions&) const = default;
};

// version: the stream's "SoftwareVersion" (null: both conversions). A text that
// does not begin with two numbers ("%d.%d.") calls for none.
LegacyVersionConversions legacyVersionConversions(const char16_t* version);

// A 16-bit text of an older stream as UTF-8 (lone surrogates replaced); empty
// for null.
std::string legacyNameToUtf8(const char16_t* text);

// The library-item record made from a countertop link (kinds 0 cutout, 1 edge
// profile, 2 material): identity all zero with the link's id as item number,
// the link's name, "Article Code" and the unit price, then the properties of
// its kind. A user-defined price link (kind 3) gives the common part only.
Tqn::NamedItem libraryItemFromLink(const MsrCtLinkObject& link);

} // namespace TqnSD
