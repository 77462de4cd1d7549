/*
 * Turns a measured staircase into a list of steps with heights, rises, goings and margins, or into
 * a failure message where the measurement does not allow it. fitStairs clears the former state and
 * runs takeUp, which sorts the layers into steps, joins and checks the fronts, reads the tops,
 * places the fronts on the fitting line and then works out figures and margins. The steps keep
 * plain pointers into the measurement's layers, so they are usable only while that model lives.
 * The two margin updates work on these same steps and can run again later through the timers,
 * without a new take-up. StairsFittingLine turns a station, a length along the line counted from
 * the bottom step upwards, into a plan point.
 */
#include "modes/stairs/StairsSolution.h"

#include "modes/stairs/StairsContourOps.h"
#include "modes/stairs/StairsLayers.h"

#include "core/ProcessState.h"
#include "library/FieldKeys.h"
#include "projects/ProjectFolders.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace FieldModes {

// Giving up the fitting line: the message (none after the user's own choice) travels to
// fitStairs, the only place that catches it.
class StairsSolution::Abandoned : public std::exception {
public:
    Abandoned(QString title, QString text)
        : m_outcome(StairsOutcome::failure(std::move(title), std::move(text)))
    {
    }
    const char* what() const noexcept override { return "fitting line abandoned"; }
    const StairsOutcome& outcome() const { return m_outcome; }

private:
    StairsOutcome m_outcome;
};

namespace {

// Looks the text up in the "StairsFrame" translation context rather than in one named after this
// class, so the messages here need their entries under that context.
QString frameText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("StairsFrame", text, disambiguation);
}

// In radians, as it is compared with an atan2 result: 5 degrees. A bend of exactly this size still
// passes as smooth.
constexpr double kJaggedAngle = 0.0872664626;
// The largest plan distance between the end of one element and the start of the next at which a
// front still counts as connected.
constexpr double kFrontGap = 2e-4;

// An exact comparison fits here because kNotSet is a marker, not a measured value: a height near
// it is still a height.
bool isUnmeasured(double height)
{
    return Ulv::exactlyEqual(height, kNotSet);
}

// The first polyline of the layer that has a contour with an element.
bool hasDrawnContour(const TqnSD::MsrLayer& layer)
{
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly != nullptr && poly->contour() != nullptr && !poly->contour()->isEmpty())
            return true;
    }
    return false;
}

