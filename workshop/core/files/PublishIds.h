#pragma once

// The publish outputs of each document kind, the image suffix lists and the fixed file and
// folder names of the workshop modules. Suffixes themselves are base/files/FileTypes.h's.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <span>

namespace Workshop {

struct PublishOutput {
    const char* id; // "DVQ/PDF"; a group's id has no '/'
    QStringView suffix; // of the output file; empty for a group
    const char* label; // English; translated in the context "ExplorerModule::PublishDialog"
};

// Groups and outputs in the order the publish dialog shows them; each group precedes its
// outputs. "IMAGE" is a group and its only output.
std::span<const PublishOutput> publishOutputs();
// The entry of an id; nullptr when there is none.
const PublishOutput* findPublishOutput(QStringView id);
// The group part of an id: "DVQ" for "DVQ/PDF" and for "DVQ".
QStringView publishGroupOf(QStringView id);

inline constexpr char kImagePublishId[] = "IMAGE";

// Appended to a measurement's base name by the publisher.
inline constexpr QStringView kRemarksSuffix = u"_remarks.txt";
inline constexpr QStringView kInfoSuffix = u"_info.xml";

// Fixed file and folder names.
inline constexpr QStringView kLibraryDbName = u"library.db";
inline constexpr QStringView kCurrentDbName = u"current.db";
inline constexpr QStringView kCachedDbName = u"cached.db";
inline constexpr QStringView kLockFileName = u".lock";
inline constexpr QStringView kOpenFolderName = u"DravikCorvaneOpen";
inline constexpr QStringView kDeviceProjectInfoName = u"info.tqpa";
inline constexpr QStringView kDeviceNewProjectsFolder = u"/home/projects/new/";
inline constexpr QStringView kDeviceTransferProjectsFolder = u"/home/projects/inTransfer/";

// ".jpg", ".jpeg", ".png".
const QStringList& explorerImageSuffixes();
// ".bmp", ".gif", ".jpg", ".jpeg", ".png".
const QStringList& slabImageSuffixes();
// Empty until the explorer frame copies the explorer image suffixes in (GUI thread).
QStringList publishableImageSuffixes();
void setPublishableImageSuffixes(const QStringList& suffixes);

} // namespace Workshop
