#pragma once

// The target-point deviations of a survey on two tabs (coordinates, deviations)
// and their export as a comma-separated file.

#include <memory>

#include "base/Result.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtWidgets/QWidget>

class QTabWidget;
class QTableView;

namespace TqnSD {
class MsrOutputTable;
}

namespace FieldModes {

class TargetPointDeviationsWidget : public QWidget {
    Q_OBJECT
public:
    // Row 0 of the output table is its header row and is never shown; the
    // table is not owned and must outlive the model.
    class TableModel : public QAbstractTableModel {
    public:
        static constexpr int kColumns = 10;

        explicit TableModel(const TqnSD::MsrOutputTable* table, QObject* parent = nullptr);
        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        int columnCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
        QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    private:
        const TqnSD::MsrOutputTable* m_table;
    };

    struct Form {
        QTabWidget* tabWidget = nullptr;
        QWidget* tabPoints = nullptr;
        QWidget* tabDeviations = nullptr;
        QTableView* pointsTableView = nullptr;
        QTableView* deviationsTableView = nullptr;
    };

    explicit TargetPointDeviationsWidget(QWidget* parent = nullptr);
    ~TargetPointDeviationsWidget() override;

    // Replaces the current model (deleting the previous one) by one over table.
    void setTable(const TqnSD::MsrOutputTable* table);
    // Asks for a file (suggested name given) and writes the deviations there; without a measured
    // point it says so and writes nothing.
    void saveDeviations(const QString& suggestedName);
    // Whether a row of the table holds a measured point.
    static bool measuredAny(const TableModel& model);

    const Form& form() const { return *m_form; }
    TableModel* model() const { return m_model.get(); }

    // The file's bytes: a header line and one line per row, UTF-8, CR LF; a
    // field holding a comma, quote or line break is quoted, every other field
    // is written as it stands.
    static QByteArray deviationsCsv(const TableModel& model);
    // Writes the deviations beside path and renames them over it; on any
    // failure the old file stays and the failure names the file and why.
    static Tqn::Result<void> writeDeviations(const TableModel& model, const QString& path);

private:
    void retranslateUi();

    std::unique_ptr<Form> m_form;
    std::unique_ptr<TableModel> m_model;
};

} // namespace FieldModes
