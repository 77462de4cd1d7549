#pragma once
// The draw circle tool: the user picks the centre (snapped), the circle shows at once with the
// radius last typed here and its radius label opens for typing; the circle line can also be
// dragged. Confirming adds the circle (and a centre mark where the centre lies on no curve) as
// one history step and starts the tool again.

#include <QtCore/QObject>

#include <memory>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// Centres of drawn arcs and circles stay within this distance of the origin.
inline constexpr double kMaximumDrawnCentre = 1000000.0;

// The remembered radius of the circle tool: a stored value outside the accepted range (the
// settings file is outside input) gives the default of 100.
double lastCircleRadius();

class DrawCircleState : public QObject, public DraggingState {
    Q_OBJECT
public:
    DrawCircleState(DrawingModuleState& previous, QString toolName);
    ~DrawCircleState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> onEnter() override;
    bool onEscape(std::unique_ptr<State>& next) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    Tqn::Point2D snapPoint(QPoint position, Qt::KeyboardModifiers modifiers);
    // Takes a typed radius within 0.1 to 10,000 and remembers it; other values change nothing.
    void setRadius(double radius);
    bool centreOnCurve() const;

    bool centreFixed() const { return m_centreFixed; }
    const Tqn::VariantCurve2D& circle() const { return m_circle; }

public slots:
    void activateInputDimension();

private:
    Tqn::Point2D m_hover;
    Tqn::VariantCurve2D m_circle;
    bool m_centreFixed = false;
    bool m_editOpened = false;
};

} // namespace DrawingModule
