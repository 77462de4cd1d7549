// Every persisted class of the base library against its own stored form: a document with a
// contour of lines, arcs and circles, each geometry value and the persisted arrays goes
// out and back with both field audits on, and nothing may be declared but not written,
// asked for but not stored, or stored but not read.

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PArray.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {
namespace base_field_audit_test {

using namespace Ulv;

constexpr uint32_t kId1 = 0x42464131;
constexpr uint32_t kId2 = 0x00000001;

using Points = PArray<PVec3>;
using Numbers = PArray<double>;

// The richest document of base's classes; a table of its own, like every model class.
class GeometryDocument : public MainPersistable {
public:
    GeometryDocument() = default;
    explicit GeometryDocument(PersistentReader& reader) { fields().read(reader, *this); }
    void definePersistentFields(PersistentWriter& writer) const override { fields().define(writer); }
    void writePersistentObject(PersistentWriter& writer) const override { fields().write(writer, *this); }

    static const FieldTable<GeometryDocument>& fields()
    {
        static const auto table = FieldTable<GeometryDocument>()
                                      .owned("Contour", &GeometryDocument::contour)
                                      .owned("Vec2", &GeometryDocument::vec2)
                                      .owned("Vec3", &GeometryDocument::vec3)
                                      .owned("Trf2", &GeometryDocument::trf2)
                                      .owned("Trf3", &GeometryDocument::trf3)
                                      .owned("Points", &GeometryDocument::points)
                                      .owned("Numbers", &GeometryDocument::numbers);
        return table;
    }

    Owned<Contour> contour;
    Owned<PVec2> vec2;
    Owned<PVec3> vec3;
    Owned<PTrf2> trf2;
    Owned<PTrf3> trf3;
    Owned<Points> points;
    Owned<Numbers> numbers;
};

void registerTypes(PersistentTypeDef& types)
{
    types.addType<GeometryDocument>("t.GeometryDocument");
    Contour::registerTypes(types);
    types.addType<PVec2>(kPVec2TypeName);
    types.addType<PVec3>(kPVec3TypeName);
    types.addType<PTrf2>(kPTrf2TypeName);
    types.addType<PTrf3>(kPTrf3TypeName);
    types.addType<Points>("t.Points");
    types.addType<Numbers>("t.Numbers");
}

std::unique_ptr<GeometryDocument> richDocument()
{
    auto doc = std::make_unique<GeometryDocument>();
    doc->contour = makeOwned<Contour>();
    Elem_Line line(Vec3(0, 0, 1), Vec3(10, 0, 2));
    line.setId(11);
    line.setColor(0x00FF00);
    line.setBPar(3.5);
    Elem_Arc arc(Vec3(10, 0, 2), Vec3(20, 0, 7), Vec2(15, 0), true);
    arc.setId(12);
    Elem_Circle circle(Vec3(25, 0, 3), Vec2(30, 0), false);
    doc->contour->appendClone(&line);
    doc->contour->appendClone(&arc);
    doc->contour->appendClone(&circle);
    doc->contour->update();
    doc->vec2 = makeOwned<PVec2>(1.5, -2.5, true);
    doc->vec3 = makeOwned<PVec3>(Vec3(3, 4, 5));
    doc->trf2 = makeOwned<PTrf2>();
    doc->trf2->m[0][2] = 7.0;
    doc->trf3 = makeOwned<PTrf3>();
    doc->trf3->m[2][3] = -1.0;
    doc->points = makeOwned<Points>();
    doc->points->add(PVec3(Vec3(1, 2, 3)));
    doc->points->add(PVec3(Vec3(4, 5, 6)));
    doc->numbers = makeOwned<Numbers>();
    doc->numbers->add(0.25);
    return doc;
}

TEST(BaseFieldAudit, RichDocumentWritesAndReadsEveryField)
{
    PersistentTypeDef types(kId1, kId2);
    registerTypes(types);
    const auto doc = richDocument();

    std::set<std::string> unwritten;
    Tqn::ByteArrayWriter sink;
    {
        PersistentWriter writer(types, sink);
        writer.setFieldAudit(&unwritten);
        ASSERT_TRUE(writer.writeMainObject(*doc)) << writer.getErrorText();
    }
    EXPECT_EQ(unwritten, std::set<std::string>());

    FieldAudit audit;
    Tqn::ByteArrayReader source(sink.bytes());
    PersistentReader reader(types, source);
    reader.setFieldAudit(&audit);
    std::unique_ptr<MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main) << reader.getErrorText();
    // Every array asks for the ownership flag, whatever its kind; only a pointer array
    // stores it (the value and object arrays here have none to store).
    EXPECT_EQ(audit.absent, (std::set<std::string> { "t.Numbers.PArrayObjOwner", "t.Points.PArrayObjOwner" }));
    EXPECT_EQ(audit.unread, std::set<std::string>());

    // And it is the same document.
    const auto* back = dynamic_cast<const GeometryDocument*>(main.get());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->contour);
    EXPECT_EQ(back->contour->elementCount(), 3);
    EXPECT_TRUE(back->vec2 && back->vec2->isDerivative);
    ASSERT_TRUE(back->points);
    EXPECT_EQ(back->points->count(), 2);
    ASSERT_TRUE(back->numbers);
    EXPECT_EQ(back->numbers->count(), 1);
    ASSERT_TRUE(back->trf3);
    EXPECT_DOUBLE_EQ(back->trf3->m[2][3], -1.0);
}

} // namespace base_field_audit_test
} // namespace
