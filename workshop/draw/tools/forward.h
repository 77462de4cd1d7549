#pragma once
// Forward declarations of the Draw module's tools.

namespace DrawingModule {
class DefaultState;
class SelectState;
class MergeContoursCallback;
class IntersectCallback;
} // namespace DrawingModule
