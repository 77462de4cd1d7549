/*
 * Keeps the layers of a measurement and its measured tube in step. processTubeLayer turns the
 * points of one layer into a start point, straight, bend or end point and names the layer after
 * that part; computeBend and buildStraightContour draw the result back into the layers. The name
 * is the only link between a layer and its section, so removing a straight also renames the layers
 * after it. Sections are appended in the order of processing, so layers must come in tube order,
 * as rebuildTube replays them. The tube itself lives in the check data of the model, which is
 * created on first use.
 */
#include "modes/tube/TubeLayers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/TubeBend.h"
#include "measurement/TubeCenterLine.h"
#include "measurement/TubeCheckData.h"
#include "measurement/calibration/MsrPen.h"

namespace FieldModes {

namespace {

using TqnSD::kTubeUnset;

// The pointer leads into the buffer of text, so it must not outlive that string. A temporary is
// enough for an argument, since it lives to the end of the full expression.
const char16_t* tubeText16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// A layer without a name gives an empty string, which parseTubeLayerName reports as no part of a
// tube.
QString layerName(const TqnSD::MsrLayer& layer)
{
    const char16_t* name = layer.objectName();
    return name == nullptr ? QString() : QString::fromUtf16(name);
}

// The number of "<prefix><digits>" as the wide "%d" scan reads it: optional blanks and sign,
// then digits; text after them is ignored. -1 when there is no number or it does not fit.
int64_t scannedNumber(const QString& name, QStringView prefix)
{
    if (!name.startsWith(prefix))
        return -1;
    QStringView rest = QStringView(name).mid(prefix.size());
    while (!rest.isEmpty() && rest.front().isSpace())
        rest = rest.mid(1);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('+') || rest.front() == QLatin1Char('-'))) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1);
    }
    int64_t n = 0;
    int32_t digits = 0;
    while (!rest.isEmpty() && rest.front() >= QLatin1Char('0') && rest.front() <= QLatin1Char('9')) {
        n = n * 10 + (rest.front().unicode() - '0');
        // Tested after every digit, so n stays far below the 64-bit limit however long the digits
        // run. "Bend 12 x" gives 12, "Bend 2147483648" gives -1.
        if (n > INT32_MAX)
            return -1;
        rest = rest.mid(1);
        ++digits;
    }
    if (digits == 0)
        return -1;
    return negative ? -n : n;
}

// A group of this many points or more is a straight section.
constexpr int32_t kStraightPoints = 6;

// The tube reads its points from the first poly of a layer; points in further polys play no part
// in the fits.
const TqnSD::MsrPoly* firstPoly(const TqnSD::MsrLayer& layer)
{
    return layer.polyAt(0);
}

// Missing points are left out, so the result can be shorter than poly.count(). Each point is
// marked as a position rather than a derivative.
std::vector<Ulv::Vec3> rawPoints(const TqnSD::MsrPoly& poly)
{
    std::vector<Ulv::Vec3> points;
    points.reserve(static_cast<size_t>(poly.count()));
    for (int32_t i = 0; i < poly.count(); ++i) {
        if (!poly.hasPoint(i))
            continue;
        Ulv::Vec3 p = poly.getRawPnt(i);
        p.isDerivative = false;
        points.push_back(p);
    }
    return points;
}

// An invalid pen index or a radius that is not finite counts as 0, so the fits then work with the
// tube radius alone.
double penRadius(const TqnSD::MsrDataModel& model)
{
    const int32_t index = model.penIndex();
    if (index < 0 || index >= model.pens().count())
        return 0.0;
    const double r = const_cast<TqnSD::MsrDataModel&>(model).pens()[index].rad();
    return std::isfinite(r) ? r : 0.0;
}

