/*
 * Presents the contours of a sketch as a tree of layers, contours and elements, where a layer is
 * simply the set of contours with the same name. rebuild groups the contours and fills the lookup
 * tables that the other methods use, and the index of a contour or element carries its numbers
 * packed in the internal id. Ticks are written straight to the shared selection. Renames, drops
 * and attribute edits only go out as signals, and the tree shows their result after the next
 * rebuild. When the selection changes elsewhere, onSelectionChanged makes the views read the ticks
 * again.
 */
#include "workshop/draw/panels/LayerTreeModel.h"

#include <QtWidgets/QTreeView>

#include <optional>
#include <set>
#include <utility>

#include "basegui/CursorGuards.h"
#include "workshop/draw/panels/DrawIcons.h"

namespace DrawingModule {

namespace {

// The 64-bit internal id: a layer is all ones; a contour has the high half all ones and its
// index below; an element has its index above and its contour's below.
constexpr quint64 kLayerId = ~quint64(0);
constexpr quint64 kHighOnes = quint64(0xFFFFFFFFu) << 32;

// Contour 5 becomes 0xFFFFFFFF00000005. Contour -1 would give the layer id, so only numbers from 0
// up belong here.
quint64 contourId(int32_t contour)
{
    return kHighOnes | static_cast<uint32_t>(contour);
}

// Element 2 of contour 5 becomes 0x0000000200000005. The casts to unsigned keep a sign extension
// from spilling into the other half; an element of -1 would read as a contour.
quint64 elementId(int32_t contour, int32_t element)
{
    return (quint64(static_cast<uint32_t>(element)) << 32) | static_cast<uint32_t>(contour);
}

// The list of infos may be shorter than the contour; an element beyond its end counts as having a
// null info.
Tqn::SketchContour::DisplayInfoPtr infoAt(const Tqn::SketchContour& contour, size_t element)
{
    return element < contour.displayInfos().size() ? contour.displayInfo(element)
                                                   : Tqn::SketchContour::DisplayInfoPtr();
}

const QPixmap& contourPixmap(bool closed)
{
    // Both pixmaps are loaded on the first call and then reused. They are local statics because a
    // QPixmap needs the running GUI application, which a global would precede.
    static const QPixmap closedPixmap = drawPixmap(QStringLiteral("contour_closed.png"), 16);
    static const QPixmap openPixmap = drawPixmap(QStringLiteral("contour_open.png"), 16);
    return closed ? closedPixmap : openPixmap;
}

} // namespace

QPixmap DisplayInfoConverter::decoration(const Tqn::SketchContour::DisplayInfoPtr& info) const
{
    (void)info;
    return QPixmap();
}

LayerTreeModel::LayerTreeModel(Tqn::NestedSelection<2>* selection, QObject* parent)
    : QAbstractItemModel(parent)
    , m_selection(selection)
{
}

LayerTreeModel::~LayerTreeModel() = default;

QString LayerTreeModel::mimeType()
{
    return QStringLiteral("application/x-28FB73BB-75C6-4415-BC02-513F96BE37D3");
}

void LayerTreeModel::setConverter(std::unique_ptr<DisplayInfoConverter> converter)
{
    // A full reset, because the converter decides whether the second column exists at all. A null
    // converter takes the column away.
    beginResetModel();
    m_converter = std::move(converter);
    endResetModel();
}

LayerTreeModel::Node LayerTreeModel::nodeOf(const QModelIndex& index) const
{
    const quint64 id = index.internalId();
    // Tested first: the layer id also has all ones in its high half and would pass the contour
    // test below.
    if (id == kLayerId)
        return Node::Layer;
    if ((id & kHighOnes) == kHighOnes)
        return Node::Contour;
    return Node::Element;
}

int32_t LayerTreeModel::contourOf(const QModelIndex& index)
{
    // For a layer index this yields -1, which contourExists refuses.
    return static_cast<int32_t>(static_cast<uint32_t>(index.internalId() & 0xFFFFFFFFu));
}

int32_t LayerTreeModel::elementOf(const QModelIndex& index)
{
    return static_cast<int32_t>(static_cast<uint32_t>(index.internalId() >> 32));
}

const std::vector<int32_t>* LayerTreeModel::layerContours(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_layerRows.size())
        return nullptr;
    // m_layerRows holds iterators into m_layers, so the returned pointer is good only until the
    // next rebuild.
    return &m_layerRows[static_cast<size_t>(row)]->second;
}

