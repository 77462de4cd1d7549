#pragma once
// The editor's 37 tool actions as data: object name, icon file, texts and marks.

#include <cstdint>

namespace DrawingModule {

struct ToolActionInfo {
    enum Mark : uint32_t {
        Exclusive = 1, // "autoExclusive" property
        Checkable = 2,
        Recent = 4, // tracked by the recent actions
        HostConnected = 8, // the host places and connects it (extraToolActions)
    };
    const char* objectName;
    const char* icon;
    const char* text;
    const char* toolTip; // null: not set
    const char* whatsThis;
    uint32_t marks;
    int toolName; // ToolName number, -1 for none
};

inline constexpr int kToolActionCount = 37;
extern const ToolActionInfo kToolActions[kToolActionCount];

} // namespace DrawingModule