// Heights are left out: two ends that lie above each other count as touching.
double planGap(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether the joined front is one open chain whose ends lie at least 1 mm apart.
bool isValidFront(Ulv::Contour& front)
{
    // Without an element there is no first and last one, and the end tests below dereference both.
    if (front.isEmpty())
        return false;
    const Ulv::Elem* previous = nullptr;
    const Ulv::Elem* first = nullptr;
    for (auto it = front.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            return false;
        if (first == nullptr)
            first = e;
        if (previous != nullptr && planGap(previous->getEndPnt(), e->getStartPnt()) > kFrontGap)
            return false;
        previous = e;
    }
    // A contour flagged as closed fails on either path: its ends lie too far apart here, or they
    // meet and then miss the 1 mm that the last test asks for.
    if (front.isClosed() && planGap(previous->getEndPnt(), first->getStartPnt()) > kFrontGap)
        return false;
    return planGap(first->getStartPnt(), previous->getEndPnt()) >= 1.0;
}

// The front's polylines joined in order, as the take-up joins them.
std::unique_ptr<Ulv::Contour> joinedFront(TqnSD::MsrLayer& front)
{
    auto joined = std::make_unique<Ulv::Contour>();
    for (int32_t p = 0; p < front.count(); ++p) {
        TqnSD::MsrPoly* poly = front.polyAt(p);
        if (poly == nullptr || poly->contour() == nullptr)
            continue;
        for (auto it = poly->contour()->begin(); !it.atEnd(); it.next())
            if (const Ulv::Elem* e = it->get())
                joined->appendElement(*e);
    }
    // Runs once, after the elements of all polylines are in, so that it can order across polyline
    // borders and not just within one.
    joined->reorder();
    return joined;
}

// Whether the entry holds something measured of its step: a front that is one, or a point of
// its top.
bool holdsAStep(const StairsStep& step)
{
    // One measured point of the top is enough, even if the front is missing; takeUp then reports
    // the missing front instead of silently dropping the step.
    if (step.topLayer != nullptr && layerHasPoints(*step.topLayer))
        return true;
    if (step.frontLayer == nullptr)
        return false;
    std::unique_ptr<Ulv::Contour> front = joinedFront(*step.frontLayer);
    return isValidFront(*front);
}

double planDistance(const Ulv::Vec2& a, const Ulv::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The list value for step i, or the parameter.
double listValue(const std::vector<double>& list, std::size_t i, double fallback)
{
    return i < list.size() ? list[i] : fallback;
}

// Only grows the list: values already given stay, and a list longer than the staircase is not cut.
// With 2 entries and size 4, two copies of the value are appended.
void extendList(std::vector<double>& list, std::size_t size, double value)
{
    if (list.size() < size)
        list.resize(size, value);
}

// The shift of the margins [low, high] towards [min, max], with 0.05 to spare; none when they lie
// inside already or when the shift would move them the wrong way.
std::optional<double> marginShift(double low, double high, double min, double max)
{
    double step = 0.0;
    bool counts = false;
    // With limits 10 to 30 and margins 5 to 12, the shift is min(18, 5.05) = 5.05. With margins 5
    // to 28 it is min(2, 5.05) = 2, since the highest margin may not pass 30. Margins 5 to 33
    // would need a shift of -3, away from the low limit, and give none.
    if (low < min) {
        step = std::min(max - high, min - low + 0.05);
        counts = step > 0.0;
    }
    else if (high > max) {
        // The mirror case: margins 25 to 33 within 10 to 30 give max(-15, -3.05) = -3.05.
        step = std::max(min - low, max - high - 0.05);
        counts = step < 0.0;
    }
    else {
        // Also the way out when no step contributed a margin: the callers start with low at 1e308
        // and high at -1e308, which meets neither condition above, so their loops end.
        return std::nullopt;
    }
    // A step of exactly 0, as when one margin is too low and another sits right on the upper
    // limit, is returned as a shift of 0 and not as none.
    if (!counts && !Ulv::exactlyEqual(step, 0.0))
        return std::nullopt;
    return step;
}

} // namespace

StairsSolution::StairsSolution(QObject* parent)
    : QObject(parent)
    , m_treadTimer(new QTimer(this))
    , m_riserTimer(new QTimer(this))
{
    // Single shot with interval 0 means the update runs once control is back in the event loop.
    // Several changes made in one go restart the same timer and so cost one recomputation, which
    // sees all of them.
    for (QTimer* timer : { m_treadTimer, m_riserTimer }) {
        timer->setSingleShot(true);
        timer->setInterval(0);
    }
    connect(m_treadTimer, &QTimer::timeout, this, &StairsSolution::updateTreadMargins);
    connect(m_riserTimer, &QTimer::timeout, this, &StairsSolution::updateRiserMargins);
}

void StairsSolution::scheduleTreadMargins()
{
    m_treadTimer->start();
}

void StairsSolution::scheduleRiserMargins()
{
    m_riserTimer->start();
}

StairsSolution::~StairsSolution() = default;

// Read from the settings at each call and true when nothing is stored. The margin updates ask
// again, so a changed setting shows there before the next fit, while takeUp asks once and keeps
// the answer for its whole run.
bool StairsSolution::fitIdealSetting()
{
    return QSettings().value(QLatin1String(Field::Keys::kStairsFitIdeal), true).toBool();
}

// The bound parameters and the values in m_applied are left as they are. The steps have to go
// together with m_measurement because they point into its layers.
void StairsSolution::reset()
{
    m_measurement = nullptr;
    m_fittingLine.reset();
    setTreadsModel(nullptr);
    steps.clear();
    m_figures = {};
}

// Gives the path of the treads model that belongs to a measurement, or an empty string. The path
// may name a file that does not exist yet: for a measurement "A" found only as A.tqn8, the answer
// is A_treads.tqn8 in the same folder. The caller therefore checks for existence before loading.
QString StairsSolution::treadsModelPath(const TqnSD::MsrDataModel& model)
{
    const QString project = QString::fromUtf16(model.project() ? model.project() : u"");
    const QString name = QString::fromUtf16(model.name() ? model.name() : u"");
    // Project and name each become one component of a path. An empty part, a dot name, a separator
    // or a control character would make the joined path point elsewhere or name no file, so such a
    // part yields no path at all. A null project or name arrives here as an empty string.
    auto plain = [](const QString& part) {
        return !part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")
            && !part.contains(QLatin1Char('/')) && !part.contains(QLatin1Char('\\'))
            && std::none_of(
                part.cbegin(), part.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    };
    if (!FieldCore::hasDeviceFolders() || !plain(project) || !plain(name))
        return {};
    // A project is its folder under "new" and the one under "inTransfer". The treads lie where
    // they were kept before (a treads model edited and saved goes to "new", as every save does),
    // else beside the stairs measurement's own file, which "new" holds once it was saved again.
    const QString treads = name + QStringLiteral("_treads.tqn8");
    const QList<QDir> folders = FieldProjects::projectFolders(project);
    for (const QDir& folder : folders) {
        const QFileInfo file(folder.absoluteFilePath(treads));
        if (file.isFile() && !file.isSymLink())
            return file.absoluteFilePath();
    }
    for (const QDir& folder : folders) {
        const QFileInfo file(folder.absoluteFilePath(name + QStringLiteral(".tqn8")));
        if (file.isFile() && !file.isSymLink())
            return folder.absoluteFilePath(treads);
    }
    return {};
}

StairsOutcome StairsSolution::fitStairs(TqnSD::MsrDataModel* model)
{
    reset();
    if (model == nullptr) {
        m_parameters.bind(nullptr);
        return StairsOutcome::failure({}, {});
    }
    try {
        return takeUp(*model);
    }
    catch (const Abandoned& abandoned) {
        // This handler has to stand before the general one: Abandoned is a std::exception too, and
        // the other would replace its title and text with the message for an invalid measurement.
        // m_measurement needs no clearing here, as takeUp sets it only after the fitting line has
        // been accepted.
        m_fittingLine.reset();
        return abandoned.outcome();
    }
    catch (const std::exception& e) {
        // The contour kernel gives up on geometry it cannot handle; the fit fails with a word
        // instead of taking the program down.
        m_fittingLine.reset();
        // takeUp may already have set this when a margin update throws, so it is taken back.
        m_measurement = nullptr;
        return StairsOutcome::failure(frameText("Invalid measurement"),
            frameText("The staircase cannot be computed from this measurement (%1).").arg(QString::fromUtf8(e.what())));
    }
}

// The order matters: layers are sorted into steps first, then unfinished steps are cut from the
// end, then the checks run, and only then are fronts replaced and layers rebuilt. The checks
// inside the step loop can still refuse after earlier fronts have been joined.
StairsOutcome StairsSolution::takeUp(TqnSD::MsrDataModel& model)
{
    // What the take-up rebuilds (the joined fronts, the emptied riser and tread layers) follows
    // from what the staircase holds and is rebuilt alike from its file: it is no change of its
    // own. A value the staircase is given here is one, and so is a change made before.
    const bool unchanged = !model.isModified();
    const bool given = m_parameters.bind(&model);
    // However the take-up ends (a refusal after some fronts were joined, a throw of the kernel).
    struct KeepUnchanged {
        TqnSD::MsrDataModel& model;
        bool keep;
        ~KeepUnchanged()
        {
            if (keep)
                model.clearModified();
        }
    } keepUnchanged { model, unchanged && !given };
    const bool fitIdeal = fitIdealSetting();
    const QString invalid = frameText("Invalid measurement");
    const QString identify = frameText("\nPress 'Identify' to fix.");

    // Layers name their elements; a step number beyond the measurement's layer count cannot
    // belong to a staircase measured in it and makes no entry.
    bool sideA = false;
    bool sideB = false;
    TqnSD::MsrLayer* walkline = nullptr;
    const int64_t layerCount = model.layers().count();
    for (int32_t l = 0; l < model.layers().count(); ++l) {
        TqnSD::MsrLayer& layer = model.layers()[l];
        // Passes over the riser and tread layers an earlier fit left without a contour;
        // prepareStepLayers finds those again by name.
        if (!hasDrawnContour(layer))
            continue;
        const StairsLayerId id = identifyLayer(layer);
        if (!id.isElement())
            continue;
        switch (id.kind) {
        case StairsLayerKind::StepFront:
        case StairsLayerKind::StepTop:
        case StairsLayerKind::Riser:
        case StairsLayerKind::Tread: {
            if (id.index >= layerCount)
                break;
            const auto index = static_cast<std::size_t>(id.index);
            // Layers come in any order, so the list grows up to the index at hand: a layer of
            // index 4 met first makes entries 0 to 4. An entry in between that never gets a front
            // is caught by the front check further down.
            while (steps.size() < index + 1) {
                StairsStep step;
                step.rise = m_parameters.value(StairsParameters::Rise);
                step.treadThickness = m_parameters.value(StairsParameters::TreadThickness);
                step.going = m_parameters.value(StairsParameters::Going);
                step.riserThickness = m_parameters.value(StairsParameters::RiserThickness);
                steps.push_back(step);
            }
            StairsStep& step = steps[index];
            // If two layers carry the same kind and index, the later one takes the place of the
            // earlier.
            if (id.kind == StairsLayerKind::StepFront)
                step.frontLayer = &layer;
            else if (id.kind == StairsLayerKind::StepTop)
                step.topLayer = &layer;
            else if (id.kind == StairsLayerKind::Riser)
                step.riserLayer = &layer;
            else
                step.treadLayer = &layer;
            break;
        }
        case StairsLayerKind::Side:
            if (id.index == kSideA)
                sideA = true;
            else if (id.index == kSideB)
                sideB = true;
            else if (id.index == kWalkline)
                walkline = &layer;
            break;
        default:
            break;
        }
    }

    // The step the measuring page opened next, with nothing of its top and no front yet (none, or
    // a point of it), was never measured: the staircase ends below it.
    while (!steps.empty() && !holdsAStep(steps.back()))
        steps.pop_back();

    const std::size_t n = steps.size();
    // A step's own value wins over the common parameter the entry was created with; steps beyond
    // the end of a list keep the parameter.
    for (std::size_t i = 0; i < n; ++i) {
        steps[i].rise = listValue(m_parameters.stepRise, i, steps[i].rise);
        steps[i].treadThickness = listValue(m_parameters.stepTreadThickness, i, steps[i].treadThickness);
        steps[i].going = listValue(m_parameters.stepGoing, i, steps[i].going);
        steps[i].riserThickness = listValue(m_parameters.stepRiserThickness, i, steps[i].riserThickness);
    }
    extendList(m_parameters.stepRise, n, m_parameters.value(StairsParameters::Rise));
    extendList(m_parameters.stepTreadThickness, n, m_parameters.value(StairsParameters::TreadThickness));
    extendList(m_parameters.stepGoing, n, m_parameters.value(StairsParameters::Going));
    extendList(m_parameters.stepRiserThickness, n, m_parameters.value(StairsParameters::RiserThickness));

    // At least two steps are needed to have a distance between fronts. n was read before reset()
    // empties the steps, so the message can still tell one step from none.
    if (n < 2) {
        reset();
        return StairsOutcome::failure(invalid,
            (n == 1 ? frameText("The measurement has only one step.") : frameText("The measurement has no steps."))
                + identify);
    }
    const QString missing = frameText("Missing measurement for %1.\nPress 'Identify' to fix.");
    // One side is named at a time: with both missing, the message speaks of side A.
    if (!sideA || !sideB) {
        reset();
        return StairsOutcome::failure(invalid, missing.arg(!sideA ? frameText("side A") : frameText("side B")));
    }
    // Only fitting to the line needs a walkline; with the setting off, the staircase is taken up
    // without one.
    if (fitIdeal && walkline == nullptr) {
        reset();
        return StairsOutcome::failure(frameText("Fitting line missing"),
            frameText("No fitting line is defined.\nPress 'Fitting line' or change settings to fix."));
    }

    for (std::size_t i = 0; i < n; ++i) {
        StairsStep& step = steps[i];
        const QString number = QString::number(i + 1);
        if (step.frontLayer == nullptr || step.frontLayer->count() == 0) {
            reset();
            return StairsOutcome::failure(
                invalid, frameText("Missing measurement for front of step %1.\nPress 'Identify' to fix.").arg(number));
        }
        std::unique_ptr<Ulv::Contour> front = joinedFront(*step.frontLayer);
        if (!isValidFront(*front)) {
            reset();
            return StairsOutcome::failure(invalid, frameText("The front of step %1 has an invalid shape.").arg(number));
        }
        TqnSD::MsrPoly* first = step.frontLayer->polyAt(0);
        if (first == nullptr) {
            reset();
            return StairsOutcome::failure(
                invalid, frameText("Missing measurement for front of step %1.\nPress 'Identify' to fix.").arg(number));
        }
        // Hands the joined contour to the first polyline, which has to own it after release().
        // From here polyAt(0) stands for the whole front, and the fitting line check and the riser
        // margins read just that one. The other polylines are emptied so that no element is there
        // twice, and only now, since the joined contour was built from them.
        first->setContour(front.release(), false);
        for (int32_t p = 1; p < step.frontLayer->count(); ++p)
            if (TqnSD::MsrPoly* other = step.frontLayer->polyAt(p))
                other->setContour(nullptr, false);

        // The height is the z of the mean top point once moved by the layer's plane
        // transformation. A step without top points is not given a height here, and
        // interpolatedHeight fills in for it.
        if (step.topLayer != nullptr && layerHasPoints(*step.topLayer)) {
            const Ulv::Vec3 mean = step.topLayer->planeTransformation() * layerMeanPoint(*step.topLayer);
            // A plane a file cannot invert gives no height rather than a non-number.
            if (std::isfinite(mean.z))
                step.height = mean.z;
        }
        // The last top carries the rest: computeFigures takes it directly as the total height, and
        // interpolation for steps without a top needs a measured one above them.
        if (i + 1 == n && isUnmeasured(step.height)) {
            reset();
            return StairsOutcome::failure(
                invalid, frameText("Missing measurement for top of last step.\nPress 'Identify' to fix."));
        }
        prepareStepLayers(model, step, static_cast<int64_t>(i));
    }

    m_fittingLine.reset();
    if (fitIdeal) {
        std::vector<Ulv::Contour*> fronts;
        for (StairsStep& step : steps)
            fronts.push_back(step.frontLayer->polyAt(0)->contour());
        m_fittingLine = checkFittingLine(*walkline, fronts);
    }

    // Records the parameter values this fit was computed with.
    for (std::size_t k = 0; k < kAppliedParameters.size(); ++k)
        m_applied[k] = m_parameters.value(kAppliedParameters[k]);

    computeFigures(fitIdeal);
    // Set this late so that a refusal or a throw further up leaves it null.
    m_measurement = &model;
    const QString path = treadsModelPath(model);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
        // A treads model is optional: if it cannot be loaded, the fit still succeeds and goes on
        // without it.
        if (loaded.ok())
            m_treadsModel = std::move(loaded.value());
    }
    updateRiserMargins();
    updateTreadMargins();
    forceMarginUpdate = false;
    return {};
}

// Readies the layers the step's results are drawn into, one polyline for the riser and four for
// the tread. Old content is cleared first, so repeated fits do not pile up polylines.
void StairsSolution::prepareStepLayers(TqnSD::MsrDataModel& model, StairsStep& step, int64_t index)
{
    const int16_t penIndex = model.penIndex();
    // A pen index outside the model's pens gives polylines without a pen instead of reading past
    // the list.
    const TqnSD::MsrPen* pen = penIndex >= 0 && penIndex < model.pens().count() ? &model.pens()[penIndex] : nullptr;
    auto addPolys = [&](TqnSD::MsrLayer& layer, int count) {
        for (int k = 0; k < count; ++k)
            layer.addPoly(pen, model.offsetDirection(), model.interpolationTolerance(), model.interpolateTangent(),
                model.maxArcRadius(), model.offsetLimitAngle(), false, false);
    };
    // Tries three sources in turn: the layer already identified, one with the step's name, and a
    // new one. The text pointer belongs to the local string, which lives until both calls are
    // done.
    auto layerFor = [&](TqnSD::MsrLayer* current, StairsLayerKind kind) {
        if (current != nullptr)
            return current;
        // A layer left empty by an earlier fit is taken again rather than doubled.
        const QString name = stepName(kind, index);
        const auto* text = reinterpret_cast<const char16_t*>(name.utf16());
        TqnSD::MsrLayer* existing = model.findLayer(text);
        return existing != nullptr ? existing : model.layers().addLayer(text);
    };
    step.riserLayer = layerFor(step.riserLayer, StairsLayerKind::Riser);
    if (step.riserLayer != nullptr) {
        step.riserLayer->clear();
        step.riserLayer->setColor(kRiserLayerColor);
        addPolys(*step.riserLayer, 1);
    }
    step.treadLayer = layerFor(step.treadLayer, StairsLayerKind::Tread);
    if (step.treadLayer != nullptr) {
        step.treadLayer->clear();
        step.treadLayer->setColor(index % 2 == 0 ? kTreadEvenLayerColor : kTreadOddLayerColor);
        addPolys(*step.treadLayer, 4);
    }
}

// Builds the fitting line and places each front on it. It throws Abandoned when the user declines
// a jagged line or when a front does not meet the line, so a returned line has one station for
// each front.
std::unique_ptr<StairsFittingLine> StairsSolution::checkFittingLine(
    const TqnSD::MsrLayer& walkline, const std::vector<Ulv::Contour*>& fronts)
{
    auto line = std::make_unique<StairsFittingLine>();
    std::unique_ptr<Ulv::Contour> joined = makeContinuousContour(walkline);
    line->contour = *joined;

    const Ulv::Elem* previous = nullptr;
    for (auto it = line->contour.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            continue;
        if (previous != nullptr) {
            const Ulv::Vec2 a = previous->getEndDir();
            const Ulv::Vec2 b = e->getStartDir();
            const double cross = a.x * b.y - a.y * b.x;
            const double dot = a.x * b.x + a.y * b.y;
            const double tiny = std::numeric_limits<double>::min();
            // The signed turn between the end of one element and the start of the next. Directions
            // (1, 0) and (0.98, 0.2) give cross 0.2 and dot 0.98, about 0.2 radians, which is
            // jagged. Where a direction has no length both products vanish, and that counts as no
            // bend.
            const double angle = std::abs(cross) < tiny && std::abs(dot) < tiny ? 0.0 : std::atan2(cross, dot);
            if (std::abs(angle) > kJaggedAngle) {
                // Without a question handler the line is accepted as it is. The loop stops after
                // the first bend, so the user is asked once however many there are.
                const bool goOn = !m_question
                    || m_question(frameText("Jagged fitting line", "Not smooth fitting line"),
                        frameText("The fitting line is not smooth (contains angles).\nFitting the stairs may give bad "
                                  "results."));
                if (!goOn)
                    throw Abandoned({}, {});
                break;
            }
        }
        previous = e;
    }

    // The index holds pointers to elements of line->contour, so the contour must be in its final
    // place and unchanged from here on. Returning the unique_ptr moves only the pointer, not the
    // contour.
    line->indexElements();
    std::map<const Ulv::Elem*, double> runningStart;
    for (const auto& [start, e] : line->elements())
        runningStart[e] = start;
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        ContourMeeting meeting;
        const bool found = fronts[i] != nullptr
            && findContourIntersection(*fronts[i], line->contour, true, meeting) < std::numeric_limits<double>::max();
        if (!found)
            throw Abandoned(frameText("Invalid fitting line"),
                frameText("Fitting line does not intersect the front of step %1.").arg(i + 1));
        const Ulv::Elem* e = meeting.onB->get();
        // Turns the element's own parameter into a length along the whole line. An element whose
        // parameter begins at 2, met at 5 and starting 100 along the line, gives 5 - 2 + 100 =
        // 103.
        line->stepStations.push_back(meeting.stationB - e->bPar() + runningStart[e]);
    }
    // The line was drawn from top to bottom. Stations 9, 5, 2 have the sum 11 and become 2, 6, 9,
    // so that the margin code can rely on them rising from the first step to the last. pointAt
    // mirrors back with the same sum.
    if (!line->stepStations.empty() && line->stepStations.front() > line->stepStations.back()) {
        line->reversed = true;
        line->mirrorSum = line->stepStations.front() + line->stepStations.back();
        for (double& s : line->stepStations)
            s = line->mirrorSum - s;
    }
    return line;
}

