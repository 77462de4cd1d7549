/*
 * Turns files, bytes and picked points into what the reference wizard needs, without any widget.
 * Loading ends in an MsrDataModel, either a measurement stripped by fromMeasurement or one built
 * from DXF layers by referenceModelFromDxf. From such a model usableReferenceLayers gives the
 * layers worth offering, and referenceLayerPoints gives the points of one of them. Point lists are
 * then edited by toggleReferencePoint, tested by checkReferencePoints and handed to
 * makeReferenceMethod. The functions keep no state between calls, and failures come back as null,
 * an empty list or a status.
 */
#include "modes/survey/ReferenceModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <limits>

#include "base/geometry/Contour.h"
#include "formats/DxfLeftOut.h"
#include "formats/DxfLoader.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace FieldModes {

namespace {
namespace reference_model {

Tqn::Point3D point(const Ulv::Vec3& v)
{
    return { v.x, v.y, v.z };
}

Tqn::Point3D mapped(const Ulv::Trf3& t, const Tqn::Point3D& p)
{
    return point(t * Ulv::Vec3(p.x, p.y, p.z));
}

// One element in one poly is enough. Polys may be null or lack a contour, so both are tested
// before the element list is looked at.
bool hasElement(const TqnSD::MsrLayer& layer)
{
    for (int32_t p = 0; p < layer.count(); ++p) {
        const TqnSD::MsrPoly* poly = layer.polyAt(p);
        if (poly && poly->contour() && poly->contour()->elements().head())
            return true;
    }
    return false;
}

std::unique_ptr<TqnSD::MsrDataModel> fromMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model)
{
    // Dimensions and profiles of the design would only clutter the preview.
    model->getDimList().clear();
    model->getCtProfileList().clear(false);
    return model;
}

} // namespace reference_model
} // namespace

std::unique_ptr<TqnSD::MsrDataModel> referenceModelFromDxf(const Tqn::DxfLoader& loader)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"", 0, false);
    // The pen has to be in the list before index 0 can name it as the current one.
    model->pens().add(TqnSD::MsrPen(0.0, 0.0, 0.0, 0.0, 0.0, false, u"null", true, TqnSD::MsrPen::NoType));
    model->setPenIndex(0);
    for (const Tqn::DxfLoader::Layer& source : loader.layers()) {
        // The layer name is held as UTF-8 bytes with a length and is converted to UTF-16, which
        // addLayer takes.
        QString name = QString::fromUtf8(source.name.data(), static_cast<qsizetype>(source.name.size()));
        if (name.isEmpty())
            name = QCoreApplication::translate("ReferenceModelDialog", "(no name)");
        TqnSD::MsrLayer* layer = model->layers().addLayer(reinterpret_cast<const char16_t*>(name.utf16()));
        // A layer that cannot be added is left out and the rest of the drawing still loads. If
        // only the poly fails, the layer stays without elements and usableReferenceLayers passes
        // over it.
        if (!layer)
            continue;
        TqnSD::MsrPoly* poly = model->newPoly(*layer, false);
        if (!poly)
            continue;
        auto contour = std::make_unique<Ulv::Contour>();
        // Appended without a closing pass per element (that would grow with the square of a
        // large layer); one pass at the end gives the same contour.
        Ulv::ElemList::Node* const head = source.elements.head();
        // The element list is a ring: the walk ends when next is the head again, and an empty list
        // has a null head. Elements are cloned because the loader keeps its own and may be
        // destroyed before the model.
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value)
                contour->append(n->value->cloneUnique());
        contour->update();
        // The release gives up ownership here, so the contour must be complete and updated by this
        // point.
        poly->setContour(contour.release());
    }
    return model;
}

std::unique_ptr<TqnSD::MsrDataModel> referenceModelFromBytes(const QByteArray& bytes, bool dxf)
{
    if (dxf) {
        Tqn::DxfLoader loader;
        if (!loader.loadBytes(bytes.constData(), static_cast<size_t>(bytes.size())))
            return nullptr;
        return referenceModelFromDxf(loader);
    }
    auto loaded = TqnSD::loadMsrDataModelFromBytes(bytes);
    // A load can report success and still carry no model, so both are tested before the value is
    // moved out.
    if (!loaded.ok() || !loaded.value())
        return nullptr;
    return reference_model::fromMeasurement(std::move(loaded.value()));
}

ReferenceModelLoad loadReferenceModel(const QString& path, const LargeFileQuestion& askLarge)
{
    // The status starts as CannotOpen and only a successful load or a refusal changes it. A name
    // such as "PLAN.DXF" matches neither suffix and therefore returns CannotOpen.
    ReferenceModelLoad result;
    const QFileInfo file(path);
    if (path.endsWith(QLatin1String(".tqn8"))) {
        auto loaded = TqnSD::loadMsrDataModel(file);
        if (loaded.ok() && loaded.value()) {
            result.model = reference_model::fromMeasurement(std::move(loaded.value()));
            result.status = ReferenceModelStatus::Loaded;
        }
    }
    else if (path.endsWith(QLatin1String(".dxf"))) {
        // A file of exactly 10485760 bytes still opens without a question; one byte more asks. A
        // missing file has size 0, so it skips the question and ends as CannotOpen when the loader
        // fails.
        if (file.size() > kLargeReferenceModelBytes && !(askLarge && askLarge(file.size()))) {
            result.status = ReferenceModelStatus::Declined;
            return result;
        }
        Tqn::DxfLoader loader;
        if (loader.load(path)) {
            result.model = referenceModelFromDxf(loader);
            result.status = ReferenceModelStatus::Loaded;
            result.leftOut = Tqn::dxfLeftOutMessage(loader.skippedEntities(), loader.warningCount());
        }
    }
    return result;
}

