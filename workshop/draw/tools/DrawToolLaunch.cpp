/*
 * Connects the editor's actions to the drawing tools and decides, at the moment of a click,
 * whether a tool can start with the current selection. Installation is layered: addToolLaunch and
 * installToolLaunching wrap whatever tools.install already holds, so running the outermost one
 * runs the earlier layers first. A rule either refuses with a message, hands over to a picking
 * step, or wraps the canvas's present state in a DrawingModuleState and passes the new tool to
 * setState. The rules sit in one static table that serves both the connected actions and
 * tools.launch. They don't test for a missing sketch themselves, so both routes do that before
 * running one.
 */
#include "workshop/draw/tools/DrawToolLaunch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QAction>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/AddFeatureController.h"
#include "workshop/draw/tools/AddFeatureState.h"
#include "workshop/draw/tools/BoundingRectangleState.h"
#include "workshop/draw/tools/DrawArcState.h"
#include "workshop/draw/tools/DrawCircleState.h"
#include "workshop/draw/tools/DrawLineState.h"
#include "workshop/draw/tools/MirrorState.h"
#include "workshop/draw/tools/MoveSelectionState.h"
#include "workshop/draw/tools/OriginState.h"
#include "workshop/draw/tools/ToolLaunch.h"
#include "workshop/draw/tools/TrimLines.h"

namespace DrawingModule {

// The action name is kept as a bare pointer until install runs, so it must outlive this call; the
// callers here pass string literals. Nothing is looked up or connected yet, because no widget
// exists at this point.
void addToolLaunch(ToolSet& tools, const char* actionName, ToolFactory factory)
{
    // The old install is moved into the new closure before the assignment replaces it, which is
    // what forms the chain. Assigning a plain closure instead would drop the tools registered
    // earlier.
    tools.install = [previous = std::move(tools.install), actionName, factory = std::move(factory)](
                        DrawingWidget& widget) {
        if (previous)
            previous(widget);
        // A widget without this action skips the connection, so one tool set can serve widgets
        // that offer fewer actions.
        QAction* action = widget.action(actionName);
        if (action == nullptr)
            return;
        // Passing the widget as context object ends the connection when the widget is destroyed,
        // which keeps the captured reference valid whenever the handler runs. The factory is
        // copied in, since the handler outlives this install call.
        QObject::connect(action, &QAction::triggered, &widget, [&widget, factory] {
            if (widget.currentSketch() == nullptr)
                return;
            // Built from the state now on the canvas, so it has to come before setState replaces
            // that state.
            DrawingModuleState temporary(widget.canvas()->state(), &widget);
            if (std::unique_ptr<Tqn::Shapes2DWidget::State> tool = factory(temporary, widget.toolContext(), widget))
                widget.canvas()->setState(std::move(tool));
        });
    };
}

void installDrawLineTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawLine", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawLineState>(temporary, context.toolNames[DrawLineName]);
    });
}

void installDrawCircleTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawCircle", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawCircleState>(temporary, context.toolNames[DrawCircleName]);
    });
}

void installDrawArcTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawArc", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawArcState>(temporary, context.toolNames[DrawArcName]);
    });
}

void installBoundingRectangleTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionBoundingRectangle",
        [](DrawingModuleState& temporary, ToolContext& context,
            DrawingWidget& widget) -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
            // These texts are registered under "BoundingRectangleState", not under the context
            // launchText uses, so they need their own lookup. With the wrong context, translate
            // finds no entry and returns the source text.
            const auto text = [](const char* t) { return QCoreApplication::translate("BoundingRectangleState", t); };
            const QString name = context.toolNames[BoundingRectangleName];
            const Tqn::Sketch* sketch = widget.currentSketch();
            // Gathers the selected elements across the contours as copies, so the later clearing
            // of the selection doesn't affect them. The cutout selection isn't consulted: with
            // just a cutout selected the list stays empty and the tool refuses.
            std::vector<Tqn::VariantCurve2D> curves;
            for (size_t c = 0; c < sketch->contours.size(); ++c) {
                const auto& chain = sketch->contours[c]->curve().curves();
                for (size_t e = 0; e < chain.size(); ++e) {
                    if (widget.contourSelection().getPart(static_cast<int32_t>(c), static_cast<int32_t>(e)))
                        curves.push_back(chain[e]);
                }
            }
            if (curves.empty()) {
                refuseWithError(widget, name,
                    text(QT_TRANSLATE_NOOP(
                        "BoundingRectangleState", "Select the elements for which to create a bounding rectangle.")));
                return nullptr;
            }
            const std::optional<RotatedBox> box = minimumAreaBox(curves);
            // Written as negated comparisons so that a NaN extent is refused too. A box of 10 by
            // 0, as from a single straight line, fails on its height.
            if (!box || !(box->box.width() > 0.001) || !(box->box.height() > 0.001)) {
                refuseWithError(widget, name,
                    text(QT_TRANSLATE_NOOP(
                        "BoundingRectangleState", "The selected elements produce an empty rectangle.")));
                return nullptr;
            }
            // Happens once both checks have passed, so the refusal paths above don't clear what
            // the user selected. The box is already computed and no longer depends on the
            // selection.
            temporary.clearSelection();
            widget.onSelectionChanged();
            return std::make_unique<BoundingRectangleState>(temporary, name, *box,
                [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); });
        });
}

namespace {

// The context string here must match the one in the QT_TRANSLATE_NOOP marks around the texts
// passed in; the marks only register a text for translation, and this call does the lookup at run
// time.
QString launchText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::DrawingWidget", text);
}

// The default tool is made when the continuation is called, not at launch. The closure holds a
// reference to the context, which therefore has to live longer than the tool.
ToolContinuation finishOf(ToolContext& context)
{
    return [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); };
}

// Installs the state unless the rule made none.
void startTool(DrawingWidget& widget, std::unique_ptr<Tqn::Shapes2DWidget::State> tool)
{
    if (tool)
        widget.canvas()->setState(std::move(tool));
}

using LaunchRule = std::function<void(DrawingWidget& widget, QAction* action)>;

