#pragma once
// Recording commands and a recording prompt panel for the stack's tests: every call the stack
// makes lands in one log, in the order it happened.

#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"

namespace StackTest {

using namespace FieldCommands;

using Log = std::vector<std::string>;

class RecordingSink : public PromptSink {
public:
    explicit RecordingSink(Log& log)
        : m_log(log)
    {
    }
    void saveState(PromptState& state) const override
    {
        state = current;
        state.panelVisible = visible;
        m_log.push_back("save " + current.message.toStdString());
    }
    void restoreState(const PromptState& state) override
    {
        current = state;
        visible = state.panelVisible;
        m_log.push_back("restore " + state.message.toStdString());
    }
    void setPanelVisible(bool shown) override
    {
        if (!shown && visible)
            m_log.push_back("hide");
        visible = shown;
    }
    bool isPanelVisible() const override { return visible; }
    void setText(int32_t item, const QString& text) override
    {
        if (item == PromptMessage)
            current.message = text;
        else if (item == PromptValue)
            current.valueText = text;
    }
    void setItemVisible(int32_t item, bool shown) override
    {
        current.visibleItems = shown ? current.visibleItems | item : current.visibleItems & ~item;
    }
    void setItemEnabled(int32_t item, bool enabled) override
    {
        enabledItems = enabled ? enabledItems | item : enabledItems & ~item;
    }
    void setCmdMode(bool, bool readOnly) override { current.valueReadOnly = readOnly; }
    double doubleValue(int32_t) const override { return current.valueText.toDouble(); }
    void setDoubleValue(double value, int32_t decimals, int32_t) override
    {
        current.valueText = QString::number(value, 'f', decimals);
        current.visibleItems |= PromptValue;
    }
    bool isValueVisible(int32_t) const override { return visible && (current.visibleItems & PromptValue) != 0; }
    bool isValueReadOnly(int32_t) const override { return current.valueReadOnly; }
    QMetaObject::Connection connectButtonClicked(QObject*, std::function<void()>) override { return {}; }

    PromptState current;
    bool visible = false;
    int32_t enabledItems = 0;

private:
    Log& m_log;
};

// A command of a given level that logs what the stack does with it and prompts with its name.
class Recorder : public BgCommand {
public:
    Recorder(CmdStack* stack, Log& log, std::string name, int32_t level, bool couples = false)
        : BgCommand(stack)
        , m_log(log)
        , m_name(std::move(name))
        , m_level(level)
        , m_couples(couples)
    {
        button.setCheckable(true);
        addButton(&button);
    }
    void activate() override
    {
        m_log.push_back(m_name + ".activate");
        setPromptMessage(QString::fromStdString(m_name));
        if (onActivate)
            onActivate();
    }
    void suspend() override { m_log.push_back(m_name + ".suspend"); }
    void resume() override { m_log.push_back(m_name + ".resume"); }
    void deactivate() override { m_log.push_back(m_name + ".deactivate"); }
    void mousePressEvent(QMouseEvent*) override { m_log.push_back(m_name + ".press"); }
    int32_t level() const override { return m_level; }
    bool couplesBaseCommand() const override { return m_couples; }
    void processPick(const TqnSD::MsrAbstractPickResult*) override { m_log.push_back(m_name + ".pick"); }
    void setCursorShape(Qt::CursorShape shape) { m_cursor = QCursor(shape); }
    const std::string& name() const { return m_name; }

    QPushButton button;
    std::function<void()> onActivate;

private:
    Log& m_log;
    std::string m_name;
    int32_t m_level;
    bool m_couples;
};

} // namespace StackTest
