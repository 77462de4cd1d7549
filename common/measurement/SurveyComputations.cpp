/*
 * Computes a survey's results from the values handed in and keeps nothing between calls. For the
 * target table, surveyMapPoints and surveyTargetDeviations each apply the same transformation to
 * the device coordinates, and surveyDeviationTable sets measured points, design points and
 * deviations side by side. The reference table takes that last step directly from the points of a
 * fit result. Lists are paired by index, so their order alone ties a measurement to its target or
 * reference point.
 */
#include "measurement/SurveyComputations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QtCore/QCoreApplication>

#include "base/Numbers.h"
#include "base/geometry/Geometry.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"

namespace TqnSD {

using Tqn::Point3D;

namespace {

constexpr int32_t kColumns = 10;

// The fourth column is a shift added to each coordinate, so this suits positions; a direction put
// through it would pick up the shift too.
Point3D mapped(const Ulv::Trf3& r, const Point3D& p)
{
    return { r.m[0][0] * p.x + r.m[0][1] * p.y + r.m[0][2] * p.z + r.m[0][3],
        r.m[1][0] * p.x + r.m[1][1] * p.y + r.m[1][2] * p.z + r.m[1][3],
        r.m[2][0] * p.x + r.m[2][1] * p.y + r.m[2][2] * p.z + r.m[2][3] };
}

void setLength(MsrOutputTable& table, int32_t row, int32_t column, double mm)
{
    // A deviation that rounds to nothing is none: "-0.0" would read as one below the design.
    const QString text = Tqn::withoutSignOfZero(Tqn::formatLength(mm));
    table.setText(row, column, reinterpret_cast<const char16_t*>(text.utf16()));
}

void setPoint(MsrOutputTable& table, int32_t row, int32_t column, const Point3D& p)
{
    setLength(table, row, column, p.x);
    setLength(table, row, column + 1, p.y);
    setLength(table, row, column + 2, p.z);
}

// Separators would let the measurement's texts reach another folder, control
// characters make names no file system takes.
QString safeNamePart(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7f)
            c = QLatin1Char('_');
    }
    return out;
}

} // namespace

std::optional<Point3D> surveyCircleCenter(const Point3D& a, const Point3D& b, const Point3D& c)
{
    const Point3D u = b - a;
    const Point3D v = c - a;
    const Point3D w = Tqn::cross(u, v);
    const double w2 = w.lengthSquared();
    // w is as long as twice the triangle's area, so areas below 0.0005 square millimetres are
    // refused as lying on a line. The negated comparison also turns a NaN coordinate into "no
    // centre".
    if (!(w2 >= 1e-6))
        return std::nullopt;
    const Point3D cb = c - b;
    // For a = (0, 0, 0), b = (2, 0, 0) and c = (0, 2, 0), w2 is 16 and k is (32, 32, 0); times 0.5
    // / 16 this gives the centre (1, 1, 0), halfway between b and c.
    const Point3D k = v * (u.lengthSquared() * Tqn::dot(cb, v)) - u * (v.lengthSquared() * Tqn::dot(cb, u));
    return a + k * (0.5 / w2);
}

std::optional<Point3D> surveyOffsetPoint(
    const Point3D& p1, const Point3D& p2, const Point3D& p3, const Point3D& t, double r)
{
    const Point3D n = Tqn::cross(p2 - p1, p3 - p2);
    const double len = n.length();
    if (!(len >= 1e-6))
        return std::nullopt;
    // t serves as the vector from the device origin, so its product with n tells which way n
    // points. With t = (0, 0, 100), r = 3 and n towards -z, s is -3 and the point still moves
    // outwards, to z = 103.
    const double s = Tqn::dot(n, t) < 0.0 ? -r : r;
    return t + n * (s / len);
}

std::vector<Point3D> surveyMapPoints(const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r)
{
    std::vector<Point3D> out;
    out.reserve(measured.size());
    for (const SurveyPoint& m : measured)
        out.push_back(mapped(r, m.point()));
    return out;
}

std::vector<Point3D> surveyTargetDeviations(
    const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r, const std::vector<MsrSurveyTarget>& targets)
{
    const size_t n = std::min(measured.size(), targets.size());
    std::vector<Point3D> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Point3D d = mapped(r, measured[i].point()) - targets[i].point;
        const Point3D& normal = targets[i].normal;
        // A point added by toggleTargetPoint has a zero normal and takes the other branch: the
        // whole difference is kept and no probe radius comes off, as there is no direction to take
        // it along.
        if (normal.lengthSquared() > 1e-6) {
            // With normal (0, 0, 1), d = (0.2, 0, 3.1) and a radius of 3, s is 0.1 and the result
            // (0, 0, 0.1): the sideways part drops out.
            const double s = Tqn::dot(normal, d) - measured[i].probeRadius;
            out.push_back(normal * s);
        }
        else {
            out.push_back(d);
        }
    }
    return out;
}

