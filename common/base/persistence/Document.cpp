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

std::unique_ptr<MainPersistable> loadMainObject(PersistentTypeDef& types, Reader& source, LoadError& error)
{
    error = LoadError();
    try {
        PersistentReader reader(types, source);
        std::unique_ptr<MainPersistable> main(reader.readMainObject());
        if (!main) {
            const char* text = reader.getErrorText();
            error.message = text != nullptr && *text != 0 ? text : "unknown read failure";
            error.offset = reader.getErrorPosition();
        }
        return main;
    }
    catch (const std::exception& e) {
        error.message = describeException(e);
        return nullptr;
    }
}

std::unique_ptr<MainPersistable> loadMainBytes(PersistentTypeDef& types, const QByteArray& bytes, LoadError& error)
{
    Tqn::ByteArrayReader source(bytes);
    return loadMainObject(types, source, error);
}

std::unique_ptr<MainPersistable> loadMainPath(
    PersistentTypeDef& types, const QString& path, int64_t maxBytes, LoadError& error)
{
    error = LoadError();
    const QFileInfo info(path);
    if (!info.isFile()) {
        error.message = "file not found";
        return nullptr;
    }
    if (maxBytes >= 0 && info.size() > maxBytes) {
        error.message = "file too large";
        return nullptr;
    }
    std::FILE* handle = Tqn::openFile(path, "rb");
    if (handle == nullptr) {
        error.message = "file not readable";
        return nullptr;
    }
    StdioReader source(handle, true);
    return loadMainObject(types, source, error);
}

void wrongMainClass(LoadError& error)
{
    error.message = "ClassCastException: the main object is of another class";
    error.offset = -1;
}

} // namespace Ulv::detail

namespace Ulv {

bool saveMain(
    PersistentTypeDef& types, const MainPersistable& object, Writer& sink, std::string* error, bool compressed)
{
    std::string why;
    bool ok = false;
    try {
        PersistentWriter writer(types, sink);
        writer.setCompressed(compressed);
        ok = writer.writeMainObject(object);
        if (!ok) {
            const char* text = writer.getErrorText();
            why = text != nullptr && *text != 0 ? text : "unknown write failure";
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
    if (error != nullptr)
        *error = ok ? std::string() : why;
    return ok;
}

std::optional<QByteArray> saveMainBytes(
    PersistentTypeDef& types, const MainPersistable& object, std::string* error, bool compressed)
{
    Tqn::ByteArrayWriter sink;
    if (!saveMain(types, object, sink, error, compressed))
        return std::nullopt;
    return sink.bytes();
}

bool saveMainFile(
    PersistentTypeDef& types, const MainPersistable& object, const QString& path, std::string* error, bool compressed)
{
    const std::optional<QByteArray> bytes = saveMainBytes(types, object, error, compressed);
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

} // namespace Ulv
