#pragma once
// How the workshop program gets the Nest module: its frame in place of the stub page with the
// hand-overs to the main window, the explorer's reader of nesting files (with the slabs each
// file uses), and the DXF units question the program lends to the add-piece dialog.

#include <QtCore/QString>

#include "base/Result.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/shell/WorkshopHooks.h"

namespace Workshop {
struct FileDetails;
}

namespace NestingModule {

// The Nest entry of the module list: the frame, asking units with the question.
Workshop::ModuleFactory nestModuleFactory(AddNestingItemDialog::UnitsQuestion unitsQuestion = {});

// Puts the Nest entry in place of the Nest stub of the hooks' module list (the default list
// when the hooks have none) and adds its wiring: the action bar with a send action for a real
// Quote frame, the hand-overs, and the nesting file reader once the explorer is there.
void installNestModule(Workshop::WorkshopHooks& hooks, AddNestingItemDialog::UnitsQuestion unitsQuestion = {});

// The explorer's reader of ".dvnx" files: the stored properties, the thumbnail and the
// identities of the slabs from the slab list.
Tqn::Result<Workshop::FileDetails> readNestingFileDetails(const QString& path);
void registerNestingFileReader();

} // namespace NestingModule
