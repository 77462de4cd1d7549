#pragma once
// The layer tree beside the Draw module's canvas: the contours of one sketch grouped by layer
// (a contour's layer is its name), one row per contour and one per line or arc below it. The
// check boxes are the editor's element selection itself; names, the optional attribute column
// and drops onto a layer leave as signals, and the editor applies them and rebuilds the tree.
// The model changes nothing in the drawing.

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMimeData>
#include <QtGui/QPixmap>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/SketchContour.h"

class QTreeView;

namespace DrawingModule {

// What the attribute column (column 1) shows of an element's display record and how an edited
// value becomes one. The Draw module shows the edge profile; other hosts show other things.
class DisplayInfoConverter {
public:
    virtual ~DisplayInfoConverter() = default;
    // Whether column 1 shows a picture.
    virtual bool hasDecoration() const { return false; }
    virtual QString columnTitle() const = 0;
    // The record may be null (a curve without one).
    virtual QString displayText(const Tqn::SketchContour::DisplayInfoPtr& info) const = 0;
    virtual QPixmap decoration(const Tqn::SketchContour::DisplayInfoPtr& info) const;
    // The value handed to the column's editor.
    virtual QVariant editValue(const Tqn::SketchContour::DisplayInfoPtr& info) const = 0;
    // The record for the editor's value (null for "none"); nothing when the value names no
    // record the converter can find: the edit is then refused.
    virtual std::optional<Tqn::SketchContour::DisplayInfoPtr> displayInfo(const QVariant& value) = 0;
};

// The rows of a drag inside the tree: the dragged layers, contours and elements as one
// selection.
class DragDropData : public QMimeData {
    Q_OBJECT
public:
    Tqn::NestedSelection<2> selection;
    // The model the rows were dragged from.
    const void* source = nullptr;
};

class LayerTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The selection is the editor's (not owned; it must outlive the model).
    explicit LayerTreeModel(Tqn::NestedSelection<2>* selection, QObject* parent = nullptr);
    ~LayerTreeModel() override;

    // Inside a model reset: the previous converter goes, the model keeps this one (may be
    // none: one column).
    void setConverter(std::unique_ptr<DisplayInfoConverter> converter);
    DisplayInfoConverter* converter() const { return m_converter.get(); }

    // Shows these contours (the model keeps its own copy of the list, so a history entry that
    // goes before the next rebuild leaves nothing dangling). With keepExpansion the layers and
    // contours the view shows expanded stay so; otherwise every layer is expanded and every
    // contour collapsed. The view may be null.
    void rebuild(const std::vector<Tqn::SketchContourPtr>& contours, QTreeView* view, bool keepExpansion);

    // The layer names in tree order and their contours' indices in sketch order.
    const std::map<std::string, std::vector<int32_t>>& layers() const { return m_layers; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) const override;
    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

    // The one type of our drags.
    static QString mimeType();

signals:
    void selectionChanged();
    void rename(const Tqn::NestedSelection<2>& selection, const std::string& name);
    void setDisplayInfo(const Tqn::NestedSelection<2>& selection, const Tqn::SketchContour::DisplayInfoPtr& info);

public slots:
    // Every check box is read again.
    void onSelectionChanged();

private:
    enum class Node { Layer, Contour, Element };
    Node nodeOf(const QModelIndex& index) const;
    static int32_t contourOf(const QModelIndex& index);
    static int32_t elementOf(const QModelIndex& index);
    const std::vector<int32_t>* layerContours(int row) const;
    const std::string* layerName(int row) const;
    bool contourExists(int32_t contour) const;
    void addItemsOf(Tqn::NestedSelection<2>& map, const QModelIndex& index) const;
    // The record every curve under the node shares; nothing when they differ.
    bool commonInfo(const QModelIndex& index, Tqn::SketchContour::DisplayInfoPtr& info) const;
    QVariant checkState(const QModelIndex& index) const;
    void contourRowsChanged(int32_t contour);

    // Where a contour's row is, found once per rebuild: the tree asks for parents all the time,
    // and a layer of a large import holds thousands of contours.
    struct Place {
        int layer = -1;
        int row = -1;
    };

    std::vector<Tqn::SketchContourPtr> m_contours;
    std::map<std::string, std::vector<int32_t>> m_layers;
    // The layers in row order, and the place of each contour.
    std::vector<std::map<std::string, std::vector<int32_t>>::const_iterator> m_layerRows;
    std::vector<Place> m_places;
    std::unique_ptr<DisplayInfoConverter> m_converter;
    Tqn::NestedSelection<2>* m_selection;
};

} // namespace DrawingModule
