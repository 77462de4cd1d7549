#include "workshop/library/LibraryModuleEntry.h"

#include "workshop/library/LibraryModule.h"
#include "workshop/shell/StubFrame.h"

namespace LibraryModule {

void installLibraryModule(Host::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Host::ModuleFactory> list = modules ? modules() : Host::defaultModuleFactories();
        for (Host::ModuleFactory& factory : list) {
            if (factory.role != Host::ModuleRole::Library)
                continue;
            factory.create = [create = std::move(factory.create)](QWidget* parent) -> Host::ModuleFrame* {
                // Every module reads the library through the module object, which goes when
                // the application quits: it is there before any frame.
                Module::instance();
                Host::ModuleFrame* frame = create ? create(parent) : nullptr;
                if (auto* stub = qobject_cast<Host::StubFrame*>(frame)) {
                    stub->setSettingsPages([](QWidget* dialog) {
                        const auto [page, title] = Module::instance().settingsPage(dialog);
                        return Host::SettingsPageList { { page, title } };
                    });
                }
                return frame;
            };
        }
        return list;
    };
}

} // namespace LibraryModule
