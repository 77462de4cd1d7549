/*
 * Presents one package list as a flat read-only table, either whole or narrowed to the application
 * group. The filter is a vector of pointers into the list, in list order, and the row functions
 * choose between it and the list by the filter flag. data reaches its package through packageAt,
 * which yields null for a bad row, while realIndex throws instead. After a change of the list,
 * rebuildFilter has to run before filtered rows are read again.
 */
#include "packages/PackageListModel.h"

#include "base/Exceptions.h"

namespace Manager {

PackageListModel::PackageListModel(QObject* parent, bool installedColumn)
    : QAbstractTableModel(parent)
    , m_installedColumn(installedColumn)
{
}

// The pointers stay usable while their packages live in the list; removing or replacing a package
// leaves its pointer dangling until this runs again. Packages without a group are left out.
void PackageListModel::rebuildFilter()
{
    m_filtered.clear();
    for (int i = 0; i < m_list.count(); ++i) {
        const UlvRpm::Package& package = m_list[i];
        if (package.group && *package.group == kApplicationGroup)
            m_filtered.push_back(&package);
    }
}

unsigned PackageListModel::realIndex(int row) const
{
    if (!m_filterOn) {
        if (row < 0 || row >= m_list.count())
            throw Ulv::IndexOutOfBoundsException("PackageListModel::realIndex");
        return unsigned(row);
    }
    if (row < 0 || row >= int(m_filtered.size()))
        throw Ulv::IndexOutOfBoundsException("PackageListModel::realIndex");
    // Finds the package by address, not by name, so two packages of the same name keep separate
    // indices. The stored pointer is compared but not dereferenced here.
    for (int i = 0; i < m_list.count(); ++i)
        if (&m_list[i] == m_filtered[std::size_t(row)])
            return unsigned(i);
    throw Ulv::IllegalStateException("PackageListModel::realIndex");
}

const UlvRpm::Package* PackageListModel::packageAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return m_filterOn ? m_filtered[std::size_t(row)] : &m_list[row];
}

int PackageListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell of this table, and cells have no children.
    if (parent.isValid())
        return 0;
    return m_filterOn ? int(m_filtered.size()) : m_list.count();
}

int PackageListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_installedColumn ? 3 : 2;
}

Qt::ItemFlags PackageListModel::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant PackageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        switch (section) {
        case 0:
            return tr("Package");
        case 1:
            return tr("Version");
        case 2:
            if (m_installedColumn)
                return tr("Installed");
            // Leaves the switch for the base class, which supplies the default header, as it does
            // for vertical headers and other roles.
            break;
        default:
            break;
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant PackageListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const UlvRpm::Package* package = packageAt(index.row());
    if (package == nullptr)
        return {};
    switch (index.column()) {
    case 0:
        return displayText(package->name());
    case 1:
        return displayText(package->version());
    case 2:
        // A package with no installed counterpart shows an empty text in this column.
        if (m_installedColumn)
            return package->installed ? displayText(package->installed->version) : QString();
        break;
    default:
        break;
    }
    return {};
}

} // namespace Manager