// A finite number read without the locale; none for anything else.
std::optional<double> finiteNumber(const char16_t* text)
{
    if (text == nullptr)
        return std::nullopt;
    const QString s = QString::fromUtf16(text).trimmed();
    if (s.isEmpty() || s.size() > 64)
        return std::nullopt;
    // Characters outside ASCII become UTF-8 bytes, at which from_chars stops like at any other
    // text that is not part of a number.
    const std::string ascii = s.toStdString();
    double value = 0.0;
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    // from_chars accepts a leading minus but no plus.
    if (*begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Text after the number is ignored, so "12.5 mm" gives 12.5. "inf" and "nan" do parse, and are
    // refused by the test for a finite value.
    if (ec != std::errc() || ptr == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The contour of a tube layer is what the tube makes of its points (a straight's centre line
// between its tangent points, a bend's arc of the bend radius), or nothing: never a fit of the
// points themselves. So a poly that holds one is no longer waiting to be fitted, and a later
// projection or save keeps it as drawn.
void setTubeContour(TqnSD::MsrPoly& poly, std::unique_ptr<Ulv::Contour> contour)
{
    // The poly takes over the contour; null leaves it without one.
    poly.setContour(contour.release());
    poly.setContourOutdated(false);
}

} // namespace

// Gives the kind (0 start point, 1 end point, 2 bend, 3 straight) and the index. Names count from
// 1 and indices from 0: "Bend 3" gives { 2, 2 }.
std::pair<int32_t, int32_t> parseTubeLayerName(const QString& name)
{
    if (name == QStringLiteral("Tube start point"))
        return { 0, 0 };
    if (name == QStringLiteral("Tube end point"))
        return { 1, 0 };
    // Numbers below 1 name no part of a tube (their index would lie before the first).
    const int64_t bend = scannedNumber(name, u"Bend ");
    if (bend >= 1)
        return { 2, static_cast<int32_t>(bend - 1) };
    const int64_t straight = scannedNumber(name, u"Straight ");
    if (straight >= 1)
        return { 3, static_cast<int32_t>(straight - 1) };
    // Kind 0 is also that of the start point, so callers have to test the index for -1 to
    // recognise a layer that is no part of the tube.
    return { 0, -1 };
}

std::pair<int32_t, int32_t> parseTubeLayerName(const TqnSD::MsrLayer& layer)
{
    return parseTubeLayerName(layerName(layer));
}

// The reverse of parseTubeLayerName. The index is ignored for the start and end points, and the
// sum is taken in 64 bits so that the largest index cannot overflow.
QString tubeLayerName(int32_t kind, int32_t index)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Tube start point");
    case 1:
        return QStringLiteral("Tube end point");
    case 2:
        return QStringLiteral("Bend %1").arg(int64_t(index) + 1);
    case 3:
        return QStringLiteral("Straight %1").arg(int64_t(index) + 1);
    default:
        return {};
    }
}

TqnSD::MsrLayer* findTubeLayer(TqnSD::MsrDataModel& model, int32_t kind, int32_t index)
{
    const QString name = tubeLayerName(kind, index);
    return name.isEmpty() ? nullptr : model.findLayer(tubeText16(name));
}

// Creates the check data if the model has none and hands it to the model, so even a mere query
// such as hasBeginPoint can bring it into being.
TqnSD::MsrTubeCheckData& tubeCheckData(TqnSD::MsrDataModel& model)
{
    if (model.tubeCheckData() == nullptr)
        model.setTubeCheckData(new TqnSD::MsrTubeCheckData());
    return *model.tubeCheckData();
}

bool layerHoldsPoint(const TqnSD::MsrLayer& layer)
{
    return layer.pointCount(false) > 0;
}

bool layerHoldsContour(const TqnSD::MsrLayer& layer)
{
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly != nullptr && poly->contour() != nullptr)
            return true;
    }
    return false;
}

TubeLayers::TubeLayers(TqnSD::MsrDataModel& model)
    : m_model(model)
{
}

TqnSD::MsrTubeModel& TubeLayers::measuredTube() const
{
    return tubeCheckData(m_model).measured;
}

bool TubeLayers::hasBeginPoint() const
{
    return !TqnSD::isTubeUnset(measuredTube().beginPoint);
}

void TubeLayers::markModified()
{
    m_model.markChanged();
}

// Compares addresses, not names, so layers of the same name are told apart; -1 means that the
// layer is not in the model's list.
int32_t TubeLayers::indexOf(const TqnSD::MsrLayer& layer) const
{
    for (int32_t i = 0; i < m_model.layers().count(); ++i) {
        if (&m_model.layers()[i] == &layer)
            return i;
    }
    return -1;
}

