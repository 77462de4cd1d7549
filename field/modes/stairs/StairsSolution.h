#pragma once
// The computations of the stairs screen without its widgets: taking up a measured staircase
// (step table, heights, fitting line, overall figures) and the glue margins between the
// concrete and the stone. The screen owns one and shows what it answers; a failure comes back
// with the title and text of the message to show.

#include "modes/stairs/StairsModel.h"
#include "modes/stairs/StairsParameters.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldModes {

// What a computation reports: ok, or the message that says why not (an empty text when the
// user gave up and nothing more is to be said).
struct StairsOutcome {
    bool ok = true;
    QString title;
    QString text;

    static StairsOutcome failure(const QString& title, const QString& text) { return { false, title, text }; }
};

// The staircase's overall figures, in millimetres.
struct StairsFigures {
    bool fitIdeal = true;
    // With fitting: the mean distance between the fitting line's points at consecutive step
    // stations; without: the last step's height.
    double firstResult = 0.0;
    double totalHeight = 0.0;
    double averageRise = 0.0;
};

class StairsSolution : public QObject {
    Q_OBJECT
public:
    // The values compared to tell whether treads and risers must be built again.
    static constexpr std::array<int, 18> kAppliedParameters { StairsParameters::NosingExtent, StairsParameters::Going,
        StairsParameters::Rise, StairsParameters::RiserThickness, StairsParameters::TreadThickness,
        StairsParameters::RiserMinMargin, StairsParameters::RiserMaxMargin, StairsParameters::TreadMinMargin,
        StairsParameters::TreadMaxMargin, StairsParameters::BottomFloorOffset, StairsParameters::CornerMargin,
        StairsParameters::TreadInclinationHeight, StairsParameters::TreadInclinationAngle,
        StairsParameters::RiserSideAOffset, StairsParameters::RiserSideBOffset, StairsParameters::TreadSideAOffset,
        StairsParameters::TreadSideBOffset, StairsParameters::RiserPosition };

    explicit StairsSolution(QObject* parent = nullptr);
    ~StairsSolution() override;

    // Asked when the fitting line has a corner (true goes on, false gives up; without one the
    // fitting goes on) and before treads with unsaved changes are built again (true builds them
    // again; without one they are kept).
    using Question = std::function<bool(const QString& title, const QString& text)>;
    void setQuestion(Question question) { m_question = std::move(question); }

    // Takes up the measurement: binds the parameters, builds the step table, joins the step
    // fronts, computes the heights, prepares the riser and tread layers, builds the fitting line
    // and the margins. None only forgets the last one. On failure measurement() stays null.
    StairsOutcome fitStairs(TqnSD::MsrDataModel* model);
    // The fitting line through the walk line layer and its stations at the fronts (in step
    // order). Gives up by throwing an exception only fitStairs catches.
    std::unique_ptr<StairsFittingLine> checkFittingLine(
        const TqnSD::MsrLayer& walkline, const std::vector<Ulv::Contour*>& fronts);

    // Asked when the design values break the legal limits of the settings: true goes on (the
    // user proceeds anyway). Without one a violation stops the caller.
    void setLimitsQuestion(Question question) { m_limitsQuestion = std::move(question); }
    // The lines that tell which limit each design value breaks, each ending in a line break;
    // empty when all hold or when fitting to the ideal staircase is off.
    QString limitViolations() const;
    // True when the caller may go on: no limit broken, or the user proceeds anyway.
    bool checkParameterLimits();

