/*
 * Lets headers name these types by pointer or reference without including their definitions. Code
 * that creates one or uses its members needs the full header, and struct or class should match the
 * definition.
 */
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
struct MsrDxfExportOptions;
struct SketchDxfExportOptions;
struct SketchExportEnvironment;
class AsciiReader;
class DxfBuilder3D;
class DxfOutput;
class DxfReadError;
class DxfReader3D;
class DxfWriter3D;
class DxfImporter;
class ModelExporter;
class SketchDxf3dWriter;
class SketchExporter;
class IntermacDxfWriter;
class MsrDxfExport;

} // namespace Tqn

namespace camdxf {

class AbstractProperty;
class Configuration;

} // namespace camdxf
