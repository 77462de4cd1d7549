#pragma once
// The view in which the user draws and removes a slab's defects: rectangle, free shape and
// eraser tools over the slab with its picture, outline and working area. The widget owns no
// defect list: its host lists, adds and removes defects through the Mediator.

#include <QtWidgets/QWidget>

#include <memory>

#include "sketch/CompositeCurve2D.h"
#include "workshop/nesting/model/forward.h"

class QLabel;
class QPushButton;

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
} // namespace Tqn

namespace SlabInventoryModule {

class SlabDrawingState;

class DrawSlabDefectsWidget : public QWidget {
    Q_OBJECT
public:
    class Mediator {
    public:
        virtual ~Mediator() = default;
        virtual int defectCount() const = 0;
        // Valid until the list changes.
        virtual const Tqn::CompositeCurve2D& defectCurve(int index) const = 0;
        virtual void removeDefectAt(int index) = 0;
        // A closed chain.
        virtual void addDrawnDefect(Tqn::CompositeCurve2D chain) = 0;
    };

    explicit DrawSlabDefectsWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DrawSlabDefectsWidget() override;

    // Neither is owned. Shows the slab, selects the free-shape tool and zooms to fit; the host
    // calls it whenever its slab is shown.
    void setSlab(const Tqn::Slab* slab, Mediator* mediator);

    Tqn::Shapes2DWidget* view() const { return m_view; }
    Tqn::Shapes2DZoomWidget* zoomWidget() const { return m_zoom; }
    QLabel* infoLabel() const { return m_info; }
    QPushButton* rectangleButton() const { return m_rectangle; }
    QPushButton* polygonButton() const { return m_polygon; }
    QPushButton* deleteButton() const { return m_delete; }

    // The pixel distance within which the eraser takes a defect's outline.
    static constexpr double kEraserPixels = 10.0;

public slots:
    void on_drawRectangleButton_clicked();
    void on_drawPolygonButton_clicked();
    void on_deleteButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SlabDrawingState* currentState() const;

    Tqn::Shapes2DWidget* m_view;
    Tqn::Shapes2DZoomWidget* m_zoom;
    QLabel* m_info;
    QPushButton* m_rectangle;
    QPushButton* m_polygon;
    QPushButton* m_delete;
    Mediator* m_mediator = nullptr;
};

// The defect under a widget point of the view: the one whose outline is nearest and within
// the eraser's distance (at equal distance the earlier one); the click's side of the outline
// plays no part. None: -1.
int defectNear(const Tqn::Shapes2DWidget& view, const DrawSlabDefectsWidget::Mediator& mediator, QPoint position);

} // namespace SlabInventoryModule
