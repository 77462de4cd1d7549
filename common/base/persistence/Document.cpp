/*
 * Reads and writes streams of one or more main objects for the typed templates in the header,
 * which cast the untyped results. The byte and path forms only prepare a source or a destination;
 * the loads end in loadMainObjects and the saves in saveMainObjects, where one reader or writer
 * serves the whole span. Both turn a std::exception into a failure result, so callers test the
 * return value and the error text. Saving to a path first builds the complete stream in memory and
 * hands it to the file system only if that worked.
 */
#include "base/persistence/Document.h"

#include <cstdio>
#include <exception>

#include <QtCore/QFileInfo>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"

namespace Ulv::detail {

namespace {

// The file at path opened for reading, or null with error set.
std::FILE* openBounded(const QString& path, int64_t maxBytes, LoadError& error)
{
    error = LoadError();
    const QFileInfo info(path);
    // A folder fails this test too and is reported as not found.
    if (!info.isFile()) {
        error.message = "file not found";
        return nullptr;
    }
    // The limit is inclusive and counts bytes as stored: with maxBytes 100, a file of 100 bytes
    // passes and one of 101 is refused. Zero admits only an empty file, a negative value turns the
    // check off.
    if (maxBytes >= 0 && info.size() > maxBytes) {
        error.message = "file too large";
        return nullptr;
    }
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr)
        error.message = "file not readable";
    return handle;
}

} // namespace

bool loadMainObjects(
    PersistentTypeDef& types, Reader& source, std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error)
{
    // Clears what an earlier load left in a reused error, since the failure paths below set only
    // some of its fields.
    error = LoadError();
    // The whole source, not what is left of it: a reader that stands past a header with
    // nothing after it read a file that is cut short, not an empty one.
    const bool empty = source.sourceSizeHint() == 0;
    try {
        // One reader for the whole stream: a later section may use what an earlier one declared.
        PersistentReader reader(types, source);
        for (std::unique_ptr<MainPersistable>& object : objects) {
            // Objects read before a failure stay in their slots: if the second of two fails, the
            // first is still set. The caller must go by the result, as typedPair does when it
            // drops the half-filled pair.
            object.reset(reader.readMainObject());
            if (!object) {
                const char* text = reader.getErrorText();
                // The text is copied into the error here, while the reader that supplied it still
                // exists.
                error.message = text != nullptr && *text != 0 ? text : "unknown read failure";
                error.offset = reader.getErrorPosition();
                error.brokenStream = reader.hasBrokenStream();
                error.endedEarly = reader.hasEndedEarly();
                error.emptyStream = empty;
                return false;
            }
        }
        return true;
    }
    catch (const std::exception& e) {
        // The reader is already destroyed at this point, so its position and flags cannot be asked
        // for: offset stays -1 and brokenStream and endedEarly stay false.
        error.message = describeException(e);
        error.emptyStream = empty;
        return false;
    }
}

bool loadMainObjectsBytes(PersistentTypeDef& types, const QByteArray& bytes,
    std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error)
{
    Tqn::ByteArrayReader source(bytes);
    return loadMainObjects(types, source, objects, error);
}

bool loadMainObjectsPath(PersistentTypeDef& types, const QString& path, int64_t maxBytes,
    std::span<std::unique_ptr<MainPersistable>> objects, LoadError& error)
{
    std::FILE* handle = openBounded(path, maxBytes, error);
    if (handle == nullptr)
        return false;
    StdioReader source(handle, true);
    return loadMainObjects(types, source, objects, error);
}

std::unique_ptr<MainPersistable> loadMainObject(PersistentTypeDef& types, Reader& source, LoadError& error)
{
    std::unique_ptr<MainPersistable> main;
    // The result can be ignored because main starts out null and stays null on failure, whether
    // the reader returns nothing or throws.
    loadMainObjects(types, source, std::span(&main, 1), error);
    return main;
}

std::unique_ptr<MainPersistable> loadMainBytes(PersistentTypeDef& types, const QByteArray& bytes, LoadError& error)
{
    Tqn::ByteArrayReader source(bytes);
    return loadMainObject(types, source, error);
}

