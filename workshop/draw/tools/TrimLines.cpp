/*
 * Makes two selected lines or arcs meet, by trimming to their intersection or by extending to
 * their closest points, and commits the result as one sketch edit. Both entry points read the
 * selected pair, let a sketch function change copies of the two curves, and hand the changed
 * copies to applyTrim. A refused trim leaves the sketch alone and shows a message, which for some
 * pairs carries a button that leads to trimToNearest. The selection is the state that links the
 * steps: it supplies the pair, and it must be cleared before the trim asks for another.
 */
#include "workshop/draw/tools/TrimLines.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "sketch/Sketch.h"
#include "sketch/Trim.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/tools/ToolLaunch.h"

namespace DrawingModule {

namespace {

// Closer than this (squared), two arc centres are one.
constexpr double kTrimCentreToleranceSquared = 1e-6;

QString trimText(const char* text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP around each literal, or the lookup
    // falls back to the untranslated text.
    return QCoreApplication::translate("DrawingModule::DrawingWidget", text);
}

QString trimName(DrawingWidget& widget)
{
    return widget.toolContext().toolNames[TrimName];
}

// The offer to extend instead: a stretch, then the button. The click is queued, since the
// extension replaces the instruction bar's input and with it the button.
std::unique_ptr<QWidget> extendOffer(DrawingWidget& widget)
{
    auto input = std::make_unique<QWidget>();
    auto* row = new QHBoxLayout(input.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto* button = new QPushButton(
        trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Extend to closest point")), input.get());
    button->setObjectName(QStringLiteral("extendToClosestButton"));
    button->setAutoDefault(false);
    row->addWidget(button);
    // The drawing widget is the receiver, so a click still queued when the widget is destroyed is
    // dropped and the captured reference is not used after it.
    QObject::connect(
        button, &QPushButton::clicked, &widget, [&widget] { trimToNearest(widget); }, Qt::QueuedConnection);
    return input;
}

// Copies the curves, so that the trim functions can change the entries while the found elements
// keep the original geometry for the failure text.
std::array<TrimmedElement, 2> entriesOf(const std::array<FoundElement, 2>& found)
{
    return { TrimmedElement { found[0].contour, found[0].element, found[0].curve },
        TrimmedElement { found[1].contour, found[1].element, found[1].curve } };
}

} // namespace

QString trimFailureText(const Tqn::VariantCurve2D& first, const Tqn::VariantCurve2D& second)
{
    if (first.isLine() && second.isLine())
        return trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Cannot trim selected lines."));
    // The negated comparison also counts a distance that is not a number as one centre. Centres
    // 0.0005 apart give 2.5e-7 and are refused plainly; centres 0.01 apart give 1e-4, so the text
    // is empty and the extension is offered.
    if (first.isArc() && second.isArc()
        && !(Tqn::distanceSquared(first.centre(), second.centre()) > kTrimCentreToleranceSquared))
        return trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Cannot trim selected arcs."));
    return QString();
}

void applyTrim(DrawingWidget& widget, const TrimmedElement& first, const TrimmedElement& second)
{
    // The entries' indices must belong to this sketch as it is now, since they are used directly
    // as positions in the copy.
    const Tqn::Sketch* current = widget.currentSketch();
    if (current == nullptr)
        return;
    Tqn::NestedSelection<2> selection;
    Tqn::Sketch copy = *current;
    const std::array<const TrimmedElement*, 2> entries { &first, &second };
    for (const TrimmedElement* entry : entries)
        selection.setSubSelected(entry->contour, entry->element, true);
    // The display record of each replaced element, read before its contour is emptied.
    std::array<Tqn::SketchContour::DisplayInfoPtr, 2> infos;
    std::array<std::string, 2> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Tqn::SketchContour& source = *copy.contours[static_cast<size_t>(entries[i]->contour)];
        infos[i] = source.displayInfo(static_cast<size_t>(entries[i]->element));
        names[i] = source.name();
    }
    // The count is fixed before the loop because runs are appended to the same list. With three
    // contours and picks in 0 and 2, slots 0 to 2 are visited and the runs start at index 3.
    const size_t original = copy.contours.size();
    for (size_t j = 0; j < original; ++j) {
        const auto ji = static_cast<int32_t>(j);
        if (!selection.isSelected(ji) && !selection.isPartlySelected(ji))
            continue;
        // Holds the contour by its own pointer: push_back may move the list's storage, and the
        // slot itself is replaced below.
        const Tqn::SketchContourPtr source = copy.contours[j];
        // Keeps the elements not marked in the selection. In a contour of elements 0 to 4 with 2
        // picked, 0, 1, 3 and 4 pass the test.
        for (Tqn::SketchContour& run :
            source->filterChains([&selection, ji](int32_t e) { return !selection.getPart(ji, e); })) {
            run.setName(source->name());
            copy.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
        }
        // The slot is emptied, not erased, so later contours keep the indices that the entries and
        // the selection refer to.
        copy.contours[j] = std::make_shared<Tqn::SketchContour>();
        selection.setSelected(ji, false);
    }
    Tqn::Sketch::ElementList listed;
    for (size_t i = 0; i < entries.size(); ++i) {
        Tqn::CompositeCurve2D chain;
        chain.append(entries[i]->curve);
        const size_t index = copy.contours.size();
        copy.contours.push_back(std::make_shared<Tqn::SketchContour>(names[i], chain, infos[i]));
        selection.setItem(true, static_cast<int32_t>(index));
        // The new contour holds one curve, so its element index is 0.
        listed[index].insert(0);
    }
    SketchCommit edit = SketchCommit::edit(std::move(copy), std::move(listed), true);
    edit.selectOnly(std::move(selection));
    widget.commitSketch(std::move(edit));
}

void trimLines(DrawingWidget& widget, QAction* trimAction)
{
    if (widget.currentSketch() == nullptr)
        return;
    const QString name = trimName(widget);
    const std::optional<std::array<FoundElement, 2>> found = twoSelectedElements(widget);
    if (!found) {
        pickEditableElements(widget, name, 2,
            trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select the two lines or arcs to trim.")),
            restartCompletion(widget, trimAction));
        return;
    }
    // The pair is read from the selection, but only these copies are changed; the two refusals
    // below leave the sketch as it was.
    std::array<TrimmedElement, 2> entries = entriesOf(*found);
    switch (Tqn::trimToIntersection(entries[0].curve, entries[1].curve)) {
    case Tqn::EditResult::AlreadyDone:
        refuseWithError(widget, name,
            trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Selected lines/arcs are already trimmed.")));
        return;
    case Tqn::EditResult::Impossible: {
        // Judged on the original curves. An empty text means that the pair is neither two lines
        // nor two concentric arcs, and the refusal then carries the extend button.
        const QString plain = trimFailureText((*found)[0].curve, (*found)[1].curve);
        if (!plain.isEmpty()) {
            refuseWithError(widget, name, plain);
            return;
        }
        refuseWithError(widget, name,
            trimText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget",
                "Cannot trim selected lines/arcs.\nYou can extend to the closest point instead.")),
            extendOffer(widget));
        return;
    }
    case Tqn::EditResult::Changed:
        break;
    }
    applyTrim(widget, entries[0], entries[1]);
    // applyTrim leaves the two new curves selected. Without this the call below would take them as
    // the next pair instead of asking for a pick.
    widget.clearSelection();
    trimLines(widget, trimAction);
}

void trimToNearest(DrawingWidget& widget)
{
    if (widget.currentSketch() == nullptr)
        return;
    // The selection is read afresh, because the queued click runs after the refusal has returned
    // and the pair may have changed since.
    const std::optional<std::array<FoundElement, 2>> found = twoSelectedElements(widget);
    if (!found)
        return;
    const QString name = trimName(widget);
    std::array<TrimmedElement, 2> entries = entriesOf(*found);
    switch (Tqn::extendToClosest(entries[0].curve, entries[1].curve)) {
    case Tqn::EditResult::Changed:
        applyTrim(widget, entries[0], entries[1]);
        if (QAction* select = widget.actionSelect())
            select->trigger();
        return;
    case Tqn::EditResult::AlreadyDone:
        refuseWithError(widget, name,
            trimText(QT_TRANSLATE_NOOP(
                "DrawingModule::DrawingWidget", "Selected lines/arcs are already extended to their closest point.")));
        return;
    case Tqn::EditResult::Impossible:
        refuseWithError(widget, name,
            trimText(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Cannot extend lines/arcs to the closest point.")));
        return;
    }
}

} // namespace DrawingModule
