#pragma once
// Reading and writing one main object of the report documents, and whole-file
// transfer with a size bound and an atomic replace.

#include <memory>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/files/FileHelpers.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/Stream.h"

namespace Tqn::PersistIo {

// The main object of the stream when it is a T; null otherwise, with the reason.
template <class T> T* readMain(Ulv::PersistentTypeDef& types, Ulv::Reader& source, std::string* error)
{
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (!main) {
        if (error != nullptr) {
            const char* text = reader.getErrorText();
            *error = text != nullptr ? text : "unknown read failure";
        }
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(main.get());
    if (typed == nullptr) {
        if (error != nullptr)
            *error = "the main object is of another class";
        return nullptr;
    }
    main.release();
    if (error != nullptr)
        error->clear();
    return typed;
}

// Writes the object (compressed) and flushes the sink; a failing flush fails the store.
bool writeMain(
    Ulv::PersistentTypeDef& types, Ulv::Writer& sink, const Ulv::MainPersistable& object, std::string* error);

using Tqn::readWholeFile;
using Tqn::writeWholeFile;

} // namespace Tqn::PersistIo
