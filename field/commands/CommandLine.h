#pragma once
// A straight line between two taps: horizontal or vertical along the receiving layer's own axes,
// or free. A typed distance fixes its length; "New contour" puts it into a poly of its own, and so
// does a line that would join a closed outline.

#include "commands/LineSteps.h"

namespace FieldCommands {

class CommandLine : public LineStepCommand {
    Q_OBJECT
public:
    enum Mode : int32_t { Horizontal = 0, Vertical = 1, Free = 2 };

    CommandLine(CmdStack* stack, int32_t mode);

    int32_t mode() const { return m_mode; }
    bool newContourRequested() const { return m_newContour; }

public slots:
    void setCreateNewContour();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

    TqnSD::EditResult buildLine(
        TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 end) override;
    void showShortLine() override;
    void refreshPrompt() override;
    const char* name() const override { return "CommandLine"; }

private:
    int32_t m_mode;
    bool m_newContour = false;
    QMetaObject::Connection m_buttonConnection;
};

} // namespace FieldCommands
