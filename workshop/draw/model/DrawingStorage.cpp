/*
 * Stores a drawing document as XML text packed in one binary stream with the measurement models it
 * refers to, and reads it back. On writing, writeData builds the XML and collects the models, and
 * packDrawingDocument puts both into a PersistableDrawingData. The XML refers to models by their
 * position in that list, so the order must be the same in both. On reading, bytes that cannot be
 * unpacked are tried as XML of an older form. Results are gathered in local objects and handed to
 * the caller only after the whole read has succeeded.
 */
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/PersistableDrawingData.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrDataModel.h"
#include "sketch/GeometryXml.h"
#include "sketch/Profile.h"
#include "sketch/SketchXml.h"

namespace DrawingModule {

// The fields are read first, because the post-processing works on what they leave in m_read and
// m_archive.
PersistableDrawingData::PersistableDrawingData(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

PersistableDrawingData::~PersistableDrawingData() = default;

void PersistableDrawingData::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void PersistableDrawingData::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void PersistableDrawingData::postProcessRead(Ulv::PersistentReader& reader)
{
    // A damaged stream may name one model twice; it stays with its first slot.
    m_read.dropRepeats(reader);
    m_read.claimAll(reader, "PersistableDrawingData");
}

// Lets each model finish its own post-processing while m_read still holds it, then moves the
// models into the list that unpackDrawingDocument hands on. Empty slots are not filtered out here,
// since the XML counts positions.
void PersistableDrawingData::postProcessMain(Ulv::PersistentReader& reader)
{
    for (TqnSD::MsrDataModel* model : m_read) {
        if (model != nullptr)
            model->postProcessMain(reader);
    }
    for (std::unique_ptr<TqnSD::MsrDataModel>& model : m_read.takeAll())
        models.emplace_back(std::move(model));
    // Without archive data the text stays an empty string.
    if (m_archive.data() != nullptr)
        archive.assign(m_archive.data(), static_cast<size_t>(m_archive.size()));
}

// One table serves defining, reading and writing, built on the first call and shared after that.
// Within an entry the three functions must name the same fields with the same types, or the stream
// would not match its own definition.
const Ulv::FieldTable<PersistableDrawingData>& PersistableDrawingData::fields()
{
    using P = PersistableDrawingData;
    static const auto table
        = Ulv::FieldTable<P>()
              // The models as a pointer array that does not own them (the stored flag is
              // outside input and is not believed: the document owns what it reads).
              .custom(
                  { "MeasurementsPArrayObjOwner", "Measurements" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<bool>("MeasurementsPArrayObjOwner");
                      w.addPersistableArrayField<TqnSD::MsrDataModel>("Measurements");
                  },
                  [](Ulv::PersistentReader& r, P& p) {
                      (void)r.readBool("MeasurementsPArrayObjOwner", false);
                      p.m_read.read(r, "Measurements");
                  },
                  [](Ulv::PersistentWriter& w, const P& p) {
                      w.writeBool("MeasurementsPArrayObjOwner", false);
                      // An empty list is written as a null pointer with count 0, so data() of an
                      // empty vector is not passed on.
                      const auto count = static_cast<int32_t>(p.written.size());
                      w.writeArrayField<TqnSD::MsrDataModel*>(
                          "Measurements", count > 0 ? p.written.data() : nullptr, count);
                  })
              .custom(
                  { "Archive" }, [](Ulv::PersistentWriter& w) { w.addArrayField<char>("Archive"); },
                  [](Ulv::PersistentReader& r, P& p) { p.m_archive = r.readOwnedArray<char>("Archive"); },
                  [](Ulv::PersistentWriter& w, const P& p) {
                      // Written with an explicit length, which is how postProcessMain restores it;
                      // no closing zero is relied on.
                      w.writeArrayCopy<char>("Archive", p.archive.data(), static_cast<int32_t>(p.archive.size()));
                  });
    return table;
}

// Packing and unpacking both build a DataDef, so the two sides agree on the name under which the
// class is stored.
DataDef::DataDef()
{
    addType<PersistableDrawingData>("dravik.corvane.PersistableDrawingData");
}

namespace {

using Tqn::XmlDocument;
using Tqn::XmlNode;

// The highest element versions this reader understands.
constexpr int32_t kDrawingVersion = 2;
// Below version 2 a measurement's matrix runs the other way, and readData inverts it.
constexpr int32_t kMeasurementVersion = 2;

XmlNode* child(XmlDocument& doc, XmlNode* parent, const char* name)
{
    return Tqn::xmlAppendChild(doc, parent, name);
}

// Each item is dereferenced, so the list must not hold null pointers.
void writeCustomItems(XmlDocument& doc, XmlNode* node, const std::vector<DrawingData::CustomItemPtr>& items)
{
    Tqn::xmlWriteList(doc, node, items, [](XmlDocument& d, XmlNode* e, const DrawingData::CustomItemPtr& item) {
        Tqn::xmlWriteCustomItem(d, e, *item);
    });
}

std::vector<DrawingData::CustomItemPtr> readCustomItems(const XmlNode* node)
{
    Tqn::xmlCheckVersion(node);
    std::vector<DrawingData::CustomItemPtr> items;
    Tqn::xmlReadList(
        node, items, [](const XmlNode* e) { return DrawingData::CustomItemPtr(Tqn::xmlReadCustomItem(e)); });
    return items;
}

// Drawings refer to measurements by index and measurements to models by index. Both lists are
// filled as their users are written, which sets the order: drawings first, then measurements, and
// the models are left to the caller for the stream.
void writeData(
    XmlDocument& doc, XmlNode* data, const DrawingData& document, std::vector<const TqnSD::MsrDataModel*>& models)
{
    std::vector<const DrawingData::Measurement*> measurements;
    Tqn::SketchXmlPools pools;
    Tqn::xmlWriteList(doc, child(doc, data, "drawings"), document.drawings,
        [&](XmlDocument& d, XmlNode* e, const DrawingData::DrawingPtr& drawing) {
            Tqn::xmlWriteVersion2(d, e);
            Tqn::xmlWriteSketch(d, child(d, e, "sketch"), *drawing->sketch, pools);
            int64_t index = -1;
            if (const DrawingData::Measurement* m = drawing->measurement.get()) {
                auto it = std::find(measurements.begin(), measurements.end(), m);
                // Pointers are compared, not contents, so shared measurements stay shared.
                // Drawings with measurements A, B, A and none get 0, 1, 0 and -1. The index is
                // taken before push_back, which may invalidate the iterator; for a new entry it
                // equals the old size.
                index = it - measurements.begin();
                if (it == measurements.end())
                    measurements.push_back(m);
            }
            Tqn::xmlWriteInt64(d, child(d, e, "measurementIndex"), index);
            Tqn::xmlWriteString(d, child(d, e, "name"), drawing->name);
            Tqn::xmlWriteTransform3D(d, child(d, e, "worldToPlane"), drawing->worldToPlane);
            Tqn::xmlWriteDouble(d, child(d, e, "planeOffset"), drawing->planeOffset);
            Tqn::xmlWriteDouble(d, child(d, e, "thickness"), drawing->thickness);
        });
    Tqn::xmlWriteElements(doc, child(doc, data, "productionPieces"), *document.productionPieces);
    Tqn::xmlWriteIntVector(
        doc, child(doc, data, "productionPieceToDrawingIndex"), *document.productionPieceToDrawingIndex);
    writeCustomItems(doc, child(doc, data, "customItems"), *document.customItems);
    Tqn::xmlWriteBoolVector(doc, child(doc, data, "isDrawingShownIn3DView"), *document.isDrawingShownIn3DView);
    // Has to come after the drawings, because writing their sketches is given these pools to fill.
    Tqn::writeDisplayInfoAndProfiles(pools, doc, data);
    // Holds only measurements that a drawing refers to, in the order in which they were first met.
    Tqn::xmlWriteList(doc, child(doc, data, "measurements"), measurements,
        [&](XmlDocument& d, XmlNode* e, const DrawingData::Measurement* m) {
            Tqn::xmlWriteVersion2Min2(d, e);
            int64_t index = -1;
            if (const TqnSD::MsrDataModel* model = m->model.get()) {
                auto it = std::find(models.begin(), models.end(), model);
                // Same scheme as for the measurements: two measurements on one model write the
                // same index and share the model again after reading.
                index = it - models.begin();
                if (it == models.end())
                    models.push_back(model);
            }
            Tqn::xmlWriteInt64(d, child(d, e, "modelIndex"), index);
            Tqn::xmlWriteString(d, child(d, e, "name"), m->name);
            Tqn::xmlWriteTransform3D(d, child(d, e, "modelToWorld"), m->modelToWorld);
        });
}

// Brings the per-drawing and per-piece lists to their lists' lengths, as a file may not.
void repairInvariants(DrawingData& document)
{
    // With three drawings and a stored list of one false, the result is false, true, true; surplus
    // entries are cut off.
    auto& shown = document.isDrawingShownIn3DView.write();
    shown.resize(document.drawings.size(), true);
    const size_t pieces = document.productionPieces->elements.size();
    auto& indices = document.productionPieceToDrawingIndex.write();
    // A missing entry becomes -1, which stands for no drawing. An index that names no existing
    // drawing is set to the same value below, so 5 among three drawings becomes -1.
    indices.resize(pieces, -1);
    for (int32_t& index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= document.drawings.size())
            index = -1;
    }
}

// The order of reading follows the references: measurements need the models, and drawings need the
// measurements and the pools. The order of the elements in the file does not matter for this, as
// they are looked up by name.
void readData(const XmlNode* data, std::vector<std::shared_ptr<TqnSD::MsrDataModel>> models, DrawingData& document)
{
    Tqn::xmlCheckVersion(data);
    // Every element read that carries no version of its own must not ask for a newer reader.
    const auto list = [](const XmlNode* parent, const char* name) {
        const XmlNode* node = Tqn::xmlChild(parent, name);
        Tqn::xmlCheckVersion(node);
        return node;
    };
    std::vector<std::shared_ptr<DrawingData::Measurement>> measurements;
    Tqn::xmlReadList(list(data, "measurements"), measurements, [&](const XmlNode* e) {
        Tqn::xmlCheckVersionLimit(e, kMeasurementVersion);
        auto m = std::make_shared<DrawingData::Measurement>();
        const int64_t index = Tqn::xmlReadInt64(Tqn::xmlChild(e, "modelIndex"));
        // An index of -1 or one past the list leaves the measurement without a model instead of
        // failing the read. The sign is tested first, since the cast would turn a negative number
        // into a huge one.
        if (index >= 0 && static_cast<uint64_t>(index) < models.size())
            m->model = models[static_cast<size_t>(index)];
        Tqn::xmlReadString(Tqn::xmlChild(e, "name"), m->name);
        const XmlNode* matrix = Tqn::xmlChild(e, "modelToWorld");
        m->modelToWorld = Tqn::xmlReadTransform3D(matrix);
        if (Tqn::xmlReadVersion(e) < 2) {
            const auto inverse = m->modelToWorld.tryInverse();
            // A matrix without an inverse cannot be brought to the present direction, so the whole
            // read fails and the error names the matrix element.
            if (!inverse)
                throw Tqn::XmlReadError::at(matrix, Tqn::XmlReadError::BadElementText, "an invertible matrix");
            m->modelToWorld = *inverse;
        }
        return m;
    });
    // Read before the drawings, whose sketches are resolved against these pools.
    const Tqn::SketchXmlPools pools = Tqn::readDisplayProfiles(data);
    Tqn::xmlReadList(list(data, "drawings"), document.drawings, [&](const XmlNode* e) {
        Tqn::xmlCheckVersionLimit(e, kDrawingVersion);
        DrawingData::Drawing drawing;
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(Tqn::xmlReadSketch(Tqn::xmlChild(e, "sketch"), pools));
        const int64_t index = Tqn::xmlReadInt64(Tqn::xmlChild(e, "measurementIndex"));
        // Drawings with the same index get the same Measurement object, as they had when written.
        if (index >= 0 && static_cast<uint64_t>(index) < measurements.size())
            drawing.measurement = measurements[static_cast<size_t>(index)];
        Tqn::xmlReadString(Tqn::xmlChild(e, "name"), drawing.name);
        drawing.worldToPlane = Tqn::xmlReadTransform3D(Tqn::xmlChild(e, "worldToPlane"));
        // Version 0 drawings are not asked for these two values and keep the defaults of a new
        // Drawing.
        if (Tqn::xmlReadVersion(e) > 0) {
            drawing.planeOffset = Tqn::readXmlDouble(Tqn::xmlChild(e, "planeOffset"));
            drawing.thickness = Tqn::readXmlDouble(Tqn::xmlChild(e, "thickness"));
        }
        return DrawingData::DrawingPtr(std::move(drawing));
    });
    Tqn::xmlReadElements(list(data, "productionPieces"), document.productionPieces.write());
    // A document without this list gets -1 for each piece. The pieces must have been read by now,
    // because their number sets the length.
    if (const XmlNode* node = Tqn::xmlFindChild(data, "productionPieceToDrawingIndex"))
        Tqn::xmlReadList(node, document.productionPieceToDrawingIndex.write(), [](const XmlNode* e) {
            // An index beyond 32 bits names no drawing (it must not wrap onto one).
            const int64_t index = Tqn::xmlReadInt64(e);
            // Without the range test, 4294967296 would be cut to 0 and point to the first drawing.
            return index >= 0 && index <= INT32_MAX ? static_cast<int32_t>(index) : int32_t { -1 };
        });
    else
        document.productionPieceToDrawingIndex.write().assign(document.productionPieces->elements.size(), -1);
    document.customItems.write() = readCustomItems(Tqn::xmlChild(data, "customItems"));
    Tqn::xmlReadElemList4(list(data, "isDrawingShownIn3DView"), document.isDrawingShownIn3DView.write());
    // Comes last, since it measures the lists against the drawings and pieces read above.
    repairInvariants(document);
}

// Reads a plain list of sketches, each of which becomes a drawing. A null document or properties
// pointer means that the caller does not want that part, and it is not looked at.
void readOlderForm(const XmlDocument& doc, DrawingData* document, std::vector<Tqn::Property>* properties)
{
    if (document != nullptr) {
        Tqn::SketchList list;
        Tqn::xmlReadElements(Tqn::xmlChild(&doc, "sketchList"), list);
        std::vector<DrawingData::CustomItemPtr> items;
        if (const XmlNode* node = Tqn::xmlFindChild(&doc, "customItems"))
            items = readCustomItems(node);
        for (const Tqn::SketchList::Element& element : list.elements) {
            // An element with these flags becomes a production piece as well as a drawing. The
            // piece gets its own copy of the sketch and -1 for its drawing, so the two are not
            // linked; its transformation and flags are set afterwards, as the call does not take
            // them.
            if (element.flags == kNewPieceFlags) {
                auto& piece
                    = document->addProductionPiece(std::make_shared<Tqn::Sketch>(*element.sketch), element.name, -1);
                piece.transformation = element.transformation;
                piece.flags = element.flags;
            }
            DrawingData::Drawing drawing;
            drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(element.sketch);
            drawing.name = element.name;
            document->addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
        }
        document->customItems.write() = std::move(items);
    }
    if (properties != nullptr)
        *properties = Tqn::xmlReadPropertyList(Tqn::xmlChild(&doc, "properties"));
}

// An XmlReadError is recognised at run time, because it can tell the element's path and what was
// expected there; other exceptions give only their own text.
std::string describe(const std::exception& e)
{
    if (const auto* xml = dynamic_cast<const Tqn::XmlReadError*>(&e)) {
        std::string text = "malformed " + xml->path();
        if (!xml->expected().empty())
            text += " (expected " + xml->expected() + ")";
        return text;
    }
    return e.what();
}

} // namespace

void xmlWriteTextChild(XmlDocument& doc, XmlNode* parent, const char* name, const std::string& text)
{
    Tqn::xmlWriteString(doc, Tqn::xmlAppendChild(doc, parent, name), text);
}

void xmlWritePropertyListChild(
    XmlDocument& doc, XmlNode* parent, const char* name, const std::vector<Tqn::Property>& properties)
{
    Tqn::xmlWritePropertyList(doc, Tqn::xmlAppendChild(doc, parent, name), properties);
}

// The models must come in the order that writeData gave them, since modelIndex counts along this
// list. An empty array is the sign of failure, whether saving gave nothing or something threw.
QByteArray packDrawingDocument(const std::string& archive, const std::vector<const TqnSD::MsrDataModel*>& models)
{
    try {
        PersistableDrawingData main;
        // The list takes pointers to non-const, hence the cast. The models stay with the caller,
        // and the stored owner flag is false.
        for (const TqnSD::MsrDataModel* m : models)
            main.written.push_back(const_cast<TqnSD::MsrDataModel*>(m));
        main.archive = archive;
        DataDef types;
        std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, main, nullptr);
        return bytes ? *bytes : QByteArray();
    }
    catch (const std::exception&) {
        return QByteArray();
    }
}

