#pragma once
// Whether two spellings name one folder. Moving the slabs to another folder deletes the local
// image copies only when the slab folder is not the local one; a string comparison would take
// "/home/u/slabs/" or a link to it for another folder and delete the originals.

#include <QtCore/QString>

namespace SlabInventoryModule {

// The same existing folder: the same device and inode, whatever path, link or case leads
// there. False when either cannot be reached.
bool isSameFolder(const QString& first, const QString& second);

} // namespace SlabInventoryModule
