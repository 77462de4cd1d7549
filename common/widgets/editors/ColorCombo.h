#pragma once
// A combo box that shows a colour swatch and drops down a grid of preset colours with a
// button for any other colour.

#include <QtCore/QHash>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <array>

class QPushButton;

namespace Tqn {

class ColorCombo : public QComboBox {
    Q_OBJECT
public:
    class PopupWidget;
    static const std::array<QColor, 24>& presetColors();

    explicit ColorCombo(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    void showPopup() override;
    void hidePopup() override;
    PopupWidget* popup() const { return m_popup; }

signals:
    // The user chose a colour.
    void activated();

public slots:
    void selectPresetColor();
    void selectCustomColor();

protected:
    // The standard colour dialog; an invalid colour when it was cancelled.
    virtual QColor askCustomColor(const QColor& initial);

private:
    QColor m_color;
    PopupWidget* m_popup = nullptr;
};

class ColorCombo::PopupWidget : public QWidget {
public:
    explicit PopupWidget(ColorCombo* combo);
    const QHash<QPushButton*, QColor>& presets() const { return m_presets; }
    QPushButton* presetButton(int index) const { return m_buttons.at(static_cast<size_t>(index)); }
    QPushButton* customButton() const { return m_custom; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ColorCombo* m_combo;
    QHash<QPushButton*, QColor> m_presets;
    std::array<QPushButton*, 24> m_buttons {};
    QPushButton* m_custom = nullptr;
};

} // namespace Tqn
