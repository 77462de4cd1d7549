// A nesting file is whatever the user picked: every byte string either fails to read or gives
// saw layouts whose leftovers are judged and, when usable, turned into slabs (here from a
// source with a working area and without one), never a crash.

#include <cstddef>
#include <cstdint>

#include <QtCore/QByteArray>

#include "workshop/nesting/model/NestingFile.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/slabs/SlabLeftoverDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tqn::SketchList layouts;
    NestingModule::NestingFileParts parts;
    parts.sawLayouts = &layouts;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!NestingModule::readNestingFile(bytes, Tqn::SlabImageProvider(), parts).ok())
        return 0;
    Tqn::Slab source;
    const Tqn::Point2D corners[] = { { 10, 20 }, { 3010, 20 }, { 3010, 2020 }, { 10, 2020 } };
    source.workingArea = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    for (const Tqn::SketchList::Element& element : layouts.elements) {
        if ((element.flags & NestingModule::kSlabLeftoverFlag) == 0 || !SlabInventoryModule::isUsableLeftover(element))
            continue;
        (void)SlabInventoryModule::leftoverSlab(source, element);
        (void)SlabInventoryModule::leftoverSlab(Tqn::Slab(), element);
    }
    return 0;
}
