#include "measurement/MsrLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/PersistHelpers.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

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
    if (other.m_cutoutInfo)
        m_cutoutInfo = std::make_unique<Tqn::CutoutInfo>(*other.m_cutoutInfo);
    for (MsrPoly* contour : m_contours)
        if (contour)
            contour->setParentLayer(this);
}

MsrLayer::MsrLayer(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrLayer>& MsrLayer::fields()
{
    using L = MsrLayer;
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
                  [](Ulv::PersistentReader& r, L& l) { l.m_planeMode = r.readShort("PlaneMode", 5); },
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
        if (m_contours[k] != nullptr && !reader.claimOwnedIfFree(m_contours[k]))
            m_contours[k] = nullptr;
    }
}

MsrLayerOwner* MsrLayer::owner() const
{
    return m_parent ? m_parent->owner() : nullptr;
}

void MsrLayer::setName(const char16_t* name)
{
    MsrObject::setName(name);
    if (MsrLayerOwner* o = owner())
        o->notifyObserver();
}

MsrPoly& MsrLayer::operator[](int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayer::operator[]");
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
    m_contours.append(std::unique_ptr<MsrPoly>(contour));
    contour->setParentLayer(this);
}

void MsrLayer::setCutoutInfo(const Tqn::CutoutInfo& info)
{
    if (m_cutoutInfo && m_cutoutInfo->id == info.id)
        return;
    m_cutoutInfo = std::make_unique<Tqn::CutoutInfo>(info);
    if (m_parent)
        m_parent->markChanged(false);
}

void MsrLayer::readCutoutInfo()
{
    m_archive.parse();
    const Tqn::XmlDocument& doc = m_archive.document();
    const Tqn::XmlNode* node = doc.first_node("cutoutInfo");
    if (node == nullptr)
        return;
    auto info = std::make_unique<Tqn::CutoutInfo>();
    Tqn::xmlReadNamedProperties(node, *info);
    m_cutoutInfo = std::move(info);
}

bool MsrLayer::hasTransform(const Ulv::Trf3& t) const
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double limit = c < 3 ? 1e-12 : 1e-9;
            if (!(std::fabs(m_planeTrf.m[r][c] - t.m[r][c]) < limit))
                return false;
        }
    }
    return true;
}

bool MsrLayer::isSamePlane(const Ulv::Trf3& t) const
{
    Ulv::Trf3 mine;
    Ulv::Trf3 theirs;
    if (!m_planeTrf.invert(mine))
        mine = Ulv::Trf3();
    if (!t.invert(theirs))
        theirs = Ulv::Trf3();
    const Ulv::Vec3 n1(mine.m[0][2], mine.m[1][2], mine.m[2][2]);
    const Ulv::Vec3 n2(theirs.m[0][2], theirs.m[1][2], theirs.m[2][2]);
    if (n1.squaredDistance(n2) > 1e-24)
        return false;
    Ulv::Vec3 o1(0, 0, 0);
    Ulv::Vec3 o2(0, 0, 0);
    m_planeTrf.apply(o1);
    t.apply(o2);
    const double dz = o1.z - o2.z;
    return dz * dz <= 1e-12;
}

bool MsrLayer::compensatePoint(Ulv::Vec3& p, int32_t leapIndex)
{
    MsrLayerOwner* o = owner();
    if (o == nullptr || count() == 0 || m_contours[count() - 1] == nullptr)
        return false;
    const MsrPen* pen = m_contours[count() - 1]->pen();
    if (pen == nullptr)
        return false;
    if (m_planeMode == PlaneNone)
        return true;
    Ulv::Trf3 leap;
    if (!o->leapTransformation(leapIndex, leap))
        leap = Ulv::Trf3();
    Ulv::Vec3 q(p.x, p.y, p.z);
    m_planeTrf.apply(q);
    const double h = pen->horOffset();
    if (!Ulv::exactlyEqual(h, 0.0)) {
        Ulv::Vec3 device(leap.m[0][3], leap.m[1][3], leap.m[2][3]);
        m_planeTrf.apply(device);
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
    q.z -= pen->verOffset();
    Ulv::Trf3 back;
    if (!m_planeTrf.invert(back))
        return false;
    back.apply(q);
    p.x = q.x;
    p.y = q.y;
    p.z = q.z;
    return true;
}

void MsrLayer::markModelChanged()
{
    if (m_parent)
        m_parent->markChanged(false);
}

// ---------------------------------------------------------------- MsrLayerList

MsrLayerList::MsrLayerList(const MsrLayerList& other)
    : Ulv::Persistable(other)
    , m_layers(other.m_layers)
{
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
    if (m_parent != nullptr && dynamic_cast<MsrLayerOwner*>(m_parent) == nullptr)
        m_parent = nullptr;
    // A layer that a damaged stream names twice (here or in another list) stays with its
    // first holder; the later slots are emptied.
    for (int32_t i = 0; i < count(); ++i) {
        if (m_layers[i] != nullptr && !reader.claimOwnedIfFree(m_layers[i]))
            m_layers[i] = nullptr;
    }
}

MsrLayerOwner* MsrLayerList::owner() const
{
    return dynamic_cast<MsrLayerOwner*>(m_parent);
}

void MsrLayerList::markChanged(bool notify)
{
    if (MsrLayerOwner* o = owner()) {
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
    if (old)
        old->setParentList(nullptr);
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
    m_layers.insert(index, std::unique_ptr<MsrLayer>(layer));
    layer->setParentList(this);
    markChanged(true);
}

MsrLayer* MsrLayerList::take(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::take");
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
