/*
 * Turns the layers and dimensions of a measurement into a sketch in one run of a short-lived
 * Converter. Layers go first, in index order: each is aligned with the plane of the first one
 * converted, and its elements are mapped to 2D curves and chained into one pending contour, which
 * is filed when the chain breaks, at a closed outline or at the end of the layer. Dimensions
 * follow and use the same plane state, so they land in the same coordinates. Display records are
 * shared between curves through lookup maps, which have to be filled from the archived sketches
 * before the first element is converted.
 */
#include "measurement/MsrToSketch.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/Dimension.h"
#include "sketch/Distance2D.h"
#include "sketch/SketchList.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

namespace {

// An element or polyline with this colour has none of its own; displayInfo then asks the polyline
// and after it the layer.
constexpr uint32_t kParentColour = 0x80010101u;
// Compared with squared distances, so points up to 0.001 apart count as the same point.
constexpr double kCoincidentSquared = 1e-6;
constexpr double kMinArcLength = 0.001;
constexpr double kRadiusSlack = 0.001;
constexpr double kCentreTolerance = 1e-4;
constexpr double kDirectionEpsilon = 1e-12;
// A positive sweep runs counter-clockwise here, so full circles are stored counter-clockwise.
constexpr double kFullTurn = 6.283185307179586;

// Null text gives an empty string, so callers may pass a name that was not set.
std::string utf8(const char16_t* text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

std::string numberText(int64_t v)
{
    return std::to_string(v);
}

// Visits the elements of a contour in list order with their index.
template <class F> void forEachElement(const Ulv::Contour& contour, F visit)
{
    const auto* head = contour.elements().head();
    if (!head)
        return;
    const auto* node = head;
    int32_t index = 0;
    // The elements form a ring, so the head serves as start and as end mark. Testing after the
    // visit lets a ring of one element be visited once instead of not at all. The visitor may be
    // handed null, and has to check for it.
    do {
        visit(index++, node->value.get());
        node = node->next;
    } while (node != head);
}

// The edge profile elements by polyline and by the plan grid cell of each of
// their two ends, so that an element is compared only with the few profile
// elements that lie at its start instead of with every element of every
// profile. The cells are wider than twice the match tolerance, so an element
// whose start matches either end of a profile element finds it in the cell of
// its start or in one of the eight around it; the match itself is left to the
// profile element.
class ProfileIndex {
public:
    // Files the usable elements of all profiles. Elements that name no existing polyline go to
    // problems, with the profile's position as index and the element's position as element. The
    // entries point into the list, so the list has to outlive the index.
    ProfileIndex(const TqnSD::MsrCtProfileList& list, const TqnSD::MsrLayerList& layers,
        std::vector<MsrToSketchProblem>& problems)
    {
        for (int32_t p = 0; p < list.count(); ++p) {
            // Empty slots of a damaged stream carry nothing, as in the list's own lookup.
            const TqnSD::MsrCtProfile* profile = entry([&] { return &list.get(p); });
            if (!profile)
                continue;
            for (int32_t e = 0; e < profile->elementCount(); ++e) {
                const TqnSD::MsrCtProfileElem* found = entry([&] { return &profile->element(e); });
                if (!found)
                    continue;
                const TqnSD::MsrCtProfileElem& elem = *found;
                if (!namesPolyline(layers, elem.layerIdx(), elem.polyIdx())) {
                    MsrToSketchProblem problem;
                    problem.kind = MsrToSketchProblem::BadProfileElement;
                    problem.layer = elem.layerIdx();
                    problem.object = elem.polyIdx();
                    problem.index = p;
                    problem.element = e;
                    problem.message = "Edge profile " + numberText(p) + " element " + numberText(e) + " names polyline "
                        + numberText(elem.polyIdx()) + " of layer " + numberText(elem.layerIdx())
                        + ", which does not exist; it was skipped.";
                    problems.push_back(std::move(problem));
                    continue;
                }
                // Without its ends the element names no piece of the contour.
                if (!elem.beginPoint() || !elem.endPoint())
                    continue;
                const Entry entry { p, profile, &elem };
                const Key begin = key(elem.layerIdx(), elem.polyIdx(), *elem.beginPoint());
                const Key end = key(elem.layerIdx(), elem.polyIdx(), *elem.endPoint());
                m_cells[begin].push_back(entry);
                // When both ends share a cell, one entry is enough; a second would only make find
                // test the same element twice.
                if (!(end == begin))
                    m_cells[end].push_back(entry);
            }
        }
    }

    // The profile of lowest index that carries the element, or null.
    const TqnSD::MsrCtProfile* find(int32_t layer, int32_t poly, const Ulv::Elem& e) const
    {
        const Key centre = key(layer, poly, e.getStartPnt());
        const Entry* best = nullptr;
        // A match may lie just across a cell border. A start at x = 0.00095 is in cell 0, while a
        // profile end at 0.00104, only 0.00009 away, is in cell 1, so the centre cell alone would
        // miss it.
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                Key k = centre;
                k.x += dx;
                k.y += dy;
                const auto it = m_cells.find(k);
                if (it == m_cells.end())
                    continue;
                for (const Entry& candidate : it->second) {
                    // The index is compared first, so matches is not called for a candidate that
                    // could not win. Cells are visited by position and not by profile, so the
                    // search has to go on after a first hit to find the lowest index.
                    if ((!best || candidate.index < best->index) && candidate.elem->matches(e))
                        best = &candidate;
                }
            }
        }
        return best ? best->owner : nullptr;
    }

private:
    // Wider than twice the 1e-4 tolerance of a profile element's match.
    static constexpr double kCell = 1e-3;
    // Far coordinates share the outermost cells; the match still decides.
    static constexpr double kCellLimit = 4.0e18;

