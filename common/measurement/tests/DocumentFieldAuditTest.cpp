/*
 * Writes sample measurement objects to memory, reads the bytes back, and fails for each field name
 * on which the two sides disagree. roundTrip does the writing and reading and gathers three sets
 * of names; expectClean turns the names left in them into test failures, with one exception for
 * array ownership flags. The rich builder functions feed several tests, and the attribute values
 * are built on top of the attribute definitions. Each test passes one type definition for writing
 * and another for reading. Field names are compared, not values, so a value that comes back
 * changed is not noticed here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Streams.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/DrawingRecord.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrSummary.h"
#include "measurement/TubeCheckData.h"

namespace {
namespace document_field_audit_test {

using namespace TqnSD;

// What one write and one read of a main object left unmatched.
struct Audit {
    // The three sets hold field names with their class prefix. A field stored under one name but
    // read under another, optional one shows up twice: the old name in unread, the new one in
    // absent.
    std::set<std::string> unwritten;
    std::set<std::string> absent;
    std::set<std::string> unread;
};

// Two type definitions let the reader work from its own registrations and not from anything the
// writer left in its own. A failed write or read is reported but does not stop the function, so
// names listed after such an error may be mere consequences of it.
Audit roundTrip(Ulv::PersistentTypeDef& writeTypes, Ulv::PersistentTypeDef& readTypes, const Ulv::MainPersistable& main)
{
    Audit audit;
    Tqn::ByteArrayWriter sink;
    {
        // The inner scope ends the writer before sink.bytes() is taken, so whatever its destructor
        // still does to the sink or to the audit set is done by then.
        Ulv::PersistentWriter writer(writeTypes, sink);
        writer.setFieldAudit(&audit.unwritten);
        EXPECT_TRUE(writer.writeMainObject(main)) << (writer.getErrorText() ? writer.getErrorText() : "");
    }
    // The reader reports into a type of its own; its two name sets are copied into the result once
    // the object has been read.
    Ulv::FieldAudit read;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(readTypes, source);
    reader.setFieldAudit(&read);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    EXPECT_TRUE(back) << (reader.getErrorText() ? reader.getErrorText() : "");
    audit.absent = read.absent;
    audit.unread = read.unread;
    return audit;
}

struct SummaryTypes : MsrDataDef {
    SummaryTypes()
    {
        // MsrCtInfo speaks for the whole group: if it is already known, none of the summary types
        // is registered again.
        if (findByType(typeid(MsrCtInfo)) == nullptr)
            registerSummaryTypes(*this);
    }
};

// Definitions of every kind, each with what it can hold set: pick lists, ranges, a default.
MsrAttrDefList richDefinitions()
{
    // The order of the append calls is a contract with richAttributes, which addresses the
    // definitions by position: 0 Pieces, 1 Area, 2 Customer, 3 Sink, 4 Notes. A definition
    // inserted in between shifts the later ones.
    MsrAttrDefList defs;
    MsrAttrDefInteger pieces(u"Pieces", false);
    pieces.items().add(1);
    pieces.items().add(3);
    pieces.defaultIdx = 1;
    pieces.hasMin = true;
    pieces.minVal = 1;
    pieces.hasMax = true;
    pieces.maxVal = 9;
    defs.append(pieces);
    MsrAttrDefDouble area(u"Area", false);
    area.items().add(2.5);
    area.hasMin = true;
    area.minVal = 0.5;
    area.decimals = 2;
    defs.append(area);
    MsrAttrDefString customer(u"Customer", false);
    EXPECT_TRUE(customer.addItem(u"Miller"));
    EXPECT_TRUE(customer.addItem(u"Smith"));
    customer.defaultIdx = 0;
    defs.append(customer);
    defs.append(MsrAttrDefCustom(u"Sink", false));
    defs.append(MsrAttrDefRemark(u"Notes", false, false));
    defs.setLocked(true);
    return defs;
}

// A value of every kind, with a custom value that has attributes and a child.
MsrAttrList richAttributes()
{
    // Each setter has to fit the kind of definition at its index. The values also respect the
    // definitions: 3 is in the pick list and within 1 to 9, 2.5 is listed and above the minimum of
    // 0.5, and Miller is one of the two names.
    MsrAttrList list(richDefinitions());
    list.setInt(0, 3);
    list.setDouble(1, 2.5);
    EXPECT_TRUE(list.set(2, u"Miller"));
    MsrAttrCustom sink(u"sink", u"undermount");
    sink.addAttribute(MsrAttrCustomAttr(u"maker", u"Franke"));
    MsrAttrCustom bowl(u"bowl", u"left");
    bowl.addAttribute(MsrAttrCustomAttr(u"depth", u"180"));
    sink.addChild(bowl);
    // sink is complete, with its attribute and child, before it is handed over. It is a local, so
    // the address passed here is valid only until this function returns.
    list.setCustom(3, &sink);
    EXPECT_TRUE(list.set(4, u"Deliver before noon"));
    return list;
}

// Returns a new contour that the caller has to own or pass on; the drawing test hands both of its
// squares straight to the drawing.
Ulv::Contour* square(double size)
{
    auto* c = new Ulv::Contour;
    const Ulv::Vec3 p[4] = { { 0, 0, 0 }, { size, 0, 0 }, { size, size, 0 }, { 0, size, 0 } };
    // The modulo closes the outline: the lines run 0 to 1, 1 to 2, 2 to 3, and for i = 3 from p[3]
    // back to p[0].
    for (int i = 0; i < 4; ++i)
        c->append(std::make_unique<Ulv::Elem_Line>(p[i], p[(i + 1) % 4]));
    c->update();
    return c;
}

// A list of values has no ownership flag, but the list's reader asks for one whatever its
// elements: the only optional read that is allowed to find nothing.
bool deliberatelyAbsent(const std::string& field)
{
    // Matching the end of the name makes the exception hold whatever class prefix stands in front.
    return field.ends_with("PArrayObjOwner");
}

// Only absent names can be excused; a name in one of the other two sets is a failure. The checks
// are not fatal, so one run lists all the names at once.
void expectClean(const Audit& audit)
{
    for (const std::string& field : audit.unwritten)
        ADD_FAILURE() << "declared, not written: " << field;
    for (const std::string& field : audit.absent)
        EXPECT_TRUE(deliberatelyAbsent(field)) << "read, not stored: " << field;
    for (const std::string& field : audit.unread)
        ADD_FAILURE() << "stored, not read: " << field;
}

TEST(DocumentFieldAudit, ProjectSummaryWithAttributesAndPreviews)
{
    const MsrAttrList attrs = richAttributes();
    MsrCtInfo ct;
    ct.measureDate = 11;
    MsrProjectSummarySource p;
    p.name = u"Kitchen";
    p.machineSerialNr = u"SN-42";
    p.softwareVersion = u"4.1";
    p.ctInfo = &ct;
    p.attributes = &attrs;
    MsrModelSummarySource m;
    m.name = u"Counter";
    m.hasPointOrContour = true;
    m.attributes = &attrs;
    // The length is given because the data contains a zero byte. The seven bytes are 0x89, P, N,
    // G, 0, 1 and 2; without the length QByteArray would stop after the G.
    m.previewImage = QByteArray("\x89PNG\0\1\2", 7);
    m.previewFormat = "PNG";
    // One filled model and one left as constructed, so the list is audited with both.
    p.measurements = { m, MsrModelSummarySource() };
    const MsrDataProjectSummary summary(p);
    SummaryTypes w;
    SummaryTypes r;
    expectClean(roundTrip(w, r, summary));
}

TEST(DocumentFieldAudit, ProjectWithAMeasurementCountertopDatesAndAttributes)
{
    MsrDataProject project(u"Kitchen", u"SN-42", 100);
    project.setTransferred(true);
    auto* ct = new MsrCtInfo;
    ct->measureDate = 11;
    project.setCtInfo(ct);
    project.setAttrList(richAttributes());
    project.append(new MsrDataModel(u"SN-42", 100, false));
    MsrDataDef w;
    MsrDataDef r;
    // The measurement's own fields are audited with the measurement (MsrDataModelTest), the
    // attributes above.
    Audit audit = roundTrip(w, r, project);
    // The dot at the end of each prefix matters: without it, names of MsrDataProjectSummary would
    // pass as names of MsrDataProject.
    const auto elsewhere = [](const std::string& field) {
        return !field.starts_with("dravik.tracelon8.MsrDataProject.")
            && !field.starts_with("dravik.tracelon8.MsrCtInfo.");
    };
    // The loop runs over pointers so that the sets inside audit are filtered themselves; a list of
    // the sets by value would filter copies.
    for (std::set<std::string>* fields : { &audit.unwritten, &audit.absent, &audit.unread })
        std::erase_if(*fields, elsewhere);
    expectClean(audit);
}

TEST(DocumentFieldAudit, AttributeDefinitionsOfEveryKind)
{
    const MsrAttrDefList defs = richDefinitions();
    MsrDataDef w;
    MsrDataDef r;
    expectClean(roundTrip(w, r, defs));
}

TEST(DocumentFieldAudit, AttributeValuesOfEveryKind)
{
    const MsrAttrList list = richAttributes();
    MsrDataDef w;
    MsrDataDef r;
    expectClean(roundTrip(w, r, list));
}

TEST(DocumentFieldAudit, CountertopLinksOfEveryKind)
{
    // One link of each of four kinds, each with a field of its own kind set before it is added.
    // The list is given raw pointers, and the test does not delete them.
    MsrCtLinkList list;
    auto* cutout = new MsrCtLinkCutout;
    cutout->setName(u"Sink 1");
    cutout->setArea(0.25);
    list.add(cutout);
    auto* profile = new MsrCtLinkProfile;
    profile->setLength(1200.0);
    list.add(profile);
    auto* material = new MsrCtLinkMaterial;
    material->setThickness(30.0);
    list.add(material);
    auto* user = new MsrCtLinkUser;
    user->setTypeName(u"Delivery");
    list.add(user);
    MsrDataDef w;
    MsrDataDef r;
    expectClean(roundTrip(w, r, list));
}

TEST(DocumentFieldAudit, DrawingRecord)
{
    ZUviDb::DbDrawing d;
    d.setCutout(true);
    d.addCutoutContour(square(10));
    d.addExtraContour(square(5));
    ZUviDb::DrawingTypeDef w;
    ZUviDb::DrawingTypeDef r;
    expectClean(roundTrip(w, r, d));
}

TEST(DocumentFieldAudit, TubeCheckData)
{
    MsrTubeCheckData d;
    d.tubeRadius = 12.5;
    d.master.sections.resize(2);
    d.master.skipBends = { true, false };
    d.master.forcedRadii = { -1.0, 33.0 };
    d.alignmentPoints = { 0, 3 };
    MsrTubeTolerance t;
    t.category = MsrTubeTolerance::Angle;
    t.selection = { true, false };
    EXPECT_TRUE(d.addTolerance(t));
    MsrTest::DataDefWith<MsrTubeCheckData> w;
    MsrTest::DataDefWith<MsrTubeCheckData> r;
    // roundTrip accepts only a MainPersistable, so the record travels in a box. The box is given
    // the address of a local, which is why take() has to follow the round trip, before the box is
    // destroyed.
    MsrTest::Box<MsrTubeCheckData> box(&d);
    expectClean(roundTrip(w, r, box));
    (void)box.take();
}

TEST(DocumentFieldAudit, ProfileList)
{
    MsrCtProfileList list;
    auto* profile = new MsrCtProfile;
    profile->setTypeName(u"Edge");
    profile->setDashPattern({ 5.0, 2.5 });
    profile->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0)));
    list.append(profile);
    MsrTest::DataDefWith<MsrCtProfileList> w;
    MsrTest::DataDefWith<MsrCtProfileList> r;
    MsrTest::Box<MsrCtProfileList> box(&list);
    expectClean(roundTrip(w, r, box));
    (void)box.take();
}

} // namespace document_field_audit_test
} // namespace
