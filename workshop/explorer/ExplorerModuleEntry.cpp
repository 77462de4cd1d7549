#include "workshop/explorer/ExplorerModuleEntry.h"

#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QPointer>

#include <memory>

namespace ExplorerModule {

Host::ModuleFactory explorerModuleFactory()
{
    return { Host::ModuleRole::Explorer, Host::Keys::kModuleExplorer,
        QT_TRANSLATE_NOOP("Host::TracelonHost", "Manage all your files."), 0,
        [](QWidget* parent) -> Host::ModuleFrame* {
            auto* frame = new ExplorerFrame(parent);
            if (auto* window = qobject_cast<Host::TracelonHost*>(parent)) {
                QObject::connect(frame, &ExplorerFrame::openInDraw, window, &Host::TracelonHost::onOpenInDraw);
                QObject::connect(frame, &ExplorerFrame::openInNest, window, &Host::TracelonHost::onOpenInNest);
                QObject::connect(frame, &ExplorerFrame::openInQuote, window, &Host::TracelonHost::onOpenInQuote);
            }
            return frame;
        } };
}

void installExplorerModule(Host::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Host::ModuleFactory> list = modules ? modules() : Host::defaultModuleFactories();
        for (Host::ModuleFactory& factory : list) {
            if (factory.role == Host::ModuleRole::Explorer)
                factory = explorerModuleFactory();
        }
        return list;
    };
    auto explorer = std::make_shared<QPointer<ExplorerFrame>>();
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire), explorer](Host::TracelonHost& window) {
        if (wire)
            wire(window);
        auto* frame = qobject_cast<ExplorerFrame*>(window.frameOf(Host::ModuleRole::Explorer));
        *explorer = frame;
        if (!frame)
            return;
        Host::ModuleFrame* draw = window.frameOf(Host::ModuleRole::Draw);
        Host::ModuleFrame* nest = window.frameOf(Host::ModuleRole::Nest);
        Host::ModuleFrame* quote = window.frameOf(Host::ModuleRole::Quote);
        registerFileTypeReaders(frame, draw, nest, quote);
        if (draw)
            frame->setDrawIcon(draw->icon());
        for (Host::ModuleFrame* module : { draw, nest, quote }) {
            if (auto* files = qobject_cast<Host::FileModuleFrame*>(module)) {
                QObject::connect(files, &Host::FileModuleFrame::fileSaved, frame, &ExplorerFrame::onFileSaved);
                QObject::connect(files, &Host::FileModuleFrame::publish, frame, &ExplorerFrame::onPublish);
            }
        }
    };
    auto showSlabProjects = std::move(hooks.showSlabProjects);
    hooks.showSlabProjects = [showSlabProjects = std::move(showSlabProjects), explorer](const Tqn::LibraryId& slab) {
        if (*explorer)
            (*explorer)->showSlabProjects(slab);
        else if (showSlabProjects)
            showSlabProjects(slab);
    };
}

} // namespace ExplorerModule
