#pragma once

// The calibration of one measuring head: encoder resolutions and corrections
// of the radial wire drum, the azimuth and the elevation axis, alarm limits,
// the gravity sensors and the pens. It travels as the main object of a
// persistence stream: calibration files ".tqn8Cal", the device host's answers
// and the remote-operation payloads.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <QtCore/QByteArray>

#include "base/geometry/Geometry.h"
#include "base/persistence/Owned.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
class PVec3;
class PersistentReader;
class PersistentWriter;
template <class T> class FieldTable;
} // namespace Ulv

class QString;

namespace TqnSD {

class MsrPenList;

class MsrCalib : public Ulv::MainPersistable {
public:
    // Number of gravity channels: two sensors of three axes each.
    static constexpr int32_t GravityChannels = 6;
    // The most pens a calibration from outside may carry (checkCalibration).
    static constexpr int32_t MaxPens = 64;

    // Default values, the pens "Pointer" and "Scanner" and placeholder gravity data.
    MsrCalib();
    // A full copy; a source without gravity data gives placeholder gravity data.
    MsrCalib(const MsrCalib& other);
    explicit MsrCalib(Ulv::PersistentReader& reader);
    MsrCalib& operator=(const MsrCalib&) = delete;
    ~MsrCalib() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // Runs completeRead.
    void postProcessMain(Ulv::PersistentReader& reader) override;
    // The completion step of a read (a holder's postProcessMain runs it): a calibration
    // read without pens or with incomplete gravity gets its defaults.
    void completeRead();

    // Makes this calibration a full copy of other (gravity data as other holds
    // it); the pens are reused where possible.
    MsrCalib& assign(const MsrCalib& other);
    // Placeholder gravity data: six offsets of 0.5 and the axis vectors scaled by 8.
    void initDerived();
    // The gravity data are still the placeholders of initDerived (the sensors
    // have not been calibrated).
    bool hasDefaultGravity() const;
    bool isValid() const { return hasDefaultGravity(); }
    bool isDefault() const { return hasDefaultGravity(); }
    // The device defaults: scalar values, serial number cleared, the two
    // standard pens with their default values (a pen of the same name is
    // replaced, other pens stay), placeholder gravity data and no gravity
    // polynomial.
    void setDefaults();

    // IndexOutOfBoundsException outside the gravity count, NullPointerException
    // for a missing vector, both "MsrCalib::getGravity".
    Ulv::Vec3 getGravity(int32_t channel) const;
    // IndexOutOfBoundsException "MsrCalib::getGravityOffset".
    double getGravityOffset(int32_t channel) const;
    int32_t gravityCount() const { return m_gravityCount; }
    // Coefficients, lowest order first.
    std::vector<double> gravityPolynomial() const;
    void setGravityPolynomial(const std::vector<double>& coefficients);
    // Replaces the gravity offsets and vectors by six of each; with either
    // argument null the calibration is left without gravity data.
    void setGravity(const double* offsets, const Ulv::Vec3* vectors);
    // The levelling transform for six raw sensor readings (identity when the
    // data do not allow one): its third row is the gravity direction.
    Ulv::Trf3 gravityTransform(const double* readings, int32_t count) const;
    Ulv::Trf3 gravityTransform(const std::vector<double>& readings) const
    {
        return gravityTransform(readings.data(), static_cast<int32_t>(readings.size()));
    }