std::vector<ReferenceLayerEntry> usableReferenceLayers(const TqnSD::MsrDataModel& model)
{
    std::vector<ReferenceLayerEntry> entries;
    const TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t i = 0; i < layers.count(); ++i)
        if (reference_model::hasElement(layers[i])) {
            const char16_t* name = layers[i].objectName();
            // The index is the layer's place in the model, not in the returned list. If only
            // layers 0 and 2 have elements, the two entries carry 0 and 2, and
            // referenceLayerPoints expects those numbers.
            entries.push_back({ name ? QString::fromUtf16(name) : QString(), i });
        }
    return entries;
}

std::vector<Tqn::Point3D> referenceLayerPoints(const TqnSD::MsrDataModel& model, int32_t index)
{
    using namespace reference_model;
    std::vector<Tqn::Point3D> points;
    const TqnSD::MsrLayerList& layers = model.layers();
    if (index < 0 || index >= layers.count())
        return points;
    const TqnSD::MsrLayer& layer = layers[index];
    Ulv::Trf3 back;
    // The inverse is obtained before any point is collected, since without it no point could be
    // given in model coordinates.
    if (!layer.planeTransformation().invert(back))
        return points;
    std::vector<Tqn::Point3D> collected;
    // Each new point is compared with all those kept so far, so the cost grows with the square of
    // the point count. The limit 1e-6 is squared, which means a distance of 0.001: ends 0.0005
    // apart (2.5e-7) merge and the first one stays. A closed rectangle of four lines has eight
    // ends and gives four points.
    const auto add = [&collected](const Ulv::Vec3& v) {
        const Tqn::Point3D p = point(v);
        for (const Tqn::Point3D& q : collected)
            if (Tqn::distanceSquared(p, q) < kSameReferencePointSquared)
                return;
        collected.push_back(p);
    };
    for (int32_t p = 0; p < layer.count(); ++p) {
        const TqnSD::MsrPoly* poly = layer.polyAt(p);
        if (!poly || !poly->contour())
            continue;
        Ulv::ElemList::Node* const head = poly->contour()->elements().head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value) {
                add(n->value->getStartPnt());
                add(n->value->getEndPnt());
            }
    }
    points.reserve(collected.size());
    // Merging is done in the layer's own coordinates; only the surviving points are transformed.
    // Their order is that of first appearance.
    for (const Tqn::Point3D& p : collected)
        points.push_back(mapped(back, p));
    return points;
}

void toggleReferencePoint(std::vector<Tqn::Point3D>& points, const Tqn::Point3D& p)
{
    for (auto it = points.begin(); it != points.end(); ++it)
        if (Tqn::distanceSquared(*it, p) < kSameReferencePointSquared) {
            // Erasing invalidates the iterator, so the function must return at once. Only one
            // point is removed per call.
            points.erase(it);
            return;
        }
    points.push_back(p);
}

int32_t referenceMethodPointCount(int32_t method)
{
    // The 0 for an unknown method doubles as the "no such method" sign that the check, the factory
    // and the wizard test for.
    switch (method) {
    case FourPoints:
        return 4;
    case TwoPointsInclino:
        return 2;
    case Connect321:
        return 3;
    default:
        return 0;
    }
}

ReferencePointCheck checkReferencePoints(
    const std::vector<Tqn::Point3D>& points, int32_t method, const TqnSD::MsrDataModel& model)
{
    using namespace reference_model;
    const int32_t n = referenceMethodPointCount(method);
    // The count must match exactly, so surplus points are refused as well as missing ones.
    if (n == 0 || points.size() != static_cast<size_t>(n))
        return ReferencePointCheck::WrongCount;
    if (n == 2) {
        const Ulv::Trf3& t = model.userTransformation();
        return Tqn::distanceSquared(mapped(t, points[0]), mapped(t, points[1])) < kReferencePointsTooCloseSquared
            ? ReferencePointCheck::TooClose
            : ReferencePointCheck::Ok;
    }
    // Starting at infinity lets the first pair set the minimum. Three points give three pairs and
    // four give six. Points 60 and 70 apart along two axes have 3600 + 4900 = 8500, below 10000,
    // and are too close; exactly 100 apart passes.
    double smallest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            smallest = std::min(smallest, Tqn::distanceSquared(points[i], points[j]));
    return smallest < kReferencePointsTooCloseSquared ? ReferencePointCheck::TooClose : ReferencePointCheck::Ok;
}

std::unique_ptr<TqnSD::MsrReferenceMethod> makeReferenceMethod(int32_t method, const std::vector<Tqn::Point3D>& points)
{
    // Unlike checkReferencePoints, this accepts more points than the method needs. The two-point
    // method then uses the first two, in list order, while the others receive the whole list.
    if (referenceMethodPointCount(method) == 0
        || points.size() < static_cast<size_t>(referenceMethodPointCount(method)))
        return nullptr;
    switch (method) {
    case FourPoints:
        return std::make_unique<TqnSD::MsrRefBestFit>(points);
    case TwoPointsInclino:
        return std::make_unique<TqnSD::MsrRefInclino>(points[0], points[1]);
    case Connect321:
        return std::make_unique<TqnSD::MsrRefConnect321>(points);
    default:
        return nullptr;
    }
}

} // namespace FieldModes
