#pragma once
// The projection a measurement's layers are drawn in: a kind (one plane for all layers, a plane
// per layer, or none) and a plane mode, what a measuring module offers of them, and the stored
// setting that remembers the last choice.

#include <cstdint>

#include "measuring/PlaneModeButtons.h"

namespace FieldMeasuring {

// The item data of the projection combo boxes.
enum class ProjectionKind : int32_t { SinglePlane = 0, MultiplePlanes = 1, ThreeD = 2 };

inline constexpr char kProjectionModeKey[] = "ProjectionMode";

// What the projection group offers: the single-plane and multiple-plane modes and the 3D kind.
struct ProjectionOptions {
    PlaneModeButtonMap single;
    PlaneModeButtonMap multiple;
    PlaneModeButton threeD;
};

struct ProjectionChoice {
    ProjectionKind kind = ProjectionKind::SinglePlane;
    TqnSD::PlaneMode mode = kNoPlaneMode;

    bool operator==(const ProjectionChoice&) const = default;
};

// Flag clear is multiple planes; flag set with no plane (mode 6) is 3D; else single plane.
ProjectionKind projectionKindOf(bool singlePlane, TqnSD::PlaneMode mode);
// Only multiple planes clears the single-plane flag.
bool singlePlaneOf(ProjectionKind kind);

// The stored setting read back: negative is nothing chosen (single plane, no mode); 0 to 6 the
// single-plane form (6 is the kind 3D); 7 and more multiple planes with the value mod 7.
ProjectionChoice decodeProjectionMode(int32_t stored);
// The mode, plus 7 for multiple planes.
int32_t encodeProjectionMode(ProjectionKind kind, TqnSD::PlaneMode mode);

} // namespace FieldMeasuring
