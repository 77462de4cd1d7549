#pragma once
// A streaming writer of R2000 (AC1015) text DXF: header, tables, blocks,
// entities and objects, with handles and owners, so that other CAD programs
// open the output without repairing it. Nothing is written until the first
// entity: a writer that never receives one leaves its output empty.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QString>

#include "formats/DxfGeometry.h"

namespace Tqn {

class DxfOutput;

struct DxfWriterLayer {
    std::string name; // UTF-8
    int aci = 7;
    int flag = 0; // kept for the caller; written as line type "CONTINUOUS"
    int32_t id = 0; // kept for the caller, never written
};

// One piece of an already transformed chain in the XY plane: a straight
// segment (sweep 0) or an arc from start to end turning by sweep radians
// (positive counter-clockwise).
struct DxfChainCurve {
    DxfVec2 start;
    DxfVec2 end;
    double sweep = 0.0;
};

class DxfWriter3D {
public:
    // unitSystem 2 is imperial ($MEASUREMENT 0, $INSUNITS inches), anything
    // else metric. decimals is clamped to 0..16. An output that is closed
    // already is not used at all.
    DxfWriter3D(DxfOutput* output, int unitSystem, int lineIndent, int groupCodeWidth, int decimals, bool crlf);
    ~DxfWriter3D();
    DxfWriter3D(const DxfWriter3D&) = delete;
    DxfWriter3D& operator=(const DxfWriter3D&) = delete;

    // Set before the first entity; the form settings are taken when output begins.
    bool fullForm = true; // false: arcs without extrusion groups where that is exact
    bool reverseExtrusion = false; // clockwise arcs keep their angles under a reversed extrusion
    uint32_t handleSeed = 32768; // written as $HANDSEED
    DxfVec3 extMin;
    DxfVec3 extMax;
    int currentColor = 256; // colour index of the next entities; 256 = BYLAYER, 0 = BYBLOCK

    bool isOpen() const { return m_output != nullptr; }
    bool begun() const { return m_begun; }
    bool finished() const { return m_finished; }
    int currentLayer() const { return m_currentLayer; }
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    const DxfWriterLayer& layer(int index) const { return m_layers.at(static_cast<size_t>(index)); }

    // Adds a layer (or redefines the one of the same name, ignoring case) and
    // makes it current. -1 when the output is closed or has begun, the name is
    // empty or the colour index is outside 1..255.
    int addLayer(std::string_view nameUtf8, int aci, int flag = 0, int32_t id = 0);
    int addLayerRgb(std::string_view nameUtf8, int red, int green, int blue, int32_t lineWeightOrId);
    // The layer becomes current and the colour BYLAYER; false for a closed
    // output or an index outside the table.
    bool setCurrentLayer(int index);

    // Entities on the current layer in the current colour. Each returns false
    // and writes nothing for a closed output or for values that are not finite
    // or describe no geometry (a radius not above 0).
    bool writeLine(const DxfVec3& p1, const DxfVec3& p2);
    bool writePoint(const DxfVec3& p);
    // An arc of the element plane mapped by m: centre in element coordinates,
    // angles in radians there, a2 < a1 meaning clockwise. An arc without sweep
    // (a1 == a2) is refused: readers would draw it as a whole circle.
    bool writeArc(const DxfVec3& centre, double radius, double a1, double a2, const DxfTransform& m);
    bool writeCircle(const DxfVec3& centre, double radius, const DxfTransform& m);
    // One LWPOLYLINE through the chain: a vertex per curve with its bulge, then
    // the end of the last curve. A closed chain (of two curves or more, its last
    // curve ending on the first vertex) is flagged closed instead and its last
    // curve is the closing segment, as DXF readers and machines take a closed
    // contour.
    bool writeCompositeCurve(std::span<const DxfChainCurve> chain, bool closed = false);
    // attachment 0..8 (top left .. bottom right); line breaks become "\P".
    bool writeMText(const DxfVec3& position, double height, double angleRad, int attachment, const QString& text);

    // Finishes a begun document (ENDSEC, OBJECTS, EOF), flushes and closes the
    // output and lets go of it. False when any part of the output failed.
    bool end();

private:
    void begin();
    void writeHeader();
    void writeTables();
    void writeBlocks();
    void writeObjects();
    bool startEntity(const char* type, const char* subclass);
    bool writeArcOrCircle(
        const DxfVec3& centre, double radius, double a1, double a2, const DxfTransform& m, bool circle);

    void code(int groupCode);
    void endLine();
    void groupString(int groupCode, std::string_view value);
    void groupInt(int groupCode, int64_t value);
    void groupHandle(int groupCode, uint32_t handle);
    void groupReal(int groupCode, double value);
    void groupPoint(int baseCode, const DxfVec3& p);
    void flushBuffer();

    DxfOutput* m_output = nullptr;
    int m_unitSystem = 0;
    int m_lineIndent = 0;
    int m_codeWidth = 1;
    int m_decimals = 8;
    double m_zeroLimit = 1e-8;
    bool m_crlf = false;
    bool m_fullForm = true;
    bool m_reverseExtrusion = false;
    bool m_begun = false;
    bool m_finished = false;
    bool m_failed = false;
    int m_currentLayer = 0;
    uint32_t m_nextHandle = 0;
    std::vector<DxfWriterLayer> m_layers;
    std::vector<std::string> m_layerNamesEncoded;
    std::string m_buffer;
};

// The pair a sketch curve is written through: the writer and the map from the
// sketch plane into the model.
struct DxfCurveWriter {
    DxfWriter3D* writer = nullptr;
    DxfTransform transform;
};

// A LINE, or a POINT when the segment is shorter than 1e-4.
bool writeDxfLine(const DxfCurveWriter& cw, const DxfVec2& p0, const DxfVec2& p1);
// An ARC, or a CIRCLE when the sweep closes the circle.
bool writeDxfArc(const DxfCurveWriter& cw, const DxfVec2& centre, double radius, double startAngle, double sweep);

} // namespace Tqn
