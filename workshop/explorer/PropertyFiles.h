#pragma once

// The explorer's two small documents and the property lists its cache stores: ".tqnprops"
// (the properties of a project or a root folder) and ".tqnfields" (the fields a root folder
// defines for its projects and files). Both are XML archives whose root element carries
// "version" "1.0" and holds the property lists in their record-vector form, as the company
// record does; the cache keeps a file's property list in the same form.

#include "base/Result.h"
#include "sketch/Property.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <string>
#include <vector>

namespace ExplorerModule {

inline constexpr char kPropertyFileVersion[] = "1.0";
// These files are written by hand-sized dialogs: anything larger is not one of them.
inline constexpr qint64 kMaxPropertyFileSize = 16 * 1024 * 1024;

struct RootFields {
    std::vector<Tqn::PropertyInfo> projectFields;
    std::vector<Tqn::PropertyInfo> fileFields;

    bool operator==(const RootFields& other) const = default;
};

// A read answers the value, or why there is none (with the node path of a malformed
// document).
QByteArray propertiesToBytes(const std::vector<Tqn::Property>& properties);
Tqn::Result<std::vector<Tqn::Property>> propertiesFromBytes(const QByteArray& bytes);
QByteArray fieldsToBytes(const RootFields& fields);
Tqn::Result<RootFields> fieldsFromBytes(const QByteArray& bytes);

// Whole files, written beside the target and renamed over it. A missing file reads as an
// empty list; a damaged one as an error.
Tqn::Result<void> writePropertiesFile(const QString& path, const std::vector<Tqn::Property>& properties);
Tqn::Result<std::vector<Tqn::Property>> readPropertiesFile(const QString& path);
Tqn::Result<void> writeFieldsFile(const QString& path, const RootFields& fields);
Tqn::Result<RootFields> readFieldsFile(const QString& path);

} // namespace ExplorerModule
