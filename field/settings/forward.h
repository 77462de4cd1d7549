#pragma once
// Forward declarations of the field program's settings screen and its pages.

namespace Field {

class AbstractSettingsWidget;
class DoorSettingsWidget;
class DrawingInfoFrame;
class DrawingInfoRowWdg;
class EditLayerPropertiesDlg;
class GeneralSettingsWidget;
class LibraryItemDetailsDialog;
class LibrarySettingsWidget;
class MsrAttrFrame;
class NewSketchDlg;
class MsrSettingsWidget;
class PlaceholderSettingsWidget;
class SettingsWindow;
class SetupFrame;

} // namespace Field
