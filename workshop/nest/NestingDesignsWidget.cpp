/*
 * Shows the nesting as a tree of designs, their input files and the pieces of each file, and turns
 * clicks, renames and ticks into controller operations. The nested Model works on its own copy of
 * the design and item lists; the ticks are read live from the controller. Renames, removals and
 * cutting area edits push a snapshot first, and the controller's signals then lead to the slots
 * that rebuild the model, except while its updating flag says that the model made the change
 * itself. A rebuild resets the model, so indexes and references taken from it must not be kept
 * across one.
 */
#include "workshop/nest/NestingDesignsWidget.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/nest/EditCuttingAreaDialog.h"
#include "workshop/nest/NestingController.h"

namespace NestingModule {

namespace {

// The context string has to equal the one in the QT_TRANSLATE_NOOP marks at the callers: those
// only mark a text for extraction, and the lookup happens here.
QString trDesigns(const char* text)
{
    return QCoreApplication::translate("NestingModule::NestingDesignsWidget", text);
}

// The 64-bit identity of an index: design in bits 0-15, file in 16-31 and piece row in 32-63,
// all ones marking a level that is not there.
constexpr quint64 kNoFile = 0xFFFF;
constexpr quint64 kNoRow = 0xFFFFFFFF;

// Design 2, file 1, row 5 gives 0x0000000500010002; the row of file 1 itself gives
// 0xFFFFFFFF00010002 and that of design 2 gives 0xFFFFFFFFFFFF0002. File indexes have to stay
// below 0xFFFF, which reads as "no file". Qt carries the id as a quintptr, so the piece row in the
// upper half relies on 64-bit pointers.
quint64 packId(quint64 design, quint64 file, quint64 row)
{
    return (design & 0xFFFF) | ((file & 0xFFFF) << 16) | ((row & 0xFFFFFFFF) << 32);
}
int32_t designOf(quint64 id)
{
    return static_cast<int32_t>(id & 0xFFFF);
}
quint64 fileOf(quint64 id)
{
    return (id >> 16) & 0xFFFF;
}
quint64 rowOf(quint64 id)
{
    return id >> 32;
}

// Each icon is built once per path, since data() asks for it at every repaint. The reference
// points into the hash, where a later insert may move the entries, so callers copy the icon at
// once.
const QIcon& cachedIcon(const char* path)
{
    static QHash<QString, QIcon> icons;
    const QString key = QString::fromLatin1(path);
    auto found = icons.find(key);
    if (found == icons.end())
        found = icons.insert(key, QIcon(key));
    return *found;
}

} // namespace

// The tree model behind the view. An index carries its whole position in its internal id, so
// parent() needs no node objects, and the id is meaningful only against the lists copied by the
// last copyNesting.
class NestingDesignsWidget::Model : public QAbstractItemModel {
public:
    Model(NestingController* controller, QTreeView* view, QObject* parent)
        : QAbstractItemModel(parent)
        , m_controller(controller)
        , m_view(view)
    {
        copyNesting();
    }

    // True while setData calls the controller. The signals arrive during that call, and
    // onDataChanged and onResetNesting then skip the rebuild, which would reset the model under
    // the index being edited.
    bool updating = false;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        if (row < 0 || column < 0 || column >= 3)
            return {};
        if (!parent.isValid()) {
            if (row >= static_cast<int>(m_designs.size()))
                return {};
            return createIndex(row, column, packId(static_cast<quint64>(row), kNoFile, kNoRow));
        }
        const quint64 id = parent.internalId();
        // A design as parent yields file rows and a file yields piece rows. A piece as parent is
        // refused by the rowOf test below before its pieces are looked up.
        if (fileOf(id) == kNoFile) {
            if (row >= static_cast<int>(filesOf(designOf(id)).size()))
                return {};
            return createIndex(
                row, column, packId(static_cast<quint64>(designOf(id)), static_cast<quint64>(row), kNoRow));
        }
        if (rowOf(id) != kNoRow || row >= static_cast<int>(piecesOf(id).size()))
            return {};
        return createIndex(
            row, column, packId(static_cast<quint64>(designOf(id)), fileOf(id), static_cast<quint64>(row)));
    }

