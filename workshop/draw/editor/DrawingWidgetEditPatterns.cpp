// "Edit patterns": the pattern library and its dialogs sit above the editor, so the slot only
// runs what the host handed over.

#include "workshop/draw/editor/DrawingWidget.h"

namespace DrawingModule {

void DrawingWidget::setEditPatternsRunner(EditPatternsRunner runner)
{
    m_editPatternsRunner = std::move(runner);
}

void DrawingWidget::onEditPatterns()
{
    if (m_editPatternsRunner)
        m_editPatternsRunner(window());
}

} // namespace DrawingModule
