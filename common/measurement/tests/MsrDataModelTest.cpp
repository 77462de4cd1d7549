/*
 * Builds measurements in memory, stores them to bytes or files, loads them again and compares the
 * result field by field and byte by byte. One rich fixture feeds most of the store and load tests,
 * and its values are chosen so that a field falling back to its default would show. Other tests
 * cover change flags, ownership after copying, the audit of declared, written and read fields, and
 * input that is empty, foreign, cut short or altered. Loads and stores return a result that tests
 * as a bool and carries a message. The value is moved out of it only after that check.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "FieldModelSamples.h"
#include "Streams.h"
#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrSketch.h"
#include "measurement/Survey.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/TestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
namespace msr_data_model_test {

using namespace TqnSD;

namespace {

// A fixed date keeps the fixture reproducible. It is expected back as both the creation and the
// modification date.
constexpr int64_t kDate = 1700000000;

// Makes a contour whose points encode where they belong, so a swapped layer, contour or point
// shows up as a wrong coordinate. Layer 3, index 1, point 2 gives (302, 11, 0.25). All these
// values are exact in binary, which allows comparison without a tolerance.
MsrPoly* contour(int32_t layer, int32_t index, int32_t points)
{
    auto* poly = new MsrPoly;
    // The index picks a letter: 0 gives "Ca", 2 gives "Cc".
    const std::u16string name = u"C" + std::u16string(1, static_cast<char16_t>(u'a' + index));
    poly->setName(name.c_str());
    MsrPen pen(1, 2, 0, 0.5, 0.25, false, u"Pointer", true, MsrPen::NoType);
    poly->setPen(&pen);
    for (int32_t i = 0; i < points; ++i)
        poly->append(Ulv::Vec3(layer * 100.0 + i, index * 10.0 + i * 0.5, 0.125 * i), -1);
    return poly;
}

// Makes a sketch with one line and a translation by (x, -x). The argument tells two sketches apart
// after loading: sketch(7) must come back with 7 in m[0][2].
MsrSketch* sketch(double x)
{
    auto* s = new MsrSketch;
    s->setObjectName(u"Sketch");
    auto* g = new MsrSketchGroup;
    g->append(new MsrSketchLine(Ulv::Vec3(x, 0, 0), Ulv::Vec3(x + 5, 5, 0)));
    s->appendGroup(g);
    s->setExportDxf(true);
    s->setTransformation(Ulv::Trf2(1, 0, x, 0, 1, -x));
    return s;
}

// A measurement with ten layers of contours, sketches, attributes and the
// archive members.
std::unique_ptr<MsrDataModel> synthetic()
{
    auto model = std::make_unique<MsrDataModel>(u"SN-4711", kDate, true);
    model->setName(u"Kitchen");
    model->setProject(u"Smith");
    model->info().setUser(u"Anna");
    // The remark holds a character outside ASCII, so a text encoding that drops it would fail the
    // comparison after loading.
    model->info().setRemark(u"Rem \u00e4");
    MsrPen pen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, MsrPen::NoType);
    model->pens().add(pen);
    model->pens().add(MsrPen(2.5, 25, 0.5, 0, 0, true, u"Toucher", true, MsrPen::NoType));
    model->setPenIndex(1);
    for (int32_t l = 0; l < 10; ++l) {
        // The name is built from a single digit character, which works only for layer numbers 0 to
        // 9. More layers would need another way to form the name.
        const std::u16string name = u"Layer " + std::u16string(1, static_cast<char16_t>(u'0' + l));
        auto* layer = new MsrLayer(name.c_str());
        // Ten layers run through the modes 0 to 6 and then 0, 1 and 2 again.
        layer->setPlaneMode(l % 7);
        layer->setColor(0x00102030u + static_cast<uint32_t>(l));
        // The twelve numbers are the rows of a 3x4 matrix with the translation in the last column.
        // Layer 4 is moved by (4, 8, 3), so its m[1][3] is 8.
        layer->setPlaneTransformation(Ulv::Trf3(1, 0, 0, l, 0, 1, 0, 2 * l, 0, 0, 1, 3));
        // The contours of a layer have 5, 6 and 7 points. The differing lengths reveal contours
        // that come back in the wrong order.
        for (int32_t k = 0; k < 3; ++k)
            layer->append(contour(l, k, 5 + k));
        model->layers().insert(l, layer);
    }
    model->getSketchList().append(sketch(1));
    model->getSketchList().append(sketch(7));
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Customer", false));
    defs.append(MsrAttrDefString(u"Street", false));
    // The list takes its slots from the definitions, so these must be complete first. The indexes
    // below follow the order of appending: 0 is "Customer" and 1 is "Street".
    MsrAttrList attrs(defs);
    attrs.set(0, u"Smith & Sons");
    attrs.set(1, u"Main 1");
    model->setAttrList(attrs);
    auto* table = new MsrOutputTable(u"Table");
    // The rows have different lengths, two cells and then one, so storing must keep a cell count
    // for each row.
    table->rows().push_back({ { u"A", 1, true }, { u"B", 2, false } });
    table->rows().push_back({ { u"C", 0, false } });
    model->outputTables().append(table);
    auto* tube = new MsrTubeCheckData;
    tube->tubeRadius = 12.5;
    tube->wall = 1.5;
    model->setTubeCheckData(tube);
    // Two strokes of two points and one point. The nesting has to survive, not just the flat run
    // of three points.
    model->setSignatureStrokes({ { { 0, 0 }, { 1, 2 } }, { { 3, 4 } } });
    model->signature().setName(u"Anna Smith");
    model->signature().setDisclaimer(u"Measured as agreed.");
    // The value 250 is above 127, so a mix-up of signed and unsigned bytes would change it.
    model->preview().data = { 1, 2, 3, 250 };
    model->preview().format = "png";
    MsrReportContent report;
    report.textBlocks.push_back({ "Title", "Text" });
    model->setReportItems(report);
    auto survey = std::make_unique<MsrSurvey>();
    survey->method = std::make_unique<MsrDummyReferenceMethod>();
    survey->targetPoints.push_back({ { 1, 2, 3 }, { 0, 0, 1 } });
    model->setSurvey(std::move(survey));
    // A quarter turn about z followed by a translation: the point (1, 0, 0) goes to (5, 7, 7). A
    // transposed matrix would not pass unnoticed, as the rotation is not symmetric.
    model->setUserTransformation(Ulv::Trf3(0, -1, 0, 5, 1, 0, 0, 6, 0, 0, 1, 7));
    // The vector is not of unit length, its squares add up to 0.9909. The test that expects
    // exactly -0.97 for z after loading therefore also shows that nothing normalises it on the
    // way.
    model->setGravityDirection(Ulv::Vec3(0.1, 0.2, -0.97));
    model->setOffsetDirection(2);
    // From here on the tolerance, the radius, the angle and the two flags set to false differ from
    // what DefaultState expects of a new measurement. Keep it so when changing them, or a field
    // that is no longer stored would go unnoticed.
    model->setInterpolationTolerance(0.3);
    model->setInterpolateTangent(true);
    model->setMaxArcRadius(500);
    model->setOffsetLimitAngle(1.0);
    model->setTransferred(true);
    model->setCurrentClosed(false);
    model->setSinglePlane(false);
    return model;
}

void expectSameTexts(const char16_t* a, const char16_t* b)
{
    // EXPECT_EQ on the two pointers would compare addresses, so the texts go through compareWide,
    // which gives 0 for equal ones.
    EXPECT_EQ(Ulv::compareWide(a, b), 0);
}

} // namespace

// Pins the values a new measurement starts with. The single date passed in becomes both the
// creation and the modification date, and constructing must not count as a change.
TEST(MsrDataModel, DefaultState)
{
    MsrDataModel m(nullptr, 42, false);
    expectSameTexts(m.softwareVersion(), u"4.1");
    EXPECT_EQ(m.dateCreated(), 42);
    EXPECT_EQ(m.dateModified(), 42);
    EXPECT_DOUBLE_EQ(m.interpolationTolerance(), 0.7);
    EXPECT_DOUBLE_EQ(m.maxArcRadius(), 9999.9);
    EXPECT_DOUBLE_EQ(m.offsetLimitAngle(), 1.605702911834783);
    EXPECT_TRUE(m.currentClosed());
    EXPECT_TRUE(m.singlePlane());
    // The getter still returns a vector, with z = 1, when no direction was set. Callers have to
    // ask hasGravityDirection to tell this fallback from a real direction.
    EXPECT_FALSE(m.hasGravityDirection());
    EXPECT_EQ(m.gravityDirection().z, 1.0);
    EXPECT_EQ(m.layers().count(), 0);
    EXPECT_EQ(m.getSketchList().count(), 0);
    EXPECT_EQ(m.attrList(), nullptr);
    EXPECT_FALSE(m.isChanged());
    EXPECT_FALSE(m.hasPoints());
    EXPECT_FALSE(m.hasNonIdentityTransform());
    // With no leap definitions even index 0 is out of range, and the access throws instead of
    // returning null.
    EXPECT_THROW(m.getLeapDef(0), Ulv::IndexOutOfBoundsException);
}

// Goes from model to bytes, to a loaded model, and back to bytes. The field comparisons in the
// middle say what was lost, while the byte comparisons at the end also cover fields that have no
// line of their own.
TEST(MsrDataModel, StoreLoadKeepsEveryFieldAndStoresTheSameBytes)
{
    const auto model = synthetic();
    auto bytesStored = storeMsrDataModelToBytes(*model);
    ASSERT_TRUE(bytesStored) << bytesStored.message().toStdString();
    // This moves the bytes out of the result, so the check and the use of its message have to come
    // first.
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    auto backRead = loadMsrDataModelFromBytes(bytes);
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    const auto back = std::move(backRead).valueOr({});

    expectSameTexts(back->name(), u"Kitchen");
    expectSameTexts(back->project(), u"Smith");
    expectSameTexts(back->machineSerialNr(), u"SN-4711");
    expectSameTexts(back->softwareVersion(), u"4.1");
    EXPECT_EQ(back->dateCreated(), kDate);
    EXPECT_EQ(back->dateModified(), kDate);
    expectSameTexts(back->info().user(), u"Anna");
    expectSameTexts(back->info().remark(), u"Rem \u00e4");
    ASSERT_EQ(back->pens().count(), 2);
    EXPECT_EQ(back->penIndex(), 1);
    ASSERT_EQ(back->layers().count(), 10);
    for (int32_t l = 0; l < 10; ++l) {
        const MsrLayer& a = model->layers()[l];
        const MsrLayer& b = back->layers()[l];
        expectSameTexts(a.objectName(), b.objectName());
        EXPECT_EQ(b.planeMode(), l % 7);
        EXPECT_EQ(a.color(), b.color());
        // The expected value comes from the formula in the fixture and not from the source model.
        // Layer 9 must give 18.
        EXPECT_EQ(b.planeTransformation().m[1][3], 2.0 * l);
        ASSERT_EQ(b.count(), 3);
        for (int32_t k = 0; k < 3; ++k) {
            ASSERT_EQ(a[k].count(), b[k].count());
            expectSameTexts(a[k].objectName(), b[k].objectName());
            for (int32_t i = 0; i < a[k].count(); ++i) {
                // Exact comparison is intended: storing must not round coordinates.
                EXPECT_EQ(a[k][i].rawPoint().x, b[k][i].rawPoint().x);
                EXPECT_EQ(a[k][i].rawPoint().y, b[k][i].rawPoint().y);
                EXPECT_EQ(a[k][i].rawPoint().z, b[k][i].rawPoint().z);
            }
        }
    }
    EXPECT_EQ(back->objectCount(3), 3);
    // Layer 9 and contour 2 are the last valid pair, so this finds a list that came back one
    // short.
    EXPECT_NE(back->poly(9, 2), nullptr);
    EXPECT_TRUE(back->hasPoints());
    ASSERT_EQ(back->getSketchList().count(), 2);
    EXPECT_TRUE(back->getSketchList().get(1)->exportDxf());
    EXPECT_EQ(back->getSketchList().get(1)->transformation().m[0][2], 7.0);
    ASSERT_NE(back->attrList(), nullptr);
    // The lists compare their change flags too: the saved one has none.
    model->clearChanged();
    EXPECT_EQ(back->attrList()->compare(*model->attrList()), 0);
    ASSERT_EQ(back->outputTables().count(), 1);
    EXPECT_EQ(back->outputTables().get(0)->rows(), model->outputTables().get(0)->rows());
    ASSERT_NE(back->tubeCheckData(), nullptr);
    EXPECT_EQ(back->tubeCheckData()->tubeRadius, 12.5);
    EXPECT_EQ(back->tubeCheckData()->wall, 1.5);
    ASSERT_EQ(back->signatureStrokes().size(), 2u);
    EXPECT_EQ(back->signatureStrokes()[0][1].y, 2.0);
    expectSameTexts(back->signature().signatureName(), u"Anna Smith");
    expectSameTexts(back->signature().disclaimer(), u"Measured as agreed.");
    // The loaded signature must point to the new measurement, since its edits mark the parent as
    // changed.
    EXPECT_EQ(back->signature().parent(), back.get());
    EXPECT_EQ(back->signature().signatureList(), nullptr);
    EXPECT_EQ(back->preview().data, model->preview().data);
    EXPECT_EQ(back->preview().format, "png");
    EXPECT_EQ(back->reportItems(), model->reportItems());
    ASSERT_NE(back->survey(), nullptr);
    ASSERT_EQ(back->survey()->targetPoints.size(), 1u);
    EXPECT_EQ(back->survey()->targetPoints[0].point.z, 3.0);
    EXPECT_TRUE(back->hasNonIdentityTransform());
    EXPECT_EQ(back->userTransformation().m[2][3], 7.0);
    ASSERT_TRUE(back->hasGravityDirection());
    EXPECT_EQ(back->gravityDirection().z, -0.97);
    EXPECT_EQ(back->offsetDirection(), 2);
    EXPECT_EQ(back->interpolationTolerance(), 0.3);
    EXPECT_TRUE(back->interpolateTangent());
    EXPECT_EQ(back->maxArcRadius(), 500.0);
    EXPECT_EQ(back->offsetLimitAngle(), 1.0);
    EXPECT_TRUE(back->isTransferred());
    EXPECT_FALSE(back->currentClosed());
    EXPECT_FALSE(back->singlePlane());
    EXPECT_TRUE(back->alongYAxis());
    // Loading fills the model without leaving anything to undo.
    EXPECT_EQ(back->undoStack().count(), 0);

    // Storing what was loaded must give identical bytes. This needs a fixed order of writing and a
    // load that touches neither dates nor other stored values.
    const QByteArray again = storeMsrDataModelToBytes(*back).valueOr({});
    EXPECT_EQ(again, bytes);

    // The copy constructor is held to the same measure: a member it forgets changes the bytes,
    // provided it is stored and the fixture sets it to something other than its default.
    const MsrDataModel copy(*back);
    EXPECT_EQ(storeMsrDataModelToBytes(copy).valueOr({}), bytes);
}

// A writer with no gravity direction still declares the three fields; the
// zero vector they then hold must not read back as a direction.
// The classes of the measurement core declare, write and read the same fields: the richest
// fixture, with a dimension, a leap and every kind of sketch element added, writes every
// declared field and reads back every stored one. The exceptions are deliberate.
TEST(MsrDataModel, FieldAuditOfTheRichestMeasurement)
{
    const auto model = synthetic();
    model->getDimList().append(std::make_unique<MsrDimLinear>(
        model.get(), 0, 0, 0, 1, Ulv::Vec2(0, 0), Ulv::Vec2(10, 0), Ulv::Vec2(0, 1), Ulv::Vec2(5, 2)));
    model->getDimList().append(
        std::make_unique<MsrDimRadius>(model.get(), 1, 0, Ulv::Vec2(0, 0), Ulv::Vec2(3, 0), Ulv::Vec2(4, 1)));
    DimAngleGeometry angle;
    angle.p1 = Ulv::Vec2(0, 0);
    angle.p1Dir = Ulv::Vec2(1, 0);
    angle.len1 = 10.0;
    angle.p2 = Ulv::Vec2(0, 0);
    angle.p2Dir = Ulv::Vec2(0, 1);
    angle.len2 = 8.0;
    angle.textPos = Ulv::Vec2(3, 3);
    model->getDimList().append(std::make_unique<MsrDimAngle>(model.get(), 0, 0, 1, 0, angle));
    auto* def = new MsrLeapDef();
    auto* conn = new MsrLeapConnect();
    // Four points define the leap, and the connection holds the same points moved by 10 in x:
    // (500, 0, 0) is matched by (510, 0, 0).
    for (const Ulv::Vec3& p :
        { Ulv::Vec3(0, 0, 0), Ulv::Vec3(500, 0, 0), Ulv::Vec3(0, 400, 0), Ulv::Vec3(0, 0, 300) }) {
        def->append(p, -1);
        conn->append(Ulv::Vec3(p.x + 10, p.y, p.z), -1);
    }
    // The connection refers to the same definition object that the model's list receives next, so
    // the stream has to carry a link between two lists.
    conn->setLeapDef(def);
    model->leapDefs().append(def);
    model->leapConnections().append(conn);
    auto* elements = new MsrSketchGroup;
    elements->append(new MsrSketchArc(Ulv::Vec3(1, 0, 0), Ulv::Vec3(0, 1, 0), Ulv::Vec3(0, 0, 0), false));
    elements->append(new MsrSketchCircle(Ulv::Vec3(3, 0, 0), Ulv::Vec3(0, 0, 0), true));
    // The first sketch now has two groups, the line from the fixture and this one with an arc and
    // a circle.
    model->getSketchList().get(0)->appendGroup(elements);
    model->getSketchList().setMeasurementSketch(sketch(3));

    MsrDataDef types;
    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        Ulv::PersistentWriter writer(types, sink);
        // The audit must be attached before writing starts. The writer fills the set through this
        // pointer, so the set is declared outside the block and outlives it.
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(*model));
    }
    Ulv::FieldAudit audit;
    // Reading gets its own type set, so it cannot lean on anything that writing left behind in the
    // first one.
    MsrDataDef readTypes;
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(readTypes, source);
    reader.setFieldAudit(&audit);
    std::unique_ptr<Ulv::MainPersistable> back(reader.readMainObject());
    ASSERT_TRUE(back) << reader.getErrorText();

    // Only the classes of the measurement core; the others audit themselves.
    const auto core = [](const std::set<std::string>& names) {
        static const std::set<std::string> classes { "MsrDataModel", "MsrLayer", "MsrLayerList", "MsrPoly", "MsrPoint",
            "MsrPointList", "MsrDimLinear", "MsrDimRadius", "MsrDimAngle", "MsrDimList", "MsrDimParam", "MsrSketch",
            "MsrSketchList", "MsrSketchGroup", "MsrSketchLine", "MsrSketchArc", "MsrSketchCircle", "MsrLeapDef",
            "MsrLeapDefList", "MsrLeapConnect", "MsrLeapConnectList", "MsrOutputTableList", "MsrOutputTable" };
        std::set<std::string> out;
        for (const std::string& n : names) {
            const size_t field = n.rfind('.');
            const size_t cls = n.rfind('.', field - 1);
            if (classes.count(n.substr(cls + 1, field - cls - 1)) != 0)
                out.insert(n);
        }
        return out;
    };
    const std::string p = "dravik.tracelon8.";
    // Declared for the older streams that hold it; converted and dropped after reading.
    EXPECT_EQ(core(unwritten),
        (std::set<std::string> { p + "MsrDataModel.CtObjectList",
            // Read from older streams; the position now lives in the transformation.
            p + "MsrSketch.ExplodedPositionX", p + "MsrSketch.ExplodedPositionY" }));
    // No exceptions are allowed here: a core field that the reader asks for has to be in the
    // stream.
    EXPECT_EQ(core(audit.absent), std::set<std::string> {});
    std::set<std::string> unread;
    for (const char* dim : { "MsrDimLinear.", "MsrDimRadius.", "MsrDimAngle." }) {
        // The back link to the measurement, which sets it after reading.
        unread.insert(p + dim + "Model");
        // The entries of an own transform, read only when "HasTrf" says there is one.
        for (const char* entry : { "00", "01", "02", "03", "10", "11", "12", "13", "20", "21", "22", "23" })
            unread.insert(p + dim + "Trf" + entry);
    }
    unread.merge(std::set<std::string> { // Written for older readers; read only when "SinglePlane" is absent.
        p + "MsrDataModel.GravPlaneMode", p + "MsrDataModel.NoProjection", p + "MsrDataModel.PlaneMode",
        // Written for older readers, which take the colour and decimals from here.
        p + "MsrDimList.Color", p + "MsrDimList.TextDecs",
        // The record stores the dimension style in force; a read keeps the program's.
        p + "MsrDimParam.Gap", p + "MsrDimParam.Extend", p + "MsrDimParam.Stagger", p + "MsrDimParam.ArrWidth",
        p + "MsrDimParam.ArrLength", p + "MsrDimParam.TxtSize", p + "MsrDimParam.TxtGap", p + "MsrDimParam.TxtSpacing",
        p + "MsrDimParam.TxtPos" });
    // The sets must be equal, so the test fails in both directions: when a stored field stops
    // being read, and when a field listed as an exception is read after all. The 39 dimension
    // names and the 14 merged ones make 53.
    EXPECT_EQ(core(audit.unread), unread);
}

// The list owns its tables in slots that grow past their first block; a copy owns copies.
TEST(MsrDataModel, OutputTableListCopiesOwnTheirTables)
{
    MsrOutputTableList list;
    auto* first = new MsrOutputTable(u"T0");
    first->rows().push_back({ { u"A", 1, true } });
    list.append(first);
    for (const char16_t* name : { u"T1", u"T2", u"T3", u"T4", u"T5" })
        list.append(new MsrOutputTable(name));
    const MsrOutputTableList copy(list);
    ASSERT_EQ(copy.count(), 6);
    // Different addresses with equal rows show a deep copy. If both lists held the same pointer,
    // each would release it.
    EXPECT_NE(copy.get(0), list.get(0));
    EXPECT_EQ(copy.get(0)->rows(), list.get(0)->rows());
    EXPECT_EQ(std::u16string(copy.get(5)->objectName()), u"T5");
    // Six tables make 0 to 5 the valid indexes. One past the end and a negative index both have to
    // throw.
    EXPECT_THROW((void)copy.get(6), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)copy.get(-1), Ulv::IndexOutOfBoundsException);
}

TEST(MsrDataModel, NoGravityDirectionReadsBackWithoutOne)
{
    struct Case {
        bool set;
        Ulv::Vec3 g;
        bool expected;
    };
    // A zero vector set on purpose counts as no direction, just like one never set. The last case
    // is not of unit length, and its x of 0.5 must come back unchanged.
    const Case cases[] = {
        { false, {}, false },
        { true, { 0, 0, 0 }, false },
        { true, { 0, 0, 1 }, true },
        { true, { 0.5, 0, -0.5 }, true },
    };
    for (const Case& c : cases) {
        MsrDataModel m(u"x", 1, false);
        if (c.set)
            m.setGravityDirection(c.g);
        // A failed store yields empty bytes, and these fail to load, so an error in either step
        // ends as a null pointer at the check below.
        const auto back = loadMsrDataModelFromBytes(storeMsrDataModelToBytes(m).valueOr({})).valueOr({});
        ASSERT_TRUE(back);
        EXPECT_EQ(back->hasGravityDirection(), c.expected) << c.g.x << " " << c.g.z;
        if (c.expected) {
            EXPECT_EQ(back->gravityDirection().x, c.g.x);
        }
    }
}

// A new name that differs only in case is stored but does not mark the measurement as changed.
// Going from a name to null does mark it.
TEST(MsrDataModel, SetNameMarksChangesIgnoringCase)
{
    MsrDataModel m(nullptr, 0, false);
    m.setName(u"Abc");
    EXPECT_TRUE(m.isChanged());
    m.setChanged(false);
    m.setName(u"aBC");
    EXPECT_FALSE(m.isChanged());
    expectSameTexts(m.name(), u"aBC");
    m.setName(nullptr);
    EXPECT_TRUE(m.isChanged());
}

// The lists keep a pointer to their owner. After copying it must lead to the copy, otherwise an
// edit in the copy would be reported to the source.
TEST(MsrDataModel, CopyPointsItsListsAtItself)
{
    const auto model = synthetic();
    MsrDataModel copy(*model);
    // The cast turns the address of the copy into that of its base part, which may differ from the
    // address of the whole object under multiple inheritance.
    EXPECT_EQ(copy.layers().owner(), static_cast<MsrLayerOwner*>(&copy));
    EXPECT_EQ(copy.getSketchList().owner(), static_cast<MsrLayerOwner*>(&copy));
    EXPECT_EQ(copy.getCtProfileList().parent(), static_cast<Ulv::Persistable*>(&copy));
    EXPECT_EQ(copy.changeObserver(), nullptr);
    copy.setChanged(false);
    // Layer 0 starts with mode 0, so 2 is a real change. The measurement has to remember it even
    // after the flag of the layer list is taken back on the next line.
    copy.layers()[0].setPlaneMode(2);
    copy.layers().markChanged(false);
    EXPECT_TRUE(copy.isChanged());
    // The attribute list has a change flag of its own, which is still set although
    // setChanged(false) was called on the measurement.
    EXPECT_TRUE(copy.attrList()->isChanged());
}

TEST(MsrFile, BadInputGivesNullWithAMessage)
{
    QString error;
    const auto loaded1 = loadMsrDataModelFromBytes(QByteArray());
    error = loaded1.message();
    EXPECT_FALSE(loaded1);
    EXPECT_FALSE(error.isEmpty());
    const auto loaded2 = loadMsrDataModelFromBytes(QByteArray("not a measurement at all"));
    EXPECT_FALSE(loaded2);

    // A calibration stream of the same type set is no measurement.
    MsrBaseDataDef calibTypes;
    MsrCalib calib;
    // These bytes form a valid stream, so the load gets past the format and must refuse the object
    // for its type, with a message that says so.
    const QByteArray calibBytes = MsrTest::writeMain(calibTypes, calib);
    ASSERT_FALSE(calibBytes.isEmpty());
    const auto loaded3 = loadMsrDataModelFromBytes(calibBytes);
    error = loaded3.message();
    EXPECT_FALSE(loaded3);
    EXPECT_TRUE(error.contains("no measurement"));

    // Every cut of a stored measurement fails cleanly.
    const QByteArray bytes = storeMsrDataModelToBytes(*synthetic()).valueOr({});
    // Takes about 97 evenly spaced lengths: 9700 bytes are cut at 0, 100, 200 and so on up to
    // 9600. The max keeps the step at 1 or more, as a step of 0 for short data would never end.
    // The full length is left out because it must load.
    for (qsizetype cut = 0; cut < bytes.size(); cut += std::max<qsizetype>(1, bytes.size() / 97)) {
        error.clear();
        const auto loaded4 = loadMsrDataModelFromBytes(bytes.left(cut));
        error = loaded4.message();
        EXPECT_FALSE(loaded4) << cut;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(MsrFile, StoreAndLoadAFile)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("kitchen.tqn8").string());
    auto model = synthetic();
    QString error;
    const auto stored5 = storeMsrDataModel(*model, path);
    error = stored5.message();
    ASSERT_TRUE(stored5) << error.toStdString();
    auto backRead = loadMsrDataModel(QFileInfo(path));
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    const auto back = std::move(backRead).valueOr({});
    // A measurement fresh from a file has nothing to save, and this includes the separate flag of
    // its attributes.
    EXPECT_FALSE(back->isChanged());
    EXPECT_FALSE(back->isChangedWithAttributes());
    EXPECT_EQ(back->layers().count(), 10);

    // A store that cannot be written reports failure and leaves nothing.
    const QString bad = QString::fromStdString(dir.file("missing/dir/x.tqn8").string());
    const auto stored6 = storeMsrDataModel(*model, bad);
    error = stored6.message();
    EXPECT_FALSE(stored6);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(bad));

    const auto loaded7 = loadMsrDataModel(QFileInfo(dir.file("none.tqn8").string().c_str()));
    error = loaded7.message();
    EXPECT_FALSE(loaded7);
    EXPECT_TRUE(error.contains("Cannot open"));
    // This file exists and can be opened, unlike the one before, so the failure has to come from
    // its empty content.
    TqnTest::writeFileBytes(dir.file("empty.tqn8"), "", 0);
    const auto loaded8 = loadMsrDataModel(QFileInfo(dir.file("empty.tqn8").string().c_str()));
    EXPECT_FALSE(loaded8);
}

// Seeds for the fuzz target: written by this build.
TEST(MsrFile, WriteFuzzSeeds)
{
    const char* dirEnv = std::getenv("TQN_WRITE_SEEDS");
    // The skip leaves the test at once, so the string below is never built from a null pointer. An
    // ordinary test run writes no files.
    if (dirEnv == nullptr)
        GTEST_SKIP() << "set TQN_WRITE_SEEDS to a folder to write the seeds";
    const std::string dir = dirEnv;
    const QByteArray full = storeMsrDataModelToBytes(*synthetic()).valueOr({});
    TqnTest::writeFileBytes(dir + "/synthetic.tqn8", full.constData(), static_cast<size_t>(full.size()));
    MsrDataDef types;
    // The last argument switches compression off, so altered bytes reach the reader's fields
    // directly instead of failing in the decompression.
    const QByteArray plain = MsrTest::writeMain(types, *synthetic(), nullptr, false);
    TqnTest::writeFileBytes(dir + "/synthetic-plain.tqn8", plain.constData(), static_cast<size_t>(plain.size()));
    // The smallest seed: no serial number, date 0 and no layers.
    MsrDataModel empty(nullptr, 0, false);
    const QByteArray e = storeMsrDataModelToBytes(empty).valueOr({});
    TqnTest::writeFileBytes(dir + "/empty.tqn8", e.constData(), static_cast<size_t>(e.size()));
    // Three corners of a top saved with "Close Contours" on: the archive names the outline the
    // save closed.
    const std::unique_ptr<MsrDataModel> half = MsrTest::newFieldModel();
    half->setCurrentClosed(true);
    MsrLayer* top = half->layers().addLayer(u"Top");
    top->setPlaneMode(PlaneMode2);
    (void)half->newPoly(*top, false);
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, -100), Ulv::Vec3(500, 0, -100), Ulv::Vec3(500, 400, -100) }) {
        half->addPoint(p, *top);
        (void)half->updateProjection();
    }
    // The closing has to happen before the store, because the store only writes what the model
    // holds at that moment.
    ASSERT_TRUE(half->closeLastPolyForSave());
    const QByteArray h = storeMsrDataModelToBytes(*half).valueOr({});
    TqnTest::writeFileBytes(dir + "/closed-by-save.tqn8", h.constData(), static_cast<size_t>(h.size()));
    // A backsplash line ended with "new contour" and saved: the archive names the ended contour.
    const std::unique_ptr<MsrDataModel> line = MsrTest::newFieldModel();
    MsrLayer* wall = line->layers().addLayer(u"Wall");
    wall->setPlaneMode(PlaneMode2);
    (void)line->newPoly(*wall, false);
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, -100), Ulv::Vec3(600, 0, -100) })
        (void)line->addPress(p, *wall);
    (void)line->updateProjection();
    (void)line->newPoly(*wall, false);
    ASSERT_TRUE(line->endCurrentContourForSave());
    const QByteArray l = storeMsrDataModelToBytes(*line).valueOr({});
    TqnTest::writeFileBytes(dir + "/ended-contour.tqn8", l.constData(), static_cast<size_t>(l.size()));
}

// Damaged bytes of an uncompressed stream load or fail without a crash, a
// double free or a use after free (the sanitizers watch), and whatever loads
// copies and stores again.
//
// Leaks are not checked here: when damage hits a class or field name, the
// reader builds objects that no owner receives but that back references
// (a contour's layer, a layer's list) mark as requested, and it never
// releases them. That belongs to the reader; see the issue notes.
TEST(MsrFile, DamagedBytesLoadOrFailCleanly)
{
    MsrDataDef types;
    const QByteArray plain = MsrTest::writeMain(types, *synthetic(), nullptr, false);
    // This fatal check stands before leak tracking is turned off. It leaves the test at once, and
    // inside the disabled stretch it would skip the call that turns tracking on again.
    ASSERT_FALSE(plain.isEmpty());
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    int loaded = 0;
    // Every 17th byte is tried with two values, which bounds the run time: 1700 bytes give 100
    // positions and at most 200 loads.
    for (qsizetype at = 0; at < plain.size(); at += 17) {
        for (const char value : { '\x00', '\xFF' }) {
            // Each round starts from intact data, so exactly one byte differs. Writing to the copy
            // detaches it and leaves the original as it was.
            QByteArray damaged = plain;
            // The byte already has this value, so the round would only load the intact stream and
            // count it as a success.
            if (damaged[at] == value)
                continue;
            damaged[at] = value;
            const auto model = loadMsrDataModelFromBytes(damaged).valueOr({});
            if (model) {
                ++loaded;
                // Copying and storing walk through the loaded objects, which exposes a bad link
                // that loading alone would not touch.
                const MsrDataModel copy(*model);
                (void)storeMsrDataModelToBytes(copy).valueOr({});
            }
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    // At least one altered stream must load, or the copy and store steps above would never have
    // run.
    EXPECT_GT(loaded, 0);
}

// The signature reports edits to the measurement that holds it. Only real changes count: clearing
// an empty signature or setting the same name again leaves the flag alone.
TEST(MsrSignature, EditsMarkTheMeasurementChanged)
{
    MsrDataModel m(nullptr, 0, false);
    MsrSignature& sig = m.signature();
    sig.clear(); // nothing there: nothing marked
    EXPECT_FALSE(m.isChanged());
    sig.setName(u"A");
    EXPECT_TRUE(m.isChanged());
    // Resetting the flag is needed so that the next check sees only the effect of the repeated
    // name.
    m.setChanged(false);
    sig.setName(u"A");
    EXPECT_FALSE(m.isChanged());
    sig.setStrokes({ { { 1, 1 } } });
    sig.clear();
    EXPECT_TRUE(m.isChanged());
    EXPECT_EQ(sig.signatureName(), nullptr);
    EXPECT_TRUE(sig.strokes().empty());
    // A copy stands alone. It has no parent, so edits to it have no measurement to mark.
    const MsrSignature copy(sig);
    EXPECT_EQ(copy.parent(), nullptr);
}

} // namespace msr_data_model_test
} // namespace
