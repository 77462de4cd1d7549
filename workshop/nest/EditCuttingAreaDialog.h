#pragma once
// The editor of one piece's cutting area: the cuts drawn as a drawing in a reduced 2D drawing
// editor on its own undo history, every line or arc carrying the display record of its
// cutting operation. Drawing tools change the geometry, "Cutting operation" the operations;
// after every change the cutting area is computed again, and cuts that cannot be made raise
// a red warning whose menu selects them. "Reset shape" brings back the cuts of the piece's own
// contours with the library's operations of their profiles. There is no OK button: closing
// after a change asks whether to keep it.

#include <functional>
#include <memory>
#include <optional>

#include <QtWidgets/QDialog>

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/nesting/model/NestingRecords.h"

class QAction;
class QCloseEvent;
class QPainter;
class QPushButton;

namespace DrawingModule {
class DrawingWidget;
}

namespace NestingModule {

class CuttingOperationsCache;
class CuttingOperationConverter;
class SelectCuttingOperationDialog;

class EditCuttingAreaDialog : public QDialog {
    Q_OBJECT
public:
    // Stands in for the modal operation dialog in tests: runs it and answers its result.
    using OperationDialogRunner = std::function<int(SelectCuttingOperationDialog&)>;

    // The cache must outlive the dialog, which may add an operation to it.
    EditCuttingAreaDialog(Tqn::NestingItemShapePtr shape, const Tqn::NestingCuttingArea& area,
        CuttingOperationsCache& cache, QWidget* parent = nullptr);
    ~EditCuttingAreaDialog() override;

    // The area computed from the current drawing; meaningful after an accepted run.
    Tqn::NestingCuttingArea cuttingArea() const;

    DrawingModule::DrawingWidget* drawingWidget() const;
    const DrawingModule::DrawingHistory& history() const;
    const Tqn::Sketch* currentSketch() const;
    CuttingOperationConverter& converter() const;
    QAction* undoAction() const;
    QAction* redoAction() const;
    QAction* resetShapeAction() const;
    QAction* cuttingOperationAction() const;
    QAction* cuttingAreaAction() const;
    QPushButton* warningButton() const;
    QAction* warningAction() const;
    void setOperationDialogRunner(OperationDialogRunner runner);

public slots:
    void onUndo();
    void onRedo();
    void onUndoStateChanged();
    void onResetShape();
    void onEditCuttingOperation();
    void onWarningTriggered();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Data;
    // The piece's thickness, 0 without solid information.
    double thickness() const;
    DrawingModule::DrawingData documentOf(const Tqn::NestingCuttingArea& area) const;
    void selectAndShow(const Tqn::NestedSelection<2>& selection);
    void paintOverlay(QPainter& painter, const Tqn::Transformation2D& view) const;
    void saveSettings();

    std::unique_ptr<Data> d;
};

} // namespace NestingModule
