/*
 * Leaves every type here incomplete: enough for pointers, references and function declarations,
 * while by-value members, base classes, sizeof and delete need the defining header.
 */
#pragma once
// Forward declarations of the base library's types, for headers that only name them.

namespace Ulv {

// Persistence
class MainPersistable;
class Persistable;
class PersistentBaseType;
class PersistentReader;
class PersistentTypeDef;
class PersistentWriter;
class OwnedText;
// The class or struct keyword should match the definition, since MSVC encodes it in mangled names.
struct FieldAudit;
struct LoadError;
// A default template argument may appear in only one declaration, here or at the definition.
template <class T> class FieldTable;
template <class T> class Owned;
template <class E> class OwnedArray;
template <class T> class OwnedObjectArray;
template <class T> class PArray;
template <class T> struct LoadResult;

// Streams
class ByteArrayReader;
class ByteArrayWriter;
class CompressedReader;
class CompressedWriter;
class DataReader;
class DataWriter;
class ProgressReporter;
class Reader;
class StdioReader;
class StdioWriter;
class Writer;

// Geometry
class Contour;
class Elem;
class Elem_Arc;
class Elem_Circle;
class Elem_Line;
class ElemIndex;
class LsAprxCnt;
class MsrCont;
class MsrContLst;
class PTrf2;
class PTrf3;
class PVec2;
class PVec3;
class Rect_Ax;
class Trf2;
class Trf3;
class Vec2;
class Vec3;
struct ContourPoint;
struct ElemIsect;

// Linear algebra
class Matrix;
class NonLinLsSolver;

} // namespace Ulv

namespace Tqn {

struct Failure;
template <class T> class Result;

// Distinct from the Ulv classes of the same names, so code opening both namespaces must qualify
// them.
class ByteArrayReader;
class ByteArrayWriter;
class FileHandle;
class Value;
class ValueFormatter;
class XmlArchive;

} // namespace Tqn

namespace TqnSD {

class StrokeFont;
struct DimGlyph;

} // namespace TqnSD
