#include "workshop/library/LibraryModuleEntry.h"

#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibraryModule.h"

namespace LibraryModule {

void installLibraryModule(Workshop::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role != Workshop::ModuleRole::Library)
                continue;
            factory.create = [](QWidget* parent) -> Workshop::ModuleFrame* {
                // Every module reads the library through the module object, which goes when
                // the application quits: it is there before any frame.
                Module::instance();
                return new LibraryFrame(parent);
            };
        }
        return list;
    };
}

} // namespace LibraryModule