    // Works from the id alone by blanking its deepest level: piece row 5 of file 1 in design 2
    // leads to file row 1, and that to design row 2. Parents are given in column 0, where rowCount
    // says the children hang.
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return {};
        const quint64 id = child.internalId();
        if (fileOf(id) == kNoFile)
            return {};
        if (rowOf(id) == kNoRow)
            return createIndex(designOf(id), 0, packId(static_cast<quint64>(designOf(id)), kNoFile, kNoRow));
        return createIndex(
            static_cast<int>(fileOf(id)), 0, packId(static_cast<quint64>(designOf(id)), fileOf(id), kNoRow));
    }

    int rowCount(const QModelIndex& parent) const override
    {
        if (!parent.isValid())
            return static_cast<int>(m_designs.size());
        // Children hang from column 0 only, as Qt's tree views expect; the icon cells have none.
        if (parent.column() != 0)
            return 0;
        const quint64 id = parent.internalId();
        if (fileOf(id) == kNoFile)
            return static_cast<int>(filesOf(designOf(id)).size());
        if (rowOf(id) == kNoRow)
            return static_cast<int>(piecesOf(id).size());
        return 0;
    }

    int columnCount(const QModelIndex&) const override { return 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const quint64 id = index.internalId();
        const int column = index.column();
        if (fileOf(id) == kNoFile) {
            const Tqn::NestingDesign& design = *m_designs[static_cast<size_t>(designOf(id))];
            // The edit role hands the present name to the editor, so that renaming starts from it
            // and not from an empty field.
            if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
                return QString::fromStdString(design.name);
            if (role == Qt::DecorationRole && column == 1)
                return cachedIcon(":/images/edit.png");
            if (role == Qt::DecorationRole && column == 2)
                return cachedIcon(":/images/recycle_bin.png");
            if (role == Qt::ToolTipRole)
                return column == 0
                    ? trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Double click to rename"))
                    : column == 1
                    ? trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Edit design"))
                    : trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Remove design"));
            return {};
        }
        if (rowOf(id) == kNoRow) {
            if (column == 0 && role == Qt::DisplayRole) {
                const QString path = QString::fromStdString(fileAt(id)->path);
                // The file is shown without its extension: "parts/top.abc" becomes "parts/top",
                // with the separators of the platform. A path without a dot is shown whole.
                const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
                return QDir::toNativeSeparators(dot < 0 ? path : path.left(dot));
            }
            if (role == Qt::DecorationRole && column == 2)
                return cachedIcon(":/images/recycle_bin.png");
            if (role == Qt::ToolTipRole && column == 2)
                return trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Remove file"));
            return {};
        }
        const int32_t item = itemIndexOf(id);
        if (item < 0)
            return {};
        if (column == 0 && role == Qt::DisplayRole)
            return QString::fromStdString(itemShapeName(item));
        // The tick is no state of the model: it is asked from the controller at each paint, so a
        // changed selection needs a dataChanged and no new copy.
        if (column == 0 && role == Qt::CheckStateRole)
            return m_controller->isItemSelected(item) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DecorationRole && column == 1)
            return cachedIcon(":/images/edit_cut_area.png");
        if (role == Qt::DecorationRole && column == 2)
            return cachedIcon(":/images/info.png");
        if (role == Qt::ToolTipRole && column == 1)
            return trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Edit cutting area"));
        return {};
    }

    // No row is selectable in Qt's sense, because the ticks show the selection that the controller
    // holds. Only a design's name can be edited in place. The info cell of a piece without
    // material gets no flags, which onItemClicked and onItemEntered rely on to leave it alone.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const quint64 id = index.internalId();
        if (fileOf(id) == kNoFile)
            return index.column() == 0 ? Qt::ItemIsEditable | Qt::ItemIsEnabled : Qt::ItemIsEnabled;
        if (rowOf(id) == kNoRow)
            return Qt::ItemIsEnabled;
        if (index.column() == 0)
            return Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        if (index.column() == 2 && !pieceHasMaterial(itemIndexOf(id)))
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The icon columns answer an empty string on purpose: the base class would number them.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Name"))
                                : QString();
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QAbstractItemModel::headerData(section, orientation, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != 0)
            return false;
        const quint64 id = index.internalId();
        if (role == Qt::EditRole && fileOf(id) == kNoFile) {
            const int32_t design = designOf(id);
            const std::string name = value.toString().trimmed().toStdString();
            // An unchanged name, compared after trimming, ends here, so that opening and closing
            // the editor leaves no undo step.
            if (name == m_designs[static_cast<size_t>(design)]->name)
                return false;
            updating = true;
            m_controller->pushSnapshot();
            m_controller->renameDesign(design, name);
            // A rename leaves items and files as they are, so taking the design list anew is
            // enough for data() to show the new name, and the tree keeps its expansion and its
            // indexes.
            m_designs = m_controller->currentNesting().designs;
            updating = false;
            emit dataChanged(index, index);
            return true;
        }
        // The incoming value is not read: the controller's selection is the state, and a click on
        // the box flips it. Selecting is no edit of the nesting, so no snapshot is pushed.
        if (role == Qt::CheckStateRole && fileOf(id) != kNoFile && rowOf(id) != kNoRow) {
            const int32_t item = itemIndexOf(id);
            if (item < 0)
                return false;
            updating = true;
            m_controller->toggleItemSelection(item);
            updating = false;
            emit dataChanged(index, index);
            return false;
        }
        return false;
    }

    // Rebuilds from the controller's nesting; with keepExpansion the rows the user collapsed
    // stay collapsed, recognised by their records, which survive edits that do not touch them.
    void rebuild(bool keepExpansion)
    {
        // Filled before the reset, because the view forgets its expansion there. The addresses are
        // only compared, never followed, as the model lets go of its old records in copyNesting.
        QSet<const void*> collapsed;
        if (keepExpansion) {
            for (int d = 0; d < rowCount({}); ++d) {
                const QModelIndex design = index(d, 0, {});
                if (!m_view->isExpanded(design))
                    collapsed.insert(m_designs[static_cast<size_t>(d)].get());
                for (int f = 0; f < rowCount(design); ++f) {
                    if (!m_view->isExpanded(index(f, 0, design)))
                        collapsed.insert(filesOf(d)[static_cast<size_t>(f)].get());
                }
            }
        }
        beginResetModel();
        copyNesting();
        endResetModel();
        // Everything is opened first and the remembered rows are closed after, so rows that are
        // new since the last copy appear open. If design A was collapsed and a file is added to
        // design B, A closes again and B shows the new file.
        m_view->expandAll();
        if (collapsed.isEmpty())
            return;
        for (int d = 0; d < rowCount({}); ++d) {
            const QModelIndex design = index(d, 0, {});
            for (int f = 0; f < rowCount(design); ++f) {
                if (collapsed.contains(filesOf(d)[static_cast<size_t>(f)].get()))
                    m_view->collapse(index(f, 0, design));
            }
            if (collapsed.contains(m_designs[static_cast<size_t>(d)].get()))
                m_view->collapse(design);
        }
    }

    bool isDesignRow(const QModelIndex& index) const
    {
        return index.isValid() && fileOf(index.internalId()) == kNoFile;
    }
    bool isFileRow(const QModelIndex& index) const
    {
        return index.isValid() && fileOf(index.internalId()) != kNoFile && rowOf(index.internalId()) == kNoRow;
    }
    bool isPieceRow(const QModelIndex& index) const
    {
        return index.isValid() && fileOf(index.internalId()) != kNoFile && rowOf(index.internalId()) != kNoRow;
    }
    int32_t designIndexOf(const QModelIndex& index) const { return designOf(index.internalId()); }
    // Needs the id of a file or piece row: a design row holds 0xFFFF as its file, which is outside
    // the list.
    Tqn::NestingInputFilePtr fileAt(quint64 id) const { return filesOf(designOf(id))[static_cast<size_t>(fileOf(id))]; }
    // Turns a row within a file into an index into the nesting's items. If the items belong to
    // files A, B, A in turn, A's list is 0, 2, and row 1 under A is item 2. A row past the end
    // gives -1, and so does the id of a file row.
    int32_t itemIndexOf(quint64 id) const
    {
        const std::vector<int32_t>& pieces = piecesOf(id);
        const quint64 row = rowOf(id);
        return row < pieces.size() ? pieces[static_cast<size_t>(row)] : -1;
    }
    // Takes -1 as well, so the result of itemIndexOf can be passed on unchecked. A true answer
    // also means that the shape is there, which the material tool tip in onItemClicked depends on.
    bool pieceHasMaterial(int32_t item) const
    {
        return item >= 0 && m_items[static_cast<size_t>(item)]->shape
            && m_items[static_cast<size_t>(item)]->shape->sketch().material != nullptr;
    }
    // The index must be valid, and the reference holds only until the next rebuild replaces the
    // item list.
    const Tqn::NestingItem& itemAt(int32_t item) const { return *m_items[static_cast<size_t>(item)]; }

    // The row of an item: its design row, file row and row within the file; none when no
    // design lists its file.
    QModelIndex indexOfItem(int32_t item) const
    {
        // Also turns away the -1 that selectedItemIndex gives for none or several selected pieces.
        if (item < 0 || item >= static_cast<int32_t>(m_items.size()))
            return {};
        const Tqn::NestingInputFilePtr& file = m_items[static_cast<size_t>(item)]->file;
        for (size_t d = 0; d < m_designs.size(); ++d) {
            const std::vector<Tqn::NestingInputFilePtr>& files = m_designs[d]->files;
            for (size_t f = 0; f < files.size(); ++f) {
                // Files are matched by record, not by path, and the first design that lists the
                // file decides the row.
                if (files[f] != file)
                    continue;
                const std::vector<int32_t>& pieces = m_piecesByFile.value(file.get());
                for (size_t r = 0; r < pieces.size(); ++r) {
                    if (pieces[r] == item)
                        return index(
                            static_cast<int>(r), 0, index(static_cast<int>(f), 0, index(static_cast<int>(d), 0, {})));
                }
                return {};
            }
        }
        return {};
    }

    // Repaints the ticks without a reset, so expansion and scroll position stay. A dataChanged
    // range must lie under one parent, hence one signal per file; a file without pieces is passed
    // over, since its last row would be -1.
    void announceChecks()
    {
        for (int d = 0; d < rowCount({}); ++d) {
            const QModelIndex design = index(d, 0, {});
            for (int f = 0; f < rowCount(design); ++f) {
                const QModelIndex file = index(f, 0, design);
                const int pieces = rowCount(file);
                if (pieces > 0)
                    emit dataChanged(index(0, 0, file), index(pieces - 1, 0, file), { Qt::CheckStateRole });
            }
        }
    }

