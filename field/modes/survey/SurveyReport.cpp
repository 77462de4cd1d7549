/*
 * Stores a survey's outcome in the measurement: a table appended to the output tables and, if
 * there are "Reference" layers, a sketch of them with the targets numbered. surveyReportOthers
 * lists what the survey did not make, and createSurveyReport puts that list to the caller's
 * question before it changes anything. The one answer governs both the tables and the sketches.
 * The table is stored first, so it is there even when the function returns early for want of a
 * reference layer.
 */
#include "modes/survey/SurveyReport.h"

#include <QtCore/QCoreApplication>

#include <memory>
#include <string_view>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrToSketch.h"
#include "modes/survey/SurveyReferenceLayers.h"
#include "sketch/BaseConversions.h"
#include "sketch/SketchList.h"
#include "sketch/Transformation.h"

namespace FieldModes {

namespace {
namespace survey_report {

QString tr(const char* text)
{
    return QCoreApplication::translate("SurveyMode", text);
}

bool hasReferenceLayer(const TqnSD::MsrDataModel& measurement)
{
    const TqnSD::MsrLayerList& layers = measurement.layers();
    for (int32_t i = 0; i < layers.count(); ++i)
        if (isSurveyReferenceLayer(layers[i]))
            return true;
    return false;
}

// The survey's own tables: an earlier report's (and the reference table the
// survey keeps beside it) go without a question.
bool isSurveyTable(const TqnSD::MsrOutputTable* table)
{
    // Tested before the string view is built, which must not be made from a null pointer. A table
    // without a name thus counts as not the survey's.
    if (!table || !table->objectName())
        return false;
    const std::u16string_view name(table->objectName());
    return name == TqnSD::surveyTargetTableName() || name == TqnSD::surveyReferenceTableName();
}

// A null table, a null name and an empty name all give "(no name)", so no entry of the question
// ends in a blank.
QString tableName(const TqnSD::MsrOutputTable* table)
{
    const char16_t* name = table ? table->objectName() : nullptr;
    const QString text = name ? QString::fromUtf16(name) : QString();
    return text.isEmpty() ? tr("(no name)") : text;
}

} // namespace survey_report
} // namespace

QStringList surveyReportOthers(const TqnSD::MsrDataModel& measurement)
{
    using namespace survey_report;
    QStringList others;
    const TqnSD::MsrOutputTableList& tables = measurement.outputTables();
    for (int32_t i = 0; i < tables.count(); ++i)
        if (!isSurveyTable(tables.get(i)))
            others << tr("Table: %1").arg(tableName(tables.get(i)));
    // Sketches are listed on the same condition on which createSurveyReport goes on to the sketch
    // list; without a reference layer they are not at stake.
    if (hasReferenceLayer(measurement))
        for (const Tqn::SketchList::Element& element : measurement.archiveSketches().elements)
            if (element.name != kSurveyReportSketchName)
                others << tr("Sketch: %1")
                              .arg(element.name.empty() ? tr("(no name)") : QString::fromStdString(element.name));
    return others;
}

void createSurveyReport(TqnSD::MsrDataModel& measurement, const std::vector<TqnSD::SurveyPoint>& measured,
    const std::vector<TqnSD::MsrSurveyTarget>& targets, const SurveyReportQuestion& ask)
{
    using namespace survey_report;
    const QStringList others = surveyReportOthers(measurement);
    // Nothing to lose means no question. With others present but an empty ask, the result is false
    // and they are kept; testing ask first also avoids calling an empty std::function, which
    // throws.
    const bool replaceAll = others.isEmpty() || (ask && ask(others));

    const Ulv::Trf3& r = measurement.userTransformation();
    TqnSD::MsrOutputTableList& tables = measurement.outputTables();
    if (replaceAll)
        tables.clear();
    else {
        // The list offers no removal of one table: the kept ones are copied over.
        std::vector<std::unique_ptr<TqnSD::MsrOutputTable>> kept;
        for (int32_t i = 0; i < tables.count(); ++i)
            if (tables.get(i) && !isSurveyTable(tables.get(i)))
                kept.push_back(std::make_unique<TqnSD::MsrOutputTable>(*tables.get(i)));
        tables.clear();
        // The copies go back in their old order, and release gives each one up to the list so that
        // kept does not delete it as well.
        for (auto& table : kept)
            tables.append(table.release());
    }
    tables.append(new TqnSD::MsrOutputTable(TqnSD::surveyTargetTable(measured, r, targets)));
    measurement.markChanged();

    const TqnSD::MsrLayerList& layers = measurement.layers();
    Tqn::LayerSelection selection;
    const TqnSD::MsrLayer* first = nullptr;
    // Every layer adds one entry, marked or not, so that an entry's position in the selection
    // equals the layer's index.
    for (int32_t i = 0; i < layers.count(); ++i) {
        const bool marked = isSurveyReferenceLayer(layers[i]);
        selection.emplace_back(marked);
        if (marked && !first)
            first = &layers[i];
    }
    if (!first)
        return;

    // The first "Reference" layer's plane alone places the numbers of all targets, even when
    // further reference layers lie in other planes.
    Tqn::Transformation3D t = Tqn::toTransformation3D(first->planeTransformation());
    // A user transformation that cannot be inverted leaves the numbers in the
    // plane's own frame rather than at undefined places.
    if (const auto back = Tqn::toTransformation3D(r).tryInverse())
        t = t * *back;
    Tqn::Sketch sketch = Tqn::measurementToSketch(measurement, selection, false, {});
    // The contours keep their plane coordinates (y up), so each number is
    // centred on its target there, where the report shows the target.
    for (size_t k = 0; k < targets.size(); ++k) {
        const Tqn::Point3D p = t.apply(targets[k].point);
        Tqn::SketchText text;
        // The z in the plane's frame is dropped, so a target off the plane is numbered at its
        // projection.
        text.position = { p.x, p.y };
        text.alignment = Qt::AlignCenter;
        // Numbers start at 1: targets[0] gets "1", targets[2] gets "3".
        text.text = std::to_string(k + 1);
        sketch.features.push_back(std::make_shared<Tqn::SketchFeature>(text));
    }

    Tqn::SketchList& list = measurement.archiveSketches();
    // When the others are kept, only sketches with the report's name go, so repeated reports do
    // not pile up.
    if (replaceAll)
        list.elements.clear();
    else
        std::erase_if(list.elements,
            [](const Tqn::SketchList::Element& element) { return element.name == kSurveyReportSketchName; });
    Tqn::SketchList::Element& element
        = list.add(std::make_shared<Tqn::Sketch>(std::move(sketch)), kSurveyReportSketchName);
    element.flags = kSurveyReportSketchFlags;
}

} // namespace FieldModes