void StairsFittingLine::indexElements()
{
    elementStations.clear();
    m_elements.clear();
    double running = 0.0;
    for (auto it = contour.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            continue;
        // A zero-length element shares its start with the next one, which takes the key.
        elementStations[running] = static_cast<int32_t>(m_elements.size());
        m_elements.emplace_back(running, e);
        running += e->length();
    }
}

// Takes a station in the mirrored count if the line is reversed. Elements of lengths 3 and 4 have
// keys 0 and 3, so 3.5 falls on the second one, 0.5 past its start. A station before the start or
// past the end goes to the first or last element with an offset outside its length, which a nose
// in front of the first step can need. Without elements the result is the origin.
Ulv::Vec2 StairsFittingLine::pointAt(double station) const
{
    if (elementStations.empty())
        return Ulv::Vec2(0, 0);
    const double s = reversed ? mirrorSum - station : station;
    // The element whose start is the largest not above s; the first one below 0.
    auto found = elementStations.upper_bound(s);
    if (found != elementStations.begin())
        --found;
    const auto& [key, e] = m_elements[static_cast<std::size_t>(found->second)];
    Ulv::Vec3 p;
    e->getPntAtPar(e->bPar() + (s - key), p);
    return Ulv::Vec2(p.x, p.y);
}

// Gives the measured height if there is one, else a value on the straight line between the nearest
// measured steps below and above. An index out of range gives 0.
double StairsSolution::interpolatedHeight(int64_t i) const
{
    const auto n = static_cast<int64_t>(steps.size());
    if (i < 0 || i >= n)
        return 0.0;
    const double own = steps[static_cast<std::size_t>(i)].height;
    if (!isUnmeasured(own))
        return own;
    // With nothing measured below, the line starts at height 0 one place under the first step: if
    // index 1 is at 36, index 0 becomes (36 - 0) / 2 * 1 + 0 = 18. With index 1 at 40 and index 4
    // at 100, index 2 becomes 60 / 3 * 1 + 40 = 60.
    int64_t a = -1;
    double ha = 0.0;
    for (int64_t j = i - 1; j >= 0; --j)
        if (!isUnmeasured(steps[static_cast<std::size_t>(j)].height)) {
            a = j;
            ha = steps[static_cast<std::size_t>(j)].height;
            break;
        }
    for (int64_t j = i + 1; j < n; ++j)
        if (!isUnmeasured(steps[static_cast<std::size_t>(j)].height)) {
            const double hb = steps[static_cast<std::size_t>(j)].height;
            return (hb - ha) / static_cast<double>(j - a) * static_cast<double>(i - a) + ha;
        }
    // Nothing measured above: carried on by the rise parameter from the last measured step, or
    // from the finished floor when no step is measured.
    const double rise = m_parameters.value(StairsParameters::Rise);
    if (a >= 0)
        return ha + static_cast<double>(i - a) * rise;
    return m_parameters.value(StairsParameters::BottomFloorOffset) + static_cast<double>(i + 1) * rise;
}