std::unique_ptr<MainPersistable> loadMainPath(
    PersistentTypeDef& types, const QString& path, int64_t maxBytes, LoadError& error)
{
    std::unique_ptr<MainPersistable> main;
    loadMainObjectsPath(types, path, maxBytes, std::span(&main, 1), error);
    return main;
}

bool saveMainObjects(PersistentTypeDef& types, std::span<const MainPersistable* const> objects, Writer& sink,
    std::string* error, bool compressed)
{
    std::string why;
    bool ok = true;
    try {
        PersistentWriter writer(types, sink);
        writer.setCompressed(compressed);
        for (const MainPersistable* object : objects) {
            // The null test comes first, so a null entry is never dereferenced. Objects ahead of
            // the failing one have already gone to the writer, so a failed save can leave part of
            // a stream in the sink.
            ok = object != nullptr && writer.writeMainObject(*object);
            if (!ok) {
                const char* text = object != nullptr ? writer.getErrorText() : "no object to write";
                why = text != nullptr && *text != 0 ? text : "unknown write failure";
                break;
            }
        }
        // Data that never reached its destination must not be reported as stored.
        if (ok && !sink.isClosed() && !sink.flush()) {
            ok = false;
            why = "flush failed";
        }
    }
    catch (const std::exception& e) {
        ok = false;
        why = describeException(e);
    }
    // Success empties the caller's text, so a message from an earlier save does not linger.
    if (error != nullptr)
        *error = ok ? std::string() : why;
    return ok;
}

void wrongMainClass(LoadError& error)
{
    // The stream itself was read without fault, so there is no position to report.
    error.message = "ClassCastException: the main object is of another class";
    error.offset = -1;
}

} // namespace Ulv::detail

namespace Ulv {

bool saveMain(
    PersistentTypeDef& types, const MainPersistable& object, Writer& sink, std::string* error, bool compressed)
{
    const MainPersistable* const objects[] = { &object };
    return detail::saveMainObjects(types, objects, sink, error, compressed);
}

bool saveMainPair(PersistentTypeDef& types, const MainPersistable& first, const MainPersistable& second, Writer& sink,
    std::string* error, bool compressed)
{
    // This order is the order in the stream, and loadMainPair must ask for its types in the same
    // order.
    const MainPersistable* const objects[] = { &first, &second };
    return detail::saveMainObjects(types, objects, sink, error, compressed);
}

std::optional<QByteArray> saveMainPairBytes(PersistentTypeDef& types, const MainPersistable& first,
    const MainPersistable& second, std::string* error, bool compressed)
{
    Tqn::ByteArrayWriter sink;
    // On failure the partly filled sink is dropped with this scope, so no caller receives a
    // truncated stream.
    if (!saveMainPair(types, first, second, sink, error, compressed))
        return std::nullopt;
    return sink.bytes();
}

std::optional<QByteArray> saveMainBytes(
    PersistentTypeDef& types, const MainPersistable& object, std::string* error, bool compressed)
{
    Tqn::ByteArrayWriter sink;
    if (!saveMain(types, object, sink, error, compressed))
        return std::nullopt;
    return sink.bytes();
}

namespace {

bool replaceFile(const QString& path, const std::optional<QByteArray>& bytes, std::string* error)
{
    // No bytes means the save already failed and filled error, so that text is left as it is and
    // path is not touched.
    if (!bytes)
        return false;
    QString why;
    if (!Tqn::writeWholeFile(path, *bytes, &why)) {
        if (error != nullptr)
            *error = why.toStdString();
        return false;
    }
    return true;
}

} // namespace

bool saveMainFile(
    PersistentTypeDef& types, const MainPersistable& object, const QString& path, std::string* error, bool compressed)
{
    // The save runs to its end before replaceFile starts. Both share error: a good save empties
    // it, and a failing file write then fills it.
    return replaceFile(path, saveMainBytes(types, object, error, compressed), error);
}

bool saveMainPairFile(PersistentTypeDef& types, const MainPersistable& first, const MainPersistable& second,
    const QString& path, std::string* error, bool compressed)
{
    return replaceFile(path, saveMainPairBytes(types, first, second, error, compressed), error);
}

} // namespace Ulv
