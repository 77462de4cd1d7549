#pragma once
// The sketch document: what the workshop cuts. A sketch holds, in this order:
//   contours  drawn contours (shared Tqn::SketchContour: lines and arcs with one display
//             record per curve, which may carry an edge profile)
//   cutouts   placed cutouts (shared Tqn::Cutout: library record, contours in the cutout's
//             own frame, and the transformation that places them in the sketch)
//   features  texts and dimensions (shared Tqn::SketchFeature)
//   drawings  freehand polylines in sketch coordinates
//   material  the slab material, or none
// Coordinates are millimetres, angles radians counter-clockwise. Parts are held by shared
// pointers: copying a sketch copies the lists and shares their elements, so a part must be
// made private before it is changed (detach in CopyOnWrite.h). The XML form is in
// SketchXml.h, picking in SketchHitTest.h, selections in ContourFilter.h and painting in
// SketchPainter.h.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sketch/CopyOnWrite.h"
#include "sketch/Cutout.h"
#include "sketch/Feature.h"
#include "sketch/Profile.h"
#include "sketch/SketchContour.h"

namespace Tqn {

using Drawing = std::vector<Point2D>;

class Sketch {
public:
    std::vector<SketchContourPtr> contours;
    std::vector<CutoutPtr> cutouts;
    std::vector<SketchFeaturePtr> features;
    std::vector<std::shared_ptr<Drawing>> drawings;
    std::shared_ptr<Material> material;

    // Appends a new contour with that name and no display records.
    SketchContour& addContour(std::string name, const CompositeCurve2D& chain);
    // Whether the sketch has neither contours nor cutouts.
    bool isEmpty() const { return contours.empty() && cutouts.empty(); }

    // A copy of every part under the transformation.
    Sketch transformed(const Transformation2D& t) const;
    // Whether a vertex of any contour or cutout contour lies within 0.001 of the point.
    bool hasVertexAt(Point2D p) const;
    // Linear dimensions whose points are no longer vertices are dropped (with empty
    // feature pointers); the others keep their order. Answers how many were dropped.
    size_t removeStaleFeatures();
    size_t removeInvalidFeatures() { return removeStaleFeatures(); }
    // Whether the geometry the feature measures still exists in the sketch: a measured line
    // has the end points of a contour line, a measured arc is a contour arc, a measured
    // point is an end of a contour curve (all within the point tolerance; cutout contours
    // count, compared in the cutout's own frame). Texts always pass.
    bool testFeaturePoints(const SketchFeature& feature) const;
    // Removes every feature of any of the five kinds that fails testFeaturePoints (and
    // empty feature pointers); the others keep their order. Answers how many went.
    size_t removeFailingFeatures();

    bool hasOpenContour() const;
    bool hasSelfIntersectingContour() const;
    // The area of the piece's stone: its closed outlines less their holes and the openings of
    // its library cutouts (stoneArea in ClosedOutline.h, which says what a closed outline is and
    // when a piece has none); 0 when it has none. What shows a piece's area to a user asks
    // stoneArea, so that a piece without an outline is named as such and not sold as 0.
    double netArea() const;
    // Area of the box in the frame turned by angle, grown by margin; 0 when the sketch
    // has no curve.
    double boundingRectangleArea(double angle, double margin) const;
    std::vector<Point2D> openEnds() const;

    // What mergeContours reports, so that a selection or an index into the contours can
    // follow the joins. Contour and curve indices are those of the moment of the report.
    class MergeContoursCallback {
    public:
        virtual ~MergeContoursCallback() = default;
        // The count curves of contour from were appended to contour to, from's first curve
        // becoming curve first of it; with reversed set they went in in reverse order, from's
        // last curve first. Contour from keeps its curves until contoursRemoved.
        virtual void contourAppended(size_t from, size_t count, size_t to, size_t first, bool reversed) = 0;
        // The count curves of contour from were put before the oldCount curves of contour to.
        virtual void contourPrepended(size_t from, size_t count, size_t to, size_t oldCount) = 0;
        // The count curves of the contour were turned round in place; an append follows.
        virtual void contourReversed(size_t contour, size_t count) = 0;
        // The listed contours (ascending) are left without curves and are about to be
        // removed: every later contour moves down by the number of listed ones before it.
        virtual void contoursRemoved(const std::vector<size_t>& removed) = 0;
    };
    // Joins open contours whose end meets another's start or end (within the point
    // tolerance): a contour grows at its end, taking the meeting contour appended, reversed
    // when that one's end meets. Without a name only contours of equal names join; with one,
    // names are ignored and the joined contours keep the earlier one's name. Closed contours
    // and contours without curves take no part; afterwards every contour without curves is
    // removed. Each join is reported through contourAppended (this join order never
    // prepends nor turns a target), the removal once at the end through contoursRemoved.
    // Shared contours are copied before they change. The work grows with the number of
    // contours, not its square: partners are found through a grid of the contours' ends.
    //
    // A long join reports its progress: progress(done, total) is called now and then with the
    // contours looked at so far out of all of them, last with done equal to total. Answering
    // false cancels: the joins made so far stay (and the empty contours are removed as
    // usual), and false is answered; a caller that must not keep half a join works on a copy.
    using MergeProgress = std::function<bool(size_t done, size_t total)>;
    bool mergeContours(const std::string* name = nullptr, MergeContoursCallback* callback = nullptr,
        const MergeProgress& progress = {});

    // What intersect reports, so that a selection can follow the pieces.
    class IntersectCallback {
    public:
        virtual ~IntersectCallback() = default;
        // The curve now at index element of the contour became pieces curves, element ..
        // element + pieces - 1. The index already counts the pieces added before it in that
        // contour, so that a follower applying the reports in order stays in step.
        virtual void elementSplit(size_t contour, size_t element, size_t pieces) = 0;
    };
    // Contour index to the indices of its listed curves.
    using ElementList = std::map<size_t, std::set<size_t>>;
    // Intersects every curve of every contour with every listed curve (never with itself)
    // and splits both at each crossing that lies more than the point tolerance from the
    // curve's ends. With listedWithEachOther false, two listed curves are not intersected
    // with each other. Split contours are copied first when shared; each piece keeps its
    // curve's display record.
    void intersect(const ElementList& listed, bool listedWithEachOther, IntersectCallback* callback = nullptr);
};

using SketchPtr = std::shared_ptr<Sketch>;

// The distinct, non-empty display records used by the curves of every contour and every
// cutout contour of the sketches, in order of first use.
std::vector<SketchContour::DisplayInfoPtr> usedDisplayInfos(const std::vector<SketchPtr>& sketches);
// The distinct profiles those records refer to, in order of first use.
std::vector<ProfilePtr> usedProfiles(const std::vector<SketchPtr>& sketches);

} // namespace Tqn
