#pragma once
// Forward declarations of the Draw module's tools.

namespace DrawingModule {
class DefaultState;
class PatternInputWidget;
class PatternState;
class SelectState;
} // namespace DrawingModule
