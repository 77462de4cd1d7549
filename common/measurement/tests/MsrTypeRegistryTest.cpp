// The whole type table of the measurement format: every dotted name finds its
// class in the measurement type set, the class finds the same entry again,
// and abstract entries are the abstract ones. The base entries are also in
// the calibration set.

#include <gtest/gtest.h>

#include <typeinfo>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/geometry/PGeometry.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrDimParam.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "measurement/MsrSummary.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_type_registry_test {

using namespace TqnSD;

namespace {

struct Entry {
    int number;
    const char* name;
    const std::type_info* cls;
    bool abstract;
};

#define TYPE(n, name, C)                                                                                               \
    {                                                                                                                  \
        n, name, &typeid(C), false                                                                                     \
    }
#define ABSTRACT(n, name, C)                                                                                           \
    {                                                                                                                  \
        n, name, &typeid(C), true                                                                                      \
    }

const Entry kTable[] = {
    TYPE(1, "dravik.tracelon8.MsrObject", MsrObject),
    TYPE(2, "dravik.tracelon8.MsrPen", MsrPen),
    TYPE(3, "dravik.tracelon8.MsrPenList", MsrPenList),
    TYPE(4, "dravik.tracelon8.MsrCalib", MsrCalib),
    TYPE(5, "dravik.tracelon8.PVec2", Ulv::PVec2),
    TYPE(6, "dravik.tracelon8.PVec3", Ulv::PVec3),
    TYPE(7, "dravik.tracelon8.PTrf2", Ulv::PTrf2),
    TYPE(8, "dravik.tracelon8.PTrf3", Ulv::PTrf3),
    TYPE(9, "dravik.tracelon8.MsrPoint", MsrPoint),
    TYPE(10, "dravik.tracelon8.MsrPointList", MsrPointList),
    TYPE(11, "dravik.tracelon8.MsrPoly", MsrPoly),
    TYPE(12, "dravik.tracelon8.MsrLayer", MsrLayer),
    TYPE(13, "dravik.tracelon8.MsrLayerList", MsrLayerList),
    TYPE(14, "dravik.tracelon8.MsrLeapDef", MsrLeapDef),
    TYPE(15, "dravik.tracelon8.MsrLeapDefList", MsrLeapDefList),
    TYPE(16, "dravik.tracelon8.MsrLeapConnect", MsrLeapConnect),
    TYPE(17, "dravik.tracelon8.MsrLeapConnectList", MsrLeapConnectList),
    TYPE(18, "dravik.tracelon8.MsrInfo", MsrInfo),
    TYPE(19, "dravik.tracelon8.MsrDataModel", MsrDataModel),
    TYPE(20, "dravik.tracelon8.MsrDataModelSummary", MsrDataModelSummary),
    TYPE(21, "dravik.tracelon8.MsrCtInfo", MsrCtInfo),
    TYPE(22, "dravik.tracelon8.MsrDataProject", MsrDataProject),
    TYPE(23, "dravik.tracelon8.MsrDataProjectSummary", MsrDataProjectSummary),
    ABSTRACT(24, "dravik.tracelon8.MsrDim", MsrDim),
    TYPE(25, "dravik.tracelon8.MsrDimLinear", MsrDimLinear),
    TYPE(26, "dravik.tracelon8.MsrDimAngle", MsrDimAngle),
    TYPE(27, "dravik.tracelon8.MsrDimRadius", MsrDimRadius),
    TYPE(28, "dravik.tracelon8.MsrDimParam", MsrDimParam),
    TYPE(29, "dravik.tracelon8.MsrDimList", MsrDimList),
    ABSTRACT(30, "dravik.tracelon8.MsrSketchElemAbstract", MsrSketchElem),
    TYPE(31, "dravik.tracelon8.MsrSketchLine", MsrSketchLine),
    TYPE(32, "dravik.tracelon8.MsrSketchArc", MsrSketchArc),
    TYPE(33, "dravik.tracelon8.MsrSketchCircle", MsrSketchCircle),
    TYPE(34, "dravik.tracelon8.MsrSketchGroup", MsrSketchGroup),
    TYPE(35, "dravik.tracelon8.MsrSketch", MsrSketch),
    TYPE(36, "dravik.tracelon8.MsrSketchList", MsrSketchList),
    TYPE(37, "dravik.tracelon8.MsrCtProfileElem", MsrCtProfileElem),
    TYPE(38, "dravik.tracelon8.MsrCtProfile", MsrCtProfile),
    TYPE(39, "dravik.tracelon8.MsrCtProfileList", MsrCtProfileList),
    ABSTRACT(40, "dravik.tracelon8.MsrCtLinkObjectAbstract", MsrCtLinkObject),
    TYPE(41, "dravik.tracelon8.MsrCtLinkProfile", MsrCtLinkProfile),
    TYPE(42, "dravik.tracelon8.MsrCtLinkMaterial", MsrCtLinkMaterial),
    TYPE(43, "dravik.tracelon8.MsrCtLinkCutout", MsrCtLinkCutout),
    TYPE(44, "dravik.tracelon8.MsrCtLinkUser", MsrCtLinkUser),
    TYPE(45, "dravik.tracelon8.MsrCtLinkList", MsrCtLinkList),
    TYPE(46, "dravik.tracelon8.MsrOutputTable", MsrOutputTable),
    TYPE(47, "dravik.tracelon8.MsrOutputTableList", MsrOutputTableList),
    TYPE(48, "dravik.tracelon8.MsrTubeModelPersistable", MsrTubeModelPersistable),
    TYPE(49, "dravik.tracelon8.MsrTubeCheckTolerancePersistable", MsrTubeCheckTolerancePersistable),
    TYPE(50, "dravik.tracelon8.MsrTubeCheckDataPersistable", MsrTubeCheckDataPersistable),
    TYPE(51, "dravik.tracelon8.MsrTubeCheckData", MsrTubeCheckData),
    TYPE(52, "dravik.tracelon8.MsrSignature", MsrSignature),
    ABSTRACT(53, "dravik.tracelon8.MsrAttrDef", MsrAttrDef),
    TYPE(54, "dravik.tracelon8.MsrAttrDefInteger", MsrAttrDefInteger),
    TYPE(55, "dravik.tracelon8.MsrAttrDefDouble", MsrAttrDefDouble),
    TYPE(56, "dravik.tracelon8.MsrAttrDefString", MsrAttrDefString),
    TYPE(57, "dravik.tracelon8.MsrAttrDefRemark", MsrAttrDefRemark),
    TYPE(58, "dravik.tracelon8.MsrAttrDefCustom", MsrAttrDefCustom),
    TYPE(59, "dravik.tracelon8.MsrAttrDefList", MsrAttrDefList),
    TYPE(60, "dravik.tracelon8.MsrAttrCustom", MsrAttrCustom),
    TYPE(61, "dravik.tracelon8.MsrAttrCustomAttr", MsrAttrCustomAttr),
    TYPE(62, "dravik.tracelon8.MsrAttrList", MsrAttrList),
    TYPE(63, "dravik.traceloncalc.Quorl_Contour", Ulv::Contour),
    ABSTRACT(64, "dravik.traceloncalc.Quorl_Elem", Ulv::Elem),
    TYPE(65, "dravik.traceloncalc.Quorl_Elem_Line", Ulv::Elem_Line),
    TYPE(66, "dravik.traceloncalc.Quorl_Elem_Arc", Ulv::Elem_Arc),
    TYPE(67, "dravik.traceloncalc.Quorl_Elem_Circle", Ulv::Elem_Circle),
};

#undef TYPE
#undef ABSTRACT

} // namespace

