#pragma once

// A dimension's optional own plane transform as it is persisted: "HasTrf",
// then the twelve entries "Trf00" to "Trf23" (row, column of the 3x4 matrix).

#include <optional>

#include "base/geometry/Geometry.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
} // namespace Ulv

namespace TqnSD {

void defineDimTransformFields(Ulv::PersistentWriter& writer);
// HasTrf true exactly when own is given; the entries then row by row.
void writeDimTransformFields(Ulv::PersistentWriter& writer, const Ulv::Trf3* own);
// Nothing when "HasTrf" is missing or false. An entry missing from the stored
// class takes the identity's value (older readers took 1.0 for every entry,
// which put a translation of 1 mm into transforms lacking a column-3 entry).
std::optional<Ulv::Trf3> readDimTransformFields(Ulv::PersistentReader& reader);

} // namespace TqnSD