void moveRotate(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    // Accepts whatever hasSelection counts, whereas mirrorRule and reference2Points ask
    // specifically for contours or cutouts.
    if (!widget.hasSelection()) {
        refuseWithError(widget, context.toolNames[MoveRotateName],
            launchText(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select the elements you want to move/rotate.")));
        return;
    }
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(widget,
        std::make_unique<MoveSelectionState>(
            temporary, context.toolNames[MoveRotateName], std::nullopt, finishOf(context)));
}

void reference2Points(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    // Tested before the selection, so an empty creation entry ends the rule silently instead of
    // asking the user to select elements for a tool that can't start.
    if (!context.tools.makeReference2Points)
        return;
    if (widget.contourSelection().isEmpty() && widget.cutoutSelection().isEmpty()) {
        refuseWithError(widget, context.toolNames[ReferenceName],
            launchText(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select the elements you want to reference.")));
        return;
    }
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(
        widget, context.tools.makeReference2Points(temporary, context.toolNames[ReferenceName], finishOf(context)));
}

// Needs no selection and leaves the present one as it is; the creation entry is the sole
// condition.
void insertText(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    if (!context.tools.makeInsertText)
        return;
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(widget, context.tools.makeInsertText(temporary, context.toolNames[InsertTextName], finishOf(context)));
}

void verticalPlane(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    // Without the host's add-drawing callback the new drawing would have nowhere to go.
    if (!context.tools.makeVerticalPlane || !context.addDrawingCallback)
        return;
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    // The host's callback is passed where insertText passes finishOf, so this rule supplies no
    // return to the default tool.
    startTool(widget,
        context.tools.makeVerticalPlane(temporary, context.toolNames[VerticalPlaneName], context.addDrawingCallback));
}

void projectToPlane(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    if (!context.tools.makeProjectToPlane)
        return;
    const QString name = context.toolNames[ProjectToPlaneName];
    // Counts the drawings of the whole document, not the selection: the current drawing alone
    // gives 1 and is refused, 2 is enough.
    if (widget.document().drawings.size() < 2) {
        refuseWithError(widget, name,
            launchText(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "This function requires at least 2 drawings.")));
        return;
    }
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    // The tabs may go before the canvas that holds the tool: the mark asks first.
    QPointer<DrawingTabWidget> tabs = widget.tabBar();
    startTool(widget,
        context.tools.makeProjectToPlane(
            temporary, name,
            [tabs](const QString& drawingName) {
                if (!tabs.isNull())
                    tabs->markDrawing(drawingName.toStdString());
            },
            finishOf(context)));
}

void intersect3DPlanes(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    if (!context.tools.makeIntersect3DPlanes)
        return;
    const QString name = context.toolNames[Intersect3DPlanesName];
    if (widget.document().drawings.size() < 2) {
        refuseWithError(widget, name,
            launchText(
                QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "This function requires at least 2 drawings.")));
        return;
    }
    // Placed after the drawing count check, so the refusal path doesn't clear the selection.
    widget.clearSelection();
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(
        widget, context.tools.makeIntersect3DPlanes(temporary, name, widget.document().drawings, finishOf(context)));
}

// The three distance tools measure along a fixed direction, (0, 0) meaning free.
LaunchRule linearDimension(ToolName name, Tqn::Point2D direction)
{
    // The rule is stored in the static table and runs long after linearDimension has returned, so
    // name and direction are captured by value.
    return [name, direction](DrawingWidget& widget, QAction*) {
        ToolContext& context = widget.toolContext();
        widget.clearSelection();
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        startTool(widget,
            std::make_unique<AddFeatureState>(temporary, context.toolNames[name],
                [direction](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                    // The direction is the sole difference between the three controllers: { 1.0,
                    // 0.0 } for the horizontal action, { 0.0, 1.0 } for the vertical one and {
                    // 0.0, 0.0 } for the free one.
                    return std::make_unique<AddDimensionController>(
                        sketch, direction, std::move(callback), kFeaturePickTolerance);
                }));
    };
}

// Arc length and radius start preset to the single selected arc, else with none.
template <class Controller> LaunchRule arcDimension(ToolName name)
{
    return [name](DrawingWidget& widget, QAction*) {
        ToolContext& context = widget.toolContext();
        // Has to be read before clearSelection below, which would leave no arc to find.
        const std::optional<FoundElement> arc = DrawingModule::singleSelectedArc(widget);
        // -1 in both indices tells the controller that no arc is preset. Plain integers are kept,
        // so they stay usable after the selection is cleared.
        const int32_t contour = arc ? arc->contour : -1;
        const int32_t element = arc ? arc->element : -1;
        widget.clearSelection();
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        startTool(widget,
            std::make_unique<AddFeatureState>(temporary, context.toolNames[name],
                [contour, element](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                    return std::make_unique<Controller>(
                        sketch, std::move(callback), kFeaturePickTolerance, contour, element);
                }));
    };
}

// Unlike the other dimension rules, this one doesn't clear the selection. The controller gets a
// copy taken at launch, so later changes to the widget's selection don't alter what it starts
// from.
void angleDimension(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    // A selected cutout leaves nothing to take over.
    const Tqn::NestedSelection<2> selection
        = widget.cutoutSelection().isEmpty() ? widget.contourSelection() : Tqn::NestedSelection<2> {};
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(widget,
        std::make_unique<AddFeatureState>(temporary, context.toolNames[AngleDimensionName],
            [selection](const Tqn::Sketch& sketch, AddFeatureCallback callback) {
                return std::make_unique<AddAngleController>(
                    sketch, std::move(callback), kFeaturePickTolerance, selection);
            }));
}

void originRule(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    widget.clearSelection();
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    // The tool reports the chosen values through this closure and gets setOrigin's result back. It
    // refers to the widget directly, so the widget must outlive the tool.
    startTool(widget,
        std::make_unique<OriginState>(temporary, context.toolNames[OriginName],
            [&widget](Tqn::Point2D o, Tqn::Point2D d) { return setOrigin(widget, o, d); }));
}

// Works in one or two passes. With exactly one line selected the tool starts at once; otherwise
// the user is asked to pick a line, and restartCompletion is given the action so that the launch
// can be taken up again.
void bumpRule(DrawingWidget& widget, QAction* action)
{
    ToolContext& context = widget.toolContext();
    if (!context.tools.makeBump)
        return;
    const QString name = context.toolNames[BumpName];
    const std::optional<FoundElement> line = DrawingModule::singleSelectedLine(widget);
    if (!line) {
        pickLine(widget, name,
            launchText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select the line to bump.")),
            restartCompletion(widget, action));
        return;
    }
    // The found line is held by value in the optional, so its indices remain valid for makeBump
    // below even though the selection is gone.
    widget.clearSelection();
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(widget,
        context.tools.makeBump(temporary, name, line->contour, line->element, restartCompletion(widget, action)));
}

void mirrorRule(DrawingWidget& widget, QAction*)
{
    ToolContext& context = widget.toolContext();
    if (widget.contourSelection().isEmpty() && widget.cutoutSelection().isEmpty()) {
        refuseWithError(widget, context.toolNames[MirrorName],
            launchText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "Select the elements you want to mirror.")));
        return;
    }
    // Mirroring works on contours and cutouts, so selected features are deselected first. The
    // widget is notified before the tool's state is built, so that the two agree on what is
    // selected.
    widget.featureSelection().reset(false);
    widget.onSelectionChanged();
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    startTool(widget, std::make_unique<MirrorState>(temporary, context.toolNames[MirrorName], finishOf(context)));
}

