#pragma once
// Draws block references where they are inserted. It stands between the DXF reader and a
// builder that wants model-space geometry only: block definitions are kept, model-space
// geometry passes straight on, and each INSERT of the model space reaches the builder as the
// block's geometry under the insert's placement, scale, rotation and mirror, nested blocks
// too. The builder sees one model space and never a block.
//
// Entities of a block on layer "0" take the layer of the reference that draws them. A block
// that would contain itself, nesting deeper than kMaxDepth and references to blocks the file
// does not define are left out and counted, as is everything past the expansion budget, so
// that a small file cannot make the reader draw without end.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/DxfBuilder3D.h"

namespace Tqn {

class DxfBlockExpander final : public DxfBuilder3D {
public:
    // Blocks inside blocks deeper than this are left out; drawing programs nest a few.
    static constexpr int kMaxDepth = 32;
    // Entities that references may draw in one file, by default.
    static constexpr int64_t kDefaultBudget = 4'000'000;

    explicit DxfBlockExpander(DxfBuilder3D& target, int64_t budget = kDefaultBudget);
    ~DxfBlockExpander();
    DxfBlockExpander(const DxfBlockExpander&) = delete;
    DxfBlockExpander& operator=(const DxfBlockExpander&) = delete;

    // Draws the references whose block was defined only after them. Call once the reader has
    // finished, while it still exists (the layer records are its own).
    void finish();

    // References that could not be drawn, by reason ("INSERT (block not found)", ...), with
    // their counts, in the order first met.
    const std::vector<std::pair<std::string, int64_t>>& leftOut() const { return m_leftOut; }

    double askUnits() override;
    void addLayer(DxfLayerRecord& record) override;
    void beginBlock(const std::string& name) override;
    void setBlockBasePoint(const DxfVec3& basePoint) override;
    void addLine(const DxfVec3& p1, const DxfVec3& p2, const DxfLayerRecord& layer) override;
    void addArc(const DxfTransform& t, const DxfVec2& centre, double radius, double a0, double a1,
        const DxfLayerRecord& layer) override;
    void addCircle(const DxfTransform& t, const DxfVec2& centre, double radius, const DxfLayerRecord& layer) override;
    void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override;
    void addLwPolylineLine(void* handle, const DxfVec2& p1, const DxfVec2& p2) override;
    void addLwPolylineArc(void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle,
        double sweep) override;
    void endLwPolyline(void* handle) override;
    void* beginPolyline(const DxfTransform& t, const DxfLayerRecord& layer) override;
    void addPolylineLine(void* handle, const DxfVec3& p1, const DxfVec3& p2) override;
    void addPolylineArc(void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle,
        double sweep) override;
    void endPolyline(void* handle) override;
    void addInsert(const std::string& blockName, const DxfVec3& insertionPoint, const DxfVec3& scale, double rotation,
        const DxfTransform& t, const DxfLayerRecord& layer) override;

private:
    void expand(int32_t block, const DxfTransform& placement, const DxfLayerRecord& layer);

    struct Impl;
    std::unique_ptr<Impl> d;
    std::vector<std::pair<std::string, int64_t>> m_leftOut;
};

} // namespace Tqn
