#pragma once
// The table of production pieces of the pieces panel (list and edit tables): Use, Name,
// Material and a remove button per piece. It holds a flat copy of what the tables show and
// never changes the document: an edit becomes a signal, the panel commits the change and
// rebuilds the rows with setPieces.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

#include "sketch/SketchList.h"

namespace DrawingModule {

class ProductionPiecesWarnings;

class ProductionPiecesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int useColumn = 0;
    static constexpr int nameColumn = 1;
    static constexpr int materialColumn = 2;
    static constexpr int removeColumn = 3;
    static constexpr int columns = 4;

    struct PieceRow {
        QString name;
        QString warnings;
        QString materialName;
        QByteArray materialId; // 20 bytes, or empty without material
        bool used = false;
    };

    explicit ProductionPiecesTableModel(QObject* parent = nullptr);
    ~ProductionPiecesTableModel() override;

    void setPieces(const Tqn::SketchList& pieces, const ProductionPiecesWarnings& warnings);
    const std::vector<PieceRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only emits the request; the rows change when the panel calls setPieces.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

public slots:
    void onClicked(const QModelIndex& index);

signals:
    void renamePiece(int row, QString name);
    void setMaterial(int row, QByteArray materialId);
    void usePiece(int row, bool use);
    void removePiece(int row);

private:
    std::vector<PieceRow> m_rows;
};

} // namespace DrawingModule
