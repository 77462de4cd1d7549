#pragma once
// The model of one run of the slab-creation wizard: the slab under construction, its status
// counts, the encoded picture, the target points and lens correction of the camera setup, and
// the measured contours offered to the pages. Each setter invalidates what was derived from
// what it replaces, and announces every change with stateChanged().

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QTransform>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/creator/SlabSetup.h"

class QImage;

namespace SlabInventoryModule {

// The axis-parallel rectangle of a box as a closed contour starting at its top-left corner
// and running clockwise; a box whose smaller side is 0.001 or less (the empty box too) gives
// the empty contour.
Tqn::SlabContour rectangleContour(const Tqn::BoundingBox2D& box);

// Whether a curve touches the region: crosses its outline, lies in it or holds it. An empty
// region touches nothing.
bool touchesRegion(const Tqn::SlabContour& region, const Tqn::CompositeCurve2D& curve);

// Where a slab's working area came from, besides the index of a measured layer.
namespace WorkingAreaSource {
inline constexpr int32_t kDrawn = -1;
inline constexpr int32_t kOutline = -2;
inline constexpr int32_t kOffsetRectangle = -3;
} // namespace WorkingAreaSource

// What a measured layer was chosen as; the pages keep these bits themselves.
enum class LayerUsage {
    kOutline = 1,
    kTargetPoints = 2,
    kWorkingArea = 4,
    kDefect = 8,
};
Q_DECLARE_FLAGS(LayerUsages, LayerUsage)
Q_DECLARE_OPERATORS_FOR_FLAGS(LayerUsages)

inline constexpr int32_t kDrawnDefect = -1;
inline constexpr int32_t kNoLayer = -1;

class SlabCreator : public QObject {
    Q_OBJECT
public:
    struct MeasuredLayer {
        QString name;
        Tqn::CompositeCurve2D curve;
        LayerUsages usage;
    };
    using LayerMap = std::multimap<QString, Tqn::CompositeCurve2D>;

    SlabCreator();
    ~SlabCreator() override;

    const std::vector<MeasuredLayer>& layers() const { return m_layers; }
    const Tqn::Slab& slab() const { return m_slab; }
    const Tqn::SlabStatus& status() const { return m_status; }
    const QByteArray& imageData() const { return m_imageData; }
    const std::vector<Tqn::Point2D>& targetPoints() const { return m_targetPoints; }
    const std::optional<LensCorrection>& lensCorrection() const { return m_lensCorrection; }
    const std::vector<int32_t>& defectSources() const { return m_defectSources; }
    int32_t workingAreaSource() const { return m_workingAreaSource; }
    int32_t referencePointsLayer() const { return m_referencePointsLayer; }

    // A slab made by its dimensions: its working area starts as the offset rectangle over the
    // whole outline (offset 0) whenever the outline or the picture resets it, so that the
    // typed size is the slab's size unless the user draws another. No signal.
    void setOutlineStartsWorkingArea(bool on) { m_outlineStartsWorkingArea = on; }

    // The pages' own bookkeeping of which layer they use: no signal. An index outside the
    // layers is ignored.
    void setLayerUsage(size_t index, LayerUsages bits, bool on);
    void clearLayerUsage(LayerUsages bits);

    // One layer per entry in map order, all usage cleared; then the outline is cleared and,
    // when target points were set, they are cleared too (one or two signals).
    void setMeasuredLayers(LayerMap layers);
    void setSlabContour(Tqn::CompositeCurve2D curve);
    void setWorkingArea(Tqn::CompositeCurve2D curve, int32_t source);
    void addDefect(Tqn::CompositeCurve2D curve, int32_t source);
    // An index outside the defects changes nothing (the signal still comes).
    void removeDefect(int index);
    // Whether a defect of this curve lies on the slab: on its outline's stone, or without an
    // outline (a slab of a camera set-up or of a picture) on its picture, else on its working
    // area. A slab of none of them yet takes every defect.
    bool liesOnSlab(const Tqn::CompositeCurve2D& curve) const;
    // The picture may be null; the transformation maps picture pixels to slab millimetres.
    void setImage(std::shared_ptr<const QImage> picture, QByteArray encoded, const QTransform& transformation,
        const Tqn::BoundingBox2D& bounds, bool repeating);
    void setImageCrop(const Tqn::BoundingBox2D& bounds);
    // Always clears the picture, even for the same points.
    void setTargetPoints(std::vector<Tqn::Point2D> points, std::optional<LensCorrection> lens);
    void setReferencePoints(std::vector<Tqn::Point2D> points, int32_t layer);
    void setInfo(std::string name, const Tqn::LibraryId& materialId, std::vector<Tqn::Property> properties);
    void setStatus(const Tqn::SlabStatus& status);

    // The bytes of the picture's file; without them, the picture as JPG of quality 95 (made
    // once and kept); empty without a picture. No signal.
    QByteArray encodeImage();

    // What the wizard judges its steps by.
    bool hasOutline() const { return !m_slab.contour.curve().isEmpty(); }
    bool hasTargetPoints() const { return !m_targetPoints.empty(); }
    bool hasImage() const;
    bool hasWorkingArea() const { return !m_slab.workingArea.curve().isEmpty(); }
    bool hasDefects() const { return !m_slab.defects.empty(); }
    bool hasReferencePoints() const { return !m_slab.referencePoints.empty(); }
    bool hasInfo() const { return !m_slab.name.empty() && !m_slab.properties.empty(); }
    bool hasLayers() const { return !m_layers.empty(); }

signals:
    void stateChanged();

private:
    // What depends on the outline and the picture: working area, defects, reference points
    // and the layers' working-area and defect marks.
    void resetOutlineDependants();

    std::vector<MeasuredLayer> m_layers;
    Tqn::Slab m_slab;
    Tqn::SlabStatus m_status;
    QByteArray m_imageData;
    std::vector<Tqn::Point2D> m_targetPoints;
    std::optional<LensCorrection> m_lensCorrection;
    std::vector<int32_t> m_defectSources;
    int32_t m_workingAreaSource = WorkingAreaSource::kDrawn;
    int32_t m_referencePointsLayer = kNoLayer;
    bool m_outlineStartsWorkingArea = false;
};

} // namespace SlabInventoryModule
