#include "widgets/Resources.h"

#include <QtCore/QtGlobal>

// Outside any namespace, as the resource macro requires.
static void tqnWidgetsInitResources()
{
    Q_INIT_RESOURCE(widgets);
}

namespace Tqn {

void initWidgetResources()
{
    static const bool done = (tqnWidgetsInitResources(), true);
    (void)done;
}

} // namespace Tqn
