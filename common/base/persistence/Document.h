#pragma once
// Loading and saving one main object: the one way every document kind of the persistence
// format is read and written. A load gives the object or why it failed (the reader's text
// and the byte offset where it found the fault); a save to a path writes beside the file
// and renames over it, so that a failed save leaves the old file as it was. A file that
// holds two main objects in one stream (a light summary ahead of the document it lists)
// has the same forms for the pair: one reader reads both, one writer writes both.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
    // The stream broke off inside a compressed section (cut short, or bytes that do not
    // inflate): what the message names is only where the reader noticed.
    bool brokenStream = false;
    // The stream ended before its object did (a file cut short).
    bool endedEarly = false;
    // The source held no byte at all (an empty file, as an interrupted copy leaves it); known
    // for a file, an array, and the readers that know their source's size.
    bool emptyStream = false;
};

template <class T> struct LoadResult {
    std::unique_ptr<T> object;
    LoadError error;
    explicit operator bool() const { return object != nullptr; }
};

template <class First, class Second> struct LoadPairResult {
    std::unique_ptr<First> first;
    std::unique_ptr<Second> second;
    // Names the failure of whichever object failed; the offset counts from the stream's start.
    LoadError error;
    explicit operator bool() const { return first != nullptr && second != nullptr; }
};

namespace detail {
// The next objects.size() main objects of source, read by one reader; stops at the first
// failure, which error describes.
bool loadMainObjects(
    PersistentTypeDef& types, Reader& source, std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error);
bool loadMainObjectsBytes(PersistentTypeDef& types, const QByteArray& bytes,
    std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error);
bool loadMainObjectsPath(PersistentTypeDef& types, const QString& path, int64_t maxBytes,
    std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error);
// Writes every object as a main object of one stream through one writer.
bool saveMainObjects(PersistentTypeDef& types, std::span<const MainPersistable* const> objects, Writer& sink,
    std::string* error, bool compressed);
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
template <class T> std::unique_ptr<T> typedPart(std::unique_ptr<MainPersistable>& main, LoadError& error)
{
    if (!main)
        return nullptr;
    auto* object = dynamic_cast<T*>(main.get());
    if (object == nullptr) {
        wrongMainClass(error);
        return nullptr;
    }
    main.release();
    return std::unique_ptr<T>(object);
}

// Both or neither: a pair of which one part failed gives the error alone.
template <class First, class Second>
LoadPairResult<First, Second> typedPair(std::unique_ptr<MainPersistable> (&objects)[2], LoadError error)
{
    LoadPairResult<First, Second> result;
    result.first = typedPart<First>(objects[0], error);
    if (result.first)
        result.second = typedPart<Second>(objects[1], error);
    if (!result.second)
        result.first.reset();
    result.error = std::move(error);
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

// The next two main objects of source when they are a First and a Second. Never throws for
// bad input.
template <class First, class Second>
LoadPairResult<First, Second> loadMainPair(PersistentTypeDef& types, Reader& source)
{
    LoadError error;
    std::unique_ptr<MainPersistable> objects[2];
    detail::loadMainObjects(types, source, objects, error);
    return detail::typedPair<First, Second>(objects, std::move(error));
}
template <class First, class Second>
LoadPairResult<First, Second> loadMainPair(PersistentTypeDef& types, const QByteArray& bytes)
{
    LoadError error;
    std::unique_ptr<MainPersistable> objects[2];
    detail::loadMainObjectsBytes(types, bytes, objects, error);
    return detail::typedPair<First, Second>(objects, std::move(error));
}
template <class First, class Second>
LoadPairResult<First, Second> loadMainPairFile(PersistentTypeDef& types, const QString& path, int64_t maxBytes = -1)
{
    LoadError error;
    std::unique_ptr<MainPersistable> objects[2];
    detail::loadMainObjectsPath(types, path, maxBytes, objects, error);
    return detail::typedPair<First, Second>(objects, std::move(error));
}

// Writes the object's stream into sink and flushes it; a failing flush fails the save.
bool saveMain(
    PersistentTypeDef& types, const MainPersistable& object, Writer& sink, std::string* error, bool compressed = true);
// The object's stream as bytes; nothing when it cannot be written.
std::optional<QByteArray> saveMainBytes(
    PersistentTypeDef& types, const MainPersistable& object, std::string* error, bool compressed = true);
// Writes beside path and renames over it (Tqn::AtomicFile: synced before the rename, the
// folder synced after it); the old file stays when anything fails or the process dies.
bool saveMainFile(PersistentTypeDef& types, const MainPersistable& object, const QString& path, std::string* error,
    bool compressed = true);

// The same for two main objects written one after the other into one stream.
bool saveMainPair(PersistentTypeDef& types, const MainPersistable& first, const MainPersistable& second, Writer& sink,
    std::string* error, bool compressed = true);
std::optional<QByteArray> saveMainPairBytes(PersistentTypeDef& types, const MainPersistable& first,
    const MainPersistable& second, std::string* error, bool compressed = true);
bool saveMainPairFile(PersistentTypeDef& types, const MainPersistable& first, const MainPersistable& second,
    const QString& path, std::string* error, bool compressed = true);

} // namespace Ulv
