#pragma once
// The Nest tools that move or turn the selected pieces by typed values: every change of a
// spin box applies at once, relative to where the pieces were when the tool began, the whole
// use is one undo step, a click ends the tool keeping the result and Escape takes it back.

#include <functional>
#include <memory>

#include <QtCore/QObject>

#include "workshop/nest/NestingState.h"

class QDoubleSpinBox;

namespace NestingModule {

// What ends a tool: the frame's (it returns to the select tool); the state it answers, if
// any, is the next one.
using FinishTool = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>()>;

class NestingMoveState : public QObject, public NestingState {
    Q_OBJECT
public:
    NestingMoveState(const NestingState& previous, QString name, FinishTool finish);

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void onEscape() override;

    QDoubleSpinBox* xSpinBox() const { return m_x; }
    QDoubleSpinBox* ySpinBox() const { return m_y; }

public slots:
    // In the display unit.
    void onTranslationXFromUser(double x);
    void onTranslationYFromUser(double y);

private:
    void moveTo(Tqn::Point2D target);

    Tqn::Point2D m_offset;
    bool m_changed = false;
    FinishTool m_finish;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
};

class NestingRotateState : public QObject, public NestingState {
    Q_OBJECT
public:
    // The centre is the mean of the selected pieces' centres as they are now.
    NestingRotateState(const NestingState& previous, QString name, FinishTool finish);

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void onEscape() override;

    QDoubleSpinBox* angleSpinBox() const { return m_angleBox; }
    Tqn::Point2D centre() const { return m_centre; }

public slots:
    void setRotationFromUser(double degrees);

private:
    Tqn::Point2D m_centre;
    double m_angle = 0.0;
    bool m_changed = false;
    FinishTool m_finish;
    QDoubleSpinBox* m_angleBox = nullptr;
};

} // namespace NestingModule
