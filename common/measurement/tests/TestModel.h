/*
 * Holds layers of polylines in a public vector that a test fills directly, and answers the index
 * queries of MsrModelAccess from it. Object queries go through at(), which checks the layer index.
 */
#pragma once
// A stand-in for the measurement in tests of the classes that read its
// polylines by layer and object index.

#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/Persistable.h"
#include "base/persistence/PersistentReader.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrPoly.h"

#include <cstdint>

namespace MsrTest {

using TqnSD::MsrModelAccess;
using TqnSD::MsrPoly;

// Stands in for the measurement: layers of polylines.
class TestModel : public Ulv::MainPersistable, public MsrModelAccess {
public:
    TestModel() = default;
    // Reads nothing from the reader, and the two write methods below store nothing, so a model
    // restored this way is empty.
    explicit TestModel(Ulv::PersistentReader&) { }
    // The model owns its polylines: each must come from new, appear just once in layers and not be
    // deleted by the test.
    ~TestModel() override
    {
        for (auto& layer : layers)
            for (MsrPoly* p : layer)
                delete p;
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    int32_t layerCount() const override { return static_cast<int32_t>(layers.size()); }
    int32_t objectCount(int32_t layer) const override { return static_cast<int32_t>(at(layer).size()); }
    const MsrPoly* poly(int32_t layer, int32_t index) const override
    {
        const auto& l = at(layer);
        // The negative case is tested before the cast, which would turn -1 into a huge index.
        if (index < 0 || index >= static_cast<int32_t>(l.size()))
            throw Ulv::IndexOutOfBoundsException("MsrLayer::operator[]");
        return l[static_cast<size_t>(index)];
    }
    const std::vector<MsrPoly*>& at(int32_t layer) const
    {
        if (layer < 0 || layer >= static_cast<int32_t>(layers.size()))
            throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[]");
        return layers[static_cast<size_t>(layer)];
    }
    std::vector<std::vector<MsrPoly*>> layers;
};

} // namespace MsrTest
