/*
 * Reads, fits, evaluates and exports point lists in which entries 2i and 2i + 1 are the start and
 * end of section i. Master-data text passes line by line through parseMasterLine into
 * readMasterData, which returns bare numbers that its caller scales to millimetres. fitToReference
 * rewrites the measured points in place, and referencePointsTooClose is the check to run before
 * it. computeSectionInfo hands the pairs to the tube computation, whose rotation convention it
 * changes for the duration of the call, and qcExportTable turns points and section records into
 * text.
 */
#include "transfer/QcRelativePosition.h"

#include "measurement/RigidFit.h"
#include "measurement/TubeCheckData.h"

#include "base/geometry/Geometry.h"

#include <QtCore/QIODevice>
#include <QtCore/QSettings>

#include <charconv>
#include <cmath>
#include <numbers>

namespace FieldTransfer {

namespace {
namespace qc_relative_position {

constexpr double kMinReferenceDistance = 10.0;

// Carries the direction flag along with the coordinates, so that a transformation can turn a
// direction without moving it.
Ulv::Vec3 vec(const QcPoint& p)
{
    return Ulv::Vec3(p.x, p.y, p.z, p.direction);
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// Accepts a token only when from_chars consumes all of it: "12.5" gives 12.5, while "12.5mm", an
// empty token, a leading plus sign and the overflowing 1e999 are refused. from_chars also reads
// "inf" and "nan", hence the finite test.
std::optional<double> number(std::string_view token)
{
    double value = 0.0;
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Restores the tube computation's rotation convention after a computation made with ours.
class RotationConventionScope {
public:
    // Packs the convention as 1 for clockwise plus 2 for absolute, so both together give 3. The
    // old value is saved in the initializer, before the body overwrites it.
    explicit RotationConventionScope(TubeRotationConvention convention)
        : m_saved((TqnSD::tubeRotationClockwise() ? 1 : 0) | (TqnSD::tubeRotationAbsolute() ? 2 : 0))
    {
        TqnSD::setTubeRotationType((convention.clockwise ? 1 : 0) | (convention.absolute ? 2 : 0));
    }
    ~RotationConventionScope() { TqnSD::setTubeRotationType(m_saved); }
    RotationConventionScope(const RotationConventionScope&) = delete;
    RotationConventionScope& operator=(const RotationConventionScope&) = delete;

private:
    int32_t m_saved;
};

QByteArray lengthText(double mm, double mmPerUnit, int decimals)
{
    return QByteArray::number(mm / mmPerUnit, 'f', decimals);
}

QByteArray angleText(double radians)
{
    // The missing mark is written as it is, not turned into degrees.
    if (std::abs(radians - kQcMissing) < 1e-9)
        return QByteArrayLiteral("-9999.0");
    return QByteArray::number(radians * 180.0 / std::numbers::pi, 'f', 1);
}

} // namespace qc_relative_position
} // namespace

namespace qrp = qc_relative_position;

// This is the default argument of computeSectionInfo, so the settings are read anew at each call
// that names no convention. A key that was never stored counts as false.
TubeRotationConvention tubeRotationSettings()
{
    const QSettings settings;
    return { settings.value(QStringLiteral("TubeRotationClockwise"), false).toBool(),
        settings.value(QStringLiteral("TubeRotationAbsolute"), false).toBool() };
}

// The result has points.size() / 2 records on every path, so callers can index it by section; five
// points give two records and the fifth is ignored. On failure every record keeps its defaults,
// with computed false.
std::vector<SectionInfo> computeSectionInfo(const std::vector<QcPoint>& points, TubeRotationConvention convention)
{
    const std::size_t count = points.size() / 2;
    std::vector<SectionInfo> sections(count);
    if (count == 0)
        return sections;
    std::vector<Ulv::Vec3> ends;
    ends.reserve(count * 2);
    for (std::size_t i = 0; i < count * 2; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return sections;
        ends.push_back(Ulv::Vec3(points[i].x, points[i].y, points[i].z));
    }
    TqnSD::MsrTubeModel tube;
    try {
        if (!TqnSD::setFromSectionEnds(tube, ends) || std::size_t(tube.sectionCount()) != count)
            return std::vector<SectionInfo>(count);
        // Must be in place before angleToPrevious is called. It lives inside the try block, so an
        // exception restores the old convention before the handler runs.
        const qrp::RotationConventionScope scope(convention);
        for (std::size_t i = 0; i < count; ++i) {
            const TqnSD::MsrTubeSection& s = tube.sections[i];
            const int32_t k = int32_t(i);
            SectionInfo& info = sections[i];
            info.length = (s.tangentEnd - s.tangentStart).length();
            info.rotation = tube.angleToPrevious(k);
            info.angle = s.bendSet ? s.bendAngle : kQcMissing;
            info.radius = s.bendSet ? tube.effectiveBendRadius(k) : kQcMissing;
            info.computed = true;
        }
    }
    catch (const std::exception&) {
        // Returns a fresh list instead of sections, which may already hold values for the sections
        // before the exception.
        return std::vector<SectionInfo>(count);
    }
    return sections;
}

// In "P1;10.5;20;30" the first token is not a number and is passed over, then 10.5, 20 and 30 fill
// the array. A numeric first token counts as a value, so "1,2,3,4" gives 1, 2 and 3, and the rest
// is not looked at.
std::optional<std::array<double, 3>> parseMasterLine(std::string_view line)
{
    std::array<double, 3> values {};
    std::size_t found = 0;
    std::size_t at = 0;
    bool first = true;
    while (at < line.size() && qrp::isSeparator(line[at]))
        ++at;
    while (at < line.size() && found < 3) {
        std::string_view token;
        if (line[at] == '"') {
            // Separators inside quotes belong to the token. Without a closing quote the token runs
            // to the end of the line.
            const std::size_t close = line.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            token = line.substr(at + 1, end - at - 1);
            at = close == std::string_view::npos ? line.size() : close + 1;
        }
        else {
            const std::size_t start = at;
            while (at < line.size() && !qrp::isSeparator(line[at]))
                ++at;
            token = line.substr(start, at - start);
        }
        // A run of separators counts as one, so an empty field between two semicolons is skipped,
        // not read as zero.
        while (at < line.size() && qrp::isSeparator(line[at]))
            ++at;
        if (const std::optional<double> value = qrp::number(token))
            values[found++] = *value;
        else if (!first)
            return std::nullopt;
        first = false;
    }
    if (found < 3)
        return std::nullopt;
    return values;
}

std::optional<std::vector<std::array<double, 3>>> readMasterData(QIODevice& in, std::size_t count)
{
    std::vector<std::array<double, 3>> points;
    bool headerSkipped = false;
    for (int lines = 0; points.size() < count; ++lines) {
        if (lines >= kMasterMaxLines)
            return std::nullopt;
        // The two extra bytes leave room for "\r\n" after a line of full length. A longer line
        // still exceeds kMasterLineBytes after the chopping and is refused below.
        QByteArray line = in.readLine(kMasterLineBytes + 2);
        if (line.isEmpty() && in.atEnd())
            break;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMasterLineBytes)
            return std::nullopt;
        const std::optional<std::array<double, 3>> point
            = parseMasterLine(std::string_view(line.constData(), std::size_t(line.size())));
        if (point) {
            points.push_back(*point);
            continue;
        }
        // A header is accepted once and only before the first point. Leaving the loop here means
        // fewer than count points, so the size test below turns it into no result.
        if (!points.empty() || headerSkipped)
            break;
        headerSkipped = true;
    }
    if (points.size() != count)
        return std::nullopt;
    return points;
}

double distance(const QcPoint& a, const QcPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Compares all pairs, not just the two ends of a section: four points make six comparisons. A
// distance of exactly 10 mm passes, and a list with fewer than two points gives false.
bool referencePointsTooClose(const std::vector<QcPoint>& reference)
{
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (std::size_t j = i + 1; j < reference.size(); ++j) {
            if (distance(reference[i], reference[j]) < qrp::kMinReferenceDistance)
                return true;
        }
    }
    return false;
}

// Points are paired by index, so both lists must have the same order. The fit works on copies, and
// measured is written only once it has succeeded.
bool fitToReference(std::vector<QcPoint>& measured, const std::vector<QcPoint>& reference)
{
    if (measured.size() < 3 || measured.size() != reference.size())
        return false;
    std::vector<Ulv::Vec3> source;
    std::vector<Ulv::Vec3> target;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        source.push_back(Ulv::Vec3(measured[i].x, measured[i].y, measured[i].z));
        target.push_back(Ulv::Vec3(reference[i].x, reference[i].y, reference[i].z));
    }
    Ulv::Trf3 transform;
    if (!TqnSD::fitRigidTransform(source, target, transform))
        return false;
    for (QcPoint& p : measured) {
        Ulv::Vec3 v = qrp::vec(p);
        transform.apply(v);
        p.x = v.x;
        p.y = v.y;
        p.z = v.z;
    }
    return true;
}

QByteArray qcExportTable(const std::vector<QcPoint>& measured, const std::vector<QcPoint>& reference,
    const std::vector<SectionInfo>& measuredSections, const std::vector<SectionInfo>& referenceSections, bool showBends,
    double mmPerUnit, bool inchDecimals)
{
    using qrp::angleText;
    using qrp::lengthText;
    const int decimals = inchDecimals ? 3 : 1;
    // Zero, negative, NaN and infinite factors fall back to 1, which leaves the values in
    // millimetres and keeps the division in lengthText valid.
    const double unit = mmPerUnit > 0.0 && std::isfinite(mmPerUnit) ? mmPerUnit : 1.0;
    // These 15 titles and the eight added for bends must stay in the order in which the rows below
    // append their fields.
    QByteArrayList header { "Section id", "Measurement start x", "Measurement start y", "Measurement start z",
        "Measurement end x", "Measurement end y", "Measurement end z", "Reference start x", "Reference start y",
        "Reference start z", "Reference end x", "Reference end y", "Reference end z", "Start deviation",
        "End deviation" };
    if (showBends) {
        header << "Measurement length"
               << "Measurement rotation"
               << "Measurement angle"
               << "Measurement radius"
               << "Reference length"
               << "Reference rotation"
               << "Reference angle"
               << "Reference radius";
    }
    QByteArray out;
    for (qsizetype i = 0; i < header.size(); ++i)
        out += (i ? "\t\"" : "\"") + header[i] + '"';
    out += '\n';
    // Appends four fields even when the list has no record i, so that later columns do not shift.
    const auto section = [&](const std::vector<SectionInfo>& list, std::size_t i, QByteArrayList& fields) {
        const SectionInfo info = i < list.size() ? list[i] : SectionInfo();
        if (!info.computed) {
            fields << "-"
                   << "-"
                   << "-"
                   << "-";
            return;
        }
        // A missing length or radius is divided like any length: every length column is in the
        // file's unit, and the mark stays negative, which no length or radius is.
        fields << lengthText(info.length, unit, decimals) << angleText(info.rotation) << angleText(info.angle)
               << lengthText(info.radius, unit, decimals);
    };
    const std::size_t sections = std::min(measured.size(), reference.size()) / 2;
    for (std::size_t i = 0; i < sections; ++i) {
        QByteArrayList fields { QByteArray::number(qulonglong(i + 1)) };
        for (const std::vector<QcPoint>* list : { &measured, &reference }) {
            for (const QcPoint& p : { (*list)[2 * i], (*list)[2 * i + 1] })
                fields << lengthText(p.x, unit, decimals) << lengthText(p.y, unit, decimals)
                       << lengthText(p.z, unit, decimals);
        }
        // With a reference start at (0, 0, 0) and a measured start at (3, 4, 0) the deviation is 5
        // mm, written "5.0" in millimetres.
        fields << lengthText(distance(reference[2 * i], measured[2 * i]), unit, decimals)
               << lengthText(distance(reference[2 * i + 1], measured[2 * i + 1]), unit, decimals);
        if (showBends) {
            section(measuredSections, i, fields);
            section(referenceSections, i, fields);
        }
        out += fields.join('\t');
        out += '\n';
    }
    return out;
}

} // namespace FieldTransfer
