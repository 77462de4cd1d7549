#pragma once
// Forward declarations of the smart pen pages: the firmware image and its reader, the pen's
// update page and the Bluetooth pairing page.

namespace Manager {

class BlueToothCfgFrame;
class HexCode;
class HexLoader;
class SmartPenUpdateFileDlg;
class SmartPenUpdateFrame;
struct HexBlock;

} // namespace Manager
