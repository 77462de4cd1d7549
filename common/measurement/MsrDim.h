#pragma once

// The dimensions a measurement carries: radius, linear (aligned) and angle
// dimensions on the measured contours. They are persisted with the
// measurement in its dimension list, checked against the contours after edits
// (validFor), moved with their layer and laid out afresh for every view
// scale, so that arrows, gaps and texts keep their size on screen. Moving a
// dimension's text is an undoable edit of the measurement.
//
// A dimension's points lie in the plane of layer LayIdx1; its transform
// (getTransform) carries them into model space, a view transform from model
// space into view coordinates.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrDimGeometry.h"
#include "measurement/MsrDimParam.h"
#include "measurement/MsrObject.h"

namespace Ulv {
class Contour;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrDataModel;

class MsrDim : public MsrObject {
public:
    enum Type : int32_t { Linear = 0, Angle = 1, Radius = 2 };

    MsrDim& operator=(const MsrDim&) = delete;
    ~MsrDim() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Whether the dimension still fits the geometry it references after
    // object (layer, index) changed. NullPointerException without a model.
    virtual bool validFor(int32_t layer, int32_t object, bool acceptMidAndCentre) const = 0;
    // Moves the dimension with its layer: only without an own transform and
    // only for layer LayIdx1.
    void transform(int32_t layer, const Ulv::Trf2& t);
    virtual int32_t type() const = 0;
    // A copy that belongs to model, with its own parameter record.
    virtual std::unique_ptr<MsrDim> clone(MsrDataModel* model) const = 0;
    virtual Ulv::Vec2 textPos() const = 0;
    // Records an undo step on the model, stores the position and marks the
    // model changed; the model when the text moved, null for a move below
    // 1e-4. NullPointerException without a model.
    MsrDataModel* setTextPos(const Ulv::Vec2& position);
    // Millimetres, or degrees for an angle.
    virtual double value() const = 0;
    // The value text in the style's precision (angles with the degree ring).
    virtual std::string formatValue() const;
    // The geometry at a scale (view units per millimetre), in plane coordinates.
    virtual DimLayout layout(double scale) const = 0;

    // The common scheme on the layout carried to view coordinates by the view
    // transform composed with getTransform. Nothing for a scale that is not
    // above 1e-8.
    bool hitTest(
        const Ulv::Trf3& view, double scale, const Ulv::Vec3& query, Ulv::Vec2& nearest, double& distance) const;
    void extendBox(
        const std::optional<Ulv::Rect_Ax>& clip, const Ulv::Trf3& view, double scale, Ulv::Rect_Ax& box) const;
    void draw(const Ulv::Trf3& view, double scale, MsrDimPainter& painter) const;

    // The own transform, or the inverse of the plane transform of layer
    // LayIdx1. NullPointerException "MsrDim::getTransform" without a model;
    // IllegalStateException for a plane that cannot be inverted.
    Ulv::Trf3 getTransform() const;

    MsrDataModel* model() const { return m_model; }
    // NullPointerException "MsrDim::getModel()" without a model.
    MsrDataModel* getModel() const;
    void setModel(MsrDataModel* model) { m_model = model; }
    // Null for a dimension read from a stream that named no record.
    const MsrDimParam* params() const { return m_params.get(); }
    int32_t layIdx1() const { return m_layIdx1; }
    int32_t polyIdx1() const { return m_polyIdx1; }
    int32_t layIdx2() const { return m_layIdx2; }
    int32_t polyIdx2() const { return m_polyIdx2; }
    void setReferences(int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2);
    const std::optional<Ulv::Trf3>& ownTransform() const { return m_ownTrf; }
    void setOwnTransform(const std::optional<Ulv::Trf3>& t) { m_ownTrf = t; }

protected:
    // A new dimension of model (may be null); with a model both references
    // must name existing objects (IndexOutOfBoundsException "MsrDim::MsrDim").
    MsrDim(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2);
    // The same with a parameter record named as params (unnamed for null).
    MsrDim(MsrDataModel* model, const MsrDimParam* params, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2,
        int32_t polyIdx2);
    // Copies the indices and the own transform; a new parameter record with
    // the same name.
    MsrDim(const MsrDim& other, MsrDataModel* model);
    explicit MsrDim(Ulv::PersistentReader& reader);

    // Class name used in exception texts ("MsrDimLinear").
    virtual const char* className() const = 0;
    virtual void storeTextPos(const Ulv::Vec2& position) = 0;
    // Moves the points with t (directions as directions).
    virtual void transformPoints(const Ulv::Trf2& t) = 0;

    // The model, or NullPointerException "<class>::<operation>".
    MsrDataModel& requireModel(const char* operation) const;
    // The contour of object (layer, index); null when the object has none.
    const Ulv::Contour* contourOf(int32_t layer, int32_t index) const;
    // p (plane of LayIdx1) carried through model space into the plane of
    // layer; none when the plane of LayIdx1 cannot be inverted.
    std::optional<Ulv::Vec2> intoPlaneOf(int32_t layer, const Ulv::Vec2& p) const;

private:
    static const Ulv::FieldTable<MsrDim>& fields();

