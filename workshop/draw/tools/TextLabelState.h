#pragma once
// Text labels of a drawing: a box with a text, an alignment and an annotation. The controller
// owns the label being edited, paints it, lets the user move and resize the box, shows the
// alignment chooser and the edit button above it, runs the text dialog and builds the changed
// sketch; the tool routes the mouse to it and commits the result as one step.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <memory>
#include <optional>

#include "sketch/Feature.h"
#include "sketch/Sketch.h"
#include "workshop/draw/tools/DraggingState.h"

class QPlainTextEdit;
class QPushButton;
class TextAlignmentComboBox;

namespace DrawingModule {

// The text dialog: an empty text (after trimming) is refused and the dialog stays.
class TextEditDialog : public QDialog {
    Q_OBJECT
public:
    TextEditDialog(QWidget* parent, const QString& text);
    // The accepted text, trimmed, without carriage returns.
    QString text() const { return m_text; }
    QPlainTextEdit* editor() const { return m_editor; }

public slots:
    void accept() override;

private:
    QPlainTextEdit* m_editor;
    QString m_text;
};

struct TextLabelEditors {
    TextLabelEditors(QWidget* view, int32_t alignment);
    ~TextLabelEditors();
    TextLabelEditors(const TextLabelEditors&) = delete;
    TextLabelEditors& operator=(const TextLabelEditors&) = delete;

    QPointer<TextAlignmentComboBox> alignment;
    QPointer<QPushButton> edit;
};

class TextLabelController : public QObject {
    Q_OBJECT
public:
    enum Mode : int32_t { Idle = 0, Placing = 1, Moving = 2, Resizing = 3 };

    // A new label of 200 x 50 pixels at the current zoom, following the pointer.
    TextLabelController(const Tqn::Sketch& sketch, const Tqn::Transformation2D& view, QWidget* widget);
    // The text label at the feature index.
    TextLabelController(const Tqn::Sketch& sketch, int32_t featureIndex, QWidget* widget);
    ~TextLabelController() override;

    void paint(QPainter& painter, const Tqn::Transformation2D& view);
    bool hitTest(const Tqn::Transformation2D& view, Tqn::Point2D p, QCursor& cursor);
    void dragTo(const Tqn::Transformation2D& view, Tqn::Point2D p);
    // The sketch with the label added or replaced; none for an empty text or no change.
    std::optional<Tqn::Sketch> resultSketch() const;
    QString instruction() const;

    Mode mode = Idle;
    Tqn::SketchText label;
    const TextLabelEditors& editors() const { return *m_editors; }
    // Ends the placing of a new label: the editors take mouse events again.
    void endPlacing();

public slots:
    void onTextAlignmentChanged(int alignment);
    void onEditText();

private:
    QCursor resizeCursor(const Tqn::Transformation2D& view) const;

    std::unique_ptr<TextLabelEditors> m_editors;
    const Tqn::Sketch& m_sketch;
    QWidget* m_view;
    int32_t m_featureIndex;
    Tqn::Point2D m_lastPoint;
    double m_edgeX = 0.0;
    double m_edgeY = 0.0;
};

class TextLabelState : public DraggingState {
public:
    // featureIndex -1: a new label.
    TextLabelState(DrawingModuleState& previous, QString toolName, int32_t featureIndex, Confirm confirm);
    ~TextLabelState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    TextLabelController* controller() const { return m_controller.get(); }

private:
    int32_t m_featureIndex;
    std::unique_ptr<TextLabelController> m_controller;
};

} // namespace DrawingModule
