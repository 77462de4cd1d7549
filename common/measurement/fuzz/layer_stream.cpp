// Layers and sketches come inside measurement files: any bytes must load or
// fail cleanly, and whatever loads must copy, compensate, measure, paint and
// store again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "base/persistence/Document.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrSketch.h"
#include "measurement/fuzz/MsrLayerFuzzModel.h"

namespace {

// paint needs a concrete painter to call. The empty override drops each line, so the sketch code
// still computes its coordinates but needs no drawing surface.
struct NoPainter : TqnSD::MsrSketchPainter {
    void drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { }
};

// A loaded model may lack either list, so both pointers are tested before use. What a layer throws
// is swallowed for that layer, while an exception from a copy, a sketch or the final write ends
// the run in the handler of the entry point.
void exercise(MsrLayerFuzz::FakeModel& model)
{
    using namespace TqnSD;
    if (MsrLayerList* layers = model.layers) {
        const MsrLayerList copy(*layers);
        (void)layers->findFixedOpening();
        for (int32_t i = 0; i < layers->count(); ++i) {
            // The try sits inside the loop so that a layer that throws loses just its own
            // remaining calls and the next index is still visited.
            try {
                MsrLayer& layer = (*layers)[i];
                Ulv::Vec3 p(1, 2, 3);
                (void)layer.compensatePoint(p, 0);
                (void)layer.isSamePlane(Ulv::Trf3());
                (void)layer.hasTransform(Ulv::Trf3());
                for (int32_t k = 0; k < layer.count(); ++k)
                    (void)layer[k].count();
            }
            catch (const std::exception&) {
            }
        }
    }
    if (MsrSketchList* sketches = model.sketches) {
        const MsrSketchList copy(*sketches);
        NoPainter painter;
        for (int32_t i = 0; i < sketches->count(); ++i) {
            if (const MsrSketch* s = sketches->get(i)) {
                (void)s->boundingBox(true);
                (void)s->fitTransformation(250, 250);
                s->paint(painter, Ulv::Trf2(), true);
            }
        }
    }
    MsrLayerFuzz::ModelTypes types;
    Tqn::ByteArrayWriter sink;
    // The writer is built on types and sink, so both are declared before it and destroyed after
    // it.
    Ulv::PersistentWriter writer(types, sink);
    (void)writer.writeMainObject(model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        MsrLayerFuzz::ModelTypes types;
        const auto loaded = Ulv::loadMain<MsrLayerFuzz::FakeModel>(types, bytes);
        if (loaded)
            exercise(*loaded.object);
    }
    catch (const std::exception&) {
    }
    return 0;
}
