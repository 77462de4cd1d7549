#include "workshop/slabs/SlabModuleEntry.h"

#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/shell/ModuleHost.h"
#include "workshop/slabs/SlabInventoryFrame.h"
#include "workshop/slabs/SlabListPathWidget.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabModuleSettings.h"

#include <QtCore/QPointer>

#include <memory>

namespace SlabInventoryModule {

void installSlabModule(Workshop::WorkshopHooks& hooks)
{
    hooks.openSlabDatabase = [] { Module::instance().openDatabase(false); };
    hooks.setSlabListPath = [](const QString& folder) { Module::instance().setDatabaseFolder(folder); };
    hooks.makeSlabListPathWidget = [](QWidget* parent) {
        // The wizard runs before the module is made and, when left, leaves no folder behind:
        // the form takes the folder the module will be made on, without making either.
        const QDir local = Module::exists() ? Module::instance().localSlabFolder() : QDir(defaultLocalSlabFolderPath());
        auto* widget = new SlabListPathWidget(local, parent);
        return Workshop::SlabListPathHandle { widget, [widget](const QString& folder) { widget->setPath(folder); },
            [widget] { return widget->path(); }, [widget] { return widget->validate(); } };
    };
    auto frame = std::make_shared<QPointer<SlabInventoryFrame>>();
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules), frame] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role != Workshop::ModuleRole::SlabCreator)
                continue;
            factory.create = [frame](QWidget* parent) -> Workshop::ModuleFrame* {
                Module::instance();
                auto* page = new SlabInventoryFrame(parent);
                *frame = page;
                return page;
            };
        }
        return list;
    };
    auto filter = std::move(hooks.filterSlabList);
    hooks.filterSlabList = [filter = std::move(filter), frame](const Workshop::ExplorerPath& path) {
        if (*frame)
            (*frame)->filterSlabList(path);
        else if (filter)
            filter(path);
    };
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire), frame](Workshop::ModuleHost& host) {
        if (wire)
            wire(host);
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer));
        // Which files plan a slab, for every module that takes, deletes or sells one.
        if (explorer)
            Module::instance().setSlabUsers(explorer->slabUsersCallback());
        SlabInventoryFrame* page = *frame;
        if (!page)
            return;
        QObject::connect(page, &SlabInventoryFrame::openProjectList, host.context(),
            [target = &host](const Tqn::LibraryId& slab) { target->openProjectList(slab); });
        // The explorer answers which slabs a project file uses (the list's "File:" search) and
        // how many project files use a slab.
        if (explorer)
            page->setProjectQueries(explorer->slabsOfFileCallback(), explorer->slabUseCountCallback());
    };
}

} // namespace SlabInventoryModule
