/*
 * Keeps the Draw document consistent through edits and turns imported measurements into drawings
 * and pieces. Drawings and their 3D flags are parallel lists, as are pieces and their drawing
 * indices, so the methods change them in pairs, and removing a drawing goes through
 * forgetDrawingIndex to renumber what points past it. addMeasurement groups layers by plane,
 * converts each group to a sketch and enters the results through addDrawing, which takes its names
 * from uniqueName. layOutDrawings reads the document and returns a separate list: it first unfolds
 * planes into that of the first drawing, then arranges the boxes around the middle one.
 */
#include "workshop/draw/model/DrawingData.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrSignature.h"
#include "measurement/MsrToSketch.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Space3D.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"

namespace DrawingModule {

namespace {

// Callers wrap the literal in QT_TRANSLATE_NOOP with this same context, because Qt's text
// extraction cannot see a string that arrives in a variable.
QString trDrawingData(const char* text)
{
    return QCoreApplication::translate("DrawingData", text);
}

// Null gives an empty string. Other text must end in a zero, since no length is passed on.
std::string utf8Of(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text).toStdString() : std::string();
}

// Both sides hold three rows of four numbers, the translation last in each row.
Tqn::Transformation3D fromTrf3(const Ulv::Trf3& t)
{
    return { t.m[0][0], t.m[0][1], t.m[0][2], t.m[0][3], t.m[1][0], t.m[1][1], t.m[1][2], t.m[1][3], t.m[2][0],
        t.m[2][1], t.m[2][2], t.m[2][3] };
}

// Compares exactly, without a tolerance: a matrix that differs from the identity by a rounding
// error counts as a real transformation, and addMeasurement then prefers it to the first layer's
// plane.
bool isIdentity(const Ulv::Trf3& t)
{
    const Ulv::Trf3 identity;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!Ulv::exactlyEqual(t.m[r][c], identity.m[r][c]))
                return false;
        }
    }
    return true;
}

// Erases the drawing's 3D flag and renumbers the pieces as if it were gone.
void forgetDrawingIndex(DrawingData& document, int index)
{
    auto& shown = document.isDrawingShownIn3DView.write();
    if (index >= 0 && static_cast<size_t>(index) < shown.size())
        shown.erase(shown.begin() + index);
    // With index 2 removed, the entries 0, 2, 3 become 0, -1, 2. Pieces that already have no
    // drawing hold -1 and match neither case.
    for (int32_t& entry : document.productionPieceToDrawingIndex.write()) {
        if (entry == index)
            entry = -1;
        else if (entry > index)
            --entry;
    }
}

} // namespace

// The UTF-8 copy is taken from message, not from the moved-from parameter. This relies on message
// being declared before m_utf8, as members are initialised in that order. what() points into the
// copy, so its text lives as long as the exception.
DrawingData::Error::Error(QString text)
    : message(std::move(text))
    , m_utf8(message.toStdString())
{
}

std::string uniqueName(const std::string& base, const std::vector<std::string>& existing)
{
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t number = 1;
    for (const std::string& name : existing) {
        if (name.compare(0, base.size(), base) != 0)
            continue;
        // The cast keeps bytes of UTF-8 names above 127 from reaching isspace as negative values,
        // which would be undefined.
        size_t i = base.size();
        while (i < name.size() && (std::isspace(static_cast<unsigned char>(name[i])) != 0 || name[i] == ' '))
            ++i;
        // With base "Part", the name "Part" counts as 1 and leads to "Part 2", and "Part 7" leads
        // to "Part 8". "Partition" has no digits after the base, so its value is 0 and it does not
        // force a number.
        int64_t value = 1;
        if (i < name.size()) {
            value = 0;
            while (i < name.size() && name[i] >= '0' && name[i] <= '9') {
                // Capping at each digit keeps the 64-bit product from overflowing, however long
                // the row of digits is.
                value = std::min<int64_t>(kMax, value * 10 + (name[i] - '0'));
                ++i;
            }
        }
        number = std::max(number, std::min(kMax, value + 1));
    }
    if (number == 1)
        return base;
    return base + ' ' + std::to_string(number);
}

void DrawingData::addDrawing(DrawingPtr drawing)
{
    std::vector<std::string> names;
    names.reserve(drawings.size());
    for (const DrawingPtr& d : drawings)
        names.push_back(d->name);
    std::string name = uniqueName(drawing->name, names);
    // Writing only when the name differs spares a shared drawing from being copied for nothing.
    if (name != drawing->name)
        drawing.write().name = std::move(name);
    drawings.push_back(std::move(drawing));
    isDrawingShownIn3DView.write().push_back(true);
}

