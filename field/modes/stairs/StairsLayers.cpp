/*
 * Translates between stairs elements and layer names, and examines the layers found that way.
 * stepName writes a name and identifyName reads it back, so the two must change together or
 * existing layers are no longer recognised. stepLayer looks an element up by its written name and
 * creates the layer when there is none, while colorSideLayer goes the other way and picks the
 * colour from the name. The remaining functions tell whether a layer holds points, whether they
 * suffice for its kind, and where their mean lies.
 */
#include "modes/stairs/StairsLayers.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <cmath>

namespace FieldModes {

namespace {

// The pointer refers to the string's own buffer, so the QString must outlive its use and stay
// unchanged meanwhile.
const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The step number of "<prefix><digits><suffix>" in [1, kMaxStairsStepNumber] (0 is returned as
// 0); -1 when the name has another shape or the number is larger.
int64_t stepNumber(const QString& name, QStringView prefix, QStringView suffix)
{
    // The length test demands at least one character between prefix and suffix and keeps the two
    // from overlapping: "Step front" has 10 characters, starts with "Step " and ends with "
    // front", but needs more than 11.
    if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() <= prefix.size() + suffix.size())
        return -1;
    const QStringView digits = QStringView(name).mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    int64_t n = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
        // Testing after each digit keeps n from overflowing, however long the run of digits is.
        if (n > kMaxStairsStepNumber)
            return -1;
    }
    return n;
}

} // namespace

QString stepName(StairsLayerKind kind, int64_t index)
{
    return stepName(static_cast<int32_t>(kind), index);
}

QString stepName(int32_t kind, int64_t index)
{
    const QString number = QString::number(index + 1);
    switch (kind) {
    case 0:
        return QStringLiteral("Stairs Floor");
    case 1:
        // Any index other than the two sides is named as the walk line.
        return index == kSideA ? QStringLiteral("Stairs Side A")
            : index == kSideB  ? QStringLiteral("Stairs Side B")
                               : QStringLiteral("Walkline");
    case 2:
        return QStringLiteral("Step %1 front").arg(number);
    case 3:
        return QStringLiteral("Step %1 top").arg(number);
    case 4:
        return QStringLiteral("Riser %1").arg(number);
    case 5:
        return QStringLiteral("Tread %1").arg(number);
    default:
        return {};
    }
}

StairsLayerId identifyName(const QString& name)
{
    if (name == stepName(StairsLayerKind::Floor, 0))
        return { StairsLayerKind::Floor, 0 };
    for (int64_t side : { kSideA, kSideB, kWalkline })
        if (name == stepName(StairsLayerKind::Side, side))
            return { StairsLayerKind::Side, side };
    struct Form {
        StairsLayerKind kind;
        QStringView prefix;
        QStringView suffix;
    };
    static const Form forms[] = {
        { StairsLayerKind::StepFront, u"Step ", u" front" },
        { StairsLayerKind::StepTop, u"Step ", u" top" },
        { StairsLayerKind::Riser, u"Riser ", u"" },
        { StairsLayerKind::Tread, u"Tread ", u"" },
    };
    for (const Form& form : forms) {
        const int64_t n = stepNumber(name, form.prefix, form.suffix);
        // "Step 3 top" gives n = 3 and index 2. A number 0 passes too and gives the kind with
        // index -1, so callers have to test the index as well as the kind.
        if (n >= 0)
            return { form.kind, n - 1 };
    }
    return {};
}

StairsLayerId identifyLayer(const TqnSD::MsrLayer& layer)
{
    // A layer without a name is read as an empty name, which matches no element.
    const char16_t* name = layer.objectName();
    return identifyName(name == nullptr ? QString() : QString::fromUtf16(name));
}

void colorSideLayer(TqnSD::MsrLayer& layer)
{
    const StairsLayerId id = identifyLayer(layer);
    if (id.kind != StairsLayerKind::Side || !id.isElement())
        return;
    layer.setColor(id.index == kSideA ? kSideALayerColor : id.index == kSideB ? kSideBLayerColor : kWalklineLayerColor);
}

StepLayer stepLayer(TqnSD::MsrDataModel& model, StairsLayerKind kind, int64_t index, bool addPoly)
{
    const QString name = stepName(kind, index);
    StepLayer out;
    out.layer = model.findLayer(utf16(name));
    // Noted before the layer is created, so a caller can tell an element that was already there
    // from one made by this call.
    out.existed = out.layer != nullptr;
    if (out.layer == nullptr) {
        out.layer = model.layers().addLayer(utf16(name));
        // On failure the caller gets a null layer and has to test for it.
        if (out.layer == nullptr)
            return out;
        colorSideLayer(*out.layer);
    }
    // A new layer has no poly, so it gets its first one here even without addPoly. With addPoly an
    // existing layer gets a further poly, and its earlier ones stay.
    if (out.layer->count() == 0 || addPoly) {
        const int16_t pen = model.penIndex();
        // A pen index outside the list is passed on as a null pen instead of reading past the end.
        const TqnSD::MsrPen* current = pen >= 0 && pen < model.pens().count() ? &model.pens()[pen] : nullptr;
        out.layer->addPoly(current, model.offsetDirection(), model.interpolationTolerance(), model.interpolateTangent(),
            model.maxArcRadius(), model.offsetLimitAngle(), false, false);
    }
    return out;
}

