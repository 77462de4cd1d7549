#pragma once
// The stored form of a drawing document (".tqnsketch"): a persistence stream whose main
// object holds the measurement models as persistent objects and everything else as one
// XML document in archive form. Older files, whose whole content is such an archive
// holding a sketch list, are read too.
//
// XML ("%.17lg" doubles, flags "1"/"0", lists with "size" and one "elem" per entry):
//   "data"
//     "drawings"      elem (minVersion 0, version 2): "sketch", "measurementIndex", "name",
//                     "worldToPlane" (m00 .. m23), "planeOffset", "thickness"
//     "productionPieces"               the sketch-list XML with its own tables
//     "productionPieceToDrawingIndex"  integers
//     "customItems"   elem: "libraryId", "itemId", "name", "properties", "quantity"
//     "isDrawingShownIn3DView"         flags
//     "displayInfo", "profiles"        the tables the drawings' sketches refer to
//     "measurements"  elem (minVersion 2, version 2): "modelIndex", "name", "modelToWorld"
//   "properties"      the document's file properties
// Measurement elements below version 2 stored the opposite direction of modelToWorld.

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "measurement/MsrDataDef.h"
#include "sketch/Property.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

// The type set of drawing documents: the measurement set and the document's main class.
class DataDef : public TqnSD::MsrDataDef {
public:
    DataDef();
};

inline constexpr const char* kDrawingDocumentSuffix = ".tqnsketch";
// Files larger than this are refused before anything is read.
inline constexpr int64_t kMaxDrawingFileBytes = int64_t(1024) * 1024 * 1024;

// Empty when writing failed; never throws.
QByteArray writeDrawingDocument(const DrawingData& document, const std::vector<Tqn::Property>& properties);

// Reads into fresh objects and hands them over only on success: a failed read leaves
// document and properties as they were. Either may be null (not wanted). Never throws. The
// failure is the reader's text, naming the node or byte offset; a damaged stream keeps its
// offset.
Tqn::Result<void> readDrawingDocument(
    const QByteArray& bytes, DrawingData* document, std::vector<Tqn::Property>* properties);

// The stream of a document from its archived XML and its models (the writer's last step),
// and the parts of a stream without reading the XML; nothing when the bytes are no
// drawing document of the current form (the failure is the persistence reader's).
QByteArray packDrawingDocument(const std::string& archive, const std::vector<const TqnSD::MsrDataModel*>& models);
struct PackedDrawingDocument {
    std::string archive;
    std::vector<std::shared_ptr<TqnSD::MsrDataModel>> models;
};
Tqn::Result<PackedDrawingDocument> unpackDrawingDocument(const QByteArray& bytes);

// 250 x 250 pixels: the production pieces in use, else the laid-out drawings, fitted
// with a margin of 5 pixels on white.
QImage renderDrawingThumbnail(const DrawingData& document);

// Small writers other modules' XML forms use.
void xmlWriteTextChild(Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const char* name, const std::string& text);
void xmlWritePropertyListChild(
    Tqn::XmlDocument& doc, Tqn::XmlNode* parent, const char* name, const std::vector<Tqn::Property>& properties);

} // namespace DrawingModule
