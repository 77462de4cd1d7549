// What the stairs screen does before treads and risers are built: the legal limits of the design
// values, bringing the step table in line with edited parameters, and whether a treads model
// built earlier may be kept.

#include "modes/stairs/StairsSolution.h"

#include "library/FieldKeys.h"

#include "base/text/Units.h"

#include "measurement/BinaryPayload.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QSettings>

#include <cmath>
#include <optional>

namespace FieldModes {

namespace {

QString finishText(const char* text)
{
    return QCoreApplication::translate("StairsFrame", text);
}

double limitSetting(const char* key)
{
    bool ok = false;
    const double value = QSettings().value(QLatin1String(key), -1.0).toDouble(&ok);
    // An unreadable limit is no limit rather than a limit of 0.
    return ok && std::isfinite(value) ? value : -1.0;
}

// The text of the first text attribute of that name; nothing when the model has no such one.
std::optional<QString> textAttribute(const TqnSD::MsrDataModel& model, const char16_t* name)
{
    const TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr)
        return std::nullopt;
    const int32_t index = list->definitions().indexOf(name);
    if (index < 0)
        return std::nullopt;
    const int32_t kind = list->definitions()[index].typeId();
    if (kind != TqnSD::MsrAttrDef::String && kind != TqnSD::MsrAttrDef::Remark)
        return std::nullopt;
    const char16_t* text = list->getString(index);
    return QString::fromUtf16(text ? text : u"");
}

// The digest of the treads as they were built: kept in the treads, hidden from the reports.
constexpr char16_t kTreadsDigest[] = u"stairsTreadsDigest";
// How many of the staircase's changes were edits of its values (kept hidden in the stairs file),
// and, in the treads, that count and the staircase's values when they were built: the change
// counter moves on at every change, so that a program that knows only the counter never takes
// treads for the staircase's that are not; these tell treads whose staircase has only had values
// edited and typed back from treads of a staircase that changed.
constexpr char16_t kValueEdits[] = u"stairsValueEdits";
constexpr char16_t kTreadsValueEdits[] = u"stairsTreadsValueEdits";
constexpr char16_t kTreadsValues[] = u"stairsTreadsValues";

// A count as the attributes hold it: a whole number of at least 0; nothing for any other text.
std::optional<int64_t> countText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->toLongLong(&ok);
    return ok && value >= 0 ? std::optional<int64_t>(value) : std::nullopt;
}

void setTextAttribute(TqnSD::MsrDataModel& model, const char16_t* name, const QString& text)
{
    (void)ensureStringAttribute(model, name);
    TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr)
        return;
    const int32_t index = list->definitions().indexOf(name);
    if (index >= 0)
        (void)list->set(index, reinterpret_cast<const char16_t*>(text.utf16()));
}

// The text attribute kept in the file for the program, not shown with the measurement's
// information; made when missing.
void setHiddenTextAttribute(TqnSD::MsrDataModel& model, const char16_t* name, const QString& text)
{
    ensureAttributeList(model);
    TqnSD::MsrAttrList* list = model.attrList();
    if (list->definitions().indexOf(name) < 0) {
        TqnSD::MsrAttrDefList& definitions = list->definitions();
        const bool locked = definitions.isLocked();
        definitions.setLocked(false);
        const bool added = list->appendAttrDef(TqnSD::MsrAttrDefString(name, false, false));
        definitions.setLocked(locked);
        // Never as the shown text attribute that the plain setter would make in its place: the
        // value is then not kept.
        if (!added)
            return;
    }
    setTextAttribute(model, name, text);
}

// Lower-case hex of even length only; anything else does not read.
std::optional<QByteArray> decodeHex(const QString& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool digit = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!digit)
            return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

