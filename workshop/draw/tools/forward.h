#pragma once
// Forward declarations of the Draw module's tools.

namespace DrawingModule {
class DefaultState;
class SelectState;
} // namespace DrawingModule
