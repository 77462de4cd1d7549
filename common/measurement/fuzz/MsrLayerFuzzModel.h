#pragma once
// A stand-in for the measurement in the tests and the fuzz target of layers and
// sketches: it holds a layer list and a sketch list, counts change marks and
// observer calls, and answers one leap connection. Registered under the
// measurement's type name.

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrSketch.h"

namespace MsrLayerFuzz {

using namespace TqnSD;

// Stands in for the measurement: holds the layer list under "Layer", counts
// change marks and observer calls, and answers one leap connection.
class FakeModel : public Ulv::MainPersistable, public MsrLayerOwner {
public:
    FakeModel()
        : layers(new MsrLayerList)
        , sketches(new MsrSketchList)
    {
        layers->setOwner(this);
        sketches->setOwner(this);
    }
    explicit FakeModel(Ulv::PersistentReader& r)
        : layers(r.readOwnedObject<MsrLayerList>("Layer", nullptr))
        , sketches(r.readOwnedObject<MsrSketchList>("Sketches", nullptr))
    {
    }
    ~FakeModel() override
    {
        delete layers;
        delete sketches;
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<MsrLayerList>("Layer");
        w.addField<MsrSketchList>("Sketches");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeObject("Layer", layers);
        w.writeObject("Sketches", sketches);
    }
    void postProcessMain(Ulv::PersistentReader&) override
    {
        if (layers) {
            layers->setOwner(this);
            layers->readCutoutInfos();
        }
        if (sketches)
            sketches->setOwner(this);
    }
    void markChanged() override { ++changes; }
    void notifyObserver() override { ++notes; }
    bool leapTransformation(int32_t leapIndex, Ulv::Trf3& t) const override
    {
        if (leapIndex != 0)
            return false;
        t = leap;
        return true;
    }
    Ulv::Persistable* modelObject() override { return this; }

    MsrLayerList* layers;
    MsrSketchList* sketches;
    Ulv::Trf3 leap;
    int changes = 0;
    int notes = 0;
};

struct ModelTypes : MsrDataDef {
    ModelTypes()
    {
        if (findByType(typeid(MsrLayer)) == nullptr) {
            addType<MsrLayerList>("dravik.tracelon8.MsrLayerList");
            addType<MsrLayer>("dravik.tracelon8.MsrLayer");
        }
        if (findByType(typeid(MsrSketch)) == nullptr) {
            addType<MsrSketch>("dravik.tracelon8.MsrSketch");
            addType<MsrSketchList>("dravik.tracelon8.MsrSketchList");
        }
        addType<FakeModel>(MsrLayerOwner::kModelTypeName);
    }
};

} // namespace MsrLayerFuzz
