#include "base/geometry/PGeometry.h"

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/tests/StreamBuilder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>

namespace {
namespace pgeometry_test {

using namespace Ulv;

namespace {

constexpr uint32_t kId1 = 0x50474531;
constexpr uint32_t kId2 = 0x00000002;

template <class C> using Holder = PersistTest::Box<C>;

// Writes a holder of written under typeName and reads it back with R registered under that name.
template <class W, class R> std::unique_ptr<Holder<R>> roundTrip(W* written, const char* typeName)
{
    const Holder<W> h(written);
    PersistentTypeDef wt(kId1, kId2);
    wt.addType<Holder<W>>("t.Holder");
    wt.addType<W>(typeName);
    std::string error;
    const QByteArray bytes = PersistTest::writeMain(wt, h, &error);
    EXPECT_FALSE(bytes.isEmpty()) << error;

    PersistentTypeDef rt(kId1, kId2);
    rt.addType<Holder<R>>("t.Holder");
    rt.addType<R>(typeName);
    auto back = PersistTest::readAs<Holder<R>>(rt, bytes, &error);
    EXPECT_NE(back, nullptr) << error;
    return back;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

TEST(PGeometry, PVec3RoundTripIsExact)
{
    const double tricky[3] = { 0.1, -0.0, std::nextafter(304.8, 0.0) };
    auto back = roundTrip<PVec3, PVec3>(new PVec3(tricky[0], tricky[1], tricky[2], true), kPVec3TypeName);
    ASSERT_TRUE(back && back->get());
    EXPECT_TRUE(sameBits(back->get()->x, tricky[0]));
    EXPECT_TRUE(sameBits(back->get()->y, tricky[1]));
    EXPECT_TRUE(sameBits(back->get()->z, tricky[2]));
    EXPECT_TRUE(back->get()->isDerivative);
}

TEST(PGeometry, PVec2RoundTrip)
{
    auto back = roundTrip<PVec2, PVec2>(new PVec2(1.5, -2.25), kPVec2TypeName);
    ASSERT_TRUE(back && back->get());
    EXPECT_EQ(back->get()->x, 1.5);
    EXPECT_EQ(back->get()->y, -2.25);
    EXPECT_FALSE(back->get()->isDerivative);
}

TEST(PGeometry, TransformsRoundTrip)
{
    PTrf3* t3 = new PTrf3(Trf3(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    t3->isDerivative = true;
    auto b3 = roundTrip<PTrf3, PTrf3>(t3, kPTrf3TypeName);
    ASSERT_TRUE(b3 && b3->get());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(b3->get()->at(r, c), r * 4 + c + 1.0);
        }
    }
    EXPECT_TRUE(b3->get()->isDerivative);

    auto b2 = roundTrip<PTrf2, PTrf2>(new PTrf2(1, 2, 3, 4, 5, 6), kPTrf2TypeName);
    ASSERT_TRUE(b2 && b2->get());
    EXPECT_EQ(b2->get()->at(1, 2), 6.0);
    EXPECT_FALSE(b2->get()->isDerivative);
}

// Writes only the named fields of a wrapper's type.
class Partial : public Persistable {
public:
    Partial() = default;
    explicit Partial(PersistentReader&) { }
    void definePersistentFields(PersistentWriter& w) const override
    {
        if (der) {
            w.addField<bool>("Der");
        }
        if (translation) {
            w.addField<double>("M02");
            w.addField<double>("M12");
        }
    }
    void writePersistentObject(PersistentWriter& w) const override
    {
        if (der) {
            w.writeBool("Der", true);
        }
        if (translation) {
            w.writeDouble("M02", 5.0);
            w.writeDouble("M12", -3.0);
        }
    }
    bool der = false;
    bool translation = false;
};

TEST(PGeometry, PTrf3WithOnlyDerIsDerivativeIdentity)
{
    auto* p = new Partial;
    p->der = true;
    auto back = roundTrip<Partial, PTrf3>(p, kPTrf3TypeName);
    ASSERT_TRUE(back && back->get());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(back->get()->at(r, c), r == c ? 1.0 : 0.0);
        }
    }
    EXPECT_TRUE(back->get()->isDerivative);
    Trf3 inv;
    EXPECT_THROW(back->get()->invert(inv), OperationNotSupportedException);
}

TEST(PGeometry, PTrf2WithOnlyTranslation)
{
    auto* p = new Partial;
    p->translation = true;
    auto back = roundTrip<Partial, PTrf2>(p, kPTrf2TypeName);
    ASSERT_TRUE(back && back->get());
    const Vec2 moved = *back->get() * Vec2(1, 1);
    EXPECT_EQ(moved.x, 6.0);
    EXPECT_EQ(moved.y, -2.0);
    EXPECT_FALSE(back->get()->isDerivative);
}

TEST(PGeometry, EmptyBodiesGiveZeroAndIdentity)
{
    auto v = roundTrip<Partial, PVec3>(new Partial, kPVec3TypeName);
    ASSERT_TRUE(v && v->get());
    EXPECT_EQ(v->get()->length(), 0.0);
    EXPECT_FALSE(v->get()->isDerivative);
    auto t = roundTrip<Partial, PTrf2>(new Partial, kPTrf2TypeName);
    ASSERT_TRUE(t && t->get());
    EXPECT_EQ(t->get()->at(0, 0), 1.0);
    EXPECT_EQ(t->get()->at(1, 1), 1.0);
    EXPECT_EQ(t->get()->at(0, 1), 0.0);
}

TEST(PGeometry, ValueOperationsApply)
{
    Trf3 d(2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1);
    d.isDerivative = true;
    const PTrf3 p(d);
    EXPECT_TRUE(p.isDerivative);
    Trf3 inv;
    EXPECT_THROW(p.invert(inv), OperationNotSupportedException);
    const PTrf3 identity;
    EXPECT_EQ(identity.at(2, 2), 1.0);
    PVec3 v(Vec3(1, 2, 3, true));
    EXPECT_TRUE(v.isDerivative);
    identity.apply(v);
    EXPECT_EQ(v.z, 3.0);
}

} // namespace

} // namespace pgeometry_test
} // namespace