const std::string* LayerTreeModel::layerName(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_layerRows.size())
        return nullptr;
    return &m_layerRows[static_cast<size_t>(row)]->first;
}

bool LayerTreeModel::contourExists(int32_t contour) const
{
    return contour >= 0 && static_cast<size_t>(contour) < m_contours.size();
}

QModelIndex LayerTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex compares row and column with rowCount and columnCount, so below this line the row
    // is in range and layerContours cannot return null for a layer parent.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, kLayerId);
    switch (nodeOf(parent)) {
    case Node::Layer: {
        const std::vector<int32_t>* contours = layerContours(parent.row());
        // The id takes the contour's number in the sketch, not its row: in a layer holding
        // contours 1 and 4, row 1 gets the id of contour 4.
        return createIndex(row, column, contourId((*contours)[static_cast<size_t>(row)]));
    }
    case Node::Contour:
        return createIndex(row, column, elementId(contourOf(parent), row));
    case Node::Element:
        break;
    }
    return QModelIndex();
}

// A contour finds its layer's row and an element its contour's row in m_places, without a search.
// Parents are given in column 0, the only column for which rowCount reports children.
QModelIndex LayerTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    switch (nodeOf(index)) {
    case Node::Layer:
        return QModelIndex();
    case Node::Contour: {
        const int32_t c = contourOf(index);
        if (!contourExists(c))
            return QModelIndex();
        return createIndex(m_places[static_cast<size_t>(c)].layer, 0, kLayerId);
    }
    case Node::Element: {
        const int32_t c = contourOf(index);
        if (!contourExists(c))
            return QModelIndex();
        return createIndex(m_places[static_cast<size_t>(c)].row, 0, contourId(c));
    }
    }
    return QModelIndex();
}

int LayerTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_layers.size());
    if (parent.column() > 0)
        return 0;
    switch (nodeOf(parent)) {
    case Node::Layer: {
        const std::vector<int32_t>* contours = layerContours(parent.row());
        return contours == nullptr ? 0 : static_cast<int>(contours->size());
    }
    case Node::Contour: {
        const int32_t c = contourOf(parent);
        return contourExists(c) ? static_cast<int>(m_contours[static_cast<size_t>(c)]->size()) : 0;
    }
    case Node::Element:
        break;
    }
    return 0;
}

int LayerTreeModel::columnCount(const QModelIndex& parent) const
{
    (void)parent;
    // Every level has the attribute column, so that contour and element rows show and edit it.
    return m_converter ? 2 : 1;
}

QVariant LayerTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Name");
    if (section == 1 && m_converter)
        return m_converter->columnTitle();
    return QVariant();
}

Qt::ItemFlags LayerTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags tree = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate;
    switch (nodeOf(index)) {
    case Node::Layer:
        // Only layers accept drops, which matches the test in canDropMimeData.
        return tree | Qt::ItemIsDropEnabled;
    case Node::Contour:
        return tree;
    case Node::Element:
        if (index.column() == 0)
            return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
                | Qt::ItemIsEnabled;
        // The attribute cell of an element can be edited, but not selected, ticked or dragged.
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    }
    return Qt::NoItemFlags;
}

QVariant LayerTreeModel::checkState(const QModelIndex& index) const
{
    const auto qtState = [](int32_t state) {
        // The selection's 0 / 1 / 2 are none, all and some.
        return state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    };
    switch (nodeOf(index)) {
    case Node::Layer: {
        const std::vector<int32_t>* contours = layerContours(index.row());
        if (contours == nullptr || contours->empty())
            return QVariant();
        const int32_t first = m_selection->itemState(contours->front());
        // Contours that agree pass their state up to the layer. States 1, 1, 0 give partly checked
        // at the third contour, and a single 2 is enough by itself.
        for (int32_t c : *contours) {
            const int32_t state = m_selection->itemState(c);
            if (state == 2 || state != first)
                return Qt::PartiallyChecked;
        }
        return qtState(first);
    }
    case Node::Contour:
        return qtState(m_selection->itemState(contourOf(index)));
    case Node::Element:
        return m_selection->partState(contourOf(index), elementOf(index)) == 1 ? Qt::Checked : Qt::Unchecked;
    }
    return QVariant();
}

