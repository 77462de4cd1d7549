/*
 * Presents one tube as a read-only table whose shape follows the layout: two rows per section for
 * points, one row per section otherwise. The row and column counts are also the bounds text()
 * checks, so a null tube or an unknown layout gives an empty table and empty texts. data() only
 * sorts out the role and leaves the cell to text(), which reads the tube on each call and caches
 * nothing.
 */
#include "modes/tube/TubeTableModel.h"

#include <QtCore/QCoreApplication>

#include "base/geometry/Geometry.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeValues.h"

namespace FieldModes {

namespace {

using TqnSD::TubeValueType;

// The model declares no meta-object of its own: its titles are its base class's.
QString title(const char* text)
{
    return QCoreApplication::translate("QAbstractTableModel", text);
}

} // namespace

TubeTableModel::TubeTableModel(const TqnSD::MsrTubeModel* tube, const Ulv::Trf3* transform, int layout)
    : m_tube(tube)
    , m_transform(transform)
    , m_layout(layout)
{
}

int TubeTableModel::rowCount(const QModelIndex&) const
{
    // The layout arrives as a plain int, and isXyz() is false for an unknown one, so without this
    // check such a table would get one row per section.
    if (m_tube == nullptr || m_layout < 0 || m_layout > 3)
        return 0;
    return isXyz() ? 2 * m_tube->sectionCount() : m_tube->sectionCount();
}

int TubeTableModel::columnCount(const QModelIndex&) const
{
    switch (m_layout) {
    case TangentXyz:
        // Tangent points have no radius column, so text() reaches column 4 of a point table only
        // for intersection points.
        return 4;
    case IntersectionXyz:
    case TangentLra:
    case IntersectionLra:
        return 5;
    default:
        return 0;
    }
}

QVariant TubeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section < 0 || section >= columnCount())
        return QString();
    if (isXyz()) {
        switch (section) {
        case 0:
            return QCoreApplication::translate("QAbstractTableModel", "Point");
        case 1:
            return QStringLiteral("x");
        case 2:
            return QStringLiteral("y");
        case 3:
            return QStringLiteral("z");
        default:
            return QCoreApplication::translate("QAbstractTableModel", "Radius");
        }
    }
    static const char* const kLra[] = { QT_TRANSLATE_NOOP("QAbstractTableModel", "Section"),
        QT_TRANSLATE_NOOP("QAbstractTableModel", "Length"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Rotation"),
        QT_TRANSLATE_NOOP("QAbstractTableModel", "Angle"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Radius") };
    return title(kLra[section]);
}

Qt::ItemFlags TubeTableModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled;
}

QString TubeTableModel::text(int row, int column, bool raw) const
{
    if (m_tube == nullptr || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    if (isXyz()) {
        if (column == 0)
            return TqnSD::tubePointLabel(row);
        if (column == 4) {
            // With 3 sections there are 6 rows: rows 0 and 5 are the tube's two ends and get the
            // unset value, rows 1 and 2 both read the radius at index 0, and rows 3 and 4 the one
            // at index 1. A single section has only the two ends.
            if (row == 0 || row == rowCount() - 1)
                return TqnSD::formatTubeValue(TqnSD::kTubeUnset, TubeValueType::Radius, raw);
            return TqnSD::formatTubeValueAt(*m_tube, TubeValueType::Radius, (row - 1) / 2, raw);
        }
        const TqnSD::MsrTubeSection& s = m_tube->sections[size_t(row / 2)];
        const bool start = row % 2 == 0;
        Ulv::Vec3 p = m_layout == TangentXyz ? (start ? s.tangentStart : s.tangentEnd)
                                             : (start ? s.intersectionStart : s.intersectionEnd);
        // p is a copy, so neither the cleared flag nor the transform, which works in place,
        // changes the point stored in the tube.
        p.isDerivative = false;
        if (m_transform != nullptr)
            m_transform->apply(p);
        const double v = column == 1 ? p.x : column == 2 ? p.y : p.z;
        return TqnSD::formatTubeValue(v, TubeValueType::Length, raw);
    }
    switch (column) {
    case 0:
        return TqnSD::tubeSectionLabel(row);
    case 1:
        // Length is the one column that differs between the two section layouts; rotation, angle
        // and radius are read alike for both.
        return TqnSD::formatTubeValueAt(
            *m_tube, m_layout == TangentLra ? TubeValueType::Length : TubeValueType::IntersectionLength, row, raw);
    case 2:
        return TqnSD::formatTubeValueAt(*m_tube, TubeValueType::Rotation, row, raw);
    case 3:
        return TqnSD::formatTubeValueAt(*m_tube, TubeValueType::Angle, row, raw);
    default:
        return TqnSD::formatTubeValueAt(*m_tube, TubeValueType::Radius, row, raw);
    }
}

QVariant TubeTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (!index.isValid())
        return {};
    return text(index.row(), index.column(), role == Qt::EditRole);
}

} // namespace FieldModes
