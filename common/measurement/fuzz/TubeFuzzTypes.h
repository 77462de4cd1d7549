#pragma once
// The type set the tube tests and the tube fuzz target read and write with:
// the measurement set plus the tube-check classes (registered only when the
// measurement set does not hold them yet) and a box for a tube-check object.

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDataDef.h"
#include "measurement/TubeCheckData.h"

namespace TubeTest {

class TubeBox : public Ulv::MainPersistable {
public:
    explicit TubeBox(TqnSD::MsrTubeCheckData* data)
        : m_data(data)
    {
    }
    explicit TubeBox(Ulv::PersistentReader& r)
        : m_data(r.readOwnedObject<TqnSD::MsrTubeCheckData>("Obj", nullptr))
    {
    }
    TubeBox(const TubeBox&) = delete;
    TubeBox& operator=(const TubeBox&) = delete;
    ~TubeBox() override { delete m_data; }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<TqnSD::MsrTubeCheckData>("Obj"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("Obj", m_data); }
    // The owner's end-of-read step.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (m_data)
            m_data->finishRead();
    }
    TqnSD::MsrTubeCheckData* get() const { return m_data; }
    TqnSD::MsrTubeCheckData* take()
    {
        TqnSD::MsrTubeCheckData* d = m_data;
        m_data = nullptr;
        return d;
    }

private:
    TqnSD::MsrTubeCheckData* m_data;
};

struct Types : TqnSD::MsrDataDef {
    Types()
    {
        if (findByType(typeid(TqnSD::MsrTubeCheckData)) == nullptr)
            TqnSD::registerTubeCheckTypes(*this);
        addType<TubeBox>("test.TubeBox");
    }
};

} // namespace TubeTest
