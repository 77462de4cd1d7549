/*
 * Keeps a table of doubles whose columns depend on the format, and moves it between a tube, the
 * views and pasted text. load fills the rows from a tube; setData and paste both write through
 * storeTyped, which converts typed units; buildTubeFromRows hands rows to the builder for a
 * format. The grid shows one row more than it stores, and writing into that row appends it.
 * isApplicable decides which cells the format uses, and validation, colouring and clearing all
 * follow it.
 */
#include "workshop/tubecheck/TubeMasterDataModel.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QBrush>
#include <QtGui/QColor>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "measurement/TubeTexts.h"
#include "workshop/tubecheck/TubePaste.h"

namespace TubeCheck {

QString tubeSectionLabel(int32_t i, bool pairLabels)
{
    // Two neighbouring indices share a number: 4 gives 4 / 2 + 1 = 3 and is even, so "3a"; 5 gives
    // "3b".
    if (pairLabels)
        return QStringLiteral("%1%2").arg(i / 2 + 1).arg(i % 2 == 0 ? QLatin1Char('a') : QLatin1Char('b'));
    return QString::number(i + 1);
}

TubeMasterDataModel::TubeMasterDataModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

TubeMasterDataModel::~TubeMasterDataModel() = default;

int TubeMasterDataModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is counted, so an empty grid still offers one row to type into.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size()) + 1;
}

int TubeMasterDataModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Must match the width of the rows pushed in load, because cells are indexed by column with no
    // further check.
    return m_format == XyzTangent ? 3 : 4;
}

bool TubeMasterDataModel::isAngleColumn(int column) const
{
    return (m_format == LraTangent || m_format == LraIntersect) && (column == 1 || column == 2);
}

bool TubeMasterDataModel::isApplicable(int row, int column) const
{
    const int stored = static_cast<int>(m_rows.size());
    // The extra row counts as not applicable, so it is never coloured or validated.
    if (row < 0 || row >= stored || column < 0 || column >= columnCount())
        return false;
    // The first and last rows have no bend beside them. With two sections there are rows 0 to 3,
    // and only rows 1 and 2 use a radius.
    if (m_format == XyzIntersect && column == 3)
        return row != 0 && row != stored - 1;
    // No bend follows the last section, so only its length counts. Appending a row makes the other
    // cells of the former last row applicable, which can change its validity without an edit
    // there.
    if ((m_format == LraTangent || m_format == LraIntersect) && column >= 1)
        return row != stored - 1;
    return true;
}

bool TubeMasterDataModel::isCellValid(int row, int column) const
{
    // Unused cells pass whatever they hold, so an unset value there does not make the grid
    // invalid.
    if (!isApplicable(row, column))
        return true;
    const double v = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (!std::isfinite(v))
        return false;
    switch (m_format) {
    case XyzTangent:
        return true;
    case XyzIntersect:
        return column < 3 || v >= 0.0;
    default:
        // Rotation is signed and may reach half a turn either way, both ends included.
        if (column == 1)
            return std::fabs(v) <= std::numbers::pi;
        // The range is half open: zero is accepted, a full turn is not.
        if (column == 2)
            return v >= 0.0 && v < 2.0 * std::numbers::pi;
        return v >= 0.0;
    }
}

bool TubeMasterDataModel::isValid() const
{
    // With no stored rows the loop does not run and the grid counts as valid.
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (!isCellValid(r, c))
                return false;
        }
    }
    return true;
}

QVariant TubeMasterDataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (isApplicable(index.row(), index.column()) && !isCellValid(index.row(), index.column()))
            return QBrush(QColor(255, 128, 128));
        return {};
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const bool raw = role == Qt::EditRole;
        const size_t r = static_cast<size_t>(index.row());
        // The extra row has no storage behind it, so the unset value is formatted instead of
        // reading past the end.
        const double v = r < m_rows.size() ? m_rows[r][static_cast<size_t>(index.column())] : TqnSD::kTubeUnset;
        return isAngleColumn(index.column()) ? TqnSD::formatTubeAngle(v, raw) : TqnSD::formatTubeLength(v, raw);
    }
    default:
        return {};
    }
}

