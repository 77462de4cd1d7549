/*
 * Holds a calibration made of scalar values, a pen list and gravity channels, and moves it to and
 * from streams, bytes and files. Gravity offsets and vectors are parallel arrays whose usable
 * length is m_gravityCount, so the methods that replace them also set the count. Reading runs
 * through the field table, then the post-processing hooks, where completeRead supplies a missing
 * pen list or gravity. The same table defines and writes the fields. gravityTransform combines the
 * stored channels with live readings into a rotation.
 */
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/PGeometry.h"
#include "base/linalg/Matrix.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "measurement/MsrDataDef.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

constexpr double kDefaultGravityOffset = 0.5;
// The three axes twice over, each vector 8 long. gravityTransform takes the direction as an
// equation and the length as the scale of a reading, so 0.625 on a default channel counts as
// (0.625 - 0.5) * 8 = 1 along its axis.
constexpr Ulv::Vec3 kDefaultGravity[MsrCalib::GravityChannels] = {
    { 8.0, 0.0, 0.0 },
    { 0.0, 8.0, 0.0 },
    { 0.0, 0.0, 8.0 },
    { 8.0, 0.0, 0.0 },
    { 0.0, 8.0, 0.0 },
    { 0.0, 0.0, 8.0 },
};

// The calibration, or null with why in error; a stream of another main class
// is "not a calibration".
MsrCalib* calibOf(Ulv::LoadResult<MsrCalib> loaded, std::string* error)
{
    // The wrong-class case is told apart by its message: wrongMainClass fills a second error, and
    // equal texts mean that case. On success the caller's string is left untouched.
    if (!loaded && error) {
        Ulv::LoadError otherClass;
        Ulv::detail::wrongMainClass(otherClass);
        *error = loaded.error.message == otherClass.message ? "not a calibration" : loaded.error.message;
    }
    // Ownership passes to the caller here, and a failed load passes on null.
    return loaded.object.release();
}

} // namespace

// The pen list must exist before the body runs, since addDefaultPens adds to it.
MsrCalib::MsrCalib()
    : m_penList(new MsrPenList)
{
    addDefaultPens();
    initDerived();
}

// A deep copy: pens, offsets and vectors get storage of their own. The source must have a pen
// list, as it is dereferenced without a check.
MsrCalib::MsrCalib(const MsrCalib& other)
    : Ulv::MainPersistable(other)
    , m_serialNr(other.m_serialNr)
    , m_penList(new MsrPenList(*other.m_penList))
{
    copyScalars(other);
    copyGravity(other);
    // A source without gravity gives a copy with the default channels, whereas assign leaves its
    // target without any.
    if (m_gravityCount <= 0)
        initDerived();
    setGravityPolynomial(other.gravityPolynomial());
}

