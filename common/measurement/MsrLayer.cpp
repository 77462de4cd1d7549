/*
 * Keeps measured polylines grouped in layers, each layer with a transformation from model to plane
 * coordinates, and derives the computed points from the raw ones by applying the pen's offsets in
 * that plane. A layer owns its polylines and a list owns its layers; parent pointers lead back
 * from polyline to layer to list, and from there to the owner that supplies arm positions and
 * receives change notices. Edits that may invalidate the plane set m_transient, and setProjection
 * clears it once a plane has been applied. Loading runs in two steps: the field tables fill the
 * members, then the read hooks claim the listed objects and drop duplicates.
 */
#include "measurement/MsrLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrPoint.h"
#include "measurement/PersistHelpers.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// The pen's offsets applied to a raw point p for plane (inverse: its
// inverse) and the arm base given by leap: taken into the plane, moved away
// from the arm base by the horizontal offset, lowered by the vertical one,
// taken back.
void compensate(
    const MsrPen& pen, const Ulv::Trf3& plane, const Ulv::Trf3& inverse, const Ulv::Trf3& leap, Ulv::Vec3& p)
{
    // The work is done on a copy, and p is written only after the way back into the model. With a
    // horizontal offset of 10, the arm base at (0, 0) and q at (3, 4), the length is 5 and q moves
    // by (6, 8) to (9, 12), so its distance grows from 5 to 15. A negative offset moves it towards
    // the arm base.
    Ulv::Vec3 q(p.x, p.y, p.z);
    plane.apply(q);
    const double h = pen.horOffset();
    if (!Ulv::exactlyEqual(h, 0.0)) {
        // The last column of leap is the arm base in model coordinates. It has to go through plane
        // as well before the two positions can be compared in x and y.
        Ulv::Vec3 device(leap.m[0][3], leap.m[1][3], leap.m[2][3]);
        plane.apply(device);
        const double dx = q.x - device.x;
        const double dy = q.y - device.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // A point at the device position has no radial direction: it keeps
        // its plane position and gets the vertical offset only.
        if (length > 0.0) {
            q.x += dx * h / length;
            q.y += dy * h / length;
        }
    }
    q.z -= pen.verOffset();
    inverse.apply(q);
    p.x = q.x;
    p.y = q.y;
    p.z = q.z;
}

// First digit is the row, second the column; column 3 holds the translation. The names are the
// stored field names, so changing one makes existing streams read that entry as 0.
const char* const kTrfNames[3][4] = { { "PlaneTrf00", "PlaneTrf01", "PlaneTrf02", "PlaneTrf03" },
    { "PlaneTrf10", "PlaneTrf11", "PlaneTrf12", "PlaneTrf13" },
    { "PlaneTrf20", "PlaneTrf21", "PlaneTrf22", "PlaneTrf23" } };

} // namespace

// ---------------------------------------------------------------- MsrLayer

MsrLayer::MsrLayer(const MsrLayer& other)
    : MsrObject(other)
    , MsrPolyParent()
    , m_contours(other.m_contours)
    , m_planeMode(other.m_planeMode)
    , m_planeTrf(other.m_planeTrf)
    , m_transient(other.m_transient)
    , m_zFlipped(other.m_zFlipped)
    , m_originFixed(other.m_originFixed)
    , m_applyVerticalOffset(other.m_applyVerticalOffset)
    , m_color(other.m_color)
{
    // The info is held by a unique pointer, so the copy needs an object of its own.
    if (other.m_cutoutInfo)
        m_cutoutInfo = std::make_unique<Tqn::CutoutInfo>(*other.m_cutoutInfo);
    // The contours of the copy must lead back to this layer and not to the one copied from; empty
    // slots are skipped.
    for (MsrPoly* contour : m_contours)
        if (contour)
            contour->setParentLayer(this);
}

