// The type registry, the basic types and the class descriptions with their layout.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QtCore/QByteArray>

#include "PersistTestTypes.h"
#include "base/Exceptions.h"
#include "base/persistence/PersistTypes.h"
#include "base/persistence/Persistable.h"
#include "base/streams/ByteArrayStream.h"

namespace {
namespace persist_types_test {

namespace {

template <class E, class F> std::string thrown(F&& f)
{
    try {
        f();
    }
    catch (const E& e) {
        return e.what();
    }
    catch (const std::exception& e) {
        return std::string("other exception: ") + Ulv::describeException(e);
    }
    return "no exception";
}

class Twin : public PT::A {
public:
    using PT::A::A;
};

TEST(PersistRegistry, NamesDuplicatesAndCompletion)
{
    for (const char* good : { "MsrPoint", "dravik.tracelon8.MsrPoint", "_x.1" })
        EXPECT_TRUE(Ulv::PersistentBaseType::isValidName(good)) << good;
    for (const char* bad : { "", "1abc", ".x", "a-b" }) {
        EXPECT_FALSE(Ulv::PersistentBaseType::isValidName(bad)) << bad;
        EXPECT_EQ(thrown<Ulv::IllegalArgumentException>([&] { Ulv::PersistentType<PT::A> t(bad); }),
            "PersistentBaseType::tpName");
    }
    EXPECT_FALSE(Ulv::PersistentBaseType::isValidName(nullptr));

    Ulv::PersistentTypeDef types(PT::Id1, PT::Id2);
    EXPECT_EQ(types.versionMajor(), 1);
    EXPECT_EQ(types.versionMinor(), 0);
    types.addType<PT::A>("t.A");
    EXPECT_EQ(thrown<Ulv::DuplicateNameException>([&] { types.addType<PT::A>("t.Other"); }), "PersistentTypeDef::add");
    EXPECT_EQ(thrown<Ulv::NullPointerException>([&] { types.add(nullptr); }), "PersistentTypeDef::add");
    // One dotted name for two classes: both accepted, the last one is found by name.
    types.addType<Twin>("t.A");
    EXPECT_FALSE(types.isCompleted());
    EXPECT_NE(types.findByType(typeid(PT::A)), nullptr);
    EXPECT_FALSE(types.isCompleted()) << "findByType does not mark";
    const Ulv::PersistentBaseType* byName = types.findByName("t.A");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type(), typeid(Twin));
    EXPECT_TRUE(types.isCompleted());
    EXPECT_EQ(types.findByName("t.B"), nullptr);
    EXPECT_EQ(types.lookup<PT::Rec>(), nullptr);
    EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { types.addType<PT::Rec>("t.Rec"); }),
        "PersistentTypeDef::add(completed)");
}

TEST(PersistRegistry, InstancesAndAbstractEntries)
{
    Ulv::PersistentType<PT::A> a("t.A");
    Twin twin(1, u"x");
    PT::Rec rec;
    EXPECT_TRUE(a.isInstance(&twin)) << "a derived object belongs to its base class";
    EXPECT_FALSE(a.isInstance(&rec));
    PT::TestTypes types;
    const QByteArray none;
    Tqn::ByteArrayReader source(none);
    Ulv::PersistentReader reader(types, source);
    EXPECT_EQ(thrown<Ulv::NullPointerException>([&] { a.construct(nullptr, reader); }), "PersistentType::construct");
    Ulv::PersistentAbstractType<PT::Shape> shape("t.Shape");
    PT::Square square;
    EXPECT_FALSE(shape.isInstance(&square)) << "an abstract entry claims no object";
    alignas(16) unsigned char storage[sizeof(PT::Square) + 16];
    EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { shape.construct(storage, reader); }),
        "PersistentAbstractType::construct");
}

struct BasicRow {
    int32_t code;
    int32_t external;
    int32_t internal;
    const char* word;
};

TEST(PersistBasicTypes, SizesWordsAndRefusals)
{
    const BasicRow rows[] = { { -1, 1, 1, "Boolean" }, { -2, 2, 2, "" }, { -3, 1, 1, "Byte" }, { -4, 2, 2, "Short" },
        { -5, 4, 4, "Integer" }, { -6, 8, 8, "Long" }, { -7, 4, 4, "Float" }, { -8, 8, 8, "Double" },
        { -10, 4, static_cast<int32_t>(sizeof(void*)), "String" } };
    for (const BasicRow& row : rows) {
        UlvPersist::Basic basic(row.code);
        EXPECT_EQ(basic.getExternalDataSize(), row.external) << row.code;
        EXPECT_EQ(basic.getInternalDataSize(), row.internal) << row.code;
        EXPECT_FALSE(basic.isReference());
        EXPECT_EQ(basic.getKind(), UlvPersist::Type::KindBasic);
        EXPECT_EQ(UlvPersist::basicCodeOf(basic.getInfo()), row.code);
        if (row.word[0] != 0) {
            EXPECT_STREQ(UlvPersist::basicWord(row.code), row.word);
        }
    }
    EXPECT_EQ(UlvPersist::basicCodeOf(typeid(int)), -5) << "a field declared as int is the 32-bit type";
    EXPECT_EQ(UlvPersist::basicCodeOf(typeid(PT::A)), 0);

    UlvPersist::Basic longDouble(-9);
    EXPECT_EQ(thrown<Ulv::OperationNotSupportedException>([&] { longDouble.getInfo(); }),
        "Basic::getInfo: long double not yet supported");
    EXPECT_EQ(thrown<Ulv::OperationNotSupportedException>([&] { longDouble.getInternalDataSize(); }),
        "Basic::getInternalDataSize: long double not yet suppported");
    EXPECT_EQ(thrown<Ulv::OperationNotSupportedException>([&] { longDouble.getExternalDataSize(); }),
        "Basic::getExternalDataSize: long double not yet suppported");
    UlvPersist::Basic outside(-11);
    EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { outside.getInfo(); }), "Basic::getInfo");
    EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { outside.getInternalDataSize(); }), "Basic::getInternalDataSize");
    EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { outside.getExternalDataSize(); }), "Basic::getExternalDataSize");
}