// Makes the rule for both contour offset actions; the flag is passed through to the tool and is
// their sole difference.
LaunchRule offsetContour(bool introduceArcs)
{
    return [introduceArcs](DrawingWidget& widget, QAction*) {
        ToolContext& context = widget.toolContext();
        // An empty or single-element selection is forwarded to the element offset action by
        // triggering it, so that action's own handler does the work. This comes before the
        // makeOffsetContour test, so the forwarding works even when that entry is empty.
        if (widget.contourSelection().isEmpty() || DrawingModule::singleSelectedElement(widget)) {
            if (QAction* single = widget.action("actionOffsetElement"))
                single->trigger();
            return;
        }
        if (!context.tools.makeOffsetContour)
            return;
        const QString name = context.toolNames[OffsetName];
        // Dereferences the current sketch without a test. That holds because both the connected
        // handler and tools.launch run a rule only when a sketch exists.
        OffsetContourCheck check = offsetContourInput(*widget.currentSketch(), widget.contourSelection());
        if (!check.input) {
            refuseWithError(widget, name, check.error);
            return;
        }
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        startTool(widget,
            context.tools.makeOffsetContour(temporary, name, check.input->chain, check.input->name, check.input->info,
                introduceArcs, finishOf(context)));
    };
}

// Every rule by its action. The host connects the buttons of the last three to the widget's
// slots, which run them through the tool set's launch.
const std::map<std::string, LaunchRule, std::less<>>& launchRules()
{
    // Built once, on the first call, and not changed afterwards, so references to its entries stay
    // valid for the handlers that keep them. std::less<> lets find take a string_view without
    // building a std::string.
    static const std::map<std::string, LaunchRule, std::less<>> rules {
        { "actionMoveRotate", moveRotate },
        { "actionReference2Points", reference2Points },
        { "actionInsertText", insertText },
        { "actionHorizontalDimension", linearDimension(HorizontalDimensionName, { 1.0, 0.0 }) },
        { "actionVerticalDimension", linearDimension(VerticalDimensionName, { 0.0, 1.0 }) },
        { "actionLinearDimension", linearDimension(LinearDimensionName, { 0.0, 0.0 }) },
        { "actionArcLengthDimension", arcDimension<AddArcLengthController>(ArcLengthDimensionName) },
        { "actionRadiusDimension", arcDimension<AddRadiusController>(RadiusDimensionName) },
        { "actionAngleDimension", angleDimension },
        { "actionOrigin", originRule },
        { "actionTrimLines", [](DrawingWidget& widget, QAction* action) { trimLines(widget, action); } },
        { "actionBumpLine", bumpRule },
        { "actionMirror", mirrorRule },
        { "actionOffsetPreserveAngles", offsetContour(false) },
        { "actionOffsetArcsIntroduction", offsetContour(true) },
        { "actionProjectToPlane", projectToPlane },
        { "actionIntersect3DPlanes", intersect3DPlanes },
        { "actionVerticalPlane", verticalPlane },
    };
    return rules;
}

// These three are skipped when connecting. A connection here in addition to the host's slot would
// run the rule twice for one click.
bool isHostConnected(std::string_view actionName)
{
    return actionName == "actionProjectToPlane" || actionName == "actionIntersect3DPlanes"
        || actionName == "actionVerticalPlane";
}

} // namespace