// "1" or "0"; anything else does not read.
std::optional<bool> flagText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    if (*text == QLatin1String("1"))
        return true;
    if (*text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

bool riserSketchesSetting()
{
    return QSettings().value(QLatin1String(Field::Keys::kStairsGenerateRiserSketches), true).toBool();
}

QByteArray frontProfileSetting()
{
    return QSettings().value(QLatin1String(Field::Keys::kStairsFrontProfile), QByteArray()).toByteArray();
}

// Exact comparison: a not-a-number on either side counts as a change.
bool differs(double a, double b)
{
    return a < b || a > b || std::isnan(a) || std::isnan(b);
}

} // namespace

QString StairsSolution::limitViolations() const
{
    if (!fitIdealSetting())
        return {};
    const double r = m_parameters.value(StairsParameters::Rise);
    const double g = m_parameters.value(StairsParameters::Going);
    struct Check {
        QString label;
        double value;
        const char* minKey;
        const char* maxKey;
        bool length;
    };
    const Check checks[] = {
        { finishText("Rise"), r, Field::Keys::kStairsMinRise, Field::Keys::kStairsMaxRise, true },
        { finishText("Going"), g, Field::Keys::kStairsMinGoing, Field::Keys::kStairsMaxGoing, true },
        { finishText("Slope"), r / g, Field::Keys::kStairsMinPitch, Field::Keys::kStairsMaxPitch, false },
        { finishText("Step length"), 2.0 * r + g, Field::Keys::kStairsMinStride, Field::Keys::kStairsMaxStride, true },
    };
    QString lines;
    for (const Check& check : checks) {
        const double min = limitSetting(check.minKey);
        const double max = limitSetting(check.maxKey);
        auto shown
            = [&](double limit) { return QString::number(check.length ? Tqn::roundToUnit(limit) : limit, 'g', 6); };
        if (min >= 0.0 && check.value < min)
            lines += finishText("%1 is less than the allowed minimum of %2.\n").arg(check.label, shown(min));
        else if (max >= 0.0 && check.value > max)
            lines += finishText("%1 is larger than the allowed maximum of %2.\n").arg(check.label, shown(max));
    }
    return lines;
}

bool StairsSolution::checkParameterLimits()
{
    const QString lines = limitViolations();
    if (lines.isEmpty())
        return true;
    return m_limitsQuestion && m_limitsQuestion(finishText("Illegal dimensions"), lines);
}

QStringList StairsSolution::negativeMargins() const
{
    // As the check page shows them: a margin that shows as 0 puts no stone into the concrete.
    auto negative = [](double mm) { return Tqn::roundToUnit(mm) < 0.0; };
    auto shown = [](double mm) { return QString::number(Tqn::roundToUnit(mm), 'g', 6); };
    QStringList lines;
    const std::size_t n = steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        const StairsStep& step = steps[i];
        const QString number = QString::number(i + 1);
        // The last step gets no tread.
        if (i + 1 < n && negative(step.treadMargin))
            lines << finishText("Step %1: tread glue margin %2").arg(number, shown(step.treadMargin));
        if (negative(step.riserMargin))
            lines << finishText("Step %1: riser glue margin %2").arg(number, shown(step.riserMargin));
    }
    return lines;
}

std::optional<double> StairsSolution::measuredGoing() const
{
    if (!fitIdealSetting() || !m_figures.fitIdeal || !m_fittingLine || !std::isfinite(m_figures.firstResult)
        || !(m_figures.firstResult > 0.0))
        return std::nullopt;
    // The going as the model page shows it, so that what is taken is what the user read.
    const double going = Tqn::unitsToMm(Tqn::roundToUnit(m_figures.firstResult));
    if (std::abs(going - m_parameters.value(StairsParameters::Going)) <= 0.001)
        return std::nullopt;
    return going;
}

