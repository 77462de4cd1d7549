#pragma once
// Forward declarations of the field program's window core.

namespace FieldCore {

class FieldWindow;
enum PageId : int;

} // namespace FieldCore
