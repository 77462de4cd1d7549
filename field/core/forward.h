#pragma once
// Forward declarations of the field program's window core.

namespace FieldCore {

class FieldWindow;
class LayerProperty;
class LayerPropertyList;
class TotalsPanel;
struct DeviceBaseFolders;
enum PageId : int;

} // namespace FieldCore