    // index is the position of the owning profile in the list and decides between several matches.
    struct Entry {
        int32_t index;
        const TqnSD::MsrCtProfile* owner;
        const TqnSD::MsrCtProfileElem* elem;
    };
    struct Key {
        int32_t layer;
        int32_t poly;
        int64_t x;
        int64_t y;
        bool operator==(const Key& o) const { return layer == o.layer && poly == o.poly && x == o.x && y == o.y; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            // The casts to unsigned keep a negative number from spreading its sign into the other
            // half: layer 1 and polyline 2 start as 0x0000000100000002. The multiplications wrap
            // as unsigned arithmetic, and the last step folds the upper bits into the lower ones,
            // which may alone decide the bucket.
            uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(k.layer)) << 32) ^ static_cast<uint32_t>(k.poly);
            h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.x);
            h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.y);
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };

    static int64_t cell(double v)
    {
        // Rounds down rather than towards zero; otherwise the cells on both sides of 0 would merge
        // into one of double width. The limits are applied while the value is still a double,
        // because converting one outside the range of int64_t is undefined. They also leave room
        // for find to add or subtract 1 without overflow.
        const double c = std::floor(v / kCell);
        if (!(c > -kCellLimit)) // also NaN, which matches nothing anyway
            return static_cast<int64_t>(-kCellLimit);
        if (c > kCellLimit)
            return static_cast<int64_t>(kCellLimit);
        return static_cast<int64_t>(c);
    }
    static Key key(int32_t layer, int32_t poly, const Ulv::Vec3& p) { return { layer, poly, cell(p.x), cell(p.y) }; }

    // Turns a lookup that throws into a null pointer, so the constructor can pass over an empty
    // slot with a plain test. The lookup is handed in as a callable because it has to run inside
    // the try block.
    template <class F> static auto entry(F get) -> decltype(get())
    {
        try {
            return get();
        }
        catch (const std::exception&) {
            return nullptr;
        }
    }

    // Range checks come before the layer is accessed. A layer slot that throws counts as holding
    // no polylines, so its profile elements are reported like those with an index out of range.
    static bool namesPolyline(const TqnSD::MsrLayerList& layers, int32_t layer, int32_t poly)
    {
        if (layer < 0 || layer >= layers.count() || poly < 0)
            return false;
        try {
            return poly < layers[layer].count();
        }
        catch (const std::exception&) {
            return false;
        }
    }

    std::unordered_map<Key, std::vector<Entry>, KeyHash> m_cells;
};

// State of one conversion. It keeps references to its arguments, and run moves the result out, so
// an instance serves a single run while those arguments are alive.
class Converter {
public:
    Converter(const MsrToSketchSource& source, const LayerSelection& selection, bool useProfiles,
        const DimensionFilter& filter)
        : m_source(source)
        , m_selection(selection)
        , m_useProfiles(useProfiles)
        , m_filter(filter)
    {
    }

