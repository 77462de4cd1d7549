#pragma once

// The measured polyline of a layer: a point list, the settings under which the
// field application turns its points into a contour of lines and arcs, that
// contour, and flags saying where the contour stands.

#include <cstdint>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "measurement/MsrPointList.h"

namespace TqnSD {

// What a polyline needs of the layer that holds it. The layer class derives
// from it; it is persisted under "dravik.tracelon8.MsrLayer", which is how the
// polyline declares its "Parent" reference.
class MsrPolyParent {
public:
    static constexpr const char* kLayerTypeName = "dravik.tracelon8.MsrLayer";

    virtual ~MsrPolyParent() = default;
    // The layer's compensation of a new point (leap transformation, then the
    // plane projection); false leaves p unchanged.
    virtual bool compensatePoint(Ulv::Vec3& p, int32_t leapIndex) = 0;
    // Maps measurement coordinates into the layer's plane.
    virtual const Ulv::Trf3& planeTransformation() const = 0;
    // Marks the measurement that holds the layer changed (nothing without one).
    virtual void markModelChanged() = 0;
    // The layer as the persisted object a reference names.
    virtual Ulv::Persistable* layerObject() = 0;
};

class MsrPoly : public MsrPointList {
public:
    enum OffsetDir : int8_t { OffsetNone = 0, OffsetFirst = 1, OffsetSecond = 2 };

    static constexpr uint32_t kNoColour = 0x80010101u;
    static constexpr double kMinArcRadius = 0.1;
    static constexpr double kDefaultLimitAngle = 1.605702911834783; // 92 degrees
    // Chords per arc in a bounding box are capped: a tolerance far below the
    // radius would otherwise ask for millions of steps.
    static constexpr int32_t kMaxChords = 100000;

    // The value of a colour given explicitly that would read as "no colour".
    static constexpr uint32_t kGivenNoColour = 0x81010101u;
    // Below this (in absolute value) a tolerance joins the points by straight lines.
    static constexpr double kStraightTolerance = 0.01;

    MsrPoly();
    MsrPoly& operator=(const MsrPoly&) = delete;
    // A new polyline of layer (which the caller appends it to) with a copy of
    // pen and these settings: RefData false, MsrData true, no colour of its
    // own, no contour. A maximum arc radius below 0.1 is stored as 0.1; an
    // offset direction other than 1 or 2 is none. IllegalArgumentException
    // "MsrPoly::MsrPoly" for a tolerance the fit cannot take (see
    // isUsableTolerance).
    MsrPoly(MsrPolyParent* layer, const MsrPen* pen, int32_t offsetDir, double interpTol, bool interpTangent,
        double maxArcRad, double limitAngle, bool contourOnly);
    // Copies everything but the parent (the layer that takes the copy sets it).
    MsrPoly(const MsrPoly& other);
    // "OffsetDir" is required: NoSuchElementException without it.
    explicit MsrPoly(Ulv::PersistentReader& reader);
    ~MsrPoly() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops a stored parent that is no layer (damaged data).
    void postProcessRead(Ulv::PersistentReader& reader) override;

    void setClosed(bool closed) override;
    void clear() override;
    bool isContourOutdated() const override { return m_contourOutdated; }
    MsrPoint* insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex) override;
    MsrPoint* append(const Ulv::Vec3& p, int32_t leapIndex) override;
    void remove(int32_t index) override;
    void reverse() override;
    void transform(const Ulv::Trf3& t) override;
    virtual void setContourOutdated(bool v) { m_contourOutdated = v; }

    // The parent layer: null when detached, or while a read stream is still
    // being resolved into objects.
    MsrPolyParent* parentLayer() const;
    void setParentLayer(MsrPolyParent* layer);

    // Extends box by the polyline under the 3D transform t, the arcs of the
    // contour cut into chords within tol.
    void extendBoundingBox(const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box) const;

