#include "workshop/measure/MeasureModuleEntry.h"

#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/measure/TracelonModule.h"
#include "workshop/measure/TracelonSDFrame.h"
#include "workshop/shell/ModuleHost.h"

#include <memory>

namespace TracelonModule {

namespace {

// The one hand-over host of the program's main window.
std::unique_ptr<Module>& hostSlot()
{
    static std::unique_ptr<Module> module;
    return module;
}

} // namespace

Module* measureHost()
{
    return hostSlot().get();
}

void installMeasureModule(Workshop::WorkshopHooks& hooks)
{
    auto create = std::move(hooks.createMeasureHost);
    hooks.createMeasureHost = [create = std::move(create)] {
        if (create)
            create();
        if (!hostSlot())
            hostSlot() = std::make_unique<Module>();
    };
    auto destroy = std::move(hooks.destroyMeasureHost);
    hooks.destroyMeasureHost = [destroy = std::move(destroy)] {
        hostSlot().reset();
        if (destroy)
            destroy();
    };

    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Measure)
                factory.create = [](QWidget* parent) -> Workshop::ModuleFrame* {
                    return new TracelonSDFrame(parent, measureHost());
                };
        }
        return list;
    };

    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::ModuleHost& host) {
        if (wire)
            wire(host);
        Module* module = measureHost();
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer));
        if (!module || !explorer)
            return;
        QObject::connect(explorer, &ExplorerModule::ExplorerFrame::editMeasurement, module, &Module::onEditMeasurement);
        QObject::connect(explorer, &ExplorerModule::ExplorerFrame::saveMeasurementResponse, module,
            &Module::onSaveMeasurementResponse);
        // Emitted on the channel's reader thread: queued into the explorer's.
        QObject::connect(module, &Module::saveMeasurement, explorer, &ExplorerModule::ExplorerFrame::onSaveMeasurement,
            Qt::QueuedConnection);
        QObject::connect(module, &Module::openInDrawModule, explorer,
            &ExplorerModule::ExplorerFrame::onOpenInDrawModule, Qt::QueuedConnection);
    };

    if (!hooks.editMeasurement)
        hooks.editMeasurement = &Module::editMeasurement;

    if (!hooks.fieldApplicationLanguages) {
        hooks.fieldApplicationLanguages = [] {
            Workshop::FieldLanguageChoice choice;
            Module* module = measureHost();
            if (!module)
                return choice;
            choice.languages = module->fieldApplicationLanguages();
            choice.current = module->daemonThread()->fieldApplicationLanguage();
            choice.apply = [](const QString& language) {
                if (Module* current = measureHost())
                    current->daemonThread()->setFieldApplicationLanguage(language);
            };
            return choice;
        };
    }
}

} // namespace TracelonModule