private:
    const std::vector<Tqn::NestingInputFilePtr>& filesOf(int32_t design) const
    {
        return m_designs[static_cast<size_t>(design)]->files;
    }
    const std::vector<int32_t>& piecesOf(quint64 id) const
    {
        // Files without pieces have no entry in the hash, and this shared empty list lets the
        // function return a reference for them too.
        static const std::vector<int32_t> none;
        const auto found = m_piecesByFile.constFind(fileAt(id).get());
        return found == m_piecesByFile.constEnd() ? none : *found;
    }
    std::string itemShapeName(int32_t item) const
    {
        const Tqn::NestingItem& it = itemAt(item);
        return it.shape ? it.shape->name() : std::string();
    }
    // Apart from construction, this runs only between beginResetModel and endResetModel, since it
    // changes the row counts under the view. All three members are refilled together because
    // m_piecesByFile holds indexes into m_items; walking the items in order keeps each file's list
    // ascending.
    void copyNesting()
    {
        const Tqn::Nesting& nesting = m_controller->currentNesting();
        m_designs = nesting.designs;
        m_items = nesting.items;
        m_piecesByFile.clear();
        for (size_t i = 0; i < m_items.size(); ++i)
            m_piecesByFile[m_items[i]->file.get()].push_back(static_cast<int32_t>(i));
    }

    NestingController* m_controller;
    QTreeView* m_view;
    std::vector<Tqn::Nesting::DesignHolder> m_designs;
    std::vector<Tqn::Nesting::ItemHolder> m_items;
    // Keyed by the address of the input file record, which the items and the designs' file lists
    // both point to; each value lists the file's items by index.
    QHash<const void*, std::vector<int32_t>> m_piecesByFile;
};

