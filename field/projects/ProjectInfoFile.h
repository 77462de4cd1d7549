#pragma once
// The project information file "info.tqpa" in a project's folder under "new": one information
// list in the persistence format of measurements. A project without a readable file gets its
// fields from a template (".tqad"), or the built-in User, Location and Remarks; the same rule,
// given no file, makes the fresh information of a new measurement.

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <memory>

#include "base/Result.h"

namespace TqnSD {
class MsrAttrDefList;
class MsrAttrList;
} // namespace TqnSD

namespace FieldProjects {

inline constexpr char kProjectInfoFileName[] = "info.tqpa";
// Larger than any information list or template by far.
inline constexpr qint64 kMaxInfoFileBytes = 16 * 1024 * 1024;

// {projects}/new/{project}/info.tqpa; empty for a name that cannot be a folder name.
QString projectInfoFilePath(const QString& project);

// The template paths of the current information configuration: its project or measurement
// template name plus ".tqad" in the settings' "attrDef" folder; empty when no configuration is
// chosen, it does not read or it names no template.
QString projectTemplatePath();
QString measurementTemplatePath();
// The current configuration's report template (its name plus ".pdfTmpl" in the settings'
// "pdfDef" folder) and its logo's file name; empty as above. While no configuration is chosen
// the report is made with the device's default template (below).
QString reportTemplatePath();
QString reportLogoName();

// The device's default configuration, in force while no configuration is chosen: the project,
// measurement and report templates that the configuration installed on the device names (the
// workshop program's install, or the field program's own first start); empty where it names
// none.
QString defaultProjectTemplateName();
QString defaultMeasurementTemplateName();
QString defaultPdfTemplateName();

// Writes the definitions over the current configuration's measurement template (measurement) or
// project template, beside and renamed; false when no configuration names one or the write
// failed, and the old template is then as it was.
bool saveTemplateAsDefault(const TqnSD::MsrAttrDefList& definitions, bool measurement);

// User and Location (texts) and Remarks (multi-line), all visible and allowed to stay empty.
std::unique_ptr<TqnSD::MsrAttrDefList> builtInInfoDefinitions();
// The definitions of a template file of either form; null when it is missing or does not read.
std::unique_ptr<TqnSD::MsrAttrDefList> loadInfoTemplate(const QString& path);

// The information list of a stream in the measurement type set; null for anything else
// (another main object, a damaged or truncated stream).
std::unique_ptr<TqnSD::MsrAttrList> readProjectInfo(const QByteArray& bytes);

// The stored list of infoFile when it reads and its main object is an information list;
// otherwise (no file, unreadable, damaged, another object) a fresh list with every field at
// its default, from the template at templatePath or else the built-in fields. Never null.
std::unique_ptr<TqnSD::MsrAttrList> loadProjectInfoFile(const QFileInfo& infoFile, const QString& templatePath);

// Writes the list as the project's information file, making the project's folder under "new"
// when missing. The file is written beside and renamed over the old one, which stays as it
// was when anything fails.
Tqn::Result<void> storeProjectInfoFile(const QString& project, const TqnSD::MsrAttrList& list);

} // namespace FieldProjects
