#pragma once
// Forward declarations of the field program's settings screen and its pages.

namespace Field {

class AbstractSettingsWidget;
class DoorSettingsWidget;
class PlaceholderSettingsWidget;
class SetupFrame;

} // namespace Field
