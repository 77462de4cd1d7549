#pragma once

// The sketches of a measurement: groups of sketch elements (lines, arcs,
// circles), each sketch placed on the measurement by a 2D transformation and
// flagged for export, and the measurement's list of them.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrObject.h"
#include "measurement/MsrSketchElem.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrSketchList;

class MsrSketch : public MsrObject {
public:
    MsrSketch();
    // Copies everything but the parent; groups are deep copies owned by the copy.
    MsrSketch(const MsrSketch& other);
    MsrSketch& operator=(const MsrSketch&) = delete;
    explicit MsrSketch(Ulv::PersistentReader& reader);
    ~MsrSketch() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops groups that a damaged stream named twice; links the groups back.
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Nothing happens for the current name; otherwise markChanged.
    void setName(const char16_t* name) override;
    virtual void markChanged();

    MsrSketchList* parentList() const { return m_parent; }
    void setParentList(MsrSketchList* list) { m_parent = list; }

    int32_t groupCount() const { return m_groups.size(); }
    // Null only in sketches read from damaged data.
    const MsrSketchGroup* group(int32_t index) const;
    // Takes ownership; the group's owner becomes this sketch.
    void appendGroup(MsrSketchGroup* group);

    bool hasDimensions() const { return m_hasDimensions; }
    void setHasDimensions(bool v) { m_hasDimensions = v; }
    bool hasCtProfile() const { return m_hasCtProfile; }
    void setHasCtProfile(bool v) { m_hasCtProfile = v; }
    bool exportDxf() const { return m_exportDxf; }
    void setExportDxf(bool v) { m_exportDxf = v; }
    bool exportPdfPage() const { return m_exportPdfPage; }
    void setExportPdfPage(bool v) { m_exportPdfPage = v; }
    bool exportPdfExplodedView() const { return m_exportPdfExplodedView; }
    void setExportPdfExplodedView(bool v) { m_exportPdfExplodedView = v; }
    bool validPosition() const { return m_validPosition; }
    void setValidPosition(bool v) { m_validPosition = v; }
    const Ulv::Rect_Ax* fixedRect() const { return m_hasFixedRect ? &m_fixedRect : nullptr; }
    void setFixedRect(const Ulv::Rect_Ax* box);
    const Ulv::Trf2& transformation() const;
    void setTransformation(const Ulv::Trf2& t);

    Ulv::Rect_Ax boundingBox(bool useTransformation) const;
    // Scales the sketch (without its own transformation) into a width x height image.
    Ulv::Trf2 fitTransformation(double width, double height) const;
    // Draws every element through the painter under view composed with the
    // sketch's transformation (its translation dropped when ignoreTranslation).
    void paint(MsrSketchPainter& painter, const Ulv::Trf2& view, bool ignoreTranslation) const;

    // Groups already in seen (named by another sketch of a damaged stream)
    // are dropped; the others are added.
    void dropSharedGroups(std::unordered_set<const void*>& seen);

private:
    static const Ulv::FieldTable<MsrSketch>& fields();

    MsrSketchList* m_parent = nullptr;
    Ulv::OwnedList<MsrSketchGroup> m_groups;
    bool m_hasDimensions = false;
    bool m_hasCtProfile = false;
    bool m_exportDxf = false;
    bool m_exportPdfPage = false;
    bool m_exportPdfExplodedView = false;
    Ulv::Rect_Ax m_fixedRect;
    bool m_hasFixedRect = false;
    bool m_validPosition = true;
    // The transformation read from a stream, or, when there is none, the
    // sketch's own: nothing is allocated while reading.
    Ulv::Owned<Ulv::PTrf2> m_storedTrf;
    Ulv::PTrf2 m_ownTrf;
};

class MsrSketchList : public MsrObject {
public:
    MsrSketchList() = default;
    MsrSketchList(const MsrSketchList& other);
    MsrSketchList& operator=(const MsrSketchList&) = delete;
    explicit MsrSketchList(Ulv::PersistentReader& reader);
    ~MsrSketchList() override;

    // "Parent" is declared as the class registered under
    // MsrLayerOwner::kModelTypeName (OperationNotSupportedException without).
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    void setName(const char16_t* name) override;
    virtual bool isChanged() const { return m_changed; }
    void setChanged(bool v) { m_changed = v; }
    // Sets the change flag and the measurement's flags.
    void markChanged();

    int32_t count() const { return m_sketches.size(); }
    // IndexOutOfBoundsException outside the list, NullPointerException for a
    // slot that a damaged stream left empty, both "MsrSketchList::get const".
    MsrSketch* get(int32_t index) const;
    // Deletes every sketch of the list (the measurement sketch stays); when it
    // held one and markModified is set, the list and the measurement are marked
    // changed.
    void clear(bool markModified);
    // Takes ownership; the sketch's parent becomes this list.
    void append(MsrSketch* sketch);
    MsrSketch* measurementSketch() const { return m_msr.get(); }
    // Takes ownership (null removes it).
    void setMeasurementSketch(MsrSketch* sketch);

    MsrLayerOwner* owner() const;
    void setOwner(MsrLayerOwner* owner) { m_parent = owner ? owner->modelObject() : nullptr; }

private:
    static const Ulv::FieldTable<MsrSketchList>& fields();

    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedList<MsrSketch> m_sketches;
    Ulv::Owned<MsrSketch> m_msr;
    bool m_changed = false;
};

// True when every element of the group has one line colour, which colour then
// holds; an empty group answers true and leaves colour as it was. On a second
// colour the answer is false with colour the first element's.
bool commonLineColor(const MsrSketchGroup& group, uint32_t& colour);

} // namespace TqnSD
