#pragma once

// The rules of door openings that do not depend on the measurement itself:
// how many points of each kind the templater must measure, the optional
// tolerances with the way older files fill them in, which side the hinges of a
// leaf are on, and the transform that shows a leaf from its swing side. The
// opening classes apply them to their own fields.

#include <cstdint>

#include "base/geometry/Geometry.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
} // namespace Ulv

namespace TqnSD {

// Type ids of the opening kinds.
enum class OpeningKind : int32_t {
    Interior = 0,
    InteriorDbl = 1,
    Exterior = 2,
    ExteriorDbl = 3,
    Prehung = 4,
    Bifold = 5,
    Bypass = 6,
    FreeForm = 7,
};

bool isSingleDoor(OpeningKind kind);
bool isDoubleDoor(OpeningKind kind);

// What the point-count rules look at.
struct OpeningPointInput {
    OpeningKind kind = OpeningKind::FreeForm;
    int32_t forcedOpening = -1; // negative: the kind's rule applies
    int32_t forcedHinge = -1;
    int32_t forcedLock = -1;
    int32_t msrCorner = 2; // anything but 0 selects the smaller counts
    int32_t hingeMsr = 3; // 1: one measured point per hinge
    int32_t hingeQty = 0;
    int32_t lockMsr = 3;
    int32_t lockQty = 0;
};

int32_t requiredOpeningPoints(const OpeningPointInput& in);
int32_t requiredHingePoints(const OpeningPointInput& in);
int32_t requiredLockPoints(const OpeningPointInput& in);

// One optional tolerance of a door: a set flag and a value (0 when not set).
struct OptionalTolerance {
    bool set = false;
    double value = 0.0;

    double valueOrZero() const { return set ? value : 0.0; }
};

// The three tolerances of one group (opening or door): around, bottom, top.
struct ToleranceGroup {
    OptionalTolerance all;
    OptionalTolerance bottom;
    OptionalTolerance top;

    // Reads the six fields of prefix ("Opening" or "Door"): a tolerance whose
    // set field is true takes its value field; a bottom or top tolerance whose
    // set field is absent or false takes the whole state of the group's
    // tolerance as just read.
    static ToleranceGroup read(Ulv::PersistentReader& reader, const char* prefix);
    static void define(Ulv::PersistentWriter& writer, const char* prefix);
    void write(Ulv::PersistentWriter& writer, const char* prefix) const;
};

// Whether the hinges of a leaf are on the left of the door contour.
// Single doors: hingeSide 0 (leaf ignored). Double doors: active leaf when
// activeSide is 0; passive leaf like the active one when doubleSwing is 1,
// else on the other side. Other kinds: false.
bool hingesOnLeft(OpeningKind kind, bool activeLeaf, int32_t hingeSide, int32_t activeSide, int32_t doubleSwing);

// Seen from the mirrored side: a point (x, y, z) of a leaf of width w goes to
// (w - x, y, -z).
Ulv::Trf3 mirroredLeafTransform(double width);

} // namespace TqnSD