namespace {
int32_t pointsOf(const TqnSD::MsrLayer& layer, int32_t poly)
{
    const TqnSD::MsrPoly* p = layer.polyAt(poly);
    return p == nullptr ? 0 : p->count();
}
} // namespace

// A step front needs two points in its first poly. What the floor needs depends on its plane mode:
// in PlaneMode1 a single poly needs three points, and once a second poly exists, one point in that
// is enough. The other kinds count as measured even when empty, so sides and step tops can be
// passed over.
bool isStepLayerMeasured(const TqnSD::MsrLayer& layer, StairsLayerKind kind)
{
    switch (kind) {
    case StairsLayerKind::StepFront:
        return pointsOf(layer, 0) >= 2;
    case StairsLayerKind::Floor:
        switch (layer.planeMode()) {
        case TqnSD::PlaneMode1:
            return layer.count() == 1 ? pointsOf(layer, 0) >= 3 : pointsOf(layer, 1) >= 1;
        case TqnSD::PlaneMode3:
            return layer.pointCount(false) >= 1;
        default:
            return pointsOf(layer, 0) >= 3;
        }
    default:
        return true;
    }
}

bool layerHasPoints(const TqnSD::MsrLayer& layer)
{
    for (int32_t i = 0; i < layer.count(); ++i)
        if (pointsOf(layer, i) > 0)
            return true;
    return false;
}

// Polylines are summed by segment, single points directly, and the two are joined by their point
// counts. Example: the line (0,0,0), (4,0,0), (4,2,0) has segments of length 4 and 2 with
// midpoints (2,0,0) and (4,1,0), so its centroid is (16,2,0) / 6. With one single point (9,0,0)
// the result is (centroid * 3 + (9,0,0)) / 4 = (4.25, 0.25, 0).
Ulv::Vec3 layerMeanPoint(const TqnSD::MsrLayer& layer)
{
    double weight = 0.0;
    double size = 0.0;
    Ulv::Vec3 weighted(0, 0, 0);
    Ulv::Vec3 singles(0, 0, 0);
    int64_t polyPoints = 0;
    int64_t allPoints = 0;
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly == nullptr)
            continue;
        const int32_t n = poly->count();
        if (poly->isPointSet()) {
            for (int32_t k = 0; k < n; ++k)
                if (poly->hasPoint(k))
                    singles = singles + poly->getPnt(k);
            allPoints += n;
            continue;
        }
        polyPoints += n;
        allPoints += n;
        // The closing segment counts from three points on; with two it would repeat the only
        // segment. An empty poly gives -1 and the loop is not entered.
        const int32_t segments = poly->isClosed() && n > 2 ? n : n - 1;
        for (int32_t k = 0; k < segments; ++k) {
            if (!poly->hasPoint(k) || !poly->hasPoint((k + 1) % n))
                continue;
            const Ulv::Vec3& a = poly->getPnt(k);
            const Ulv::Vec3& b = poly->getPnt((k + 1) % n);
            const double length = (b - a).length();
            weighted = weighted + (a + b) * (0.5 * length);
            weight += length;
            size = std::max({ size, std::abs(a.x), std::abs(a.y), std::abs(a.z) });
        }
    }
    // Guards the division by allPoints at the end.
    if (allPoints == 0)
        return Ulv::Vec3(0, 0, 0);
    Ulv::Vec3 centroid(0, 0, 0);
    if (weight > 1e-14 * size && weight > 0.0)
        centroid = weighted * (1.0 / weight);
    // A polyline of one point has no length: its point counts as it stands.
    if (weight <= 0.0 && polyPoints > 0) {
        // Several points on one spot have no length either and are averaged here to that spot.
        Ulv::Vec3 sum(0, 0, 0);
        int64_t count = 0;
        for (int32_t i = 0; i < layer.count(); ++i) {
            const TqnSD::MsrPoly* poly = layer.polyAt(i);
            if (poly == nullptr || poly->isPointSet())
                continue;
            for (int32_t k = 0; k < poly->count(); ++k)
                if (poly->hasPoint(k)) {
                    sum = sum + poly->getPnt(k);
                    ++count;
                }
        }
        if (count > 0)
            centroid = sum * (1.0 / static_cast<double>(count));
    }
    return (centroid * static_cast<double>(polyPoints) + singles) * (1.0 / static_cast<double>(allPoints));
}

} // namespace FieldModes
