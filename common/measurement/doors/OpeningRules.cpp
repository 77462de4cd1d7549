/*
 * Turns an opening's kind and settings into point counts, a hinge side and a leaf transform, and
 * stores tolerance groups as named fields. The rules work on their arguments alone. The define,
 * write and read functions of ToleranceGroup each build the field names from the prefix, so a
 * renamed suffix must change in all three.
 */
#include "measurement/doors/OpeningRules.h"

#include <string>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

bool isSingleDoor(OpeningKind kind)
{
    return kind == OpeningKind::Interior || kind == OpeningKind::Exterior;
}

bool isDoubleDoor(OpeningKind kind)
{
    return kind == OpeningKind::InteriorDbl || kind == OpeningKind::ExteriorDbl;
}

namespace {

int32_t atLeastZero(int32_t v)
{
    return v < 0 ? 0 : v;
}

} // namespace

int32_t requiredOpeningPoints(const OpeningPointInput& in)
{
    const bool corner = in.msrCorner != 0;
    switch (in.kind) {
    case OpeningKind::Interior:
    case OpeningKind::Exterior:
        // Zero counts as forced and asks for no points; only a negative value falls through to the
        // kind's own count.
        return in.forcedOpening >= 0 ? in.forcedOpening : (corner ? 11 : 15);
    case OpeningKind::InteriorDbl:
    case OpeningKind::ExteriorDbl:
        return in.forcedOpening >= 0 ? in.forcedOpening : (corner ? 13 : 17);
    case OpeningKind::Bifold:
    case OpeningKind::Bypass:
        return in.forcedOpening >= 0 ? in.forcedOpening : (corner ? 4 : 8);
    case OpeningKind::Prehung:
    case OpeningKind::FreeForm:
        break;
    }
    // These kinds have no count of their own, so the default of -1 becomes 0.
    return atLeastZero(in.forcedOpening);
}

int32_t requiredHingePoints(const OpeningPointInput& in)
{
    if (in.forcedHinge >= 0 || !(isSingleDoor(in.kind) || isDoubleDoor(in.kind)))
        return atLeastZero(in.forcedHinge);
    if (in.hingeMsr != 1)
        return 0;
    // The quantity is per leaf: 3 hinges on a double door need 6 points.
    return isDoubleDoor(in.kind) ? 2 * in.hingeQty : in.hingeQty;
}

int32_t requiredLockPoints(const OpeningPointInput& in)
{
    // Double doors leave here too, so they need lock points only when a count is forced.
    if (in.forcedLock >= 0 || !isSingleDoor(in.kind))
        return atLeastZero(in.forcedLock);
    return in.lockMsr == 1 ? in.lockQty : 0;
}

ToleranceGroup ToleranceGroup::read(Ulv::PersistentReader& reader, const char* prefix)
{
    const std::string p(prefix);
    const auto readOne = [&](const std::string& name, OptionalTolerance* fallback) {
        OptionalTolerance t;
        t.set = reader.readBool((name + "Set").c_str(), false);
        if (t.set)
            t.value = reader.readDouble(name.c_str(), 0.0);
        else if (fallback != nullptr)
            t = *fallback;
        return t;
    };
    ToleranceGroup g;
    // Must be read first, because the next two fall back on it. With DoorTol set to 2.0 and
    // DoorTopTolSet false, top becomes set with 2.0, and a later write stores it as a value of its
    // own.
    g.all = readOne(p + "Tol", nullptr);
    g.bottom = readOne(p + "BottomTol", &g.all);
    g.top = readOne(p + "TopTol", &g.all);
    return g;
}

void ToleranceGroup::define(Ulv::PersistentWriter& writer, const char* prefix)
{
    const std::string p(prefix);
    for (const char* part : { "Tol", "BottomTol", "TopTol" }) {
        writer.addField<bool>((p + part + "Set").c_str());
        writer.addField<double>((p + part).c_str());
    }
}

void ToleranceGroup::write(Ulv::PersistentWriter& writer, const char* prefix) const
{
    const std::string p(prefix);
    const OptionalTolerance* parts[3] = { &all, &bottom, &top };
    const char* names[3] = { "Tol", "BottomTol", "TopTol" };
    for (int i = 0; i < 3; ++i) {
        writer.writeBool((p + names[i] + "Set").c_str(), parts[i]->set);
        // An unset tolerance is written as 0, whatever its value member still holds.
        writer.writeDouble((p + names[i]).c_str(), parts[i]->valueOrZero());
    }
}

bool hingesOnLeft(OpeningKind kind, bool activeLeaf, int32_t hingeSide, int32_t activeSide, int32_t doubleSwing)
{
    if (isSingleDoor(kind))
        return hingeSide == 0;
    if (isDoubleDoor(kind)) {
        // With activeSide 0 the active leaf is hinged left; the passive leaf is too when
        // doubleSwing is 1, otherwise right.
        if (activeLeaf || doubleSwing == 1)
            return activeSide == 0;
        return activeSide != 0;
    }
    return false;
}

Ulv::Trf3 mirroredLeafTransform(double width)
{
    // The values are three rows of four, with the shift last in each row. Negating both x and z
    // makes this a half turn about the leaf's vertical centre line, not a reflection, so applying
    // it twice restores the point. For width 800, x 100 goes to 700.
    return Ulv::Trf3(-1.0, 0.0, 0.0, width, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0);
}

} // namespace TqnSD
