// Leap definitions and connections come from measurement files: any bytes
// must load or fail cleanly, and what loads must copy, solve and store again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "base/persistence/Document.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/fuzz/LeapHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LeapFuzz::Types types;
    const auto loaded = Ulv::loadMain<LeapFuzz::Holder>(types, bytes);
    LeapFuzz::Holder* holder = loaded.object.get();
    if (holder == nullptr)
        return 0;
    if (holder->conns()) {
        TqnSD::MsrLeapConnectList copy(*holder->conns());
        for (int32_t i = 0; i < copy.count(); ++i) {
            try {
                Ulv::Trf3 t;
                (void)copy[i].transformation(t);
                (void)copy[i].computeTransformation();
            }
            catch (const std::exception&) {
                // Empty slots and empty points are reported by exceptions.
            }
        }
    }
    if (holder->defs())
        TqnSD::MsrLeapDefList copy(*holder->defs());
    LeapFuzz::Types writeTypes;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(writeTypes, sink);
    (void)writer.writeMainObject(*holder);
    return 0;
}