bool StairsSolution::checkMargins()
{
    auto shown = [](double mm) { return QString::number(Tqn::roundToUnit(mm), 'g', 6); };
    for (;;) {
        const QStringList lines = negativeMargins();
        if (lines.isEmpty())
            return true;
        if (!m_marginQuestion)
            return false;
        // A new going builds new treads: one edited since it was built is not given up that way.
        const std::optional<double> going
            = m_treadsModel && treadsEdited(*m_treadsModel) ? std::nullopt : measuredGoing();
        QString text = finishText("The stone lies inside the concrete where a glue margin is negative:\n%1")
                           .arg(lines.join(QLatin1Char('\n')));
        if (going)
            text += QStringLiteral("\n\n")
                + finishText("The going is %1, the going measured along the fitting line %2.")
                      .arg(shown(m_parameters.value(StairsParameters::Going)), shown(*going));
        const MarginAnswer answer = m_marginQuestion(finishText("Stone inside the concrete"), text, going.has_value());
        if (answer == MarginAnswer::Proceed)
            return true;
        if (answer != MarginAnswer::UseMeasuredGoing || !going)
            return false;
        // As a going typed on the check page: every step takes it, and the margins follow.
        m_parameters[StairsParameters::Going].setValue(*going);
        storeStepAttributes();
        if (!checkParameterLimits())
            return false;
    }
}

void StairsSolution::storeStepAttributes()
{
    auto changed = [&](int index) {
        for (std::size_t k = 0; k < kAppliedParameters.size(); ++k)
            if (kAppliedParameters[k] == index)
                return differs(m_parameters.value(index), m_applied[k]);
        return false;
    };
    auto overrideAll = [&](int index, double StairsStep::*field, std::vector<double>& list) {
        const double value = m_parameters.value(index);
        for (StairsStep& step : steps)
            step.*field = value;
        for (double& entry : list)
            entry = value;
    };

    bool riserSide = false;
    bool treadSide = false;
    if (changed(StairsParameters::Going)) {
        overrideAll(StairsParameters::Going, &StairsStep::going, m_parameters.stepGoing);
        riserSide = true;
    }
    if (changed(StairsParameters::RiserThickness)) {
        overrideAll(StairsParameters::RiserThickness, &StairsStep::riserThickness, m_parameters.stepRiserThickness);
        riserSide = true;
    }
    if (!riserSide)
        riserSide = changed(StairsParameters::NosingExtent) || changed(StairsParameters::RiserMinMargin)
            || changed(StairsParameters::RiserMaxMargin);
    if (changed(StairsParameters::Rise)) {
        overrideAll(StairsParameters::Rise, &StairsStep::rise, m_parameters.stepRise);
        treadSide = true;
    }
    if (changed(StairsParameters::TreadThickness)) {
        overrideAll(StairsParameters::TreadThickness, &StairsStep::treadThickness, m_parameters.stepTreadThickness);
        treadSide = true;
    }
    if (!treadSide)
        treadSide = changed(StairsParameters::BottomFloorOffset) || changed(StairsParameters::TreadMinMargin)
            || changed(StairsParameters::TreadMaxMargin);

    bool shapes = riserSide || treadSide;
    for (int index : { StairsParameters::CornerMargin, StairsParameters::TreadInclinationHeight,
             StairsParameters::TreadInclinationAngle, StairsParameters::RiserSideAOffset,
             StairsParameters::RiserSideBOffset, StairsParameters::TreadSideAOffset, StairsParameters::TreadSideBOffset,
             StairsParameters::RiserPosition })
        shapes = shapes || changed(index);
    // Treads edited since they were built are not given up on the way: the build asks first.
    if (shapes)
        treadsNoLongerMatch();

    // Edits made since the last computation may still wait for the event loop: the shapes built
    // next take their margins from this call, so a waiting computation runs now, once.
    const bool treadPending = m_treadTimer->isActive();
    const bool riserPending = m_riserTimer->isActive();
    m_treadTimer->stop();
    m_riserTimer->stop();
    if (treadSide || forceMarginUpdate || treadPending)
        updateTreadMargins();
    if (riserSide || forceMarginUpdate || riserPending)
        updateRiserMargins();
    forceMarginUpdate = false;

    if (m_parameters[StairsParameters::Rise].measurement() != nullptr)
        m_parameters.storeStepLists();
    for (std::size_t k = 0; k < kAppliedParameters.size(); ++k)
        m_applied[k] = m_parameters.value(kAppliedParameters[k]);
}

