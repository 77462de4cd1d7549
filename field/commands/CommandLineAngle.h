#pragma once
// A straight line from a first tap at a typed angle: measured from the layer's x axis, or, in
// relative mode, from a reference line tapped first. The second tap fixes only its length (the
// foot of the perpendicular from it onto the angled line). A line from a closed outline goes into a
// contour of its own.

#include <QtCore/QMetaObject>

#include "commands/LineSteps.h"

namespace FieldCommands {

class CommandLineAngle : public LineStepCommand {
    Q_OBJECT
public:
    CommandLineAngle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    bool holdsReference() const { return m_reference.isValid(); }

public slots:
    void referenceChecked(bool checked);
    void editingFinished();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

    TqnSD::EditResult buildLine(
        TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 end) override;
    void showShortLine() override;
    void refreshPrompt() override;
    const char* name() const override { return "CommandLineAngle"; }

private:
    void setUpPanel();
    bool relative() const;
    // Passes in single-plane mode or for picks of one layer; otherwise the box with the text.
    bool sameLayer(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b, const QString& text);
    // False when the press ended in a refusal that keeps the step.
    bool pressReference(const QPoint& at);
    bool pressStep(const QPoint& at);

    TqnSD::MsrPickContResult m_reference;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace FieldCommands