MsrLayer::MsrLayer(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    // The fields come first, because the read hook works on the contour slots they fill.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrLayer>& MsrLayer::fields()
{
    using L = MsrLayer;
    // Built once, on the first call, and shared by define, read and write. The order of the
    // entries matters: the entry for the vertical offset looks at the plane mode, which must have
    // been read by then.
    static const auto table
        = Ulv::FieldTable<L>()
              .reference("Parent", &L::m_parent, nullptr)
              // The contours are claimed by the read hook.
              .custom(
                  { "CntList" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrPoly>("CntList"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      l.m_contours = r.readOwnedObjects<MsrPoly>("CntList", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeArrayField<MsrPoly*>("CntList", l.count() > 0 ? l.m_contours.data() : nullptr, l.count());
                  })
              .custom(
                  { "PlaneMode" }, [](Ulv::PersistentWriter& w) { w.addField<int16_t>("PlaneMode"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      // A kind the program does not know counts as a stored plane.
                      const int32_t mode = r.readShort("PlaneMode", PlaneMode5);
                      // The range test relies on PlaneMode0 being the lowest kind and PlaneNone
                      // the highest. A stream without the field also ends at PlaneMode5, through
                      // the default of the read.
                      l.m_planeMode = mode >= PlaneMode0 && mode <= PlaneNone ? mode : PlaneMode5;
                  },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeShort("PlaneMode", static_cast<int16_t>(l.m_planeMode));
                  })
              .value("ZFlipped", &L::m_zFlipped, false)
              // Twelve entries; a stream whose entries are all zero holds no transformation.
              .custom(
                  { kTrfNames[0][0], kTrfNames[0][1], kTrfNames[0][2], kTrfNames[0][3], kTrfNames[1][0],
                      kTrfNames[1][1], kTrfNames[1][2], kTrfNames[1][3], kTrfNames[2][0], kTrfNames[2][1],
                      kTrfNames[2][2], kTrfNames[2][3] },
                  [](Ulv::PersistentWriter& w) {
                      for (const auto& row : kTrfNames)
                          for (const char* name : row)
                              w.addField<double>(name);
                  },
                  [](Ulv::PersistentReader& r, L& l) {
                      // Read into a buffer first, so that m_planeTrf keeps its initial value when
                      // nothing was stored. A missing entry reads as 0; a single entry other than
                      // 0 is enough to take over all twelve.
                      double values[3][4];
                      bool allZero = true;
                      for (int row = 0; row < 3; ++row) {
                          for (int col = 0; col < 4; ++col) {
                              values[row][col] = r.readDouble(kTrfNames[row][col], 0.0);
                              allZero = allZero && Ulv::exactlyEqual(values[row][col], 0.0);
                          }
                      }
                      if (!allZero) {
                          for (int row = 0; row < 3; ++row)
                              for (int col = 0; col < 4; ++col)
                                  l.m_planeTrf.m[row][col] = values[row][col];
                      }
                  },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      for (int row = 0; row < 3; ++row)
                          for (int col = 0; col < 4; ++col)
                              w.writeDouble(kTrfNames[row][col], l.m_planeTrf.m[row][col]);
                  })
              .value("OriginFixed", &L::m_originFixed, false)
              // Streams older than the flag applied the offset in the plane modes up to 4.
              .custom(
                  { "ApplyVerticalOffsetToPlane" },
                  [](Ulv::PersistentWriter& w) { w.addField<bool>("ApplyVerticalOffsetToPlane"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      const bool stored = r.fieldExists("ApplyVerticalOffsetToPlane");
                      l.m_applyVerticalOffset = r.readBool("ApplyVerticalOffsetToPlane", false);
                      // Applies only when the field is missing; a stored false stays false. The
                      // cast turns a negative mode into a large number, so that -1 would not pass
                      // as a mode up to 4.
                      if (!stored && static_cast<uint32_t>(l.m_planeMode) <= 4)
                          l.m_applyVerticalOffset = true;
                  },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeBool("ApplyVerticalOffsetToPlane", l.m_applyVerticalOffset);
                  })
              .custom(
                  { "Color" }, [](Ulv::PersistentWriter& w) { w.addField<int32_t>("Color"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_color = static_cast<uint32_t>(r.readInt("Color", 0)); },
                  [](Ulv::PersistentWriter& w, const L& l) { w.writeInt("Color", static_cast<int32_t>(l.m_color)); })
              // Rebuilt at every write; it carries only the cutout info.
              .custom(
                  { "XmlArchive" }, [](Ulv::PersistentWriter& w) { MsrXmlArchive::defineField(w, "XmlArchive"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      int32_t size = 0;
                      char* stored = r.readStringField("XmlArchive", &size);
                      // The bytes are just kept here; readCutoutInfo parses them later.
                      l.m_archive.adoptStored(stored, size);
                  },
                  [](Ulv::PersistentWriter& w, const L& l) { l.writeArchive(w); });
    return table;
}

void MsrLayer::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrLayer::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

void MsrLayer::writeArchive(Ulv::PersistentWriter& writer) const
{
    // Made for this write only: the writer keeps a copy of the bytes until it writes them.
    MsrXmlArchive archive;
    archive.clear();
    Tqn::XmlDocument& doc = archive.document();
    // Without a cutout info the document stays empty, and the field is written all the same.
    if (m_cutoutInfo) {
        Tqn::XmlNode* node = Tqn::xmlAppendChild(doc, &doc, "cutoutInfo");
        Tqn::xmlWriteMinVersion0(doc, node);
        Tqn::xmlWriteNamedProperties(doc, node, *m_cutoutInfo);
    }
    archive.storeBytes();
    writer.writeArrayCopy<char>("XmlArchive", archive.storedData(), archive.storedSize());
}

void MsrLayer::postProcessRead(Ulv::PersistentReader& reader)
{
    // A contour that a damaged stream names twice (in this layer or another) stays with
    // its first holder; the later slots are emptied.
    for (int32_t k = 0; k < count(); ++k) {
        // The slot itself is passed along with the array, so the reader can tell this holder from
        // another one that names the same contour. A refused slot becomes null, which is why the
        // loops over the contours test for null.
        if (m_contours[k] != nullptr && !reader.claimListedIfFree(m_contours.data(), m_contours[k], m_contours[k]))
            m_contours[k] = nullptr;
    }
}

MsrLayerOwner* MsrLayer::owner() const
{
    return m_parent ? m_parent->owner() : nullptr;
}

void MsrLayer::setName(const char16_t* name)
{
    // The name is in place before the observer hears of it. A layer without a list, or in a list
    // without an owner, is renamed silently.
    MsrObject::setName(name);
    if (MsrLayerOwner* o = owner())
        o->notifyObserver();
}

MsrPoly& MsrLayer::operator[](int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::operator[]");
    // A slot can be empty inside the valid range, for example after the read hook dropped a
    // duplicate. That is reported differently from a wrong index.
    if (m_contours[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLayer::operator[]");
    return *m_contours[index];
}

const MsrPoly& MsrLayer::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::operator[] const");
    if (m_contours[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLayer::operator[] const");
    return *m_contours[index];
}

void MsrLayer::append(MsrPoly* contour)
{
    if (contour == nullptr)
        throw Ulv::NullPointerException("MsrLayer::append");
    // Ownership passes to the layer here; when the null check throws, nothing has been taken over.
    // Nothing is marked as changed, so addPoly does that itself afterwards.
    m_contours.append(std::unique_ptr<MsrPoly>(contour));
    contour->setParentLayer(this);
}

void MsrLayer::setCutoutInfo(const Tqn::CutoutInfo& info)
{
    // The id alone decides: an info with the id already held is not copied, whatever its other
    // properties, and the model is not marked.
    if (m_cutoutInfo && m_cutoutInfo->id == info.id)
        return;
    m_cutoutInfo = std::make_unique<Tqn::CutoutInfo>(info);
    if (m_parent)
        m_parent->markChanged(false);
}

// Second step of loading, run for a whole list by MsrLayerList::readCutoutInfos. An archive
// without the node leaves the present info as it is.
void MsrLayer::readCutoutInfo()
{
    m_archive.parse();
    const Tqn::XmlDocument& doc = m_archive.document();
    const Tqn::XmlNode* node = doc.first_node("cutoutInfo");
    if (node == nullptr)
        return;
    // Filled completely before it replaces the member, so an exception while reading the
    // properties leaves the former info in place.
    auto info = std::make_unique<Tqn::CutoutInfo>();
    Tqn::xmlReadNamedProperties(node, *info);
    m_cutoutInfo = std::move(info);
}

bool MsrLayer::hasTransform(const Ulv::Trf3& t) const
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Columns 0 to 2 hold the axes and get the tighter limit; column 3 is the translation
            // and may differ by up to 1e-9.
            const double limit = c < 3 ? 1e-12 : 1e-9;
            // Written as a negated "less than" so that a NaN in either matrix counts as a
            // difference; a plain "greater or equal" would let it pass.
            if (!(std::fabs(m_planeTrf.m[r][c] - t.m[r][c]) < limit))
                return false;
        }
    }
    return true;
}

// Compares the planes as surfaces: the normals, then the height of the model origin over each
// plane. A shift or turn within the plane therefore makes no difference here, while hasTransform
// would notice it.
bool MsrLayer::isSamePlane(const Ulv::Trf3& t) const
{
    Ulv::Trf3 mine;
    Ulv::Trf3 theirs;
    // A transformation that cannot be inverted is replaced by the identity, so its normal counts
    // as (0, 0, 1).
    if (!m_planeTrf.invert(mine))
        mine = Ulv::Trf3();
    if (!t.invert(theirs))
        theirs = Ulv::Trf3();
    // The third column of the inverse is the plane's z axis in model coordinates. The limit is for
    // a squared distance, so the normals may be 1e-12 apart.
    const Ulv::Vec3 n1(mine.m[0][2], mine.m[1][2], mine.m[2][2]);
    const Ulv::Vec3 n2(theirs.m[0][2], theirs.m[1][2], theirs.m[2][2]);
    if (n1.squaredDistance(n2) > 1e-24)
        return false;
    Ulv::Vec3 o1(0, 0, 0);
    Ulv::Vec3 o2(0, 0, 0);
    m_planeTrf.apply(o1);
    t.apply(o2);
    const double dz = o1.z - o2.z;
    // Squared as well: heights of 5 and 5.0000005 give 2.5e-13 and count as the same plane, a
    // difference of 0.00001 gives 1e-10 and does not. Normals pointing opposite ways have already
    // been told apart above.
    return dz * dz <= 1e-12;
}

bool MsrLayer::compensatePoint(Ulv::Vec3& p, int32_t leapIndex)
{
    // Null stands for the layer's own plane.
    return compensatePoint(p, leapIndex, nullptr);
}

void MsrLayer::markModelChanged()
{
    // Marks the model without notifying the observer; a layer outside a list has nothing to mark.
    if (m_parent)
        m_parent->markChanged(false);
}

// ---------------------------------------------------------------- MsrLayer: field operations

bool MsrLayer::isUsablePlane(const Ulv::Trf3& t)
{
    if (t.isDerivative)
        return false;
    for (const auto& row : t.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    Ulv::Trf3 inverse;
    return t.invert(inverse);
}

int32_t MsrLayer::indexInList() const
{
    // -1 when there is no list or the list does not hold this layer yet, as during
    // MsrLayerList::addLayer before the append.
    if (m_parent == nullptr)
        return -1;
    for (int32_t i = 0; i < m_parent->count(); ++i)
        if (m_parent->m_layers[i] == this)
            return i;
    return -1;
}

void MsrLayer::clear()
{
    // Taken from the end, so no remaining slot has to move. Each polyline is destroyed at the end
    // of its pass.
    while (m_contours.size() > 0) {
        const std::unique_ptr<MsrPoly> gone = m_contours.take(m_contours.size() - 1);
    }
    m_transient = true;
}

bool MsrLayer::setColor(uint32_t colour)
{
    // True also when the layer's own colour stays the same but a contour or one of its elements
    // gave up a colour of its own. Example: a red layer set to red again, with one blue contour,
    // resets that contour and answers true.
    bool result = m_color != colour;
    m_color = colour;
    for (MsrPoly* poly : m_contours) {
        if (poly == nullptr)
            continue;
        const bool wasUnset = poly->color() == kNoColour;
        poly->setColor(kNoColour);
        bool elementsChanged = false;
        if (Ulv::Contour* c = poly->contour())
            elementsChanged = c->resetColors();
        // Set only when an element really lost its colour, so that resetting an uncoloured contour
        // does not count as modifying it.
        if (elementsChanged)
            poly->setContourModified(true);
        if (!wasUnset || elementsChanged) {
            markModelChanged();
            result = true;
        }
    }
    if (result)
        markModelChanged();
    return result;
}

MsrPoly* MsrLayer::addPoly(const MsrPen* pen, int32_t offsetDir, double interpTol, bool interpTangent, double maxArcRad,
    double limitAngle, bool closed, bool contourOnly)
{
    auto poly = std::make_unique<MsrPoly>();
    poly->setPen(pen);
    // 1 and 2 select the two sides; any other number means no offset. setLastPolyCompensation uses
    // the same mapping.
    poly->setOffsetDir(offsetDir == 1 ? MsrPoly::OffsetFirst
            : offsetDir == 2          ? MsrPoly::OffsetSecond
                                      : MsrPoly::OffsetNone);
    poly->setInterpTol(interpTol);
    poly->setInterpTangent(interpTangent);
    poly->setMaxArcRad(maxArcRad);
    poly->setLimitAngle(limitAngle);
    poly->setContourOnly(contourOnly);
    MsrPoly* result = poly.get();
    // The layer owns the polyline from here on; result stays valid as long as the layer keeps it.
    append(poly.release());
    // The qualified name picks the setClosed of MsrPointList, whatever MsrPoly has under that
    // name.
    result->MsrPointList::setClosed(closed);
    markModelChanged();
    return result;
}

void MsrLayer::insert(int32_t index, MsrPoly* poly)
{
    // index may equal count(), which appends. Both checks run before ownership is taken, so after
    // an exception the polyline still belongs to the caller.
    if (index < 0 || index > count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::insert");
    if (poly == nullptr)
        throw Ulv::NullPointerException("MsrLayer::insert");
    m_contours.insert(index, std::unique_ptr<MsrPoly>(poly));
    poly->setParentLayer(this);
    // Told after the insertion, so the polyline is already found at the reported index and the
    // later ones have moved up by one.
    if (MsrLayerOwner* o = owner())
        o->polyInserted(indexInList(), index);
    markModelChanged();
    // A polyline that is contour only leaves the plane as it is; any other may be among those the
    // plane depends on, whatever the mode.
    if (!poly->isContourOnly())
        m_transient = true;
}

void MsrLayer::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::remove");
    auto holdsPoints = [this](int32_t i) { return i < count() && m_contours[i] && m_contours[i]->count() > 0; };
    // The next polyline counts too because it moves into the freed place. Removing an empty
    // polyline 0 in front of a polyline 1 with points changes which points come first.
    const bool points = holdsPoints(index) || holdsPoints(index + 1);
    if (points) {
        // Modes 0, 3 and 4 depend on the first polyline, mode 1 on the first two, mode 2 on any.
        // In mode 1, removing index 1 sets the flag when polyline 1 or 2 has points; removing
        // index 2 never does.
        const bool dirty
            = ((m_planeMode == PlaneMode0 || m_planeMode == PlaneMode3 || m_planeMode == PlaneMode4) && index == 0)
            || (m_planeMode == PlaneMode1 && index <= 1) || m_planeMode == PlaneMode2;
        if (dirty)
            m_transient = true;
    }
    // The references go first: they are found by the indices as they are now.
    if (MsrLayerOwner* o = owner())
        o->polyRemoved(indexInList(), index);
    // Held until the end of the method, so the polyline still exists while the model is marked.
    const std::unique_ptr<MsrPoly> gone = m_contours.take(index);
    markModelChanged();
}

// For a change in the last polyline, as made by removeLastPoint and clearLastPoly. It concerns the
// plane only if the last polyline is one the mode depends on: with three polylines, modes 0, 1, 3
// and 4 leave the flag alone and mode 2 sets it.
void MsrLayer::markPointChange()
{
    const int32_t n = count();
    switch (m_planeMode) {
    case PlaneMode0:
    case PlaneMode3:
    case PlaneMode4:
        if (n == 1)
            m_transient = true;
        break;
    case PlaneMode1:
        if (n == 1 || n == 2)
            m_transient = true;
        break;
    case PlaneMode2:
        m_transient = true;
        break;
    default:
        break;
    }
}

bool MsrLayer::removeLastPoint()
{
    if (count() == 0 || m_contours[count() - 1] == nullptr || m_contours[count() - 1]->count() == 0)
        return false;
    MsrPoly& last = *m_contours[count() - 1];
    last.remove(last.count() - 1);
    markPointChange();
    return true;
}

bool MsrLayer::clearLastPoly()
{
    if (count() == 0 || m_contours[count() - 1] == nullptr || m_contours[count() - 1]->count() == 0)
        return false;
    MsrPoly& last = *m_contours[count() - 1];
    // Empties the polyline but keeps it in the layer, so its pen and settings remain for new
    // points; removeEmptyLastPoly is what takes it away.
    while (last.count() > 0)
        last.remove(last.count() - 1);
    markPointChange();
    return true;
}

bool MsrLayer::removeEmptyLastPoly()
{
    // The only polyline of a layer stays, even when empty.
    if (count() < 2)
        return false;
    const MsrPoly* last = m_contours[count() - 1];
    // A polyline that is contour only has no points by nature, so being empty is no reason to
    // remove it.
    if (last == nullptr || last->count() > 0 || last->isContourOnly())
        return false;
    // Goes through remove, so that the owner learns of the index that disappears.
    remove(count() - 1);
    return true;
}

int32_t MsrLayer::pointCount(bool firstOnly) const
{
    int32_t total = 0;
    for (int32_t i = 0; i < count(); ++i) {
        if (m_contours[i])
            total += m_contours[i]->count();
        // Stops after slot 0 even when that slot is empty; the answer is then 0.
        if (firstOnly)
            break;
    }
    return total;
}

bool MsrLayer::hasContours() const
{
    for (const MsrPoly* poly : m_contours)
        if (poly && poly->contour() && !poly->contour()->elements().isEmpty())
            return true;
    return false;
}

bool MsrLayer::getOrigin(Ulv::Vec3& origin) const
{
    if (!hasUsablePlane())
        return false;
    Ulv::Trf3 inverse;
    if (!m_planeTrf.invert(inverse))
        return false;
    // The translation of the inverse is where the plane's (0, 0, 0) lies in the model. If the
    // transformation only shifts by (-10, 0, 0), the origin is (10, 0, 0).
    origin = Ulv::Vec3(inverse.m[0][3], inverse.m[1][3], inverse.m[2][3]);
    return true;
}

bool MsrLayer::composeTransform(const MsrLayer& other, Ulv::Trf2& result) const
{
    if (!hasUsablePlane() || !other.hasUsablePlane())
        return false;
    Ulv::Trf3 inverse;
    if (!m_planeTrf.invert(inverse))
        return false;
    // The right-hand factor acts first: from this plane to the model, then into the other plane.
    // result therefore maps x, y of this layer to x, y of the other.
    Ulv::Trf3 t = other.m_planeTrf;
    t *= inverse;
    // Column 2 is left out because it multiplies z, which is 0 for a point in this plane; the
    // translation moves from column 3 to column 2. Row 2, the height over the other plane, is
    // dropped, so planes that do not coincide are not noticed here.
    result.m[0][0] = t.m[0][0];
    result.m[0][1] = t.m[0][1];
    result.m[0][2] = t.m[0][3];
    result.m[1][0] = t.m[1][0];
    result.m[1][1] = t.m[1][1];
    result.m[1][2] = t.m[1][3];
    result.isDerivative = false;
    return true;
}

bool MsrLayer::transformInPlane(const Ulv::Trf3& t)
{
    // Checked before the first contour is touched, so a refusal changes nothing.
    if (!isUsablePlane(t))
        return false;
    Ulv::Trf2 inPlane;
    inPlane.m[0][0] = t.m[0][0];
    inPlane.m[0][1] = t.m[0][1];
    inPlane.m[0][2] = t.m[0][3];
    inPlane.m[1][0] = t.m[1][0];
    inPlane.m[1][1] = t.m[1][1];
    inPlane.m[1][2] = t.m[1][3];
    for (MsrPoly* poly : m_contours)
        if (poly && poly->contour())
            poly->contour()->transform(inPlane);
    // The plane takes the same step as the contours, so they keep their place in the model when t
    // maps the plane z = 0 onto itself. With a shift by (5, 0), a contour point (1, 2) becomes (6,
    // 2), and the model point that was mapped to (1, 2) is now mapped to (6, 2) as well.
    Ulv::Trf3 combined = t;
    combined *= m_planeTrf;
    combined.isDerivative = t.isDerivative;
    m_planeTrf = combined;
    return true;
}

bool MsrLayer::projectToPlane(const Ulv::Vec2& p, const Ulv::Trf3& source, Ulv::Vec2& result) const
{
    if (!hasUsablePlane() || !isUsablePlane(source))
        return false;
    Ulv::Trf3 sourceInverse;
    if (!source.invert(sourceInverse))
        return false;
    // Leads from the source plane through the model into this plane; q.z is then the point's
    // height over this plane.
    Ulv::Trf3 t = m_planeTrf;
    t *= sourceInverse;
    Ulv::Vec3 q(p.x, p.y, 0.0);
    t.apply(q);
    // Close enough to the plane to drop the height; this also avoids the division below.
    if (std::fabs(q.z) < 1e-4) {
        result = Ulv::Vec2(q.x, q.y);
        return true;
    }
    // The source normal in this plane's coordinates: the third column of t.
    const double nx = t.m[0][2];
    const double ny = t.m[1][2];
    const double l = t.m[2][2];
    // Refuses a source normal that runs almost within this plane: the way along it would be more
    // than 1e8 times its length. As the height is at least 1e-4 here, l = 0 is caught too and the
    // division cannot be by zero.
    if (std::fabs(q.z) * 1e-8 > std::fabs(l))
        return false;
    // Follows the source normal until z is 0. For q = (1, 2, 3) and the normal (0.6, 0, 0.8), s is
    // -3.75 and the result (-1.25, 2).
    const double s = -q.z / l;
    result = Ulv::Vec2(q.x + nx * s, q.y + ny * s);
    return true;
}

bool MsrLayer::setProjection(int32_t kind, const Ulv::Trf3& t, bool flipped)
{
    MsrLayerOwner* o = owner();
    // Runs before any member is written, so a refused plane leaves the layer as it was. PlaneNone
    // needs no usable plane, yet t is stored for it too.
    if (kind != PlaneNone && !isUsablePlane(t))
        return false;
    m_planeMode = kind;
    if (kind == PlaneNone) {
        for (MsrPoly* poly : m_contours) {
            if (poly == nullptr)
                continue;
            // Without a plane there is nothing to compensate in: the computed points become the
            // raw ones again.
            for (int32_t k = 0; k < poly->count(); ++k)
                poly->getPnt(k) = poly->getRawPnt(k);
        }
    }
    else if (o != nullptr) {
        // Reached only with an owner, as the arm positions come from there. Without one the plane
        // is still stored, but the computed points keep their values.
        Ulv::Trf3 inverse;
        if (!t.invert(inverse))
            return false;
        for (MsrPoly* poly : m_contours) {
            if (poly == nullptr || poly->pen() == nullptr)
                continue;
            Ulv::Trf3 leap;
            int32_t previous = 0;
            bool first = true;
            for (int32_t k = 0; k < poly->count(); ++k) {
                const int32_t leapIndex = poly->operator[](k).leapIndex();
                // The transformation is fetched again only when the index changes: indices 0, 0,
                // 1, 1, 0 ask the owner three times. The flag first is needed because a first
                // index of 0 would otherwise match the initial value of previous and leave leap
                // unset.
                if (first || leapIndex != previous) {
                    if (!o->leapTransformation(leapIndex, leap))
                        leap = Ulv::Trf3();
                    previous = leapIndex;
                    first = false;
                }
                // Always starts from the raw point, so repeated calls do not add up the offsets.
                Ulv::Vec3 raw = poly->getRawPnt(k);
                compensate(*poly->pen(), t, inverse, leap, raw);
                poly->getPnt(k) = raw;
            }
        }
    }
    m_planeTrf = t;
    m_zFlipped = flipped;
    m_transient = false;
    // The contours were made for the former plane or points and are marked for a new computation;
    // it does not happen here.
    for (MsrPoly* poly : m_contours)
        if (poly)
            poly->setContourOutdated(true);
    return true;
}

bool MsrLayer::compensatePoint(Ulv::Vec3& p, int32_t leapIndex, const Ulv::Trf3* plane)
{
    MsrLayerOwner* o = owner();
    if (o == nullptr || count() == 0 || m_contours[count() - 1] == nullptr)
        return false;
    // The pen of the last polyline is used, whichever polyline the point will belong to.
    const MsrPen* pen = m_contours[count() - 1]->pen();
    if (pen == nullptr)
        return false;
    // Success with p untouched: without a plane, raw and computed points are the same, as in
    // setProjection.
    if (m_planeMode == PlaneNone)
        return true;
    // A plane passed in replaces the layer's own for this one point; the layer itself is not
    // changed.
    const Ulv::Trf3& t = plane ? *plane : m_planeTrf;
    if (!isUsablePlane(t))
        return false;
    Ulv::Trf3 inverse;
    if (!t.invert(inverse))
        return false;
    Ulv::Trf3 leap;
    if (!o->leapTransformation(leapIndex, leap))
        leap = Ulv::Trf3();
    compensate(*pen, t, inverse, leap, p);
    return true;
}

// ---------------------------------------------------------------- MsrLayerList

MsrLayerList::MsrLayerList(const MsrLayerList& other)
    : Ulv::Persistable(other)
    , m_layers(other.m_layers)
{
    // The layers of the copy have to lead to this list, or their change notices would go to the
    // list copied from.
    for (MsrLayer* layer : m_layers)
        if (layer)
            layer->setParentList(this);
}

MsrLayerList::MsrLayerList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrLayerList>& MsrLayerList::fields()
{
    using L = MsrLayerList;
    static const auto table
        = Ulv::FieldTable<L>()
              // Declared as the class registered under the measurement's name, which the
              // layers do not know; checked by the read hook.
              .custom(
                  { "Parent" }, [](Ulv::PersistentWriter& w) { defineModelParent(w, "MsrLayerList"); },
                  [](Ulv::PersistentReader& r, L& l) {
                      // Read as a plain Persistable, since the concrete class is not known here;
                      // postProcessRead checks that it can act as an owner.
                      l.m_parent = r.readObject("Parent", static_cast<Ulv::Persistable*>(nullptr));
                  },
                  [](Ulv::PersistentWriter& w, const L& l) { w.writeObject("Parent", l.m_parent); })
              // The layers are claimed by the read hook.
              .custom(
                  { "List" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrLayer>("List"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_layers = r.readOwnedObjects<MsrLayer>("List", nullptr); },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      w.writeArrayField<MsrLayer*>("List", l.count() > 0 ? l.m_layers.data() : nullptr, l.count());
                  });
    return table;
}

void MsrLayerList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrLayerList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrLayerList::postProcessRead(Ulv::PersistentReader& reader)
{
    // An object of another class is dropped, so a parent left after loading is one that owner()
    // can convert.
    if (m_parent != nullptr && dynamic_cast<MsrLayerOwner*>(m_parent) == nullptr)
        m_parent = nullptr;
    // A layer that a damaged stream names twice (here or in another list) stays with its
    // first holder; the later slots are emptied.
    for (int32_t i = 0; i < count(); ++i) {
        if (m_layers[i] != nullptr && !reader.claimListedIfFree(m_layers.data(), m_layers[i], m_layers[i]))
            m_layers[i] = nullptr;
    }
}

MsrLayerOwner* MsrLayerList::owner() const
{
    // Null for a missing parent as well, since dynamic_cast passes null through. Callers must test
    // the result.
    return dynamic_cast<MsrLayerOwner*>(m_parent);
}

void MsrLayerList::markChanged(bool notify)
{
    if (MsrLayerOwner* o = owner()) {
        // Marked first, so an observer that looks at the model already finds it changed.
        o->markChanged();
        if (notify)
            o->notifyObserver();
    }
}

MsrLayer& MsrLayerList::operator[](int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[]");
    if (m_layers[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLayerList::operator[]");
    return *m_layers[index];
}

const MsrLayer& MsrLayerList::operator[](int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[] const");
    if (m_layers[index] == nullptr)
        throw Ulv::IllegalStateException("MsrLayerList::operator[] const");
    return *m_layers[index];
}

MsrLayer* MsrLayerList::replace(int32_t index, MsrLayer* layer)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::replace");
    if (layer == nullptr)
        throw Ulv::NullPointerException("MsrLayerList::replace");
    MsrLayer* old = m_layers[index];
    // The old layer must not report to this list any longer; it is handed to the caller, who then
    // owns it. It can be null when the slot was empty.
    if (old)
        old->setParentList(nullptr);
    // The slot keeps its index, so the owner gets no layerRemoved or layerInserted, just the
    // change notice.
    m_layers[index] = layer;
    layer->setParentList(this);
    markChanged(true);
    return old;
}

void MsrLayerList::insert(int32_t index, MsrLayer* layer)
{
    if (index < 0 || index > count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::insert");
    if (layer == nullptr)
        throw Ulv::NullPointerException("MsrLayerList::insert");
    // Ownership passes here, after both checks; when one of them throws, the layer still belongs
    // to the caller.
    m_layers.insert(index, std::unique_ptr<MsrLayer>(layer));
    layer->setParentList(this);
    markChanged(true);
}

MsrLayer* MsrLayerList::take(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::take");
    // release() hands the layer to the caller, in contrast to remove, which destroys it and
    // reports the index to the owner. The result is null for an empty slot.
    MsrLayer* layer = m_layers.take(index).release();
    if (layer)
        layer->setParentList(nullptr);
    markChanged(true);
    return layer;
}

MsrLayer* MsrLayerList::findFixedOpening() const
{
    for (int32_t i = 0; i < count(); ++i) {
        const MsrLayer* layer = m_layers[i];
        // Unnamed layers are skipped before the comparison; the first match wins.
        if (layer && layer->objectName() && Ulv::compareWide(layer->objectName(), u"FixedOpening") == 0)
            return m_layers[i];
    }
    return nullptr;
}

void MsrLayerList::readCutoutInfos()
{
    for (int32_t i = 0; i < count(); ++i) {
        if (m_layers[i])
            m_layers[i]->readCutoutInfo();
    }
}

} // namespace TqnSD

// ================================================================ MsrLayerList: field operations

namespace TqnSD {

std::unique_ptr<Ulv::Elem> transformedCopy(const Ulv::Elem& element, const Ulv::Trf2& t)
{
    // The clone takes the transformation, so the element passed in stays unchanged.
    std::unique_ptr<Ulv::Elem> copy = element.cloneUnique();
    copy->transform(t);
    return copy;
}

MsrLayer* MsrLayerList::addLayer(const char16_t* name)
{
    auto layer = std::make_unique<MsrLayer>(name);
    layer->setParentList(this);
    // The starting point for the first layer of a list; it also remains when the last slot is
    // empty. Otherwise the new layer inherits the plane of the last one below.
    layer->setPlaneMode(PlaneNone);
    if (count() > 0 && m_layers[count() - 1] != nullptr) {
        const MsrLayer& last = *m_layers[count() - 1];
        int32_t kind = last.planeMode();
        // With a single plane for the whole model, the first layer determines it; later layers
        // just store it as PlaneMode5 instead of taking over the kind of the last layer.
        if (m_layers[0] != nullptr && singlePlaneOwner() && m_layers[0]->planeMode() != PlaneNone)
            kind = PlaneMode5;
        // The new layer has no polylines, so this merely stores the plane. If the last layer's
        // transformation is not usable, the kind alone is taken over.
        if (!layer->setProjection(kind, last.planeTransformation(), false))
            layer->setPlaneMode(kind);
        layer->setApplyVerticalOffsetToPlane(last.applyVerticalOffsetToPlane());
    }
    MsrLayer* result = layer.get();
    // Appended last: until here the last slot is still the layer to inherit from.
    m_layers.append(std::move(layer));
    markChanged(true);
    return result;
}

void MsrLayerList::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::remove");
    // Told before the layer goes, while its index still refers to it.
    if (MsrLayerOwner* o = owner())
        o->layerRemoved(index);
    const std::unique_ptr<MsrLayer> gone = m_layers.take(index);
    markChanged(true);
}

void MsrLayerList::insert(int32_t index, MsrLayer* layer, bool shiftDimensions, bool shiftProfiles)
{
    // Does the checks and takes ownership; if it throws, the owner is not told of an insertion.
    insert(index, layer);
    if (MsrLayerOwner* o = owner())
        o->layerInserted(index, shiftDimensions, shiftProfiles);
}

MsrLayer* MsrLayerList::find(const char16_t* name) const
{
    if (name == nullptr)
        return nullptr;
    for (int32_t i = 0; i < count(); ++i) {
        MsrLayer* layer = m_layers[i];
        if (layer && layer->objectName() && Ulv::compareWide(layer->objectName(), name) == 0)
            return layer;
    }
    return nullptr;
}

void MsrLayerList::swap(MsrLayerList& other)
{
    // The layers change places, but both lists keep their own parent, so the layers' parent
    // pointers have to be set again on both sides. The notification goes to this list's owner
    // alone.
    std::swap(m_layers, other.m_layers);
    for (MsrLayer* layer : m_layers)
        if (layer)
            layer->setParentList(this);
    for (MsrLayer* layer : other.m_layers)
        if (layer)
            layer->setParentList(&other);
    if (MsrLayerOwner* o = owner())
        o->notifyObserver();
}

bool MsrLayerList::setLastPolyCompensation(int32_t side)
{
    if (count() == 0 || m_layers[count() - 1] == nullptr)
        return false;
    MsrLayer& last = *m_layers[count() - 1];
    MsrPoly* poly = last.polyAt(last.count() - 1);
    // The side can be chosen only while the last polyline has no points yet.
    if (poly == nullptr || poly->count() > 0)
        return false;
    const MsrPoly::OffsetDir dir = side == 1 ? MsrPoly::OffsetFirst
        : side == 2                          ? MsrPoly::OffsetSecond
                                             : MsrPoly::OffsetNone;
    // Nothing to do counts as success, even without an owner.
    if (poly->offsetDir() == dir)
        return true;
    poly->setOffsetDir(dir);
    poly->setContourOutdated(true);
    markChanged(false);
    MsrLayerOwner* o = owner();
    // False here does not undo the change: the new side is stored and the contour remains marked
    // as outdated.
    return o != nullptr && o->recomputeContours(*poly);
}

} // namespace TqnSD
