/*
 * Keeps a staircase's design values in step between memory, the device's settings and the text
 * attributes of a measurement. Entries start from the settings; binding a measurement then lets
 * its readable text win and fills what it lacks from the settings, while setting a value writes to
 * both stores. Numbers pass through conversions that ignore the locale, so the text reads the same
 * under any system language. An attribute list has to exist before an attribute can be appended,
 * so binding creates it first. The per-step lists are read on binding but go back only when
 * storeStepLists is called.
 */
#include "modes/stairs/StairsParameters.h"

#include "library/FieldKeys.h"

#include "base/Numbers.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"

#include <QtCore/QSettings>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace FieldModes {

namespace {

// StairsParameter keeps these pointers without copying the text, so they have to outlive the
// entries built from them.
struct EntryDef {
    const char* key;
    const char16_t* attribute;
    double defaultValue;
};

// Rows are matched to StairsParameters::Index by position alone, so a new row goes to the same
// place in both. A row left out at the end would still compile and leave an entry with null names.
constexpr EntryDef kEntries[StairsParameters::Count] = {
    { Field::Keys::kStairsRise, u"rise", 210 },
    { Field::Keys::kStairsTreadThickness, u"treadThickness", 30 },
    { Field::Keys::kStairsGoing, u"going", 220 },
    { Field::Keys::kStairsRiserThickness, u"riserThickness", 30 },
    { Field::Keys::kStairsNosingExtent, u"nosingExtent", 20 },
    { Field::Keys::kStairsCornerMargin, u"cornerMargin", 10 },
    { Field::Keys::kStairsBottomFloorOffset, u"bottomFloorOffset", 0 },
    { Field::Keys::kStairsTreadInclinationHeight, u"treadInclinationHeight", 0 },
    { Field::Keys::kStairsTreadInclinationAngle, u"treadInclinationAngle", -9999 },
    { Field::Keys::kStairsMinRiserMargin, u"riserMinMargin", 2.5 },
    { Field::Keys::kStairsMaxRiserMargin, u"riserMaxMargin", 20 },
    { Field::Keys::kStairsMinTreadMargin, u"treadMinMargin", 2.5 },
    { Field::Keys::kStairsMaxTreadMargin, u"treadMaxMargin", 20 },
    { Field::Keys::kStairsRiserSideAOffset, u"riserSideAOffset", 0 },
    { Field::Keys::kStairsRiserSideBOffset, u"riserSideBOffset", 0 },
    { Field::Keys::kStairsTreadSideAOffset, u"treadSideAOffset", 0 },
    { Field::Keys::kStairsTreadSideBOffset, u"treadSideBOffset", 0 },
    { Field::Keys::kStairsRiserPosition, u"riserPosition", 0 },
    { Field::Keys::kStairsSkipRisersBottom, u"skipRisersBottom", 0 },
    { Field::Keys::kStairsSkipRisersTop, u"skipRisersTop", 0 },
    { Field::Keys::kStairsSkipTreadsBottom, u"skipTreadsBottom", 0 },
    { Field::Keys::kStairsSkipTreadsTop, u"skipTreadsTop", 0 },
};

// The index of the first definition of that name when it holds text; -1 otherwise (a
// definition of another kind under a stairs name is treated as absent, never thrown over).
int32_t textAttributeIndex(const TqnSD::MsrAttrList& list, const char16_t* name)
{
    const int32_t index = list.definitions().indexOf(name);
    if (index < 0)
        return -1;
    const int32_t kind = list.definitions()[index].typeId();
    // The condition groups as (String or Remark) ? index : -1.
    return kind == TqnSD::MsrAttrDef::String || kind == TqnSD::MsrAttrDef::Remark ? index : -1;
}

// The attribute's text in 8 bits (numbers are ASCII; anything else ends a number); false when
// the attribute is missing.
bool attributeText(const TqnSD::MsrDataModel& model, const char16_t* name, std::string& out)
{
    const TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr || name == nullptr)
        return false;
    const int32_t index = textAttributeIndex(*list, name);
    if (index < 0)
        return false;
    out.clear();
    // Casting a wide character straight to char would keep only its low byte and could forge a
    // digit: U+0135 would become '5'. The replacement is neither blank nor part of a number, so it
    // ends one.
    for (const char16_t* p = list->getString(index); p != nullptr && *p != 0; ++p)
        out.push_back(*p < 0x80 ? static_cast<char>(*p) : '\x7f');
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One number from position pos (blanks before it skipped); false when none starts there. The
// position moves past it.
bool readNumber(const std::string& text, std::size_t& pos, double& out)
{
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    // from_chars takes no leading plus sign; a number may carry one.
    const bool plus = first < last && *first == '+';
    if (plus)
        ++first;
    double value = 0.0;
    // The decimal sign is a point in every locale: "210,5" gives 210 and leaves the position at
    // the comma, where the next read fails and so ends a list.
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as numbers, hence the second test. On failure out is
    // untouched, though pos has already moved past the blanks.
    if (ec != std::errc() || !std::isfinite(value))
        return false;
    pos = static_cast<std::size_t>(end - text.data());
    out = value;
    return true;
}

} // namespace

