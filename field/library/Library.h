#pragma once
// The field application's library of materials, cutouts, profiles and miscellaneous items:
// a property database of the workshop's kind read in format 2 (the workshop writes 4, which
// keeps 2 as its minimum), and the one library the process works with at a time. A library can
// come from the device's own "libs" folder or be handed over by the workshop with a filter of
// its own; whatever the file or the filter holds, the library's connection only ever reads the
// library's tables once it is open.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "sketch/BoundingBox2D.h"
#include "sketch/Profile.h"
#include "sketch/ProfileStyle.h"
#include "sketch/SketchContour.h"
#include "widgets/db/SqlStatements.h"

namespace Tqn {

class DatabaseInfoTable;
class ImageTable;
class LibraryItemTable;
class PropertyTable;
class SqlConnection;

enum class LibraryTableKind { Materials = 0, Cutouts = 1, Profiles = 2, Miscellaneous = 3 };
inline constexpr std::array<LibraryTableKind, 4> kLibraryTables { LibraryTableKind::Materials,
    LibraryTableKind::Cutouts, LibraryTableKind::Profiles, LibraryTableKind::Miscellaneous };

// A miscellaneous item's abbreviation and its name, as the sketch editor offers them.
struct SketchAbbreviation {
    QString abbreviation;
    QString name;
    bool operator==(const SketchAbbreviation&) const = default;
};

class Library {
public:
    static constexpr int32_t kFormatVersion = 2;
    static constexpr int32_t kMinimumVersion = 2;

    // Opens or creates the database (a file path or ":memory:"). The picture folder holds the
    // pictures of a library that keeps them outside the file; an empty path means none, and
    // the folder is never created. Throws std::runtime_error "Cannot open database.",
    // "Incompatible version." (a stored minimum above 2) or "Invalid filter." (a clause that
    // is more than one condition or reads anything but the library's tables).
    Library(const QString& databasePath, const QString& pictureFolder, const FilterClause& filter);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The complete base name of the database file; empty for a library in memory.
    QString libraryName() const;
    QString name() const { return libraryName(); }
    const QString& databasePath() const { return m_path; }
    // The "currency" of the library's information table, UTF-8; empty when absent.
    QString currency() const;

    PropertyTable& table(LibraryTableKind kind) { return *m_tables[static_cast<size_t>(kind)]; }
    const PropertyTable& table(LibraryTableKind kind) const { return *m_tables[static_cast<size_t>(kind)]; }
    // The table's record with its property names and shape pictures.
    const LibraryItemTable& itemTable(LibraryTableKind kind) const { return *m_itemTables[static_cast<size_t>(kind)]; }
    // The profile table's style field (104 when it has one, else 0).
    int32_t styleFieldId() const { return m_styleFieldId; }
    // The shown name of a field: the standard names by table, the stored name otherwise.
    static QString caption(LibraryTableKind kind, int32_t fieldId, const QString& storedName);

    // The shape field's bytes of a cutout or a profile drawn centred into a transparent image
    // of that size; a null image for another table or bytes that hold no shape.
    static QImage renderShape(LibraryTableKind kind, const QByteArray& shapeBytes, const QSize& size,
        uint32_t colour = 0xFF000000u, double penWidth = 1.0);
    // The box of a cutout's or a profile's shape bytes in millimetres (Tqn::shapeBytesBox); none
    // for another table, bytes that hold no shape or no curve, or a shape that is not finite.
    static std::optional<BoundingBox2D> shapeBox(LibraryTableKind kind, const QByteArray& shapeBytes);

    // Items by library id, built from their rows: the name from field 1 and every other field
    // as a typed property, except those the item holds itself (pictures; a cutout's shape
    // into the contours when asked; a material's picture id; a profile's cross-section, its
    // colour (black when it has none) and its line style). An id without a row gives an item
    // with the null id and no properties, and leaves the outputs alone.
    CutoutInfo cutoutRecord(const LibraryId& id, std::vector<SketchContour>* contours = nullptr);
    CutoutInfo cutoutItem(const LibraryId& id, std::vector<SketchContour>* contours = nullptr)
    {
        return cutoutRecord(id, contours);
    }
    // The record of a cutout by the library id it carries.
    CutoutInfo cutoutRecord(const CutoutInfo& cutout, std::vector<SketchContour>* contours = nullptr)
    {
        return cutoutRecord(cutout.id, contours);
    }
    Material materialRecord(const LibraryId& id);
    Material materialById(const LibraryId& id) { return materialRecord(id); }
    Profile itemRecord(const LibraryId& id, QColor* colour = nullptr, ProfileStyle* style = nullptr);

