/*
 * Builds pattern shapes from curve chains, stores them as XML bytes and works out the transforms
 * that repeat a shape over a rectangle. Encoding writes the curves and the repeat offset but not
 * the bounding box; decoding rebuilds the box through fromChains. patternCopyTransforms relies on
 * that box, so a shape whose curves change needs its box computed anew.
 */
#include "workshop/draw/patterns/Pattern.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/GeometryXml.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <optional>
#include <string>

namespace DrawingModule {

namespace {

const char* const kShapeElement = "shape";
const char* const kCurvesElement = "curves";
const char* const kRepeatOffsetElement = "repeatOffset";

// The fractional part of a quotient with the quotient's sign (integer part toward zero).
double signedFraction(double quotient)
{
    // Truncation keeps the sign: -2.75 gives -0.75, where floor would give 0.25.
    return quotient - std::trunc(quotient);
}

// Steps of the grid along one axis: the start of the first copy and the count (in double,
// so that a tiny offset gives a large number rather than an overflowed int).
struct GridAxis {
    double start = 0.0;
    double count = 0.0;
};

GridAxis gridAxis(double areaMin, double areaMax, double shapeMin, double shapeSize, double offset)
{
    GridAxis axis;
    // Removing the signed fraction ties the start to whole multiples of the offset, so areas with
    // different edges share one grid. With an area from 25 to 55, a shape from 0 to 10 and offset
    // 10, the start is 25 - 0 - 10 - 0.5 * 10 = 10 and the count is ceil((55 + 10 - 10) / 10) = 6.
    axis.start = (areaMin - shapeMin - shapeSize) - signedFraction(areaMin / offset) * offset;
    axis.count = std::ceil((areaMax + shapeSize - axis.start) / offset);
    return axis;
}

} // namespace

bool isRepeatingOffset(Tqn::Point2D offset)
{
    // Both axes must pass, and the sign does not matter: an offset that is zero on one axis does
    // not repeat.
    return std::abs(offset.x) > kPatternRepeatTolerance && std::abs(offset.y) > kPatternRepeatTolerance;
}

PatternShape PatternShape::fromChains(std::vector<Tqn::CompositeCurve2D> chains)
{
    PatternShape shape;
    shape.curves = std::move(chains);
    for (const Tqn::CompositeCurve2D& chain : shape.curves) {
        const Tqn::BoundingBox2D box = chain.boundingBox();
        if (!box.isEmpty())
            shape.boundingBox.extend(box);
    }
    return shape;
}

QByteArray encodePatternShape(const PatternShape& shape)
{
    Tqn::XmlArchive archive;
    Tqn::XmlDocument& doc = archive.document();
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, kShapeElement);
    Tqn::xmlWriteRecordVector48(doc, Tqn::xmlAppendChild(doc, root, kCurvesElement), shape.curves);
    Tqn::XmlNode* offset = Tqn::xmlAppendChild(doc, root, kRepeatOffsetElement);
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, offset, "x"), shape.repeatOffset.x);
    Tqn::xmlWriteDouble(doc, Tqn::xmlAppendChild(doc, offset, "y"), shape.repeatOffset.y);
    return archive.toByteArray();
}

PatternShape decodePatternShape(const QByteArray& bytes) noexcept
{
    std::vector<Tqn::CompositeCurve2D> chains;
    Tqn::Point2D offset;
    try {
        // The reader appends each chain as it completes it, so a failure keeps those before.
        Tqn::XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        // The offset is read after the curves, so damage in the offset keeps the curves, while a
        // failure in the curves leaves the offset at its default.
        const Tqn::XmlNode* root = Tqn::xmlChild(&archive.document(), kShapeElement);
        Tqn::xmlReadElemList5(Tqn::xmlChild(root, kCurvesElement), chains);
        const Tqn::XmlNode* offsetNode = Tqn::xmlChild(root, kRepeatOffsetElement);
        Tqn::xmlCheckVersion(offsetNode);
        offset.x = Tqn::readXmlDouble(Tqn::xmlChild(offsetNode, "x"));
        offset.y = Tqn::readXmlDouble(Tqn::xmlChild(offsetNode, "y"));
    }
    catch (...) {
        // Damaged, foreign or empty bytes: keep what was read.
    }
    // The function is noexcept, so an exception from rebuilding the shape would end the program;
    // an empty shape is returned instead.
    try {
        PatternShape shape = PatternShape::fromChains(std::move(chains));
        shape.repeatOffset = offset;
        return shape;
    }
    catch (...) {
        return {};
    }
}

PatternCopyGrid patternCopyTransforms(
    const PatternShape& shape, const Tqn::Transformation2D& placement, const Tqn::BoundingBox2D& rect)
{
    PatternCopyGrid grid;
    // No area or no shape: nothing to cover.
    if (rect.isEmpty() || shape.boundingBox.isEmpty())
        return grid;
    const QString cannotLayOut
        = QCoreApplication::translate("PatternDatabase", "The pattern cannot be laid out over this area.");
    const std::optional<Tqn::Transformation2D> inverse = placement.tryInverse();
    if (!inverse) {
        grid.refusal = cannotLayOut;
        return grid;
    }
    Tqn::BoundingBox2D area;
    // All four corners are needed because the placement may rotate: a square of side 10 turned by
    // 45 degrees needs an area about 14.1 wide.
    for (const Tqn::Point2D corner : { rect.minimum(), Tqn::Point2D { rect.xmax, rect.ymin }, rect.maximum(),
             Tqn::Point2D { rect.xmin, rect.ymax } })
        area.extend(inverse->apply(corner));
    const Tqn::BoundingBox2D& box = shape.boundingBox;
    const Tqn::Point2D offset = shape.repeatOffset;
    const GridAxis x = gridAxis(area.xmin, area.xmax, box.xmin, box.width(), offset.x);
    const GridAxis y = gridAxis(area.ymin, area.ymax, box.ymin, box.height(), offset.y);
    // An offset of 0 ends here: the division gives infinity or NaN, and the fraction of either is
    // NaN.
    if (!std::isfinite(x.count) || !std::isfinite(y.count) || !std::isfinite(x.start) || !std::isfinite(y.start)) {
        grid.refusal = cannotLayOut;
        return grid;
    }
    // Tested before the product, since two negative counts would multiply to a positive one.
    if (x.count <= 0.0 || y.count <= 0.0)
        return grid;
    if (x.count * y.count > kMaxPatternCopies) {
        grid.refusal
            = QCoreApplication::translate("PatternDatabase", "The area would need more than %1 copies of the pattern.")
                  .arg(static_cast<qlonglong>(kMaxPatternCopies));
        return grid;
    }
    // Both counts are at least 1 and their product is within the limit, so neither the casts nor
    // nx * ny can overflow.
    const auto nx = static_cast<int64_t>(x.count);
    const auto ny = static_cast<int64_t>(y.count);
    grid.transforms.reserve(static_cast<size_t>(nx * ny));
    for (int64_t i = 0; i < nx; ++i) {
        for (int64_t j = 0; j < ny; ++j) {
            const Tqn::Point2D step { x.start + static_cast<double>(i) * offset.x,
                y.start + static_cast<double>(j) * offset.y };
            // The step is in pattern coordinates, like the area, so it goes to the right of the
            // placement.
            grid.transforms.push_back(placement * Tqn::Transformation2D::translation(step));
        }
    }
    return grid;
}

} // namespace DrawingModule
