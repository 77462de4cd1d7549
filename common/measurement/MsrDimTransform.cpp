/*
 * Stores an optional 3x4 matrix as a flag and twelve named numbers, with one name table shared by
 * declaring, writing and reading so that the three cannot drift apart.
 */
#include "measurement/MsrDimTransform.h"

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

namespace {

constexpr const char* kEntries[3][4] = { { "Trf00", "Trf01", "Trf02", "Trf03" }, { "Trf10", "Trf11", "Trf12", "Trf13" },
    { "Trf20", "Trf21", "Trf22", "Trf23" } };

} // namespace

void defineDimTransformFields(Ulv::PersistentWriter& writer)
{
    writer.addField<bool>("HasTrf");
    for (const auto& row : kEntries)
        for (const char* name : row)
            writer.addField<double>(name);
}

void writeDimTransformFields(Ulv::PersistentWriter& writer, const Ulv::Trf3* own)
{
    writer.writeBool("HasTrf", own != nullptr);
    // Without an own transform the identity is written, so every declared field still gets a
    // value.
    const Ulv::Trf3 t = own ? *own : Ulv::Trf3();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            writer.writeDouble(kEntries[r][c], t.m[r][c]);
}

std::optional<Ulv::Trf3> readDimTransformFields(Ulv::PersistentReader& reader)
{
    if (!reader.readBool("HasTrf", false))
        return std::nullopt;
    Ulv::Trf3 t;
    // The matrix starts as the identity and supplies the defaults: a missing "Trf11" reads as 1, a
    // missing "Trf03" as 0.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = reader.readDouble(kEntries[r][c], t.m[r][c]);
    return t;
}

} // namespace TqnSD
