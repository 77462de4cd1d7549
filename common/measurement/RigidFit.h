#pragma once

// Rotation and translation that carry one list of 3D points onto another list
// of the same length, point by point, found with the simplex minimiser.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry/Geometry.h"

namespace TqnSD {

// Parameters (p0, p1, p2) offsets in millimetres and (p3, p4, p5) angles in
// radians: rotation Rz(p5) * Ry(p4) * Rx(p3), translation (-p0, -p1, -p2).
Ulv::Trf3 rotationTranslationToTransform(const std::vector<double>& p);

struct RigidFitReport {
    // Square root of the summed squared point distances after the fit.
    double residual = 0.0;
    int32_t iterations = 0;
    // False when the minimiser stopped at its iteration limit; the transform
    // is then its best vertex, not a converged fit.
    bool converged = false;
};

// Fails (transform untouched) with fewer than three source points, lists of
// different length, coordinates that are not finite, or a source or target
// set without three points that span a triangle.
std::optional<RigidFitReport> fitRigidTransformReport(
    const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target, Ulv::Trf3& transform);

// The residual of fitRigidTransformReport.
std::optional<double> fitRigidTransform(
    const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target, Ulv::Trf3& transform);

} // namespace TqnSD
