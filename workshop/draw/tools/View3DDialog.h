#pragma once
// The "2D3D View" window of the Draw module: every drawing of the document on its plane,
// lifted by its plane offset and extruded by its thickness, with the measurement data behind
// each plane, beside tables of the measurements and their drawings. It changes the document
// only in its 3D visibility bits; everything else goes to the frame as signals, and the frame
// tells it about the new document state.

#include <QtCore/QModelIndex>
#include <QtWidgets/QDialog>

#include <memory>
#include <optional>

#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/forward.h"
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"
#include "workshop/widgets/GlDrawing.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QToolButton;
class QWidget;

namespace Tqn {
class OpenGlViewWidget;
class ValueEdit;
} // namespace Tqn

namespace DrawingModule {

class MeasurementsTableModel;
class MeasurementDrawingsTableModel;
class PlanesAngleWidget;
class SolidIntersectionCache;

class View3DDialog : public QDialog {
    Q_OBJECT
public:
    // The GL drawing kinds of the scene, taken once from the program's counter.
    struct Kinds {
        uint32_t sketch;
        uint32_t solid;
        uint32_t contour;
        uint32_t raw;
        uint32_t zValues;
        uint32_t pieceSolid;
    };
    static const Kinds& kinds();

    // The widgets of the form, for the frame's wiring and the tests.
    struct Form {
        QSplitter* horizontalSplitter = nullptr;
        QSplitter* verticalSplitter = nullptr;
        QPushButton* editMeasurementButton = nullptr;
        QTableView* measurementsTableView = nullptr;
        QLabel* drawingsLabel = nullptr;
        QTableView* drawingsTableView = nullptr;
        QWidget* planeDetailsWidget = nullptr;
        Tqn::ValueEdit* planeOffsetEdit = nullptr;
        QLabel* planeOffsetUnitLabel = nullptr;
        Tqn::ValueEdit* thicknessEdit = nullptr;
        QLabel* thicknessUnitLabel = nullptr;
        QPushButton* showAllThicknessesButton = nullptr;
        QToolButton* flattenButton = nullptr;
        QWidget* warningsWidget = nullptr;
        QPushButton* warningsButton = nullptr;
        QLabel* helpLabel = nullptr;
        QToolButton* planeAngleButton = nullptr;
        QToolButton* viewFilterButton = nullptr;
        QPushButton* alignToPlaneButton = nullptr;
        QPushButton* zoomToFitButton = nullptr;
        Tqn::OpenGlViewWidget* viewWidget = nullptr;
        QMenu* viewFilterMenu = nullptr;
        QMenu* solidOptionsMenu = nullptr;
        QAction* actionShowLinesOnly = nullptr;
        QAction* actionShowProductionPieces = nullptr;
        QAction* actionShowSolids = nullptr;
        QAction* actionSolidIntersections = nullptr;
        QAction* actionTransparentView = nullptr;
        QAction* actionIgnoreProfiles = nullptr;
        QAction* actionShowInterpolated = nullptr;
        QAction* actionShowRaw = nullptr;
        QAction* actionShowZValuesFirstContour = nullptr;
        QAction* actionShowZValues = nullptr;
    };

    // The frame owns the history and, once it has a pieces view, the solid cache (may be null).
    View3DDialog(DrawingHistory* history, ProductionPiecesSolidCache* solidCache, QWidget* parent);
    ~View3DDialog() override;

    const Form& form() const;
    MeasurementsTableModel* measurementsModel() const;
    MeasurementDrawingsTableModel* drawingsModel() const;
    PlanesAngleWidget* planesAngleWidget() const;
    QMenu* warningsMenu() const;
    const SolidIntersectionCache& overlapCache() const;
    std::optional<int> currentDrawingIndex() const;
    int highlightCount() const;
    // The reason of the drawing's last failed solid (0 open, 1 self-intersecting, 2 profiles).
    std::optional<int> triangulationError(const DrawingData::Drawing* drawing) const;
    // The colour a drawing's solid paints with now.
    QColor solidColor(const DrawingData::Drawing* drawing) const;
    // How many measurement planes of a model have drawings in the view.
    size_t planeCount(const TqnSD::MsrDataModel* model) const;
    static Tqn::GlDrawingId idOf(uint32_t kind, uint32_t index, const void* object);

    void reset();
    void setDrawingData(const DrawingData& previous);
    void rebuildGlDrawings();
    void setShowAllThicknesses(bool show);

public slots:
    void setCurrentDrawingIndex(int index, bool highlight);
    void setCurrentDrawingIndex(int index);
    void resetView();
    void updateDrawing(int index);
    void onPieceSolidAdded(const Tqn::Sketch* sketch, DrawingModule::ProductionPieceSolid solid);
    void onPieceSolidRemoved(const Tqn::Sketch* sketch);
    void onUpdateGlDrawingsVisibility();
    void onHighlightChanged();

signals:
    void showHelp(QString target);
    void currentDrawingIndexChanged(int index);
    void renameDrawing(int index, QString name);
    void renameMeasurement(int index, QString name);
    void editMeasurement(int index);
    void flattenPlanes();
    void changeDrawingPlaneOffset(int index, double offset);
    void changeDrawingThickness(int index, double thickness);

private slots:
    void on_editMeasurementButton_clicked();
    void on_flattenButton_clicked();
    void on_planeAngleButton_toggled(bool checked);
    void onWarningTriggered(QAction* action);
    void onCurrentMeasurementChanged(const QModelIndex& current);
    void onCurrentDrawingChanged(const QModelIndex& current);
    void onShowMeasurementInfo(int index);
    void onToggleMeasurementVisibility(int index);
    void onToggleDrawingVisibility(int index);
    void onDrawingHovered(const Tqn::GlDrawingId* id);
    void onDrawingClicked(Tqn::GlDrawingId id);
    void on_planeOffsetEdit_editingFinished();
    void on_thicknessEdit_editingFinished();
    void on_showAllThicknessesButton_clicked();
    void on_actionIgnoreProfiles_triggered();
    void on_actionSolidIntersections_triggered(bool checked);
    void on_actionTransparentView_triggered(bool checked);
    void on_actionShowZValuesFirstContour_triggered();
    void on_actionShowZValues_triggered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Data;
    void buildForm();
    void restoreSettings();
    void saveSettings();
    void reloadTables();
    void placePlaneAnglePopup();
    void modifyVisibility(const std::function<bool(std::vector<bool>&)>& change);
    void valueEditFinished(bool thickness);
    void updateEditButton();
    void repaintView();
    std::unique_ptr<Data> d;
};

} // namespace DrawingModule
