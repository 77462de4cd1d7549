/*
 * Plugs the explorer into the workshop's hooks: one function describes how its frame is made, the
 * other wraps the hook callbacks. A callback that is already in the hooks is moved out first and
 * captured by its replacement, which calls it or falls back on it. The wiring callback stores the
 * explorer's frame in a shared pointer, and the two hand-over callbacks read that pointer when
 * they run. Until the wiring has run, they go to the earlier callbacks, if there are such.
 */
#include "workshop/explorer/ExplorerModuleEntry.h"

#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/shell/ModuleHost.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

namespace ExplorerModule {

Workshop::ModuleFactory explorerModuleFactory()
{
    return { Workshop::ModuleRole::Explorer, Workshop::Keys::kModuleExplorer,
        QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Manage all your files."), 0,
        [](QWidget* parent) -> Workshop::ModuleFrame* {
            Workshop::ModuleHost* host = Workshop::ModuleHost::of(parent);
            // Without a host the standard hooks stay as they are and no open-in signal is
            // connected; the frame is still made.
            ExplorerFrame::Hooks hooks = ExplorerFrame::Hooks::standard();
            // The frame is the window's child: the window outlives it.
            if (host)
                hooks.openSettings = [host](QWidget*) { host->showSettings(); };
            auto* frame = new ExplorerFrame(ExplorerFrame::Options {}, std::move(hooks), parent);
            if (host) {
                host->connectOpenIn(frame, &ExplorerFrame::openInDraw, Workshop::ModuleRole::Draw);
                host->connectOpenIn(frame, &ExplorerFrame::openInNest, Workshop::ModuleRole::Nest);
                host->connectOpenIn(frame, &ExplorerFrame::openInQuote, Workshop::ModuleRole::Quote);
            }
            return frame;
        } };
}

void installExplorerModule(Workshop::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        // Replaces in place, so the explorer keeps the stub's position; a list without an Explorer
        // role is returned unchanged.
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Explorer)
                factory = explorerModuleFactory();
        }
        return list;
    };
    // Shared by the three callbacks below. It is null until wireModules has run and turns null
    // again when the frame is destroyed, so a late hand-over takes the fallback instead of
    // touching a dead frame.
    auto explorer = std::make_shared<QPointer<ExplorerFrame>>();
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire), explorer](Workshop::ModuleHost& host) {
        if (wire)
            wire(host);
        auto* frame = qobject_cast<ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer));
        *explorer = frame;
        if (!frame)
            return;
        Workshop::ModuleFrame* draw = host.frameOf(Workshop::ModuleRole::Draw);
        Workshop::ModuleFrame* nest = host.frameOf(Workshop::ModuleRole::Nest);
        Workshop::ModuleFrame* quote = host.frameOf(Workshop::ModuleRole::Quote);
        registerFileTypeReaders(frame, draw, nest, quote);
        if (draw)
            frame->setDrawIcon(draw->icon());
        std::vector<QPointer<Workshop::FileModuleFrame>> documents;
        // A missing module is null, and casting null gives null, so it is skipped just like a
        // module that is not a FileModuleFrame.
        for (Workshop::ModuleFrame* module : { draw, nest, quote }) {
            if (auto* files = qobject_cast<Workshop::FileModuleFrame*>(module)) {
                QObject::connect(files, &Workshop::FileModuleFrame::fileSaved, frame, &ExplorerFrame::onFileSaved);
                QObject::connect(files, &Workshop::FileModuleFrame::publish, frame, &ExplorerFrame::onPublish);
                QObject::connect(frame, &ExplorerFrame::renamed, files, &Workshop::FileModuleFrame::documentRenamed);
                documents.emplace_back(files);
            }
        }
        // The list is captured by value because the function outlives this call. Paths and titles
        // are read anew at each request; a destroyed module or one without a document path is left
        // out.
        frame->setOpenDocumentsFunction([documents] {
            std::vector<ExplorerFrame::OpenDocument> open;
            for (const QPointer<Workshop::FileModuleFrame>& module : documents) {
                if (module && !module->documentPath().isEmpty())
                    open.push_back({ module->documentPath(), module->windowTitle() });
            }
            return open;
        });
    };
    auto openHandedFile = std::move(hooks.openHandedFile);
    hooks.openHandedFile = [openHandedFile = std::move(openHandedFile), explorer](const QString& file) {
        if (*explorer)
            (*explorer)->openHandedFile(file);
        else if (openHandedFile)
            openHandedFile(file);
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
