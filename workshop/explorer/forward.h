#pragma once
// Forward declarations of the explorer's types, for headers that only name them.

namespace ExplorerModule {

class BrowseFileWidget;
class BrowseProjectWidget;
class ExplorerBrowser;
class ExplorerDatabase;
class ExplorerFieldsWidget;
class ExplorerRoots;
class ExplorerSettings;
class MonitorDirectoryChanges;
class OpenFileDialog;
class SaveFileDialog;
class SelectFileDialog;
class SelectProjectDialog;
struct FileProperties;
struct RootFields;

} // namespace ExplorerModule
