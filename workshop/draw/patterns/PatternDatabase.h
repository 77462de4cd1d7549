#pragma once
// The user's pattern library and the exchange files of the same format: one SQLite file with
// the record table "patterns" (shape and thumbnail blobs, one column per field), the field table
// "patternFields" and the info table "metaData". Every open is its own named connection on the
// GUI thread, so the user's library and an export target or import source can be open together.

#include "workshop/draw/patterns/Pattern.h"

#include "sketch/Property.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlConnection.h"

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <cstdint>
#include <memory>
#include <vector>

namespace DrawingModule {

// The outcome of a database operation: empty error text on success, else what failed, for the
// caller's message box.
struct PatternStatus {
    QString error;

    bool ok() const { return error.isEmpty(); }
};

template <class T> struct PatternResult {
    T value {};
    QString error;

    bool ok() const { return error.isEmpty(); }
};

class PatternDatabase {
public:
    static constexpr int32_t kVersion = 1;
    static constexpr int32_t kMinimumVersion = 1;
    static constexpr int32_t kNameField = 1;
    static constexpr int32_t kRepeatsField = 51;

    // The file name of the user's library in the Draw module's data folder.
    static QString libraryFileName();
    // The absolute path of "patterns.db" in the data folder "Draw"; empty when that folder
    // cannot be created.
    static QString libraryPath();
    static QString recordTableName();

    // Opens or creates a file of ours (the user's library, an export target): creates the
    // tables and the default fields when missing. Throws std::runtime_error "Cannot open
    // database.", "Incompatible version." or what the property-table layer throws.
    static std::unique_ptr<PatternDatabase> open(const QString& path);
    // Opens a pattern library file from elsewhere (an import source). It is outside input: it
    // is opened read-only and never written, must pass SQLite's quick check and hold exactly
    // the tables and columns of a pattern library (no views, triggers or foreign tables), and
    // its blobs are only ever decoded by the never-failing readers. Throws std::runtime_error
    // with the reason.
    static std::unique_ptr<PatternDatabase> openLibraryFile(const QString& path);

    ~PatternDatabase();
    PatternDatabase(const PatternDatabase&) = delete;
    PatternDatabase& operator=(const PatternDatabase&) = delete;

    Tqn::SqlConnection& connection() { return *m_connection; }
    Tqn::PropertyTable& propertyTable() { return *m_properties; }
    Tqn::DatabaseInfoTable& infoTable() { return *m_info; }
    QString fileName() const { return m_connection->fileName(); }
    // True for a file opened with openLibraryFile.
    bool isOutside() const { return m_outside; }

    // The pattern of that id; a default pattern (id 0) when no row matches.
    [[nodiscard]] static PatternResult<Pattern> load(PatternDatabase& db, int32_t id);
    // The stored thumbnail; a null pixmap when no row matches or the bytes are no picture.
    static QPixmap thumbnail(PatternDatabase& db, int32_t id);
    // True when two named patterns share a name (rows without a name are ignored). A query
    // that fails answers true, so that a replace is refused rather than run blind.
    static bool hasDuplicateNames(PatternDatabase& db);
    // The new row id.
    [[nodiscard]] static PatternResult<int32_t> insert(PatternDatabase& db, const Pattern& pattern);
    [[nodiscard]] static PatternStatus update(PatternDatabase& db, const Pattern& pattern);
    [[nodiscard]] static PatternStatus remove(PatternDatabase& db, int32_t id);
    // Copies the patterns of those ids (all for an empty list) from source to target with new
    // ids; with replace, every target pattern named like a copied one goes first. One
    // transaction on the target: on any failure nothing of it stays. Blobs are copied byte for
    // byte from a file of ours; from an outside file the shape is decoded and stored in our
    // own form, and a thumbnail that is no small picture is drawn anew.
    [[nodiscard]] static PatternStatus copyPatterns(
        PatternDatabase& target, PatternDatabase& source, const std::vector<int32_t>& ids, bool replace);
    // Writes the patterns of those ids (all for an empty list) as a new library file at path:
    // into a new file beside it first, which is then renamed over it, so that an old file at
    // path stays whole until the new one is complete. Failures: "Cannot create temporary
    // file." (the new file could not be made or filled), "Cannot write to \"path\"." (it
    // could not take the place of the old one).
    [[nodiscard]] static PatternStatus writeLibraryFile(
        PatternDatabase& source, const std::vector<int32_t>& ids, const QString& path);
    // How many patterns of source are new to target and how many have a name that target
    // already holds; a look-up that fails counts as new.
    struct ImportCounts {
        int newPatterns = 0;
        int existingPatterns = 0;
    };
    static ImportCounts countImport(PatternDatabase& target, PatternDatabase& source);
    // Why patterns of source may not replace those of target (duplicate names on either side),
    // in the words of the import; empty when they may.
    static QString replaceRefusal(PatternDatabase& target, PatternDatabase& source);

    // The caption of a field: "Name" and "Repeats" for the standard fields, else the stored name.
    static QString fieldName(const Tqn::PropertyInfo& field);
    // " WHERE id IN (3,5,8)" for ids 3, 5 and 8; empty for no ids.
    static QString idListClause(const std::vector<int32_t>& ids);
    // The record values of a pattern for insert and update (never its id).
    static Tqn::RecordValues patternValues(const Pattern& pattern);

private:
    PatternDatabase(std::unique_ptr<Tqn::SqlConnection> connection, bool outside);

    std::unique_ptr<Tqn::SqlConnection> m_connection;
    std::unique_ptr<Tqn::DatabaseInfoTable> m_info;
    std::unique_ptr<Tqn::PropertyTable> m_properties;
    bool m_outside = false;
};

// The default fields of a new pattern library: the name (text, mandatory) and the repeat flag.
std::vector<Tqn::PropertyInfo> defaultPatternFields();

} // namespace DrawingModule
