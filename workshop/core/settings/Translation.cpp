#include "workshop/core/settings/Translation.h"

#include "workshop/core/settings/HostSettings.h"

#include <QtCore/QTranslator>

namespace Workshop {

bool loadTranslation(QTranslator& translator)
{
    const QString language = hostLanguage();
    if (language == QLatin1String(kDefaultLanguage)) {
        // Loading nothing empties the translator, so the English source texts show.
        static_cast<void>(translator.load(QString()));
        return true;
    }
    return translator.load(language, translationFolder(), QString(), QStringLiteral(".qm"));
}

} // namespace Workshop
