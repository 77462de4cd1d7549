/*
 * Rewrites stored records in bulk: one run multiplies price columns with a single UPDATE per
 * field, the other loads the shape of each cutout, swaps in current profile data and writes it
 * back. Both work inside a transaction and look at the shared status before each step. A run that
 * finishes or is cancelled commits; one that fails returns without a successful commit.
 * priceFields gives entries of the kind that changePrices takes.
 */
#include "workshop/library/LibraryBulkChanges.h"

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "sketch/ShapeBytes.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/library/LibraryDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// Indexed by the value of ItemTable, so the order must follow the enum and a new table needs its
// label here. QT_TRANSLATE_NOOP only marks the texts; priceFields translates them when it runs.
const char* const kPriceTableLabels[] = {
    QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Material"),
    QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Cutout"),
    QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Profile"),
    QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Miscellaneous"),
    QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Cutting operation"),
};

bool statementFailed(const QSqlQuery& q)
{
    return q.lastError().type() != QSqlError::NoError;
}

// Hashes the byte form of the id; the map needs ids that compare equal to have equal bytes.
struct LibraryIdHash {
    size_t operator()(const Tqn::LibraryId& id) const noexcept { return qHash(id.toByteArray()); }
};

} // namespace

std::vector<PriceField> priceFields(LibraryDatabase& database)
{
    std::vector<PriceField> out;
    for (ItemTable kind : kItemTables) {
        LibraryTable& table = database.table(kind);
        for (const Tqn::PropertyInfo& field : table.fields()) {
            if (field.type != PT::Price && field.type != PT::PricePerLength && field.type != PT::PricePerArea)
                continue;
            const QString tableLabel = QCoreApplication::translate(
                "LibraryModule::LibraryFrame", kPriceTableLabels[static_cast<size_t>(kind)]);
            out.push_back(
                { kind, field.fieldId, field.type, tableLabel + QStringLiteral(" - ") + table.displayName(field) });
        }
    }
    return out;
}

// NaN and the infinities fail, 1000 itself passes. A factor above 0 also keeps the sign of a
// price, which the rounding in priceUpdateStatement relies on, as it looks at the sign of the old
// price.
bool isAcceptedPriceFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0 && factor <= kMaxPriceFactor;
}

double pricePrecision(int32_t type, int displayUnit)
{
    // The result is the number of rounding steps in one stored unit. Were the unit factor 1000, a
    // price per length would get 1000 * 100 = 100000 and one per area 1000 * 1000 * 100 =
    // 100000000; a price per item gets 100.
    const double length = Tqn::unitFactor(displayUnit == 3 ? 4 : 2);
    switch (type) {
    case PT::PricePerLength:
        return length * 100.0;
    case PT::PricePerArea:
        return length * length * 100.0;
    default:
        return 100.0;
    }
}

QString priceUpdateStatement(const QString& tableName, const QString& column, const QString& catalogCondition)
{
    // Half away from zero for both signs: a plain "+ 0.5" before the cast to integer, which
    // truncates toward zero, would round a negative price (a discount item) wrongly.
    QString sql = QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET ") + column
        + QStringLiteral(" = CAST(CAST(? * ") + column + QStringLiteral(" + (CASE WHEN ") + column
        + QStringLiteral(" < 0 THEN -0.5 ELSE 0.5 END) AS INT) AS REAL) / ? WHERE ") + column + QStringLiteral(" <> ?");
    // The brackets keep an OR inside the condition from undoing the test for the empty value.
    if (!catalogCondition.isEmpty())
        sql += QStringLiteral(" AND (") + catalogCondition + u')';
    return sql;
}

