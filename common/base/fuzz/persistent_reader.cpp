// Fuzz target of the persistence reader: any bytes, through the decompressing stack,
// into a type set of a few classes whose objects reference each other freely.

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QtCore/QByteArray>

#include "../tests/PersistTestTypes.h"
#include "base/persistence/PersistentReader.h"
#include "base/streams/ByteArrayStream.h"

namespace {

class FuzzTypes : public Ulv::PersistentTypeDef {
public:
    FuzzTypes()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<PT::A>("t.A");
        addType<PT::FBase>("f.Base");
        addType<PT::FNode>("f.Node");
        addType<PT::FOther>("f.Other");
        addType<PT::FHeld>("f.Held");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzTypes types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    // A stream may hold several sections; each failure leaves the reader ready for a header.
    for (int section = 0; section < 3; ++section) {
        Ulv::MainPersistable* main = reader.readMainObject();
        if (main == nullptr) {
            // The reader released the storage of the failed main object itself.
            PT::liveObjects().clear();
            break;
        }
        if (dynamic_cast<PT::FBase*>(main) == nullptr)
            delete main;
        PT::deleteLiveObjects();
    }
    return 0;
}
