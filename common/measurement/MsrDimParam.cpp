/*
 * Persists a parameter record whose values come from the current dimension style rather than from
 * the object. Both overrides let the base class handle its fields first and then hand over to one
 * shared field table, which declares the fields in one callback and writes them in another.
 */
#include "measurement/MsrDimParam.h"

#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDimGeometry.h"

namespace TqnSD {

// The record stores the dimension style in force when it is written; a read ignores the
// stored values, because the style is the program's, not the file's.
const Ulv::FieldTable<MsrDimParam>& MsrDimParam::fields()
{
    // Built on the first call and shared by all records afterwards. The field names appear in the
    // list, the declaration and the writer, so a new field has to be added in all three with
    // matching types.
    static const auto table = Ulv::FieldTable<MsrDimParam>().custom(
        { "Gap", "Extend", "Stagger", "ArrWidth", "ArrLength", "TxtSize", "TxtGap", "TxtSpacing", "TxtPos" },
        [](Ulv::PersistentWriter& w) {
            for (const char* name :
                { "Gap", "Extend", "Stagger", "ArrWidth", "ArrLength", "TxtSize", "TxtGap", "TxtSpacing" })
                w.addField<float>(name);
            w.addField<char>("TxtPos");
        },
        nullptr,
        [](Ulv::PersistentWriter& w, const MsrDimParam&) {
            // The style is looked up at each write, so a style changed between two saves shows up
            // in the second.
            const DimStyle& s = DimStyle::current();
            w.writeFloat("Gap", s.gap);
            w.writeFloat("Extend", s.extend);
            w.writeFloat("Stagger", s.stagger);
            w.writeFloat("ArrWidth", s.arrowWidth);
            w.writeFloat("ArrLength", s.arrowLength);
            w.writeFloat("TxtSize", s.textSize);
            w.writeFloat("TxtGap", s.textGap);
            w.writeFloat("TxtSpacing", s.textSpacing);
            w.writeByte("TxtPos", static_cast<char>(s.textPos));
        });
    return table;
}

void MsrDimParam::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrDimParam::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

} // namespace TqnSD
