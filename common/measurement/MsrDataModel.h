#pragma once

// One measurement: the document the field application produces and the
// workshop application reads, draws and hands back for editing. It owns
// everything of the measurement: information and attribute values, pens,
// layers with their contours, sketches, countertop profiles, output tables,
// tube-check data, signature strokes, leaps, the user transformation, the
// processing settings of the field application, an XML archive for the data
// kept as XML, and the undo history.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/forward.h"
#include "base/geometry/Elem.h"
#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"
#include "measurement/BinaryPayload.h"
#include "measurement/LegacyStream.h"
#include "measurement/MsrDisplay2.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrModelAccess.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrSignatureStrokes.h"
#include "measurement/MsrUndo.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/PersistHelpers.h"
#include "measurement/forward.h"
#include "sketch/SketchList.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

// The output tables of a measurement, persisted in the array's fixed-name form.
class MsrOutputTableList : public Ulv::Persistable {
public:
    MsrOutputTableList();
    MsrOutputTableList(const MsrOutputTableList& other);
    explicit MsrOutputTableList(Ulv::PersistentReader& reader);
    MsrOutputTableList& operator=(const MsrOutputTableList&) = delete;
    ~MsrOutputTableList() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // The completion step of a read: every table's.
    void completeRead();

    int32_t count() const { return m_tables.size(); }
    // Null only for an empty slot of a damaged stream.
    const MsrOutputTable* get(int32_t index) const;
    // Takes ownership.
    void append(MsrOutputTable* table);
    // Deletes every table.
    void clear();

private:
    static const Ulv::FieldTable<MsrOutputTableList>& fields();

    Ulv::OwnedList<MsrOutputTable> m_tables;
    // The growth percentage of the generic array form the list is stored in: kept only so
    // that a read list writes back what it read.
    int32_t m_growth;
};

// Told about changes of the layer list and of layer names.
class MsrChangeObserver {
public:
    virtual ~MsrChangeObserver() = default;
    virtual void modelChanged() = 0;
};

class MsrDataModel : public Ulv::MainPersistable, public MsrLayerOwner, public MsrModelAccess {
public:
    MsrDataModel(const char16_t* machineSerialNr, int64_t date, bool alongYAxis);
    // A deep copy without countertop links, observer and undo history.
    MsrDataModel(const MsrDataModel& other);
    MsrDataModel& operator=(const MsrDataModel&) = delete;
    explicit MsrDataModel(Ulv::PersistentReader& reader);
    ~MsrDataModel() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // The end-of-read step: the archive members, the parents of the lists, the
    // conversions of older streams.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    // MsrLayerOwner
    void markChanged() override;
    void notifyObserver() override;
    bool leapTransformation(int32_t leapIndex, Ulv::Trf3& t) const override;
    Ulv::Persistable* modelObject() override { return this; }

    // MsrModelAccess
    int32_t layerCount() const override;
    int32_t objectCount(int32_t layer) const override;
    const MsrPoly* poly(int32_t layer, int32_t index) const override;

    // Texts (null when absent).
    const char16_t* machineSerialNr() const { return m_serial; }
    const char16_t* softwareVersion() const { return m_version; }
    const char16_t* project() const { return m_project; }
    const char16_t* name() const { return m_name; }
    // Sets the changed flag unless the text is the same ignoring letter case;
    // stores the copy in every case.
    void setProject(const char16_t* text);
    void setName(const char16_t* text);

    int64_t dateCreated() const { return m_created; }
    int64_t dateModified() const { return m_modified; }
    void setDateModified(int64_t v) { m_modified = v; }

    MsrChangeObserver* changeObserver() const { return m_observer; }
    void setChangeObserver(MsrChangeObserver* o) { m_observer = o; }

