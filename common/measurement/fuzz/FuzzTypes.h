/*
 * Lets one stream carry eight separate measurement objects by hanging them all on a single owning
 * main object, and registers that object on top of the measurement type set. On reading, the
 * reader constructor fills the pointers and postProcessMain then completes the table. On writing,
 * the fields are declared and written under the same names the constructor reads. The object owns
 * what it points to, and a pointer may be null.
 */
#pragma once
// The type set the measurement fuzz target reads with: the measurement set
// plus a holder that makes point lists, pen lists and the element classes of
// a measurement reachable as main objects.

#include <vector>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrSketchElem.h"
#include "measurement/calibration/MsrPen.h"

namespace MsrFuzz {

class Holder : public Ulv::MainPersistable {
public:
    // Takes ownership of both lists, so they must come from new and the caller must not delete
    // them. The six other pointers start null and are filled by setElements.
    Holder(TqnSD::MsrPointList* points, TqnSD::MsrPenList* pens)
        : m_points(points)
        , m_pens(pens)
    {
    }
    // Members initialise in declaration order, so reordering the fields below also changes the
    // order of these reads.
    explicit Holder(Ulv::PersistentReader& r)
        : m_points(r.readOwnedObject<TqnSD::MsrPointList>("Points", nullptr))
        , m_pens(r.readOwnedObject<TqnSD::MsrPenList>("Pens", nullptr))
        , m_info(r.readOwnedObject<TqnSD::MsrInfo>("Info", nullptr))
        , m_table(r.readOwnedObject<TqnSD::MsrOutputTable>("Table", nullptr))
        , m_profile(r.readOwnedObject<TqnSD::MsrCtProfile>("Profile", nullptr))
        , m_line(r.readOwnedObject<TqnSD::MsrSketchLine>("Line", nullptr))
        , m_arc(r.readOwnedObject<TqnSD::MsrSketchArc>("Arc", nullptr))
        , m_circle(r.readOwnedObject<TqnSD::MsrSketchCircle>("Circle", nullptr))
    {
    }
    ~Holder() override
    {
        // Deleting a null pointer does nothing, so absent objects need no check.
        delete m_points;
        delete m_pens;
        delete m_info;
        delete m_table;
        delete m_profile;
        delete m_line;
        delete m_arc;
        delete m_circle;
    }
    // A copy would hold the same raw pointers, and both destructors would delete them.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    // The completion step of the read.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (m_table != nullptr)
            m_table->completeRead();
    }

    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        // A new field needs the same name here, in writePersistentObject and in the reader
        // constructor, plus a delete in the destructor.
        w.addField<TqnSD::MsrPointList>("Points");
        w.addField<TqnSD::MsrPenList>("Pens");
        w.addField<TqnSD::MsrInfo>("Info");
        w.addField<TqnSD::MsrOutputTable>("Table");
        w.addField<TqnSD::MsrCtProfile>("Profile");
        // Reference fields name concrete classes: an abstract entry accepts no object.
        w.addField<TqnSD::MsrSketchLine>("Line");
        w.addField<TqnSD::MsrSketchArc>("Arc");
        w.addField<TqnSD::MsrSketchCircle>("Circle");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Points", m_points);
        w.writeObject("Pens", m_pens);
        w.writeObject("Info", m_info);
        w.writeObject("Table", m_table);
        w.writeObject("Profile", m_profile);
        w.writeObject("Line", m_line);
        w.writeObject("Arc", m_arc);
        w.writeObject("Circle", m_circle);
    }
    // Takes ownership of each that is given.
    void setElements(TqnSD::MsrInfo* info, TqnSD::MsrOutputTable* table, TqnSD::MsrCtProfile* profile,
        TqnSD::MsrSketchLine* line, TqnSD::MsrSketchArc* arc, TqnSD::MsrSketchCircle* circle)
    {
        m_info = info;
        m_table = table;
        m_profile = profile;
        m_line = line;
        m_arc = arc;
        m_circle = circle;
    }
    // The holder keeps ownership: pointers from these getters are valid only while it lives.
    TqnSD::MsrInfo* info() const { return m_info; }
    TqnSD::MsrOutputTable* table() const { return m_table; }
    TqnSD::MsrCtProfile* profile() const { return m_profile; }
    // The result has three entries in fixed order, with null for an absent element: with only an
    // arc set it is null, arc, null.
    std::vector<TqnSD::MsrSketchElem*> elements() const { return { m_line, m_arc, m_circle }; }

    TqnSD::MsrPointList* points() const { return m_points; }
    TqnSD::MsrPenList* pens() const { return m_pens; }

private:
    TqnSD::MsrPointList* m_points;
    TqnSD::MsrPenList* m_pens;
    TqnSD::MsrInfo* m_info = nullptr;
    TqnSD::MsrOutputTable* m_table = nullptr;
    TqnSD::MsrCtProfile* m_profile = nullptr;
    TqnSD::MsrSketchLine* m_line = nullptr;
    TqnSD::MsrSketchArc* m_arc = nullptr;
    TqnSD::MsrSketchCircle* m_circle = nullptr;
};

struct Types : TqnSD::MsrDataDef {
    // The base constructor has already run here, so Holder joins the types it registered.
    Types() { addType<Holder>("fuzz.Holder"); }
};

} // namespace MsrFuzz
