// The name of a new file on arbitrary text: the first byte picks the date form, the rest is the
// typed text (UTF-8). Expanding never leaves a placeholder behind nor a name with blanks around
// it, the name rule agrees with its first bad character, and the next proposal always differs.

#include <cstdint>

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "base/files/FileTypes.h"
#include "projects/NewFileFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool euDate = (data[0] & 1) != 0;
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    static const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QString name = FieldProjects::expandFileName(typed, kNow, euDate);
    if (name.contains(QLatin1String("#d"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("#t"), Qt::CaseInsensitive))
        __builtin_trap();
    if (name != name.trimmed())
        __builtin_trap();
    const bool valid = Tqn::isValidFileName(name);
    const qsizetype bad = Tqn::invalidFileNameCharacter(name);
    if (valid && bad >= 0)
        __builtin_trap();
    const QString next = FieldProjects::nextFileName(typed);
    if (!typed.isEmpty() && next == typed)
        __builtin_trap();
    return 0;
}