QString formatAttributeNumber(double value, int significantDigits)
{
    char buffer[64];
    // General notation drops trailing zeros and turns to an exponent when the digits run out: with
    // 6 digits 1234.5678 becomes "1234.57" and 1234567 becomes "1.23457e+06".
    const auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    return ec == std::errc() ? QString::fromLatin1(buffer, static_cast<int>(end - buffer)) : QString();
}

void ensureAttributeList(TqnSD::MsrDataModel& model)
{
    if (model.attrList() != nullptr)
        return;
    TqnSD::MsrAttrDefList definitions;
    definitions.setVersion(u"1.1");
    model.adoptAttrList(std::make_unique<TqnSD::MsrAttrList>(definitions));
}

double getDoubleAttribute(const TqnSD::MsrDataModel& model, const char16_t* name)
{
    std::string text;
    if (!attributeText(model, name, text))
        return kMissingAttribute;
    std::size_t pos = 0;
    double value = 0.0;
    return readNumber(text, pos, value) ? value : kMissingAttribute;
}

void setDoubleAttribute(TqnSD::MsrDataModel& model, const char16_t* name, double value)
{
    TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr || name == nullptr)
        return;
    const int32_t index = textAttributeIndex(*list, name);
    if (index < 0)
        return;
    // Sixteen digits keep short decimals short: 0.1 is stored as "0.1", where 17 digits would give
    // "0.10000000000000001".
    const QString text = formatAttributeNumber(value, 16);
    (void)list->set(index, reinterpret_cast<const char16_t*>(text.utf16()));
}

bool ensureStringAttribute(TqnSD::MsrDataModel& model, const char16_t* name)
{
    TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr || name == nullptr || *name == 0)
        return false;
    // A definition of any kind counts as present, so a name is not defined twice. If it is no
    // text, textAttributeIndex makes later reads and writes pass over it.
    if (list->definitions().indexOf(name) >= 0)
        return true;
    TqnSD::MsrAttrDefList& definitions = list->definitions();
    // The lock is lifted for this one append and then put back as it was, so a list that was
    // unlocked stays unlocked.
    const bool locked = definitions.isLocked();
    definitions.setLocked(false);
    (void)list->appendAttrDef(TqnSD::MsrAttrDefString(name, false));
    definitions.setLocked(locked);
    return false;
}

void readDoubleList(const TqnSD::MsrDataModel& model, const char16_t* name, std::vector<double>& list)
{
    std::string text;
    if (!attributeText(model, name, text))
        return;
    std::size_t pos = 0;
    double value = 0.0;
    // The position carries over from one number to the next: "210 205 x 200" appends 210 and 205
    // and stops at the x. Earlier entries of the list stay, so callers wanting a fresh list clear
    // it first.
    while (readNumber(text, pos, value))
        list.push_back(value);
}

void writeDoubleList(TqnSD::MsrDataModel& model, const char16_t* name, const std::vector<double>& list)
{
    QString text;
    // The values 210 and 205.5 become "210 205.5 ". An empty list gives an empty text, which
    // replaces what the attribute held.
    for (double v : list) {
        text += formatAttributeNumber(v, 6);
        text += QLatin1Char(' ');
    }
    (void)ensureStringAttribute(model, name);
    TqnSD::MsrAttrList* attributes = model.attrList();
    if (attributes == nullptr)
        return;
    const int32_t index = textAttributeIndex(*attributes, name);
    if (index >= 0)
        (void)attributes->set(index, reinterpret_cast<const char16_t*>(text.utf16()));
}

