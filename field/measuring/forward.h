#pragma once
// Forward declarations of the field program's measuring choices.

namespace FieldMeasuring {

class NewMsrFrame;
struct PlaneModeButton;
struct ProjectionOptions;

} // namespace FieldMeasuring
