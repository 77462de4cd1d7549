#pragma once

#include <QtCore/QString>

namespace Tqn {
class Nesting;
}

namespace NestingModule {

// The overlap state holds pieces against their slabs as well as pieces against one another;
// a message that calls a piece over the slab's edge "overlapping" sends the user looking for
// a second piece. This names what is wrong: `piecesOverlap` (the caller's own words) where two
// pieces overlap, whatever else is wrong too; else the piece outside the working area or on a
// defect. Empty when the nesting has no overlaps.
QString overlapMessage(const Tqn::Nesting& nesting, const QString& piecesOverlap);

} // namespace NestingModule