    // Asked when a glue margin is negative, the stone inside the concrete: the text names the
    // steps and their margins; offerGoing tells whether the measured going may be taken instead.
    enum class MarginAnswer { Cancel, UseMeasuredGoing, Proceed };
    using MarginQuestion = std::function<MarginAnswer(const QString& title, const QString& text, bool offerGoing)>;
    void setMarginQuestion(MarginQuestion question) { m_marginQuestion = std::move(question); }
    // One line per negative glue margin of the current step table ("Step 2: riser glue margin
    // -39.9"): the risers of every step, the treads of the steps that get one.
    QStringList negativeMargins() const;
    // The going measured along the fitting line (the average going), as shown, when fitting is
    // on and it differs from the going in use; nothing otherwise.
    std::optional<double> measuredGoing() const;
    // True when the caller may go on: no margin negative, the measured going taken (every step,
    // its limits checked again) and no margin negative with it, or the user proceeds anyway.
    // Run after storeStepAttributes, so that the margins are those the stone is built with.
    bool checkMargins();
    // Brings the step table, the margins, the treads model and the measurement's step lists in
    // line with the parameters edited since the last call (or since the measurement was taken
    // up), then takes the new values as applied. A scheduled margin computation runs at once.
    // Treads that no longer match are dropped, those with unsaved changes only marked outdated.
    void storeStepAttributes();
    // Takes the current value of one of the compared parameters as applied, so that the next
    // storeStepAttributes does not take it for an edit (a value that has already reached every
    // step where it belongs).
    void recordApplied(int parameter);

    // Whether a treads model built earlier still belongs to the measurement and the current
    // settings: the change counter, the tread front profile and the fitting and riser choices it
    // was built with. Attributes that are missing or do not read count as not matching.
    // The counter of treads whose staircase has had only its values edited, and typed back to
    // those the treads were built with, counts as unchanged.
    bool treadsModelMatches(const TqnSD::MsrDataModel& treads) const;
    // A digest of the staircase's values: its design values, step lists and the steps' own
    // values.
    QString valuesKey() const;
    // Tells the user something that needs no answer (a refusal or a warning).
    using Notice = std::function<void(const QString& title, const QString& text)>;
    void setNotice(Notice notice) { m_notice = std::move(notice); }
    void notify(const QString& title, const QString& text) const
    {
        if (m_notice)
            m_notice(title, text);
    }
    // Builds the tread outlines (all steps but the last) and, when riser sketches are wanted,
    // the riser face lines between the side offsets, and collects them into the treads model;
    // a treads model that still matches is kept. False when no step meets both sides, the
    // staircase has a single step, or a treads model with unsaved changes is to be kept.
    bool buildTreadsAndRisers();
    // The step numbers each kind of problem of the last build was found on.
    struct BuildMarks {
        std::vector<int64_t> riser;
        std::vector<int64_t> treadExtension;
        std::vector<int64_t> treadShape;
    };
    const BuildMarks& buildMarks() const { return m_marks; }

    // Gives the treads model away (the solution holds none afterwards).
    std::unique_ptr<TqnSD::MsrDataModel> takeTreadsModel();
    // Hands over a treads model (none drops the one held), outdated as treadsOutdated tells.
    void setTreadsModel(std::unique_ptr<TqnSD::MsrDataModel> treads, bool outdated = false);
    // The treads model held has unsaved changes and the staircase changed since it was built
    // (storeStepAttributes): it no longer matches, but stays until the user agrees to build it
    // again.
    bool treadsOutdated() const { return m_treadsModel && m_treadsOutdated; }
    // Writes the four attributes that tie a treads model to its measurement and the settings,
    // and the digest of the treads as built (see treadsEdited).
    void stampTreadsModel(TqnSD::MsrDataModel& treads) const;
    // The digest of what the treads hold, apart from what a save or a transfer changes by itself
    // (the time, the picture, the transfer mark) and the digest kept in them.
    static QString treadsDigest(const TqnSD::MsrDataModel& treads);
    // Whether the treads hold changes made since they were built: unsaved ones, or saved ones
    // that their file holds (it no longer matches its digest). Treads without a digest count as
    // edited.
    static bool treadsEdited(const TqnSD::MsrDataModel& treads);
    // The staircase changed the shapes of its treads and risers: it counts as changed for the
    // treads built before (also those kept in their file), and the treads held go, unless they
    // were edited; those stay, outdated, until the build is agreed to.
    void treadsNoLongerMatch();
    // Saves the treads model in the measurement's project (see treadsModelPath); a failed store
    // keeps the file that was there.
    StairsOutcome storeTreadsModel();

