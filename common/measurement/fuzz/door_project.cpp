// Door files come from disks, shares and other programs: any bytes must load
// or fail cleanly, and whatever loads must copy and store again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include <QtCore/QByteArray>

#include "base/persistence/Document.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"
#include "measurement/fuzz/DoorFuzzTypes.h"

namespace {

// What the workshop computes on an opening it loaded.
void exercise(const TqnSD::Opening& opening)
{
    TqnSD::OpeningProcApproveNone never;
    TqnSD::OpeningProcessor processor(never);
    (void)processor.checkFrame(opening);
    (void)opening.isMeasurementComplete();
    (void)TqnSD::hingePositions(opening, true);
    (void)TqnSD::hingePositions(opening, false);
    (void)TqnSD::lockPositions(opening, true);
    const std::unique_ptr<TqnSD::Opening> copy(opening.clone());
    copy->clearBlanks();
    copy->setOpeningTol(1.0);
    copy->setDoorTol(2.0);

    // What the device's door frame runs on an opening it measured.
    const std::unique_ptr<TqnSD::Opening> measured(opening.clone());
    const TqnSD::LibDefs library;
    bool declined = false;
    if (processor.process(*measured, 9999.9, 9999.9, 9999.9, library, declined)) {
        (void)processor.fitBlank(*measured, library, true);
        (void)processor.fitBlank(*measured, library, false);
        (void)processor.updateMinimumBlank(*measured, true);
        (void)processor.updateMinimumBlank(*measured, false);
        (void)processor.storeResult(*measured);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        DoorFuzz::Types types;
        const auto loaded = Ulv::loadMain<Ulv::MainPersistable>(types, bytes);
        Ulv::MainPersistable* main = loaded.object.get();
        if (auto* project = dynamic_cast<TqnSD::Project*>(main)) {
            for (int32_t i = 0; i < project->openingCount(); ++i)
                exercise(*project->opening(i));
            const TqnSD::Project copy(*project);
            (void)copy.makeSummary();
            (void)TqnSD::writeDoorBytes(copy);
        }
        else if (auto* opening = dynamic_cast<TqnSD::Opening*>(main)) {
            exercise(*opening);
            (void)TqnSD::writeDoorBytes(*opening);
        }
        else if (auto* summary = dynamic_cast<TqnSD::ProjectSummary*>(main)) {
            const TqnSD::ProjectSummary copy(*summary);
            (void)TqnSD::writeDoorBytes(copy);
        }
        else if (auto* root = dynamic_cast<DoorFuzz::Root*>(main)) {
            if (root->production) {
                TqnSD::OpeningProduction copy(*root->production);
                copy.handDownMachineName();
            }
            DoorFuzz::Types out;
            (void)Ulv::saveMainBytes(out, *root, nullptr);
        }
    }
    catch (const std::exception&) {
        // A refused file is fine; a crash or a leak is not.
    }
    return 0;
}