    bool isRefData() const { return m_refData; }
    void setRefData(bool v) { m_refData = v; }
    bool isMsrData() const { return m_msrData; }
    void setMsrData(bool v) { m_msrData = v; }
    OffsetDir offsetDir() const { return m_offsetDir; }
    // A new compensation side marks the contour for recompute and the model
    // changed; the contour is then recomputed when marked. Always true.
    bool setOffsetDir(OffsetDir v);
    uint32_t color() const { return m_color; }
    // Stores the value as it is (readers, copies, exports).
    void setColor(uint32_t v) { m_color = v; }
    // The templater's colour edit: stores the colour (0x80010101 becomes
    // 0x81010101) and gives every contour element the polyline's colour
    // back; true, with the model marked changed, when anything changed.
    bool changeColor(uint32_t colour);
    // The colour of the element at pos of this polyline's contour (0x80010101
    // becomes 0x81010101); false when pos is not in the contour or the
    // element has the colour already. A change marks the contour modified
    // and the model changed.
    bool setElemColor(const Ulv::Contour::ElemIterator& pos, uint32_t colour);
    double interpTol() const { return m_interpTol; }
    // Stores the tolerance, marks the model changed and the contour for
    // recompute, and recomputes it; true. False, with nothing changed, for a
    // tolerance the fit cannot take.
    bool setInterpTol(double v);
    // A tolerance the fit accepts: finite, and either below 0.01 in
    // absolute value (straight lines) or positive.
    static bool isUsableTolerance(double v);
    bool interpTangent() const { return m_interpTangent; }
    void setInterpTangent(bool v) { m_interpTangent = v; }
    double maxArcRad() const { return m_maxArcRad; }
    // Never below kMinArcRadius.
    void setMaxArcRad(double v);
    double limitAngle() const { return m_limitAngle; }
    void setLimitAngle(double v) { m_limitAngle = v; }
    double extraOffset() const { return m_extraOffset; }
    void setExtraOffset(double v) { m_extraOffset = v; }

    const Ulv::Contour* contour() const { return m_contour.get(); }
    Ulv::Contour* contour() { return m_contour.get(); }
    // Takes ownership (null removes the contour).
    void setContour(Ulv::Contour* contour);
    // The edit form: takes ownership (nothing for the same contour), marks
    // the contour modified (not for null) and for recompute as asked (never
    // for a contour-only polyline or a null contour).
    void setContour(Ulv::Contour* contour, bool markForRecompute);
    // Index in the layer's list; -1 without a layer or when not found.
    int32_t indexInLayer() const;

    // Rebuilds the contour from the points when marked for recompute: in the
    // layer's plane, straight for a layer that keeps its points as measured,
    // otherwise fitted with lines and arcs, compensated by the pen and
    // auto-trimmed at marked points; then the dimensions on this polyline
    // are removed. True when it built a contour. A failure (no layer, no
    // points, no pen, no fit, or a fault of the contour kernel, which is
    // logged) leaves no contour, no recompute mark and the dimensions.
    bool recomputeContour();
    // At points marked for auto-trim, removes the short element between two
    // others and joins its neighbours into a corner (c: the compensation
    // offset of the contour, layerTrf the layer's plane transformation).
    void applyAutoTrim(const Ulv::Trf3& layerTrf, double c);
    // In every run of marked points only the first, third, ... keep their marks.
    void thinAutoTrimMarks();
    // Whether the element at pos lies between a predecessor and a successor
    // that meet, extended, inside their own extents (0.0003 in from the
    // predecessor's start and the successor's end).
    bool canAutoTrimAt(const Ulv::Contour::ElemIterator& pos) const;
    // The offset of the compensated contour: plus or minus the pen radius
    // and the extra offset by the side, 0 without a side or pen.
    double compensationOffset() const;

