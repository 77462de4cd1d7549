#pragma once

// What lies under the finger: the answers a drawing command gets when the
// templater taps the view. A point pick names a raw measured point; a
// contour pick names an element of a poly's contour (and where on it the tap
// lies), a poly, a layer or the whole model, by its kind. The editing
// operations (MsrEdit.h) take contour picks.
//
// A contour pick holds a position in a contour's element list. It is only
// used while the poly's contour edition is the one the pick saw: an edit,
// an undo or a new contour makes the pick stale, and a stale pick is no valid
// pick (it is never followed into a list that may have freed its node).

#include <cstdint>
#include <optional>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"

namespace TqnSD {

class MsrDataModel;
class MsrDim;
class MsrLayer;
class MsrPoint;
class MsrPoly;

class MsrAbstractPickResult {
public:
    enum Kind : int32_t {
        PointKind = 0, // a raw measured point (MsrPickResult)
        EndPointKind = 1, // an end of a line or arc, the start of a circle
        ElementKind = 2,
        PolyKind = 3,
        LayerKind = 4,
        ModelKind = 5,
        DimensionKind = 6,
        // A contour pick before its command set a kind; never a valid pick.
        UnsetContourKind = 8,
    };

    // Tells a pick which polys it must pass over.
    class Filter {
    public:
        virtual ~Filter() = default;
        virtual bool skip(int32_t layer, int32_t poly) const = 0;
    };

    virtual ~MsrAbstractPickResult() = default;
    virtual bool isValid() const { return false; }

    int32_t kind() const { return m_kind; }
    void setKind(int32_t kind) { m_kind = kind; }
    // Kinds 0 to 6 are picks a selection can hold.
    bool hasSelectableKind() const { return m_kind >= PointKind && m_kind <= DimensionKind; }
    MsrDataModel* model() const { return m_model; }
    void setModel(MsrDataModel* model) { m_model = model; }

protected:
    MsrAbstractPickResult(int32_t kind, MsrDataModel* model)
        : m_kind(kind)
        , m_model(model)
    {
    }
    MsrAbstractPickResult(const MsrAbstractPickResult&) = default;
    MsrAbstractPickResult& operator=(const MsrAbstractPickResult&) = default;

private:
    int32_t m_kind;
    MsrDataModel* m_model;
};

// A raw measured point, a point on the segment between two, or (in 3D
// views) a point's projection onto its layer's plane.
class MsrPickResult final : public MsrAbstractPickResult {
public:
    explicit MsrPickResult(MsrDataModel* model = nullptr)
        : MsrAbstractPickResult(PointKind, model)
    {
    }
    // A pick of point (layer, poly, point) as a command that already knows it makes one; the
    // model point is the point's computed coordinate when the model holds it.
    MsrPickResult(MsrDataModel* model, int32_t layer, int32_t poly, int32_t point);

    // The nearest candidate to the view point (x, y) under view (model to
    // view); maxDistance 0 means no limit. False without a model, without
    // any candidate or beyond the limit (then reset).
    bool pick(int32_t x, int32_t y, const Ulv::Trf3& view, bool pointsOnly, bool withProjections, double maxDistance,
        const Filter* filter = nullptr);
    bool isValid() const override;
    void reset();

    // IndexOutOfBoundsException "MsrPickResult::getLayer" (no model or a
    // negative index) or "...getLayer(2)" (beyond the list).
    MsrLayer& getLayer() const;
    // NullPointerException "MsrPickResult::getPoly" for a negative index,
    // IndexOutOfBoundsException "MsrPickResult::getPoly(2)" beyond the layer.
    MsrPoly& getPoly() const;
    // NullPointerException "MsrPickResult::getPolyPnt" for a negative index,
    // IndexOutOfBoundsException "MsrPickResult::getPolyPnt(2)" beyond the poly.
    MsrPoint& getPolyPnt() const;

    double distance() const { return m_distance; }
    int32_t layerIndex() const { return m_layer; }
    int32_t polyIndex() const { return m_poly; }
    int32_t pointIndex() const { return m_point; }
    const Ulv::Vec2& screenPoint() const { return m_screen; }
    const Ulv::Vec3& modelPoint() const { return m_modelPoint; }

private:
    struct Search;
    bool pickPoly(Search& s, const MsrPoly& poly, const MsrLayer* layer);

    double m_distance = 0.0;
    int32_t m_layer = -1;
    int32_t m_poly = -1;
    int32_t m_point = -1;
    Ulv::Vec2 m_screen;
    Ulv::Vec3 m_modelPoint;
};

// An element of a contour (or, by kind, a poly, a layer or everything).
class MsrPickContResult final : public MsrAbstractPickResult {
public:
    using Position = Ulv::ElemList::Iterator;

    // The largest number of chords an arc is searched with: a deep zoom
    // asks for ever more, and beyond this the chords deviate less than a
    // pixel on any screen.
    static constexpr int32_t kMaxChords = 1024;

    MsrPickContResult()
        : MsrAbstractPickResult(UnsetContourKind, nullptr)
    {
    }
    // A pick of the element at position (none: of the poly); the element's
    // start is the picked place.
    MsrPickContResult(MsrDataModel* model, int32_t layer, int32_t poly, const Position& position);

    // The element nearest to the view point (x, y) over every contour of
    // every layer (view: model to view coordinates); maxDistance 0 means no
    // limit. False, with the result cleared, when nothing lies within reach.
    bool pick(int32_t x, int32_t y, const Ulv::Trf3& view, bool allowCentre, double maxDistance,
        const Filter* filter = nullptr);
    bool isValid() const override;
    void clear();