    MsrToSketchResult run()
    {
        if (!m_source.layers)
            throw Ulv::NullPointerException("measurementToSketch");
        // This has to precede the layers: an element converted before the archived records are
        // filed would get a new record instead of sharing the archived one. Without profiles, the
        // maps start empty and displayInfo goes by colour alone.
        if (m_useProfiles) {
            collectArchivedDisplayInfos();
            if (m_source.profiles)
                m_profiles.emplace(*m_source.profiles, *m_source.layers, m_result.problems);
        }
        const TqnSD::MsrLayerList& layers = *m_source.layers;
        for (int32_t l = 0; l < layers.count(); ++l) {
            if (!layerTakesPart(m_selection, l))
                continue;
            const TqnSD::MsrLayer* layer = layerAt(l);
            if (!layer)
                continue;
            // layerTakesPart has already made sure that l is within the selection, so it can be
            // used as an index here.
            convertLayer(l, *layer, m_selection[static_cast<size_t>(l)]);
        }
        for (size_t i = 0; i < m_source.dimensions.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            // The filter is tested before it is called, since calling an empty std::function
            // throws. It also comes before the check for missing entries, so an empty slot is
            // reported only when the caller asked for that dimension.
            if (!m_filter || !m_filter(index))
                continue;
            if (m_source.dimensions[i].missing) {
                report(MsrToSketchProblem::MissingDimension, -1, -1, index,
                    "Dimension " + numberText(index) + " is missing from the list; it was skipped.");
                continue;
            }
            convertDimension(index, m_source.dimensions[i]);
        }
        // A member is not moved implicitly on return; without the move, the sketch and the
        // problems would be copied.
        return std::move(m_result);
    }

private:
    // ------------------------------------------------------------ problems

    void report(MsrToSketchProblem::Kind kind, int32_t layer, int32_t object, int32_t index, std::string message)
    {
        MsrToSketchProblem p;
        p.kind = kind;
        p.layer = layer;
        p.object = object;
        p.index = index;
        p.message = std::move(message);
        m_result.problems.push_back(std::move(p));
    }

    // The layer, or null (reported) for an empty slot.
    const TqnSD::MsrLayer* layerAt(int32_t l)
    {
        try {
            return &(*m_source.layers)[l];
        }
        catch (const std::exception&) {
            report(MsrToSketchProblem::MissingLayer, l, -1, -1,
                "Layer " + numberText(l) + " is missing from the measurement; it was skipped.");
            return nullptr;
        }
    }

    // ------------------------------------------------------ plane alignment

    // False (reported) when the layer's plane cannot be taken into the
    // reference plane; the mapping is then left as it was.
    bool alignWith(int32_t layerIndex, const TqnSD::MsrLayer& layer)
    {
        // The first call fixes the reference for the whole run. That is the first layer taking
        // part or, when no layer was converted, the layer of the first dimension. Its points are
        // kept in their own plane coordinates.
        if (m_firstLayer) {
            m_reference = layer.planeTransformation();
            m_firstLayer = false;
            m_samePlane = true;
            return true;
        }
        if (layer.hasTransform(m_reference)) {
            m_samePlane = true;
            return true;
        }
        Ulv::Trf3 inverse;
        bool inverted = false;
        // Inversion can fail by returning false or by throwing; both lead to the same report.
        try {
            inverted = layer.planeTransformation().invert(inverse);
        }
        catch (const Ulv::OperationNotSupportedException&) {
            inverted = false;
        }
        if (!inverted) {
            report(MsrToSketchProblem::UnalignablePlane, layerIndex, -1, -1,
                "The plane of layer " + numberText(layerIndex)
                    + " cannot be aligned with the plane of the first layer; it was skipped.");
            return false;
        }
        // m_relative combines the reference with the inverse of this layer's transformation. It
        // holds for the layer last aligned, so alignWith has to succeed before map is used on
        // points of another layer.
        m_samePlane = false;
        m_relative = m_reference;
        m_relative *= inverse;
        return true;
    }

    // Takes a point from the plane of the layer last aligned into the reference plane and drops z.
    // It is meant for points: a direction has to be mapped as the difference of two points,
    // because the transformation may also shift.
    Point2D map(const Ulv::Vec3& p) const
    {
        Ulv::Vec3 v(p.x, p.y, p.z, false);
        if (!m_samePlane)
            m_relative.apply(v);
        return { v.x, v.y };
    }
    Point2D map(const Ulv::Vec2& p) const { return map(Ulv::Vec3(p.x, p.y, 0.0)); }

    // ------------------------------------------------------ display records

    void collectArchivedDisplayInfos()
    {
        if (!m_source.archivedSketches)
            return;
        std::vector<SketchPtr> sketches;
        for (const SketchList::Element& e : m_source.archivedSketches->elements) {
            if (e.sketch)
                sketches.push_back(e.sketch);
        }
        // A record with a profile is filed by library id and by name, one without by colour.
        // emplace leaves an existing entry alone, so among records with the same key the first one
        // stays.
        for (const SketchContour::DisplayInfoPtr& info : usedDisplayInfos(sketches)) {
            if (info->profile) {
                m_byIdentity.emplace(info->profile->id, info);
                m_byName.emplace(info->profile->name, info);
            }
            else {
                m_byColour.emplace(info->color, info);
            }
        }
    }

