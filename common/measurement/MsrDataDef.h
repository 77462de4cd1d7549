#pragma once

// The type sets of the measurement model's streams. Every load and store builds
// a new set object and hands it to one reader or writer.
//
// MsrBaseDataDef registers the calibration classes (pen, pen list, calibration
// and the persisted vectors and transforms); alone it reads and writes
// calibration streams. MsrDataDef adds the measurement classes; measurement
// files, attribute-definition files and projects use it, and the drawing and
// door-project sets are built on it.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/persistence/Persistable.h"

namespace TqnSD {

class MsrBaseDataDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t FirstId = 0x232F4A3Cu;
    static constexpr uint32_t SecondId = 0x332D4AC5u;

    explicit MsrBaseDataDef(uint32_t firstId = FirstId, uint32_t secondId = SecondId);

    // Registers the calibration classes into any set, in their fixed order.
    static void registerTypes(Ulv::PersistentTypeDef& set);
};

// The set of calibration streams: the calibration classes only.
class MsrCalibDataDef : public MsrBaseDataDef {
public:
    MsrCalibDataDef() = default;
};

class MsrDataDef : public MsrBaseDataDef {
public:
    explicit MsrDataDef(uint32_t firstId = FirstId, uint32_t secondId = SecondId);

    // Registers the measurement classes (after the calibration classes) into any set.
    static void registerTypes(Ulv::PersistentTypeDef& set);
    // The same without the classes registered under the omitted names (for
    // sets that must lack a class; the leap and tube-check classes are left
    // out together, named by "dravik.tracelon8.MsrLeapDef" and
    // "dravik.tracelon8.MsrTubeCheckData").
    static void registerTypesExcept(Ulv::PersistentTypeDef& set, std::initializer_list<std::string_view> omitted);
};

} // namespace TqnSD
