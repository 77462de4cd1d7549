#include "base/geometry/PGeometry.h"

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace Ulv {

namespace {

// "M" + row digit + column digit.
constexpr const char* kTrf2Names[2][3] = { { "M00", "M01", "M02" }, { "M10", "M11", "M12" } };
constexpr const char* kTrf3Names[3][4]
    = { { "M00", "M01", "M02", "M03" }, { "M10", "M11", "M12", "M13" }, { "M20", "M21", "M22", "M23" } };

} // namespace

// ---------------------------------------------------------------- PVec2

PVec2::PVec2(PersistentReader& reader)
    : Vec2(reader.readDouble("X", 0.0), reader.readDouble("Y", 0.0), reader.readBool("IsDer", false))
{
}

void PVec2::definePersistentFields(PersistentWriter& writer) const
{
    writer.addField<double>("X");
    writer.addField<double>("Y");
    writer.addField<bool>("IsDer");
}

void PVec2::writePersistentObject(PersistentWriter& writer) const
{
    writer.writeDouble("X", x);
    writer.writeDouble("Y", y);
    writer.writeBool("IsDer", isDerivative);
}

// ---------------------------------------------------------------- PVec3

PVec3::PVec3(PersistentReader& reader)
{
    // Members in declaration order, whatever order a compiler evaluates arguments in.
    x = reader.readDouble("X", 0.0);
    y = reader.readDouble("Y", 0.0);
    z = reader.readDouble("Z", 0.0);
    isDerivative = reader.readBool("IsDer", false);
}

void PVec3::definePersistentFields(PersistentWriter& writer) const
{
    writer.addField<double>("X");
    writer.addField<double>("Y");
    writer.addField<double>("Z");
    writer.addField<bool>("IsDer");
}

void PVec3::writePersistentObject(PersistentWriter& writer) const
{
    writer.writeDouble("X", x);
    writer.writeDouble("Y", y);
    writer.writeDouble("Z", z);
    writer.writeBool("IsDer", isDerivative);
}

// ---------------------------------------------------------------- PTrf2

PTrf2::PTrf2(PersistentReader& reader)
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            m[r][c] = reader.readDouble(kTrf2Names[r][c], r == c ? 1.0 : 0.0);
        }
    }
    isDerivative = reader.readBool("Der", false);
}

void PTrf2::definePersistentFields(PersistentWriter& writer) const
{
    for (const auto& row : kTrf2Names) {
        for (const char* name : row) {
            writer.addField<double>(name);
        }
    }
    writer.addField<bool>("Der");
}

void PTrf2::writePersistentObject(PersistentWriter& writer) const
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            writer.writeDouble(kTrf2Names[r][c], m[r][c]);
        }
    }
    writer.writeBool("Der", isDerivative);
}

// ---------------------------------------------------------------- PTrf3

PTrf3::PTrf3(PersistentReader& reader)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[r][c] = reader.readDouble(kTrf3Names[r][c], r == c ? 1.0 : 0.0);
        }
    }
    isDerivative = reader.readBool("Der", false);
}

void PTrf3::definePersistentFields(PersistentWriter& writer) const
{
    for (const auto& row : kTrf3Names) {
        for (const char* name : row) {
            writer.addField<double>(name);
        }
    }
    writer.addField<bool>("Der");
}

void PTrf3::writePersistentObject(PersistentWriter& writer) const
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            writer.writeDouble(kTrf3Names[r][c], m[r][c]);
        }
    }
    writer.writeBool("Der", isDerivative);
}

} // namespace Ulv
