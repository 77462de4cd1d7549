#pragma once
// Loading and saving one main object: the one way every document kind of the persistence
// format is read and written. A load gives the object or why it failed (the reader's text
// and the byte offset where it found the fault); a save to a path writes beside the file
// and renames over it, so that a failed save leaves the old file as it was.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/persistence/Persistable.h"

namespace Ulv {

class Reader;
class Writer;

struct LoadError {
    // "ShortClassName: message", as the reader reports it.
    std::string message;
    // Byte offset in the (decompressed) stream where the fault was found; -1 outside it.
    int64_t offset = -1;
};

template <class T> struct LoadResult {
    std::unique_ptr<T> object;
    LoadError error;
    explicit operator bool() const { return object != nullptr; }
};

namespace detail {
std::unique_ptr<MainPersistable> loadMainObject(PersistentTypeDef& types, Reader& source, LoadError& error);
std::unique_ptr<MainPersistable> loadMainBytes(PersistentTypeDef& types, const QByteArray& bytes, LoadError& error);
std::unique_ptr<MainPersistable> loadMainPath(
    PersistentTypeDef& types, const QString& path, int64_t maxBytes, LoadError& error);
void wrongMainClass(LoadError& error);

template <class T> LoadResult<T> typed(std::unique_ptr<MainPersistable> main, LoadError error)
{
    LoadResult<T> result;
    result.error = std::move(error);
    if (main) {
        if (auto* object = dynamic_cast<T*>(main.get())) {
            main.release();
            result.object.reset(object);
        }
        else {
            wrongMainClass(result.error);
        }
    }
    return result;
}
} // namespace detail

// The next main object of source when it is a T. Never throws for bad input.
template <class T> LoadResult<T> loadMain(PersistentTypeDef& types, Reader& source)
{
    LoadError error;
    auto main = detail::loadMainObject(types, source, error);
    return detail::typed<T>(std::move(main), std::move(error));
}
template <class T> LoadResult<T> loadMain(PersistentTypeDef& types, const QByteArray& bytes)
{
    LoadError error;
    auto main = detail::loadMainBytes(types, bytes, error);
    return detail::typed<T>(std::move(main), std::move(error));
}
// A file of at most maxBytes (no bound when negative), read as it streams in.
template <class T> LoadResult<T> loadMainFile(PersistentTypeDef& types, const QString& path, int64_t maxBytes = -1)
{
    LoadError error;
    auto main = detail::loadMainPath(types, path, maxBytes, error);
    return detail::typed<T>(std::move(main), std::move(error));
}

// Writes the object's stream into sink and flushes it; a failing flush fails the save.
bool saveMain(
    PersistentTypeDef& types, const MainPersistable& object, Writer& sink, std::string* error, bool compressed = true);
// The object's stream as bytes; nothing when it cannot be written.
std::optional<QByteArray> saveMainBytes(
    PersistentTypeDef& types, const MainPersistable& object, std::string* error, bool compressed = true);
// Writes beside path and renames over it; the old file stays when anything fails.
bool saveMainFile(PersistentTypeDef& types, const MainPersistable& object, const QString& path, std::string* error,
    bool compressed = true);

} // namespace Ulv
