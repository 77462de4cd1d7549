#pragma once
// The content of the prompt panel, as the command stack keeps it for a suspended command, and the
// flags that name the panel's items.

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>

namespace FieldCommands {

// One bit per item of the panel; masks combine them.
enum PromptItem : int32_t {
    PromptButton = 1,
    PromptCheckBox = 2,
    PromptValue = 4,
    PromptUnits = 8,
    PromptMessage = 16,
    PromptValueLabel = 32,
    PromptButton2 = 64,
    PromptUnits2 = 128,
    PromptValue2 = 256,
    PromptValue2Label = 512,
    PromptCheckBox2 = 1024,
};

inline constexpr int32_t kPromptItemCount = 11;
inline constexpr int32_t kAllPromptItems = (1 << kPromptItemCount) - 1;

// The input kinds of the value fields that the panel's own setters give (which keypad opens).
inline constexpr int32_t kInputUnsignedInteger = 1;
inline constexpr int32_t kInputSignedDecimal = 2;
inline constexpr int32_t kInputUnsignedDecimal = 3;
inline constexpr int32_t kInputText = 6;
inline constexpr int32_t kInputNone = 10;

struct PromptState {
    QString message;
    QString valueLabel;
    QString value2Label;
    QString checkBoxText;
    QString checkBox2Text;
    QString valueText;
    QString unitsText;
    QString value2Text;
    QString units2Text;
    bool panelVisible = false;
    bool rowVisible = false;
    bool checkBoxChecked = false;
    bool checkBox2Checked = false;
    bool valueReadOnly = false;
    bool value2ReadOnly = false;
    int32_t valueInputKind = 0;
    int32_t value2InputKind = 0;
    QColor buttonColor;
    QColor button2Color;
    int32_t visibleItems = 0;

    bool operator==(const PromptState& other) const = default;
};

} // namespace FieldCommands
