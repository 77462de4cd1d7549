#pragma once
// The type set the measurement fuzz target reads with: the measurement set
// plus a holder that makes point lists and pen lists reachable as main objects.

#include "base/PersistentReader.h"
#include "base/PersistentWriter.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrPen.h"
#include "measurement/MsrPointList.h"

namespace MsrFuzz {

class Holder : public Ulv::MainPersistable {
public:
    Holder(TqnSD::MsrPointList* points, TqnSD::MsrPenList* pens) : m_points(points), m_pens(pens) {}
    explicit Holder(Ulv::PersistentReader& r)
        : m_points(r.readObject<TqnSD::MsrPointList>("Points", nullptr)),
          m_pens(r.readObject<TqnSD::MsrPenList>("Pens", nullptr))
    {
    }
    ~Holder() override
    {
        delete m_points;
        delete m_pens;
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<TqnSD::MsrPointList>("Points");
        w.addField<TqnSD::MsrPenList>("Pens");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Points", m_points);
        w.writeObject("Pens", m_pens);
    }

    TqnSD::MsrPointList* points() const { return m_points; }
    TqnSD::MsrPenList* pens() const { return m_pens; }

private:
    TqnSD::MsrPointList* m_points;
    TqnSD::MsrPenList* m_pens;
};

struct Types : TqnSD::MsrDataDef {
    Types() { addType<Holder>("fuzz.Holder"); }
};

}  // namespace MsrFuzz
