#pragma once
// The base of the Nest tools on the module's 2D view: what every tool shares (view,
// controller, name, instruction bar), the content box zoom-to-fit uses, the painting of the
// nesting with its selection, and what the frame calls when Escape is pressed. A plain
// NestingState is a complete, inert tool: it paints and ignores the mouse.

#include <functional>
#include <memory>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "workshop/nest/NestingController.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {
class InstructionBarWidget;
}

namespace NestingModule {

// What ends a tool: the frame's (it returns to the select tool); the state it answers, if
// any, is the next one.
using FinishTool = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>()>;

// The mean of the selected pieces' centres (each its shape box's centre on the plane); the
// origin without selection.
Tqn::Point2D selectionCentre(const NestingController& controller);

class NestingState : public Tqn::Shapes2DWidget::State {
public:
    // The view's first state; none of the three is owned.
    NestingState(Tqn::Shapes2DWidget* view, NestingController* controller, DrawingModule::InstructionBarWidget* bar);
    // The state that follows previous, under the tool's name.
    NestingState(const NestingState& previous, QString name);

    Tqn::BoundingBox2D contentBounds() const override;
    double zoomLimit() const override;
    void paint(QPainter& painter) override;
    // Escape: nothing by default.
    virtual void onEscape();

    NestingController* controller() const { return m_controller; }
    DrawingModule::InstructionBarWidget* instructionBar() const { return m_instructionBar; }
    const QString& name() const { return m_name; }
    Tqn::Shapes2DWidget* widget() const { return view; }

protected:
    // The tool's lines as the bar shows them: each begins with "- ", one per line.
    void showInstruction(const QStringList& lines) const;

private:
    NestingController* m_controller;
    QString m_name;
    DrawingModule::InstructionBarWidget* m_instructionBar;
};

} // namespace NestingModule
