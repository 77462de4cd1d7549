#pragma once
// The annotations of a sketch: texts and the four dimension kinds, one variant each.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "sketch/Dimension.h"

namespace Tqn {

struct SketchText {
    Point2D position;
    Point2D size;
    int32_t alignment = 0; // Qt alignment flags
    std::string text;
    std::string annotation;

    bool operator==(const SketchText& other) const
    {
        return exactlyEqual(position, other.position) && exactlyEqual(size, other.size) && alignment == other.alignment
            && text == other.text && annotation == other.annotation;
    }
};

class SketchFeature {
public:
    // Index order of the kinds, as stored.
    enum Kind : int32_t { Angle = 0, ArcLength = 1, Dimension = 2, Radius = 3, Text = 4 };
    using Body = std::variant<AngleDimension, ArcLengthDimension, LinearDimension, RadiusDimension, SketchText>;

    SketchFeature()
        : m_body(SketchText {})
    {
    }
    explicit SketchFeature(Body body)
        : m_body(std::move(body))
    {
    }

    Kind kind() const { return static_cast<Kind>(m_body.index()); }
    const Body& body() const { return m_body; }
    Body& body() { return m_body; }
    template <class T> const T* as() const { return std::get_if<T>(&m_body); }
    const SketchText* textData() const { return as<SketchText>(); }

    SketchFeature transformed(const Transformation2D& t) const;

private:
    Body m_body;
};

using SketchFeaturePtr = std::shared_ptr<SketchFeature>;

// A dimension whose measured corner moved from one place to another, following it: every point
// of it at `from` (within the point tolerance) goes to `to`, an aligned linear dimension turns
// with its points, and the label keeps its place beside them. None when no point of it lies at
// `from` (texts and the arc kinds measure no corner).
std::optional<SketchFeature> featureWithCornerMoved(const SketchFeature& feature, Point2D from, Point2D to);

const char* featureTypeName(SketchFeature::Kind kind);

void xmlWriteSketchText(XmlDocument& doc, XmlNode* node, const SketchText& text);
SketchText xmlReadSketchText(const XmlNode* node);
// The feature element's "type" (and "version" for angles and radii), then its body.
void xmlWriteFeature(XmlDocument& doc, XmlNode* node, const SketchFeature& feature);
SketchFeature xmlReadFeature(const XmlNode* node);

} // namespace Tqn
