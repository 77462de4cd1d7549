#pragma once
// Forward declarations of the field program's projects.

namespace FieldProjects {

class FileSystemModel;
class InformationWindow;
class NewFileFrame;
class NewProjectDlg;

} // namespace FieldProjects
