#pragma once
// Libraries of the older countertop kind, read once when one is imported: an SQLite file in
// which every profile and material exists once with a list of thickness variants and shapes
// are persisted countertop drawings. The converter writes a new library with one item per
// thickness variant. The old file is outside input and is never opened for writing: it is
// copied first (readable by its owner only, in the system's temporary folder, removed on
// every path) and the copy is read; each old table must have the column count of its layout.

#include "sketch/LibraryItemId.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace LibraryModule {

class LibraryDatabase;

// The largest old library file converted.
inline constexpr int64_t kOlderLibraryByteLimit = int64_t { 1024 } * 1024 * 1024;

// (new library, column id of the profiles' thickness field) -> the profile for the cutting
// lines of cutouts (an all-zero identity: none); nothing when the question was closed.
using AskCutoutProfile = std::function<std::optional<Tqn::LibraryId>(LibraryDatabase& library, int32_t thicknessField)>;

// Empty on success, else the translated reason. The new file keeps what was written before a
// failure; a present non-empty file at newPath is deleted first.
QString convertOlderLibrary(const QString& oldPath, const QString& newPath, const AskCutoutProfile& askProfile);

// One entry of the profile question: read from the new library on whichever thread converts,
// shown on the GUI thread.
struct CutoutProfileChoice {
    QByteArray id; // the profile's 20 identity bytes
    QColor colour;
    QString text; // the name, and the thickness when there is one
};
std::vector<CutoutProfileChoice> cutoutProfileChoices(LibraryDatabase& library, int32_t thicknessField);
// The profile question over the choices: an all-zero identity for "No profile", nothing when
// the dialog was closed without OK.
std::optional<Tqn::LibraryId> askCutoutProfileChoice(const std::vector<CutoutProfileChoice>& choices, QWidget* parent);

class ZUviLibConverter {
public:
    // convertOlderLibrary asking the profile with getCutoutProfile on the parent.
    static QString convert(const QString& oldPath, const QString& newPath, QWidget* parent);
    static std::optional<Tqn::LibraryId> getCutoutProfile(
        LibraryDatabase& library, int32_t thicknessField, QWidget* parent);
};

} // namespace LibraryModule
