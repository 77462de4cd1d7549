#pragma once
// Forward declarations of the format library's types.

namespace Tqn {

struct DxfVec2;
struct DxfVec3;
struct DxfTransform;
struct DxfChainCurve;
struct DxfCurveWriter;
struct DxfLayerRecord;
struct DxfReadWarning;
struct DxfWriterLayer;
class AsciiReader;
class DxfBuilder3D;
class DxfOutput;
class DxfReadError;
class DxfReader3D;
class DxfWriter3D;

}  // namespace Tqn
