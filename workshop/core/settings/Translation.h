#pragma once

class QTranslator;

namespace Workshop {

// Loads the stored language into the translator: "English" clears it (the source texts show),
// another name loads "<name>.qm" from the translation folder with the translator's fallbacks.
// False when a translation was asked for and could not be loaded (the source texts show).
bool loadTranslation(QTranslator& translator);

} // namespace Workshop
