#pragma once
// The pieces a file offers before they join a nesting: one row per candidate piece (its shape,
// its cutting area and whether it is ticked), shown as the piece's name with a check box, the
// operation all its cuts share (edited as the operation's 20-byte id) and a warning when some
// cut cannot be made. The add-piece dialog keeps one model per mode of the loaded file.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QAbstractTableModel>

#include "sketch/Sketch.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nesting/model/NestingRecords.h"

namespace NestingModule {

class ImportItemsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using OperationById = std::function<Tqn::CuttingOperationPtr(const Tqn::LibraryId&)>;

    enum Column { NameColumn = 0, OperationColumn = 1, WarningColumn = 2, ColumnCount = 3 };

    ImportItemsTableModel(
        OperationById operationById, Tqn::OperationLookup operationForDisplayInfo, QObject* parent = nullptr);
    ~ImportItemsTableModel() override;

    // Appends a row unless the sketch has neither contours nor cutouts. Rows are added while
    // no view shows the model, so no view is told.
    void addShape(const std::string& name, const Tqn::Sketch& sketch, const std::optional<Tqn::NestingSolidInfo>& solid,
        bool checked);
    // The operation of cuts that ask for none, in the model and in every row.
    void setDefaultOperation(Tqn::CuttingOperationPtr operation);
    const Tqn::CuttingOperationPtr& defaultOperation() const { return m_default; }
    void setCuttingArea(int row, Tqn::NestingCuttingAreaPtr area);

    const Tqn::NestingItemShapePtr& shape(int row) const;
    const Tqn::NestingCuttingAreaPtr& cuttingArea(int row) const;
    bool isChecked(int row) const;
    // The material of each ticked row's sketch (null for none), in row order.
    std::vector<const Tqn::Material*> checkedMaterials() const;
    // The ticked rows' shapes with their cutting areas, in row order.
    std::vector<PieceEntry> checkedItems() const;
    bool hasCheckedItems() const;
    // The operation every cut of the row uses; none for several.
    Tqn::CuttingOperationPtr commonOperation(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row was ticked or unticked.
    void selectionChanged();

private:
    struct Row {
        Tqn::NestingItemShapePtr shape;
        Tqn::NestingCuttingAreaPtr cuttingArea;
        bool checked = false;
    };
    bool validRow(int row) const { return row >= 0 && static_cast<size_t>(row) < m_rows.size(); }

    OperationById m_operationById;
    Tqn::OperationLookup m_operationForDisplayInfo;
    Tqn::CuttingOperationPtr m_default;
    std::vector<Row> m_rows;
};

} // namespace NestingModule
