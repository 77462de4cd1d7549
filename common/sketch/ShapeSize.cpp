/*
 * Works out the bounding box of a shape stored as bytes and formats its width and height as text.
 * The form picks the reader, and then each curve is checked and added to one box. No box means
 * that the bytes or their numbers are unusable, while an empty box means a readable shape without
 * curves. The text function shows both as an empty string.
 */
#include "sketch/ShapeSize.h"

#include "base/text/ValueFormatter.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <vector>

namespace Tqn {

namespace {

// All five numbers are tested for lines and arcs alike, so a line with a sweep that is not finite
// is refused too.
bool isFiniteCurve(const VariantCurve2D& c)
{
    return std::isfinite(c.start.x) && std::isfinite(c.start.y) && std::isfinite(c.second.x)
        && std::isfinite(c.second.y) && std::isfinite(c.sweep);
}

// Extends the box by every curve of the chain; false at the first curve that is not finite.
bool extendByChain(BoundingBox2D& box, const CompositeCurve2D& chain)
{
    // On false the box may already hold earlier curves, so the caller must discard it.
    for (const VariantCurve2D& c : chain.curves()) {
        if (!isFiniteCurve(c))
            return false;
        box.extend(c.boundingBox());
    }
    return true;
}

} // namespace

std::optional<BoundingBox2D> shapeBytesBox(ShapeBytesForm form, const QByteArray& bytes)
{
    // Stays empty if no curve is added. Empty bytes read as an empty list and so end with this
    // box, not with none.
    BoundingBox2D box;
    if (form == ShapeBytesForm::Curves) {
        std::vector<CompositeCurve2D> chains;
        if (!readCurves(bytes, chains))
            return std::nullopt;
        for (const CompositeCurve2D& chain : chains) {
            if (!extendByChain(box, chain))
                return std::nullopt;
        }
    }
    else {
        std::vector<SketchContour> contours;
        if (!readContours(bytes, contours))
            return std::nullopt;
        for (const SketchContour& contour : contours) {
            if (!extendByChain(box, contour.curve()))
                return std::nullopt;
        }
    }
    // Finite points far apart (1e308 and -1e308) still span no finite width.
    if (!box.isEmpty() && (!std::isfinite(box.width()) || !std::isfinite(box.height())))
        return std::nullopt;
    return box;
}

QString shapeSizeText(const std::optional<BoundingBox2D>& box, const ValueFormatter& formatter)
{
    if (!box || box->isEmpty())
        return {};
    namespace PT = PropertyType;
    // Both texts go into one arg call, so Qt replaces the two places in a single pass and a
    // percent sign in the width text cannot be taken for a place. The flag differs between the
    // calls so that only the height carries the unit: "600" and "500 mm" give "600 x 500 mm".
    return QCoreApplication::translate("Tqn::ShapeSize", "%1 x %2", "width x height of a shape")
        .arg(formatValueText(PT::Length, Value::fromDecimal(box->width()), false, formatter),
            formatValueText(PT::Length, Value::fromDecimal(box->height()), true, formatter));
}

} // namespace Tqn
