#include "measurement/MsrDimParam.h"

#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDimGeometry.h"

namespace TqnSD {

void MsrDimParam::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    for (const char* name : { "Gap", "Extend", "Stagger", "ArrWidth", "ArrLength", "TxtSize", "TxtGap", "TxtSpacing" })
        writer.addField<float>(name);
    writer.addField<char>("TxtPos");
}

void MsrDimParam::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    const DimStyle& s = DimStyle::current();
    writer.writeFloat("Gap", s.gap);
    writer.writeFloat("Extend", s.extend);
    writer.writeFloat("Stagger", s.stagger);
    writer.writeFloat("ArrWidth", s.arrowWidth);
    writer.writeFloat("ArrLength", s.arrowLength);
    writer.writeFloat("TxtSize", s.textSize);
    writer.writeFloat("TxtGap", s.textGap);
    writer.writeFloat("TxtSpacing", s.textSpacing);
    writer.writeByte("TxtPos", static_cast<char>(s.textPos));
}

} // namespace TqnSD
