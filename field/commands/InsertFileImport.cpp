/*
 * Fills layer 0 of a preview model from a chosen file and later hands out copies of its contours
 * in a frame set by two points. The file's suffix picks the reader. Either importer empties layer
 * 0 first and then appends one poly per contour, so the layer has to exist before anything is
 * added. A status travels back through the load, decides whether the layer is emptied again and is
 * turned into the user's message separately. Taking the contours out leaves the preview unchanged.
 */
#include "commands/InsertFileImport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cmath>

#include "commands/CutoutLayer.h"
#include "formats/DxfLeftOut.h"
#include "formats/ElementChains.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

namespace {
namespace insert_file_import {

// The in-plane part of a 3D transformation: rows x and y, columns x, y and translation.
Ulv::Trf2 planePart(const Ulv::Trf3& t)
{
    // The z row and column are dropped, which loses nothing only when the transformation maps the
    // plane z = 0 onto itself. The caller therefore checks isSamePlane before it comes here.
    return Ulv::Trf2(t.m[0][0], t.m[0][1], t.m[0][3], t.m[1][0], t.m[1][1], t.m[1][3]);
}

void addContour(TqnSD::MsrDataModel& preview, std::unique_ptr<Ulv::Contour> contour)
{
    // Needs layer 0 to exist, so clearPreviewLayer must have run before.
    TqnSD::MsrLayer& layer = preview.layers()[0];
    TqnSD::MsrPoly* poly = addContourPoly(preview, layer);
    poly->setContour(contour.release(), false);
}

QString tr(const char* text)
{
    // The context is the dialog's class name, so these free functions share its translations.
    return QCoreApplication::translate("InsertFileDialog", text);
}

} // namespace insert_file_import
} // namespace

void clearPreviewLayer(TqnSD::MsrDataModel& preview)
{
    // The layer is made once and reused by later loads; after this call index 0 is valid.
    if (preview.layers().count() == 0)
        preview.layers().addLayer(u"");
    preview.layers()[0].clear();
}

bool importMeasurementContours(const TqnSD::MsrDataModel& source, TqnSD::MsrDataModel& preview)
{
    clearPreviewLayer(preview);
    // The first layer that has a contour sets the plane and the coordinates of the whole import.
    // Layers without contours are not compared, so an empty layer in another plane does not refuse
    // the file.
    const TqnSD::MsrLayer* reference = nullptr;
    for (int32_t l = 0; l < source.layers().count(); ++l) {
        const TqnSD::MsrLayer& layer = source.layers()[l];
        bool checked = false;
        Ulv::Trf2 map;
        bool mapped = false;
        for (int32_t k = 0; k < layer.count(); ++k) {
            const TqnSD::MsrPoly* poly = layer.polyAt(k);
            if (!poly || !poly->contour())
                continue;
            // The plane is tested at the layer's first contour only; map and mapped then hold for
            // the rest of its polys.
            if (!checked) {
                checked = true;
                if (layer.planeMode() == TqnSD::PlaneNone) {
                    // Contours of earlier layers may already have been copied, so a refusal has to
                    // empty the preview again.
                    clearPreviewLayer(preview);
                    return false;
                }
                if (!reference) {
                    reference = &layer;
                }
                else if (!layer.isSamePlane(reference->planeTransformation())) {
                    clearPreviewLayer(preview);
                    return false;
                }
                else if (!layer.hasTransform(reference->planeTransformation())) {
                    // Same plane, but other axes or another origin in it. The product leads from
                    // this layer's plane back to measurement coordinates and on into the
                    // reference's plane. If this layer maps x to x - 100 and the reference maps x
                    // to x - 300, a contour point at 50 lies at 150 in the measurement and arrives
                    // at -150.
                    Ulv::Trf3 inverse;
                    if (!layer.planeTransformation().invert(inverse)) {
                        clearPreviewLayer(preview);
                        return false;
                    }
                    Ulv::Trf3 product = reference->planeTransformation();
                    product *= inverse;
                    map = insert_file_import::planePart(product);
                    mapped = true;
                }
            }
            auto copy = std::make_unique<Ulv::Contour>(*poly->contour());
            if (mapped)
                copy->transform(map);
            insert_file_import::addContour(preview, std::move(copy));
        }
    }
    // A source without any contour also ends here; loadInsertFileReporting turns the empty layer
    // into NoContours.
    return true;
}

int32_t importDxfContours(const Tqn::DxfLoader& loader, TqnSD::MsrDataModel& preview)
{
    clearPreviewLayer(preview);
    Ulv::ElemList all;
    for (const Tqn::DxfLoader::Layer& layer : loader.layers()) {
        Ulv::ElemList::Node* const head = layer.elements.head();
        // The list is a ring: the last node's next is the head again, which ends the loop. An
        // empty list has a null head and gives no turn.
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value)
                all.append(n->value->cloneUnique());
    }
    int32_t count = 0;
    // The elements of all DXF layers are in one list by now, so chaining is not held to layer
    // borders.
    for (auto& contour : Tqn::chainIntoContours(all)) {
        insert_file_import::addContour(preview, std::move(contour));
        ++count;
    }
    return count;
}

