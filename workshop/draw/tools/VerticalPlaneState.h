#pragma once
// The tool that raises a new drawing from a base line of the current drawing: two picked
// contour points give the line; a name, a height, the angle between the planes and the
// direction (up or down, from the front or back surface) give a rectangle in a plane through
// that line. The new drawing goes to the host, which adds it in one undo step.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <numbers>
#include <optional>

#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/model/DrawingData.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace DrawingModule {

struct VerticalPlaneInfo {
    enum Direction : int { UpFromFront = 0, UpFromBack = 1, DownFromFront = 2, DownFromBack = 3 };

    QString name;
    // Millimetres; valid above 0.001.
    double height = 0.0;
    // Radians between the current drawing and the new plane; pi/2 stands it upright.
    double angle = std::numbers::pi / 2.0;
    // The plane's origin is the right base point instead of the left one.
    bool flipFront = false;
    int direction = UpFromFront;

    bool isUp() const { return direction == UpFromFront || direction == UpFromBack; }
    bool fromFront() const { return direction == UpFromFront || direction == DownFromFront; }
};

// Orders the two base points so that left to right runs towards +x (towards +y for a vertical
// line); whether they were exchanged.
bool orderBasePoints(Tqn::Point2D& left, Tqn::Point2D& right);

// The new plane's world-to-plane map: x along the base line from the origin point, y up the
// rectangle, turned about the base line by the angle from the chosen surface of the current
// drawing. None when the current drawing's plane map cannot be inverted or the base line is
// a point.
std::optional<Tqn::Transformation3D> verticalPlaneFrame(
    const DrawingData::Drawing& current, Tqn::Point2D left, Tqn::Point2D right, const VerticalPlaneInfo& info);

// The drawing the tool hands over: one closed rectangle as long as the base line and as high
// as the height (downwards for the two down directions), in the plane of verticalPlaneFrame.
std::optional<DrawingData::Drawing> verticalPlaneDrawing(
    const DrawingData::Drawing& current, Tqn::Point2D left, Tqn::Point2D right, const VerticalPlaneInfo& info);

class VerticalPlaneInputWidget : public QWidget {
    Q_OBJECT
public:
    VerticalPlaneInputWidget(bool hasThickness, const VerticalPlaneInfo& info);

    const VerticalPlaneInfo& info() const { return m_info; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* heightLabel() const { return m_heightLabel; }
    QLabel* angleLabel() const { return m_angleLabel; }
    QLineEdit* nameLineEdit() const { return m_nameEdit; }
    QLineEdit* heightEdit() const { return m_heightEdit; }
    QLineEdit* angleEdit() const { return m_angleEdit; }
    QComboBox* directionComboBox() const { return m_direction; }
    QPushButton* flipFrontButton() const { return m_flip; }
    QPushButton* finishButton() const { return m_finish; }

signals:
    void planeChanged(const DrawingModule::VerticalPlaneInfo& info);
    void finish();

private slots:
    void on_nameLineEdit_textChanged(const QString& text);
    void on_heightEdit_textChanged(const QString& text);
    void on_directionComboBox_currentIndexChanged(int index);
    void on_angleEdit_textChanged(const QString& text);
    void on_flipFrontButton_clicked();

private:
    void validate();

    VerticalPlaneInfo m_info;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLabel* m_angleLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_angleEdit = nullptr;
    QComboBox* m_direction = nullptr;
    QPushButton* m_flip = nullptr;
    QPushButton* m_finish = nullptr;
};

class VerticalPlaneState : public QObject, public DrawingModuleState {
    Q_OBJECT
public:
    using CreateDrawing = std::function<void(DrawingData::DrawingPtr)>;
    using Confirm = std::function<std::unique_ptr<State>()>;

    VerticalPlaneState(DrawingModuleState& previous, QString toolName, CreateDrawing createDrawing, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    const std::optional<VerticalPlaneInfo>& info() const { return m_info; }
    const std::optional<Tqn::Point2D>& leftPoint() const { return m_left; }
    const std::optional<Tqn::Point2D>& rightPoint() const { return m_right; }
    VerticalPlaneInputWidget* inputWidget() const { return m_input.data(); }

public slots:
    void onPlaneChanged(const DrawingModule::VerticalPlaneInfo& info);
    void onFinish();

private:
    std::optional<Tqn::Point2D> pickPoint(QPoint position) const;
    void paintFrontBand(QPainter& painter, Tqn::Point2D left, Tqn::Point2D right, bool up, bool flip) const;

    std::optional<VerticalPlaneInfo> m_info;
    std::optional<Tqn::Point2D> m_left;
    std::optional<Tqn::Point2D> m_right;
    CreateDrawing m_createDrawing;
    Confirm m_confirm;
    QPointer<VerticalPlaneInputWidget> m_input;
    bool m_lastUp = true;
};

// Fills the tool set's creation entry of "Vertical plane"; the launching rule offers it only
// to a host with an add-drawing callback.
void installVerticalPlaneTool(ToolSet& tools);

} // namespace DrawingModule
