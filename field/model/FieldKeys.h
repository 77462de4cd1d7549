#pragma once

// Every settings key and group name of the field program, spelled once. Each part of the
// program adds its keys in a block of its own when it lands.

namespace Field::Keys {

// The drawing view's display flags and pen width; the preview image reads three of them.
inline constexpr const char* kDisplayCompensatedContour = "DisplayCompensatedContour";
inline constexpr const char* kDisplayElemPoints = "DisplayElemPoints";
inline constexpr const char* kDisplayOpenElems = "DisplayOpenElems";
inline constexpr const char* kDisplayRawData = "DisplayRawData";
inline constexpr const char* kDisplayZLines = "DisplayZLines";
inline constexpr const char* kDisplayDimensions = "DisplayDimensions";
inline constexpr const char* kDisplayOrigin = "DisplayOrigin";
inline constexpr const char* kDisplayMchOrigin = "DisplayMchOrigin";
inline constexpr const char* kDisplayZeroPlane = "DisplayZeroPlane";
inline constexpr const char* kDisplayCtProfiles = "DisplayCtProfiles";
inline constexpr const char* kDisplaySelection = "DisplaySelection";
inline constexpr const char* kDisplaySelRawPointSeq = "DisplaySelRawPointSeq";
inline constexpr const char* kDisplayIdentifyFirstContour = "DisplayIdentifyFirstContour";
inline constexpr const char* kLineThickness = "LineThickness";

} // namespace Field::Keys
