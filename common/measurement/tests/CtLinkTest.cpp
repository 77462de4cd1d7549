#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "TestModel.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtLink.h"
#include "measurement/MsrCtLinkList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include <cmath>

namespace {
namespace ct_link_test {

using namespace TqnSD;
using MsrTest::Bag;

TEST(MsrCtLink, Prices)
{
    MsrCtLinkProfile profile;
    profile.setQuantity(2);
    profile.setUnitPrice(10);
    profile.setLength(1500);
    profile.setLengthPrice(0.02);
    EXPECT_DOUBLE_EQ(profile.price(), 50.0);

    MsrCtLinkCutout cutout;
    cutout.setArea(0.5);
    cutout.setAreaPrice(100);
    cutout.setUnitPrice(80);
    EXPECT_DOUBLE_EQ(cutout.price(), 80.0); // a cutout's area does not enter its price

    MsrCtLinkMaterial material;
    material.setQuantity(1);
    material.setUnitPrice(5);
    material.setArea(2);
    material.setAreaPrice(3);
    EXPECT_DOUBLE_EQ(material.price(), 11.0);

    MsrCtLinkUser user;
    user.setId(4);
    user.setQuantity(3);
    user.setUnitPrice(1.5);
    EXPECT_DOUBLE_EQ(user.price(), 4.5);
    EXPECT_FALSE(user.isValid());
}

TEST(MsrCtLink, MaterialReadWithoutOptionalFields)
{
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<Bag<11>>("dravik.tracelon8.MsrCtLinkMaterial");
    writeTypes.addType<MsrTest::Box<Bag<11>>>("test.Box0");
    Bag<11> link;
    link.value("Id", int32_t(17)).value("ObjName", std::u16string(u"Granite"));
    MsrTest::Box<Bag<11>> box(&link);
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(writeTypes, box, &error);
    box.take();
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrCtLinkMaterial> readTypes;
    auto m = MsrTest::readBoxed<MsrCtLinkMaterial>(readTypes, bytes, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->areaType(), 3);
    EXPECT_EQ(m->thickness(), -1.0);
    EXPECT_EQ(m->quantity(), 1);
    EXPECT_EQ(std::u16string(m->articleCode()), u"");
    EXPECT_FALSE(m->isValid());
    m->setThickness(0.0);
    EXPECT_TRUE(m->isValid());
}

TEST(MsrCtLinkList, IndexesOfKindAndAccess)
{
    MsrCtLinkList list;
    EXPECT_TRUE(list.indexesOfKind(MsrCtLinkObject::Material).empty());
    list.add(new MsrCtLinkMaterial);
    list.add(new MsrCtLinkProfile);
    list.add(new MsrCtLinkMaterial);
    EXPECT_EQ(list.indexesOfKind(MsrCtLinkObject::Material), std::vector<int32_t>({ 0, 2 }));
    EXPECT_EQ(list.get(1)->kind(), MsrCtLinkObject::Profile);
    try {
        (void)list.get(3);
        FAIL();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrCtLinkObject::get");
    }
}

TEST(MsrCtLinkList, RoundTripClearsTheChangeFlag)
{
    MsrCtLinkList list;
    auto* cutout = new MsrCtLinkCutout;
    cutout->setName(u"Sink 1");
    cutout->setArea(0.25);
    cutout->setLayerIndex(2);
    list.add(cutout);
    auto* user = new MsrCtLinkUser;
    user->setTypeName(u"Delivery");
    user->setTaxExempt(true);
    list.add(user);
    list.setChanged(true);

    std::string error;
    MsrTest::DataDefWith<> types;
    const QByteArray bytes = MsrTest::writeMain(types, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<> readTypes;
    auto back = MsrTest::readAs<MsrCtLinkList>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->isChanged());
    ASSERT_EQ(back->count(), 2);
    const auto* c = dynamic_cast<const MsrCtLinkCutout*>(back->get(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::u16string(c->objectName()), u"Sink 1");
    EXPECT_EQ(c->area(), 0.25);
    EXPECT_TRUE(c->isValid() == false); // no library id
    const auto* u = dynamic_cast<const MsrCtLinkUser*>(back->get(1));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(std::u16string(u->typeName()), u"Delivery");
    EXPECT_TRUE(u->isTaxExempt());
    back->clear();
    EXPECT_TRUE(back->isChanged());
    EXPECT_EQ(back->count(), 0);
}

namespace {

// A closed square of side a whose elements carry the ids firstId, firstId + 1, ...
Ulv::Contour* square(double a, int32_t firstId)
{
    auto* c = new Ulv::Contour();
    const Ulv::Vec3 p[] = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(a, 0, 0), Ulv::Vec3(a, a, 0), Ulv::Vec3(0, a, 0) };
    for (int i = 0; i < 4; ++i) {
        auto e = std::make_unique<Ulv::Elem_Line>(p[i], p[(i + 1) % 4]);
        e->setId(firstId + i);
        c->append(std::move(e));
    }
    c->update();
    return c;
}

// Layer 0: squares 10 and 20; layer 1: square 3 and a polyline without contour.
struct Model : MsrTest::TestModel {
    Model()
    {
        layers.resize(2);
        for (auto [layer, side, id] : { std::tuple { 0, 10.0, 100 }, { 0, 20.0, 200 }, { 1, 3.0, 300 } }) {
            auto* p = new MsrPoly();
            p->setContour(square(side, id));
            layers[static_cast<size_t>(layer)].push_back(p);
        }
        layers[1].push_back(new MsrPoly());
    }
};

} // namespace

TEST(MsrCtLink, CutoutAreaFollowsTheLinkedScope)
{
    Model model;
    struct Row {
        int32_t layer, poly;
        double area;
    };
    for (const Row& r : { Row { -1, -1, 509.0 }, Row { 1, -1, 9.0 }, Row { 0, 1, 400.0 }, Row { 0, -1, 500.0 },
             Row { 7, -1, 0.0 }, Row { 0, 9, 0.0 } }) {
        MsrCtLinkCutout link;
        link.setLayerIndex(r.layer);
        link.setPolyIndex(r.poly);
        link.setArea(-1);
        link.updateMeasure(model);
        EXPECT_DOUBLE_EQ(link.area(), r.area) << r.layer << "/" << r.poly;
    }
}

TEST(MsrCtLink, ProfileLengthFromTheElementId)
{
    Model model;
    MsrCtLinkProfile link;
    link.setElemIndex(201);
    link.updateMeasure(model);
    EXPECT_DOUBLE_EQ(link.length(), 20.0);
    link.setElemIndex(999);
    link.updateMeasure(model);
    EXPECT_EQ(link.length(), 0.0);

    MsrCtLinkMaterial material;
    material.setArea(5);
    material.updateMeasure(model);
    EXPECT_EQ(material.area(), 0.0);
}

TEST(MsrCtLink, IsLinkIntact)
{
    Model model;
    MsrCtLinkProfile link;
    link.setLayerIndex(0);
    link.setPolyIndex(1);
    link.setElemIndex(203);
    EXPECT_TRUE(link.isLinkIntact(model, 0, 1));
    link.setElemIndex(103); // an element of another polyline
    EXPECT_FALSE(link.isLinkIntact(model, 0, 1));
    EXPECT_TRUE(link.isLinkIntact(model, 0, 0)); // another polyline: intact whatever
    link.setLayerIndex(5);
    EXPECT_FALSE(link.isLinkIntact(model, 5, 1)); // outside the measurement: logged, not intact
}

// The list names the measurement that holds it under "Model"; streams of older writers end
// before that field and still read.
TEST(MsrCtLinkList, ModelFieldPresentOrAbsent)
{
    std::string error;
    {
        Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
        writeTypes.addType<Bag<41, true>>("dravik.tracelon8.MsrCtLinkList");
        Bag<41, true> older;
        older.value("ListPArrayObjOwner", false);
        const QByteArray bytes = MsrTest::writeMain(writeTypes, older, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        MsrTest::DataDefWith<> readTypes;
        const auto back = MsrTest::readAs<MsrCtLinkList>(readTypes, bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->count(), 0);
        EXPECT_EQ(back->model(), nullptr);
    }
    {
        // A measurement whose link list names it back.
        Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
        writeTypes.addType<Bag<42, true>>("dravik.tracelon8.MsrDataModel");
        writeTypes.addType<Bag<43>>("dravik.tracelon8.MsrCtLinkList");
        Bag<42, true> model;
        Bag<43> links;
        links.value("ListPArrayObjOwner", false).ref("Model", &model);
        model.value("Name", std::u16string(u"Kitchen")).ref("CtObjectList", &links);
        const QByteArray bytes = MsrTest::writeMain(writeTypes, model, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        MsrTest::DataDefWith<> readTypes;
        const auto back = MsrTest::readAs<MsrDataModel>(readTypes, bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(std::u16string(back->name()), u"Kitchen");
    }
    {
        // Written today: the field is there, null without a measurement.
        MsrCtLinkList list;
        list.add(new MsrCtLinkMaterial);
        MsrTest::DataDefWith<> types;
        const QByteArray bytes = MsrTest::writeMain(types, list, &error);
        ASSERT_FALSE(bytes.isEmpty()) << error;
        MsrTest::DataDefWith<> readTypes;
        const auto back = MsrTest::readAs<MsrCtLinkList>(readTypes, bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->count(), 1);
        EXPECT_EQ(back->model(), nullptr);
    }
}

} // namespace ct_link_test
} // namespace