NestingDesignsWidget::NestingDesignsWidget(
    NestingController* controller, CuttingOperationsCache* operations, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_operations(operations)
    , m_view(new QTreeView(this))
{
    m_model = new Model(controller, m_view, this);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setIndentation(12);
    // A double click on a design starts renaming, so it must not fold the row as well.
    m_view->setExpandsOnDoubleClick(false);
    m_view->setFocusPolicy(Qt::NoFocus);
    // Without tracking, the entered signal would come only while a mouse button is held, and
    // onItemEntered could not set the cursor on hovering.
    m_view->setMouseTracking(true);
    m_view->setStyleSheet(QStringLiteral("QTreeView { border: 0px solid red; } QTreeView::item:selected { color: "
                                         "white; background: rgb(105, 169, 211); }"));
    m_view->setModel(m_model);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    QHeaderView* header = m_view->header();
    header->setStretchLastSection(false);
    // The mode for all sections comes first and the single sections then override it: the name
    // takes the remaining width and the two icon columns stay at 22 pixels. Addressing single
    // sections needs the model to be set already, as the header has none before.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int section : { 1, 2 }) {
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        header->resizeSection(section, 22);
    }
    m_view->expandAll();

    connect(m_view, &QTreeView::clicked, this, &NestingDesignsWidget::onItemClicked);
    connect(m_view, &QTreeView::entered, this, &NestingDesignsWidget::onItemEntered);
    connect(controller, &NestingController::updateSelection, this, &NestingDesignsWidget::onSelectionChanged);
    connect(controller, &NestingController::updateDesigns, this, &NestingDesignsWidget::onDataChanged);
    connect(controller, &NestingController::updateItems, this, &NestingDesignsWidget::onDataChanged);
    connect(controller, &NestingController::resetNesting, this, &NestingDesignsWidget::onResetNesting);
}