    // Asked before sketches or output tables that the stairs mode did not make are replaced:
    // true replaces them, false keeps them and leaves that step out. Without one they are kept.
    void setReplaceQuestion(Question question) { m_replaceQuestion = std::move(question); }
    enum class SketchKind : int32_t { Tread, Riser, RiserPiece };
    // "Tread 3", "Riser 2" or "Riser 2-1" for step index step and piece index piece.
    static QString sketchName(SketchKind kind, int64_t step, int64_t piece = 0);
    // The names of the measurement's sketches that are no tread or riser sketches.
    QStringList foreignSketches() const;
    // The names of the measurement's output tables other than the fitting table.
    QStringList foreignOutputTables() const;
    static QString fittingReportName();
    // Replaces the measurement's sketches by one per tread of the treads model and, when riser
    // sketches are wanted, one per straight riser piece unfolded to the riser's height; the
    // flags of the earlier sketch of each name are kept. False when nothing was replaced.
    bool generateStepSketches();
    // Replaces the measurement's output tables by the fitting table: per step the measured
    // height and depth beside the solution's rise, going, thicknesses and margins, in the
    // display unit. False when nothing was replaced.
    bool writeFittingReport();

    // The height of step i: measured, interpolated between measured neighbours, or carried on
    // beyond the last measured one by the rise parameter.
    double interpolatedHeight(int64_t i) const;

    TqnSD::MsrDataModel* measurement() const { return m_measurement; }
    // The treads and risers built by an earlier run, when its file was found; owned.
    TqnSD::MsrDataModel* treadsModel() const { return m_treadsModel.get(); }
    // Where the treads model of a measurement is kept, in the device's folders of its project
    // ("new", then "inTransfer"): the "<name>_treads.tqn8" one of them holds, else that name
    // beside the measurement's own "<name>.tqn8". Empty when neither folder holds the
    // measurement, without device folders, and when the project or name is no plain file name
    // (they come from the file and never lead elsewhere).
    static QString treadsModelPath(const TqnSD::MsrDataModel& model);
    StairsParameters& parameters() { return m_parameters; }
    const StairsParameters& parameters() const { return m_parameters; }
    const StairsFittingLine* fittingLine() const { return m_fittingLine.get(); }
    const StairsFigures& figures() const { return m_figures; }
    const std::array<double, 18>& appliedParameters() const { return m_applied; }
    bool forceMarginUpdate = false;

    std::vector<StairsStep> steps;

    // Whether fitting to the ideal staircase is on (the setting, read afresh).
    static bool fitIdealSetting();

    // Runs the margin computation once the event loop comes round again: edits in one pass of
    // the loop lead to one computation.
    void scheduleTreadMargins();
    void scheduleRiserMargins();
    // A scheduled computation has not run yet.
    bool marginsPending() const { return m_treadTimer->isActive() || m_riserTimer->isActive(); }

public slots:
    // The vertical direction: tread margins, and the rises of the rows that are not fitted.
    void updateTreadMargins();
    // The horizontal direction along the fitting line: riser margins, and the goings of the
    // rows that are not fitted.
    void updateRiserMargins();

signals:
    void treadMarginsChanged();
    void riserMarginsChanged();

private:
    class Abandoned;

    StairsOutcome takeUp(TqnSD::MsrDataModel& model);
    void reset();
    void prepareStepLayers(TqnSD::MsrDataModel& model, StairsStep& step, int64_t index);
    void computeFigures(bool fitIdeal);
    bool mayReplace(const QStringList& foreign, const char* what);
    // Whether the staircase's counter moved on since the treads were built by edits of its values
    // alone, which are back as the treads were built with.
    bool onlyValuesTypedBack(const TqnSD::MsrDataModel& treads) const;

    StairsParameters m_parameters;
    TqnSD::MsrDataModel* m_measurement = nullptr;
    std::unique_ptr<StairsFittingLine> m_fittingLine;
    std::unique_ptr<TqnSD::MsrDataModel> m_treadsModel;
    bool m_treadsOutdated = false;
    StairsFigures m_figures;
    std::array<double, 18> m_applied {};
    Question m_question;
    Question m_limitsQuestion;
    MarginQuestion m_marginQuestion;
    Notice m_notice;
    Question m_replaceQuestion;
    BuildMarks m_marks;
    QTimer* m_treadTimer;
    QTimer* m_riserTimer;
};

} // namespace FieldModes
