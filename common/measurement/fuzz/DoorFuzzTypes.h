#pragma once

// The door type set plus one main class that holds a record of every kind, so
// that the door records are reachable from a stream even where no opening or
// project holds them.

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/DoorRecords.h"

namespace DoorFuzz {

class Root : public Ulv::MainPersistable {
public:
    Root() = default;
    explicit Root(Ulv::PersistentReader& r)
        : hinge(r.readOwnedObject<TqnSD::OpeningHinge>("Hinge", nullptr))
        , lock(r.readOwnedObject<TqnSD::OpeningLock>("Lock", nullptr))
        , panel(r.readOwnedObject<TqnSD::OpeningPanel>("Panel", nullptr))
        , blank(r.readOwnedObject<TqnSD::LibDefBlankDoor>("Blank", nullptr))
        , deviation(r.readOwnedObject<TqnSD::DoorDeviation>("Deviation", nullptr))
        , placement(r.readOwnedObject<TqnSD::DoorPlacement>("Placement", nullptr))
        , production(r.readOwnedObject<TqnSD::OpeningProduction>("Production", nullptr))
    {
        r.callPostProcess();
    }
    ~Root() override
    {
        delete hinge;
        delete lock;
        delete panel;
        delete blank;
        delete deviation;
        delete placement;
        delete production;
    }
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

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
        w.writeObject("Hinge", hinge);
        w.writeObject("Lock", lock);
        w.writeObject("Panel", panel);
        w.writeObject("Blank", blank);
        w.writeObject("Deviation", deviation);
        w.writeObject("Placement", placement);
        w.writeObject("Production", production);
    }
    // Each field owns its object: an object named by two fields of a damaged
    // stream is kept by the first only.
    void postProcessRead(Ulv::PersistentReader&) override
    {
        Ulv::Persistable* seen[7] = { hinge, lock, panel, blank, deviation, placement, production };
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < i; ++j) {
                if (seen[i] != nullptr && seen[i] == seen[j]) {
                    seen[i] = nullptr;
                    break;
                }
            }
        }
        if (seen[0] == nullptr)
            hinge = nullptr;
        if (seen[1] == nullptr)
            lock = nullptr;
        if (seen[2] == nullptr)
            panel = nullptr;
        if (seen[3] == nullptr)
            blank = nullptr;
        if (seen[4] == nullptr)
            deviation = nullptr;
        if (seen[5] == nullptr)
            placement = nullptr;
        if (seen[6] == nullptr)
            production = nullptr;
    }

    TqnSD::OpeningHinge* hinge = nullptr;
    TqnSD::OpeningLock* lock = nullptr;
    TqnSD::OpeningPanel* panel = nullptr;
    TqnSD::LibDefBlankDoor* blank = nullptr;
    TqnSD::DoorDeviation* deviation = nullptr;
    TqnSD::DoorPlacement* placement = nullptr;
    TqnSD::OpeningProduction* production = nullptr;
};

struct Types : TqnSD::ProjectDataDef {
    Types() { addType<Root>("test.DoorFuzzRoot"); }
};

} // namespace DoorFuzz