    MsrDataModel* m_model = nullptr;
    // A stream that names one record from two dimensions is damaged.
    Ulv::Owned<MsrDimParam> m_params;
    int32_t m_layIdx1 = 0;
    int32_t m_polyIdx1 = 0;
    int32_t m_layIdx2 = 0;
    int32_t m_polyIdx2 = 0;
    std::optional<Ulv::Trf3> m_ownTrf;
};

class MsrDimRadius final : public MsrDim {
public:
    MsrDimRadius(MsrDataModel* model, int32_t layIdx, int32_t polyIdx, const Ulv::Vec2& centre, const Ulv::Vec2& point,
        const Ulv::Vec2& textPos);
    MsrDimRadius(const MsrDimRadius& other, MsrDataModel* model);
    explicit MsrDimRadius(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    bool validFor(int32_t layer, int32_t object, bool acceptMidAndCentre) const override;
    int32_t type() const override { return Radius; }
    std::unique_ptr<MsrDim> clone(MsrDataModel* model) const override;
    Ulv::Vec2 textPos() const override { return m_geo.textPos; }
    double value() const override { return dimRadiusValue(m_geo); }
    std::string formatValue() const override;
    DimLayout layout(double scale) const override { return layoutRadiusDimension(m_geo, scale); }

    const DimRadiusGeometry& geometry() const { return m_geo; }

protected:
    const char* className() const override { return "MsrDimRadius"; }
    void storeTextPos(const Ulv::Vec2& position) override { m_geo.textPos = position; }
    void transformPoints(const Ulv::Trf2& t) override;

private:
    static const Ulv::FieldTable<MsrDimRadius>& fields();

    DimRadiusGeometry m_geo;
};

class MsrDimLinear final : public MsrDim {
public:
    MsrDimLinear(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2,
        const Ulv::Vec2& p1, const Ulv::Vec2& p2, const Ulv::Vec2& direction, const Ulv::Vec2& textPos);
    MsrDimLinear(const MsrDimLinear& other, MsrDataModel* model);
    explicit MsrDimLinear(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    bool validFor(int32_t layer, int32_t object, bool acceptMidAndCentre) const override;
    int32_t type() const override { return Linear; }
    std::unique_ptr<MsrDim> clone(MsrDataModel* model) const override;
    Ulv::Vec2 textPos() const override { return m_geo.textPos; }
    double value() const override { return dimLinearValue(m_geo); }
    DimLayout layout(double scale) const override { return layoutLinearDimension(m_geo, scale); }

    // Whether the contour of (layer, object) holds point: an element's start
    // or end, or, when accepted, an element's mid-point or an arc's centre.
    bool contourHasPoint(int32_t layer, int32_t object, const Ulv::Vec2& point, bool acceptMidAndCentre) const;
    // Whether the layout at the model's dimension scale draws the arrows
    // between the extension lines. NullPointerException
    // "MsrDimLinear::getArrowsInside" without a model.
    bool getArrowsInside() const;

    const DimLinearGeometry& geometry() const { return m_geo; }

protected:
    const char* className() const override { return "MsrDimLinear"; }
    void storeTextPos(const Ulv::Vec2& position) override { m_geo.textPos = position; }
    void transformPoints(const Ulv::Trf2& t) override;

private:
    static const Ulv::FieldTable<MsrDimLinear>& fields();

    DimLinearGeometry m_geo;
};

class MsrDimAngle final : public MsrDim {
public:
    MsrDimAngle(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2,
        const DimAngleGeometry& geometry);
    // An angle between two arms, each a point, a direction and a length; a
    // negative length turns its direction round. An arm given by its point at
    // the vertex is stored by its far end with a direction back to the
    // vertex. Parallel arms (sine below 0.001) are kept as given.
    // IndexOutOfBoundsException "MsrDim::MsrDim" as for every dimension.
    MsrDimAngle(MsrDataModel* model, const MsrDimParam* params, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2,
        int32_t polyIdx2, const Ulv::Vec2& p1, const Ulv::Vec2& p1Dir, double len1, const Ulv::Vec2& p2,
        const Ulv::Vec2& p2Dir, double len2, const Ulv::Vec2& textPos);
    MsrDimAngle(const MsrDimAngle& other, MsrDataModel* model);
    explicit MsrDimAngle(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Both arms still run along their contours; the third argument is not used.
    bool validFor(int32_t layer, int32_t object, bool acceptMidAndCentre) const override;
    int32_t type() const override { return Angle; }
    std::unique_ptr<MsrDim> clone(MsrDataModel* model) const override;
    Ulv::Vec2 textPos() const override { return m_geo.textPos; }
    double value() const override { return dimAngleValue(m_geo); }
    std::string formatValue() const override { return formatAngle(value()); }
    DimLayout layout(double scale) const override { return layoutAngleDimension(m_geo, scale); }

    Ulv::Vec2 vertex() const { return dimAngleVertex(m_geo); }
    static std::string formatAngle(double degrees);
    // Whether the arm a-b runs along an element of the contour of (layer,
    // object): a line between its two ends, or an arc's tangent at one of its
    // ends in the direction of travel.
    bool contourHasPoints(int32_t layer, int32_t object, const Ulv::Vec2& a, const Ulv::Vec2& b) const;

    const DimAngleGeometry& geometry() const { return m_geo; }

protected:
    const char* className() const override { return "MsrDimAngle"; }
    void storeTextPos(const Ulv::Vec2& position) override { m_geo.textPos = position; }
    void transformPoints(const Ulv::Trf2& t) override;

private:
    static const Ulv::FieldTable<MsrDimAngle>& fields();

    DimAngleGeometry m_geo;
};

// 300 over the largest side of the extent of every polyline's points and
// contour, 100 when that side is below 3 (or there is nothing).
double dimensionScaleOf(const MsrDataModel& model);

// The measurement's dimensions, owned, in order. The model it refers to is
// set by the measurement after reading and copying.
class MsrDimList : public Ulv::Persistable {
public:
    MsrDimList() = default;
    // The other's model; every dimension cloned for it.
    // IllegalStateException "MsrDimList::MsrDimList copy" when the other has
    // dimensions but no model.
    MsrDimList(const MsrDimList& other);
    explicit MsrDimList(Ulv::PersistentReader& reader);
    MsrDimList& operator=(const MsrDimList&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops dimensions a damaged stream named twice and claims the others.
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_items.size(); }
    // IndexOutOfBoundsException "MsrDimList[] const" outside the list;
    // IllegalStateException for an empty slot of a damaged stream.
    const MsrDim& operator[](int32_t index) const;
    MsrDim& operator[](int32_t index);
    // Null for an empty slot (IndexOutOfBoundsException outside).
    const MsrDim* at(int32_t index) const;
    // Takes ownership; the dimension becomes the list model's.
    void append(std::unique_ptr<MsrDim> dim);
    // The caller owns the removed dimension (IndexOutOfBoundsException
    // "MsrDimList::take" outside).
    std::unique_ptr<MsrDim> take(int32_t index);

