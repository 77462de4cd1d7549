// Feeds arbitrary bytes to the DXF reader and its block expansion. Besides crashes, leaks and hangs it
// catches geometry that must never reach a builder: numbers that are not
// finite, radii not above zero, arcs whose end angle lies below the start.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/AsciiReader.h"
#include "formats/DxfBlockExpander.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfReader3D.h"

namespace {

using namespace Tqn;

void require(bool ok)
{
    if (!ok)
        std::abort();
}
void finite(double v)
{
    require(std::isfinite(v));
}
void finite(const DxfVec2& p)
{
    require(isFinite(p));
}
void finite(const DxfVec3& p)
{
    require(isFinite(p));
}
void finite(const DxfTransform& t)
{
    for (const auto& row : t.m)
        for (double v : row)
            finite(v);
}

class CheckingBuilder final : public DxfBuilder3D {
public:
    double askUnits() override { return 25.4; }
    void addLayer(DxfLayerRecord& record) override { record.index = m_layers++; }
    void beginBlock(const std::string&) override { }
    void addLine(const DxfVec3& a, const DxfVec3& b, const DxfLayerRecord& l) override
    {
        finite(a);
        finite(b);
        require(l.index >= 0);
    }
    void addArc(
        const DxfTransform& t, const DxfVec2& c, double r, double a0, double a1, const DxfLayerRecord& l) override
    {
        finite(t);
        finite(c);
        finite(a0);
        finite(a1);
        require(r > 0.0 && std::isfinite(r) && a1 >= a0 && l.index >= 0);
    }
    void addCircle(const DxfTransform& t, const DxfVec2& c, double r, const DxfLayerRecord& l) override
    {
        finite(t);
        finite(c);
        require(r > 0.0 && std::isfinite(r) && l.index >= 0);
    }
    void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord&) override
    {
        finite(t);
        require(!m_open);
        m_open = true;
        return this;
    }
    void addLwPolylineLine(void* h, const DxfVec2& a, const DxfVec2& b) override
    {
        require(h == this && m_open);
        finite(a);
        finite(b);
    }
    void addLwPolylineArc(void* h, const DxfTransform& t, const DxfVec2& c, double r, double s, double sw) override
    {
        require(h == this && m_open);
        checkBulge(t, c, r, s, sw);
    }
    void endLwPolyline(void* h) override
    {
        require(h == this && m_open);
        m_open = false;
    }
    void* beginPolyline(const DxfTransform& t, const DxfLayerRecord&) override { return beginLwPolyline(t, {}); }
    void addPolylineLine(void* h, const DxfVec3& a, const DxfVec3& b) override
    {
        require(h == this && m_open);
        finite(a);
        finite(b);
    }
    void addPolylineArc(void* h, const DxfTransform& t, const DxfVec2& c, double r, double s, double sw) override
    {
        addLwPolylineArc(h, t, c, r, s, sw);
    }
    void endPolyline(void* h) override { endLwPolyline(h); }
    void addInsert(const std::string&, const DxfVec3& p, const DxfVec3&, double, const DxfTransform& t,
        const DxfLayerRecord&) override
    {
        finite(p);
        finite(t);
    }

private:
    void checkBulge(const DxfTransform& t, const DxfVec2& c, double r, double s, double sw)
    {
        finite(t);
        finite(c);
        finite(s);
        finite(sw);
        require(r > 0.0 && std::isfinite(r));
    }
    int m_layers = 0;
    bool m_open = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Tqn::MemoryAsciiReader source(reinterpret_cast<const char*>(data), size);
    CheckingBuilder builder;
    // Through the block expansion both importers use, with a budget that keeps a run short:
    // what it draws of blocks is held to the same checks.
    Tqn::DxfBlockExpander blocks(builder, 100000);
    Tqn::DxfReader3D reader(&source, &blocks);
    try {
        // Every result is a clean outcome; only what escapes matters here.
        if (reader.read() == Tqn::DxfReader3D::Result::Ok)
            blocks.finish();
    }
    catch (const Tqn::DxfReadError&) {
        // Malformed input is expected here; anything else escaping is a finding.
    }
    return 0;
}
