/*
 * Recognises document kinds by the end of a file name and checks names meant for files and
 * folders. One constant table ties kind, suffix, English name and icon together, and the lookups
 * by name and by kind scan it from the start, so a new kind needs a row here as well as its
 * enumerator and suffix. Both hand out pointers into the table, or null when nothing matches. The
 * check for valid names is separate and does not consult the table.
 */
#include "base/files/FileTypes.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace Tqn {

namespace {

// QT_TRANSLATE_NOOP only marks the English text for extraction and leaves the literal as it is;
// fileTypeDisplayName translates it later, and its context must stay the same as here. Rows are
// found by comparing kinds, not by using the enum value as an index, which would be one off
// because Unknown has no row.
constexpr std::array kFileTypes {
    FileType { FileKind::Measurement, Suffix::Measurement, QT_TRANSLATE_NOOP("FileTypes", "Measurement"),
        ":/images/filetypes/measurement.png" },
    FileType { FileKind::Project, Suffix::Project, QT_TRANSLATE_NOOP("FileTypes", "Project file"), "" },
    FileType { FileKind::ZippedProject, Suffix::ZippedProject, QT_TRANSLATE_NOOP("FileTypes", "Zipped project"), "" },
    FileType { FileKind::ProjectInfo, Suffix::ProjectInfo, QT_TRANSLATE_NOOP("FileTypes", "Project information"), "" },
    FileType { FileKind::Opening, Suffix::Opening, QT_TRANSLATE_NOOP("FileTypes", "Opening"),
        ":/images/filetypes/opening.png" },
    FileType { FileKind::DrawingFile, Suffix::DrawingFile, QT_TRANSLATE_NOOP("FileTypes", "Drawing"),
        ":/images/filetypes/drawing.png" },
    FileType { FileKind::Nesting, Suffix::Nesting, QT_TRANSLATE_NOOP("FileTypes", "Nesting"),
        ":/images/filetypes/nesting.png" },
    FileType {
        FileKind::Quote, Suffix::Quote, QT_TRANSLATE_NOOP("FileTypes", "Quote"), ":/images/filetypes/quote.png" },
    FileType { FileKind::Note, Suffix::Note, QT_TRANSLATE_NOOP("FileTypes", "Note"), ":/images/filetypes/note.png" },
    FileType {
        FileKind::Dxf, Suffix::Dxf, QT_TRANSLATE_NOOP("FileTypes", "DXF drawing"), ":/images/filetypes/dxf.png" },
    FileType {
        FileKind::Pdf, Suffix::Pdf, QT_TRANSLATE_NOOP("FileTypes", "PDF document"), ":/images/filetypes/pdf.png" },
    FileType { FileKind::Text, Suffix::Text, QT_TRANSLATE_NOOP("FileTypes", "Text"), "" },
    FileType { FileKind::Xml, Suffix::Xml, QT_TRANSLATE_NOOP("FileTypes", "XML export"), "" },
    FileType {
        FileKind::ReportTemplate, Suffix::ReportTemplate, QT_TRANSLATE_NOOP("FileTypes", "Report template"), "" },
    FileType {
        FileKind::InfoConfig, Suffix::InfoConfig, QT_TRANSLATE_NOOP("FileTypes", "Information configuration"), "" },
    FileType {
        FileKind::CamDxfConfig, Suffix::CamDxfConfig, QT_TRANSLATE_NOOP("FileTypes", "CAM-DXF configuration"), "" },
    FileType { FileKind::LibraryExport, Suffix::LibraryExport, QT_TRANSLATE_NOOP("FileTypes", "Library export"), "" },
    FileType {
        FileKind::OldLibraryTable, Suffix::OldLibraryTable, QT_TRANSLATE_NOOP("FileTypes", "Old library table"), "" },
    FileType { FileKind::OldLibraryDatabase, Suffix::OldLibraryDatabase,
        QT_TRANSLATE_NOOP("FileTypes", "Old library database"), "" },
    FileType {
        FileKind::VantryExport, Suffix::VantryExport, QT_TRANSLATE_NOOP("FileTypes", "Vantry slab library"), "" },
    FileType { FileKind::Properties, Suffix::Properties, QT_TRANSLATE_NOOP("FileTypes", "Properties"), "" },
    FileType {
        FileKind::FieldDefinitions, Suffix::FieldDefinitions, QT_TRANSLATE_NOOP("FileTypes", "Field definitions"), "" },
    FileType {
        FileKind::SlabFolderId, Suffix::SlabFolderId, QT_TRANSLATE_NOOP("FileTypes", "Slab folder identity"), "" },
    FileType { FileKind::SlabFieldDefinitions, Suffix::SlabFieldDefinitions,
        QT_TRANSLATE_NOOP("FileTypes", "Slab field definitions"), "" },
};

bool isControl(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::span<const FileType> fileTypes()
{
    // The table has static storage, so the span and pointers to its entries stay valid until the
    // program ends.
    return kFileTypes;
}

bool hasSuffix(QStringView fileName, QStringView suffix)
{
    // endsWith is true for an empty suffix, so without the first test an empty one would match
    // every name.
    return !suffix.isEmpty() && fileName.endsWith(suffix, Qt::CaseInsensitive);
}

const FileType* fileTypeOfName(QStringView fileName)
{
    // The longest matching suffix wins, so that no suffix can shadow a longer one that ends
    // with it.
    const FileType* best = nullptr;
    for (const FileType& type : kFileTypes) {
        // For "job.tqnprj" only .tqnprj matches: .tqnp occurs in the name but does not end it. At
        // equal length the strict comparison keeps the earlier row.
        if (hasSuffix(fileName, type.suffix) && (!best || type.suffix.size() > best->suffix.size()))
            best = &type;
    }
    return best;
}

FileKind fileKindOfName(QStringView fileName)
{
    const FileType* type = fileTypeOfName(fileName);
    return type ? type->kind : FileKind::Unknown;
}

const FileType* fileTypeOfKind(FileKind kind)
{
    for (const FileType& type : kFileTypes) {
        if (type.kind == kind)
            return &type;
    }
    return nullptr;
}

QString fileTypeDisplayName(FileKind kind)
{
    const FileType* type = fileTypeOfKind(kind);
    // Translated on each call, so the text follows the translators installed at that moment.
    return type ? QCoreApplication::translate("FileTypes", type->displayName) : QString();
}

qsizetype invalidFileNameCharacter(QStringView name)
{
    static constexpr QStringView kForbidden = u"\\/:*?\"<>|";
    // The index counts UTF-16 units and the scan stops at the first hit: "a:b?" gives 1.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (isControl(c) || kForbidden.contains(QChar(c)))
            return i;
    }
    return -1;
}

bool isValidFileName(QStringView name)
{
    // These names hold no forbidden character, so the scan below would accept them; "." and ".."
    // already mean the current and the parent folder.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return invalidFileNameCharacter(name) < 0;
}

} // namespace Tqn
