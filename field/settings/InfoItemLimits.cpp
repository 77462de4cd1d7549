/*
 * Copies the limits from the program's settings into the editor's frame, falling back to a
 * built-in default for a key the settings do not hold.
 */
#include "settings/InfoItemLimits.h"

#include "kit/UserFieldsFrame.h"
#include "library/FieldKeys.h"

#include <QtCore/QSettings>

namespace Field {

void applyInfoItemLimits(Kit::UserFieldsFrame& editor)
{
    const QSettings settings;
    editor.m_maxCount = settings.value(QLatin1String(Keys::kInfoItemMaxCount), 8).toInt();
    editor.m_maxNameLength = settings.value(QLatin1String(Keys::kInfoItemNameLength), 15).toInt();
    editor.m_maxValueLength = settings.value(QLatin1String(Keys::kInfoItemValueLength), 30).toInt();
}

} // namespace Field