    // Looks for a record by library id, then by name, and builds one only when both fail. The id
    // goes first because it still finds the record when the names differ.
    SketchContour::DisplayInfoPtr profileDisplayInfo(const TqnSD::MsrCtProfile& profile)
    {
        const Profile* library = profile.shape();
        const std::string name = utf8(profile.typeName());
        if (library) {
            const auto it = m_byIdentity.find(library->id);
            if (it != m_byIdentity.end())
                return it->second;
        }
        if (const auto it = m_byName.find(name); it != m_byName.end())
            return it->second;

        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = profile.color();
        info->lineWidth = profile.lineWidth();
        info->dashPattern = profile.dashPattern();
        // The profile is copied, so the sketch does not depend on the measurement's lifetime. It
        // is set even without a library shape, since a record whose profile is null counts as a
        // plain colour record.
        info->profile = library ? std::make_shared<const Profile>(*library) : std::make_shared<const Profile>();
        SketchContour::DisplayInfoPtr shared = info;
        // Filing the new record lets later elements of the same profile share it. The name is
        // filed only when there is one, so unnamed profiles do not end up sharing a record through
        // it.
        if (library)
            m_byIdentity.emplace(library->id, shared);
        if (profile.typeName())
            m_byName.emplace(name, shared);
        return shared;
    }

    // Picks the display record in falling order: a matching edge profile, then the colour of the
    // element, the polyline and the layer. Returns null when none of them gives a colour.
    SketchContour::DisplayInfoPtr displayInfo(int32_t layerIndex, int32_t objectIndex, const TqnSD::MsrLayer& layer,
        const TqnSD::MsrPoly& poly, const Ulv::Elem& e)
    {
        if (m_profiles) {
            if (const TqnSD::MsrCtProfile* profile = m_profiles->find(layerIndex, objectIndex, e))
                return profileDisplayInfo(*profile);
        }
        uint32_t colour = static_cast<uint32_t>(e.color());
        if (colour == kParentColour)
            colour = poly.color();
        // Reached with the parent colour only when neither element nor polyline has its own. For
        // example, an element and a polyline both set to inherit take the layer's colour, but 0,
        // and so no record, when the polyline has no parent layer.
        if (colour == kParentColour)
            colour = poly.parentLayer() ? layer.color() : 0u;
        if (colour == 0u || colour == kParentColour)
            return nullptr;
        const auto it = m_byColour.find(colour);
        if (it != m_byColour.end())
            return it->second;
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = colour;
        info->lineWidth = 1;
        SketchContour::DisplayInfoPtr shared = info;
        // The map lives as long as the conversion, so curves of equal colour share one record
        // across polylines and layers.
        m_byColour.emplace(colour, shared);
        return shared;
    }

    // ------------------------------------------------------------- contours

    void convertLayer(int32_t l, const TqnSD::MsrLayer& layer, const NestedSelection<2>& selection)
    {
        // Alignment comes before anything is added, so a layer that cannot be aligned leaves no
        // empty cutout behind.
        if (!alignWith(l, layer))
            return;
        m_layerName = utf8(layer.objectName());
        m_cutout = false;
        if (const CutoutInfo* info = layer.cutoutInfo()) {
            auto cutout = std::make_shared<Cutout>();
            cutout->info = std::make_shared<const CutoutInfo>(*info);
            // The cutout is added before its contours exist, because closeContour files them into
            // the last cutout of the list. It stays there even when the layer yields no contour.
            m_result.sketch.cutouts.push_back(std::move(cutout));
            m_cutout = true;
        }
        for (int32_t o = 0; o < layer.count(); ++o) {
            const TqnSD::MsrPoly* poly = nullptr;
            try {
                poly = &layer[o];
            }
            catch (const std::exception&) {
                report(MsrToSketchProblem::BadObject, l, o, -1,
                    "Object " + numberText(o) + " of layer " + numberText(l)
                        + " is missing from the measurement; it was skipped.");
                continue;
            }
            const Ulv::Contour* contour = poly->contour();
            // Element -1 asks about the object as a whole. Only a clear no skips it here; a partly
            // selected object goes on to the test of each element.
            if (!contour || selection.state(o, -1) == NestedSelection<2>::NotSelected)
                continue;
            // A closed outline is a contour of its own: a line drawn from one of its corners
            // (the field program gives such a line a polyline of its own) starts where the
            // outline ends, and chained on it would turn the outline into one open chain
            // without an area. Open polylines still continue one another.
            const bool closed = poly->isOutlineClosed();
            if (closed)
                closeContour();
            forEachElement(*contour, [&](int32_t index, const Ulv::Elem* e) {
                // Leaving out an element opens a gap. The next selected one then usually starts
                // away from m_lastEnd, which makes convertElement begin a new contour.
                if (e && selection.state(o, index) == NestedSelection<2>::Selected)
                    convertElement(l, o, layer, *poly, *e);
            });
            if (closed)
                closeContour();
        }
        // The pending contour must not outlive its layer, because closeContour reads the layer
        // name and the cutout flag, and the next layer overwrites both.
        closeContour();
    }

