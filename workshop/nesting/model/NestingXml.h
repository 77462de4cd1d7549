#pragma once
// The XML form of a nesting and its records, as the nesting file stores them inside its
// "nesting" element. Sketch display records and profiles are written once into pools and
// cutting operations once into a list, in order of first use; items refer to them, and to
// their input files in the designs' file list, by index.
//
// Readers throw XmlReadError naming the node that broke; readNestingElement answers the same
// as a failure. A read refuses what would break the document's invariants: an index outside
// its list (file, slab, overlap member), an overlap set that lists its own item, repeats a
// member or is not matched by its member's set, per-item lists of another length than the
// items, and transformations that cannot be inverted.

#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/SketchXml.h"
#include "workshop/nesting/model/Nesting.h"

namespace Tqn {

// The nesting element's versions: the lowest reader it needs, the writer's, and the
// highest minVersion this reader takes; items carry their own.
inline constexpr int32_t kNestingMinVersion = 4;
inline constexpr int32_t kNestingVersion = 6;
inline constexpr int32_t kNestingItemVersion = 4;

// minVersion and version of the nesting element, in this order.
void writeNestingVersion(XmlDocument& doc, XmlNode* element);
// The content: items, slabs, designs, overlappedItems, overlappedSlabs, nextSplitId,
// displayInfo, profiles, cuttingOperations. An item whose file no design lists is written
// with a design made for that file, so that every written nesting keeps the invariant.
void writeNesting(XmlDocument& doc, XmlNode* element, const Nesting& nesting);
// Reads a nesting element of versions 4 to 6 with items of every version: older items name
// their file by project and measurement, are placed by an angle and a translation and are
// cut by a mill of half their offset; files they bring that no design holds get a design
// each. operations, when given, receives the file's cutting operations in list order,
// followed by those made for older items. Many items of the current versions are read on
// several threads; the nesting and the failure are those of reading them in order.
Nesting readNesting(
    const XmlNode* element, const SlabImageProvider& images, std::vector<CuttingOperationPtr>* operations = nullptr);
Result<Nesting> readNestingElement(
    const XmlNode* element, const SlabImageProvider& images, std::vector<CuttingOperationPtr>* operations = nullptr);

// The operation an older item's offset stands for: the first of the list with its tool (a
// mill of half the offset, none for an offset of 0.002 or less), else a new one appended.
CuttingOperationPtr operationForOldOffset(double offset, std::vector<CuttingOperationPtr>& operations);

// The records' own forms, for the readers and writers above and for their tests.
void writeCuttingArea(
    XmlDocument& doc, XmlNode* node, const NestingCuttingArea& area, std::vector<CuttingOperationPtr>& operations);
NestingCuttingArea readCuttingArea(
    const XmlNode* node, const std::vector<CuttingOperationPtr>& operations, double thickness);
void writeSolidInfo(XmlDocument& doc, XmlNode* node, const NestingSolidInfo& solid);
NestingSolidInfo readSolidInfo(const XmlNode* node);
void writeNestingSlab(XmlDocument& doc, XmlNode* node, const NestingSlab& slab);
NestingSlab readNestingSlab(const XmlNode* node, const SlabImageProvider& images);
void writeDesign(XmlDocument& doc, XmlNode* node, const NestingDesign& design);
NestingDesign readDesign(const XmlNode* node);
void writeInputFile(XmlDocument& doc, XmlNode* node, const NestingInputFile& file);
NestingInputFile readInputFile(const XmlNode* node);

} // namespace Tqn
