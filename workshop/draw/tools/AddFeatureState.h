#pragma once
// The drawing editor's host of one dimension controller: presses and moves go to the
// controller, its instruction shows in the instruction bar, and every finished dimension is
// added to the current drawing's sketch as one history step. The tool stays for the next
// dimension of the same kind; Escape first forgets the picks, then ends the tool.

#include <memory>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/tools/AddFeatureController.h"

namespace DrawingModule {

class AddFeatureState : public DrawingModuleState {
public:
    // An empty creator is a programming error (std::bad_function_call).
    AddFeatureState(DrawingModuleState& previous, QString toolName, const AddFeatureControllerCreator& creator);
    ~AddFeatureState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool onEscape(std::unique_ptr<State>& next) override;
    bool showsCutoutVertices(int32_t cutout) const override;

    AddFeatureController& controller() const { return *m_controller; }

private:
    const Tqn::Sketch& addFeature(const Tqn::SketchFeature& feature);
    void paintHit(QPainter& painter, const Tqn::SketchHitTest::Result& hit) const;

    std::unique_ptr<AddFeatureController> m_controller;
};

} // namespace DrawingModule
