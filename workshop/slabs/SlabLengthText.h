#pragma once
// The text a length edit of the slab module starts with.

#include <QtCore/QString>

namespace SlabInventoryModule {

// The length in the display unit with the unit's decimals, written as the program's language
// writes numbers, so that it reads back as itself.
QString lengthText(double mm);

} // namespace SlabInventoryModule
