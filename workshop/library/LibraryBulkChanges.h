#pragma once
// Changes of the editable copy as a whole that run on a worker thread: prices multiplied by a
// factor, and the profile data that cutout shapes carry refreshed from the profiles table. Each
// run is one transaction on a connection of its own: a failure leaves the copy as it was, a
// cancel keeps what was done up to then. The run status is the only state the worker shares.

#include "base/RunState.h"
#include "workshop/library/LibraryFields.h"

#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <vector>

namespace LibraryModule {

class LibraryDatabase;

// A price field of one item table (price, price per length or per area) as Change prices offers it.
struct PriceField {
    ItemTable table = ItemTable::Materials;
    int32_t fieldId = 0;
    int32_t type = 0;
    QString label; // "<table label> - <field name>"
};

// The price fields of all five tables, in tab and field order.
std::vector<PriceField> priceFields(LibraryDatabase& database);

// Factors below or at 0, above this, and those that are no finite number are refused.
inline constexpr double kMaxPriceFactor = 1000.0;
bool isAcceptedPriceFactor(double factor);

// The steps to which a changed price is rounded: hundredths of the price the user sees, per
// item, per metre (foot with the inch unit) or per square metre (square foot).
double pricePrecision(int32_t type, int displayUnit);

// The statement that changes one price field: the factor times precision, the precision and
// the stored empty value are bound in this order; an empty catalog condition changes all rows.
QString priceUpdateStatement(const QString& tableName, const QString& column, const QString& catalogCondition);

enum class RunResult { Finished, Failed, Cancelled };

// Multiplies the fields by the factor in the records of the catalog choice, rounding half away
// from zero. Stops between fields once the status has left Running (the changes made stay);
// any failed statement rolls the whole run back. A refused factor fails with nothing changed.
RunResult changePrices(LibraryDatabase& database, const std::vector<PriceField>& fields, double factor,
    int32_t catalogChoice, int displayUnit, std::atomic<Tqn::RunState>& status);

// Gives every profiled line of the cutouts under the condition (empty: all) the profile's data
// as the profiles table has it now; a profile that is gone stays as the shape has it, and
// cutouts without profiled lines are not written.
RunResult updateCutoutProfiles(LibraryDatabase& database, const QString& condition, std::atomic<Tqn::RunState>& status);

} // namespace LibraryModule