void StairsSolution::recordApplied(int parameter)
{
    for (std::size_t k = 0; k < kAppliedParameters.size(); ++k)
        if (kAppliedParameters[k] == parameter)
            m_applied[k] = m_parameters.value(parameter);
}

void StairsSolution::setTreadsModel(std::unique_ptr<TqnSD::MsrDataModel> treads, bool outdated)
{
    m_treadsModel = std::move(treads);
    m_treadsOutdated = outdated;
}

QString StairsSolution::valuesKey() const
{
    // The values as the stairs file keeps its step lists (6 significant digits), so that the
    // staircase read again the next day gives the key it had when its treads were built.
    QString text;
    const auto add = [&text](double value) { text += formatAttributeNumber(value, 6) + QLatin1Char(' '); };
    for (int i = 0; i < StairsParameters::Count; ++i)
        add(m_parameters.value(i));
    for (const std::vector<double>* list : { &m_parameters.stepRise, &m_parameters.stepTreadThickness,
             &m_parameters.stepGoing, &m_parameters.stepRiserThickness }) {
        text += QLatin1Char('|');
        for (double value : *list)
            add(value);
    }
    text += QLatin1Char('|');
    for (const StairsStep& step : steps) {
        for (double value : { step.rise, step.treadThickness, step.going, step.riserThickness })
            add(value);
    }
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool StairsSolution::onlyValuesTypedBack(const TqnSD::MsrDataModel& treads) const
{
    const std::optional<int64_t> builtEdits = countText(textAttribute(treads, kTreadsValueEdits));
    const std::optional<QString> builtValues = textAttribute(treads, kTreadsValues);
    if (!builtEdits || !builtValues || m_measurement == nullptr)
        return false;
    // Every change the counter counted since the build was an edit of a value. A staircase
    // without the counter (treads stamped without it) counts no change at all.
    int64_t builtCount = 0;
    int64_t ownCount = 0;
    const bool counted = readStairsModCount(treads, builtCount);
    if (counted != readStairsModCount(*m_measurement, ownCount))
        return false;
    const int64_t ownEdits = countText(textAttribute(*m_measurement, kValueEdits)).value_or(0);
    if (counted && (ownCount < builtCount || ownCount - builtCount != ownEdits - *builtEdits))
        return false;
    return *builtValues == valuesKey();
}

bool StairsSolution::treadsModelMatches(const TqnSD::MsrDataModel& treads) const
{
    if (m_measurement == nullptr || m_measurement->attrList() == nullptr || treads.attrList() == nullptr)
        return false;
    const std::optional<QString> count = textAttribute(treads, u"stairsModCount");
    // A measurement without the counter is stamped with an empty text.
    const QString ownCount = textAttribute(*m_measurement, u"stairsModCount").value_or(QString());
    // The counter moved on only by edits of values that are back as they were: still the same.
    if (!count || (*count != ownCount && !onlyValuesTypedBack(treads)))
        return false;
    const std::optional<QString> profileText = textAttribute(treads, u"treadFrontProfileId");
    if (!profileText)
        return false;
    const std::optional<QByteArray> profile = decodeHex(*profileText);
    if (!profile || *profile != frontProfileSetting())
        return false;
    const std::optional<bool> fitted = flagText(textAttribute(treads, u"stairsIsFitted"));
    const std::optional<bool> risers = flagText(textAttribute(treads, u"stairsHasRisers"));
    return fitted && risers && *fitted == fitIdealSetting() && *risers == riserSketchesSetting();
}

void StairsSolution::stampTreadsModel(TqnSD::MsrDataModel& treads) const
{
    ensureAttributeList(treads);
    std::optional<QString> count;
    if (m_measurement != nullptr)
        count = textAttribute(*m_measurement, u"stairsModCount");
    setTextAttribute(treads, u"stairsModCount", count.value_or(QString()));
    setTextAttribute(treads, u"treadFrontProfileId", QString::fromLatin1(frontProfileSetting().toHex()));
    setTextAttribute(treads, u"stairsIsFitted", fitIdealSetting() ? QStringLiteral("1") : QStringLiteral("0"));
    setTextAttribute(treads, u"stairsHasRisers", riserSketchesSetting() ? QStringLiteral("1") : QStringLiteral("0"));
    const std::optional<int64_t> edits
        = m_measurement != nullptr ? countText(textAttribute(*m_measurement, kValueEdits)) : std::nullopt;
    setHiddenTextAttribute(treads, kTreadsValueEdits, QString::number(edits.value_or(0)));
    setHiddenTextAttribute(treads, kTreadsValues, valuesKey());
    // Last: the digest covers everything above.
    setHiddenTextAttribute(treads, kTreadsDigest, QString());
    setHiddenTextAttribute(treads, kTreadsDigest, treadsDigest(treads));
}

QString StairsSolution::treadsDigest(const TqnSD::MsrDataModel& treads)
{
    // The treads as they stand, without what a save or a transfer changes by itself: the time,
    // the picture of the drawing, the transfer mark, the projection brought up to date, and the
    // digest itself.
    TqnSD::MsrDataModel copy(treads);
    copy.setDateModified(0);
    copy.preview() = TqnSD::BinaryPayload();
    copy.setTransferred(false);
    (void)copy.updateProjection();
    if (textAttribute(copy, kTreadsDigest))
        setTextAttribute(copy, kTreadsDigest, QString());
    const Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(copy);
    if (!bytes)
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex());
}

