#pragma once
// What the calculator sees of the command that prompts for a number: the command stack
// implements it; the calculator only reads and writes the prompt panel's value field.

namespace Kit {

class CalculatorProxy {
public:
    virtual ~CalculatorProxy() = default;

    // The number in the prompting command's input field; 0 when no command prompts.
    virtual double value() const = 0;
    // Writes the number into that field in the form of the current length unit.
    virtual void setValue(double value) = 0;
    // The field is shown.
    virtual bool isVisible() const = 0;
    // The field is shown and not read-only.
    virtual bool isEditable() const = 0;
};

} // namespace Kit
