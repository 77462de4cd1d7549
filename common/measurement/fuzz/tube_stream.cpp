// Tube-check data come inside measurement files: any bytes must load or fail
// cleanly, and whatever loads must copy, store again and survive the tube
// geometry operations.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/TubeCheckData.h"
#include "measurement/fuzz/TubeFuzzTypes.h"

namespace {

// The copy is taken before the tubes are transformed and a tolerance is added, and it is the copy
// that gets written. Moving it below those steps would store changed data instead of what was
// loaded.
void exercise(TqnSD::MsrTubeCheckData& data)
{
    using namespace TqnSD;
    const MsrTubeCheckData copy(data);
    for (MsrTubeModel* model : { &data.measured, &data.master }) {
        (void)model->computeTotalLength();
        // The limit of 64 bounds the work for a tube with very many sections.
        for (int32_t i = 0; i < model->sectionCount() && i < 64; ++i) {
            (void)model->sectionCircle(i);
            (void)model->angleToPrevious(i);
        }
        model->transform(data.alignment);
        // The call reads sections 0 and 1, so there must be at least two. With the upper limit it
        // runs for 2 to 63 sections.
        if (model->sectionCount() > 1 && model->sectionCount() < 64)
            (void)model->computeBend(0, model->sections[1].axisStart, model->sections[0].axisEnd);
    }
    MsrTubeTolerance t;
    t.category = 4;
    t.selection = { true };
    (void)data.addTolerance(t);
    TubeTest::Types types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    TubeTest::TubeBox box(const_cast<MsrTubeCheckData*>(&copy));
    (void)writer.writeMainObject(box);
    // copy is a local that destroys itself at the end of the scope, so the pointer is taken back
    // out before box goes away.
    box.take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TubeTest::Types types;
        Tqn::ByteArrayReader source(bytes);
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        // A main object of another type and a box without data are both skipped. main keeps
        // ownership while exercise works on the data by reference.
        if (auto* box = dynamic_cast<TubeTest::TubeBox*>(main.get()); box && box->get())
            exercise(*box->get());
    }
    catch (const std::exception&) {
        // Geometry queries throw only for indexes outside the tube.
    }
    return 0;
}
