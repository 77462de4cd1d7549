#pragma once
// One drawn contour of a sketch: a chain of lines and arcs shared between copies until
// one of them changes it, one constant display record per curve, a name and a lazily
// cached bounding box that several threads may ask a constant contour for.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Profile.h"
#include "sketch/Transformation.h"

namespace Tqn {

using ProfilePtr = std::shared_ptr<const Profile>;

class SketchContour {
public:
    struct DisplayInfo {
        uint32_t color = 0xFF000000u;
        int32_t lineWidth = 1;
        std::vector<double> dashPattern;
        ProfilePtr profile;
    };
    using DisplayInfoPtr = std::shared_ptr<const DisplayInfo>;
    // Whether curve i takes part in an operation.
    using CurvePredicate = std::function<bool(int32_t)>;

    SketchContour();
    SketchContour(std::string name, const CompositeCurve2D& chain, DisplayInfoPtr info);
    SketchContour(const SketchContour& other);
    SketchContour(SketchContour&& other) noexcept;
    SketchContour& operator=(const SketchContour& other);
    SketchContour& operator=(SketchContour&& other) noexcept;
    ~SketchContour() = default;

    void swap(SketchContour& other) noexcept;

    const CompositeCurve2D& curve() const { return *m_curve; }
    const std::shared_ptr<CompositeCurve2D>& sharedCurve() const { return m_curve; }
    // The chain made private first; the cached box is dropped.
    CompositeCurve2D& mutableCurve();
    size_t size() const { return m_curve->size(); }

    const std::vector<DisplayInfoPtr>& displayInfos() const { return m_displayInfos; }
    std::vector<DisplayInfoPtr>& mutableDisplayInfos() { return m_displayInfos; }
    const DisplayInfoPtr& displayInfo(size_t i) const { return m_displayInfos[i]; }
    // The profile of curve i, or one shared empty pointer.
    const ProfilePtr& profile(size_t i) const;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Appends one curve with its display record (the box becomes not computed).
    void appendCurve(const VariantCurve2D& c, DisplayInfoPtr info);
    void append(const SketchContour& other);
    void appendReversed(const SketchContour& other);
    void clear();
    // Replaces chain and records at once (readers); the box becomes not computed.
    void assign(CompositeCurve2D chain, std::vector<DisplayInfoPtr> infos);

    SketchContour reversed() const;
    SketchContour transformed(const Transformation2D& t) const;
    BoundingBox2D boundingBox() const;
    bool hasValidBox() const { return m_boxState.load(std::memory_order_acquire) == kBoxValid; }
    void invalidateBox();

    // The connected chains of the curves the predicate selects.
    std::vector<SketchContour> filterChains(const CurvePredicate& selected) const;
    // Selected runs of continuing lines and of arcs on one circle merged; nothing when no
    // two curves could be merged.
    std::optional<SketchContour> simplify(const CurvePredicate& selected) const;

private:
    static constexpr uint8_t kBoxNone = 0;
    static constexpr uint8_t kBoxStoring = 1;
    static constexpr uint8_t kBoxValid = 2;

    void copyBoxFrom(const SketchContour& other);
    void unionBoxAfterAppend(const SketchContour& other, bool wasValid);

    std::shared_ptr<CompositeCurve2D> m_curve;
    std::vector<DisplayInfoPtr> m_displayInfos;
    mutable std::atomic<uint8_t> m_boxState { kBoxValid };
    mutable BoundingBox2D m_box;
    std::string m_name;
};

using SketchContourPtr = std::shared_ptr<SketchContour>;

} // namespace Tqn
