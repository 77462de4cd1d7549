#pragma once
// The tool that gives single lines and arcs an edge profile, one click per element, or takes
// it off again: each effective click commits at once as one undo step, and the tool stays for
// the next click. It is started by the editor's profile slot with the pooled display record
// of the chosen profile (none: remove mode).

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "sketch/SketchContour.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/ToolContext.h"

namespace DrawingModule {

class InsertProfileState : public DrawingModuleState {
public:
    // A null record puts the tool in remove mode.
    InsertProfileState(DrawingModuleState& previous, QString toolName, Tqn::SketchContour::DisplayInfoPtr info);
    ~InsertProfileState() override;

    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    const Tqn::SketchContour::DisplayInfoPtr& displayInfo() const { return m_info; }

    // The contour and element within 7.5 pixels of the widget point, nearest first and the
    // earlier one of equal distance; cutouts, texts and dimensions are never picked.
    struct Pick {
        int32_t contour = -1;
        int32_t element = -1;
    };
    [[nodiscard]] std::optional<Pick> pick(QPoint position) const;

private:
    Tqn::SketchContour::DisplayInfoPtr m_info;
};

// The tool named "Apply profile" with a record and "Remove profile" without one.
ToolStatePtr makeInsertProfileState(const std::array<QString, ToolNameCount>& toolNames, DrawingModuleState& previous,
    Tqn::SketchContour::DisplayInfoPtr info);

// Fills the tool set's insert-profile entry.
void installInsertProfileTool(ToolSet& tools);

} // namespace DrawingModule
