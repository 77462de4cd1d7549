/*
 * Copies a piece list and its warnings into flat rows and answers an item view's queries from
 * those rows alone. setPieces is the one place that writes the rows, and it replaces them all
 * inside a model reset. Edits and clicks run the other way: setData and onClicked check the index,
 * then emit a request and leave the rows as they are. The row number in a request is the piece's
 * index in the list last given to setPieces, so that list must still be current when a receiver
 * uses it. The icons come from resources or, when these are missing, are drawn here.
 */
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPolygonF>
#include <QtGui/QTextDocument>

#include "sketch/Profile.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"

namespace DrawingModule {

namespace {

constexpr int kWarningIconSize = 16;

// A program without the artwork still shows a warning sign: a yellow triangle with a mark.
QPixmap drawnWarning(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 0), 1.0));
    p.setBrush(QColor(255, 204, 0));
    const double s = size;
    // The half-pixel inset keeps the one-pixel outline inside the pixmap: at size 16 the corners
    // are (8, 0.5), (15.5, 15.5) and (0.5, 15.5).
    p.drawPolygon(QPolygonF({ QPointF(s / 2, 0.5), QPointF(s - 0.5, s - 0.5), QPointF(0.5, s - 0.5) }));
    p.setPen(QPen(Qt::black, s / 8));
    p.drawLine(QPointF(s / 2, s * 0.35), QPointF(s / 2, s * 0.65));
    p.drawPoint(QPointF(s / 2, s * 0.82));
    return pixmap;
}

// And a bin: a grey body under a lid.
QPixmap drawnBin(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.0));
    p.setBrush(QColor(190, 190, 190));
    const double s = size;
    // At size 16 the body spans 4 to 12 across and 4.8 to 14.4 down; the wider lid, 2.4 to 13.6
    // across, ends at 4.32 and leaves a narrow gap.
    p.drawRect(QRectF(s * 0.25, s * 0.3, s * 0.5, s * 0.6));
    p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.12));
    return pixmap;
}

const QPixmap& warningIcon()
{
    // Built on the first call, not at program load, because a QPixmap needs the running GUI
    // application. Later calls share the one picture.
    static const QPixmap icon = [] {
        const QPixmap picture(QStringLiteral(":/images/warning.png"));
        if (picture.isNull())
            return drawnWarning(kWarningIconSize);
        // Forces 16 by 16; a picture that is not square is stretched.
        return picture.scaled(kWarningIconSize, kWarningIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }();
    return icon;
}

const QIcon& recycleBinIcon()
{
    static const QIcon icon = [] {
        const QString path = QStringLiteral(":images/recycle_bin.png");
        // QIcon loads its file on demand, so the file is tested rather than the icon.
        return QFile::exists(path) ? QIcon(path) : QIcon(drawnBin(kWarningIconSize));
    }();
    return icon;
}

// Tool tips are shown as rich text when they look like it: names from the document (piece,
// drawing and library names) must show as typed, never as markup.
QString plainToolTip(const QString& text)
{
    // Escapes the markup characters, so a less-than sign in a name stays visible as such; the
    // white space mode lets long texts wrap.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace

ProductionPiecesTableModel::ProductionPiecesTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ProductionPiecesTableModel::~ProductionPiecesTableModel() = default;

void ProductionPiecesTableModel::setPieces(const Tqn::SketchList& pieces, const ProductionPiecesWarnings& warnings)
{
    // The reset makes views drop their indexes, which may point past the end of the new rows.
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(pieces.elements.size());
    for (size_t i = 0; i < pieces.elements.size(); ++i) {
        const Tqn::SketchList::Element& piece = pieces.elements[i];
        PieceRow row;
        row.name = QString::fromStdString(piece.name);
        // Warnings are looked up by piece index, so both arguments must describe the same list.
        row.warnings = warnings.warningText(static_cast<int>(i));
        // Without a sketch or material, the name and id stay empty and the cell is blank.
        if (piece.sketch && piece.sketch->material) {
            row.materialName = QString::fromStdString(piece.sketch->material->name);
            row.materialId = piece.sketch->material->id.toByteArray();
        }
        row.used = (piece.flags & Tqn::SketchList::Element::ExplodedView) != 0;
        m_rows.push_back(std::move(row));
    }
    endResetModel();
}

int ProductionPiecesTableModel::rowCount(const QModelIndex& parent) const
{
    // A table: items have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProductionPiecesTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant ProductionPiecesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get no data from here.
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case useColumn:
        return tr("Use");
    case nameColumn:
        return tr("Name");
    case materialColumn:
        return tr("Material");
    // The remove column ends here and has no title.
    default:
        return QVariant();
    }
}

Qt::ItemFlags ProductionPiecesTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case useColumn:
        // Checkable but not editable: the box is toggled through CheckStateRole and opens no
        // editor.
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    case nameColumn:
    case materialColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    case removeColumn:
        // No editor here either; this column acts through onClicked.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    default:
        return Qt::NoItemFlags;
    }
}