// Resets the contour flags of every poly, but reports a change only if a contour was really there,
// so clearing a layer that shows nothing does not mark the measurement as changed.
void TubeLayers::clearLayerContours(TqnSD::MsrLayer& layer)
{
    bool had = false;
    for (int32_t i = 0; i < layer.count(); ++i) {
        TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly == nullptr)
            continue;
        if (poly->contour() != nullptr)
            had = true;
        setTubeContour(*poly, nullptr);
        poly->setContourModified(false);
    }
    if (had)
        markModified();
}

// Only the geometry goes. The skipped bends, the forced and default radii and the offsets stay,
// because a rebuild has to apply them again. The cached length belongs to the old sections and
// must go with them.
void TubeLayers::resetMeasuredTube()
{
    TqnSD::MsrTubeModel& tube = measuredTube();
    tube.beginPoint = TqnSD::tubeUnsetPoint();
    tube.sections.clear();
    tube.lengthCache = kTubeUnset;
}

// The point count of a layer that is large enough for a straight but cannot be fitted as one,
// otherwise nothing. It uses the same points and radius as processTubeLayer, but changes nothing
// and creates no check data.
std::optional<int32_t> TubeLayers::unfitStraight(const TqnSD::MsrLayer& layer) const
{
    const TqnSD::MsrPoly* poly = firstPoly(layer);
    if (poly == nullptr || poly->count() < kStraightPoints)
        return std::nullopt;
    const std::vector<Ulv::Vec3> points = rawPoints(*poly);
    const TqnSD::MsrTubeCheckData* data = m_model.tubeCheckData();
    const double radius = (data != nullptr ? data->tubeRadius : 0.0) + penRadius(m_model);
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    if (TqnSD::fitBendCircle(points, radius, start, end))
        return std::nullopt;
    return poly->count();
}

// The number of points decides what the layer is: 6 or more a straight, 2 to 5 a bend, a single
// one the start point before the first straight and the end point after it. False means no points,
// a failed fit, a bend before any straight, or a straight whose preceding bend failed; in that
// last case the new section stays in the tube.
bool TubeLayers::processTubeLayer(TqnSD::MsrLayer& layer)
{
    const TqnSD::MsrPoly* poly = firstPoly(layer);
    const int32_t n = poly != nullptr ? poly->count() : 0;
    if (n <= 0)
        return false;
    TqnSD::MsrTubeCheckData& data = tubeCheckData(m_model);
    TqnSD::MsrTubeModel& tube = data.measured;
    const int32_t s = tube.sectionCount();

    if (n >= kStraightPoints) {
        const std::vector<Ulv::Vec3> points = rawPoints(*poly);
        const double radius = data.tubeRadius + penRadius(m_model);
        Ulv::Vec3 start;
        Ulv::Vec3 end;
        if (!TqnSD::fitBendCircle(points, radius, start, end))
            return false;
        const int32_t c = s;
        tube.addSection(start, end);
        markModified();
        bool ok = true;
        // Entry i of skipBends belongs to the bend between straights i and i + 1, so the new
        // straight c settles bend c - 1. A list too short to have that entry means that the bend
        // is not skipped.
        if (c > 0 && !(static_cast<size_t>(c - 1) < tube.skipBends.size() && tube.skipBends[size_t(c - 1)]))
            ok = computeBend(c - 1);
        layer.setName(tubeText16(tubeLayerName(3, c)));
        // The previous straight is drawn again as well, since the bend just computed can move its
        // tangent end.
        buildStraightContour(c);
        if (c > 0)
            buildStraightContour(c - 1);
        return ok;
    }

    if (n == 1) {
        Ulv::Vec3 p = poly->getRawPnt(0);
        p.isDerivative = false;
        if (s == 0) {
            tube.beginPoint = p;
            tube.setBeginPoint(p);
            layer.setName(u"Tube start point");
        }
        else {
            // The end point changes the last straight, whose contour therefore has to be drawn
            // anew.
            tube.setEndPoint(p);
            buildStraightContour(s - 1);
            layer.setName(u"Tube end point");
        }
    }
    else {
        if (s == 0)
            return false;
        // A bend is only named here, after the straight before it: with two sections present it
        // becomes "Bend 2". Its geometry needs the next straight, whose processing calls
        // computeBend.
        layer.setName(tubeText16(tubeLayerName(2, s - 1)));
    }
    clearLayerContours(layer);
    markModified();
    return true;
}

