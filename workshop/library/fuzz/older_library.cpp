// An older countertop library, mutated: the converter refuses it with one of its messages or
// writes a new library from it, and never changes the file it was given.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "FuzzApplication.h"
#include "base/text/ValueFormatter.h"
#include "workshop/library/OlderLibraryConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LibraryFuzz::ensureApplication();
    static QTemporaryDir dir;
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    const QString old = dir.filePath(QStringLiteral("mutated.ctpdb"));
    const QString converted = dir.filePath(QStringLiteral("converted.tqnctlib"));
    QFile::remove(converted);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(old);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const QString result = LibraryModule::convertOlderLibrary(old, converted,
        [](LibraryModule::LibraryDatabase&, int32_t) { return std::optional<Tqn::LibraryId>(Tqn::LibraryId()); });
    if (!result.isEmpty() && result != QStringLiteral("Cannot open library.")
        && result != QStringLiteral("Cannot create the new Library."))
        throw std::logic_error("an unknown refusal");
    QFile f(old);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        throw std::logic_error("the old file changed");
    return 0;
}
