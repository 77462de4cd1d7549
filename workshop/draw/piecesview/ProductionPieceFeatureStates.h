#pragma once
// The feature tools of the pieces view: dimensions of every kind and text boxes added to the
// selected piece, and the removal of a dimension or text box. Each added or removed feature,
// and each committed text box, is one undo step, opened at the change itself; a gesture that
// changes nothing leaves the history as it was.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <utility>

#include "sketch/Feature.h"
#include "sketch/Sketch.h"
#include "sketch/SketchHitTest.h"
#include "sketch/Transformation.h"
#include "workshop/draw/pieces/ProductionPiecesMediator.h"
#include "workshop/draw/piecesview/ProductionPiecesStates.h"
#include "workshop/draw/tools/AddFeatureController.h"

class QPainter;
class QRadioButton;

namespace DrawingModule {

class TextLabelController;

// Builds the dimension controller of a tool on the piece sketch with the add-feature callback.
using AddFeatureControllerBuilder = AddFeatureControllerCreator;

// The controller builders of the pieces view's dimension tools.
AddFeatureControllerBuilder horizontalDimensionBuilder();
AddFeatureControllerBuilder verticalDimensionBuilder();
AddFeatureControllerBuilder linearDimensionBuilder();
AddFeatureControllerBuilder arcLengthBuilder();
AddFeatureControllerBuilder radiusBuilder();
AddFeatureControllerBuilder angleBuilder();
// The builder of a tool of the panel; empty for the tools that are no dimension tools
// (select, text box, remove feature).
AddFeatureControllerBuilder featureControllerBuilder(ProductionPiecesTools::Tool tool);

// The settings of the text box tool: the sub-group and whether it was last editing.
inline constexpr char kTextLabelStateSettings[] = "ProductionPiecesTextLabelState";
inline constexpr char kWasEditingKey[] = "WasEditing";

class ProductionPiecesAddFeatureState : public ProductionPiecesState {
public:
    // Started on the only selected used piece; without one the tool only says so.
    ProductionPiecesAddFeatureState(
        const ProductionPiecesState& previous, QString toolName, const AddFeatureControllerBuilder& builder);
    ~ProductionPiecesAddFeatureState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool onEscape(std::unique_ptr<State>& next) override;

    // Null when the tool was started without a single selected used piece.
    AddFeatureController* controller() const { return m_controller.get(); }

    // Adds the feature to the selected piece as one undo step; answers the sketch the
    // controller goes on with.
    const Tqn::Sketch& addFeature(const Tqn::SketchFeature& feature);

private:
    // Piece coordinates of the piece the tool works on to pixels.
    Tqn::Transformation2D pieceView() const;
    void paintVertices(QPainter& painter) const;
    void paintHit(QPainter& painter, const Tqn::SketchHitTest::Result& hit) const;

    int m_piece = -1;
    // The sketch the controller reads, kept alive while the controller may read it (an undo
    // and a new step may drop it from the history).
    Tqn::SketchPtr m_sketch;
    std::unique_ptr<AddFeatureController> m_controller;
};

class ProductionPiecesRemoveFeatureState : public ProductionPiecesState {
public:
    ProductionPiecesRemoveFeatureState(const ProductionPiecesState& previous, QString toolName);
    ~ProductionPiecesRemoveFeatureState() override;

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    // The piece and feature nearest to the widget point within 15 pixels; (-1, -1) for none.
    // With a selection only selected pieces count.
    std::pair<int, int> featureAt(QPoint position) const;
};

// The mode buttons of the text box tool in the instruction bar.
class TextLabelInputWidget : public QWidget {
    Q_OBJECT
public:
    explicit TextLabelInputWidget(QWidget* parent = nullptr);

    QRadioButton* addNewButton;
    QRadioButton* editButton;
};

class ProductionPiecesTextLabelState : public QObject, public ProductionPiecesState {
    Q_OBJECT
public:
    // Called after a text box was committed or given up; answers the next state or none.
    using Finished = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>()>;

    ProductionPiecesTextLabelState(const ProductionPiecesState& previous, QString toolName, Finished onFinished);
    ~ProductionPiecesTextLabelState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    // edit: pick an existing text box; else place a new one. enable: whether the edit button
    // can be chosen.
    void setEditMode(bool edit, bool enable);
    // The text box of the selected piece under the widget point, or -1.
    int textLabelAt(QPoint position) const;

    bool editMode() const { return m_editMode; }
    TextLabelController* controller() const { return m_controller.get(); }
    // The mode buttons while they are shown (the instruction bar owns them).
    TextLabelInputWidget* inputWidget() const { return m_input; }

public slots:
    void onEditTextLabelToggled(bool checked);

private:
    Tqn::Transformation2D pieceView() const;
    Tqn::Point2D toPiece(QPoint position) const;
    void showControllerInstruction();

    int m_piece = -1;
    int m_dragMode = 0;
    QPoint m_pressPoint;
    bool m_editMode = false;
    // The sketch the controller reads, kept alive as long as the controller.
    Tqn::SketchPtr m_sketch;
    std::unique_ptr<TextLabelController> m_controller;
    Finished m_onFinished;
    QPointer<TextLabelInputWidget> m_input;
};

} // namespace DrawingModule