void StairsSolution::computeFigures(bool fitIdeal)
{
    m_figures = {};
    m_figures.fitIdeal = fitIdeal;
    const std::size_t n = steps.size();
    if (n == 0)
        return;
    const double last = steps[n - 1].height;
    m_figures.totalHeight = last;
    // Averages the straight plan distances between neighbouring front crossings, not the lengths
    // along the line, so on a curve the result is smaller than the station differences. Without a
    // matching line, the figure is the total height.
    if (fitIdeal && m_fittingLine && m_fittingLine->stepStations.size() == n && n > 1) {
        double sum = 0.0;
        for (std::size_t j = 1; j < n; ++j)
            sum += planDistance(m_fittingLine->pointAt(m_fittingLine->stepStations[j - 1]),
                m_fittingLine->pointAt(m_fittingLine->stepStations[j]));
        m_figures.firstResult = sum / static_cast<double>(n - 1);
    }
    else {
        m_figures.firstResult = last;
    }
    // With the first top measured, n steps span n - 1 rises: 18 to 75 over 4 steps gives 19.
    // Without it the count starts at height 0 and there are n rises: 76 / 4 = 19.
    m_figures.averageRise = !isUnmeasured(steps[0].height) && n > 1
        ? (last - steps[0].height) / static_cast<double>(n - 1)
        : last / static_cast<double>(n);
}