void DrawingData::addEmptyDrawing(const std::string& baseName)
{
    Drawing drawing;
    drawing.name = baseName;
    addDrawing(DrawingPtr(std::move(drawing)));
}

// The index must name an existing drawing. The flags and piece indices are adjusted right after
// the erase, so that the lists agree again on return.
void DrawingData::removeDrawing(int index)
{
    drawings.erase(drawings.begin() + index);
    forgetDrawingIndex(*this, index);
}

void DrawingData::removeDrawingsOfMeasurement(const Measurement* measurement)
{
    // Runs from the last drawing to the first while the list itself is still whole: renumbering
    // shifts later indices only, so those still to be visited stay valid. With drawings 1 and 3
    // removed, a piece on 4 goes to 3 and then to 2.
    for (int i = static_cast<int>(drawings.size()) - 1; i >= 0; --i) {
        if (drawings[static_cast<size_t>(i)]->measurement.get() == measurement)
            forgetDrawingIndex(*this, i);
    }
    // The pointer is compared and not dereferenced, so it does no harm that erasing the last
    // drawing of a measurement may free it. A null argument matches the drawings without a
    // measurement.
    std::erase_if(drawings, [measurement](const DrawingPtr& d) { return d->measurement.get() == measurement; });
}

// The returned reference points into the piece list, so the caller must finish with it before
// adding or removing pieces.
Tqn::SketchList::Element& DrawingData::addProductionPiece(
    Tqn::SketchPtr sketch, const std::string& baseName, int drawingIndex)
{
    std::vector<std::string> names;
    for (const auto& element : productionPieces->elements)
        names.push_back(element.name);
    Tqn::SketchList& pieces = productionPieces.write();
    Tqn::SketchList::Element& element = pieces.add(std::move(sketch), uniqueName(baseName, names));
    element.flags = kNewPieceFlags;
    productionPieceToDrawingIndex.write().push_back(drawingIndex);
    return element;
}

// The index must name an existing piece. The piece and its drawing index go together, or later
// pieces would be assigned to the wrong drawings.
void DrawingData::removeProductionPiece(int index)
{
    auto& elements = productionPieces.write().elements;
    elements.erase(elements.begin() + index);
    auto& indices = productionPieceToDrawingIndex.write();
    if (index >= 0 && static_cast<size_t>(index) < indices.size())
        indices.erase(indices.begin() + index);
}

std::vector<std::shared_ptr<DrawingData::Measurement>> DrawingData::measurements() const
{
    std::vector<std::shared_ptr<Measurement>> out;
    for (const DrawingPtr& d : drawings) {
        // Compares by identity, not by name: drawings of one import share a single Measurement
        // object.
        if (d->measurement && std::find(out.begin(), out.end(), d->measurement) == out.end())
            out.push_back(d->measurement);
    }
    return out;
}

