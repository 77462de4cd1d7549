#pragma once

// What a module's entry asks of the main window that holds the modules: the other modules'
// frames, for the hand-overs wired between them, and the hand-overs that go through the window
// because they change the module shown. The main window implements it; module code knows the
// window only through it and the hooks (WorkshopHooks::wireModules hands it over).

#include "sketch/LibraryItemId.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>

class QWidget;

namespace Workshop {

class ModuleFrame;

class ModuleHost {
public:
    // The frame of the module of that role; null when the window has none.
    virtual ModuleFrame* frameOf(ModuleRole role) const = 0;
    // The module of that role opens the file (of its own kind) or takes it over, and is shown;
    // the module shown may refuse to give way.
    virtual void openIn(ModuleRole role, const ExplorerPath& path, const QByteArray& bytes) = 0;
    // The explorer is shown with the project files that use the slab.
    virtual void openProjectList(const Tqn::LibraryId& slab) = 0;
    // The slab stock is shown with its list filtered by the project file.
    virtual void openSlabInventory(const ExplorerPath& path) = 0;
    virtual void showSettings() = 0;
    // The window, as the context of what a module connects to the host: such a connection ends
    // with the window.
    virtual QObject* context() = 0;

    // The file that the frame's open-in signal hands over goes to the module of that role.
    template <typename Frame>
    void connectOpenIn(Frame* frame, void (Frame::*signal)(const ExplorerPath&, const QByteArray&), ModuleRole role)
    {
        QObject::connect(frame, signal, context(),
            [this, role](const ExplorerPath& path, const QByteArray& bytes) { openIn(role, path, bytes); });
    }

    // The host of a module frame made with that parent: the parent when it holds the modules,
    // else none (a frame made on its own).
    static ModuleHost* of(QWidget* parent);

protected:
    ~ModuleHost() = default;
};

} // namespace Workshop
