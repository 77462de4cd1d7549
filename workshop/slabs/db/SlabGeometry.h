#pragma once
// The geometry document the local cache keeps per slab ("slab_data"): outline, working area,
// defects, image placement and reference points in the archived XML form, so that a preview
// or a nesting reads one row instead of the slab file on the share. The cache file is local,
// but a damaged one must still never crash or leave a half-read slab.

#include <QtCore/QByteArray>

#include "base/Result.h"
#include "workshop/nesting/model/Slab.h"

namespace SlabInventoryModule {

inline constexpr int32_t kSlabGeometryVersion = 2;

// Empty when the document cannot be built.
QByteArray writeSlabGeometryXml(const Tqn::Slab& slab);
// Reads the geometry into slab (the working area through its setter, which also fills the
// Length, Width and Area values present); on failure the slab is left as it was.
Tqn::Result<void> readSlabGeometryXml(const QByteArray& archived, Tqn::Slab& slab);

} // namespace SlabInventoryModule
