#pragma once
// Forward declarations of the nesting document's types.

#include <functional>
#include <memory>

class QImage;

namespace Tqn {
class SlabContour;
struct PatternContour;
struct Slab;
struct SlabStatus;
struct NestingCut;
struct NestingSolidInfo;
class NestingItemShape;
class NestingCuttingArea;
struct NestingInputFile;
struct NestingDesign;
struct NestingItem;
struct NestingSlab;
class Nesting;
struct CuttingOperation;

using CuttingOperationPtr = std::shared_ptr<const CuttingOperation>;
// The picture of a slab while a slab is read (a null image for none); the slab database
// supplies one, the tests their own.
using SlabImageProvider = std::function<QImage(const Slab&)>;
} // namespace Tqn
