// The door and calibration classes declare, write and read the same fields: a
// rich job and a calibration go through the writer's and the reader's field
// audit, and only the deliberate exceptions are left.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "DoorSamples.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"

namespace {
namespace door_field_audit_test {

using namespace TqnSD;

struct Audited {
    std::set<std::string> unwritten;
    Ulv::FieldAudit read;
};

Audited roundTrip(
    Ulv::PersistentTypeDef& writeTypes, Ulv::PersistentTypeDef& readTypes, const Ulv::MainPersistable& main)
{
    Audited result;
    Tqn::ByteArrayWriter sink;
    {
        Ulv::PersistentWriter writer(writeTypes, sink);
        writer.setFieldAudit(&result.unwritten);
        EXPECT_TRUE(writer.writeMainObject(main));
    }
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(readTypes, source);
    reader.setFieldAudit(&result.read);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    EXPECT_TRUE(back) << (reader.getErrorText() ? reader.getErrorText() : "");
    return result;
}

std::unique_ptr<Project> sampleProject()
{
    return DoorSamples::sampleProject(DoorSamples::Fill::EveryField);
}

MsrCalib calibrated()
{
    const double offsets[6] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 };
    const Ulv::Vec3 vectors[6] = { { 9, 0, 0 }, { 0, 9, 0 }, { 0, 0, 9 }, { 7, 0, 0 }, { 0, 7, 0 }, { 0, 0, 7 } };
    MsrCalib c;
    c.setSerialNr(u"TQ-0042");
    c.drumCircumference = 243.55;
    c.eleIdxPos = 15001;
    c.eleMinAlarm = true;
    c.version = 11;
    c.setGravity(offsets, vectors);
    c.setGravityPolynomial({ 1.0, -0.5, 0.25 });
    c.penList().add(MsrPen(1.5, 80, 335, 0, 0, true, u"Toucher", true, MsrPen::NoType));
    c.penList()[2].setObjectName(u"obj");
    c.penList()[2].setPropertyMask(0x8003);
    return c;
}

// The measurement classes a job carries are audited by their own tests.
bool isMeasurementClass(const std::string& name)
{
    for (const char* prefix : { "dravik.tracelon8.MsrDataModel.", "dravik.tracelon8.MsrDimList.",
             "dravik.tracelon8.MsrAttrDefList.", "dravik.tracelon8.MsrAttrList.", "dravik.tracelon8.MsrSignature." }) {
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

std::set<std::string> doorNames(const std::set<std::string>& names)
{
    std::set<std::string> out;
    for (const std::string& name : names) {
        if (!isMeasurementClass(name))
            out.insert(name);
    }
    return out;
}

// A tolerance value is stored for the other readers of the format but read only
// when its "Set" flag says so: the values the sample job leaves unset.
std::set<std::string> unsetTolerances()
{
    const std::string prefix = "dravik.tracelonSD.TracelonDoor.";
    std::set<std::string> out;
    for (const char* kind : { "OpeningExterior", "OpeningInteriorDbl" }) {
        for (const char* tol :
            { "OpeningTol", "OpeningTopTol", "OpeningBottomTol", "DoorTol", "DoorTopTol", "DoorBottomTol" })
            out.insert(prefix + kind + "." + tol);
    }
    for (const char* kind : { "OpeningInterior", "OpeningExteriorDbl" })
        out.insert(prefix + kind + ".DoorBottomTol");
    return out;
}

TEST(DoorFieldAudit, ARichJobWritesAndReadsEveryDeclaredField)
{
    const auto project = sampleProject();
    ProjectDataDef writeTypes;
    ProjectDataDef readTypes;
    const Audited audited = roundTrip(writeTypes, readTypes, *project);
    EXPECT_EQ(doorNames(audited.unwritten), std::set<std::string>());
    // Read only from older files: the machine name of the whole opening.
    EXPECT_EQ(doorNames(audited.read.absent),
        (std::set<std::string> { "no.dravik.tracelonSD.TracelonDoor.OpeningProduction.MchName" }));
    EXPECT_EQ(doorNames(audited.read.unread), unsetTolerances());
}

// An opening file of each leaf kind with every tolerance set: each stored
// tolerance value is read, so nothing stored is left unread.
TEST(DoorFieldAudit, AnOpeningFileWithEveryToleranceSetReadsEveryStoredField)
{
    OpeningExteriorDbl dbl;
    DoorSamples::fillCommon(dbl, 2, DoorSamples::Fill::EveryField);
    DoorSamples::fillDoor(dbl, DoorSamples::Fill::EveryField);
    dbl.setDoorBottomTol(0.25);
    dbl.setPassiveDoorApproved(true);
    dbl.leaf(true).blank.reset(new LibDefBlankDoor(u"AB", 400, 2000));
    dbl.leaf(true).blankSuggestion.reset(new LibDefBlankDoor(u"AS", 401, 2001));
    dbl.leaf(true).deviation.reset(new DoorDeviation);
    dbl.leaf(false).blankMin.reset(new LibDefBlankDoor(u"PM", 402, 2002));
    dbl.leaf(false).blankSuggestion.reset(new LibDefBlankDoor(u"PS", 403, 2003));
    OpeningInterior single;
    DoorSamples::fillCommon(single, 3, DoorSamples::Fill::EveryField);
    DoorSamples::fillDoor(single, DoorSamples::Fill::EveryField);
    single.setDoorBottomTol(0.25);
    // Only the double door carries a production (whose machine name is read
    // from older files only).
    const std::set<std::string> withProduction { "no.dravik.tracelonSD.TracelonDoor.OpeningProduction.MchName" };
    const struct {
        const Opening* opening;
        std::set<std::string> absent;
    } rows[] = { { &dbl, withProduction }, { &single, {} } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opening->typeId());
        ProjectDataDef writeTypes;
        ProjectDataDef readTypes;
        const Audited audited = roundTrip(writeTypes, readTypes, *row.opening);
        EXPECT_EQ(doorNames(audited.unwritten), std::set<std::string>());
        EXPECT_EQ(doorNames(audited.read.absent), row.absent);
        EXPECT_EQ(doorNames(audited.read.unread), std::set<std::string>());
    }
}

TEST(DoorFieldAudit, ACalibrationWritesAndReadsEveryDeclaredField)
{
    const MsrCalib calib = calibrated();
    MsrCalibDataDef writeTypes;
    MsrCalibDataDef readTypes;
    const Audited audited = roundTrip(writeTypes, readTypes, calib);
    EXPECT_EQ(audited.unwritten, std::set<std::string>());
    EXPECT_EQ(audited.read.absent, std::set<std::string>());
    EXPECT_EQ(audited.read.unread, std::set<std::string>());
}

} // namespace door_field_audit_test
} // namespace
