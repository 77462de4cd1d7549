#pragma once
// One tube as a table: its points (XYZ, by tangent or intersection points) or its sections (LRA:
// length, rotation, angle, radius). The display role gives the screen's texts, the edit role
// the raw ones that files carry. The model keeps pointers to the tube and the transform: whoever
// sets it on a view deletes it before the tube goes.

#include <QtCore/QAbstractTableModel>

namespace TqnSD {
class MsrTubeModel;
}
namespace Ulv {
class Trf3;
}

namespace FieldModes {

class TubeTableModel : public QAbstractTableModel {
public:
    enum Layout { TangentXyz = 0, IntersectionXyz = 1, TangentLra = 2, IntersectionLra = 3 };

    TubeTableModel(const TqnSD::MsrTubeModel* tube, const Ulv::Trf3* transform, int layout);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int layout() const { return m_layout; }
    // The text of a cell in a role (display or edit), as data gives it.
    QString text(int row, int column, bool raw) const;

private:
    bool isXyz() const { return m_layout == TangentXyz || m_layout == IntersectionXyz; }

    const TqnSD::MsrTubeModel* m_tube;
    const Ulv::Trf3* m_transform;
    int m_layout;
};

} // namespace FieldModes
