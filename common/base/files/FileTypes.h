#pragma once

// The document kinds both programs recognise by file-name suffix, and the rule for names the
// user may give to files and folders. A file's kind is decided by the end of its name compared
// without regard to case: "KITCHEN.DXF" is a DXF file everywhere.

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <span>

namespace Tqn {

enum class FileKind {
    Unknown,
    Measurement,
    Project,
    ZippedProject,
    ProjectInfo,
    Opening,
    DrawingFile,
    Nesting,
    Quote,
    Note,
    Dxf,
    Pdf,
    Text,
    Xml,
    ReportTemplate,
    InfoConfig,
    CamDxfConfig,
    LibraryExport,
    OldLibraryTable,
    OldLibraryDatabase,
    VantryExport,
    Properties,
    FieldDefinitions,
    SlabFolderId,
    SlabFieldDefinitions,
};

// The suffixes, leading dot included. Each is spelled here once; code names them, never
// the literal.
namespace Suffix {
inline constexpr QStringView Measurement = u".tqn8";
inline constexpr QStringView Project = u".tqnp";
inline constexpr QStringView ZippedProject = u".tqnprj";
inline constexpr QStringView ProjectInfo = u".tqnattr";
inline constexpr QStringView Opening = u".tqno";
inline constexpr QStringView DrawingFile = u".tqnsketch";
inline constexpr QStringView Nesting = u".dvnx";
inline constexpr QStringView Quote = u".dvq";
inline constexpr QStringView Note = u".tqnNote";
inline constexpr QStringView Dxf = u".dxf";
inline constexpr QStringView Pdf = u".pdf";
inline constexpr QStringView Text = u".txt";
inline constexpr QStringView Xml = u".xml";
inline constexpr QStringView ReportTemplate = u".pdfTmpl";
inline constexpr QStringView InfoConfig = u".iconf";
inline constexpr QStringView CamDxfConfig = u".camDxfCfg";
inline constexpr QStringView LibraryExport = u".tqnctlib";
inline constexpr QStringView OldLibraryTable = u".ctptbl";
inline constexpr QStringView OldLibraryDatabase = u".ctpdb";
inline constexpr QStringView VantryExport = u".vantry";
inline constexpr QStringView Properties = u".tqnprops";
inline constexpr QStringView FieldDefinitions = u".tqnfields";
inline constexpr QStringView SlabFolderId = u".guid";
inline constexpr QStringView SlabFieldDefinitions = u".slabfields";
} // namespace Suffix

struct FileType {
    FileKind kind;
    QStringView suffix;
    const char* displayName; // English; translated in the context "FileTypes"
    // Resource path of the kind's icon; the program that shows file icons carries the image.
    // Empty when the kind has none.
    const char* icon;
};

// Every kind once, in the order above (Unknown excluded).
std::span<const FileType> fileTypes();

// The type whose suffix ends the name (case ignored); nullptr when none does.
const FileType* fileTypeOfName(QStringView fileName);
FileKind fileKindOfName(QStringView fileName);
// The table entry of a kind; nullptr for Unknown.
const FileType* fileTypeOfKind(FileKind kind);
// True when the name ends with the suffix, case ignored.
bool hasSuffix(QStringView fileName, QStringView suffix);
// The translated display name of a kind ("Drawing"); empty for Unknown.
QString fileTypeDisplayName(FileKind kind);

// A name the user gives to a file or folder: refused when empty, "." or "..", or when it holds
// one of \ / : * ? " < > | or a control character (below U+0020, or U+007F).
bool isValidFileName(QStringView name);
// The first character that makes the name invalid, or -1 when the name has none (an empty
// name, "." and ".." are invalid without one).
qsizetype invalidFileNameCharacter(QStringView name);

} // namespace Tqn
