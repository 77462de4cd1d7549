#pragma once
// The records of a stairs measurement: what a layer is by its name, one entry of the step
// table and the fitting line along which the goings are measured. Lengths in millimetres.

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace TqnSD {
class MsrLayer;
}

namespace FieldModes {

enum class StairsLayerKind : int32_t { Floor = 0, Side = 1, StepFront = 2, StepTop = 3, Riser = 4, Tread = 5 };

// The index of a side element.
inline constexpr int64_t kSideA = 0;
inline constexpr int64_t kSideB = 1;
inline constexpr int64_t kWalkline = 2;
// Step numbers in names run from 1 to this; larger numbers name no stairs layer, so that a
// name read from a file never sizes a step table beyond what a staircase can hold.
inline constexpr int64_t kMaxStairsStepNumber = 999;

struct StairsLayerId {
    StairsLayerKind kind = StairsLayerKind::Floor;
    // -1: the layer is no stairs element.
    int64_t index = -1;

    bool isElement() const { return index >= 0; }
    bool operator==(const StairsLayerId&) const = default;
};

inline constexpr uint32_t kRiserLayerColor = 0xFF00C000u;
inline constexpr uint32_t kTreadEvenLayerColor = 0xFFC00000u;
inline constexpr uint32_t kTreadOddLayerColor = 0xFF000080u;
inline constexpr uint32_t kSideALayerColor = 0xFFC00000u;
inline constexpr uint32_t kSideBLayerColor = 0xFF0000C0u;
inline constexpr uint32_t kWalklineLayerColor = 0xFF00C000u;

struct StairsStep {
    // The level of the step top; -9999 while the top is not measured.
    double height = -9999.0;
    double rise = 0.0;
    double treadThickness = 0.0;
    double treadMargin = 0.0;
    double going = 0.0;
    double riserThickness = 0.0;
    double riserMargin = 0.0;
    // The step's layers in the measurement (not owned; null while absent).
    TqnSD::MsrLayer* frontLayer = nullptr;
    TqnSD::MsrLayer* topLayer = nullptr;
    TqnSD::MsrLayer* riserLayer = nullptr;
    TqnSD::MsrLayer* treadLayer = nullptr;
};

// The walk line joined into one contour, with the station of each step front along it. For a
// line drawn from the top down the stations are mirrored so that they grow from step 1.
class StairsFittingLine {
public:
    StairsFittingLine() = default;
    StairsFittingLine(const StairsFittingLine&) = delete;
    StairsFittingLine& operator=(const StairsFittingLine&) = delete;

    Ulv::Contour contour;
    // Start station of each element (summed lengths before it) to its entry in elements().
    std::map<double, int32_t> elementStations;
    std::vector<double> stepStations;
    bool reversed = false;
    double mirrorSum = 0.0;

    // Fills elementStations from the contour.
    void indexElements();
    // The point of the line at a station (mirrored first for a reversed line); before the first
    // element and beyond the last the end elements are extended.
    Ulv::Vec2 pointAt(double station) const;
    // The elements in order with their start stations.
    const std::vector<std::pair<double, const Ulv::Elem*>>& elements() const { return m_elements; }

private:
    std::vector<std::pair<double, const Ulv::Elem*>> m_elements;
};

} // namespace FieldModes
