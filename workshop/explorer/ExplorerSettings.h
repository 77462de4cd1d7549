#pragma once

// The explorer's settings: its root folders, the shared export settings that publishing reads,
// and the few texts every module asks of the explorer (file type names, image suffixes, the
// captions of the built-in fields).

#include "workshop/core/settings/HostSettings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <cstdint>
#include <memory>

namespace Tqn {
struct Property;
}

namespace ExplorerModule {

// Ids of the built-in fields of the explorer's cache. Fields that a root defines itself use
// ids from kFirstUserFieldId on.
inline constexpr int32_t kNameFieldId = 1;
inline constexpr int32_t kTypeFieldId = 2;
inline constexpr int32_t kModifiedFieldId = 3;
inline constexpr int32_t kFirstUserFieldId = 1000;

// The subgroup of "Explorer" with the settings of the Morvek machines' DXF export. Kept here,
// not with the other keys: the same text names a colour theme there.
inline constexpr char kMorvekGroup[] = "Morvek";

// The CAM-DXF configurations' folder below the user data location.
inline constexpr char kCamFolderName[] = "Cam";

// "Explorer"/"Shared"/"rootFolders", each "\" read as "/"; empty entries are left out.
QStringList sharedRootFolders();
void setSharedRootFolders(const QStringList& folders);
// The root folders an explorer starts with: the stored ones; before any were ever stored, the
// projects location chosen at the first start ("initialDataFolder"), made when missing and
// stored as the first root, so that a new project can be made at once. Nothing when neither.
QStringList startRootFolders();

// The application settings opened on the group "Explorer" and its subgroup "Shared".
class ExplorerSettings : public Workshop::HostSettings {
    Q_OBJECT
public:
    ExplorerSettings();

    // "Explorer"/"Morvek" with its first-use step done: when "fixedAlignment" is false or
    // missing, the two DXF layout keys are reset wherever one of them is stored, and
    // "fixedAlignment" becomes true.
    static std::unique_ptr<ExplorerSettings> forMorvek();

    QString camDxfConfigName() const;
    void setCamDxfConfigName(const QString& name);
    // The configuration file in "Cam" below the user data folder; with create, the folder is
    // made when missing. Without create and without the folder, an empty file info.
    QFileInfo camDxfConfigFile(bool create) const;

    int lastTubeMasterDataFormat() const;
    void setLastTubeMasterDataFormat(int format);
    int tubeRotationType() const;
    QString lastImportTubeMasterDataDir() const;
    void setLastImportTubeMasterDataDir(const QString& folder);

private:
    struct MorvekTag { };
    explicit ExplorerSettings(MorvekTag);
};

// The same as ExplorerSettings().camDxfConfigFile(create).
QFileInfo currentCamDxfConfigFile(bool create);

// A folder from a settings key: the home folder when the value is empty or names nothing that
// exists, the containing folder when it names a file, else the value.
QString browseFolderSetting(const QSettings& settings, const QString& key);

// ".jpg", ".jpeg", ".png".
const QStringList& imageExtensions();

// The display name of a suffix (".tqn8" "Measurement"; an image suffix "Image"); a suffix
// outside the table gives itself without the dot and with its first letter in upper case.
QString fileTypeName(QStringView suffix);

// The translated caption of a built-in field id; the property's own name for other ids.
QString standardFieldName(int32_t fieldId, const Tqn::Property& property);

} // namespace ExplorerModule
