/*
 * Lets a test paint with an ordinary QPainter and then inspect the calls that arrived. The painter
 * gets its engine from RecordingDevice, and the engine appends lines and paths to one list, which
 * the test reads through engine(). Nothing clears that list, so separate paintings need separate
 * devices.
 */
#pragma once
// A paint device that draws nothing and keeps what reached it, in order: lines and paths in
// device coordinates, so a test sees exactly which primitives a painter gave.

#include <vector>

#include <QtCore/QLineF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>

namespace SlabTest {

// Only the member named by kind is filled; the other stays empty.
struct Recorded {
    enum class Kind { Line, Path };
    Kind kind;
    QLineF line;
    QPainterPath path;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    // QPainter refuses to start when this returns false.
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    // Pens, brushes and transforms are dropped here, so a test cannot see them.
    void updateState(const QPaintEngineState& /*state*/) override { }
    void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override { }
    Type type() const override { return QPaintEngine::User; }
    // A call with several lines gives one entry for each. Integer lines arrive here too, converted
    // by the base class.
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_recorded.push_back({ Recorded::Kind::Line, lines[i], {} });
    }
    void drawPath(const QPainterPath& path) override { m_recorded.push_back({ Recorded::Kind::Path, {}, path }); }

    const std::vector<Recorded>& recorded() const { return m_recorded; }
    int count(Recorded::Kind kind) const
    {
        int n = 0;
        for (const Recorded& r : m_recorded)
            n += r.kind == kind ? 1 : 0;
        return n;
    }

private:
    std::vector<Recorded> m_recorded;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const RecordingEngine& engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so the ratio comes out as 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    // Mutable because paintEngine is const but must hand out an engine that can record.
    mutable RecordingEngine m_engine;
};

} // namespace SlabTest
