#pragma once
// The Nest tools that line the selected pieces up with another edge: the align tool offers the
// straight cuts of the selected pieces, then those of the other pieces and the slabs' straight
// working-area edges, and lays the first picked line onto the second, end on end; the offset
// tool that follows shifts the pieces along and across that line by typed distances. The
// alignment and every offset are one undo step, which Escape in the offset tool takes back.

#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "workshop/nest/NestingAlignment.h"
#include "workshop/nest/NestingState.h"

namespace Tqn {
class InputDimensionSet;
}

namespace NestingModule {

class NestingAlignState : public NestingState {
    Q_DECLARE_TR_FUNCTIONS(NestingAlignState)

public:
    NestingAlignState(const NestingState& previous, QString name, FinishTool finish);

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    // Ends the tool; nothing was changed before the second pick.
    void onEscape() override;

    // The lines offered now: the selected pieces' before the first pick, the others' after.
    std::vector<AlignLine> candidates() const;
    // The picked line of a selected piece, once there is one.
    const std::optional<AlignLine>& firstLine() const { return m_firstLine; }

private:
    // The candidate nearest to the pointer within 7.5 pixels; the first offered on a tie.
    std::optional<AlignLine> candidateAt(QPoint position) const;

    FinishTool m_finish;
    std::optional<AlignLine> m_firstLine;
};

class NestingOffsetState : public NestingState {
    Q_DECLARE_TR_FUNCTIONS(NestingOffsetState)

public:
    // anchor and direction as the alignment gave them; the centre of the selection is taken
    // now, after the alignment.
    NestingOffsetState(
        const NestingState& previous, QString name, Tqn::Point2D anchor, Tqn::Point2D direction, FinishTool finish);
    ~NestingOffsetState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    // A press on a label (or one that closes an open edit) stays in the tool; any other ends it
    // keeping the result.
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    // Takes back the alignment with every offset: the undo step the align tool began.
    void onEscape() override;

    Tqn::Point2D anchor() const { return m_anchor; }
    Tqn::Point2D direction() const { return m_direction; }
    Tqn::Point2D centre() const { return m_centre; }
    double along() const { return m_along; }
    double across() const { return m_across; }
    // along times the direction plus across times its left perpendicular.
    Tqn::Point2D offsetVector() const;
    // Moves the selected pieces to the offsets given (from where the alignment left them).
    void setOffsets(double along, double across);

    // The two labels, along the line first, then across it.
    Tqn::InputDimensionSet& dimensions() { return *m_dimensions; }

private:
    // The instruction box gives way to the labels: it goes to the first corner of the drawing
    // area where it covers none, its own place first, and stays where it is when every corner
    // would cover one.
    void keepInstructionClear();

    Tqn::Point2D m_anchor;
    Tqn::Point2D m_direction;
    Tqn::Point2D m_centre;
    double m_along = 0.0;
    double m_across = 0.0;
    FinishTool m_finish;
    std::unique_ptr<Tqn::InputDimensionSet> m_dimensions;
    // The instruction box and its own place, to which it returns when the tool ends.
    QPointer<QWidget> m_bar;
    std::optional<QPoint> m_barHome;
};

} // namespace NestingModule
