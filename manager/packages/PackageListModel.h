#pragma once
// The table behind the Update page's package lists: the packages of one UlvRpm::PackageList
// with their name, version and, for the USB disk's list, the version already installed. With
// the filter on, only the device's application packages are rows; realIndex turns a row back
// into the package's index in the list.

#include "packages/PackageRecords.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>

#include <vector>

namespace Manager {

// A package text as shown; an absent one is empty.
inline QString displayText(const UlvRpm::Text& value)
{
    return value ? QString::fromUtf8(value->data(), qsizetype(value->size())) : QString();
}

class PackageListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr const char* kApplicationGroup = "TracelonSD/Application";

    PackageListModel(QObject* parent, bool installedColumn);

    UlvRpm::PackageList& packageList() { return m_list; }
    const UlvRpm::PackageList& packageList() const { return m_list; }
    bool filterOn() const { return m_filterOn; }
    // Only switches; the caller resets the views.
    void setFilterOn(bool on) { m_filterOn = on; }
    // Collects the application packages again, in list order; run after every change of the list.
    void rebuildFilter();
    // The list index of the package in that row. Throws Ulv::IndexOutOfBoundsException for a
    // row outside the rows and Ulv::IllegalStateException when the filtered package is gone.
    unsigned realIndex(int row) const;
    void resetModel()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const UlvRpm::Package* packageAt(int row) const;

    bool m_installedColumn;
    UlvRpm::PackageList m_list;
    bool m_filterOn = false;
    std::vector<const UlvRpm::Package*> m_filtered;
};

} // namespace Manager