    MsrInfo& info() { return *m_info; }
    const MsrInfo& info() const { return *m_info; }
    MsrAttrList* attrList() const { return m_attrList.get(); }
    // Replaces the list by a copy; the changed flag is not touched.
    void setAttrList(const MsrAttrList& list);
    MsrPenList& pens() { return *m_pens; }
    const MsrPenList& pens() const { return *m_pens; }
    int16_t penIndex() const { return m_penIdx; }
    void setPenIndex(int16_t v) { m_penIdx = v; }
    MsrLayerList& layers() { return *m_layers; }
    const MsrLayerList& layers() const { return *m_layers; }
    // NullPointerException with the operation's name when missing.
    MsrDimList& getDimList() const;
    MsrSketchList& getSketchList() const;
    // Deletes every sketch of the sketch list, marking the measurement changed
    // when there was one; NullPointerException "MsrDataModel::getSketchList"
    // without a list. No undo step: the history keeps layers only.
    void clearSketchList();
    MsrCtProfileList& getCtProfileList() const;
    MsrOutputTableList& outputTables() { return *m_tables; }
    const MsrOutputTableList& outputTables() const { return *m_tables; }
    MsrTubeCheckData* tubeCheckData() const { return m_tube.get(); }
    // Takes ownership (null removes it).
    void setTubeCheckData(MsrTubeCheckData* data);
    MsrLeapDefList& leapDefs() { return *m_leapDefs; }
    const MsrLeapDefList& leapDefs() const { return *m_leapDefs; }
    MsrLeapConnectList& leapConnections() { return *m_leapConns; }
    const MsrLeapConnectList& leapConnections() const { return *m_leapConns; }
    // IndexOutOfBoundsException "MsrDataModel::getLeapDef" outside the list.
    MsrLeapDef& getLeapDef(int16_t index) const;

    Tqn::SketchList& archiveSketches() { return m_archiveSketches; }
    const Tqn::SketchList& archiveSketches() const { return m_archiveSketches; }
    BinaryPayload& preview() { return m_preview; }
    const BinaryPayload& preview() const { return m_preview; }
    const MsrReportContent& reportItems() const { return m_report; }
    // Sets the changed flags.
    void setReportItems(const MsrReportContent& items);
    const MsrSurvey* survey() const { return m_survey.get(); }
    void setSurvey(std::unique_ptr<MsrSurvey> survey);
    MsrSignature& signature() { return *m_signature; }
    const MsrSignature& signature() const { return *m_signature; }
    const std::vector<MsrSignatureStroke>& signatureStrokes() const;
    void setSignatureStrokes(std::vector<MsrSignatureStroke> strokes);

    const Ulv::Trf3& workingTransformation() const { return m_workTrf; }
    void setWorkingTransformation(const Ulv::Trf3& t) { m_workTrf = t; }
    const Ulv::Trf3& userTransformation() const;
    void setUserTransformation(const Ulv::Trf3& t);

    // The gravity direction when known.
    bool hasGravityDirection() const { return m_hasGravity; }
    const Ulv::Vec3& gravityDirection() const { return m_gravity; }
    // A zero vector means no gravity direction.
    void setGravityDirection(const Ulv::Vec3& g);
    void clearGravityDirection();

    int32_t offsetDirection() const { return m_offDir; }
    void setOffsetDirection(int32_t v) { m_offDir = (v == 1 || v == 2) ? v : 0; }
    double interpolationTolerance() const { return m_interpTol; }
    void setInterpolationTolerance(double v) { m_interpTol = v; }
    bool interpolateTangent() const { return m_interpTangent; }
    void setInterpolateTangent(bool v) { m_interpTangent = v; }
    double maxArcRadius() const { return m_maxArcRad; }
    void setMaxArcRadius(double v) { m_maxArcRad = v; }
    double offsetLimitAngle() const { return m_offLimAng; }
    void setOffsetLimitAngle(double v) { m_offLimAng = v; }

    bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }
    // The measurement's flag, and those of its attribute list and definitions.
    void clearChanged();
    // True also when the attribute list or its definitions have changed.
    bool isChangedWithAttributes() const;
    // The attribute list or its definitions have changed: information typed for the measurement.
    bool isAttrListChanged() const;
    bool isTransferred() const { return m_transferred; }
    void setTransferred(bool v) { m_transferred = v; }
    bool currentClosed() const { return m_curClosed; }
    void setCurrentClosed(bool v) { m_curClosed = v; }
    bool singlePlane() const { return m_singlePlane; }
    void setSinglePlane(bool v) { m_singlePlane = v; }
    bool alongYAxis() const { return m_alongY; }
    void setAlongYAxis(bool v) { m_alongY = v; }

    MsrUndoStack& undoStack() { return m_undo; }

    // Queries over the layers and their contours.
    bool namesAreAscii() const;
    bool hasNonIdentityTransform() const;
    bool hasLayerOtherThanKind6() const;
    bool hasPoints() const;

    // Queries over the computed contours of the layers.
    bool hasContourElements() const;
    // Empties box, extends it by every contour of every layer under t (arcs cut into chords
    // within step) and says whether it became valid.
    bool getBoundingBox(const Ulv::Trf3& t, double step, Ulv::Rect_Ax& box) const;
    // The first element with the id in layer, contour and ring order; null when none has it.
    const Ulv::Elem* findElemById(int32_t id) const;

    // ---- Field operations: the layer list, the settings of new polys and
    // their change with undo, the road of a measured point, the projection.

    // MsrLayerOwner: the dimensions that name polys of a layer follow its edits.
    void polyInserted(int32_t layer, int32_t index) override;
    void polyRemoved(int32_t layer, int32_t index) override;
    // Rebuilds a poly's compensated contour when it lags behind its points.
    // A fit that fails or throws leaves the poly without a contour.
    bool recomputeContours(MsrPoly& poly) override;
    void layerRemoved(int32_t layer) override;
    void layerInserted(int32_t layer, bool dimensions, bool profiles) override;
    bool singlePlaneMode() const override { return m_singlePlane; }
    // The dimensions and countertop profiles of a changed poly.
    void updatePolyReferences(int32_t layer, int32_t poly);
    void removeEmptyProfiles();

    // Both changed flags, the model's and its attribute list's.
    void clearModified() { clearChanged(); }
    bool isModified() const { return isChangedWithAttributes(); }
    MsrLayer* findLayer(const char16_t* name) const;
    // The layer whose normal is most nearly parallel to t's (|cos| > 0.1).
    [[nodiscard]] bool findParallelLayer(const Ulv::Trf3& t, int32_t& index) const;
    void setCurrentPen(const MsrPen& pen);
    // Connects leap definition definition with the points measured after the
    // move (IndexOutOfBoundsException "MsrDataModel::leapConnect" outside the
    // definitions); from then on added points are taken through it.
    bool leapConnect(int16_t definition, const MsrPointList& points);
    // Takes ownership; the model is marked changed.
    void setSurveyData(std::unique_ptr<MsrSurvey> data);
    // Takes ownership of list (no copy); the changed flags are not touched.
    void adoptAttrList(std::unique_ptr<MsrAttrList> list);

    void setCompensation(int32_t side, bool applyToAll);
    void setLayerCompensation(MsrLayer& layer, int32_t side);
    void setPolyCompensation(MsrPoly& poly, int32_t side);
    void setTolerance(double tolerance);
    void setLayerTolerance(MsrLayer& layer, double tolerance);
    void setPolyTolerance(MsrPoly& poly, double tolerance);
    void setColor(uint32_t colour);
    void setLayerColor(MsrLayer& layer, uint32_t colour);
    void setPolyColor(MsrPoly& poly, uint32_t colour);
    void setElemColor(MsrPoly& poly, const Ulv::ElemList::Iterator& position, uint32_t colour);

    void newContourInLastLayer(bool contourOnly);
    MsrPoly* newPoly(MsrLayer& layer, bool contourOnly);
    // The templater closes the current contour (the last poly of the last layer), as a press that
    // ends it does: its flag is set when automatic closing is on, and a flag that a save gave it
    // is the templater's from now on. True when the flag was set now.
    bool closeLastPoly();
    // A save closes the current contour when automatic closing is on; one whose outline was still
    // open (MsrPoly::isOutlineClosed, the contour fitted first when its points changed) is marked
    // closed by the save, so that a later run measures on into it. True when it set the flag.
    bool closeLastPolyForSave();
    // What a save does before it writes: the empty contour that "new contour" started after the
    // current one (not a drawn one) is dropped, and the contour before it, now current, marked as
    // ended by the templater (MsrPoly::isEnded), which the file keeps. True when it dropped one;
    // the run that goes on after the save starts it again with newContourInLastLayer.
    bool endCurrentContourForSave();
    // The point (device coordinates) into the last poly of layer. A poly that only a save closed
    // is open again for it, as it was before the save.
    void addPoint(const Ulv::Vec3& point, MsrLayer& layer);
    // A press of the templater (a single point, not one of a stream) into the last poly of layer,
    // as addPoint. A press that comes back within the closing reach of the poly's first point,
    // after the poly has three points and has left that reach, is the first point again (its
    // stored point and leap): the outline closes as the templater meant it, with no step at the
    // corner. True when the press closed the outline so.
    bool addPress(const Ulv::Vec3& point, MsrLayer& layer);
    // How far from a polyline's first point a press closes it: the pen's radius, held within 2 to
    // 3 mm (3 without a pen).
    static double closingReach(const MsrPen* pen);
    // A device point in measurement coordinates: through the most recent leap connection.
    Ulv::Vec3 deviceToModel(const Ulv::Vec3& point) const;
    bool removeLayer(int32_t index);
    bool updateProjection();
    // What the last projection skipped (unusable planes), one line each.
    const std::vector<std::string>& projectionReports() const { return m_projectionReports; }
    bool hasModifiedContours() const;
    // The box of what the options show, under their orientation.
    bool getExtents(const MsrDisplay2::Options& options, double size, Ulv::Rect_Ax& box) const;

    // Layer edits of the change-layer dialog, one undo step each.
    void renameLayer(MsrLayer& layer, const char16_t* name);
    void setLayerNameAndColor(MsrLayer& layer, const char16_t* name, uint32_t colour);
    // The size factor of dimension texts and arrows: 300 over the largest
    // extent of the measurement, 100 below an extent of 3.
    double dimensionScale() const;

