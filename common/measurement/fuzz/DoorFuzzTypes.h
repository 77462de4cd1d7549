#pragma once

// The door type set plus one main class that holds a record of every kind, so
// that the door records are reachable from a stream even where no opening or
// project holds them.

#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"

namespace DoorFuzz {

class Root : public Ulv::MainPersistable {
public:
    Root() = default;
    explicit Root(Ulv::PersistentReader& r)
        : hinge(r.readOwned<TqnSD::OpeningHinge>("Hinge", nullptr))
        , lock(r.readOwned<TqnSD::OpeningLock>("Lock", nullptr))
        , panel(r.readOwned<TqnSD::OpeningPanel>("Panel", nullptr))
        , blank(r.readOwned<TqnSD::LibDefBlankDoor>("Blank", nullptr))
        , deviation(r.readOwned<TqnSD::DoorDeviation>("Deviation", nullptr))
        , placement(r.readOwned<TqnSD::DoorPlacement>("Placement", nullptr))
        , production(r.readOwned<TqnSD::OpeningProduction>("Production", nullptr))
    {
    }
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    // The completion step of the read.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (production)
            production->completeRead();
    }

    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<TqnSD::OpeningHinge>("Hinge");
        w.addField<TqnSD::OpeningLock>("Lock");
        w.addField<TqnSD::OpeningPanel>("Panel");
        w.addField<TqnSD::LibDefBlankDoor>("Blank");
        w.addField<TqnSD::DoorDeviation>("Deviation");
        w.addField<TqnSD::DoorPlacement>("Placement");
        w.addField<TqnSD::OpeningProduction>("Production");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Hinge", hinge.get());
        w.writeObject("Lock", lock.get());
        w.writeObject("Panel", panel.get());
        w.writeObject("Blank", blank.get());
        w.writeObject("Deviation", deviation.get());
        w.writeObject("Placement", placement.get());
        w.writeObject("Production", production.get());
    }

    // Each field owns its object (the reader refuses an object named by two of them).
    Ulv::Owned<TqnSD::OpeningHinge> hinge;
    Ulv::Owned<TqnSD::OpeningLock> lock;
    Ulv::Owned<TqnSD::OpeningPanel> panel;
    Ulv::Owned<TqnSD::LibDefBlankDoor> blank;
    Ulv::Owned<TqnSD::DoorDeviation> deviation;
    Ulv::Owned<TqnSD::DoorPlacement> placement;
    Ulv::Owned<TqnSD::OpeningProduction> production;
};

struct Types : TqnSD::ProjectDataDef {
    Types() { addType<Root>("test.DoorFuzzRoot"); }
};

} // namespace DoorFuzz