    MsrDataModel* model() const { return m_model; }
    // The list's and every dimension's model.
    void setModel(MsrDataModel* model);

    // Editing. Every removal deletes the dimension and marks the model
    // changed; the walks go from the last dimension to the first.

    // Deletes every dimension (the model marked changed when there was one).
    void clear();
    // Appends a copy of dim made for the list's model inside one undo step.
    // IllegalStateException "MsrDimList::add" when the list has no model or
    // dim belongs to another (NullPointerException from getModel for none);
    // the history is untouched then.
    void add(const MsrDim& dim);
    // Removes inside one undo step; IndexOutOfBoundsException "MsrDimList::remove".
    void remove(int32_t index);
    // Removes without an undo step; IndexOutOfBoundsException "MsrDimList::removeImmediate".
    void removeImmediate(int32_t index);
    // Every dimension whose validity test fails after an edit of the
    // polyline (midpoints and centres not accepted).
    void removeInvalid(int32_t layer, int32_t poly);
    // Every dimension with either reference on the polyline.
    void removeForPoly(int32_t layer, int32_t poly);
    // After layer was removed: its dimensions go, higher layer indices drop by one.
    void layerRemoved(int32_t layer);
    // After poly of layer was removed: its dimensions go, higher polyline
    // indices of that layer drop by one.
    void polyRemoved(int32_t layer, int32_t poly);
    // After layer's origin moved by t: dimensions with an own transform go
    // (on any layer), the others move with their first layer.
    void transformLayer(int32_t layer, const Ulv::Trf2& t);

    // The dimension nearest to the view point (x, y) under view at the
    // model's dimension scale; ties keep the earlier one. index, distance and
    // hit (plane coordinates) describe the best hit even when it lies beyond
    // maxDistance; true only within it, with modelPoint the hit in model
    // coordinates. index is -1 without any hit.
    bool pick(const Ulv::Trf3& view, double x, double y, int32_t& index, double& distance, Ulv::Vec2& hit,
        Ulv::Vec3& modelPoint, double maxDistance) const;
    bool pick(const Ulv::Trf3& view, double x, double y, int32_t& index, double& distance, double maxDistance) const;
    // Every dimension's extents under orientation at the model's dimension
    // scale; nothing without a model.
    void addExtents(const Ulv::Trf3& orientation, Ulv::Rect_Ax& box) const;

private:
    static const Ulv::FieldTable<MsrDimList>& fields();

    MsrDataModel* m_model = nullptr;
    Ulv::OwnedList<MsrDim> m_items;
};

} // namespace TqnSD
