#pragma once
// A slider with two handles that select a span; handles cannot pass each other in the
// NoCrossing mode. Positions and values coincide (the slider always tracks).

#include <QtWidgets/QSlider>

class QStyleOptionSlider;

class RangeSlider : public QSlider {
    Q_OBJECT
public:
    enum HandleMovementMode { FreeMovement, NoCrossing };

    explicit RangeSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    int lowerValue() const { return std::min(m_lower, m_upper); }
    int upperValue() const { return std::max(m_lower, m_upper); }
    int lowerPosition() const { return lowerValue(); }
    int upperPosition() const { return upperValue(); }
    HandleMovementMode handleMovementMode() const { return m_mode; }
    void setHandleMovementMode(HandleMovementMode mode) { m_mode = mode; }

    // The centre of a handle along the slider, in the slider's own pixels.
    int lowerHandleCenter() const;
    int upperHandleCenter() const;

public slots:
    void setLowerValue(int value);
    void setUpperValue(int value);
    void setSpan(int lower, int upper);
    void setLowerPosition(int position) { setLowerValue(position); }
    void setUpperPosition(int position) { setUpperValue(position); }

signals:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Handle { None, Lower, Upper };
    QStyleOptionSlider handleOption(int position) const;
    QRect handleRect(int position) const;
    int handleCenter(int position) const;
    int valueAt(int pixel) const;
    int pick(const QPoint& p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }

    int m_lower = 0;
    int m_upper = 0;
    HandleMovementMode m_mode = FreeMovement;
    Handle m_pressed = Handle::None;
    int m_pressOffset = 0;
};