void DrawingData::addMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model)
{
    // Everything is built aside first: the document changes only once nothing can fail.
    std::vector<std::string> measurementNames;
    for (const auto& m : measurements())
        measurementNames.push_back(m->name);
    auto measurement = std::make_shared<Measurement>();
    measurement->name = uniqueName(utf8Of(model->name()), measurementNames);

    const TqnSD::MsrLayerList& layers = model->layers();
    const int32_t layerCount = layers.count();
    // A transformation set by the user wins. Otherwise the first layer's plane serves as the
    // model's place in the world, whether or not that layer has contours.
    if (!isIdentity(model->userTransformation()))
        measurement->modelToWorld = fromTrf3(model->userTransformation());
    else if (layerCount > 0)
        measurement->modelToWorld = fromTrf3(layers[0].planeTransformation());
    // A transformation that cannot be inverted is replaced by the identity here, so the import
    // still goes on.
    const Tqn::Transformation3D worldToModel
        = measurement->modelToWorld.tryInverse().value_or(Tqn::Transformation3D::identity());

    std::vector<int32_t> taking;
    for (int32_t l = 0; l < layerCount; ++l) {
        const TqnSD::MsrLayer& layer = layers[l];
        bool hasContour = false;
        // Layers without a filled contour are skipped before their plane mode is looked at, so a
        // layer without a plane stops the import only if it has contours to convert.
        for (int32_t o = 0; o < layer.count() && !hasContour; ++o) {
            const TqnSD::MsrPoly* poly = layer.polyAt(o);
            hasContour = poly != nullptr && poly->contour() != nullptr && poly->contour()->elementCount() > 0;
        }
        if (!hasContour)
            continue;
        if (layer.planeMode() == TqnSD::PlaneNone)
            throw Error(
                trDrawingData(QT_TRANSLATE_NOOP("DrawingData", "Cannot import a measurement that contains 3D data.")));
        taking.push_back(l);
    }

    std::vector<Tqn::MsrDimensionRecord> dimensions;
    try {
        dimensions = Tqn::dimensionRecords(model->getDimList());
    }
    catch (const std::exception&) {
        dimensions.clear(); // a model without a dimension list converts without dimensions
    }

    std::vector<DrawingPtr> made;
    std::vector<bool> grouped(taking.size(), false);
    // Each ungrouped layer opens a group and collects the later layers on its plane. All are
    // compared with that first layer, not with one another, so small deviations cannot add up
    // along a chain.
    for (size_t first = 0; first < taking.size(); ++first) {
        if (grouped[first])
            continue;
        const TqnSD::MsrLayer& firstLayer = layers[taking[first]];
        std::set<int32_t> group { taking[first] };
        grouped[first] = true;
        for (size_t other = first + 1; other < taking.size(); ++other) {
            if (!grouped[other] && layers[taking[other]].isSamePlane(firstLayer.planeTransformation())) {
                grouped[other] = true;
                group.insert(taking[other]);
            }
        }
        // The selection has a slot for every layer of the model, not just for those taken, because
        // it is indexed by the model's layer number.
        Tqn::LayerSelection selection(static_cast<size_t>(layerCount));
        for (int32_t l : group)
            selection[static_cast<size_t>(l)].reset(true);
        // A dimension is kept when both of its layers are in the group; one that spans two planes
        // could not be drawn on either. The range check also covers the emptied list, which then
        // keeps none.
        const Tqn::DimensionFilter keep = [&](int32_t index) {
            if (index < 0 || static_cast<size_t>(index) >= dimensions.size())
                return false;
            const Tqn::MsrDimensionRecord& d = dimensions[static_cast<size_t>(index)];
            return group.count(d.layIdx1) != 0 && group.count(d.layIdx2) != 0;
        };
        Tqn::Sketch sketch = Tqn::measurementToSketch(*model, selection, true, keep);
        sketch.mergeContours();
        sketch.removeFailingFeatures();
        // Cleaning up can leave nothing of a group. Its layers stay marked as grouped, so they are
        // not tried again.
        if (sketch.isEmpty())
            continue;
        Drawing drawing;
        drawing.name = utf8Of(firstLayer.objectName());
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
        drawing.measurement = measurement;
        // Goes from the world into the model and from there onto the plane. Without a user
        // transformation, a drawing on the first layer's plane gets that plane's matrix times its
        // own inverse, which is the identity.
        drawing.worldToPlane = fromTrf3(firstLayer.planeTransformation()) * worldToModel;
        made.emplace_back(std::move(drawing));
    }

    Tqn::SketchList& archived = model->archiveSketches();
    // The last check that refuses a measurement, placed ahead of the first change to the document.
    // Archived sketches alone are enough for an import.
    if (archived.elements.empty() && made.empty())
        throw Error(trDrawingData(QT_TRANSLATE_NOOP("DrawingData", "Empty measurement.")));
    // Named after the measurement, as its file is (a layer's name is most often the default
    // "0"); the planes of a measurement on several are told apart by their first layers.
    if (!measurement->name.empty()) {
        for (DrawingPtr& drawing : made) {
            const std::string& layer = drawing->name;
            // A measurement "Hall" on planes whose first layers are "0" and "1" gives "Hall 0" and
            // "Hall 1". If both layers are called "0", addDrawing makes the second one "Hall 0 2".
            drawing.write().name
                = made.size() == 1 || layer.empty() ? measurement->name : measurement->name + ' ' + layer;
        }
    }

    // Remembers where this import's drawings begin, so that the owner search below leaves older
    // drawings out.
    const size_t firstMade = drawings.size();
    for (DrawingPtr& drawing : made)
        addDrawing(std::move(drawing));
    if (!archived.elements.empty()) {
        auto& pieces = productionPieces.write().elements;
        auto& indices = productionPieceToDrawingIndex.write();
        for (Tqn::SketchList::Element& element : archived.elements) {
            // Works on a copy, so merging the contours does not alter a sketch that others may
            // hold.
            Tqn::SketchPtr sketch = std::make_shared<Tqn::Sketch>(*element.sketch);
            sketch->mergeContours();
            // A sketch the device made of one plane of this measurement lies in the drawing
            // made of that plane: it is that drawing's piece, as one cut in Draw would be.
            int32_t owner = -1;
            // The first matching drawing wins. A sketch without contours is not compared and stays
            // without an owner.
            for (size_t d = firstMade; d < drawings.size() && owner < 0; ++d)
                if (!sketch->contours.empty() && !ProductionPiecesWarnings::isModified(*sketch, *drawings[d]->sketch))
                    owner = static_cast<int32_t>(d);
            element.sketch = std::move(sketch);
            // Entered directly rather than through addProductionPiece, so the piece keeps its
            // archived name, flags and placement.
            pieces.push_back(std::move(element));
            indices.push_back(owner);
        }
        archived.elements.clear();
    }
    // The document keeps the model for its drawings, but without preview, signature, report items
    // or the archived sketches moved out above.
    model->preview() = {};
    model->signature().clear();
    model->setReportItems(TqnSD::MsrReportContent());
    // Comes last because the steps above still use the model. The drawings share this Measurement
    // object, so they all see the model once it is set here.
    measurement->model = std::shared_ptr<TqnSD::MsrDataModel>(std::move(model));
}

