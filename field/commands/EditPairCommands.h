#pragma once
// The edits of a pair of tapped elements: trim, break, extend and imperfect trim. Each waits for a
// first element (marked and highlighted), then for a second one; a refused second tap keeps the
// first, a pair that reached the model, done or not, starts over with a new first element.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class PairPickCommand : public DrawingCommand {
    Q_OBJECT
public:
    // Below this length (mm) a tapped element counts as a point.
    static constexpr double kPointLength = 1e-4;
    static constexpr double kBreakTolerance = 1e-4;

    PairPickCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t count() const { return m_count; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

    virtual QString promptText(int32_t count) const = 0;
    // The panel for the message; the default hides the command row.
    virtual void writePrompt();
    // False when the first element is refused; the command has told why (beep or box).
    virtual bool acceptFirst(const TqnSD::MsrPickContResult& pick);
    // False when the pair is refused before the model sees it; the first pick stays.
    virtual bool acceptSecond(const TqnSD::MsrPickContResult& second);
    // The model's edit of the pair.
    virtual void runPair(const TqnSD::MsrPickContResult& second) = 0;
    virtual void afterPair() { }
    // Whether the first element carries the point marker.
    virtual bool marksFirstPoint() const { return true; }
    virtual bool switchesCompensatedContour() const { return true; }

    // The layers of the picks lie in one plane; a critical box when they do not.
    bool checkSamePlane(const TqnSD::MsrPickContResult& second) const;
    // Not the first element again; a box (critical or warning) when it is.
    bool checkOtherElement(const TqnSD::MsrPickContResult& second, bool critical) const;

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_firstPick;
};

class CommandTrim : public PairPickCommand {
    Q_OBJECT
public:
    using PairPickCommand::PairPickCommand;

protected:
    QString promptText(int32_t count) const override;
    bool acceptSecond(const TqnSD::MsrPickContResult& second) override;
    void runPair(const TqnSD::MsrPickContResult& second) override;
};

class CommandBreak : public PairPickCommand {
    Q_OBJECT
public:
    using PairPickCommand::PairPickCommand;

protected:
    QString promptText(int32_t count) const override;
    bool acceptSecond(const TqnSD::MsrPickContResult& second) override;
    void runPair(const TqnSD::MsrPickContResult& second) override;
    bool switchesCompensatedContour() const override { return false; }
};

class CommandExtend : public PairPickCommand {
    Q_OBJECT
public:
    using PairPickCommand::PairPickCommand;

    bool createsIntersection() const { return m_createIntersection; }

protected:
    void onActivate() override;
    void onDeactivate() override;
    void press(const QPoint& at) override;
    QString promptText(int32_t count) const override;
    void writePrompt() override;
    bool acceptFirst(const TqnSD::MsrPickContResult& pick) override;
    bool acceptSecond(const TqnSD::MsrPickContResult& second) override;
    void runPair(const TqnSD::MsrPickContResult& second) override;
    void afterPair() override;

private:
    // The panel's check box into the flag.
    void readCheckBox();
    void storeFlag() const;
    void extendTo(const TqnSD::MsrPickContResult& second);
    // The pair split at its common point, taken again where the templater tapped when the
    // extension gave the contours a new edition.
    void breakAtIntersection(const TqnSD::MsrPickContResult& second);

    bool m_createIntersection = false;
};

class CommandImperfectTrim : public PairPickCommand {
    Q_OBJECT
public:
    using PairPickCommand::PairPickCommand;

protected:
    void onActivate() override;
    QString promptText(int32_t count) const override;
    bool acceptSecond(const TqnSD::MsrPickContResult& second) override;
    void runPair(const TqnSD::MsrPickContResult& second) override;
    bool marksFirstPoint() const override { return false; }
};

} // namespace FieldCommands
