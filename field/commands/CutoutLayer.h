#pragma once
// A library cutout while the templater positions it: a free-standing measurement layer made of
// the cutout's contours, with the display style (colour, width, edge profile) of each element
// that carries one. The insert-cutout commands paint it over the drawing, move it through the
// layer's transformation and finally insert a copy into the measurement, where the styles become
// countertop profile links and element colours.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QtGui/QPen>

#include "base/geometry/Geometry.h"
#include "measurement/MsrLayer.h"
#include "sketch/Profile.h"
#include "sketch/SketchContour.h"

class QPainter;

namespace TqnSD {
class MsrDataModel;
}

namespace FieldCommands {

// An element's place in the cutout: poly index and element index within the poly's contour.
struct ElementKey {
    int32_t poly = 0;
    int32_t element = 0;
    bool operator==(const ElementKey&) const = default;
};

struct ElementKeyHash {
    size_t operator()(const ElementKey& k) const noexcept
    {
        return std::hash<uint64_t>()(
            static_cast<uint64_t>(static_cast<uint32_t>(k.poly)) << 32 | static_cast<uint32_t>(k.element));
    }
};

// A new poly at the end of layer with the model's current pen and poly settings (the ones the
// model gives polys of its own), holding only a contour.
TqnSD::MsrPoly* addContourPoly(const TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer);

// The element of a straight curve, and of an arc (a circle when it closes within 1e-3 or sweeps
// a whole turn), in the curve's plane at height 0.
std::unique_ptr<Ulv::Elem> lineFromCurve(const Tqn::VariantCurve2D& curve);
std::unique_ptr<Ulv::Elem> arcFromCurve(const Tqn::VariantCurve2D& curve);

class CutoutLayer {
public:
    using Styles = std::unordered_map<ElementKey, Tqn::SketchContour::DisplayInfoPtr, ElementKeyHash>;

    // Chords of a circle on screen are capped, so that a deep zoom cannot ask for millions.
    static constexpr int32_t kMaxCircleChords = 1024;

    // The model supplies the current pen and poly settings; the cutout is not added to it.
    CutoutLayer(
        const Tqn::CutoutInfo& item, const std::vector<Tqn::SketchContour>& contours, const TqnSD::MsrDataModel& model);

    TqnSD::MsrLayer& layer() { return m_layer; }
    const TqnSD::MsrLayer& layer() const { return m_layer; }
    const Styles& styles() const { return m_styles; }

    // Paints the cutout with the view's transformation (model to screen) through the inverse of
    // the layer's transformation; the painter's pen is restored.
    void paint(QPainter* painter, Ulv::Trf3 view) const;
    // The style's colour and width on the painter's pen, or the pen in black for an element
    // without a style.
    QPen elementPen(const ElementKey& key, const QPen& current) const;

    // Inserts a copy at the layer index and links its profiled edges to the model's countertop
    // profiles (made once per library profile). The caller holds the undo step.
    void insertInto(TqnSD::MsrDataModel& model, int32_t index) const;

    // The box of the polys whose first element carries a profile, under the transformation;
    // not valid when none counts.
    Ulv::Rect_Ax profiledBounds(const Ulv::Trf2& transformation) const;
    // The box of every contour under the transformation; not valid for an empty cutout.
    Ulv::Rect_Ax bounds(const Ulv::Trf2& transformation) const;

    // Chords of a full circle of that radius in pixels that keep within half a pixel of it:
    // 0 for a circle drawn as a point (at most one pixel), else 1 to kMaxCircleChords.
    static int32_t circleChordCount(double radiusPixels);

private:
    TqnSD::MsrLayer m_layer;
    Styles m_styles;
};

} // namespace FieldCommands