void installToolLaunching(ToolSet& tools)
{
    tools.install = [previous = std::move(tools.install)](DrawingWidget& widget) {
        if (previous)
            previous(widget);
        // An explicit return to Select drops the restart a pick-first tool has queued.
        if (QAction* select = widget.actionSelect())
            QObject::connect(
                select, &QAction::triggered, &widget, [&widget] { ++widget.toolContext().restartGeneration; });
        for (const auto& [name, rule] : launchRules()) {
            if (isHostConnected(name))
                continue;
            QAction* action = widget.action(name.c_str());
            if (action == nullptr)
                continue;
            // Keeps a reference to the table's own rule instead of a copy, which relies on the
            // table being static. The sketch is tested at click time, since the widget may show a
            // drawing at one click and none at the next.
            QObject::connect(action, &QAction::triggered, &widget, [&widget, action, &rule = rule] {
                if (widget.currentSketch() != nullptr)
                    rule(widget, action);
            });
        }
    };
    // Replaces an earlier launch instead of chaining to it, unlike install. The result says
    // whether the name is known, not whether a tool started: with no current sketch a known name
    // still returns true.
    tools.launch = [](DrawingWidget& widget, std::string_view actionName) {
        const auto& rules = launchRules();
        const auto it = rules.find(actionName);
        if (it == rules.end())
            return false;
        if (widget.currentSketch() != nullptr)
            it->second(widget, widget.action(std::string(actionName).c_str()));
        return true;
    };
}

// Works in four steps: copy the selected pieces, settle on a common name, merge them, then check
// the result. Exactly one contour that doesn't cross itself must remain; otherwise input stays
// empty and error holds the text for the user.
OffsetContourCheck offsetContourInput(const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection)
{
    Tqn::Sketch pieces;
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        // A partly selected contour is cut into its selected runs, while a fully selected one is
        // taken whole. Both branches make new contours, so the renaming and merging below don't
        // touch the drawing.
        if (selection.hasPartExceptions(ci)) {
            for (Tqn::SketchContour& run :
                sketch.contours[c]->filterChains([&selection, ci](int32_t e) { return selection.getPart(ci, e); }))
                pieces.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
        }
        else if (selection.itemFlag(ci)) {
            pieces.contours.push_back(std::make_shared<Tqn::SketchContour>(*sketch.contours[c]));
        }
    }
    // With no pieces the loop body doesn't run, so front() isn't called on an empty list.
    bool sameName = true;
    for (const Tqn::SketchContourPtr& piece : pieces.contours)
        sameName = sameName && piece->name() == pieces.contours.front()->name();
    // Pieces named "A" and "A" keep "A"; "A" and "B" are both blanked before merging, so the
    // joined name doesn't depend on which piece came first.
    if (!sameName) {
        for (Tqn::SketchContourPtr& piece : pieces.contours)
            piece->setName(std::string());
    }
    pieces.mergeContours();
    OffsetContourCheck check;
    // Catches both ends: 0 contours when nothing was selected, and 2 or more when gaps keep the
    // pieces apart.
    if (pieces.contours.size() != 1) {
        check.error
            = launchText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "The selection must be continuous."));
        return check;
    }
    const Tqn::SketchContour& joined = *pieces.contours.front();
    // Tested on the joined curve, because two pieces that are each free of crossings can still
    // cross one another.
    if (joined.curve().isSelfIntersecting()) {
        check.error
            = launchText(QT_TRANSLATE_NOOP("DrawingModule::DrawingWidget", "The selection cannot intersect itself."));
        return check;
    }
    OffsetContourInput input { joined.curve(), joined.name(), nullptr };
    if (!joined.displayInfos().empty()) {
        input.info = joined.displayInfos().front();
        // Records are compared as pointers, not by content. Once one differs, info becomes null
        // and stays null: for A, B, A it is dropped at B, and the last A differs from null and
        // sets null again.
        for (const Tqn::SketchContour::DisplayInfoPtr& info : joined.displayInfos()) {
            if (info != input.info)
                input.info = nullptr;
        }
    }
    check.input = std::move(input);
    return check;
}

} // namespace DrawingModule
