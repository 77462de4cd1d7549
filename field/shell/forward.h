#pragma once
// Forward declarations of the field program's shell.

namespace FieldShell {

class Tracelon8_3D;
struct FieldHooks;
struct Tracelon8_3DForm;
struct CellSpec;
struct ButtonPageSpec;

} // namespace FieldShell
