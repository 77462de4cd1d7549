// The standard slab fields and slab ids: the fixed meanings every slab list relies on.

#include "workshop/slabs/db/SlabFields.h"

#include "base/text/ValueFormatter.h"

#include <gtest/gtest.h>

namespace {
namespace slab_fields_test {

using namespace SlabInventoryModule;
namespace T = Tqn::PropertyType;

// Pins the fixed field table and the byte layout of slab ids. Position and id are tied: the
// vector's index i holds field id i + 1, so Thickness, id 7, sits at index 6. The shown name of a
// standard field comes from slabFieldName by id, not from the stored name, which the defaults
// leave empty. Each test builds its own values, so the order of the tests doesn't matter.
TEST(DefaultSlabFields, TheTenStandardFieldsInIdOrderWithTheirTypesAndFlags)
{
    struct Expected {
        const char* shown;
        int type;
        bool mandatory;
        bool editable;
    };
    const Expected expected[] = {
        { "Name", T::Text, true, true },
        { "Date", T::Date, false, false },
        { "Length", T::Length, false, false },
        { "Width", T::Length, false, false },
        { "Area", T::LargeArea, false, false },
        { "Material", T::Text, true, true },
        { "Thickness", T::Length, true, true },
        { "Slab Price", T::Price, true, true },
        { "Area Price", T::PricePerArea, true, true },
        { "Status", T::Text, false, true },
    };
    const std::vector<SlabField> fields = defaultSlabFields();
    ASSERT_EQ(fields.size(), std::size(expected));
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].shown);
        EXPECT_EQ(fields[i].fieldId, static_cast<int32_t>(i + 1));
        EXPECT_TRUE(fields[i].name.empty());
        EXPECT_EQ(fields[i].type, expected[i].type);
        EXPECT_EQ(fields[i].isMandatory, expected[i].mandatory);
        EXPECT_EQ(fields[i].isEditable, expected[i].editable);
        EXPECT_TRUE(fields[i].isVisible);
        EXPECT_EQ(slabFieldName(fields[i]), QString::fromUtf8(expected[i].shown));
    }
}

TEST(SlabFieldName, AStandardIdShowsItsFixedNameWhateverIsStoredAndAnOwnFieldItsOwn)
{
    SlabField standard;
    standard.fieldId = 6;
    // Id 6 is a standard field, so this stored name must lose against the fixed one.
    standard.name = "Stone";
    EXPECT_EQ(slabFieldName(standard), QStringLiteral("Material"));
    SlabField own;
    // An id outside 1 to 10 has no fixed name. The two-byte character shows that the stored name
    // is decoded as UTF-8.
    own.fieldId = 1001;
    own.name = "Quarry \xC3\xA9";
    EXPECT_EQ(slabFieldName(own), QString::fromUtf8("Quarry \xC3\xA9"));
}

TEST(SlabId, TheTwentyByteKeyIsTheFolderIdentityThenTheFileNumberLeastSignificantFirst)
{
    std::array<uint8_t, 16> folder {};
    for (size_t i = 0; i < folder.size(); ++i)
        folder[i] = static_cast<uint8_t>(0xA0 + i);
    const QByteArray key = slabId(folder, 0x01020304).toByteArray();
    ASSERT_EQ(key.size(), 20);
    EXPECT_EQ(static_cast<uint8_t>(key[0]), 0xA0);
    EXPECT_EQ(static_cast<uint8_t>(key[15]), 0xAF);
    // 0x01020304 is stored as 04 03 02 01 behind the 16 folder bytes, which keep their order.
    // Changing either part would change the key of existing slabs.
    EXPECT_EQ(key.mid(16), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(Tqn::LibraryId::fromByteArray(key), slabId(folder, 0x01020304));
}

} // namespace slab_fields_test
} // namespace
