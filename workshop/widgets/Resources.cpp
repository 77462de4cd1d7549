#include "workshop/widgets/Resources.h"

#include <QtCore/QtGlobal>

// Outside any namespace, as the resource macro requires.
static void tqnWorkshopWidgetsInitResources()
{
    Q_INIT_RESOURCE(workshopwidgets);
}

namespace Tqn {

void initWorkshopWidgetResources()
{
    static const bool done = (tqnWorkshopWidgetsInitResources(), true);
    (void)done;
}

} // namespace Tqn
