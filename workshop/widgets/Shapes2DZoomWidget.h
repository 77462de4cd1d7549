#pragma once

// The tool strip under a 2D view: rulers and grid toggles (with a grid size menu), zoom out,
// a logarithmic zoom slider, zoom in and zoom to fit.

#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QSettings;

namespace Tqn {

class Shapes2DWidget;

class Shapes2DZoomWidget : public QWidget {
    Q_OBJECT
public:
    struct Form;

    explicit Shapes2DZoomWidget(QWidget* parent = nullptr);
    ~Shapes2DZoomWidget() override;

    void setView(Shapes2DWidget* view);
    Shapes2DWidget* view() const;
    void loadSettings(QSettings& settings);
    void saveSettings(QSettings& settings) const;
    const Form& form() const { return *m_form; }

public slots:
    void onGridSizeSelected(QAction* action);
    void onZoomChanged(double value, double minimum, double maximum);
    void on_zoomSlider_valueChanged(int value);

private:
    void buildGridSizes();

    std::unique_ptr<Form> m_form;
};

} // namespace Tqn