    void convertElement(
        int32_t l, int32_t o, const TqnSD::MsrLayer& layer, const TqnSD::MsrPoly& poly, const Ulv::Elem& e)
    {
        SketchContour::DisplayInfoPtr info = displayInfo(l, o, layer, poly, e);
        const Point2D start = map(e.getStartPnt());
        const Point2D end = map(e.getEndPnt());
        // An element that ends where it starts, such as a circle, begins a contour of its own, and
        // so does one that starts away from the last end. With the last end at (10, 0), a start at
        // (10.0005, 0) gives 2.5e-7 and continues the chain, while (10.002, 0) gives 4e-6 and
        // breaks it.
        if (m_contour.size() > 0
            && (distanceSquared(start, end) <= kCoincidentSquared
                || distanceSquared(start, m_lastEnd) > kCoincidentSquared))
            closeContour();

        VariantCurve2D curve;
        switch (e.getType()) {
        case Ulv::Elem::LineType:
            curve = VariantCurve2D::line(start, end);
            break;
        case Ulv::Elem::ArcType: {
            const auto& arc = static_cast<const Ulv::Elem_Arc&>(e);
            const Point2D centre = map(arc.centre());
            // Drops arcs too short to draw: a sweep of 0.5 at radius 0.001 is only 0.0005 long.
            // The negated comparison also rejects NaN, which a plain "less or equal" would let
            // through.
            if (!(std::fabs(arc.getSweep()) * arc.radius() > kMinArcLength))
                return;
            // Both ends have to be equally far from the centre, or no single arc joins them. The
            // distances are taken from the mapped points, since those are what the sketch stores.
            if (!(std::fabs(distance(start, centre) - distance(end, centre)) < kRadiusSlack))
                return;
            curve = makeArc(centre, start, end, !arc.isCcw());
            break;
        }
        case Ulv::Elem::CircleType: {
            const auto& circle = static_cast<const Ulv::Elem_Circle&>(e);
            curve = VariantCurve2D::arc(start, map(circle.centre()), kFullTurn);
            break;
        }
        default:
            return;
        }
        m_contour.appendCurve(curve, std::move(info));
        // Taken from the stored curve and not from the mapped element, so the next start is
        // compared with the end that is really in the sketch.
        m_lastEnd = curve.endPoint();
    }

    // Does nothing while no curve is pending, so it can be called at every possible boundary
    // without producing empty contours.
    void closeContour()
    {
        if (m_contour.size() == 0)
            return;
        m_contour.setName(m_layerName);
        if (m_cutout && !m_result.sketch.cutouts.empty()) {
            // Cutouts and their contour lists are shared objects, so detach is used to get
            // writable ones before the contour is added.
            Cutout& cutout = detach(m_result.sketch.cutouts.back());
            detach(cutout.contours).push_back(std::move(m_contour));
        }
        else {
            m_result.sketch.contours.push_back(std::make_shared<SketchContour>(std::move(m_contour)));
        }
        // The old contour has been moved from and its content is unspecified; a fresh one makes
        // the size tests reliable again.
        m_contour = SketchContour();
    }

    // ----------------------------------------------------------- dimensions

