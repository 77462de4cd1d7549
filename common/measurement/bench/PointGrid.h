#pragma once
// The point grid the measurement benchmarks store, load and copy: 10 layers of 10
// polylines with points / 100 points each, so that their figures compare.

#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <cstdint>

namespace MsrBench {

inline void fillPointGrid(TqnSD::MsrLayerList& layers, int64_t points)
{
    const TqnSD::MsrPen pen(1, 2, 0, 0, 0, false, u"Pointer", true, TqnSD::MsrPen::NoType);
    for (int l = 0; l < 10; ++l) {
        auto* layer = new TqnSD::MsrLayer(u"Layer");
        layer->setPlaneMode(TqnSD::PlaneNone);
        for (int c = 0; c < 10; ++c) {
            auto* poly = new TqnSD::MsrPoly;
            poly->setPen(&pen);
            for (int64_t i = 0; i < points / 100; ++i)
                poly->append(Ulv::Vec3(double(i) * 0.5, double(l) * 10.0 + double(i % 17), double(c)), -1);
            layer->append(poly);
        }
        layers.insert(l, layer);
    }
}

} // namespace MsrBench
