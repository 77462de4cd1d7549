#include "workshop/library/LibraryModuleEntry.h"

#include "workshop/library/LibraryModule.h"
#include "workshop/shell/StubFrame.h"

namespace LibraryModule {

void installLibraryModule(Workshop::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role != Workshop::ModuleRole::Library)
                continue;
            factory.create = [create = std::move(factory.create)](QWidget* parent) -> Workshop::ModuleFrame* {
                // Every module reads the library through the module object, which goes when
                // the application quits: it is there before any frame.
                Module::instance();
                Workshop::ModuleFrame* frame = create ? create(parent) : nullptr;
                if (auto* stub = qobject_cast<Workshop::StubFrame*>(frame)) {
                    stub->setSettingsPages([](QWidget* dialog) {
                        const auto [page, title] = Module::instance().settingsPage(dialog);
                        return Workshop::SettingsPageList { { page, title } };
                    });
                }
                return frame;
            };
        }
        return list;
    };
}

} // namespace LibraryModule
