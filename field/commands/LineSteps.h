#pragma once
// The two-tap machine of the straight-line commands (line, level line, line at an angle): a first
// tap snapped to an element (step 1) or a free screen point (step 2), then a second tap that
// draws the line. Every line is one undo step of the receiving layer; a model without layers gets
// its first layer inside that same step, so that a refused line leaves the model's bytes as they
// were and undo removes layer and line together. A line never joins a closed outline: it starts a
// contour of its own beside it.

#include <QtCore/QMetaObject>

#include <cstdint>

#include "commands/DrawingCommand.h"
#include "measurement/MsrEditTransaction.h"

namespace TqnSD {
class MsrPoly;
}

namespace FieldCommands {

class LineStepCommand : public DrawingCommand {
    Q_OBJECT
public:
    using DrawingCommand::DrawingCommand;

    int32_t step() const { return m_step; }

protected:
    // Why the last line was not drawn; shown once the step is closed.
    enum class Refusal { None, ShortLine, NoSuitableLayer };

    // The line from start to the tapped end, both in the layer's plane coordinates, appended to
    // the contour of the poly or of the receivingPoly made for it inside edit's step. Done, or
    // Refused with m_refusal set.
    virtual TqnSD::EditResult buildLine(
        TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 end)
        = 0;
    virtual void showShortLine() = 0;
    virtual void refreshPrompt() = 0;
    // The internal error's text for a target poly without a layer.
    virtual const char* name() const = 0;

    // Step 0: the first tap; steps 1 and 2: the second.
    void pressFirst(const QPoint& at);
    // Step 1, second tap on an element (both picks valid): the line command's checks and the end
    // carried into the first pick's layer. False when the command stays in step 1.
    virtual bool pressSecondOnElement(const TqnSD::MsrPickContResult& second);
    // Step 1, second tap beside everything.
    void pressSecondFree(const QPoint& at);
    // Step 2, second tap on an element.
    void pressFreeThenElement(const TqnSD::MsrPickContResult& second);
    // Step 2, second tap beside everything: the view-aligned layer (or a first one) receives it.
    void pressFreeThenFree(const QPoint& at);
    // After a second tap: step 0, edit buttons, view.
    void closeAttempt();

    // One line drawn into (layer, poly); the refusal's box shown afterwards. True when drawn.
    bool drawInto(int32_t layer, int32_t poly, const Ulv::Vec3& start, const Ulv::Vec3& end);
    void tellRefusal();
    // Markers as the step asks after a resume.
    void showStepMarkers();
    // The poly a line drawn from (layer, poly) goes into, inside edit's step: that poly, or a new
    // drawn one of the layer when a contour of its own is asked for or the poly's contour is
    // closed. A line appended to a closed outline would open it and lose its area; the end of an
    // open contour is still extended. -1 when no poly could be made.
    int32_t receivingPoly(TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, bool ownContour);
    // The appended line, plain, at the end of the poly's contour; reorder re-links it.
    void appendLine(TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, const Ulv::Vec3& start,
        const Ulv::Vec3& end, bool reorder);

    int32_t m_step = 0;
    TqnSD::MsrPickContResult m_firstPick;
    TqnSD::MsrPickContResult m_secondPick;
    QPoint m_firstScreen;
    Ulv::Trf3 m_firstView;
    Refusal m_refusal = Refusal::None;
    // The end of the line appended last, in its layer's plane coordinates.
    Ulv::Vec3 m_lastEnd;
};

// Whether a layer may still be moved to where the first free tap lies: a measurement without
// points and elements, or, outside single-plane mode, a layer whose polys hold neither.
bool isLayerMovable(const TqnSD::MsrDataModel& model, const TqnSD::MsrLayer& layer);
// A new drawn-only poly appended to the layer with the measurement's current pen and settings.
// Unlike the measuring road it leaves the other polys as they are: closing the last measured one
// would change a layer outside the line's undo step.
TqnSD::MsrPoly* addDrawnPoly(TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer);

} // namespace FieldCommands