std::shared_ptr<Tqn::Material> productionPieceMaterial(const DrawingData& document, size_t piece)
{
    const std::vector<Tqn::SketchList::Element>& pieces = document.productionPieces->elements;
    if (piece >= pieces.size())
        return nullptr;
    if (pieces[piece].sketch && pieces[piece].sketch->material)
        return pieces[piece].sketch->material;
    const std::vector<int32_t>& drawingOf = *document.productionPieceToDrawingIndex;
    // An index list shorter than the piece list counts as no drawing, and the next check also
    // turns away an index beyond the drawings.
    const int32_t drawing = piece < drawingOf.size() ? drawingOf[piece] : -1;
    if (drawing < 0 || static_cast<size_t>(drawing) >= document.drawings.size())
        return nullptr;
    return document.drawings[static_cast<size_t>(drawing)]->sketch->material;
}

Tqn::SketchList layOutDrawings(const DrawingData& document)
{
    Tqn::SketchList list;
    list.elements.reserve(document.drawings.size());
    // Gives the plane in world coordinates: the third column of the inverse is its normal, the
    // fourth a point on it. The negated comparison also catches a length that is not a number.
    const auto planeOf = [](const Tqn::Transformation3D& worldToPlane) -> std::optional<Tqn::Plane3D> {
        const auto planeToWorld = worldToPlane.tryInverse();
        if (!planeToWorld)
            return std::nullopt;
        Tqn::Point3D n { planeToWorld->m02, planeToWorld->m12, planeToWorld->m22 };
        const double length = n.length();
        if (!(length > 0.0) || !std::isfinite(length))
            return std::nullopt;
        n = n * (1.0 / length);
        const Tqn::Point3D t { planeToWorld->m03, planeToWorld->m13, planeToWorld->m23 };
        return Tqn::Plane3D { n, Tqn::dot(n, t) };
    };

    std::optional<Tqn::Plane3D> base;
    for (size_t i = 0; i < document.drawings.size(); ++i) {
        const DrawingData::Drawing& drawing = *document.drawings[i];
        // The element shares the drawing's sketch; only the placement belongs to the list.
        Tqn::SketchList::Element& element = list.add(drawing.sketch.shared(), drawing.name);
        element.flags = kNewPieceFlags;
        if (i == 0) {
            base = planeOf(drawing.worldToPlane);
            continue;
        }
        const std::optional<Tqn::Plane3D> plane = planeOf(drawing.worldToPlane);
        const auto planeToWorld = drawing.worldToPlane.tryInverse();
        if (!base || !plane || !planeToWorld)
            continue;
        // Planes without a common line, such as parallel ones, keep the identity placement and are
        // dealt with by the spreading below.
        const std::optional<Tqn::Line3D> line = Tqn::intersectPlanes(*plane, *base);
        if (!line)
            continue;
        Tqn::Point3D axis = line->second - line->first;
        const double axisLength = axis.length();
        if (!(axisLength > 0.0))
            continue;
        axis = axis * (1.0 / axisLength);
        // Rounding can push the product of two unit normals just past 1, where acos would give no
        // number.
        const double angle = std::acos(std::clamp(Tqn::dot(plane->normal, base->normal), -1.0, 1.0));
        const Tqn::Transformation3D rotation = Tqn::axisRotation(axis, line->first, angle);
        // Read from right to left: from the drawing's plane into the world, turned about the
        // common line into the base plane, then into the first drawing's coordinates. The z row
        // and column can be dropped because the sketch has z = 0.
        const Tqn::Transformation3D t = document.drawings[0]->worldToPlane * rotation * *planeToWorld;
        const Tqn::Transformation2D placement { t.m00, t.m01, t.m03, t.m10, t.m11, t.m13 };
        if (std::isfinite(placement.m00) && std::isfinite(placement.m01) && std::isfinite(placement.m02)
            && std::isfinite(placement.m10) && std::isfinite(placement.m11) && std::isfinite(placement.m12))
            element.transformation = placement;
    }

    struct Record {
        size_t element;
        Tqn::BoundingBox2D box;
    };
    std::vector<Record> records;
    Tqn::BoundingBox2D all;
    // Boxes are measured after unfolding. Sketches with an empty box take no part and keep their
    // placement.
    for (size_t i = 0; i < list.elements.size(); ++i) {
        const auto& element = list.elements[i];
        const Tqn::SketchBoundingRect r = Tqn::sketchBoundingRect(*element.sketch, element.transformation);
        if (r.isEmpty())
            continue;
        const Tqn::BoundingBox2D box { r.x1, r.y1, r.x2, r.y2 };
        records.push_back({ i, box });
        all.extend(box);
    }
    if (records.empty() || std::max(all.width(), all.height()) <= 0.001)
        return list;

    const Tqn::Point2D centre = all.centre();
    // Starting with the box nearest the common centre lets the others settle around it, rather
    // than in a row from the first drawing.
    std::sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        return Tqn::distanceSquared(a.box.centre(), centre) < Tqn::distanceSquared(b.box.centre(), centre);
    });
    // The gap grows with the whole layout: 3000 by 1000 gives 100.
    const double gap = (all.width() + all.height()) / 40.0;
    Tqn::BoundingBox2D placed = records.front().box;
    const auto sign = [](double v) { return v < 0.0 ? -1.0 : 1.0; };
    for (size_t r = 1; r < records.size(); ++r) {
        const Tqn::BoundingBox2D& b = records[r].box;
        const double dx = placed.centre().x - b.centre().x;
        const double dy = placed.centre().y - b.centre().y;
        const double sx = placed.width() / 2.0 + b.width() / 2.0 + gap;
        const double sy = placed.height() / 2.0 + b.height() / 2.0 + gap;
        // The shift that leaves exactly one gap between the boxes. Placed width 100 at 0, box
        // width 60 at 50, gap 10: dx is -50, sx is 90, so mx is 40 and the box ends up at 90, its
        // left edge at 60 against 50.
        const double mx = dx - sign(dx) * sx;
        const double my = dy - sign(dy) * sy;
        const bool near = !placed.isEmpty() && !b.isEmpty() && !(placed.xmax + gap < b.xmin)
            && !(b.xmax + gap < placed.xmin) && !(placed.ymax + gap < b.ymin) && !(b.ymax + gap < placed.ymin);
        Tqn::Point2D move;
        // Boxes closer than the gap are pushed apart along the axis on which their centres already
        // lie further apart. With equal centres the push goes towards negative y.
        if (near) {
            if (std::abs(dy) < std::abs(dx))
                move = { mx, 0.0 };
            else
                move = { 0.0, my };
        }
        else {
            // Boxes further away are pulled in along each axis that has room to spare. In the
            // example above a box at 300 moves by -210, again to 90.
            move = { std::abs(dx) > sx ? mx : 0.0, std::abs(dy) > sy ? my : 0.0 };
        }
        Tqn::Transformation2D& placement = list.elements[records[r].element].transformation;
        // Added to the translation, the move acts after the unfolding, so the measured box can
        // simply be shifted along. Because placed covers all earlier boxes, clearing it clears
        // each of them.
        placement.m02 += move.x;
        placement.m12 += move.y;
        placed.extend(Tqn::BoundingBox2D { b.xmin + move.x, b.ymin + move.y, b.xmax + move.x, b.ymax + move.y });
    }
    return list;
}

} // namespace DrawingModule
