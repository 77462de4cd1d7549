#pragma once
// Every sketch of a measurement that takes part in the exploded view, side by side, each under
// its element's transformation, fitted together into the widget. A sketch pressed is shown
// and can be dragged: the widget changes only the translation of its element and tells the
// screen, once per drag before the first movement, so that undo is recorded first.

#include <optional>
#include <unordered_map>
#include <vector>

#include <QtWidgets/QWidget>

#include "sketch/OutlineMeasures.h"
#include "sketch/SketchList.h"

namespace FieldDrawing {

class SketchExplodedViewWidget : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        int index = 0;
        Tqn::SketchBoundingRect box;
    };

    explicit SketchExplodedViewWidget(QWidget* parent = nullptr);
    ~SketchExplodedViewWidget() override;

    // The widget's form: no children and no texts. A name already given stays; the size is
    // always 400 x 300, and slots named after their senders are connected.
    static void setupUi(QWidget& widget);

    // The list stays the caller's and must outlive the next call; boxes are indexed like the
    // elements (an element beyond them gets its sketch's box under its transformation).
    void setSketches(
        std::vector<Tqn::SketchList::Element>* elements, const std::vector<Tqn::SketchBoundingRect>& boxes);

    const Tqn::Transformation2D& viewTransform() const { return m_view; }
    const std::unordered_map<const Tqn::Sketch*, Entry>& entries() const { return m_entries; }
    // The element being dragged, or -1.
    int selectedIndex() const;

signals:
    void createUndo(int index);
    void sketchSelected(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layout();
    void dragTo(QPoint position);
    // A box widened on its text sides by the text allowance of a view of W x H pixels.
    Tqn::BoundingBox2D widened(const Tqn::SketchBoundingRect& box, double width, double height) const;

    std::vector<Tqn::SketchList::Element>* m_elements = nullptr;
    std::unordered_map<const Tqn::Sketch*, Entry> m_entries;
    Tqn::Transformation2D m_view;
    const Tqn::Sketch* m_selected = nullptr;
    bool m_undoCreated = false;
    QPoint m_lastPosition;
};

} // namespace FieldDrawing
