// Reading constructors of the elements and the contour, and the registration
// of their stored type names. Reading constructors allocate nothing of their
// own: on a failed read the reader releases what it handed out without
// running destructors.

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/PersistentReader.h"

#include <algorithm>

namespace Ulv {

Elem::Elem(PersistentReader& reader)
{
    m_bPar = checkedCoordinate(reader.readDouble("bPar", 0.0));
    m_color = reader.readInt("Color", kDefaultColor);
    m_id = reader.readInt("Id", 0);
}

Elem_Line::Elem_Line(PersistentReader& reader)
    : Elem(reader)
{
    m_p1.x = checkedCoordinate(reader.readDouble("P1x", 0.0));
    m_p1.y = checkedCoordinate(reader.readDouble("P1y", 0.0));
    m_p1.z = checkedCoordinate(reader.readDouble("P1z", 0.0));
    m_p2.x = checkedCoordinate(reader.readDouble("P2x", 0.0));
    m_p2.y = checkedCoordinate(reader.readDouble("P2y", 0.0));
    m_p2.z = checkedCoordinate(reader.readDouble("P2z", 0.0));
    update();
}

Elem_Arc::Elem_Arc(PersistentReader& reader)
    : Elem(reader)
{
    m_p1.x = checkedCoordinate(reader.readDouble("P1x"));
    m_p1.y = checkedCoordinate(reader.readDouble("P1y"));
    m_p2.x = checkedCoordinate(reader.readDouble("P2x"));
    m_p2.y = checkedCoordinate(reader.readDouble("P2y"));
    m_c.x = checkedCoordinate(reader.readDouble("cx"));
    m_c.y = checkedCoordinate(reader.readDouble("cy"));
    m_ccw = reader.readBool("ccw");
    update();
}

Elem_Circle::Elem_Circle(PersistentReader& reader)
    : Elem(reader)
{
    m_p1.x = checkedCoordinate(reader.readDouble("P1x"));
    m_p1.y = checkedCoordinate(reader.readDouble("P1y"));
    m_c.x = checkedCoordinate(reader.readDouble("cx"));
    m_c.y = checkedCoordinate(reader.readDouble("cy"));
    m_ccw = reader.readBool("ccw");
    m_p2 = m_p1;
    update();
}

Contour::Contour(PersistentReader& reader)
{
    const int32_t count = reader.readArrayLength("elemLst", 0);
    Elem** elems = reader.readArrayField<Elem*>("elemLst", nullptr);
    // The block stays with the contour (freed by it later), even when empty:
    // until the read has succeeded it must not be released here.
    m_transient = elems;
    m_transientCount = elems ? std::max<int32_t>(count, 0) : 0;
    m_transientFromReader = elems != nullptr;
    if (elems && count > 0)
        reader.callPostProcess();
}

void Elem::registerTypes(PersistentTypeDef& types)
{
    types.addAbstractType<Elem>("dravik.traceloncalc.Quorl_Elem");
    types.addType<Elem_Line>("dravik.traceloncalc.Quorl_Elem_Line");
    types.addType<Elem_Arc>("dravik.traceloncalc.Quorl_Elem_Arc");
    types.addType<Elem_Circle>("dravik.traceloncalc.Quorl_Elem_Circle");
}

void Contour::registerTypes(PersistentTypeDef& types)
{
    Elem::registerTypes(types);
    types.addType<Contour>("dravik.traceloncalc.Quorl_Contour");
}

} // namespace Ulv
