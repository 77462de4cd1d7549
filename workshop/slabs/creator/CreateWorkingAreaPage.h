#pragma once
// The "Define working area" step: the slab in a view, a choice of ready contours (the slab
// outline, closed measured contours) and the tools that draw a rectangle or a polygon, or, in
// offset mode, edit a rectangle by its offsets from the slab's edges.

#include <QtCore/QPointer>

#include "sketch/CompositeCurve2D.h"
#include "workshop/slabs/creator/CreateSlabWizardPage.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
} // namespace Tqn

namespace SlabInventoryModule {

class SlabCreator;

class CreateWorkingAreaPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    // The creator is not owned and must outlive the page.
    CreateWorkingAreaPage(SlabCreator* creator, bool offsetMode, QWidget* parent = nullptr);
    ~CreateWorkingAreaPage() override;

    void saveSettings() override;
    void activate() override;
    QString incompleteMessage() override;

    // The one way the drawing tools set the working area: the chain becomes the page's
    // user-drawn area and the choice shows the source.
    void setWorkingArea(const Tqn::CompositeCurve2D& chain, int32_t source);

    Tqn::Shapes2DWidget* view() const { return m_view; }
    QComboBox* workingAreaComboBox() const { return m_choice; }
    QWidget* selectLayerWidget() const { return m_selectLayer; }
    QLabel* infoLabel() const { return m_info; }
    QPushButton* rectangleButton() const { return m_rectangle; }
    QPushButton* polygonButton() const { return m_polygon; }
    const Tqn::CompositeCurve2D& userDrawnArea() const { return m_userDrawn; }

public slots:
    void on_workingAreaComboBox_currentIndexChanged(int index);
    void on_drawRectangleButton_clicked();
    void on_drawPolygonButton_clicked();
    void onSlabCreatorStateChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectSource(int32_t source);

    SlabCreator* m_creator;
    bool m_offsetMode;
    Tqn::CompositeCurve2D m_userDrawn;
    QWidget* m_selectLayer;
    QComboBox* m_choice;
    QLabel* m_info;
    QPushButton* m_rectangle;
    QPushButton* m_polygon;
    Tqn::Shapes2DZoomWidget* m_zoom;
    Tqn::Shapes2DWidget* m_view;
};

} // namespace SlabInventoryModule
