#pragma once
// How the workshop program gets the Draw module: its frame in place of the stub page, the
// explorer's reader of drawing files, the library's material images for files stored
// without them, and the hand-overs to the Nest and Quote modules once those are built.

#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QString>

#include "base/Result.h"

namespace Workshop {
struct FileDetails;
}

namespace DrawingModule {

class DrawingFrame;

// The Draw entry of the module list: the frame, with its hand-overs connected to the main
// window that makes it, editing measurements again through editMeasurement (empty: never).
Workshop::ModuleFactory drawModuleFactory(decltype(Workshop::WorkshopHooks::editMeasurement) editMeasurement = {});

// Puts the Draw entry in place of the Draw stub of the hooks' module list (the default list
// when the hooks have none), with the hooks' editMeasurement as it is now, and adds its wiring: the drawing file reader
// of the explorer, send actions for Nest and Quote frames that are not stubs, publishing when the explorer offers it.
void installDrawModule(Workshop::WorkshopHooks& hooks);

// The explorer's reader of ".tqnsketch" files: the stored properties and the thumbnail.
Tqn::Result<Workshop::FileDetails> readDrawingFile(const QString& path);
void registerDrawingFileReader();

} // namespace DrawingModule
