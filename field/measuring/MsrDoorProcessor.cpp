/*
 * Takes a measured opening through the opening processor, first as a whole and then leaf by leaf,
 * and puts a question to the user where a leaf has no blank or fails its fit check. The active
 * leaf goes first; a double door's passive leaf follows only if the active one was not refused.
 * The outcome ends up in the opening as state 1 with a stored result, or state 0 with its contours
 * cleared. A cancelled run sets no state, but leaves handled before the cancel keep their new
 * approved flag.
 */
#include "measuring/MsrDoorProcessor.h"

#include "kit/MsgBox.h"

#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace FieldMeasuring {

namespace {
namespace door_processor {

// The answer to a leaf question: Cancel ends the run, No refuses the leaf, Yes keeps it.
enum class LeafAnswer { Keep, Refuse, Cancel };

LeafAnswer askLeaf(QWidget* parent, const QString& title, const QString& text)
{
    const int answer
        = Kit::MsgBox::critical(parent, title, text, Kit::MsgBox::Yes, Kit::MsgBox::No, Kit::MsgBox::Cancel);
    // Whatever is neither Yes nor No counts as Cancel and ends the run.
    if (answer == Kit::MsgBox::Yes)
        return LeafAnswer::Keep;
    if (answer == Kit::MsgBox::No)
        return LeafAnswer::Refuse;
    return LeafAnswer::Cancel;
}

// Gives a borrowed pointer that the leaf still owns. Null means the opening is no BaseDoor or the
// leaf has no deviation; process() treats both as not fitting.
const TqnSD::DoorDeviation* leafDeviation(const TqnSD::Opening& opening, bool active)
{
    const auto* door = dynamic_cast<const TqnSD::BaseDoor*>(&opening);
    return door != nullptr ? door->leaf(active).deviation.get() : nullptr;
}

// Ignores openings that are no BaseDoor, and marks the opening edited only if the flag really
// changes.
void setApproved(TqnSD::Opening& opening, bool active, bool approved)
{
    auto* door = dynamic_cast<TqnSD::BaseDoor*>(&opening);
    if (door == nullptr)
        return;
    TqnSD::DoorLeaf& leaf = door->leaf(active);
    if (leaf.approved == approved)
        return;
    leaf.approved = approved;
    opening.markEdited();
}

// A write that changes the value marks the opening edited.
void setState(TqnSD::Opening& opening, int32_t state)
{
    if (opening.state() == state)
        return;
    opening.setState(state);
    opening.markEdited();
}

} // namespace door_processor
} // namespace

namespace dp = door_processor;

MsrDoorProcessor::MsrDoorProcessor(QObject* parent)
    : QObject(parent)
{
}

MsrDoorProcessor::~MsrDoorProcessor() = default;

bool MsrDoorProcessor::approve(const QString&, const QString&)
{
    return true;
}

bool MsrDoorProcessor::process(TqnSD::Opening* opening)
{
    if (opening == nullptr)
        return false;
    // A failed opening skips fitting, questions and storing, yet counts as a finished run.
    if (opening->isFailed()) {
        dp::setState(*opening, 1);
        return true;
    }
    QWidget* parentWidget = qobject_cast<QWidget*>(parent());
    const TqnSD::LibDefs library;
    TqnSD::OpeningProcessor processor(this, *this);

    bool handled = false;
    if (!processor.process(*opening, kDoorRunTolerance, kDoorRunTolerance, kDoorRunTolerance, library, handled)) {
        if (!handled)
            (void)Kit::MsgBox::critical(parentWidget, tr("Opening Error"), processor.message(), Kit::MsgBox::Ok);
        return false;
    }

    const TqnSD::OpeningKind kind = opening->kind();
    const bool dbl = TqnSD::isDoubleDoor(kind);
    // Other kinds of opening need only a blank; their deviation is not looked at.
    const bool checked = dbl || kind == TqnSD::OpeningKind::Interior || kind == TqnSD::OpeningKind::Exterior;
    const double allowed = kDoorRunTolerance;
    bool accepted = true;

    // One leaf: its blank, then its deviation against the allowances; a question for a problem.
    const auto runLeaf = [&](bool active) -> bool {
        // Stays true only for a leaf without a problem. After Yes to a question the leaf is
        // recorded as not approved, while accepted stays true and the result is still stored.
        bool approved = true;
        dp::LeafAnswer answer = dp::LeafAnswer::Keep;
        if (!processor.fitBlank(*opening, library, active)) {
            approved = false;
            QString text;
            if (!active)
                text = tr("Cannot create a suitable blank for the passive door.\nApprove anyway?");
            else
                text = tr("%1.\nApprove anyway?")
                           .arg(dbl ? tr("Cannot create a suitable blank for the active door")
                                    : tr("Cannot create a suitable blank door"));
            answer = dp::askLeaf(parentWidget, tr("No Blank"), text);
        }
        else if (checked) {
            const TqnSD::DoorDeviation* deviation = dp::leafDeviation(*opening, active);
            bool fits = false;
            if (deviation != nullptr) {
                TqnSD::BlankFitCheck check(*opening, active, allowed, allowed, allowed, processor);
                fits = check.check(*deviation);
            }
            if (!fits) {
                approved = false;
                answer
                    = dp::askLeaf(parentWidget, active ? tr("Door Tolerance (Active)") : tr("Door Tolerance (Passive)"),
                        tr("%1\nApprove anyway?").arg(processor.message()));
            }
        }
        // Cancel leaves before setApproved(), so this leaf keeps its previous flag.
        if (answer == dp::LeafAnswer::Cancel)
            return false;
        if (answer == dp::LeafAnswer::Refuse)
            accepted = false;
        dp::setApproved(*opening, active, approved);
        return true;
    };

    if (!runLeaf(true))
        return false;
    if (dbl && accepted && !runLeaf(false))
        return false;

    bool minimum = processor.updateMinimumBlank(*opening, true);
    // The call stands left of && so that the passive leaf is updated even when the active one
    // failed.
    if (dbl)
        minimum = processor.updateMinimumBlank(*opening, false) && minimum;
    if (!minimum
        && Kit::MsgBox::critical(parentWidget, tr("Minimum Blank"),
               tr("Could not determine minimum blank door.\nContinue anyway?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
        return false;

    if (accepted) {
        (void)processor.storeResult(*opening);
        dp::setState(*opening, 1);
    }
    else {
        // A refusal is a finished run too: the contours go, and the caller still gets true.
        opening->clearContours();
        dp::setState(*opening, 0);
    }
    return true;
}

} // namespace FieldMeasuring