    // Null without a model or for a negative index; IndexOutOfBoundsException
    // "MsrPickContResult::getLayer(2)" / "...getPoly(2)" beyond the lists.
    MsrLayer* getLayer() const;
    MsrPoly* getPoly() const;
    // The picked element; null when none is held or the pick is stale.
    Ulv::Elem* element() const;
    // The position in the poly's contour; an empty position when stale.
    Position position() const;
    // An element is held and its contour has not changed since.
    bool hasFreshElement() const;

    // The picked place in measurement coordinates; (0, 0, 0) for a pick that is not valid.
    Ulv::Vec3 pickedPoint() const;
    // Where a tap at the view point (x, y) snaps to, as picking in a drawing does: the end of a
    // line or arc, or the centre of an arc or circle, of any contour of the model (view: model to
    // view, the filter's polys passed over) nearest to the tap and no farther from it than
    // maxDistance, in measurement coordinates. Nothing when none lies within reach (the picked
    // place stands then) or without a model.
    std::optional<Ulv::Vec3> snapTarget(
        int32_t x, int32_t y, const Ulv::Trf3& view, double maxDistance, const Filter* filter = nullptr) const;
    // On the end half of the element (parameter >= 0.5, not a centre pick).
    bool isNearEnd() const;
    // The middle of the element (plane coordinates) when the pick lies
    // strictly between a quarter and three quarters of it.
    bool middlePoint(Ulv::Vec3& out) const;
    // The centre of a picked arc or circle when the centre was picked:
    // measurement coordinates, or plane coordinates.
    bool pickedCentre(Ulv::Vec3& out) const;
    bool centreInPlane(Ulv::Vec3& out) const;
    // Another element of the same poly becomes the picked one; false (and
    // cleared) for an incomplete position or without a model.
    bool setElement(const Position& position);
    // The construction point (plane coordinates): the centre for a centre
    // pick, the middle when allowMid and the pick lies there, else the
    // nearer end. False when no element is held.
    bool snapPoint(bool allowMid, Ulv::Vec3& out) const;
    // The arc from this pick's snap point through second's to third's:
    // false when a pick is not valid or the points are collinear.
    bool arcThroughPoints(const MsrPickContResult& second, const MsrPickContResult& third, Ulv::Vec3& start,
        Ulv::Vec3& end, Ulv::Vec2& centre, bool& ccw) const;

    bool operator==(const MsrPickContResult& other) const;

    // Signed: the magnitude is the view distance of the tap, the sign its
    // side (left of a line, inside an arc positive; reversed for a layer
    // seen from below). -1 for a new pick.
    double distance() const { return m_distance; }
    int32_t layerIndex() const { return m_layer; }
    int32_t polyIndex() const { return m_poly; }
    const Ulv::Vec2& pickedViewPoint() const { return m_picked; }
    const Ulv::Vec3& elementPoint() const { return m_elemPoint; }
    double parameter() const { return m_param; }
    bool centrePicked() const { return m_centre; }
    const Ulv::Vec3& startPoint() const { return m_start; }
    const Ulv::Vec3& endPoint() const { return m_end; }

private:
    struct Search;
    void testLine(Search& s, const Ulv::Elem& e) const;
    void testArc(Search& s, const Ulv::Elem& e) const;
    void testCircle(Search& s, const Ulv::Elem& e) const;
    void testChords(Search& s, const Ulv::Elem& e, const Ulv::Vec2& centre, double sweep, double scale) const;
    double searchBound(const Ulv::Vec2& tap, const Ulv::Trf3& view, const Filter* filter) const;
    void fillEnds();
    const MsrPoly* polyIfFresh() const;

    double m_distance = -1.0;
    int32_t m_layer = -1;
    int32_t m_poly = -1;
    Position m_position;
    uint64_t m_edition = 0;
    Ulv::Vec2 m_picked;
    Ulv::Vec3 m_elemPoint;
    double m_param = 0.0;
    bool m_centre = false;
    Ulv::Vec3 m_start;
    Ulv::Vec3 m_end;
};

// A dimension of the measurement, by its index in the model's dimension
// list. Like a contour pick it is only meant to live while that list is
// unchanged; getDim checks the index again rather than trusting it.
class MsrPickDimResult final : public MsrAbstractPickResult {
public:
    explicit MsrPickDimResult(MsrDataModel* model = nullptr)
        : MsrAbstractPickResult(DimensionKind, model)
    {
    }
    MsrPickDimResult(MsrDataModel* model, int32_t index, double distance)
        : MsrAbstractPickResult(DimensionKind, model)
        , m_index(index)
        , m_distance(distance)
    {
    }

    // The dimension nearest to the view point (x, y) under view (model to
    // view) within maxDistance, as the model's dimension list picks it.
    // False without a model or with nothing within reach; the pick is then
    // cleared, so that it is not valid.
    bool pick(int32_t x, int32_t y, const Ulv::Trf3& view, double maxDistance);
    bool isValid() const override;
    void clear();

    // The picked dimension; null for a pick that is not valid, an index the
    // list no longer holds or an empty slot.
    MsrDim* getDim() const;

    int32_t dimensionIndex() const { return m_index; }
    // The view distance of the tap from the dimension; -1 for a new pick.
    double distance() const { return m_distance; }

private:
    int32_t m_index = -1;
    double m_distance = -1.0;
};

} // namespace TqnSD
