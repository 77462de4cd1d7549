#pragma once
// Declarations of the transfer library's types, for headers that only name them.

namespace FieldTransfer {
class BluetoothChannel;
class SketchDxfSettingsWidget;
class TextOutProfileFrame;
class TransferSettingsWidget;
class TxtOutProfile;
class TxtOutProfileDataDef;
class TxtOutWriter;
} // namespace FieldTransfer