// Finds the info shared by the elements under the index. The first one met becomes the reference
// and the search ends at the first that differs; the result is then false and info must not be
// used. With no elements at all the result is true and info stays as the caller passed it, which
// in data() is null.
bool LayerTreeModel::commonInfo(const QModelIndex& index, Tqn::SketchContour::DisplayInfoPtr& info) const
{
    bool any = false;
    const auto take = [&info, &any](const Tqn::SketchContour::DisplayInfoPtr& next) {
        if (!any) {
            info = next;
            any = true;
            return true;
        }
        return info == next;
    };
    const auto contourInfos = [this, &take](int32_t c) {
        const Tqn::SketchContour& contour = *m_contours[static_cast<size_t>(c)];
        for (size_t e = 0; e < contour.size(); ++e) {
            if (!take(infoAt(contour, e)))
                return false;
        }
        return true;
    };
    switch (nodeOf(index)) {
    case Node::Layer: {
        const std::vector<int32_t>* contours = layerContours(index.row());
        if (contours == nullptr)
            return false;
        for (int32_t c : *contours) {
            if (!contourInfos(c))
                return false;
        }
        return true;
    }
    case Node::Contour:
        return contourExists(contourOf(index)) && contourInfos(contourOf(index));
    case Node::Element: {
        const int32_t c = contourOf(index);
        if (!contourExists(c))
            return false;
        info = infoAt(*m_contours[static_cast<size_t>(c)], static_cast<size_t>(elementOf(index)));
        return true;
    }
    }
    return false;
}

QVariant LayerTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Node node = nodeOf(index);
    // The branches below index m_contours directly and rely on this check.
    if (node != Node::Layer && !contourExists(contourOf(index)))
        return QVariant();
    if (index.column() == 1) {
        if (!m_converter)
            return QVariant();
        // Other roles, the check state among them, get nothing in this column, so it has no check
        // box.
        const bool wanted = role == Qt::DisplayRole || role == Qt::EditRole
            || (role == Qt::DecorationRole && m_converter->hasDecoration());
        if (!wanted)
            return QVariant();
        Tqn::SketchContour::DisplayInfoPtr info;
        // Elements with different infos show "?", and the editor gets no value rather than one
        // picked from among them.
        if (!commonInfo(index, info))
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("?")) : QVariant();
        if (role == Qt::DisplayRole)
            return m_converter->displayText(info);
        if (role == Qt::EditRole)
            return m_converter->editValue(info);
        return m_converter->decoration(info);
    }
    if (index.column() != 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (node) {
        case Node::Layer: {
            const std::string* name = layerName(index.row());
            if (name == nullptr)
                return QVariant();
            // The placeholder is for display only. EditRole returns the real, empty name, so the
            // editor does not offer the placeholder as a name to keep.
            return name->empty() ? tr("(no name)") : QString::fromStdString(*name);
        }
        case Node::Contour:
            // Counted by row within the layer: contour 4 of the sketch in the second row of its
            // layer reads "Contour 2".
            return tr("Contour %1").arg(index.row() + 1);
        case Node::Element: {
            const Tqn::SketchContour& contour = *m_contours[static_cast<size_t>(contourOf(index))];
            const bool line = contour.curve().curve(static_cast<size_t>(elementOf(index))).isLine();
            return (line ? tr("Line %1") : tr("Arc %1")).arg(index.row() + 1);
        }
        }
        return QVariant();
    case Qt::EditRole:
        if (node == Node::Layer) {
            const std::string* name = layerName(index.row());
            return name == nullptr ? QVariant() : QVariant(QString::fromStdString(*name));
        }
        // A contour or element offers its contour's name, which is the layer name, and not the
        // numbered label shown in the tree.
        return QString::fromStdString(m_contours[static_cast<size_t>(contourOf(index))]->name());
    case Qt::CheckStateRole:
        return checkState(index);
    case Qt::DecorationRole:
        if (node == Node::Contour)
            return contourPixmap(m_contours[static_cast<size_t>(contourOf(index))]->curve().isClosed());
        return QVariant();
    default:
        return QVariant();
    }
}

// Spells a layer out as its contours, so that the receivers of rename and setDisplayInfo need to
// know nothing of layers or rows.
void LayerTreeModel::addItemsOf(Tqn::NestedSelection<2>& map, const QModelIndex& index) const
{
    switch (nodeOf(index)) {
    case Node::Layer:
        if (const std::vector<int32_t>* contours = layerContours(index.row())) {
            for (int32_t c : *contours)
                map.setItem(true, c);
        }
        break;
    case Node::Contour:
        map.setItem(true, contourOf(index));
        break;
    case Node::Element:
        map.setPart(true, contourOf(index), elementOf(index));
        break;
    }
}

