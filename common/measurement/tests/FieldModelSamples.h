#pragma once
// The measurement the field tests start from: one scanner pen, current.

#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrPen.h"

#include <memory>

namespace MsrTest {

inline std::unique_ptr<TqnSD::MsrDataModel> newFieldModel(bool singlePlane = false)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    m->pens().add(TqnSD::MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, TqnSD::MsrPen::NoType));
    m->setPenIndex(0);
    m->setSinglePlane(singlePlane);
    return m;
}

} // namespace MsrTest
