#pragma once
// The modal drawing editor that other modules open to let the user draw or change a shape
// (the pattern editor, the library's shape editors, the nesting's saw layout). It holds its
// own undo history and 2D editor and hands the result back through the caller's callbacks:
// there is no OK button, the user closes the window and answers whether to save.
//
// The callbacks are the caller's code and may throw: the error is shown, the dialog stays
// open and nothing is committed or marked saved.

#include "workshop/draw/editor/DrawingWidgetOptions.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/forward.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QResizeEvent;

namespace Tqn {
class SketchPainter;
} // namespace Tqn

namespace LibraryModule {
class ShapeEditingService;
} // namespace LibraryModule

namespace DrawingModule {

class DrawingWidget;
struct DrawingDialogData;

class DrawingDialog : public QDialog {
    Q_OBJECT
public:
    // Checks the document before it is saved: a non-empty text is the error, and the index
    // (starting at 0) names the drawing to show with it.
    using Validate = std::function<QString(const DrawingData& document, int& drawingIndex)>;
    using Save = std::function<void(const DrawingData& document)>;
    // Paints extra content under the drawing.
    using Paint = std::function<void(Tqn::SketchPainter& painter, const DrawingData& document)>;
    // Turns the selected shape into a new drawing (a slab leftover); a null drawing adds none.
    using MakeLeftover = std::function<DrawingData::DrawingPtr(Tqn::Sketch selection)>;

    // A null settings name is the default group "DrawingDialog".
    DrawingDialog(const DrawingWidgetOptions* options, QWidget* parent, const char* settingsName = nullptr);
    ~DrawingDialog() override;

    // Each may be empty; set before exec.
    Validate validate;
    Save save;
    Paint paint;
    MakeLeftover makeLeftover;
    // What the save question at closing names ("the saw layouts of Kitchen"); unnamed by default.
    QString documentName;

    // The caller hands the document over through the history's reset, then the widget's
    // reset(true).
    DrawingHistory& history() const;
    DrawingWidget* drawingWidget() const;
    QAction* undoAction() const;
    QAction* redoAction() const;
    const std::string& settingsName() const { return m_settingsName; }

    // Installs the paint hook and the leftover command from the callbacks, then runs modally.
    int exec() override;
    // The first step of exec alone, for hosts and tests that show the dialog themselves.
    void prepare();

public slots:
    void onUndo();
    void onRedo();
    void onUndoStateChanged();
    void onCurrentDrawingIndexChanged(int index);
    void onRemoveDrawing(int index);
    void onRenameDrawing(int index, const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createLeftover();
    // One undo step made on a copy of the current document; the widget shows the result.
    void commitChange(const std::function<void(DrawingData&)>& change);
    // Whether the user's answer lets the dialog close; false keeps it open.
    bool acceptClose();
    void saveSettings();
    void showError(const QString& text);

    std::unique_ptr<DrawingDialogData> m_data;
    std::string m_settingsName;
    bool m_leftoverCommandAdded = false;
};

// What the Draw module lends the library's shape editors: DXF drawings and measurements
// loaded into shapes, their shapes edited in this dialog, and the cutout profiles dialog with
// this module's profile button.
std::shared_ptr<LibraryModule::ShapeEditingService> makeShapeEditingService();

// Millimetres per drawing unit of a DXF file that names none, asked over parent; cancelling
// answers Tqn::DxfImporter::kUnitsRefused, which stops the import.
double askDxfUnits(QWidget* parent, const QString& title, const QString& question);

} // namespace DrawingModule