// The bend after section bend, between it and the section that follows.
bool TubeLayers::computeBend(int32_t bend)
{
    TqnSD::MsrTubeCheckData& data = tubeCheckData(m_model);
    TqnSD::MsrTubeModel& tube = data.measured;
    TqnSD::MsrLayer* bendLayer = findTubeLayer(m_model, 2, bend);
    try {
        // at() throws if either straight is missing, and the handler below treats that like any
        // other bend that cannot be made.
        const TqnSD::MsrTubeSection& a = tube.sections.at(size_t(bend));
        const TqnSD::MsrTubeSection& b = tube.sections.at(size_t(bend) + 1);
        const Ulv::Vec3 a1 = a.axisStart;
        const Ulv::Vec3 a2 = a.axisEnd;
        const Ulv::Vec3 b1 = b.axisStart;
        const Ulv::Vec3 b2 = b.axisEnd;
        const TqnSD::MsrPoly* bendPoly = bendLayer != nullptr ? firstPoly(*bendLayer) : nullptr;
        // A single point does not make a measured bend; the bend is then computed from the radius
        // alone.
        const bool measured = bendPoly != nullptr && bendPoly->count() >= 2;
        // A negative value means that no radius is forced on this bend.
        const double forced = tube.forcedRadius(bend);

        TqnSD::TubeBendResult fitted;
        // The fit runs even when a radius is forced, because the middle of its arc is used below
        // to guide the computed bend.
        if (measured) {
            TqnSD::fitTubeBend(fitted, data.tubeRadius + penRadius(m_model), a1, a2, b1, b2, rawPoints(*bendPoly));
            if (fitted.valid) {
                if (!tube.setBend(bend, true, fitted.centre, fitted.intersection))
                    fitted.valid = false;
            }
        }
        TqnSD::TubeBendResult shown;
        // The measured arc is shown only if the fit holds and no radius is forced. Otherwise the
        // bend is computed: a forced 25 gives r = 25, no forced radius with a default of 40 gives
        // 40, and a default of 0 or less gives 0.
        if (measured && forced < 0.0 && fitted.valid) {
            shown = std::move(fitted);
        }
        else {
            const double r = forced >= 0.0 ? forced : (tube.defaultBendRadius > 0.0 ? tube.defaultBendRadius : 0.0);
            Ulv::Vec3 middle;
            const Ulv::Vec3* through = nullptr;
            // The arc lies in the coordinates of its plane, the axes in those of the measurement,
            // so its middle is taken back through the inverse transformation. If a step fails,
            // through stays null and the bend is computed without this hint.
            if (measured && fitted.valid && fitted.arc && fitted.arc->midPoint(middle)) {
                Ulv::Trf3 back;
                if (fitted.planeTrf.invert(back)) {
                    middle.isDerivative = false;
                    back.apply(middle);
                    through = &middle;
                }
            }
            TqnSD::computeTubeBend(shown, r, a1, a2, b1, b2, through);
            if (!shown.valid)
                throw std::runtime_error("bend not valid");
            // With a radius of 0 a refusal is accepted, since there is no arc to place; with a
            // real radius it makes the bend fail.
            if (!tube.setBend(bend, false, shown.centre, shown.intersection) && r > 0.0)
                throw std::runtime_error("bend without plane");
            // A radius that is not forced is the bend's own.
            if (forced < 0.0)
                tube.sections[size_t(bend)].bendRadius = r;
        }

        const double display = forced >= 0.0 ? forced : tube.defaultBendRadius;
        // With a radius of 0, or with neither a radius nor measured points, no arc is drawn. The
        // bend itself is valid all the same, hence true.
        if (Ulv::exactlyEqual(display, 0.0) || (display < 0.0 && !measured)) {
            if (bendLayer != nullptr)
                clearLayerContours(*bendLayer);
            return true;
        }
        if (bendLayer == nullptr) {
            // The new layer goes in front of the last one: with 5 layers it gets position 4. The
            // list takes over the layer, while bendLayer goes on pointing to it.
            const int32_t at = std::max(0, m_model.layers().count() - 1);
            auto created = std::make_unique<TqnSD::MsrLayer>(tubeText16(tubeLayerName(2, bend)));
            bendLayer = created.get();
            m_model.layers().insert(at, created.release(), true, true);
            (void)m_model.newPoly(*bendLayer, true);
        }
        // If the projection is refused, the plane is set directly, because the arc below is given
        // in the coordinates of this plane.
        if (!bendLayer->setProjection(5, shown.planeTrf, false)) {
            bendLayer->setPlaneMode(5);
            bendLayer->setPlaneTransformation(shown.planeTrf);
        }
        TqnSD::MsrPoly* target = bendLayer->polyAt(0);
        if (target == nullptr)
            target = m_model.newPoly(*bendLayer, true);
        if (shown.arc && target != nullptr) {
            auto contour = std::make_unique<Ulv::Contour>();
            contour->appendElement(*shown.arc);
            setTubeContour(*target, std::move(contour));
        }
        markModified();
        return true;
    }
    catch (const std::exception&) {
        // A bend that fails leaves no arc behind and its section is reset, but both straights stay
        // in the tube. The range test is needed because a bad index can be what led here.
        if (bendLayer != nullptr)
            clearLayerContours(*bendLayer);
        if (bend >= 0 && bend < tube.sectionCount())
            tube.resetSection(bend);
        return false;
    }
}

