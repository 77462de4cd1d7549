#pragma once
// The main object of the contour-reading fuzz target and of the tests that write its
// seeds: one contour, owned. Both sides use this type set, or the seeds would not load.

#include "base/geometry/Contour.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

#include <cstdint>

namespace BaseFuzz {

// The type set of the contour streams.
inline constexpr uint32_t kContourTypesFirstId = 0x51A0C0DEu;
inline constexpr uint32_t kContourTypesSecondId = 0x00C0FFEEu;
inline constexpr const char* kContourHolderTypeName = "dravik.test.ContourHolder";

class ContourHolder : public Ulv::MainPersistable {
public:
    ContourHolder() = default;
    explicit ContourHolder(Ulv::PersistentReader& r)
        : contour(r.readOwned<Ulv::Contour>("Contour", nullptr))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<Ulv::Contour>("Contour"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("Contour", contour.get()); }

    Ulv::Owned<Ulv::Contour> contour;
};

} // namespace BaseFuzz