// Walks up the stairs with top as the finished level reached so far. Steps from d to e keep their
// rise and get the margin that follows from it; the others get a set margin and the rise that
// follows. With 5 steps and one skipped at each end, d is 1 and e is 3. Without fitting d is n, so
// no step keeps its rise.
void StairsSolution::updateTreadMargins()
{
    const auto n = static_cast<int64_t>(steps.size());
    if (n > 0) {
        const double min = m_parameters.value(StairsParameters::TreadMinMargin);
        const double max = m_parameters.value(StairsParameters::TreadMaxMargin);
        int64_t d = n;
        int64_t e = 0;
        if (fitIdealSetting()) {
            d = skipCount(m_parameters.value(StairsParameters::SkipRisersBottom), n);
            e = n - skipCount(m_parameters.value(StairsParameters::SkipRisersTop), n) - 1;
        }
        double correction = 0.0;
        for (int pass = 0; pass < 10; ++pass) {
            double low = 1e308;
            double high = -1e308;
            bool skipped = false;
            double top = m_parameters.value(StairsParameters::BottomFloorOffset);
            for (int64_t i = 0; i < n; ++i) {
                StairsStep& step = steps[static_cast<std::size_t>(i)];
                double t = 0.0;
                if (i < d || i > e) {
                    skipped = true;
                    step.treadMargin = min;
                    // The step just below the fixed-rise range is the one that can be adjusted:
                    // raising its margin lifts all levels of that range by the same amount. Its
                    // own margin therefore counts in low and high too.
                    if (i == d - 1) {
                        step.treadMargin += correction;
                        low = high = step.treadMargin;
                    }
                    t = interpolatedHeight(i) + step.treadMargin + step.treadThickness;
                    step.rise = t - top;
                }
                else {
                    t = top + step.rise;
                    step.treadMargin = t - interpolatedHeight(i) - step.treadThickness;
                    low = std::min(low, step.treadMargin);
                    high = std::max(high, step.treadMargin);
                }
                top = t;
            }
            // If all steps keep their rise, there is no step to take up a correction, and one pass
            // settles the margins.
            if (!skipped)
                break;
            const std::optional<double> shift = marginShift(low, high, min, max);
            if (!shift)
                break;
            // Take limits 10 to 30, thickness 40, heights 100 and 290, a rise of 175 on the second
            // step and floor offset 0. The first level is 150, the second 325, and the second
            // margin is -5. The shift is 15.05, and the next pass gives margins 25.05 and 10.05,
            // both within the limits.
            correction += *shift;
        }
    }
    emit treadMarginsChanged();
}