bool TubeMasterDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Past the extra row there is nothing to write into.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    bool ok = false;
    const double v = value.toDouble(&ok);
    // A successful conversion is not enough, since Qt also reads "inf" and "nan" as doubles.
    if (!ok || !std::isfinite(v))
        return false;
    const size_t r = static_cast<size_t>(index.row());
    // Appending changes the row count, so it must happen inside a reset; the reset also makes
    // views reread the former last row, whose applicable cells change.
    if (r == m_rows.size()) {
        beginResetModel();
        storeTyped(m_rows, index.row(), index.column(), v);
        endResetModel();
    }
    else {
        storeTyped(m_rows, index.row(), index.column(), v);
    }
    emit dataChanged(index, index);
    return true;
}

// Takes the rows as a parameter so that paste can work on a copy. The row may be at most
// rows.size(): an equal value appends one row, a larger one would index past the end. A typed
// angle of 90 is stored as about 1.5708; with a unit of 25.4 mm, a typed length of 2 is stored as
// 50.8.
void TubeMasterDataModel::storeTyped(Rows& rows, int row, int column, double typed)
{
    const size_t r = static_cast<size_t>(row);
    if (r == rows.size())
        rows.emplace_back(static_cast<size_t>(columnCount()), 0.0);
    // In the user's unit and in degrees as typed; held in millimetres and radians.
    rows[r][static_cast<size_t>(column)]
        = isAngleColumn(column) ? typed * std::numbers::pi / 180.0 : typed * Tqn::unitToMm(Tqn::currentUnitIndex());
    m_modified = true;
}

QVariant TubeMasterDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The two xyz formats use two rows for each section, so row 3 is labelled "2b"; the others use
    // one.
    if (orientation == Qt::Vertical)
        return tubeSectionLabel(section, m_format == XyzTangent || m_format == XyzIntersect);
    if (section < 0 || section >= columnCount())
        return {};
    if (m_format == XyzTangent || m_format == XyzIntersect) {
        static const char* const xyz[] = { "x", "y", "z" };
        if (section < 3)
            return QString::fromLatin1(xyz[section]);
        return QCoreApplication::translate("MasterDataModel::headerData", "Radius");
    }
    // The macro only marks the words for translation; the lookup happens in the return below and
    // needs the same context string to find them.
    static const char* const lra[] = { QT_TRANSLATE_NOOP("MasterDataModel::headerData", "Length"),
        QT_TRANSLATE_NOOP("MasterDataModel::headerData", "Rotation"),
        QT_TRANSLATE_NOOP("MasterDataModel::headerData", "Angle"),
        QT_TRANSLATE_NOOP("MasterDataModel::headerData", "Radius") };
    return QCoreApplication::translate("MasterDataModel::headerData", lra[section]);
}