NestingDesignsWidget::~NestingDesignsWidget() = default;

// Until an editor is set here, or when an empty one is, the edit actions for designs do nothing.
void NestingDesignsWidget::setDesignEditor(DesignEditor editor)
{
    m_designEditor = std::move(editor);
}

QTreeView* NestingDesignsWidget::treeView() const
{
    return m_view;
}

// A negative file stops at the design row and a negative piece at the file row. The column applies
// to the deepest level only, while the levels above use column 0: (0, 1, -1, 2) is the bin cell of
// the first design's second file.
QModelIndex NestingDesignsWidget::indexOf(int32_t design, int32_t file, int32_t piece, int32_t column) const
{
    QModelIndex at = m_model->index(design, file < 0 ? column : 0, {});
    if (file >= 0)
        at = m_model->index(file, piece < 0 ? column : 0, at);
    if (file >= 0 && piece >= 0)
        at = m_model->index(piece, column, at);
    return at;
}

void NestingDesignsWidget::editSelectedPieceCuttingArea()
{
    // Only a single selected piece names the area to edit; the frame offers the action only
    // then, and anything else is left alone.
    const int32_t item = m_controller->selectedItemIndex();
    if (item >= 0)
        showEditCuttingAreaDialog(item);
}

void NestingDesignsWidget::editSelectedDesign()
{
    // The design is found through the file of the single selected piece; with none or several
    // selected the index is invalid and nothing opens.
    const QModelIndex row = m_model->indexOfItem(m_controller->selectedItemIndex());
    if (row.isValid())
        showEditDesignDialog(m_model->designIndexOf(row));
}