// Draws the straight between its tangent points. An index out of range or a missing layer is
// quietly ignored, which callers rely on when they pass index - 1 or index + 1 without a test.
void TubeLayers::buildStraightContour(int32_t index)
{
    TqnSD::MsrTubeModel& tube = measuredTube();
    if (index < 0 || index >= tube.sectionCount())
        return;
    TqnSD::MsrLayer* layer = findTubeLayer(m_model, 3, index);
    if (layer == nullptr || layer->polyAt(0) == nullptr)
        return;
    const TqnSD::MsrTubeSection& s = tube.sections[size_t(index)];
    Ulv::Vec3 a = s.tangentStart;
    Ulv::Vec3 b = s.tangentEnd;
    a.isDerivative = false;
    b.isDerivative = false;
    // The tangent points are in measurement coordinates, the contour in those of the layer's
    // plane.
    layer->planeTransformation().apply(a);
    layer->planeTransformation().apply(b);
    auto contour = std::make_unique<Ulv::Contour>();
    contour->appendElement(Ulv::Elem_Line(a, b));
    setTubeContour(*layer->polyAt(0), std::move(contour));
    markModified();
}

// Starts from an empty tube and processes the layers by name: start point, then straight and bend
// in turn, then the end point. Bend i comes directly after straight i, while the tube has i + 1
// sections, so that it gets its own number again.
void TubeLayers::rebuildTube()
{
    resetMeasuredTube();
    if (TqnSD::MsrLayer* start = findTubeLayer(m_model, 0, 0))
        (void)processTubeLayer(*start);
    bool intact = true;
    for (int32_t i = 0;; ++i) {
        TqnSD::MsrLayer* straight = findTubeLayer(m_model, 3, i);
        // The first missing number ends the tube; straights with higher numbers are not processed.
        if (straight == nullptr)
            break;
        // Once a straight fails, it and all that follow lose their contours and are not processed,
        // because later sections would otherwise move up to wrong indices. A bend that cannot be
        // computed fails the straight after it and has the same effect.
        if (!(intact && processTubeLayer(*straight))) {
            clearLayerContours(*straight);
            intact = false;
        }
        if (TqnSD::MsrLayer* bend = findTubeLayer(m_model, 2, i)) {
            // The old arc goes first, so that a bend layer without points, which existed only to
            // show a computed arc, is found empty and removed. computeBend creates it again if the
            // next straight still calls for it.
            clearLayerContours(*bend);
            if (intact)
                (void)processTubeLayer(*bend);
            if (!layerHoldsPoint(*bend) && !layerHoldsContour(*bend)) {
                const int32_t at = indexOf(*bend);
                if (at >= 0)
                    (void)m_model.removeLayer(at);
            }
        }
    }
    if (TqnSD::MsrLayer* end = findTubeLayer(m_model, 1, 0)) {
        if (intact)
            (void)processTubeLayer(*end);
        else
            clearLayerContours(*end);
    }
}

