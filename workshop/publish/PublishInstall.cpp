/*
 * Wraps the module wiring held by the hooks, so that an explorer frame, if the host has one, runs
 * a modal publish dialog for the files it is given.
 */
#include "workshop/publish/PublishInstall.h"

#include <utility>

#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/publish/PublishDialog.h"
#include "workshop/shell/ModuleHost.h"

namespace ExplorerModule {

void installPublishing(Workshop::WorkshopHooks& hooks)
{
    // Taken out first, because the assignment below replaces the function that the new one still
    // has to call.
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::ModuleHost& host) {
        if (auto* explorer = qobject_cast<ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer))) {
            explorer->setPublishFunction(
                [](QWidget* parent, ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>& files) {
                    PublishDialog dialog(database, files, parent);
                    dialog.exec();
                });
        }
        // Calling an empty std::function would throw, so hooks without earlier wiring end here.
        if (wire)
            wire(host);
    };
}

} // namespace ExplorerModule