InsertFileStatus loadInsertFile(
    const QString& path, TqnSD::MsrDataModel& preview, const Tqn::DxfLoader::Progress& progress)
{
    return loadInsertFileReporting(path, preview, progress).status;
}

InsertFileLoad loadInsertFileReporting(
    const QString& path, TqnSD::MsrDataModel& preview, const Tqn::DxfLoader::Progress& progress)
{
    const QString suffix = QFileInfo(path).suffix();
    InsertFileStatus status = InsertFileStatus::NotHandled;
    QString leftOut;
    if (suffix == QLatin1String("tqn8")) {
        // The result is tested before the pointer in it, and the pointer before its layers are
        // read.
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
        if (!loaded.ok() || !*loaded)
            status = InsertFileStatus::Unreadable;
        else if ((*loaded)->layers().count() == 0)
            status = InsertFileStatus::NoLayers;
        else if (!importMeasurementContours(**loaded, preview))
            status = InsertFileStatus::NotSinglePlane;
        else
            status = InsertFileStatus::Loaded;
    }
    else if (suffix == QLatin1String("dxf")) {
        Tqn::DxfLoader loader;
        const bool loaded = loader.load(path, progress);
        // Taken after every successful load, so the text is also returned when DxfEmpty or
        // NoContours follows.
        if (loaded)
            leftOut = Tqn::dxfLeftOutMessage(loader.skippedEntities(), loader.warningCount());
        // A cancelled load is kept apart from a failed one because it gets no message.
        if (!loaded)
            status = loader.outcome() == Tqn::DxfLoader::Outcome::Cancelled ? InsertFileStatus::Cancelled
                                                                            : InsertFileStatus::DxfFailed;
        else if (loader.elementCount() == 0)
            status = InsertFileStatus::DxfEmpty;
        else {
            importDxfContours(loader, preview);
            status = InsertFileStatus::Loaded;
        }
    }
    // Leaves before the clearing below, so an unknown suffix keeps the contours of the file loaded
    // before.
    if (status == InsertFileStatus::NotHandled)
        return { status, {} };
    if (status == InsertFileStatus::Loaded && (preview.layers().count() == 0 || preview.layers()[0].count() == 0))
        status = InsertFileStatus::NoContours;
    // Some failures, such as Unreadable, never reach an importer; without this the previous file's
    // contours would stay in view.
    if (status != InsertFileStatus::Loaded)
        clearPreviewLayer(preview);
    return { status, leftOut };
}

QString insertFileMessage(InsertFileStatus status)
{
    using insert_file_import::tr;
    switch (status) {
    case InsertFileStatus::Unreadable:
        return tr("The file could not be opened.\nMost likely the file is corrupt.");
    case InsertFileStatus::NoLayers:
        return tr("The file does not contain any data.");
    case InsertFileStatus::NotSinglePlane:
        return tr("Only measurements with a single plane can be imported.");
    case InsertFileStatus::DxfFailed:
        return tr("Could not load the dxf file.\nMost likely the file is corrupt.");
    case InsertFileStatus::DxfEmpty:
        return tr("The dxf file does not contain any data.");
    case InsertFileStatus::NoContours:
        return tr("The file does not contain any data or\nno data could be imported.");
    case InsertFileStatus::Loaded:
    case InsertFileStatus::NotHandled:
    case InsertFileStatus::Cancelled:
        break;
    }
    return QString();
}

std::vector<std::unique_ptr<Ulv::Contour>> referencedContours(
    const TqnSD::MsrDataModel& preview, const Ulv::Vec3& first, const Ulv::Vec3& second)
{
    std::vector<std::unique_ptr<Ulv::Contour>> out;
    if (preview.layers().count() == 0)
        return out;
    const TqnSD::MsrLayer& layer = preview.layers()[0];
    // The picked points go into the layer's plane, where its contours lie.
    const Ulv::Vec3 a = layer.planeTransformation() * first;
    const Ulv::Vec3 b = layer.planeTransformation() * second;
    // With a = (10, 5) and b = (10, 25) theta is 90 degrees, c = 0 and s = 1. The matrix then
    // takes a to (0, 0) and b to (20, 0). Two equal points give theta 0, which is a move without a
    // turn.
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // The inverse of the move to a after the turn by theta.
    const Ulv::Trf2 toReference(c, s, -(c * a.x + s * a.y), -s, c, s * a.x - c * a.y);
    for (int32_t k = 0; k < layer.count(); ++k) {
        const TqnSD::MsrPoly* poly = layer.polyAt(k);
        if (!poly || !poly->contour())
            continue;
        // The copy is transformed, not the preview's own contour, so a second call with other
        // points starts from the same data.
        auto copy = std::make_unique<Ulv::Contour>(*poly->contour());
        copy->transform(toReference);
        out.push_back(std::move(copy));
    }
    return out;
}

} // namespace FieldCommands