    void convertDimension(int32_t index, const MsrDimensionRecord& d)
    {
        const TqnSD::MsrLayerList& layers = *m_source.layers;
        const TqnSD::MsrLayer* layer = nullptr;
        // The layer need not be part of the selection. An index out of range and an empty slot
        // both leave layer null and share one report.
        if (d.layIdx1 >= 0 && d.layIdx1 < layers.count()) {
            try {
                layer = &layers[d.layIdx1];
            }
            catch (const std::exception&) {
                layer = nullptr;
            }
        }
        if (!layer) {
            report(MsrToSketchProblem::BadDimensionIndex, d.layIdx1, -1, index,
                "Dimension " + numberText(index) + " refers to layer " + numberText(d.layIdx1)
                    + ", which does not exist; it was skipped.");
            return;
        }
        // Other types leave before alignWith, so a dimension that is not drawn can neither set the
        // reference plane nor report an unalignable one.
        if (d.type != MsrDimensionRecord::Linear && d.type != MsrDimensionRecord::Angle
            && d.type != MsrDimensionRecord::Radius)
            return;
        if (!alignWith(d.layIdx1, *layer))
            return;
        switch (d.type) {
        case MsrDimensionRecord::Linear:
            linearDimension(index, d);
            break;
        case MsrDimensionRecord::Angle:
            angleDimension(d);
            break;
        case MsrDimensionRecord::Radius:
            radiusDimension(index, d, *layer);
            break;
        default:
            break;
        }
    }

    void degenerate(int32_t index, const MsrDimensionRecord& d)
    {
        report(MsrToSketchProblem::DegenerateDimension, d.layIdx1, d.polyIdx1, index,
            "Dimension " + numberText(index) + " has no measurable geometry; it was skipped.");
    }

    void linearDimension(int32_t index, const MsrDimensionRecord& d)
    {
        const Point2D p1 = map(d.p1);
        const Point2D p2 = map(d.p2);
        const Point2D t = map(d.txtPos);
        // The direction is mapped as the difference of two mapped points, so any shift in the
        // transformation cancels out.
        const Point2D td = map(d.txtPos + d.msrDir);
        Point2D dir = td - t;
        const double len = dir.length();
        // Catches a zero direction as well as NaN and infinity before the division.
        if (!(len > 0.0) || !std::isfinite(len)) {
            degenerate(index, d);
            return;
        }
        dir = dir / len;
        // Opposite directions describe the same measuring line, so one of them is chosen: pointing
        // right, or up when vertical. (-1, 0) becomes (1, 0) and (0, -1) becomes (0, 1).
        if (dir.x < -kDirectionEpsilon || (std::fabs(dir.x) <= kDirectionEpsilon && dir.y < 0.0))
            dir = Point2D(0.0 - dir.x, 0.0 - dir.y); // no negative zeros in the stored direction
        // Projects both measured points onto the line through the text. With text at (5, 3),
        // direction (1, 0), p1 (0, 0) and p2 (10, 2), the stations are -5 and 5, the feet (0, 3)
        // and (10, 3), the middle (5, 3) and the length 10.
        const VariantCurve2D line = VariantCurve2D::line(t, t + dir);
        const Point2D f1 = pointAlongSegment(line, dot(p1 - t, dir));
        const Point2D f2 = pointAlongSegment(line, dot(p2 - t, dir));
        const Point2D m = (f1 + f2) / 2.0;
        const double length = std::fabs(dot(p2 - p1, dir));
        // Half the height never exceeds the distance from the line to the nearer point, and the
        // height is also limited by the length. In the example above the distances are 3 and 1, so
        // the height is the smaller of 2 and 10 / 1.75, which is 2.
        const double height
            = std::min(2.0 * std::min(pointLineDistance(p1, line), pointLineDistance(p2, line)), length / 1.75);
        const Point2D n = perpendicular(dir);
        // layoutLinearDimension gets a corner of the box and not its middle, hence the steps back
        // by half the length and half the height.
        const Point2D position = m - dir * (length / 2.0) - n * (height / 2.0);
        const Point2D size(length, height);
        m_result.sketch.features.push_back(
            std::make_shared<SketchFeature>(layoutLinearDimension(position, size, p1, p2, dir)));
    }

    void angleDimension(const MsrDimensionRecord& d)
    {
        const Point2D p1 = map(d.p1);
        const Point2D p2 = map(d.p2);
        const Point2D t = map(d.txtPos);
        // The far end of each arm is computed in the layer's plane and then mapped as a point.
        // From (0, 0) with direction (0, 1) and length 4 it is (0, 4).
        const Point2D e1 = map(d.p1 + d.p1Dir * d.len1);
        const Point2D e2 = map(d.p2 + d.p2Dir * d.len2);
        m_result.sketch.features.push_back(
            std::make_shared<SketchFeature>(layoutAngleDimension(t, Point2D(0.0, 0.0), p1, e1, p2, e2, p1, false)));
    }

