#pragma once
// Forward declarations of the Draw module's document types.

namespace Tqn {
template <class T> class SnapshotHistory;
} // namespace Tqn

namespace DrawingModule {
class DrawingData;
using DrawingHistory = Tqn::SnapshotHistory<DrawingData>;
} // namespace DrawingModule
