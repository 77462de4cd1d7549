#pragma once
// The tool that connects a straight source line to another line or arc so that the
// connection arrives at a right angle: what stays of the source, an arc of the typed radius
// and a straight piece of the typed length. The path is the kernel's; hovering a target
// previews it, a click applies it as one undo step.

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "sketch/CompositeCurve2D.h"
#include "workshop/draw/editor/DrawingModuleState.h"

class QLabel;
class QLineEdit;

namespace DrawingModule {

class DrawingWidget;

// The radius and length edits of the tool, shown in the instruction bar.
class PerpendicularFilletInputWidget : public QWidget {
    Q_OBJECT
public:
    PerpendicularFilletInputWidget(double radius, double perpLength);

    QLineEdit* radiusEdit() const { return m_radiusEdit; }
    QLineEdit* perpLengthEdit() const { return m_perpLengthEdit; }

signals:
    // Every edit is passed on; invalid ones too (the label turns red).
    void radiusChanged(double radius);
    void perpLengthChanged(double length);

private slots:
    void on_radiusEdit_textChanged(const QString& text);
    void on_perpLengthEdit_textChanged(const QString& text);

private:
    QLabel* m_radiusLabel = nullptr;
    QLabel* m_perpLengthLabel = nullptr;
    QLineEdit* m_radiusEdit = nullptr;
    QLineEdit* m_perpLengthEdit = nullptr;
};

class PerpendicularFilletState : public QObject, public DrawingModuleState {
    Q_OBJECT
public:
    using Confirm = std::function<std::unique_ptr<State>()>;

    PerpendicularFilletState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;

    double radius() const { return m_radius; }
    double perpLength() const { return m_perpLength; }
    const Tqn::CompositeCurve2D& candidate() const { return m_candidate; }

    // The remembered values, 25.4 without one (or with one the tool would refuse).
    static double lastRadius();
    static double lastPerpLength();

public slots:
    // The value reaches the preview; only a valid one is remembered.
    void onRadiusChanged(double radius);
    void onPerpLengthChanged(double length);

private:
    Confirm m_confirm;
    double m_radius;
    double m_perpLength;
    int32_t m_contour;
    int32_t m_element;
    Tqn::CompositeCurve2D m_candidate;
};

// Connects the Perpendicular fillet action: one selected straight line starts the tool
// (the selection stays); otherwise the user picks one first.
void installPerpendicularFilletTool(DrawingWidget& widget);

} // namespace DrawingModule
