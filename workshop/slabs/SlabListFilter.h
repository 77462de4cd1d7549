#pragma once
// What the slab list's SQL services compute on the local cache: the filter of the current
// view (a phrase in the name, or the slabs one project file uses, together with the filter
// panel), the totals under it by status, and the tab-separated export of the view.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "base/text/ValueFormatterValue.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/paths/ExplorerPath.h"

class QAbstractItemModel;

namespace Tqn {
class Filter;
}

namespace SlabInventoryModule {

class SlabDatabase;

// The slab keys (20 bytes each) a project file uses.
using SlabsOfFile = std::function<std::vector<QByteArray>(const Workshop::ExplorerPath& path)>;
// How many project files use a slab.
using SlabUsageCount = std::function<int(const QByteArray& key)>;
// The project files that use each of the slabs ("root/project/name.suffix"), asked together;
// a slab no file uses has no entry.
using SlabUsersQuery
    = std::function<std::map<QByteArray, std::vector<Workshop::ExplorerPath>>(const std::vector<QByteArray>& keys)>;

// Keys per "id IN (...)" list; the lists are joined by OR, so a file with many slabs stays
// far below SQLite's limit on the placeholders of one list.
inline constexpr int kKeysPerInList = 500;

// The file named by a search text "File: <path>" (the translated word, case-sensitive); empty
// for any other text and for a path that is not a project file's.
Workshop::ExplorerPath fileSearchPath(const QString& searchText);
// The slabs of the keys, every key bound; "0" (no slab) for none.
Tqn::FilterClause slabKeysCondition(const std::vector<QByteArray>& keys);
// The view's filter: a file search lists the file's slabs (none without the query), any other
// text searches the names; the panel's items apply either way.
Tqn::FilterClause composeSlabFilter(
    const Tqn::Filter& panel, const QString& searchText, const SlabsOfFile& slabsOfFile);

// One line of the totals: the caption (with its unit) and the values for available,
// reserved, sold and their total.
struct SlabSummaryRow {
    QString caption;
    int type = 0; // 1 number of slabs, 8 price, 16 area
    std::array<Tqn::Value, 4> values;
};

// Slabs, Area (with the Area field), Area price (Area and Area price fields) and Unit price
// (Slab price field) under the filter; slabs without a price do not count in a price total.
std::vector<SlabSummaryRow> buildSlabSummary(SlabDatabase& database, const Tqn::FilterClause& filter);
// A number as the program's language writes it, whatever the system's locale: its decimal
// sign, and the other sign between groups of three ("1.520,5" in German, "1,520.5" in English).
QString languageNumber(double value, int decimals);
// Square millimetres shown in square metres or feet, prices without decimals, as the program's
// language writes numbers.
QString formatSummaryValue(int type, const Tqn::Value& value);

// A cell as the export writes it: tabs and line breaks become a blank, and a text that a
// spreadsheet program would take for a formula gets a leading apostrophe.
QString exportCellText(const QString& text, bool isText);
// The whole export: the totals, an empty line, the header and one line per row of the table
// in its order, every field followed by a tab, every line ended by CR LF.
QByteArray slabListExport(const std::vector<SlabSummaryRow>& summary, const QAbstractItemModel& table);
// Written whole or not at all; the message for the user when it fails.
QString writeSlabListExport(const QString& path, const QByteArray& bytes);

} // namespace SlabInventoryModule