void NestingDesignsWidget::onItemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int column = index.column();
    if (column == 1 && m_model->isDesignRow(index)) {
        showEditDesignDialog(m_model->designIndexOf(index));
    }
    else if (column == 1 && m_model->isPieceRow(index)) {
        showEditCuttingAreaDialog(m_model->itemIndexOf(index.internalId()));
    }
    else if (column == 2 && m_model->isDesignRow(index)) {
        m_controller->pushSnapshot();
        m_controller->removeDesign(m_model->designIndexOf(index));
    }
    else if (column == 2 && m_model->isFileRow(index)) {
        // The pointer is copied out first, because removing the file can rebuild the model and
        // replace the list it came from.
        const Tqn::NestingInputFilePtr file = m_model->fileAt(index.internalId());
        m_controller->pushSnapshot();
        m_controller->removeInputFile(file);
    }
    else if (column == 2 && m_model->isPieceRow(index) && (m_model->flags(index) & Qt::ItemIsEnabled)) {
        const Tqn::NestingItem& item = m_model->itemAt(m_model->itemIndexOf(index.internalId()));
        const Tqn::Material& material = *item.shape->sketch().material;
        // Shape and material are followed without a check here, since the enabled flag tested
        // above is given only to pieces that have both. The tip opens at the cell's top left
        // corner in screen coordinates.
        DrawingModule::showSketchToolTip(
            m_view->viewport()->mapToGlobal(m_view->visualRect(index).topLeft()), material.name, material.properties,
            [](int32_t fieldId, const Tqn::Property& property) {
                return LibraryModule::getMaterialPropertyName(fieldId, QString::fromStdString(property.name));
            },
            trDesigns(QT_TRANSLATE_NOOP("NestingModule::NestingDesignsWidget", "Material")), true);
    }
}

void NestingDesignsWidget::onItemEntered(const QModelIndex& index)
{
    // The same test as for the material tip in onItemClicked, so the hand shows just where a click
    // opens it.
    const bool pointing
        = index.column() == 2 && m_model->isPieceRow(index) && (m_model->flags(index) & Qt::ItemIsEnabled);
    m_view->viewport()->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// After a reset the old expansion is not carried over: the whole tree opens.
void NestingDesignsWidget::onResetNesting()
{
    if (!m_model->updating)
        m_model->rebuild(false);
    m_view->expandAll();
}

void NestingDesignsWidget::onSelectionChanged()
{
    m_model->announceChecks();
}

void NestingDesignsWidget::onDataChanged()
{
    // Undo, other panels and dialogs also reach the tree this way, so the user's collapsed rows
    // are kept.
    if (!m_model->updating)
        m_model->rebuild(true);
}

void NestingDesignsWidget::showEditDesignDialog(int design)
{
    // The index is checked against the controller's present nesting, which the editor will work
    // on, and not against the model's copy.
    if (m_designEditor && design >= 0 && design < static_cast<int>(m_controller->currentNesting().designs.size()))
        m_designEditor(*m_controller, design);
}

void NestingDesignsWidget::showEditCuttingAreaDialog(int piece)
{
    const Tqn::Nesting& nesting = m_controller->currentNesting();
    // Without an operations cache the dialog has nothing to work with and is not opened.
    if (piece < 0 || piece >= static_cast<int>(nesting.items.size()) || m_operations == nullptr)
        return;
    const Tqn::NestingItem& item = *nesting.items[static_cast<size_t>(piece)];
    if (!item.shape)
        return;
    // The dialog gets a copy, so nothing in the nesting changes while it is open; a piece without
    // an area starts from a default one.
    const Tqn::NestingCuttingArea area = item.cuttingArea ? *item.cuttingArea : Tqn::NestingCuttingArea();
    EditCuttingAreaDialog dialog(item.shape, area, *m_operations, this);
    // Cancelling leaves before the snapshot is pushed, so it adds no undo step.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_controller->pushSnapshot();
    // The piece gets a new constant record instead of a change to its old one, so a snapshot that
    // holds the old area still shows it after an undo.
    m_controller->setItemCuttingArea(piece, std::make_shared<const Tqn::NestingCuttingArea>(dialog.cuttingArea()));
}

} // namespace NestingModule
