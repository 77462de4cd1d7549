#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "base/geometry/PGeometry.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace data_def_test {

using namespace TqnSD;

namespace {

// The registered names in the order of the format's type table, as far as
// the classes exist so far.
const char* const kBaseNames[] = {
    "dravik.tracelon8.MsrObject",
    "dravik.tracelon8.MsrPen",
    "dravik.tracelon8.MsrPenList",
    "dravik.tracelon8.MsrCalib",
    "dravik.tracelon8.PVec2",
    "dravik.tracelon8.PVec3",
    "dravik.tracelon8.PTrf2",
    "dravik.tracelon8.PTrf3",
};

const char* const kMeasurementNames[] = {
    "dravik.tracelon8.MsrPoint",
    "dravik.tracelon8.MsrPointList",
    "dravik.tracelon8.MsrPoly",
    "dravik.tracelon8.MsrInfo",
    "dravik.tracelon8.MsrSketchElemAbstract",
    "dravik.tracelon8.MsrSketchLine",
    "dravik.tracelon8.MsrSketchArc",
    "dravik.tracelon8.MsrSketchCircle",
    "dravik.tracelon8.MsrSketchGroup",
    "dravik.tracelon8.MsrCtProfileElem",
    "dravik.tracelon8.MsrCtProfile",
    "dravik.tracelon8.MsrCtProfileList",
    "dravik.tracelon8.MsrCtLinkObjectAbstract",
    "dravik.tracelon8.MsrCtLinkProfile",
    "dravik.tracelon8.MsrCtLinkMaterial",
    "dravik.tracelon8.MsrCtLinkCutout",
    "dravik.tracelon8.MsrCtLinkUser",
    "dravik.tracelon8.MsrCtLinkList",
    "dravik.tracelon8.MsrOutputTable",
    "dravik.tracelon8.MsrAttrDef",
    "dravik.tracelon8.MsrAttrDefInteger",
    "dravik.tracelon8.MsrAttrDefDouble",
    "dravik.tracelon8.MsrAttrDefString",
    "dravik.tracelon8.MsrAttrDefRemark",
    "dravik.tracelon8.MsrAttrDefCustom",
    "dravik.tracelon8.MsrAttrDefList",
    "dravik.tracelon8.MsrAttrCustom",
    "dravik.tracelon8.MsrAttrCustomAttr",
    "dravik.tracelon8.MsrAttrList",
    "dravik.traceloncalc.Quorl_Contour",
    "dravik.traceloncalc.Quorl_Elem",
    "dravik.traceloncalc.Quorl_Elem_Line",
    "dravik.traceloncalc.Quorl_Elem_Arc",
    "dravik.traceloncalc.Quorl_Elem_Circle",
};

} // namespace

TEST(MsrDataDef, IdentifyingNumbers)
{
    MsrDataDef full;
    MsrCalibDataDef calib;
    EXPECT_EQ(full.firstId(), 0x232F4A3Cu);
    EXPECT_EQ(full.secondId(), 0x332D4AC5u);
    EXPECT_EQ(calib.firstId(), 0x232F4A3Cu);
    EXPECT_EQ(calib.secondId(), 0x332D4AC5u);
    MsrDataDef door(0x5F3BA6D2u, 0xBCA67F33u);
    EXPECT_EQ(door.firstId(), 0x5F3BA6D2u);
    EXPECT_NE(door.findByName("dravik.tracelon8.MsrPoint"), nullptr);
}

TEST(MsrDataDef, CalibrationSetHoldsOnlyTheCalibrationClasses)
{
    MsrCalibDataDef calib;
    for (const char* name : kBaseNames)
        EXPECT_NE(calib.findByName(name), nullptr) << name;
    EXPECT_EQ(calib.findByName("dravik.tracelon8.MsrPoint"), nullptr);
}

TEST(MsrDataDef, EveryBuiltClassIsRegisteredUnderItsName)
{
    MsrDataDef set;
    for (const char* name : kBaseNames)
        EXPECT_NE(set.findByName(name), nullptr) << name;
    for (const char* name : kMeasurementNames) {
        const Ulv::PersistentBaseType* entry = set.findByName(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->tpName(), name);
    }
    EXPECT_EQ(set.findByName("dravik.tracelon8.MsrSketchElem"), nullptr);
    const Ulv::PersistentBaseType* byType = set.lookup<MsrPointList>();
    ASSERT_NE(byType, nullptr);
    EXPECT_STREQ(byType->tpName(), "dravik.tracelon8.MsrPointList");
    EXPECT_TRUE(set.findByName("dravik.tracelon8.MsrCtLinkObjectAbstract")->isAbstract());
    EXPECT_TRUE(set.findByName("dravik.tracelon8.MsrAttrDef")->isAbstract());
}

TEST(MsrDataDef, PointListEntryAcceptsDerivedClassesOnly)
{
    MsrDataDef set;
    const Ulv::PersistentBaseType* entry = set.findByName("dravik.tracelon8.MsrPointList");
    ASSERT_NE(entry, nullptr);
    const MsrPointList list;
    const MsrPen pen;
    EXPECT_TRUE(entry->isInstance(&list));
    EXPECT_FALSE(entry->isInstance(&pen));
}

TEST(MsrDataDef, SetIsCompletedByItsFirstUse)
{
    MsrDataDef set;
    (void)set.lookup<MsrPen>();
    EXPECT_TRUE(set.isCompleted());
    EXPECT_THROW(set.addType<MsrTest::Box<MsrPen>>("test.Late"), std::exception);
}

TEST(MsrDataDef, StreamsOfBothSetsCarryTheSameHeader)
{
    MsrTest::DataDefWith<MsrPointList> types;
    const QByteArray a = MsrTest::writeBoxed(types, MsrPointList());
    const QByteArray b = MsrCalib().toBytes();
    ASSERT_GE(a.size(), 13);
    ASSERT_GE(b.size(), 13);
    EXPECT_EQ(a.left(13), b.left(13));
    EXPECT_EQ(a.left(8), QByteArray::fromHex("232F4A3C332D4AC5"));
}

} // namespace data_def_test
} // namespace