void LayerTreeModel::contourRowsChanged(int32_t contour)
{
    // m_places is read without a range check, so the contour has to exist.
    const QModelIndex node = createIndex(m_places[static_cast<size_t>(contour)].row, 0, contourId(contour));
    const int count = rowCount(node);
    // A contour without elements would ask for row -1 and announce an invalid range, so it is left
    // out.
    if (count > 0)
        emit dataChanged(index(0, 0, node), index(count - 1, 0, node), { Qt::CheckStateRole });
}

bool LayerTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const Node node = nodeOf(index);
    if (node == Node::Layer ? layerContours(index.row()) == nullptr : !contourExists(contourOf(index)))
        return false;
    // An edit covers whatever lies under the index: on a layer it goes out for all its contours,
    // on an element for that element alone.
    if (role == Qt::EditRole) {
        Tqn::NestedSelection<2> map;
        addItemsOf(map, index);
        if (index.column() == 0) {
            emit rename(map, value.toString().toStdString());
        }
        else if (index.column() == 1 && value.isValid() && m_converter) {
            // A value the converter cannot read is refused: nothing is sent.
            if (const std::optional<Tqn::SketchContour::DisplayInfoPtr> info = m_converter->displayInfo(value))
                emit setDisplayInfo(map, *info);
        }
        // The tree is rebuilt by whoever applies the change.
        return false;
    }
    if (role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Anything but unchecked ticks the whole item, partly checked included.
    const bool checked = value.toInt() != Qt::Unchecked;
    // Ticking something lower down can change the layer's own tick, so its index is needed too:
    // one level up from a contour, two from an element.
    const QModelIndex layerIndex
        = node == Node::Layer ? index : (node == Node::Contour ? parent(index) : parent(parent(index)));
    // Ticking a layer of a large import takes long: the wait cursor says it works, up to the
    // selection's change having been applied.
    constexpr size_t kBusyContours = 2000;
    // Optional, so that the cursor changes only above the limit: 2000 contours leave it alone,
    // 2001 set it. It lives until the function returns, so slots connected directly to
    // selectionChanged still run under it.
    std::optional<Tqn::WaitCursorGuard> busy;
    if (node == Node::Layer && layerContours(index.row())->size() > kBusyContours)
        busy.emplace();
    switch (node) {
    case Node::Layer: {
        const std::vector<int32_t>& contours = *layerContours(index.row());
        // The element rows of each contour are announced inside the loop, the contour rows as one
        // range after it.
        for (int32_t c : contours) {
            m_selection->setItem(checked, c);
            contourRowsChanged(c);
        }
        if (!contours.empty())
            emit dataChanged(this->index(0, 0, index), this->index(static_cast<int>(contours.size()) - 1, 0, index),
                { Qt::CheckStateRole });
        break;
    }
    case Node::Contour:
        m_selection->setItem(checked, contourOf(index));
        contourRowsChanged(contourOf(index));
        emit dataChanged(layerIndex, layerIndex, { Qt::CheckStateRole });
        break;
    case Node::Element: {
        // One element can turn its contour and its layer to checked, partly checked or unchecked,
        // so both are announced; the sibling elements keep their ticks.
        m_selection->setPart(checked, contourOf(index), elementOf(index));
        const QModelIndex contourIndex = parent(index);
        emit dataChanged(contourIndex, contourIndex, { Qt::CheckStateRole });
        emit dataChanged(layerIndex, layerIndex, { Qt::CheckStateRole });
        break;
    }
    }
    emit dataChanged(index, index, { Qt::CheckStateRole });
    // Sent once for the whole change, after the selection is complete and the rows have been
    // announced, not once per contour.
    emit selectionChanged();
    return true;
}

Qt::DropActions LayerTreeModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList LayerTreeModel::mimeTypes() const
{
    return { mimeType() };
}

QMimeData* LayerTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // The caller takes ownership. The selection travels as a member of the object and the payload
    // under the mime type stays empty, so the drag has a meaning only inside this process. The
    // source pointer is what canDropMimeData compares.
    auto* data = new DragDropData;
    data->source = this;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            addItemsOf(data->selection, index);
    }
    data->setData(mimeType(), QByteArray());
    return data;
}

bool LayerTreeModel::canDropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) const
{
    (void)action;
    (void)row;
    (void)column;
    // Only our own drags, and only onto a layer: a drag of another tree carries indices into
    // another sketch.
    const auto* own = qobject_cast<const DragDropData*>(data);
    return own != nullptr && own->source == this && parent.isValid() && nodeOf(parent) == Node::Layer
        && layerName(parent.row()) != nullptr;
}