// The sign runs opposite to surveyTargetDeviations: here the measured point is the one subtracted.
std::vector<Point3D> surveyReferenceDeviations(const MsrReferenceResult& fit)
{
    const size_t n = std::min(fit.measuredPoints.size(), fit.referencePoints.size());
    std::vector<Point3D> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.push_back(fit.referencePoints[i] - fit.measuredPoints[i]);
    return out;
}

MsrOutputTable surveyDeviationTable(const QString& title, const std::vector<Point3D>& measured,
    const std::vector<Point3D>& reference, const std::vector<Point3D>& deviations)
{
    MsrOutputTable table(reinterpret_cast<const char16_t*>(title.utf16()));
    // The longer list sets the row count. Five measured points with three references and three
    // deviations give six rows including the header, the last two filled only in the first three
    // columns.
    const size_t dataRows = std::max(measured.size(), reference.size());
    table.setSize(static_cast<int32_t>(1 + dataRows), kColumns);
    static const char* const kHeaders[kColumns]
        = { QT_TRANSLATE_NOOP("SurveyMode", "Msr x"), QT_TRANSLATE_NOOP("SurveyMode", "Msr y"),
              QT_TRANSLATE_NOOP("SurveyMode", "Msr z"), QT_TRANSLATE_NOOP("SurveyMode", "Ref x"),
              QT_TRANSLATE_NOOP("SurveyMode", "Ref y"), QT_TRANSLATE_NOOP("SurveyMode", "Ref z"),
              QT_TRANSLATE_NOOP("SurveyMode", "Dev x"), QT_TRANSLATE_NOOP("SurveyMode", "Dev y"),
              QT_TRANSLATE_NOOP("SurveyMode", "Dev z"), QT_TRANSLATE_NOOP("SurveyMode", "3D dev") };
    for (int32_t c = 0; c < kColumns; ++c) {
        const QString h = QCoreApplication::translate("SurveyMode", kHeaders[c]);
        table.setText(0, c, reinterpret_cast<const char16_t*>(h.utf16()));
    }
    table.setHeaderRow();
    for (size_t i = 0; i < dataRows; ++i) {
        const auto row = static_cast<int32_t>(i + 1);
        if (i < measured.size())
            setPoint(table, row, 0, measured[i]);
        if (i < reference.size())
            setPoint(table, row, 3, reference[i]);
        if (i < deviations.size()) {
            setPoint(table, row, 6, deviations[i]);
            setLength(table, row, 9, deviations[i].length());
        }
    }
    return table;
}

const char16_t* surveyTargetTableName()
{
    // Left untranslated, unlike the column headings, so a stored table has the same name in every
    // language.
    return u"Target Point Deviations";
}

const char16_t* surveyReferenceTableName()
{
    return u"Reference Point Deviations";
}

MsrOutputTable surveyTargetTable(
    const std::vector<SurveyPoint>& measured, const Ulv::Trf3& r, const std::vector<MsrSurveyTarget>& targets)
{
    std::vector<Point3D> design;
    design.reserve(targets.size());
    for (const MsrSurveyTarget& t : targets)
        design.push_back(t.point);
    return surveyDeviationTable(QString::fromUtf16(surveyTargetTableName()), surveyMapPoints(measured, r), design,
        surveyTargetDeviations(measured, r, targets));
}

MsrOutputTable surveyReferenceTable(const MsrReferenceResult& fit)
{
    return surveyDeviationTable(QString::fromUtf16(surveyReferenceTableName()), fit.measuredPoints, fit.referencePoints,
        surveyReferenceDeviations(fit));
}

bool surveyIsReferenced(const Ulv::Trf3& t)
{
    const Ulv::Trf3 id = Ulv::Trf3::identity();
    // There is no tolerance: a single value off by rounding noise already counts as referenced.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if (!Ulv::exactlyEqual(t.m[i][j], id.m[i][j]))
                return true;
    return false;
}

QString surveyExportName(const QString& project, const QString& name, bool targets)
{
    const QString word = targets ? QCoreApplication::translate("SurveyMode", "target", "as in target points")
                                 : QCoreApplication::translate("SurveyMode", "reference", "as in reference points");
    // Project "A/B" and name "Door" give "A_B_Door_target" with the untranslated word. The joining
    // underscores stay even when both texts are empty: "__target".
    return safeNamePart(project) + QLatin1Char('_') + safeNamePart(name) + QLatin1Char('_') + word;
}

QString surveyExportName(const MsrDataModel& measurement, bool targets)
{
    const auto text = [](const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); };
    return surveyExportName(text(measurement.project()), text(measurement.name()), targets);
}

QString surveyMismatchText(double mm)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::Length, Tqn::Value::fromDecimal(mm), true, Tqn::ValueFormatter::current());
}

} // namespace TqnSD