QVariant ProductionPiecesTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_rows.size())
        return QVariant();
    const PieceRow& row = m_rows[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case useColumn:
        if (role == Qt::CheckStateRole)
            return static_cast<int>(row.used ? Qt::Checked : Qt::Unchecked);
        break;
    case nameColumn:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return row.name;
        if (!row.warnings.isEmpty() && role == Qt::DecorationRole)
            return warningIcon();
        if (!row.warnings.isEmpty() && role == Qt::ToolTipRole)
            return plainToolTip(row.warnings);
        break;
    case materialColumn:
        if (role == Qt::DisplayRole)
            return row.materialName;
        // An empty name gives no tip at all, since the conversion is meant for real text.
        if (role == Qt::ToolTipRole)
            return row.materialName.isEmpty() ? QVariant() : QVariant(plainToolTip(row.materialName));
        // The cell shows the name but hands its editor the id, and setData expects an id back.
        if (role == Qt::EditRole)
            return row.materialId;
        break;
    case removeColumn:
        if (role == Qt::DecorationRole)
            return recycleBinIcon();
        break;
    default:
        break;
    }
    return QVariant();
}

bool ProductionPiecesTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_rows.size())
        return false;
    const int row = index.row();
    // This refers into m_rows. A directly connected receiver may call setPieces during an emit, so
    // piece must not be read after one.
    const PieceRow& piece = m_rows[static_cast<size_t>(row)];
    if (index.column() == nameColumn && role == Qt::EditRole) {
        const QString name = value.toString().trimmed();
        // Blank or unchanged names send nothing: "  Door " is trimmed to "Door" and ignored if the
        // piece already has that name. False is returned even after a request, as the row still
        // holds the old name.
        if (!name.isEmpty() && name != piece.name)
            emit renamePiece(row, name);
        return false;
    }
    if (index.column() == materialColumn && role == Qt::EditRole) {
        // An invalid value is ignored, but a valid empty id differs from that of a piece with a
        // material and is passed on.
        if (value.isValid() && value.toByteArray() != piece.materialId)
            emit setMaterial(row, value.toByteArray());
        return false;
    }
    // Unlike the two cases above, this does not compare with the current state: setting the same
    // state again emits again.
    if (index.column() == useColumn && role == Qt::CheckStateRole) {
        // Partly checked counts as checked, as any non-zero state converts to true.
        emit usePiece(row, value.toInt() != Qt::Unchecked);
        return true;
    }
    return false;
}

void ProductionPiecesTableModel::onClicked(const QModelIndex& index)
{
    // The row is passed on as it stands, so the index must be this model's own and not one of a
    // sorting or filtering proxy.
    if (index.isValid() && index.column() == removeColumn && index.row() >= 0
        && static_cast<size_t>(index.row()) < m_rows.size())
        emit removePiece(index.row());
}

} // namespace DrawingModule
