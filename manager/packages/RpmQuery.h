#pragma once
// The records of packages as the rpm program prints them with rpmQueryFormat(): one line per
// field, fields split by the unit separator, a header line ("H", name, [epoch:]version-release, group,
// then how many provides, requires, conflicts, obsoletes and files the package holds) opening
// each package, then those rows in that order: provides ("P"), requires ("R"), conflicts ("C"),
// obsoletes ("O") and files ("F"). The text is the rpm program's and the package file's: outside
// input, read within bounds. A file name or capability may hold a newline or a separator of its
// own, which would make a row of another kind out of its rest: a package whose rows are not
// exactly the ones its header counts is refused.

#include "packages/PackageRecords.h"

#include "base/Result.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace UlvRpm {

// At most this many bytes, lines and packages are read from one query.
inline constexpr qsizetype kMaxQueryBytes = qsizetype(256) << 20;
inline constexpr int kMaxQueryPackages = 20000;

QString rpmQueryFormat();
Tqn::Result<PackageList> parseRpmQuery(QByteArrayView output);

} // namespace UlvRpm