    // The curve that the radius dimension measures, from the polyline's
    // contour; none when no arc or circle fits.
    std::optional<VariantCurve2D> dimensionedCurve(
        int32_t index, const MsrDimensionRecord& d, const TqnSD::MsrLayer& layer)
    {
        const TqnSD::MsrPoly* poly = nullptr;
        if (d.polyIdx1 >= 0 && d.polyIdx1 < layer.count()) {
            try {
                poly = &layer[d.polyIdx1];
            }
            catch (const std::exception&) {
                poly = nullptr;
            }
        }
        if (!poly) {
            // Reported although the dimension is still drawn: without a curve, radiusDimension
            // builds one from the record's centre and point.
            report(MsrToSketchProblem::BadDimensionIndex, d.layIdx1, d.polyIdx1, index,
                "Dimension " + numberText(index) + " refers to polyline " + numberText(d.polyIdx1) + " of layer "
                    + numberText(d.layIdx1) + ", which does not exist; its own points were used.");
            return std::nullopt;
        }
        const Ulv::Contour* contour = poly->contour();
        if (!contour)
            return std::nullopt;
        // Centre and point stay in the layer's own plane for the comparisons, like the elements;
        // only the curve found is mapped.
        const Ulv::Vec2 c = d.centre;
        const Ulv::Vec3 q(d.point.x, d.point.y, 0.0);
        std::optional<VariantCurve2D> found;
        forEachElement(*contour, [&](int32_t, const Ulv::Elem* e) {
            // The walk cannot be stopped from inside, so the remaining elements are passed over
            // once one fits. The first match in list order wins.
            if (found || !e)
                return;
            if (e->isArc()) {
                const auto& arc = static_cast<const Ulv::Elem_Arc&>(*e);
                const double sweep = std::fabs(arc.getSweep());
                if (!(sweep > 0.0) || arc.centre().distance(c) >= kCentreTolerance)
                    return;
                Ulv::Vec3 foot;
                double station = 0.0;
                double signedDistance = 0.0;
                // The same centre is not enough, as several arcs may share it. The point also has
                // to project onto this arc, within the slack, and lie close to it.
                if (!arc.projectPnt(q, kRadiusSlack, foot, station, signedDistance)
                    || !(std::fabs(signedDistance) < kRadiusSlack))
                    return;
                found = VariantCurve2D::arc(map(arc.getStartPnt()), map(arc.centre()), arc.isCcw() ? sweep : -sweep);
            }
            else if (e->isCircle()) {
                const auto& circle = static_cast<const Ulv::Elem_Circle&>(*e);
                // A circle has no ends, so comparing its radius with the point's distance from the
                // centre is enough. With centre (0, 0) and radius 5, the point (3, 4.0005) is
                // about 5.0004 away and fits.
                if (circle.centre().distance(c) >= kCentreTolerance
                    || !(std::fabs(circle.radius() - d.point.distance(c)) < kRadiusSlack))
                    return;
                found = VariantCurve2D::arc(map(circle.getStartPnt()), map(circle.centre()), kFullTurn);
            }
        });
        return found;
    }

    void radiusDimension(int32_t index, const MsrDimensionRecord& d, const TqnSD::MsrLayer& layer)
    {
        std::optional<VariantCurve2D> curve = dimensionedCurve(index, d, layer);
        if (!curve) {
            // A piece of arc of length 1 centred on the dimension's point.
            const Point2D p = map(d.point);
            const Point2D c = map(d.centre);
            const double r = distance(p, c);
            if (!(r > 0.0) || !std::isfinite(r)) {
                degenerate(index, d);
                return;
            }
            // Goes back from the point by half a unit of arc length and then sweeps a whole unit
            // forward. At r = 2 that is -0.25 and then 0.5 radians, so the piece is 0.5 * 2 = 1
            // long with the point in its middle.
            const Point2D start = VariantCurve2D::arc(p, c, -0.5 / r).endPoint();
            curve = VariantCurve2D::arc(start, c, 1.0 / r);
        }
        m_result.sketch.features.push_back(
            std::make_shared<SketchFeature>(layoutRadiusDimension(map(d.txtPos), Point2D(0.0, 0.0), *curve)));
    }

    const MsrToSketchSource& m_source;
    const LayerSelection& m_selection;
    const bool m_useProfiles;
    const DimensionFilter& m_filter;

    MsrToSketchResult m_result;
    std::optional<ProfileIndex> m_profiles;

    // The contour being built and the end of its last curve. m_lastEnd has a meaning only while
    // the contour holds a curve.
    SketchContour m_contour;
    Point2D m_lastEnd;
    std::string m_layerName;
    bool m_cutout = false;

