#pragma once
// The interaction states of the production pieces view. Every state draws the used pieces of
// the current history entry (the selected one last, the others dimmed while one is selected)
// and reaches the document only through the pieces mediator. The select tool selects a piece
// by a press, moves it by a drag and turns it by a drag with Ctrl; each drag is one undo step.
//
// Undo rule: a gesture opens its undo step (the mediator's checkpoint) at its first real
// change and then changes the new current entry in place; a piece's sketch is replaced by a
// private copy before it changes (ProductionPiecesMediator::pieceSketch), so no earlier entry
// and no cache keyed by sketch address ever sees a shared sketch change.

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <cstdint>
#include <functional>
#include <memory>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/SketchList.h"
#include "sketch/SketchPainter.h"
#include "sketch/Transformation.h"
#include "workshop/widgets/Shapes2DWidget.h"

class QPainter;
class QWidget;

namespace DrawingModule {

class LastUsedActions;
class ProductionPiecesMediator;

// The pick reach of the piece tools, in pixels.
inline constexpr double kPiecePickPixels = 7.5;

// A sketch painter that knows the mediator (for material textures) and can draw a whole piece
// in the dimmed look (the plain colour of the pieces behind the selected one), whatever colours
// and widths its sketch asks for.
class CustomSketchPainter : public Tqn::SketchPainter {
public:
    CustomSketchPainter(Tqn::QtSketchPaintTarget& target, const Tqn::Transformation2D& view, double lineWidthFactor,
        ProductionPiecesMediator* mediator);

    void setupPen(uint32_t argb, double width, const std::vector<double>& dashPattern) override;
    void setColor(uint32_t argb) override;

    ProductionPiecesMediator* mediator() const { return m_mediator; }
    bool dimmed() const { return m_dimmed; }
    void setDimmed(bool dimmed) { m_dimmed = dimmed; }
    QPainter& painter() { return m_qtTarget.painter(); }

private:
    Tqn::QtSketchPaintTarget& m_qtTarget;
    ProductionPiecesMediator* m_mediator;
    bool m_dimmed = false;
};

// Flags of paintProductionPiece.
enum ProductionPiecePaintFlag : uint32_t { PieceDimmed = 1, PieceSelected = 2 };

// One piece through the painter's view: its material texture over its closed contours, the
// axes glyph when selected, then its sketch under the piece's placement.
void paintProductionPiece(CustomSketchPainter& painter, const Tqn::SketchList::Element& piece, uint32_t flags);

// The index of the only selected piece when it is used, else -1: what the feature tools need
// (the panel installs the select-first form instead when there is none).
int singleSelectedUsedPiece(const ProductionPiecesMediator& mediator);

// The axes glyph of a selected piece, in pixels: an arrow along the piece's y axis and one
// along its x axis, joined at the origin.
inline constexpr int kAxesGlyphPointCount = 13;
extern const Tqn::Point2D kAxesGlyph[kAxesGlyphPointCount];

// The base of every state of the pieces view.
class ProductionPiecesState : public Tqn::Shapes2DWidget::State {
public:
    using State = Tqn::Shapes2DWidget::State;

    // The first state of a view (the panel's form): the view whose state this becomes, the
    // mediator (not owned, outlives the state) and the tool name shown as instruction title.
    // A plain ProductionPiecesState only draws the pieces; the panel builds the tools from
    // it, or from the view's current state when that is a ProductionPiecesState:
    //     ProductionPiecesDefaultState(ProductionPiecesState(view, mediator, {}), name, recent)
    ProductionPiecesState(Tqn::Shapes2DWidget* canvas, ProductionPiecesMediator* mediator, QString toolName);
    // Every tool is built from the state it replaces: the same view and mediator.
    ProductionPiecesState(const ProductionPiecesState& previous, QString toolName);
    ~ProductionPiecesState() override;

    // Zoom to fit: the used pieces, widened where a text reaches a side.
    Tqn::BoundingBox2D contentBounds() const override;
    void paint(QPainter& painter) override;

    // Escape: whether the tool handled it (then `next`, when set, is installed); false lets
    // the panel return to the select tool.
    virtual bool onEscape(std::unique_ptr<State>& next);

    Tqn::Shapes2DWidget* canvas() const { return view; }
    ProductionPiecesMediator* mediator() const { return m_mediator; }
    const QString& toolName() const { return m_toolName; }

    // Pixels per layout unit of the view.
    double zoom() const;
    // Piece coordinates to pixels.
    Tqn::Transformation2D pieceToScreen(const Tqn::SketchList::Element& piece) const;
    // The font the pieces' texts are measured with: the view's.
    QFont drawingFont() const;
    // The index of the only selected piece when it is used, else -1.
    int selectedUsedPiece() const;

    static bool isUsed(const Tqn::SketchList::Element& piece)
    {
        return (piece.flags & Tqn::SketchList::Element::ExplodedView) != 0;
    }

protected:
    // Draws every used piece, the selected one last and the others dimmed while one is.
    void draw(QPainter& painter) const;
    void showInstruction(const QString& text, std::unique_ptr<QWidget> inputWidget = nullptr) const;

private:
    ProductionPiecesMediator* m_mediator;
    QString m_toolName;
};

// The select tool (editable form) and the select-first form that a tool installs when it
// needs a single selected used piece and none is selected.
class ProductionPiecesDefaultState : public ProductionPiecesState {
public:
    enum DragMode : int { Idle = 0, Pressed = 1, Dragging = 2 };

    // The select tool; recent tools (may be null) fill the right-click menu on empty space.
    ProductionPiecesDefaultState(
        const ProductionPiecesState& previous, QString toolName, LastUsedActions* lastUsedActions);
    // The select-first form: a press on a piece selects it, then calls onPieceSelected.
    ProductionPiecesDefaultState(
        const ProductionPiecesState& previous, QString toolName, std::function<void()> onPieceSelected);
    ~ProductionPiecesDefaultState() override;

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;

    // The used piece under the widget point, or -1: the selected piece first, then the others
    // from the top of the drawing down.
    int pieceAt(QPoint position) const;

    bool editable() const { return m_editable; }
    DragMode dragMode() const { return m_dragMode; }
    double angle() const { return m_angle; }
    Tqn::Point2D offset() const { return m_offset; }
    Tqn::Point2D rotationCentre() const { return m_rotationCentre; }

private:
    void drag(QPoint position, Qt::KeyboardModifiers modifiers);

    bool m_editable;
    std::function<void()> m_onPieceSelected;
    LastUsedActions* m_lastUsedActions = nullptr;
    DragMode m_dragMode = Idle;
    QPoint m_lastPoint;
    Tqn::Transformation2D m_startTransformation;
    Tqn::Point2D m_rotationCentre;
    Tqn::Point2D m_offset;
    double m_angle = 0.0;
    // Whether this drag has opened its undo step (at its first real change).
    bool m_checkpointed = false;
};

} // namespace DrawingModule