Qt::ItemFlags TubeMasterDataModel::flags(const QModelIndex&) const
{
    // Cells the format does not use can be edited too; what is typed there is stored but not
    // validated.
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

void TubeMasterDataModel::load(const TqnSD::MsrTubeModel& tube, int32_t format)
{
    beginResetModel();
    m_format = format >= 0 && format < kFormatCount ? format : XyzTangent;
    m_rows.clear();
    for (int32_t i = 0; i < tube.sectionCount(); ++i) {
        const TqnSD::MsrTubeSection& s = tube.sections[static_cast<size_t>(i)];
        const double radius = tube.effectiveBendRadius(i);
        switch (m_format) {
        case XyzTangent:
            m_rows.push_back({ s.tangentStart.x, s.tangentStart.y, s.tangentStart.z });
            m_rows.push_back({ s.tangentEnd.x, s.tangentEnd.y, s.tangentEnd.z });
            break;
        case XyzIntersect: {
            // A start row carries the radius of the bend before its section, an end row that of
            // the bend after it. The bend between sections 0 and 1 therefore appears in both row 1
            // and row 2.
            const double previous = i > 0 ? tube.effectiveBendRadius(i - 1) : TqnSD::kTubeUnset;
            m_rows.push_back({ s.tangentStart.x, s.tangentStart.y, s.tangentStart.z, previous });
            m_rows.push_back({ s.tangentEnd.x, s.tangentEnd.y, s.tangentEnd.z, radius });
            break;
        }
        default: {
            const double length = m_format == LraTangent ? s.tangentStart.distance(s.tangentEnd)
                                                         : s.intersectionStart.distance(s.intersectionEnd);
            m_rows.push_back({ length, tube.angleToPrevious(i), s.bendAngle, radius });
            break;
        }
        }
    }
    // Cleared before the reset ends, so slots run by the reset already see an unmodified grid.
    m_modified = false;
    endResetModel();
}

void TubeMasterDataModel::removeSelection(const QItemSelectionModel& selection)
{
    beginResetModel();
    Rows kept;
    bool dropped = false;
    const QModelIndex root;
    // m_rows stays as it was until the loop ends, because the selection and isApplicable both
    // refer to the old row numbers.
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        if (selection.isRowSelected(r, root)) {
            dropped = true;
            continue;
        }
        TqnSD::MsrTubeModel::Row row = m_rows[static_cast<size_t>(r)];
        for (int c = 0; c < columnCount(); ++c) {
            if (!selection.isSelected(index(r, c)))
                continue;
            const double cleared = isApplicable(r, c) ? 0.0 : TqnSD::kTubeUnset;
            double& cell = row[static_cast<size_t>(c)];
            // Clearing a cell that already holds its cleared value does not mark the grid
            // modified.
            if (!Ulv::exactlyEqual(cell, cleared)) {
                cell = cleared;
                m_modified = true;
            }
        }
        kept.push_back(std::move(row));
    }
    m_rows = std::move(kept);
    if (dropped)
        m_modified = true;
    endResetModel();
}

void TubeMasterDataModel::paste(int row, int column, const QString& text)
{
    const std::vector<PasteLine> lines = parsePastedText(text);
    // Written into a copy first, so that the views hear of the paste once: one reset when it
    // grows the grid, else one change over the rectangle it wrote.
    Rows rows = m_rows;
    int top = -1;
    int bottom = -1;
    int left = columnCount();
    int right = -1;
    for (const PasteLine& line : lines) {
        // A line may start at the extra row but not beyond it. A line without numbers appends
        // nothing there, so a trailing line feed adds no row, while a later line with numbers
        // falls past the end and stops the paste.
        if (row >= 0 && static_cast<size_t>(row) > rows.size())
            break;
        int c = column;
        for (const std::optional<double>& part : line) {
            if (c >= columnCount())
                break;
            // Skipped parts still advance the column, and lines above row 0 still advance the row,
            // so the remaining numbers keep their places.
            if (row >= 0 && c >= 0 && part && std::isfinite(*part)) {
                storeTyped(rows, row, c, *part);
                // Rows only increase, so the first one written is the top and the latest the
                // bottom; columns can start and end anywhere and need min and max.
                top = top < 0 ? row : top;
                bottom = row;
                left = std::min(left, c);
                right = std::max(right, c);
            }
            ++c;
        }
        ++row;
    }
    // Nothing was written, so no signal goes out and the modified flag stays as it was.
    if (top < 0)
        return;
    // storeTyped can only add rows, so a different size means the grid grew.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    m_rows = std::move(rows);
    emit dataChanged(index(top, left), index(bottom, right));
}

// The format picks the builder, and the flag of buildFromLra tells tangent lengths from
// intersection lengths. An unknown format returns false and leaves the tube untouched, whereas
// load falls back to XyzTangent.
bool buildTubeFromRows(TqnSD::MsrTubeModel& tube, const Rows& rows, int32_t format)
{
    switch (format) {
    case TubeMasterDataModel::XyzTangent:
        return tube.buildFromXyzTangent(rows);
    case TubeMasterDataModel::XyzIntersect:
        return tube.buildFromXyzIntersect(rows);
    case TubeMasterDataModel::LraTangent:
        return tube.buildFromLra(rows, true);
    case TubeMasterDataModel::LraIntersect:
        return tube.buildFromLra(rows, false);
    default:
        return false;
    }
}

} // namespace TubeCheck