bool LayerTreeModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const auto* own = qobject_cast<const DragDropData*>(data);
    // Dropping on a layer sends the same signal as typing that layer's name into the dragged rows.
    emit rename(own->selection, *layerName(parent.row()));
    // False: the view removes nothing; the rename rebuilds the tree.
    return false;
}

// Announces the ticks level by level instead of resetting the model, so that expanded branches
// stay open. It does not emit selectionChanged, so a listener that answers that signal by calling
// this does not loop.
void LayerTreeModel::onSelectionChanged()
{
    int layerRowIndex = 0;
    for (const auto& [name, contours] : m_layers) {
        (void)name;
        // m_layers is walked in the same order in which rebuild filled m_layerRows, so the counter
        // equals the tree row.
        const QModelIndex layer = createIndex(layerRowIndex++, 0, kLayerId);
        for (int32_t c : contours)
            contourRowsChanged(c);
        if (!contours.empty())
            emit dataChanged(
                index(0, 0, layer), index(static_cast<int>(contours.size()) - 1, 0, layer), { Qt::CheckStateRole });
    }
    if (!m_layers.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(m_layers.size()) - 1, 0), { Qt::CheckStateRole });
}

void LayerTreeModel::rebuild(const std::vector<Tqn::SketchContourPtr>& contours, QTreeView* view, bool keepExpansion)
{
    // Layers are remembered by name and contours by the address of their curve, because rows and
    // contour numbers may differ after the rebuild. For layers the collapsed ones are noted, so
    // that a layer with a new name comes up open.
    std::set<std::string> collapsed;
    std::set<const Tqn::CompositeCurve2D*> expandedChains;
    // The old list lives until the new one is laid out, so no chain address is reused meanwhile.
    const std::vector<Tqn::SketchContourPtr> old = m_contours;
    const bool keep = keepExpansion && view != nullptr && view->model() == this;
    if (keep) {
        for (int row = 0; row < static_cast<int>(m_layers.size()); ++row) {
            const QModelIndex layer = index(row, 0);
            if (!view->isExpanded(layer)) {
                // Contours below a collapsed layer are not looked at, so they come back closed.
                collapsed.insert(*layerName(row));
                continue;
            }
            const std::vector<int32_t>& list = *layerContours(row);
            for (int k = 0; k < static_cast<int>(list.size()); ++k) {
                if (view->isExpanded(index(k, 0, layer)))
                    expandedChains.insert(
                        m_contours[static_cast<size_t>(list[static_cast<size_t>(k)])]->sharedCurve().get());
            }
        }
    }
    // All tables are replaced between the begin and end calls; an index handed out earlier may
    // name another contour afterwards.
    beginResetModel();
    m_contours = contours;
    m_layers.clear();
    m_layerRows.clear();
    m_places.assign(m_contours.size(), Place());
    // Contours named A, B, A give layer A the contours 0 and 2 and layer B the contour 1, in
    // ascending order within each layer.
    for (size_t c = 0; c < m_contours.size(); ++c)
        m_layers[m_contours[c]->name()].push_back(static_cast<int32_t>(c));
    // Runs once all names are in the map, so the stored iterators cover the final set of layers.
    // In the example above contour 2 gets row 1 within its layer.
    for (auto it = m_layers.cbegin(); it != m_layers.cend(); ++it) {
        const int layerIndex = static_cast<int>(m_layerRows.size());
        m_layerRows.push_back(it);
        for (size_t k = 0; k < it->second.size(); ++k)
            m_places[static_cast<size_t>(it->second[k])] = Place { layerIndex, static_cast<int>(k) };
    }
    endResetModel();
    // The reset makes the view forget what was expanded, so this can be restored only after
    // endResetModel. Without keep, every layer is opened and the contours stay closed.
    if (view == nullptr || view->model() != this)
        return;
    int row = 0;
    for (const auto& [name, list] : m_layers) {
        const QModelIndex layer = index(row++, 0);
        if (keep && collapsed.count(name) != 0)
            continue;
        view->expand(layer);
        if (!keep)
            continue;
        for (int k = 0; k < static_cast<int>(list.size()); ++k) {
            const Tqn::SketchContour& contour = *m_contours[static_cast<size_t>(list[static_cast<size_t>(k)])];
            // A contour that still shares the same curve object is opened again, even if it now
            // sits in another row or layer.
            if (expandedChains.count(contour.sharedCurve().get()) != 0)
                view->expand(index(k, 0, layer));
        }
    }
}

} // namespace DrawingModule