void TubeLayers::resetTube()
{
    resetMeasuredTube();
    // From the back, so that a removal does not shift the layers still to be visited.
    for (int32_t i = m_model.layers().count() - 1; i >= 0; --i) {
        if (!layerHoldsPoint(m_model.layers()[i]))
            (void)m_model.removeLayer(i);
    }
    // Named once the empty layers are gone, so that every name is the layer's position.
    for (int32_t i = 0; i < m_model.layers().count(); ++i) {
        TqnSD::MsrLayer& layer = m_model.layers()[i];
        // A bare number does not parse as a part of the tube, so this also cuts the link between
        // layers and sections.
        layer.setName(tubeText16(QString::number(i + 1)));
        clearLayerContours(layer);
    }
}

void TubeLayers::removeTubeLayer(TqnSD::MsrLayer& layer)
{
    // Name and position are read before the removal, after which the layer must no longer be used.
    const auto [kind, index] = parseTubeLayerName(layer);
    const int32_t at = indexOf(layer);
    if (at >= 0)
        (void)m_model.removeLayer(at);
    // Start and end points carry index 0, so for them this also demands at least one section.
    if (index != -1 && index < measuredTube().sectionCount())
        removeTubeItem(kind, index);
}

// Takes the part out of the tube but leaves the layer and its points in the measurement. The name
// is emptied last, because it tells which part has to go.
void TubeLayers::releaseTubeLayer(TqnSD::MsrLayer& layer)
{
    clearLayerContours(layer);
    const auto [kind, index] = parseTubeLayerName(layer);
    if (index != -1 && index < measuredTube().sectionCount())
        removeTubeItem(kind, index);
    layer.setName(u"");
}

void TubeLayers::removeTubeItem(int32_t kind, int32_t index)
{
    TqnSD::MsrTubeModel& tube = measuredTube();
    switch (kind) {
    case 3: {
        if (index < 0 || index >= tube.sectionCount())
            return;
        tube.removeSection(index);
        // Both bends next to the removed straight lose a neighbour: their layers go if they hold
        // no points and are cleared otherwise. Later layers move down by one: with index 1
        // removed, "Straight 3" becomes "Straight 2". Running backwards keeps the positions valid
        // despite removals.
        for (int32_t i = m_model.layers().count() - 1; i >= 0; --i) {
            TqnSD::MsrLayer& layer = m_model.layers()[i];
            const auto [k, j] = parseTubeLayerName(layer);
            if (j == -1)
                continue;
            if (k == 2 && (j == index - 1 || j == index)) {
                if (layer.count() == 0 || !layerHoldsPoint(layer))
                    (void)m_model.removeLayer(i);
                else
                    clearLayerContours(layer);
            }
            else if ((k == 2 || k == 3) && j > index) {
                layer.setName(tubeText16(tubeLayerName(k, j - 1)));
            }
        }
        // The bends on both sides had shortened the neighbouring straights. After the removal,
        // index stands for the straight that followed.
        if (index > 0)
            buildStraightContour(index - 1);
        buildStraightContour(index);
        break;
    }
    case 0:
        tube.beginPoint = TqnSD::tubeUnsetPoint();
        tube.setBeginPoint(TqnSD::tubeUnsetPoint());
        buildStraightContour(0);
        break;
    case 1:
        tube.setEndPoint(TqnSD::tubeUnsetPoint());
        buildStraightContour(tube.sectionCount() - 1);
        break;
    case 2:
        if (index >= 0 && index < tube.sectionCount())
            tube.resetSection(index);
        // Resetting the bend changes the tangent points next to it, so the straights on both sides
        // are drawn again.
        buildStraightContour(index);
        buildStraightContour(index + 1);
        break;
    default:
        break;
    }
}