// A failure here is not final: readDrawingDocument takes it as the cue to try the older form and
// keeps its text for the message.
Tqn::Result<PackedDrawingDocument> unpackDrawingDocument(const QByteArray& bytes)
{
    DataDef types;
    Ulv::LoadResult<PersistableDrawingData> loaded = Ulv::loadMain<PersistableDrawingData>(types, bytes);
    if (!loaded)
        return loaded.error;
    return PackedDrawingDocument { std::move(loaded.object->archive), std::move(loaded.object->models) };
}

QByteArray writeDrawingDocument(const DrawingData& document, const std::vector<Tqn::Property>& properties)
{
    try {
        Tqn::XmlArchive archive;
        XmlDocument& doc = archive.document();
        std::vector<const TqnSD::MsrDataModel*> models;
        // Must run before the packing below, because it fills models as well as the XML.
        writeData(doc, child(doc, &doc, "data"), document, models);
        Tqn::xmlWritePropertyList(doc, child(doc, &doc, "properties"), properties);
        return packDrawingDocument(archive.print(true), models);
    }
    catch (const std::exception&) {
        return QByteArray();
    }
}

// Either output may be null, and that part is then neither read nor set.
Tqn::Result<void> readDrawingDocument(
    const QByteArray& bytes, DrawingData* document, std::vector<Tqn::Property>* properties)
{
    // Tested before anything is unpacked, so an oversized input costs no parsing; a document of
    // exactly the limit is still read.
    if (bytes.size() > kMaxDrawingFileBytes) {
        return Tqn::Failure(
            QString::fromStdString("the document is larger than " + std::to_string(kMaxDrawingFileBytes) + " bytes"));
    }
    // Everything is read into these two, so a failure half way leaves the caller's objects as they
    // were.
    DrawingData readDocument;
    std::vector<Tqn::Property> readProps;
    try {
        Tqn::Result<PackedDrawingDocument> packed = unpackDrawingDocument(bytes);
        if (packed) {
            Tqn::XmlArchive archive(std::move(packed->archive));
            const XmlDocument& doc = archive.document();
            if (document != nullptr)
                readData(Tqn::xmlChild(&doc, "data"), std::move(packed->models), readDocument);
            if (properties != nullptr)
                readProps = Tqn::xmlReadPropertyList(Tqn::xmlChild(&doc, "properties"));
        }
        else {
            // Has its own catch so that the message can give both reasons: why the stream was
            // refused and why the older form was too.
            try {
                Tqn::XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
                readOlderForm(archive.document(), document != nullptr ? &readDocument : nullptr,
                    properties != nullptr ? &readProps : nullptr);
            }
            catch (const std::exception& e) {
                // Neither form: say why both readers refused; the place is the stream's.
                return packed.failure().withMessage(packed.message() + QStringLiteral("; as an older document: ")
                    + QString::fromStdString(describe(e)));
            }
        }
    }
    catch (const std::exception& e) {
        // Reached when the stream was unpacked but its XML could not be read; the older form is
        // not tried in that case.
        return Tqn::Failure(QString::fromStdString(describe(e)));
    }
    // From here the read has succeeded as a whole, so document and properties are replaced
    // together.
    if (document != nullptr)
        *document = std::move(readDocument);
    if (properties != nullptr)
        *properties = std::move(readProps);
    return {};
}

} // namespace DrawingModule