// One table, built on the first call, serves reading, defining and writing, so the three agree on
// names and order. The default beside each scalar is repeated in setScalarDefaults. A new scalar
// needs an entry in both places, and in copyScalars and isEqual as well.
const Ulv::FieldTable<MsrCalib>& MsrCalib::fields()
{
    // The gravity offsets and vectors are written to their shared count, and the
    // vectors are claimed in postProcessRead.
    static const auto table
        = Ulv::FieldTable<MsrCalib>()
              .text("SerialNr", &MsrCalib::m_serialNr, nullptr)
              .value("RadResolution", &MsrCalib::radResolution, 8192)
              .value("DrumCircumference", &MsrCalib::drumCircumference, 243.6)
              .value("DrumPitch", &MsrCalib::drumPitch, 1.0)
              .value("DrumSweep", &MsrCalib::drumSweep, 421.0)
              .value("DrumWidth", &MsrCalib::drumWidth, 11.0)
              .value("StrainCorr", &MsrCalib::strainCorr, 0.0)
              .value("RadAlarm", &MsrCalib::radAlarm, false)
              .value("DrumRadLim", &MsrCalib::drumRadLim, 0)
              .value("AziResolution", &MsrCalib::aziResolution, 2097152)
              .value("AziAmplitude", &MsrCalib::aziAmplitude, 0.0)
              .value("AziPhase", &MsrCalib::aziPhase, 0.0)
              .value("AziAlarm", &MsrCalib::aziAlarm, false)
              .value("AziMinLim", &MsrCalib::aziMinLim, 0)
              .value("AziMaxLim", &MsrCalib::aziMaxLim, 0)
              .value("EleResolution", &MsrCalib::eleResolution, 1536000)
              .value("EleAmplitude", &MsrCalib::eleAmplitude, 0.0)
              .value("ElePhase", &MsrCalib::elePhase, 0.0)
              .value("EleIdxPos", &MsrCalib::eleIdxPos, 15740)
              .value("EleRollRad", &MsrCalib::eleRollRad, 7.0)
              .value("EleAlign", &MsrCalib::eleAlign, 0.0)
              .value("ArmAlign", &MsrCalib::armAlign, 0.0)
              .value("EleMinAlarm", &MsrCalib::eleMinAlarm, false)
              .value("EleMaxAlarm", &MsrCalib::eleMaxAlarm, false)
              .value("EleMinLim", &MsrCalib::eleMinLim, 0)
              .value("EleMaxLim", &MsrCalib::eleMaxLim, 0)
              .custom(
                  { "GravityOffset" }, [](Ulv::PersistentWriter& w) { w.addArrayField<double>("GravityOffset"); },
                  [](Ulv::PersistentReader& r, MsrCalib& o) {
                      // The two gravity arrays are read independently and may differ in length;
                      // the reading constructor settles the count afterwards.
                      o.m_gravityOffset = r.readOwnedArray<double>("GravityOffset", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const MsrCalib& o) {
                      // With a count of zero a null array is written, whatever storage is still
                      // held.
                      w.writeArrayField<double>(
                          "GravityOffset", o.m_gravityCount > 0 ? o.m_gravityOffset.data() : nullptr, o.m_gravityCount);
                  })
              .custom(
                  { "Gravity" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<Ulv::PVec3>("Gravity"); },
                  [](Ulv::PersistentReader& r, MsrCalib& o) {
                      o.m_gravity = r.readOwnedObjects<Ulv::PVec3>("Gravity", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const MsrCalib& o) {
                      w.writeArrayField<Ulv::PVec3*>(
                          "Gravity", o.m_gravityCount > 0 ? o.m_gravity.data() : nullptr, o.m_gravityCount);
                  })
              .custom(
                  { "GravityPolynomial" },
                  [](Ulv::PersistentWriter& w) { w.addArrayField<double>("GravityPolynomial"); },
                  [](Ulv::PersistentReader& r, MsrCalib& o) {
                      o.m_gravityPolynomial = r.readOwnedArray<double>("GravityPolynomial", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const MsrCalib& o) {
                      // The polynomial has a length of its own and is not tied to the gravity
                      // count.
                      const Ulv::OwnedArray<double>& p = o.m_gravityPolynomial;
                      w.writeArrayField<double>("GravityPolynomial", p.empty() ? nullptr : p.data(), p.size());
                  })
              .owned("PenList", &MsrCalib::m_penList, nullptr)
              .value("Version", &MsrCalib::version, 10);
    return table;
}

MsrCalib::MsrCalib(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // The shorter array decides: 6 offsets with 4 vectors give 4 channels, and either one missing
    // gives 0, which completeRead later turns into the defaults.
    m_gravityCount = std::min(std::max(0, m_gravityOffset.size()), m_gravity.size());
    // The vectors are built after this object: completed in postProcessRead.
    reader.callPostProcess();
}

MsrCalib::~MsrCalib() = default;

void MsrCalib::postProcessRead(Ulv::PersistentReader& reader)
{
    // A damaged stream may name one vector twice; each slot must own its own.
    m_gravity.dropRepeats();
    m_gravity.claimAll(reader, "MsrCalib");
    // The pen list and gravity defaults come with the completion step: a list allocated
    // here would leak, and gravity replaced here would free the reader's storage a
    // second time, should a later hook fail the read.
}

void MsrCalib::postProcessMain(Ulv::PersistentReader&)
{
    completeRead();
}

// Afterwards the pen list is not null, which the copy constructor, assign, isEqual and setDefaults
// rely on. Gravity that was read with at least one complete channel is kept; offsets without
// vectors count as none and are replaced by the defaults. A second call changes nothing.
void MsrCalib::completeRead()
{
    if (!m_penList)
        m_penList.reset(new MsrPenList);
    if (m_gravityCount <= 0)
        initDerived();
}

void MsrCalib::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrCalib::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Covers the scalars only; setDefaults resets the serial number, standard pens, gravity and
// polynomial around it.
void MsrCalib::setScalarDefaults()
{
    radResolution = 8192;
    drumCircumference = 243.6;
    drumPitch = 1.0;
    drumSweep = 421.0;
    drumWidth = 11.0;
    strainCorr = 0.0;
    radAlarm = false;
    drumRadLim = 0;
    aziResolution = 2097152;
    aziAmplitude = 0.0;
    aziPhase = 0.0;
    aziAlarm = false;
    aziMinLim = 0;
    aziMaxLim = 0;
    eleResolution = 1536000;
    eleAmplitude = 0.0;
    elePhase = 0.0;
    eleIdxPos = 15740;
    eleRollRad = 7.0;
    eleAlign = 0.0;
    armAlign = 0.0;
    eleMinAlarm = false;
    eleMaxAlarm = false;
    eleMinLim = 0;
    eleMaxLim = 0;
    version = 10;
}

void MsrCalib::copyScalars(const MsrCalib& o)
{
    radResolution = o.radResolution;
    drumCircumference = o.drumCircumference;
    drumPitch = o.drumPitch;
    drumSweep = o.drumSweep;
    drumWidth = o.drumWidth;
    strainCorr = o.strainCorr;
    radAlarm = o.radAlarm;
    drumRadLim = o.drumRadLim;
    aziResolution = o.aziResolution;
    aziAmplitude = o.aziAmplitude;
    aziPhase = o.aziPhase;
    aziAlarm = o.aziAlarm;
    aziMinLim = o.aziMinLim;
    aziMaxLim = o.aziMaxLim;
    eleResolution = o.eleResolution;
    eleAmplitude = o.eleAmplitude;
    elePhase = o.elePhase;
    eleIdxPos = o.eleIdxPos;
    eleRollRad = o.eleRollRad;
    eleAlign = o.eleAlign;
    armAlign = o.armAlign;
    eleMinAlarm = o.eleMinAlarm;
    eleMaxAlarm = o.eleMaxAlarm;
    eleMinLim = o.eleMinLim;
    eleMaxLim = o.eleMaxLim;
    version = o.version;
}

// The count falls together with the arrays, because the getters test an index against the count
// before they touch the storage.
void MsrCalib::freeGravity()
{
    m_gravity.clear();
    m_gravityOffset = Ulv::OwnedArray<double>();
    m_gravityCount = 0;
}

// The source must be another object: the first step empties this one, and with it would go the
// data to copy.
void MsrCalib::copyGravity(const MsrCalib& other)
{
    freeGravity();
    const int32_t n = other.m_gravityCount;
    if (n <= 0 || other.m_gravityOffset.empty() || other.m_gravity.size() == 0)
        return;
    Ulv::OwnedArray<double> offsets(n);
    std::copy(other.m_gravityOffset.data(), other.m_gravityOffset.data() + n, offsets.data());
    m_gravityOffset = std::move(offsets);
    m_gravity.reserve(n);
    for (int32_t i = 0; i < n; ++i) {
        const Ulv::PVec3* v = other.m_gravity[i];
        // An empty slot is copied as an empty slot, so vector i stays paired with offset i.
        m_gravity.append(v != nullptr ? std::make_unique<Ulv::PVec3>(*v) : nullptr);
    }
    // Set last, so that an exception during the copying leaves a count of zero rather than one
    // that promises missing vectors.
    m_gravityCount = n;
}

MsrCalib& MsrCalib::assign(const MsrCalib& other)
{
    // Needed because copyGravity clears the target before it reads the source.
    if (&other == this)
        return *this;
    setSerialNr(other.m_serialNr.get());
    copyScalars(other);
    copyGravity(other);
    setGravityPolynomial(other.gravityPolynomial());
    // The list object itself stays in place and takes over the other's pens. A source without a
    // list leaves the present pens as they are.
    if (other.m_penList)
        m_penList->assign(*other.m_penList);
    return *this;
}

// Gives each channel the same offset and goes through setGravity, so gravity already held is
// dropped.
void MsrCalib::initDerived()
{
    double offsets[GravityChannels];
    std::fill(offsets, offsets + GravityChannels, kDefaultGravityOffset);
    setGravity(offsets, kDefaultGravity);
}

// Offsets must match exactly, while a vector may lie up to 1e-6 from its default, as the limit is
// on the squared distance: 8.0000005 for 8 passes, 8.000002 does not.
bool MsrCalib::hasDefaultGravity() const
{
    if (m_gravityCount != GravityChannels || m_gravityOffset.empty() || m_gravity.size() == 0)
        return false;
    for (int32_t i = 0; i < GravityChannels; ++i) {
        const Ulv::PVec3* stored = m_gravity[i];
        if (!Ulv::exactlyEqual(m_gravityOffset[i], kDefaultGravityOffset) || stored == nullptr)
            return false;
        const Ulv::Vec3& v = *stored;
        // Written as a negated comparison so that a NaN coordinate also counts as not default.
        if (!(v.squaredDistance(kDefaultGravity[i]) <= 1e-12))
            return false;
    }
    return true;
}

// Adds without looking for existing names, so it suits a fresh list only. The same two pens are
// spelled out again in setDefaults and must be changed there too.
void MsrCalib::addDefaultPens()
{
    m_penList->add(MsrPen(5.0, 0.0, 335.0, 0.0, 0.0, true, u"Pointer", true, MsrPen::NoType));
    m_penList->add(MsrPen(2.0, 0.0, 335.0, 12.5, 2.5, false, u"Scanner", true, MsrPen::NoType));
}

// Pens with other names survive this reset.
void MsrCalib::setDefaults()
{
    setSerialNr(nullptr);
    setScalarDefaults();
    // A standard pen already in the list takes the default values in its place: appending
    // would leave two pens of one name, and a lookup by name would find the old one.
    for (const MsrPen& pen : { MsrPen(5.0, 0.0, 335.0, 0.0, 0.0, true, u"Pointer", true, MsrPen::NoType),
             MsrPen(2.0, 0.0, 335.0, 12.5, 2.5, false, u"Scanner", true, MsrPen::NoType) }) {
        const int32_t at = m_penList->indexOfName(pen.penName());
        if (at >= 0)
            m_penList->replace(at, pen);
        else
            m_penList->add(pen);
    }
    initDerived();
    setGravityPolynomial({});
}

// A bad channel and an empty slot raise different exceptions, since a read array can hold null
// vectors within the count. The result is a copy that also carries the isDerivative flag.
Ulv::Vec3 MsrCalib::getGravity(int32_t channel) const
{
    if (channel < 0 || channel >= m_gravityCount)
        throw Ulv::IndexOutOfBoundsException("MsrCalib::getGravity");
    if (m_gravity.size() == 0 || m_gravity[channel] == nullptr)
        throw Ulv::NullPointerException("MsrCalib::getGravity");
    const Ulv::PVec3& v = *m_gravity[channel];
    return Ulv::Vec3(v.x, v.y, v.z, v.isDerivative);
}

double MsrCalib::getGravityOffset(int32_t channel) const
{
    if (channel < 0 || channel >= m_gravityCount || m_gravityOffset.empty())
        throw Ulv::IndexOutOfBoundsException("MsrCalib::getGravityOffset");
    return m_gravityOffset[channel];
}

std::vector<double> MsrCalib::gravityPolynomial() const
{
    if (m_gravityPolynomial.size() <= 0)
        return {};
    return std::vector<double>(m_gravityPolynomial.begin(), m_gravityPolynomial.end());
}

void MsrCalib::setGravityPolynomial(const std::vector<double>& coefficients)
{
    // The new array is complete before it replaces the old one, so a failed allocation leaves the
    // old coefficients in place. An empty vector clears the polynomial.
    Ulv::OwnedArray<double> fresh(static_cast<int32_t>(coefficients.size()));
    std::copy(coefficients.begin(), coefficients.end(), fresh.data());
    m_gravityPolynomial = std::move(fresh);
}

// Both arrays must hold GravityChannels entries. The old gravity is released first, so the
// arguments must not point into this object's own storage, and a null argument leaves the
// calibration without gravity.
void MsrCalib::setGravity(const double* offsets, const Ulv::Vec3* vectors)
{
    freeGravity();
    if (offsets == nullptr || vectors == nullptr)
        return;
    Ulv::OwnedArray<double> fresh(GravityChannels);
    std::copy(offsets, offsets + GravityChannels, fresh.data());
    m_gravityOffset = std::move(fresh);
    m_gravity.reserve(GravityChannels);
    for (int32_t i = 0; i < GravityChannels; ++i)
        m_gravity.append(std::make_unique<Ulv::PVec3>(vectors[i]));
    m_gravityCount = GravityChannels;
}

// Finds the direction that best explains the readings in the least-squares sense, with six
// equations for three unknowns, and builds a rotation around it. Missing gravity, too few readings
// or channels, an empty slot, a vanishing vector or a failed solve each give the identity, which a
// caller can't tell from a genuine identity result.
Ulv::Trf3 MsrCalib::gravityTransform(const double* readings, int32_t count) const
{
    const Ulv::Trf3 identity;
    if (m_gravity.size() == 0 || m_gravityOffset.empty() || readings == nullptr || count < GravityChannels
        || m_gravityCount < GravityChannels)
        return identity;

    Ulv::Matrix a(GravityChannels, 3);
    Ulv::Vector b(GravityChannels);
    for (int32_t i = 0; i < GravityChannels; ++i) {
        const Ulv::PVec3* stored = m_gravity[i];
        if (stored == nullptr)
            return identity;
        const Ulv::Vec3 g(stored->x, stored->y, stored->z);
        const double length = g.length();
        // Guards the divisions below; the negated form also rejects a NaN length.
        if (!(length >= 1e-10))
            return identity;
        a(i, 0) = g.x / length;
        a(i, 1) = g.y / length;
        a(i, 2) = g.z / length;
        // With the default channels, readings of 0.625 on channels 2 and 5 and 0.5 elsewhere give
        // b = (0, 0, 1, 0, 0, 1), and so the solution (0, 0, 1).
        b[i] = (readings[i] - m_gravityOffset[i]) * length;
    }
    Ulv::Matrix v;
    Ulv::Vector x(3);
    int32_t rank = 0;
    int32_t iterations = 0; // no sweep limit
    if (!Ulv::Matrix::solveLs(a, GravityChannels, 3, v, b, x, 1e-10, rank, iterations))
        return identity;

    Ulv::Vec3 z(x[0], x[1], x[2]);
    z.normalize();
    // The helper axis must not be nearly parallel to z, or the cross product would vanish and
    // leave no usable direction. When z lies close to the third axis, with x and y both under
    // 1/64, the second axis steps in.
    const Ulv::Vec3 axis = (std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64) ? Ulv::Vec3(0.0, 1.0, 0.0)
                                                                                    : Ulv::Vec3(0.0, 0.0, 1.0);
    Ulv::Vec3 r = axis.cross(z);
    r.normalize();
    Ulv::Vec3 y = z.cross(r);
    y.normalize();
    // Needs no normalizing, as y and z are already perpendicular unit vectors. For z = (0, 0, 1)
    // the steps give r = (1, 0, 0), y = (0, 1, 0) and xr = (1, 0, 0), hence the identity.
    const Ulv::Vec3 xr = y.cross(z);
    return Ulv::Trf3(xr.x, xr.y, xr.z, 0.0, y.x, y.y, y.z, 0.0, z.x, z.y, z.z, 0.0);
}

// Scalars, offsets and coefficients must match exactly, but vectors only within a distance of
// 0.0001. Equality is therefore not transitive, and two equal calibrations may still store
// different bytes. Both objects need a pen list.
bool MsrCalib::isEqual(const MsrCalib& o) const
{
    if (Ulv::compareWide(m_serialNr.get(), o.m_serialNr.get()) != 0)
        return false;
    const bool scalars = radResolution == o.radResolution && Ulv::exactlyEqual(drumCircumference, o.drumCircumference)
        && Ulv::exactlyEqual(drumPitch, o.drumPitch) && Ulv::exactlyEqual(drumSweep, o.drumSweep)
        && Ulv::exactlyEqual(drumWidth, o.drumWidth) && Ulv::exactlyEqual(strainCorr, o.strainCorr)
        && radAlarm == o.radAlarm && drumRadLim == o.drumRadLim && aziResolution == o.aziResolution
        && Ulv::exactlyEqual(aziAmplitude, o.aziAmplitude) && Ulv::exactlyEqual(aziPhase, o.aziPhase)
        && aziAlarm == o.aziAlarm && aziMinLim == o.aziMinLim && aziMaxLim == o.aziMaxLim
        && eleResolution == o.eleResolution && Ulv::exactlyEqual(eleAmplitude, o.eleAmplitude)
        && Ulv::exactlyEqual(elePhase, o.elePhase) && eleIdxPos == o.eleIdxPos
        && Ulv::exactlyEqual(eleRollRad, o.eleRollRad) && Ulv::exactlyEqual(eleAlign, o.eleAlign)
        && Ulv::exactlyEqual(armAlign, o.armAlign) && eleMinAlarm == o.eleMinAlarm && eleMaxAlarm == o.eleMaxAlarm
        && eleMinLim == o.eleMinLim && eleMaxLim == o.eleMaxLim && version == o.version;
    if (!scalars)
        return false;
    if (!m_penList->isEqual(*o.m_penList))
        return false;

    // Arrays count as present only with a positive count, so leftover offsets without vectors
    // equal no gravity at all.
    const bool hasOffsets = !m_gravityOffset.empty() && m_gravityCount > 0;
    const bool otherHasOffsets = !o.m_gravityOffset.empty() && o.m_gravityCount > 0;
    if (hasOffsets != otherHasOffsets)
        return false;
    if (hasOffsets) {
        if (m_gravityCount != o.m_gravityCount)
            return false;
        for (int32_t i = 0; i < m_gravityCount; ++i) {
            if (!Ulv::exactlyEqual(m_gravityOffset[i], o.m_gravityOffset[i]))
                return false;
        }
    }
    const bool hasVectors = m_gravity.size() > 0 && m_gravityCount > 0;
    const bool otherHasVectors = o.m_gravity.size() > 0 && o.m_gravityCount > 0;
    if (hasVectors != otherHasVectors)
        return false;
    if (hasVectors) {
        if (m_gravityCount != o.m_gravityCount)
            return false;
        for (int32_t i = 0; i < m_gravityCount; ++i) {
            const Ulv::PVec3* a = m_gravity[i];
            const Ulv::PVec3* b = o.m_gravity[i];
            // An empty slot matches only another empty slot.
            if ((a == nullptr) != (b == nullptr))
                return false;
            if (a != nullptr) {
                // Only the coordinates are compared; a differing isDerivative flag does not make
                // the calibrations unequal.
                const Ulv::Vec3 va(a->x, a->y, a->z);
                const Ulv::Vec3 vb(b->x, b->y, b->z);
                if (!(va.distance(vb) <= 0.0001))
                    return false;
            }
        }
    }
    if (m_gravityPolynomial.size() != o.m_gravityPolynomial.size())
        return false;
    for (int32_t i = 0; i < m_gravityPolynomial.size(); ++i) {
        if (!Ulv::exactlyEqual(m_gravityPolynomial[i], o.m_gravityPolynomial[i]))
            return false;
    }
    return true;
}

void MsrCalib::setSerialNr(const char16_t* text)
{
    m_serialNr = text;
}

// A null file throws, while a failed read returns null and puts the reason in error. The caller
// must delete the result.
MsrCalib* MsrCalib::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrCalib::load");
    Ulv::StdioReader source(file);
    MsrCalibDataDef types;
    return calibOf(Ulv::loadMain<MsrCalib>(types, source), error);
}

bool MsrCalib::store(const MsrCalib& calib, FILE* file)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("MsrCalib::store");
    Ulv::StdioWriter sink(file);
    MsrCalibDataDef types;
    // The outcome is kept so that the flush below runs even after a failed write; true needs both
    // to succeed.
    const bool written = Ulv::saveMain(types, calib, sink, nullptr);
    // Bytes still in the C library's buffer are not yet in the file.
    return std::fflush(file) == 0 && written;
}

MsrCalib* MsrCalib::fromBytes(const QByteArray& bytes, std::string* error)
{
    MsrCalibDataDef types;
    return calibOf(Ulv::loadMain<MsrCalib>(types, bytes), error);
}

// An empty array is the only sign that saving failed.
QByteArray MsrCalib::toBytes() const
{
    MsrCalibDataDef types;
    return Ulv::saveMainBytes(types, *this, nullptr).value_or(QByteArray());
}

bool MsrCalib::save(const MsrCalib& calib, const QString& path)
{
    MsrCalibDataDef types;
    return Ulv::saveMainFile(types, calib, path, nullptr);
}

} // namespace TqnSD
