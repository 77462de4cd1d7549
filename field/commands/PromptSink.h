#pragma once
// What the command stack and the commands need of the prompt panel. The panel implements it; the
// stack's tests put a recording one in its place, so that they run without any window.

#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QObject;

namespace FieldCommands {

struct PromptState;

class PromptSink {
public:
    virtual ~PromptSink() = default;

    virtual void saveState(PromptState& state) const = 0;
    virtual void restoreState(const PromptState& state) = 0;

    virtual void setPanelVisible(bool visible) = 0;
    virtual bool isPanelVisible() const = 0;
    // item is one PromptItem flag; any other value is a programming error of the caller and throws
    // Ulv::IllegalArgumentException, with nothing changed.
    virtual void setText(int32_t item, const QString& text) = 0;
    virtual void setItemVisible(int32_t item, bool visible) = 0;
    virtual void setItemEnabled(int32_t item, bool enabled) = 0;
    // The one-field command line: value field 0 and its labels shown or hidden, read-only or
    // editable; both buttons, both check boxes and the second value row hidden.
    virtual void setCmdMode(bool visible, bool readOnly) = 0;

    // Value field 0 or 1; another index throws Ulv::IllegalArgumentException.
    virtual double doubleValue(int32_t index) const = 0;
    // Fixed notation with that many decimals, or 6 significant digits for a negative count; the
    // field gets the unsigned decimal keypad and is shown.
    virtual void setDoubleValue(double value, int32_t decimals, int32_t index) = 0;
    virtual bool isValueVisible(int32_t index) const = 0;
    virtual bool isValueReadOnly(int32_t index) const = 0;

    // Calls slot on every click of the first push button while context lives.
    virtual QMetaObject::Connection connectButtonClicked(QObject* context, std::function<void()> slot) = 0;
};

} // namespace FieldCommands
