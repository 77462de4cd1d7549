#pragma once
// The design values of a staircase. Each value lives in memory, in the device's settings (its
// defaults) and as a text attribute of the measurement it is bound to, so a stairs measurement
// carries the values it was built with. Four per-step lists go with them into the measurement.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

namespace TqnSD {
class MsrDataModel;
}

namespace FieldModes {

// What getDoubleAttribute answers for a missing or unreadable attribute.
inline constexpr double kMissingAttribute = 99999999.0;
// The marker of an angle or height that is not set, and of an unmeasured step height.
inline constexpr double kNotSet = -9999.0;

// The text of the first attribute of that name read as a number (leading blanks skipped, text
// after the number ignored); kMissingAttribute when there is none, when its text does not
// begin with a number or when that number is not finite.
double getDoubleAttribute(const TqnSD::MsrDataModel& model, const char16_t* name);
// Writes the value with 16 significant digits into the first attribute of that name; nothing
// when there is none.
void setDoubleAttribute(TqnSD::MsrDataModel& model, const char16_t* name, double value);
// True when an attribute of that name exists; otherwise appends an empty text attribute of
// that name (through a locked definition list too) and answers false. The measurement must
// have an attribute list.
bool ensureStringAttribute(TqnSD::MsrDataModel& model, const char16_t* name);
// Appends the blank-separated numbers of the attribute to the list, stopping at the first text
// that is no finite number.
void readDoubleList(const TqnSD::MsrDataModel& model, const char16_t* name, std::vector<double>& list);
// Stores the list (6 significant digits, each value followed by a blank), creating the
// attribute when needed.
void writeDoubleList(TqnSD::MsrDataModel& model, const char16_t* name, const std::vector<double>& list);
// The number as the attributes hold it: general notation, C locale.
QString formatAttributeNumber(double value, int significantDigits);
// Gives the measurement an empty attribute list (definition version "1.1") when it has none.
void ensureAttributeList(TqnSD::MsrDataModel& model);

// Advances the measurement's change counter "stairsModCount" by one when it exists and reads
// as an integer (saturating at the largest 64-bit value); never creates it.
void incrementStairsModCount(TqnSD::MsrDataModel& model);
// The counter, or nothing when it is missing or unreadable.
bool readStairsModCount(const TqnSD::MsrDataModel& model, int64_t& out);
// A skip count as a whole number of steps within [0, steps].
int64_t skipCount(double value, int64_t steps);

class StairsParameter {
public:
    StairsParameter(const char* settingsKey, const char16_t* attributeName, double defaultValue);

    double value() const { return m_value; }
    const char* settingsKey() const { return m_key; }
    const char16_t* attributeName() const { return m_attribute; }
    double defaultValue() const { return m_default; }
    TqnSD::MsrDataModel* measurement() const { return m_measurement; }

    // Binds the entry to the measurement (none: unbinds). An existing readable attribute becomes
    // the entry's value; the device's setting stays as it is. A missing or unreadable one gets
    // the device's setting (see load), written into the measurement. True when it wrote the
    // measurement's attribute so.
    bool bind(TqnSD::MsrDataModel* measurement);
    // The value, into the settings and, when bound, into the measurement.
    void setValue(double value);
    // Reads the value from the settings (the default when absent or unreadable).
    void load();

private:
    double m_value;
    const char* m_key;
    const char16_t* m_attribute;
    double m_default;
    TqnSD::MsrDataModel* m_measurement = nullptr;
};

class StairsParameters {
public:
    enum Index : int {
        Rise = 0,
        TreadThickness,
        Going,
        RiserThickness,
        NosingExtent,
        CornerMargin,
        BottomFloorOffset,
        TreadInclinationHeight,
        TreadInclinationAngle,
        RiserMinMargin,
        RiserMaxMargin,
        TreadMinMargin,
        TreadMaxMargin,
        RiserSideAOffset,
        RiserSideBOffset,
        TreadSideAOffset,
        TreadSideBOffset,
        RiserPosition,
        SkipRisersBottom,
        SkipRisersTop,
        SkipTreadsBottom,
        SkipTreadsTop,
        Count
    };

    StairsParameters();
    StairsParameters(const StairsParameters&) = delete;
    StairsParameters& operator=(const StairsParameters&) = delete;

    // Binds every entry (giving the measurement an attribute list first when it has none) and
    // reloads the step lists from it; none unbinds and empties the lists. True when the
    // measurement was given a value it did not hold (an attribute list, a value of an entry).
    bool bind(TqnSD::MsrDataModel* measurement);
    // Writes the four step lists into the measurement the rise entry is bound to.
    void storeStepLists();

    StairsParameter& operator[](int index) { return *m_pointers[static_cast<std::size_t>(index)]; }
    const StairsParameter& operator[](int index) const { return *m_pointers[static_cast<std::size_t>(index)]; }
    double value(int index) const { return (*this)[index].value(); }
    const std::array<StairsParameter*, Count>& pointers() const { return m_pointers; }

    std::vector<double> stepRise;
    std::vector<double> stepTreadThickness;
    std::vector<double> stepGoing;
    std::vector<double> stepRiserThickness;

private:
    std::array<StairsParameter, Count> m_entries;
    std::array<StairsParameter*, Count> m_pointers {};
};

} // namespace FieldModes
