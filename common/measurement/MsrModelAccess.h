#pragma once

// What the measurement's element classes (countertop profiles and links) need
// of the measurement that holds them: its polylines by layer and object index.
// The measurement document implements it.

#include <cstdint>

namespace TqnSD {

class MsrPoly;

class MsrModelAccess {
public:
    virtual ~MsrModelAccess() = default;
    virtual int32_t layerCount() const = 0;
    // IndexOutOfBoundsException "MsrLayerList::operator[]" outside the layers.
    virtual int32_t objectCount(int32_t layer) const = 0;
    // IndexOutOfBoundsException "MsrLayerList::operator[]" or
    // "MsrLayer::operator[]" outside the measurement; null for an empty slot.
    virtual const MsrPoly* poly(int32_t layer, int32_t index) const = 0;
};

} // namespace TqnSD