    // The plane state, set by alignWith and read by map. m_relative counts only while m_samePlane
    // is false.
    bool m_firstLayer = true;
    bool m_samePlane = true;
    Ulv::Trf3 m_reference;
    Ulv::Trf3 m_relative;

    std::map<LibraryId, SketchContour::DisplayInfoPtr> m_byIdentity;
    std::unordered_map<std::string, SketchContour::DisplayInfoPtr> m_byName;
    std::unordered_map<uint32_t, SketchContour::DisplayInfoPtr> m_byColour;
};

} // namespace

bool layerTakesPart(const LayerSelection& selection, int32_t layer)
{
    if (layer < 0 || static_cast<size_t>(layer) >= selection.size())
        return false;
    const NestedSelection<2>& s = selection[static_cast<size_t>(layer)];
    // An entry that selects neither everything nor any item counts as not taking part, so such a
    // layer cannot become the reference plane.
    return s.all || !s.items.empty();
}

LayerSelection selectAllLayers(int32_t layerCount)
{
    // A negative count is raised to 0 first, as the cast would turn it into a huge size.
    return LayerSelection(static_cast<size_t>(std::max(layerCount, 0)), NestedSelection<2>(true));
}

std::vector<MsrDimensionRecord> dimensionRecords(const TqnSD::MsrDimList& list)
{
    // Sized in advance with one record per entry, so a missing entry keeps its place and the later
    // ones keep their indices.
    std::vector<MsrDimensionRecord> records(static_cast<size_t>(std::max(list.count(), 0)));
    for (int32_t i = 0; i < list.count(); ++i) {
        MsrDimensionRecord& r = records[static_cast<size_t>(i)];
        const TqnSD::MsrDim* dim = list.at(i);
        if (!dim) {
            r.missing = true;
            continue;
        }
        // The type is the stored number, while the geometry is chosen by the object's class.
        // Fields that the class does not supply keep their defaults.
        r.type = dim->type();
        r.layIdx1 = dim->layIdx1();
        r.layIdx2 = dim->layIdx2();
        r.polyIdx1 = dim->polyIdx1();
        if (const auto* linear = dynamic_cast<const TqnSD::MsrDimLinear*>(dim)) {
            const TqnSD::DimLinearGeometry& g = linear->geometry();
            r.p1 = g.p1;
            r.p2 = g.p2;
            r.msrDir = g.direction;
            r.txtPos = g.textPos;
        }
        else if (const auto* angle = dynamic_cast<const TqnSD::MsrDimAngle*>(dim)) {
            const TqnSD::DimAngleGeometry& g = angle->geometry();
            r.p1 = g.p1;
            r.p1Dir = g.p1Dir;
            r.len1 = g.len1;
            r.p2 = g.p2;
            r.p2Dir = g.p2Dir;
            r.len2 = g.len2;
            r.txtPos = g.textPos;
        }
        else if (const auto* radius = dynamic_cast<const TqnSD::MsrDimRadius*>(dim)) {
            const TqnSD::DimRadiusGeometry& g = radius->geometry();
            r.centre = g.centre;
            r.point = g.point;
            r.txtPos = g.textPos;
        }
    }
    return records;
}

MsrToSketchResult convertMeasurementToSketch(const MsrToSketchSource& source, const LayerSelection& selection,
    bool useProfiles, const DimensionFilter& dimensionFilter)
{
    return Converter(source, selection, useProfiles, dimensionFilter).run();
}

Sketch measurementToSketch(const TqnSD::MsrDataModel& model, const LayerSelection& selection, bool useProfiles,
    const DimensionFilter& dimensionFilter, std::vector<MsrToSketchProblem>* problems)
{
    MsrToSketchSource source;
    // The source only points into the model, which has to stay unchanged until the conversion
    // returns; the dimensions are copied into records.
    source.layers = &model.layers();
    source.dimensions = dimensionRecords(model.getDimList());
    if (useProfiles) {
        source.profiles = &model.getCtProfileList();
        source.archivedSketches = &model.archiveSketches();
    }
    MsrToSketchResult result = convertMeasurementToSketch(source, selection, useProfiles, dimensionFilter);
    // Appending leaves earlier entries of the caller's list in place. Without a list, the problems
    // are dropped.
    if (problems)
        problems->insert(problems->end(), result.problems.begin(), result.problems.end());
    return std::move(result.sketch);
}

Sketch layersDrawing(const TqnSD::MsrDataModel& model)
{
    // The empty filter converts no dimension, and as no problem list is passed, skipped layers and
    // objects go unreported.
    return measurementToSketch(model, selectAllLayers(model.layerCount()), false, DimensionFilter());
}

} // namespace Tqn
