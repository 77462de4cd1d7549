#pragma once

// Reference methods: how the points measured in a new set-up of the arm are
// related to a fixed reference frame (z up). The operator re-measures the
// method's reference points; the method computes the transformation from the
// new set-up's coordinates into the reference frame and a deviation that
// tells how well the points agree.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Transformation.h"

namespace TqnSD {

struct MsrReferenceResult {
    double deviation = 0.0;
    Tqn::Transformation3D transformation;
    // Entry i of both lists belong together; the measured ones are already moved.
    std::vector<Tqn::Point3D> measuredPoints;
    std::vector<Tqn::Point3D> referencePoints;
};

class MsrReferenceMethod {
public:
    virtual ~MsrReferenceMethod() = default;
    virtual std::unique_ptr<MsrReferenceMethod> clone() const = 0;
    // Measured point i is the re-measurement of reference point i. The
    // vertical direction is the measured direction of the reference +z; only
    // the inclinometer method uses it.
    virtual std::optional<MsrReferenceResult> compute(
        std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const = 0;
    virtual uint32_t referencePointCount() const = 0;
    virtual std::vector<Tqn::Point3D> referencePoints() const = 0;

protected:
    MsrReferenceMethod() = default;
    MsrReferenceMethod(const MsrReferenceMethod&) = default;
    MsrReferenceMethod& operator=(const MsrReferenceMethod&) = default;
};

// No reference: never a result.
class MsrDummyReferenceMethod final : public MsrReferenceMethod {
public:
    std::unique_ptr<MsrReferenceMethod> clone() const override;
    std::optional<MsrReferenceResult> compute(
        std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const override;
    uint32_t referencePointCount() const override { return 0; }
    std::vector<Tqn::Point3D> referencePoints() const override { return {}; }
};

// Least-squares rigid fit of all points.
class MsrRefBestFit final : public MsrReferenceMethod {
public:
    explicit MsrRefBestFit(std::vector<Tqn::Point3D> referencePoints);
    std::unique_ptr<MsrReferenceMethod> clone() const override;
    std::optional<MsrReferenceResult> compute(
        std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const override;
    uint32_t referencePointCount() const override { return static_cast<uint32_t>(m_points.size()); }
    std::vector<Tqn::Point3D> referencePoints() const override { return m_points; }

private:
    std::vector<Tqn::Point3D> m_points;
};

// Two points plus the measured vertical direction.
class MsrRefInclino final : public MsrReferenceMethod {
public:
    MsrRefInclino(const Tqn::Point3D& first, const Tqn::Point3D& second);
    std::unique_ptr<MsrReferenceMethod> clone() const override;
    std::optional<MsrReferenceResult> compute(
        std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const override;
    uint32_t referencePointCount() const override { return 2; }
    std::vector<Tqn::Point3D> referencePoints() const override { return { m_first, m_second }; }

private:
    Tqn::Point3D m_first;
    Tqn::Point3D m_second;
};

// Three points aligned step by step: first point, plane, heights of the
// other two, direction of their line.
class MsrRefConnect321 final : public MsrReferenceMethod {
public:
    explicit MsrRefConnect321(std::vector<Tqn::Point3D> referencePoints);
    std::unique_ptr<MsrReferenceMethod> clone() const override;
    std::optional<MsrReferenceResult> compute(
        std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const override;
    uint32_t referencePointCount() const override { return static_cast<uint32_t>(m_points.size()); }
    std::vector<Tqn::Point3D> referencePoints() const override { return m_points; }

private:
    std::vector<Tqn::Point3D> m_points;
};

// The inclinometer's completion of a list whose first two points are a and b:
// appends a + |b - a| v and a point off the line a-b at right angles to v.
void appendFourPointConstruction(std::vector<Tqn::Point3D>& points, const Tqn::Point3D& v);

} // namespace TqnSD