bool StairsSolution::treadsEdited(const TqnSD::MsrDataModel& treads)
{
    if (treads.isModified())
        return true;
    // Treads whose digest is gone, or from before there was one, may hold edits that nothing
    // tells apart from the build: they count as edited, so that they are never lost unasked.
    const std::optional<QString> built = textAttribute(treads, kTreadsDigest);
    if (!built || built->isEmpty())
        return true;
    return *built != treadsDigest(treads);
}

void StairsSolution::treadsNoLongerMatch()
{
    // The staircase has changed the shapes of its stone: treads built before, also those kept in
    // their file, no longer belong to it (the counter they were built at is behind), until its
    // values are typed back.
    if (m_measurement != nullptr) {
        int64_t count = 0;
        if (readStairsModCount(*m_measurement, count)) {
            incrementStairsModCount(*m_measurement);
            const int64_t edits = countText(textAttribute(*m_measurement, kValueEdits)).value_or(0);
            setHiddenTextAttribute(*m_measurement, kValueEdits, QString::number(edits + 1));
        }
    }
    if (!m_treadsModel)
        return;
    // Edited treads are kept until the user agrees to build them again; others simply go.
    if (treadsEdited(*m_treadsModel))
        m_treadsOutdated = true;
    else
        setTreadsModel(nullptr);
}

std::unique_ptr<TqnSD::MsrDataModel> StairsSolution::takeTreadsModel()
{
    m_treadsOutdated = false;
    return std::move(m_treadsModel);
}

StairsOutcome StairsSolution::storeTreadsModel()
{
    if (m_measurement == nullptr || !m_treadsModel)
        return StairsOutcome::failure(finishText("Cannot save treads"), finishText("There are no treads to save."));
    const QString path = treadsModelPath(*m_measurement);
    if (path.isEmpty())
        return StairsOutcome::failure(finishText("Cannot save treads"),
            finishText("The measurement has no project folder to keep its treads in."));
    const Tqn::Result<void> stored = TqnSD::storeMsrDataModelFile(*m_treadsModel, path);
    if (!stored.ok())
        return StairsOutcome::failure(finishText("Cannot save treads"), stored.message());
    return {};
}

} // namespace FieldModes