bool readStairsModCount(const TqnSD::MsrDataModel& model, int64_t& out)
{
    std::string text;
    if (!attributeText(model, u"stairsModCount", text))
        return false;
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    if (first < last && *first == '+')
        ++first;
    int64_t value = 0;
    // Reading stops at the first character that is no digit, so "12.7" counts as 12.
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    // from_chars leaves value unchanged when the number does not fit, so the limit is chosen here
    // from the sign.
    if (ec == std::errc::result_out_of_range) {
        value = *first == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    else if (ec != std::errc()) {
        return false;
    }
    (void)end;
    out = value;
    return true;
}

void incrementStairsModCount(TqnSD::MsrDataModel& model)
{
    int64_t count = 0;
    // Success also proves that the attribute list and a text attribute of that name exist, which
    // is why both are used below without a check.
    if (!readStairsModCount(model, count))
        return;
    if (count < std::numeric_limits<int64_t>::max())
        ++count;
    const QString text = QString::number(count);
    (void)model.attrList()->set(
        textAttributeIndex(*model.attrList(), u"stairsModCount"), reinterpret_cast<const char16_t*>(text.utf16()));
}

int64_t skipCount(double value, int64_t steps)
{
    // Written as a negation so that NaN gives 0 too.
    if (steps <= 0 || !(value > 0.0))
        return 0;
    // Compared before the cast, because converting a double beyond the 64-bit range is undefined.
    // With 15 steps, 2.9 gives 2 and 20 gives 15.
    if (value >= static_cast<double>(steps))
        return steps;
    return static_cast<int64_t>(value);
}

StairsParameter::StairsParameter(const char* settingsKey, const char16_t* attributeName, double defaultValue)
    : m_value(defaultValue)
    , m_key(settingsKey)
    , m_attribute(attributeName)
    , m_default(defaultValue)
{
}

void StairsParameter::load()
{
    bool ok = false;
    const double stored = QSettings().value(QLatin1String(m_key), m_default).toDouble(&ok);
    m_value = ok && std::isfinite(stored) ? stored : m_default;
}

bool StairsParameter::bind(TqnSD::MsrDataModel* measurement)
{
    // Assigned before the checks, so a null measurement unbinds the entry. The value in memory
    // stays, and setValue then reaches the settings only.
    m_measurement = measurement;
    if (measurement == nullptr || m_attribute == nullptr || *m_attribute == 0)
        return false;
    // A staircase keeps the values it was designed with, and the device keeps its defaults: what
    // one staircase holds is never written into the settings, so the next staircase (and a new
    // one) does not start from it. A staircase without a readable value gets the device's
    // default and holds it from then on, as the screens show it.
    const bool existed = ensureStringAttribute(*measurement, m_attribute);
    // An attribute that was only just appended holds no number yet, so it is not read.
    const double read = existed ? getDoubleAttribute(*measurement, m_attribute) : kMissingAttribute;
    if (Ulv::exactlyEqual(read, kMissingAttribute)) {
        // m_value may still come from the measurement bound before; without this reload that
        // staircase's value would be written into the next one.
        load();
        setDoubleAttribute(*measurement, m_attribute, m_value);
        return true;
    }
    m_value = read;
    return false;
}

void StairsParameter::setValue(double value)
{
    m_value = value;
    QSettings().setValue(QLatin1String(m_key), value);
    if (m_measurement != nullptr && m_attribute != nullptr && *m_attribute != 0)
        setDoubleAttribute(*m_measurement, m_attribute, value);
}

namespace {
template <std::size_t... I> std::array<StairsParameter, sizeof...(I)> makeEntries(std::index_sequence<I...>)
{
    // StairsParameter has no default constructor, so the array cannot be made first and filled
    // later; the index pack builds all entries in one initializer.
    return { StairsParameter(kEntries[I].key, kEntries[I].attribute, kEntries[I].defaultValue)... };
}
} // namespace

StairsParameters::StairsParameters()
    : m_entries(makeEntries(std::make_index_sequence<Count>()))
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].load();
        // The pointers lead into this object's own array. A copy's pointers would still lead to
        // the source, which is why copying is deleted.
        m_pointers[i] = &m_entries[i];
    }
}

bool StairsParameters::bind(TqnSD::MsrDataModel* measurement)
{
    // Asked before ensureAttributeList, after which the list would no longer be missing.
    bool wrote = measurement != nullptr && measurement->attrList() == nullptr;
    if (measurement != nullptr)
        ensureAttributeList(*measurement);
    for (StairsParameter& entry : m_entries)
        wrote = entry.bind(measurement) || wrote;
    // readDoubleList appends, so without clearing the steps of the previous staircase would stay
    // in front.
    stepRise.clear();
    stepTreadThickness.clear();
    stepGoing.clear();
    stepRiserThickness.clear();
    if (measurement == nullptr)
        return false;
    readDoubleList(*measurement, u"stepRise", stepRise);
    readDoubleList(*measurement, u"stepTreadThickness", stepTreadThickness);
    readDoubleList(*measurement, u"stepGoing", stepGoing);
    readDoubleList(*measurement, u"stepRiserThickness", stepRiserThickness);
    return wrote;
}

void StairsParameters::storeStepLists()
{
    // bind gives every entry the same measurement, so the rise entry can answer for all of them.
    TqnSD::MsrDataModel* measurement = m_entries[Rise].measurement();
    if (measurement == nullptr)
        return;
    writeDoubleList(*measurement, u"stepRise", stepRise);
    writeDoubleList(*measurement, u"stepTreadThickness", stepTreadThickness);
    writeDoubleList(*measurement, u"stepGoing", stepGoing);
    writeDoubleList(*measurement, u"stepRiserThickness", stepRiserThickness);
}

} // namespace FieldModes