TEST(MsrTypeRegistry, EveryNameOfTheTableFindsItsClassAndBack)
{
    ASSERT_EQ(sizeof(kTable) / sizeof(kTable[0]), 67u);
    MsrDataDef set;
    for (const Entry& e : kTable) {
        SCOPED_TRACE(e.name);
        const Ulv::PersistentBaseType* byName = set.findByName(e.name);
        ASSERT_NE(byName, nullptr);
        EXPECT_STREQ(byName->tpName(), e.name);
        EXPECT_TRUE(byName->type() == *e.cls) << byName->type().name();
        EXPECT_EQ(byName->isAbstract(), e.abstract);
        EXPECT_EQ(set.lookup(*e.cls), byName);
    }
}

TEST(MsrTypeRegistry, CalibrationSetHoldsTheFirstEightEntries)
{
    MsrCalibDataDef calib;
    for (const Entry& e : kTable) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(calib.findByName(e.name) != nullptr, e.number <= 8);
    }
}

// Registering a table name twice would fail; a set built on the measurement
// set (as the drawing and door sets are) adds its own names after the 67.
TEST(MsrTypeRegistry, DerivedSetsKeepTheTable)
{
    MsrDataDef door(0x5F3BA6D2u, 0xBCA67F33u);
    for (const Entry& e : kTable)
        EXPECT_NE(door.findByName(e.name), nullptr) << e.name;
    EXPECT_EQ(door.firstId(), 0x5F3BA6D2u);
}

} // namespace msr_type_registry_test
} // namespace
