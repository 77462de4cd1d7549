#pragma once
// Whether two spellings name one folder. Moving the slabs to another folder deletes the local
// image copies only when the slab folder is not the local one; a string comparison would take
// "/home/u/slabs/" or a link to it for another folder and delete the originals.

#include <QtCore/QString>

namespace SlabInventoryModule {

// The same existing folder: the same device and inode, whatever path, link or case leads
// there. False when either cannot be reached.
bool isSameFolder(const QString& first, const QString& second);

// Two existing folders that are certainly not one: their canonical paths differ and so do
// their device and inode. False when either cannot be reached, so nothing is ever deleted on
// the strength of a folder that did not answer.
bool isDistinctFolder(const QString& first, const QString& second);

} // namespace SlabInventoryModule