// Takes the tube's attributes out of the measurement's list and puts their values into the check
// data. True means that a value other than the wall was taken over. The definitions are unlocked
// meanwhile and locked again at the end if they were before.
bool TubeLayers::moveTubeAttributes()
{
    TqnSD::MsrAttrList* list = m_model.attrList();
    if (list == nullptr)
        return false;
    TqnSD::MsrAttrDefList& defs = list->definitions();
    const bool locked = defs.isLocked();
    defs.setLocked(false);
    TqnSD::MsrTubeCheckData& data = tubeCheckData(m_model);
    TqnSD::MsrTubeModel& tube = data.measured;
    bool changed = false;

    // The text of an attribute that has a definition and a value; the attribute goes.
    const auto take = [&](const char16_t* name, std::u16string& text) {
        const int32_t index = defs.indexOf(name);
        if (index < 0 || !list->isSet(index))
            return false;
        // The workshop hands texts; a measurement edited elsewhere may hold a number instead.
        text.clear();
        try {
            if (const char16_t* value = list->getString(index))
                text = value;
        }
        catch (const std::exception&) {
            try {
                // 17 significant digits bring a double back exactly when finiteNumber reads the
                // text.
                text = QString::number(list->getDouble(index), 'g', 17).toStdU16String();
            }
            catch (const std::exception&) {
                text.clear();
            }
        }
        (void)list->remove(index);
        return true;
    };
    const auto number = [&](const char16_t* name, double& target) {
        std::u16string text;
        if (!take(name, text))
            return false;
        const std::optional<double> v = finiteNumber(text.c_str());
        // An unreadable value leaves the target as it was, but the attribute has already been
        // removed by take.
        if (!v)
            return false;
        target = *v;
        return true;
    };

    double value = 0.0;
    if (number(u"tube radius", value)) {
        data.tubeRadius = value;
        changed = true;
    }
    if (number(u"tube wall", value))
        data.wall = value;
    if (number(u"tube begin offset", value)) {
        tube.offsetStart = value;
        changed = true;
    }
    if (number(u"tube end offset", value)) {
        tube.offsetEnd = value;
        changed = true;
    }

    // A tube has one bend fewer than straight sections: the lists are bounded by the most
    // sections the measurement or the master can have.
    int32_t straights = 0;
    for (int32_t i = 0; i < m_model.layers().count(); ++i)
        if (parseTubeLayerName(m_model.layers()[i]).first == 3 && parseTubeLayerName(m_model.layers()[i]).second >= 0)
            ++straights;
    // Straights are counted by layer name too, since the tube may have no sections yet: 4 such
    // layers, no sections and a master of 3 give a bound of 5.
    const size_t bound = size_t(std::max({ straights, tube.sectionCount(), data.master.sectionCount() })) + 1;

    // Both lists always get the same length. New entries are not skipped and start with the
    // default radius, existing ones keep their values.
    const auto resizeBends = [&](size_t count) {
        tube.skipBends.resize(count, false);
        tube.forcedRadii.resize(count, tube.defaultBendRadius);
    };
    std::u16string skip;
    size_t skipLength = 0;
    if (take(u"tube skip bend", skip)) {
        // One character per bend, with '0' for a bend that is made: "010" skips only the second.
        // Characters beyond the bound are dropped.
        skipLength = std::min(skip.size(), bound);
        resizeBends(skipLength);
        for (size_t i = 0; i < skipLength; ++i)
            tube.skipBends[i] = skip[i] != u'0';
        changed = true;
    }
    // Value i is the radius of bend i: one that does not read leaves its bend as it is rather
    // than moving every later radius onto the bend before its own.
    std::vector<std::optional<double>> radii;
    for (size_t i = 0; i < bound; ++i) {
        const QString name = QStringLiteral("tube bend radius %1").arg(i);
        std::u16string text;
        // The first missing attribute ends the list, whereas one that is there but unreadable
        // keeps its place as an empty entry. These names count from 0, unlike those of the layers.
        if (!take(tubeText16(name), text))
            break;
        radii.push_back(finiteNumber(text.c_str()));
    }
    const auto readable = std::find_if(radii.begin(), radii.end(), [](const auto& r) { return r.has_value(); });
    if (readable != radii.end()) {
        // The common radius first, so that a bend whose value does not read gets it too.
        if (std::all_of(radii.begin(), radii.end(),
                [&](const std::optional<double>& r) { return !r || Ulv::exactlyEqual(*r, **readable); }))
            tube.defaultBendRadius = **readable;
        // The lists only grow here, so skip flags read before are not cut off. With empty lists,
        // the texts "40", "x" and "40" give a default of 40 and three radii of 40.
        if (tube.skipBends.size() < radii.size())
            resizeBends(radii.size());
        for (size_t i = 0; i < radii.size(); ++i)
            if (radii[i])
                tube.forcedRadii[i] = *radii[i];
        changed = true;
    }
    if (locked)
        defs.setLocked(true);
    return changed;
}

} // namespace FieldModes
