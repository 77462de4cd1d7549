#pragma once

// Editable dimension labels of a drawing tool: each dimension shows its current size as an
// annotation whose label looks like a small input box; a click on the label opens an inline
// edit that takes an arithmetic expression in the user's units.

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "sketch/Feature.h"
#include "sketch/Transformation.h"

class QPainter;

namespace Tqn {

class SketchPainter;

class InputDimension {
public:
    InputDimension() = default;
    virtual ~InputDimension();
    InputDimension(const InputDimension&) = delete;
    InputDimension& operator=(const InputDimension&) = delete;

    // The annotation that shows the current size, or none when it is not shown now.
    virtual std::optional<SketchFeature> annotation(const SketchPainter& painter) const = 0;
    // Applies a typed value in stored units (millimetres, radians).
    virtual void apply(double value) = 0;

    // Draws the annotation and its label, and takes value and type from it.
    void paint(QWidget* view, SketchPainter& sketchPainter, QPainter& painter);

    QRect labelRect { QPoint(0, 0), QPoint(-1, -1) };
    double value = 0.0;
    int type = 11;
};

class InputDimensionEdit : public QLineEdit {
    Q_OBJECT
public:
    InputDimensionEdit(QWidget* parent, int type, double value, std::function<void(double)> callback);

    int type() const { return m_type; }
    double startValue() const { return m_start; }
    // The value the edit's text gives in stored units (the value it opened on while its text is
    // the one it opened with), or none while the text is refused.
    std::optional<double> typedValue() const;
    // Why the text is refused; empty while it gives a value.
    QString refusal() const;

public slots:
    void cancel();
    void onTextEdited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Ends the edit once: the callback is dropped before it runs.
    void finish(double value);
    Result<double> readValue() const;

    int m_type;
    double m_start;
    QString m_startText;
    std::function<void(double)> m_callback;
};

class InputDimensionSet {
public:
    // The done callback runs after every edit has closed; it is required.
    InputDimensionSet(QWidget* view, std::function<void()> done);
    ~InputDimensionSet();
    InputDimensionSet(const InputDimensionSet&) = delete;
    InputDimensionSet& operator=(const InputDimensionSet&) = delete;

    InputDimension& add(std::unique_ptr<InputDimension> dimension);
    const std::vector<std::unique_ptr<InputDimension>>& dimensions() const { return m_dimensions; }

    void paint(QPainter& painter, const Transformation2D& transformation);
    // True when the press was used (an open edit closed, or an edit opened).
    bool mousePress(QPoint point);
    // Sets the cursor; true over a label or while an edit is open.
    bool mouseMove(QPoint point);
    InputDimensionEdit* openEdit(InputDimension& dimension, QWidget* view, std::function<void()> done);
    InputDimensionEdit* currentEdit() const { return m_edit; }

private:
    QWidget* m_view;
    std::function<void()> m_done;
    std::vector<std::unique_ptr<InputDimension>> m_dimensions;
    QPointer<InputDimensionEdit> m_edit;
};

} // namespace Tqn