private:
    // The history's steps exchange their snapshots with the members.
    friend class MsrUndo;

    static const Ulv::FieldTable<MsrDataModel>& fields();
    // The last poly of the last layer; null without one.
    MsrPoly* currentContour();
    // A point in measurement coordinates onto poly (the last of layer), measured under leapIndex.
    void appendPoint(MsrPoly& poly, MsrLayer& layer, const Ulv::Vec3& point, int32_t leapIndex);
    // The archive's lists of polylines that carry a mark: each polyline as its layer and index.
    void writePolyMarks(
        Tqn::XmlDocument& doc, const char* element, const std::function<bool(const MsrPoly&)>& marked) const;
    void readPolyMarks(const Tqn::XmlDocument& doc, const char* element, const std::function<void(MsrPoly&)>& mark);
    void createMissingMembers();
    void linkMembers();
    void readArchive();
    void writeArchive(Ulv::PersistentWriter& writer) const;
    void convertCtLinks();
    void applyVersionConversions();
    std::vector<int32_t> layerModes() const;
    // Field operations' steps: recompute a poly, then its references.
    void updatePoly(MsrLayer& layer, int32_t k);
    bool compensateLayer(MsrLayer& layer, int32_t side);
    bool tolerateLayer(MsrLayer& layer, double tolerance);
    int32_t polyTotal() const;

    Ulv::OwnedText m_serial;
    Ulv::OwnedText m_version;
    int64_t m_created = 0;
    int64_t m_modified = 0;
    MsrChangeObserver* m_observer = nullptr;
    // As read, until the end-of-read step has taken what it holds; a write builds its own.
    MsrXmlArchive m_archive;
    Ulv::Owned<MsrInfo> m_info;
    Ulv::Owned<MsrAttrList> m_attrList;
    Ulv::Owned<MsrPenList> m_pens;
    int16_t m_penIdx = 0;
    int32_t m_offDir = 0;
    double m_interpTol = 0.7;
    bool m_interpTangent = false;
    double m_maxArcRad = 9999.9;
    double m_offLimAng = 1.605702911834783;
    Ulv::Owned<MsrLayerList> m_layers;
    Ulv::Owned<MsrDimList> m_dims;
    Ulv::Owned<MsrSketchList> m_sketches;
    Tqn::SketchList m_archiveSketches;
    BinaryPayload m_preview;
    Ulv::Owned<MsrCtProfileList> m_ctProfiles;
    // Only between reading and the end-of-read step.
    Ulv::Owned<MsrCtLinkList> m_ctLinks;
    Ulv::Owned<MsrOutputTableList> m_tables;
    MsrReportContent m_report;
    std::unique_ptr<MsrSurvey> m_survey;
    Ulv::Owned<MsrTubeCheckData> m_tube;
    Ulv::Owned<MsrSignature> m_signature;
    Ulv::Owned<MsrLeapDefList> m_leapDefs;
    Ulv::Owned<MsrLeapConnectList> m_leapConns;
    Ulv::Trf3 m_workTrf;
    Ulv::Owned<Ulv::PTrf3> m_userTrf;
    Ulv::Vec3 m_gravity { 0.0, 0.0, 1.0 };
    bool m_hasGravity = false;
    bool m_changed = false;
    bool m_transferred = false;
    bool m_curClosed = true;
    bool m_singlePlane = true;
    bool m_alongY = false;
    Ulv::OwnedText m_project;
    Ulv::OwnedText m_name;
    // Held by value: a read that fails allocates nothing for it.
    LegacyPlaneSettings m_legacy;
    bool m_hasLegacy = false;
    // Not persisted: what the last projection skipped.
    std::vector<std::string> m_projectionReports;
    // Steps refer to the lists above (never the reverse): destroyed first.
    MsrUndoStack m_undo;
};

} // namespace TqnSD
