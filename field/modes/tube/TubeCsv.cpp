/*
 * Turns the tube check's tables into CSV bytes and writes such bytes to disk. inspectionCsv copies
 * what a table model holds, while comparisonCsv works from the check data itself and calculates
 * deviations and verdicts anew, so it needs no filled screen table. Both collect the fields of a
 * row in a list, let line() join them and convert the finished text to UTF-8 at the end. Nothing
 * is kept between calls, and writeCsvFile knows nothing of the content it is given.
 */
#include "modes/tube/TubeCsv.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include "base/Numbers.h"
#include "base/files/AtomicFile.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeValues.h"
#include "modes/tube/TubeTableModel.h"

namespace FieldModes {

namespace {

using TqnSD::TubeValueType;

// Joins the fields as they come: a field that may hold a semicolon or a quotation mark has to pass
// through csvQuoted first.
QString line(const QStringList& fields)
{
    return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

bool csvUnset(double v)
{
    return Ulv::exactlyEqual(v, TqnSD::kTubeUnset);
}

// A verdict that is neither pass nor fail becomes a quoted empty field, so that the row keeps its
// number of columns.
QString verdictText(TqnSD::TubeVerdict v, const QString& pass, const QString& fail)
{
    return csvQuoted(v == TqnSD::TubePass ? pass : v == TqnSD::TubeFail ? fail : QString());
}

// A deviation as raw value and its verdict, or an empty field and an empty quoted one.
void deviationPair(QStringList& fields, const TqnSD::MsrTubeCheckData& data, TubeValueType type, int32_t item,
    double measured, double master, const QString& pass, const QString& fail)
{
    // The unset marker is an ordinary double, so it must be caught before the subtraction, which
    // would turn it into a number that looks like a deviation.
    if (csvUnset(measured) || csvUnset(master)) {
        fields << QString() << csvQuoted(QString());
        return;
    }
    // Measured minus master: 100.5 against 100.0 gives 0.5, so a positive deviation means that the
    // measured value is the larger one.
    const double d = measured - master;
    fields << TqnSD::formatTubeValue(d, type, true)
           << verdictText(TqnSD::checkTubeTolerance(d, data.tolerances(int32_t(type)), item), pass, fail);
}

// The plain decimal text of a double in millimetres, 15 significant digits.
QString streamNumber(double v)
{
    // QString::number ignores the locale, so the decimal sign is a full stop. The 'g' format
    // switches to an exponent for very small values: 0.00001 is written as 1e-05.
    return QString::number(v, 'g', 15);
}

} // namespace

// The text a "b" c becomes "a ""b"" c"; an empty text becomes two quotation marks.
QString csvQuoted(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QByteArray inspectionCsv(const TubeTableModel* model, bool lra)
{
    if (model == nullptr)
        return {};
    QString out;
    QStringList header;
    for (int c = 0; c < model->columnCount(); ++c)
        header << csvQuoted(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    out += line(header);
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < model->columnCount(); ++c)
            fields << model->text(r, c, true);
        // Done on the collected fields of a data row, so the header line stays without the prefix.
        if (lra && !fields.isEmpty())
            fields.front().prepend(QLatin1Char('s'));
        out += line(fields);
    }
    return out.toUtf8();
}

QByteArray comparisonCsv(
    const TqnSD::MsrTubeCheckData& data, TubeComparisonTab tab, const QString& pass, const QString& fail)
{
    const TqnSD::MsrTubeModel& measured = data.measured;
    const TqnSD::MsrTubeModel& master = data.master;
    // Sections and points are compared only as far as both tubes have them: with 4 measured and 3
    // master sections n is 3, and the fourth is not listed. The overall tab does not depend on n.
    const int32_t n = std::min(measured.sectionCount(), master.sectionCount());
    QString out;
    switch (tab) {
    case TubeComparisonTab::Overall: {
        out += line({ csvQuoted(QString()), csvQuoted(QStringLiteral("Measured")), csvQuoted(QStringLiteral("Master")),
            csvQuoted(QStringLiteral("Deviation")), csvQuoted(QStringLiteral("Check")) });
        // Both values belong to the tube as a whole, hence item 0.
        for (TubeValueType type : { TubeValueType::TotalLength, TubeValueType::AzDistance }) {
            const double a = TqnSD::tubeValue(measured, type, 0);
            const double b = TqnSD::tubeValue(master, type, 0);
            QStringList fields { csvQuoted(TqnSD::tubeValueName(type)), TqnSD::formatTubeValue(a, type, true),
                TqnSD::formatTubeValue(b, type, true) };
            deviationPair(fields, data, type, 0, a, b, pass, fail);
            out += line(fields);
        }
        break;
    }
    case TubeComparisonTab::TangentPoints:
    case TubeComparisonTab::IntersectionPoints: {
        const bool tangent = tab == TubeComparisonTab::TangentPoints;
        const TubeValueType type = tangent ? TubeValueType::TangentPoint : TubeValueType::IntersectionPoint;
        out += line({ csvQuoted(QStringLiteral("Point")), csvQuoted(QStringLiteral("Deviation x")),
            csvQuoted(QStringLiteral("Deviation y")), csvQuoted(QStringLiteral("Deviation z")),
            csvQuoted(QStringLiteral("3D deviation")), csvQuoted(QStringLiteral("Check")) });
        // Each section gives two consecutive points: i = 4 and i = 5 both belong to section 2, the
        // even one asking for its first end and the odd one for its second.
        for (int32_t i = 0; i < 2 * n; ++i) {
            const Ulv::Vec3 d = data.pointDeviation(
                tangent ? TqnSD::MsrTubeCheckData::kTangentPoints : TqnSD::MsrTubeCheckData::kIntersectionPoints, i / 2,
                i % 2 == 0);
            const double length = Ulv::Vec3(d.x, d.y, d.z).length();
            // The distance is formatted as a length, but judged by the tolerance of the point
            // type, with the running point number as the item.
            out += line({ csvQuoted(TqnSD::tubePointLabel(i)), streamNumber(d.x), streamNumber(d.y), streamNumber(d.z),
                TqnSD::formatTubeValue(length, TubeValueType::Length, true),
                verdictText(TqnSD::checkTubeTolerance(length, data.tolerances(int32_t(type)), i), pass, fail) });
        }
        break;
    }
    case TubeComparisonTab::Bends: {
        QStringList header { csvQuoted(QStringLiteral("Section")) };
        // The order matters: the loops below take entries 0 and 1 as values of the straight and
        // entries 2 to 4 as values of the bend.
        const TubeValueType types[] = { TubeValueType::Length, TubeValueType::IntersectionLength,
            TubeValueType::Rotation, TubeValueType::Angle, TubeValueType::Radius };
        for (int k = 0; k < 5; ++k)
            header << csvQuoted(TqnSD::tubeValueName(types[k])) << csvQuoted(QStringLiteral("Check %1").arg(k + 1));
        out += line(header);
        for (int32_t i = 0; i < n; ++i) {
            QStringList fields { csvQuoted(QString::number(i + 1)) };
            for (int k = 0; k < 2; ++k)
                deviationPair(fields, data, types[k], i, TqnSD::tubeValue(measured, types[k], i),
                    TqnSD::tubeValue(master, types[k], i), pass, fail);
            // Rotation, angle and radius are compared only where both tubes have a bend set in
            // this section; otherwise empty pairs fill the six columns.
            const bool bends = measured.sections[size_t(i)].bendSet && master.sections[size_t(i)].bendSet;
            for (int k = 2; k < 5; ++k) {
                if (bends)
                    deviationPair(fields, data, types[k], i, TqnSD::tubeValue(measured, types[k], i),
                        TqnSD::tubeValue(master, types[k], i), pass, fail);
                else
                    fields << csvQuoted(QString()) << csvQuoted(QString());
            }
            out += line(fields);
        }
        break;
    }
    }
    return out.toUtf8();
}

Tqn::Result<void> writeCsvFile(const QString& path, const QByteArray& content)
{
    Tqn::AtomicFile file(path);
    // The steps are chained, so a failed one skips the rest, and commit is reached only after the
    // whole content has been written.
    if (!file.open() || !file.write(content.constData(), size_t(content.size())) || !file.commit())
        return Tqn::Failure(
            QCoreApplication::translate("TubeCheckFrame", "Cannot write to file '%1'.").arg(path), path);
    return {};
}

} // namespace FieldModes
