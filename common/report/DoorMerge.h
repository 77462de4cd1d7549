#pragma once
// How door reports show lengths. The setting is process-wide for the drawing code of one
// report; a DoorUnitsScope sets it for the time a report is drawn and puts the previous
// value back, so that reports drawn one after the other never see each other's choice.
// GUI thread only.

#include <array>
#include <cstdint>

#include <QtCore/QString>

namespace Tqn {

enum class DoorUnits : int32_t {
    Mm = 1,
    Inch = 2,
    InchFrac2 = 3,
    InchFrac4 = 4,
    InchFrac8 = 5,
    InchFrac16 = 6,
    InchFrac32 = 7,
    InchFrac64 = 8,
    InchFrac128 = 9,
};

DoorUnits doorUnitsDisplay();

// The display texts of door reports, handed by the report's creator through the generator
// to the door merge fields.
struct DoorTexts {
    std::array<QString, 9> kindNames; // by opening kind id 0..7
    std::array<QString, 3> handingNames; // by handing 0..2
    std::array<QString, 4> doubleTypeNames; // by the double type of a double door
    std::array<QString, 3> doubleSwingNames; // by the double swing of a double door
    std::array<QString, 4> leafNames; // 0 active, 1 passive leaf
};

class DoorUnitsScope {
public:
    explicit DoorUnitsScope(DoorUnits units);
    ~DoorUnitsScope();
    DoorUnitsScope(const DoorUnitsScope&) = delete;
    DoorUnitsScope& operator=(const DoorUnitsScope&) = delete;

private:
    DoorUnits m_previous;
};

// The three values door texts are formatted by, as a display type gives them: millimetres,
// or inches as decimals or as whole inches and a fraction whose denominator stays below
// fractionLimit. WrongTypeException "DoorFieldMerger::retranslateUnitsDisplay" for a
// type outside 1 to 9.
struct DoorUnitsSetting {
    bool metric = true;
    bool fractions = false;
    int32_t fractionLimit = 65;
    bool operator==(const DoorUnitsSetting&) const = default;
};
DoorUnitsSetting doorUnitsSetting(int32_t displayType);

// Makes a length unit current for the time door fields are formatted and puts the
// previous one back however the scope ends; a unit outside 0 to 7 makes millimetres
// current.
class LengthUnitScope {
public:
    explicit LengthUnitScope(int unitIndex);
    ~LengthUnitScope();
    LengthUnitScope(const LengthUnitScope&) = delete;
    LengthUnitScope& operator=(const LengthUnitScope&) = delete;

private:
    int m_previous;
};

// The unit display a report uses: the template's choice when it is 1 to 9, otherwise
// millimetres for metric length units (index below 3 or 8) and decimal inches else.
DoorUnits resolveDoorUnits(int32_t templateChoice, int currentUnitIndex);

} // namespace Tqn