    // Grows box by the polyline as the view options ask: the computed points
    // under orientation (points), and the contour under orientation after
    // the inverse of the layer's plane (contours), arcs in chords within
    // precision.
    void addExtents(
        const Ulv::Trf3& orientation, bool points, bool contours, double precision, Ulv::Rect_Ax& box) const;
    bool isContourModified() const { return m_contModified; }
    void setContourModified(bool v) { m_contModified = v; }
    bool isContourOnly() const { return m_contourOnly; }
    // Whether the polyline's outline is closed: its closed flag, or its ends meeting as the
    // contour fitted through its points decides (the drawing, the DXF and the area go by that
    // contour, which an edit may have opened or closed since). Before the first fit, or while
    // the points wait for a new one, the flag says. A contour of one line (the fit of a single
    // point) closes no outline.
    bool isOutlineClosed() const;
    // The closed flag was given by a save (automatic closing on) to a polyline that was still
    // open, not by the templater: a contour measured half-way and saved goes on where it was at
    // the next point measured into it. The measurement keeps it in its file (MsrDataModel);
    // older files read false.
    bool isClosedBySave() const { return m_closedBySave; }
    void setClosedBySave(bool v) { m_closedBySave = v; }
    // Closed by the templater (the last point back on the first, or the flag of a closing press):
    // a run that continues the measurement never measures into it again.
    bool isClosedByTemplater() const { return isOutlineClosed() && !m_closedBySave; }
    // Ended by the templater's "new contour", open or closed: a save dropped the empty polyline
    // that followed it, and a run that continues the measurement starts a contour of its own
    // after it instead of measuring on into it. Kept in the file by the measurement that holds
    // the polyline (MsrDataModel); older files read false, as a chain saved for a break is.
    bool isEnded() const { return m_ended; }
    void setEnded(bool v) { m_ended = v; }
    // A number no other contour state had: it changes whenever the contour may
    // have lost, gained or reordered elements, and a copy gets its own. A pick
    // that holds an element position compares it before using the position.
    uint64_t contourEdition() const { return m_contourEdition; }
    // Edits that change the contour's elements in place call this.
    void markContourEdited() { m_contourEdition = newContourEdition(); }
    void setContourOnly(bool v) { m_contourOnly = v; }

    // The stored byte of an offset direction, and back (any negative byte is the
    // first side, any positive one the second).
    static int8_t offsetDirByte(OffsetDir d);
    static OffsetDir offsetDirFromByte(int8_t b);

private:
    static const Ulv::FieldTable<MsrPoly>& fields();
    void extendByPoints(const Ulv::Trf3& t, Ulv::Rect_Ax& box) const;
    void extendByContour(const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box) const;
    // The contour of the points in the layer's plane (steps of recomputeContour).
    // False for the failures that leave the dimensions (no points, no pen,
    // no fit); true otherwise, result possibly empty (a failed offset).
    bool buildContour(const Ulv::Trf3& plane, bool asMeasured, std::unique_ptr<Ulv::Contour>& result, bool& fitted);
    void markModelChanged();
    static uint64_t newContourEdition();

    // The parent as a persisted object; resolved to the layer interface on use,
    // because a reference read from a stream may name an object not built yet.
    Ulv::Persistable* m_parent = nullptr;
    bool m_refData = false;
    bool m_msrData = true;
    OffsetDir m_offsetDir = OffsetNone;
    uint32_t m_color = kNoColour;
    double m_interpTol = 0.7;
    bool m_interpTangent = false;
    double m_maxArcRad = 9999.9;
    double m_limitAngle = kDefaultLimitAngle;
    double m_extraOffset = 0.0;
    Ulv::Owned<Ulv::Contour> m_contour;
    bool m_contModified = false;
    bool m_contourOutdated = false;
    bool m_contourOnly = false;
    // Persisted by the measurement that holds the polyline.
    bool m_closedBySave = false;
    bool m_ended = false;
    // Not persisted, never copied.
    uint64_t m_contourEdition = newContourEdition();
};

} // namespace TqnSD
