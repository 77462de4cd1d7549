#pragma once
// The field program's folders below the two base folders the device host names (project and
// settings folder), the stored lists kept there, and the start-up clean-up of the project folders.
// Every call asks for the base folder again (ProcessState.h); folders once made are never removed.

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

#include <cstdint>
#include <functional>
#include <memory>

#include "base/xml/XmlRapid.h"

namespace TqnSD {
class MsrLayer;
struct MsrReportContent;
} // namespace TqnSD

namespace FieldCore {

class LayerPropertyList;

// True at once for an existing folder; otherwise makes it with its parents.
bool ensureDirExists(const QDir& dir);

// Below the project folder, each made when missing.
QDir newProjectsDir();
QDir inTransferDir();
QString userDataDir();
// Below the settings folder, each made when missing; libsDir is empty when it cannot be made.
QString libsDir();
QString imagesDir();
QString attrDefDir();
QString pdfDefDir();
QString configDir();
QDir profilesDir(bool create);
QDir camDxfConfigDir();
// Made when missing; its first making stores the default list in it.
QString layerPropsDir();
QFileInfo defaultCustomInfoFile();
// The chosen CAM-DXF configuration's file when it exists, else empty.
QString currentCamDxfConfigFile();

// A list by name ("LastLayerProperty" for an empty one); null when the name cannot be a file
// name, the file is missing or does not read.
std::unique_ptr<LayerPropertyList> loadLayerPropertyList(const QString& name);
// Empty on success, else why nothing was written. The file is written beside and renamed over
// the old one, which stays when anything fails.
QString storeLayerPropertyList(LayerPropertyList& list);
// Layer index's entry of the last used list names and colours the layer; false when the setting
// says no, or there is no such list or entry.
bool applyLayerProperty(int32_t index, TqnSD::MsrLayer& layer);
// The custom report items of "defaultCustomInfo.ini"; empty when it is missing or does not read.
TqnSD::MsrReportContent& loadDefaultReportItemList(TqnSD::MsrReportContent& list);
// The report items of such a document; empty for anything else. Bounded in size and nesting.
TqnSD::MsrReportContent readDefaultReportItems(const QByteArray& document);

// The document printed, written beside the file and renamed over it: a failure leaves the old file
// as it was and answers false.
bool writeXmlFile(const Tqn::XmlDocument& document, const QFileInfo& file);

// The logo of the images folder, or the default one when it is empty or unreadable.
QPixmap companyLogo(const QString& logoFileName);
QPixmap defaultCompanyLogo();
// A picture file decoded within a bounded allocation; null for anything else.
QImage readBoundedImage(const QString& path);

// Removes what a broken save or transfer left in the project folders of new and inTransfer:
// each regular file directly in a project folder whose suffix is not one of the measurement
// files', unless a measurement beside it names it, and the project folder when these deletions
// emptied it (a project made and not used yet stays). A measurement names a file that carries its
// base name as a whole word ("Hall" names Hall.dxf, "Hall reference.dxf" and "ref_hall.dxf", not
// "Hallway.dxf"): a file the shop put beside it, a survey's reference model among them, is kept.
// A file whose path is one of keep's stays too, whatever its name: what the rest of the program
// still uses from there (a survey's remembered reference model). Paths are compared cleaned and
// absolute; an empty one keeps nothing.
// Links are never followed nor removed. An empty, relative or root project folder skips it all.
// log gets every deletion and skip (message, path).
using CleanUpLog = std::function<void(const QString& message, const QString& path)>;
void cleanUpProjectFolders(const QString& projectDir, const CleanUpLog& log, const QStringList& keep = {});
// Whether the file (an absolute path) is one that cleanUpProjectFolders removed in this run of
// the program, so that whoever looks for it can say where it went.
bool removedByCleanUp(const QString& path);
// The same for one project folder, after a save took a measurement out of it.
// When the folder itself goes: once empty, or (the start-up's) only when the clean-up emptied
// it, so that a project the templater made and has not used yet stays.
enum class EmptyProjectFolder { Remove, RemoveWhenEmptied };
void cleanUpProjectFolder(
    const QDir& folder, const CleanUpLog& log, EmptyProjectFolder empty = EmptyProjectFolder::Remove);

} // namespace FieldCore
