#pragma once
// The drawing geometry of a DXF file as plain per-layer lists of contour elements: lines, arcs
// and full circles of the model space, in plan, in the order the file holds them. Nothing is
// chained here; the insert-file dialog, the reference-model dialog and the open-file frame each
// make of the lists what they need. Block references are drawn where they are inserted (with
// their scale, rotation and mirror, nested ones too), and splines and ellipses come as arcs and
// lines within kDxfCurveTolerance; what the file holds beyond that is counted, not drawn.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry/Elem.h"

namespace Tqn {

class DxfLoader {
public:
    // A file naming more layers than this is refused: no drawing comes near it, and each layer
    // costs a list.
    static constexpr int32_t kMaxLayers = 10000;

    struct Layer {
        std::string name; // UTF-8 as the file holds it; empty for the default layer
        Ulv::ElemList elements;
    };

    enum class Outcome { Loaded, CannotOpen, Malformed, Cancelled, ReadError, TooManyLayers };

    // Told the bytes read so far; false stops the load (Outcome::Cancelled).
    using Progress = std::function<bool(int64_t bytesRead)>;

    DxfLoader();
    ~DxfLoader();
    DxfLoader(const DxfLoader&) = delete;
    DxfLoader& operator=(const DxfLoader&) = delete;

    // Reads the file once; true when it was read to its end. After a failure the layers hold
    // what was collected before it: callers discard the loader.
    bool load(const QString& path, const Progress& progress = {});
    // The same over bytes held by the caller.
    bool loadBytes(const char* data, size_t size);

    Outcome outcome() const;
    // The reader's message for a malformed file, with its line; empty otherwise.
    const std::string& errorText() const;
    // Millimetres per drawing unit that a file naming no units is read in; by default the
    // factor of the program's current length unit.
    void setUnitlessFactor(double millimetresPerUnit);

    // Entities of types that are not drawn (TEXT, HATCH, ...) and block references that could
    // not be drawn, by kind, with their counts; and the entities left out as unreadable.
    const std::vector<std::pair<std::string, int64_t>>& skippedEntities() const;
    int64_t warningCount() const;
    // Entities block references may draw in one file (DxfBlockExpander's budget).
    void setBlockBudget(int64_t entities);

    const std::vector<Layer>& layers() const;
    // Every element of every layer, layer after layer.
    int64_t elementCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace Tqn
