/*
 * Finds the information window a widget belongs to by walking up its parents, and gives the
 * interface its destructor.
 */
#include "projects/InformationWindow.h"

#include <QtWidgets/QWidget>

namespace FieldProjects {

InformationWindow::~InformationWindow() = default;

InformationWindow* informationWindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* window = dynamic_cast<InformationWindow*>(w))
            return window;
    }
    return nullptr;
}

} // namespace FieldProjects
