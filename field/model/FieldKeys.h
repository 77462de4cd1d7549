#pragma once

// Every settings key and group name of the field program, spelled once. Each part of the
// program adds its keys in a block of its own when it lands.

namespace Field::Keys {

} // namespace Field::Keys
