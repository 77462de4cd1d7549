/*
 * Checks that a dimension parameter record writes the style in force at the time of writing, while
 * reading it back restores just its name. The test writes the record under a changed style, reads
 * the bytes once as the real class and once as a small stand-alone class registered under the same
 * type name, which exposes the stored numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "Streams.h"
#include "base/persistence/PersistentReader.h"
#include "measurement/MsrDimGeometry.h"
#include "measurement/MsrDimParam.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_dim_param_test {

using namespace TqnSD;

namespace {

// Reads what a parameter record stored, which the record itself ignores.
class StoredParams : public Ulv::Persistable {
public:
    // The members are filled in the order of this declaration, not in that of the initialiser
    // list, so both are kept the same.
    float gap, txtSize, txtSpacing;
    char txtPos;
    explicit StoredParams(Ulv::PersistentReader& r)
        : gap(r.readFloat("Gap"))
        , txtSize(r.readFloat("TxtSize"))
        , txtSpacing(r.readFloat("TxtSpacing"))
        , txtPos(r.readByte("TxtPos"))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};

} // namespace

TEST(MsrDimParam, WritesTheStyleInForceAndReadsOnlyTheName)
{
    const MsrDimParam params(u"Dim 1");
    DimStyle style;
    style.textSize = 12.5f;
    style.textPos = 2;
    QByteArray bytes;
    std::string error;
    {
        // The override must cover the write, because the record itself holds no sizes.
        DimStyleOverride o(style);
        MsrTest::DataDefWith<MsrDimParam> types;
        bytes = MsrTest::writeBoxed(types, params, &error);
    }
    ASSERT_FALSE(bytes.isEmpty()) << error;
    {
        MsrTest::DataDefWith<MsrDimParam> types;
        auto back = MsrTest::readBoxed<MsrDimParam>(types, bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(std::u16string(back->objectName()), u"Dim 1");
    }
    {
        // Only the reading class, under the record's name.
        Ulv::PersistentTypeDef types(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
        // The box around the record needs its stream name as well, or the reader could not get to
        // the record inside.
        types.addType<MsrTest::Box<StoredParams>>("test.Box0");
        types.addType<StoredParams>("dravik.tracelon8.MsrDimParam");
        auto stored = MsrTest::readBoxed<StoredParams>(types, bytes, &error);
        ASSERT_TRUE(stored) << error;
        EXPECT_EQ(stored->gap, 8.0f);
        EXPECT_EQ(stored->txtSize, 12.5f);
        EXPECT_EQ(stored->txtSpacing, 1.3f);
        EXPECT_EQ(stored->txtPos, 2);
    }
    // The changed size was valid in the writing block alone; here the default of 8 is back.
    EXPECT_EQ(DimStyle::current().textSize, 8.0f);
}

} // namespace msr_dim_param_test
} // namespace
