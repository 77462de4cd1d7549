#pragma once
// The type set the leap fuzz target reads with: the measurement set, the leap
// classes and a holder that makes both leap lists reachable as one main
// object, as the measurement holds them.

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataDef.h"

namespace LeapFuzz {

class Holder : public Ulv::MainPersistable {
public:
    Holder(TqnSD::MsrLeapDefList* defs, TqnSD::MsrLeapConnectList* conns)
        : m_defs(defs)
        , m_conns(conns)
    {
    }
    explicit Holder(Ulv::PersistentReader& r)
        : m_defs(r.readOwnedObject<TqnSD::MsrLeapDefList>("LeapDefs", nullptr))
        , m_conns(r.readOwnedObject<TqnSD::MsrLeapConnectList>("LeapConns", nullptr))
    {
    }
    ~Holder() override
    {
        delete m_defs;
        delete m_conns;
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<TqnSD::MsrLeapDefList>("LeapDefs");
        w.addField<TqnSD::MsrLeapConnectList>("LeapConns");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("LeapDefs", m_defs);
        w.writeObject("LeapConns", m_conns);
    }

    // As the measurement does after reading.
    void postProcessMain(Ulv::PersistentReader&) override { TqnSD::separateSharedLeapDefinitions(m_defs, m_conns); }

    TqnSD::MsrLeapDefList* defs() const { return m_defs; }
    TqnSD::MsrLeapConnectList* conns() const { return m_conns; }

private:
    TqnSD::MsrLeapDefList* m_defs;
    TqnSD::MsrLeapConnectList* m_conns;
};

struct Types : TqnSD::MsrDataDef {
    Types()
    {
        if (findByType(typeid(TqnSD::MsrLeapDef)) == nullptr)
            TqnSD::registerLeapTypes(*this);
        addType<Holder>("fuzz.LeapHolder");
    }
};

} // namespace LeapFuzz
