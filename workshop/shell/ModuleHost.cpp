#include "workshop/shell/ModuleHost.h"

#include <QtWidgets/QWidget>

namespace Workshop {

ModuleHost* ModuleHost::of(QWidget* parent)
{
    return dynamic_cast<ModuleHost*>(parent);
}

} // namespace Workshop