TEST(PersistClassDescription, LayoutFollowsNamesAndKinds)
{
    Ulv::PersistentType<PT::A> entry("t.A");
    UlvPersist::Basic dbl(-8), i32(-5), boolean(-1);
    UlvPersist::Struct items(&entry);
    for (const bool reversed : { false, true }) {
        UlvPersist::Struct cls(&entry);
        EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { cls.getStructSize(); }), "Struct::getStructSize");
        if (!reversed) {
            cls.addField("Width", &dbl);
            cls.addField("Count", &i32);
            cls.addField("flag", &boolean);
            cls.addField("Items", &items);
        }
        else {
            cls.addField("Items", &items);
            cls.addField("flag", &boolean);
            cls.addField("Count", &i32);
            cls.addField("Width", &dbl);
        }
        cls.layout();
        EXPECT_EQ(cls.valueFields().find("Count")->offset(), 0);
        EXPECT_EQ(cls.valueFields().find("Width")->offset(), 4);
        EXPECT_EQ(cls.valueFields().find("flag")->offset(), 12);
        EXPECT_EQ(cls.referenceFields().find("Items")->offset(), 13);
        EXPECT_EQ(cls.getStructSize(), 17);
        EXPECT_EQ(cls.valueFields()[0]->name(), "Count") << "upper case sorts before lower case";
        EXPECT_EQ(thrown<Ulv::IllegalStateException>([&] { cls.addField("Late", &i32); }), "Struct::addField");
    }
    // A field whose type the reader does not know still takes 4 bytes.
    UlvPersist::Struct unknown(&entry);
    unknown.addField("A", &dbl);
    unknown.addField("B", nullptr);
    unknown.layout();
    EXPECT_EQ(unknown.getStructSize(), 12);
    UlvPersist::Struct empty(&entry);
    empty.layout();
    EXPECT_EQ(empty.getStructSize(), 0);
}

TEST(PersistClassDescription, FieldErrors)
{
    Ulv::PersistentType<PT::A> entry("t.A");
    UlvPersist::Basic i32(-5);
    UlvPersist::Struct other(&entry);
    UlvPersist::Struct cls(&entry);
    cls.addField("X", &i32);
    EXPECT_EQ(thrown<Ulv::DuplicateNameException>([&] { cls.addField("X", &other); }), "Struct::addField");
    EXPECT_EQ(thrown<Ulv::DuplicateNameException>([&] { cls.addField("X", &i32); }), "FieldList::add");
    EXPECT_EQ(thrown<Ulv::NullPointerException>([&] { cls.addField(nullptr, &i32); }), "Struct::addField");
    EXPECT_EQ(thrown<Ulv::IllegalArgumentException>([&] { cls.addField("", &i32); }), "Struct::addField");
    EXPECT_EQ(thrown<Ulv::NullPointerException>([&] { UlvPersist::Field f(nullptr, &i32); }), "Field::Field: fldName");
    EXPECT_EQ(thrown<Ulv::IllegalArgumentException>([&] { UlvPersist::Field f("", &i32); }), "Field::Field2: fldName");
    const UlvPersist::FieldList& list = cls.valueFields();
    EXPECT_EQ(
        thrown<Ulv::NullPointerException>([&] { (void)list[static_cast<const char*>(nullptr)]; }), "FieldList::[]");
    EXPECT_EQ(thrown<Ulv::IllegalArgumentException>([&] { (void)list[""]; }), "FieldList::[]");
    EXPECT_EQ(thrown<Ulv::IndexOutOfBoundsException>([&] { (void)list[1]; }), "FieldList::[]");
    EXPECT_EQ(thrown<Ulv::IndexOutOfBoundsException>([&] { (void)list[-1]; }), "FieldList::[]");
    EXPECT_EQ(list["Y"], nullptr);
    EXPECT_EQ(list["X"], list[0]);
}

} // namespace

} // namespace persist_types_test
} // namespace
