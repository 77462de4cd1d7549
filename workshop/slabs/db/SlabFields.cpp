/*
 * Builds slab ids, the list of standard fields and the names shown for fields. The functions share
 * no state; the list leaves names unset, and slabFieldName() supplies them from the id.
 */
#include "workshop/slabs/db/SlabFields.h"

#include "base/text/ValueFormatter.h"

namespace SlabInventoryModule {

// The number is taken unchecked. Callers that derive ids from file names treat item 0 as no slab.
Tqn::LibraryId slabId(const std::array<uint8_t, 16>& folder, int32_t fileNumber)
{
    Tqn::LibraryId id;
    id.library = folder;
    id.item = fileNumber;
    return id;
}

std::vector<SlabField> defaultSlabFields()
{
    namespace F = Tqn::SlabField;
    namespace T = Tqn::PropertyType;
    struct Row {
        int32_t id;
        int32_t type;
        bool mandatory;
        bool editable;
    };
    // Row order is the order of the returned list. The date and the three measured sizes are not
    // editable, and no mandatory row is locked against editing.
    static constexpr Row kRows[] = {
        { F::kName, T::Text, true, true },
        { F::kDate, T::Date, false, false },
        { F::kLength, T::Length, false, false },
        { F::kWidth, T::Length, false, false },
        { F::kArea, T::LargeArea, false, false },
        { F::kMaterial, T::Text, true, true },
        { F::kThickness, T::Length, true, true },
        { F::kSlabPrice, T::Price, true, true },
        { F::kAreaPrice, T::PricePerArea, true, true },
        { F::kStatus, T::Text, false, true },
    };
    std::vector<SlabField> fields;
    fields.reserve(std::size(kRows));
    for (const Row& row : kRows) {
        SlabField field;
        field.fieldId = row.id;
        field.type = row.type;
        field.isMandatory = row.mandatory;
        field.isEditable = row.editable;
        // Visibility has no column because every standard field starts out shown.
        field.isVisible = true;
        fields.push_back(field);
    }
    return fields;
}

QString slabFieldName(const SlabField& field)
{
    return Tqn::slabPropertyName(field.fieldId, field.name);
}

} // namespace SlabInventoryModule
