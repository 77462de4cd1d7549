#pragma once
// The Nest tools that move or turn the selected pieces by typed values: every change of a
// spin box applies at once, relative to where the pieces were when the tool began, the whole
// use is one undo step, a click ends the tool keeping the result and Escape takes it back.

#include <memory>

#include <QtCore/QObject>

#include "workshop/nest/NestingState.h"

class QDoubleSpinBox;

namespace NestingModule {

// What both tools share: the one undo step taken at the first change, a click that ends the
// tool and an Escape that takes the change back (or only ends an unused tool).
class NestingTypedToolState : public QObject, public NestingState {
    Q_OBJECT
public:
    NestingTypedToolState(const NestingState& previous, QString name, FinishTool finish);

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void onEscape() override;

protected:
    // Before every change: the first one pushes the undo step.
    void beginChange();

private:
    bool m_changed = false;
    FinishTool m_finish;
};

class NestingMoveState : public NestingTypedToolState {
    Q_OBJECT
public:
    NestingMoveState(const NestingState& previous, QString name, FinishTool finish);

    void enter() override;

    QDoubleSpinBox* xSpinBox() const { return m_x; }
    QDoubleSpinBox* ySpinBox() const { return m_y; }

public slots:
    // In the display unit.
    void onTranslationXFromUser(double x);
    void onTranslationYFromUser(double y);

private:
    void moveTo(Tqn::Point2D target);

    Tqn::Point2D m_offset;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
};

class NestingRotateState : public NestingTypedToolState {
    Q_OBJECT
public:
    // The centre is the mean of the selected pieces' centres as they are now.
    NestingRotateState(const NestingState& previous, QString name, FinishTool finish);

    void enter() override;

    QDoubleSpinBox* angleSpinBox() const { return m_angleBox; }
    Tqn::Point2D centre() const { return m_centre; }

public slots:
    void setRotationFromUser(double degrees);

private:
    Tqn::Point2D m_centre;
    double m_angle = 0.0;
    QDoubleSpinBox* m_angleBox = nullptr;
};

} // namespace NestingModule