    // The miscellaneous items with an abbreviation (neither null nor empty), in row order;
    // empty when that table has no abbreviation field.
    std::vector<SketchAbbreviation> abbreviations();
    // The picture ids that materials, cutouts and profiles refer to.
    std::set<int32_t> usedImageIds();

    // --- What the item dialogs read beside the tables ---------------------------------------------
    // A value of the library's information table ("Sample" marks a sample library); empty when
    // absent.
    QByteArray infoValue(const QString& key) const;
    // Pictures come inside library files from anywhere: one is decoded only when the size its
    // header declares is within maxPixels, so that a forged header cannot make the device
    // allocate gigabytes. A null image for no picture, an unreadable one or one too large.
    static constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;
    QImage picture(int32_t imageId, qint64 maxPixels = kMaxPicturePixels) const;
    // The same check for picture bytes of any source.
    static QImage decodePicture(const QByteArray& bytes, qint64 maxPixels = kMaxPicturePixels);

    // --- The process's library (GUI thread only) ------------------------------------------------
    // Where the device keeps its settings (the host answers it); the "libs" folder lies below.
    static void setSettingsFolderSource(std::function<QString()> source);
    // The library the process works with, opened on first use: the file named by the setting
    // "ActiveLibrary" in the "libs" folder, else (with no name set) the first "Dravik*.tqnctlib"
    // there, else an in-memory library. Null only when not even that opens. Holders keep what
    // they got alive across a replacement.
    static std::shared_ptr<Library> openActiveLibrary();
    // The current library without opening one.
    static std::shared_ptr<Library> activeLibrary();
    // Drops the current library; with a path, opens that one in its place (on failure the
    // process has none until the next openActiveLibrary).
    static void replaceActiveLibrary(
        const QString& databasePath, const QString& pictureFolder, const FilterClause& filter);
    static void setActiveLibraryFile(const QString& databasePath) { replaceActiveLibrary(databasePath, {}, {}); }
    static void openLibraryFile(const QString& databasePath) { replaceActiveLibrary(databasePath, {}, {}); }
    // The library and filter the workshop hands over with a measurement. Only a regular
    // ".tqnctlib" file and a filter whose values are plain ones are taken; its pictures live
    // in the file. False, with no library until the next openActiveLibrary, otherwise.
    static bool replaceWithHandedOver(const QString& databasePath, const QByteArray& filterBytes);
    // The filter of a hand-over, from its bytes: none (and a logged message) unless they read
    // and the condition is one the workshop's catalog selection builds, terms "_<id> = 1" or
    // "cat_<id> = 1" joined by " OR ", maybe in one pair of parentheses, without bound values.
    // The text runs after WHERE: no other text from another program is ever taken.
    static std::optional<FilterClause> handedOverFilter(const QByteArray& filterBytes);

private:
    struct Statement;
    struct Authorizer;
    void upgrade();
    void checkFilter(const FilterClause& filter);
    Statement& recordStatement(LibraryTableKind kind);
    // Steps the record statement of the table to the id's row; false when there is none.
    bool findRow(LibraryTableKind kind, const LibraryId& id, Statement*& row);
    // The curves of stored cross-section bytes; empty for bytes that hold none.
    std::shared_ptr<const std::vector<CompositeCurve2D>> curvesOf(const char* data, int size);

    QString m_path;
    std::unique_ptr<Authorizer> m_authorizer;
    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<DatabaseInfoTable> m_info;
    std::unique_ptr<ImageTable> m_images;
    std::array<std::unique_ptr<PropertyTable>, 4> m_tables;
    std::array<std::unique_ptr<LibraryItemTable>, 4> m_itemTables;
    // Cross-sections already read, by their stored bytes: the drawing commands look the same
    // profiles up again and again, and reading the bytes costs far more than finding the row.
    // Keyed by content, so a row another program changed is read anew.
    QHash<QByteArray, std::shared_ptr<const std::vector<CompositeCurve2D>>> m_curves;
    qsizetype m_curveBytes = 0;
    // Declared last: finalised before the tables and the connection go.
    std::array<std::unique_ptr<Statement>, 4> m_statements;
    int32_t m_styleFieldId = 0;
};

} // namespace Tqn
