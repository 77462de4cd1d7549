#include "measurement/MsrDataDef.h"

#include "base/Contour.h"
#include "base/Elem.h"
#include "base/PGeometry.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCalib.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPen.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrSketchElem.h"

namespace TqnSD {

MsrBaseDataDef::MsrBaseDataDef(uint32_t firstId, uint32_t secondId) : Ulv::PersistentTypeDef(firstId, secondId)
{
    registerTypes(*this);
}

void MsrBaseDataDef::registerTypes(Ulv::PersistentTypeDef& set)
{
    set.addType<MsrObject>("dravik.tracelon8.MsrObject");
    set.addType<MsrPen>("dravik.tracelon8.MsrPen");
    set.addType<MsrPenList>("dravik.tracelon8.MsrPenList");
    set.addType<MsrCalib>("dravik.tracelon8.MsrCalib");
    set.addType<Ulv::PVec2>("dravik.tracelon8.PVec2");
    set.addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
    set.addType<Ulv::PTrf2>("dravik.tracelon8.PTrf2");
    set.addType<Ulv::PTrf3>("dravik.tracelon8.PTrf3");
}

MsrDataDef::MsrDataDef(uint32_t firstId, uint32_t secondId) : MsrBaseDataDef(firstId, secondId)
{
    registerTypes(*this);
}

// The classes in the order of the measurement format's type table; classes
// that join the model later take their place in this order.
void MsrDataDef::registerTypes(Ulv::PersistentTypeDef& set)
{
    set.addType<MsrPoint>("dravik.tracelon8.MsrPoint");
    set.addType<MsrPointList>("dravik.tracelon8.MsrPointList");
    set.addType<MsrPoly>("dravik.tracelon8.MsrPoly");
    set.addType<MsrInfo>("dravik.tracelon8.MsrInfo");
    set.addAbstractType<MsrSketchElem>("dravik.tracelon8.MsrSketchElemAbstract");
    set.addType<MsrSketchLine>("dravik.tracelon8.MsrSketchLine");
    set.addType<MsrSketchArc>("dravik.tracelon8.MsrSketchArc");
    set.addType<MsrSketchCircle>("dravik.tracelon8.MsrSketchCircle");
    set.addType<MsrSketchGroup>("dravik.tracelon8.MsrSketchGroup");
    set.addType<MsrCtProfileElem>("dravik.tracelon8.MsrCtProfileElem");
    set.addType<MsrCtProfile>("dravik.tracelon8.MsrCtProfile");
    set.addType<MsrCtProfileList>("dravik.tracelon8.MsrCtProfileList");
    set.addAbstractType<MsrCtLinkObject>("dravik.tracelon8.MsrCtLinkObjectAbstract");
    set.addType<MsrCtLinkProfile>("dravik.tracelon8.MsrCtLinkProfile");
    set.addType<MsrCtLinkMaterial>("dravik.tracelon8.MsrCtLinkMaterial");
    set.addType<MsrCtLinkCutout>("dravik.tracelon8.MsrCtLinkCutout");
    set.addType<MsrCtLinkUser>("dravik.tracelon8.MsrCtLinkUser");
    set.addType<MsrCtLinkList>("dravik.tracelon8.MsrCtLinkList");
    set.addType<MsrOutputTable>("dravik.tracelon8.MsrOutputTable");
    set.addAbstractType<MsrAttrDef>("dravik.tracelon8.MsrAttrDef");
    set.addType<MsrAttrDefInteger>("dravik.tracelon8.MsrAttrDefInteger");
    set.addType<MsrAttrDefDouble>("dravik.tracelon8.MsrAttrDefDouble");
    set.addType<MsrAttrDefString>("dravik.tracelon8.MsrAttrDefString");
    set.addType<MsrAttrDefRemark>("dravik.tracelon8.MsrAttrDefRemark");
    set.addType<MsrAttrDefCustom>("dravik.tracelon8.MsrAttrDefCustom");
    set.addType<MsrAttrDefList>("dravik.tracelon8.MsrAttrDefList");
    set.addType<MsrAttrCustom>("dravik.tracelon8.MsrAttrCustom");
    set.addType<MsrAttrCustomAttr>("dravik.tracelon8.MsrAttrCustomAttr");
    set.addType<MsrAttrList>("dravik.tracelon8.MsrAttrList");
    set.addType<Ulv::Contour>("dravik.traceloncalc.Quorl_Contour");
    Ulv::Elem::registerTypes(set);
}

}  // namespace TqnSD