RunResult changePrices(LibraryDatabase& database, const std::vector<PriceField>& fields, double factor,
    int32_t catalogChoice, int displayUnit, std::atomic<Tqn::RunState>& status)
{
    if (!isAcceptedPriceFactor(factor))
        return RunResult::Failed;
    const QString condition = database.catalogCondition(catalogChoice);
    Tqn::SqlTransaction transaction(database.connection());
    for (const PriceField& field : fields) {
        // Fields already changed are committed, so a cancelled run leaves some price fields new
        // and the rest old, but no field half done.
        if (status.load() != Tqn::RunState::Running)
            return transaction.commit() ? RunResult::Cancelled : RunResult::Failed;
        const std::optional<QString> column = fieldColumnName(field.fieldId);
        if (!column)
            return RunResult::Failed;
        const double precision = pricePrecision(field.type, displayUnit);
        QSqlQuery q = Tqn::execBoundQuery(database.connection(),
            priceUpdateStatement(itemTableName(field.table), *column, condition), QVariant(factor * precision),
            QVariant(precision), Tqn::variantToSqlValue(QVariant(), field.type));
        if (statementFailed(q))
            return RunResult::Failed;
    }
    return transaction.commit() ? RunResult::Finished : RunResult::Failed;
}

RunResult updateCutoutProfiles(LibraryDatabase& database, const QString& condition, std::atomic<Tqn::RunState>& status)
{
    LibraryTable& cutouts = database.cutouts();
    const std::vector<Tqn::LibraryId> ids = cutouts.itemIds({ condition, {} });
    // Shared by all cutouts of the run, so a profile is looked up in its table once, however many
    // shapes use it.
    std::unordered_map<Tqn::LibraryId, Tqn::ProfilePtr, LibraryIdHash> profiles;
    const QString update
        = QStringLiteral("UPDATE ") + cutouts.tableName() + QStringLiteral(" SET _52 = ? WHERE id = ?");
    Tqn::SqlTransaction transaction(database.connection());
    for (const Tqn::LibraryId& id : ids) {
        if (status.load() != Tqn::RunState::Running)
            return transaction.commit() ? RunResult::Cancelled : RunResult::Failed;
        const QByteArray stored = id.toByteArray();
        const QByteArray shape = cutouts.value(stored, FieldId::Shape).toByteArray();
        std::vector<Tqn::SketchContour> contours;
        // A shape that is empty or cannot be read is left as stored and does not fail the run.
        if (shape.isEmpty() || !Tqn::readContours(shape, contours))
            continue;
        // One display record per profile and cutout, so that its lines keep sharing one.
        std::map<QByteArray, Tqn::SketchContour::DisplayInfoPtr> infos;
        for (Tqn::SketchContour& contour : contours) {
            for (Tqn::SketchContour::DisplayInfoPtr& info : contour.mutableDisplayInfos()) {
                if (!info || !info->profile)
                    continue;
                const Tqn::LibraryId profileId = info->profile->id;
                const QByteArray key = profileId.toByteArray();
                auto made = infos.find(key);
                if (made == infos.end()) {
                    auto cached = profiles.find(profileId);
                    if (cached == profiles.end()) {
                        Tqn::Profile current = database.itemRecord(profileId);
                        // The record counts only if it carries the id asked for and the item
                        // number is not 0.
                        Tqn::ProfilePtr data = current.id == profileId && profileId.item != 0
                            ? std::make_shared<const Tqn::Profile>(std::move(current))
                            : info->profile;
                        cached = profiles.emplace(profileId, std::move(data)).first;
                    }
                    // A copy, because other lines may still point at the old record; later lines
                    // with this profile find the copy in infos.
                    auto copy = std::make_shared<Tqn::SketchContour::DisplayInfo>(*info);
                    copy->profile = cached->second;
                    made = infos.emplace(key, std::move(copy)).first;
                }
                info = made->second;
            }
        }
        if (infos.empty())
            continue;
        QSqlQuery q = Tqn::execBoundQuery(
            database.connection(), update, QVariant(Tqn::writeContours(contours)), QVariant(stored));
        if (statementFailed(q))
            return RunResult::Failed;
    }
    return transaction.commit() ? RunResult::Finished : RunResult::Failed;
}

} // namespace LibraryModule
