#include "workshop/publish/PublishInstall.h"

#include <utility>

#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/publish/PublishDialog.h"
#include "workshop/shell/TracelonHost.h"

namespace ExplorerModule {

void installPublishing(Workshop::WorkshopHooks& hooks)
{
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::TracelonHost& window) {
        if (auto* explorer = qobject_cast<ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer))) {
            explorer->setPublishFunction(
                [](QWidget* parent, ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>& files) {
                    PublishDialog dialog(database, files, parent);
                    dialog.exec();
                });
        }
        if (wire)
            wire(window);
    };
}

} // namespace ExplorerModule
