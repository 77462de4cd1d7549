#pragma once
// Several sketches, each placed in space by its own map, written into one DXF
// file with one layer per sketch: the 3D DXF of a project's production pieces
// (top and bottom face of every piece). Only contour geometry is written.

#include <string>
#include <vector>

#include "formats/SketchDxfOptions.h"
#include "sketch/Transformation.h"

namespace Tqn {

class DxfOutput;
class Sketch;

class SketchDxf3dWriter {
public:
    struct Item {
        std::string name; // UTF-8, already a valid layer name
        const Sketch* sketch = nullptr; // not owned; must outlive write()
        Transformation3D placement; // maps the sketch plane (x, y, 0) into space
    };

    // The name is cleaned to a valid layer name.
    void addSketch(const std::string& nameUtf8, const Sketch* sketch, const Transformation3D& placement);
    const std::vector<Item>& items() const { return m_items; }

    // Writes the file and closes the output. Only the number and line format
    // of the options is used (reverse extrusion, CR LF, decimals, indent,
    // group code width). unitMm false writes inches. An output that is not
    // open makes this do nothing.
    void write(DxfOutput* output, const SketchDxfExportOptions& options, bool unitMm = true) const;

    // The box of every placed face, empty when no sketch has a curve.
    struct Box {
        bool empty = true;
        double min[3] = { 0, 0, 0 };
        double max[3] = { 0, 0, 0 };
    };
    Box bounds() const;
    int64_t entityEstimate() const;

private:
    std::vector<Item> m_items;
};

// The names other parts of the programs use.
inline void addSketchBlock3d(
    SketchDxf3dWriter& list, const std::string& name, const Sketch* sketch, const Transformation3D& placement)
{
    list.addSketch(name, sketch, placement);
}
inline void writeSketchBlocks3dDxf(
    const SketchDxf3dWriter& list, DxfOutput* output, const SketchDxfExportOptions& options, bool unitMm = true)
{
    list.write(output, options, unitMm);
}

} // namespace Tqn