    // --- Arm kinematics (MsrCalibKinematics.cpp) -----------------------------
    // The pen tip in millimetres; flag 1 when computed, 0 when not.
    struct TipPoint {
        double x = 0.0;
        double y = 0.0;
        uint8_t flag = 0;
        double z = 0.0;
    };
    // A raw gravity reading of the arm: its count and the six sensor values.
    struct RawReading {
        int32_t count = 0;
        double values[GravityChannels] = {};
    };
    // The pen tip for three encoder counts; the elevation count is taken as
    // counted from the index when fromIndex is set. frame (when given)
    // receives the wire-end frame (tip at its origin, wire along its x axis).
    // False, with the point at 0, for a pen outside the list or a zero
    // resolution.
    bool computePoint(double radial, double azimuth, double elevation, int32_t penIndex, bool fromIndex,
        Ulv::Trf3* frame, TipPoint& point) const;
    // The device pose of a raw reading: the levelling transform of its six
    // values; the identity for a reading without six values.
    Ulv::Trf3 poseFromReading(const RawReading& reading) const;

    // Serial number, every scalar, pens, version and gravity data equal;
    // gravity vectors within 1e-4 of each other.
    bool isEqual(const MsrCalib& other) const;

    // A calibration read from an open file (not closed here), or null when the
    // stream is not a readable calibration; error (when given) receives why.
    // A null file: NullPointerException.
    static MsrCalib* load(FILE* file, std::string* error = nullptr);
    // Writes calib as a calibration file into an open file (not closed here);
    // false when writing or flushing failed. A null file: NullPointerException.
    static bool store(const MsrCalib& calib, FILE* file);
    // The same forms over bytes, as the message channel carries them.
    static MsrCalib* fromBytes(const QByteArray& bytes, std::string* error = nullptr);
    QByteArray toBytes() const;
    // Replaces the file at path: written beside it and renamed over it, so a
    // failed write leaves the old file as it was. False on failure.
    static bool save(const MsrCalib& calib, const QString& path);

    const char16_t* serialNr() const { return m_serialNr.get(); }
    void setSerialNr(const char16_t* text);

    MsrPenList& penList() { return *m_penList; }
    const MsrPenList& penList() const { return *m_penList; }

    // Encoder values under their persisted names.
    int32_t radResolution = 8192;
    double drumCircumference = 243.6;
    double drumPitch = 1.0;
    double drumSweep = 421.0;
    double drumWidth = 11.0;
    double strainCorr = 0.0;
    bool radAlarm = false;
    int32_t drumRadLim = 0;
    int32_t aziResolution = 2097152;
    double aziAmplitude = 0.0;
    double aziPhase = 0.0;
    bool aziAlarm = false;
    int32_t aziMinLim = 0;
    int32_t aziMaxLim = 0;
    int32_t eleResolution = 1536000;
    double eleAmplitude = 0.0;
    double elePhase = 0.0;
    int32_t eleIdxPos = 15740;
    double eleRollRad = 7.0;
    double eleAlign = 0.0;
    double armAlign = 0.0;
    bool eleMinAlarm = false;
    bool eleMaxAlarm = false;
    int32_t eleMinLim = 0;
    int32_t eleMaxLim = 0;
    int32_t version = 10;

private:
    static const Ulv::FieldTable<MsrCalib>& fields();
    void setScalarDefaults();
    void copyScalars(const MsrCalib& other);
    void copyGravity(const MsrCalib& other);
    void freeGravity();
    void addDefaultPens();

    Ulv::OwnedText m_serialNr;
    Ulv::OwnedArray<double> m_gravityOffset;
    // Every stored vector, also those beyond the shared count (damaged files only).
    Ulv::OwnedList<Ulv::PVec3> m_gravity;
    // Offsets and vectors used: the shorter of the two.
    int32_t m_gravityCount = 0;
    Ulv::OwnedArray<double> m_gravityPolynomial;
    Ulv::Owned<MsrPenList> m_penList;
};

// Whether a calibration that came from outside (a file, a peer) may replace
// the one in use: every number finite, the three encoder resolutions above 0,
// no gravity data or data for all six channels, each with its vector, and at
// most MaxPens pens without an empty slot. The reader accepts any stream that
// parses, so this is the check before assign; why (when given) receives the
// first field that fails.
bool checkCalibration(const MsrCalib& calib, std::string* why = nullptr);

} // namespace TqnSD