// Places the nosings along the fitting line from the top step down, each one going away from the
// next, and derives the riser margins from their distance to the measured fronts. Without fitting,
// or without a station for each step, all margins take the minimum and the goings stay untouched.
void StairsSolution::updateRiserMargins()
{
    const auto n = static_cast<int64_t>(steps.size());
    const double min = m_parameters.value(StairsParameters::RiserMinMargin);
    const double max = m_parameters.value(StairsParameters::RiserMaxMargin);
    const double nose = m_parameters.value(StairsParameters::NosingExtent);
    const StairsFittingLine* line = m_fittingLine.get();
    if (!fitIdealSetting() || line == nullptr || static_cast<int64_t>(line->stepStations.size()) < n) {
        for (StairsStep& step : steps)
            step.riserMargin = min;
        emit riserMarginsChanged();
        return;
    }
    auto at = [&](int64_t k) -> StairsStep& { return steps[static_cast<std::size_t>(k)]; };
    auto station = [&](int64_t k) { return line->stepStations[static_cast<std::size_t>(k)]; };
    const int64_t b = skipCount(m_parameters.value(StairsParameters::SkipTreadsBottom), n);
    const int64_t u = n - skipCount(m_parameters.value(StairsParameters::SkipTreadsTop), n);
    const int64_t T = u - 1;
    // Steps outside b to u - 1 get the minimum first, because the goings at the end are measured
    // from their nosings as well.
    for (int64_t k = 0; k < n; ++k)
        if (k < b || k >= u)
            at(k).riserMargin = min;

    if (T >= 0 && T >= b) {
        // How far the top nosing of the range lies in front of its step's front. With margin 5,
        // riser 20 and nosing 30 this is 55, so a front at station 1000 has its nosing at 945.
        double offset = min + at(T).riserThickness + nose;
        for (int pass = 0; pass < 10; ++pass) {
            double m = station(T) - offset;
            Ulv::Vec2 P = line->pointAt(m);
            double low = 1e308;
            double high = -1e308;
            for (int64_t j = T; j >= b; --j) {
                StairsStep& step = at(j);
                if (j < T) {
                    const double g = step.going;
                    // The next nosing down lies where its straight distance to P equals the going.
                    // With m = 945 and going 250 the search runs from 446 to 696: on a straight
                    // line the answer is 695, which the extra 1 keeps inside, and on a curve it
                    // lies further down, as the chord is shorter than the path.
                    double lo = m - 2.0 * g + 1.0;
                    double hi = m - g + 1.0;
                    auto cost = [&](double s) {
                        const double d = planDistance(P, line->pointAt(s)) - g;
                        return d * d;
                    };
                    // Far from the origin the doubles cannot resolve 1e-6: the search also ends
                    // when the interval stops shrinking.
                    for (double width = hi - lo; width > 1e-6;) {
                        // Golden section search: the inner points sit at about 0.382 and 0.618 of
                        // the interval, and each round keeps the part next to the lower cost,
                        // about 0.618 of the width.
                        const double x1 = lo + 0.3819660112501051 * width;
                        const double x2 = lo + 0.6180339887498949 * width;
                        if (cost(x1) <= cost(x2))
                            hi = x2;
                        else
                            lo = x1;
                        const double narrower = hi - lo;
                        if (!(narrower < width))
                            break;
                        width = narrower;
                    }
                    m = (lo + hi) / 2.0;
                    P = line->pointAt(m);
                }
                const TqnSD::MsrPoly* poly = step.frontLayer ? step.frontLayer->polyAt(0) : nullptr;
                const double found = poly && poly->contour() ? minDistanceToContour(P, *poly->contour())
                                                             : std::numeric_limits<double>::max();
                if (found >= std::numeric_limits<double>::max()) {
                    // No part of the front faces the nose: nothing to measure the gap against.
                    step.riserMargin = min;
                    // The step is left out of low and high, but m and P have already moved on, so
                    // the steps below are still spaced from this nosing.
                    continue;
                }
                // Negative once the nosing has passed the front. A distance of 57 with riser 20
                // and nosing 30 leaves a margin of 7.
                const double dist = station(j) < m ? -found : found;
                step.riserMargin = dist - step.riserThickness - nose;
                low = std::min(low, step.riserMargin);
                high = std::max(high, step.riserMargin);
            }
            const std::optional<double> shift = marginShift(low, high, min, max);
            if (!shift)
                break;
            // A larger offset moves the top nosing, and with it the whole chain, down the line and
            // away from the fronts, so margins grow. On a curved line they do not all grow by the
            // same amount, which is why the result is measured again in another pass.
            offset += *shift;
        }
    }

    auto nosePoint = [&](int64_t k) {
        const StairsStep& s = at(k);
        return line->pointAt(station(k) - (s.riserMargin + s.riserThickness + nose));
    };
    // Steps below the range did not have their going imposed, so it is read off the final nosings;
    // this has to come after the margins are settled. With 6 steps, b = 1 and T = 4, goings 0 and
    // 4 are recomputed and 1 to 3 keep their values. The last step has no next nosing and keeps
    // its going.
    for (int64_t k = 0; k < std::min(b, n - 1); ++k)
        at(k).going = planDistance(nosePoint(k), nosePoint(k + 1));
    for (int64_t k = std::max<int64_t>(T, 0); k <= n - 2; ++k)
        at(k).going = planDistance(nosePoint(k), nosePoint(k + 1));
    emit riserMarginsChanged();
}

} // namespace FieldModes
